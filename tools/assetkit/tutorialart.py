"""The guide of the tutorial and the opening cartoon, in the house style.

The guide is Pella, a leaf fairy: a face-cut portrait, the speech box she talks in, the gloved hand that points at
what to touch, the small marker that says a tap reads on, and four picture cards that some steps hold up. The
cartoon is seven painted panels of the story, each the whole screen: sky, floating isles, the little dragon.
"""
import random

from .style import Drawing
from .svg import document, element, linear, num, radial

PLUM = "#3a2340"
LINE = 4


def _size(params, default):
    size = params.get("size", default)
    return int(size[0]), int(size[1])


def _path(d, fill, width=LINE, **kw):
    return element("path", d=d, fill=fill, stroke=PLUM, stroke_width=width, stroke_linejoin="round", **kw)


def _circle(cx, cy, r, fill, width=LINE, **kw):
    return element("circle", cx=num(cx), cy=num(cy), r=num(r), fill=fill, stroke=PLUM if width else "none",
                   stroke_width=width, **kw)


def _ellipse(cx, cy, rx, ry, fill, width=LINE, **kw):
    return element("ellipse", cx=num(cx), cy=num(cy), rx=num(rx), ry=num(ry), fill=fill,
                   stroke=PLUM if width else "none", stroke_width=width, **kw)


def _shine(d, width=4, opacity=0.8):
    return element("path", d=d, fill="none", stroke="#fffbe8", stroke_width=width, stroke_linecap="round",
                   opacity=opacity)


def _pella(cx, cy, s=1.0, mood="smile"):
    """The guide's head and shoulders, centred on (cx, cy), `s` times 200 px tall."""
    def p(x, y):
        return f"{num(cx + x * s)} {num(cy + y * s)}"
    body = ""
    # Wings behind.
    body += _path(f"M{p(-30, 40)}C{p(-120, -10)} {p(-130, 70)} {p(-60, 90)}Z", "url(#tg_wing)", opacity=0.95)
    body += _path(f"M{p(30, 40)}C{p(120, -10)} {p(130, 70)} {p(60, 90)}Z", "url(#tg_wing)", opacity=0.95)
    # Shoulders and dress.
    body += _path(f"M{p(-62, 100)}C{p(-60, 55)} {p(-30, 45)} {p(0, 45)}C{p(30, 45)} {p(60, 55)} {p(62, 100)}Z",
                  "url(#tg_dress)")
    # Hair back.
    body += _path(f"M{p(-70, 10)}C{p(-80, -70)} {p(80, -70)} {p(70, 10)}C{p(72, 40)} {p(50, 58)} {p(40, 52)}"
                  f"L{p(-40, 52)}C{p(-50, 58)} {p(-72, 40)} {p(-70, 10)}Z", "url(#tg_hair)")
    # Face.
    body += _ellipse(cx, cy + 2 * s, 52 * s, 50 * s, "url(#tg_skin)")
    # Fringe of leaves.
    body += _path(f"M{p(-56, -6)}C{p(-50, -52)} {p(-10, -62)} {p(0, -44)}C{p(10, -62)} {p(50, -52)} {p(56, -6)}"
                  f"C{p(40, -24)} {p(24, -22)} {p(14, -30)}C{p(4, -18)} {p(-12, -18)} {p(-20, -28)}"
                  f"C{p(-30, -18)} {p(-44, -16)} {p(-56, -6)}Z", "url(#tg_hair)")
    body += _shine(f"M{p(-36, -40)}Q{p(-20, -52)} {p(-4, -48)}", 4 * s)
    # Leaf crown and antennae.
    body += _path(f"M{p(0, -58)}C{p(-14, -84)} {p(-2, -100)} {p(10, -104)}C{p(14, -86)} {p(10, -70)} {p(0, -58)}Z",
                  "url(#tg_leaf)")
    body += _path(f"M{p(-24, -52)}Q{p(-44, -86)} {p(-30, -100)}", "none", 3 * s)
    body += _circle(cx - 30 * s, cy - 100 * s, 7 * s, "url(#tg_glow)", 3 * s)
    # Eyes.
    for side in (-1, 1):
        ex = cx + side * 20 * s
        body += _ellipse(ex, cy + 4 * s, 9 * s, 12 * s, PLUM, 0)
        body += _circle(ex + 3 * s, cy, 3.5 * s, "#ffffff", 0)
        body += _ellipse(ex + side * 14 * s, cy + 20 * s, 8 * s, 5 * s, "#ff9db0", 0, opacity=0.7)
    # Mouth.
    if mood == "smile":
        body += element("path", d=f"M{p(-10, 24)}Q{p(0, 34)} {p(10, 24)}", fill="none", stroke=PLUM,
                        stroke_width=3 * s, stroke_linecap="round")
    else:
        body += _ellipse(cx, cy + 27 * s, 6 * s, 7 * s, "#b0405a", 3 * s)
    return body


