"""The rig tools: parts placed by their pivots, poses worked out as the engine does, and atlases that share regions."""
import sys
import unittest
from pathlib import Path

sys.path.insert(0, str(Path(__file__).resolve().parents[2] / "tools"))

from assetkit import rig  # noqa: E402
from assetkit.parts import Part  # noqa: E402

# A 40 by 20 picture whose pivot is its left edge's middle: the part hangs to the right of its bone.
ARM = Part("arm", 40, 20, (0, 10), '<rect width="40" height="20" fill="url(#hide)"/>')


def corners(skeleton, **pose):
    """The bounds (left, top, right, bottom) of the posed picture, y down."""
    return rig.pose_svg(skeleton, lambda region, w, h: "", **pose)[1]


class PlacementTest(unittest.TestCase):
    def skeleton(self, rotation=0, scale=(1, 1), animation=None):
        entry = rig.attachment(ARM, "arm", (40, 20), at=(5, 0), rotation=rotation, scale=scale)
        return {"bones": [{"name": "root"}, {"name": "shoulder", "parent": "root", "x": 100, "y": 50}],
                "slots": [{"name": "arm", "bone": "shoulder", "attachment": "arm"}],
                "skins": {"default": {"arm": {"arm": entry}}}, "animations": {"lift": animation or {}}}

    def assertBounds(self, actual, expected):
        for a, e in zip(actual, expected):
            self.assertAlmostEqual(a, e, places=3)

    def test_the_pivot_sits_on_the_bone_however_the_picture_turns_or_flips(self):
        # Bone at (105, 50) after the attachment's offset; y up in the skeleton, y down in the drawing.
        self.assertBounds(corners(self.skeleton()), (105, -60, 145, -40))
        self.assertBounds(corners(self.skeleton(rotation=90)), (95, -90, 115, -50))
        self.assertBounds(corners(self.skeleton(scale=(-1, 1))), (65, -60, 105, -40))

    def test_poses_follow_the_keys_between_them(self):
        lift = {"bones": {"shoulder": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}],
                                       "translate": [{"time": 0, "curve": "stepped"}, {"time": 1, "y": 10}]}}}
        skeleton = self.skeleton(animation=lift)
        # Halfway the arm has turned 45 degrees about the shoulder; the stepped move has not happened yet.
        left, top, right, bottom = corners(skeleton, animation=lift, time=0.5)
        self.assertAlmostEqual(left, 100 + 5 * 0.7071 - 10 * 0.7071, places=2)
        self.assertAlmostEqual(bottom, -50 - 5 * 0.7071 + 10 * 0.7071, places=2)
        # At the end the offset of the attachment turns with the bone too.
        self.assertBounds(corners(skeleton, animation=lift, time=1), (90, -105, 110, -65))


class AtlasAndAnimationTest(unittest.TestCase):
    def test_a_part_in_the_same_colours_and_size_is_one_region(self):
        atlas = rig.Atlas("t.png")
        first, _ = atlas.add(ARM, {"hide": "#ff0000", "belly": "#000000"})
        again, _ = atlas.add(ARM, {"hide": "#ff0000", "belly": "#ffffff"})  # belly is not a paint of the arm
        other, _ = atlas.add(ARM, {"hide": "#00ff00"})
        bigger, size = atlas.add(ARM, {"hide": "#ff0000"}, 1.5, 1.5)
        self.assertEqual(first, again)
        self.assertEqual(len({first, other, bigger}), 3)
        self.assertEqual(size, (60, 30))

    def test_then_appends_the_other_animation_and_unknown_timelines_go(self):
        animations = {
            "land": {"duration": 0.4, "bones": {"body": {"scale": [{"time": 0, "x": 1.2, "y": 0.8}]},
                                                "gone": {"rotate": [{"time": 0}]}}, "then": ["idle", 2]},
            "idle": {"duration": 1.0, "bones": {"body": {"scale": [{"time": 0}, {"time": 0.5, "y": 1.1}]}},
                     "slots": {"eye": {"attachment": [{"time": 0.9, "name": "closed"}]}}}}
        land = rig.keep_known(animations, {"body"}, {"eye"})["land"]
        self.assertEqual(land["duration"], 2.4)
        self.assertNotIn("gone", land["bones"])
        self.assertEqual([k["time"] for k in land["bones"]["body"]["scale"]], [0, 0.4, 0.9, 1.4, 1.9])
        self.assertEqual([k["time"] for k in land["slots"]["eye"]["attachment"]], [1.3, 2.3])


if __name__ == "__main__":
    unittest.main()
