"""Treasure and material icons, combined from a stock of base shapes, paired colours and a rarity setting.

An icon is a shape (a compass, a bell, a crown...) filled with a soft gradient of its main colour, trimmed in an
accent colour, standing on a glow in its rarity's colour; rarer icons get more sparkles. The shape, the colours and
the trim follow from the icon's index, stepped so that neighbours in a list differ in all three.
"""
from .style import OUTLINE_WIDTH
from .svg import document, element, linear, radial

SIZE = 96

# Colour pairs (main, accent) as gradient ends: (top, bottom).
COLOURS = [
    (("#ffd77a", "#e0932c"), ("#7fd6ff", "#2f8fd8")),
    (("#9fe3a0", "#3f9f5a"), ("#ffe28a", "#d9a430")),
    (("#8fc8ff", "#3b6fd6"), ("#ffffff", "#c7d6f0")),
    (("#e0a6ff", "#8a48d0"), ("#ffd77a", "#e0932c")),
    (("#ff9d9d", "#d0465a"), ("#fff0b8", "#e8c060")),
    (("#c9c2b8", "#7d7468"), ("#8ff0d8", "#2fb89a")),
    (("#ffc0e0", "#d8609a"), ("#b8f0ff", "#50b8e0")),
    (("#a8f0e8", "#2fa8a0"), ("#ffb870", "#e06a30")),
    (("#f6e7c2", "#c09a5a"), ("#d05a6a", "#8a2a40")),
    (("#7a8aa8", "#3a4668"), ("#ffe066", "#e0a020")),
    (("#ffb36b", "#d8641c"), ("#fff3d6", "#e2c48e")),
    (("#b4e86a", "#5e9e24"), ("#e6b3ff", "#9a5ad8")),
]
RARITY_GLOW = ["#d6d0c8", "#8fe08a", "#7fc0ff", "#d09cff", "#ffd86a", "#ff8a8a", "#ffffff"]


def _p(d, fill, width=OUTLINE_WIDTH, **kw):
    kw.setdefault("stroke", "#3a2340")
    return element("path", d=d, fill=fill, stroke_width=width, **kw)


def _shine(d, width=4):
    return element("path", d=d, fill="none", stroke="#fffbe8", stroke_width=width, opacity=0.85)


def _c(cx, cy, r, fill, width=OUTLINE_WIDTH):
    return element("circle", cx=cx, cy=cy, r=r, fill=fill, stroke="#3a2340", stroke_width=width)


# Each shape draws in a 96 box with url(#m) (main) and url(#a) (accent).
def compass():
    return (_c(48, 50, 30, "url(#a)") + _c(48, 50, 22, "#fff8e6", 3) + _p("M48 32l7 18-7 18-7-18z", "url(#m)", 3)
            + _c(48, 20, 6, "url(#m)", 3) + _shine("M30 36q8-10 20-12"))


def bell():
    return (_p("M26 66q0-36 22-40q22 4 22 40z", "url(#m)") + _p("M20 66h56q2 8-4 8h-48q-6 0-4-8z", "url(#a)", 3)
            + _c(48, 80, 6, "url(#a)", 3) + _c(48, 22, 5, "url(#a)", 3) + _shine("M34 56q0-18 10-24"))


def crown():
    return (_p("M18 68l-4-38 18 16 16-26 16 26 18-16-4 38z", "url(#m)") + _p("M18 68h60v10h-60z", "url(#a)", 3)
            + _c(48, 56, 6, "url(#a)", 3) + _shine("M24 60l-2-18"))


def cup():
    return (_p("M24 22h48q0 34-24 38q-24-4-24-38z", "url(#m)") + _p("M44 60h8v12h-8z", "url(#a)", 3)
            + _p("M30 72h36v8h-36z", "url(#a)", 3) + _p("M72 28q12 2 8 14t-12 8", "none", 4)
            + _shine("M32 30q0 16 8 22"))


def key():
    return (_c(30, 34, 16, "url(#m)") + _c(30, 34, 6, "#fff8e6", 3) + _p("M42 44l34 34-6 6-6-6-4 4-6-6 4-4-22-22z",
                                                                           "url(#a)", 3) + _shine("M20 28q4-8 12-8"))


