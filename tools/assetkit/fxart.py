"""Pictures for effects and pick-ups: soft white particles that the rig tints, and small outlined objects.

Particles (glow, sparkle, ring, puff, streak, rays, shard, bolt, cloud, dim) are white with soft edges and carry no
outline, so that one picture serves every colour. Objects (star, coin, gem, heart, box, weapons...) follow the house
style: one plum outline, a top-to-bottom gradient and a highlight near the top.
"""
import math

from .style import OUTLINE_WIDTH, Drawing
from .svg import document, element, linear, num, radial

WHITE = "#ffffff"


def _size(params, default):
    size = params.get("size", default)
    if isinstance(size, (int, float)):
        return int(size), int(size)
    return int(size[0]), int(size[1])


def _colour(palette, name):
    if isinstance(name, str) and name.startswith("#"):
        return {"top": name, "bottom": name, "shade": name, "shine": "#ffffff"}
    return palette.colour(name)


def _poly(points):
    return "M" + "L".join(f"{num(x)} {num(y)}" for x, y in points) + "Z"


def _star_points(cx, cy, outer, inner, count=5, turn=-90):
    points = []
    for i in range(count * 2):
        r = outer if i % 2 == 0 else inner
        a = math.radians(turn + i * 180 / count)
        points.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return points


def _body(path, colour, palette, ident="fill", outline=True):
    """One outlined shape in the house gradient."""
    defs = linear(ident, [(0, colour["top"]), (1, colour["bottom"])])
    body = element("path", d=path, fill=f"url(#{ident})", stroke=palette.outline if outline else None,
                   stroke_width=OUTLINE_WIDTH if outline else None)
    return defs, body


def _shine(x, y, length, opacity=0.85, width=4):
    return element("path", d=f"M{num(x)} {num(y)}q{num(length * 0.3)} {num(-length * 0.25)} {num(length)} "
                   f"{num(-length * 0.3)}", stroke="#fffbe8", stroke_width=width, fill="none", opacity=opacity)


# Particles -------------------------------------------------------------------------------------------------------


def glow(params, palette):
    w, h = _size(params, 64)
    defs = radial("g", [(0, WHITE, 1), (0.35, WHITE, 0.55), (1, WHITE, 0)])
    return Drawing(document(w, h, element("ellipse", cx=w / 2, cy=h / 2, rx=w / 2, ry=h / 2, fill="url(#g)"),
                            defs), w, h)


def sparkle(params, palette):
    """A four-pointed twinkle with a soft halo."""
    d = _size(params, 64)[0]
    c = d / 2
    k = d * 0.07
    path = (f"M{num(c)} 0Q{num(c + k)} {num(c - k)} {num(d)} {num(c)}Q{num(c + k)} {num(c + k)} {num(c)} {num(d)}"
            f"Q{num(c - k)} {num(c + k)} 0 {num(c)}Q{num(c - k)} {num(c - k)} {num(c)} 0Z")
    defs = radial("g", [(0, WHITE, 0.7), (1, WHITE, 0)])
    body = element("circle", cx=c, cy=c, r=c * 0.55, fill="url(#g)") + element("path", d=path, fill=WHITE)
    return Drawing(document(d, d, body, defs), d, d)


def ring(params, palette):
    d = _size(params, 128)[0]
    width = params.get("width", 0.12)
    defs = radial("g", [(0, WHITE, 0), (1 - width * 2.2, WHITE, 0), (1 - width, WHITE, 1), (1, WHITE, 0)])
    return Drawing(document(d, d, element("circle", cx=d / 2, cy=d / 2, r=d / 2, fill="url(#g)"), defs), d, d)


def puff(params, palette):
    """A soft cloud of smoke or dust: overlapping blurred circles."""
    d = _size(params, 96)[0]
    s = d / 96
    blobs = "".join(element("circle", cx=x * s, cy=y * s, r=r * s, fill=WHITE)
                    for x, y, r in ((48, 54, 28), (30, 58, 18), (66, 58, 20), (40, 38, 18), (58, 40, 16)))
    defs = element("filter", element("feGaussianBlur", stdDeviation=4 * s), id="soft", x=-0.2, y=-0.2, width=1.4,
                   height=1.4)
    return Drawing(document(d, d, f'<g filter="url(#soft)" opacity="0.9">{blobs}</g>', defs), d, d)


