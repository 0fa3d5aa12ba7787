"""Pictures of the one-page lessons shown during play: small scenes that show one mechanic at work.

A scene is a framed sky with a list of items drawn in order, each placed by its middle. Floors, devices, creatures,
spiked balls, coins and weapons are the course's own drawings (objart, fxart), so that a page looks like the stage it
explains; the hero, the four forms and the marks (jump paths, arrows, ticks, crosses, tap rings) are drawn here.

    {"block": "lesson_picture", "size": [320, 230], "sky": "day",
     "items": [{"draw": "floor", "at": [70, 170], "w": 100},
               {"draw": "hero", "pose": "jump", "at": [150, 80], "w": 60},
               {"draw": "path", "from": [70, 150], "to": [240, 150], "height": 90}]}
"""
import math
import re

from . import fxart, objart
from .style import OUTLINE_WIDTH, Drawing
from .svg import document, element, linear, num

SKIES = {"day": ("#bfe8ff", "#fff6dc"), "night": ("#3a3f7a", "#8a7ab8"), "bonus": ("#ffd9a0", "#fff3e0"),
         "cave": ("#a8b8d8", "#e8e0f0")}
PLUM = "#3a2340"

# The drawings borrowed from the course: item name -> (module block, default parameters).
BORROWED = {
    "floor": (objart.floor, {"size": [260, 140], "top": 20, "seed": 14}),
    "overlay": (objart.overlay, {"size": [260, 140], "top": 20}),
    "device": (objart.device, {"size": [260, 170]}),
    "creature": (objart.creature, {"size": [150, 150]}),
    "mace": (fxart.mace, {}),
    "coin": (fxart.coin, {"colour": "gold", "mark": "star", "size": 72}),
    "gem": (fxart.gem, {"colour": "blue"}),
    "weapon": (fxart.weapon, {"kind": "suri"}),
    "bolt": (fxart.bolt, {"size": [80, 200]}),
    "cloud": (fxart.cloud, {"size": [256, 128]}),
    "meteor": (fxart.meteor, {}),
    "chain": (fxart.chain, {}),
    "heart": (fxart.heart, {"size": 64}),
}

# Forms of the hero: body colours, belly, and what marks the beast.
FORMS = {
    "hero": {"body": ("#9cf06a", "#3f9a5a"), "belly": "#fff3c8", "mark": "horns"},
    "fox": {"body": ("#ffb36b", "#d8642a"), "belly": "#fff8ec", "mark": "fox"},
    "racoon": {"body": ("#c8c0d4", "#6f6580"), "belly": "#f0ecf4", "mark": "racoon"},
    "eagle": {"body": ("#c98a55", "#7a4a2e"), "belly": "#fff8ec", "mark": "eagle"},
    "gorilla": {"body": ("#6e6680", "#2f2a3a"), "belly": "#c8b8a8", "mark": "gorilla"},
}


class _Ids:
    """Gives each embedded drawing its own prefix, so that gradient names of two drawings never meet."""

    def __init__(self):
        self.count = 0

    def next(self):
        self.count += 1
        return f"i{self.count}_"


def _embed(drawing, cx, cy, width, ids, flip=False, rotate=0, opacity=1.0, height=None):
    """A borrowed drawing as a nested picture `width` wide (height by its aspect unless given), centred at (cx, cy)."""
    prefix = ids.next()
    svg = drawing.svg.strip()
    svg = re.sub(r'id="([^"]+)"', lambda m: f'id="{prefix}{m.group(1)}"', svg)
    svg = re.sub(r"url\(#([^)]+)\)", lambda m: f"url(#{prefix}{m.group(1)})", svg)
    svg = re.sub(r'href="#([^"]+)"', lambda m: f'href="#{prefix}{m.group(1)}"', svg)
    h = height if height is not None else width * drawing.height / drawing.width
    svg = re.sub(r'^<svg ', f'<svg x="{num(-width / 2)}" y="{num(-h / 2)}" preserveAspectRatio="none" ', svg)
    svg = re.sub(r' width="[^"]+" height="[^"]+"', f' width="{num(width)}" height="{num(h)}"', svg, count=1)
    transform = f"translate({num(cx)} {num(cy)})"
    if rotate:
        transform += f" rotate({num(rotate)})"
    if flip:
        transform += " scale(-1 1)"
    return element("g", svg, transform=transform, opacity=opacity if opacity != 1 else None)


