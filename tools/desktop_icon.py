#!/usr/bin/env python3
"""Draws the program's icon for the desktop from the game's own art: desktop_icon.py --out <build>/icons

assets/desktop/icon.json is a recipe like any in the package (a profile portrait by default). The icon lands as
hicolor/scalable/apps/torvikan.svg and hicolor/NxN/apps/torvikan.png for each size, ready to install under
share/icons.
"""
import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from assetkit import pictures  # noqa: E402
from assetkit.errors import BuildError  # noqa: E402

ROOT = Path(__file__).resolve().parent.parent
NAME = "torvikan"
SIZES = (32, 48, 64, 128, 256)  # pixels square; the sizes that desktops look for first


def write_icons(root, out, sizes=SIZES):
    """Writes the SVG and one PNG for each size; returns the paths written."""
    recipe_file = root / "assets" / "desktop" / "icon.json"
    palette = pictures.load_palette(root / "assets" / "style" / "palette.json")
    drawing = pictures.recipe_drawing(recipe_file, NAME, pictures.read_json(recipe_file), palette)
    if drawing.width != drawing.height:
        raise BuildError(recipe_file, f"an icon must be square, not {drawing.width}x{drawing.height}")
    written = []
    scalable = out / "hicolor" / "scalable" / "apps" / f"{NAME}.svg"
    scalable.parent.mkdir(parents=True, exist_ok=True)
    pictures.check_svg(recipe_file, drawing.svg)
    scalable.write_text(drawing.svg, encoding="utf-8")
    written.append(scalable)
    for size in sizes:
        png = out / "hicolor" / f"{size}x{size}" / "apps" / f"{NAME}.png"
        png.parent.mkdir(parents=True, exist_ok=True)
        png.write_bytes(pictures.render(recipe_file, drawing.svg, size / drawing.width))
        written.append(png)
    return written


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--out", required=True, type=Path, help="the folder that receives hicolor/")
    args = parser.parse_args()
    try:
        write_icons(ROOT, args.out)
    except BuildError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
