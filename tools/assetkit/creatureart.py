"""Creature bodies: one silhouette for each kind of enemy and boss, in the house style.

A form draws into a box of any size through normalised coordinates (0..1 across and down), so that a 150 px enemy
and a 380 px boss share their drawings. Creatures face left, towards the hero who comes from that side: snouts,
weapons and horns point that way. Smooth outlines go through their points (closed Catmull-Rom curves), so a shape
is a short list of points.
"""
import math

from .scenery import mix
from .style import OUTLINE_WIDTH, Drawing
from .svg import document, element, linear, num

HORN = ("#fff8e3", "#d8c8b0")
METAL = ("#e4dee6", "#7f7590")
WOOD = ("#d8a870", "#8a5a34")
GOLD = ("#ffe66b", "#d08a1a")
EMBER = "#ffb040"
FIT = 0.88


class Pen:
    """Draws outlined shapes into a w by h box; points are fractions of the box."""

    def __init__(self, w, h, colour, palette):
        self.w, self.h = w, h
        self.o = palette.outline
        self.p = OUTLINE_WIDTH * max(1.0, (w / 150) ** 0.5) / FIT
        self.body = []
        self.defs = ""
        self.grads = set()
        self.top, self.bottom = colour
        self.mid = mix(colour[0], colour[1], 0.5)
        self.dark = mix(colour[1], "#3a2340", 0.35)
        self.paint("body", colour)

    def paint(self, name, colours):
        if name not in self.grads:
            self.grads.add(name)
            self.defs += linear(name, [(0, colours[0]), (1, colours[1])])
        return f"url(#{name})"

    def xy(self, x, y):
        return f"{num(x * self.w)} {num(y * self.h)}"

    def _smooth(self, pts, closed=True):
        n = len(pts)
        d = f"M{self.xy(*pts[0])}"
        last = n if closed else n - 1
        for i in range(last):
            p0 = pts[(i - 1) % n] if closed or i > 0 else pts[0]
            p1, p2 = pts[i], pts[(i + 1) % n]
            p3 = pts[(i + 2) % n] if closed or i + 2 < n else pts[-1]
            c1 = (p1[0] + (p2[0] - p0[0]) / 6, p1[1] + (p2[1] - p0[1]) / 6)
            c2 = (p2[0] - (p3[0] - p1[0]) / 6, p2[1] - (p3[1] - p1[1]) / 6)
            d += f"C{self.xy(*c1)} {self.xy(*c2)} {self.xy(*p2)}"
        return d + ("Z" if closed else "")

    def blob(self, pts, fill="url(#body)", width=None, **extra):
        self.body.append(element("path", d=self._smooth(pts), fill=fill, stroke=self.o,
                                 stroke_width=width or self.p, **extra))

    def poly(self, pts, fill="url(#body)", width=None, **extra):
        d = "M" + "L".join(self.xy(*pt) for pt in pts) + "Z"
        self.body.append(element("path", d=d, fill=fill, stroke=self.o, stroke_width=width or self.p, **extra))

    def ellipse(self, cx, cy, rx, ry, fill="url(#body)", width=None, **extra):
        self.body.append(element("ellipse", cx=cx * self.w, cy=cy * self.h, rx=rx * self.w, ry=ry * self.h,
                                 fill=fill, stroke=self.o if width != 0 else None, stroke_width=width or self.p,
                                 **extra))

    def circle(self, cx, cy, r, fill="url(#body)", width=None, **extra):
        self.ellipse(cx, cy, r, r * self.w / self.h, fill, width, **extra)

    def limb(self, pts, thick, fill=None):
        """A rounded limb along points: an outline stroke with a coloured stroke inside it."""
        d = self._smooth(pts, closed=False) if len(pts) > 2 else "M" + "L".join(self.xy(*pt) for pt in pts)
        t = thick * self.w
        self.body.append(element("path", d=d, fill="none", stroke=self.o, stroke_width=t + 2 * self.p))
        self.body.append(element("path", d=d, fill="none", stroke=fill or self.mid, stroke_width=t))

    def line(self, pts, colour=None, width=None, opacity=None):
        d = "M" + "L".join(self.xy(*pt) for pt in pts)
        self.body.append(element("path", d=d, fill="none", stroke=colour or self.o, stroke_width=width or self.p,
                                 opacity=opacity))

    def curve(self, pts, colour=None, width=None, opacity=None):
        self.body.append(element("path", d=self._smooth(pts, closed=False), fill="none", stroke=colour or self.o,
                                 stroke_width=width or self.p, opacity=opacity))

    def shine(self, pts, width=None):
        self.curve(pts, "#ffffff", width or self.p * 1.2, 0.6)

    def belly(self, cx, cy, rx, ry):
        self.ellipse(cx, cy, rx, ry, "#ffffff", 0, opacity=0.22)

    def horn(self, base, tip, thick, colours=HORN, name="horn"):
        """A curved horn from a base point to its tip, bending outwards."""
        (bx, by), (tx, ty) = base, tip
        nx, ny = -(ty - by), tx - bx
        length = math.hypot(nx, ny) or 1
        nx, ny = nx / length * thick, ny / length * thick
        mx, my = (bx + tx) / 2 + nx * 0.8, (by + ty) / 2 + ny * 0.8
        pts = [(bx - nx, by - ny), (mx - nx * 0.3, my - ny * 0.3), (tx, ty), (mx + nx * 0.9, my + ny * 0.9),
               (bx + nx, by + ny)]
        d = (f"M{self.xy(*pts[0])}Q{self.xy(*pts[1])} {self.xy(*pts[2])}Q{self.xy(*pts[3])} {self.xy(*pts[4])}Z")
        self.body.append(element("path", d=d, fill=self.paint(name, colours), stroke=self.o, stroke_width=self.p))

    def spikes(self, centre, radii, start, end, count, length, colours=HORN):
        cx, cy = centre
        rx, ry = radii
        for i in range(count):
            a = math.radians(start + (end - start) * (i + 0.5) / count)
            ca, sa = math.cos(a), math.sin(a)
            spread = 0.35 / count * (end - start) / 60
            b1 = (cx + rx * math.cos(a - spread) * 0.95, cy + ry * math.sin(a - spread) * 0.95)
            b2 = (cx + rx * math.cos(a + spread) * 0.95, cy + ry * math.sin(a + spread) * 0.95)
            tip = (cx + (rx + length) * ca, cy + (ry + length) * sa)
            self.poly([b1, tip, b2], self.paint("spike", colours), self.p * 0.8)

    def wing(self, root, span, up, side=-1, fill=None, ribs=3):
        """A bat wing from its root, reaching `span` sideways and `up`."""
        rx, ry = root
        tip = (rx + side * span, ry - up)
        pts = [root, (rx + side * span * 0.45, ry - up * 1.05), tip]
        scallops = []
        for i in range(ribs, 0, -1):
            t = i / (ribs + 1)
            scallops.append((rx + side * span * t, ry - up * 0.15 + up * 0.35 * (1 - t)))
        d = f"M{self.xy(*pts[0])}Q{self.xy(*pts[1])} {self.xy(*pts[2])}"
        prev = tip
        for x, y in scallops + [(rx, ry + up * 0.15)]:
            cx, cy = (prev[0] + x) / 2, max(prev[1], y) + up * 0.18
            d += f"Q{self.xy(cx, cy)} {self.xy(x, y)}"
            prev = (x, y)
        self.body.append(element("path", d=d + "Z", fill=fill or self.paint("wingp", (self.top, self.dark)),
                                 stroke=self.o, stroke_width=self.p))
        for x, y in scallops:
            self.line([(rx, ry), (x, y)], width=self.p * 0.6)

    def leaf_wing(self, root, size, angle, fill="#e8fbff"):
        """An insect's wing: a pale oval hinged at its root."""
        x, y = root
        a = math.radians(angle)
        cx, cy = x + math.cos(a) * size * 0.5, y + math.sin(a) * size * 0.5
        self.body.append(element("ellipse", cx=cx * self.w, cy=cy * self.h, rx=size * 0.55 * self.w,
                                 ry=size * 0.26 * self.w, transform=f"rotate({num(angle)} {num(cx * self.w)} "
                                                                    f"{num(cy * self.h)})",
                                 fill=fill, stroke=self.o, stroke_width=self.p * 0.8, opacity=0.9))

    def eyes(self, cx, cy, gap, size, iris=None, angry=True, glow=False):
        """Two eyes under scowling brows; `glow` gives burning eyes without pupils."""
        for side in (-1, 1):
            ex = cx + side * gap
            if glow:
                self.ellipse(ex, cy, size, size * 0.75, iris or "#fff07a", self.p * 0.7)
                continue
            self.ellipse(ex, cy, size, size * 1.1, "#ffffff", self.p * 0.7)
            self.circle(ex - size * 0.3, cy + size * 0.15, size * 0.5, iris or self.o, 0)
            self.circle(ex - size * 0.45, cy - size * 0.05, size * 0.16, "#ffffff", 0)
        if angry:
            for side in (-1, 1):
                ex = cx + side * gap
                self.line([(ex - side * size * 1.2, cy - size * 0.9), (ex + side * size * 1.1, cy - size * 1.9)],
                          width=self.p * 1.4)

    def mouth(self, cx, cy, width, teeth=3, fangs=False, open_=0.5):
        """A scowling mouth with a row of teeth, or two fangs."""
        hw = width / 2
        d = (f"M{self.xy(cx - hw, cy)}Q{self.xy(cx, cy - width * 0.18)} {self.xy(cx + hw, cy)}"
             f"Q{self.xy(cx, cy + width * open_)} {self.xy(cx - hw, cy)}Z")
        self.body.append(element("path", d=d, fill="#5a2a3a", stroke=self.o, stroke_width=self.p * 0.75))
        if fangs:
            for side in (-1, 1):
                fx = cx + side * hw * 0.5
                self.poly([(fx - width * 0.08, cy - width * 0.07), (fx, cy + width * 0.22),
                           (fx + width * 0.08, cy - width * 0.07)], "#ffffff", self.p * 0.5)
            return
        for i in range(teeth):
            tx = cx - hw * 0.7 + hw * 1.4 * (i + 0.5) / teeth
            tw = width * 0.32 / teeth
            self.body.append(element("path", d=f"M{self.xy(tx - tw, cy - width * 0.08)}L{self.xy(tx, cy + width * 0.1)}"
                                                f"L{self.xy(tx + tw, cy - width * 0.08)}Z", fill="#ffffff"))

    def face(self, cx, cy, s, iris=None, fangs=False, glow=False, teeth=3):
        self.eyes(cx, cy, s * 0.33, s * 0.13, iris, glow=glow)
        self.mouth(cx, cy + s * 0.42, s * 0.5, teeth=teeth, fangs=fangs)

    def drawing(self):
        # Horns, tips and feet may reach a little past the box: the whole drawing is shrunk to keep them inside,
        # its feet staying on the bottom.
        fit = f"translate({num(self.w * (1 - FIT) / 2)} {num(self.h * (1 - FIT) / 2)}) scale({FIT})"
        return Drawing(document(self.w, self.h, element("g", "".join(self.body), transform=fit), self.defs),
                       self.w, self.h)