def streak(params, palette):
    """A long tapered glow, lying along x: trails, slashes and speed lines."""
    w, h = _size(params, (160, 32))
    defs = linear("g", [(0, WHITE, 0), (0.7, WHITE, 0.8), (1, WHITE, 1)], x2=1, y2=0)
    path = f"M0 {num(h / 2)}Q{num(w * 0.6)} {num(h * 0.1)} {num(w - h / 2)} {num(h * 0.08)}A{num(h * 0.42)} " \
           f"{num(h * 0.42)} 0 0 1 {num(w - h / 2)} {num(h * 0.92)}Q{num(w * 0.6)} {num(h * 0.9)} 0 {num(h / 2)}Z"
    return Drawing(document(w, h, element("path", d=path, fill="url(#g)"), defs), w, h)


def rays(params, palette):
    """A sunburst of soft rays, to turn slowly behind a reward."""
    d = _size(params, 256)[0]
    c = d / 2
    count = params.get("count", 12)
    paths = []
    for i in range(count):
        a = math.radians(i * 360 / count)
        b = math.radians(i * 360 / count + 360 / count * 0.42)
        paths.append(_poly([(c, c), (c + c * math.cos(a), c + c * math.sin(a)),
                            (c + c * math.cos(b), c + c * math.sin(b))]))
    defs = radial("g", [(0, WHITE, 0.9), (0.6, WHITE, 0.35), (1, WHITE, 0)])
    return Drawing(document(d, d, element("path", d="".join(paths), fill="url(#g)"), defs), d, d)


def shard(params, palette):
    """A small bright diamond chip for debris and confetti."""
    w, h = _size(params, (24, 40))
    defs = linear("g", [(0, WHITE, 1), (1, WHITE, 0.7)])
    return Drawing(document(w, h, element("path", d=_poly([(w / 2, 0), (w, h * 0.45), (w / 2, h), (0, h * 0.45)]),
                                          fill="url(#g)"), defs), w, h)


def bolt(params, palette):
    """A jagged lightning bolt with a glow, pointing down."""
    w, h = _size(params, (80, 200))
    s = w / 80
    points = [(44, 0), (14, 92), (38, 92), (22, 200), (70, 74), (44, 74), (62, 0)]
    path = _poly([(x * s, y * h / 200) for x, y in points])
    defs = element("filter", element("feGaussianBlur", stdDeviation=5 * s), id="soft", x=-0.5, y=-0.2, width=2,
                   height=1.4)
    body = f'<path d="{path}" fill="{WHITE}" opacity="0.6" filter="url(#soft)"/>' + element("path", d=path,
                                                                                           fill=WHITE)
    return Drawing(document(w, h, body, defs), w, h)


def cloud(params, palette):
    """A big soft cloud, blurred: blinding clouds and fog banks."""
    w, h = _size(params, (256, 128))
    blobs = "".join(element("ellipse", cx=w * x, cy=h * y, rx=w * rx, ry=h * ry, fill=WHITE)
                    for x, y, rx, ry in ((0.5, 0.6, 0.36, 0.3), (0.3, 0.62, 0.2, 0.22), (0.7, 0.62, 0.2, 0.24),
                                         (0.42, 0.42, 0.17, 0.24), (0.6, 0.4, 0.15, 0.2)))
    defs = element("filter", element("feGaussianBlur", stdDeviation=h * 0.06), id="soft", x=-0.2, y=-0.3,
                   width=1.4, height=1.6)
    return Drawing(document(w, h, f'<g filter="url(#soft)">{blobs}</g>', defs), w, h)


def dim(params, palette):
    w, h = _size(params, 16)
    return Drawing(document(w, h, element("rect", width=w, height=h, fill=WHITE)), w, h)


# Objects ---------------------------------------------------------------------------------------------------------


def star(params, palette):
    d = _size(params, 64)[0]
    colour = _colour(palette, params.get("colour", "gold"))
    pad = OUTLINE_WIDTH
    pts = _star_points(d / 2, d / 2 + d * 0.04, d / 2 - pad, d * 0.21)
    defs, body = _body(_poly(pts), colour, palette)
    body += _shine(d * 0.33, d * 0.42, d * 0.16, 0.8, 3)
    return Drawing(document(d, d, body, defs), d, d)


