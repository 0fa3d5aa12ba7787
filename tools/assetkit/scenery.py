"""Blocks for backgrounds: hazy, outline-free layers that tile horizontally, and the soft pieces laid over them.

A layer repeats every `size[0]` pixels: every feature is drawn three times, a period to the left, in place and a
period to the right, so that whatever crosses an edge comes back in at the other. Features are placed by a seeded
generator, so a recipe always draws the same picture.
"""
import base64
import math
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


# Props stand on a layer's ridge: silhouettes in one colour with a soft light down their left side. Each takes its
# foot (x, y), its height, the colour, the light and a generator; `glow` lights windows, vents or runes by night.

def _lit(d, shine, width):
    return element("path", d=d, stroke=shine, stroke_width=width, fill="none", opacity=0.3)


def _glow_spot(x, y, r, glow):
    if not glow:
        return ""
    return (element("circle", cx=x, cy=y, r=r * 3, fill=glow, opacity=0.25) +
            element("circle", cx=x, cy=y, r=r, fill=glow, opacity=0.9))


def _pine(x, y, size, colour, shine, rng, glow):
    s = size
    body = element("rect", x=x - s * 0.04, y=y - s * 0.25, width=s * 0.08, height=s * 0.25, fill=colour)
    for i, (wide, top) in enumerate(((0.42, 0.55), (0.34, 0.78), (0.24, 1.0))):
        base = y - s * (0.15 + i * 0.22)
        body += element("path", d=f"M{num(x - s * wide)} {num(base)}Q{num(x)} {num(base + s * 0.06)} "
                                  f"{num(x + s * wide)} {num(base)}L{num(x)} {num(y - s * top)}Z", fill=colour)
    return body + _lit(f"M{num(x - s * 0.04)} {num(y - s * 0.95)}L{num(x - s * 0.3)} {num(y - s * 0.2)}", shine,
                       s * 0.04)


def _mast(x, y, size, colour, shine, rng, glow):
    s = size
    lean = rng.uniform(-0.12, 0.12)
    tx = x + s * lean
    body = element("path", d=f"M{num(x - s * 0.03)} {num(y)}L{num(tx - s * 0.015)} {num(y - s)}L{num(tx + s * 0.015)} "
                              f"{num(y - s)}L{num(x + s * 0.03)} {num(y)}Z", fill=colour)
    for k, (h, half) in enumerate(((0.78, 0.3), (0.5, 0.38))):
        yy = y - s * h
        xx = x + s * lean * h
        body += element("path", d=f"M{num(xx - s * half)} {num(yy + s * 0.03)}L{num(xx + s * half)} {num(yy - s * 0.03)}",
                        stroke=colour, stroke_width=s * 0.025, fill="none")
        # A torn sail hanging from the yard.
        tear = rng.uniform(0.1, 0.2)
        body += element("path", d=f"M{num(xx - s * half * 0.9)} {num(yy + s * 0.03)}L{num(xx + s * half * 0.9)} "
                                  f"{num(yy - s * 0.02)}L{num(xx + s * half * 0.7)} {num(yy + s * 0.2)}"
                                  f"L{num(xx + s * 0.05)} {num(yy + s * (0.22 - tear))}L{num(xx - s * half * 0.3)} "
                                  f"{num(yy + s * 0.24)}L{num(xx - s * half * 0.8)} {num(yy + s * 0.16)}Z",
                        fill=colour, opacity=0.75)
    body += element("rect", x=tx - s * 0.07, y=y - s * 0.93, width=s * 0.14, height=s * 0.06, rx=s * 0.02, fill=colour)
    body += element("path", d=f"M{num(tx)} {num(y - s)}L{num(tx + s * 0.16)} {num(y - s * 0.96)}L{num(tx)} "
                              f"{num(y - s * 0.92)}Z", fill=colour)
    body += _glow_spot(tx, y - s * 0.9, s * 0.025, glow)
    return body + _lit(f"M{num(x - s * 0.02)} {num(y - s * 0.1)}L{num(tx - s * 0.01)} {num(y - s * 0.9)}", shine,
                       s * 0.015)


