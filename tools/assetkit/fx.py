"""Skeletons for effects, built from a few archetypes (burst, ring, sparkle, smoke, banner...) and a rig file.

A rig file (`assets/effects/*.rig.json`, `assets/objects/*.rig.json`) names one texture, the atlases that share it,
the pictures ("parts") drawn into it, presets (lists of archetype layers) and the skeletons to make: listed by hand
under "skeletons", or taken from a table of effect rows ("table") and matched to presets by "rules". Every animation
gets particles of its own, so animations of one skeleton never disturb each other. A one-shot ends with all of its
particles hidden; a loop's keys return to their first values, so it loops without a seam.
"""
import csv
import hashlib
import json
import math
import random
import re

from . import objects
from .errors import BuildError

DEFAULT_COLOUR = "ffffff"


def _hex(colour, alpha):
    colour = colour.lstrip("#")[:6]
    return f"{colour}{max(0, min(255, round(alpha * 255))):02x}"


class Rig:
    """A skeleton under construction: particles (a bone, a slot and an attachment each) and animations."""

    def __init__(self, parts, effect=True):
        self.parts = parts
        self.bones = [{"name": "root"}]
        self.slots = []
        self.attachments = {}
        self.skins = {}
        self.animations = {}
        self.effect = effect
        self.anim = None

    def begin(self, name):
        self.anim = {"bones": {}, "slots": {}}
        self.animations[name] = self.anim

    def particle(self, prefix, part, size, blend=None, parent="root", x=0, y=0, setup=False):
        """A new particle showing `part` at `size` points wide (its height follows the picture's shape)."""
        if part not in self.parts:
            raise KeyError(f"no part named {part!r}")
        name = f"{prefix}{len(self.slots)}"
        w, h = self.parts[part]
        scale = size / w if isinstance(size, (int, float)) else None
        width, height = (size[0], size[1]) if scale is None else (round(w * scale, 1), round(h * scale, 1))
        self.bones.append({"name": name, "parent": parent, "x": round(x, 1), "y": round(y, 1)})
        slot = {"name": name, "bone": name}
        if setup:
            slot["attachment"] = part
        if blend:
            slot["blend"] = blend
        self.slots.append(slot)
        self.attachments[name] = {part: {"region": part, "width": width, "height": height}}
        return name

    def group(self, prefix, x=0, y=0, parent="root"):
        name = f"{prefix}g{len(self.bones)}"
        self.bones.append({"name": name, "parent": parent, "x": round(x, 1), "y": round(y, 1)})
        return name

    def keys(self, bone, kind, keys):
        self.anim["bones"].setdefault(bone, {})[kind] = keys

    def colour(self, slot, keys):
        self.anim["slots"].setdefault(slot, {})["color"] = keys

    def show(self, slot, part, start, end=None):
        keys = [{"time": round(start, 3), "name": part}]
        if start > 0:
            keys.insert(0, {"time": 0, "name": None})
        if end is not None:
            keys.append({"time": round(end, 3), "name": None})
        self.anim["slots"].setdefault(slot, {})["attachment"] = keys

    def document(self, skins=None):
        out = {"bones": self.bones, "slots": self.slots, "skins": {"default": self.attachments, **(skins or {})},
               "animations": self.animations}
        if self.effect:
            out = {"effect": True, **out}
        return out


def _t(value):
    return round(value, 3)


def _track(rig, slot, start, end, points, colour, loop, curve="out"):
    """Keys a particle along `points`: [(fraction, x, y, scale, angle, alpha)] between start and end (seconds)."""
    span = end - start
    translate, scale, rotate, tint = [], [], [], []
    for i, point in enumerate(points):
        f, x, y, s, a, alpha = point[:6]
        t = _t(start + f * span)
        c = point[6] if len(point) > 6 else (curve if i == 0 else "linear")
        translate.append({"time": t, "x": round(x, 1), "y": round(y, 1), "curve": c})
        scale.append({"time": t, "x": round(s[0] if isinstance(s, tuple) else s, 3),
                      "y": round(s[1] if isinstance(s, tuple) else s, 3), "curve": c})
        rotate.append({"time": t, "angle": round(a, 1), "curve": c})
        tint.append({"time": t, "color": _hex(colour, alpha), "curve": c})
    rig.keys(slot, "translate", translate)
    rig.keys(slot, "scale", scale)
    rig.keys(slot, "rotate", rotate)
    rig.colour(slot, tint)


def _lifetime(rig, slot, part, start, end, loop, duration):
    if loop:
        rig.show(slot, part, 0)
    else:
        rig.show(slot, part, start, end)


# Archetypes: each adds its particles to the animation being built and returns the time it lasts.


