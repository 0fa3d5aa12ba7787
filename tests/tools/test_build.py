"""The package build on small source trees: names, incremental rebuilds, strays, and failures on bad sources."""
import json
import shutil
import struct
import sys
import tempfile
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tools"))

from assetkit import midi  # noqa: E402
from assetkit.build import build  # noqa: E402
from assetkit.errors import BuildError  # noqa: E402

SVG = '<svg xmlns="http://www.w3.org/2000/svg" width="20" height="10"><rect x="5" width="10" height="10"/></svg>'
EFFECT = {"voices": [{"sox": ["synth", "0.1", "sine", "440-880", "fade", "0", "0.1", "0.05"]}]}


class BuildTest(unittest.TestCase):
    def setUp(self):
        self.root = Path(tempfile.mkdtemp(prefix="assets-test-"))
        self.out = self.root / "package"
        assets = self.root / "assets"
        (assets / "style").mkdir(parents=True)
        shutil.copy(REPO / "assets/style/palette.json", assets / "style/palette.json")
        self.write("assets/drawings/res/dot.svg", SVG)
        self.write("assets/sheets/ui/sheet.json", json.dumps({
            "sheet": "ui/ui.json", "texture": "ui/ui.png", "prefix": "ui/",
            "frames": {"ok": {"block": "button", "colour": "confirm", "size": [120, 60]}}}))
        self.write("assets/sheets/ui/mark.svg", SVG)
        self.write("assets/layouts/ui/popup/a.json", '{"children": []}')
        self.write("assets/sounds/beep.json", json.dumps(EFFECT))

    def tearDown(self):
        shutil.rmtree(self.root)

    def write(self, name, text):
        path = self.root / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(text)

    def build(self):
        return [step["key"] for step in build(self.root, self.out, "1.2.3", workers=2, log=lambda _: None)]

    def test_builds_the_names_the_game_loads_and_then_only_what_changed(self):
        self.assertEqual(len(self.build()), 5)
        names = sorted(p.relative_to(self.out).as_posix() for p in self.out.rglob("*") if p.is_file())
        self.assertEqual(names, [".build-state.json", "BuildInfo.json", "res/dot.png", "sound_effect/beep.mp3",
                                 "ui/popup/a.csb", "ui/ui.json", "ui/ui.png"])
        sheet = json.loads((self.out / "ui/ui.json").read_text())
        self.assertEqual(sheet["texture"], "ui/ui.png")
        self.assertEqual(sorted(sheet["frames"]), ["ui/mark.png", "ui/ok.png"])
        # The trimmed mark keeps its place in the full picture; the sliced button is not trimmed.
        self.assertEqual(sheet["frames"]["ui/mark.png"]["trim"], [5, 0, 20, 10])
        self.assertNotIn("trim", sheet["frames"]["ui/ok.png"])
        self.assertEqual(len(sheet["frames"]["ui/ok.png"]["slice"]), 4)
        info = json.loads((self.out / "BuildInfo.json").read_text())
        self.assertEqual((info["VERSION_NAME"], info["VERSION_CODE"]), ("1.2.3", "10203"))

        # A theme takes each style's cap insets from its frame.
        self.write("assets/theme.json", '{"sheets": ["ui/ui.json"], "styles": {"ok": {"frame": "ui/ok.png"}}}')
        self.build()
        theme = json.loads((self.out / "ui/theme.json").read_text())
        self.assertEqual(theme["styles"]["ok"]["insets"], sheet["frames"]["ui/ok.png"]["slice"])

        before = (self.out / "ui/ui.png").read_bytes()
        self.assertEqual(self.build(), [])
        self.write("assets/drawings/res/dot.svg", SVG.replace('x="5"', 'x="2"'))
        self.assertEqual(self.build(), ["svg:res/dot.png"])
        (self.out / "ui/ui.png").unlink()
        self.assertEqual(self.build(), ["sheet:ui/ui.json"])
        self.assertEqual((self.out / "ui/ui.png").read_bytes(), before)

        (self.root / "assets/layouts/ui/popup/a.json").unlink()
        self.build()
        self.assertFalse((self.out / "ui/popup").exists())

    def test_a_bad_source_fails_with_its_file_and_reason(self):
        cases = [
            ("assets/layouts/ui/b.json", '{"children": [}', "ui/b.json", "bad JSON at line 1"),
            ("assets/drawings/res/bad.svg", "<svg><rect></svg>", "res/bad.svg", "not well-formed SVG"),
            ("assets/sheets/ui/more.frames.json", '{"x": {"block": "hexagon"}}', "more.frames.json",
             "no block named 'hexagon'"),
            ("assets/sheets/ui/more.frames.json", '{"x": {"block": "icon_frame", "rarity": 12}}', "more.frames.json",
             "ui/x.png: bad recipe"),
            ("assets/theme.json", '{"sheets": ["ui/ui.json"], "styles": {"x": {"frame": "ui/none.png"}}}',
             "theme.json", "style x: no frame ui/none.png"),
            ("assets/sounds/bad.json", '{"voices": [{"sox": []}]}', "sounds/bad.json", "voice 1 needs"),
            ("assets/sounds/bad.json", '{"voices": [{"sox": ["synth", "0.1", "noise-of-doom"]}]}',
             "sounds/bad.json", "sox failed"),
            ("assets/music/bad.abc", "X:1\nT:bad\nM:4/4\nL:1/8\nK:C\nCDEF GABc | ^^^ zz |]\n", "music/bad.abc",
             "Malformed note"),
            ("assets/music/bad.abc", "X:1\nT:bad\nM:4/4\nL:1/8\nK:C\n|]\n", "music/bad.abc", "shorter than a second"),
        ]
        self.build()
        for name, text, where, reason in cases:
            with self.subTest(name=name, text=text):
                self.write(name, text)
                try:
                    with self.assertRaises(BuildError) as raised:
                        self.build()
                finally:
                    (self.root / name).unlink()
                self.assertIn(where, raised.exception.source)
                self.assertIn(reason, raised.exception.reason)
                # The good outputs survive, and the tree builds again once the bad source is gone.
                self.assertTrue((self.out / "res/dot.png").exists())
                self.build()


class MidiTest(unittest.TestCase):
    def test_duration_follows_tempo_changes(self):
        # 480 ticks a beat; one beat at 120 a minute (0.5 s), then a change to 60 a minute and two beats (2 s).
        track = (b"\x00\xff\x51\x03" + (500000).to_bytes(3, "big") + b"\x00\x90\x3c\x40"
                 b"\x83\x60\xff\x51\x03" + (1000000).to_bytes(3, "big") + b"\x87\x40\x80\x3c\x00\x00\xff\x2f\x00")
        data = b"MThd" + struct.pack(">IHHH", 6, 0, 1, 480) + b"MTrk" + struct.pack(">I", len(track)) + track
        self.assertAlmostEqual(midi.duration(data), 2.5)


if __name__ == "__main__":
    unittest.main()
