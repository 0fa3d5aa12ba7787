"""Pictures of course objects: floating floors in each theme, ground pieces, the goal island and floor overlays.

A floor is an island: a walkable top in the theme's surface (grass, planks, basalt, sandstone, marble) over a
tapering underside, with a marker at the middle of its top so that the player can aim for the centre.
"""
import math
import random

from . import creatureart
from .style import OUTLINE_WIDTH, Drawing
from .svg import document, element, linear, num

# surface top, surface bottom, shine, underside top, underside bottom, seam, centre mark
THEMES = {
    "default": ("#b5ec5a", "#56b53e", "#e6ffa8", "#b27a4c", "#7a4a2e", "#5e3a24", "#fff3a0"),
    "forest": ("#8fd66a", "#3f9a5a", "#d8f5b4", "#9a6a44", "#5e3a2a", "#4a2e20", "#ffb0c8"),
    "wreck": ("#e8b878", "#b97a44", "#ffe8c0", "#f0d8a0", "#c8a068", "#8a5a34", "#8fd8ff"),
    "volcano": ("#6e6680", "#3f3850", "#a9a2b8", "#4a3040", "#2a1a28", "#ff7040", "#ffb040"),
    "wind_temple": ("#f0d090", "#c89a58", "#fff0c8", "#d8a870", "#9a6a44", "#7a4a2e", "#8ff0dc"),
    "sky_temple": ("#ffffff", "#cfe0f4", "#ffffff", "#a8c8f0", "#6f8fd0", "#5a70b0", "#ffd84a"),
}


def _size(params, default):
    w, h = params.get("size", default)
    return int(w), int(h)


def _island(w, h, top_h, theme, rng, taper=0.55):
    """Path of the underside: from the top slab's bottom down to a rounded point."""
    p = OUTLINE_WIDTH
    left, right = p + 6, w - p - 6
    y0 = top_h
    bottom = h - p
    mid = w / 2 + rng.uniform(-w * 0.05, w * 0.05)
    return (f"M{num(left)} {num(y0 - 6)}C{num(left + w * 0.05)} {num(y0 + (bottom - y0) * 0.6)} "
            f"{num(mid - w * taper * 0.3)} {num(bottom)} {num(mid)} {num(bottom)}C{num(mid + w * taper * 0.3)} "
            f"{num(bottom)} {num(right - w * 0.05)} {num(y0 + (bottom - y0) * 0.6)} {num(right)} {num(y0 - 6)}Z")