def coin(params, palette):
    """A coin seen face on: rim, face and a raised mark."""
    d = _size(params, 72)[0]
    colour = _colour(palette, params.get("colour", "gold"))
    c = d / 2
    r = c - OUTLINE_WIDTH
    defs = linear("rim", [(0, colour["top"]), (1, colour["shade"])]) + linear("face", [(0, colour["bottom"]),
                                                                                      (1, colour["top"])])
    body = element("circle", cx=c, cy=c, r=r, fill="url(#rim)", stroke=palette.outline, stroke_width=OUTLINE_WIDTH)
    body += element("circle", cx=c, cy=c, r=r * 0.7, fill="url(#face)", stroke=colour["shade"], stroke_width=3)
    mark = params.get("mark", "ring")
    if mark == "star":
        body += element("path", d=_poly(_star_points(c, c + 1, r * 0.42, r * 0.18)), fill=colour["top"],
                        stroke=colour["shade"], stroke_width=2.5)
    elif mark == "clover":
        body += "".join(element("circle", cx=c + dx * r * 0.2, cy=c + dy * r * 0.2, r=r * 0.2, fill=colour["top"],
                                stroke=colour["shade"], stroke_width=2.5)
                        for dx, dy in ((0, -1), (1, 0), (0, 1), (-1, 0)))
    else:
        body += element("circle", cx=c, cy=c, r=r * 0.36, fill="none", stroke=colour["shade"], stroke_width=4)
    body += _shine(c - r * 0.62, c - r * 0.2, r * 0.5, 0.9, 4)
    return Drawing(document(d, d, body, defs), d, d)


def gem(params, palette):
    """A cut gem: a crown of facets over a point."""
    w, h = _size(params, (64, 64))
    colour = _colour(palette, params.get("colour", "blue"))
    p = OUTLINE_WIDTH
    outline = [(w * 0.28, p + h * 0.08), (w * 0.72, p + h * 0.08), (w - p, h * 0.36), (w / 2, h - p),
               (p, h * 0.36)]
    defs, body = _body(_poly(outline), colour, palette)
    body += element("path", d=f"M{num(p)} {num(h * 0.36)}H{num(w - p)}M{num(w * 0.36)} {num(h * 0.36)}L{num(w / 2)}"
                    f" {num(h - p)}L{num(w * 0.64)} {num(h * 0.36)}", stroke=colour["shade"], stroke_width=2.5,
                    fill="none", opacity=0.8)
    body += element("path", d=_poly([(w * 0.3, h * 0.14), (w * 0.46, h * 0.14), (w * 0.38, h * 0.32),
                                     (w * 0.2, h * 0.32)]), fill="#ffffff", opacity=0.7)
    return Drawing(document(w, h, body, defs), w, h)


def heart(params, palette):
    d = _size(params, 64)[0]
    colour = _colour(palette, params.get("colour", "life"))
    s = d / 64
    path = (f"M{num(32 * s)} {num(58 * s)}C{num(12 * s)} {num(44 * s)} {num(3 * s)} {num(32 * s)} {num(4 * s)} "
            f"{num(20 * s)}C{num(5 * s)} {num(8 * s)} {num(22 * s)} {num(2 * s)} {num(32 * s)} {num(16 * s)}"
            f"C{num(42 * s)} {num(2 * s)} {num(59 * s)} {num(8 * s)} {num(60 * s)} {num(20 * s)}C{num(61 * s)} "
            f"{num(32 * s)} {num(52 * s)} {num(44 * s)} {num(32 * s)} {num(58 * s)}Z")
    defs, body = _body(path, colour, palette)
    body += _shine(12 * s, 22 * s, 12 * s, 0.9, 4 * s)
    return Drawing(document(d, d, body, defs), d, d)


