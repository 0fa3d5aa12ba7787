#!/usr/bin/env python3
"""Plays the real game in a real window: a virtual X display with a window manager, the game binary on it, and the
mouse and keyboard driven through the X test extension, as a person at the machine would.

    real_window.py --game build/torvikan start [--size 1280x720] [--shots DIR]
    real_window.py --game build/torvikan lessons [--size 1920x1080] [--window maximized] [--shots DIR]

`start` is short and is a test: the first frame shows, the title is touched, the opening is skipped, the nickname
taken, the guide followed into the first stage, one jump charged and released, and the window closed; the game must
end by itself with status 0. `lessons` goes on through the first stage's lessons to its result, taking a screenshot
at every stop. Screenshots go to --shots (PNG), named in order.

Needs Xvfb, openbox, xdotool, wmctrl, xwininfo and ImageMagick's `import`. Every wait is for something the game shows
or logs, with a generous limit, so that a loaded machine makes the play slower but not wrong. Touch points are in the game's design space
(1280 by 720, origin at the bottom left) and are mapped into the window as the game letterboxes it.
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time
from pathlib import Path

DESIGN_W, DESIGN_H = 1280, 720
WINDOW_NAME = "Torvikan"
TOOLS = ("Xvfb", "openbox", "xdotool", "wmctrl", "xwininfo", "import")


class Failure(Exception):
    pass


def wait_for(what, check, seconds, every=0.2):
    """Polls `check` until it returns something true, for at most `seconds` of wall time."""
    end = time.monotonic() + seconds
    while True:
        result = check()
        if result:
            return result
        if time.monotonic() > end:
            raise Failure(f"{what}: not within {seconds} s")
        time.sleep(every)


class Display:
    """A virtual X screen of one size with a window manager on it; stopped on leaving."""

    def __init__(self, width, height, workdir):
        self.width, self.height = width, height
        self.workdir = workdir
        self.procs = []
        self.number = None

    def __enter__(self):
        # -displayfd lets the server pick a free display number and tell it.
        read_end, write_end = os.pipe()
        server = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.width}x{self.height}x24", "-nolisten",
             "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=open(self.workdir / "xvfb.log", "w"))
        os.close(write_end)
        self.procs.append(server)
        with os.fdopen(read_end) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise Failure("Xvfb did not start (see xvfb.log)")
        self.number = number
        self.env = dict(os.environ, DISPLAY=f":{number}")
        self.procs.append(subprocess.Popen(["openbox"], env=self.env, stdout=subprocess.DEVNULL,
                                           stderr=open(self.workdir / "openbox.log", "w")))
        wait_for("the window manager", lambda: self.run(["wmctrl", "-m"], check=False).returncode == 0, 60)
        return self

    def __exit__(self, *exc):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.terminate()
                try:
                    proc.wait(10)
                except subprocess.TimeoutExpired:
                    proc.kill()
        return False

    def run(self, args, check=True):
        return subprocess.run(args, env=self.env, check=check, capture_output=True, text=True)


class Game:
    """The game's process and its window on a display, with the person's mouse, keyboard and eyes."""

    def __init__(self, display, binary, data_dir, log_path, extra_args=()):
        self.display = display
        self.log_path = log_path
        self.log = open(log_path, "w")
        # The test runner asks the programs for offscreen drawing; this one must draw on the display.
        env = dict(display.env, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy")
        self.proc = subprocess.Popen([str(binary), "--verbose", "--data-dir", str(data_dir), *extra_args], env=env,
                                     stdout=self.log, stderr=subprocess.STDOUT)
        self.window = None
        self.shots = 0

    def find_window(self, seconds=180):
        """Waits for the game's window and for the window manager to show it."""
        def search():
            self.check_running()
            found = self.display.run(["xdotool", "search", "--name", WINDOW_NAME], check=False)
            return found.stdout.split()[0] if found.returncode == 0 and found.stdout.split() else None
        self.window = wait_for("the game's window", search, seconds)

        def shown():
            self.check_running()
            info = self.display.run(["xwininfo", "-id", self.window], check=False).stdout
            return "IsViewable" in info
        wait_for("the game's window on the screen", shown, seconds)
        return self.window

    def check_running(self):
        if self.proc.poll() is not None:
            raise Failure(f"the game ended with status {self.proc.returncode} (see {self.log_path.name})")

    def geometry(self):
        """The window's client area on the screen: x, y, width, height."""
        out = self.display.run(["xdotool", "getwindowgeometry", "--shell", self.window]).stdout
        values = dict(line.split("=", 1) for line in out.split())
        return int(values["X"]), int(values["Y"]), int(values["WIDTH"]), int(values["HEIGHT"])

    def to_window(self, x, y):
        """Design space to the window's pixels, as the game fits its 16:9 picture into the window."""
        _, _, width, height = self.geometry()
        scale = min(width / DESIGN_W, height / DESIGN_H)
        left = (width - DESIGN_W * scale) / 2
        top = (height - DESIGN_H * scale) / 2
        return round(left + x * scale), round(top + (DESIGN_H - y) * scale)

    def fill_screen(self, how):
        """Has the window manager make the window `fullscreen` or `maximized` (its title bar stays)."""
        state = "fullscreen" if how == "fullscreen" else "maximized_vert,maximized_horz"
        self.display.run(["wmctrl", "-i", "-r", self.window, "-b", f"add,{state}"])
        self.display.run(["xdotool", "windowactivate", "--sync", self.window], check=False)
        time.sleep(1)

    def press(self, x, y):
        px, py = self.to_window(x, y)
        self.display.run(["xdotool", "mousemove", "--window", self.window, str(px), str(py), "mousedown", "1"])

    def release(self):
        self.display.run(["xdotool", "mouseup", "1"])

    def tap(self, x, y, then=1.0):
        self.check_running()
        self.press(x, y)
        time.sleep(0.08)
        self.release()
        time.sleep(then)

    def hold(self, x, y, seconds, then=1.0):
        self.check_running()
        self.press(x, y)
        time.sleep(seconds)
        self.release()
        time.sleep(then)

    def key(self, name, then=1.0):
        self.check_running()
        self.display.run(["xdotool", "windowactivate", "--sync", self.window], check=False)
        self.display.run(["xdotool", "key", "--clearmodifiers", name])
        time.sleep(then)

    def type(self, text, then=0.5):
        self.display.run(["xdotool", "type", "--delay", "60", text])
        time.sleep(then)

    def pixels(self):
        """The window's picture now, as (width, height, bytes of RGB)."""
        raw = subprocess.run(["import", "-window", self.window, "-depth", "8", "ppm:-"], env=self.display.env, check=True,
                             capture_output=True).stdout
        return read_ppm(raw)

    def shot(self, folder, name):
        """Saves the window's picture as a PNG in `folder`, numbered in order."""
        if folder is None:
            return
        self.shots += 1
        path = Path(folder) / f"{self.shots:02d}_{name}.png"
        subprocess.run(["import", "-window", self.window or "root", str(path)], env=self.display.env, check=True)

    def log_text(self):
        self.log.flush()
        return open(self.log_path, errors="replace").read()

    def wait_log(self, pattern, seconds):
        """Waits until the game's log has a line matching `pattern`."""
        regex = re.compile(pattern)

        def seen():
            self.check_running()
            return regex.search(self.log_text())
        wait_for(f"the log line /{pattern}/", seen, seconds, every=0.3)

    def tutorial_step(self):
        """The guide's step as the game last logged it; -1 before the first."""
        steps = re.findall(r"next tuto step = (\d+)", self.log_text())
        return int(steps[-1]) if steps else -1

    def advance(self, x, y, step, hold=0.08, tries=8, seconds=4):
        """Touches (x, y) until the guide has reached `step`: a touch that comes while the guide is not yet listening
        is simply given again, so that a slow machine only makes the play slower. Each touch that does not get there
        is held longer than the last (3 s at most): on a loaded machine the game's clock runs behind the wall clock,
        and a charge lesson stops the gauge at its goal however long the press."""
        for _ in range(tries):
            if self.tutorial_step() >= step:
                return
            before = self.tutorial_step()
            self.hold(x, y, hold, then=0)
            try:
                wait_for("", lambda: self.tutorial_step() != before, seconds, every=0.2)
            except Failure:
                pass
            hold = min(hold * 1.5, 3.0)
        if self.tutorial_step() < step:
            raise Failure(f"the guide stayed at step {self.tutorial_step()}, short of step {step}")

    def close_window(self, seconds=60):
        """Closes the window as its close button would, and waits for the game to end; returns its status."""
        self.display.run(["wmctrl", "-i", "-c", self.window])
        try:
            return self.proc.wait(seconds)
        except subprocess.TimeoutExpired:
            raise Failure(f"the game did not end within {seconds} s of its window closing")

    def stop(self):
        if self.proc.poll() is None:
            self.proc.send_signal(signal.SIGKILL)
            self.proc.wait()
        self.log.close()


