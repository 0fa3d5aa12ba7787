"""Blocks for backgrounds: hazy, outline-free layers that tile horizontally, and the soft pieces laid over them.

A layer repeats every `size[0]` pixels: every feature is drawn three times, a period to the left, in place and a
period to the right, so that whatever crosses an edge comes back in at the other. Features are placed by a seeded
generator, so a recipe always draws the same picture.
"""
import random

from .style import Drawing
from .svg import document, element, linear, num, radial


def _wave(period, points, base, height):
    """A closed path along a periodic ridge of (x, y) points, filled down to `height`, over three periods."""
    cmds = []
    for repeat in (-1, 0, 1):
        for i, (x, y) in enumerate(points):
            nx, ny = points[(i + 1) % len(points)]
            if i + 1 == len(points):
                nx += period
            x0 = x + repeat * period
            x1 = nx + repeat * period
            if not cmds:
                cmds.append(f"M{num(x0)} {num(height)}L{num(x0)} {num(y)}")
            cmds.append(f"Q{num(x0 + (x1 - x0) / 2)} {num((y + ny) / 2 + base)} {num(x1)} {num(ny)}")
    cmds.append(f"V{num(height)}Z")
    return "".join(cmds)


def mix(a, b, t):
    """The colour a fraction t of the way from hex colour a to b."""
    ca = [int(a[i:i + 2], 16) for i in (1, 3, 5)]
    cb = [int(b[i:i + 2], 16) for i in (1, 3, 5)]
    return "#" + "".join(f"{round(x + (y - x) * t):02x}" for x, y in zip(ca, cb))


def _mountain(x, tip_y, half, height, fill, shine):
    """A mountain with a rounded top and a lit left face."""
    r = 16
    slope = (height - tip_y) / half
    left = f"{num(x - r)} {num(tip_y + r * slope)}"
    right = f"{num(x + r)} {num(tip_y + r * slope)}"
    body = element("path", d=f"M{num(x - half)} {num(height)}L{left}Q{num(x)} {num(tip_y - r * 0.2)} {right}"
                   f"L{num(x + half)} {num(height)}Z", fill=fill)
    face = element("path", d=f"M{left}Q{num(x - 4)} {num(tip_y + 2)} {num(x + 2)} {num(tip_y + r * slope * 0.6)}"
                   f"L{num(x - half * 0.15)} {num(height)}L{num(x - half * 0.7)} {num(height)}Z", fill=shine,
                   opacity=0.28)
    return body + face


def _range(period, rng, count, low, high, height, fills, shine):
    """A row of mountains, the taller ones behind and paler."""
    peaks = [(rng.uniform(0, period), height - rng.uniform(low, high), rng.uniform(150, 230)) for _ in range(count)]
    peaks.sort(key=lambda peak: peak[1])
    shapes = []
    for i, (x, y, half) in enumerate(peaks):
        fill = fills[0] if i < count // 2 else fills[1]
        for repeat in (-1, 0, 1):
            shapes.append(_mountain(x + repeat * period, y, half, height, fill, shine))
    return "".join(shapes)


def _tree(x, y, size, colour, shine):
    """A round tree of three crowns on a trunk, with a soft light on its upper left."""
    s = size / 40
    trunk = element("rect", x=x - 5 * s, y=y - 50 * s, width=10 * s, height=50 * s, rx=3 * s, fill=colour)
    crowns = "".join(element("circle", cx=x + dx * s, cy=y + dy * s, r=r * s, fill=colour)
                     for dx, dy, r in ((0, -78, 38), (-28, -54, 26), (28, -54, 26)))
    light = element("path", d=f"M{num(x - 30 * s)} {num(y - 84 * s)}q{num(6 * s)} {num(-26 * s)} {num(30 * s)} "
                     f"{num(-30 * s)}", stroke=shine, stroke_width=6 * s, fill="none", opacity=0.3)
    return trunk + crowns + light


