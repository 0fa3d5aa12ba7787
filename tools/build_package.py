#!/usr/bin/env python3
"""Builds the game's asset package from assets/: build_package.py --out <build>/package --version 1.0.0"""
import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from assetkit.build import build, clean  # noqa: E402
from assetkit.errors import BuildError  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--out", required=True, type=Path, help="the package folder to make or bring up to date")
    parser.add_argument("--version", required=True, help="the game's version, written to BuildInfo.json")
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent,
                        help="the source tree (default: the one holding this script)")
    parser.add_argument("--jobs", type=int, default=4, help="worker processes (default 4)")
    parser.add_argument("--clean", action="store_true", help="start from an empty package folder")
    args = parser.parse_args()
    if args.clean:
        clean(args.out)
    try:
        build(args.root, args.out, args.version, workers=args.jobs)
    except BuildError as error:
        print(f"error: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