def box(params, palette):
    """A gift or treasure box with a band and a bow; "lid" raises the lid for an opened box."""
    w, h = _size(params, (80, 80))
    colour = _colour(palette, params.get("colour", "red"))
    band = _colour(palette, params.get("band", "gold"))
    p = OUTLINE_WIDTH
    lift = h * 0.12 if params.get("open") else 0
    defs, body = _body(_poly([(p + 4, h * 0.42), (w - p - 4, h * 0.42), (w - p - 4, h - p), (p + 4, h - p)]),
                       colour, palette, "b")
    lid_defs, lid = _body(_poly([(p, h * 0.28 - lift), (w - p, h * 0.28 - lift), (w - p, h * 0.44 - lift),
                                 (p, h * 0.44 - lift)]), colour, palette, "l")
    defs += lid_defs + linear("band", [(0, band["top"]), (1, band["bottom"])])
    strap = element("rect", x=w * 0.42, y=h * 0.42, width=w * 0.16, height=h * 0.58 - p, fill="url(#band)",
                    stroke=palette.outline, stroke_width=3)
    strap += element("rect", x=w * 0.42, y=h * 0.28 - lift, width=w * 0.16, height=h * 0.16, fill="url(#band)",
                     stroke=palette.outline, stroke_width=3)
    bow = "".join(element("ellipse", cx=w / 2 + dx * w * 0.14, cy=h * 0.2 - lift, rx=w * 0.14, ry=h * 0.08,
                          fill="url(#band)", stroke=palette.outline, stroke_width=3, transform=f"rotate({dx * -20} "
                          f"{num(w / 2 + dx * w * 0.14)} {num(h * 0.2 - lift)})") for dx in (-1, 1))
    glow_ = element("ellipse", cx=w / 2, cy=h * 0.36, rx=w * 0.3, ry=h * 0.08, fill="#fff3a0",
                    opacity=0.9) if params.get("open") else ""
    body = body + strap + glow_ + lid + bow + _shine(p + 8, h * 0.5, w * 0.18, 0.6, 3)
    return Drawing(document(w, h, body, defs), w, h)


def potion(params, palette):
    """A round flask with a cork: transformation and buff pick-ups."""
    d = _size(params, 72)[0]
    colour = _colour(palette, params.get("colour", "purple"))
    s = d / 72
    path = (f"M{num(28 * s)} {num(8 * s)}H{num(44 * s)}V{num(26 * s)}A{num(24 * s)} {num(24 * s)} 0 1 1 "
            f"{num(28 * s)} {num(26 * s)}Z")
    defs, body = _body(path, colour, palette)
    body += element("rect", x=26 * s, y=3 * s, width=20 * s, height=10 * s, rx=3 * s, fill="#c98a55",
                    stroke=palette.outline, stroke_width=3)
    body += element("circle", cx=30 * s, cy=44 * s, r=4 * s, fill="#ffffff", opacity=0.8)
    body += element("circle", cx=42 * s, cy=52 * s, r=2.5 * s, fill="#ffffff", opacity=0.6)
    body += _shine(22 * s, 40 * s, 8 * s, 0.9, 4 * s)
    return Drawing(document(d, d, body, defs), d, d)


def fruit(params, palette):
    """A round fruit with a leaf: peach, apple, berry."""
    d = _size(params, 72)[0]
    colour = _colour(palette, params.get("colour", "red"))
    s = d / 72
    path = (f"M{num(36 * s)} {num(18 * s)}C{num(54 * s)} {num(8 * s)} {num(68 * s)} {num(26 * s)} {num(64 * s)} "
            f"{num(44 * s)}C{num(60 * s)} {num(62 * s)} {num(44 * s)} {num(68 * s)} {num(36 * s)} {num(68 * s)}"
            f"C{num(28 * s)} {num(68 * s)} {num(12 * s)} {num(62 * s)} {num(8 * s)} {num(44 * s)}C{num(4 * s)} "
            f"{num(26 * s)} {num(18 * s)} {num(8 * s)} {num(36 * s)} {num(18 * s)}Z")
    defs, body = _body(path, colour, palette)
    body += element("path", d=f"M{num(36 * s)} {num(20 * s)}Q{num(30 * s)} {num(40 * s)} {num(36 * s)} "
                    f"{num(64 * s)}", stroke=colour["shade"], stroke_width=3, fill="none", opacity=0.6)
    leaf = palette.colour("green")
    body += element("path", d=f"M{num(37 * s)} {num(17 * s)}Q{num(44 * s)} {num(2 * s)} {num(60 * s)} {num(6 * s)}"
                    f"Q{num(52 * s)} {num(20 * s)} {num(37 * s)} {num(17 * s)}Z", fill=leaf["bottom"],
                    stroke=palette.outline, stroke_width=3)
    body += _shine(16 * s, 36 * s, 10 * s, 0.9, 4 * s)
    return Drawing(document(d, d, body, defs), d, d)