def layer(params, palette):
    """One picture layer: "mountains", "hills" or "forest" (hills with trees), with optional "lights"."""
    w, h = (int(v) for v in params.get("size", (600, 300)))
    rng = random.Random(params.get("seed", 1))
    kind = params.get("kind", "hills")
    top, bottom = params["colours"][:2]
    shine = params.get("shine", "#ffffff")
    defs = linear("body", [(0, top), (1, bottom)])
    body = []
    if kind == "mountains":
        defs += linear("back", [(0, mix(top, "#ffffff", 0.25)), (1, mix(bottom, "#ffffff", 0.25))])
        body.append(_range(w, rng, params.get("count", 5), h * 0.4, h * 0.95, h, ["url(#back)", "url(#body)"],
                           shine))
    else:
        count = params.get("count", 5)
        points = [(i * w / count + rng.uniform(-15, 15), h * (1 - params.get("rise", 0.55)) + rng.uniform(-18, 18))
                  for i in range(count)]
        if kind == "forest":
            tree_colour = params.get("trees", top)
            for _ in range(params.get("tree_count", 6)):
                x = rng.uniform(0, w)
                size = rng.uniform(*params.get("tree_size", (30, 46)))
                y = h * (1 - params.get("rise", 0.55)) + 30
                for repeat in (-1, 0, 1):
                    body.append(_tree(x + repeat * w, y, size, tree_colour, shine))
        body.append(element("path", d=_wave(w, points, -26, h), fill="url(#body)"))
        body.append(element("path", d=_wave(w, [(x, y + 8) for x, y in points], -26, h), fill="none",
                            stroke=shine, stroke_width=3, opacity=0.25))
    for _ in range(params.get("lights", 0)):
        x, y = rng.uniform(0, w), rng.uniform(h * 0.35, h * 0.9)
        r = rng.uniform(2, 4)
        for repeat in (-1, 0, 1):
            body.append(element("circle", cx=x + repeat * w, cy=y, r=r * 4, fill="url(#glow)"))
            body.append(element("circle", cx=x + repeat * w, cy=y, r=r, fill="#fff7b0"))
    defs += radial("glow", [(0, "#fff3a0", 0.7), (1, "#fff3a0", 0)])
    haze = params.get("haze", 0)
    defs += linear("mist", [(0, params.get("mist", "#ffffff"), 0), (1, params.get("mist", "#ffffff"),
                                                                     params.get("mist_opacity", 0.35))])
    content = "".join(body)
    if haze:
        defs += element("filter", element("feGaussianBlur", stdDeviation=haze), id="soft", x=-0.1, y=-0.1,
                        width=1.2, height=1.2)
        content = f'<g filter="url(#soft)">{content}</g>'
    # Mist thickens towards the bottom, over the layer's own shapes only.
    defs += f'<mask id="own" style="mask-type:alpha"><g fill="#ffffff">{content}</g></mask>'
    mist = element("rect", width=w, height=h, fill="url(#mist)", mask="url(#own)")
    picture = content + mist
    fade = params.get("fade", 0)
    if fade:
        # A far layer that hangs above the nearer ones dissolves into the sky at its foot instead of ending in an edge.
        defs += linear("fade", [(0, "#ffffff", 1), (1 - fade, "#ffffff", 1), (1, "#ffffff", 0)])
        defs += (f'<mask id="foot" style="mask-type:alpha">{element("rect", width=w, height=h, fill="url(#fade)")}'
                 f'</mask>')
        picture = f'<g mask="url(#foot)">{picture}</g>'
    return Drawing(document(w, h, picture, defs), w, h)


def gradient(params, palette):
    """A small vertical gradient to be stretched and tinted: the sky behind everything."""
    w, h = (int(v) for v in params.get("size", (64, 8)))
    stops = [(offset, colour, opacity) for offset, colour, opacity in params["stops"]]
    return Drawing(document(w, h, element("rect", width=w, height=h, fill="url(#g)"), linear("g", stops)), w, h)


def haze_cloud(params, palette):
    """A soft white blob, blurred, to be stretched wide into a drifting haze."""
    w, h = (int(v) for v in params.get("size", (128, 64)))
    rng = random.Random(params.get("seed", 2))
    blobs = "".join(element("ellipse", cx=rng.uniform(w * 0.3, w * 0.7), cy=rng.uniform(h * 0.45, h * 0.6),
                            rx=rng.uniform(w * 0.15, w * 0.28), ry=rng.uniform(h * 0.18, h * 0.3), fill="#ffffff")
                    for _ in range(5))
    defs = element("filter", element("feGaussianBlur", stdDeviation=h * 0.08), id="soft", x=-0.5, y=-0.5, width=2,
                   height=2)
    return Drawing(document(w, h, f'<g filter="url(#soft)" opacity="{params.get("opacity", 0.8)}">{blobs}</g>',
                            defs), w, h)


def fog(params, palette):
    """A band of fog that tiles horizontally: densest along its middle, fading up and down."""
    w, h = (int(v) for v in params.get("size", (600, 200)))
    rng = random.Random(params.get("seed", 3))
    puffs = []
    for _ in range(params.get("count", 9)):
        x, y = rng.uniform(0, w), rng.uniform(h * 0.35, h * 0.65)
        rx, ry = rng.uniform(60, 120), rng.uniform(h * 0.12, h * 0.22)
        for repeat in (-1, 0, 1):
            puffs.append(element("ellipse", cx=x + repeat * w, cy=y, rx=rx, ry=ry, fill="#ffffff"))
    defs = element("filter", element("feGaussianBlur", stdDeviation=h * 0.07), id="soft", x=-0.2, y=-0.5,
                   width=1.4, height=2)
    return Drawing(document(w, h, f'<g filter="url(#soft)" opacity="{params.get("opacity", 0.45)}">'
                            f'{"".join(puffs)}</g>', defs), w, h)


BLOCKS = {"layer": layer, "gradient": gradient, "haze_cloud": haze_cloud, "fog": fog}
