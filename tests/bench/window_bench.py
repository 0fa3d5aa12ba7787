#!/usr/bin/env python3
"""Measures the game in a real window on a virtual display (Xvfb): launch time, memory and CPU while minimised.

    tests/bench/window_bench.py [--build build] [--launches 5] [--idle 10] [--journeys | --no-journeys] [SCRIPT...]

1. First frame: starts the game (build/torvikan --verbose) this many times, on a fresh data folder and then on the
   one it has made, and takes the time from the start of the process to its log's "first frame drawn".
2. CPU: with the game on its title, the CPU time it uses over --idle seconds of wall time, in sight, then minimised
   (by the window manager when openbox is installed, else by unmapping the window, which hides it all the same), then
   restored again.
3. Memory: plays driver scripts (by default every journey, which between them open every screen and play runs) with
   torvikan-drive --window, so that they draw in a window as the game does, and takes each one's peak resident
   memory; then the real game's own peak after its title.

Needs Xvfb and xdotool (scripts/packages.txt, checks). Measure in the release build. Exits with 0 whatever it finds:
this is a measurement, not a test; it prints the figures against the game's targets (first frame within 0.4 s, peak
memory under 180 MiB, next to no CPU while minimised).
"""
import argparse
import os
import shlex
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parent.parent.parent
CLOCK_TICKS = os.sysconf("SC_CLK_TCK")
FIRST_FRAME_LINE = "first frame drawn"
FIRST_FRAME_TARGET_S = 0.4
PEAK_TARGET_MIB = 180


class Display:
    """A virtual display of 1920 by 1080, with a window manager when one is installed."""

    def __enter__(self):
        read, write = os.pipe()
        self.server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
            pass_fds=(write,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write)
        with os.fdopen(read) as pipe:
            self.name = ":" + pipe.readline().strip()
        self.env = dict(os.environ, DISPLAY=self.name, SDL_AUDIODRIVER="dummy")
        self.env.pop("SDL_VIDEODRIVER", None)
        self.manager = None
        if shutil.which("openbox"):
            self.manager = subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                            stderr=subprocess.DEVNULL)
            time.sleep(1)
        return self

    def __exit__(self, *_):
        for process in (self.manager, self.server):
            if process:
                process.terminate()
                process.wait()


def cpu_seconds(pid):
    """User and system time of a process so far."""
    fields = Path(f"/proc/{pid}/stat").read_text().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / CLOCK_TICKS


def status_kib(pid, field):
    for line in Path(f"/proc/{pid}/status").read_text().splitlines():
        if line.startswith(field + ":"):
            return int(line.split()[1])
    return -1