def jelly(params, palette):
    """A wobbly jelly or pudding: a dome on a plate, with a cream top when "cream" is set."""
    w, h = _size(params, (80, 72))
    colour = _colour(palette, params.get("colour", "red"))
    p = OUTLINE_WIDTH
    path = (f"M{num(p + 6)} {num(h - 12)}C{num(p + 6)} {num(h * 0.2)} {num(w * 0.3)} {num(p + 4)} {num(w / 2)} "
            f"{num(p + 4)}C{num(w * 0.7)} {num(p + 4)} {num(w - p - 6)} {num(h * 0.2)} {num(w - p - 6)} "
            f"{num(h - 12)}Z")
    defs, body = _body(path, colour, palette)
    plate = element("ellipse", cx=w / 2, cy=h - 10, rx=w / 2 - p, ry=7, fill="#ffffff", stroke=palette.outline,
                    stroke_width=3)
    cream = ""
    if params.get("cream"):
        cream = element("path", d=f"M{num(w * 0.3)} {num(h * 0.2)}Q{num(w / 2)} {num(-h * 0.05)} {num(w * 0.7)} "
                        f"{num(h * 0.2)}Q{num(w * 0.6)} {num(h * 0.3)} {num(w / 2)} {num(h * 0.24)}Q{num(w * 0.4)} "
                        f"{num(h * 0.3)} {num(w * 0.3)} {num(h * 0.2)}Z", fill="#fff8e3", stroke=palette.outline,
                        stroke_width=3)
    body = plate + body + cream + _shine(w * 0.22, h * 0.5, w * 0.14, 0.9, 4)
    return Drawing(document(w, h, body, defs), w, h)


def magnet(params, palette):
    d = _size(params, 72)[0]
    s = d / 72
    red = palette.colour("red")
    path = (f"M{num(10 * s)} {num(10 * s)}H{num(28 * s)}V{num(38 * s)}A{num(8 * s)} {num(8 * s)} 0 0 0 "
            f"{num(44 * s)} {num(38 * s)}V{num(10 * s)}H{num(62 * s)}V{num(38 * s)}A{num(26 * s)} {num(26 * s)} "
            f"0 0 1 {num(10 * s)} {num(38 * s)}Z")
    defs, body = _body(path, red, palette)
    body += element("rect", x=10 * s, y=10 * s, width=18 * s, height=12 * s, fill="#e4dee6", stroke=palette.outline,
                    stroke_width=3) + element("rect", x=44 * s, y=10 * s, width=18 * s, height=12 * s,
                                              fill="#e4dee6", stroke=palette.outline, stroke_width=3)
    body += _shine(14 * s, 48 * s, 8 * s, 0.8, 3)
    return Drawing(document(d, d, body, defs), d, d)


def wing(params, palette):
    """A star with small wings: the star coin."""
    d = _size(params, 80)[0]
    colour = _colour(palette, params.get("colour", "gold"))
    white = palette.colour("white")
    s = d / 80
    wings = ""
    defs = linear("w", [(0, white["top"]), (1, white["shade"])])
    for side in (-1, 1):
        cx = 40 * s + side * 22 * s
        path = (f"M{num(40 * s + side * 10 * s)} {num(38 * s)}Q{num(cx + side * 24 * s)} {num(14 * s)} "
                f"{num(cx + side * 16 * s)} {num(40 * s)}Q{num(cx + side * 14 * s)} {num(52 * s)} "
                f"{num(40 * s + side * 10 * s)} {num(48 * s)}Z")
        wings += element("path", d=path, fill="url(#w)", stroke=palette.outline, stroke_width=3)
    star_defs, body = _body(_poly(_star_points(40 * s, 44 * s, 24 * s, 10 * s)), colour, palette)
    return Drawing(document(d, d, wings + body + _shine(30 * s, 42 * s, 8 * s, 0.8, 3), defs + star_defs), d, d)


