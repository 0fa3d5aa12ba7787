"""Static checks of course maps as the game reads them: markers, the route's jumps, the floor rules, length,
stamina, looping, and which stage first shows each mechanic. Each check returns a list of faults, empty when the
map is sound.
"""
import math
import xml.etree.ElementTree as ElementTree

from . import course_rules as rules
from . import jump
from .courses import ENDLESS_Y, HERO_DROP_X, HOOK_CHARGES, HOOK_LET_GO, LOOP_LENGTH, STAND_DEPTH, mechanics_of

SHORTEST, LONGEST = 20, 60  # seconds a stage lasts
HERO_HALF_WIDTH, HERO_HEIGHT = 40, 150
TRAP_HALF = 45
# The hero's body as bombs meet it, and how far a poison bomb's box reaches round its point.
SUNK_HALF_WIDTH, SUNK_HEIGHT, POISON_REACH = 20, 120, 100


def parse(data):
    """The groups of a TMX map as the course builder reads them: {group: [object]}, y counted up. Floors are
    placed by the middle of their top edge, as the composer places them; "map_x" and "map_y" keep the map point."""
    root = ElementTree.fromstring(data)
    pixels = int(root.get("height")) * int(root.get("tileheight"))
    groups = {}
    for layer in root.iter("objectgroup"):
        members = groups.setdefault(layer.get("name"), [])
        for element in layer.iter("object"):
            obj = {"group": layer.get("name"), "x": float(element.get("x")),
                   "y": pixels - float(element.get("y")) - float(element.get("height", 0)),
                   "type": element.get("type") or element.get("class") or ""}
            if element.get("name") is not None:
                obj["name"] = element.get("name")
            for prop in element.iter("property"):
                value = prop.get("value")
                obj[prop.get("name")] = int(value) if prop.get("type") == "int" else (
                    float(value) if prop.get("type") == "float" else value)
            obj["map_x"], obj["map_y"] = obj["x"], obj["y"]
            obj["x"], obj["y"] = rules.from_map(obj)
            members.append(obj)
    return groups


def objects_of(groups):
    return [obj for group in rules.GROUPS for obj in groups.get(group, [])]


def word(obj):
    return rules.tokens(obj["type"])[0]


class Node:
    """A floor of the route: the spots the hero can land on and leave from."""

    def __init__(self, obj, arrive, leave, quantifier):
        self.obj, self.arrive, self.leave, self.quantifier = obj, arrive, leave, quantifier
        self.width = rules.width_of(obj)


def route_nodes(groups, faults):
    nodes = []
    for group in rules.FLOOR_GROUPS:
        begin = None
        for obj in groups.get(group, []):
            w = word(obj)
            if obj["type"] == "begin":
                begin = (obj["x"], obj["y"])
                continue
            if "route" not in obj:
                continue
            at = (obj["x"], obj["y"])
            move = rules.MOVE_WORDS.get(w) if w in ("mend", "cend", "mendw", "cendw") else None
            if move:
                if begin is None:
                    faults.append(f"moving floor at x {at[0]:.0f} has no begin before it in {group}")
                    begin = at
                path = rules.mover_path(begin, at, move)
                arrive = [[begin]] if w.endswith("w") else [path]
                nodes.append(Node(obj, arrive, [path], "all"))
            elif w in rules.SPLIT_WORDS:
                count, pattern = rules.SPLIT_WORDS[w]
                pieces = rules.split_pieces(at[0], at[1], count, pattern)
                nodes.append(Node(obj, pieces, pieces, "any" if w.startswith("rand") else "all"))
            elif obj["type"] == "start" and abs(HERO_DROP_X - at[0]) < rules.width_of(obj) / 2:
                # The hero is dropped onto the start floor at a fixed x, and leaves it from there.
                dropped = (HERO_DROP_X, at[1])
                nodes.append(Node(obj, [[dropped]], [[dropped]], "all"))
            else:
                nodes.append(Node(obj, [[at]], [[at]], "all"))
    nodes.sort(key=lambda node: node.obj["route"])
    return nodes