def _creature_body(form, pose, gid):
    """The hero or a form in a 100 x 100 box, facing right, standing on y 96."""
    look = FORMS[form]
    top, bottom = look["body"]
    o, p = PLUM, OUTLINE_WIDTH
    defs = linear(f"{gid}b", [(0, top), (1, bottom)])
    parts = []
    fill = f"url(#{gid}b)"
    stretch = pose in ("jump", "fly")
    by = 60 if not stretch else 56
    # Tail first, behind the body.
    tail_tip = {"fox": "#fff8ec", "racoon": PLUM}.get(look["mark"])
    parts.append(element("path", d=f"M30 {by + 10}Q8 {by + 14} 6 {by - 8}Q14 {by} 30 {by - 2}Z", fill=fill, stroke=o,
                         stroke_width=p))
    if tail_tip:
        parts.append(element("path", d=f"M10 {by - 2}Q6 {by - 6} 6 {by - 8}Q12 {by - 4} 14 {by - 1}Z",
                             fill=tail_tip, stroke=o, stroke_width=2))
    # Wings (the dragon's and the eagle's): raised while jumping or flying.
    if look["mark"] in ("horns", "eagle"):
        wing_y = by - 30 if stretch else by - 14
        span = 40 if look["mark"] == "eagle" else 24
        parts.append(element("path", d=f"M44 {by - 8}Q{44 - span * 0.4} {wing_y - 6} {44 - span} {wing_y}"
                             f"Q{44 - span * 0.6} {wing_y + 12} 40 {by + 2}Z", fill="#c79bff" if look["mark"] ==
                             "horns" else fill, stroke=o, stroke_width=p))
    # Feet, then the body and the belly.
    if pose != "fly":
        for fx in (38, 58):
            fy = 94 if not stretch else 88
            parts.append(element("ellipse", cx=fx, cy=fy, rx=9, ry=5, fill=fill, stroke=o, stroke_width=3))
    rx, ry = (24, 26) if stretch else (26, 24)
    if look["mark"] == "gorilla":
        rx, ry = 30, 26
    parts.append(element("ellipse", cx=48, cy=by + 8, rx=rx, ry=ry, fill=fill, stroke=o, stroke_width=p))
    parts.append(element("ellipse", cx=54, cy=by + 14, rx=rx * 0.55, ry=ry * 0.6, fill=look["belly"]))
    if look["mark"] == "gorilla":
        for side in (-1, 1):
            ax = 48 + side * 30
            parts.append(element("ellipse", cx=ax, cy=by + 16, rx=9, ry=16, fill=fill, stroke=o, stroke_width=p))
    # The head.
    hx, hy = 64, by - 22
    if look["mark"] == "horns":
        for dx in (-8, 6):
            parts.append(element("path", d=f"M{hx + dx - 4} {hy - 14}L{hx + dx + 2} {hy - 30}L{hx + dx + 7} {hy - 12}Z",
                                 fill="#fff3c8", stroke=o, stroke_width=3))
    elif look["mark"] == "fox":
        for dx in (-10, 6):
            parts.append(element("path", d=f"M{hx + dx - 6} {hy - 10}L{hx + dx + 1} {hy - 32}L{hx + dx + 9} {hy - 12}Z",
                                 fill=fill, stroke=o, stroke_width=3))
    elif look["mark"] in ("racoon", "gorilla"):
        for dx in (-14, 12):
            parts.append(element("circle", cx=hx + dx, cy=hy - 12, r=7, fill=fill, stroke=o, stroke_width=3))
    parts.append(element("circle", cx=hx, cy=hy, r=20, fill=fill, stroke=o, stroke_width=p))
    if look["mark"] == "eagle":
        parts.append(element("path", d=f"M{hx - 14} {hy - 10}Q{hx} {hy - 26} {hx + 16} {hy - 8}Q{hx + 6} {hy + 2} "
                             f"{hx - 12} {hy - 2}Z", fill="#fff8ec"))
        parts.append(element("path", d=f"M{hx + 16} {hy - 2}L{hx + 30} {hy + 4}L{hx + 16} {hy + 10}Z",
                             fill="#ffd84a", stroke=o, stroke_width=3))
    elif look["mark"] == "racoon":
        parts.append(element("path", d=f"M{hx - 6} {hy - 6}Q{hx + 8} {hy - 12} {hx + 20} {hy - 4}L{hx + 18} {hy + 6}"
                             f"Q{hx + 6} {hy} {hx - 6} {hy + 4}Z", fill=PLUM, opacity=0.8))
    else:
        parts.append(element("ellipse", cx=hx + 10, cy=hy + 8, rx=10, ry=7, fill=look["belly"]))
    # Eye and cheek.
    if pose == "hurt":
        parts.append(element("path", d=f"M{hx + 4} {hy - 8}l8 8m0 -8l-8 8", stroke=o, stroke_width=3.5))
    else:
        parts.append(element("ellipse", cx=hx + 8, cy=hy - 4, rx=6, ry=7, fill="#ffffff", stroke=o, stroke_width=2.5))
        parts.append(element("circle", cx=hx + 10, cy=hy - 3, r=3.4, fill=o))
        parts.append(element("circle", cx=hx + 11, cy=hy - 5, r=1.2, fill="#ffffff"))
    parts.append(element("circle", cx=hx + 2, cy=hy + 6, r=3.5, fill="#ff9fb0", opacity=0.8))
    # Shine near the top of head and body.
    parts.append(element("path", d=f"M{hx - 10} {hy - 12}q6 -6 14 -6", stroke="#ffffff", stroke_width=3, fill="none",
                         opacity=0.8))
    parts.append(element("path", d=f"M34 {by - 8}q6 -6 14 -7", stroke="#ffffff", stroke_width=3, fill="none",
                         opacity=0.6))
    body = "".join(parts)
    if pose == "spin":
        body = element("g", body, transform="rotate(-35 50 60)")
        body += element("path", d="M12 30A44 44 0 0 1 88 26", stroke="#ffffff", stroke_width=5, fill="none",
                        opacity=0.9)
        body += element("path", d="M92 70A44 44 0 0 1 18 86", stroke="#ffffff", stroke_width=5, fill="none",
                        opacity=0.9)
    return defs, body


