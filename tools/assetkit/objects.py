"""Skeletons of course objects: floors, ground pieces and the goal, with a skin for each theme.

A floor's origin is the bottom-left corner of its box, and its box never changes between animations: the pictures
stay where they are, and "jump_perfect" and "jump_fail" make the floor vanish by fading its pictures out (the code
never hides a floor that the hero has left). Sparkles and glints stay inside the box.
"""
import random

SKIN_THEMES = ("forest", "wreck", "volcano", "wind_temple", "sky_temple")


def _c(alpha, colour="ffffff"):
    return f"{colour}{max(0, min(255, round(alpha * 255))):02x}"


class ObjectRig:
    def __init__(self, part_sizes):
        self.sizes = part_sizes
        self.bones = [{"name": "root"}]
        self.slots = []
        self.default = {}
        self.skins = {}
        self.animations = {}

    def picture(self, slot, part, x, y, setup=True, blend=None, size=None, skins=None):
        """A picture whose bottom-left corner sits at (x, y); `skins` maps a skin name to another part."""
        w, h = size or self.sizes[part]
        bone = slot
        self.bones.append({"name": bone, "parent": "root", "x": round(x + w / 2, 1), "y": round(y + h / 2, 1)})
        entry = {"name": slot, "bone": bone}
        if setup:
            entry["attachment"] = "a"
        if blend:
            entry["blend"] = blend
        self.slots.append(entry)
        self.default[slot] = {"a": {"region": part, "width": w, "height": h}}
        for skin, other in (skins or {}).items():
            self.skins.setdefault(skin, {})[slot] = {"a": {"region": other, "width": w, "height": h}}
        return slot

    def animation(self, name, duration, bones=None, slots=None):
        self.animations[name] = {"duration": duration, "bones": bones or {}, "slots": slots or {}}

    def document(self):
        return {"bones": self.bones, "slots": self.slots, "skins": {"default": self.default, **self.skins},
                "animations": self.animations}


def _fade(slots, names, keys):
    return {**slots, **{n: {"color": keys} for n in names}}


def _glints(rig, w, h, top, count, seed):
    """Sparkles that sit inside the floor's box, hidden until an animation lights them."""
    rng = random.Random(seed)
    names = []
    for i in range(count):
        x = rng.uniform(w * 0.15, w * 0.85)
        y = h - top - rng.uniform(10, 40)
        names.append(rig.picture(f"glint{i}", "sparkle", x - 15, y - 15, setup=False, blend="additive",
                                 size=(30, 30)))
    return names