def edge_fits(a, b, speed, top):
    def piece_to_piece(pa, pb):
        return any(rules.reachable(x, y, b.width, speed, top) for x in pa for y in pb)

    outer = all if a.quantifier == "all" else any
    inner = all if b.quantifier == "all" else any
    return outer(inner(piece_to_piece(pa, pb) for pb in b.arrive) for pa in a.leave)


def check_route(groups, info):
    """Markers, the route from start to end, and the rules of special floors."""
    faults = []
    speed = info["speed"]
    floors = [obj for group in rules.FLOOR_GROUPS for obj in groups.get(group, [])]
    starts = [obj for obj in floors if obj["type"] == "start"]
    ends = [obj for obj in floors if obj["type"] == "end"]
    if not starts or not ends:
        return [f"{'no start' if not starts else 'no end'} in floor1..3"]
    if len(ends) > 1:
        faults.append("more than one end")
    start, end = starts[0], ends[-1]
    rightmost = max(obj["x"] for obj in objects_of(groups))
    if end["x"] < rightmost:
        faults.append(f"end at x {end['x']:.0f} is not rightmost ({rightmost:.0f})")
    nodes = route_nodes(groups, faults)
    if not nodes or nodes[0].obj is not start or nodes[-1].obj is not end:
        faults.append("the route does not run from start to end")
    if [node.obj["route"] for node in nodes] != list(range(len(nodes))):
        faults.append("the route has gaps")
    top = rules.FULL_CHARGE
    for a, b in zip(nodes, nodes[1:]):
        wa, wb = word(a.obj), word(b.obj)
        if wa == "teleportstart":
            if wb != "teleportend":
                faults.append(f"teleport at x {a.obj['x']:.0f} does not lead to its end")
        elif wa == "spring":
            power = rules.number(rules.tokens(a.obj["type"]), 1)
            if not rules.spring_reachable((a.obj["x"], a.obj["y"]), (b.obj["x"], b.obj["y"]), b.width, power, speed):
                faults.append(f"spring at x {a.obj['x']:.0f} does not throw the hero onto x {b.obj['x']:.0f}")
        elif not edge_fits(a, b, speed, top):
            faults.append(f"no charge up to {top} carries the hero from x {a.obj['x']:.0f} y {a.obj['y']:.0f} "
                          f"to x {b.obj['x']:.0f} y {b.obj['y']:.0f} ({b.obj['type'] or b.obj['group']})")
        top = rules.WEAK_CHARGE if wb == "weak" else rules.FULL_CHARGE
    faults += check_floor_rules(groups)
    faults += check_traps(groups, nodes, speed)
    faults += check_hooks(groups, nodes, speed)
    return faults


def check_floor_rules(groups):
    faults = []
    floors = [obj for group in rules.FLOOR_GROUPS for obj in groups.get(group, []) if obj["type"] != "begin"]
    for group in rules.GROUPS:
        members = [obj for obj in groups.get(group, []) if obj["type"] != "begin"]
        for i, obj in enumerate(members):
            w = word(obj)
            if w == "teleportend" and (i == 0 or word(members[i - 1]) != "teleportstart"):
                faults.append(f"teleportend at x {obj['x']:.0f} does not directly follow its start")
            if w == "teleportstart" and (i + 1 == len(members) or word(members[i + 1]) != "teleportend"):
                faults.append(f"teleportstart at x {obj['x']:.0f} is not directly followed by its end")
            if w == "sticky" and not any(abs(f["x"] - obj["x"]) <= 150 and obj["y"] - 450 <= f["y"] <= obj["y"] - 150
                                         for f in floors):
                faults.append(f"sticky floor at x {obj['x']:.0f} has no floor beneath")
            if w == "trans" and not any(abs(f["x"] - obj["x"]) <= 60 and 80 <= obj["y"] - f["y"] <= 260
                                        for f in floors):
                faults.append(f"transformation item at x {obj['x']:.0f} does not hang above a floor")
        begun = False
        for obj in groups.get(group, []):
            if obj["type"] == "begin":
                begun = True
            elif group != "gold" and rules.tokens(obj["type"])[-1:] and (
                    word(obj) in rules.MOVE_WORDS or (word(obj) == "d" and obj["type"].startswith("d-"))) \
                    and not begun:
                faults.append(f"{obj['type']} at x {obj['x']:.0f} in {group} has no begin before it")
    return faults


