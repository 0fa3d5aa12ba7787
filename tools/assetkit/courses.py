"""Composes the course maps: hand-designed patterns, one short recipe per course and a fixed seed give a TMX file.

A pattern is a list of jumps, each given by its charge and the rise of the floor it lands on; the composer puts that
floor where a jump of that charge lands at the stage's map speed, and coins along the jump's arc. Hazards, guards
and pick-ups are placed relative to the same arc, so the good jump is the one the coins draw. A recipe names the
patterns of a course in order; the composer repeats them until the course has its length. Difficulty (chapter,
place in the chapter, night) widens the charges, shrinks the floors once small floors have been shown, and sharpens
the hazards.
"""
import csv
import json
import math
import random
from pathlib import Path

from . import course_rules as rules
from . import jump
from .errors import BuildError

COURSES = Path("assets") / "courses"
TABLES = ("data/stages.csv", "data/endless_stages.csv", "data/event_stages.csv", "data/pop_tutorials.csv",
          "data/heroes.csv")
TILE = 32
# The middle of the start floor of every course: its box begins at x 100, so that the end floor of one endless
# chunk and the start of the next, laid 200 px past the end floor's x, stand 300 px apart.
START_X = 100 + rules.WIDTH[rules.LARGE] // 2
# The hero is dropped at this x of the play layer, onto the start floor whose box begins at x 100: he takes his
# first jump from there, right of its middle.
HERO_DROP_X = 400
BASE_Y = {0: 300, 1: 260, 2: 300}
MODE0_LOW, MODE0_HIGH = 180, 720  # floor tops of flat courses stay on screen
LOOP_LENGTH = 2600  # the shortest repeating course
DROP_SECONDS = 1.5  # the hero drains while he drops onto the start floor and while the clear is checked
ENDLESS_Y = 300  # start and end height shared by every endless chunk

# What each pop-tutorial page introduces, in the order of the pop-tutorial table. None: the page is about a stage
# kind or a transformation form, not a map object.
POP_MECHANICS = ["melee_soldier", None, None, "boss_target", "bomb", "climb_up", "wooden_bomb", "go_down",
                 "moving_bomb", "fog", "mid_soldier", "moving_floor", "switching_floor", "falling_floor",
                 "distant_soldier", "small_floor", "poison_floor", "spiked_floor", "smallest_floor", "pendulum",
                 None, None, None, None, "instant_bomb", "random_floor", "melee_guard", "sticky_floor",
                 "poison_bomb", "mid_guard", "conveyor", "multi_soldier", "clay_sorcerer", "electric_floor",
                 "shadow_sorcerer", "switch_floor", "teleport", "air_guard", "suicide_bomber"]
# Objects that no page explains; they first appear where they fit the chapter's story.
QUIET_MECHANICS = {"weapon": (1, 6), "random_box": (1, 5), "peach": (1, 7), "transform": (1, 10),
                   "friend": (2, 2), "star_coin": (2, 3), "coin_charm": (2, 8), "riding_floor": (2, 10),
                   "bobbing_rider": (2, 12), "weight": (4, 5), "jelly_party": (3, 5), "hook": (6, 12),
                   "fan": (6, 15), "spring": (1, 12)}
# Where a mace that kills hangs: this far past the middle of the good arc, this far above the higher floor's top.
INSTANT_AHEAD, INSTANT_RISE = 60, 40
# A hook thrower casts its chain once the hero comes within HOOK_RANGE px of it and, a second later, hauls him to
# itself wherever he is (at once if its claw touches him on the way, which hurts); then it flings him on with the
# charge he had when it caught him, and his fling peaks where that jump would have. It hovers HOOK_AHEAD px past the
# middle of the floor it guards and HOOK_DEPTH px below its top. The leap onto that floor starts at least HOOK_LEAP
# px before it, out of range (a hero stands up to 100 px either side of a floor's middle), so the chain is cast as he
# takes off and, coming in low, passes under him as he rises: it catches him as he lands, by which time the course
# has carried the thrower well onto the screen. The claw lets go of him HOOK_LET_GO px from the thrower.
HOOK_RANGE, HOOK_AHEAD, HOOK_DEPTH = 800, 260, 150
HOOK_LEAP = HOOK_RANGE + 100 - HOOK_AHEAD
HOOK_LET_GO = (10, 80)
# The charges a fling may carry, from a standing start to a long leap caught in the air: the landing beyond the
# thrower, wide floors side by side, catches them all.
HOOK_CHARGES = (0.0, 0.9)
HOOK_COIN_CHARGE = 0.25  # the fling that the coins trace: a hero caught as he begins to charge
STAND_DEPTH = 40  # how far under its top a floor holds the hero once it has sunk under him a little
LANDING_OVERLAP = 40  # how far the floors of a landing overlap
LANDING_MARGIN = 10  # how far inside a landing's ends its farthest flings come down
# A poison bomb poisons whoever touches it, even as it breaks, so it hangs this far (px) under every line that a
# player takes to the next floor; its box reaches about this far round its point as it throbs, and the hero stands
# this far either side of his floor's middle.
POISON_CLEARANCE, POISON_REACH, STANCE = 30, 100, 40
POISON_RISE = 40  # and at least this far above the higher floor's top
HERO_HALF_WIDTH = 20
CLIMB = 90  # a rise above this is a climb, a drop below minus this a descent
# A boss-target floor splits 2000 px ahead of the camera, and the pieces of an earlier split that the hero did not
# land on stay in play until 800 px behind it; while any lies behind him the new split's attack is armed at once and
# strikes on his next landing, wherever it is. Target floors, across the lap of a repeating course too, therefore
# stand further apart than a piece's reach (the pieces lie up to 300 px right of their floor) and a margin.
TARGET_GAP = 2000 + 800 + 300 + 300
# The first target floor stands this far past the start: it splits once the hero has stood a few jumps.
FIRST_TARGET_AT = 2000 + 1200


