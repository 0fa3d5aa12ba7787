"""The characters of the package, made from the recipes in assets/characters/: heroes in their costumes, the head
marker of the campaign map, fairies, armours, the beasts of the transformation forms, and the icons of the first
three.

One rig serves every hero: a hero's recipe picks the parts that its slots show, scales its body and head and gives
its colours; a costume adds what the hero wears. Armours are skins of the hero skeletons (held in the hand) and of
the armour display skeleton.
"""
import json
import math
from pathlib import Path

from . import pictures
from .errors import BuildError
from .parts import load_parts, shift
from .rig import Atlas, attachment, keep_known, pose_svg, skeleton_json

KIND = "characters"
ICON_SIZE = 128


class Sources:
    """The recipes and part drawings of one source tree, read once per step."""

    def __init__(self, folder):
        self.folder = Path(folder)
        self.parts = load_parts(self.part_files(self.folder))
        self.dragon = self.read("dragon.rig.json")
        self.fairy = self.read("fairy.rig.json")
        self.heroes = self.read("heroes.json")
        self.armours = self.read("armours.json")
        self.fairies = self.read("fairies.json")
        self.beast = self.read("beast.rig.json")
        self.beasts = self.read("beasts.json")

    @staticmethod
    def part_files(folder):
        return sorted((Path(folder) / "parts").glob("*.svg"))

    def read(self, name):
        return pictures.read_json(self.folder / name)

    def part(self, source, name):
        if name not in self.parts:
            raise BuildError(source, f"no part drawing named {name!r}")
        return self.parts[name]


def plan(assets, step):
    """The steps that make the characters, or none when assets/characters/ is absent."""
    folder = assets / "characters"
    if not (folder / "heroes.json").exists():
        return []
    sources = [folder / n for n in ("dragon.rig.json", "fairy.rig.json", "heroes.json", "armours.json",
                                    "fairies.json", "beast.rig.json", "beasts.json")] + Sources.part_files(folder)
    heroes = pictures.read_json(folder / "heroes.json")["heroes"]
    steps = []
    for name, hero in heroes.items():
        files = [costume_file(name, c) for c in hero["costumes"]]
        outputs = [f"{f}.json" for f in files] + [f"{f}.atlas" for f in files] + [f"spine_card/{name}.png"]
        steps.append(step(KIND, sources, outputs, what="hero", name=name, folder=str(folder)))
    pets = pictures.read_json(folder / "fairies.json")["fairies"]
    steps.append(step(KIND, sources, [f"spine_card/pet_{i + 1:02d}.json" for i in range(len(pets))] +
                      ["spine_card/pet_unknown.json", "spine_card/pet.atlas", "spine_card/pet.png"],
                      what="fairies", folder=str(folder)))
    steps.append(step(KIND, sources, ["spine_card/armor.json", "spine_card/armor.atlas", "spine_card/armor.png"],
                      what="armours", folder=str(folder)))
    beasts = pictures.read_json(folder / "beasts.json")["beasts"]
    steps.append(step(KIND, sources, [f"spine_card/trans_{name}.json" for name in beasts] +
                      [f"{BEAST_TEXTURE}.atlas", f"{BEAST_TEXTURE}.png"], what="beasts", folder=str(folder)))
    steps.append(step(KIND, sources, ["spine_card/dragon_head.json", "spine_card/dragon_location.json",
                                      "spine_card/dragon_head.atlas", "spine_card/dragon_head.png"],
                      what="heads", folder=str(folder)))
    for what, sheet in (("dragon_icons", "icon_dragon_plist"), ("fairy_icons", "icon_fairy_plist"),
                        ("armour_icons", "icon_weapon_plist")):
        steps.append(step(KIND, sources, [f"{sheet}.plist", f"{sheet}.png"], what=what, folder=str(folder)))
    return steps


def run(params, outputs, write):
    """Makes the files of one step; `write(name, bytes)` stores a package file."""
    sources = Sources(params["folder"])
    made = BUILDERS[params["what"]](sources, params)
    missing = set(outputs) - set(made)
    if missing:
        raise BuildError(sources.folder, f"the {params['what']} step made no {', '.join(sorted(missing))}")
    for name in outputs:
        write(name, made[name])