def burst(rig, p, rng, loop):
    """Particles thrown out from the centre, shrinking and fading: hits, pops, pick-ups."""
    count, radius, size, dur = p.get("count", 10), p.get("radius", 120), p.get("size", 28), p.get("duration", 0.6)
    delay = p.get("delay", 0)
    for i in range(count):
        angle = math.radians(i * 360 / count + rng.uniform(-12, 12) + p.get("turn", 0))
        dist = radius * rng.uniform(0.7, 1.1)
        slot = rig.particle("b", p["part"], size * rng.uniform(0.7, 1.2), p.get("blend"), x=p.get("x", 0),
                            y=p.get("y", 0))
        start = delay + rng.uniform(0, p.get("stagger", 0.05))
        end = start + dur * rng.uniform(0.8, 1)
        spin = rng.uniform(-180, 180) * p.get("spin", 1)
        r0 = p.get("from", 0.15)
        gravity = p.get("gravity", 0)
        pts = [(0, dist * r0 * math.cos(angle), dist * r0 * math.sin(angle), 1, 0, 1),
               (0.6, dist * 0.9 * math.cos(angle), dist * 0.9 * math.sin(angle) - gravity * 0.4, 0.8, spin * 0.6,
                0.9),
               (1, dist * math.cos(angle), dist * math.sin(angle) - gravity, 0.2, spin, 0)]
        _track(rig, slot, start, end, pts, p.get("colour", DEFAULT_COLOUR), loop)
        _lifetime(rig, slot, p["part"], start, end, loop, None if loop else end)
    return delay + dur + p.get("stagger", 0.05)


def ring(rig, p, rng, loop):
    """A ring that widens and fades: landings, rewards, shock fronts. "flat" squashes it onto the ground."""
    size, dur, delay = p.get("size", 240), p.get("duration", 0.5), p.get("delay", 0)
    flat = p.get("flat", 1)
    for k in range(p.get("count", 1)):
        start = delay + k * p.get("gap", 0.12)
        slot = rig.particle("r", p.get("part", "ring"), size, p.get("blend", "additive"), x=p.get("x", 0),
                            y=p.get("y", 0))
        s0 = p.get("from", 0.2)
        pts = [(0, 0, 0, (s0, s0 * flat), 0, p.get("alpha", 1)), (0.5, 0, 0, (0.8, 0.8 * flat), 0, 0.7),
               (1, 0, 0, (1, flat), 0, 0)]
        _track(rig, slot, start, start + dur, pts, p.get("colour", DEFAULT_COLOUR), loop)
        _lifetime(rig, slot, p.get("part", "ring"), start, start + dur, loop, None)
    return delay + dur + (p.get("count", 1) - 1) * p.get("gap", 0.12)


def flash(rig, p, rng, loop):
    """A bright glow that swells and fades at once."""
    size, dur, delay = p.get("size", 300), p.get("duration", 0.35), p.get("delay", 0)
    slot = rig.particle("f", p.get("part", "glow"), size, p.get("blend", "additive"), x=p.get("x", 0),
                        y=p.get("y", 0))
    pts = [(0, 0, 0, 0.4, 0, p.get("alpha", 1)), (0.3, 0, 0, 1, 0, p.get("alpha", 1) * 0.9), (1, 0, 0, 1.2, 0, 0)]
    _track(rig, slot, delay, delay + dur, pts, p.get("colour", DEFAULT_COLOUR), loop)
    _lifetime(rig, slot, p.get("part", "glow"), delay, delay + dur, loop, None)
    return delay + dur


def sparkle(rig, p, rng, loop):
    """Twinkles that appear and vanish over an area, each at its own moment."""
    count, area, size = p.get("count", 6), p.get("radius", 100), p.get("size", 36)
    dur, delay = p.get("duration", 1.0), p.get("delay", 0)
    for i in range(count):
        x = rng.uniform(-area, area) * p.get("wide", 1)
        y = rng.uniform(-area, area) * p.get("tall", 1) + p.get("y", 0)
        slot = rig.particle("s", p.get("part", "sparkle"), size * rng.uniform(0.6, 1.2), p.get("blend", "additive"),
                            x=x + p.get("x", 0), y=y)
        c = p.get("colour", DEFAULT_COLOUR)
        if loop:
            phase = i / count
            a, b = sorted(((phase + 0.05) % 1, (phase + 0.35) % 1))
            mid = (phase + 0.2) % 1
            # Dark for most of the period; a twinkle at its own phase. Keys are sorted and wrap at the period.
            marks = sorted({0.0, a, mid, b, 1.0})
            pts = []
            for m in marks:
                d = min(abs(m - mid), 1 - abs(m - mid))
                lit = max(0.0, 1 - d / 0.15)
                pts.append((m, 0, 0, max(0.01, lit), lit * 90, lit))
            first = pts[0]
            pts[-1] = (1,) + first[1:]
            _track(rig, slot, 0, dur, pts, c, loop, "linear")
            rig.show(slot, p.get("part", "sparkle"), 0)
        else:
            start = delay + rng.uniform(0, dur * 0.5)
            end = start + dur * 0.5
            pts = [(0, 0, 0, 0.01, 0, 0), (0.4, 0, 0, 1, 45, 1), (1, 0, p.get("rise", 10), 0.01, 90, 0)]
            _track(rig, slot, start, end, pts, c, loop, "linear")
            _lifetime(rig, slot, p.get("part", "sparkle"), start, end, loop, None)
    return delay + dur