def weapon(params, palette):
    """A small weapon icon for the throwing pick-ups: bow, claw, dagger, gun, spear, shuriken, sword, wand."""
    d = _size(params, 80)[0]
    s = d / 80
    kind = params.get("kind", "sword")
    metal = palette.colour("grey")
    wood = palette.colour("wood")
    gold = palette.colour("gold")
    defs = linear("m", [(0, metal["top"]), (1, metal["bottom"])]) + linear("w", [(0, wood["top"]),
                                                                                (1, wood["bottom"])])
    defs += linear("g", [(0, gold["top"]), (1, gold["bottom"])])
    o = {"stroke": palette.outline, "stroke_width": 3.5}
    parts = []
    if kind in ("sword", "dagger"):
        length = 52 if kind == "sword" else 34
        parts.append(element("path", d=_poly([(40 * s, (62 - length) * s), (47 * s, (68 - length) * s),
                                              (47 * s, 56 * s), (33 * s, 56 * s), (33 * s, (68 - length) * s)]),
                             fill="url(#m)", **o))
        parts.append(element("rect", x=24 * s, y=54 * s, width=32 * s, height=7 * s, rx=3 * s, fill="url(#g)", **o))
        parts.append(element("rect", x=36 * s, y=60 * s, width=8 * s, height=14 * s, rx=3 * s, fill="url(#w)", **o))
    elif kind == "spear":
        parts.append(element("rect", x=37 * s, y=24 * s, width=6 * s, height=52 * s, rx=3 * s, fill="url(#w)", **o))
        parts.append(element("path", d=_poly([(40 * s, 2 * s), (50 * s, 26 * s), (40 * s, 32 * s),
                                              (30 * s, 26 * s)]), fill="url(#m)", **o))
    elif kind == "bow":
        parts.append(element("path", d=f"M{num(26 * s)} {num(8 * s)}Q{num(70 * s)} {num(40 * s)} {num(26 * s)} "
                             f"{num(72 * s)}", fill="none", stroke=palette.outline, stroke_width=11 * s))
        parts.append(element("path", d=f"M{num(26 * s)} {num(8 * s)}Q{num(70 * s)} {num(40 * s)} {num(26 * s)} "
                             f"{num(72 * s)}", fill="none", stroke=wood["top"], stroke_width=5 * s))
        parts.append(element("path", d=f"M{num(26 * s)} {num(8 * s)}V{num(72 * s)}", stroke="#fff8e3",
                             stroke_width=2))
    elif kind == "claw":
        for i in range(3):
            x = (24 + i * 14) * s
            parts.append(element("path", d=f"M{num(x)} {num(70 * s)}Q{num(x - 4 * s)} {num(30 * s)} "
                                 f"{num(x + 10 * s)} {num(8 * s)}Q{num(x + 6 * s)} {num(36 * s)} {num(x + 9 * s)} "
                                 f"{num(70 * s)}Z", fill="url(#m)", **o))
    elif kind == "gun":
        parts.append(element("rect", x=12 * s, y=24 * s, width=56 * s, height=16 * s, rx=5 * s, fill="url(#m)", **o))
        parts.append(element("path", d=_poly([(20 * s, 36 * s), (36 * s, 36 * s), (32 * s, 66 * s),
                                              (16 * s, 66 * s)]), fill="url(#w)", **o))
    elif kind == "suri":
        pts = _star_points(40 * s, 40 * s, 34 * s, 10 * s, 4, -90)
        parts.append(element("path", d=_poly(pts), fill="url(#m)", **o))
        parts.append(element("circle", cx=40 * s, cy=40 * s, r=6 * s, fill="#5c4270", **o))
    else:  # wand
        parts.append(element("rect", x=37 * s, y=30 * s, width=6 * s, height=46 * s, rx=3 * s, fill="url(#w)", **o))
        parts.append(element("path", d=_poly(_star_points(40 * s, 22 * s, 18 * s, 8 * s)), fill="url(#g)", **o))
    parts.append(_shine(30 * s, 30 * s, 8 * s, 0.6, 3))
    return Drawing(document(d, d, "".join(parts), defs), d, d)


def alert(params, palette):
    """A red warning triangle with an exclamation mark: danger from off screen."""
    d = _size(params, 96)[0]
    red = palette.colour("red")
    p = OUTLINE_WIDTH + 2
    path = f"M{num(d / 2)} {num(p)}L{num(d - p)} {num(d - p - 6)}H{num(p)}Z"
    defs, body = _body(path, red, palette)
    body += element("path", d=f"M{num(d / 2)} {num(d * 0.34)}V{num(d * 0.62)}", stroke="#ffffff",
                    stroke_width=d * 0.1)
    body += element("circle", cx=d / 2, cy=d * 0.76, r=d * 0.055, fill="#ffffff")
    return Drawing(document(d, d, body, defs), d, d)


def check(params, palette):
    d = _size(params, 64)[0]
    green = palette.colour("green")
    path = f"M{num(d * 0.16)} {num(d * 0.5)}L{num(d * 0.42)} {num(d * 0.76)}L{num(d * 0.86)} {num(d * 0.22)}"
    body = element("path", d=path, stroke=palette.outline, stroke_width=d * 0.22, fill="none")
    body += element("path", d=path, stroke=green["bottom"], stroke_width=d * 0.13, fill="none")
    return Drawing(document(d, d, body), d, d)