def _ribs(x, y, size, colour, shine, rng, glow):
    s = size
    body = element("path", d=f"M{num(x - s * 0.9)} {num(y)}Q{num(x)} {num(y - s * 0.2)} {num(x + s * 0.9)} {num(y)}",
                   stroke=colour, stroke_width=s * 0.1, fill="none")
    for i in range(5):
        t = (i - 2) / 2.5
        bx = x + t * s * 0.7
        hgt = s * (0.9 - abs(t) * 0.35) * rng.uniform(0.8, 1.05)
        body += element("path", d=f"M{num(bx)} {num(y)}Q{num(bx - s * 0.22)} {num(y - hgt * 0.6)} "
                                  f"{num(bx - s * 0.05)} {num(y - hgt)}", stroke=colour, stroke_width=s * 0.09,
                        fill="none")
    return body + _lit(f"M{num(x - s * 0.6)} {num(y - s * 0.5)}q{num(-s * 0.1)} {num(s * 0.2)} 0 {num(s * 0.4)}",
                       shine, s * 0.03)


def _hull(x, y, size, colour, shine, rng, glow):
    """A wrecked hull sunk aslant in the sand, its broken mast still standing."""
    s = size
    tilt = rng.uniform(-10, 10)
    d = (f"M{num(x - s * 0.9)} {num(y - s * 0.45)}L{num(x + s * 0.7)} {num(y - s * 0.5)}Q{num(x + s * 0.95)} "
         f"{num(y - s * 0.55)} {num(x + s * 1.05)} {num(y - s * 0.75)}Q{num(x + s * 0.9)} {num(y - s * 0.2)} "
         f"{num(x + s * 0.5)} {num(y)}H{num(x - s * 0.6)}Q{num(x - s * 0.85)} {num(y - s * 0.2)} {num(x - s * 0.9)} "
         f"{num(y - s * 0.45)}Z")
    body = element("path", d=d, fill=colour)
    for k in range(3):
        px = x - s * 0.5 + k * s * 0.4
        body += element("circle", cx=px, cy=y - s * 0.3, r=s * 0.05, fill=shine, opacity=0.25)
        body += _glow_spot(px, y - s * 0.3, s * 0.03, glow)
    body += element("path", d=f"M{num(x - s * 0.1)} {num(y - s * 0.48)}L{num(x - s * 0.05)} {num(y - s * 1.1)}"
                              f"L{num(x + s * 0.02)} {num(y - s * 0.95)}L{num(x + s * 0.06)} {num(y - s * 0.48)}Z",
                    fill=colour)
    body += _lit(f"M{num(x - s * 0.8)} {num(y - s * 0.48)}L{num(x + s * 0.6)} {num(y - s * 0.53)}", shine, s * 0.04)
    return f'<g transform="rotate({num(tilt)} {num(x)} {num(y)})">{body}</g>'


def _cone(x, y, size, colour, shine, rng, glow):
    s = size
    half = s * rng.uniform(0.95, 1.2)
    crater = s * 0.16
    d = (f"M{num(x - half)} {num(y)}Q{num(x - half * 0.35)} {num(y - s * 0.7)} {num(x - crater)} {num(y - s)}"
         f"Q{num(x)} {num(y - s * 0.94)} {num(x + crater)} {num(y - s)}Q{num(x + half * 0.35)} {num(y - s * 0.7)} "
         f"{num(x + half)} {num(y)}Z")
    body = element("path", d=d, fill=colour)
    body += element("path", d=f"M{num(x - crater)} {num(y - s)}Q{num(x - half * 0.35)} {num(y - s * 0.7)} "
                              f"{num(x - half * 0.7)} {num(y)}L{num(x - half * 0.3)} {num(y)}Z", fill=shine, opacity=0.18)
    hot = glow or "#ff7040"
    body += element("ellipse", cx=x, cy=y - s * 0.98, rx=crater * 0.9, ry=s * 0.035, fill=hot, opacity=0.85)
    body += element("ellipse", cx=x, cy=y - s * 1.02, rx=crater * 2.2, ry=s * 0.12, fill=hot, opacity=0.18)
    # A lava streak down the flank.
    sx = x + rng.uniform(-crater, crater) * 0.5
    body += element("path", d=f"M{num(sx)} {num(y - s * 0.97)}q{num(s * 0.08)} {num(s * 0.2)} {num(s * 0.02)} "
                              f"{num(s * 0.36)}t{num(s * 0.06)} {num(s * 0.3)}", stroke=hot, stroke_width=s * 0.03,
                    fill="none", opacity=0.7 if glow else 0.45)
    return body