def _guide_defs():
    return (linear("tg_skin", [(0, "#fff1e2"), (1, "#f6cfb4")])
            + linear("tg_hair", [(0, "#9fe3a0"), (1, "#3f9f5a")])
            + linear("tg_leaf", [(0, "#d9f7a0"), (1, "#6cbf3c")])
            + linear("tg_dress", [(0, "#ffd77a"), (1, "#e0932c")])
            + linear("tg_wing", [(0, "#e9fbff"), (1, "#8fd6f0")])
            + radial("tg_glow", [(0, "#ffffff"), (1, "#ffe066")]))


def guide(params, palette):
    """The face-cut: Pella from the shoulders up, on a round leafy badge."""
    w, h = _size(params, (240, 240))
    body = _circle(w / 2, h / 2, w / 2 - LINE, "url(#tg_badge)")
    body += _shine(f"M{num(w * 0.22)} {num(h * 0.24)}Q{num(w * 0.5)} {num(h * 0.06)} {num(w * 0.78)} {num(h * 0.24)}")
    body += _pella(w / 2, h * 0.5, w / 240 * 0.95)
    defs = _guide_defs() + radial("tg_badge", [(0, "#fffbe8"), (1, "#bfe8ff")])
    return Drawing(document(w, h, body, defs), w, h)


def speech(params, palette):
    """The speech box: a cream card with a plum rim and a little tail towards the speaker's side."""
    w, h = _size(params, (760, 150))
    side = params.get("side", "left")
    m = LINE + 2
    r = 34
    tail = (f"M{num(m + 40)} {num(h - m - 30)}L{num(2)} {num(h - 30)}L{num(m + 40)} {num(h - m - 62)}"
            if side == "left" else
            f"M{num(w - m - 40)} {num(h - m - 30)}L{num(w - 2)} {num(h - 30)}L{num(w - m - 40)} {num(h - m - 62)}")
    x0 = m + 14
    x1 = w - m - 14
    box = (f"M{num(x0 + r)} {num(m)}H{num(x1 - r)}A{r} {r} 0 0 1 {num(x1)} {num(m + r)}V{num(h - m - r)}"
           f"A{r} {r} 0 0 1 {num(x1 - r)} {num(h - m)}H{num(x0 + r)}A{r} {r} 0 0 1 {num(x0)} {num(h - m - r)}"
           f"V{num(m + r)}A{r} {r} 0 0 1 {num(x0 + r)} {num(m)}Z")
    body = _path(tail, "#fff6e4") + _path(box, "url(#ts_paper)")
    body += element("path", d=tail.replace("M", "M", 1), fill="#fff6e4", stroke="none")
    body += _shine(f"M{num(x0 + r)} {num(m + 10)}H{num(x0 + (x1 - x0) * 0.45)}", 5, 0.9)
    defs = linear("ts_paper", [(0, "#fffdf4"), (1, "#f6e6c4")])
    return Drawing(document(w, h, body, defs), w, h)