def floor(params, palette):
    """A floating floor: `size` [w, h], `theme`, `top` (how far the walkable top sits below the picture's top)."""
    w, h = _size(params, (260, 140))
    theme = params.get("theme", "default")
    grass, grass_b, shine, earth, earth_b, seam, mark = THEMES[theme]
    rng = random.Random(params.get("seed", w))
    p = OUTLINE_WIDTH
    top = params.get("top", 18)
    slab = max(30, h * 0.28)
    defs = linear("earth", [(0, earth), (1, earth_b)]) + linear("grass", [(0, grass), (1, grass_b)])
    body = [element("path", d=_island(w, h, top + slab, theme, rng), fill="url(#earth)", stroke=palette.outline,
                    stroke_width=OUTLINE_WIDTH)]
    # Strata on the underside.
    for i in range(3):
        y = top + slab + (h - top - slab) * (0.25 + i * 0.2)
        x = w * rng.uniform(0.25, 0.55)
        body.append(element("path", d=f"M{num(x)} {num(y)}q{num(w * 0.08)} {num(-6)} {num(w * 0.16)} 0",
                            stroke=seam, stroke_width=4, fill="none", opacity=0.6))
    if theme == "volcano":
        body.append(element("path", d=f"M{num(w * 0.3)} {num(top + slab + 8)}l{num(w * 0.06)} {num(h * 0.18)}"
                            f"l{num(w * 0.08)} {num(h * 0.06)}", stroke="#ff9a40", stroke_width=4, fill="none"))
    # The slab: a rounded band with drips hanging over the underside.
    r = slab / 2
    drips = []
    x = p + r
    while x < w - p - r - 10:
        step = rng.uniform(w * 0.08, w * 0.14)
        depth = rng.uniform(6, 14)
        drips.append(f"Q{num(x + step / 2)} {num(top + slab + depth)} {num(min(x + step, w - p - r))} "
                     f"{num(top + slab)}")
        x += step
    slab_path = (f"M{num(p + r)} {num(top)}H{num(w - p - r)}A{num(r)} {num(r)} 0 0 1 {num(w - p - r)} "
                 f"{num(top + slab)}H{num(p + r)}A{num(r)} {num(r)} 0 0 1 {num(p + r)} {num(top)}Z")
    # Drips run left to right along the bottom of the slab.
    drip_path = f"M{num(p + r)} {num(top + slab - 1)}" + "".join(drips) + f"L{num(w - p - r)} {num(top + slab - 1)}Z"
    body.append(element("path", d=drip_path, fill="url(#grass)", stroke=palette.outline, stroke_width=3))
    body.append(element("path", d=slab_path, fill="url(#grass)", stroke=palette.outline, stroke_width=OUTLINE_WIDTH))
    if theme in ("wreck", "wind_temple", "sky_temple"):
        # Planks or tiles: joints across the slab.
        for i in range(1, int(w / 60)):
            jx = i * w / int(w / 60)
            body.append(element("path", d=f"M{num(jx)} {num(top + 4)}V{num(top + slab - 4)}", stroke=grass_b,
                                stroke_width=3, opacity=0.7))
    body.append(element("path", d=f"M{num(p + r + 6)} {num(top + 8)}H{num(w * 0.42)}", stroke=shine, stroke_width=5,
                        opacity=0.85))
    body.append(element("ellipse", cx=w * 0.62, cy=top + 8, rx=w * 0.08, ry=3, fill="#ffffff", opacity=0.6))
    # The centre mark: a small lit stone set into the middle of the top.
    body.append(element("ellipse", cx=w / 2, cy=top + slab * 0.42, rx=max(9, w * 0.04), ry=max(6, slab * 0.2),
                        fill=mark, stroke=palette.outline, stroke_width=3))
    body.append(element("ellipse", cx=w / 2 - 3, cy=top + slab * 0.36, rx=3, ry=2, fill="#ffffff", opacity=0.9))
    return Drawing(document(w, h, "".join(body), defs), w, h)