def _pillar(x, y, size, colour, shine, rng, glow):
    s = size
    broken = rng.random() < 0.4
    top = y - s * (rng.uniform(0.55, 0.8) if broken else 1)
    wid = s * 0.12
    body = element("rect", x=x - wid / 2, y=top + s * 0.06, width=wid, height=y - top - s * 0.06, fill=colour)
    body += element("rect", x=x - wid * 0.8, y=y - s * 0.05, width=wid * 1.6, height=s * 0.05, fill=colour)
    if broken:
        body += element("path", d=f"M{num(x - wid / 2)} {num(top + s * 0.06)}L{num(x - wid * 0.1)} {num(top)}"
                                  f"L{num(x + wid * 0.2)} {num(top + s * 0.08)}L{num(x + wid / 2)} {num(top + s * 0.03)}"
                                  f"V{num(top + s * 0.1)}H{num(x - wid / 2)}Z", fill=colour)
    else:
        body += element("rect", x=x - wid * 0.85, y=top, width=wid * 1.7, height=s * 0.07, rx=s * 0.02, fill=colour)
    for k in (-0.2, 0.15):
        body += element("path", d=f"M{num(x + wid * k)} {num(top + s * 0.1)}V{num(y - s * 0.07)}", stroke=shine,
                        stroke_width=s * 0.012, opacity=0.25)
    return body


def _temple(x, y, size, colour, shine, rng, glow):
    s = size
    w = s * 0.9
    body = element("rect", x=x - w * 0.6, y=y - s * 0.08, width=w * 1.2, height=s * 0.08, fill=colour)
    for k in range(4):
        px = x - w * 0.42 + k * w * 0.28
        body += element("rect", x=px - s * 0.035, y=y - s * 0.6, width=s * 0.07, height=s * 0.52, fill=colour)
    body += element("rect", x=x - w * 0.5, y=y - s * 0.68, width=w, height=s * 0.08, fill=colour)
    # A roof whose eaves sweep up at both ends.
    body += element("path", d=f"M{num(x - w * 0.75)} {num(y - s * 0.74)}Q{num(x - w * 0.45)} {num(y - s * 0.66)} "
                              f"{num(x - w * 0.3)} {num(y - s * 0.9)}L{num(x)} {num(y - s)}L{num(x + w * 0.3)} "
                              f"{num(y - s * 0.9)}Q{num(x + w * 0.45)} {num(y - s * 0.66)} {num(x + w * 0.75)} "
                              f"{num(y - s * 0.74)}L{num(x + w * 0.5)} {num(y - s * 0.68)}H{num(x - w * 0.5)}Z",
                    fill=colour)
    body += _glow_spot(x, y - s * 0.36, s * 0.05, glow)
    return body + _lit(f"M{num(x - w * 0.7)} {num(y - s * 0.75)}Q{num(x - w * 0.4)} {num(y - s * 0.7)} "
                       f"{num(x - w * 0.05)} {num(y - s * 0.97)}", shine, s * 0.025)


def _island(x, y, size, colour, shine, rng, glow):
    """A floating island: a flat mound of a top over a rounded, lumpy underside, a pebble drifting below."""
    s = size
    w = s * rng.uniform(1.0, 1.4)
    yy = y - s * rng.uniform(1.2, 1.8)
    body = element("path", d=f"M{num(x - w)} {num(yy)}Q{num(x - w * 0.5)} {num(yy - s * 0.16)} {num(x)} "
                              f"{num(yy - s * 0.14)}Q{num(x + w * 0.6)} {num(yy - s * 0.14)} {num(x + w)} {num(yy)}"
                              f"Q{num(x + w * 0.85)} {num(yy + s * 0.22)} {num(x + w * 0.45)} {num(yy + s * 0.28)}"
                              f"Q{num(x + w * 0.25)} {num(yy + s * 0.55)} {num(x - w * 0.05)} {num(yy + s * 0.5)}"
                              f"Q{num(x - w * 0.3)} {num(yy + s * 0.46)} {num(x - w * 0.45)} {num(yy + s * 0.3)}"
                              f"Q{num(x - w * 0.85)} {num(yy + s * 0.24)} {num(x - w)} {num(yy)}Z", fill=colour)
    body += element("ellipse", cx=x + w * 0.15, cy=yy + s * 0.72, rx=s * 0.1, ry=s * 0.07, fill=colour)
    # Something stands on top: a small shrine or a round tree.
    if rng.random() < 0.5:
        body += _temple(x + w * 0.25, yy - s * 0.12, s * 0.5, colour, shine, rng, glow)
    else:
        body += element("circle", cx=x - w * 0.35, cy=yy - s * 0.38, r=s * 0.2, fill=colour)
        body += element("rect", x=x - w * 0.35 - s * 0.02, y=yy - s * 0.25, width=s * 0.04, height=s * 0.14,
                        fill=colour)
    return body + _lit(f"M{num(x - w * 0.9)} {num(yy - s * 0.03)}Q{num(x - w * 0.45)} {num(yy - s * 0.14)} "
                       f"{num(x + w * 0.1)} {num(yy - s * 0.12)}", shine, s * 0.05)