def _hero(item, ids):
    gid = ids.next()
    defs, body = _creature_body(item.get("form", "hero"), item.get("pose", "stand"), gid)
    drawing = Drawing(document(100, 100, body, defs), 100, 100)
    return _embed(drawing, item["at"][0], item["at"][1], item.get("w", 60), ids, flip=item.get("flip", False),
                  rotate=item.get("rotate", 0), opacity=item.get("opacity", 1.0))


def _path(item):
    """The dotted path of a jump: a parabola from `from` to `to` rising `height` above the higher end."""
    (x0, y0), (x1, y1) = item["from"], item["to"]
    top = min(y0, y1) - item.get("height", 60)
    dots = []
    count = item.get("dots", 11)
    colour = item.get("colour", "#ffffff")
    for i in range(count + 1):
        t = i / count
        x = x0 + (x1 - x0) * t
        dots.append(element("circle", cx=x, cy=_parabola(y0, y1, top, t), r=item.get("r", 4), fill=colour, stroke=PLUM, stroke_width=2))
    return "".join(dots)


def _parabola(y0, y1, top, t):
    """y at t of the parabola from y0 (t 0) to y1 (t 1) whose highest point (smallest y) is `top`."""
    # y = top + k (t - m)^2 with y(0) = y0 and y(1) = y1.
    r0, r1 = math.sqrt(max(y0 - top, 0)), math.sqrt(max(y1 - top, 0))
    if r0 + r1 == 0:
        return top
    m = r0 / (r0 + r1)
    k = (r0 + r1) ** 2
    return top + k * (t - m) ** 2