def glow(rig, p, rng, loop):
    """A soft light that breathes (loop) or swells, holds and fades (one-shot)."""
    size, dur, delay = p.get("size", 200), p.get("duration", 1.2), p.get("delay", 0)
    part = p.get("part", "glow")
    slot = rig.particle("g", part, size, p.get("blend", "additive"), x=p.get("x", 0), y=p.get("y", 0))
    lo, hi = p.get("alpha", (0.5, 0.9)) if isinstance(p.get("alpha"), list) else (0.5, p.get("alpha", 0.9))
    spin = p.get("spin", 0)
    flat = p.get("flat", 1)
    if loop:
        pts = [(0, 0, 0, (0.92, 0.92 * flat), 0, lo), (0.5, 0, 0, (1.06, 1.06 * flat), spin / 2, hi),
               (1, 0, 0, (0.92, 0.92 * flat), spin, lo)]
        _track(rig, slot, 0, dur, pts, p.get("colour", DEFAULT_COLOUR), loop, "smooth")
        rig.show(slot, part, 0)
    else:
        pts = [(0, 0, 0, 0.3, 0, 0), (0.2, 0, 0, 1.05, spin * 0.2, hi), (0.7, 0, 0, 1, spin * 0.7, hi * 0.9),
               (1, 0, 0, 1.15, spin, 0)]
        _track(rig, slot, delay, delay + dur, pts, p.get("colour", DEFAULT_COLOUR), loop, "smooth")
        _lifetime(rig, slot, part, delay, delay + dur, loop, None)
    return delay + dur


def smoke(rig, p, rng, loop):
    """Puffs that roll out along the ground and rise, growing and thinning."""
    count, size, dur, delay = p.get("count", 6), p.get("size", 70), p.get("duration", 0.8), p.get("delay", 0)
    spread = p.get("radius", 90)
    for i in range(count):
        side = -1 if i % 2 else 1
        dx = side * spread * rng.uniform(0.4, 1)
        slot = rig.particle("k", p.get("part", "puff"), size * rng.uniform(0.7, 1.1), p.get("blend"),
                            x=p.get("x", 0), y=p.get("y", 0))
        start = delay + rng.uniform(0, 0.12)
        end = start + dur * rng.uniform(0.8, 1)
        rise = p.get("rise", 40)
        pts = [(0, 0, 0, 0.4, 0, p.get("alpha", 0.9)), (0.5, dx * 0.8, rise * 0.5, 0.9, side * 20, 0.6),
               (1, dx, rise, 1.2, side * 40, 0)]
        _track(rig, slot, start, end, pts, p.get("colour", "f4eee8"), loop)
        _lifetime(rig, slot, p.get("part", "puff"), start, end, loop, None)
    return delay + dur + 0.12


def banner(rig, p, rng, loop):
    """A picture that pops in with an overshoot, holds, and leaves: titles, stars, badges, checks."""
    size, dur, delay = p.get("size", 200), p.get("duration", 1.2), p.get("delay", 0)
    part = p.get("part", "star")
    slot = rig.particle("n", part, size, p.get("blend"), x=p.get("x", 0), y=p.get("y", 0))
    c = p.get("colour", DEFAULT_COLOUR)
    if loop:
        pts = [(0, 0, 0, 1, 0, 1), (0.5, 0, p.get("bob", 4), 1.04, 0, 1), (1, 0, 0, 1, 0, 1)]
        _track(rig, slot, 0, dur, pts, c, loop, "smooth")
        rig.show(slot, part, 0)
        return dur
    spin = p.get("spin", 0)
    hold = p.get("hold", True)
    pts = [(0, 0, 0, 0.01, -spin, 0), (0.12, 0, 0, 1.25, 0, 1), (0.22, 0, 0, 0.95, 0, 1), (0.3, 0, 0, 1, 0, 1)]
    if hold:
        pts += [(0.8, 0, 0, 1, 0, 1), (1, 0, p.get("leave", 30), 1.1, 0, 0)]
    else:
        pts += [(1, 0, 0, 1, 0, 1)]
    _track(rig, slot, delay, delay + dur, pts, c, loop, "linear")
    _lifetime(rig, slot, part, delay, delay + dur, loop, None)
    return delay + dur


