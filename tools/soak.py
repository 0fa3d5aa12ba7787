#!/usr/bin/env python3
"""Lets the driver's monkey loose on many seeds and accounts at once, and reports every run that crashed, met a
sanitizer's report or locked up.

    tools/soak.py [--driver build-sanitize/torvikan-drive] [--seconds S] [--jobs J] [--flaky] [--logs DIR]
                  SEED:ACCOUNT...

Each SEED:ACCOUNT is one run: the account ("new", "veteran", "tutored" ...; see the driver's `account`), the lobby,
then `monkey S` with the driver seeded by SEED. With --flaky the game talks to its server through the driver's flaky
connection, seeded by SEED too, and the monkey starts from the title. Runs go J at a time. Each run's standard error is kept in --logs (a temporary folder
when none is given) and the table shows its outcome and the game time it had; the exit status is 1 when any run
failed. A run repeats exactly from its seed, account and seconds.
"""
import argparse
import json
import os
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent
ENVIRONMENT = {"SDL_VIDEODRIVER": "offscreen", "SDL_AUDIODRIVER": "dummy", "ASAN_OPTIONS": "detect_leaks=1",
               "UBSAN_OPTIONS": "print_stacktrace=1:halt_on_error=1"}
# Lines of standard error that tell what went wrong, first found first shown.
FAILURE_MARKS = ("ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer", "line ", "torvikan-drive:")


def one_run(driver, seed, account, seconds, flaky, logs):
    # Through a flaky connection the title may stand under a refusal, which `lobby` does not answer: the monkey
    # starts from the title then.
    script = f"account {account}\n{'' if flaky else 'lobby' + chr(10)}monkey {seconds}\nstate\n"
    command = [str(driver), "--seed", str(seed)] + (["--flaky-server", str(seed)] if flaky else []) + ["-"]
    started = time.monotonic()
    done = subprocess.run(command, input=script, capture_output=True, text=True, cwd=ROOT / "tests" / "journeys",
                          env={**os.environ, **ENVIRONMENT}, errors="replace")
    log = logs / f"{seed}-{account}{'-flaky' if flaky else ''}.log"
    log.write_text(done.stderr, encoding="utf-8")
    why = ""
    # The monkey's last line names the screens it saw; the closing `state`, the scene it ended on.
    scene, seen = "?", set()
    for line in done.stdout.splitlines():
        try:
            fields = json.loads(line)
        except ValueError:
            continue
        scene = fields.get("scene", scene)
        seen |= set(fields.get("seen", "").split())
    if done.returncode != 0:
        lines = done.stderr.splitlines()
        why = next((line for mark in FAILURE_MARKS for line in lines if mark in line), f"exit {done.returncode}")
    return {"seed": seed, "account": account, "ok": done.returncode == 0, "why": why[:160], "scene": scene, "seen": seen,
            "wall": time.monotonic() - started, "log": log}


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("--driver", default=ROOT / "build-sanitize" / "torvikan-drive", type=Path)
    parser.add_argument("--seconds", default=300, type=float, help="game time of each run")
    parser.add_argument("--jobs", default=4, type=int)
    parser.add_argument("--flaky", action="store_true", help="put the flaky connection before the server")
    parser.add_argument("--logs", type=Path)
    parser.add_argument("runs", nargs="+", metavar="SEED:ACCOUNT")
    args = parser.parse_args()
    logs = args.logs or Path(tempfile.mkdtemp(prefix="soak-"))
    logs.mkdir(parents=True, exist_ok=True)
    runs = [(int(seed), account) for seed, account in (run.split(":") for run in args.runs)]
    with ThreadPoolExecutor(max_workers=args.jobs) as pool:
        results = list(pool.map(lambda run: one_run(args.driver, *run, args.seconds, args.flaky, logs), runs))
    for result in results:
        state = "ok" if result["ok"] else "FAILED"
        print(f"{result['seed']:>5} {result['account']:<11} {state:<6} {result['wall']:6.0f} s  "
              f"{result['scene'] if result['ok'] else result['why']}")
    failed = [result for result in results if not result["ok"]]
    seen = sorted(set().union(*(result["seen"] for result in results)))
    print(f"{len(seen)} screens and popups seen: {' '.join(seen)}")
    print(f"{len(results)} runs, {len(results) * args.seconds / 60:.0f} min of game time, {len(failed)} failed; "
          f"logs in {logs}")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
