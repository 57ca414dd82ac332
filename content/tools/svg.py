"""A small SVG writer: pictures are built as element strings and rasterised by rsvg-convert."""

import math
import re
import subprocess


def fmt(v):
    if isinstance(v, float):
        s = f"{v:.2f}".rstrip("0").rstrip(".")
        return "0" if s in ("-0", "") else s
    return str(v)


def attrs(**kw):
    out = []
    for k, v in kw.items():
        if v is None:
            continue
        k = k.rstrip("_").replace("_", "-")
        out.append(f'{k}="{fmt(v)}"')
    return " ".join(out)


def el(tag, children=None, **kw):
    a = attrs(**kw)
    head = f"<{tag} {a}" if a else f"<{tag}"
    if children is None:
        return head + "/>"
    if isinstance(children, (list, tuple)):
        children = "".join(children)
    return f"{head}>{children}</{tag}>"


def g(children, transform=None, **kw):
    return el("g", list(children), transform=transform, **kw)


def circle(cx, cy, r, **kw):
    return el("circle", cx=cx, cy=cy, r=r, **kw)


def ellipse(cx, cy, rx, ry, **kw):
    return el("ellipse", cx=cx, cy=cy, rx=rx, ry=ry, **kw)


def rect(x, y, w, h, r=0, **kw):
    return el("rect", x=x, y=y, width=w, height=h, rx=r if r else None, **kw)


def path(d, **kw):
    return el("path", d=d, **kw)


def polygon(points, **kw):
    return el("polygon", points=" ".join(f"{fmt(x)},{fmt(y)}" for x, y in points), **kw)


def polyline(points, **kw):
    return el("polyline", points=" ".join(f"{fmt(x)},{fmt(y)}" for x, y in points), **kw)


def line(x1, y1, x2, y2, **kw):
    return el("line", x1=x1, y1=y1, x2=x2, y2=y2, **kw)


def escape(text):
    return text.replace("&", "&amp;").replace("<", "&lt;").replace(">", "&gt;")


def text(x, y, s, size, family="Leckerli One", anchor="middle", **kw):
    return el("text", escape(s), x=x, y=y, font_family=family, font_size=size, text_anchor=anchor, **kw)


def polar(cx, cy, r, deg):
    """Point at a compass angle: 0 is straight up, positive turns clockwise (y grows downwards)."""
    a = math.radians(deg)
    return cx + r * math.sin(a), cy - r * math.cos(a)


def ring_sector(cx, cy, r_in, r_out, a0, a1):
    """Path of a ring piece from compass angle a0 clockwise to a1 (degrees)."""
    sweep = (a1 - a0) % 360 or 360
    large = 1 if sweep > 180 else 0
    p0 = polar(cx, cy, r_out, a0)
    p1 = polar(cx, cy, r_out, a0 + sweep)
    if r_in <= 0:
        return (f"M{fmt(cx)},{fmt(cy)} L{fmt(p0[0])},{fmt(p0[1])} "
                f"A{fmt(r_out)},{fmt(r_out)} 0 {large} 1 {fmt(p1[0])},{fmt(p1[1])} Z")
    q1 = polar(cx, cy, r_in, a0 + sweep)
    q0 = polar(cx, cy, r_in, a0)
    return (f"M{fmt(p0[0])},{fmt(p0[1])} A{fmt(r_out)},{fmt(r_out)} 0 {large} 1 {fmt(p1[0])},{fmt(p1[1])} "
            f"L{fmt(q1[0])},{fmt(q1[1])} A{fmt(r_in)},{fmt(r_in)} 0 {large} 0 {fmt(q0[0])},{fmt(q0[1])} Z")


def star_points(cx, cy, r_out, r_in, n=5, rot=0.0):
    pts = []
    for i in range(2 * n):
        r = r_out if i % 2 == 0 else r_in
        pts.append(polar(cx, cy, r, rot + i * 180.0 / n))
    return pts


def smooth_closed(points, tension=1.0):
    """A closed Catmull-Rom curve through the points, as cubic Bezier path data."""
    n = len(points)
    d = [f"M{fmt(points[0][0])},{fmt(points[0][1])}"]
    for i in range(n):
        p0, p1, p2, p3 = points[i - 1], points[i], points[(i + 1) % n], points[(i + 2) % n]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append(f"C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} {fmt(p2[0])},{fmt(p2[1])}")
    return " ".join(d) + " Z"


