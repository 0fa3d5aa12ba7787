"""Profile pictures: a round medallion in one palette colour with a friendly face in front. The faces are the
game's own folk (a dragon hatchling, a fairy, a knight's helmet, a fox, an owl, a frog) and an egg for a player who
has not chosen yet.

    {"block": "portrait", "face": "fox", "colour": "teal"}
"""
from .style import Drawing, OUTLINE_WIDTH
from .svg import document, element, linear, radial

SIZE = 128


def _shape(tag, o, fill, line=OUTLINE_WIDTH, **values):
    return element(tag, fill=fill, stroke=o, stroke_width=line, stroke_linejoin="round", **values)


def _eyes(o, y, spread=14, r=6, cx=64):
    body = ""
    for x in (cx - spread, cx + spread):
        body += element("circle", cx=x, cy=y, r=r, fill=o)
        body += element("circle", cx=x + r * 0.35, cy=y - r * 0.35, r=r * 0.35, fill="#ffffff")
    return body


def _cheeks(y, spread=26):
    return "".join(element("ellipse", cx=64 + dx, cy=y, rx=7, ry=4, fill="#ff7b9c", opacity=0.55)
                   for dx in (-spread, spread))


def _smile(o, y, width=12):
    return element("path", d=f"M{64 - width} {y}q{width} {width * 0.8} {2 * width} 0", fill="none", stroke=o,
                   stroke_width=3.5, stroke_linecap="round")


def dragon(o, c):
    body = _shape("path", o, "#fff1cf", d="M40 48l-12-30 24 16zM88 48l12-30-24 16z")
    body += _shape("path", o, "url(#face)", d="M64 30c26 0 38 18 38 40 0 22-16 36-38 36S26 92 26 70c0-22 12-40 38-40z")
    body += _shape("path", o, c["shine"], line=3, d="M46 84c6 10 30 10 36 0-4 12-32 12-36 0z")
    body += element("circle", cx=56, cy=90, r=2.5, fill=o) + element("circle", cx=72, cy=90, r=2.5, fill=o)
    return body + _eyes(o, 64) + _cheeks(78, 28)


def fairy(o, c):
    body = "".join(_shape("ellipse", o, "#ffffff", line=3, cx=64 + dx, cy=54, rx=18, ry=26, opacity=0.85,
                          transform=f"rotate({angle} {64 + dx} 54)") for dx, angle in ((-30, -30), (30, 30)))
    body += _shape("circle", o, "#ffe2c6", cx=64, cy=70, r=30)
    body += _shape("path", o, "url(#face)", d="M34 66c0-22 14-32 30-32s30 10 30 32c-8-10-20-14-30-14s-22 4-30 14z")
    body += _shape("circle", o, "#ffe066", line=3, cx=64, cy=30, r=7)
    return body + _eyes(o, 72, 12, 5) + _cheeks(82, 20) + _smile(o, 86, 8)


def knight(o, c):
    body = _shape("path", o, "#d64561", line=3, d="M64 18c10 0 18 6 20 14-8-4-14-4-20-2z")
    body += _shape("path", o, "url(#face)", d="M30 70c0-26 14-40 34-40s34 14 34 40v24c0 8-8 12-34 12S30 102 30 94z")
    body += _shape("rect", o, "#3a2340", line=3, x=40, y=62, width=48, height=14, rx=7)
    body += element("circle", cx=54, cy=69, r=3.5, fill="#ffe066") + element("circle", cx=74, cy=69, r=3.5,
                                                                                fill="#ffe066")
    body += element("path", d="M64 80v20M54 84v12M74 84v12", stroke=o, stroke_width=3, stroke_linecap="round")
    return body + element("path", d="M42 46q22-14 44 0", fill="none", stroke="#ffffff", stroke_width=4,
                          stroke_linecap="round", opacity=0.8)