def hand(params, palette):
    """A white glove pointing up and to the left; the tip of the finger is the top-left corner of the picture."""
    w, h = _size(params, (96, 120))
    body = _path("M10 8C16 2 26 4 30 12L46 50C52 44 62 46 64 54C70 48 80 50 82 60C88 58 94 64 92 74"
                 "L88 100C86 112 74 118 60 116L40 114C30 112 24 106 20 98L8 70C4 62 10 56 18 60L28 72L8 20"
                 "C6 16 6 12 10 8Z", "url(#th_glove)")
    body += _path("M46 50L54 72M64 54L70 76M82 60L84 80", "none", 3)
    body += _shine("M14 12L26 40", 4)
    body += _path("M34 104L84 106L82 118L36 118Z", "url(#th_cuff)", 3)
    defs = (linear("th_glove", [(0, "#ffffff"), (1, "#e4e0ee")]) + linear("th_cuff", [(0, "#ffd77a"), (1, "#e0932c")]))
    return Drawing(document(w, h, body, defs), w, h)


def marker(params, palette):
    """The tap-to-read-on marker: a small gold triangle pointing down."""
    w, h = _size(params, (40, 34))
    body = _path(f"M{LINE} {LINE}H{num(w - LINE)}L{num(w / 2)} {num(h - LINE)}Z", "url(#tm_gold)")
    body += _shine(f"M{num(LINE + 8)} {num(LINE + 5)}H{num(w / 2)}", 3)
    defs = linear("tm_gold", [(0, "#fff0b0"), (1, "#e8a020")])
    return Drawing(document(w, h, body, defs), w, h)


def _card_frame(w, h, title_colour):
    body = element("rect", x=LINE, y=LINE, width=w - 2 * LINE, height=h - 2 * LINE, rx=30, fill="url(#tc_paper)",
                   stroke=PLUM, stroke_width=LINE)
    body += element("rect", x=22, y=22, width=w - 44, height=h - 44, rx=20, fill="url(#tc_inner)", stroke=PLUM,
                    stroke_width=3, opacity=0.9)
    body += _shine(f"M40 {LINE + 10}H{num(w * 0.45)}", 5)
    defs = (linear("tc_paper", [(0, "#fffdf4"), (1, "#f0dcb0")]) + linear("tc_inner", [(0, title_colour), (1, "#ffffff")]))
    return body, defs


def _chest(cx, cy, s, open_=False):
    body = _path(f"M{num(cx - 60 * s)} {num(cy - 10 * s)}H{num(cx + 60 * s)}V{num(cy + 50 * s)}H{num(cx - 60 * s)}Z",
                 "url(#tc_wood)")
    if open_:
        body += _path(f"M{num(cx - 60 * s)} {num(cy - 10 * s)}L{num(cx - 50 * s)} {num(cy - 60 * s)}"
                      f"H{num(cx + 50 * s)}L{num(cx + 60 * s)} {num(cy - 10 * s)}Z", "url(#tc_wood)")
        body += _ellipse(cx, cy - 16 * s, 46 * s, 12 * s, "url(#tc_gold)", 3)
    else:
        body += _path(f"M{num(cx - 60 * s)} {num(cy - 10 * s)}C{num(cx - 60 * s)} {num(cy - 60 * s)} "
                      f"{num(cx + 60 * s)} {num(cy - 60 * s)} {num(cx + 60 * s)} {num(cy - 10 * s)}Z", "url(#tc_wood)")
    body += _path(f"M{num(cx - 10 * s)} {num(cy - 14 * s)}H{num(cx + 10 * s)}V{num(cy + 14 * s)}H{num(cx - 10 * s)}Z",
                  "url(#tc_gold)", 3)
    return body


def _gem(cx, cy, r, top, bottom, ident):
    pts = f"M{num(cx)} {num(cy - r)}L{num(cx + r * 0.9)} {num(cy - r * 0.2)}L{num(cx)} {num(cy + r)}" \
          f"L{num(cx - r * 0.9)} {num(cy - r * 0.2)}Z"
    return element("linearGradient", "".join([
        element("stop", offset=0, stop_color=top), element("stop", offset=1, stop_color=bottom)]),
        id=ident, x2=0, y2=1), _path(pts, f"url(#{ident})", 3)


