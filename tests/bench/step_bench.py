#!/usr/bin/env python3
"""Finds the slowest steps of the game's menus, screens and runs.

    tests/bench/step_bench.py [--driver build/torvikan-drive] [--jobs J] [--budget MS] [--top N] [SCRIPT...]

Plays driver scripts (by default every journey of tests/journeys, which between them open every menu, popup and
screen and play stage, endless and bonus runs) with --step-report, so that each step is timed with its drawn frame as
the game's loop runs it, and prints for each script the steps it took and how many of them went over the budget of a
frame's step (8 ms), then the slowest steps of all with the script line that ran them.

Steps during a scene change (from the moment a new scene is asked for until its fade has ended) and those of the
title's and a run's loading screens are counted apart: their work is hidden behind the fade or is what the loading
screen is shown for. The time of a step is the game's own (input, actions, schedules, answers, building what opens);
drawing is reported apart, since the driver draws with SDL's software renderer. Measure in the release build; the
figures of a loaded machine are noisy, so run it twice and trust what both runs show. The exit status is always 0:
this is a measurement, not a test.
"""
import argparse
import json
import os
import shlex
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
# Screens whose steps load on purpose: the title's loading of sounds, sheets and lobby menus, and a run's loading.
LOADING_SCENES = {"LoadingLayer", "GameLoadingLayer"}


def options_of(script):
    """The driver options that a script's first line "#! ARGS" asks for."""
    first = script.read_text(encoding="utf-8").split("\n", 1)[0]
    return shlex.split(first[3:]) if first.startswith("#! ") else []


def play(driver, script):
    """Runs one script with a step report; returns (script, summary, slowest steps, error)."""
    with tempfile.TemporaryDirectory() as work:
        report = Path(work) / "steps.jsonl"
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        command = [str(driver), *options_of(script), "--step-report", str(report), str(script)]
        done = subprocess.run(command, cwd=work, env=env, capture_output=True, text=True)
        if not report.exists():
            return script, None, [], done.stderr.strip().splitlines()[-1:] or ["no report"]
        lines = [json.loads(line) for line in report.read_text(encoding="utf-8").splitlines() if line]
        error = "" if done.returncode == 0 else (done.stderr.strip().splitlines() or ["failed"])[-1]
        return script, lines[0], lines[1:], error


def kind(step):
    if step["scene_change"]:
        return "scene change"
    if step["scene"] in LOADING_SCENES:
        return "loading"
    return ""


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--driver", default=str(ROOT / "build" / "torvikan-drive"))
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--budget", type=float, default=8, help="a frame's step budget in ms (8)")
    parser.add_argument("--top", type=int, default=25, help="how many of the slowest steps to list")
    parser.add_argument("scripts", nargs="*", type=Path)
    args = parser.parse_args()
    scripts = [path.resolve() for path in args.scripts] or sorted((ROOT / "tests" / "journeys").glob("*.drive"))

    with ThreadPoolExecutor(args.jobs) as pool:
        results = list(pool.map(lambda script: play(args.driver, script), scripts))

    print(f"{'script':40} {'steps':>7} {'over':>5} {'  of them in play or menus':>26}  slowest draw")
    every = []
    for script, summary, slowest, error in results:
        if summary is None:
            print(f"{script.stem:40} did not run: {error}")
            continue
        over = [step for step in slowest if step["step_ms"] > args.budget]
        plain = [step for step in over if not kind(step)]
        note = f"  ({error})" if error else ""
        # The report lists its 20 slowest steps; "20+" means there may be more.
        count = f"{len(plain)}+" if len(plain) == len(slowest) and slowest else str(len(plain))
        print(f"{script.stem:40} {summary['steps']:>7} {summary['over_budget']:>5} {count:>26}"
              f"  {summary['slowest_draw_ms']:>8.1f} ms{note}")
        text = script.read_text(encoding="utf-8").splitlines()
        for step in slowest:
            line = text[step["line"] - 1].strip() if 0 < step["line"] <= len(text) else ""
            every.append((step, script.stem, line))

    every.sort(key=lambda entry: -entry[0]["step_ms"])
    plain = [entry for entry in every if not kind(entry[0])]
    for title, entries in (("in play or menus", plain), ("of all, loading and scene changes included", every)):
        print(f"\nslowest steps {title} (game step, ms; over {args.budget:g} ms marked *):")
        for step, name, line in entries[: args.top]:
            mark = "*" if step["step_ms"] > args.budget and not kind(step) else " "
            print(f"{mark}{step['step_ms']:8.2f}  {name}:{step['line']} {line!r:50.50} {step['scene']}"
                  f"{'  [' + kind(step) + ']' if kind(step) else ''}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
