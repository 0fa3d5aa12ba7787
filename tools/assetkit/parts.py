"""Part drawings of the characters: SVG symbols that a palette colours in, placed on sheets or in poses.

A part file is an SVG document of <symbol> elements. Each symbol's viewBox is the picture (its origin at 0 0) and its
data-pivot attribute the point that sits on the bone. Fills and strokes that read url(#name) are paints: the palette
of whoever wears the part gives them their colours, so one drawing serves every hero.
"""
import colorsys
import re
import xml.etree.ElementTree as ElementTree
from dataclasses import dataclass

from .errors import BuildError
from .svg import linear, num, radial

SVG_NS = "http://www.w3.org/2000/svg"
ElementTree.register_namespace("", SVG_NS)
PAINT = re.compile(r"url\(#([a-z0-9_-]+)\)")
# Presentation attributes of a part file's root that its symbols inherit.
INHERITED = ("stroke", "stroke-width", "stroke-linejoin", "stroke-linecap", "fill")


@dataclass
class Part:
    name: str
    width: float
    height: float
    pivot: tuple
    body: str  # SVG markup in the picture's own coordinates, paints still unresolved

    def markup(self, prefix):
        """The body with its paints renamed to the gradients of `prefix`."""
        return PAINT.sub(lambda m: f"url(#{prefix}{m.group(1)})", self.body)

    def paints(self):
        return set(PAINT.findall(self.body))


def load_parts(paths):
    """All symbols of the part files, by name. Fails on a malformed file, a symbol without a viewBox or pivot, and
    a name defined twice."""
    parts = {}
    for path in paths:
        try:
            root = ElementTree.fromstring(path.read_text(encoding="utf-8"))
        except ElementTree.ParseError as error:
            raise BuildError(path, f"not well-formed SVG ({error})") from None
        inherited = " ".join(f'{key}="{root.get(key)}"' for key in INHERITED if root.get(key) is not None)
        for symbol in root.iter(f"{{{SVG_NS}}}symbol"):
            name = symbol.get("id")
            try:
                x0, y0, w, h = (float(v) for v in symbol.get("viewBox").split())
                px, py = (float(v) for v in symbol.get("data-pivot").split())
            except (AttributeError, ValueError):
                raise BuildError(path, f"symbol {name}: needs viewBox=\"0 0 w h\" and data-pivot=\"x y\"") from None
            if (x0, y0) != (0, 0):
                raise BuildError(path, f"symbol {name}: the viewBox must start at 0 0")
            if name in parts:
                raise BuildError(path, f"symbol {name} is defined twice")
            inner = "".join(ElementTree.tostring(child, encoding="unicode") for child in symbol)
            inner = inner.replace(f' xmlns="{SVG_NS}"', "")
            parts[name] = Part(name, w, h, (px, py), f"<g {inherited}>{inner}</g>")
    return parts


def _rgb(colour):
    colour = colour.lstrip("#")
    if len(colour) != 6:
        raise ValueError(f"not a colour: #{colour}")
    return tuple(int(colour[i:i + 2], 16) / 255 for i in (0, 2, 4))


def _hex(rgb):
    return "#" + "".join(f"{round(max(0.0, min(1.0, c)) * 255):02x}" for c in rgb)


def shift(colour, light=0.0, saturation=0.0):
    """The colour made lighter (light > 0) or darker, and more or less saturated, in HLS."""
    h, l, s = colorsys.rgb_to_hls(*_rgb(colour))
    l = l + (1 - l) * light if light > 0 else l * (1 + light)
    return _hex(colorsys.hls_to_rgb(h, max(0, min(1, l)), max(0, min(1, s + saturation))))


def paint_defs(prefix, colours, used):
    """Gradient definitions of the paints in `used`. Each base colour c gives the paint c (a soft top-to-bottom
    gradient), c-shade (the darker side) and c-shine (the highlight); "glow" is a radial fade of its colour."""
    defs = []
    for paint in sorted(used):
        base, _, variant = paint.partition("-")
        if base not in colours:
            raise KeyError(f"no colour {base!r} for the paint {paint}")
        colour = colours[base]
        ident = prefix + paint
        if base == "glow":
            defs.append(radial(ident, [(0, colour, 0.85), (0.55, colour, 0.35), (1, colour, 0)]))
        elif variant == "shade":
            defs.append(linear(ident, [(0, shift(colour, -0.32))]))
        elif variant == "shine":
            defs.append(linear(ident, [(0, shift(colour, 0.6))]))
        elif variant:
            raise KeyError(f"no paint variant {variant!r} (in {paint})")
        else:
            defs.append(linear(ident, [(0, shift(colour, 0.2, 0.05)), (1, shift(colour, -0.1))]))
    return "".join(defs)


def placed(part, prefix, x, y, scale_x=1.0, scale_y=1.0):
    """The part drawn into the box at (x, y) of its scaled size, clipped to it."""
    return (f'<svg x="{num(x)}" y="{num(y)}" width="{num(part.width * scale_x)}" '
            f'height="{num(part.height * scale_y)}" viewBox="0 0 {num(part.width)} {num(part.height)}" '
            f'preserveAspectRatio="none">{part.markup(prefix)}</svg>')