def _dragon(cx, cy, s, colour=("#9fe3a0", "#3f9f5a"), ident="dg", flip=False):
    """The little dragon, side on, facing right (or left when flipped), `s` times 100 px tall."""
    k = -1 if flip else 1

    def p(x, y):
        return f"{num(cx + k * x * s)} {num(cy + y * s)}"
    defs = linear(f"{ident}_b", [(0, colour[0]), (1, colour[1])]) + linear(f"{ident}_w", [(0, "#fff3c4"), (1, "#f2c060")])
    body = _path(f"M{p(-40, 10)}C{p(-80, 0)} {p(-90, -20)} {p(-70, -30)}C{p(-70, -10)} {p(-50, 0)} {p(-30, 0)}Z",
                 f"url(#{ident}_b)")
    body += _path(f"M{p(-10, -20)}C{p(-30, -60)} {p(-6, -70)} {p(4, -50)}C{p(0, -40)} {p(4, -30)} {p(6, -22)}Z",
                  f"url(#{ident}_w)")
    body += _path(f"M{p(-40, 20)}C{p(-44, -20)} {p(20, -30)} {p(26, 0)}C{p(30, 30)} {p(10, 44)} {p(-14, 44)}"
                  f"C{p(-36, 44)} {p(-40, 34)} {p(-40, 20)}Z", f"url(#{ident}_b)")
    body += _path(f"M{p(-26, 38)}L{p(-28, 52)}L{p(-14, 52)}L{p(-12, 40)}Z", f"url(#{ident}_b)", 3)
    body += _path(f"M{p(2, 38)}L{p(4, 52)}L{p(18, 52)}L{p(14, 36)}Z", f"url(#{ident}_b)", 3)
    body += _ellipse(cx + k * 36 * s, cy - 22 * s, 30 * s, 26 * s, f"url(#{ident}_b)")
    body += _path(f"M{p(22, -44)}L{p(18, -62)}L{p(34, -48)}Z", f"url(#{ident}_w)", 3)
    body += _path(f"M{p(40, -46)}L{p(44, -64)}L{p(52, -44)}Z", f"url(#{ident}_w)", 3)
    body += _ellipse(cx + k * 46 * s, cy - 26 * s, 6 * s, 8 * s, PLUM, 0)
    body += _circle(cx + k * 48 * s, cy - 29 * s, 2.5 * s, "#ffffff", 0)
    body += _ellipse(cx + k * 6 * s, cy + 18 * s, 16 * s, 14 * s, "url(#%s_w)" % ident, 3)
    body += element("path", d=f"M{p(48, -10)}Q{p(56, -6)} {p(62, -12)}", fill="none", stroke=PLUM,
                    stroke_width=3 * s, stroke_linecap="round")
    return body, defs


