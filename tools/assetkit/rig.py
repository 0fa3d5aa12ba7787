"""Skeletons from rigs: atlases of part drawings, skeleton files, and poses drawn as SVG.

A rig is bones and slots (the draw order, back to front). Each slot shows a part drawing; the part's pivot sits on
the slot's bone. An atlas collects the regions of many parts, coloured by their wearer's palette, on one texture,
packed by the same shelf packer as the sprite sheets. The skeleton format is the one in docs/formats/skeleton.md:
y up, angles counter-clockwise.
"""
import json
import math

from . import packer, pictures
from .errors import BuildError
from .parts import paint_defs, placed
from .svg import num

PADDING = 2


class Atlas:
    """Regions drawn from parts, packed onto one texture. A part in the same colours and size is drawn once, however
    many skeletons or skins use it."""

    def __init__(self, texture):
        self.texture = texture
        self.regions = {}  # name -> (part, colours of its paints, width, height)
        self.keys = {}

    def add(self, part, colours, scale_x=1.0, scale_y=1.0):
        """The region's name and its size in pixels."""
        used = {paint: colours.get(paint.partition("-")[0]) for paint in sorted(part.paints())}
        width = max(1, math.ceil(part.width * scale_x - 0.01))
        height = max(1, math.ceil(part.height * scale_y - 0.01))
        key = (part.name, width, height, tuple(used.items()))
        if key not in self.keys:
            name = part.name
            n = 1
            while name in self.regions:
                n += 1
                name = f"{part.name}_{n}"
            self.keys[key] = name
            self.regions[name] = (part, colours, width, height)
        name = self.keys[key]
        return name, self.regions[name][2:]

    def picture(self, name, width, height, ident=None):
        """SVG markup of a region drawn at width by height, with its gradients."""
        part, colours, w, h = self.regions[name]
        prefix = f"{ident or name}-"
        defs = paint_defs(prefix, colours, part.paints())
        return f"<defs>{defs}</defs>" + placed(part, prefix, 0, 0, width / part.width, height / part.height)

    def render(self, source):
        """(atlas JSON bytes, texture PNG bytes)."""
        names = sorted(self.regions)
        sizes = [self.regions[n][2:] for n in names]
        try:
            width = packer.best_width(sizes, PADDING, 4096)
            positions, sheet_w, sheet_h = packer.shelf_pack(sizes, PADDING, width)
        except ValueError as error:
            raise BuildError(source, f"{self.texture}: {error}") from None
        body = []
        frames = {}
        for index, (name, (x, y)) in enumerate(zip(names, positions)):
            part, colours, w, h = self.regions[name]
            prefix = f"r{index}-"
            try:
                defs = paint_defs(prefix, colours, part.paints())
            except KeyError as error:
                raise BuildError(source, f"{self.texture}: {part.name}: {error.args[0]}") from None
            body.append(defs + placed(part, prefix, x, y, w / part.width, h / part.height))
            frames[name] = {"rect": [x, y, w, h]}
        svg = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{sheet_w}" height="{sheet_h}">'
               f'{"".join(body)}</svg>')
        png = pictures.render(f"{source} ({self.texture})", svg)
        lines = [f" {json.dumps(n)}: {json.dumps(frames[n])}" for n in names]
        text = (f'{{"texture": {json.dumps(self.texture)}, "size": [{sheet_w}, {sheet_h}],\n"frames": {{\n'
                + ",\n".join(lines) + "\n}}\n")
        return text.encode(), png


def attachment(part, region, size, at=(0, 0), rotation=0, scale=(1, 1)):
    """An attachment that puts the part's pivot on its bone's point `at` (y up), turned by `rotation`."""
    w, h = size
    px = part.pivot[0] / part.width * w
    py = part.pivot[1] / part.height * h
    # The picture's centre, seen from the pivot, in y-up units, then turned and scaled with the picture.
    cx, cy = (w / 2 - px) * scale[0], (py - h / 2) * scale[1]
    r = math.radians(rotation)
    x = at[0] + cx * math.cos(r) - cy * math.sin(r)
    y = at[1] + cx * math.sin(r) + cy * math.cos(r)
    entry = {"region": region, "x": round(x, 2), "y": round(y, 2), "width": w, "height": h}
    if rotation:
        entry["rotation"] = rotation
    if scale != (1, 1):
        entry["scaleX"], entry["scaleY"] = scale
    return entry


def keep_known(animations, bones, slots):
    """The animations with the timelines of missing bones and slots left out, and "then": [name, times] unrolled:
    that animation appended the given number of times after the animation's own duration."""
    out = {}
    for name, animation in animations.items():
        animation = json.loads(json.dumps(animation))
        follow = animation.pop("then", None)
        if follow:
            other, times = follow
            base = animation.get("duration", last_time(animation))
            step = animations[other].get("duration", last_time(animations[other]))
            for i in range(times):
                append_shifted(animation, animations[other], base + i * step)
            animation["duration"] = round(base + times * step, 3)
        animation["bones"] = {b: t for b, t in animation.get("bones", {}).items() if b in bones}
        animation["slots"] = {s: t for s, t in animation.get("slots", {}).items() if s in slots}
        out[name] = animation
    return out


def last_time(animation):
    times = [0]
    for group in ("bones", "slots"):
        for timelines in animation.get(group, {}).values():
            for keys in timelines.values():
                times += [k.get("time", 0) for k in keys]
    return max(times)


def append_shifted(animation, other, offset):
    for group in ("bones", "slots"):
        for target, timelines in other.get(group, {}).items():
            mine = animation.setdefault(group, {}).setdefault(target, {})
            for kind, keys in timelines.items():
                mine.setdefault(kind, []).extend({**k, "time": round(k.get("time", 0) + offset, 3)} for k in keys)


