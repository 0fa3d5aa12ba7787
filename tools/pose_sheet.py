#!/usr/bin/env python3
"""Draws skeletons of the package in poses, in a grid, to judge characters and their animations by eye.

  pose_sheet.py PACKAGE SKELETON... --out poses.png [--atlas A] [--skin S] [--animation NAME@T1,T2,...]...

A SKELETON is a package name such as spine_card/dragon_002_a.json; its atlas is the .atlas beside it unless --atlas
names one. Each --animation adds a column for every time given (seconds); with none, the setup pose is drawn. The
ground line runs through each skeleton's origin.
"""
import argparse
import base64
import json
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from assetkit import pictures  # noqa: E402
from assetkit.errors import BuildError  # noqa: E402
from assetkit.rig import pose_svg  # noqa: E402

CELL = 260


def region_pictures(package, atlas_name):
    atlas = json.loads((package / atlas_name).read_text())
    texture = base64.b64encode((package / atlas["texture"]).read_bytes()).decode()
    # The texture once, as a symbol, so that every region refers to it instead of carrying a copy.
    defs = (f'<symbol id="texture" width="{atlas["size"][0]}" height="{atlas["size"][1]}">'
            f'<image href="data:image/png;base64,{texture}" width="{atlas["size"][0]}" '
            f'height="{atlas["size"][1]}"/></symbol>')

    def picture(region, width, height):
        x, y, w, h = atlas["frames"][region]["rect"]
        return (f'<svg width="{width}" height="{height}" viewBox="{x} {y} {w} {h}" preserveAspectRatio="none">'
                f'<use href="#texture"/></svg>')
    return defs, picture


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("package", type=Path)
    parser.add_argument("skeletons", nargs="+")
    parser.add_argument("--atlas")
    parser.add_argument("--skin")
    parser.add_argument("--animation", action="append", default=[], help="NAME@T1,T2,... (seconds)")
    parser.add_argument("--scale", type=float, default=1.0)
    parser.add_argument("--out", type=Path, required=True)
    args = parser.parse_args()
    columns = [(None, 0.0)]
    if args.animation:
        columns = []
        for spec in args.animation:
            name, _, times = spec.partition("@")
            columns += [(name, float(t)) for t in (times or "0").split(",")]
    defs, body = [], []
    for row, name in enumerate(args.skeletons):
        skeleton = json.loads((args.package / name).read_text())
        atlas = args.atlas or str(Path(name).with_suffix(".atlas"))
        texture_defs, picture = region_pictures(args.package, atlas)
        # Each skeleton's texture symbol gets its own id.
        defs.append(texture_defs.replace('id="texture"', f'id="texture{row}"'))
        for column, (animation, time) in enumerate(columns):
            anim = skeleton["animations"].get(animation) if animation else None
            if animation and anim is None:
                print(f"{name}: no animation {animation}", file=sys.stderr)
                return 1
            markup, _ = pose_svg(skeleton, picture, skin=args.skin, animation=anim, time=time)
            markup = markup.replace('href="#texture"', f'href="#texture{row}"')
            x, y = column * CELL, row * CELL
            label = f"{Path(name).stem} {animation or 'setup'} {time:g}"
            body.append(f'<rect x="{x + 4}" y="{y + 4}" width="{CELL - 8}" height="{CELL - 8}" rx="8" '
                        f'fill="#000" fill-opacity=".06"/><path d="M{x + 20} {y + 210}h{CELL - 40}" '
                        f'stroke="#3a2340" stroke-opacity=".3" stroke-width="2"/>'
                        f'<g transform="translate({x + CELL / 2} {y + 210}) scale({args.scale})">{markup}</g>'
                        f'<text x="{x + 12}" y="{y + CELL - 14}" font-size="13" fill="#3a2340">{label}</text>')
    width, height = len(columns) * CELL, len(args.skeletons) * CELL
    svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" font-family="sans-serif">'
           f'<defs>{"".join(defs)}</defs><rect width="100%" height="100%" fill="#cfe6f2"/>{"".join(body)}</svg>')
    try:
        args.out.write_bytes(pictures.render(args.out, svg))
    except BuildError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    print(f"{args.out}: {len(args.skeletons)} skeletons, {len(columns)} poses")
    return 0


if __name__ == "__main__":
    sys.exit(main())