def floor(rig, spec):
    """A floating floor, optionally with an overlay (its kind's mark) and a device (electric posts, a portal)."""
    w, h = spec["size"]
    top = spec.get("top", 18)
    base = spec["base"]
    skins = {theme: f"{base}_{theme}" for theme in SKIN_THEMES}
    pictures = [rig.picture("base", f"{base}_default", 0, spec.get("base_y", 0), size=spec.get("base_size"),
                            skins=skins)]
    if spec.get("overlay"):
        pictures.append(rig.picture("overlay", spec["overlay"], 0, spec.get("base_y", 0), size=spec.get("base_size")))
    if spec.get("device"):
        pictures.append(rig.picture("device", spec["device"], 0, 0))
    # The centre's glint, and sparkles for a perfect leap.
    base_h = spec.get("base_size", (w, h))[1]
    mark_y = base_h - spec.get("base_top", top) - max(30, base_h * 0.28) * 0.42 - 10
    mark = rig.picture("mark", "glow", w / 2 - 22, mark_y - 12, setup=False, blend="additive", size=(44, 24))
    glints = _glints(rig, w, h, top, 5, w)
    kind = spec.get("kind", "plain")
    idle_slots = {mark: {"attachment": [{"time": 0, "name": "a"}],
                         "color": [{"time": 0, "color": _c(0, "fff3a0"), "curve": "smooth"},
                                   {"time": 0.8, "color": _c(0.9, "fff3a0"), "curve": "smooth"},
                                   {"time": 1.6, "color": _c(0, "fff3a0")}]}}
    extra = {}
    if kind == "electric":
        arcs = []
        for i, y in enumerate((h * 0.45, h * 0.62)):
            arcs.append(rig.picture(f"arc{i}", "bolt", w / 2 - 20, y - (w - 40) / 2, setup=False, blend="additive",
                                    size=(40, w - 40)))
            rig.bones[-1]["rotation"] = 90
        flicker = [{"time": t, "color": _c(a, "a8f0ff")} for t, a in ((0, 1), (0.08, 0.2), (0.16, 1), (0.3, 0.5),
                                                                     (0.4, 1))]
        for i, arc in enumerate(arcs):
            idle_slots[arc] = {"attachment": [{"time": 0, "name": "a"}], "color": flicker}
            rig.bones[[b["name"] for b in rig.bones].index(arc)]["scaleX"] = 1 if i == 0 else -1
        extra["idle_2"] = (1.6, {})
    if kind in ("portal_in", "portal_out"):
        swirl = rig.picture("swirl", "glow", w / 2 - w * 0.24, h * 0.48 - h * 0.38, setup=False, blend="additive",
                            size=(w * 0.48, h * 0.76))
        colour = "8fd8ff" if kind == "portal_in" else "ff9fd0"
        idle_slots[swirl] = {"attachment": [{"time": 0, "name": "a"}],
                             "color": [{"time": 0, "color": _c(0.5, colour), "curve": "smooth"},
                                       {"time": 0.8, "color": _c(1, colour), "curve": "smooth"},
                                       {"time": 1.6, "color": _c(0.5, colour)}]}
    rig.animation("idle", 1.6, slots=idle_slots)
    names = [p for p in pictures]
    gone_perfect = [{"time": 0, "color": "ffffffff"}, {"time": 0.08, "color": "fff6c8ff"},
                    {"time": 0.45, "color": "fff6c800"}]
    gone_fail = [{"time": 0, "color": "ffffffff"}, {"time": 0.12, "color": "9a8a9aff"}, {"time": 0.5, "color": "5a4a5a00"}]
    sparkles = {}
    for i, g in enumerate(glints):
        t0 = 0.02 * i
        sparkles[g] = {"attachment": [{"time": 0, "name": None}, {"time": t0, "name": "a"}, {"time": t0 + 0.35,
                                                                                           "name": None}],
                       "color": [{"time": t0, "color": _c(1, "fff3a0")}, {"time": t0 + 0.35, "color": _c(0, "fff3a0")}]}
    hidden = {n: {"attachment": [{"time": 0, "name": None}]} for n in idle_slots if n not in names}
    rig.animation("jump_perfect", 0.5, slots={**hidden, **_fade({}, names, gone_perfect), **sparkles})
    rig.animation("jump_fail", 0.5, slots={**hidden, **_fade({}, names, gone_fail)})
    shake = [{"time": 0, "color": "ffffffff"}, {"time": 0.1, "color": "ffb0b0ff"}, {"time": 0.2, "color": "ffffffff"},
             {"time": 0.3, "color": "ffb0b0ff"}, {"time": 0.45, "color": "ffffffff"}]
    rig.animation("jump_ready", 0.45, slots=_fade({}, names, shake))
    ghost = [{"time": 0, "color": "ffffff59"}, {"time": 1.6, "color": "ffffff59"}]
    if kind == "electric":
        rig.animation("idle_2", 1.6, slots={mark: idle_slots[mark]})
    else:
        rig.animation("idle_2", 1.6, slots=_fade({}, names, ghost))
    warn = [{"time": t, "color": c} for t, c in ((0, "ffffffff"), (0.15, "ffffff70"), (0.3, "ffffffff"),
                                                 (0.45, "ffffff70"), (0.6, "ffffffff"))]
    warn_2 = [{"time": t, "color": c} for t, c in ((0, "ffffff59"), (0.15, "ffffffc0"), (0.3, "ffffff59"),
                                                   (0.45, "ffffffc0"), (0.6, "ffffff59"))]
    rig.animation("idle_ready", 0.6, slots=_fade({}, names, warn))
    rig.animation("idle_2_ready", 0.6, slots=_fade({}, names, warn_2))
    if kind == "sticky":
        rig.animation("idle_1", 0.6, slots=_fade({}, names, [{"time": 0, "color": "ffffffff"},
                                                             {"time": 0.6, "color": "ffe0c0ff"}]))
        rig.animation("idle_2", 0.6, slots=_fade({}, names, [{"time": 0, "color": "ffe0c0ff"},
                                                             {"time": 0.6, "color": "ffc0a0ff"}]))
    if kind == "spring":
        pad = "device"
        rig.animation("jump", 0.5, bones={pad: {"scale": [{"time": 0, "x": 1, "y": 1}, {"time": 0.08, "x": 1.15,
                                                                                         "y": 0.7},
                                                          {"time": 0.2, "x": 0.9, "y": 1.2}, {"time": 0.35, "x": 1.05,
                                                                                              "y": 0.95},
                                                          {"time": 0.5, "x": 1, "y": 1}]}})