def mechanics_of(obj):
    """The mechanics an object of a map shows the player, by the words of its type."""
    group, parts = obj["group"], rules.tokens(obj["type"])
    word = parts[0]
    found = set()
    if group in rules.FLOOR_GROUPS:
        found |= {rules.SMALL: {"small_floor"}, rules.SMALLEST: {"smallest_floor"}}.get(group, set())
        found |= {"weak": {"falling_floor"}, "poison": {"poison_floor"}, "t": {"spiked_floor"},
                  "tr": {"spiked_floor"}, "sticky": {"sticky_floor"}, "conveyor": {"conveyor"},
                  "electric": {"electric_floor"}, "electricswitch": {"switch_floor"},
                  "teleportstart": {"teleport"}, "teleportend": {"teleport"}, "spring": {"spring"},
                  "mend": {"moving_floor"}, "cend": {"switching_floor"}, "mendw": {"riding_floor"},
                  "cendw": {"bobbing_rider"}}.get(word, set())
        if word in rules.SPLIT_WORDS:
            found.add("random_floor" if word.startswith("rand") else "boss_target")
    if group == "trap" and word not in rules.ENEMY_WORDS | rules.HAZARD_WORDS | {"begin"}:
        if obj.get("name") and int(obj["name"]) >= 9999:
            found.add("instant_bomb")
        elif word in ("poisonboom", "pmend", "pcend"):
            found.add("poison_bomb")
        elif word == "d":
            found.add("wooden_bomb")
        else:
            found.add("bomb")
        move = parts[1] if word == "d" and len(parts) > 1 else word
        if move in ("mend", "pmend"):
            found.add("moving_bomb")
        elif move in ("cend", "pcend"):
            found.add("pendulum")
    enemies = {"small": "melee_soldier", "medium": "mid_soldier", "large": "distant_soldier",
               "strong_small": "melee_guard", "strong_medium": "mid_guard", "multi_large": "multi_soldier",
               "rock_wizard": "clay_sorcerer", "shadow": "shadow_sorcerer", "air_large": "air_guard",
               "self_boom": "suicide_bomber", "hook": "hook", "electric_fan": "fan", "smog": "fog",
               "hold": "weight", "random": "random_box", "trans": "transform", "friend": "friend",
               "peach": "peach", "starcoin": "star_coin", "coincharm": "coin_charm", "jellyparty": "jelly_party"}
    if word in enemies and group not in ("gold", "point", "suri"):
        found.add(enemies[word])
    if group == "suri":
        found.add("weapon")
    return found


def read_table(root, name):
    path = Path(root) / name
    with path.open(encoding="utf-8", newline="") as handle:
        rows = list(csv.reader(line for line in handle if not line.startswith("#")))
    header = [cell.split(":")[0] for cell in rows[0]]
    return [dict(zip(header, row)) for row in rows[1:]]


class Tables:
    """The rows of the play tables that courses depend on."""

    def __init__(self, root):
        self.stages = read_table(root, "data/stages.csv")
        self.endless = read_table(root, "data/endless_stages.csv")
        self.events = read_table(root, "data/event_stages.csv")
        self.heroes = read_table(root, "data/heroes.csv")
        self.intro = {}
        for row, mechanic in zip(read_table(root, "data/pop_tutorials.csv"), POP_MECHANICS):
            if mechanic:
                self.intro[mechanic] = (int(row["chapter"]), int(row["stage"]))
        self.intro.update(QUIET_MECHANICS)
        self.chapter_size = {}
        for row in self.stages:
            chapter = int(row["chapter"])
            self.chapter_size[chapter] = max(self.chapter_size.get(chapter, 0), int(row["stage"]))

    def hero_hp(self, grade, level):
        """The stamina of the weakest hero of a grade at a level: what the recommended equipment promises."""
        growth = {1: 0, 2: 4, 3: 9}.get(level, 0)
        values = [int(h["hp_base"]) + growth * int(h["hp_growth"]) for h in self.heroes if int(h["rarity"]) == grade]
        return min(values) if values else 100

    def allowed(self, mechanic, chapter, stage):
        first = self.intro.get(mechanic)
        return first is None or (chapter, stage) >= first


class Course:
    """One map being composed: objects by group in file order, and the route through them."""

    def __init__(self, name, info):
        self.name, self.info = name, info
        self.groups = {group: [] for group in rules.GROUPS}
        self.route = 0

    def add(self, group, x, y, type_, name=None, route=None, charge=None):
        obj = {"group": group, "x": int(round(x)), "y": int(round(y)), "type": type_}
        if name is not None:
            obj["name"] = str(name)
        if route is not None:
            obj["route"] = route
            if charge is not None:
                obj["charge"] = round(charge, 2)
        self.groups[group].append(obj)
        return obj

    def objects(self):
        return [obj for group in rules.GROUPS for obj in self.groups[group]]