def launch(display, build, data_dir):
    """Starts the game; returns the process and the seconds until its first frame, or None when none came."""
    begin = time.monotonic()
    game = subprocess.Popen([str(build / "torvikan"), "--verbose", "--data-dir", str(data_dir)], env=display.env,
                            stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    for line in game.stderr:
        if FIRST_FRAME_LINE in line:
            # Keep the pipe drained, so that the game never blocks on its log.
            drain = ThreadPoolExecutor(1)
            drain.submit(lambda: [None for _ in game.stderr])
            return game, time.monotonic() - begin
    return game, None


def stop(game):
    game.send_signal(signal.SIGTERM)
    try:
        game.wait(10)
    except subprocess.TimeoutExpired:
        game.kill()
        game.wait()


def xdotool(display, *args):
    return subprocess.run(["xdotool", *args], env=display.env, capture_output=True, text=True).stdout.split()


def first_frames(display, build, launches):
    print("first frame after launch (s):")
    with tempfile.TemporaryDirectory() as work:
        for label, fresh in (("fresh data folder", True), ("existing data folder", False)):
            times = []
            for i in range(launches):
                data_dir = Path(work) / (f"fresh{i}" if fresh else "kept")
                game, seconds = launch(display, build, data_dir)
                stop(game)
                if seconds is not None:
                    times.append(seconds)
            if not times:
                print(f"  {label}: no frame came")
                continue
            verdict = "meets" if max(times) <= FIRST_FRAME_TARGET_S else "misses"
            print(f"  {label}: median {statistics.median(times):.3f}, worst {max(times):.3f} over {len(times)}"
                  f" launches ({verdict} the {FIRST_FRAME_TARGET_S} s target)")


def cpu_in_and_out_of_sight(display, build, idle):
    print(f"CPU time over wall time, {idle:g} s each (title screen):")
    with tempfile.TemporaryDirectory() as work:
        game, seconds = launch(display, build, Path(work) / "data")
        if seconds is None:
            print("  no frame came")
            return stop(game)
        windows = xdotool(display, "search", "--sync", "--onlyvisible", "--pid", str(game.pid))
        if not windows:
            print("  the game's window was not found")
            return stop(game)
        window = windows[-1]
        time.sleep(3)  # past the first frames' loading
        minimise = ["windowminimize", window] if display.manager else ["windowunmap", window]
        restore = ["windowactivate", window] if display.manager else ["windowmap", window]
        for label, action in (("in sight", None), ("minimised" if display.manager else "hidden", minimise),
                              ("restored", restore)):
            if action:
                xdotool(display, *action)
                time.sleep(1)
            used = cpu_seconds(game.pid)
            time.sleep(idle)
            share = (cpu_seconds(game.pid) - used) / idle
            print(f"  {label:10} {100 * share:6.2f} % of one core")
        print(f"  peak resident memory after the title: {status_kib(game.pid, 'VmHWM') / 1024:.1f} MiB")
        stop(game)


def options_of(script):
    first = script.read_text(encoding="utf-8").split("\n", 1)[0]
    return shlex.split(first[3:]) if first.startswith("#! ") else []


def peak_of_journey(display, build, script):
    """(script, peak resident memory in KiB, exit status) of one driver script played in a window."""
    with tempfile.TemporaryDirectory() as work:
        command = [str(build / "torvikan-drive"), "--window", *options_of(script), str(script)]
        driver = subprocess.Popen(command, cwd=work, env=display.env, stdout=subprocess.DEVNULL,
                                  stderr=subprocess.DEVNULL)
        _, status, usage = os.wait4(driver.pid, 0)
        driver.returncode = os.waitstatus_to_exitcode(status)
        return script, usage.ru_maxrss, driver.returncode


def peaks(display, build, scripts, jobs):
    print("peak resident memory in a window (MiB), by driver script:")
    with ThreadPoolExecutor(jobs) as pool:
        results = list(pool.map(lambda script: peak_of_journey(display, build, script), scripts))
    results.sort(key=lambda result: -result[1])
    for script, kib, code in results[:10]:
        print(f"  {kib / 1024:7.1f}  {script.stem}{'' if code == 0 else f'  (exit {code})'}")
    worst = results[0][1] / 1024 if results else 0
    verdict = "meets" if worst < PEAK_TARGET_MIB else "misses"
    print(f"  highest of {len(results)} scripts: {worst:.1f} MiB ({verdict} the {PEAK_TARGET_MIB} MiB target)")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--build", type=Path, default=ROOT / "build")
    parser.add_argument("--launches", type=int, default=5)
    parser.add_argument("--idle", type=float, default=10)
    parser.add_argument("--jobs", type=int, default=3)
    parser.add_argument("--journeys", action=argparse.BooleanOptionalAction, default=True,
                        help="measure the memory of the driver scripts too (the longest part)")
    parser.add_argument("scripts", nargs="*", type=Path)
    args = parser.parse_args()
    for tool in ("Xvfb", "xdotool"):
        if not shutil.which(tool):
            print(f"window_bench: {tool} is missing (scripts/packages.txt lists it among the checks)")
            return 0
    build = args.build.resolve()
    scripts = [path.resolve() for path in args.scripts] or sorted((ROOT / "tests" / "journeys").glob("*.drive"))
    with Display() as display:
        print(f"display {display.name}, window manager: {'openbox' if display.manager else 'none'}")
        first_frames(display, build, args.launches)
        cpu_in_and_out_of_sight(display, build, args.idle)
        if args.journeys:
            peaks(display, build, scripts, args.jobs)
    return 0


if __name__ == "__main__":
    sys.exit(main())