# Each form draws one creature with a Pen; `a` is the recipe's accent colour.

def _knight(d, a):
    d.limb([(0.78, 0.62), (0.92, 0.5), (0.9, 0.3)], 0.07)
    d.line([(0.9, 0.34), (0.88, 0.04)], d.o, d.p * 3.4)
    d.line([(0.9, 0.34), (0.88, 0.04)], a or "#ffffff", d.p * 1.6)
    d.line([(0.8, 0.36), (0.99, 0.33)], d.o, d.p * 1.8)
    d.ellipse(0.36, 0.94, 0.1, 0.05, d.dark)
    d.ellipse(0.64, 0.94, 0.1, 0.05, d.dark)
    d.blob([(0.5, 0.3), (0.76, 0.42), (0.78, 0.8), (0.5, 0.92), (0.22, 0.8), (0.24, 0.42)])
    d.blob([(0.5, 0.06), (0.72, 0.16), (0.74, 0.42), (0.5, 0.5), (0.26, 0.42), (0.28, 0.16)], d.paint("metal", METAL))
    d.poly([(0.5, 0.07), (0.62, -0.0), (0.56, 0.12)], a or "#e8375a", d.p * 0.8)
    d.blob([(0.3, 0.24), (0.5, 0.22), (0.7, 0.24), (0.7, 0.36), (0.3, 0.36)], "#3a2340", d.p * 0.6)
    d.eyes(0.5, 0.3, 0.09, 0.035, glow=True, angry=False)
    d.blob([(0.1, 0.5), (0.3, 0.48), (0.32, 0.72), (0.2, 0.86), (0.08, 0.72)], d.paint("shield", (a or "#8fd8ff",
                                                                                                   d.dark)))
    d.circle(0.2, 0.64, 0.04, d.paint("gold", GOLD), d.p * 0.6)
    d.shine([(0.33, 0.2), (0.4, 0.12), (0.5, 0.1)])


def _lancer(d, a):
    d.ellipse(0.4, 0.94, 0.09, 0.05, d.dark)
    d.ellipse(0.62, 0.94, 0.09, 0.05, d.dark)
    d.line([(0.96, 0.7), (0.02, 0.5)], d.o, d.p * 3.2)
    d.line([(0.96, 0.7), (0.02, 0.5)], WOOD[0], d.p * 1.5)
    d.blob([(0.52, 0.18), (0.72, 0.36), (0.72, 0.82), (0.52, 0.92), (0.32, 0.82), (0.32, 0.36)])
    d.poly([(-0.02, 0.49), (0.12, 0.44), (0.12, 0.55)], d.paint("metal", METAL), d.p * 0.8)
    for y in (0.12, 0.06, 0.0):
        d.blob([(0.52, 0.2), (0.62 + y, 0.02 + y), (0.7 + y, 0.06 + y)], a or "#ffd84a", d.p * 0.7)
    d.face(0.5, 0.4, 0.36)
    d.limb([(0.62, 0.6), (0.42, 0.62), (0.3, 0.56)], 0.06)
    d.shine([(0.4, 0.3), (0.5, 0.22)])


def _hedgehog(d, a):
    d.spikes((0.52, 0.58), (0.36, 0.32), 150, 345, 9, 0.14, METAL)
    d.ellipse(0.36, 0.93, 0.08, 0.05, d.dark)
    d.ellipse(0.66, 0.93, 0.08, 0.05, d.dark)
    d.blob([(0.55, 0.3), (0.88, 0.5), (0.86, 0.82), (0.55, 0.92), (0.2, 0.86), (0.12, 0.62), (0.26, 0.38)])
    d.belly(0.42, 0.72, 0.22, 0.14)
    d.face(0.38, 0.56, 0.34)
    d.circle(0.13, 0.62, 0.05, "#3a2340", 0)
    for x0 in (0.18, 0.62):
        d.poly([(x0, 0.78), (x0 - 0.2, 0.6), (x0 - 0.12, 0.56), (x0 + 0.04, 0.72)], d.paint("metal", METAL),
               d.p * 0.7)
    d.shine([(0.36, 0.4), (0.5, 0.34)])


def _slime(d, a):
    d.blob([(0.5, 0.22), (0.74, 0.4), (0.92, 0.86), (0.78, 0.95), (0.6, 0.9), (0.46, 0.96), (0.3, 0.9),
            (0.1, 0.94), (0.12, 0.7), (0.26, 0.4)])
    d.ellipse(0.5, 0.18, 0.08, 0.06)
    d.belly(0.5, 0.74, 0.3, 0.12)
    d.face(0.5, 0.56, 0.44, fangs=True)
    d.circle(0.72, 0.42, 0.04, "#ffffff", 0, opacity=0.7)
    d.shine([(0.28, 0.5), (0.36, 0.36), (0.46, 0.3)])


def _ape(d, a):
    for side in (-1, 1):
        d.limb([(0.5 + side * 0.3, 0.42), (0.5 + side * 0.42, 0.62), (0.5 + side * 0.38, 0.84)], 0.13)
        d.circle(0.5 + side * 0.38, 0.86, 0.09, d.dark)
    d.ellipse(0.36, 0.95, 0.09, 0.04, d.dark)
    d.ellipse(0.64, 0.95, 0.09, 0.04, d.dark)
    d.blob([(0.5, 0.3), (0.82, 0.36), (0.76, 0.72), (0.5, 0.92), (0.24, 0.72), (0.18, 0.36)])
    d.ellipse(0.5, 0.66, 0.16, 0.16, d.paint("chest", ("#f0c8a0", "#c8946a")), d.p * 0.7)
    d.blob([(0.5, 0.1), (0.66, 0.16), (0.66, 0.36), (0.5, 0.42), (0.34, 0.36), (0.34, 0.16)])
    d.ellipse(0.5, 0.3, 0.12, 0.09, d.paint("chest", ("#f0c8a0", "#c8946a")), d.p * 0.7)
    d.eyes(0.5, 0.22, 0.07, 0.03)
    d.mouth(0.5, 0.32, 0.1, teeth=2)
    if a:
        d.blob([(0.6, 0.12), (0.72, 0.04), (0.74, 0.16)], a, d.p * 0.7)
        d.blob([(0.6, 0.12), (0.5, 0.04), (0.52, 0.16)], a, d.p * 0.7)
    d.shine([(0.4, 0.14), (0.48, 0.11)])


