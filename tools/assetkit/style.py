"""The house style as building blocks: each block turns a few parameters and a palette into one SVG drawing.

Every shape has one dark outline, a soft vertical gradient and a highlight near its top; a block that can stretch
also gives its nine-slice cap insets (left, top, right, bottom), the parts that stay fixed when it is resized.
"""
from dataclasses import dataclass

from .svg import document, element, linear, num, radial, rounded_rect_path

OUTLINE_WIDTH = 4


@dataclass
class Drawing:
    svg: str
    width: int
    height: int
    slice: tuple = None


class Palette:
    """Named colours: each colour has "top" and "bottom" (the gradient), "shade" (the side under a raised shape)
    and "shine" (the highlight)."""

    def __init__(self, data):
        self.outline = data["outline"]
        self.colours = data["colours"]
        self.roles = data.get("roles", {})
        self.rarities = data.get("rarities", [])
        self.grades = data.get("grades", {})

    def colour(self, name):
        name = self.roles.get(name, name)
        if name not in self.colours:
            raise KeyError(f"no colour named {name!r} in the palette")
        return self.colours[name]


def _size(params, default):
    w, h = params.get("size", default)
    return int(w), int(h)


def _highlight(x, y, length, colour, width=4, opacity=0.9):
    return element("path", d=f"M{num(x)} {num(y)}h{num(length)}", stroke=colour, stroke_width=width, fill="none",
                   opacity=opacity)