def read_ppm(raw):
    """Reads a binary PPM (P6, 8 bits) into (width, height, RGB bytes)."""
    fields, at = [], 0
    while len(fields) < 4:
        while raw[at:at + 1].isspace():
            at += 1
        if raw[at:at + 1] == b"#":
            at = raw.index(b"\n", at) + 1
            continue
        end = at
        while not raw[end:end + 1].isspace():
            end += 1
        fields.append(raw[at:end])
        at = end
    if fields[0] != b"P6" or int(fields[3]) != 255:
        raise Failure("the screenshot is not an 8-bit PPM")
    width, height = int(fields[1]), int(fields[2])
    return width, height, raw[at + 1:at + 1 + width * height * 3]


def colours(picture, step=16):
    """How many distinct colours a sparse grid of the picture holds: 1 for a blank frame."""
    width, height, rgb = picture
    seen = set()
    for y in range(0, height, step):
        for x in range(0, width, step):
            i = (y * width + x) * 3
            seen.add(rgb[i:i + 3])
    return len(seen)


def difference(a, b, step=8):
    """The share of a sparse grid of points whose colour differs clearly between two pictures of one size."""
    (width, height, first), (_, _, second) = a, b
    changed = total = 0
    for y in range(0, height, step):
        for x in range(0, width, step):
            i = (y * width + x) * 3
            total += 1
            if sum(abs(first[i + k] - second[i + k]) for k in range(3)) > 48:
                changed += 1
    return changed / total