def _deer(d, a):
    for side in (-1, 1):
        x = 0.5 + side * 0.1
        d.limb([(x, 0.2), (x + side * 0.12, 0.07), (x + side * 0.3, 0.03)], 0.04, HORN[1])
        d.limb([(x + side * 0.11, 0.08), (x + side * 0.14, 0.0)], 0.035, HORN[1])
        d.limb([(x + side * 0.2, 0.03), (x + side * 0.27, 0.12)], 0.035, HORN[1])
    for x in (0.3, 0.44, 0.6, 0.74):
        d.limb([(x, 0.72), (x - 0.02, 0.96)], 0.05)
    d.blob([(0.24, 0.6), (0.5, 0.52), (0.8, 0.56), (0.86, 0.7), (0.6, 0.8), (0.3, 0.8)])
    d.ellipse(0.84, 0.6, 0.05, 0.05, "#ffffff", d.p * 0.7)
    for side in (-1, 1):
        d.blob([(0.5 + side * 0.12, 0.26), (0.5 + side * 0.3, 0.22), (0.5 + side * 0.16, 0.34)], d.mid, d.p * 0.8)
    d.blob([(0.5, 0.18), (0.64, 0.26), (0.6, 0.5), (0.5, 0.58), (0.4, 0.5), (0.36, 0.26)])
    d.ellipse(0.5, 0.52, 0.06, 0.04, "#3a2340", 0)
    d.eyes(0.5, 0.34, 0.07, 0.03)
    for i in range(4):
        d.circle(0.4 + i * 0.1, 0.64, 0.02, "#ffffff", 0, opacity=0.7)
    d.shine([(0.42, 0.24), (0.5, 0.21)])


def _octopus(d, a):
    for i in range(6):
        x = 0.14 + i * 0.145
        sway = 0.06 if i % 2 else -0.06
        d.limb([(x + 0.06, 0.6), (x + sway, 0.78), (x - sway, 0.9), (x + sway * 0.5, 0.97)], 0.08)
    d.blob([(0.5, 0.08), (0.82, 0.22), (0.88, 0.55), (0.72, 0.7), (0.28, 0.7), (0.12, 0.55), (0.18, 0.22)])
    for x, y, r in ((0.26, 0.3, 0.04), (0.74, 0.26, 0.05), (0.62, 0.14, 0.03)):
        d.circle(x, y, r, d.dark, 0, opacity=0.5)
    d.face(0.5, 0.44, 0.4)
    if a:
        for side in (-1, 1):
            d.horn((0.5 + side * 0.18, 0.14), (0.5 + side * 0.34, -0.02), 0.04, ("#ff8fa0", "#b8243a"), "devil")
        d.line([(0.06, 0.96), (0.06, 0.3)], d.o, d.p * 2.6)
        d.line([(0.06, 0.96), (0.06, 0.3)], GOLD[1], d.p * 1.1)
        d.poly([(-0.02, 0.36), (0.0, 0.22), (0.04, 0.32), (0.06, 0.18), (0.08, 0.32), (0.12, 0.22), (0.14, 0.36)],
               d.paint("gold", GOLD), d.p * 0.7)
    d.shine([(0.28, 0.22), (0.4, 0.13)])


def _shark(d, a):
    d.poly([(0.44, 0.36), (0.6, 0.08), (0.66, 0.38)], d.paint("body", (d.top, d.bottom)))
    d.poly([(0.84, 0.56), (1.0, 0.3), (0.96, 0.6), (1.0, 0.86)])
    d.blob([(0.04, 0.6), (0.3, 0.36), (0.66, 0.36), (0.88, 0.56), (0.66, 0.8), (0.3, 0.82)])
    d.blob([(0.1, 0.66), (0.4, 0.7), (0.66, 0.72), (0.4, 0.8), (0.16, 0.74)], "#f4f8ff", d.p * 0.6)
    d.poly([(0.42, 0.72), (0.5, 0.92), (0.58, 0.74)])
    for i in range(3):
        d.curve([(0.5 + i * 0.05, 0.5), (0.48 + i * 0.05, 0.58), (0.5 + i * 0.05, 0.64)], width=d.p * 0.7)
    d.eyes(0.28, 0.5, 0.06, 0.03)
    path = "M" + "L".join(d.xy(0.08 + i * 0.035, 0.64 + (0.05 if i % 2 else 0)) for i in range(8))
    d.body.append(element("path", d=path, fill="none", stroke="#ffffff", stroke_width=d.p * 0.9))
    d.line([(0.07, 0.63), (0.34, 0.63)], width=d.p * 0.8)
    d.shine([(0.24, 0.42), (0.44, 0.38)])


def _frog(d, a):
    for side in (-1, 1):
        d.limb([(0.5 + side * 0.28, 0.74), (0.5 + side * 0.46, 0.7), (0.5 + side * 0.42, 0.94)], 0.1)
        d.ellipse(0.5 + side * 0.42, 0.95, 0.08, 0.035, d.dark)
    d.blob([(0.5, 0.36), (0.86, 0.5), (0.88, 0.78), (0.5, 0.92), (0.12, 0.78), (0.14, 0.5)])
    for side in (-1, 1):
        d.circle(0.5 + side * 0.2, 0.34, 0.12)
    d.belly(0.5, 0.76, 0.28, 0.12)
    d.eyes(0.5, 0.34, 0.2, 0.06)
    d.body.append(element("path", d=f"M{d.xy(0.2, 0.6)}Q{d.xy(0.5, 0.84)} {d.xy(0.8, 0.6)}Q{d.xy(0.5, 0.7)} "
                                     f"{d.xy(0.2, 0.6)}Z", fill="#5a2a3a", stroke=d.o, stroke_width=d.p * 0.8))
    d.limb([(0.5, 0.72), (0.36, 0.7), (0.2, 0.76)], 0.04, "#ff8fb0")
    d.shine([(0.26, 0.3), (0.32, 0.25)])


def _flame_knight(d, a):
    for i, (x, hgt) in enumerate(((0.36, 0.2), (0.5, 0.0), (0.62, 0.14))):
        d.blob([(x - 0.1, 0.2), (x, hgt), (x + 0.1, 0.2), (x, 0.28)], d.paint("flame", ("#fff07a", "#ff6030")),
               d.p * 0.7)
    _knight(d, "#ff9040")


def _boar(d, a):
    for x in (0.3, 0.44, 0.62, 0.76):
        d.limb([(x, 0.76), (x, 0.94)], 0.07, d.dark)
    d.blob([(0.5, 0.3), (0.86, 0.42), (0.92, 0.7), (0.6, 0.86), (0.24, 0.84), (0.08, 0.62), (0.18, 0.4)])
    d.curve([(0.9, 0.5), (0.98, 0.44), (0.95, 0.36)], width=d.p * 1.2)
    for side in (-1, 1):
        d.poly([(0.32 + side * 0.12, 0.36), (0.32 + side * 0.2, 0.18), (0.32 + side * 0.02, 0.32)], d.mid)
    d.ellipse(0.2, 0.64, 0.13, 0.1, d.paint("snout", (d.top, d.mid)))
    for side in (-1, 1):
        d.ellipse(0.2 + side * 0.045, 0.64, 0.025, 0.035, "#5a2a3a", 0)
        d.horn((0.2 + side * 0.08, 0.72), (0.2 + side * 0.12, 0.56), 0.025)
    d.eyes(0.34, 0.46, 0.08, 0.04)
    d.belly(0.56, 0.74, 0.22, 0.08)
    d.shine([(0.44, 0.36), (0.6, 0.34)])


def _rock(d, a):
    for x, y in ((0.3, 0.24), (0.5, 0.12), (0.68, 0.22)):
        d.blob([(x - 0.08, y + 0.14), (x, y - 0.1), (x + 0.08, y + 0.14)], d.paint("flame", ("#fff07a", "#ff6030")),
               d.p * 0.7)
    d.poly([(0.2, 0.34), (0.46, 0.24), (0.78, 0.3), (0.92, 0.56), (0.84, 0.9), (0.5, 0.96), (0.12, 0.9),
            (0.06, 0.6)])
    for pts in (((0.2, 0.5), (0.3, 0.62), (0.24, 0.78)), ((0.76, 0.4), (0.7, 0.56), (0.82, 0.7)),
                ((0.46, 0.82), (0.56, 0.9))):
        d.line(pts, EMBER, d.p * 1.2)
    d.eyes(0.5, 0.52, 0.13, 0.06, glow=True)
    d.mouth(0.5, 0.7, 0.24, fangs=True)
    d.shine([(0.24, 0.38), (0.44, 0.3)])