def _shine_spot(cx, cy, rx, ry, opacity=0.8):
    return element("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, fill="#fffbe8", opacity=opacity)


def button(params, palette):
    """A raised pill-shaped button: a shaded base under a face. "pressed" sinks the face onto the base and darkens
    it; "disabled" greys it out."""
    w, h = _size(params, (200, 76))
    state = params.get("state", "normal")
    colour = palette.colour("disabled" if state == "disabled" else params.get("colour", "confirm"))
    pad = OUTLINE_WIDTH / 2 + 1
    depth = max(4, h // 12)
    r = min(params.get("radius", 24), (h - depth) / 2 - pad)
    sink = depth - 1 if state == "pressed" else 0
    top, bottom = (colour["bottom"], colour["top"]) if state == "pressed" else (colour["top"], colour["bottom"])
    face_h = h - 2 * pad - depth
    defs = linear("face", [(0, top), (1, bottom)])
    body = element("path", d=rounded_rect_path(pad, pad + depth, w - 2 * pad, face_h, r), fill=colour["shade"],
                   stroke=palette.outline, stroke_width=OUTLINE_WIDTH)
    body += element("path", d=rounded_rect_path(pad, pad + sink, w - 2 * pad, face_h, r), fill="url(#face)",
                    stroke=palette.outline, stroke_width=OUTLINE_WIDTH)
    if state != "disabled":
        body += _highlight(pad + r * 0.9, pad + sink + 9, (w - 2 * pad) * 0.3, colour["shine"],
                           opacity=0.6 if state == "pressed" else 0.95)
        body += _shine_spot(w - pad - r * 1.3, pad + sink + 9, r * 0.35, 3, 0.5 if state == "pressed" else 0.8)
    cap = int(r + pad + 2)
    top = min(cap, (h - depth) // 2 - 1)
    return Drawing(document(w, h, body, defs), w, h, (cap, top, cap, top + depth))


def round_button(params, palette):
    """A round raised button with a symbol: "close" (a cross) or "pause" (two bars)."""
    d = int(params.get("size", 64))
    state = params.get("state", "normal")
    colour = palette.colour(params.get("colour", "cancel"))
    pad = OUTLINE_WIDTH / 2 + 1
    depth = 5
    r = (d - 2 * pad - depth) / 2
    sink = depth - 1 if state == "pressed" else 0
    cx, cy = d / 2, pad + r + sink
    defs = linear("face", [(0, colour["top"]), (1, colour["bottom"])])
    body = element("circle", cx=cx, cy=pad + r + depth, r=r, fill=colour["shade"], stroke=palette.outline,
                   stroke_width=OUTLINE_WIDTH)
    body += element("circle", cx=cx, cy=cy, r=r, fill="url(#face)", stroke=palette.outline,
                    stroke_width=OUTLINE_WIDTH)
    body += element("path", d=f"M{num(cx - r * 0.55)} {num(cy - r * 0.45)}q{num(r * 0.3)} {num(-r * 0.35)} "
                    f"{num(r * 0.7)} {num(-r * 0.4)}", stroke=colour["shine"], stroke_width=4, fill="none")
    k = r * 0.36
    if params.get("symbol", "close") == "close":
        symbol = f"M{num(cx - k)} {num(cy - k)}L{num(cx + k)} {num(cy + k)}M{num(cx + k)} {num(cy - k)}" \
                 f"L{num(cx - k)} {num(cy + k)}"
    else:
        symbol = f"M{num(cx - k * 0.5)} {num(cy - k)}v{num(2 * k)}M{num(cx + k * 0.5)} {num(cy - k)}v{num(2 * k)}"
    body += element("path", d=symbol, stroke=palette.outline, stroke_width=r * 0.36 + 5, fill="none")
    body += element("path", d=symbol, stroke="#ffffff", stroke_width=r * 0.36, fill="none")
    return Drawing(document(d, d, body, defs), d, d)


def panel(params, palette):
    """A wooden frame around a sheet of paper, with a soft shadow below."""
    w, h = _size(params, (200, 200))
    wood = palette.colour(params.get("frame", "wood"))
    paper = palette.colour(params.get("paper", "paper"))
    pad = 3
    drop = 10
    r = params.get("radius", 34)
    border = params.get("border", 14)
    fw, fh = w - 2 * pad, h - 2 * pad - drop
    defs = linear("wood", [(0, wood["top"]), (1, wood["bottom"])]) + linear("paper", [(0, paper["top"]),
                                                                                   (1, paper["bottom"])])
    body = element("path", d=rounded_rect_path(pad, pad + drop, fw, fh, r), fill=palette.outline, opacity=0.3)
    body += element("path", d=rounded_rect_path(pad, pad, fw, fh, r), fill="url(#wood)", stroke=palette.outline,
                    stroke_width=5)
    body += element("path", d=f"M{num(pad + r * 0.7)} {num(pad + 7)}h{num(fw * 0.25)}", stroke=wood["shine"],
                    stroke_width=4, fill="none", opacity=0.9)
    body += element("path", d=rounded_rect_path(pad + border, pad + border, fw - 2 * border, fh - 2 * border,
                                                r - border / 2 - 3), fill="url(#paper)", stroke=paper["shade"],
                    stroke_width=3)
    cap = r + border
    return Drawing(document(w, h, body, defs), w, h, (cap, cap, cap, cap + drop))


def plate(params, palette):
    """A flat rounded plate with an outline: a dark bar behind counters, a count pill, or (sunken) a text field."""
    w, h = _size(params, (120, 48))
    colour = palette.colour(params.get("colour", "night"))
    r = min(params.get("radius", h / 2 - 3), h / 2 - 3)
    pad = 3
    outlined = params.get("outline", True)
    defs = linear("fill", [(0, colour["top"]), (1, colour["bottom"])])
    body = element("path", d=rounded_rect_path(pad, pad, w - 2 * pad, h - 2 * pad, r), fill="url(#fill)",
                   stroke=palette.outline if outlined else None, stroke_width=OUTLINE_WIDTH if outlined else None)
    if params.get("sunken"):
        body += element("path", d=f"M{num(pad + r)} {num(pad + 6)}H{num(w - pad - r)}", stroke=colour["shade"],
                        stroke_width=5, opacity=0.35, fill="none")
    elif params.get("highlight", True):
        body += _highlight(pad + r * 0.8, pad + 6, (w - 2 * pad) * 0.25, colour["shine"], 3, 0.5)
    cap = int(r + pad + 1)
    return Drawing(document(w, h, body, defs), w, h, (cap, min(cap, h // 2 - 1), cap, min(cap, h // 2 - 1)))


def ribbon(params, palette):
    """A title banner with folded tails at both ends."""
    w, h = _size(params, (340, 84))
    colour = palette.colour(params.get("colour", "ribbon"))
    band_h = h * 0.72
    tail = h * 0.75
    top = (h - band_h) / 2 - 4
    defs = linear("band", [(0, colour["top"]), (1, colour["bottom"])])
    tail_top, tail_bottom = top + band_h * 0.3, top + band_h + 8
    mid = (tail_top + tail_bottom) / 2
    body = ""
    for side in (1, -1):
        x0 = 3 if side == 1 else w - 3
        inner = x0 + side * tail * 1.25
        body += element("path", d=f"M{num(inner)} {num(tail_top)}H{num(x0)}l{num(side * tail * 0.35)} "
                        f"{num(mid - tail_top)}L{num(x0)} {num(tail_bottom)}H{num(inner)}Z",
                        fill=colour["shade"], stroke=palette.outline, stroke_width=OUTLINE_WIDTH)
    band_x = tail * 0.75
    body += element("path", d=rounded_rect_path(band_x, top, w - 2 * band_x, band_h, 14), fill="url(#band)",
                    stroke=palette.outline, stroke_width=OUTLINE_WIDTH + 1)
    body += _highlight(band_x + 18, top + 9, (w - 2 * band_x) * 0.3, colour["shine"], 4, 0.85)
    cap_x = int(band_x * 1.6 + 14)
    return Drawing(document(w, h, body, defs), w, h, (cap_x, int(h / 2 - 1), cap_x, int(h / 2 - 1)))


def tab(params, palette):
    """A tab with rounded top corners; "on" is the paper of the page it opens, "off" sits back in wood."""
    w, h = _size(params, (150, 62))
    on = params.get("state", "on") == "on"
    colour = palette.colour("paper" if on else "tab_off")
    pad = 3
    r = 18
    defs = linear("fill", [(0, colour["top"]), (1, colour["bottom"])])
    inset = 0 if on else 6
    body = element("path", d=rounded_rect_path(pad, pad + inset, w - 2 * pad, h - pad - inset + 4, r, bottom=False),
                   fill="url(#fill)", stroke=palette.outline, stroke_width=OUTLINE_WIDTH)
    body += _highlight(pad + r, pad + inset + 8, (w - 2 * pad) * 0.3, colour["shine"], 4, 0.9 if on else 0.5)
    return Drawing(document(w, h, body, defs), w, h, (r + pad + 2, r + pad + inset + 2, r + pad + 2, 6))


def gauge_frame(params, palette):
    w, h = _size(params, (200, 34))
    colour = palette.colour(params.get("colour", "night"))
    pad = 3
    r = h / 2 - pad
    body = element("path", d=rounded_rect_path(pad, pad, w - 2 * pad, h - 2 * pad, r), fill=colour["bottom"],
                   stroke=palette.outline, stroke_width=OUTLINE_WIDTH)
    body += element("path", d=rounded_rect_path(pad + 3, pad + 3, w - 2 * pad - 6, (h - 2 * pad) * 0.45, r * 0.6),
                    fill=colour["shade"], opacity=0.6)
    cap = int(r + pad + 1)
    return Drawing(document(w, h, body), w, h, (cap, h // 2 - 1, cap, h // 2 - 1))


def gauge_fill(params, palette):
    """The coloured bar of a gauge: no outline, a gradient and a shine along its top. It keeps `margin` clear pixels
    around it, so that it sits inside a track of the same size."""
    w, h = _size(params, (96, 32))
    margin = params.get("margin", 7)
    colour = palette.colour(params.get("colour", "life"))
    bar_h = h - 2 * margin
    r = bar_h / 2
    defs = linear("fill", [(0, colour["top"]), (1, colour["bottom"])])
    body = element("path", d=rounded_rect_path(margin, margin, w - 2 * margin, bar_h, r), fill="url(#fill)")
    body += element("path", d=f"M{num(margin + r)} {num(margin + bar_h * 0.3)}H{num(w - margin - r)}",
                    stroke=colour["shine"], stroke_width=max(2, bar_h * 0.18), fill="none", opacity=0.75)
    cap = int(margin + r + 1)
    return Drawing(document(w, h, body, defs), w, h, (cap, h // 2 - 1, cap, h // 2 - 1))


def check_box(params, palette):
    """A rounded paper box ("part": "box"), its check mark alone on a clear ground ("check"), or both ("both")."""
    d = int(params.get("size", 64))
    part = params.get("part", "both")
    paper = palette.colour("paper")
    tick = palette.colour("confirm")
    defs = linear("fill", [(0, paper["bottom"]), (1, paper["top"])])
    body = ""
    if part in ("box", "both"):
        box = d * 0.8
        x = (d - box) / 2
        body += element("path", d=rounded_rect_path(x, x, box, box, 12), fill="url(#fill)", stroke=palette.outline,
                        stroke_width=OUTLINE_WIDTH)
        body += element("path", d=f"M{num(x + 10)} {num(x + 7)}h{num(box - 20)}", stroke=paper["shade"],
                        stroke_width=4, opacity=0.25, fill="none")
    if part in ("check", "both"):
        mark = f"M{num(d * 0.24)} {num(d * 0.5)}L{num(d * 0.44)} {num(d * 0.72)}L{num(d * 0.84)} {num(d * 0.18)}"
        body += element("path", d=mark, stroke=palette.outline, stroke_width=d * 0.17 + 2 * OUTLINE_WIDTH,
                        fill="none")
        body += element("path", d=mark, stroke=tick["bottom"], stroke_width=d * 0.17, fill="none")
        body += element("path", d=f"M{num(d * 0.27)} {num(d * 0.48)}l{num(d * 0.1)} {num(d * 0.11)}",
                        stroke=tick["shine"], stroke_width=3, fill="none")
    return Drawing(document(d, d, body, defs), d, d)


def arrow(params, palette):
    """A chunky arrow pointing right; mirror it for left."""
    w, h = _size(params, (56, 72))
    colour = palette.colour(params.get("colour", "gold"))
    pad = 4
    mid = h / 2
    path = (f"M{num(pad + 4)} {num(mid - h * 0.16)}H{num(w * 0.46)}V{num(pad + 2)}L{num(w - pad)} {num(mid)}"
            f"L{num(w * 0.46)} {num(h - pad - 2)}V{num(mid + h * 0.16)}H{num(pad + 4)}Z")
    defs = linear("fill", [(0, colour["top"]), (1, colour["bottom"])])
    body = element("path", d=path, fill="url(#fill)", stroke=palette.outline, stroke_width=OUTLINE_WIDTH)
    body += _highlight(pad + 8, mid - h * 0.16 + 5, w * 0.3, colour["shine"], 3, 0.9)
    return Drawing(document(w, h, body, defs), w, h)


def list_row(params, palette):
    """A row of a list: a flat rounded strip; "selected" is lighter and framed in gold."""
    w, h = _size(params, (240, 50))
    selected = params.get("state", "normal") == "selected"
    colour = palette.colour("row_selected" if selected else "row")
    pad = 3
    r = 14
    defs = linear("fill", [(0, colour["top"]), (1, colour["bottom"])])
    body = element("path", d=rounded_rect_path(pad, pad, w - 2 * pad, h - 2 * pad, r), fill="url(#fill)",
                   stroke=colour["shade"] if selected else None, stroke_width=3 if selected else None)
    body += _highlight(pad + r, pad + 5, (w - 2 * pad) * 0.2, colour["shine"], 3, 0.6)
    cap = r + pad + 2
    return Drawing(document(w, h, body, defs), w, h, (cap, cap, cap, cap))


def badge(params, palette):
    """A round grade badge with its letter."""
    d = int(params.get("size", 64))
    letter = params["letter"]
    colour = palette.colour(palette.grades.get(letter, params.get("colour", "gold")))
    pad = 3
    r = d / 2 - pad
    defs = linear("fill", [(0, colour["top"]), (1, colour["bottom"])])
    body = element("circle", cx=d / 2, cy=d / 2, r=r, fill="url(#fill)", stroke=palette.outline,
                   stroke_width=OUTLINE_WIDTH)
    body += element("circle", cx=d / 2, cy=d / 2, r=r - 6, fill="none", stroke=colour["shade"], stroke_width=2.5,
                    opacity=0.7)
    body += element("path", d=f"M{num(d * 0.24)} {num(d * 0.36)}q{num(d * 0.08)} {num(-d * 0.14)} "
                    f"{num(d * 0.24)} {num(-d * 0.16)}", stroke=colour["shine"], stroke_width=3.5, fill="none")
    body += element("text", letter, x=d / 2, y=d / 2 + d * 0.17, font_size=d * 0.5, text_anchor="middle",
                    fill="#ffffff", stroke=palette.outline, stroke_width=d * 0.1, paint_order="stroke")
    return Drawing(document(d, d, body, defs), d, d)


def star(params, palette):
    d = int(params.get("size", 64))
    colour = palette.colour(params.get("colour", "gold"))
    s = d / 64
    points = [(0, -30), (9, -11), (30, -8), (15, 7), (19, 28), (0, 18), (-19, 28), (-15, 7), (-30, -8), (-9, -11)]
    path = "M" + "L".join(f"{num(d / 2 + x * s)} {num(d / 2 + 1 + y * s)}" for x, y in points) + "Z"
    defs = linear("fill", [(0, colour["top"]), (1, colour["bottom"])])
    body = element("path", d=path, fill="url(#fill)", stroke=palette.outline, stroke_width=OUTLINE_WIDTH)
    body += element("path", d=f"M{num(d / 2 - 3 * s)} {num(d / 2 - 14 * s)}l{num(-4 * s)} {num(8 * s)}",
                    stroke=colour["shine"], stroke_width=3, fill="none")
    return Drawing(document(d, d, body, defs), d, d)


def icon_frame(params, palette):
    """The square frame behind an item's icon; its rim and ornaments rise with rarity (0 to 6). A `colour` instead of
    a rarity gives a plain slot."""
    d = int(params.get("size", 112))
    rarity = int(params.get("rarity", 0))
    colour = palette.colour(params.get("colour", palette.rarities[rarity]))
    pad = 3
    rim = 9
    r = 22
    if "colour" not in params and rarity == len(palette.rarities) - 1:
        rim_fill = linear("rim", [(0, "#ff8fa0"), (0.25, "#ffe66b"), (0.5, "#a8ec6a"), (0.75, "#8fd8ff"),
                                  (1, "#c99bff")], x2=1, y2=1)
    else:
        rim_fill = linear("rim", [(0, colour["top"]), (1, colour["bottom"])])
    defs = rim_fill + radial("inner", [(0, colour["shine"]), (0.7, colour["top"]), (1, colour["bottom"])], cy=0.35,
                             r=0.75)
    body = element("path", d=rounded_rect_path(pad, pad, d - 2 * pad, d - 2 * pad, r), fill="url(#rim)",
                   stroke=palette.outline, stroke_width=OUTLINE_WIDTH)
    body += element("path", d=rounded_rect_path(pad + rim, pad + rim, d - 2 * (pad + rim), d - 2 * (pad + rim),
                                                r - rim / 2), fill="url(#inner)", stroke=palette.outline,
                    stroke_width=2.5, opacity=0.95)
    body += _highlight(pad + r, pad + 5, d * 0.3, "#ffffff", 3, 0.7)
    # Ornaments: one more gem per rarity step above 2, up to four corners.
    corners = [(pad + 8, pad + 8), (d - pad - 8, pad + 8), (d - pad - 8, d - pad - 8), (pad + 8, d - pad - 8)]
    for cx, cy in corners[:max(0, min(4, rarity - 2))]:
        body += element("path", d=f"M{num(cx)} {num(cy - 8)}l7 8-7 8-7-8z", fill="#ffffff", stroke=palette.outline,
                        stroke_width=2.5)
        body += element("path", d=f"M{num(cx)} {num(cy - 4)}l3 4-3 4-3-4z", fill=colour["top"])
    return Drawing(document(d, d, body, defs), d, d, (30, 30, 30, 30))


def dim(params, palette):
    """A flat dark square for dimming what lies behind a popup; stretch it over the screen."""
    d = int(params.get("size", 16))
    body = element("rect", width=d, height=d, fill=params.get("colour", "#1b0f22"),
                   fill_opacity=params.get("opacity", 0.6))
    return Drawing(document(d, d, body), d, d, (1, 1, 1, 1))


def shadow(params, palette):
    """A soft oval shadow to stand a character or an object on."""
    w, h = _size(params, (120, 36))
    defs = radial("shade", [(0, palette.outline, 0.5), (0.6, palette.outline, 0.3), (1, palette.outline, 0)])
    body = element("ellipse", cx=w / 2, cy=h / 2, rx=w / 2, ry=h / 2, fill="url(#shade)")
    return Drawing(document(w, h, body, defs), w, h)


BLOCKS = {
    "arrow": arrow,
    "badge": badge,
    "button": button,
    "check_box": check_box,
    "dim": dim,
    "gauge_fill": gauge_fill,
    "gauge_frame": gauge_frame,
    "icon_frame": icon_frame,
    "list_row": list_row,
    "panel": panel,
    "plate": plate,
    "ribbon": ribbon,
    "round_button": round_button,
    "shadow": shadow,
    "star": star,
    "tab": tab,
}
