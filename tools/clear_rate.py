#!/usr/bin/env python3
"""Plays campaign stages with the driver's bot and prints the clear rate by chapter.

    tools/clear_rate.py [--driver build-dev/torvikan-drive] [--night] [--jitter MS] [--tries N] [--jobs J]
                        [--list] [--known FILE] [STAGES...]

STAGES are "1-4", a chapter "3" or a range "1-1..1-12"; none means every campaign stage. Each stage is played
--tries times (with --jitter each try draws other release errors), wearing the hero the stage recommends and
taking no revive, and the table shows how many runs of each chapter were cleared. With --list every run is listed
as well. With --known the exit status is 1 when a stage not named in FILE (lines "1-4" or "1-4 night", # starts
a comment) fails, so that a test can hold every course to a clear.
"""
import argparse
import csv
import json
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent


def campaign():
    """(chapter, stage) of every campaign stage, in table order."""
    with (ROOT / "data" / "stages.csv").open(encoding="utf-8", newline="") as handle:
        rows = list(csv.reader(line for line in handle if not line.startswith("#")))
    header = [cell.split(":")[0] for cell in rows[0]]
    at = {name: i for i, name in enumerate(header)}
    return [(int(row[at["chapter"]]), int(row[at["stage"]])) for row in rows[1:]]


def pick(words, every):
    if not words:
        return list(every)
    chosen = []
    for word in words:
        if ".." in word:
            low, high = (tuple(map(int, end.split("-"))) for end in word.split(".."))
            chosen += [s for s in every if low <= s <= high]
        elif "-" in word:
            chosen.append(tuple(map(int, word.split("-"))))
        else:
            chosen += [s for s in every if s[0] == int(word)]
    return chosen


def script(stages, night, jitter, tries, first_seed):
    lines = ["account veteran", "lobby"]
    for n, (chapter, stage) in enumerate(stages):
        for t in range(tries):
            lines.append(f"run {chapter}-{stage}{' night' if night else ''} recommended")
            lines.append("until hero 30")
            hand = f" jitter {jitter} {first_seed + 1000 * n + t}" if jitter else ""
            lines.append(f"autoplay 150 tally{hand}")
    return "\n".join(lines) + "\n"


def play(driver, stages, args):
    with tempfile.NamedTemporaryFile("w", suffix=".drive", delete=False) as handle:
        handle.write(script(stages, args.night, args.jitter, args.tries, args.seed))
        path = handle.name
    try:
        done = subprocess.run([driver, path], capture_output=True, text=True, timeout=3600)
    finally:
        Path(path).unlink()
    results = [json.loads(line) for line in done.stdout.splitlines() if line.startswith('{"stage"')]
    if len(results) != len(stages) * args.tries:
        sys.stderr.write(done.stderr[-2000:])
        raise SystemExit(f"the driver stopped after {len(results)} of {len(stages) * args.tries} runs")
    return results


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("stages", nargs="*")
    parser.add_argument("--driver", default=str(ROOT / "build-dev" / "torvikan-drive"))
    parser.add_argument("--night", action="store_true")
    parser.add_argument("--jitter", type=int, default=0, help="largest release error in ms")
    parser.add_argument("--tries", type=int, default=1)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--list", action="store_true", help="print every run as well")
    parser.add_argument("--known", help="file of the stages known not to clear yet")
    args = parser.parse_args()

    stages = pick(args.stages, campaign())
    # One driver per chapter's share, run side by side.
    batches = [stages[i::args.jobs] for i in range(args.jobs) if stages[i::args.jobs]]
    with ThreadPoolExecutor(len(batches)) as pool:
        results = [r for batch in pool.map(lambda b: play(args.driver, b, args), batches) for r in batch]
    results.sort(key=lambda r: tuple(map(int, r["stage"].split("-"))))

    if args.list:
        for r in results:
            state = "clear" if r["clear"] else "FAIL "
            print(f"{r['stage']:>6} {state} {r['seconds']:6.1f} s {r['jumps']:3d} jumps  {r['why']}")
        print()
    print(f"{'night' if args.night else 'day'} courses, release error up to {args.jitter} ms, {args.tries} tries")
    print("| chapter | cleared | rate | not cleared |")
    print("|---|---|---|---|")
    chapters = sorted({int(r["stage"].split("-")[0]) for r in results})
    for chapter in chapters:
        mine = [r for r in results if int(r["stage"].split("-")[0]) == chapter]
        won = sum(r["clear"] for r in mine)
        lost = sorted({r["stage"] for r in mine if not r["clear"]}, key=lambda s: int(s.split("-")[1]))
        print(f"| {chapter} | {won}/{len(mine)} | {100 * won / len(mine):.0f} % | {' '.join(lost)} |")
    if not args.known:
        return 0
    mode = "night" if args.night else "day"
    known = set()
    for line in Path(args.known).read_text(encoding="utf-8").splitlines():
        words = line.split("#")[0].split()
        if words and (words[1:] or ["day"])[0] == mode:
            known.add(words[0])
    lost = sorted({r["stage"] for r in results if not r["clear"]} - known)
    won = sorted({r["stage"] for r in results if r["clear"] and r["stage"] in known})
    if won:
        print(f"now cleared, to be struck from {args.known}: {' '.join(won)}")
    if lost:
        print(f"not cleared: {' '.join(lost)}")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
