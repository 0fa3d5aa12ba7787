"""Goods icons from a few base shapes: coins, gems, eggs, tickets, scrolls, potions, goggles, chests, keys, bags,
shards, heads, fairies, shields, gifts, slots, calendars and bolts. A recipe picks the shape, a palette colour and,
for goods that come in grades, a grade whose coloured disc and pips stand behind the shape, so that neighbours in a
list differ at a glance.

    {"block": "goods_icon", "shape": "ticket", "colour": "purple", "grade": 2, "mark": "fairy"}
"""
import math

from .style import Drawing, OUTLINE_WIDTH
from .svg import document, element, linear, num, radial, rounded_rect_path

SIZE = 112


def _paint(ident, colour):
    return linear(ident, [(0, colour["top"]), (1, colour["bottom"])])


def _shine(x, y, length, width=4):
    return element("path", d=f"M{num(x)} {num(y)}h{num(length)}", stroke="#ffffff", stroke_width=width, fill="none",
                   stroke_linecap="round", opacity=0.85)


def _outlined(tag, o, fill="url(#main)", line=OUTLINE_WIDTH, **values):
    return element(tag, fill=fill, stroke=o, stroke_width=line, stroke_linejoin="round", **values)


def coin(o, c):
    body = _outlined("circle", o, cx=56, cy=58, r=36)
    body += element("circle", cx=56, cy=58, r=25, fill="none", stroke=c["shade"], stroke_width=4)
    body += element("path", d="M56 42l5 11 12 1-9 8 3 12-11-6-11 6 3-12-9-8 12-1z", fill=c["shine"],
                    stroke=o, stroke_width=2.5, stroke_linejoin="round")
    return body + _shine(40, 30, 18)


def gem(o, c):
    body = _outlined("path", o, d="M30 44l14-18h24l14 18-26 44z")
    body += element("path", d="M30 44h52M44 26l12 18 12-18M56 44v44", stroke=o, stroke_width=2.5, fill="none",
                    stroke_linejoin="round", opacity=0.6)
    body += element("path", d="M44 30l-8 11h14z", fill="#ffffff", opacity=0.7)
    return body


def egg(o, c):
    body = _outlined("path", o, d="M56 20c18 0 30 26 30 44 0 16-13 28-30 28S26 80 26 64c0-18 12-44 30-44z")
    for cx, cy, r in ((46, 56, 6), (66, 68, 5), (54, 80, 4)):
        body += element("circle", cx=cx, cy=cy, r=r, fill=c["shade"], opacity=0.8)
    return body + _shine(46, 32, 10)


def ticket(o, c):
    d = ("M18 36h76a0 0 0 0 1 0 0v12a8 8 0 0 0 0 16v12H18V64a8 8 0 0 0 0-16z")
    body = _outlined("path", o, d=d)
    body += element("path", d="M72 38v36", stroke=o, stroke_width=2.5, stroke_dasharray="4 4", fill="none")
    return body + _shine(26, 42, 36)


def scroll(o, c):
    body = _outlined("path", o, fill="#fff1cf", d="M28 30h52v52H28z")
    body += _outlined("rect", o, x=22, y=24, width=64, height=12, rx=6)
    body += _outlined("rect", o, x=22, y=76, width=64, height=12, rx=6)
    body += element("path", d="M38 48h32M38 58h26M38 68h30", stroke=c["shade"], stroke_width=4, fill="none",
                    stroke_linecap="round")
    return body


def potion(o, c):
    body = _outlined("path", o, fill="#eaf4ff", d="M48 22h16v18c14 6 22 16 22 28 0 14-13 24-30 24S26 82 26 68"
                     "c0-12 8-22 22-28z")
    body += element("path", d="M30 68c0-6 52-6 52 0 0 12-11 20-26 20s-26-8-26-20z", fill="url(#main)")
    body += _outlined("rect", o, fill="#b57a4a", x=45, y=16, width=22, height=10, rx=3)
    return body + _shine(38, 52, 8)


def goggles(o, c):
    body = element("path", d="M14 58h84", stroke=o, stroke_width=10, fill="none", stroke_linecap="round")
    body += element("path", d="M14 58h84", stroke=c["shade"], stroke_width=5, fill="none", stroke_linecap="round")
    for cx in (38, 74):
        body += _outlined("circle", o, fill="#c8c0d4", cx=cx, cy=58, r=20)
        body += _outlined("circle", o, cx=cx, cy=58, r=13, line=3)
        body += element("circle", cx=cx - 4, cy=53, r=4, fill="#ffffff", opacity=0.8)
    return body