def costume_file(name, costume):
    return f"spine_card/{name}_{costume}" if costume else f"spine_card/{name}"


# Assembly of one skeleton from a rig.

def assemble(source, sources, rig, chosen, colours, atlas, far=None, body=(1, 1), head=1.0):
    """(bones, slots, default skin) of a character: each slot shows the part chosen for its name or its role."""
    scale = rig.get("scale", 1)
    sx, sy = body
    anchors = {}
    for part_name in chosen.values():
        anchors.update(rig.get("anchors", {}).get(part_name or "", {}))
    bones, heights = [], {}
    for spec in rig["bones"]:
        x, y = anchors.get(spec["name"], (spec.get("x", 0), spec.get("y", 0)))
        if spec.get("body"):
            x, y = x * sx, y * sy
        parent = spec.get("parent")
        if spec.get("ground"):
            y -= heights[parent]  # given as the height above the feet
        heights[spec["name"]] = heights.get(parent, 0) + y
        bone = {"name": spec["name"]}
        if parent:
            bone["parent"] = parent
        for key, value in (("x", x * scale), ("y", y * scale), ("rotation", spec.get("rotation", 0))):
            if value:
                bone[key] = round(value, 2)
        factor = head if spec.get("head") else 1
        if spec.get("scaleX", 1) * factor != 1:
            bone["scaleX"] = spec.get("scaleX", 1) * factor
        if spec.get("scaleY", 1) * factor != 1:
            bone["scaleY"] = spec.get("scaleY", 1) * factor
        bones.append(bone)
    slots, skin = [], {}
    for spec in rig["slots"]:
        part_name = chosen[spec["name"]] if spec["name"] in chosen else chosen.get(spec["role"])
        if not part_name:
            continue
        palette = far if spec.get("far") and far else colours
        stretch = (sx, sy) if spec.get("stretch") else (1, 1)
        at = [v * scale for v in spec.get("at", (0, 0))]
        entries = {}
        for name, shown in [(spec["name"], part_name)] + sorted(spec.get("extra", {}).items()):
            part = sources.part(source, shown)
            region, size = atlas.add(part, palette, stretch[0] * scale, stretch[1] * scale)
            entries[name] = attachment(part, region, size, at=at)
        slot = {"name": spec["name"], "bone": spec["bone"], "attachment": spec["name"]}
        if spec.get("blend"):
            slot["blend"] = spec["blend"]
        slots.append(slot)
        skin[spec["name"]] = entries
    return bones, slots, skin


def far_colours(colours):
    """The colours of limbs on the far side: a little darker, as if in the body's shade."""
    return {key: shift(value, -0.16) for key, value in colours.items()}


# Heroes.

def hero_costumes(sources, name):
    """[(costume name, chosen parts, colours)] of one hero; each costume also wears what the one before it wore."""
    data = sources.heroes
    hero = data["heroes"][name]
    worn_parts, worn_colours = {}, {}
    out = []
    for costume, adds in hero["costumes"].items():
        worn_parts.update(adds.get("parts", {}))
        worn_colours.update(adds.get("colours", {}))
        chosen = {**data["defaults"]["parts"], **hero.get("parts", {}), **worn_parts}
        colours = {**data["defaults"]["colours"], **hero.get("colours", {}), **worn_colours}
        out.append((costume, chosen, colours))
    return hero, out


def hero_skeleton(sources, name, costume, chosen, colours, atlas):
    source = sources.folder / "heroes.json"
    hero = sources.heroes["heroes"][name]
    chosen = {**chosen, "weapon": "blank"}
    bones, slots, default = assemble(source, sources, sources.dragon, chosen, colours, atlas,
                                     far=far_colours(colours), body=hero.get("body", (1, 1)),
                                     head=hero.get("head", 1))
    skins = {"default": default}
    for skin, armour in sources.armours["armours"].items():
        kind = sources.armours["types"][armour["type"]]
        part = sources.part(sources.folder / "armours.json", armour["type"])
        region, size = atlas.add(part, armour["colours"], kind["on_hero"], kind["on_hero"])
        skins[skin] = {"weapon": {"weapon": attachment(part, region, size, rotation=kind["hold"])}}
    animations = keep_known(sources.dragon["animations"], {b["name"] for b in bones}, {s["name"] for s in slots})
    return {"bones": bones, "slots": slots, "skins": skins, "animations": animations}