def overlay(params, palette):
    """A floor's mark of its kind, laid over its top: cracks, goo, a clock, a seam, arrows, a coloured band."""
    w, h = _size(params, (260, 140))
    kind = params.get("kind", "cracks")
    top = params.get("top", 18)
    slab = max(30, h * 0.28)
    rng = random.Random(w)
    o = palette.outline
    body = []
    defs = ""
    if kind == "cracks":
        for x0 in (w * 0.28, w * 0.7):
            pts = [(x0, top + 2)]
            for k in range(4):
                pts.append((pts[-1][0] + rng.uniform(-14, 14), pts[-1][1] + (h - top) * 0.18))
            d = "M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts)
            body.append(element("path", d=d, stroke=o, stroke_width=5, fill="none"))
            body.append(element("path", d=d, stroke="#ffffff", stroke_width=1.5, fill="none", opacity=0.5))
    elif kind == "goo":
        defs = linear("goo", [(0, "#d9a8ff"), (1, "#7a3fc0")])
        d = f"M{num(w * 0.08)} {num(top + 2)}"
        x = w * 0.08
        while x < w * 0.92:
            step = rng.uniform(18, 34)
            d += f"Q{num(x + step / 2)} {num(top + slab * rng.uniform(0.6, 1.3))} {num(x + step)} {num(top + 4)}"
            x += step
        d += f"L{num(w * 0.92)} {num(top - 6)}H{num(w * 0.08)}Z"
        body.append(element("path", d=d, fill="url(#goo)", stroke=o, stroke_width=3))
        for i in range(4):
            body.append(element("circle", cx=w * (0.2 + 0.2 * i), cy=top - 8 - (i % 2) * 6, r=6 + (i % 2) * 3,
                                fill="#c79bff", stroke=o, stroke_width=2.5))
        # A skull on the front: poison hurts.
        cx, cy = w / 2, top + slab + (h - top - slab) * 0.35
        body.append(element("circle", cx=cx, cy=cy, r=14, fill="#fff8e3", stroke=o, stroke_width=3))
        body.append(element("circle", cx=cx - 5, cy=cy - 2, r=3.5, fill=o) + element("circle", cx=cx + 5, cy=cy - 2,
                                                                                      r=3.5, fill=o))
        body.append(element("rect", x=cx - 6, y=cy + 8, width=12, height=8, rx=2, fill="#fff8e3", stroke=o,
                            stroke_width=2.5))
    elif kind == "clock":
        cx, cy = w / 2, top + slab + (h - top - slab) * 0.38
        body.append(element("circle", cx=cx, cy=cy, r=18, fill="#fff8e3", stroke=o, stroke_width=4))
        body.append(element("path", d=f"M{num(cx)} {num(cy)}V{num(cy - 11)}M{num(cx)} {num(cy)}H{num(cx + 8)}",
                            stroke=o, stroke_width=3.5))
    elif kind == "seam":
        body.append(element("path", d=f"M{num(w / 2)} {num(top)}V{num(h * 0.9)}", stroke=o, stroke_width=4,
                            stroke_dasharray="10 8", fill="none"))
    elif kind == "arrows":
        cy = top + slab + (h - top - slab) * 0.3
        for i in (-1, 0, 1):
            cx = w / 2 + i * 30
            body.append(element("path", d=f"M{num(cx - 7)} {num(cy - 10)}L{num(cx + 5)} {num(cy)}L{num(cx - 7)} "
                                f"{num(cy + 10)}", stroke=o, stroke_width=8, fill="none"))
            body.append(element("path", d=f"M{num(cx - 7)} {num(cy - 10)}L{num(cx + 5)} {num(cy)}L{num(cx - 7)} "
                                f"{num(cy + 10)}", stroke="#ffe66b", stroke_width=4, fill="none"))
    elif kind == "sticky":
        defs = linear("g", [(0, "#ffe08a"), (1, "#e0a030")])
        d = f"M{num(w * 0.06)} {num(top - 4)}H{num(w * 0.94)}"
        x = w * 0.94
        while x > w * 0.08:
            step = rng.uniform(20, 40)
            d += f"Q{num(x - step / 2)} {num(top + slab * rng.uniform(0.8, 1.8))} {num(x - step)} {num(top + 6)}"
            x -= step
        body.append(element("path", d=d + "Z", fill="url(#g)", stroke=o, stroke_width=3, opacity=0.95))
        body.append(element("path", d=f"M{num(w * 0.15)} {num(top)}H{num(w * 0.35)}", stroke="#fff8d0",
                            stroke_width=4))
    elif kind == "belt":
        defs = linear("g", [(0, "#8a8298"), (1, "#4a4458")])
        body.append(element("rect", x=w * 0.05, y=top - 8, width=w * 0.9, height=22, rx=11, fill="url(#g)", stroke=o,
                            stroke_width=4))
        for i in range(int(w / 40)):
            x = w * 0.1 + i * 40
            if x < w * 0.88:
                body.append(element("path", d=f"M{num(x)} {num(top - 2)}l8 5l-8 5", stroke="#ffe66b", stroke_width=3,
                                    fill="none"))
    elif kind == "band":
        colour = params.get("colour", "#ff5a6e")
        body.append(element("rect", x=w * 0.06, y=top - 6, width=w * 0.88, height=14, rx=7, fill=colour, stroke=o,
                            stroke_width=3))
    return Drawing(document(w, h, "".join(body), defs), w, h)


