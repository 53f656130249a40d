"""Three tall night skies, one per world: 1080 x 4000 px at 20 px per world
unit (54 x 200 units, wider than a 9:16 view of 48 units). The top of the
picture shows at the top of a level, the bottom at its floor. They are kept
dark and soft so that hazards and the ball stand out against them."""
import math
import random

from lib.svgkit import Svg, PAL, circle, ellipse, poly, star, darker, lighter, mix, num
from lib.sprite import Sprite

W, H = 1080, 4000

WORLDS = {
    1: {"name": "Snowy Night", "sky": ["#070b26", "#0d1640", "#18296a", "#2c3f8c"],
        "hill": ["#142257", "#1b2c6b", "#24397f"], "snow": "#7f93d6", "tree": "#0f1a47"},
    2: {"name": "Violet Dusk", "sky": ["#0b0620", "#1d0f45", "#3a1a6b", "#6b2f80"],
        "hill": ["#2a1452", "#361a63", "#442174"], "snow": "#b08ad8", "tree": "#1c0d3d"},
    3: {"name": "Aurora Ice", "sky": ["#03101c", "#06203a", "#0b3650", "#125564"],
        "hill": ["#0a2a3f", "#0e3650", "#134560"], "snow": "#79c7d8", "tree": "#071d2e"},
}


def sky(s, cols):
    g = s.lin([(0, cols[0]), (0.35, cols[1]), (0.75, cols[2]), (1, cols[3])])
    s.add(f'<rect width="{W}" height="{H}" fill="{g}"/>')


def stars(s, seed, n=520):
    rng = random.Random(seed)
    out = []
    for i in range(n):
        y = H * (rng.random() ** 1.35) * 0.9  # denser near the top
        x = rng.uniform(0, W)
        r = rng.choice((1.2, 1.5, 1.8, 2.2, 2.8))
        op = rng.uniform(0.35, 0.9) * (1 - y / H * 0.6)
        out.append(f'<circle cx="{num(x)}" cy="{num(y)}" r="{r}" fill="#ffffff" opacity="{num(op)}"/>')
    for i in range(26):
        y = rng.uniform(0, H * 0.7)
        x = rng.uniform(30, W - 30)
        R = rng.uniform(7, 13)
        out.append(s.flat(star(x, y, R, R * 0.18, 4, rot=-90), "#ffffff", op=0.75))
        out.append(f'<circle cx="{num(x)}" cy="{num(y)}" r="{num(R * 0.9)}" fill="#cfe3ff" opacity="0.12"/>')
    s.add("".join(out))


def haze(s, y, h, color, op):
    g = s.lin([(0, color, 0), (0.5, color, op), (1, color, 0)])
    s.add(f'<rect x="0" y="{y}" width="{W}" height="{h}" fill="{g}"/>')


def clouds(s, seed, y0, y1, color, op, n=9):
    rng = random.Random(seed)
    f = s.blur(18)
    out = [f'<g filter="{f}" opacity="{num(op)}">']
    for _ in range(n):
        x = rng.uniform(-100, W + 100)
        y = rng.uniform(y0, y1)
        for k in range(5):
            out.append(f'<ellipse cx="{num(x + k * 60 - 120)}" cy="{num(y + rng.uniform(-20, 20))}" '
                       f'rx="{num(rng.uniform(70, 130))}" ry="{num(rng.uniform(28, 48))}" fill="{color}"/>')
    out.append("</g>")
    s.add("".join(out))


def moon(s, x, y, r):
    g = s.rad([(0, "#fff8d8", 0.5), (1, "#fff8d8", 0)])
    s.add(f'<circle cx="{x}" cy="{y}" r="{r * 2.6}" fill="{g}"/>')
    s.add(s.toon(circle(x, y, r), "#fff3c4", sw=0, k=r * 0.12, shade="#e8d6a0",
                 extra=s.flat(circle(x + r * 0.3, y + r * 0.2, r * 0.18), "#e8d6a0") +
                 s.flat(circle(x - r * 0.35, y + r * 0.4, r * 0.1), "#e8d6a0") +
                 s.flat(circle(x - r * 0.1, y - r * 0.45, r * 0.12), "#e8d6a0")))