def still(rig, spec):
    """Pictures that only stand there: ground pieces, decorations, the goal."""
    for i, piece in enumerate(spec["pictures"]):
        part = piece["part"]
        skins = {theme: f"{piece['skinned']}_{theme}" for theme in SKIN_THEMES} if piece.get("skinned") else None
        rig.picture(f"p{i}", part, *piece.get("at", (0, 0)), skins=skins)
    animations = spec.get("animations", ["idle"])
    for name in animations:
        rig.animation(name, 1.0)
    for name, slots in spec.get("shown", {}).items():
        # An animation that shows only some of the pictures: the others are hidden.
        keyed = {f"p{i}": {"attachment": [{"time": 0, "name": "a" if i in slots else None}]}
                 for i in range(len(spec["pictures"]))}
        rig.animation(name, 1.0, slots=keyed)


def creature(rig, spec):
    """An enemy or a boss: it breathes while idle, winds up behind a glow that warns of the blow, lunges red when
    it attacks, flinches white when hit and flies off fading when it escapes or dies. Small enemies stand on their
    left edge; bosses on their middle."""
    part = spec["part"]
    w, h = rig.sizes[part]
    x0 = 0 if spec.get("origin", "left") == "left" else -w / 2
    # The warning glow sits behind the body, hidden but while the creature winds up and strikes.
    warn = rig.picture("warn", "glow", x0 - w * 0.2, -h * 0.1, setup=False, blend="additive", size=(w * 1.4, h * 1.3))
    body = rig.picture("body", part, x0, 0, skins={name: part for name in spec.get("skins", [])})
    aim = spec.get("aim", -1)
    warn_colour = spec.get("warn", "ff5a3a")
    # A hook thrower's chain is drawn by copies of its skeleton, each showing one link or, at the end, the claw.
    chain = spec.get("chain")
    links = []
    if chain:
        for slot in ("link", "claw"):
            cw, ch = rig.sizes[chain[slot]]
            links.append(rig.picture(slot, chain[slot], -cw / 2, -ch / 2, setup=False))

    def scale(*keys):
        return [{"time": t, "x": x, "y": y, "curve": "smooth"} for t, x, y in keys]

    def move(*keys):
        return [{"time": t, "x": x, "y": y, "curve": "out"} for t, x, y in keys]

    def tint(*keys, glow=None):
        slots = {body: {"color": [{"time": t, "color": c} for t, c in keys]}}
        if glow:
            slots[warn] = {"attachment": [{"time": 0, "name": "a"}, {"time": glow[-1][0], "name": None}],
                           "color": [{"time": t, "color": _c(a, warn_colour), "curve": "smooth"} for t, a in glow]}
        else:
            slots[warn] = {"attachment": [{"time": 0, "name": None}]}
        return slots

    def animation(name, duration, bones, slots):
        rig.animation(name, duration, bones=bones, slots=slots)

    animation("idle", 1.2, {body: {"scale": scale((0, 1, 1), (0.6, 1.04, 0.96), (1.2, 1, 1)),
                                   "translate": move((0, 0, 0), (0.6, 0, 4), (1.2, 0, 0))}}, tint((0, "ffffffff")))
    # The wind-up: it rears back, crouches and trembles while the glow behind it pulses.
    ready = {body: {"translate": move((0, 0, 0), (0.15, -10 * aim, -4), (0.3, -7 * aim, -4), (0.45, -11 * aim, -4),
                                      (0.6, 0, 0)),
                    "scale": scale((0, 1, 1), (0.15, 1.1, 0.88), (0.45, 1.12, 0.86), (0.6, 1, 1)),
                    "rotate": [{"time": 0, "angle": 0, "curve": "smooth"}, {"time": 0.3, "angle": 8 * aim,
                                                                            "curve": "smooth"},
                               {"time": 0.6, "angle": 0}]}}
    warn_pulse = [(0, 0.35), (0.3, 0.95), (0.6, 0.35)]
    ready_slots = tint((0, "ffffffff"), (0.3, "ffb0a0ff"), (0.6, "ffffffff"), glow=warn_pulse)
    ready_slots[warn]["attachment"] = [{"time": 0, "name": "a"}]
    warn_bone = {warn: {"scale": scale((0, 0.9, 0.9), (0.3, 1.1, 1.1), (0.6, 0.9, 0.9))}}
    animation("attack_ready", 0.6, {**ready, **warn_bone}, ready_slots)
    # The blow: a short crouch under a flaring glow, then the lunge, the glow dying as it lands.
    # Enemies have shown "attack_ready" before they strike; bosses go straight to their attacks, so theirs wind up
    # for longer inside the same time.
    wind = 0.15 if x0 == 0 else 0.3
    lunge = {body: {"translate": move((0, 0, 0), (wind, -12 * aim, -3), (wind + 0.15, 50 * aim, 6), (0.6, 0, 0)),
                    "scale": scale((0, 1, 1), (wind, 1.12, 0.88), (wind + 0.15, 0.9, 1.1), (0.6, 1, 1))},
             warn: {"scale": scale((0, 0.9, 0.9), (wind, 1.2, 1.2), (wind + 0.25, 1.5, 1.5))}}
    flare = [(0, 0.5), (wind, 1), (wind + 0.25, 0)]
    for name in ("attack", "attack_1", "01_ready"):
        animation(name, 0.6, lunge, tint((0, "ffffffff"), (wind, "ffb0a0ff"), (wind + 0.1, "ff9090ff"),
                                         (0.6, "ffffffff"), glow=flare))
    run = {body: {"translate": move((0, 0, 0), (wind, -14 * aim, -3), (wind + 0.2, 120 * aim, 0), (0.9, 0, 0)),
                  "scale": scale((0, 1, 1), (wind, 1.12, 0.88), (wind + 0.2, 0.92, 1.08), (0.9, 1, 1))},
           warn: {"scale": scale((0, 0.9, 0.9), (wind, 1.2, 1.2), (wind + 0.25, 1.5, 1.5))}}
    animation("attack_2", 0.9, run, tint((0, "ffffffff"), (wind, "ffb0a0ff"), (wind + 0.1, "ff9090ff"),
                                         (0.6, "ffffffff"), glow=flare))
    # A leap on the spot: a crouch, a stretched rise, a squashed landing (the code moves the skeleton itself).
    leap = {body: {"translate": move((0, 0, 0), (0.08, 0, -4), (0.22, 0, 70), (0.4, 0, 0), (0.5, 0, 0)),
                   "scale": scale((0, 1, 1), (0.08, 1.12, 0.86), (0.22, 0.9, 1.12), (0.4, 1.15, 0.85), (0.5, 1, 1))}}
    animation("jump", 0.5, leap, tint((0, "ffffffff")))
    # What a thrower throws is a small spinning likeness of itself, with a streak behind it drawn by a second copy.
    spin = [{"time": 0, "angle": 0}, {"time": 0.2, "angle": 180 * aim}, {"time": 0.4, "angle": 360 * aim}]
    animation("knife", 0.4, {body: {"scale": scale((0, 0.35, 0.35)), "rotate": spin}}, tint((0, "ffffffff")))
    streak = {body: {"attachment": [{"time": 0, "name": None}]},
              warn: {"attachment": [{"time": 0, "name": "a"}],
                     "color": [{"time": 0, "color": _c(0.7, warn_colour), "curve": "smooth"},
                               {"time": 0.2, "color": _c(0.4, warn_colour), "curve": "smooth"},
                               {"time": 0.4, "color": _c(0.7, warn_colour)}]}}
    rig.animation("knife_tail", 0.4, bones={warn: {"scale": scale((0, 0.9, 0.3)),
                                                    "translate": move((0, -30 * aim, -h * 0.05))}}, slots=streak)
    for name, slot in zip(("hook_dot", "hook"), links):
        # Lying along the throw, toward the hero; the claw's blades point at him, hot with the same warning red.
        only = {s: {"attachment": [{"time": 0, "name": "a" if s == slot else None}]} for s in [warn, body, *links]}
        if name == "hook":
            only[slot]["color"] = [{"time": 0, "color": "ffffffff", "curve": "smooth"},
                                   {"time": 0.15, "color": "ffb0a0ff", "curve": "smooth"},
                                   {"time": 0.3, "color": "ffffffff"}]
        rig.animation(name, 0.3, bones={slot: {"rotate": [{"time": 0, "angle": -90 * aim}]}}, slots=only)
    hit = {body: {"translate": move((0, 0, 0), (0.05, 10, 0), (0.1, -10, 0), (0.2, 6, 0), (0.4, 0, 0))}}
    animation("damage", 0.4, hit, tint((0, "ffffffff"), (0.05, "ffffff80"), (0.1, "ffffffff"), (0.15, "ffffff80"),
                                       (0.4, "ffffffff")))
    animation("start", 1.0, {body: {"scale": scale((0, 0.2, 0.2), (0.4, 1.2, 1.2), (0.6, 0.95, 1.05), (1.0, 1, 1))}},
              tint((0, "ffffff00"), (0.3, "ffffffff")))
    gone = {body: {"translate": move((0, 0, 0), (0.6, -60 * aim, 220)), "rotate": [{"time": 0, "angle": 0},
                                                                                  {"time": 0.6, "angle": 90 * aim}]}}
    for name in ("escape", "disappear", "die"):
        slots = tint((0, "ffffffff"), (0.6, "ffffff00"))
        slots[body]["attachment"] = [{"time": 0.6, "name": None}]
        animation(name, 0.6, gone, slots)


