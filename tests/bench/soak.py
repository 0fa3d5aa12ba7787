#!/usr/bin/env python3
"""Shows whether the game's live nodes and memory stay flat over many runs and over long endless play.

    tests/bench/soak.py [--driver build/torvikan-drive] [--runs 100] [--endless-minutes 30] [--every 60]

Writes a driver script and plays it (on the driver's simulated clock, so minutes of game time pass in less real
time): a veteran plays --runs stage runs with the bot (cycling through the first chapter's stages), each to its end
and result; then, in a second script, an endless run for --endless-minutes of game time, with the weakest hero of
the top grade, through the segments' results and the laps of the last one. After each run, and every --every
seconds of game time in the endless script (torvikan-drive --memory-every), the driver reports live scene-graph
nodes and resident memory; the endless script says it stopped when its time was up, or earlier when the hero went
out. The program prints those series, and compares the last quarter's mean with the first quarter's
after the first samples (the first run and the first minute fill the caches): a leak shows as growth that does not
level off. Exits with 0 whatever it finds: this is a measurement, not a test.
"""
import argparse
import json
import os
import statistics
import subprocess
import sys
import tempfile
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
STAGES = [f"1-{stage}" for stage in range(1, 13)]

# The endless mode opens with the clear of stage 1-6; this goes from the lobby through that clear back to the lobby,
# as the endless journeys do.
ENDLESS_OPENING = """account veteran
lobby
run 1-6 recommended
until hero 5
autoplay 90 clear
until kSoundEffectUIReceiveReward 20
wait 4
tap 640 156
until NewAchievePopup 10
tap 640 198
wait 1
tap 850 80
until 01_point 20
wait 5
key back
until bt_02 10
wait 1
endless 4 3
"""


def runs_script(count):
    lines = ["account veteran", "lobby", "memory"]
    for i in range(count):
        lines += [f"run {STAGES[i % len(STAGES)]} recommended", "until hero 10", "autoplay 120 tally", "wait 3",
                  "memory"]
    return "\n".join(lines) + "\n"


def endless_script(minutes):
    # The bot plays on through the segments' results; it stops when the time is up (and says so) or the hero is out.
    return ENDLESS_OPENING + f"memory\nautoplay {minutes * 60:g} laps 1000\nmemory\n"


def play(driver, script, options=()):
    """The memory samples of a script's run, and its error line if it stopped early."""
    with tempfile.TemporaryDirectory() as work:
        path = Path(work) / "soak.drive"
        path.write_text(script, encoding="utf-8")
        env = dict(os.environ, SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy")
        done = subprocess.run([str(driver), *options, str(path)], cwd=work, env=env, capture_output=True, text=True)
    samples = []
    for line in done.stdout.splitlines():
        if line.startswith('{"live_nodes"'):
            samples.append(json.loads(line))
    error = "" if done.returncode == 0 else (done.stderr.strip().splitlines() or ["failed"])[-1]
    return samples, error


def summarise(title, samples, unit, skip):
    print(f"{title}: {len(samples)} samples")
    if len(samples) < skip + 4:
        print("  too few samples to compare")
        return
    nodes = [sample["live_nodes"] for sample in samples]
    rss = [sample["rss_kib"] / 1024 for sample in samples]
    print(f"  live nodes by {unit}: " + " ".join(str(n) for n in nodes))
    print(f"  resident MiB by {unit}: " + " ".join(f"{m:.0f}" for m in rss))
    settled = samples[skip:]
    quarter = max(1, len(settled) // 4)
    for name, series in (("live nodes", nodes[skip:]), ("resident MiB", rss[skip:])):
        first, last = statistics.mean(series[:quarter]), statistics.mean(series[-quarter:])
        print(f"  {name}: first quarter {first:.1f}, last quarter {last:.1f} ({100 * (last - first) / first:+.1f} %),"
              f" range {min(series):.0f}..{max(series):.0f}")
    print(f"  peak resident memory: {samples[-1]['peak_rss_kib'] / 1024:.1f} MiB")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--driver", default=str(ROOT / "build" / "torvikan-drive"))
    parser.add_argument("--runs", type=int, default=100)
    parser.add_argument("--endless-minutes", type=float, default=30)
    parser.add_argument("--every", type=float, default=60, help="seconds of endless play between samples")
    args = parser.parse_args()
    if args.runs > 0:
        samples, error = play(args.driver, runs_script(args.runs))
        summarise(f"{args.runs} stage runs", samples, "run", 2)
        if error:
            print(f"  stopped early: {error}")
    if args.endless_minutes > 0:
        samples, error = play(args.driver, endless_script(args.endless_minutes), ["--memory-every", str(args.every)])
        summarise(f"{args.endless_minutes:g} minutes of endless play", samples, f"{args.every:g} s", 2)
        if error:
            print(f"  stopped early: {error}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