def card(params, palette):
    """A picture card that a step holds up: the start items, a treasure, the treasure slots, or a dragon team."""
    w, h = _size(params, (540, 340))
    kind = params.get("kind", "item")
    tints = {"item": "#d8f0ff", "treasure": "#fff0c0", "treasure_2": "#f0e0ff", "dragon": "#e0ffe0"}
    body, defs = _card_frame(w, h, tints.get(kind, "#ffffff"))
    defs += linear("tc_wood", [(0, "#d89a5a"), (1, "#8a5230")]) + linear("tc_gold", [(0, "#fff0b0"), (1, "#e0a020")])
    cx, cy = w / 2, h / 2
    if kind == "item":
        # The four start items of the run preparation: heal potion, scroll of power, scroll of protection, goggles.
        defs += (linear("tc_red", [(0, "#ff9d9d"), (1, "#d0465a")]) + linear("tc_paper2", [(0, "#fff3d6"), (1, "#e2c48e")])
                 + linear("tc_orange", [(0, "#ffb36b"), (1, "#d8641c")]) + linear("tc_blue", [(0, "#8fc8ff"), (1, "#3b6fd6")]))
        for i in range(4):
            x = 90 + i * (w - 180) / 3
            body += element("rect", x=num(x - 52), y=num(cy - 52), width=104, height=104, rx=22, fill="#fffaf0",
                            stroke=PLUM, stroke_width=LINE)
            if i == 0:
                body += _path(f"M{num(x - 10)} {num(cy - 34)}H{num(x + 10)}V{num(cy - 16)}C{num(x + 34)} {num(cy - 6)} "
                              f"{num(x + 30)} {num(cy + 34)} {num(x)} {num(cy + 34)}C{num(x - 30)} {num(cy + 34)} "
                              f"{num(x - 34)} {num(cy - 6)} {num(x - 10)} {num(cy - 16)}Z", "url(#tc_red)")
                body += _path(f"M{num(x - 8)} {num(cy + 10)}H{num(x + 8)}M{num(x)} {num(cy + 2)}V{num(cy + 18)}",
                              "none", 4, stroke_linecap="round")
            elif i in (1, 2):
                body += element("rect", x=num(x - 26), y=num(cy - 32), width=52, height=64, rx=6,
                                fill="url(#tc_paper2)", stroke=PLUM, stroke_width=LINE)
                body += element("rect", x=num(x - 32), y=num(cy - 38), width=64, height=12, rx=6,
                                fill="url(#tc_orange)", stroke=PLUM, stroke_width=3)
                body += element("rect", x=num(x - 32), y=num(cy + 26), width=64, height=12, rx=6,
                                fill="url(#tc_orange)", stroke=PLUM, stroke_width=3)
                if i == 1:
                    body += _path(f"M{num(x)} {num(cy - 18)}L{num(x + 6)} {num(cy - 5)}L{num(x + 19)} {num(cy - 4)}"
                                  f"L{num(x + 9)} {num(cy + 5)}L{num(x + 12)} {num(cy + 18)}L{num(x)} {num(cy + 11)}"
                                  f"L{num(x - 12)} {num(cy + 18)}L{num(x - 9)} {num(cy + 5)}L{num(x - 19)} {num(cy - 4)}"
                                  f"L{num(x - 6)} {num(cy - 5)}Z", "url(#tc_orange)", 3)
                else:
                    body += _path(f"M{num(x)} {num(cy - 18)}L{num(x + 16)} {num(cy - 11)}C{num(x + 16)} {num(cy + 6)} "
                                  f"{num(x + 8)} {num(cy + 14)} {num(x)} {num(cy + 19)}C{num(x - 8)} {num(cy + 14)} "
                                  f"{num(x - 16)} {num(cy + 6)} {num(x - 16)} {num(cy - 11)}Z", "url(#tc_blue)", 3)
            else:
                for side in (-1, 1):
                    body += _circle(x + side * 20, cy, 17, "url(#tc_blue)")
                    body += _shine(f"M{num(x + side * 20 - 8)} {num(cy - 6)}L{num(x + side * 20 - 2)} {num(cy - 10)}", 3)
                body += _path(f"M{num(x - 4)} {num(cy - 2)}Q{num(x)} {num(cy - 8)} {num(x + 4)} {num(cy - 2)}", "none", 4)
                body += _path(f"M{num(x - 37)} {num(cy - 2)}L{num(x - 46)} {num(cy - 12)}M{num(x + 37)} {num(cy - 2)}"
                              f"L{num(x + 46)} {num(cy - 12)}", "none", 4, stroke_linecap="round")
    elif kind == "treasure":
        body += element("circle", cx=num(cx), cy=num(cy + 10), r=110, fill="url(#tc_halo)")
        defs += radial("tc_halo", [(0, "#fff7c0", 1), (1, "#fff7c0", 0)])
        body += _chest(cx, cy + 20, 1.5, open_=True)
        for i, (x, y) in enumerate([(cx - 40, cy - 60), (cx + 10, cy - 80), (cx + 50, cy - 56)]):
            g_defs, g = _gem(x, y, 18, ["#8fc8ff", "#ff9d9d", "#9fe3a0"][i], ["#3b6fd6", "#d0465a", "#3f9f5a"][i],
                             f"tc_g{i}")
            defs += g_defs
            body += g
    elif kind == "treasure_2":
        for i in range(3):
            x = cx - 150 + i * 150
            body += element("rect", x=num(x - 55), y=num(cy - 55), width=110, height=110, rx=24, fill="#fffaf0",
                            stroke=PLUM, stroke_width=LINE)
            if i == 0:
                g_defs, g = _gem(x, cy, 36, "#e0a6ff", "#8a48d0", "tc_s0")
                defs += g_defs
                body += g
            else:
                body += _path(f"M{num(x - 14)} {num(cy)}H{num(x + 14)}M{num(x)} {num(cy - 14)}V{num(cy + 14)}",
                              "none", 5, opacity=0.5)
    else:
        for i, (offset, colour) in enumerate([(-150, ("#9fe3a0", "#3f9f5a")), (0, ("#ff9d6b", "#d8641c")),
                                               (150, ("#8fc8ff", "#3b6fd6"))]):
            d_body, d_defs = _dragon(cx + offset, cy + 10, 1.05, colour, f"tc_d{i}")
            body += d_body
            defs += d_defs
        body += _path(f"M{num(cx - 210)} {num(cy + 80)}H{num(cx + 210)}", "none", 3, opacity=0.4)
    return Drawing(document(w, h, body, defs), w, h)