def _wolf(d, a):
    d.blob([(0.8, 0.6), (0.96, 0.32), (1.0, 0.42), (0.9, 0.7)], d.mid)
    for x in (0.34, 0.46, 0.66, 0.78):
        d.limb([(x, 0.72), (x - 0.02, 0.95)], 0.06)
    d.blob([(0.3, 0.52), (0.6, 0.5), (0.86, 0.56), (0.84, 0.78), (0.5, 0.82), (0.3, 0.78)])
    for x in (0.26, 0.46):
        d.poly([(x - 0.07, 0.3), (x + 0.02, 0.04), (x + 0.08, 0.3)])
    d.blob([(0.36, 0.18), (0.56, 0.28), (0.5, 0.52), (0.32, 0.6), (0.04, 0.5), (0.14, 0.34)])
    d.blob([(0.04, 0.44), (0.2, 0.42), (0.24, 0.54), (0.08, 0.56)], "#f4eef8", d.p * 0.7)
    d.circle(0.04, 0.45, 0.03, "#3a2340", 0)
    d.eyes(0.32, 0.34, 0.07, 0.03, iris="#c8261e")
    d.mouth(0.16, 0.52, 0.14, fangs=True)
    for i in range(3):
        d.poly([(0.5 + i * 0.1, 0.5), (0.55 + i * 0.1, 0.42), (0.6 + i * 0.1, 0.5)], d.mid, d.p * 0.6)
    d.shine([(0.26, 0.22), (0.36, 0.2)])


def _serpent(d, a):
    d.blob([(0.1, 0.82), (0.4, 0.7), (0.8, 0.72), (0.92, 0.86), (0.6, 0.96), (0.2, 0.96)])
    d.blob([(0.36, 0.72), (0.4, 0.5), (0.56, 0.4), (0.66, 0.5), (0.6, 0.72)])
    for i in range(4):
        d.line([(0.42, 0.8 - i * 0.08), (0.6, 0.8 - i * 0.08)], d.dark, d.p * 0.7, 0.5)
    d.blob([(0.44, 0.12), (0.8, 0.22), (0.76, 0.44), (0.5, 0.5), (0.24, 0.44), (0.2, 0.24)],
           d.paint("hood", (d.mid, d.dark)))
    d.blob([(0.5, 0.2), (0.64, 0.28), (0.62, 0.46), (0.5, 0.52), (0.36, 0.46), (0.36, 0.28)])
    d.eyes(0.5, 0.32, 0.06, 0.03, iris="#ffd84a")
    d.mouth(0.5, 0.43, 0.12, fangs=True)
    d.limb([(0.5, 0.47), (0.48, 0.56), (0.44, 0.58), (0.52, 0.6)], 0.02, "#ff5a7a")
    if a:
        d.poly([(0.3, 0.22), (0.5, -0.04), (0.7, 0.22)], d.paint("hat", (a, mix(a, "#3a2340", 0.4))))
        d.ellipse(0.5, 0.22, 0.24, 0.04, d.paint("hat", (a, mix(a, "#3a2340", 0.4))))
        d.line([(0.12, 0.96), (0.12, 0.3)], d.o, d.p * 2.6)
        d.line([(0.12, 0.96), (0.12, 0.3)], WOOD[0], d.p * 1.2)
        d.circle(0.12, 0.26, 0.07, d.paint("orb", ("#fff3a0", a)))
    d.shine([(0.4, 0.25), (0.48, 0.22)])


def _sprite(d, a):
    d.leaf_wing((0.56, 0.42), 0.36, -40)
    d.leaf_wing((0.58, 0.48), 0.28, -5)
    d.leaf_wing((0.44, 0.42), 0.36, -140)
    d.limb([(0.44, 0.78), (0.4, 0.94)], 0.04)
    d.limb([(0.56, 0.78), (0.6, 0.94)], 0.04)
    d.blob([(0.5, 0.6), (0.62, 0.7), (0.58, 0.84), (0.42, 0.84), (0.38, 0.7)])
    d.circle(0.5, 0.44, 0.2)
    d.blob([(0.3, 0.36), (0.5, 0.2), (0.72, 0.34), (0.5, 0.3)], d.paint("leaf", ("#9cf06a", "#3f8a3a")), d.p * 0.8)
    d.line([(0.5, 0.22), (0.56, 0.1)], d.o, d.p)
    d.eyes(0.5, 0.45, 0.08, 0.04)
    d.mouth(0.5, 0.55, 0.1, teeth=2)
    d.limb([(0.36, 0.68), (0.2, 0.6)], 0.035)
    d.line([(0.2, 0.62), (0.12, 0.5)], d.o, d.p * 1.5)
    d.circle(0.11, 0.48, 0.035, "#fff3a0", d.p * 0.5)
    d.shine([(0.38, 0.36), (0.46, 0.31)])


def _bull(d, a):
    d.ellipse(0.36, 0.95, 0.1, 0.04, d.dark)
    d.ellipse(0.64, 0.95, 0.1, 0.04, d.dark)
    d.line([(0.86, 0.96), (0.86, 0.26)], d.o, d.p * 2.6)
    d.line([(0.86, 0.96), (0.86, 0.26)], WOOD[0], d.p * 1.2)
    d.blob([(0.86, 0.24), (1.0, 0.3), (0.98, 0.5), (0.86, 0.44)], d.paint("metal", METAL))
    d.blob([(0.5, 0.36), (0.8, 0.44), (0.74, 0.82), (0.5, 0.94), (0.26, 0.82), (0.2, 0.44)])
    d.limb([(0.74, 0.5), (0.86, 0.56)], 0.1)
    for side in (-1, 1):
        d.horn((0.5 + side * 0.14, 0.24), (0.5 + side * 0.44, 0.04), 0.05)
    d.blob([(0.5, 0.14), (0.68, 0.22), (0.66, 0.44), (0.5, 0.52), (0.34, 0.44), (0.32, 0.22)])
    d.ellipse(0.5, 0.44, 0.12, 0.08, d.paint("snout", ("#f0c8a0", "#c8946a")), d.p * 0.7)
    d.curve([(0.46, 0.5), (0.5, 0.56), (0.54, 0.5)], d.paint("gold", GOLD), d.p * 1.2)
    d.eyes(0.5, 0.3, 0.08, 0.03, iris="#c8261e")
    d.shine([(0.4, 0.2), (0.5, 0.17)])


def _witch(d, a):
    d.line([(0.06, 0.9), (0.3, 0.5)], d.o, d.p * 2.6)
    d.line([(0.06, 0.9), (0.3, 0.5)], WOOD[0], d.p * 1.2)
    d.blob([(0.5, 0.46), (0.74, 0.62), (0.86, 0.96), (0.5, 0.92), (0.14, 0.96), (0.26, 0.62)],
           d.paint("robe", (a or "#7a3fc0", "#3a2340")))
    d.circle(0.5, 0.42, 0.17, "url(#body)")
    d.ellipse(0.5, 0.3, 0.34, 0.05, d.paint("hat", ("#5e3399", "#2a1a40")))
    d.poly([(0.3, 0.3), (0.56, -0.02), (0.72, 0.08), (0.64, 0.3)], d.paint("hat", ("#5e3399", "#2a1a40")))
    d.line([(0.34, 0.27), (0.68, 0.27)], d.paint("gold", GOLD), d.p * 1.4)
    d.eyes(0.5, 0.42, 0.07, 0.032, iris="#2fb39a")
    d.mouth(0.5, 0.5, 0.1, teeth=2)
    d.circle(0.3, 0.5, 0.06, d.paint("orb", ("#fff3a0", "#ff9f5a")))
    d.limb([(0.36, 0.62), (0.3, 0.54)], 0.04)
    d.shine([(0.38, 0.34), (0.44, 0.3)])


