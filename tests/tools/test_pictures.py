"""The picture code that the package depends on: PNG reading and writing, trimming and the shelf packer."""
import random
import subprocess
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

from assetkit import packer, pngio  # noqa: E402


def overlaps(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


class PngTest(unittest.TestCase):
    def test_reads_what_rsvg_convert_writes(self):
        # Gradients make rsvg-convert's encoder pick every row filter, which a flat picture would not.
        svg = ('<svg xmlns="http://www.w3.org/2000/svg" width="40" height="30">'
               '<linearGradient id="g" x2="1" y2="1"><stop stop-color="#102030"/><stop offset="1" '
               'stop-color="#f0e0d0"/></linearGradient><rect width="40" height="20" fill="url(#g)"/>'
               '<rect y="20" width="20" height="10" fill="#ff0000"/></svg>')
        png = subprocess.run(["rsvg-convert", "--format=png"], input=svg.encode(), capture_output=True,
                             check=True).stdout
        width, height, rgba = pngio.read_png(png)
        self.assertEqual((width, height), (40, 30))
        pixel = lambda x, y: tuple(rgba[(y * width + x) * 4:(y * width + x) * 4 + 4])  # noqa: E731
        self.assertEqual(pixel(5, 25), (255, 0, 0, 255))
        self.assertEqual(pixel(30, 25), (0, 0, 0, 0))
        top_left, bottom_right = pixel(0, 0), pixel(39, 19)
        self.assertLess(top_left[0], 60)
        self.assertGreater(bottom_right[0], 150)
        # A decoded gradient rises smoothly; a wrong filter shows as jumps between neighbours.
        row = [pixel(x, 10)[0] for x in range(width)]
        self.assertTrue(all(0 <= b - a <= 12 for a, b in zip(row, row[1:])), row)

    def test_writes_what_it_reads_and_always_the_same_bytes(self):
        rng = random.Random(7)
        width, height = 33, 17
        rgba = bytes(rng.randrange(256) for _ in range(width * height * 4))
        encoded = pngio.write_png(width, height, rgba)
        self.assertEqual(pngio.read_png(encoded), (width, height, rgba))
        self.assertEqual(encoded, pngio.write_png(width, height, rgba))

    def test_refuses_what_is_not_a_png(self):
        with self.assertRaises(pngio.PngError):
            pngio.read_png(b"GIF89a not a png")


class PackerTest(unittest.TestCase):
    def test_alpha_bounds(self):
        width, height = 10, 8
        rgba = bytearray(width * height * 4)
        for x, y in ((2, 3), (7, 5)):
            rgba[(y * width + x) * 4 + 3] = 1
        self.assertEqual(packer.alpha_bounds(width, height, bytes(rgba)), (2, 3, 8, 6))
        self.assertIsNone(packer.alpha_bounds(width, height, bytes(width * height * 4)))

    def test_shelf_pack_keeps_rectangles_apart_and_inside(self):
        rng = random.Random(3)
        cases = [
            [(rng.randint(1, 200), rng.randint(1, 120)) for _ in range(60)],
            [(64, 64)] * 16,
            [(500, 10), (1, 300), (250, 250)],
        ]
        for sizes in cases:
            padding = 2
            width = packer.best_width(sizes, padding, 2048)
            positions, sheet_w, sheet_h = packer.shelf_pack(sizes, padding, width)
            padded = [(x - padding, y - padding, w + 2 * padding, h + 2 * padding)
                      for (x, y), (w, h) in zip(positions, sizes)]
            for i, a in enumerate(padded):
                self.assertTrue(a[0] >= 0 and a[1] >= 0 and a[0] + a[2] <= sheet_w and a[1] + a[3] <= sheet_h)
                for b in padded[i + 1:]:
                    self.assertFalse(overlaps(a, b), (a, b))
            self.assertEqual(sheet_w & (sheet_w - 1), 0)
            self.assertEqual(sheet_h & (sheet_h - 1), 0)
            self.assertEqual(positions, packer.shelf_pack(sizes, padding, width)[0])

    def test_refuses_what_cannot_fit(self):
        with self.assertRaises(ValueError):
            packer.best_width([(3000, 10)], 2, 2048)
        with self.assertRaises(ValueError):
            packer.best_width([(1000, 1000)] * 5, 2, 2048)


if __name__ == "__main__":
    unittest.main()