def pop(rig, p, rng, loop):
    """A picture that rises from the spot and fades: numbers, hearts, collected items."""
    size, dur, delay = p.get("size", 80), p.get("duration", 0.7), p.get("delay", 0)
    part = p["part"]
    slot = rig.particle("p", part, size, p.get("blend"), x=p.get("x", 0), y=p.get("y", 0))
    rise = p.get("rise", 90)
    pts = [(0, 0, 0, 1, 0, 1), (0.25, 0, rise * 0.5, 1.3, 0, 1), (1, 0, rise, 0.6, p.get("spin", 0), 0)]
    _track(rig, slot, delay, delay + dur, pts, p.get("colour", DEFAULT_COLOUR), loop)
    _lifetime(rig, slot, part, delay, delay + dur, loop, None)
    return delay + dur


def rain(rig, p, rng, loop):
    """Pieces falling through an area, turning: star rain, confetti, coins from a chest."""
    count, w, h = p.get("count", 12), p.get("width", 600), p.get("height", 500)
    size, dur, delay = p.get("size", 40), p.get("duration", 1.5), p.get("delay", 0)
    colours = p.get("colours") or [p.get("colour", DEFAULT_COLOUR)]
    for i in range(count):
        x = rng.uniform(-w / 2, w / 2) + p.get("x", 0)
        slot = rig.particle("w", p.get("part", "star"), size * rng.uniform(0.6, 1.1), p.get("blend"), x=x,
                            y=p.get("y", 0))
        spin = rng.uniform(-360, 360)
        c = colours[i % len(colours)]
        if loop:
            # One fall per period, started at this piece's own phase: down to the bottom, then straight back to
            # the top (a held key), so the pattern repeats exactly.
            phase = i / count
            top, bottom = h / 2, -h / 2
            pts = [(0, 0, top - h * phase, 1, spin * phase, 1)]
            if phase > 0:
                pts += [(1 - phase, 0, bottom, 1, spin, 1, "stepped"), (1 - phase + 0.001, 0, top, 1, 0, 1),
                        (1, 0, top - h * phase, 1, spin * phase, 1)]
            else:
                pts.append((1, 0, bottom, 1, spin, 1))
            _track(rig, slot, 0, dur, pts, c, loop, "linear")
            rig.show(slot, p.get("part", "star"), 0)
        else:
            start = delay + rng.uniform(0, dur * 0.5)
            end = start + dur * 0.6
            drift = rng.uniform(-40, 40)
            pts = [(0, 0, h / 2, 1, 0, 0), (0.15, drift * 0.2, h * 0.35, 1, spin * 0.15, 1),
                   (0.8, drift * 0.8, -h * 0.3, 0.9, spin * 0.8, 1), (1, drift, -h / 2, 0.7, spin, 0)]
            _track(rig, slot, start, end, pts, c, loop, "linear")
            _lifetime(rig, slot, p.get("part", "star"), start, end, loop, None)
    return delay + dur


def trail(rig, p, rng, loop):
    """Streaks that shoot along a direction and fade: dashes, slashes, shots, speed lines."""
    count, length, size = p.get("count", 4), p.get("length", 300), p.get("size", 160)
    dur, delay = p.get("duration", 0.4), p.get("delay", 0)
    angle = p.get("angle", 0)
    rad = math.radians(angle)
    for i in range(count):
        off = (i - (count - 1) / 2) * p.get("gap", 30)
        ox, oy = -math.sin(rad) * off + p.get("x", 0), math.cos(rad) * off + p.get("y", 0)
        slot = rig.particle("t", p.get("part", "streak"), size, p.get("blend", "additive"), x=ox, y=oy)
        c = p.get("colour", DEFAULT_COLOUR)
        if loop:
            a = -length / 2
            pts = [(0, a * math.cos(rad), a * math.sin(rad), 0.6, angle, 0),
                   (0.5, 0, 0, 1, angle, 1), (1, -a * math.cos(rad), -a * math.sin(rad), 0.6, angle, 0)]
            _track(rig, slot, 0, dur, pts, c, loop, "linear")
            rig.show(slot, p.get("part", "streak"), 0)
        else:
            start = delay + i * p.get("stagger", 0.04)
            pts = [(0, -length / 2 * math.cos(rad), -length / 2 * math.sin(rad), (0.3, 1), angle, 1),
                   (0.6, length / 4 * math.cos(rad), length / 4 * math.sin(rad), (1, 1), angle, 0.8),
                   (1, length / 2 * math.cos(rad), length / 2 * math.sin(rad), (1.2, 0.6), angle, 0)]
            _track(rig, slot, start, start + dur, pts, c, loop)
            _lifetime(rig, slot, p.get("part", "streak"), start, start + dur, loop, None)
    return delay + dur + count * p.get("stagger", 0.04)


