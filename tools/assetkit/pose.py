"""Poses a skeleton of the package at a moment of an animation and draws it as SVG, to judge motion by eye.

It follows the rules of the skeleton format: keys interpolate by their curve, a bone's pose is its setup plus the
keyed offsets, attachments take the skin before the default skin, and slot colours tint their pictures. Additive
slots are drawn with a screen blend, which is close enough to judge them.
"""
import base64
import json
import math

from . import packer, pngio


def _ease(curve, f):
    if curve == "stepped":
        return 0.0
    if curve == "smooth":
        return f * f * (3 - 2 * f)
    if curve == "in":
        return f * f
    if curve == "out":
        return 1 - (1 - f) * (1 - f)
    return f


def _sample(keys, t, fields, defaults):
    if not keys:
        return None
    keys = sorted(keys, key=lambda k: k.get("time", 0))
    if t <= keys[0].get("time", 0):
        return [keys[0].get(f, d) for f, d in zip(fields, defaults)]
    for a, b in zip(keys, keys[1:]):
        ta, tb = a.get("time", 0), b.get("time", 0)
        if ta <= t < tb:
            f = _ease(a.get("curve", "linear"), (t - ta) / (tb - ta)) if tb > ta else 1
            return [a.get(n, d) + (b.get(n, d) - a.get(n, d)) * f for n, d in zip(fields, defaults)]
    return [keys[-1].get(f, d) for f, d in zip(fields, defaults)]


def _rgba(text):
    text = (text or "ffffffff").ljust(8, "f")
    return [int(text[i:i + 2], 16) / 255 for i in (0, 2, 4, 6)]


def _colour_at(keys, t):
    if not keys:
        return None
    keys = sorted(keys, key=lambda k: k.get("time", 0))
    if t <= keys[0].get("time", 0):
        return _rgba(keys[0]["color"])
    for a, b in zip(keys, keys[1:]):
        if a.get("time", 0) <= t < b.get("time", 0):
            f = _ease(a.get("curve", "linear"), (t - a.get("time", 0)) / (b.get("time", 0) - a.get("time", 0)))
            ca, cb = _rgba(a["color"]), _rgba(b["color"])
            return [x + (y - x) * f for x, y in zip(ca, cb)]
    return _rgba(keys[-1]["color"])


def _mul(m, n):
    a, b, c, d, e, f = m
    g, h, i, j, k, l_ = n
    return (a * g + c * h, b * g + d * h, a * i + c * j, b * i + d * j, a * k + c * l_ + e, b * k + d * l_ + f)


def _local(x, y, rotation, sx, sy):
    r = math.radians(rotation)
    cos, sin = math.cos(r), math.sin(r)
    return (cos * sx, sin * sx, -sin * sy, cos * sy, x, y)


def pose(skeleton, animation, t, skin=None):
    """[(region, matrix from the picture's pixels to world space (y up), rgba, additive)] in draw order."""
    anim = skeleton.get("animations", {}).get(animation, {}) if animation else {}
    world = {}
    for bone in skeleton["bones"]:
        keyed = anim.get("bones", {}).get(bone["name"], {})
        tx, ty = _sample(keyed.get("translate"), t, ("x", "y"), (0, 0)) or (0, 0)
        (angle,) = _sample(keyed.get("rotate"), t, ("angle",), (0,)) or (0,)
        kx, ky = _sample(keyed.get("scale"), t, ("x", "y"), (1, 1)) or (1, 1)
        local = _local(bone.get("x", 0) + tx, bone.get("y", 0) + ty, bone.get("rotation", 0) + angle,
                       bone.get("scaleX", 1) * kx, bone.get("scaleY", 1) * ky)
        parent = world.get(bone.get("parent"))
        world[bone["name"]] = _mul(parent, local) if parent else local
    skins = skeleton.get("skins", {})
    drawn = []
    effect_idle = skeleton.get("effect") and not anim
    for slot in skeleton.get("slots", []):
        if effect_idle:
            break
        name = slot.get("attachment")
        keys = anim.get("slots", {}).get(slot["name"], {})
        if keys.get("attachment"):
            before = [k for k in keys["attachment"] if k.get("time", 0) <= t]
            if before:
                name = max(before, key=lambda k: k.get("time", 0)).get("name")
        if not name:
            continue
        attachment = (skins.get(skin, {}).get(slot["name"], {}).get(name) if skin else None) or \
            skins.get("default", {}).get(slot["name"], {}).get(name)
        if attachment is None:
            continue
        colour = _colour_at(keys.get("color"), t) or _rgba(slot.get("color"))
        local = _local(attachment.get("x", 0), attachment.get("y", 0), attachment.get("rotation", 0),
                       attachment.get("scaleX", 1), attachment.get("scaleY", 1))
        drawn.append((attachment.get("region", name), _mul(world[slot["bone"]], local), colour,
                      slot.get("blend") == "additive", attachment.get("width"), attachment.get("height")))
    return drawn


class Atlas:
    def __init__(self, package, atlas_name):
        self.sheet = json.loads((package / atlas_name).read_text())
        self.width, _, self.rgba = pngio.read_png((package / self.sheet["texture"]).read_bytes())
        self.cache = {}

    def region(self, name):
        """(data URI, full width, full height, trim left, trim top, stored width, stored height) or None."""
        if name in self.cache:
            return self.cache[name]
        entry = self.sheet["frames"].get(name)
        if entry is None:
            self.cache[name] = None
            return None
        x, y, w, h = entry["rect"]
        left, top, full_w, full_h = entry.get("trim", [0, 0, w, h])
        png = pngio.write_png(w, h, packer.crop(self.width, self.rgba, (x, y, x + w, y + h)))
        self.cache[name] = ("data:image/png;base64," + base64.b64encode(png).decode(), full_w, full_h, left, top, w, h)
        return self.cache[name]


def svg(skeleton, atlas, animation, t, size, skin=None, origin=None, scale=1.0):
    """An SVG picture `size` pixels square of the pose, the skeleton's origin at `origin` (default: the middle)."""
    w, h = size
    ox, oy = origin or (w / 2, h / 2)
    body = []
    filters = []
    for i, (region, m, colour, additive, width, height) in enumerate(pose(skeleton, animation, t, skin)):
        found = atlas.region(region)
        if found is None or colour[3] <= 0.01:
            continue
        href, full_w, full_h, left, top, rw, rh = found
        width, height = width or full_w, height or full_h
        # Picture pixels (v down) to attachment space (y up, centred), then world, then the page (y down).
        image = (width / full_w, 0, 0, -height / full_h, -width / 2 + left * width / full_w,
                 height / 2 - top * height / full_h)
        page = _mul((scale, 0, 0, -scale, ox, oy), _mul(m, image))
        r, g, b, a = colour
        filters.append(f'<filter id="c{i}" x="0" y="0" width="1" height="1"><feColorMatrix type="matrix" '
                       f'values="{r:.3f} 0 0 0 0 0 {g:.3f} 0 0 0 0 0 {b:.3f} 0 0 0 0 0 {a:.3f} 0"/></filter>')
        blend = ' style="mix-blend-mode:screen"' if additive else ""
        body.append(f'<g{blend}><image href="{href}" width="{rw}" height="{rh}" filter="url(#c{i})" '
                    f'transform="matrix({" ".join(f"{v:.4f}" for v in page)})"/></g>')
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{w}" height="{h}"><defs>{"".join(filters)}</defs>'
            f'<g style="isolation:isolate">{"".join(body)}</g></svg>')