def meets(x0, y0, charge, dh, speed, trap, half_width, below, above):
    """Whether the jump of that charge from (x0, y0) onto a floor dh higher passes within half_width of the trap's
    x while the trap lies less than `below` under the hero's feet and less than `above` over them."""
    end = jump.landing(charge, dh, speed)
    if not end:
        return False
    for t, x, y in jump.flight(charge, speed):
        if t > end[1]:
            return False
        if abs(x0 + x - trap["x"]) < half_width and y0 + y - below < trap["y"] < y0 + y + above:
            return True
    return False


def check_traps(groups, nodes, speed):
    """The good jump of each planned charge passes clear of every still bomb; of a poison bomb, which poisons even
    as it breaks, also when the floor has sunk under the hero before he leaves."""
    faults = []
    traps = [obj for obj in groups.get("trap", []) if word(obj) not in rules.ENEMY_WORDS | rules.HAZARD_WORDS
             and obj["type"] != "begin" and word(obj) not in rules.MOVE_WORDS and "-" not in obj["type"]]
    for a, b in zip(nodes, nodes[1:]):
        charge = b.obj.get("charge")
        if charge is None or word(a.obj) in ("spring", "teleportstart") or len(a.leave[0]) > 1:
            continue
        x0, y0 = a.leave[0][0]
        dh = b.obj["y"] - y0
        end = jump.landing(charge, dh, speed)
        if not end:
            continue
        sunk = jump.charge_for(end[0], dh + jump.SINK, speed)
        for trap in traps:
            if not x0 < trap["x"] < x0 + end[0]:
                continue
            if meets(x0, y0, charge, dh, speed, trap, HERO_HALF_WIDTH + TRAP_HALF, TRAP_HALF,
                     HERO_HEIGHT + TRAP_HALF):
                faults.append(f"the jump from x {x0:.0f} with charge {charge} runs into the bomb at "
                              f"x {trap['x']:.0f} y {trap['y']:.0f}")
            elif word(trap) == "poisonboom" and sunk is not None and \
                    meets(x0, y0 - jump.SINK, sunk, dh + jump.SINK, speed, trap, SUNK_HALF_WIDTH + POISON_REACH,
                          POISON_REACH, SUNK_HEIGHT + POISON_REACH):
                faults.append(f"the jump from x {x0:.0f}, its floor sunk, runs into the poison bomb at "
                              f"x {trap['x']:.0f} y {trap['y']:.0f}")
    return faults


def check_hooks(groups, nodes, speed):
    """Each hook thrower flings the hero onto a floor beyond it, whatever the charge he has when it catches him: on
    the floor it stands past, in the leap onto that floor or on the floor before, where his fling peaks as those
    jumps would have."""
    faults = []
    for hook in (obj for obj in groups.get("trap", []) if word(obj) == "hook"):
        before = [i for i, node in enumerate(nodes) if node.obj["x"] < hook["x"]]
        if len(before) < 2:
            continue
        leapt, guarded = nodes[before[-2]].obj, nodes[before[-1]].obj
        px, py = hook["x"] + HOOK_LET_GO[0], hook["y"] + HOOK_LET_GO[1]
        beyond = [node.obj for node in nodes[before[-1] + 1:]]
        steps = round(HOOK_CHARGES[1] / rules.CHARGE_STEP)
        for c in (HOOK_CHARGES[0] + i * rules.CHARGE_STEP for i in range(steps + 1)):
            def lands(floor, stand):
                peak = stand - STAND_DEPTH + jump.apex_height(c) - py
                found = jump.flung_landing(c, peak, floor["y"] - py, speed)
                return found and abs(px + found[0] - floor["x"]) <= rules.width_of(floor) / 2 + 10

            missed = [stand for stand in (leapt["y"], guarded["y"]) if not any(lands(f, stand) for f in beyond)]
            if missed:
                faults.append(f"the hook at x {hook['x']:.0f} flings the hero with charge {c:.2f} onto no floor")
                break
    return faults


