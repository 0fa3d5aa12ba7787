#!/usr/bin/env python3
"""Installs a built tree into a fresh prefix, as a packager would, and checks what lands there: the game and its whole
package, a desktop entry that names them, the icon at every size, and a game that starts from the prefix alone.

    check_install.py --build BUILD_FOLDER [--cmake CMAKE]
"""
import argparse
import configparser
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import unittest
import xml.etree.ElementTree as ElementTree
from pathlib import Path

PROGRAM = "torvikan"
ICON_SIZES = (32, 48, 64, 128, 256)
# Reached once the title has faded into the loading screen: the installed game has drawn frames of its own art.
STARTED_LINE = "LoadingLayer::onEnterTransitionDidFinish"
# How long the game may take to get there on a loaded machine under the sanitizers; a guard, not a measure.
START_LIMIT_S = 180
QUIT_LIMIT_S = 60

BUILD = None
CMAKE = "cmake"


def png_size(path):
    data = path.read_bytes()[:24]
    if data[:8] != b"\x89PNG\r\n\x1a\n" or data[12:16] != b"IHDR":
        return None
    return struct.unpack(">II", data[16:24])


class InstalledGame(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.temp = Path(tempfile.mkdtemp(prefix="torvikan-install-"))
        cls.prefix = cls.temp / "prefix"
        done = subprocess.run([CMAKE, "--install", str(BUILD), "--prefix", str(cls.prefix)], capture_output=True,
                              text=True)
        if done.returncode != 0:
            raise AssertionError(f"cmake --install failed:\n{done.stdout}{done.stderr}")
        cls.share = cls.prefix / "share"

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.temp, ignore_errors=True)

    def test_installs_the_program_and_its_whole_package(self):
        program = self.prefix / "bin" / PROGRAM
        self.assertTrue(os.access(program, os.X_OK), program)
        package = BUILD / "package"
        wanted = {p.relative_to(package) for p in package.rglob("*") if p.is_file() and not p.name.startswith(".")}
        installed = {p.relative_to(self.share / PROGRAM) for p in (self.share / PROGRAM).rglob("*") if p.is_file()}
        self.assertIn(Path("BuildInfo.json"), installed)
        self.assertEqual(sorted(map(str, wanted - installed)), [], "package files not installed")
        self.assertEqual(sorted(map(str, installed - wanted)), [], "installed files that are not the package's")

    def test_desktop_entry_starts_the_program_with_its_icon(self):
        entry_file = self.share / "applications" / f"{PROGRAM}.desktop"
        entry = configparser.ConfigParser(interpolation=None)
        entry.optionxform = str
        entry.read(entry_file, encoding="utf-8")
        section = entry["Desktop Entry"]
        self.assertEqual(section.get("Type"), "Application")
        self.assertEqual(section.get("Exec", "").split()[0], PROGRAM)
        self.assertIn("Game", section.get("Categories", "").split(";"))
        icon = section.get("Icon")
        self.assertTrue((self.share / "icons" / "hicolor" / "scalable" / "apps" / f"{icon}.svg").is_file(), icon)
        validator = shutil.which("desktop-file-validate")
        if validator:
            done = subprocess.run([validator, str(entry_file)], capture_output=True, text=True)
            self.assertEqual(done.returncode, 0, done.stdout + done.stderr)

    def test_icon_comes_at_every_size(self):
        apps = self.share / "icons" / "hicolor"
        root = ElementTree.parse(apps / "scalable" / "apps" / f"{PROGRAM}.svg").getroot()
        self.assertEqual(root.tag, "{http://www.w3.org/2000/svg}svg")
        for size in ICON_SIZES:
            with self.subTest(size=size):
                self.assertEqual(png_size(apps / f"{size}x{size}" / "apps" / f"{PROGRAM}.png"), (size, size))

    def test_installed_game_starts_from_the_prefix_and_quits_cleanly(self):
        # A home of its own, and a working folder away from the build: only the prefix can serve the package.
        home = self.temp / "home"
        work = self.temp / "work"
        work.mkdir()
        env = {k: v for k, v in os.environ.items() if k not in ("XDG_DATA_HOME", "DISPLAY", "WAYLAND_DISPLAY")}
        # Drawing in software, as the driver does: the GL driver that SDL would load for an accelerated renderer or
        # window surface keeps allocations to the end, which the leak checker of a sanitizer build counts.
        env.update(HOME=str(home), SDL_VIDEODRIVER="offscreen", SDL_AUDIODRIVER="dummy", SDL_RENDER_DRIVER="software",
                   SDL_FRAMEBUFFER_ACCELERATION="0")
        log_path = self.temp / "game.log"
        with open(log_path, "w") as log:
            game = subprocess.Popen([str(self.prefix / "bin" / PROGRAM), "--verbose"], cwd=work, env=env,
                                    stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT)
        try:
            deadline = time.monotonic() + START_LIMIT_S
            while STARTED_LINE not in log_path.read_text(errors="replace"):
                self.assertIsNone(game.poll(), f"the game stopped early:\n{log_path.read_text(errors='replace')}")
                self.assertLess(time.monotonic(), deadline, "the game did not reach its loading screen")
                time.sleep(0.2)
            # The desktop asks a program to quit with SIGTERM, as when the session ends; the game closes as from
            # its window's close button.
            game.send_signal(signal.SIGTERM)
            code = game.wait(timeout=QUIT_LIMIT_S)
        finally:
            if game.poll() is None:
                game.kill()
                game.wait()
        log = log_path.read_text(errors="replace")
        self.assertEqual(code, 0, log)
        self.assertIn(f"package {self.share / PROGRAM}", log)
        data = home / ".local" / "share" / PROGRAM
        self.assertTrue((data / "torvikan.db").is_file(), "no saves in the default data folder")


def main():
    global BUILD, CMAKE
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, type=Path, help="the built tree to install")
    parser.add_argument("--cmake", default="cmake", help="the cmake program")
    args, rest = parser.parse_known_args()
    BUILD, CMAKE = args.build.resolve(), args.cmake
    unittest.main(argv=[sys.argv[0], "-v"] + rest)


if __name__ == "__main__":
    main()
