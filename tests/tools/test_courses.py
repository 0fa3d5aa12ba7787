"""The course composer: every map of the tables is made, parses, and holds to the rules of the jump and of the
stage; and the checks themselves catch the faults they look for."""
import sys
import unittest
from pathlib import Path

REPO = Path(__file__).resolve().parents[2]
sys.path.insert(0, str(REPO / "tools"))

from assetkit import course_checks as checks  # noqa: E402
from assetkit import course_rules as rules  # noqa: E402
from assetkit import courses, jump  # noqa: E402


class Composed:
    """All courses, composed once for every test of this file."""
    maps = None

    @classmethod
    def get(cls):
        if cls.maps is None:
            cls.tables = courses.Tables(REPO)
            cls.infos = courses.all_infos(REPO, cls.tables)
            cls.maps = {name: checks.parse(courses.to_tmx(course))
                        for name, course in courses.compose_all(REPO).items()}
        return cls


class EveryCourse(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.all = Composed.get()

    def test_every_table_names_a_map_that_exists(self):
        names = set(self.all.maps)
        for table in ("data/stages.csv", "data/endless_stages.csv", "data/event_stages.csv"):
            for row in courses.read_table(REPO, table):
                for field in ("map_file", "master_map_file"):
                    self.assertIn(row[field], names, f"{table} id {row['id']}")
        for form, count in (("fox", 3), ("eagle", 6)):
            for k in range(1, count + 1):
                self.assertIn(f"tiledmap/{form}{k}.tmx", names)

    def test_every_course_keeps_the_rules(self):
        faults = []
        for info in self.all.infos:
            groups = self.all.maps[info["map"]]
            faults += [f"{info['map']}: {fault}" for fault in
                       checks.check_route(groups, info) + checks.check_course(groups, info)]
        self.assertEqual(faults, [])

    def test_a_hidden_stage_feeds_its_day_run_too(self):
        # Its one map is played by day as well, with the day's weaker hero and its own drain.
        hidden = 0
        for row in courses.read_table(REPO, "data/stages.csv"):
            if row["map_file"] != row["master_map_file"]:
                continue
            hidden += 1
            info = next(i for i in self.all.infos if i["map"] == row["map_file"])
            day = dict(info, drain=int(row["stamina_drain"]),
                       hp=self.all.tables.hero_hp(int(row["recommend_grade"]), int(row["recommend_level"])))
            faults = checks.check_course(self.all.maps[info["map"]], day)
            self.assertFalse([f for f in faults if "stamina" in f], row["map_file"])
        self.assertGreater(hidden, 0)

    def test_mechanics_arrive_in_their_stage_and_every_word_is_used(self):
        self.assertEqual(checks.check_gates(self.all.maps, self.all.infos, self.all.tables), [])
        self.assertEqual(checks.check_words(self.all.maps), [])

    def test_endless_chunks_join_at_one_height(self):
        for info in self.all.infos:
            if info.get("endless"):
                floors = [o for g in rules.FLOOR_GROUPS for o in self.all.maps[info["map"]].get(g, [])]
                marks = {o["type"]: o["y"] for o in floors if o["type"] in ("start", "end")}
                self.assertEqual(marks, {"start": courses.ENDLESS_Y, "end": courses.ENDLESS_Y}, info["map"])

    def test_difficulty_rises_through_chapters_and_by_night(self):
        bits = {(i["chapter"], i["stage"], i["night"]): checks.course_difficulty(self.all.maps[i["map"]], i)
                for i in self.all.infos if not i.get("endless")}
        for night in (False, True):
            means = []
            for chapter in sorted(self.all.tables.chapter_size):
                ys = [bits[k] for k in sorted(bits) if k[0] == chapter and k[2] == night]
                xs = range(len(ys))
                mx, my = sum(xs) / len(ys), sum(ys) / len(ys)
                slope = sum((x - mx) * (y - my) for x, y in zip(xs, ys)) / sum((x - mx) ** 2 for x in xs)
                self.assertGreater(slope, 0.3, f"chapter {chapter} {'night' if night else 'day'}")
                means.append(my)
            self.assertEqual(means, sorted(means), "night" if night else "day")
        for (chapter, stage, night), value in bits.items():
            if night and (chapter, stage, False) in bits:
                self.assertGreaterEqual(value, bits[chapter, stage, False], f"{chapter}-{stage} by night")

    def test_first_lesson_charges_land_where_the_tutorial_expects(self):
        route = self.route("tiledmap/map_chapter1-1.tmx")
        start, second, third = route[:3]
        for charge, origin, target in ((0.45, start, second), (0.5, start, second), (0.8, second, third)):
            landed = origin["x"] + jump.reach(charge, 350)
            self.assertLess(abs(landed - target["x"]), rules.WIDTH[rules.LARGE] / 2 * 0.6, charge)

    def test_spin_lesson_catches_every_charge_from_a_third(self):
        groups = self.all.maps["tiledmap/map_chapter1-2.tmx"]
        start = self.route("tiledmap/map_chapter1-2.tmx")[0]
        floors = [o for o in groups[rules.LARGE] if o is not start and o["type"] != "begin"]
        for tenth in range(3, 11):
            landed = start["x"] + jump.reach(tenth / 10, 350)
            self.assertTrue(any(abs(landed - f["x"]) < rules.WIDTH[rules.LARGE] / 2 - 20 for f in floors), tenth)

    def route(self, name):
        groups = self.all.maps[name]
        return sorted((o for g in rules.FLOOR_GROUPS for o in groups.get(g, []) if "route" in o),
                      key=lambda o: o["route"])


def course(*floors, traps=(), items=()):
    """A small map from (group, x, y, type) floors on the route, in order."""
    groups = {group: [] for group in rules.GROUPS}
    for i, (group, x, y, type_) in enumerate(floors):
        obj = {"group": group, "x": x, "y": y, "type": type_}
        if type_ != "begin":
            obj["route"] = i
        groups[group].append(obj)
    groups["trap"] = [{"group": "trap", "x": x, "y": y, "type": t} for x, y, t in traps]
    groups["item"] = [{"group": "item", "x": x, "y": y, "type": t} for x, y, t in items]
    route = 0
    for obj in [o for g in rules.FLOOR_GROUPS for o in groups[g]]:
        if "route" in obj:
            obj["route"] = route
            route += 1
    return groups


INFO = {"speed": 350, "looping": False, "mode": 0, "drain": 100, "hp": 100, "type": 0, "target": 0, "chase": 0}


class ChecksCatchFaults(unittest.TestCase):
    def test_reach_matches_the_measured_jump(self):
        for charge in (0, 0.25, 0.5, 0.75, 1):
            self.assertAlmostEqual(jump.reach(charge, 350), 297 + 640 * charge, delta=1)
            self.assertAlmostEqual(jump.reach(charge, 400), 329 + 670 * charge, delta=1)
        # A floor higher up is met sooner; one lower down later.
        self.assertLess(jump.reach(0.5, 350, 200), jump.reach(0.5, 350))
        self.assertLess(jump.reach(0.5, 350), jump.reach(0.5, 350, -200))

    def test_gaps_and_climbs_beyond_the_jump_are_refused(self):
        good = course((rules.LARGE, 100, 300, "start"), (rules.LARGE, 700, 300, ""), (rules.LARGE, 1500, 300, "end"))
        self.assertEqual(checks.check_route(good, INFO), [])
        wide = course((rules.LARGE, 100, 300, "start"), (rules.LARGE, 1200, 300, "end"))
        high = course((rules.LARGE, 100, 300, "start"), (rules.LARGE, 700, 760, "end"))
        for groups in (wide, high):
            self.assertTrue(any("no charge" in fault for fault in checks.check_route(groups, INFO)))

    def test_a_weak_floor_caps_the_next_charge(self):
        # 900 px needs a charge of about 0.94: fine after a plain floor, out of reach after a weak one.
        big = rules.LARGE
        plain = course((big, 100, 300, "start"), (big, 700, 300, ""), (big, 1600, 300, "end"))
        weak = course((big, 100, 300, "start"), (big, 700, 300, "weak"), (big, 1600, 300, "end"))
        self.assertEqual(checks.check_route(plain, INFO), [])
        self.assertNotEqual(checks.check_route(weak, INFO), [])

    def test_floor_rules(self):
        groups = course((rules.LARGE, 100, 300, "start"), (rules.LARGE, 700, 500, "sticky"),
                        (rules.LARGE, 1300, 500, "teleportstart"), (rules.LARGE, 1350, 500, ""),
                        (rules.LARGE, 2200, 500, "teleportend"), (rules.LARGE, 2800, 500, "mend-2"),
                        (rules.LARGE, 3400, 500, "end"), items=[(3000, 900, "trans")])
        faults = " | ".join(checks.check_floor_rules(groups))
        for expected in ("sticky floor at x 700 has no floor beneath", "teleportend at x 2200",
                         "teleportstart at x 1300", "mend-2 at x 2800", "transformation item at x 3000"):
            self.assertIn(expected, faults)

    def test_a_bomb_on_the_good_arc_is_found(self):
        clear = course((rules.LARGE, 100, 300, "start"), (rules.LARGE, 900, 300, "end"), traps=[(500, 320, "")])
        hit = course((rules.LARGE, 100, 300, "start"), (rules.LARGE, 900, 300, "end"), traps=[(500, 650, "")])
        for groups in (clear, hit):
            groups[rules.LARGE][1]["charge"] = 0.94
        self.assertEqual(checks.check_route(clear, INFO), [])
        self.assertTrue(any("runs into the bomb" in f for f in checks.check_route(hit, INFO)))
        # A poison bomb that the arc clears is still met by the jump taken once the floor has sunk; a plain bomb
        # there is not a fault.
        for type_, faulty in (("", False), ("poisonboom", True)):
            groups = course((rules.LARGE, 100, 300, "start"), (rules.LARGE, 900, 300, "end"),
                            traps=[(560, 500, type_)])
            groups[rules.LARGE][1]["charge"] = 0.94
            faults = checks.check_route(groups, INFO)
            self.assertEqual(any("its floor sunk" in f for f in faults), faulty, faults)

    def test_a_hook_flings_the_hero_onto_a_floor_whatever_his_charge(self):
        # A thrower 260 px past the floor at x 700 lets go of the hero at x 970; flung with no charge he comes down
        # near x 1260, with 0.9 near 1840: two wide floors side by side catch every fling, one alone the weak ones.
        big, hook = rules.LARGE, [(960, 150, "hook-20-3-1.8")]
        floors = [(big, 100, 300, "start"), (big, 700, 300, ""), (big, 1430, 300, "")]
        landing = course(*floors, (big, 1750, 300, "end"), traps=hook)
        short = course(*floors[:2], (big, 1430, 300, "end"), traps=hook)
        self.assertEqual(checks.check_route(landing, INFO), [])
        self.assertTrue(any("hook at x 960 flings the hero" in f
                            for f in checks.check_route(short, INFO)))
        # A fling that peaks lower than a jump of its charge comes down sooner.
        self.assertLess(jump.flung_landing(0.5, 150, 0, 350)[0], jump.reach(0.5, 350))

    def test_difficulty_counts_precision_and_threats(self):
        def bits(group, traps=()):
            groups = course((rules.LARGE, 100, 300, "start"), (group, 800, 300, "end"), traps=traps)
            for obj in (o for g in rules.FLOOR_GROUPS for o in groups[g]):
                obj["route"] = 0 if obj["type"] == "start" else 1
            return checks.course_difficulty(groups, INFO)

        large, small, smallest = bits(rules.LARGE), bits(rules.SMALL), bits(rules.SMALLEST)
        self.assertLess(large, small)
        self.assertLess(small, smallest)
        # A large floor is met by about half the charge range: about one bit.
        self.assertAlmostEqual(large, 1.0, delta=0.25)
        self.assertAlmostEqual(bits(rules.LARGE, traps=[(450, 320, "")]), large + checks.THREAT_BITS)

    def test_length_stamina_and_loops(self):
        short = course((rules.LARGE, 100, 300, "start"), (rules.LARGE, 700, 300, "end"))
        self.assertIn("the course lasts 1.7 s", checks.check_course(short, INFO))
        hungry = dict(INFO, drain=400)
        floors = [(rules.LARGE, 100 + 600 * i, 300, "start" if i == 0 else ("end" if i == 14 else ""))
                  for i in range(15)]
        self.assertTrue(any("stamina" in f for f in checks.check_course(course(*floors), hungry)))
        fed = course(*floors, items=[(700 + 1200 * i, 390, "stamina-30") for i in range(8)])
        self.assertFalse(any("stamina" in f for f in checks.check_course(fed, hungry)))
        # What the floors of the good line take counts as well: poison ticks thrice, a live wire while he stands.
        self.assertFalse(any("stamina" in f for f in checks.check_course(course(*floors), INFO)))
        for word in ("poison-20", "electric-5"):
            hurting = [(group, x, y, word if 0 < i < 14 and i % 4 == 0 else type_)
                       for i, (group, x, y, type_) in enumerate(floors)]
            self.assertTrue(any("stamina" in f for f in checks.check_course(course(*hurting), INFO)), word)
        looping = dict(INFO, looping=True)
        climbing = course((rules.LARGE, 100, 300, "start"), (rules.LARGE, 1400, 500, "end"))
        faults = " | ".join(checks.check_course(climbing, looping))
        self.assertIn("shorter than 2600", faults)
        self.assertIn("ends at y 500", faults)


if __name__ == "__main__":
    unittest.main()