# --- The cartoon.

def _sky(w, h, top, bottom, ident="sky"):
    return linear(ident, [(0, top), (1, bottom)]), element("rect", width=w, height=h, fill=f"url(#{ident})")


def _clouds(w, h, rng, colour, count, y0, y1, opacity=0.8):
    body = ""
    for _ in range(count):
        x, y = rng.uniform(-60, w + 60), rng.uniform(y0, y1)
        r = rng.uniform(40, 90)
        for k in range(4):
            body += element("circle", cx=num(x + (k - 1.5) * r * 0.8), cy=num(y + (k % 2) * r * 0.2),
                            r=num(r * (0.8 + 0.2 * (k % 2))), fill=colour, opacity=opacity)
    return body


def _isle(cx, cy, w, h, grass="url(#isle_grass)", rock="url(#isle_rock)", glow=False):
    body = ""
    if glow:
        body += element("ellipse", cx=num(cx), cy=num(cy), rx=num(w * 0.9), ry=num(h * 1.4), fill="url(#isle_glow)")
    body += _path(f"M{num(cx - w / 2)} {num(cy)}C{num(cx - w / 3)} {num(cy + h)} {num(cx - w / 8)} {num(cy + h * 1.6)} "
                  f"{num(cx)} {num(cy + h * 1.8)}C{num(cx + w / 8)} {num(cy + h * 1.6)} {num(cx + w / 3)} {num(cy + h)} "
                  f"{num(cx + w / 2)} {num(cy)}Z", rock)
    body += _path(f"M{num(cx - w / 2 - 6)} {num(cy)}C{num(cx - w / 2)} {num(cy - h * 0.5)} {num(cx + w / 2)} "
                  f"{num(cy - h * 0.5)} {num(cx + w / 2 + 6)} {num(cy)}C{num(cx + w / 4)} {num(cy + h * 0.3)} "
                  f"{num(cx - w / 4)} {num(cy + h * 0.3)} {num(cx - w / 2 - 6)} {num(cy)}Z", grass)
    body += _shine(f"M{num(cx - w / 3)} {num(cy - h * 0.22)}Q{num(cx)} {num(cy - h * 0.4)} {num(cx + w / 6)} "
                   f"{num(cy - h * 0.3)}", 5, 0.7)
    return body