def build_hero(sources, params):
    name = params["name"]
    atlas = Atlas(f"spine_card/{name}.png")
    _, costumes = hero_costumes(sources, name)
    made = {}
    files = []
    for costume, chosen, colours in costumes:
        file = costume_file(name, costume)
        files.append(file)
        made[f"{file}.json"] = skeleton_json(hero_skeleton(sources, name, costume, chosen, colours, atlas))
    atlas_json, made[atlas.texture] = atlas.render(sources.folder / "heroes.json")
    for file in files:
        made[f"{file}.atlas"] = atlas_json
    return made


# The head marker of the campaign map: one skin for each costume of each hero.

HEAD_SLOTS = ("horn_back", "crest", "horn_front", "head", "eye", "mouth", "hat")


def head_animations():
    def key(t, **values):
        return {"time": t, **values}
    blink = {"eye": {"attachment": [key(0, name="eye"), key(1.3, name="eye_closed"), key(1.42, name="eye")]}}
    return {
        "idle": {"duration": 1.6, "bones": {"bob": {"translate": [key(0, curve="smooth"), key(0.8, y=6, curve="smooth"),
                                                                 key(1.6)]}}, "slots": blink},
        "move": {"duration": 0.4, "bones": {"bob": {
            "translate": [key(0, curve="out"), key(0.2, y=16, curve="in"), key(0.4)],
            "scale": [key(0, x=1.1, y=0.9), key(0.1, x=0.95, y=1.05), key(0.35, x=1, y=1), key(0.4, x=1.1, y=0.9)]}},
            "slots": {"eye": {"attachment": [key(0, name="eye")]}}},
        # The stage map's walk: a hop off, the glide, and the landing.
        "move_1": {"duration": 0.2, "bones": {"bob": {"translate": [key(0, curve="out"), key(0.2, y=16)],
                                                       "scale": [key(0, x=1.1, y=0.9), key(0.2, x=0.95, y=1.05)]}}},
        "move_2": {"duration": 0.5, "bones": {"bob": {"translate": [key(0, y=16, curve="smooth"), key(0.25, y=22,
                                                                                                   curve="smooth"),
                                                                    key(0.5, y=16)]}}},
        "move_3": {"duration": 0.2, "bones": {"bob": {"translate": [key(0, y=16, curve="in"), key(0.2)],
                                                       "scale": [key(0, x=0.95, y=1.05), key(0.2, x=1.1, y=0.9)]}}},
        "icon": {"duration": 2.4, "bones": {"bob": {"rotate": [key(0, angle=0, curve="smooth"),
                                                              key(1.2, angle=4, curve="smooth"),
                                                              key(2.4, angle=0)]}},
                 "slots": {"eye": {"attachment": [key(0, name="eye"), key(2.0, name="eye_closed"),
                                                  key(2.12, name="eye")]}}},
    }