def spin(rig, p, rng, loop):
    """A picture turning on itself: rays behind a reward, a whirl, a halo."""
    size, dur, delay = p.get("size", 400), p.get("duration", 4), p.get("delay", 0)
    part = p.get("part", "rays")
    slot = rig.particle("o", part, size, p.get("blend", "additive"), x=p.get("x", 0), y=p.get("y", 0))
    turn = p.get("turn", -360)
    alpha = p.get("alpha", 0.8)
    c = p.get("colour", DEFAULT_COLOUR)
    if loop:
        pts = [(0, 0, 0, 1, 0, alpha), (0.5, 0, 0, 1, turn / 2, alpha), (1, 0, 0, 1, turn, alpha)]
        _track(rig, slot, 0, dur, pts, c, loop, "linear")
        rig.show(slot, part, 0)
    else:
        pts = [(0, 0, 0, 0.3, 0, 0), (0.2, 0, 0, 1, turn * 0.2, alpha), (0.75, 0, 0, 1, turn * 0.75, alpha),
               (1, 0, 0, 1.1, turn, 0)]
        _track(rig, slot, delay, delay + dur, pts, c, loop, "linear")
        _lifetime(rig, slot, part, delay, delay + dur, loop, None)
    return delay + dur


def orbit(rig, p, rng, loop):
    """Pieces circling the centre: auras, charging, a pet's spin."""
    count, radius, size = p.get("count", 5), p.get("radius", 90), p.get("size", 30)
    dur, delay = p.get("duration", 1.2), p.get("delay", 0)
    flat = p.get("flat", 0.45)
    turns = p.get("turns", 1)
    steps = 8
    for i in range(count):
        base = i * 360 / count
        slot = rig.particle("c", p.get("part", "glow"), size, p.get("blend", "additive"), x=p.get("x", 0),
                            y=p.get("y", 0))
        pts = []
        for k in range(steps + 1):
            f = k / steps
            a = math.radians(base + f * 360 * turns)
            if loop:
                r, alpha, s = radius, 1, 1
            else:
                r = radius * (1 - f * p.get("shrink", 0.6))
                alpha = min(1, f * 6) * (1 - f) * 1.6
                s = 1 - f * 0.5
            pts.append((f, r * math.cos(a), r * math.sin(a) * flat, s, 0, min(1, alpha)))
        if not loop:
            pts[-1] = pts[-1][:5] + (0,)
        _track(rig, slot, delay, delay + dur, pts, p.get("colour", DEFAULT_COLOUR), loop, "linear")
        _lifetime(rig, slot, p.get("part", "glow"), delay, delay + dur, loop, None)
    return delay + dur


def bob(rig, p, rng, loop):
    """A pick-up floating in place, gently up and down, with a little sway: always a loop."""
    size, dur = p.get("size", 80), p.get("duration", 1.4)
    part = p["part"]
    slot = rig.particle("i", part, size, p.get("blend"), x=p.get("x", 0), y=p.get("y", 0))
    h, sway = p.get("height", 8), p.get("sway", 0)
    squash = p.get("squash", 0)
    pts = [(0, 0, 0, (1, 1), -sway, 1), (0.25, 0, h / 2, (1 - squash, 1 + squash), 0, 1),
           (0.5, 0, h, (1, 1), sway, 1), (0.75, 0, h / 2, (1 + squash, 1 - squash), 0, 1), (1, 0, 0, (1, 1), -sway, 1)]
    _track(rig, slot, 0, dur, pts, p.get("colour", DEFAULT_COLOUR), True, "smooth")
    rig.show(slot, part, 0)
    return dur


def collect(rig, p, rng, loop):
    """A pick-up taken: it jumps up, swells and vanishes."""
    size, dur, delay = p.get("size", 80), p.get("duration", 0.45), p.get("delay", 0)
    part = p["part"]
    slot = rig.particle("i", part, size, p.get("blend"), x=p.get("x", 0), y=p.get("y", 0))
    pts = [(0, 0, 0, 1, 0, 1), (0.35, 0, p.get("rise", 60), 1.35, 0, 1), (1, 0, p.get("rise", 60) * 1.4, 0.2, 0, 0)]
    _track(rig, slot, delay, delay + dur, pts, p.get("colour", DEFAULT_COLOUR), loop)
    _lifetime(rig, slot, part, delay, delay + dur, loop, None)
    return delay + dur


def blink(rig, p, rng, loop):
    """A warning that flashes on and off, swelling a little on each beat."""
    size, dur, delay = p.get("size", 96), p.get("duration", 0.5), p.get("delay", 0)
    part = p.get("part", "alert")
    times = 1 if loop else p.get("times", 3)
    slot = rig.particle("a", part, size, p.get("blend"), x=p.get("x", 0), y=p.get("y", 0))
    pts = []
    for k in range(times):
        f0 = k / times
        step = 1 / times
        pts += [(f0, 0, 0, 0.9, 0, 1 if loop else 0), (f0 + step * 0.2, 0, 0, 1.15, 0, 1),
                (f0 + step * 0.6, 0, 0, 1, 0, 1), (f0 + step * 0.95, 0, 0, 0.9, 0, 0.25 if loop else 0)]
    pts.append((1, 0, 0, 0.9, 0, 1 if loop else 0))
    total = dur * times
    _track(rig, slot, delay, delay + total, pts, p.get("colour", DEFAULT_COLOUR), loop, "linear")
    _lifetime(rig, slot, part, delay, delay + total, loop, None)
    return delay + total