def _gear(x, y, size, colour, shine, rng, glow):
    s = size / 2
    cy = y - s * rng.uniform(0.6, 0.9)
    teeth = 10
    pts = []
    for i in range(teeth * 2):
        a = math.pi * 2 * i / (teeth * 2)
        r = s if i % 2 == 0 else s * 0.82
        for da in (-0.11, 0.11):
            pts.append((x + r * math.cos(a + da), cy + r * math.sin(a + da)))
    d = "M" + "L".join(f"{num(px)} {num(py)}" for px, py in pts) + "Z"
    hole = f"M{num(x + s * 0.3)} {num(cy)}A{num(s * 0.3)} {num(s * 0.3)} 0 1 0 {num(x - s * 0.3)} {num(cy)}" \
           f"A{num(s * 0.3)} {num(s * 0.3)} 0 1 0 {num(x + s * 0.3)} {num(cy)}Z"
    body = element("path", d=d + hole, fill=colour, fill_rule="evenodd")
    body += element("path", d=f"M{num(x - s * 0.7)} {num(cy - s * 0.2)}A{num(s * 0.72)} {num(s * 0.72)} 0 0 1 "
                              f"{num(x + s * 0.2)} {num(cy - s * 0.7)}", stroke=shine, stroke_width=s * 0.08,
                    fill="none", opacity=0.3)
    body += _glow_spot(x, cy, s * 0.1, glow)
    return body


def _tower(x, y, size, colour, shine, rng, glow):
    s = size
    w = s * 0.22
    body = element("path", d=f"M{num(x - w)} {num(y)}L{num(x - w * 0.7)} {num(y - s * 0.8)}H{num(x + w * 0.7)}"
                              f"L{num(x + w)} {num(y)}Z", fill=colour)
    body += element("rect", x=x - w * 0.9, y=y - s * 0.86, width=w * 1.8, height=s * 0.08, fill=colour)
    body += element("rect", x=x + w * 0.2, y=y - s, width=w * 0.3, height=s * 0.16, fill=colour)
    body += element("circle", cx=x - w * 0.3, cy=y - s * 0.92, r=w * 0.35, fill=colour)
    for k in range(3):
        wy = y - s * (0.25 + k * 0.18)
        if glow:
            body += _glow_spot(x, wy, w * 0.12, glow)
        else:
            body += element("rect", x=x - w * 0.12, y=wy - w * 0.15, width=w * 0.24, height=w * 0.3, fill=shine,
                            opacity=0.22)
    return body + _lit(f"M{num(x - w * 0.85)} {num(y - s * 0.1)}L{num(x - w * 0.62)} {num(y - s * 0.75)}", shine,
                       w * 0.12)


def _mesa(x, y, size, colour, shine, rng, glow):
    s = size
    w = s * rng.uniform(0.8, 1.3)
    top = y - s
    d = (f"M{num(x - w)} {num(y)}L{num(x - w * 0.72)} {num(y - s * 0.55)}L{num(x - w * 0.6)} {num(top)}"
         f"H{num(x + w * 0.55)}L{num(x + w * 0.68)} {num(y - s * 0.6)}L{num(x + w)} {num(y)}Z")
    body = element("path", d=d, fill=colour)
    for k in (0.3, 0.55):
        body += element("path", d=f"M{num(x - w * (0.68 - k * 0.15))} {num(top + s * k)}H{num(x + w * (0.6 - k * 0.1))}",
                        stroke=shine, stroke_width=s * 0.03, opacity=0.2)
    body += element("path", d=f"M{num(x - w * 0.6)} {num(top)}L{num(x - w * 0.72)} {num(y - s * 0.55)}L{num(x - w)} "
                              f"{num(y)}H{num(x - w * 0.55)}Z", fill=shine, opacity=0.18)
    return body


