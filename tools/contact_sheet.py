#!/usr/bin/env python3
"""Renders pictures of the package on one PNG, in a grid with their names, to judge them by eye.

  contact_sheet.py PACKAGE ITEM... --out sheet.png

An ITEM is a sheet (its frames are shown; "prefix*" after a colon keeps only the frames whose names match, as in
theme/theme.json:theme/button*), a PNG file, or a folder (every PNG below it). A frame with nine-slice cap insets is
also shown stretched, so that the insets can be checked.

A skeleton is shown posed through its animations: SKELETON.json+ATLAS[:animation pattern][@skin], for example
spine_effect/effect_bomb.json+spine_effect/effect_1.atlas or 'spine_effect/floor_type_1.json+spine_effect/floor.atlas
:jump_*@forest'. Each animation is drawn at --poses moments from its start to its end.
"""
import argparse
import base64
import fnmatch
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from assetkit import packer, pictures, pngio, pose  # noqa: E402
from assetkit.errors import BuildError  # noqa: E402
from assetkit.svg import element, num  # noqa: E402

CAPTION = 18


def poses_of(package, item, count, size, origin, scale):
    """Frames of a skeleton posed at `count` moments of each matching animation."""
    skin = None
    if "@" in item:
        item, skin = item.rsplit("@", 1)
    pattern = "*"
    if ":" in item:
        item, pattern = item.split(":", 1)
    skeleton_name, atlas_name = item.split("+", 1)
    skeleton = json.loads((package / skeleton_name).read_text())
    atlas = pose.Atlas(package, atlas_name)
    found = []
    names = sorted(n for n in skeleton.get("animations", {}) if fnmatch.fnmatch(n, pattern)) or [None]
    for name in names:
        anim = skeleton["animations"].get(name, {}) if name else {}
        duration = anim.get("duration") or max([k.get("time", 0) for tl in anim.get("bones", {}).values()
                                                for keys in tl.values() for k in keys] + [0])
        for i in range(count):
            t = duration * i / max(1, count - 1)
            svg = pose.svg(skeleton, atlas, name, t, (size, size), skin, origin, scale)
            found.append((f"{name or 'setup'} {t:.2f}s", size, size, pictures.render(skeleton_name, svg), None))
    return found


def frames_of(package, item):
    """[(name, width, height, png bytes, slice or None)] of one item."""
    pattern = "*"
    if ":" in item:
        item, pattern = item.split(":", 1)
    path = package / item
    if path.is_dir():
        return [(p.relative_to(package).as_posix(),) + _picture(p.read_bytes()) + (None,)
                for p in sorted(path.rglob("*.png"))]
    if path.suffix == ".png":
        return [(item,) + _picture(path.read_bytes()) + (None,)]
    sheet = json.loads(path.read_text())
    width, _, rgba = pngio.read_png((package / sheet["texture"]).read_bytes())
    found = []
    for name, entry in sorted(sheet["frames"].items()):
        if not fnmatch.fnmatch(name, pattern):
            continue
        x, y, w, h = entry["rect"]
        left, top, full_w, full_h = entry.get("trim", [0, 0, w, h])
        # Put the trimmed rectangle back where it was, so frames show at their full size.
        pixels = packer.compose(full_w, full_h, [(left, top, w, h, packer.crop(width, rgba, (x, y, x + w, y + h)))])
        found.append((name, full_w, full_h, pngio.write_png(full_w, full_h, pixels), entry.get("slice")))
    return found


def _picture(data):
    w, h, _ = pngio.read_png(data)
    return w, h, data


def nine_slice(href, w, h, insets, x, y, out_w, out_h):
    """Nine <image> pieces drawing a w by h picture stretched to out_w by out_h."""
    left, top, right, bottom = insets
    xs = [(0, left, left), (left, w - right, out_w - left - right), (w - right, w, right)]
    ys = [(0, top, top), (top, h - bottom, out_h - top - bottom), (h - bottom, h, bottom)]
    parts = []
    dx = x
    for sx0, sx1, dw in xs:
        dy = y
        for sy0, sy1, dh in ys:
            if sx1 > sx0 and sy1 > sy0 and dw > 0 and dh > 0:
                parts.append(f'<svg x="{num(dx)}" y="{num(dy)}" width="{num(dw)}" height="{num(dh)}" '
                             f'viewBox="{sx0} {sy0} {sx1 - sx0} {sy1 - sy0}" preserveAspectRatio="none">'
                             f'<image href="{href}" width="{w}" height="{h}"/></svg>')
            dy += dh
        dx += dw
    return "".join(parts)


def contact_sheet(frames, columns, background):
    cells = []
    for name, w, h, png, insets in frames:
        href = "data:image/png;base64," + base64.b64encode(png).decode()
        cell_w, cell_h = w, h
        if insets:
            cell_w = w + 16 + int(w * 1.8)
        cells.append((name, w, h, href, insets, cell_w, cell_h))
    columns = max(1, min(columns, len(cells)))
    rows = [cells[i:i + columns] for i in range(0, len(cells), columns)]
    col_w = [max(max(c[5] for c in cells[i::columns]), 120) + 24 for i in range(columns)]
    body = []
    y = 12
    for row in rows:
        x = 12
        row_h = max(c[6] for c in row) + CAPTION + 20
        for (name, w, h, href, insets, _, _), cw in zip(row, col_w):
            body.append(element("rect", x=x - 4, y=y - 4, width=cw - 16, height=row_h - 12, rx=6, fill="#000000",
                                fill_opacity=0.06))
            body.append(f'<image x="{x}" y="{y}" width="{w}" height="{h}" href="{href}"/>')
            if insets:
                body.append(nine_slice(href, w, h, insets, x + w + 16, y, int(w * 1.8), h))
            body.append(element("text", name.rsplit("/", 1)[-1], x=x, y=y + row_h - 18, font_size=13,
                                fill="#3a2340"))
            x += cw
        y += row_h
    width = sum(col_w) + 12
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{y}" font-family="sans-serif">'
            f'<rect width="100%" height="100%" fill="{background}"/>{"".join(body)}</svg>')


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("package", type=Path)
    parser.add_argument("items", nargs="+")
    parser.add_argument("--out", type=Path, required=True)
    parser.add_argument("--columns", type=int, default=6)
    parser.add_argument("--background", default="#cfe6f2", help="an SVG colour behind the pictures")
    parser.add_argument("--poses", type=int, default=5, help="moments shown of each skeleton animation")
    parser.add_argument("--pose-size", type=int, default=360, help="the square of a posed skeleton, in pixels")
    parser.add_argument("--origin", type=float, nargs=2, help="where the skeleton's origin sits in its square")
    parser.add_argument("--scale", type=float, default=1.0, help="the posed skeleton's zoom (the play layer: 0.6)")
    args = parser.parse_args()
    frames = [frame for item in args.items for frame in
              (poses_of(args.package, item, args.poses, args.pose_size, args.origin, args.scale) if "+" in item
               else frames_of(args.package, item))]
    if not frames:
        print("nothing to show", file=sys.stderr)
        return 1
    svg = contact_sheet(frames, args.columns, args.background)
    try:
        args.out.write_bytes(pictures.render(args.out, svg))
    except BuildError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    print(f"{args.out}: {len(frames)} pictures")
    return 0


if __name__ == "__main__":
    sys.exit(main())