def gem():
    return (_p("M48 14l26 22-26 46-26-46z", "url(#m)") + _p("M22 36h52", "none", 3) + _p("M36 36l12 46 12-46", "none", 2.5)
            + _p("M36 36l12-22 12 22", "url(#a)", 2.5) + _shine("M30 34l10-10"))


def orb():
    return (_p("M26 78h44l-6-10h-32z", "url(#a)", 3) + _c(48, 44, 26, "url(#m)") + _c(40, 36, 8, "#ffffff", 0)
            + _shine("M30 34q4-10 14-12"))


def scroll():
    return (_p("M24 24h44q8 0 8 8v36q0 6-6 6h-46q-8 0-8-8v-34q0-8 8-8z", "url(#m)")
            + _p("M24 24q-8 0-8 8t8 8h8", "url(#a)", 3) + _p("M30 40h34M30 50h34M30 60h24", "none", 3)
            + _shine("M34 30h28"))


def shield():
    return (_p("M48 14l30 10q0 40-30 58q-30-18-30-58z", "url(#m)") + _p("M48 28v42M30 40h36", "none", 5)
            + _p("M48 28v42M30 40h36", "none", 2.5, stroke="url(#a)") + _shine("M28 30q0 16 6 26"))


def dagger():
    return (_p("M46 12h4l6 46h-16z", "url(#m)") + _p("M30 58h36v8h-36z", "url(#a)", 3) + _p("M44 66h8v16h-8z", "url(#a)", 3)
            + _c(48, 86, 4, "url(#m)", 3) + _shine("M46 20l-2 30", 3))


def mirror():
    return (element("ellipse", cx=48, cy=38, rx=24, ry=28, fill="url(#a)", stroke="#3a2340", stroke_width=OUTLINE_WIDTH)
            + element("ellipse", cx=48, cy=38, rx=16, ry=20, fill="#e8f6ff", stroke="#3a2340", stroke_width=3)
            + _p("M44 66h8l4 20h-16z", "url(#m)", 3) + _shine("M40 28q2-6 8-8"))


def lantern():
    return (_p("M32 28h32v44h-32z", "url(#m)") + _p("M28 22h40v8h-40zM28 70h40v8h-40z", "url(#a)", 3)
            + element("ellipse", cx=48, cy=50, rx=8, ry=12, fill="#fff4b0", stroke="#3a2340", stroke_width=2.5)
            + _p("M40 22q8-14 16 0", "none", 3) + _shine("M36 34v28"))


def horn():
    return (_p("M16 70q10-44 60-52q-6 10-4 22q-34 6-44 34z", "url(#m)") + _p("M66 18q12 0 14 10t-8 12", "url(#a)", 3)
            + _p("M30 60q-8-4-14 10", "url(#a)", 3) + _shine("M30 50q12-18 30-24"))


def feather():
    return (_p("M24 80q0-50 52-66q-6 40-44 58z", "url(#m)") + _p("M22 84l40-56", "none", 3)
            + _p("M42 48l14 4M36 58l14 2M50 38l12 4", "none", 2.5) + _shine("M40 40q10-12 26-20", 3))


def coin():
    return (_c(48, 48, 30, "url(#m)") + _c(48, 48, 20, "url(#a)", 3) + _p("M48 36l4 8 9 1-7 6 2 9-8-5-8 5 2-9-7-6 9-1z",
                                                                        "url(#m)", 2.5) + _shine("M28 38q4-12 16-14"))


def potion():
    return (_p("M40 14h16v20q18 8 18 26q0 24-26 24t-26-24q0-18 18-26z", "url(#m)") + _p("M38 10h20v8h-20z", "url(#a)", 3)
            + _p("M26 58q22 8 44 0q0 22-22 22t-22-22z", "url(#a)", 0, opacity=0.7) + _shine("M32 48q2-8 8-10"))