class Composer:
    """Lays out one course from its recipe."""

    def __init__(self, tables, patterns, info):
        self.tables, self.patterns, self.info = tables, patterns, info
        self.rng = random.Random(info["seed"])
        self.speed = info["speed"]
        self.d = info["difficulty"]
        self.course = Course(info["map"], info)
        self.jumps = 0
        self.damage = 0
        self.pieces = []  # spots of the floor the hero stands on: [[(x, y), ...] per piece]
        self.quantifier = "all"
        self.top = rules.FULL_CHARGE
        self.targets = []  # x of every boss-target floor laid
        self.fling = None  # where a hook lets go of the hero, until the landing beyond it is laid

    # Mechanics -------------------------------------------------------------------------------------------------

    def may(self, mechanic):
        return self.tables.allowed(mechanic, self.info["chapter"], self.info["stage"])

    def chance(self, p):
        return self.rng.random() < p

    def pick(self, value):
        if isinstance(value, list):
            return self.rng.uniform(value[0], value[1])
        return value

    # The route -------------------------------------------------------------------------------------------------

    def here(self):
        """Where the floor the hero stands on is: its own place, the middle of a moving floor's path."""
        if len(self.pieces) == 1:
            piece = self.pieces[0]
            return piece[len(piece) // 2]
        return self.anchor

    def start(self):
        y = self.info["base_y"]
        obj = self.course.add(rules.LARGE, START_X, y, "start", route=self.next_route())
        self.pieces, self.quantifier = [[(HERO_DROP_X, obj["y"])]], "all"
        return obj

    def next_route(self):
        self.course.route += 1
        return self.course.route - 1

    def fits(self, pieces, quantifier, width):
        """Whether the floor given by its pieces can be reached from the one the hero stands on."""
        def piece_to_piece(a, b):
            return any(rules.reachable(pa, pb, width, self.speed, self.top) for pa in a for pb in b)

        outer = all if self.quantifier == "all" else any
        inner = all if quantifier == "all" else any
        return outer(inner(piece_to_piece(a, b) for b in pieces) for a in self.pieces)

    def place(self, r, dh, width, shape):
        """The x at which a floor whose pieces come from shape(x, y) is reachable, nearest to where a jump of
        charge r lands on a floor dh higher; None when no x works."""
        x0, y0 = self.here()
        landed = jump.landing(r, dh, self.speed)
        ideal = x0 + (landed[0] if landed else jump.level_reach(r, self.speed))
        for offset in sorted(range(-360, 361, 15), key=abs):
            pieces, quantifier = shape(ideal + offset, y0 + dh)
            if self.fits(pieces, quantifier, width):
                return ideal + offset
        return None

    def charge(self, r):
        """A pattern's charge, spread towards both ends as difficulty grows and kept below the hero's limit."""
        spread = 0.7 + 0.55 * self.d
        return min(max(0.5 + (r - 0.5) * spread, 0.03), self.top - 0.04)

    def rise(self, dh, r):
        """A pattern's rise, held to what the stage may show and to the placement mode."""
        mode, y = self.info["mode"], self.here()[1]
        if self.info["returning"]:
            # A repeating course comes back to its start height.
            target = self.info["base_y"]
            dh = max(min(target - y, 160), -220) if abs(target - y) > 40 else dh * 0.3
        elif mode == 0 or self.info["looping"]:
            if not MODE0_LOW <= y + dh <= MODE0_HIGH:
                dh = -dh
        elif mode == 1:
            dh = abs(dh) * 0.6 + 70
        elif mode == 2:
            dh = -abs(dh) * 0.6 - 80
        if not self.may("climb_up"):
            dh = min(dh, CLIMB - 10)
        if not self.may("go_down"):
            dh = max(dh, -CLIMB + 10)
        if mode == 0 or self.info["looping"]:
            dh = min(max(dh, MODE0_LOW - y), MODE0_HIGH - y)
        return min(dh, jump.safe_climb(r) - 25)

    def floor_group(self, wanted):
        if wanted in ("wide", "big"):
            return rules.LARGE
        small = 0.15 + 0.35 * self.d + (0.1 if self.info["night"] else 0)
        if wanted == "small" and self.may("small_floor"):
            return rules.SMALLEST if self.may("smallest_floor") and self.chance(0.5) else rules.SMALL
        if self.may("smallest_floor") and self.chance(small * 0.45):
            return rules.SMALLEST
        if self.may("small_floor") and self.chance(small):
            return rules.SMALL
        return rules.LARGE

    # Steps -----------------------------------------------------------------------------------------------------

    def step(self, spec):
        kind = spec.get("floor", "plain")
        if kind == "target" and not self.targets:
            # Plain floors until the first target splits well after the run has begun, so that a player sees its
            # pieces move a while before he jumps for the safe one.
            while self.here()[0] + jump.reach(0.6, self.speed) < START_X + FIRST_TARGET_AT:
                self.step({"r": [0.4, 0.65], "dh": 0})
        if kind == "target" and self.targets:
            # Plain floors until the last target's pieces are out of play by the time this one splits.
            while self.here()[0] + jump.reach(0.6, self.speed) < self.targets[-1] + TARGET_GAP:
                self.step({"r": [0.4, 0.65], "dh": 0})
        r = self.charge(self.pick(spec.get("r", [0.3, 0.7])))
        dh = self.rise(self.pick(spec.get("dh", 0)), r)
        r = max(r, min((dh - 105) / 300, self.top - 0.04))
        if spec.get("guard") == "hook":
            r = max(r, min(self.charge_for(HOOK_LEAP, dh), self.top - 0.04))
        if self.fling:
            kind = "flung"  # whatever the step asked, the hero comes down where the hook flings him
        handler = getattr(self, f"floor_{kind}", None)
        if handler is None:
            raise BuildError(self.info["map"], f"no floor kind {kind}")
        origin = self.here()
        landed = handler(r, dh, spec)
        if landed is None:
            landed = self.floor_plain(r, dh, {})
        self.jumps += 1
        self.decorate(origin, r, landed, spec)

    def land(self, group, x, y, type_, r, pieces=None, quantifier="all", top=rules.FULL_CHARGE):
        obj = self.course.add(group, x, y, type_, route=self.next_route(), charge=r)
        self.pieces = pieces or [[(obj["x"], obj["y"])]]
        self.quantifier, self.top = quantifier, top
        return obj

    def still(self, x, y):
        return [[(x, y)]], "all"

    def floor_plain(self, r, dh, spec, type_="", group=None):
        group = group or self.floor_group(spec.get("size", "plain"))
        width = rules.width_of({"group": group, "type": type_})
        x = self.place(r, dh, width, self.still)
        if x is None and group != rules.LARGE:
            group = rules.LARGE
            width = rules.width_of({"group": group, "type": type_})
            x = self.place(r, dh, width, self.still)
        if x is None:
            dh = 0
            x = self.place(0.5, 0, width, self.still)
        if x is None:
            raise BuildError(self.info["map"], f"no floor can follow the one at {self.here()}")
        top = rules.WEAK_CHARGE if type_ == "weak" else rules.FULL_CHARGE
        return self.land(group, x, self.here()[1] + dh, type_, r, top=top)

    def floor_big(self, r, dh, spec):
        return self.floor_plain(r, dh, spec, group=rules.LARGE)

    floor_wide = floor_big

    def floor_small(self, r, dh, spec):
        return self.floor_plain(r, dh, {"size": "small"})

    def floor_weak(self, r, dh, spec):
        return self.floor_plain(r, dh, spec, "weak")

    def floor_poison(self, r, dh, spec):
        return self.floor_plain(r, dh, spec, f"poison-{2 + round(4 * self.d)}")

    def floor_time(self, r, dh, spec):
        period = round(2.6 - 0.8 * self.d, 1)
        return self.floor_plain(r, dh, spec, f"{'t' if self.chance(0.5) else 'tr'}-{period}", group=rules.LARGE)

    def floor_sticky(self, r, dh, spec):
        if self.info["mode"] == 0 or self.info["looping"]:
            dh = max(dh, 380 - self.here()[1])
            r = max(r, min((dh - 105) / 300, self.top - 0.04))
        obj = self.floor_plain(r, dh, spec, f"sticky-{3 + round(3 * self.d)}", group=rules.LARGE)
        # A sticky floor lets go of a hero who cannot tap free: a floor below catches him.
        self.course.add(rules.LARGE, obj["x"] + 40, obj["y"] - 230, "")
        return obj

    def floor_conveyor(self, r, dh, spec):
        speed = 70 + round(90 * self.d)
        back = "-l" if spec.get("back") or self.chance(0.3) else ""
        return self.floor_plain(r, dh, spec, f"conveyor-{speed}{back}", group=rules.LARGE)

    def floor_electric(self, r, dh, spec):
        return self.floor_plain(r, dh, spec, f"electric-{3 + round(5 * self.d)}", group=rules.LARGE)

    def floor_switch(self, r, dh, spec):
        return self.floor_plain(r, dh, spec, f"electricswitch-{4 + round(2 * (1 - self.d))}", group=rules.LARGE)

    def mover(self, r, dh, spec, word):
        group = rules.SMALL if self.may("small_floor") and self.chance(0.4) else rules.LARGE
        width = rules.WIDTH[group]
        vertical = spec.get("axis") == "y" or (spec.get("axis") is None and self.chance(0.4))
        span = 140 + 100 * self.d
        move = (0, span) if vertical else (span, 0)
        if word in ("cend", "cendw"):
            move = (span, 0)
        riding = word.endswith("w")
        path_word = "mend" if word.startswith("mend") else "cend"

        def shape(x, y):
            if riding:
                return [[(x - move[0] / 2, y - move[1] / 2)]], "all"
            begin = (x - move[0] / 2, y - move[1] / 2)
            return [rules.mover_path(begin, (begin[0] + move[0], begin[1] + move[1]), path_word)], "all"

        x = self.place(r, dh, width, shape)
        if x is None:
            return None
        y = self.here()[1] + dh
        begin = (x - move[0] / 2, y - move[1] / 2)
        end = (begin[0] + move[0], begin[1] + move[1])
        seconds = round(2.4 - 0.9 * self.d, 1)
        self.course.add(group, begin[0], begin[1], "begin")
        obj = self.course.add(group, end[0], end[1], f"{word}-{seconds}", route=self.next_route(), charge=r)
        self.pieces, self.quantifier, self.top = [rules.mover_path(begin, end, path_word)], "any", rules.FULL_CHARGE
        if riding:
            self.pieces = [rules.mover_path(begin, end, path_word)]
        obj["lands_at"] = [int(begin[0]), int(begin[1])] if riding else None
        return obj

    def floor_mover(self, r, dh, spec):
        return self.mover(r, dh, spec, "mend")

    def floor_bob(self, r, dh, spec):
        return self.mover(r, dh, spec, "cend")

    def floor_rider(self, r, dh, spec):
        return self.mover(r, dh, spec, "mendw" if self.chance(0.5) or not self.may("bobbing_rider") else "cendw")

    def split(self, r, dh, word, spec):
        count, pattern = rules.SPLIT_WORDS[word]
        boss = not word.startswith("rand")
        quantifier = "all" if boss else "any"
        group = rules.LARGE
        width = rules.WIDTH[group]

        def shape(x, y):
            return rules.split_pieces(x, y, count, pattern), quantifier

        x = self.place(r, dh, width, shape)
        if x is None:
            return None
        y = self.here()[1] + dh
        obj = self.course.add(group, x, y, word, route=self.next_route(), charge=r)
        if boss:
            self.targets.append(x)
        self.pieces, self.quantifier, self.top = rules.split_pieces(x, y, count, pattern), quantifier, \
            rules.FULL_CHARGE
        self.anchor = (x, y)
        return obj

    def floor_divide(self, r, dh, spec):
        words = ["rand2", "rand3"] + (["rand2move", "rand3move"] if self.d > 0.7 else [])
        return self.split(r, 0, spec.get("word") or self.rng.choice(words), spec)

    def floor_target(self, r, dh, spec):
        words = ["boss", "boss2", "boss3"]
        if self.d > 0.3:
            words += ["boss2move_v", "boss2move_h", "boss2move"]
        if self.d > 0.6:
            words += ["boss3move_v", "boss3move_h", "boss2move_c", "boss3move", "boss3move_c"]
        return self.split(r, 0, spec.get("word") or self.rng.choice(words), spec)

    def charge_for(self, dx, dh=0):
        """The charge of a plain jump that comes down nearest dx ahead on a floor dh higher."""
        def miss(r):
            found = jump.landing(r, dh, self.speed)
            return abs(found[0] - dx) if found and dh <= jump.safe_climb(r) else float("inf")
        return min((i / 100 for i in range(round(self.top * 100) + 1)), key=miss)

    def floor_flung(self, r, dh, spec):
        """The landing beyond a hook: wide floors side by side on which the hero comes down whatever the charge he
        is flung with, the first of them also a plain jump from the floor the hook guards."""
        px, py, low, high = self.fling
        self.fling = None
        speed, group = self.speed, rules.LARGE
        width = rules.WIDTH[group]
        # Low enough that a fling with no charge, peaking lowest, comes down on it.
        y = min(self.here()[1] + dh, py + low + jump.CATCH_DEPTH - 60)

        def peak(c, base):
            return base + jump.apex_height(c) - jump.apex_height(0)

        spots = [px + jump.flung_landing(c, peak(c, base), y - py, speed)[0]
                 for c in HOOK_CHARGES for base in (low, high)]
        first = min(spots) - LANDING_MARGIN + width / 2
        while not self.fits([[(first, y)]], "all", width):
            first -= 15
            if first < self.here()[0] + jump.level_reach(0, speed):
                raise BuildError(self.info["map"], f"no landing can follow the hook at x {px - HOOK_LET_GO[0]}")
        pitch = width - LANDING_OVERLAP
        count = 1 + max(0, math.ceil((max(spots) + LANDING_MARGIN - (first + width / 2)) / pitch))
        for i in range(count):
            x = first + pitch * i
            x0, y0 = self.here()
            landed = self.land(group, x, y, "", self.charge_for(x - x0, y - y0))
        # The hops along the landing; the fling takes the place of the jump onto its first floor.
        self.jumps += count - 1
        # Coins trace the fling of a hero caught as he begins to charge, onto the first floor.
        c = HOOK_COIN_CHARGE
        for x, arc_y in jump.arc_points(c, speed, y - py, 3, peak=peak(c, low)):
            self.course.add("gold", px + x, py + arc_y + 70, "1")
        landed["flung"] = True
        return landed

    def fling_from(self, origin, landed):
        """Where the hook guarding the floor just laid lets go of the hero, and how high above that point his fling
        peaks at no charge, lowest and highest: he is caught standing on the floor he leapt from, in the leap, or
        standing on the floor the hook guards."""
        px = landed["x"] + HOOK_AHEAD + HOOK_LET_GO[0]
        py = landed["y"] - HOOK_DEPTH + HOOK_LET_GO[1]
        peaks = [stand - STAND_DEPTH + jump.apex_height(0) - py for stand in (origin[1], landed["y"])]
        return px, py, min(peaks), max(peaks)

    def floor_spring(self, r, dh, spec):
        x = self.place(r, dh, rules.SPRING_WIDTH, self.still)
        if x is None:
            return None
        y = self.here()[1] + dh
        power = int(spec.get("power", 700))
        self.course.add(rules.LARGE, x, y, f"spring-{power}", route=self.next_route(), charge=r)
        self.jumps += 1  # the spring's throw counts as a jump
        ledge = min(self.pick(spec.get("ledge", [380, 460])), power - 200)
        if self.info["mode"] == 0 or self.info["looping"]:
            ledge = min(ledge, MODE0_HIGH - y)
        thrown = jump.landing(0, ledge, self.speed, spring=power)
        obj = self.course.add(rules.LARGE, x + thrown[0], y + ledge, "", route=self.next_route(), charge=0)
        obj["after_spring"] = power
        self.pieces, self.quantifier, self.top = [[(obj["x"], obj["y"])]], "all", rules.FULL_CHARGE
        return obj

    def floor_teleport(self, r, dh, spec):
        start = self.floor_plain(r, dh, spec, "teleportstart", group=rules.LARGE)
        # The hero is carried as far as the end stands from the start; landing far forward on the screen and carried
        # further, he must not pass its right edge.
        distance = self.pick(spec.get("distance", [520, 680]))
        lift = self.rise(self.pick(spec.get("lift", [-150, 150])), 0.5)
        end = self.course.add(rules.LARGE, start["x"] + distance, start["y"] + lift, "teleportend",
                              route=self.next_route())
        # What the teleport carries the hero past.
        for i in range(3):
            self.course.add("trap", start["x"] + distance * (i + 1) / 4, start["y"] + 120 + 90 * (i % 2), "",
                            name=self.trap_damage())
        self.pieces, self.quantifier, self.top = [[(end["x"], end["y"])]], "all", rules.FULL_CHARGE
        return end

    # What stands along a jump ---------------------------------------------------------------------------------

    def trap_damage(self):
        return 15 + round(35 * self.d)

    def decorate(self, origin, r, landed, spec):
        x0, y0 = origin
        dh = landed["y"] - y0
        coins = spec.get("coins", "arc")
        # Coins are drawn on the good jump, centred on the hero's body.
        if coins != "none" and not landed.get("after_spring") and not landed.get("flung") and \
                landed["type"] != "teleportend":
            count = 5 if r > 0.55 else 3
            arc = jump.arc_points(r, self.speed, dh, count)
            for i, (x, y) in enumerate(arc):
                word = "2" if coins == "gold" or (i == count // 2 and r > 0.7) else "1"
                self.course.add("gold", x0 + x, y0 + y + 70, word)
        if landed.get("after_spring"):
            for i in range(4):
                self.course.add("gold", landed["x"] - 280 + i * 20, landed["y"] + 200 + 120 * i, "1")
        if spec.get("trap"):
            self.trap(spec["trap"], origin, r, dh, landed)
        if spec.get("guard"):
            self.guard(spec["guard"], landed)
            if spec["guard"] == "hook":
                self.fling = self.fling_from(origin, landed)
        if spec.get("air"):
            self.hazard(spec["air"], origin, r, dh, landed)
        if spec.get("item"):
            self.item(spec["item"], landed)

    def arc_top(self, r, dh):
        """The middle of the good jump, relative to its take-off: (x, feet height)."""
        landed = jump.landing(r, dh, self.speed)
        mid = landed[0] / 2
        return mid, jump.height_at(r, self.speed, mid)

    def trap(self, kind, origin, r, dh, landed):
        x0, y0 = origin
        mid, feet = self.arc_top(r, dh)
        damage = self.trap_damage()
        # Under the arc, where a flat jump would pass. A mace's box reaches about 90 px round its point, and an
        # unbreakable one swings on its chain up to 140 px above it.
        under = y0 + feet - 240
        over = y0 + feet + 260  # above it, where an overcharged jump would rise into it
        words = {"low": ("", under), "ceiling": ("", over), "wood": ("d", under), "poison": ("poisonboom", under)}
        if kind == "instant":
            # It kills, and its swing fills some 330 px across and 180 px up from its point: it hangs low between
            # the floors, a little past the middle of the arc, where the good jump passes highest.
            damage = 9999
            self.course.add("trap", x0 + mid + INSTANT_AHEAD, max(y0, landed["y"]) + INSTANT_RISE, "", name=damage)
        elif kind == "poison":
            x, y = self.under_every_line(r, dh)
            self.course.add("trap", x0 + x, max(y0 + y, max(y0, landed["y"]) + POISON_RISE), "poisonboom", name=damage)
        elif kind in words:
            word, y = words[kind]
            self.course.add("trap", x0 + mid, max(y, max(y0, landed["y"]) + 90), word, name=damage)
        elif kind in ("moving", "pendulum", "poison_moving"):
            word = {"moving": "mend", "pendulum": "cend",
                    "poison_moving": "pmend" if self.chance(0.5) else "pcend"}[kind]
            low = max(y0, landed["y"]) + 60
            top = y0 + feet - 190
            if top - low < 60:
                top = low + 60
                low = top - 60
            seconds = round(1.8 - 0.6 * self.d, 1)
            if word in ("cend", "pcend"):
                self.course.add("trap", x0 + mid - 120, low, "begin")
                self.course.add("trap", x0 + mid + 120, low, f"{word}-{seconds}", name=damage)
            else:
                prefix = "" if kind == "poison_moving" else ("d-" if self.chance(0.5) else "")
                self.course.add("trap", x0 + mid, low, "begin")
                self.course.add("trap", x0 + mid, top, f"{prefix}{word}-{seconds}", name=damage)
        # Poison takes its number again at each tick.
        poisonous = kind in ("poison", "poison_moving")
        self.damage += (damage * (rules.POISON_TICKS if poisonous else 1)) if damage < 9999 else 0

    def under_every_line(self, r, dh):
        """Where (x ahead, y above the take-off) a bomb stays clear of every line onto the middle of the floor that a
        jump of charge r onto a floor dh higher lands on: taken from either side of the middle of his own floor, before
        and after it has sunk under him, and let go a little early or late. Of the spots under the arc it picks the
        one with the most room above."""
        distance = jump.landing(r, dh, self.speed)[0]
        lines = []
        for dx in (-STANCE, 0, STANCE):
            for sink in (0, jump.SINK):
                charge = jump.charge_for(distance - dx, dh + sink, self.speed)
                if charge is None:
                    continue
                for c in (max(0.0, charge - 0.03), min(1.0, charge + 0.03)):
                    line = []
                    for t, x, y in jump.flight(c, self.speed):
                        if t > 0.2 and y - sink < dh - jump.CATCH_DEPTH:
                            break
                        line.append((dx + x, y - sink))
                    lines.append(line)
        reach = POISON_REACH + HERO_HALF_WIDTH
        spots = []
        for x in range(round(0.3 * distance), round(0.8 * distance), 10):
            feet = [y for line in lines for px, y in line if abs(px - x) <= reach]
            if feet:
                spots.append((min(feet), -abs(x - distance / 2), x))
        lowest, _, x = max(spots)
        return x, lowest - POISON_REACH - POISON_CLEARANCE

    def guard(self, word, landed):
        damage = 6 + round(18 * self.d)
        hp = 1 + round(2 * self.d)
        period = round(2.8 - 1.0 * self.d, 1)
        x, y = landed["x"] + 60, landed["y"]
        numbers = {"small": f"{damage}-{hp}", "medium": f"{damage}-{hp}", "self_boom": f"{damage}-{hp}",
                   "shadow": f"{round(1.5 + self.d, 1)}", "electric_fan": f"{damage}-{hp}-{period}-1"}
        text = f"{word}-{numbers.get(word, f'{damage}-{hp}-{period}')}"
        if word in ("large", "multi_large", "air_large"):
            x += 380  # they reach from afar; they stand on the next floor's line, not on this one
            y += 40
        elif word == "hook":
            x, y = landed["x"] + HOOK_AHEAD, landed["y"] - HOOK_DEPTH
        if word == "electric_fan":
            y = landed["y"] + 640  # a wind over the path, that only an overcharged jump meets
        self.course.add("trap", x, y, text)
        # An enemy that strikes by turns may strike more than once while the hero passes.
        self.damage += damage * (2 if word in ("large", "multi_large", "air_large", "strong_small", "strong_medium",
                                               "rock_wizard", "hook", "electric_fan") else 1)

    def hazard(self, word, origin, r, dh, landed):
        x0, y0 = origin
        if word == "smog":
            self.course.add("trap", landed["x"] + 200, landed["y"] + 100, f"smog-{round(2 + 2 * self.d, 1)}")
        elif word == "hold":
            self.course.add("trap", landed["x"] + 500, landed["y"] + 300, f"hold-{round(1.5 + self.d, 1)}")
        else:
            self.guard(word, landed)

    def item(self, word, landed):
        x, y = landed["x"], landed["y"]
        if word == "weapon":
            self.course.add("suri", x, y + 90, "2" if self.chance(0.25) else "1")
        elif word == "score":
            for i in range(3):
                self.course.add("point", x - 60 + 60 * i, y + 80, str(1 + (i == 1) + (self.d > 0.5 and i == 1)))
        elif word == "trans":
            self.course.add("item", x, y + 150, "trans")
        elif word == "stamina":
            self.course.add("item", x, y + 90, "stamina-30")
        else:
            self.course.add("item", x, y + 100, word)

    # The whole course -----------------------------------------------------------------------------------------

    def pattern(self, name):
        if name not in self.patterns:
            raise BuildError(self.info["map"], f"no pattern named {name}")
        return self.patterns[name]["steps"]

    def compose(self, tokens, started=False):
        if not started:
            self.start()
        info = self.info
        if info.get("ground"):
            self.ground(info["ground"])
        goal_time = info["seconds"]
        jump_limit = info.get("jump_limit")
        cycle = 0
        while True:
            for token in tokens:
                name, _, times = token.partition("*")
                if cycle and name in info.get("once", ()):
                    continue
                for _ in range(int(times or 1)):
                    for spec in self.pattern(name):
                        self.step(spec)
                        if jump_limit and self.jumps >= jump_limit - 5:
                            return self.finish()
                if self.elapsed() >= goal_time:
                    return self.finish()
            cycle += 1
            if cycle > 6:
                return self.finish()

    def lap_gap(self):
        """How far the last target floor stands from the first one of the next lap, once the course ends here."""
        if not self.targets:
            return TARGET_GAP
        end = self.here()[0] + jump.reach(0.5, self.speed)
        return end + 200 - self.targets[-1] + self.targets[0]

    def elapsed(self):
        return (self.here()[0] - START_X) / self.speed

    def finish(self):
        info = self.info
        if info["looping"]:
            info["returning"] = True
            for _ in range(8):
                if abs(self.here()[1] - info["base_y"]) <= 40:
                    break
                self.step({"r": [0.45, 0.6], "dh": 0, "floor": "big"})
            while self.elapsed() < LOOP_LENGTH / self.speed + 0.5 or self.lap_gap() < TARGET_GAP:
                self.step({"r": [0.4, 0.6], "dh": 0, "floor": "big"})
        self.step({"r": [0.35, 0.6], "dh": 0, "floor": "big", "coins": "gold"})
        last = max((obj for group in rules.FLOOR_GROUPS for obj in self.course.groups[group] if "route" in obj),
                   key=lambda obj: obj["route"])
        if info["looping"] and last["y"] != info["base_y"]:
            last = self.floor_plain(0.5, info["base_y"] - last["y"], {}, group=rules.LARGE)
        last["type"] = "end"
        info["returning"] = False
        self.stamina()
        return self.course

    def stamina(self):
        """Heals along the route until they cover the run's drain from the hero's drop to the end, what the floors of
        the good line take (poison, live wires) and a share of what can hurt."""
        info = self.info
        route = [obj for group in rules.FLOOR_GROUPS for obj in self.course.groups[group] if "route" in obj]
        seconds = self.elapsed() + DROP_SECONDS
        need = seconds * info["drain"] / 100 + sum(map(rules.floor_drain, route)) + 0.5 * self.damage
        have = info["hp"]
        floors = [obj for obj in route if obj["type"] == ""]
        floors.sort(key=lambda obj: obj["x"])
        heal = 0.3 * info["hp"]
        count = 0
        # A margin for the heals that a hand misses and the hits it takes.
        while need * 1.3 > have + count * heal and count < len(floors) // 2:
            count += 1
        for i in range(count):
            floor = floors[(2 * i + 1) * len(floors) // (2 * count)]
            # Heals by share of the maximum and by points take turns.
            word = "stamina-30" if i % 2 == 0 else f"staminapoint-{round(heal)}"
            self.course.add("item", floor["x"], floor["y"] + 90, word)
        have += count * heal
        info["stamina_need"], info["stamina_have"] = round(need), round(have)

    def ground(self, pieces):
        """A strip of ground under the first part of the course, with plants before and behind it."""
        words = ["front"] + [f"body{1 + i % 3}" for i in range(pieces)] + ["behind"]
        for i, word in enumerate(words):
            x = 0 + 400 * i
            self.course.add("ground", x, 60, word)
            self.course.add("ground", x + 200, 60, f"{word}_b")
            self.course.add("ground", x + 100, 40, f"{word}_f")


# Recipes and the maps they make ---------------------------------------------------------------------------------

def load_json(path):
    try:
        return json.loads(Path(path).read_text(encoding="utf-8"))
    except (OSError, ValueError) as error:
        raise BuildError(path, f"not readable JSON: {error}")


def stage_infos(root, tables):
    """The stage maps to make, each with what its recipe and the tables say."""
    infos = []
    recipes = {}
    for path in sorted((Path(root) / COURSES).glob("chapter*.json")):
        for key, recipe in load_json(path).items():
            recipes[key] = (path, recipe)
    for row in tables.stages:
        chapter, stage = int(row["chapter"]), int(row["stage"])
        key = f"{chapter}-{stage}"
        if key not in recipes:
            raise BuildError(Path(root) / COURSES, f"no recipe for stage {key}")
        source, recipe = recipes[key]
        hidden = row["map_file"] == row["master_map_file"]
        for night in ((True,) if hidden else (False, True)):
            prefix = "master_" if night else ""
            size = tables.chapter_size[chapter]
            progress = (min(stage, 20) - 1) / max(1, min(size, 20) - 1)
            difficulty = min(1.0, ((chapter - 1) + progress * 0.9) / 6.5 + (0.08 if night else 0))
            stage_type = int(row["stage_type"])
            # A hidden stage's one map is played by day as well, with the day's hero and drain: its heals cover
            # the harder of the two runs.
            runs = ("", "master_") if hidden else (prefix,)
            hp = min(tables.hero_hp(int(row[f"{run}recommend_grade"]), int(row[f"{run}recommend_level"]))
                     for run in runs)
            drain = max(int(row[f"{run}stamina_drain"]) for run in runs)
            tokens = recipe["day"]
            if night:
                # The night course keeps the day's patterns in another order, laid harder.
                words = tokens.split()
                tokens = recipe.get("night") or " ".join(words[1:] + words[:1])
            info = {"map": row["master_map_file" if night else "map_file"], "source": str(source),
                    "key": key, "chapter": chapter, "stage": stage, "night": night, "type": stage_type,
                    "mode": int(row["placement_mode"]), "speed": int(row["map_speed"]),
                    "target": int(row[f"{prefix}target"]),
                    "chase": int(row[f"{prefix}boss_value_a"]),
                    "hp": hp, "drain": drain,
                    "difficulty": difficulty, "tokens": tokens.split(),
                    "seed": recipe.get("night_seed" if night else "seed",
                                       int(row["id"]) * 7919 + (1 if night else 0)),
                    "looping": stage_type in (2, 4, 5, 6), "returning": False,
                    # A repeating course leaves room for the plain floors that keep its boss targets apart.
                    "seconds": min(46 if stage_type in (2, 4, 5, 6) else 52,
                                   24 + 16 * progress + 1.5 * (chapter - 1) + (4 if night else 0)),
                    "ground": recipe.get("ground"), "tutorial": None if night else recipe.get("tutorial"),
                    "once": recipe.get("once", [])}
            if stage_type == 3:
                info["jump_limit"] = info["target"]
            infos.append(info)
    return infos


def endless_infos(root, tables):
    recipes = load_json(Path(root) / COURSES / "endless.json")
    infos = []
    for row in tables.endless:
        course, variant = int(row["chapter"]), int(row["stage"])
        key = f"{course}-{variant}"
        if key not in recipes:
            raise BuildError(Path(root) / COURSES / "endless.json", f"no recipe for endless chunk {key}")
        recipe = recipes[key]
        infos.append({"map": row["map_file"], "source": str(Path(root) / COURSES / "endless.json"), "key": key,
                      "chapter": min(course, 7), "stage": 22, "night": False, "type": 5, "mode": 0,
                      "speed": int(row["map_speed"]), "drain": int(row["stamina_drain"]), "target": 0,
                      "chase": int(row["boss_value_a"]), "hp": tables.hero_hp(min(4, course - 1), 3),
                      "difficulty": min(1.0, 0.1 + 0.16 * (course - 1) + 0.04 * variant),
                      "tokens": recipe["day"].split(), "seed": recipe.get("seed", 500 + int(row["id"]) * 31),
                      "looping": True, "returning": False, "seconds": recipe.get("seconds", 11),
                      "ground": recipe.get("ground"), "endless": True})
    return infos


def compose(tables, patterns, info):
    info = dict(info)
    info["base_y"] = ENDLESS_Y if info.get("endless") else BASE_Y[0 if info["looping"] else info["mode"]]
    if info["mode"] == 2 and not info["looping"]:
        info["base_y"] = 300  # moved up once the course is laid, so that it ends low
    composer = Composer(tables, patterns, info)
    lesson = {"first": tutorial_first, "spin": tutorial_spin}.get(info.get("tutorial"))
    if lesson:
        lesson(composer)
    course = composer.compose(info["tokens"], started=bool(lesson))
    if info["mode"] == 2 and not info["looping"]:
        lowest = min(obj["y"] for obj in course.objects())
        for obj in course.objects():
            obj["y"] += 420 - lowest
    course.info = info
    return course


def tutorial_first(composer):
    """1-1 as the first lesson scripts it: charges 0.45 and 0.5 both land on the second floor, 0.8 on the third."""
    composer.start()
    speed = composer.speed
    second = START_X + (jump.reach(0.45, speed) + jump.reach(0.5, speed)) / 2
    composer.land(rules.LARGE, second, composer.info["base_y"], "", 0.47)
    third = second + jump.reach(0.8, speed)
    composer.land(rules.LARGE, third, composer.info["base_y"], "", 0.8)
    for x, y in jump.arc_points(0.47, speed, 0, 3):
        composer.course.add("gold", START_X + x, composer.info["base_y"] + y + 70, "1")
    for x, y in jump.arc_points(0.8, speed, 0, 5):
        composer.course.add("gold", second + x, composer.info["base_y"] + y + 70, "1")
    composer.jumps = 2


def tutorial_spin(composer):
    """1-2 opens with the spin lesson, where the charge may be anything from 0.3 up: two large floors side by side
    catch every such jump."""
    composer.start()
    speed, y = composer.speed, composer.info["base_y"]
    near = START_X + jump.reach(0.3, speed) + 80
    composer.land(rules.LARGE, near, y, "", 0.4)
    # Its twin, overlapping it a little, catches the longer charges.
    composer.course.add(rules.LARGE, near + rules.WIDTH[rules.LARGE] - 40, y, "")
    for x, arc_y in jump.arc_points(0.4, speed, 0, 3):
        composer.course.add("gold", START_X + x, y + arc_y + 70, "1")
    composer.jumps = 1


# Transformation bonus maps --------------------------------------------------------------------------------------

def bonus_course(name, spec):
    """A coin map of a transformation form: rows at its height, waves above it, and rises and falls that climb
    from its floor by its climb a coin."""
    course = Course(name, {"bonus": True})
    rng = random.Random(spec["seed"])
    x = 200
    for shape in spec["shapes"]:
        word, _, count = shape.partition("*")
        count = int(count or 8)
        for i in range(count):
            if word == "row":
                y = spec.get("height", 200)
            elif word == "wave":
                y = spec.get("height", 200) + 140 * ((i % 8) / 4 if i % 8 < 4 else (8 - i % 8) / 4)
            elif word == "rise":
                y = spec.get("floor", 60) + spec.get("climb", 45) * i
            else:
                y = spec.get("floor", 60) + spec.get("climb", 45) * (count - 1 - i)
            gold = "2" if i % 5 == 4 else "1"
            course.add("gold", x, y, gold)
            if i % 4 == 2 and rng.random() < 0.6:
                course.add("point", x, y + 90, rng.choice("123"))
            x += 70
        x += 160
    return course


# Writing --------------------------------------------------------------------------------------------------------

def escape(text):
    return (str(text).replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")
            .replace('"', "&quot;"))


def to_tmx(course):
    """A TMX map of point objects, one object layer a group, as Tiled saves it."""
    objects = course.objects()
    right = max([obj["x"] for obj in objects] + [1280]) + 400
    top = max([obj["y"] for obj in objects] + [720]) + 400
    width, height = -(-right // TILE), -(-top // TILE)
    pixels = height * TILE
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             f'<map version="1.8" tiledversion="1.8.2" orientation="orthogonal" renderorder="right-down" '
             f'width="{width}" height="{height}" tilewidth="{TILE}" tileheight="{TILE}" infinite="0" '
             f'nextlayerid="{len(rules.GROUPS) + 1}" nextobjectid="{len(objects) + 1}">']
    if course.info.get("key"):
        lines += [" <properties>", f'  <property name="course" value="{escape(course.info["key"])}"/>',
                  " </properties>"]
    number = 0
    for layer, group in enumerate(rules.GROUPS, 1):
        members = course.groups[group]
        if not members:
            continue
        lines.append(f' <objectgroup id="{layer}" name="{group}">')
        for obj in members:
            number += 1
            name = f' name="{escape(obj["name"])}"' if "name" in obj else ""
            kind = f' type="{escape(obj["type"])}"' if obj["type"] else ""
            x, y = rules.to_map(obj)
            lines.append(f'  <object id="{number}"{name}{kind} x="{x}" y="{pixels - y}">')
            if "route" in obj:
                lines.append("   <properties>")
                lines.append(f'    <property name="route" type="int" value="{obj["route"]}"/>')
                if "charge" in obj:
                    lines.append(f'    <property name="charge" type="float" value="{obj["charge"]}"/>')
                lines.append("   </properties>")
            lines.append("   <point/>")
            lines.append("  </object>")
        lines.append(" </objectgroup>")
    lines.append("</map>")
    return ("\n".join(lines) + "\n").encode()


# The package step -----------------------------------------------------------------------------------------------

def sources(root):
    folder = Path(root) / COURSES
    return sorted(folder.glob("*.json")) + [Path(root) / name for name in TABLES]


def all_infos(root, tables):
    return stage_infos(root, tables) + endless_infos(root, tables)


def bonus_specs(root):
    return load_json(Path(root) / COURSES / "bonus.json")


def outputs(root):
    """Every map name the courses step makes, from the tables and the bonus recipes."""
    tables = Tables(root)
    names = {info["map"] for info in all_infos(root, tables)}
    names |= {f"tiledmap/{name}.tmx" for name in bonus_specs(root)}
    return sorted(names)


def compose_all(root):
    """Every course of the game: {map name: Course}."""
    tables = Tables(root)
    patterns = load_json(Path(root) / COURSES / "patterns.json")
    courses = {}
    for info in all_infos(root, tables):
        courses.setdefault(info["map"], compose(tables, patterns, info))
    for name, spec in bonus_specs(root).items():
        courses[f"tiledmap/{name}.tmx"] = bonus_course(name, spec)
    return courses
