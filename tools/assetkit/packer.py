"""Packs pictures into one sheet: trimming, a shelf packer and the composed pixels."""


def alpha_bounds(width, height, rgba):
    """The smallest (left, top, right, bottom) holding every pixel that is not fully transparent, or None."""
    alpha_rows = [rgba[y * width * 4 + 3:(y + 1) * width * 4:4] for y in range(height)]
    empty = bytes(width)
    used = [y for y, row in enumerate(alpha_rows) if row != empty]
    if not used:
        return None
    top, bottom = used[0], used[-1] + 1
    left, right = width, 0
    for row in alpha_rows[top:bottom]:
        stripped = row.lstrip(b"\x00")
        if stripped:
            left = min(left, width - len(stripped))
            right = max(right, len(row.rstrip(b"\x00")))
    return left, top, right, bottom


def crop(width, rgba, box):
    left, top, right, bottom = box
    return b"".join(rgba[(y * width + left) * 4:(y * width + right) * 4] for y in range(top, bottom))


def shelf_pack(sizes, padding, max_width):
    """Places rectangles of `sizes` [(w, h)] on shelves, tallest first; ties keep the given order.

    Returns (positions [(x, y)] in the order of `sizes`, sheet width, sheet height). The sheet's sides are powers of
    two; `padding` pixels stay clear around every rectangle so that filtering never bleeds a neighbour in.
    """
    for w, _ in sizes:
        if w + 2 * padding > max_width:
            raise ValueError(f"a picture {w} px wide does not fit a sheet of {max_width}")
    order = sorted(range(len(sizes)), key=lambda i: (-sizes[i][1], -sizes[i][0], i))
    positions = [None] * len(sizes)
    x = y = shelf_height = used_width = 0
    for i in order:
        w, h = sizes[i]
        if x + w + 2 * padding > max_width:
            y += shelf_height
            x = shelf_height = 0
        positions[i] = (x + padding, y + padding)
        x += w + 2 * padding
        used_width = max(used_width, x)
        shelf_height = max(shelf_height, h + 2 * padding)
    return positions, _power_of_two(used_width), _power_of_two(y + shelf_height)


def _power_of_two(n):
    size = 1
    while size < n:
        size *= 2
    return size


def compose(width, height, pieces):
    """Pixels of a sheet from pieces [(x, y, w, h, rgba)]."""
    sheet = bytearray(width * height * 4)
    for x, y, w, h, rgba in pieces:
        for row in range(h):
            start = ((y + row) * width + x) * 4
            sheet[start:start + w * 4] = rgba[row * w * 4:(row + 1) * w * 4]
    return bytes(sheet)


def best_width(sizes, padding, max_width):
    """The sheet width, among powers of two, that gives the smallest sheet; the squarer on a tie."""
    best = None
    width = 64
    while width <= max_width:
        try:
            _, w, h = shelf_pack(sizes, padding, width)
        except ValueError:
            width *= 2
            continue
        score = (w * h, max(w, h))
        if w <= max_width and h <= max_width and (best is None or score < best[0]):
            best = (score, width)
        width *= 2
    if best is None:
        raise ValueError(f"the pictures do not fit a sheet of {max_width} by {max_width}")
    return best[1]
