"""SVG drawings to PNG pictures, and pictures packed into sheets."""
import json
import re
import subprocess
import xml.etree.ElementTree as ElementTree

from . import fxart, goodsart, landscape, lessonart, objart, packer, pngio, portraits, scenery, style, treasures, \
    tutorialart
from .errors import BuildError

SHEET_DEFAULTS = {"padding": 2, "max_size": 2048, "trim": True}
BLOCKS = {**style.BLOCKS, **scenery.BLOCKS, **fxart.BLOCKS, **objart.BLOCKS, **goodsart.BLOCKS, **landscape.BLOCKS,
          **treasures.BLOCKS, **portraits.BLOCKS, **lessonart.BLOCKS, **tutorialart.BLOCKS}


def load_palette(path):
    try:
        return style.Palette(json.loads(path.read_text()))
    except (ValueError, KeyError) as error:
        raise BuildError(path, f"not a palette ({error})") from None


def check_svg(source, text):
    """Fails with the source's name and the parser's reason when the SVG is not well-formed."""
    try:
        return ElementTree.fromstring(text)
    except ElementTree.ParseError as error:
        raise BuildError(source, f"not well-formed SVG ({error})") from None


def render(source, svg_text, scale=1.0):
    """PNG bytes of an SVG drawing, through rsvg-convert."""
    check_svg(source, svg_text)
    command = ["rsvg-convert", "--format=png"]
    if scale != 1.0:
        command.append(f"--zoom={scale}")
    try:
        done = subprocess.run(command, input=svg_text.encode(), capture_output=True, timeout=120)
    except FileNotFoundError:
        raise BuildError(source, "rsvg-convert is missing (install librsvg2-bin)") from None
    if done.returncode != 0 or not done.stdout.startswith(pngio.SIGNATURE):
        raise BuildError(source, f"rsvg-convert failed: {done.stderr.decode(errors='replace').strip()}")
    return done.stdout


def recipe_drawing(source, name, recipe, palette):
    """The drawing that a recipe entry describes: {"block": <name>, ...parameters}."""
    if not isinstance(recipe, dict) or "block" not in recipe:
        raise BuildError(source, f"{name}: a recipe needs a \"block\"")
    block = BLOCKS.get(recipe["block"])
    if block is None:
        raise BuildError(source, f"{name}: no block named {recipe['block']!r} "
                         f"(there are {', '.join(sorted(BLOCKS))})")
    try:
        return block(recipe, palette)
    except (KeyError, ValueError, TypeError, IndexError) as error:
        raise BuildError(source, f"{name}: bad recipe ({error})") from None


def read_json(source):
    try:
        return json.loads(source.read_text(encoding="utf-8"))
    except UnicodeDecodeError as error:
        raise BuildError(source, f"not UTF-8 ({error})") from None
    except json.JSONDecodeError as error:
        raise BuildError(source, f"bad JSON at line {error.lineno} column {error.colno}: {error.msg}") from None


def svg_slice(source, root):
    """Cap insets that a hand-drawn frame declares as data-slice="left top right bottom"."""
    value = root.get("data-slice")
    if value is None:
        return None
    parts = re.split(r"[\s,]+", value.strip())
    if len(parts) != 4 or not all(p.isdigit() for p in parts):
        raise BuildError(source, f"data-slice must be four whole numbers, not {value!r}")
    return tuple(int(p) for p in parts)


def build_sheet(sheet_name, texture_name, frames, options):
    """Packs frames [(name, png bytes, slice or None)] into (sheet JSON bytes, texture PNG bytes).

    Frames are placed in name order, so the same frames always give the same sheet. A frame with cap insets is not
    trimmed, since its edges are where the insets are measured from.
    """
    padding = options["padding"]
    pieces = []
    for name, png, insets in sorted(frames, key=lambda frame: frame[0]):
        w, h, rgba = pngio.read_png(png)
        box = (0, 0, w, h)
        if options["trim"] and insets is None:
            box = packer.alpha_bounds(w, h, rgba) or (0, 0, 1, 1)
        if box != (0, 0, w, h):
            rgba = packer.crop(w, rgba, box)
        pieces.append((name, box, (w, h), rgba, insets))
    sizes = [(box[2] - box[0], box[3] - box[1]) for _, box, _, _, _ in pieces]
    try:
        width = packer.best_width(sizes, padding, options["max_size"])
        positions, sheet_w, sheet_h = packer.shelf_pack(sizes, padding, width)
    except ValueError as error:
        raise BuildError(sheet_name, str(error)) from None
    entries = {}
    placed = []
    for (name, box, full, rgba, insets), (x, y), (w, h) in zip(pieces, positions, sizes):
        entry = {"rect": [x, y, w, h]}
        if box != (0, 0) + full:
            entry["trim"] = [box[0], box[1], full[0], full[1]]
        if insets is not None:
            entry["slice"] = list(insets)
        entries[name] = entry
        placed.append((x, y, w, h, rgba))
    texture = pngio.write_png(sheet_w, sheet_h, packer.compose(sheet_w, sheet_h, placed), level=9)
    lines = [f" {json.dumps(name)}: {json.dumps(entries[name], sort_keys=True)}" for name in sorted(entries)]
    text = (f'{{"texture": {json.dumps(texture_name)}, "size": [{sheet_w}, {sheet_h}],\n"frames": {{\n' +
            ",\n".join(lines) + "\n}}\n")
    return text.encode(), texture