def _arrow(item):
    """A gold arrow from `from` to `to`, bent by `bend` px to its left; `double` puts a head at both ends."""
    (x0, y0), (x1, y1) = item["from"], item["to"]
    bend = item.get("bend", 0)
    colour = item.get("colour", "#ffd84a")
    mx, my = (x0 + x1) / 2, (y0 + y1) / 2
    dx, dy = x1 - x0, y1 - y0
    length = math.hypot(dx, dy) or 1
    cx, cy = mx - dy / length * bend, my + dx / length * bend
    width = item.get("width", 8)
    d = f"M{num(x0)} {num(y0)}Q{num(cx)} {num(cy)} {num(x1)} {num(y1)}"
    out = element("path", d=d, stroke=PLUM, stroke_width=width + 5, fill="none")
    out += element("path", d=d, stroke=colour, stroke_width=width, fill="none")

    def head(tx, ty, fx, fy):
        ang = math.atan2(ty - fy, tx - fx)
        size = width * 2.2
        pts = [(tx + math.cos(ang) * size * 0.6, ty + math.sin(ang) * size * 0.6),
               (tx + math.cos(ang + 2.4) * size, ty + math.sin(ang + 2.4) * size),
               (tx + math.cos(ang - 2.4) * size, ty + math.sin(ang - 2.4) * size)]
        poly = "M" + "L".join(f"{num(x)} {num(y)}" for x, y in pts) + "Z"
        return element("path", d=poly, fill=colour, stroke=PLUM, stroke_width=3)

    out += head(x1, y1, cx, cy)
    if item.get("double"):
        out += head(x0, y0, cx, cy)
    return out


def _mark(item):
    """A green tick or a red cross in a white disc."""
    x, y = item["at"]
    r = item.get("w", 30) / 2
    out = element("circle", cx=x, cy=y, r=r, fill="#ffffff", stroke=PLUM, stroke_width=OUTLINE_WIDTH)
    if item.get("kind", "check") == "check":
        out += element("path", d=f"M{num(x - r * 0.5)} {num(y)}L{num(x - r * 0.1)} {num(y + r * 0.4)}"
                       f"L{num(x + r * 0.55)} {num(y - r * 0.45)}", stroke="#3fb34a", stroke_width=r * 0.3,
                       fill="none")
    else:
        s = r * 0.42
        out += element("path", d=f"M{num(x - s)} {num(y - s)}L{num(x + s)} {num(y + s)}M{num(x + s)} {num(y - s)}"
                       f"L{num(x - s)} {num(y + s)}", stroke="#e8375a", stroke_width=r * 0.3, fill="none")
    return out


def _tap(item):
    """Rings where a finger touches the screen; `count` rings."""
    x, y = item["at"]
    r = item.get("w", 40) / 2
    out = element("circle", cx=x, cy=y, r=r * 0.35, fill="#ffffff", stroke=PLUM, stroke_width=3)
    for k in range(item.get("count", 2)):
        out += element("circle", cx=x, cy=y, r=r * (0.65 + 0.35 * k), fill="none", stroke="#ffffff",
                       stroke_width=3, opacity=0.9 - 0.3 * k)
    return out


def _burst(item):
    """A jagged flash where something is struck."""
    x, y = item["at"]
    r = item.get("w", 50) / 2
    colour = item.get("colour", "#ffd84a")
    pts = []
    for i in range(16):
        rr = r if i % 2 == 0 else r * 0.5
        a = math.pi * 2 * i / 16
        pts.append((x + math.cos(a) * rr, y + math.sin(a) * rr))
    d = "M" + "L".join(f"{num(px)} {num(py)}" for px, py in pts) + "Z"
    return element("path", d=d, fill=colour, stroke=PLUM, stroke_width=3, opacity=item.get("opacity", 1.0))


def _spikes(item):
    """A row of spikes standing on y, `w` wide."""
    x, y = item["at"]
    w = item.get("w", 80)
    n = item.get("count", 5)
    step = w / n
    d = f"M{num(x - w / 2)} {num(y)}"
    for i in range(n):
        d += f"L{num(x - w / 2 + step * (i + 0.5))} {num(y - item.get('h', 22))}L{num(x - w / 2 + step * (i + 1))} {num(y)}"
    d += "Z"
    return (linear("spk", [(0, "#ffffff"), (1, "#a9a2b8")]),
            element("path", d=d, fill="url(#spk)", stroke=PLUM, stroke_width=3))