def drift(rig, p, rng, loop):
    """Big soft shapes that sway across the view: blinding clouds, fog banks, mist."""
    count, w, size = p.get("count", 4), p.get("width", 800), p.get("size", 500)
    dur, delay = p.get("duration", 6), p.get("delay", 0)
    alpha = p.get("alpha", 0.9)
    for i in range(count):
        x = (i - (count - 1) / 2) * w / max(1, count - 1) * 0.9 + p.get("x", 0)
        y = rng.uniform(-1, 1) * p.get("height", 120) + p.get("y", 0)
        slot = rig.particle("d", p.get("part", "cloud"), size * rng.uniform(0.8, 1.2), p.get("blend"), x=x, y=y)
        sway = p.get("sway", 60) * (1 if i % 2 else -1)
        c = p.get("colour", DEFAULT_COLOUR)
        if loop:
            pts = [(0, 0, 0, 1, 0, alpha), (0.5, sway, 10, 1.05, 0, alpha), (1, 0, 0, 1, 0, alpha)]
            _track(rig, slot, 0, dur, pts, c, loop, "smooth")
            rig.show(slot, p.get("part", "cloud"), 0)
        else:
            pts = [(0, -sway, 0, 0.8, 0, 0), (0.2, 0, 0, 1, 0, alpha), (0.8, sway, 0, 1, 0, alpha),
                   (1, sway * 1.5, 0, 1.1, 0, 0)]
            _track(rig, slot, delay, delay + dur, pts, c, loop, "smooth")
            _lifetime(rig, slot, p.get("part", "cloud"), delay, delay + dur, loop, None)
    return delay + dur


def fade(rig, p, rng, loop):
    """A screen-sized veil: darkens (or lightens) the view, then clears."""
    size, dur, delay = p.get("size", [1600, 1000]), p.get("duration", 1.0), p.get("delay", 0)
    slot = rig.particle("v", p.get("part", "dim"), size, p.get("blend"), x=p.get("x", 0), y=p.get("y", 0))
    alpha = p.get("alpha", 0.6)
    c = p.get("colour", "1a0f20")
    if loop:
        _track(rig, slot, 0, dur, [(0, 0, 0, 1, 0, alpha), (1, 0, 0, 1, 0, alpha)], c, loop, "linear")
        rig.show(slot, p.get("part", "dim"), 0)
    else:
        pts = [(0, 0, 0, 1, 0, 0), (0.2, 0, 0, 1, 0, alpha), (0.75, 0, 0, 1, 0, alpha), (1, 0, 0, 1, 0, 0)]
        _track(rig, slot, delay, delay + dur, pts, c, loop, "linear")
        _lifetime(rig, slot, p.get("part", "dim"), delay, delay + dur, loop, None)
    return delay + dur


def swing(rig, p, rng, loop):
    """A weight on a chain swinging from a pivot above it: a mace trap. Always a loop."""
    size, dur, length = p.get("size", 112), p.get("duration", 1.6), p.get("length", 120)
    angle = p.get("angle", 35)
    pivot = rig.group("m", x=p.get("x", 0), y=p.get("y", 0) + length)
    if p.get("chain", True):
        rig.particle("m", "chain", [20, length], None, parent=pivot, y=-length / 2)
    weight = rig.particle("m", p["part"], size, None, parent=pivot, y=-length)
    keys = [{"time": 0, "angle": -angle, "curve": "smooth"}, {"time": _t(dur / 2), "angle": angle,
                                                               "curve": "smooth"},
            {"time": _t(dur), "angle": -angle}]
    rig.keys(pivot, "rotate", keys)
    rig.keys(weight, "rotate", [{"time": 0, "angle": 0}, {"time": _t(dur), "angle": p.get("turn", 0)}])
    for slot in rig.slots[-2 if p.get("chain", True) else -1:]:
        rig.show(slot["name"], next(iter(rig.attachments[slot["name"]])), 0)
    return dur