def _drill(d, a):
    d.ellipse(0.54, 0.88, 0.3, 0.08, d.dark)
    for x in (0.32, 0.54, 0.76):
        d.circle(x, 0.88, 0.05, d.paint("metal", METAL), d.p * 0.7)
    d.blob([(0.34, 0.3), (0.82, 0.3), (0.86, 0.74), (0.34, 0.78), (0.28, 0.54)])
    d.poly([(0.32, 0.4), (0.02, 0.54), (0.32, 0.68)], d.paint("metal", METAL))
    for t in (0.3, 0.55, 0.8):
        d.line([(0.32 - t * 0.3, 0.4 + t * 0.14), (0.28 - t * 0.26, 0.68 - t * 0.06)], width=d.p * 0.7)
    d.blob([(0.5, 0.36), (0.76, 0.36), (0.76, 0.52), (0.5, 0.52)], "#3a2340", d.p * 0.6)
    d.eyes(0.63, 0.44, 0.06, 0.03, glow=True, angry=False)
    d.line([(0.7, 0.3), (0.76, 0.12)], width=d.p * 0.8)
    d.circle(0.76, 0.12, 0.04, "#ff5a5a", d.p * 0.6)
    for x in (0.46, 0.62, 0.78):
        d.circle(x, 0.66, 0.02, d.dark, 0)
    d.shine([(0.4, 0.36), (0.6, 0.34)])


def _roller(d, a):
    d.circle(0.5, 0.72, 0.24, d.paint("metal", METAL))
    d.circle(0.5, 0.72, 0.08, d.dark)
    for i in range(8):
        ang = math.radians(i * 45)
        d.line([(0.5 + 0.11 * math.cos(ang), 0.72 + 0.11 * math.sin(ang)),
                (0.5 + 0.2 * math.cos(ang), 0.72 + 0.2 * math.sin(ang))], width=d.p * 0.8)
    d.blob([(0.26, 0.2), (0.74, 0.2), (0.78, 0.5), (0.22, 0.5)])
    d.blob([(0.32, 0.26), (0.68, 0.26), (0.68, 0.42), (0.32, 0.42)], "#3a2340", d.p * 0.6)
    d.eyes(0.5, 0.34, 0.1, 0.04, glow=True, angry=False)
    d.line([(0.3, 0.3), (0.44, 0.33)], "#fff07a", d.p * 0.8)
    d.line([(0.56, 0.33), (0.7, 0.3)], "#fff07a", d.p * 0.8)
    for side in (-1, 1):
        d.limb([(0.5 + side * 0.26, 0.36), (0.5 + side * 0.38, 0.5), (0.5 + side * 0.36, 0.62)], 0.05)
        d.circle(0.5 + side * 0.36, 0.64, 0.05, d.paint("metal", METAL), d.p * 0.7)
    d.poly([(0.44, 0.2), (0.5, 0.06), (0.56, 0.2)], "#ff5a5a", d.p * 0.7)
    d.shine([(0.3, 0.25), (0.5, 0.24)])


def _spanner(d, a):
    d.limb([(0.38, 0.76), (0.36, 0.94)], 0.05, METAL[1])
    d.limb([(0.62, 0.76), (0.64, 0.94)], 0.05, METAL[1])
    d.blob([(0.26, 0.3), (0.74, 0.3), (0.76, 0.78), (0.24, 0.78)])
    d.blob([(0.36, 0.56), (0.64, 0.56), (0.64, 0.72), (0.36, 0.72)], d.paint("metal", METAL), d.p * 0.7)
    for x in (0.42, 0.5, 0.58):
        d.circle(x, 0.64, 0.02, ["#ff5a5a", "#ffd84a", "#8ff0dc"][int((x - 0.42) / 0.08 + 0.1)], 0)
    d.limb([(0.5, 0.3), (0.5, 0.14)], 0.02, METAL[1])
    d.circle(0.5, 0.12, 0.05, "#8ff0dc", d.p * 0.6)
    d.eyes(0.5, 0.42, 0.11, 0.05, glow=True, angry=False)
    d.line([(0.34, 0.36), (0.46, 0.39)], width=d.p)
    d.line([(0.54, 0.39), (0.66, 0.36)], width=d.p)
    d.limb([(0.26, 0.5), (0.14, 0.4)], 0.05, METAL[1])
    d.line([(0.14, 0.42), (0.06, 0.12)], d.o, d.p * 3)
    d.line([(0.14, 0.42), (0.06, 0.12)], METAL[0], d.p * 1.4)
    d.blob([(0.0, 0.06), (0.06, 0.02), (0.12, 0.06), (0.1, 0.16), (0.02, 0.16)], d.paint("metal", METAL), d.p * 0.7)
    d.limb([(0.74, 0.5), (0.86, 0.62)], 0.05, METAL[1])
    d.shine([(0.3, 0.36), (0.5, 0.34)])


def _doll(d, a):
    for x in (0.38, 0.62):
        d.limb([(x, 0.72), (x, 0.94)], 0.07)
    d.blob([(0.3, 0.48), (0.7, 0.48), (0.72, 0.78), (0.28, 0.78)], width=None)
    for side in (-1, 1):
        d.limb([(0.5 + side * 0.22, 0.52), (0.5 + side * 0.36, 0.6), (0.5 + side * 0.4, 0.74)], 0.06)
        d.circle(0.5 + side * 0.22, 0.52, 0.04, d.dark, d.p * 0.6)
    d.blob([(0.3, 0.16), (0.7, 0.16), (0.72, 0.46), (0.28, 0.46)])
    for y in (0.26, 0.38, 0.6, 0.7):
        d.line([(0.32, y), (0.44, y + 0.01)], d.dark, d.p * 0.6, 0.6)
    d.blob([(0.5, 0.16), (0.42, 0.02), (0.5, 0.06)], d.paint("leaf", ("#9cf06a", "#3f8a3a")), d.p * 0.7)
    d.blob([(0.5, 0.16), (0.62, 0.04), (0.58, 0.12)], d.paint("leaf", ("#9cf06a", "#3f8a3a")), d.p * 0.7)
    d.eyes(0.5, 0.28, 0.09, 0.035, glow=True, iris="#8ff0dc")
    d.line([(0.4, 0.4), (0.46, 0.38), (0.54, 0.4), (0.6, 0.38)], width=d.p * 0.8)
    d.shine([(0.34, 0.2), (0.46, 0.19)])


def _bear(d, a):
    d.ellipse(0.34, 0.95, 0.1, 0.04, d.dark)
    d.ellipse(0.66, 0.95, 0.1, 0.04, d.dark)
    d.blob([(0.5, 0.4), (0.84, 0.54), (0.8, 0.88), (0.5, 0.94), (0.2, 0.88), (0.16, 0.54)])
    d.belly(0.5, 0.72, 0.2, 0.16)
    for side in (-1, 1):
        d.limb([(0.5 + side * 0.26, 0.56), (0.5 + side * 0.4, 0.42), (0.5 + side * 0.38, 0.26)], 0.1)
        for k in (-1, 0, 1):
            x = 0.5 + side * 0.38 + k * 0.035
            d.poly([(x - 0.015, 0.22), (x, 0.14), (x + 0.015, 0.22)], "#ffffff", d.p * 0.5)
    for side in (-1, 1):
        d.circle(0.5 + side * 0.15, 0.16, 0.07)
        d.circle(0.5 + side * 0.15, 0.16, 0.035, d.dark, 0)
    d.blob([(0.5, 0.14), (0.7, 0.22), (0.68, 0.44), (0.5, 0.5), (0.32, 0.44), (0.3, 0.22)])
    d.ellipse(0.5, 0.4, 0.1, 0.07, d.paint("snout", ("#f0c8a0", "#c8946a")), d.p * 0.7)
    d.ellipse(0.5, 0.37, 0.04, 0.025, "#3a2340", 0)
    d.eyes(0.5, 0.29, 0.08, 0.03)
    d.mouth(0.5, 0.44, 0.08, fangs=True)
    d.shine([(0.38, 0.22), (0.48, 0.18)])


def _flower(d, a):
    d.limb([(0.5, 0.56), (0.46, 0.78), (0.52, 0.96)], 0.05, "#56b53e")
    d.blob([(0.48, 0.78), (0.24, 0.7), (0.14, 0.8), (0.3, 0.86)], d.paint("leaf", ("#9cf06a", "#3f8a3a")), d.p * 0.8)
    d.blob([(0.5, 0.84), (0.76, 0.76), (0.86, 0.86), (0.7, 0.92)], d.paint("leaf", ("#9cf06a", "#3f8a3a")), d.p * 0.8)
    for i in range(8):
        ang = math.radians(i * 45 + 22)
        cx, cy = 0.5 + 0.27 * math.cos(ang), 0.38 + 0.27 * math.sin(ang)
        d.ellipse(cx, cy, 0.11, 0.11)
    d.circle(0.5, 0.38, 0.22, d.paint("heart", ("#ffe66b", "#e8a030")))
    d.body.append(element("path", d=f"M{d.xy(0.34, 0.42)}Q{d.xy(0.5, 0.66)} {d.xy(0.66, 0.42)}Q{d.xy(0.5, 0.48)} "
                                     f"{d.xy(0.34, 0.42)}Z", fill="#5a2a3a", stroke=d.o, stroke_width=d.p * 0.7))
    for i in range(4):
        x = 0.38 + i * 0.08
        d.poly([(x - 0.02, 0.45), (x, 0.52), (x + 0.02, 0.45)], "#ffffff", d.p * 0.4)
    d.eyes(0.5, 0.32, 0.08, 0.035)
    d.shine([(0.36, 0.26), (0.44, 0.22)])