def mace(params, palette):
    """A spiked ball: iron, dark "stone", or a poison bubble with a skull."""
    d = _size(params, 112)[0]
    kind = params.get("kind", "iron")
    colours = {"iron": ("#a9a2b8", "#5f5870"), "dark": ("#6e6680", "#2f2a3a"), "poison": ("#b5ec5a", "#4c9a3a"),
               "fire": ("#ffb36b", "#d8442a")}
    top, bottom = colours[kind]
    c = d / 2
    spikes = _star_points(c, c, c - OUTLINE_WIDTH, c * 0.62, 10, -90)
    defs = linear("b", [(0, top), (1, bottom)]) + linear("s", [(0, "#fff4f0"), (1, "#e8375a")])
    body = element("path", d=_poly(spikes), fill="url(#s)", stroke=palette.outline, stroke_width=OUTLINE_WIDTH)
    body += element("circle", cx=c, cy=c, r=c * 0.64, fill="url(#b)", stroke=palette.outline,
                    stroke_width=OUTLINE_WIDTH)
    # Angry eyes: whatever can hurt the hero looks like it means it.
    for side in (-1, 1):
        body += element("path", d=f"M{num(c + side * c * 0.38)} {num(c * 0.78)}L{num(c + side * c * 0.1)} "
                        f"{num(c * 0.92)}", stroke=palette.outline, stroke_width=5)
        body += element("circle", cx=c + side * c * 0.22, cy=c * 1.04, r=c * 0.08, fill=palette.outline)
    body += element("path", d=f"M{num(c * 0.78)} {num(c * 1.32)}Q{num(c)} {num(c * 1.2)} {num(c * 1.22)} "
                    f"{num(c * 1.32)}", stroke=palette.outline, stroke_width=4, fill="none")
    body += _shine(c * 0.55, c * 0.7, c * 0.3, 0.7, 4)
    return Drawing(document(d, d, body, defs), d, d)


def chain(params, palette):
    w, h = _size(params, (20, 120))
    links = "".join(element("rect", x=3, y=y, width=w - 6, height=20, rx=(w - 6) / 2, fill="none",
                            stroke="#7c7085", stroke_width=4) for y in range(2, h - 18, 16))
    return Drawing(document(w, h, links), w, h)


def meteor(params, palette):
    """A burning rock, hot side down-left."""
    d = _size(params, 96)[0]
    c = d / 2
    defs = linear("r", [(0, "#9a6a5a"), (1, "#4a2a30")]) + radial("f", [(0, "#fff3a0", 1), (0.5, "#ff9a40", 0.8),
                                                                          (1, "#e8375a", 0)])
    body = element("circle", cx=c, cy=c, r=c, fill="url(#f)")
    body += element("path", d=_poly([(c - c * 0.5, c - c * 0.3), (c - c * 0.1, c - c * 0.55), (c + c * 0.45,
                                      c - c * 0.35), (c + c * 0.55, c + c * 0.2), (c + c * 0.1, c + c * 0.55),
                                      (c - c * 0.45, c + c * 0.35)]), fill="url(#r)", stroke=palette.outline,
                    stroke_width=OUTLINE_WIDTH)
    body += _shine(c - c * 0.3, c - c * 0.15, c * 0.3, 0.5, 3)
    return Drawing(document(d, d, body, defs), d, d)


def plate(params, palette):
    """A rounded banner plate in the house style, for messages that slide in."""
    w, h = _size(params, (320, 72))
    colour = _colour(palette, params.get("colour", "night"))
    p = OUTLINE_WIDTH
    r = h / 2 - p
    path = (f"M{num(p + r)} {num(p)}H{num(w - p - r)}A{num(r)} {num(r)} 0 0 1 {num(w - p - r)} {num(h - p)}"
            f"H{num(p + r)}A{num(r)} {num(r)} 0 0 1 {num(p + r)} {num(p)}Z")
    defs, body = _body(path, colour, palette)
    body += element("path", d=f"M{num(p + r)} {num(p + 8)}H{num(w * 0.45)}", stroke=colour["shine"], stroke_width=4,
                    opacity=0.7)
    return Drawing(document(w, h, body, defs), w, h)


