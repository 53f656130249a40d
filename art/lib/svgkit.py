"""Small helpers for writing the game's SVG sprites.

Every sprite is flat vector art: a base colour, one darker band on the
lower right and a light shine on the upper left (light comes from the top
left), closed by a dark outline of the same colour everywhere.
"""
import math

OUTLINE = "#1d1537"

# The shared palette; sprites pick from here so the set stays coherent.
PAL = {
    "yellow": "#ffd23f", "gold": "#ffb627", "orange": "#ff8c2b",
    "red": "#ff4d5e", "pink": "#ff7eb6", "magenta": "#e94fd0",
    "violet": "#9b5de5", "blue": "#4361ee", "sky": "#4cc9f0",
    "mint": "#3ee8b5", "green": "#5dd55d", "lime": "#b5e61d",
    "white": "#f7f4ff", "snow": "#e8f1ff", "steel": "#9aa7c7",
    "iron": "#5c6784", "dark": "#2b2550", "brown": "#a0623a",
    "wood": "#c98a4b", "night": "#0b1033", "ink": OUTLINE,
}


def _hex(c):
    c = c.lstrip("#")
    return tuple(int(c[i:i + 2], 16) for i in (0, 2, 4))


def _fmt(rgb):
    return "#%02x%02x%02x" % tuple(max(0, min(255, int(round(v)))) for v in rgb)


def mix(a, b, t):
    """Colour a blended towards b by t (0..1)."""
    ra, rb = _hex(a), _hex(b)
    return _fmt([x + (y - x) * t for x, y in zip(ra, rb)])


def darker(c, t=0.25):
    # Shade towards the outline's indigo, not black, so shadows stay colourful.
    return mix(c, "#2a1850", t)


def lighter(c, t=0.45):
    return mix(c, "#ffffff", t)


def num(v):
    s = ("%.2f" % v).rstrip("0").rstrip(".")
    return "0" if s in ("-0", "") else s


class Svg:
    """One SVG document; ids are unique within it."""

    def __init__(self, w, h, vb=None):
        self.w, self.h = w, h
        self.vb = vb or (0, 0, w, h)
        self.defs = []
        self.body = []
        self._n = 0

    def uid(self, p="i"):
        self._n += 1
        return "%s%d" % (p, self._n)

    def add(self, s):
        self.body.append(s)
        return self

    def text(self):
        vb = " ".join(num(v) for v in self.vb)
        return ('<svg xmlns="http://www.w3.org/2000/svg" '
                'xmlns:xlink="http://www.w3.org/1999/xlink" '
                f'width="{self.w}" height="{self.h}" viewBox="{vb}">'
                f'<defs>{"".join(self.defs)}</defs>{"".join(self.body)}</svg>')

    # -- paint servers -------------------------------------------------
    def lin(self, stops, x1=0, y1=0, x2=0, y2=1, units="objectBoundingBox"):
        return self._gradient("linearGradient", f'x1="{num(x1)}" y1="{num(y1)}" x2="{num(x2)}" y2="{num(y2)}"',
                              stops, units)

    def rad(self, stops, cx=0.5, cy=0.5, r=0.5, units="objectBoundingBox"):
        return self._gradient("radialGradient", f'cx="{num(cx)}" cy="{num(cy)}" r="{num(r)}"', stops, units)

    def _gradient(self, tag, geometry, stops, units):
        i = self.uid("g")
        st = "".join(f'<stop offset="{num(o)}" stop-color="{c}" stop-opacity="{num(a)}"/>'
                     for o, c, a in _stops(stops))
        self.defs.append(f'<{tag} id="{i}" gradientUnits="{units}" {geometry}>{st}</{tag}>')
        return f"url(#{i})"

    def blur(self, sd):
        i = self.uid("f")
        self.defs.append(f'<filter id="{i}" x="-50%" y="-50%" width="200%" height="200%">'
                         f'<feGaussianBlur stdDeviation="{num(sd)}"/></filter>')
        return f"url(#{i})"

    def clip(self, d):
        i = self.uid("c")
        self.defs.append(f'<clipPath id="{i}"><path d="{d}"/></clipPath>')
        return f"url(#{i})"

    # -- the house style -------------------------------------------------
    def toon(self, d, fill, sw=4, bbox=None, shade=None, shine=True, k=None,
             shine_op=0.75, extra="", stroke=OUTLINE):
        """A filled shape with the lower-right shade band, a shine and the outline.

        k is the shade band's width; extra is drawn inside the shape's clip
        (patterns, faces) before the outline.
        """
        shade = shade or darker(fill, 0.28)
        if bbox is None:
            bbox = path_bbox(d)
        x, y, w, h = bbox
        if k is None:
            k = max(1.5, 0.09 * min(w, h))
        c = self.clip(d)
        sh = ""
        if shine:
            rx, ry = 0.2 * w, 0.11 * h
            sx, sy = x + 0.32 * w, y + 0.24 * h
            sh = (f'<ellipse cx="{num(sx)}" cy="{num(sy)}" rx="{num(rx)}" ry="{num(ry)}" '
                  f'transform="rotate(-35 {num(sx)} {num(sy)})" fill="#ffffff" '
                  f'opacity="{num(shine_op)}"/>')
        out = (f'<g><path d="{d}" fill="{shade}"/>'
               f'<g clip-path="{c}"><path d="{d}" fill="{fill}" '
               f'transform="translate({num(-k)},{num(-k)})"/>{sh}{extra}</g>')
        if sw:
            out += (f'<path d="{d}" fill="none" stroke="{stroke}" stroke-width="{num(sw)}" '
                    f'stroke-linejoin="round" stroke-linecap="round"/>')
        return out + "</g>"

    def flat(self, d, fill, sw=0, stroke=OUTLINE, op=1):
        s = f'<path d="{d}" fill="{fill}"'
        if op != 1:
            s += f' opacity="{num(op)}"'
        if sw:
            s += f' stroke="{stroke}" stroke-width="{num(sw)}" stroke-linejoin="round" stroke-linecap="round"'
        return s + "/>"

    def line(self, pts, sw, color=OUTLINE, cap="round", op=1):
        d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in pts)
        return (f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{num(sw)}" '
                f'stroke-linecap="{cap}" stroke-linejoin="round" opacity="{num(op)}"/>')