# The guide's lessons in the lobby: where each of its prompts asks to be touched (its speech reads on anywhere, its
# pointer shows the button) and the step that the touch leads to.
LOBBY_GUIDE = (
    (640, 360, 1, "guide_adventure"),
    (1150, 400, 2, "guide_speech"),
    (640, 360, 3, "guide_stage"),
    (525, 360, 4, "guide_stage_popup"),
    (640, 180, 5, "guide_ready"),
    (640, 360, 6, "guide_start"),
    (978, 120, 7, "loading"),
)
# In stage 1-1 the guide shows the first jump itself, speaks, and then waits at the first step for the player's charge
# of about half the gauge; the second follows the jump. A press held longer than the lesson asks is stopped at its
# goal, and a press that long reads the guide's speech on as a tap does, so every touch in the run is a held one.
FIRST_CHARGE_STEP, FIRST_JUMP_STEP = 11, 15
LESSON_HOLD = 0.7


def to_first_lesson(game, shots):
    """From start-up through the title, the opening and the nickname, following the guide into stage 1-1."""
    wait_for("a first frame that is not blank", lambda: colours(game.pixels()) > 8, 60)
    game.shot(shots, "first_frame")
    # The title takes touches once the lobby's content has loaded.
    game.wait_log(r"stage map: \d+ chapters", 180)
    time.sleep(1.5)
    game.shot(shots, "title")
    # The title takes a touch a moment after it shows: a touch that brought neither its sound nor the lobby is given
    # again.
    for _ in range(10):
        game.tap(640, 360, then=0)
        try:
            game.wait_log(r"PlayEffect : 9\n|FocusProfileImg", 5)
            break
        except Failure:
            pass
    # The lobby opens with the opening cartoon over the nickname popup; back skips the cartoon.
    game.wait_log(r"FocusProfileImg", 120)
    time.sleep(3)
    game.shot(shots, "opening")
    game.key("Escape", then=2)
    game.shot(shots, "nickname")
    for _ in range(5):  # "Check" keeps the name the server gave
        game.tap(640, 136, then=0)
        try:
            game.wait_log(r"nickname=", 5)
            break
        except Failure:
            pass
    game.wait_log(r"nickname=", 1)
    time.sleep(2)
    game.shot(shots, "guide_welcome")
    for x, y, step, name in LOBBY_GUIDE:
        game.advance(x, y, step)
        time.sleep(1)
        game.shot(shots, name)
    game.wait_log(r"stage mode load map", 120)
    game.advance(640, 360, FIRST_CHARGE_STEP, hold=LESSON_HOLD, tries=20)
    time.sleep(1)
    game.shot(shots, "stage_1_1")