def fairy(params, palette):
    """A little fairy seen from the side, arms raised to carry something below her: a round head, a bell of a
    dress in `colour`, and two pale wings behind."""
    d = _size(params, 96)[0]
    colour = _colour(palette, params.get("colour", "purple"))
    o, w = palette.outline, OUTLINE_WIDTH
    defs = linear("dress", [(0, colour["top"]), (1, colour["bottom"])])
    defs += linear("wing", [(0, "#ffffff"), (1, "#cfeeff")])
    body = ""
    for rx, ry, cx, cy, turn in ((d * 0.2, d * 0.12, d * 0.34, d * 0.3, -35), (d * 0.17, d * 0.1, d * 0.3, d * 0.5,
                                                                                  25)):
        body += element("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill="url(#wing)", stroke=o, stroke_width=w * 0.75,
                        opacity=0.9, transform=f"rotate({turn} {num(cx)} {num(cy)})")
    # Arms reach down to the hands that hold the load.
    body += element("path", d=f"M{num(d * 0.52)} {num(d * 0.5)}L{num(d * 0.56)} {num(d * 0.9)}", stroke=o,
                    stroke_width=w * 2, stroke_linecap="round")
    body += element("path", d=f"M{num(d * 0.52)} {num(d * 0.5)}L{num(d * 0.56)} {num(d * 0.9)}", stroke="#ffe2cc",
                    stroke_width=w, stroke_linecap="round")
    dress = (f"M{num(d * 0.5)} {num(d * 0.4)}Q{num(d * 0.66)} {num(d * 0.44)} {num(d * 0.7)} {num(d * 0.74)}"
             f"H{num(d * 0.34)}Q{num(d * 0.38)} {num(d * 0.44)} {num(d * 0.5)} {num(d * 0.4)}Z")
    body += element("path", d=dress, fill="url(#dress)", stroke=o, stroke_width=w)
    body += element("circle", cx=d * 0.54, cy=d * 0.27, r=d * 0.15, fill="#ffe2cc", stroke=o, stroke_width=w)
    body += element("path", d=f"M{num(d * 0.4)} {num(d * 0.2)}Q{num(d * 0.54)} {num(d * 0.04)} {num(d * 0.69)} "
                    f"{num(d * 0.22)}Q{num(d * 0.56)} {num(d * 0.16)} {num(d * 0.4)} {num(d * 0.2)}Z",
                    fill=colour["shade"], stroke=o, stroke_width=w * 0.75)
    body += element("circle", cx=d * 0.62, cy=d * 0.28, r=d * 0.025, fill=o)
    body += element("circle", cx=d * 0.6, cy=d * 0.34, r=d * 0.03, fill="#ff9fb8", opacity=0.7)
    body += _shine(d * 0.44, d * 0.5, d * 0.12, 0.7, 3)
    return Drawing(document(d, d, body, defs), d, d)


def digit(params, palette):
    """One numeral of the combo counter: a fat gold figure in the plum outline, lit from the top."""
    w, h = _size(params, (56, 80))
    colour = _colour(palette, params.get("colour", "gold"))
    figure = str(params["digit"])
    defs = linear("d", [(0, "#fffbe8"), (0.45, colour["top"]), (1, colour["bottom"])])
    body = element("text", figure, x=w / 2, y=h * 0.84, font_size=h * 0.95, text_anchor="middle",
                   font_family="NanumSquareRound", font_weight="bold", fill="url(#d)", stroke=palette.outline,
                   stroke_width=OUTLINE_WIDTH * 2, paint_order="stroke", stroke_linejoin="round")
    return Drawing(document(w, h, body, defs), w, h)


BLOCKS = {"fx_glow": glow, "fx_sparkle": sparkle, "fx_ring": ring, "fx_puff": puff, "fx_streak": streak,
          "fx_rays": rays, "fx_shard": shard, "fx_bolt": bolt, "fx_cloud": cloud, "fx_dim": dim, "fx_star": star,
          "fx_coin": coin, "fx_gem": gem, "fx_heart": heart, "fx_box": box, "fx_potion": potion, "fx_fruit": fruit,
          "fx_jelly": jelly, "fx_magnet": magnet, "fx_wing": wing, "fx_weapon": weapon, "fx_alert": alert,
          "fx_check": check, "fx_mace": mace, "fx_chain": chain, "fx_meteor": meteor, "fx_plate": plate,
          "fx_digit": digit, "fx_fairy": fairy}