def trap_enemy(rig, spec):
    """The enemies of the bonus games, centred on their middle: a low brute that walks in on the ground
    ("enemy_01"), a high brute that comes in on wings ("enemy_02"), a flyer that buzzes across ("enemy_03"), and
    the brutes' tumbles out when punched ("enemy_01_out", "enemy_02_out"). Each shows only its own pictures."""
    def centred(slot, part, x=0.0, y=0.0, setup=False, blend=None):
        w, h = rig.sizes[part]
        return rig.picture(slot, part, x - w / 2, y - h / 2, setup=setup, blend=blend)
    low = centred("low", spec["low"])
    hw, hh = rig.sizes[spec["high"]]
    wing_w, wing_h = rig.sizes[spec["wing"]]
    wing_back = centred("high_wing_back", spec["wing"], -hw * 0.3, hh * 0.3)
    high = centred("high", spec["high"])
    wing_front = centred("high_wing", spec["wing"], hw * 0.25, hh * 0.35)
    flyer = centred("flyer", spec["flyer"], setup=True)
    buzz = centred("buzz", "glow", 0, 0, blend="additive")
    looks = {"enemy_01": [low], "enemy_02": [wing_back, high, wing_front], "enemy_03": [buzz, flyer],
             "enemy_01_out": [low], "enemy_02_out": [wing_back, high, wing_front]}
    every = [low, wing_back, high, wing_front, flyer, buzz]

    def shown(names):
        return {slot: {"attachment": [{"time": 0, "name": "a" if slot in names else None}]} for slot in every}

    def smooth(*keys):
        return [{"time": t, "curve": "smooth", **values} for t, values in keys]
    walk = {low: {"translate": smooth((0, {"x": 0, "y": 0}), (0.25, {"x": 0, "y": 12}), (0.5, {"x": 0, "y": 0})),
                  "rotate": smooth((0, {"angle": -6}), (0.25, {"angle": 6}), (0.5, {"angle": -6}))}}
    flap = {wing_back: {"rotate": smooth((0, {"angle": 30}), (0.15, {"angle": -25}), (0.3, {"angle": 30}))},
            wing_front: {"rotate": smooth((0, {"angle": -30}), (0.15, {"angle": 25}), (0.3, {"angle": -30}))},
            high: {"translate": smooth((0, {"x": 0, "y": 0}), (0.15, {"x": 0, "y": 10}), (0.3, {"x": 0, "y": 0}))}}
    buzzing = {flyer: {"translate": smooth((0, {"x": 0, "y": -8}), (0.1, {"x": 0, "y": 8}), (0.2, {"x": 0, "y": -8}))},
               buzz: {"scale": smooth((0, {"x": 1.6, "y": 1.2}), (0.1, {"x": 2.0, "y": 1.5}), (0.2, {"x": 1.6, "y": 1.2}))}}
    rig.animation("enemy_01", 0.5, bones=walk, slots=shown(looks["enemy_01"]))
    rig.animation("enemy_02", 0.3, bones=flap, slots=shown(looks["enemy_02"]))
    rig.animation("enemy_03", 0.2, bones=buzzing, slots={**shown(looks["enemy_03"]),
                                                         buzz: {"color": [{"time": 0, "color": "ff9fd080"}],
                                                                "attachment": [{"time": 0, "name": "a"}]}})
    for name, parts in (("enemy_01_out", [low]), ("enemy_02_out", [wing_back, high, wing_front])):
        tumble = {p: {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": -540}]} for p in parts}
        white = {p: {"color": [{"time": 0, "color": "ffffffff"}, {"time": 0.05, "color": "ff8080ff"},
                                {"time": 0.5, "color": "ffffff80"}]} for p in parts}
        slots = shown(looks[name])
        for p in parts:
            slots[p] = {**slots[p], **white[p]}
        rig.animation(name, 0.5, bones=tumble, slots=slots)
    del wing_w, wing_h


BUILDERS = {"floor": floor, "still": still, "creature": creature, "trap_enemy": trap_enemy}


def build(spec, part_sizes):
    rig = ObjectRig(part_sizes)
    BUILDERS[spec.get("type", "floor")](rig, spec)
    return rig.document()