def _arch(x, y, size, colour, shine, rng, glow):
    s = size
    w = s * 0.8
    d = (f"M{num(x - w)} {num(y)}Q{num(x - w * 1.05)} {num(y - s * 0.8)} {num(x - w * 0.4)} {num(y - s)}"
         f"Q{num(x + w * 0.5)} {num(y - s * 1.05)} {num(x + w)} {num(y - s * 0.6)}L{num(x + w * 0.85)} {num(y)}"
         f"H{num(x + w * 0.45)}Q{num(x + w * 0.4)} {num(y - s * 0.62)} {num(x)} {num(y - s * 0.64)}"
         f"Q{num(x - w * 0.5)} {num(y - s * 0.6)} {num(x - w * 0.55)} {num(y)}Z")
    return element("path", d=d, fill=colour) + _lit(f"M{num(x - w * 0.95)} {num(y - s * 0.2)}Q{num(x - w)} "
                                                    f"{num(y - s * 0.8)} {num(x - w * 0.4)} {num(y - s * 0.95)}",
                                                    shine, s * 0.04)


def _spire(x, y, size, colour, shine, rng, glow):
    s = size
    w = s * 0.16
    d = (f"M{num(x - w * 1.3)} {num(y)}Q{num(x - w * 0.4)} {num(y - s * 0.5)} {num(x - w * 0.8)} {num(y - s * 0.8)}"
         f"Q{num(x - w * 0.2)} {num(y - s * 1.05)} {num(x + w * 0.7)} {num(y - s * 0.85)}"
         f"Q{num(x + w * 0.4)} {num(y - s * 0.5)} {num(x + w * 1.3)} {num(y)}Z")
    return element("path", d=d, fill=colour) + _lit(f"M{num(x - w * 0.9)} {num(y - s * 0.2)}Q{num(x - w * 0.5)} "
                                                    f"{num(y - s * 0.5)} {num(x - w * 0.6)} {num(y - s * 0.8)}",
                                                    shine, w * 0.25)


def _obelisk(x, y, size, colour, shine, rng, glow):
    s = size
    w = s * 0.1
    body = element("path", d=f"M{num(x - w)} {num(y)}L{num(x - w * 0.7)} {num(y - s * 0.88)}L{num(x)} {num(y - s)}"
                              f"L{num(x + w * 0.7)} {num(y - s * 0.88)}L{num(x + w)} {num(y)}Z", fill=colour)
    body += element("rect", x=x - w * 1.6, y=y - s * 0.06, width=w * 3.2, height=s * 0.06, fill=colour)
    body += element("path", d=f"M{num(x)} {num(y - s)}L{num(x - w * 0.7)} {num(y - s * 0.88)}L{num(x - w)} {num(y)}"
                              f"H{num(x - w * 0.4)}Z", fill=shine, opacity=0.2)
    for k in range(3):
        body += _glow_spot(x, y - s * (0.35 + k * 0.16), w * 0.18, glow)
    return body


def _crystal(x, y, size, colour, shine, rng, glow):
    s = size
    body = ""
    for dx, hgt, tilt in ((-0.18, 0.6, -0.2), (0.0, 1.0, 0.05), (0.16, 0.7, 0.25), (0.3, 0.4, 0.4)):
        bx = x + dx * s
        tx, ty = bx + tilt * s * hgt, y - s * hgt
        w = s * 0.08
        body += element("path", d=f"M{num(bx - w)} {num(y)}L{num(tx - w * 0.8)} {num(ty + w * 1.5)}L{num(tx)} {num(ty)}"
                                  f"L{num(tx + w * 0.8)} {num(ty + w * 1.5)}L{num(bx + w)} {num(y)}Z", fill=colour)
        body += element("path", d=f"M{num(bx - w)} {num(y)}L{num(tx - w * 0.8)} {num(ty + w * 1.5)}L{num(tx)} {num(ty)}"
                                  f"L{num(bx)} {num(y)}Z", fill=shine, opacity=0.3)
        body += _glow_spot(tx, ty + w * 2, w * 0.3, glow)
    return body


