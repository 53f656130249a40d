"""Effect animations, one PNG per frame (80 px per unit).

Every frame set is listed under "animations" in sprites.json with a
suggested frame rate; the effect's template plays it once and returns to
the pool at its end.
"""
import math
import random

from lib.svgkit import Svg, PAL, OUTLINE, circle, ellipse, poly, star, darker, lighter, num
from lib.sprite import Sprite

SPARK_COLS = [PAL["yellow"], PAL["pink"], PAL["mint"], PAL["sky"], PAL["violet"], "#ffffff"]


def ease_out(t):
    return 1 - (1 - t) ** 2


def magic_explosion(t, size=160):
    # The ball pops into a ring of coloured stars.
    s = Svg(size, size)
    c = size / 2
    rng = random.Random(7)
    e = ease_out(t)
    fade = 1 - max(0.0, (t - 0.45) / 0.55)
    if t < 0.5:
        g = s.rad([(0, "#ffffff", 1), (0.5, "#ffe07a", 0.8), (1, "#ff7eb6", 0)])
        s.add(f'<circle cx="{c}" cy="{c}" r="{num(20 + 40 * e)}" fill="{g}" opacity="{num(1 - t * 1.6)}"/>')
    s.add(f'<circle cx="{c}" cy="{c}" r="{num(14 + 58 * e)}" fill="none" stroke="#ffffff" '
          f'stroke-width="{num(max(0.5, 9 * (1 - t)))}" opacity="{num(fade)}"/>')
    for i in range(12):
        a = i * math.pi / 6 + rng.uniform(-0.2, 0.2)
        d = (14 + rng.uniform(40, 52) * e)
        r = rng.uniform(10, 14) * (1 - 0.45 * t)
        col = SPARK_COLS[i % len(SPARK_COLS)]
        x, y = c + d * math.cos(a), c + d * math.sin(a)
        s.add(s.flat(star(x, y, r, r * 0.5, 5, rot=-90 + 40 * t * (i % 3 - 1), round_=0.15), col,
                     sw=2, op=fade))
    return s


def impact_sparkle(t):
    s = Svg(64, 64)
    e = ease_out(t)
    op = 1 - t
    for i in range(8):
        a = i * math.pi / 4 + 0.3
        r0, r1 = 6 + 16 * e, 12 + 18 * e
        s.add(s.line([(32 + r0 * math.cos(a), 32 + r0 * math.sin(a)), (32 + r1 * math.cos(a), 32 + r1 * math.sin(a))],
                     4 * (1 - t) + 1, "#fff6c8", op=op))
    s.add(s.flat(star(32, 32, 12 * (1 - t) + 2, 4 * (1 - t) + 1, 4, rot=-90), "#ffffff", op=op))
    return s


def star_sparkle(t):
    s = Svg(96, 96)
    rng = random.Random(3)
    e = ease_out(t)
    op = 1 - t * t
    g = s.rad([(0, "#fff6c8", 0.9), (1, "#ffd23f", 0)])
    s.add(f'<circle cx="48" cy="48" r="{num(18 + 26 * e)}" fill="{g}" opacity="{num(1 - t)}"/>')
    for i in range(7):
        a = i * 2 * math.pi / 7 + rng.uniform(-0.3, 0.3)
        d = 8 + rng.uniform(26, 38) * e
        r = rng.uniform(5, 8) * (1 - 0.6 * t)
        s.add(s.flat(star(48 + d * math.cos(a), 48 + d * math.sin(a), r, r * 0.25, 4, rot=-90), "#fff6c8", op=op))
    return s


def laser_impact(t):
    s = Svg(64, 64)
    k = 1 - t
    g = s.rad([(0, "#ffffff", 1), (0.3, "#ffd0d8", 0.9), (0.7, PAL["red"], 0.5), (1, PAL["red"], 0)])
    s.add(f'<circle cx="32" cy="32" r="{num(10 + 22 * k)}" fill="{g}"/>')
    for i in range(6):
        a = i * math.pi / 3 + t
        s.add(s.line([(32 + 8 * math.cos(a), 32 + 8 * math.sin(a)),
                      (32 + (14 + 14 * k) * math.cos(a), 32 + (14 + 14 * k) * math.sin(a))], 3 * k + 1, "#ffffff", op=k))
    s.add(s.flat(circle(32, 32, 5 + 4 * k), "#ffffff"))
    return s