def _gauge(item):
    """The jump gauge: a dark track with a fill `value` (0..1) long."""
    x, y = item["at"]
    w, h = item.get("w", 90), item.get("h", 16)
    out = element("rect", x=x - w / 2, y=y - h / 2, width=w, height=h, rx=h / 2, fill="#4a3450", stroke=PLUM,
                  stroke_width=3)
    fill = max(0.0, min(1.0, item.get("value", 0.5)))
    if fill > 0:
        out += element("rect", x=x - w / 2 + 3, y=y - h / 2 + 3, width=(w - 6) * fill, height=h - 6, rx=(h - 6) / 2,
                       fill=item.get("colour", "#ffb040"))
    return out


def _number(item):
    """A count in a dark plate (digits read the same in every language)."""
    x, y = item["at"]
    size = item.get("w", 40)
    out = element("rect", x=x - size * 0.6, y=y - size / 2, width=size * 1.2, height=size, rx=size * 0.3,
                  fill="#4a3450", stroke=PLUM, stroke_width=3)
    out += element("text", str(item.get("text", "5")), x=x, y=y + size * 0.3, font_size=size * 0.8,
                   text_anchor="middle", fill="#ffffff", stroke=PLUM, stroke_width=2, paint_order="stroke")
    return out


def _sky(w, h, name):
    top, bottom = SKIES[name]
    defs = linear("sky", [(0, top), (1, bottom)])
    body = element("rect", x=2, y=2, width=w - 4, height=h - 4, rx=18, fill="url(#sky)")
    # Hazy hills at the bottom, without outlines.
    body += element("path", d=f"M2 {num(h * 0.78)}Q{num(w * 0.25)} {num(h * 0.62)} {num(w * 0.5)} {num(h * 0.76)}"
                    f"T{num(w - 2)} {num(h * 0.7)}V{num(h - 20)}Q{num(w - 2)} {num(h - 2)} {num(w - 20)} {num(h - 2)}"
                    f"H20Q2 {num(h - 2)} 2 {num(h - 20)}Z", fill="#ffffff", opacity=0.35)
    return defs, body


def lesson_picture(params, palette):
    w, h = (int(v) for v in params.get("size", (320, 230)))
    ids = _Ids()
    defs, body = _sky(w, h, params.get("sky", "day"))
    for item in params.get("items", []):
        kind = item["draw"]
        if kind in BORROWED:
            block, defaults = BORROWED[kind]
            recipe = {**defaults, **{k: v for k, v in item.items() if k not in ("draw", "at", "w", "h", "flip",
                                                                                   "rotate", "opacity")}}
            drawing = block(recipe, palette)
            body += _embed(drawing, item["at"][0], item["at"][1], item.get("w", 80), ids, flip=item.get("flip", False),
                           rotate=item.get("rotate", 0), opacity=item.get("opacity", 1.0), height=item.get("h"))
            if kind == "floor" and item.get("overlay"):
                over = objart.overlay({**defaults, "kind": item["overlay"], "size": recipe["size"],
                                       "top": recipe.get("top", 20), **item.get("overlay_params", {})}, palette)
                body += _embed(over, item["at"][0], item["at"][1], item.get("w", 80), ids,
                               flip=item.get("flip", False), height=item.get("h"))
        elif kind == "hero":
            body += _hero(item, ids)
        elif kind == "spikes":
            extra_defs, drawn = _spikes(item)
            defs += extra_defs
            body += drawn
        else:
            body += {"path": _path, "arrow": _arrow, "mark": _mark, "tap": _tap, "burst": _burst, "gauge": _gauge,
                     "number": _number}[kind](item)
    # Everything is clipped to the frame, which is drawn last.
    frame = element("rect", x=2, y=2, width=w - 4, height=h - 4, rx=18, fill="none", stroke=PLUM,
                    stroke_width=OUTLINE_WIDTH)
    clip = element("clipPath", element("rect", x=2, y=2, width=w - 4, height=h - 4, rx=18), id="frame")
    return Drawing(document(w, h, element("g", body, clip_path="url(#frame)") + frame, defs + clip), w, h)


def form_badge(params, palette):
    """One form of the hero alone and unframed, as the transformation flash shows it."""
    defs, body = _creature_body(params.get("form", "hero"), params.get("pose", "stand"), "b_")
    return Drawing(document(100, 100, body, defs), 100, 100)


BLOCKS = {"lesson_picture": lesson_picture, "form_badge": form_badge}