def _isle_defs(dark=False):
    grass = ("#6a7a9a", "#3a4668") if dark else ("#b4e86a", "#5e9e24")
    rock = ("#5a4a6a", "#2a2038") if dark else ("#d8a878", "#8a5a3a")
    return (linear("isle_grass", [(0, grass[0]), (1, grass[1])]) + linear("isle_rock", [(0, rock[0]), (1, rock[1])])
            + radial("isle_glow", [(0, "#fff2a0", 0.9), (1, "#fff2a0", 0)]))


def _fairy(cx, cy, r, colour="#fff6a0"):
    return (element("circle", cx=num(cx), cy=num(cy), r=num(r * 2.6), fill="url(#fairy_glow)")
            + _ellipse(cx - r, cy - r * 0.6, r * 1.1, r * 0.6, "#e9fbff", 2, opacity=0.9)
            + _ellipse(cx + r, cy - r * 0.6, r * 1.1, r * 0.6, "#e9fbff", 2, opacity=0.9)
            + _circle(cx, cy, r, colour, 3))


def _bridge(x0, y0, x1, y1, broken=False):
    body = ""
    n = 9
    for i in range(n):
        if broken and 3 <= i <= 5:
            continue
        t = i / (n - 1)
        x = x0 + (x1 - x0) * t
        y = y0 + (y1 - y0) * t + 30 * (1 - (2 * t - 1) ** 2)
        body += element("rect", x=num(x - 14), y=num(y - 6), width=28, height=14, rx=4, fill="#c9905a", stroke=PLUM,
                        stroke_width=3)
    if not broken:
        body += element("path", d=f"M{num(x0)} {num(y0 - 20)}Q{num((x0 + x1) / 2)} {num((y0 + y1) / 2 + 12)} "
                                 f"{num(x1)} {num(y1 - 20)}", fill="none", stroke=PLUM, stroke_width=3)
    return body