def _ruin(x, y, size, colour, shine, rng, glow):
    s = size
    w = s * 0.9
    d = (f"M{num(x - w)} {num(y)}V{num(y - s * 0.7)}L{num(x - w * 0.8)} {num(y - s * 0.78)}L{num(x - w * 0.6)} "
         f"{num(y - s * 0.7)}L{num(x - w * 0.3)} {num(y - s)}L{num(x)} {num(y - s * 0.86)}L{num(x + w * 0.3)} "
         f"{num(y - s * 0.9)}L{num(x + w * 0.55)} {num(y - s * 0.5)}L{num(x + w)} {num(y - s * 0.42)}V{num(y)}Z")
    door = (f"M{num(x - w * 0.22)} {num(y)}V{num(y - s * 0.4)}A{num(w * 0.22)} {num(w * 0.22)} 0 0 1 "
            f"{num(x + w * 0.22)} {num(y - s * 0.4)}V{num(y)}Z")
    body = element("path", d=d + door, fill=colour, fill_rule="evenodd")
    for k in range(2):
        for j in range(3):
            body += element("rect", x=x - w * 0.9 + j * w * 0.18 + k * w * 0.09, y=y - s * (0.2 + k * 0.16),
                            width=w * 0.14, height=s * 0.02, fill=shine, opacity=0.2)
    body += _glow_spot(x, y - s * 0.28, w * 0.06, glow)
    return body


PROPS = {"pine": _pine, "mast": _mast, "hull": _hull, "ribs": _ribs, "cone": _cone, "pillar": _pillar, "temple": _temple,
         "island": _island, "gear": _gear, "tower": _tower, "mesa": _mesa, "arch": _arch, "spire": _spire,
         "obelisk": _obelisk, "crystal": _crystal, "ruin": _ruin}


def _props(w, ridge, specs, default_colour, shine, rng):
    """Props spread evenly across the period, each drawn a period to either side as well."""
    shapes = []
    for spec in specs:
        draw = PROPS[spec["shape"]]
        count = spec.get("count", 3)
        colour = spec.get("colour", default_colour)
        offset = spec.get("offset", 0) * w
        for i in range(count):
            x = offset + (i + rng.uniform(0.25, 0.75)) * w / count
            size = rng.uniform(*spec.get("size", (60, 90)))
            y = ridge + spec.get("sink", 18) + rng.uniform(-6, 6)
            seed = rng.random()
            for repeat in (-1, 0, 1):
                # Each copy draws from the same seed, so that the copies match and the layer tiles.
                shapes.append(draw(x + repeat * w, y, size, colour, shine, random.Random(seed), spec.get("glow")))
    return "".join(shapes)


def layer(params, palette):
    """One picture layer: "mountains", "hills" or "forest" (hills with trees), with optional "lights" and "props"
    (the theme's own shapes standing behind the ridge: masts, cones, pillars, gears...)."""
    w, h = (int(v) for v in params.get("size", (600, 300)))
    rng = random.Random(params.get("seed", 1))
    kind = params.get("kind", "hills")
    top, bottom = params["colours"][:2]
    shine = params.get("shine", "#ffffff")
    defs = linear("body", [(0, top), (1, bottom)])
    body = []
    if kind == "mountains":
        defs += linear("back", [(0, mix(top, "#ffffff", 0.25)), (1, mix(bottom, "#ffffff", 0.25))])
        if params.get("props"):
            body.append(_props(w, h * (1 - params.get("rise", 0.3)), params["props"], mix(top, "#ffffff", 0.25),
                               shine, rng))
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
        if params.get("props"):
            body.append(_props(w, h * (1 - params.get("rise", 0.55)), params["props"], top, shine, rng))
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
        defs += (f'<mask id="foot" style="mask-type:alpha">{element("rect", x=-w, width=w * 3, height=h, fill="url(#fade)")}'
                 f'</mask>')
        picture = f'<g mask="url(#foot)">{picture}</g>'
    if haze:
        return _wrapped(w, h, picture, defs)
    return Drawing(document(w, h, picture, defs), w, h)


def _wrapped(w, h, picture, defs):
    """A blurred layer drawn three periods wide and cut back to its middle period: the renderer blurs against
    nothing beyond the canvas, which would leave a faint seam at every join of the tiled layer."""
    from . import packer, pictures, pngio

    wide = document(w * 3, h, f'<g transform="translate({w} 0)">{picture}</g>', defs)
    _, _, rgba = pngio.read_png(pictures.render("layer", wide))
    middle = pngio.write_png(w, h, packer.crop(w * 3, rgba, (w, 0, w * 2, h)))
    uri = "data:image/png;base64," + base64.b64encode(middle).decode()
    return Drawing(document(w, h, element("image", width=w, height=h, href=uri)), w, h)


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
    return _wrapped(w, h, f'<g filter="url(#soft)" opacity="{params.get("opacity", 0.45)}">{"".join(puffs)}</g>',
                    defs)


BLOCKS = {"layer": layer, "gradient": gradient, "haze_cloud": haze_cloud, "fog": fog}