def chest(o, c):
    body = _outlined("path", o, d="M20 52h72v34H20z")
    body += _outlined("path", o, d="M20 52c0-16 12-24 36-24s36 8 36 24z")
    body += element("path", d="M20 52h72", stroke=o, stroke_width=OUTLINE_WIDTH)
    body += _outlined("rect", o, fill="#ffd65a", x=48, y=46, width=16, height=18, rx=3)
    body += element("path", d="M36 30v56M76 30v56", stroke="#ffd65a", stroke_width=5, opacity=0.9)
    return body + _shine(34, 36, 20)


def key(o, c):
    body = _outlined("circle", o, cx=38, cy=56, r=18)
    body += element("circle", cx=38, cy=56, r=7, fill="#ffffff", stroke=o, stroke_width=3)
    body += _outlined("path", o, d="M54 50h38v12h-8v10h-10v-10h-20z")
    return body


def bag(o, c):
    body = _outlined("path", o, d="M36 40c-12 10-16 26-12 38 3 10 14 14 32 14s29-4 32-14c4-12 0-28-12-38z")
    body += _outlined("path", o, fill="#b57a4a", d="M40 40c4-8 28-8 32 0-10 4-22 4-32 0z")
    body += element("path", d="M56 56l4 8 8 1-6 5 2 8-8-4-8 4 2-8-6-5 8-1z", fill="#ffffff", opacity=0.85)
    return body


def shard(o, c):
    body = _outlined("path", o, d="M58 16l20 30-10 46-24-10-8-30z")
    body += element("path", d="M58 16l-4 34 14 42M54 50l-18-2", stroke=o, stroke_width=2.5, fill="none", opacity=0.5)
    body += element("path", d="M58 22l-10 16 6 4z", fill="#ffffff", opacity=0.7)
    return body


def head(o, c):
    body = _outlined("path", o, fill="#fff1cf", d="M36 36l-8-18 18 10zM76 36l8-18-18 10z")
    body += _outlined("path", o, d="M56 30c20 0 32 14 32 30 0 18-14 30-32 30S24 78 24 60c0-16 12-30 32-30z")
    body += element("circle", cx=44, cy=56, r=6, fill=o)
    body += element("circle", cx=68, cy=56, r=6, fill=o)
    body += element("circle", cx=46, cy=54, r=2, fill="#ffffff")
    body += element("circle", cx=70, cy=54, r=2, fill="#ffffff")
    body += element("path", d="M48 74q8 6 16 0", stroke=o, stroke_width=3, fill="none", stroke_linecap="round")
    return body


def fairy(o, c):
    body = _outlined("path", o, fill="#eaf4ff", d="M52 56C36 34 16 40 22 56s24 10 30 4zM60 56c16-22 36-16 30 0s-24"
                     " 10-30 4z", opacity=0.95)
    body += _outlined("circle", o, cx=56, cy=62, r=16)
    body += element("circle", cx=50, cy=60, r=3, fill=o)
    body += element("circle", cx=62, cy=60, r=3, fill=o)
    return body + _shine(48, 52, 6, 3)


def shield(o, c):
    body = _outlined("path", o, d="M56 18l32 12v22c0 22-14 34-32 42-18-8-32-20-32-42V30z")
    body += element("path", d="M56 30v52M36 46h40", stroke=c["shine"], stroke_width=6, fill="none",
                    stroke_linecap="round", opacity=0.9)
    return body


def gift(o, c):
    body = _outlined("rect", o, x=22, y=46, width=68, height=42, rx=4)
    body += _outlined("rect", o, x=18, y=36, width=76, height=14, rx=4)
    body += element("path", d="M56 36v52", stroke="#ffd65a", stroke_width=10)
    body += element("path", d="M56 36c-10-14-24-12-20-2 2 4 12 4 20 2zM56 36c10-14 24-12 20-2-2 4-12 4-20 2z",
                    fill="#ffd65a", stroke=o, stroke_width=3)
    return body


def slot(o, c):
    body = _outlined("path", o, d=rounded_rect_path(22, 22, 68, 68, 12))
    body += element("path", d="M56 38v36M38 56h36", stroke="#ffffff", stroke_width=9, stroke_linecap="round")
    return body


def calendar(o, c):
    body = _outlined("rect", o, fill="#fffbe8", x=22, y=28, width=68, height=62, rx=8)
    body += _outlined("path", o, d=rounded_rect_path(22, 28, 68, 18, 8, bottom=False))
    body += element("text", "30", x=56, y=80, font_family="NanumSquareRound", font_weight="bold", font_size=28,
                    text_anchor="middle", fill=o)
    return body