def cartoon(params, palette):
    """Panel `scene` (1..7) of the opening cartoon."""
    w, h = _size(params, (1280, 720))
    scene = int(params.get("scene", 1))
    rng = random.Random(scene * 7919)
    defs = _isle_defs(dark=scene in (3, 4)) + radial("fairy_glow", [(0, "#fff7b0", 0.8), (1, "#fff7b0", 0)])
    defs += linear("tc_wood", [(0, "#d89a5a"), (1, "#8a5230")]) + linear("tc_gold", [(0, "#fff0b0"), (1, "#e0a020")])
    skies = {1: ("#8fd0ff", "#fff0d8"), 2: ("#9fd8ff", "#ffe6f0"), 3: ("#2a1e48", "#6a3a70"), 4: ("#1e1834", "#4a3a60"),
             5: ("#ffb88a", "#ffe8c8"), 6: ("#8fd0ff", "#fff6c8"), 7: ("#ffd27a", "#fff6e0")}
    sky_defs, body = _sky(w, h, *skies[scene])
    defs += sky_defs
    dark = scene in (3, 4)
    body += _clouds(w, h, rng, "#ffffff" if not dark else "#6a5a88", 6, h * 0.6, h * 0.95, 0.55 if not dark else 0.5)
    if scene == 1:
        for cx, cy, iw in [(230, 430, 240), (640, 380, 280), (1050, 430, 240), (420, 230, 140), (900, 210, 120)]:
            body += _isle(cx, cy, iw, 44)
        body += _bridge(350, 428, 500, 378) + _bridge(780, 378, 930, 428)
        for cx, cy in [(640, 290), (700, 310), (300, 340)]:
            body += _fairy(cx, cy, 10)
    elif scene == 2:
        body += _isle(320, 480, 380, 60) + _isle(960, 420, 380, 60)
        body += _bridge(510, 470, 770, 410)
        for i, (x, y) in enumerate([(300, 400), (540, 300), (980, 340)]):
            d, dd = _dragon(x, y, 0.9 + 0.1 * i, [("#9fe3a0", "#3f9f5a"), ("#ff9d6b", "#d8641c"),
                                                   ("#8fc8ff", "#3b6fd6")][i], f"c2d{i}")
            body += d
            defs += dd
        body += element("path", d="M360 330Q450 200 540 270", fill="none", stroke="#ffffff", stroke_width=5,
                        stroke_dasharray="4 14", stroke_linecap="round")
        for cx, cy in [(420, 240), (760, 230), (820, 280), (1060, 260)]:
            body += _fairy(cx, cy, 9)
    elif scene == 3:
        body += element("circle", cx=1040, cy=150, r=60, fill="#e8e0ff", opacity=0.7)
        body += _clouds(w, h, rng, "#140c24", 7, 40, 260, 0.85)
        body += _isle(300, 500, 340, 56) + _isle(980, 470, 340, 56)
        body += _bridge(470, 490, 810, 460, broken=True)
        for k in range(5):
            x = 400 + k * 110
            body += element("path", d=f"M{x} 120L{x - 30} 250L{x + 6} 250L{x - 24} 360", fill="none",
                            stroke="#ffe066", stroke_width=6, stroke_linejoin="round", opacity=0.9)
        for k in range(6):
            body += _path(f"M{num(560 + k * 30)} {num(520 + (k % 2) * 40)}l16 -10l8 18l-18 6Z", "#8a5a3a", 3)
    elif scene == 4:
        body += _isle(640, 460, 460, 64)
        body += _chest(640, 400, 1.1)
        for k in range(5):
            x, y = 300 + k * 170, 200 + (k % 2) * 60
            body += _fairy(x, y, 12, "#b8b0d0")
            body += element("path", d=f"M{x - 30} {y + 40}Q{x} {y - 80} {x + 80} {y - 120}", fill="none",
                            stroke="#8a7aa8", stroke_width=4, stroke_dasharray="6 10", opacity=0.7)
        body += element("rect", width=w, height=h, fill="#10081c", opacity=0.25)
    elif scene == 5:
        body += _isle(640, 520, 520, 70)
        d, dd = _dragon(640, 430, 1.4, ("#9fe3a0", "#3f9f5a"), "c5d")
        body += d
        defs += dd
        body += element("path", d="M700 300q10 -20 20 0q10 -20 20 0", fill="none", stroke=PLUM, stroke_width=4,
                        stroke_linecap="round")
        for k in range(4):
            body += _path(f"M{num(540 + k * 60)} {num(250 - k * 20)}l10 -14l10 14l-10 14Z", "#ffffff", 2)
    elif scene == 6:
        body += _isle(300, 520, 340, 56) + _isle(920, 400, 320, 56, glow=True)
        d, dd = _dragon(620, 300, 1.1, ("#9fe3a0", "#3f9f5a"), "c6d")
        body += d
        defs += dd
        body += element("path", d="M330 440Q480 140 640 240", fill="none", stroke="#ffffff", stroke_width=6,
                        stroke_dasharray="4 16", stroke_linecap="round")
        for cx, cy in [(900, 300), (960, 330), (860, 340)]:
            body += _fairy(cx, cy, 10)
    else:
        for cx, cy, iw, lit in [(200, 560, 260, True), (520, 470, 280, True), (860, 380, 300, True),
                                 (1160, 280, 240, False)]:
            body += _isle(cx, cy, iw, 50, glow=lit)
        d, dd = _dragon(520, 400, 1.0, ("#9fe3a0", "#3f9f5a"), "c7d")
        body += d
        defs += dd
        body += element("path", d="M560 360Q720 160 860 300", fill="none", stroke="#ffffff", stroke_width=6,
                        stroke_dasharray="4 16", stroke_linecap="round")
        for cx, cy in [(620, 260), (780, 230), (980, 260)]:
            body += _fairy(cx, cy, 10)
    # A painted frame that the story line sits under.
    body += element("rect", x=LINE / 2, y=LINE / 2, width=w - LINE, height=h - LINE, fill="none", stroke=PLUM,
                    stroke_width=LINE * 2)
    return Drawing(document(w, h, body, defs), w, h)


BLOCKS = {"tuto_guide": guide, "tuto_speech": speech, "tuto_hand": hand, "tuto_marker": marker, "tuto_card": card,
          "cartoon_panel": cartoon}