def first_jump(game, shots):
    """Charges and releases the first jump, as the lesson asks: about half the gauge."""
    before = game.pixels()
    game.advance(640, 360, FIRST_JUMP_STEP, hold=LESSON_HOLD)
    game.shot(shots, "first_jump")
    time.sleep(2)
    after = game.pixels()
    game.shot(shots, "after_first_jump")
    # The jump carries the hero to the next floor and the course scrolls after him.
    if difference(before, after) < 0.02:
        raise Failure("nothing moved after the first jump")


# The second charge lesson of stage 1-1 asks for a nearly full gauge; after its jump the guide lets the player jump on
# his own, and speaks of falls.
SECOND_JUMP_STEP, FREE_PLAY_STEP = 21, 26


def through_lessons(game, shots):
    """Goes on through stage 1-1's lessons: the second charge and its jump, then a few jumps of the player's own."""
    game.advance(640, 360, SECOND_JUMP_STEP, hold=1.2, tries=12)
    game.shot(shots, "second_jump")
    game.advance(640, 360, FREE_PLAY_STEP, hold=LESSON_HOLD, tries=12)
    game.shot(shots, "free_play")
    for i in range(8):
        game.hold(640, 360, 0.9, then=2.0)
        game.shot(shots, f"own_jump_{i + 1}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("play", choices=("start", "lessons"))
    parser.add_argument("--game", required=True, type=Path, help="the game's binary")
    parser.add_argument("--size", default="1280x720", help="the screen's size, WIDTHxHEIGHT")
    parser.add_argument("--window", choices=("fullscreen", "maximized"), default="fullscreen",
                        help="how the window fills the screen; maximized keeps the title bar, so the picture is "
                             "letterboxed")
    parser.add_argument("--shots", type=Path, help="a folder for the screenshots")
    args = parser.parse_args()
    missing = [tool for tool in TOOLS if not shutil.which(tool)]
    if missing:
        print(f"real_window: missing {' '.join(missing)}", file=sys.stderr)
        return 2
    width, height = (int(v) for v in args.size.split("x"))
    if args.shots:
        args.shots.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="torvikan-window-") as temp:
        work = Path(temp)
        log = (args.shots or work) / "game.log"
        with Display(width, height, work) as display:
            game = Game(display, args.game.resolve(), work / "data", log)
            try:
                game.find_window()
                game.fill_screen(args.window)
                x, y, w, h = game.geometry()
                print(f"window {w}x{h} at {x},{y} on a {width}x{height} screen")
                to_first_lesson(game, args.shots)
                first_jump(game, args.shots)
                if args.play == "lessons":
                    through_lessons(game, args.shots)
                status = game.close_window()
                if status != 0:
                    raise Failure(f"the game ended with status {status} when its window closed")
            except Failure as failure:
                game.shot(args.shots, "failure")
                print(f"real_window: {failure}", file=sys.stderr)
                print("".join(open(log, errors="replace").readlines()[-20:]), file=sys.stderr)
                return 1
            finally:
                game.stop()
    print("1 passed, 0 failed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
