#!/usr/bin/env python3
"""Prints, by chapter, how long its stages last by day and by night, how much precision they ask for, and which
mechanics they bring, as a Markdown table for docs/content.md: course_table.py [--root <tree>]"""
import argparse
import sys
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parent))

from assetkit import course_checks, courses  # noqa: E402


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--root", type=Path, default=Path(__file__).resolve().parent.parent)
    args = parser.parse_args()
    tables = courses.Tables(args.root)
    infos = courses.all_infos(args.root, tables)
    composed = courses.compose_all(args.root)
    maps = {name: course_checks.parse(courses.to_tmx(course)) for name, course in composed.items()}
    first = course_checks.first_stages(maps, infos)
    print("| chapter | day s | night s | repeating laps s | day bits | night bits | mechanics first shown |")
    print("|---|---|---|---|---|---|---|")
    for chapter in sorted(tables.chapter_size):
        spans = {"day": [], "night": [], "lap": []}
        bits = {"day": [], "night": []}
        for info in infos:
            if info.get("endless") or info["chapter"] != chapter:
                continue
            seconds = course_checks.course_seconds(maps[info["map"]], info)[0]
            spans["lap" if info["looping"] else ("night" if info["night"] else "day")].append(seconds)
            bits["night" if info["night"] else "day"].append(course_checks.course_difficulty(maps[info["map"]], info))
        new = sorted((stage, mechanic) for mechanic, (c, stage) in first.items() if c == chapter)
        cells = [f"{min(v):.0f}-{max(v):.0f}" if v else "-" for v in spans.values()]
        cells += [f"{min(v):.0f}-{max(v):.0f}, mean {sum(v) / len(v):.0f}" for v in bits.values()]
        print(f"| {chapter} | {' | '.join(cells)} | {', '.join(f'{m} ({chapter}-{s})' for s, m in new)} |")


if __name__ == "__main__":
    main()
