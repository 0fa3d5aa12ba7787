"""What a course map means to the play layer, as far as the composer and the checks need it: floor sizes, the words of
an object's type, the spots a floor can stand at (split pieces, moving floors), and when one spot can be reached
from another.

The composer and the checks place a floor by the middle of its top edge, y up, which is where the hero lands on it.
The map holds the floor's origin instead, the bottom-left corner of its box: `to_map` and `from_map` convert.
"""
from . import jump

FLOOR_GROUPS = ("floor1", "floor2", "floor3")
GROUPS = ("ground", "floor1", "floor2", "floor3", "gold", "trap", "point", "suri", "item")

# The three floor sizes by group: the smallest floors are drawn in floor1, the largest in floor3.
SMALLEST, SMALL, LARGE = FLOOR_GROUPS
# Width and height in px of the box of each floor look. Floors of a special kind have a look of their own whatever
# their group.
BOX = {"floor1": (170, 120), "floor2": (260, 140), "floor3": (360, 160)}
WIDTH = {group: size[0] for group, size in BOX.items()}
SPECIAL_BOX = {"sticky": (260, 140), "conveyor": (260, 140), "electric": (260, 170), "electricswitch": (170, 170),
               "teleportstart": (260, 170), "teleportend": (260, 170), "spring": (170, 170)}
SPRING_WIDTH = SPECIAL_BOX["spring"][0]
LAND_SHARE = 0.45  # a planned landing falls within this share of the half width from the centre
CHARGE_STEP = 0.02
FULL_CHARGE = 0.95  # the most the checks assume of a player's charge
WEAK_CHARGE = 0.7  # a weak floor drops the hero before a longer charge ends

# What a floor of the good line takes from the hero's stamina beyond the steady drain: a poison floor poisons him for
# this many ticks of its number; an electric floor takes its number every 0.2 s he stands on it, and he stands on it
# about 2.4 s to land, charge and let go.
POISON_TICKS = 3
ELECTRIC_TICKS = 12

# Words that decide what an object is; the whole first token of the type.
FLOOR_WORDS = {"sticky", "conveyor", "electric", "electricswitch", "teleportstart", "teleportend", "spring", "weak",
               "mendw", "cendw", "t", "tr", "poison"}
SPLIT_WORDS = {"boss": (2, 0), "boss2": (2, 0), "boss3": (3, 0), "boss2move": (2, 1), "boss2move_v": (2, 2),
               "boss2move_h": (2, 3), "boss2move_c": (2, 4), "boss3move": (3, 1), "boss3move_v": (3, 2),
               "boss3move_h": (3, 3), "boss3move_c": (3, 4), "rand2": (2, 0), "rand3": (3, 0),
               "rand2move": (2, 1), "rand3move": (3, 1)}
ENEMY_WORDS = {"small", "medium", "large", "strong_small", "strong_medium", "multi_large", "rock_wizard", "shadow",
               "hook", "electric_fan", "air_large", "self_boom"}
ITEM_WORDS = {"random", "trans", "stamina", "staminapoint", "friend", "peach", "starcoin", "coincharm", "jellyparty"}
HAZARD_WORDS = {"smog", "hold"}
MOVE_WORDS = {"mend": "mend", "mendw": "mend", "pmend": "mend", "cend": "cend", "cendw": "cend", "pcend": "cend"}
GROUND_WORDS = {"front", "body1", "body2", "body3", "behind"}

# Every word of the grammar that changes play. "boss5color" changes nothing, and "boss_death" kills the hero as it
# scrolls past whatever he does, so no course that can be won carries it.
EFFECT_WORDS = (FLOOR_WORDS | set(SPLIT_WORDS) | ENEMY_WORDS | ITEM_WORDS | HAZARD_WORDS | set(MOVE_WORDS)
                | {"d", "poisonboom"} | {f"{w}{s}" for w in GROUND_WORDS for s in ("", "_b", "_f")})


def tokens(text):
    return text.split("-") if len(text) > 1 else [text]


def number(parts, index, cast=int):
    try:
        return cast(parts[index])
    except (IndexError, ValueError):
        return 0


def floor_drain(obj):
    """The stamina that landing on this floor costs a hero who leaves it as soon as he can."""
    parts = tokens(obj["type"])
    if parts[0] == "poison":
        return POISON_TICKS * number(parts, 1)
    if parts[0] == "electric":
        return ELECTRIC_TICKS * number(parts, 1)
    return 0


def words_of(obj):
    """The grammar words an object uses: its first token, the move word, "l" of a backward belt."""
    parts = tokens(obj["type"])
    found = {parts[0]}
    if obj["group"] == "trap" and parts[0] == "d" and len(parts) > 1:
        found.add(parts[1])
    return found