def _mud(d, a):
    d.blob([(0.5, 0.3), (0.7, 0.36), (0.82, 0.6), (0.96, 0.9), (0.5, 0.96), (0.04, 0.9), (0.18, 0.6), (0.3, 0.36)])
    for x, y, r in ((0.3, 0.7, 0.04), (0.72, 0.76, 0.03), (0.6, 0.26, 0.035)):
        d.circle(x, y, r, d.top, d.p * 0.6)
    d.limb([(0.2, 0.66), (0.06, 0.5), (0.1, 0.4)], 0.07)
    d.limb([(0.8, 0.66), (0.94, 0.5), (0.9, 0.4)], 0.07)
    d.face(0.5, 0.5, 0.36, glow=True, iris="#ffd84a")
    d.shine([(0.34, 0.42), (0.44, 0.35)])


def _ghost(d, a):
    d.blob([(0.5, 0.12), (0.78, 0.26), (0.84, 0.56), (0.96, 0.8), (0.76, 0.76), (0.66, 0.96), (0.5, 0.8),
            (0.34, 0.94), (0.28, 0.72), (0.06, 0.84), (0.16, 0.52), (0.22, 0.26)], d.paint("shade", (d.top, d.bottom)),
           opacity=0.95)
    for side in (-1, 1):
        d.horn((0.5 + side * 0.16, 0.18), (0.5 + side * 0.3, 0.0), 0.035, ("#a8a0c0", "#3a2a50"), "darkhorn")
    d.eyes(0.5, 0.4, 0.12, 0.06, glow=True, iris="#ff5a7a")
    d.mouth(0.5, 0.58, 0.2, fangs=True)
    d.limb([(0.2, 0.5), (0.06, 0.42)], 0.05)
    d.limb([(0.8, 0.5), (0.94, 0.42)], 0.05)
    d.shine([(0.3, 0.3), (0.4, 0.2)])


def _mage(d, a):
    d.line([(0.14, 0.96), (0.16, 0.24)], d.o, d.p * 2.6)
    d.line([(0.14, 0.96), (0.16, 0.24)], WOOD[0], d.p * 1.2)
    d.curve([(0.16, 0.24), (0.06, 0.16), (0.14, 0.06), (0.24, 0.14), (0.18, 0.2)], "#ffffff", d.p * 1.4, 0.9)
    d.blob([(0.5, 0.4), (0.74, 0.56), (0.86, 0.96), (0.14, 0.96), (0.26, 0.56)], d.paint("robe", (d.top, d.dark)))
    for y in (0.7, 0.82):
        d.curve([(0.3, y), (0.5, y - 0.04), (0.72, y)], "#ffffff", d.p * 0.8, 0.55)
    d.circle(0.5, 0.36, 0.16, d.paint("skin", ("#fff0dc", "#f0c8a0")))
    d.body.append(element("path", d=f"M{d.xy(0.3, 0.3)}Q{d.xy(0.5, -0.08)} {d.xy(0.86, 0.02)}Q{d.xy(0.62, 0.08)} "
                                     f"{d.xy(0.7, 0.3)}Z", fill="url(#body)", stroke=d.o, stroke_width=d.p))
    d.curve([(0.86, 0.02), (0.94, 0.06), (0.92, 0.14), (0.86, 0.12)], width=d.p)
    d.eyes(0.5, 0.36, 0.07, 0.03)
    d.blob([(0.38, 0.44), (0.5, 0.62), (0.62, 0.44), (0.5, 0.48)], "#ffffff", d.p * 0.7)
    d.limb([(0.32, 0.56), (0.18, 0.52)], 0.05, d.mid)
    d.shine([(0.36, 0.24), (0.46, 0.14)])


def _monkey(d, a):
    d.curve([(0.72, 0.78), (0.92, 0.7), (0.94, 0.5), (0.82, 0.46), (0.84, 0.58)], d.o, d.p * 3.4)
    d.curve([(0.72, 0.78), (0.92, 0.7), (0.94, 0.5), (0.82, 0.46), (0.84, 0.58)], d.mid, d.p * 1.6)
    d.line([(0.5, 0.12), (0.5, 0.02)], width=d.p)
    d.ellipse(0.5, 0.02, 0.22, 0.03, d.paint("prop", ("#ff8fa0", "#e8375a")), d.p * 0.7)
    d.limb([(0.4, 0.76), (0.34, 0.94)], 0.06)
    d.limb([(0.6, 0.76), (0.66, 0.94)], 0.06)
    d.blob([(0.5, 0.54), (0.68, 0.62), (0.64, 0.84), (0.36, 0.84), (0.32, 0.62)])
    d.limb([(0.36, 0.62), (0.2, 0.56), (0.12, 0.4)], 0.05)
    for side in (-1, 1):
        d.circle(0.5 + side * 0.24, 0.32, 0.09)
        d.circle(0.5 + side * 0.24, 0.32, 0.05, "#f0c8a0", 0)
    d.circle(0.5, 0.32, 0.2)
    d.blob([(0.36, 0.3), (0.5, 0.24), (0.64, 0.3), (0.62, 0.46), (0.5, 0.5), (0.38, 0.46)],
           d.paint("face", ("#fff0dc", "#f0c8a0")), d.p * 0.7)
    d.eyes(0.5, 0.33, 0.07, 0.03)
    d.mouth(0.5, 0.43, 0.1, teeth=2)
    d.shine([(0.38, 0.18), (0.46, 0.14)])


def _bomb(d, a):
    d.ellipse(0.36, 0.95, 0.09, 0.04, "#ff8a3a")
    d.ellipse(0.64, 0.95, 0.09, 0.04, "#ff8a3a")
    d.curve([(0.66, 0.22), (0.74, 0.1), (0.86, 0.08)], d.o, d.p * 1.8)
    d.curve([(0.66, 0.22), (0.74, 0.1), (0.86, 0.08)], "#d8c8b0", d.p * 0.8)
    for i in range(6):
        ang = math.radians(i * 60)
        d.line([(0.88, 0.07), (0.88 + 0.07 * math.cos(ang), 0.07 + 0.07 * math.sin(ang))], "#ffd84a", d.p * 0.9)
    d.circle(0.88, 0.07, 0.03, "#fff8c0", 0)
    d.blob([(0.6, 0.18), (0.72, 0.22), (0.72, 0.3), (0.6, 0.28)], d.paint("metal", METAL), d.p * 0.7)
    d.circle(0.5, 0.58, 0.36)
    d.eyes(0.44, 0.54, 0.12, 0.06)
    d.mouth(0.44, 0.74, 0.18)
    d.shine([(0.26, 0.46), (0.34, 0.32), (0.46, 0.26)])


def _wheel(d, a):
    d.spikes((0.5, 0.5), (0.38, 0.38), 0, 360, 12, 0.1, METAL)
    d.circle(0.5, 0.5, 0.4)
    d.circle(0.5, 0.5, 0.3, d.paint("rim", (d.mid, d.dark)), d.p * 0.8)
    for i in range(6):
        ang = math.radians(i * 60 + 30)
        d.limb([(0.5 + 0.2 * math.cos(ang), 0.5 + 0.2 * math.sin(ang)),
                (0.5 + 0.3 * math.cos(ang), 0.5 + 0.3 * math.sin(ang))], 0.04, METAL[1])
    d.circle(0.5, 0.5, 0.2, d.paint("hub", METAL))
    d.face(0.5, 0.46, 0.3)
    d.shine([(0.2, 0.36), (0.3, 0.22), (0.42, 0.15)])