def device(params, palette):
    """Tall floor devices on a thin plate: "electric" (two posts and a live arc), "switch" (a button),
    "portal_in" and "portal_out" (a standing ring), "spring" (a coiled pad)."""
    w, h = _size(params, (260, 170))
    kind = params.get("kind", "electric")
    o = palette.outline
    p = OUTLINE_WIDTH
    defs = linear("metal", [(0, "#c8c0d4"), (1, "#6f6580")]) + linear("gold", [(0, "#ffe66b"), (1, "#f7a21b")])
    body = []
    if kind in ("electric", "portal_in", "portal_out"):
        body.append(element("rect", x=p, y=h - 26, width=w - 2 * p, height=24, rx=10, fill="url(#metal)", stroke=o,
                            stroke_width=OUTLINE_WIDTH))
        body.append(element("path", d=f"M{num(p + 14)} {num(h - 19)}H{num(w * 0.4)}", stroke="#ffffff",
                            stroke_width=4, opacity=0.7))
        body.append(element("ellipse", cx=w / 2, cy=h - 14, rx=9, ry=5, fill="#fff3a0", stroke=o, stroke_width=2.5))
    if kind == "electric":
        defs += linear("warn", [(0, "#ffe66b"), (1, "#f7a21b")])
        for x in (p + 16, w - p - 16):
            body.append(element("rect", x=x - 9, y=h * 0.22, width=18, height=h * 0.64, rx=6, fill="url(#metal)",
                                stroke=o, stroke_width=OUTLINE_WIDTH))
            body.append(element("circle", cx=x, cy=h * 0.2, r=14, fill="url(#warn)", stroke=o,
                                stroke_width=OUTLINE_WIDTH))
            for k in range(3):
                body.append(element("path", d=f"M{num(x - 9)} {num(h * (0.38 + k * 0.14))}l18 -8", stroke="#e8375a",
                                    stroke_width=5))
    elif kind in ("portal_in", "portal_out"):
        colour = "#8fd8ff" if kind == "portal_in" else "#ff9fd0"
        deep = "#3d93e6" if kind == "portal_in" else "#c05aa0"
        defs += linear("ring", [(0, colour), (1, deep)])
        cx, cy, rx, ry = w / 2, h * 0.48, w * 0.26, h * 0.4
        body.append(element("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill=deep, opacity=0.35))
        body.append(element("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill="none", stroke=o, stroke_width=20))
        body.append(element("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill="none", stroke="url(#ring)", stroke_width=12))
        body.append(element("path", d=f"M{num(cx - rx * 0.7)} {num(cy - ry * 0.6)}q{num(rx * 0.3)} {num(-ry * 0.3)} "
                            f"{num(rx * 0.7)} {num(-ry * 0.35)}", stroke="#ffffff", stroke_width=4, fill="none"))
    elif kind == "switch":
        body.append(element("rect", x=w * 0.3, y=h - 40, width=w * 0.4, height=16, rx=8, fill="url(#gold)", stroke=o,
                            stroke_width=OUTLINE_WIDTH))
        body.append(element("rect", x=w * 0.38, y=h - 54, width=w * 0.24, height=18, rx=8, fill="#e8375a", stroke=o,
                            stroke_width=OUTLINE_WIDTH))
    elif kind == "spring":
        for k in range(3):
            y = h - 30 - k * 16
            body.append(element("path", d=f"M{num(w * 0.3)} {num(y)}Q{num(w / 2)} {num(y + 14)} {num(w * 0.7)} "
                                f"{num(y)}", stroke=o, stroke_width=10, fill="none"))
            body.append(element("path", d=f"M{num(w * 0.3)} {num(y)}Q{num(w / 2)} {num(y + 14)} {num(w * 0.7)} "
                                f"{num(y)}", stroke="#c8c0d4", stroke_width=5, fill="none"))
        body.append(element("rect", x=w * 0.18, y=h - 96, width=w * 0.64, height=20, rx=10, fill="#e8375a", stroke=o,
                            stroke_width=OUTLINE_WIDTH))
        body.append(element("path", d=f"M{num(w * 0.24)} {num(h - 90)}H{num(w * 0.45)}", stroke="#ffd3dc",
                            stroke_width=4))
    return Drawing(document(w, h, "".join(body), defs), w, h)


def ground(params, palette):
    """A piece of the solid ground: "front" (its left end), "body", "behind" (its right end), or decoration:
    "bushes" (behind the ground) and "tufts" (in front of it)."""
    w, h = _size(params, (360, 260))
    theme = params.get("theme", "default")
    grass, grass_b, shine, earth, earth_b, seam, mark = THEMES[theme]
    part = params.get("part", "body")
    rng = random.Random(params.get("seed", 7))
    o = palette.outline
    p = OUTLINE_WIDTH
    top = params.get("top", 20)
    defs = linear("earth", [(0, earth), (1, earth_b)]) + linear("grass", [(0, grass), (1, grass_b)])
    body = []
    if part in ("bushes", "tufts"):
        colour = grass_b if part == "bushes" else grass
        for _ in range(5 if part == "bushes" else 7):
            x = rng.uniform(w * 0.05, w * 0.95)
            r = rng.uniform(h * 0.2, h * 0.4) if part == "bushes" else rng.uniform(10, 18)
            cy = h - r * (0.8 if part == "bushes" else 0.6)
            body.append(element("circle", cx=x, cy=cy, r=r, fill=colour, opacity=0.85 if part == "bushes" else 1))
        return Drawing(document(w, h, "".join(body), defs), w, h)
    left = p + 10 if part == "front" else -20
    right = w - p - 10 if part == "behind" else w + 20
    path = f"M{num(left)} {num(h + 20)}V{num(top + 24)}Q{num(left)} {num(top)} {num(left + 24)} {num(top)}" \
        if part == "front" else f"M{num(left)} {num(h + 20)}V{num(top)}"
    path += f"H{num(right - 24)}Q{num(right)} {num(top)} {num(right)} {num(top + 24)}V{num(h + 20)}Z" \
        if part == "behind" else f"H{num(right)}V{num(h + 20)}Z"
    body.append(element("path", d=path, fill="url(#earth)", stroke=o, stroke_width=OUTLINE_WIDTH))
    for i in range(6):
        x, y = rng.uniform(20, w - 20), rng.uniform(top + 60, h - 20)
        body.append(element("path", d=f"M{num(x)} {num(y)}q14 -5 28 0", stroke=seam, stroke_width=4, fill="none",
                            opacity=0.5))
    band = f"M{num(left)} {num(top + 34)}V{num(top + 6)}Q{num(left)} {num(top - 2)} {num(left + 10)} {num(top - 2)}" \
        if part == "front" else f"M{num(left)} {num(top + 34)}V{num(top - 2)}"
    band += (f"H{num(right - 10)}Q{num(right)} {num(top - 2)} {num(right)} {num(top + 6)}V{num(top + 34)}"
             if part == "behind" else f"H{num(right)}V{num(top + 34)}")
    x = right
    while x > left + 10:
        step = rng.uniform(24, 44)
        band += f"Q{num(x - step / 2)} {num(top + 34 + rng.uniform(6, 16))} {num(max(left, x - step))} {num(top + 34)}"
        x -= step
    body.append(element("path", d=band + "Z", fill="url(#grass)", stroke=o, stroke_width=OUTLINE_WIDTH))
    body.append(element("path", d=f"M{num(max(left, 0) + 16)} {num(top + 8)}H{num(w * 0.5)}", stroke=shine,
                        stroke_width=5, opacity=0.8))
    return Drawing(document(w, h, "".join(body), defs), w, h)


def goal(params, palette):
    """The goal island, about 1400 wide, with an arch of flags: part "island", "arch" or "flags"."""
    w, h = _size(params, (1400, 260))
    part = params.get("part", "island")
    o = palette.outline
    if part == "island":
        return floor({"size": [w, h], "theme": "default", "top": 22, "seed": 3}, palette)
    defs = linear("wood", [(0, "#c98a55"), (1, "#a4653c")]) + linear("red", [(0, "#ff8fa0"), (1, "#e8375a")])
    body = []
    if part == "arch":
        for x in (30, w - 30):
            body.append(element("rect", x=x - 14, y=40, width=28, height=h - 40, rx=8, fill="url(#wood)", stroke=o,
                                stroke_width=OUTLINE_WIDTH))
        body.append(element("path", d=f"M20 70Q{num(w / 2)} -10 {num(w - 20)} 70V110Q{num(w / 2)} 30 20 110Z",
                            fill="url(#red)", stroke=o, stroke_width=OUTLINE_WIDTH))
        body.append(element("path", d=f"M60 70Q{num(w / 2)} 6 {num(w - 60)} 70", stroke="#ffd3dc", stroke_width=5,
                            fill="none"))
    else:
        colours = ["#ffe66b", "#8fd8ff", "#b5ec5a", "#ff8fa0", "#d9a8ff"]
        body.append(element("path", d=f"M0 10Q{num(w / 2)} 60 {num(w)} 10", stroke=o, stroke_width=3, fill="none"))
        for i in range(12):
            t = (i + 0.5) / 12
            x = t * w
            y = 10 + 50 * 4 * t * (1 - t) * 0.5 * 2
            body.append(element("path", d=f"M{num(x - 12)} {num(y)}L{num(x + 12)} {num(y)}L{num(x)} {num(y + 28)}Z",
                                fill=colours[i % 5], stroke=o, stroke_width=3))
    return Drawing(document(w, h, "".join(body), defs), w, h)


BLOCKS = {"floor": floor, "floor_overlay": overlay, "floor_device": device, "ground": ground, "goal": goal}


def creature(params, palette):
    """A creature that means harm: a round body in its colour, angry brows, teeth, and its mark (horns, spikes,
    ears, a crest, a visor...). Bigger ones are bosses. A `form` draws a creature of its own silhouette instead."""
    if "form" in params:
        return creatureart.creature(params, palette)
    w, h = _size(params, (160, 160))
    colour = params.get("colour", ["#ff8fa0", "#e8375a"])
    mark = params.get("mark", "horns")
    o = palette.outline
    p = OUTLINE_WIDTH
    rng = random.Random(params.get("seed", 1))
    defs = linear("body", [(0, colour[0]), (1, colour[1])]) + linear("horn", [(0, "#fff8e3"), (1, "#d8c8b0")])
    defs += linear("metal", [(0, "#c8c0d4"), (1, "#6f6580")])
    cx, cy, rx, ry = w / 2, h * 0.58, w * 0.42, h * 0.36
    body = []
    if mark in ("horns", "crest", "ears", "antennae"):
        for side in (-1, 1):
            if mark == "horns":
                d = (f"M{num(cx + side * rx * 0.4)} {num(cy - ry * 0.8)}Q{num(cx + side * rx * 0.9)} "
                     f"{num(cy - ry * 1.6)} {num(cx + side * rx * 0.75)} {num(cy - ry * 1.55)}Q{num(cx + side * rx * 0.7)} "
                     f"{num(cy - ry * 1.2)} {num(cx + side * rx * 0.2)} {num(cy - ry * 0.95)}Z")
                body.append(element("path", d=d, fill="url(#horn)", stroke=o, stroke_width=p))
            elif mark == "ears":
                d = (f"M{num(cx + side * rx * 0.3)} {num(cy - ry * 0.9)}L{num(cx + side * rx * 0.85)} "
                     f"{num(cy - ry * 1.5)}L{num(cx + side * rx * 0.85)} {num(cy - ry * 0.5)}Z")
                body.append(element("path", d=d, fill="url(#body)", stroke=o, stroke_width=p))
            elif mark == "antennae":
                body.append(element("path", d=f"M{num(cx + side * rx * 0.2)} {num(cy - ry * 0.9)}Q{num(cx + side * rx * 0.5)} "
                                    f"{num(cy - ry * 1.6)} {num(cx + side * rx * 0.7)} {num(cy - ry * 1.5)}", stroke=o,
                                    stroke_width=5, fill="none"))
                body.append(element("circle", cx=cx + side * rx * 0.7, cy=cy - ry * 1.5, r=w * 0.05, fill=colour[0],
                                    stroke=o, stroke_width=3))
        if mark == "crest":
            pts = [(cx - rx * 0.5, cy - ry * 0.85)]
            for i in range(5):
                pts.append((cx - rx * 0.4 + i * rx * 0.2, cy - ry * (1.5 if i % 2 == 0 else 1.0)))
            pts.append((cx + rx * 0.5, cy - ry * 0.85))
            body.append(element("path", d="M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts) + "Z",
                                fill="#e8375a", stroke=o, stroke_width=p))
    body.append(element("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill="url(#body)", stroke=o, stroke_width=p))
    if mark == "spikes":
        for i in range(7):
            a = math.radians(200 + i * 23)
            x0, y0 = cx + rx * math.cos(a), cy + ry * math.sin(a)
            x1, y1 = cx + rx * 1.35 * math.cos(a), cy + ry * 1.35 * math.sin(a)
            body.append(element("path", d=f"M{num(x0 - 8)} {num(y0)}L{num(x1)} {num(y1)}L{num(x0 + 8)} {num(y0)}Z",
                                fill="url(#horn)", stroke=o, stroke_width=3))
    if mark == "visor":
        body.append(element("rect", x=cx - rx * 0.8, y=cy - ry * 0.55, width=rx * 1.6, height=ry * 0.5, rx=ry * 0.2,
                            fill="url(#metal)", stroke=o, stroke_width=p))
    body.append(element("ellipse", cx=cx, cy=cy + ry * 0.45, rx=rx * 0.55, ry=ry * 0.35, fill="#ffffff", opacity=0.25))
    # Eyes under angry brows.
    for side in (-1, 1):
        ex, ey = cx + side * rx * 0.35, cy - ry * 0.2
        body.append(element("ellipse", cx=ex, cy=ey, rx=rx * 0.17, ry=ry * 0.2, fill="#ffffff", stroke=o, stroke_width=3))
        body.append(element("circle", cx=ex + side * -2, cy=ey + 2, r=rx * 0.08, fill=params.get("eye", o)))
        # Brows low at the middle and high outside: a scowl.
        body.append(element("path", d=f"M{num(ex - side * rx * 0.24)} {num(ey - ry * 0.16)}L{num(ex + side * rx * 0.22)} "
                            f"{num(ey - ry * 0.4)}", stroke=o, stroke_width=6))
    # A toothy scowl.
    mw = rx * 0.6
    my = cy + ry * 0.28
    body.append(element("path", d=f"M{num(cx - mw / 2)} {num(my)}Q{num(cx)} {num(my - 10)} {num(cx + mw / 2)} {num(my)}"
                        f"Q{num(cx)} {num(my + 16)} {num(cx - mw / 2)} {num(my)}Z", fill="#5a2a3a", stroke=o, stroke_width=3))
    for i in range(3):
        tx = cx - mw / 2 + mw * (i + 0.7) / 3.4
        body.append(element("path", d=f"M{num(tx)} {num(my - 3)}l5 8l5 -8Z", fill="#ffffff"))
    body.append(element("path", d=f"M{num(cx - rx * 0.6)} {num(cy - ry * 0.6)}q{num(rx * 0.2)} {num(-ry * 0.25)} "
                        f"{num(rx * 0.5)} {num(-ry * 0.3)}", stroke="#ffffff", stroke_width=5, fill="none", opacity=0.6))
    if mark == "weapon":
        body.append(element("path", d=f"M{num(w * 0.92)} {num(h * 0.2)}L{num(w * 0.97)} {num(h * 0.75)}", stroke=o,
                            stroke_width=12))
        body.append(element("path", d=f"M{num(w * 0.92)} {num(h * 0.2)}L{num(w * 0.97)} {num(h * 0.75)}",
                            stroke="#e4dee6", stroke_width=6))
    del rng
    return Drawing(document(w, h, "".join(body), defs), w, h)


BLOCKS["creature"] = creature