def build_heads(sources, params):
    source = sources.folder / "heroes.json"
    atlas = Atlas("spine_card/dragon_head.png")
    rig = sources.dragon
    keep = {"head"} | {b["name"] for b in rig["bones"] if b.get("parent") == "head"}
    head_rig = {"bones": [{"name": "root"}, {"name": "bob", "parent": "root"},
                          {"name": "head", "parent": "bob", "scaleX": 0.62, "scaleY": 0.62}] +
                         [b for b in rig["bones"] if b.get("parent") == "head"],
                "slots": [s for s in rig["slots"] if s["name"] in HEAD_SLOTS], "anchors": rig.get("anchors", {})}
    skins = {}
    slots = None
    blank = sources.part(source, "blank")
    blank_region, blank_size = atlas.add(blank, {})
    for name in sources.heroes["heroes"]:
        _, costumes = hero_costumes(sources, name)
        for costume, chosen, colours in costumes:
            bones, used, skin = assemble(source, sources, head_rig, chosen, colours, atlas,
                                         far=far_colours(colours))
            for slot in HEAD_SLOTS:
                skin.setdefault(slot, {slot: attachment(blank, blank_region, blank_size)})
            skins[f"{name}_{costume}" if costume else name] = skin
            slots = slots or used
    all_slots = [{"name": s["name"], "bone": s["bone"], "attachment": s["name"]} for s in head_rig["slots"]]
    first = next(iter(skins.values()))
    head = {"bones": bones, "slots": all_slots, "skins": {"default": first, **skins}, "animations": head_animations()}
    arrow = sources.part(source, "arrow")
    region, size = atlas.add(arrow, {"metal": "#ffd84a"})
    step_keys = [{"time": 0, "x": 0, "curve": "smooth"}, {"time": 0.35, "x": 14, "curve": "smooth"}, {"time": 0.7}]
    location = {
        "bones": [{"name": "root"}, {"name": "arrow", "parent": "root"}],
        "slots": [{"name": "arrow", "bone": "arrow", "attachment": "arrow"}],
        "skins": {"default": {"arrow": {"arrow": attachment(arrow, region, size)}}},
        "animations": {
            "right": {"duration": 0.7, "bones": {"arrow": {"translate": step_keys}}},
            "left": {"duration": 0.7, "bones": {"arrow": {
                "translate": [{**k, "x": -k.get("x", 0)} for k in step_keys], "scale": [{"time": 0, "x": -1, "y": 1}]}}},
        }}
    atlas_json, png = atlas.render(source)
    return {"spine_card/dragon_head.json": skeleton_json(head), "spine_card/dragon_location.json":
            skeleton_json(location), "spine_card/dragon_head.atlas": atlas_json, "spine_card/dragon_head.png": png}


# Fairies.

def fairy_skeleton(sources, fairy, atlas):
    source = sources.folder / "fairies.json"
    chosen = {"body": fairy["body"], "eyes": fairy.get("eyes"), "wings": fairy["wings"], "hat": fairy.get("hat"),
              "glow": "fglow"}
    colours = {"cheek": "#ff9fb0", **fairy["colours"]}
    bones, slots, default = assemble(source, sources, sources.fairy, chosen, colours, atlas)
    animations = keep_known(sources.fairy["animations"], {b["name"] for b in bones}, {s["name"] for s in slots})
    for animation in animations.values():
        if "eyes" not in default:
            animation["slots"].pop("eyes", None)
    return {"bones": bones, "slots": slots, "skins": {"default": default}, "animations": animations}


def build_fairies(sources, params):
    atlas = Atlas("spine_card/pet.png")
    made = {}
    for index, fairy in enumerate(sources.fairies["fairies"]):
        made[f"spine_card/pet_{index + 1:02d}.json"] = skeleton_json(fairy_skeleton(sources, fairy, atlas))
    made["spine_card/pet_unknown.json"] = skeleton_json(fairy_skeleton(sources, sources.fairies["unknown"], atlas))
    made["spine_card/pet.atlas"], made["spine_card/pet.png"] = atlas.render(sources.folder / "fairies.json")
    return made


# The beasts of the transformation forms: one rig, each beast its parts and colours, all on one texture.

BEAST_TEXTURE = "spine_card/trans_form"


def build_beasts(sources, params):
    source = sources.folder / "beasts.json"
    atlas = Atlas(f"{BEAST_TEXTURE}.png")
    made = {}
    for name, beast in sources.beasts["beasts"].items():
        colours = beast["colours"]
        bones, slots, default = assemble(source, sources, sources.beast, beast["parts"], colours, atlas,
                                         far=far_colours(colours))
        animations = keep_known(sources.beast["animations"], {b["name"] for b in bones}, {s["name"] for s in slots})
        made[f"spine_card/trans_{name}.json"] = skeleton_json(
            {"bones": bones, "slots": slots, "skins": {"default": default}, "animations": animations})
    made[f"{BEAST_TEXTURE}.atlas"], made[f"{BEAST_TEXTURE}.png"] = atlas.render(source)
    return made