def skeleton_json(skeleton):
    """A skeleton file's text: one line for each bone, slot, skin and animation, so that diffs stay readable."""
    parts = []
    for key in ("effect",):
        if key in skeleton:
            parts.append(f'"{key}": {json.dumps(skeleton[key])}')
    parts.append('"bones": [\n' + ",\n".join(f"  {json.dumps(b)}" for b in skeleton["bones"]) + "\n ]")
    parts.append('"slots": [\n' + ",\n".join(f"  {json.dumps(s)}" for s in skeleton["slots"]) + "\n ]")
    parts.append('"skins": {\n' + ",\n".join(f"  {json.dumps(n)}: {json.dumps(s, sort_keys=True)}"
                                              for n, s in skeleton["skins"].items()) + "\n }")
    parts.append('"animations": {\n' + ",\n".join(f"  {json.dumps(n)}: {json.dumps(a)}"
                                                   for n, a in skeleton["animations"].items()) + "\n }")
    return ("{\n " + ",\n ".join(parts) + "\n}\n").encode()


# Poses, for icons and for looking at animations without the game.

def _multiply(m, n):
    a, b, c, d, e, f = m
    a2, b2, c2, d2, e2, f2 = n
    return (a * a2 + c * b2, b * a2 + d * b2, a * c2 + c * d2, b * c2 + d * d2, a * e2 + c * f2 + e,
            b * e2 + d * f2 + f)


def _local(x, y, rotation, sx, sy):
    r = math.radians(rotation)
    cos, sin = math.cos(r), math.sin(r)
    return (cos * sx, sin * sx, -sin * sy, cos * sy, x, y)


def _ease(curve, t):
    if curve == "stepped":
        return 0.0
    if curve == "smooth":
        return t * t * (3 - 2 * t)
    if curve == "in":
        return t * t
    if curve == "out":
        return 1 - (1 - t) * (1 - t)
    return t


def _sample(keys, time, fields, default):
    """The keyed values at `time`, as the engine works them out."""
    if not keys:
        return None
    values = [tuple(k.get(f, default) for f in fields) for k in keys]
    times = [k.get("time", 0) for k in keys]
    if time <= times[0]:
        return values[0]
    for i in range(len(keys) - 1):
        if times[i] <= time < times[i + 1]:
            t = _ease(keys[i].get("curve", "linear"), (time - times[i]) / (times[i + 1] - times[i]))
            return tuple(a + (b - a) * t for a, b in zip(values[i], values[i + 1]))
    return values[-1]


def pose_svg(skeleton, picture, skin=None, animation=None, time=0.0):
    """(SVG markup, bounds) of the skeleton posed at `time` of `animation` (or in its setup pose), y down, with its
    origin at 0 0. `picture(region, width, height)` gives a region's markup; bounds are (left, top, right, bottom)."""
    bones = {}
    for bone in skeleton["bones"]:
        x, y, rotation = bone.get("x", 0), bone.get("y", 0), bone.get("rotation", 0)
        sx, sy = bone.get("scaleX", 1), bone.get("scaleY", 1)
        timelines = (animation or {}).get("bones", {}).get(bone["name"], {})
        moved = _sample(timelines.get("translate"), time, ("x", "y"), 0)
        if moved:
            x, y = x + moved[0], y + moved[1]
        turned = _sample(timelines.get("rotate"), time, ("angle",), 0)
        if turned:
            rotation += turned[0]
        scaled = _sample(timelines.get("scale"), time, ("x", "y"), 1)
        if scaled:
            sx, sy = sx * scaled[0], sy * scaled[1]
        local = _local(x, y, rotation, sx, sy)
        parent = bone.get("parent")
        bones[bone["name"]] = _multiply(bones[parent], local) if parent else local
    skins = skeleton["skins"]
    out = []
    xs, ys = [], []
    for slot in skeleton["slots"]:
        name = slot.get("attachment")
        keys = (animation or {}).get("slots", {}).get(slot["name"], {}).get("attachment")
        if keys:
            shown = [k for k in keys if k.get("time", 0) <= time + 1e-6]
            if shown:
                name = shown[-1].get("name")
        if not name:
            continue
        found = (skins.get(skin, {}).get(slot["name"], {}).get(name) or
                 skins["default"].get(slot["name"], {}).get(name))
        if found is None:
            continue
        w, h = found["width"], found["height"]
        local = _local(found.get("x", 0), found.get("y", 0), found.get("rotation", 0), found.get("scaleX", 1),
                       found.get("scaleY", 1))
        world = _multiply(bones[slot["bone"]], local)
        # Picture pixels (u, v), y down, to the attachment's y-up frame centred on the picture; then y down again.
        pixels = (1, 0, 0, -1, -w / 2, h / 2)
        a, b, c, d, e, f = _multiply((1, 0, 0, -1, 0, 0), _multiply(world, pixels))
        opacity = ""
        colour = slot.get("color", "ffffffff")
        if colour[6:8] and colour[6:8] != "ff":
            opacity = f' opacity="{num(int(colour[6:8], 16) / 255)}"'
        matrix = " ".join(f"{v:.4f}" for v in (a, b, c, d, e, f))
        out.append(f'<g transform="matrix({matrix})"{opacity}>'
                   f'{picture(found.get("region", name), w, h)}</g>')
        for u, v in ((0, 0), (w, 0), (0, h), (w, h)):
            xs.append(a * u + c * v + e)
            ys.append(b * u + d * v + f)
    bounds = (min(xs), min(ys), max(xs), max(ys)) if xs else (0, 0, 0, 0)
    return "".join(out), bounds