def _stops(stops):
    out = []
    for s in stops:
        if len(s) == 2:
            out.append((s[0], s[1], 1))
        else:
            out.append(s)
    return out


# -- path builders -------------------------------------------------------

def circle(cx, cy, r):
    return (f"M{num(cx - r)},{num(cy)} a{num(r)},{num(r)} 0 1,0 {num(2 * r)},0 "
            f"a{num(r)},{num(r)} 0 1,0 {num(-2 * r)},0 Z")


def ellipse(cx, cy, rx, ry):
    return (f"M{num(cx - rx)},{num(cy)} a{num(rx)},{num(ry)} 0 1,0 {num(2 * rx)},0 "
            f"a{num(rx)},{num(ry)} 0 1,0 {num(-2 * rx)},0 Z")


def rrect(x, y, w, h, r):
    r = min(r, w / 2, h / 2)
    return (f"M{num(x + r)},{num(y)} H{num(x + w - r)} A{num(r)},{num(r)} 0 0 1 {num(x + w)},{num(y + r)} "
            f"V{num(y + h - r)} A{num(r)},{num(r)} 0 0 1 {num(x + w - r)},{num(y + h)} "
            f"H{num(x + r)} A{num(r)},{num(r)} 0 0 1 {num(x)},{num(y + h - r)} "
            f"V{num(y + r)} A{num(r)},{num(r)} 0 0 1 {num(x + r)},{num(y)} Z")


def poly(pts, close=True):
    d = "M" + " L".join(f"{num(x)},{num(y)}" for x, y in pts)
    return d + (" Z" if close else "")