# Armours on show: the shop's display skeleton, one skin for each armour.

def display_scale(part):
    return round(120 / max(part.width, part.height), 3)


def armour_skeleton(sources, atlas):
    source = sources.folder / "armours.json"
    data = sources.armours
    blank = sources.part(source, "blank")
    blank_entry = attachment(blank, *atlas.add(blank, {}))
    sparkle = sources.part(source, "sparkle")
    skins = {}
    for skin, armour in data["armours"].items():
        part = sources.part(source, armour["type"])
        scale = display_scale(part)
        region, size = atlas.add(part, armour["colours"], scale, scale)
        grade = data["grades"][armour["grade"]]
        entry = attachment(part, region, size, rotation=data["types"][armour["type"]]["hold"])
        entry["x"], entry["y"] = 0, 0  # on show the picture is centred, not held by its grip
        aura = blank_entry
        if grade["glow"]:
            aura = attachment(sources.part(source, "aura"), *atlas.add(sources.part(source, "aura"),
                                                                        {"glow": grade["glow"]}))
        sparks = [blank_entry, blank_entry]
        for i in range(grade["sparkles"]):
            sparks[i] = attachment(sparkle, *atlas.add(sparkle, {}), at=((44, 40), (-40, -30))[i])
        skins[skin] = {"aura": {"aura": aura}, "item": {"item": entry}, "spark_1": {"spark_1": sparks[0]},
                       "spark_2": {"spark_2": sparks[1]}}

    def key(t, **values):
        return {"time": t, **values}

    def show(duration, rise, turn):
        half = duration / 2
        return {"duration": duration, "bones": {
            "float": {"translate": [key(0, curve="smooth"), key(half, y=rise, curve="smooth"), key(duration)]},
            "item": {"rotate": [key(0, angle=-turn, curve="smooth"), key(half, angle=turn, curve="smooth"),
                                key(duration, angle=-turn)]},
            "aura": {"scale": [key(0, x=0.92, y=0.92, curve="smooth"), key(half, x=1.06, y=1.06, curve="smooth"),
                               key(duration, x=0.92, y=0.92)]}},
            "slots": {"spark_1": {"color": [key(0, color="ffffff00"), key(half, color="ffffffff"),
                                            key(duration, color="ffffff00")]},
                      "spark_2": {"color": [key(0, color="ffffffff"), key(half, color="ffffff00"),
                                            key(duration, color="ffffffff")]}}}
    return {
        "bones": [{"name": "root"}, {"name": "float", "parent": "root"}, {"name": "aura", "parent": "float"},
                  {"name": "item", "parent": "float"}],
        "slots": [{"name": "aura", "bone": "aura", "attachment": "aura", "blend": "additive"},
                  {"name": "item", "bone": "item", "attachment": "item"},
                  {"name": "spark_1", "bone": "float", "attachment": "spark_1", "blend": "additive"},
                  {"name": "spark_2", "bone": "float", "attachment": "spark_2", "blend": "additive"}],
        "skins": {"default": skins["armor_short_sword_00"], **skins},
        "animations": {"idle": show(2.0, 8, 5), "list": show(1.6, 4, 3)}}


def build_armours(sources, params):
    atlas = Atlas("spine_card/armor.png")
    skeleton = armour_skeleton(sources, atlas)
    atlas_json, png = atlas.render(sources.folder / "armours.json")
    return {"spine_card/armor.json": skeleton_json(skeleton), "spine_card/armor.atlas": atlas_json,
            "spine_card/armor.png": png}


# Icons: the setup pose of each character, fitted into a square cell of a sprite sheet.