def bolt(o, c):
    return _outlined("path", o, d="M62 14L30 62h20l-8 36 36-50H58z")


def powder(o, c):
    body = _outlined("path", o, fill="#fff1cf", d="M32 50h48l-6 38H38z")
    body += element("path", d="M32 50c4-10 44-10 48 0", stroke=o, stroke_width=3, fill="url(#main)")
    for cx, cy in ((44, 34), (60, 26), (72, 38)):
        body += element("path", d=f"M{cx} {cy - 7}l2 5 5 2-5 2-2 5-2-5-5-2 5-2z", fill="url(#main)", stroke=o,
                        stroke_width=1.5)
    return body


SHAPES = {"coin": coin, "gem": gem, "egg": egg, "ticket": ticket, "scroll": scroll, "potion": potion,
          "goggles": goggles, "chest": chest, "key": key, "bag": bag, "shard": shard, "head": head, "fairy": fairy,
          "shield": shield, "gift": gift, "slot": slot, "calendar": calendar, "bolt": bolt, "powder": powder}
MARKS = {"head": head, "fairy": fairy, "shield": shield, "chest": chest, "gem": gem, "coin": coin}


def goods_icon(params, palette):
    """One goods icon, 112 pixels square, on a clear ground."""
    shape = SHAPES[params["shape"]]
    colour = palette.colour(params.get("colour", "gold"))
    o = palette.outline
    defs = _paint("main", colour)
    body = ""
    grade = params.get("grade")
    if grade is not None:
        tier = palette.colour(palette.rarities[int(grade) + 1])
        defs += radial("disc", [(0, tier["shine"]), (0.6, tier["top"]), (1, tier["bottom"])], cy=0.4, r=0.6)
        body += element("circle", cx=56, cy=56, r=50, fill="url(#disc)", opacity=0.9)
    body += shape(o, colour)
    mark = params.get("mark")
    if mark:
        # A small sign of what a ticket or chest holds, in its lower right corner.
        body += f'<g transform="translate(58 58) scale(0.45)">{MARKS[mark](o, palette.colour("white"))}</g>'
    if grade is not None:
        for k in range(int(grade) + 1):
            x = 56 - 9 * int(grade) + 18 * k
            body += element("path", d=f"M{x} 96l6 6-6 6-6-6z", fill="#ffffff", stroke=o, stroke_width=2.5)
    return Drawing(document(SIZE, SIZE, body, defs), SIZE, SIZE)


def _star_path(cx, cy, outer, inner):
    points = []
    for k in range(10):
        r = outer if k % 2 == 0 else inner
        a = math.pi / 2 + k * math.pi / 5
        points.append(f"{num(cx + r * math.cos(a))} {num(cy - r * math.sin(a))}")
    return "M" + "L".join(points) + "z"


def achieve_medal(params, palette):
    """An achievement's medal, 112 pixels square: two ribbon tails, a rim in the medal's colour and, on its face,
    one of the goods shapes (or a star) in white and gold."""
    colour = palette.colour(params.get("colour", "gold"))
    ribbon = palette.colour(params.get("ribbon", "red"))
    o = palette.outline
    defs = _paint("main", colour) + _paint("tail", ribbon)
    defs += radial("face", [(0, "#ffffff"), (0.7, colour["shine"]), (1, colour["top"])], cy=0.35, r=0.7)
    body = _outlined("path", o, fill="url(#tail)", d="M34 60L22 104l16-8 10 14 10-40z")
    body += _outlined("path", o, fill="url(#tail)", d="M78 60l12 44-16-8-10 14-10-40z")
    body += _outlined("circle", o, cx=56, cy=48, r=40)
    body += _outlined("circle", o, fill="url(#face)", line=3, cx=56, cy=48, r=29)
    mark = params.get("mark", "star")
    if mark == "star":
        body += _outlined("path", o, line=3, d=_star_path(56, 49, 20, 9))
    else:
        face = palette.colour(params.get("mark_colour", "gold"))
        body += f'<g transform="translate(28 20) scale(0.5)">{SHAPES[mark](o, face)}</g>'
        defs += _paint("mark", face)
    return Drawing(document(SIZE, SIZE, body, defs), SIZE, SIZE)


BLOCKS = {"goods_icon": goods_icon, "achieve_medal": achieve_medal}