def course_seconds(groups, info):
    floors = [obj for group in rules.FLOOR_GROUPS for obj in groups.get(group, [])]
    start = next(obj for obj in floors if obj["type"] == "start")
    end = next(obj for obj in floors if obj["type"] == "end")
    return (end["x"] - start["x"]) / info["speed"], start, end


def check_course(groups, info):
    """Length, looping, heights, stamina and the limits of the stage's kind."""
    faults = []
    try:
        seconds, start, end = course_seconds(groups, info)
    except StopIteration:
        return ["no start or end"]
    floors = [obj for group in rules.FLOOR_GROUPS for obj in groups.get(group, []) if obj["type"] != "begin"]
    if info["looping"]:
        if end["x"] - start["x"] < LOOP_LENGTH:
            faults.append(f"a repeating course of {end['x'] - start['x']:.0f} px is shorter than {LOOP_LENGTH}")
        if abs(end["y"] - start["y"]) > 40:
            faults.append(f"a repeating course ends at y {end['y']:.0f}, its start is at {start['y']:.0f}")
        # The next lap's map starts 200 px past the end floor's map point.
        again = {"x": rules.to_map(end)[0] + 200 + start["x"], "y": start["y"], "type": "", "group": start["group"]}
        if not rules.reachable((end["x"], end["y"]), (again["x"], again["y"]), rules.width_of(again), info["speed"]):
            faults.append("the next lap's start cannot be reached from the end")
        if seconds > LONGEST:
            faults.append(f"a lap lasts {seconds:.0f} s")
    elif not SHORTEST <= seconds <= LONGEST:
        faults.append(f"the course lasts {seconds:.1f} s")
    if info.get("endless"):
        if rules.to_map(start)[0] > 100 or rules.width_of(start) <= 160:
            faults.append("an endless chunk must start at x 100 or less on a floor wider than 160")
        if start["y"] != ENDLESS_Y or end["y"] != ENDLESS_Y:
            faults.append(f"an endless chunk starts and ends at y {ENDLESS_Y}")
    if info["mode"] == 0:
        for obj in floors:
            if not 150 <= obj["y"] <= 800:
                faults.append(f"floor at x {obj['x']:.0f} has its top at {obj['y']:.0f}, off a flat course")
                break
    heal = 0.0
    for obj in groups.get("item", []):
        parts = rules.tokens(obj["type"])
        if parts[0] == "stamina":
            heal += rules.number(parts, 1) * info["hp"] / 100
        elif parts[0] == "staminapoint":
            heal += rules.number(parts, 1)
    route = [obj for obj in floors if "route" in obj]
    need = seconds * info["drain"] / 100 + sum(map(rules.floor_drain, route))
    if need * 1.1 > info["hp"] + heal:
        faults.append(f"stamina {info['hp']} + {heal:.0f} from heals does not cover {need:.0f} over {seconds:.0f} s")
    if info["type"] == 3:
        jumps = sum(1 for obj in floors if "route" in obj and word(obj) != "teleportend") - 1
        jumps += sum(1 for obj in floors if word(obj) == "spring")
        if jumps > info["target"] - 2:
            faults.append(f"{jumps} jumps leave no margin under the limit of {info['target']}")
    if info["type"] == 1 and info["chase"] > 0 and seconds > 0.9 * 10000 / info["chase"]:
        faults.append("the chaser catches up before the end")
    return faults


def first_stages(maps, infos):
    """{mechanic: (chapter, stage)} of the first campaign stage whose map (by day or night) shows it."""
    first = {}
    for info in infos:
        if info.get("endless"):
            continue
        place = (info["chapter"], info["stage"])
        for obj in objects_of(maps[info["map"]]):
            for mechanic in mechanics_of(obj):
                if mechanic not in first or place < first[mechanic]:
                    first[mechanic] = place
    return first


