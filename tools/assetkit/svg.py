"""Small helpers for writing SVG text: documents, gradients and number formatting."""
from xml.sax.saxutils import quoteattr


def num(value):
    """A number as SVG wants it: no trailing zeros, at most two decimals."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text in ("-0", "") else text


def attrs(**values):
    parts = []
    for key, value in values.items():
        if value is None:
            continue
        if isinstance(value, float):
            value = num(value)
        parts.append(f"{key.rstrip('_').replace('_', '-')}={quoteattr(str(value))}")
    return " ".join(parts)


def element(tag, body="", **values):
    if body:
        return f"<{tag} {attrs(**values)}>{body}</{tag}>"
    return f"<{tag} {attrs(**values)}/>"


def linear(ident, stops, x2=0, y2=1):
    """A vertical (by default) gradient; `stops` is [(offset, colour)] or [(offset, colour, opacity)]."""
    return element("linearGradient", "".join(_stop(*stop) for stop in stops), id=ident, x2=x2, y2=y2)


def radial(ident, stops, cx=0.5, cy=0.5, r=0.5):
    return element("radialGradient", "".join(_stop(*stop) for stop in stops), id=ident, cx=cx, cy=cy, r=r)


def _stop(offset, colour, opacity=None):
    return element("stop", offset=float(offset), stop_color=colour, stop_opacity=opacity)


def document(width, height, body, defs=""):
    head = (f'<svg xmlns="http://www.w3.org/2000/svg" width="{num(width)}" height="{num(height)}" '
            f'viewBox="0 0 {num(width)} {num(height)}" stroke-linejoin="round" stroke-linecap="round" '
            f'font-family="NanumSquareRound" font-weight="bold">')
    return f"{head}<defs>{defs}</defs>{body}</svg>\n"


def rounded_rect_path(x, y, w, h, r, top=True, bottom=True):
    """A rectangle path whose top and/or bottom corners are rounded by `r`."""
    rt = r if top else 0
    rb = r if bottom else 0
    return (f"M{num(x + rt)} {num(y)}H{num(x + w - rt)}" + (f"A{num(rt)} {num(rt)} 0 0 1 {num(x + w)} {num(y + rt)}"
                                                              if rt else "") +
            f"V{num(y + h - rb)}" + (f"A{num(rb)} {num(rb)} 0 0 1 {num(x + w - rb)} {num(y + h)}" if rb else "") +
            f"H{num(x + rb)}" + (f"A{num(rb)} {num(rb)} 0 0 1 {num(x)} {num(y + h - rb)}" if rb else "") +
            f"V{num(y + rt)}" + (f"A{num(rt)} {num(rt)} 0 0 1 {num(x + rt)} {num(y)}" if rt else "") + "Z")