def star(cx, cy, R, r, n=5, rot=-90, round_=0.0):
    """A star; round_ > 0 gives soft tips (quadratic curves through the points)."""
    pts = []
    for i in range(2 * n):
        a = math.radians(rot + i * 180.0 / n)
        rr = R if i % 2 == 0 else r
        pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    if round_ <= 0:
        return poly(pts)
    # Soft tips: cut each corner and curve through it.
    out = []
    m = len(pts)
    for i in range(m):
        p0, p1, p2 = pts[i - 1], pts[i], pts[(i + 1) % m]
        a = (p1[0] + (p0[0] - p1[0]) * round_, p1[1] + (p0[1] - p1[1]) * round_)
        b = (p1[0] + (p2[0] - p1[0]) * round_, p1[1] + (p2[1] - p1[1]) * round_)
        out.append((a, p1, b))
    d = f"M{num(out[0][0][0])},{num(out[0][0][1])}"
    for i, (a, p, b) in enumerate(out):
        if i:
            d += f" L{num(a[0])},{num(a[1])}"
        d += f" Q{num(p[0])},{num(p[1])} {num(b[0])},{num(b[1])}"
    return d + " Z"


def gear(cx, cy, R, r, teeth, hole=0.0, tooth_frac=0.5):
    pts = []
    for i in range(teeth):
        a0 = 2 * math.pi * i / teeth
        step = 2 * math.pi / teeth
        w = step * tooth_frac
        for a, rr in ((a0 - w * 0.5, r), (a0 - w * 0.32, R), (a0 + w * 0.32, R), (a0 + w * 0.5, r)):
            pts.append((cx + rr * math.cos(a), cy + rr * math.sin(a)))
    d = poly(pts)
    if hole > 0:
        # Counter-clockwise inner circle makes a hole under the nonzero rule.
        d += (f" M{num(cx + hole)},{num(cy)} a{num(hole)},{num(hole)} 0 1,0 {num(-2 * hole)},0 "
              f"a{num(hole)},{num(hole)} 0 1,0 {num(2 * hole)},0 Z")
    return d


def saw(cx, cy, R, r, teeth):
    pts = []
    for i in range(teeth):
        a = 2 * math.pi * i / teeth
        b = 2 * math.pi * (i + 0.72) / teeth
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
        pts.append((cx + R * math.cos(b), cy + R * math.sin(b)))
    return poly(pts)


def path_bbox(d):
    """Rough bounding box from the numbers of a path made by the builders here."""
    import re
    toks = re.findall(r"[A-Za-z]|-?\d+(?:\.\d+)?", d)
    xs, ys = [], []
    cmd = None
    nums = []
    x = y = 0.0

    def flush():
        nonlocal x, y
        if cmd in ("M", "L"):
            for i in range(0, len(nums) - 1, 2):
                x, y = nums[i], nums[i + 1]
                xs.append(x); ys.append(y)
        elif cmd == "Q":
            for i in range(0, len(nums) - 3, 4):
                xs.extend([nums[i], nums[i + 2]]); ys.extend([nums[i + 1], nums[i + 3]])
                x, y = nums[i + 2], nums[i + 3]
        elif cmd == "C":
            for i in range(0, len(nums) - 5, 6):
                xs.extend(nums[i:i + 6:2]); ys.extend(nums[i + 1:i + 6:2])
                x, y = nums[i + 4], nums[i + 5]
        elif cmd == "H":
            for v in nums:
                x = v; xs.append(x); ys.append(y)
        elif cmd == "V":
            for v in nums:
                y = v; xs.append(x); ys.append(y)
        elif cmd == "A":
            for i in range(0, len(nums) - 6, 7):
                x, y = nums[i + 5], nums[i + 6]
                xs.append(x); ys.append(y)
        elif cmd == "a":
            for i in range(0, len(nums) - 6, 7):
                rx, ry = nums[i], nums[i + 1]
                nx, ny = x + nums[i + 5], y + nums[i + 6]
                # a half-circle arc: include its far side
                mx, my = (x + nx) / 2, (y + ny) / 2
                xs.extend([x, nx, mx - rx, mx + rx]); ys.extend([y, ny, my - ry, my + ry])
                x, y = nx, ny
    for t in toks:
        if t.isalpha():
            flush()
            cmd, nums = t, []
        else:
            nums.append(float(t))
    flush()
    if not xs:
        return (0, 0, 1, 1)
    return (min(xs), min(ys), max(xs) - min(xs), max(ys) - min(ys))