def _drake(d, a):
    # Two bat wings spread up behind the back, a spiked tail, a long-snouted head turned towards the hero.
    d.wing((0.6, 0.46), 0.36, 0.3, side=1, fill=d.paint("farwing", (d.mid, d.dark)), ribs=2)
    d.wing((0.54, 0.42), 0.44, 0.4, side=1, ribs=3)
    d.blob([(0.7, 0.76), (0.9, 0.7), (1.0, 0.56), (0.96, 0.84), (0.76, 0.9)], d.mid)
    d.poly([(0.97, 0.56), (1.0, 0.46), (0.92, 0.54)], d.paint("spike", HORN), d.p * 0.7)
    d.ellipse(0.4, 0.94, 0.1, 0.04, d.dark)
    d.ellipse(0.66, 0.94, 0.1, 0.04, d.dark)
    d.blob([(0.5, 0.4), (0.78, 0.54), (0.76, 0.86), (0.5, 0.92), (0.28, 0.84), (0.28, 0.52)])
    d.belly(0.5, 0.72, 0.14, 0.14)
    for i in range(4):
        d.line([(0.4, 0.6 + i * 0.07), (0.58, 0.6 + i * 0.07)], "#ffffff", d.p * 0.6, 0.4)
    d.limb([(0.34, 0.6), (0.22, 0.66), (0.18, 0.58)], 0.06)
    for k in range(3):
        d.poly([(0.3 + k * 0.1, 0.42 - k * 0.01), (0.34 + k * 0.1, 0.32), (0.38 + k * 0.1, 0.42)],
               d.paint("spike", HORN), d.p * 0.6)
    for side in (-1, 1):
        d.horn((0.38 + side * 0.06, 0.16), (0.5 + side * 0.06, 0.02), 0.03)
    d.blob([(0.38, 0.1), (0.52, 0.18), (0.5, 0.38), (0.3, 0.44), (0.04, 0.4), (0.04, 0.28), (0.18, 0.2)])
    d.circle(0.08, 0.31, 0.012, "#3a2340", 0)
    d.eyes(0.34, 0.24, 0.06, 0.028, iris="#ffd84a")
    d.mouth(0.16, 0.38, 0.16, fangs=True)
    d.shine([(0.22, 0.18), (0.36, 0.13)])


def _boulder(d, a):
    d.blob([(0.5, 0.96), (0.1, 0.86), (0.04, 0.56), (0.18, 0.3)], d.dark, 0, opacity=0)
    d.limb([(0.2, 0.5), (0.06, 0.62), (0.08, 0.82)], 0.12)
    d.limb([(0.8, 0.5), (0.94, 0.62), (0.92, 0.82)], 0.12)
    d.circle(0.08, 0.84, 0.07, d.dark)
    d.circle(0.92, 0.84, 0.07, d.dark)
    d.poly([(0.22, 0.22), (0.5, 0.1), (0.8, 0.2), (0.9, 0.5), (0.8, 0.88), (0.5, 0.96), (0.2, 0.88), (0.1, 0.5)])
    d.poly([(0.22, 0.22), (0.5, 0.1), (0.8, 0.2), (0.62, 0.28), (0.36, 0.3)], d.top, d.p * 0.7)
    for pts in (((0.2, 0.4), (0.3, 0.52), (0.24, 0.7)), ((0.8, 0.36), (0.72, 0.5), (0.82, 0.64)),
                ((0.42, 0.84), (0.5, 0.76), (0.6, 0.86))):
        d.line(pts, a or EMBER, d.p * 1.4)
    d.eyes(0.5, 0.46, 0.13, 0.06, glow=True, iris=a)
    d.mouth(0.5, 0.64, 0.22, teeth=4)
    d.shine([(0.3, 0.24), (0.5, 0.16)])


def _titan(d, a):
    d.ellipse(0.36, 0.95, 0.12, 0.04, d.dark)
    d.ellipse(0.64, 0.95, 0.12, 0.04, d.dark)
    d.limb([(0.38, 0.8), (0.36, 0.94)], 0.1, d.dark)
    d.limb([(0.62, 0.8), (0.64, 0.94)], 0.1, d.dark)
    for side in (-1, 1):
        d.limb([(0.5 + side * 0.3, 0.36), (0.5 + side * 0.4, 0.56), (0.5 + side * 0.36, 0.74)], 0.12)
        d.circle(0.5 + side * 0.36, 0.76, 0.08, d.paint("metal", METAL))
    d.blob([(0.5, 0.3), (0.8, 0.34), (0.7, 0.82), (0.3, 0.82), (0.2, 0.34)])
    for side in (-1, 1):
        d.blob([(0.5 + side * 0.14, 0.3), (0.5 + side * 0.36, 0.24), (0.5 + side * 0.44, 0.36),
                (0.5 + side * 0.3, 0.44)], d.paint("metal", METAL))
    d.circle(0.5, 0.56, 0.07, d.paint("core", ("#fff3a0", a or "#8fd8ff")), d.p * 0.8)
    d.blob([(0.5, 0.06), (0.64, 0.12), (0.64, 0.3), (0.5, 0.34), (0.36, 0.3), (0.36, 0.12)], d.paint("metal", METAL))
    d.blob([(0.4, 0.18), (0.6, 0.18), (0.6, 0.24), (0.4, 0.24)], "#3a2340", d.p * 0.6)
    d.eyes(0.5, 0.21, 0.05, 0.025, glow=True, angry=False, iris=a)
    d.poly([(0.46, 0.06), (0.5, -0.02), (0.54, 0.06)], a or "#e8375a", d.p * 0.7)
    d.shine([(0.4, 0.1), (0.5, 0.08)])


def _zeus(d, a):
    d.blob([(0.12, 0.8), (0.2, 0.66), (0.36, 0.7), (0.5, 0.62), (0.66, 0.7), (0.82, 0.64), (0.92, 0.8),
            (0.76, 0.94), (0.5, 0.9), (0.26, 0.94)], d.paint("cloud", ("#ffffff", "#c8d4ec")))
    d.blob([(0.5, 0.36), (0.74, 0.44), (0.72, 0.74), (0.5, 0.8), (0.28, 0.74), (0.26, 0.44)])
    d.limb([(0.3, 0.46), (0.16, 0.36), (0.12, 0.22)], 0.07, "#fff0dc")
    d.poly([(0.14, 0.24), (0.04, 0.0), (0.16, 0.06), (0.12, -0.04), (0.26, 0.16), (0.16, 0.12), (0.2, 0.24)],
           d.paint("bolt", ("#fff8c0", "#ffc030")), d.p * 0.8)
    d.circle(0.5, 0.3, 0.14, d.paint("skin", ("#fff0dc", "#f0c8a0")))
    d.blob([(0.36, 0.32), (0.5, 0.36), (0.64, 0.32), (0.62, 0.5), (0.5, 0.64), (0.38, 0.5)],
           d.paint("beard", ("#ffffff", "#d8dce8")), d.p * 0.8)
    d.eyes(0.5, 0.28, 0.06, 0.025)
    d.mouth(0.5, 0.38, 0.08, teeth=2)
    d.poly([(0.36, 0.2), (0.38, 0.08), (0.44, 0.14), (0.5, 0.04), (0.56, 0.14), (0.62, 0.08), (0.64, 0.2)],
           d.paint("gold", GOLD), d.p * 0.8)
    d.limb([(0.7, 0.46), (0.82, 0.56)], 0.07, "#fff0dc")
    d.shine([(0.42, 0.2), (0.5, 0.18)])


def _miner(d, a):
    d.line([(0.88, 0.9), (0.86, 0.2)], d.o, d.p * 3)
    d.line([(0.88, 0.9), (0.86, 0.2)], WOOD[0], d.p * 1.4)
    d.blob([(0.86, 0.2), (0.64, 0.12), (0.54, 0.18), (0.7, 0.2), (0.86, 0.26), (1.0, 0.26), (0.98, 0.2)],
           d.paint("metal", METAL))
    d.ellipse(0.36, 0.95, 0.12, 0.04, "#ffc0c8")
    d.ellipse(0.62, 0.95, 0.12, 0.04, "#ffc0c8")
    d.blob([(0.5, 0.3), (0.82, 0.44), (0.82, 0.86), (0.5, 0.94), (0.18, 0.86), (0.18, 0.44)])
    d.belly(0.5, 0.72, 0.2, 0.14)
    d.limb([(0.76, 0.56), (0.86, 0.5)], 0.08)
    for k in range(3):
        d.poly([(0.84 + k * 0.025, 0.48), (0.86 + k * 0.025, 0.42), (0.88 + k * 0.025, 0.48)], "#ffffff", d.p * 0.4)
    d.ellipse(0.5, 0.48, 0.14, 0.08, "#ffc0c8", d.p * 0.7)
    d.ellipse(0.5, 0.46, 0.05, 0.03, "#e8808e", 0)
    d.eyes(0.5, 0.38, 0.1, 0.025)
    d.mouth(0.5, 0.56, 0.1, fangs=True)
    d.blob([(0.26, 0.3), (0.5, 0.12), (0.74, 0.3)], d.paint("helmet", ("#ffe66b", "#e8a030")))
    d.line([(0.2, 0.3), (0.8, 0.3)], d.o, d.p * 2.4)
    d.line([(0.2, 0.3), (0.8, 0.3)], "#e8a030", d.p * 1.0)
    d.circle(0.5, 0.2, 0.05, "#fff8c0", d.p * 0.7)
    d.shine([(0.34, 0.24), (0.44, 0.17)])