def icon_sheet(source, sheet, cells):
    """(sheet JSON, texture) of `cells` [(frame name, skeleton, skin, atlas)]."""
    pitch = ICON_SIZE + 4

    def sides(columns):
        return _power_of_two(columns * pitch), _power_of_two(math.ceil(len(cells) / columns) * pitch)
    # The number of columns that gives the smallest texture, the squarer on a tie.
    columns = min(range(1, len(cells) + 1), key=lambda c: (sides(c)[0] * sides(c)[1], max(sides(c)), c))
    width, height = sides(columns)
    body, frames = [], {}
    for index, (name, skeleton, skin, atlas) in enumerate(cells):
        x, y = 2 + index % columns * pitch, 2 + index // columns * pitch

        def picture(region, w, h, atlas=atlas, index=index):
            return atlas.picture(region, w, h, ident=f"i{index}-{region}")
        markup, (left, top, right, bottom) = pose_svg(skeleton, picture, skin=skin)
        fit = min((ICON_SIZE - 8) / max(right - left, 1), (ICON_SIZE - 8) / max(bottom - top, 1), 1.2)
        dx = x + ICON_SIZE / 2 - (left + right) / 2 * fit
        dy = y + ICON_SIZE / 2 - (top + bottom) / 2 * fit
        body.append(f'<svg x="{x}" y="{y}" width="{ICON_SIZE}" height="{ICON_SIZE}" overflow="hidden">'
                    f'<g transform="translate({dx - x:.2f} {dy - y:.2f}) scale({fit:.4f})">{markup}</g></svg>')
        frames[name] = {"rect": [x, y, ICON_SIZE, ICON_SIZE]}
    svg = f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}">{"".join(body)}</svg>'
    png = pictures.render(f"{source} ({sheet})", svg)
    lines = [f" {json.dumps(n)}: {json.dumps(frames[n])}" for n in sorted(frames)]
    text = (f'{{"texture": "{sheet}.png", "size": [{width}, {height}],\n"frames": {{\n' + ",\n".join(lines) +
            "\n}}\n")
    return {f"{sheet}.plist": text.encode(), f"{sheet}.png": png}


def _power_of_two(n):
    size = 1
    while size < n:
        size *= 2
    return size


def build_dragon_icons(sources, params):
    """res/d_icon_NN.png: hero row r in costume k (0..2) is icon 3r + k + 1."""
    cells = []
    names = [n for n in sources.heroes["heroes"] if n.startswith("dragon_")]
    for row, name in enumerate(names):
        atlas = Atlas(name)
        _, costumes = hero_costumes(sources, name)
        for index, (costume, chosen, colours) in enumerate(costumes[:3]):
            skeleton = hero_skeleton(sources, name, costume, chosen, colours, atlas)
            cells.append((f"res/d_icon_{row * 3 + index + 1:02d}.png", skeleton, None, atlas))
    return icon_sheet(sources.folder / "heroes.json", "icon_dragon_plist", cells)


def build_fairy_icons(sources, params):
    atlas = Atlas("fairies")
    cells = [(f"res/f_icon_{i + 1:02d}.png", fairy_skeleton(sources, fairy, atlas), None, atlas)
             for i, fairy in enumerate(sources.fairies["fairies"])]
    return icon_sheet(sources.folder / "fairies.json", "icon_fairy_plist", cells)


def build_armour_icons(sources, params):
    """res/w_icon_NN.png: the armour of weapon row NN - 1, in the order of armours.json."""
    atlas = Atlas("armours")
    skeleton = armour_skeleton(sources, atlas)
    skins = [s for s in sources.armours["armours"] if s != "armor_short_sword_00"]
    cells = [(f"res/w_icon_{i + 1:02d}.png", skeleton, skin, atlas) for i, skin in enumerate(skins)]
    return icon_sheet(sources.folder / "armours.json", "icon_weapon_plist", cells)


BUILDERS = {"hero": build_hero, "heads": build_heads, "fairies": build_fairies, "armours": build_armours,
            "beasts": build_beasts,
            "dragon_icons": build_dragon_icons, "fairy_icons": build_fairy_icons,
            "armour_icons": build_armour_icons}
