"""Drawings that the game tiles or poses: background layers join without a seam, creatures stay inside their box."""
import json
import sys
import unittest
from concurrent.futures import ThreadPoolExecutor
from pathlib import Path

ROOT = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(ROOT / "tools"))

from assetkit import pictures, pngio  # noqa: E402

PALETTE = pictures.load_palette(ROOT / "assets" / "style" / "palette.json")


def rendered(recipe):
    drawing = pictures.BLOCKS[recipe["block"]](recipe, PALETTE)
    return pngio.read_png(pictures.render("test", drawing.svg))


def alpha(picture, x, y):
    w, _, rgba = picture
    return rgba[(y * w + x) * 4 + 3]


class SceneryTest(unittest.TestCase):
    def test_every_theme_layer_and_the_fog_tile_without_a_seam(self):
        # Low down a layer is all ground and the fog band is densest along its middle: there the opacity runs on
        # evenly from the right edge round to the left one, where a seam would show as a dip.
        layers = []
        for recipe_file in sorted((ROOT / "assets" / "drawings" / "maps").glob("*/*.recipe.json")):
            for name, recipe in json.loads(recipe_file.read_text())["pictures"].items():
                if recipe.get("block") in ("layer", "fog"):
                    rows = (0.5,) if recipe["block"] == "fog" else (0.8, 0.9)
                    layers.append((name, recipe, rows))
        self.assertGreater(len(layers), 50)
        with ThreadPoolExecutor(max_workers=4) as pool:
            pictures_ = list(pool.map(lambda item: rendered(item[1]), layers))
        for (name, _, rows), picture in zip(layers, pictures_):
            w, h, _ = picture
            with self.subTest(layer=name):
                self.assertEqual(w, 600)
                for y in (int(h * share) for share in rows):
                    row = [alpha(picture, x, y) for x in (0, 1, 2, w - 3, w - 2, w - 1)]
                    self.assertLessEqual(max(row) - min(row), 6, f"row {y}: {row}")

    def test_a_hazy_layer_keeps_its_fade_and_mist(self):
        recipe = {"block": "layer", "kind": "hills", "size": [600, 200], "seed": 5, "colours": ["#8fb9e0", "#cdebe6"],
                  "haze": 2, "fade": 0.3, "rise": 0.5, "props": [{"shape": "cone", "count": 2, "size": [60, 80]}]}
        picture = rendered(recipe)
        self.assertEqual(alpha(picture, 300, 0), 0, "the sky above stays clear")
        self.assertGreater(alpha(picture, 300, 130), 200, "the ground above the foot is solid")
        self.assertLess(alpha(picture, 300, 198), 30, "the foot dissolves")


class CreatureTest(unittest.TestCase):
    def test_every_creature_stays_inside_its_box(self):
        # Anything touching the border would be cut off in the texture: horns, weapons, wing tips and feet included.
        rig = json.loads((ROOT / "assets" / "objects" / "creatures.rig.json").read_text())
        parts = {name: spec for name, spec in rig["parts"].items() if spec.get("block") == "creature"}
        self.assertTrue(all("form" in spec for spec in parts.values()))
        with ThreadPoolExecutor(max_workers=4) as pool:
            pictures_ = list(pool.map(rendered, parts.values()))
        for name, picture in zip(parts, pictures_):
            w, h, _ = picture
            with self.subTest(creature=name):
                border = [alpha(picture, x, y) for x in range(w) for y in (0, h - 1)]
                border += [alpha(picture, x, y) for y in range(h) for x in (0, w - 1)]
                self.assertLessEqual(max(border), 8)
                filled = sum(1 for i in range(3, w * h * 4, 4) if picture[2][i] > 128)
                self.assertGreater(filled / (w * h), 0.25, "the creature fills a good part of its box")


if __name__ == "__main__":
    unittest.main()