def _beetle(d, a):
    for i in range(3):
        x = 0.3 + i * 0.2
        d.limb([(x, 0.7), (x - 0.08, 0.84), (x - 0.04, 0.96)], 0.035, "#3a2340")
    d.blob([(0.28, 0.36), (0.6, 0.26), (0.94, 0.44), (0.96, 0.72), (0.6, 0.84), (0.3, 0.76)])
    d.line([(0.62, 0.28), (0.62, 0.82)], width=d.p)
    for x, y in ((0.5, 0.46), (0.76, 0.42), (0.8, 0.64), (0.48, 0.66)):
        d.circle(x, y, 0.04, d.paint("gem", ("#fff3a0", a or "#ffd84a")), d.p * 0.6)
    d.blob([(0.14, 0.44), (0.3, 0.38), (0.36, 0.62), (0.2, 0.7), (0.06, 0.62)], d.paint("head", (d.mid, d.dark)))
    d.horn((0.18, 0.44), (0.0, 0.08), 0.05, HORN)
    d.horn((0.26, 0.4), (0.24, 0.18), 0.03, HORN)
    d.limb([(0.12, 0.58), (0.04, 0.28)], 0.01, d.o)
    d.eyes(0.2, 0.54, 0.06, 0.028, glow=True, iris=a)
    d.shine([(0.42, 0.34), (0.6, 0.3), (0.76, 0.34)])


def _golem(d, a):
    stone = d.paint("body", (d.top, d.bottom))
    d.poly([(0.3, 0.72), (0.44, 0.72), (0.44, 0.96), (0.28, 0.96)], stone)
    d.poly([(0.56, 0.72), (0.7, 0.72), (0.72, 0.96), (0.56, 0.96)], stone)
    for side in (-1, 1):
        x = 0.5 + side * 0.36
        d.poly([(x - 0.1, 0.34), (x + 0.1, 0.34), (x + 0.12, 0.62), (x - 0.12, 0.62)], stone)
        d.poly([(x - 0.12, 0.62), (x + 0.12, 0.62), (x + 0.1, 0.82), (x - 0.1, 0.82)], stone)
    d.poly([(0.24, 0.3), (0.76, 0.3), (0.72, 0.76), (0.28, 0.76)], stone)
    d.poly([(0.34, 0.06), (0.66, 0.06), (0.68, 0.32), (0.32, 0.32)], stone)
    d.poly([(0.5, 0.42), (0.58, 0.52), (0.5, 0.62), (0.42, 0.52)], a or "#8ff0dc", d.p * 0.7)
    d.eyes(0.5, 0.19, 0.08, 0.035, glow=True, iris=a or "#8ff0dc")
    d.line([(0.4, 0.27), (0.6, 0.27)], width=d.p)
    for pts in (((0.3, 0.4), (0.36, 0.5)), ((0.64, 0.64), (0.7, 0.56)), ((0.36, 0.1), (0.42, 0.14))):
        d.line(pts, d.dark, d.p * 0.7)
    d.shine([(0.36, 0.1), (0.5, 0.09)])


def _hydra(d, a):
    d.ellipse(0.34, 0.95, 0.1, 0.04, d.dark)
    d.ellipse(0.66, 0.95, 0.1, 0.04, d.dark)
    d.blob([(0.8, 0.8), (0.96, 0.76), (1.0, 0.62), (0.96, 0.9)], d.mid)
    for (bx, by), (hx, hy), s in (((0.62, 0.6), (0.8, 0.2), 0.16), ((0.38, 0.6), (0.2, 0.22), 0.16),
                                  ((0.5, 0.56), (0.48, 0.1), 0.19)):
        d.limb([(bx, by), ((bx + hx) / 2 + 0.04, (by + hy) / 2), (hx, hy + s * 0.5)], 0.09)
        d.blob([(hx - s * 0.5, hy), (hx, hy - s * 0.5), (hx + s * 0.5, hy), (hx + s * 0.2, hy + s * 0.6),
                (hx - s * 0.7, hy + s * 0.4)])
        d.horn((hx + s * 0.1, hy - s * 0.3), (hx + s * 0.5, hy - s * 0.8), 0.018)
        d.eyes(hx - s * 0.05, hy - s * 0.02, s * 0.2, s * 0.1, iris="#ffd84a")
        d.mouth(hx - s * 0.2, hy + s * 0.34, s * 0.4, fangs=True)
    d.blob([(0.5, 0.52), (0.8, 0.62), (0.8, 0.86), (0.5, 0.94), (0.2, 0.86), (0.2, 0.62)])
    d.belly(0.5, 0.78, 0.18, 0.1)
    d.shine([(0.3, 0.6), (0.44, 0.55)])


def _king(d, a):
    d.blob([(0.5, 0.3), (0.86, 0.5), (0.96, 0.96), (0.04, 0.96), (0.14, 0.5)], d.paint("cape", ("#e8375a", "#8a1a3a")))
    d.line([(0.1, 0.96), (0.14, 0.24)], d.o, d.p * 2.6)
    d.line([(0.1, 0.96), (0.14, 0.24)], GOLD[1], d.p * 1.2)
    d.circle(0.14, 0.2, 0.06, d.paint("gem", ("#ff9fd0", "#c05aa0")))
    d.blob([(0.5, 0.36), (0.76, 0.5), (0.74, 0.86), (0.5, 0.92), (0.26, 0.86), (0.26, 0.5)])
    d.line([(0.26, 0.7), (0.74, 0.7)], d.o, d.p * 2.8)
    d.line([(0.26, 0.7), (0.74, 0.7)], "#6a3a2a", d.p * 1.4)
    d.limb([(0.3, 0.54), (0.16, 0.5)], 0.07)
    d.circle(0.5, 0.3, 0.17, d.paint("skin", ("#fff0dc", "#f0c8a0")))
    d.blob([(0.34, 0.34), (0.5, 0.38), (0.66, 0.34), (0.64, 0.52), (0.5, 0.6), (0.36, 0.52)],
           d.paint("beard", ("#a4653c", "#5e3a24")), d.p * 0.8)
    d.eyes(0.5, 0.28, 0.07, 0.028)
    d.mouth(0.5, 0.4, 0.08, teeth=2)
    d.poly([(0.34, 0.18), (0.34, 0.04), (0.42, 0.12), (0.5, 0.0), (0.58, 0.12), (0.66, 0.04), (0.66, 0.18)],
           d.paint("gold", GOLD), d.p * 0.8)
    d.circle(0.5, 0.13, 0.025, "#e8375a", d.p * 0.5)
    d.shine([(0.4, 0.2), (0.5, 0.18)])


FORMS = {"knight": _knight, "lancer": _lancer, "hedgehog": _hedgehog, "slime": _slime, "ape": _ape, "deer": _deer,
         "octopus": _octopus, "shark": _shark, "frog": _frog, "flame_knight": _flame_knight, "boar": _boar,
         "rock": _rock, "wolf": _wolf, "serpent": _serpent, "sprite": _sprite, "bull": _bull, "witch": _witch,
         "drill": _drill, "roller": _roller, "spanner": _spanner, "doll": _doll, "bear": _bear, "flower": _flower,
         "mud": _mud, "ghost": _ghost, "mage": _mage, "monkey": _monkey, "bomb": _bomb, "wheel": _wheel,
         "drake": _drake, "boulder": _boulder, "titan": _titan, "zeus": _zeus, "miner": _miner, "beetle": _beetle,
         "golem": _golem, "hydra": _hydra, "king": _king}


def creature(params, palette):
    """The creature of `form` in `colour` [top, bottom], with an optional `accent` colour."""
    w, h = (int(v) for v in params.get("size", (150, 150)))
    pen = Pen(w, h, params.get("colour", ["#ff8fa0", "#e8375a"]), palette)
    FORMS[params["form"]](pen, params.get("accent"))
    return pen.drawing()
