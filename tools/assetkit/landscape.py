"""The stage map's painted landscapes: one long page a chapter, by day and by night, cut into tiles.

A page is as wide as its strip of stage buttons. Its features (hill lines, trees, rocks, the winding path through the
stage points) are functions of the page's x alone, so the tiles cut from it meet without a seam. Hills and sky are
hazy and outline-free; the path, the one thing that stands forward, carries the plum outline and a highlight.
"""
import math
import random

from .scenery import mix
from .style import Drawing
from .svg import document, element, linear, num, radial

OUTLINE = "#3a2340"


def _ridge(x, seed, base, height, waves):
    """Height of a ridge line at page x: a few seeded sine waves."""
    rng = random.Random(seed)
    y = base
    for length in waves:
        y += math.sin(x / length * math.tau + rng.uniform(0, math.tau)) * height / len(waves)
    return y


def _ridge_path(x0, width, height, seed, base, amp, waves):
    pts = [(x, _ridge(x0 + x, seed, base, amp, waves)) for x in range(-20, width + 41, 20)]
    d = f"M{num(pts[0][0])} {num(height)}" + "".join(f"L{num(x)} {num(height - y)}" for x, y in pts)
    return d + f"L{num(pts[-1][0])} {num(height)}Z"


def _path_curve(points, x0, scale):
    """A smooth path (Catmull-Rom turned into cubic Béziers) through the stage points, in tile pixels, y down."""
    pts = [((x - x0) * scale, (720 - y) * scale) for x, y in points]
    pts = [(pts[0][0] - 700 * scale, pts[0][1] + 40 * scale)] + pts + [(pts[-1][0] + 700 * scale, pts[-1][1])]
    d = f"M{num(pts[0][0])} {num(pts[0][1])}"
    for i in range(len(pts) - 1):
        p0 = pts[max(i - 1, 0)]
        p1, p2 = pts[i], pts[i + 1]
        p3 = pts[min(i + 2, len(pts) - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
        d += f"C{num(c1[0])} {num(c1[1])} {num(c2[0])} {num(c2[1])} {num(p2[0])} {num(p2[1])}"
    return d


def _tree(x, y, size, colour, shine):
    crowns = "".join(element("circle", cx=x + dx * size, cy=y + dy * size, r=r * size, fill=colour)
                     for dx, dy, r in ((0, -1.9, 0.95), (-0.7, -1.3, 0.65), (0.7, -1.3, 0.65)))
    trunk = element("rect", x=x - 0.12 * size, y=y - 1.2 * size, width=0.24 * size, height=1.2 * size,
                    rx=0.08 * size, fill=mix(colour, "#3a2340", 0.35))
    light = element("path", d=f"M{num(x - 0.75 * size)} {num(y - 2.0 * size)}q{num(0.2 * size)} "
                              f"{num(-0.7 * size)} {num(0.8 * size)} {num(-0.75 * size)}",
                    stroke=shine, stroke_width=0.14 * size, fill="none", opacity=0.35)
    return trunk + crowns + light


def stage_tile(params, palette):
    """One tile of a chapter page: `page_width` and `x0` in design pixels, `points` the stage points [x, y] (y up),
    `colours` {sky_top, sky_bottom, far, mid, near, trees, path, path_edge, accent}, `night`, `seed`, `scale`."""
    scale = params.get("scale", 1)
    tile = params.get("width", 640)  # design pixels; wide textures are drawn wrongly by some renderers
    w, h = int(tile * scale), int(720 * scale)
    x0 = params["x0"]
    c = params["colours"]
    seed = params.get("seed", 1)
    night = params.get("night", False)
    s = scale
    defs = linear("sky", [(0, c["sky_top"]), (1, c["sky_bottom"])])
    defs += linear("far", [(0, c["far"]), (1, mix(c["far"], c["sky_bottom"], 0.6))])
    defs += linear("mid", [(0, c["mid"]), (1, mix(c["mid"], c["near"], 0.5))])
    defs += linear("near", [(0, c["near"]), (1, mix(c["near"], OUTLINE, 0.25))])
    road_colour = mix(c["path"], "#8a86c8", 0.4) if night else c["path"]
    defs += linear("road", [(0, mix(road_colour, "#ffffff", 0.15)), (1, road_colour)])
    defs += radial("glow", [(0, c.get("glow", "#fff6c0"), 0.9), (1, c.get("glow", "#fff6c0"), 0)])
    # In user space, so that nothing near a tile's edge is clipped and the tiles meet.
    defs += element("filter", element("feGaussianBlur", stdDeviation=6 * s), id="haze", filterUnits="userSpaceOnUse",
                    x=-60, y=-60, width=w + 120, height=h + 120)
    body = [element("rect", width=w, height=h, fill="url(#sky)")]
    rng = random.Random(seed * 7919)
    page = params["page_width"]
    # Sky features: the sun (or moon) once a page, soft clouds, and stars by night.
    if night:
        for _ in range(int(page / 18)):
            sx, sy = rng.uniform(0, page), rng.uniform(430, 700)
            if x0 - 10 <= sx <= x0 + tile + 10:
                body.append(element("circle", cx=(sx - x0) * s, cy=(720 - sy) * s, r=rng.uniform(1, 2.4) * s,
                                    fill="#fff8d8", opacity=rng.uniform(0.5, 1)))
    orb_x = 900
    if x0 - 300 <= orb_x <= x0 + tile + 300:
        ox, oy = (orb_x - x0) * s, 120 * s
        body.append(element("circle", cx=ox, cy=oy, r=150 * s, fill="url(#glow)"))
        body.append(element("circle", cx=ox, cy=oy, r=46 * s, fill=c.get("orb", "#fff3b0"), opacity=0.95))
    clouds = []
    for _ in range(int(page / 260)):
        cx, cy, cw = rng.uniform(0, page), rng.uniform(520, 660), rng.uniform(120, 240)
        if x0 - 300 <= cx <= x0 + tile + 300:
            for dx, dy, r in ((0, 0, 0.28), (-0.3, 0.06, 0.2), (0.3, 0.07, 0.22), (0.12, -0.1, 0.2)):
                clouds.append(element("ellipse", cx=(cx + dx * cw - x0) * s, cy=(720 - cy + dy * cw) * s,
                                      rx=r * cw * 1.3 * s, ry=r * cw * 0.8 * s, fill=c.get("cloud", "#ffffff")))
    body.append(f'<g filter="url(#haze)" opacity="{0.35 if night else 0.75}">{"".join(clouds)}</g>')
    # Three hill lines, far to near, hazy and outline-free.
    far = _ridge_path(x0 * s, w, h, seed + 1, 430 * s, 90 * s, (900 * s, 530 * s, 310 * s))
    body.append(f'<g filter="url(#haze)"><path d="{far}" fill="url(#far)"/></g>')
    mid = _ridge_path(x0 * s, w, h, seed + 2, 330 * s, 70 * s, (700 * s, 410 * s))
    trees = []
    trng = random.Random(seed * 31 + 5)
    for _ in range(int(page / 90)):
        tx = trng.uniform(0, page)
        size = trng.uniform(22, 36)
        if x0 - 80 <= tx <= x0 + tile + 80:
            ty = h - _ridge((tx - x0) * s + x0 * s, seed + 2, 330 * s, 70 * s, (700 * s, 410 * s)) + 6 * s
            trees.append(_tree((tx - x0) * s, ty, size * s, c["trees"], c.get("shine", "#ffffff")))
    body.append(f'<g opacity="0.85">{"".join(trees)}</g>')
    body.append(element("path", d=mid, fill="url(#mid)"))
    near = _ridge_path(x0 * s, w, h, seed + 3, 150 * s, 50 * s, (620 * s, 380 * s))
    body.append(element("path", d=near, fill="url(#near)"))
    # Little rocks and flowers on the ground, never on the road.
    drng = random.Random(seed * 53 + 9)
    details = []
    for _ in range(int(page / 40)):
        dx, dy = drng.uniform(0, page), drng.uniform(60, 270)
        kind = drng.random()
        if not x0 - 20 <= dx <= x0 + tile + 20:
            continue
        px, py = (dx - x0) * s, (720 - dy) * s
        if kind < 0.5:
            details.append(element("circle", cx=px, cy=py, r=4 * s, fill=c["accent"], opacity=0.8))
            details.append(element("circle", cx=px, cy=py, r=1.6 * s, fill="#fff6c0"))
        else:
            details.append(element("ellipse", cx=px, cy=py, rx=9 * s, ry=5 * s, fill=mix(c["near"], OUTLINE, 0.3),
                                   opacity=0.6))
    body.append("".join(details))
    # The winding road: a plum edge, the road, and a highlight along its top.
    road = _path_curve(params["points"], x0, s)
    body.append(element("path", d=road, fill="none", stroke=OUTLINE, stroke_width=50 * s))
    body.append(element("path", d=road, fill="none", stroke=c["path_edge"], stroke_width=44 * s))
    body.append(element("path", d=road, fill="none", stroke="url(#road)", stroke_width=34 * s))
    body.append(element("path", d=road, fill="none", stroke="#ffffff", stroke_width=5 * s, opacity=0.35,
                        transform=f"translate(0 {num(-8 * s)})"))
    body.append(element("path", d=road, fill="none", stroke=mix(c["path"], OUTLINE, 0.3), stroke_width=4 * s,
                        stroke_dasharray=f"{num(14 * s)} {num(22 * s)}", opacity=0.5))
    if night:
        body.append(element("rect", width=w, height=h, fill="#1a1240", opacity=0.18))
    return Drawing(document(w, h, "".join(body), defs), w, h)


BLOCKS = {"stage_tile": stage_tile}