def box_of(obj):
    """Width and height of the box of a floor-group object; (0, 0) for other groups."""
    special = SPECIAL_BOX.get(tokens(obj["type"])[0])
    if special and obj["group"] in FLOOR_GROUPS:
        return special
    return BOX.get(obj["group"], (0, 0))


def width_of(obj):
    return box_of(obj)[0]


def to_map(obj):
    """The map point of an object placed by the middle of its top edge: its box's bottom-left corner."""
    width, height = box_of(obj)
    return obj["x"] - width // 2, obj["y"] - height


def from_map(obj):
    """The middle of the top edge of an object whose map point is (obj x, obj y)."""
    width, height = box_of(obj)
    return obj["x"] + width // 2, obj["y"] + height


def split_pieces(x, y, count, pattern):
    """The pieces a floor splits into, each as the positions it passes through (a still piece has one). Random
    offsets are taken at their middle; a moving pattern picked at random (1) yields the pieces of all three."""
    r = 90
    if pattern == 1:
        return [p for m in (2, 3, 4) for p in split_pieces(x, y, count, m)]
    if count == 2:
        table = {0: [[(x + 150, y + 100 + r)], [(x, y - 100 - r)]],
                 2: [[(x + 150, y + 150), (x + 150, y), (x + 150, y - 150)],
                     [(x - 150, y - 150), (x - 150, y), (x - 150, y + 150)]],
                 3: [[(x + 150, y + 150), (x - 50, y + 150), (x - 250, y + 150)],
                     [(x - 150, y - 150), (x + 50, y - 150), (x + 250, y - 150)]],
                 4: [[(x + 200, y), (x, y + 150), (x - 200, y), (x, y - 150)],
                     [(x - 200, y), (x, y - 150), (x + 200, y), (x, y + 150)]]}
    else:
        table = {0: [[(x + 200, y + 130 + r)], [(x, y)], [(x - 200, y - 130 - r)]],
                 2: [[(x + 300, y + 200), (x + 300, y + 50), (x + 300, y - 100)],
                     [(x, y - 150), (x, y), (x, y + 150)],
                     [(x - 300, y + 200), (x - 300, y + 50), (x - 300, y - 100)]],
                 3: [[(x - 170, y + 250), (x + 80, y + 250), (x + 330, y + 250)],
                     [(x + 200, y), (x - 50, y), (x - 300, y)],
                     [(x - 330, y - 250), (x - 80, y - 250), (x + 170, y - 250)]],
                 4: [[(x - 300, y), (x, y + 225), (x + 300, y), (x, y - 225)],
                     [(x + 150, y + 260), (x + 300, y), (x - 150, y - 260), (x - 300, y)],
                     [(x + 150, y - 260), (x - 300, y), (x - 150, y + 260), (x + 300, y)]]}
    return table[pattern]


def mover_path(begin, end, word, steps=5):
    """The positions a moving floor passes through: from its group's begin point to its own position and back
    ("mend"), or on a bobbing arc of that width ("cend")."""
    (bx, by), (ox, oy) = begin, end
    dx, dy = ox - bx, oy - by
    if word == "mend":
        return [(bx + dx * i / (steps - 1), by + dy * i / (steps - 1)) for i in range(steps)]
    lift = abs(dx) * 0.375
    return [(bx + dx * i / (steps - 1), by + lift * (1 - abs(2 * i / (steps - 1) - 1)) * (1 if i else 0))
            for i in range(steps)] + [(bx + dx * 0.5, by - lift)]


def reachable(a, b, width, speed, top_charge=FULL_CHARGE):
    """Whether some charge up to top_charge carries the hero from spot a onto the middle of a floor of the given
    width at spot b."""
    dx, dh = b[0] - a[0], b[1] - a[1]
    tolerance = LAND_SHARE * width / 2
    r = 0.0
    while r <= top_charge + 1e-9:
        if dh <= jump.safe_climb(r):
            found = jump.landing(r, dh, speed)
            if found and abs(found[0] - dx) <= tolerance:
                return True
        r += CHARGE_STEP
    return False


def spring_reachable(a, b, width, power, speed):
    """Whether a spring at a, touched anywhere on its middle part, throws the hero onto the floor at b."""
    dh = b[1] - a[1]
    found = jump.landing(0, dh, speed, spring=power)
    if not found:
        return False
    tolerance = LAND_SHARE * width / 2
    return all(abs(a[0] + offset + found[0] - b[0]) <= tolerance for offset in (-40, 0, 40))