def muzzle_flash(t):
    # Points along +x, the gun's right axis.
    s = Svg(48, 48)
    k = [1.0, 0.8, 0.45][int(t * 2.99)]
    outer = poly([(2, 24 - 12 * k), (18, 24 - 8 * k), (46 * k + 2, 24 - 16 * k), (30, 24), (46 * k + 2, 24 + 16 * k),
                  (18, 24 + 8 * k), (2, 24 + 12 * k)])
    s.add(s.flat(outer, PAL["orange"], sw=2.5))
    inner = poly([(2, 24 - 7 * k), (14, 24 - 4 * k), (34 * k + 2, 24), (14, 24 + 4 * k), (2, 24 + 7 * k)])
    s.add(s.flat(inner, "#fff3b0"))
    return s


def exhaust_puff(t):
    s = Svg(48, 48)
    e = ease_out(t)
    op = 1 - t * 0.9
    for dx, dy, r in ((-8, 4, 9), (8, 2, 10), (0, -6, 11)):
        rr = r * (0.5 + 0.6 * e)
        s.add(s.toon(circle(24 + dx * (0.6 + e), 26 + dy * (0.6 + e) - 6 * e, rr), "#d7d9ee", sw=2.5, k=2,
                     shine=False).replace("<g>", f'<g opacity="{num(op)}">', 1))
    return s


def burst(t):
    s = Svg(64, 64)
    e = ease_out(t)
    op = 1 - max(0.0, (t - 0.5) * 2)
    R = 10 + 20 * e
    s.add(s.flat(star(32, 32, R, R * 0.62, 9, rot=-90, round_=0.2), PAL["orange"], sw=3, op=op))
    s.add(s.flat(star(32, 32, R * 0.65, R * 0.42, 7, rot=-70, round_=0.2), PAL["yellow"], op=op))
    s.add(s.flat(circle(32, 32, R * 0.3), "#fff6c8", op=op))
    return s


def confetti(t):
    s = Svg(128, 128)
    rng = random.Random(11)
    e = ease_out(t)
    op = 1 - max(0.0, (t - 0.6) / 0.4)
    for i in range(18):
        a = rng.uniform(0, 2 * math.pi)
        d = rng.uniform(20, 56) * e
        x = 64 + d * math.cos(a)
        y = 64 + d * math.sin(a) + 20 * t * t
        col = SPARK_COLS[i % len(SPARK_COLS)]
        rot = rng.uniform(0, 180) + 300 * t
        s.add(f'<rect x="{num(x - 4)}" y="{num(y - 2.5)}" width="8" height="5" rx="1" fill="{col}" '
              f'transform="rotate({num(rot)} {num(x)} {num(y)})" opacity="{num(op)}"/>')
    return s


SETS = [
    ("ball_explosion", magic_explosion, 6, 20),
    ("impact_sparkle", impact_sparkle, 4, 20),
    ("star_sparkle", star_sparkle, 5, 20),
    ("laser_impact", laser_impact, 4, 16),
    ("muzzle_flash", muzzle_flash, 3, 20),
    ("exhaust_puff", exhaust_puff, 4, 14),
    ("burst", burst, 5, 20),
    ("checkpoint_confetti", confetti, 6, 16),
]


def sprites():
    out = []
    for name, fn, n, fps in SETS:
        for i in range(n):
            # never a fully faded last frame: the effect ends by leaving the pool
            t = i / n
            out.append(Sprite(f"fx/{name}_{i + 1}.png", fn(t), ppu=80, sheet="sky",
                              extra={"frameOf": {"animation": name, "index": i + 1, "fps": fps}},
                              label=f"{name}_{i + 1}"))
    return out