def fall(rig, p, rng, loop):
    """A body that streaks from one point to another, with a glowing tail: meteors, dives."""
    size, dur, delay = p.get("size", 96), p.get("duration", 1.0), p.get("delay", 0)
    x0, y0 = p.get("start", (300, 500))
    x1, y1 = p.get("end", (0, 0))
    angle = math.degrees(math.atan2(y0 - y1, x0 - x1))
    tail = rig.particle("q", p.get("tail", "streak"), [size * 2.4, size * 0.7], "additive")
    body = rig.particle("q", p["part"], size, None)
    for slot, scale in ((tail, 1), (body, 1)):
        pts = [(0, x0, y0, scale, angle if slot == tail else 0, 1), (0.9, x1 + (x0 - x1) * 0.05, y1 + (y0 - y1) * 0.05,
                                                                    scale, angle if slot == tail else 180, 1),
               (1, x1, y1, scale, angle if slot == tail else 200, 0)]
        _track(rig, slot, delay, delay + dur, pts, p.get("colour", DEFAULT_COLOUR) if slot == tail else DEFAULT_COLOUR,
               loop, "in")
        _lifetime(rig, slot, p["part"] if slot == body else p.get("tail", "streak"), delay, delay + dur, loop, None)
    return delay + dur


def place(rig, p, rng, loop):
    """A picture moved along explicit keys [time, x, y, scale, alpha] (scale a number or [sx, sy]); a one-shot stays
    at its last key, so that what slid in stays in."""
    part = p["part"]
    slot = rig.particle("q", part, p.get("size", rig.parts[part][0]), p.get("blend"))
    keys = p["keys"]
    dur = max(keys[-1][0], 0.01)
    pts = [(k[0] / dur, k[1], k[2], tuple(k[3]) if isinstance(k[3], list) else k[3], p.get("angle", 0), k[4])
           for k in keys]
    _track(rig, slot, 0, dur, pts, p.get("colour", DEFAULT_COLOUR), loop, p.get("curve", "smooth"))
    rig.show(slot, part, 0)
    return dur


ARCHETYPES = {"place": place, "burst": burst, "ring": ring, "flash": flash, "sparkle": sparkle, "glow": glow, "smoke": smoke,
              "banner": banner, "pop": pop, "rain": rain, "trail": trail, "spin": spin, "orbit": orbit, "bob": bob,
              "collect": collect, "blink": blink, "drift": drift, "fade": fade, "swing": swing, "fall": fall}

SIZED = ("size", "radius", "length", "width", "height", "rise", "gap")


def _grow(layer, factor, count_factor):
    out = dict(layer)
    for key in SIZED:
        if key in out and isinstance(out[key], (int, float)):
            out[key] = out[key] * factor
    if "size" in out and isinstance(out["size"], list):
        out["size"] = [v * factor for v in out["size"]]
    if "count" in out and out.get("archetype") in ("burst", "sparkle", "rain", "smoke", "orbit"):
        out["count"] = max(1, round(out["count"] * count_factor))
    return out


def _tinted(layer, tints):
    out = dict(layer)
    for key in ("colour", "part", "tail"):
        value = out.get(key)
        if isinstance(value, str) and value.startswith("$"):
            out[key] = tints.get(value[1:], DEFAULT_COLOUR)
    if isinstance(out.get("colours"), list):
        out["colours"] = [tints.get(c[1:], DEFAULT_COLOUR) if c.startswith("$") else c for c in out["colours"]]
    return out


def build_animation(rig, name, preset, seed_text, grow=1.0, tints=None):
    """Adds one animation made of the preset's layers; returns its length."""
    rng = random.Random(hashlib.sha256(seed_text.encode()).hexdigest())
    rig.begin(name)
    loop = preset.get("loop", False)
    length = 0
    for layer in preset["layers"]:
        layer = _tinted(_grow(layer, grow, min(2.0, grow)), tints or {})
        arch = ARCHETYPES.get(layer.get("archetype"))
        if arch is None:
            raise KeyError(f"no archetype {layer.get('archetype')!r} (there are {', '.join(sorted(ARCHETYPES))})")
        length = max(length, arch(rig, layer, rng, loop))
    if loop:
        length = max(layer.get("duration", 1) for layer in preset["layers"])
    rig.anim["duration"] = round(preset.get("duration", length), 3)
    for event in preset.get("events", []):
        rig.anim.setdefault("events", []).append(event)
    return length


# Rig files -------------------------------------------------------------------------------------------------------


def read(source):
    try:
        return json.loads(source.read_text(encoding="utf-8"))
    except json.JSONDecodeError as error:
        raise BuildError(source, f"bad JSON at line {error.lineno} column {error.colno}: {error.msg}") from None


def table_rows(root, recipe):
    """(skeleton, atlas, animation) rows of the rig file's table that use one of its atlases, in table order."""
    if "table" not in recipe:
        return []
    path = root / recipe["table"]
    with path.open(encoding="utf-8") as handle:
        rows = list(csv.reader(handle))
    head = [h.split(":")[0] for h in rows[0]]
    col = {name: head.index(name) for name in ("ani", "json", "atlas")}
    atlases = set(recipe.get("atlases", []))
    out = []
    for row in rows[1:]:
        if row and not row[0].startswith("#") and row[col["atlas"]] in atlases:
            out.append((row[col["json"]], row[col["atlas"]], row[col["ani"]]))
    return out