def smooth_open(points, tension=1.0):
    n = len(points)
    d = [f"M{fmt(points[0][0])},{fmt(points[0][1])}"]
    for i in range(n - 1):
        p0 = points[max(i - 1, 0)]
        p1, p2 = points[i], points[i + 1]
        p3 = points[min(i + 2, n - 1)]
        c1 = (p1[0] + (p2[0] - p0[0]) * tension / 6, p1[1] + (p2[1] - p0[1]) * tension / 6)
        c2 = (p2[0] - (p3[0] - p1[0]) * tension / 6, p2[1] - (p3[1] - p1[1]) * tension / 6)
        d.append(f"C{fmt(c1[0])},{fmt(c1[1])} {fmt(c2[0])},{fmt(c2[1])} {fmt(p2[0])},{fmt(p2[1])}")
    return " ".join(d)


def scallop(points, bulge=0.5):
    """Closed outline whose edges between consecutive points bulge outwards as round bumps (clouds, beards).
    Points go clockwise on screen; each edge gets a quadratic bump of bulge x its length."""
    n = len(points)
    d = [f"M{fmt(points[0][0])},{fmt(points[0][1])}"]
    for i in range(n):
        (x0, y0), (x1, y1) = points[i], points[(i + 1) % n]
        mx, my = (x0 + x1) / 2, (y0 + y1) / 2
        dx, dy = x1 - x0, y1 - y0
        # outward normal of a clockwise (screen) outline
        nx, ny = dy, -dx
        cx, cy = mx - nx * bulge, my - ny * bulge
        d.append(f"Q{fmt(cx)},{fmt(cy)} {fmt(x1)},{fmt(y1)}")
    return " ".join(d) + " Z"


class Svg:
    """One picture: size in pixels (= design units), gradient and filter definitions, body elements."""

    def __init__(self, width, height):
        self.width = width
        self.height = height
        self.defs = []
        self.body = []
        self._ids = 0

    def new_id(self, prefix):
        self._ids += 1
        return f"{prefix}{self._ids}"

    def add(self, *elements):
        for e in elements:
            if isinstance(e, (list, tuple)):
                self.body.extend(e)
            else:
                self.body.append(e)

    def linear(self, stops, x1=0, y1=0, x2=0, y2=1, units=None):
        gid = self.new_id("lg")
        st = "".join(stop(o, c) for o, c in stops)
        self.defs.append(el("linearGradient", st, id=gid, x1=x1, y1=y1, x2=x2, y2=y2, gradientUnits=units))
        return f"url(#{gid})"

    def radial(self, stops, cx=0.5, cy=0.5, r=0.5, fx=None, fy=None, units=None):
        gid = self.new_id("rg")
        st = "".join(stop(o, c) for o, c in stops)
        self.defs.append(el("radialGradient", st, id=gid, cx=cx, cy=cy, r=r, fx=fx, fy=fy, gradientUnits=units))
        return f"url(#{gid})"

    def blur(self, deviation):
        fid = self.new_id("bl")
        self.defs.append(el("filter", el("feGaussianBlur", stdDeviation=deviation), id=fid,
                            x="-50%", y="-50%", width="200%", height="200%"))
        return f"url(#{fid})"

    def clip(self, *elements):
        cid = self.new_id("cp")
        self.defs.append(el("clipPath", list(elements), id=cid))
        return f"url(#{cid})"

    def mask(self, *elements):
        mid = self.new_id("mk")
        self.defs.append(el("mask", list(elements), id=mid, maskUnits="userSpaceOnUse",
                            x=0, y=0, width=self.width, height=self.height))
        return f"url(#{mid})"

    def symbol(self, *elements):
        sid = self.new_id("sy")
        self.defs.append(el("g", list(elements), id=sid))
        return sid

    def use(self, sid, transform=None, **kw):
        a = attrs(transform=transform, **kw)
        return f'<use xlink:href="#{sid}" {a}/>'.replace(" />", "/>")

    def embed(self, other, transform):
        """Draws another picture inside this one; its definitions are renamed so they cannot clash."""
        prefix = self.new_id("e")
        def rename(text):
            return re.sub(r'(id="|url\(#|href="#)(lg|rg|bl|cp|mk|sy|e)(\d+)', rf"\g<1>{prefix}\g<2>\g<3>", text)
        self.defs.extend(rename(d) for d in other.defs)
        return g([rename(b) for b in other.body], transform=transform)

    def render(self):
        return (f'<svg xmlns="http://www.w3.org/2000/svg" xmlns:xlink="http://www.w3.org/1999/xlink" width="{self.width}" height="{self.height}" '
                f'viewBox="0 0 {self.width} {self.height}">'
                + el("defs", self.defs) + "".join(self.body) + "</svg>\n")


def stop(offset, colour):
    if isinstance(colour, tuple):
        c, a = colour
        return el("stop", offset=offset, stop_color=c, stop_opacity=a)
    return el("stop", offset=offset, stop_color=colour)


def rasterise(svg_text, svg_path, png_path):
    with open(svg_path, "w", encoding="utf-8") as f:
        f.write(svg_text)
    subprocess.run(["rsvg-convert", "--format=png", "-o", png_path, svg_path], check=True)