def book():
    return (_p("M18 26q14-6 30 2v54q-16-8-30-2z", "url(#m)") + _p("M78 26q-14-6-30 2v54q16-8 30-2z", "url(#m)")
            + _p("M48 28v54", "none", 3) + _p("M26 40q8-2 14 2M26 52q8-2 14 2", "none", 2.5, **{"stroke": "url(#a)"})
            + _shine("M24 30q8-2 16 0", 3))


def hourglass():
    return (_p("M24 14h48v8h-48zM24 74h48v8h-48z", "url(#a)", 3) + _p("M30 22h36q0 18-18 26q18 8 18 26h-36q0-18 18-26q-18-8-18-26z",
                                                                      "#eef8ff", 3)
            + _p("M36 68q12-10 24 0z", "url(#m)", 2) + _p("M40 30h16q-4 8-8 10q-4-2-8-10z", "url(#m)", 2))


def amulet():
    return (_p("M28 14q20 30 40 0", "none", 4) + _p("M48 34l20 20-20 30-20-30z", "url(#m)")
            + _c(48, 56, 8, "url(#a)", 3) + _shine("M36 52l8-10"))


ARTIFACT_SHAPES = [compass, bell, crown, cup, key, gem, orb, scroll, shield, dagger, mirror, lantern, horn, feather,
                   coin, potion, book, hourglass, amulet]


def pebble():
    return _p("M18 60q-2-26 26-34q30-6 36 18q6 26-20 32q-38 8-42-16z", "url(#m)") + _shine("M30 38q8-8 18-8")


def twig():
    return (_p("M14 74l56-52 8 8-56 52z", "url(#m)") + _p("M40 50q10-4 14-18l6 2q-2 16-16 22z", "url(#m)", 3)
            + element("ellipse", cx=64, cy=30, rx=10, ry=6, fill="url(#a)", stroke="#3a2340", stroke_width=3))


def shard():
    return _p("M30 84l-10-38 22-32 20 20 14 36z", "url(#m)") + _p("M42 14l6 58", "none", 2.5) + _shine("M28 48l10-20")


def thread():
    return (_c(48, 48, 26, "url(#m)") + _p("M28 36q20 8 40-4M24 50q24 8 48-4M28 64q20 6 38-4", "none", 3,
                                                  **{"stroke": "url(#a)"}) + _p("M70 60q10 10 6 22", "none", 3))


def leaf():
    return _p("M18 78q0-52 60-60q0 54-60 60z", "url(#m)") + _p("M18 78l44-44M34 62l-2-14M46 50l12 2", "none", 3)


def bone():
    return (_p("M30 30l36 36", "none", 16) + _p("M30 30l36 36", "none", 8, **{"stroke": "url(#m)"})
            + _c(26, 24, 8, "url(#m)", 3) + _c(20, 34, 8, "url(#m)", 3) + _c(70, 72, 8, "url(#m)", 3)
            + _c(76, 62, 8, "url(#m)", 3))


def crystal():
    return (_p("M40 84l-12-40 12-30 12 30z", "url(#m)") + _p("M56 84l-6-28 10-22 12 22-4 28z", "url(#a)", 3)
            + _shine("M36 40l4-16", 3))


def ore():
    return (_p("M16 66l10-30 26-12 28 14 2 28-30 12z", "#9a8f86") + _p("M34 44l10-6 8 8-8 8z", "url(#m)", 2.5)
            + _p("M56 54l8-4 6 8-8 4z", "url(#m)", 2.5) + _p("M36 62l6-2 4 6-6 2z", "url(#a)", 2))


def dust():
    return (_p("M14 74q6-34 34-38q28 4 34 38z", "url(#m)") + _c(34, 24, 4, "url(#a)", 2) + _c(56, 18, 5, "url(#a)", 2)
            + _c(66, 30, 3, "url(#a)", 2) + _shine("M28 58q6-12 16-14"))


def scale():
    return (_p("M48 14q34 10 30 40q-4 26-30 30q-26-4-30-30q-4-30 30-40z", "url(#m)")
            + _p("M30 44q18 12 36 0M34 62q14 8 28 0", "none", 3, **{"stroke": "url(#a)"}))