def planet(s, x, y, r):
    g = s.rad([(0, "#ffcff5", 0.35), (1, "#ffcff5", 0)])
    s.add(f'<circle cx="{x}" cy="{y}" r="{r * 2.2}" fill="{g}"/>')
    ring_back = (f'<ellipse cx="{x}" cy="{y}" rx="{r * 1.8}" ry="{r * 0.45}" fill="none" stroke="#f1b7ff" '
                 f'stroke-width="{r * 0.16}" opacity="0.55" transform="rotate(-16 {x} {y})"/>')
    s.add(ring_back)
    bands = "".join(s.flat(ellipse(x, y + dy * r, r * 1.2, r * 0.12), "#b0519e", op=0.35) for dy in (-0.4, 0.05, 0.45))
    s.add(s.toon(circle(x, y, r), "#e987c9", sw=0, k=r * 0.14, shade="#a34a9a", extra=bands))
    clip = s.clip(f"M{x - 3 * r},{y} H{x + 3 * r} V{y + 2 * r} H{x - 3 * r} Z")
    s.add(f'<g clip-path="{clip}">{ring_back.replace("0.55", "0.9")}</g>')


def aurora(s, seed, y0, colors):
    rng = random.Random(seed)
    f = s.blur(26)
    out = [f'<g filter="{f}">']
    for k, col in enumerate(colors):
        pts_top, pts_bot = [], []
        base = y0 + k * 150
        ph = rng.uniform(0, 6)
        for i in range(0, 13):
            x = -60 + i * (W + 120) / 12
            y = base + 110 * math.sin(i * 0.7 + ph) + 40 * math.sin(i * 1.9 + ph)
            pts_top.append((x, y))
            pts_bot.append((x, y + 160 + 60 * math.sin(i * 1.3 + ph)))
        d = poly(pts_top + pts_bot[::-1])
        g = s.lin([(0, col, 0.0), (0.3, col, 0.55), (1, col, 0)])
        out.append(f'<path d="{d}" fill="{g}"/>')
    out.append("</g>")
    s.add("".join(out))


def hills(s, seed, y, amp, color, snow, trees, tree_col):
    rng = random.Random(seed)
    pts = []
    n = 9
    ph = rng.uniform(0, 6)
    for i in range(n + 1):
        x = -40 + i * (W + 80) / n
        pts.append((x, y + amp * math.sin(i * 1.1 + ph) + amp * 0.5 * math.sin(i * 2.3 + ph)))
    d = f"M{num(pts[0][0])},{H + 10} L" + " L".join(f"{num(px)},{num(py)}" for px, py in pts) + f" L{W + 40},{H + 10} Z"
    # a smooth outline through the points
    d = f"M-40,{H + 10} L{num(pts[0][0])},{num(pts[0][1])}"
    for i in range(1, len(pts)):
        mx = (pts[i - 1][0] + pts[i][0]) / 2
        my = (pts[i - 1][1] + pts[i][1]) / 2
        d += f" Q{num(pts[i - 1][0])},{num(pts[i - 1][1])} {num(mx)},{num(my)}"
    d += f" L{num(pts[-1][0])},{num(pts[-1][1])} L{W + 40},{H + 10} Z"
    s.add(f'<path d="{d}" fill="{color}"/>')
    # snow rim: the same edge, a little lighter, clipped to a thin band
    clip = s.clip(d)
    s.add(f'<g clip-path="{clip}"><path d="{d}" fill="none" stroke="{snow}" stroke-width="14" opacity="0.55"/></g>')
    for _ in range(trees):
        tx = rng.uniform(0, W)
        # height of the hill at tx
        i = min(n - 1, max(0, int((tx + 40) / ((W + 80) / n))))
        ty = pts[i][1] + (pts[i + 1][1] - pts[i][1]) * (((tx + 40) - i * (W + 80) / n) / ((W + 80) / n)) + 18
        th = rng.uniform(70, 140)
        tw = th * 0.42
        tri = poly([(tx, ty - th), (tx + tw / 2, ty), (tx - tw / 2, ty)])
        tri2 = poly([(tx, ty - th * 1.15), (tx + tw * 0.36, ty - th * 0.45), (tx - tw * 0.36, ty - th * 0.45)])
        s.add(s.flat(tri, tree_col) + s.flat(tri2, tree_col))