def plan_skeletons(source, root, recipe):
    """{skeleton file: {animation: (preset name, grow, tints)}} from the hand list and the table's rules."""
    skeletons = {}
    for name, animations in recipe.get("skeletons", {}).items():
        skeletons[name] = {}
        for ani, what in animations.items():
            if ani.startswith("_"):
                continue
            skeletons[name][ani] = (what, 1.0, {}) if isinstance(what, str) else (
                what["preset"], what.get("grow", 1.0), what.get("tints", {}))
    rules = [(re.compile(rule["match"]), rule) for rule in recipe.get("rules", [])]
    for json_name, _, ani in table_rows(root, recipe):
        if json_name in recipe.get("objects", {}):
            continue
        entry = skeletons.setdefault(json_name, {})
        if not ani:
            ani = recipe.get("unnamed", "idle")
        if ani in entry:
            continue
        key = f"{json_name}|{ani}"
        for pattern, rule in rules:
            found = pattern.search(key)
            if not found:
                continue
            groups = found.groups()
            preset = rule["preset"].format(*groups)
            grow, tints = rule.get("grow", 1.0), dict(rule.get("tints", {}))
            if isinstance(grow, dict):
                grow = grow["values"].get(groups[grow["group"] - 1], 1.0)
            if "palette" in rule:
                chosen = rule["palette"]["values"].get(groups[rule["palette"]["group"] - 1])
                if chosen:
                    tints.update(chosen)
            entry[ani] = (preset, grow, tints)
            break
        else:
            raise BuildError(source, f"no rule makes {ani!r} of {json_name}")
    return skeletons


def outputs(source, root):
    recipe = read(source)
    names = [recipe["texture"]] + list(recipe.get("atlases", [])) + sorted(plan_skeletons(source, root, recipe))
    names += sorted(recipe.get("objects", {}))
    return names


def skeleton_json(source, name, animations, recipe, part_sizes):
    rig = Rig(part_sizes, effect=recipe.get("effect", True))
    presets = recipe.get("presets", {})
    for ani, (preset_name, grow, tints) in animations.items():
        preset = presets.get(preset_name)
        if preset is None:
            raise BuildError(source, f"{name}: {ani} names no preset {preset_name!r}")
        try:
            build_animation(rig, ani, preset, f"{name}|{ani}", grow, tints)
        except (KeyError, ValueError, TypeError, IndexError) as error:
            raise BuildError(source, f"{name}: {ani}: bad preset {preset_name} ({error})") from None
    # "_skins" of a hand-listed skeleton names the skins that the code picks by name: a list of skins that show the
    # default pictures, or {skin: {part: other part}} for skins that show another picture wherever the part shows.
    listed = recipe.get("skeletons", {}).get(name, {}).get("_skins", [])
    swaps = listed if isinstance(listed, dict) else {skin: {} for skin in listed}
    skins = {}
    for skin, parts in swaps.items():
        skins[skin] = {}
        for slot, attachments in rig.attachments.items():
            for shown, attachment in attachments.items():
                other = parts.get(shown)
                if other is None:
                    continue
                if other not in part_sizes:
                    raise BuildError(source, f"{name}: skin {skin} names no part {other!r}")
                w, h = part_sizes[other]
                skins[skin].setdefault(slot, {})[shown] = {"region": other, "width": attachment["width"],
                                                           "height": round(attachment["width"] * h / w, 1)}
    return (json.dumps(rig.document(skins), separators=(",", ":")) + "\n").encode()


def make(source, root, palette, render, recipe_drawing, build_sheet):
    """Every file of a rig file: {package name: bytes}. The drawing helpers come from the caller."""
    recipe = read(source)
    scale = recipe.get("scale", 1.0)
    pictures, part_sizes = [], {}
    for name, part in sorted(recipe.get("parts", {}).items()):
        drawing = recipe_drawing(source, name, part, palette)
        part_sizes[name] = (drawing.width, drawing.height)
        pictures.append((name, render(f"{source} ({name})", drawing.svg, part.get("scale", scale)), None))
    if not pictures:
        raise BuildError(source, "a rig file needs \"parts\": the pictures of its texture")
    options = {"padding": 2, "max_size": recipe.get("max_size", 2048), "trim": True}
    atlas, texture = build_sheet(source, recipe["texture"], pictures, options)
    files = {recipe["texture"]: texture}
    for name in recipe.get("atlases", []):
        files[name] = atlas
    for name, animations in sorted(plan_skeletons(source, root, recipe).items()):
        files[name] = skeleton_json(source, name, animations, recipe, part_sizes)
    for name, spec in sorted(recipe.get("objects", {}).items()):
        try:
            document = objects.build(spec, part_sizes)
        except (KeyError, ValueError, TypeError) as error:
            raise BuildError(source, f"{name}: bad object ({error})") from None
        files[name] = (json.dumps(document, separators=(",", ":")) + "\n").encode()
    return files