def check_gates(maps, infos, tables):
    """Each mechanic first shows in the stage that introduces it, by day, and never before."""
    faults = []
    first = first_stages(maps, infos)
    climbs = {}
    for info in infos:
        if info.get("endless"):
            continue
        nodes = route_nodes(maps[info["map"]], [])
        for a, b in zip(nodes, nodes[1:]):
            rise = b.obj["y"] - a.obj["y"]
            if word(a.obj) == "spring":
                continue
            for mechanic, seen in (("climb_up", rise > 100), ("go_down", rise < -100)):
                place = (info["chapter"], info["stage"])
                if seen and (mechanic not in climbs or place < climbs[mechanic]):
                    climbs[mechanic] = place
    first.update({k: min(v, first.get(k, v)) for k, v in climbs.items()})
    for mechanic, intro in tables.intro.items():
        seen = first.get(mechanic)
        if seen is None:
            faults.append(f"{mechanic} is never shown")
        elif seen < intro:
            faults.append(f"{mechanic} shows in {seen[0]}-{seen[1]}, before {intro[0]}-{intro[1]} introduces it")
        elif seen > intro and mechanic not in ("climb_up", "go_down"):
            faults.append(f"{mechanic} is introduced in {intro[0]}-{intro[1]} but first shows in {seen[0]}-{seen[1]}")
    return faults


def check_words(maps):
    """Every word of the grammar that changes play is used by some map."""
    used = set()
    for groups in maps.values():
        for obj in objects_of(groups):
            used |= rules.words_of(obj)
    return sorted(rules.EFFECT_WORDS - used)


# Difficulty ------------------------------------------------------------------------------------------------------

CHARGE_MS = 1000  # a full charge takes this long
SHARPEST_MS = 10  # windows narrower than this count as this wide
THREAT_BITS = 0.5  # what each bomb, enemy or hazard along a jump adds


def hold_window_ms(a, b, speed, top):
    """How many ms of holding land the hero on floor b from floor a: the charges up to top that bring him down
    within its box, for the worst spot he may stand at and the worst spot b may be at (the best, for a random
    split, where any piece will do)."""
    tolerance = b.width / 2 + 20 - 30  # his feet on its box, less a margin for a landing on its very edge

    def window(pa, pb):
        dx, dh = pb[0] - pa[0], pb[1] - pa[1]
        count, r = 0, 0.0
        while r <= top + 1e-9:
            found = jump.landing(r, dh, speed) if dh <= jump.safe_climb(r) else None
            if found and abs(found[0] - dx) <= tolerance:
                count += 1
            r += 0.01
        return count * 0.01 * CHARGE_MS

    pick = min if b.quantifier == "all" else max
    return min(pick(window(pa, pb) for arrive in b.arrive for pb in arrive) for leave in a.leave for pa in leave)


def course_difficulty(groups, info):
    """The precision a whole course asks for, in bits: each jump of the planned route asks for log2 of the charge
    time over the window of holding that lands it (a hand holding for a random time lands it once in 2^bits), and
    every bomb, enemy and hazard within its span adds half a bit. Springs and teleports ask for nothing beyond
    landing on them. A lap of a repeating course counts once."""
    nodes = route_nodes(groups, [])
    threats = sorted(obj["x"] for obj in groups.get("trap", []) if obj["type"] != "begin")
    bits = []
    top = rules.FULL_CHARGE
    for a, b in zip(nodes, nodes[1:]):
        if word(a.obj) in ("teleportstart", "spring"):
            bits.append(0.0)
        else:
            window = max(hold_window_ms(a, b, info["speed"], top), SHARPEST_MS)
            near = sum(1 for x in threats if a.obj["x"] <= x <= b.obj["x"] + b.width / 2)
            bits.append(math.log2(CHARGE_MS / window) + THREAT_BITS * near)
        top = rules.WEAK_CHARGE if word(b.obj) == "weak" else rules.FULL_CHARGE
    return sum(bits)