def background(n):
    w = WORLDS[n]
    s = Svg(W, H)
    sky(s, w["sky"])
    stars(s, 100 + n)
    if n == 1:
        moon(s, 800, 420, 110)
        haze(s, 1400, 700, "#3f5fc0", 0.18)
        clouds(s, 11, 2100, 2900, "#6f86d6", 0.22)
    elif n == 2:
        planet(s, 300, 520, 120)
        haze(s, 1600, 800, "#b04ce0", 0.16)
        clouds(s, 12, 2200, 3000, "#c38ae6", 0.2)
    else:
        aurora(s, 13, 700, ["#3ee8b5", "#4cc9f0", "#9b5de5"])
        aurora(s, 14, 1900, ["#3ee8b5", "#4cc9f0"])
        haze(s, 2500, 700, "#2fb8c8", 0.14)
    hills(s, 20 + n, 3380, 70, w["hill"][0], w["snow"], 18, w["tree"])
    hills(s, 30 + n, 3580, 60, w["hill"][1], w["snow"], 14, mix(w["tree"], w["hill"][1], 0.3))
    hills(s, 40 + n, 3800, 45, w["hill"][2], w["snow"], 0, w["tree"])
    return s


def sky_join():
    # A white haze band, opaque in the middle and clear at both ends, tinted per placement and
    # laid over the line where two skies meet, so one sky melts into the next. As wide as a sky:
    # drawn in one piece, it leaves no seams where tiled copies would meet.
    w, h = 864, 320
    s = Svg(w, h)
    stops = []
    for i in range(17):
        t = i / 16
        d = abs(2 * t - 1)
        stops.append((t, "#ffffff", 0.92 * (1 - d * d * (3 - 2 * d))))
    s.add(f'<rect width="{w}" height="{h}" fill="{s.lin(stops)}"/>')
    return s


def aurora_band():
    # Northern lights on a clear ground, 54 x 12 units, for a band that drifts sideways over a
    # sky: curtains of thin rays whose wave repeats every picture width, faded out at top and
    # bottom, so the band has no edge anywhere.
    w, h = W, 240
    s = Svg(w, h)
    fade = s.lin([(0, "#ffffff", 0), (0.3, "#ffffff", 1), (0.7, "#ffffff", 1), (1, "#ffffff", 0)])
    mask = s.uid("m")
    s.defs.append(f'<mask id="{mask}" maskUnits="userSpaceOnUse" x="0" y="0" width="{w}" height="{h}">'
                  f'<rect width="{w}" height="{h}" fill="{fade}"/></mask>')
    rays = 216
    step = w / rays
    out = [f'<g mask="url(#{mask})">']
    for k, (col, waves, ph, y0) in enumerate([(PAL["mint"], 2, 0.4, 80), (PAL["sky"], 3, 2.1, 105),
                                               (PAL["violet"], 1, 4.0, 125)]):
        g = s.lin([(0, col, 0.0), (0.35, col, 0.55), (1, col, 0)])
        for i in range(rays):
            x = i * step
            a = 2 * math.pi * waves * (x + step / 2) / w + ph
            y = y0 + 26 * math.sin(a) + 8 * math.sin(3 * a + k)
            glow = 0.55 + 0.45 * math.sin(2 * math.pi * 7 * x / w + k * 1.7)
            out.append(f'<rect x="{num(x)}" y="{num(y - 46)}" width="{num(step + 0.6)}" height="90" '
                       f'fill="{g}" opacity="{num(glow)}"/>')
    out.append("</g>")
    s.add("".join(out))
    return s


def sprites():
    skies = [Sprite(f"backgrounds/bg_world_{n}.png", background(n), ppu=20, sheet="none", extra={"opaque": True},
                    label=f"bg_world_{n} ({WORLDS[n]['name']})") for n in (1, 2, 3)]
    return skies + [Sprite("backgrounds/sky_join.png", sky_join(), ppu=16, label="sky_join"),
                    Sprite("backgrounds/aurora_band.png", aurora_band(), ppu=20, extra={"wrap": "repeat-x"},
                           label="aurora_band")]