def shell():
    return (_p("M14 66q4-46 34-50q30 4 34 50z", "url(#m)") + _p("M48 16v50M30 24l10 42M66 24l-10 42", "none", 3)
            + _p("M40 66h16v10h-16z", "url(#a)", 3))


def flower():
    petals = "".join(_c(48 + dx, 44 + dy, 13, "url(#m)", 3) for dx, dy in [(0, -16), (15, -5), (9, 13), (-9, 13), (-15, -5)])
    return petals + _c(48, 44, 9, "url(#a)", 3) + _p("M48 62v24", "none", 4)


def mushroom():
    return (_p("M14 48q4-32 34-34q30 2 34 34z", "url(#m)") + _p("M38 48h20v30q-10 6-20 0z", "#fff2dc", 3)
            + _c(34, 34, 5, "url(#a)", 2) + _c(58, 28, 6, "url(#a)", 2))


def fang():
    return _p("M30 16h36q-4 40-18 66q-14-26-18-66z", "url(#m)") + _p("M30 16h36v10h-36z", "url(#a)", 3) + _shine("M38 32q2 20 8 36", 3)


def flask():
    return (_p("M40 14h16v22l18 36q2 10-8 10h-36q-10 0-8-10l18-36z", "#eef8ff") + _p("M26 60h44l4 12q2 10-8 10h-36q-10 0-8-10z",
                                                                                       "url(#m)", 3)
            + _p("M38 10h20v6h-20z", "url(#a)", 3))


MATERIAL_SHAPES = [pebble, twig, shard, thread, leaf, bone, crystal, ore, dust, scale, shell, flower, mushroom, fang,
                   flask]


def _icon(shape, colours, rarity):
    main, accent = colours
    defs = (linear("m", [(0, main[0]), (1, main[1])]) + linear("a", [(0, accent[0]), (1, accent[1])])
            + radial("g", [(0, RARITY_GLOW[rarity], 0.95), (0.6, RARITY_GLOW[rarity], 0.45), (1, RARITY_GLOW[rarity], 0)]))
    body = element("circle", cx=48, cy=50, r=46, fill="url(#g)")
    # Rarer icons sparkle more: one four-pointed star for each step above the commonest.
    spots = [(16, 18), (80, 20), (82, 76), (14, 78), (48, 8), (88, 48)]
    for x, y in spots[:rarity]:
        body += element("path", d=f"M{x} {y - 7}l2 5 5 2-5 2-2 5-2-5-5-2 5-2z", fill="#fffbe8", stroke="#3a2340",
                        stroke_width=1.5)
    return body + shape(), defs


def _pick(index, stock, params):
    """Shape, colour pair and accent swap for an index: three independent steps, so neighbours differ in each."""
    named = params.get("shape", index)
    if isinstance(named, str):
        # A shape by name: the icon shows what the treasure is called.
        shape = next((candidate for candidate in stock if candidate.__name__ == named), None)
        if shape is None:
            raise KeyError(f"no shape {named!r}")
    else:
        shape = stock[int(named) % len(stock)]
    colours = COLOURS[int(params.get("colours", index * 5 + index // len(stock))) % len(COLOURS)]
    if (index // 3) % 2:
        colours = (colours[1], colours[0])
    return shape, colours


def treasure_icon(params, palette):
    """An artifact's icon: `index` picks the combination, `rarity` 0..6 the glow and sparkles."""
    from .style import Drawing
    index = int(params["index"])
    shape, colours = _pick(index, ARTIFACT_SHAPES, params)
    body, defs = _icon(shape, colours, int(params.get("rarity", 0)))
    return Drawing(document(SIZE, SIZE, body, defs), SIZE, SIZE)


def material_icon(params, palette):
    """A material's icon, from the stock of material shapes."""
    from .style import Drawing
    index = int(params["index"])
    shape, colours = _pick(index, MATERIAL_SHAPES, params)
    body, defs = _icon(shape, colours, int(params.get("rarity", 0)))
    return Drawing(document(SIZE, SIZE, body, defs), SIZE, SIZE)


BLOCKS = {"treasure_icon": treasure_icon, "material_icon": material_icon}