def fox(o, c):
    body = _shape("path", o, "url(#face)", d="M30 26l20 20h28l20-20 2 42c0 22-16 38-36 38S28 90 28 68z")
    body += _shape("path", o, "#fff4e0", line=3, d="M36 70c10 0 20 6 28 20 8-14 18-20 28-20-2 20-14 32-28 32S38 90 36 70z")
    body += element("path", d="M36 34l10 12M92 34l-10 12", stroke=o, stroke_width=3, stroke_linecap="round")
    body += _shape("ellipse", o, o, line=2, cx=64, cy=90, rx=6, ry=4)
    return body + _eyes(o, 66, 16, 5)


def owl(o, c):
    body = _shape("path", o, "url(#face)", d="M30 40l14 8c12-6 28-6 40 0l14-8-2 32c0 22-14 36-32 36S32 94 32 72z")
    for x in (50, 78):
        body += _shape("circle", o, "#fff8e3", line=3, cx=x, cy=68, r=14)
    body += _eyes(o, 68, 14, 6)
    body += _shape("path", o, "#ffb347", line=3, d="M58 80h12l-6 10z")
    return body + element("path", d="M46 98q18 8 36 0", fill="none", stroke=c["shade"], stroke_width=3)


def frog(o, c):
    body = _shape("path", o, "url(#face)", d="M26 78c0-22 16-34 38-34s38 12 38 34c0 16-16 26-38 26S26 94 26 78z")
    for x in (44, 84):
        body += _shape("circle", o, "url(#face)", cx=x, cy=48, r=16)
        body += _shape("circle", o, "#ffffff", line=3, cx=x, cy=48, r=9)
        body += element("circle", cx=x + 1, cy=49, r=4.5, fill=o)
    body += element("path", d="M42 82q22 16 44 0", fill="none", stroke=o, stroke_width=3.5, stroke_linecap="round")
    return body + _cheeks(88, 30)


def egg(o, c):
    body = _shape("path", o, "url(#face)", d="M64 24c20 0 32 30 32 50 0 18-14 32-32 32S32 92 32 74c0-20 12-50 32-50z")
    for cx, cy, r in ((52, 62, 7), (74, 78, 6), (60, 92, 4)):
        body += element("circle", cx=cx, cy=cy, r=r, fill=c["shade"], opacity=0.6)
    body += element("path", d="M54 38q6-6 12-6", fill="none", stroke="#ffffff", stroke_width=4, stroke_linecap="round")
    return body + element("text", "?", x=64, y=84, fill=o, opacity=0.45, font_size=32, text_anchor="middle")


FACES = {"dragon": dragon, "fairy": fairy, "knight": knight, "fox": fox, "owl": owl, "frog": frog, "egg": egg}
FACE_COLOURS = {"dragon": "green", "fairy": "purple", "knight": "white", "fox": "orange", "owl": "wood", "frog": "teal",
                "egg": "paper"}


def portrait(params, palette):
    """One profile picture, 128 pixels square: a medallion of `colour` behind the face of `face`."""
    face = params["face"]
    if face not in FACES:
        raise KeyError(f"no face named {face!r} (there are {', '.join(sorted(FACES))})")
    ground = palette.colour(params.get("colour", "blue"))
    skin = palette.colour(params.get("skin", FACE_COLOURS[face]))
    o = palette.outline
    defs = radial("ground", [(0, ground["shine"]), (0.55, ground["top"]), (1, ground["bottom"])], cy=0.35, r=0.7)
    defs += linear("face", [(0, skin["top"]), (1, skin["bottom"])])
    body = _shape("circle", o, "url(#ground)", cx=64, cy=64, r=60)
    body += element("circle", cx=64, cy=64, r=53, fill="none", stroke=ground["shade"], stroke_width=3, opacity=0.6)
    body += f'<g clip-path="url(#inside)">{FACES[face](o, skin)}</g>'
    defs += '<clipPath id="inside"><circle cx="64" cy="64" r="58"/></clipPath>'
    body += element("path", d="M34 30q30-20 60 0", fill="none", stroke="#ffffff", stroke_width=4,
                    stroke_linecap="round", opacity=0.55)
    return Drawing(document(SIZE, SIZE, body, defs), SIZE, SIZE)


BLOCKS = {"portrait": portrait}
