"""Decor: snowy trees, garland lights, twinkling and shooting stars (80 px per unit).
Trees pivot at the foot of the trunk so that their sway bends from the ground."""
import math

from lib.svgkit import Svg, PAL, OUTLINE, circle, ellipse, poly, rrect, star, darker, lighter, num
from lib.sprite import Sprite

SW = 4
BULBS = [PAL["red"], PAL["yellow"], PAL["mint"], PAL["sky"], PAL["pink"], PAL["orange"], PAL["violet"]]


def pine(w, h, tiers=3, green="#2fae7a"):
    s = Svg(w, h)
    cx = w / 2
    trunk_h = h * 0.12
    s.add(s.toon(rrect(cx - w * 0.08, h - trunk_h - 6, w * 0.16, trunk_h + 3, 3), PAL["brown"], sw=SW, k=3, shine=False))
    top = 6
    bottom = h - trunk_h - 2
    span = (bottom - top) / tiers
    for i in range(tiers):
        y0 = top + i * span * 0.78
        y1 = y0 + span * 1.35
        hw = w * (0.26 + 0.22 * (i + 1) / tiers) - 4
        d = (f"M{num(cx)},{num(y0)} L{num(cx + hw)},{num(y1)} "
             f"Q{num(cx)},{num(y1 + span * 0.16)} {num(cx - hw)},{num(y1)} Z")
        snow = (f'<path d="M{num(cx)},{num(y0)} L{num(cx + hw * 0.45)},{num(y0 + span * 0.55)} '
                f'Q{num(cx + hw * 0.2)},{num(y0 + span * 0.45)} {num(cx + hw * 0.05)},{num(y0 + span * 0.62)} '
                f'Q{num(cx - hw * 0.2)},{num(y0 + span * 0.48)} {num(cx - hw * 0.45)},{num(y0 + span * 0.55)} Z" '
                f'fill="{PAL["snow"]}"/>')
        s.add(s.toon(d, green, sw=SW, k=hw * 0.12, shine=False, extra=snow))
    s.add(s.toon(star(cx, 10, 9, 4, 5, round_=0.15), PAL["yellow"], sw=2.5, k=1, shine=False))
    return s


def round_tree():
    s = Svg(160, 224)
    s.add(s.toon("M72,224 L74,150 C60,140 50,130 46,122 L56,118 C64,128 70,134 76,138 L78,104 "
                 "L86,104 L86,140 C94,132 100,124 104,114 L114,120 C108,134 98,146 88,152 L90,224 Z",
                 PAL["brown"], sw=SW, k=3, shine=False))
    crowns = [(80, 72, 58), (44, 104, 30), (118, 100, 32)]
    for x, y, r in crowns:
        snow = s.flat(ellipse(x - r * 0.15, y - r * 0.55, r * 0.7, r * 0.38), PAL["snow"])
        s.add(s.toon(circle(x, y, r), "#a58bf2", sw=SW, k=r * 0.12, extra=snow, shine=False))
    for x, y in ((60, 60), (96, 84), (78, 40), (120, 96), (40, 100)):
        s.add(s.flat(circle(x, y, 3), "#ffffff", op=0.7))
    return s


def snowman():
    """A snowman with a scarf and a stick arm, standing on its foot: the talking decoration."""
    s = Svg(144, 208)
    shade = "#b9c6ee"
    s.add(s.line([(96, 112), (136, 84)], 6, OUTLINE) + s.line([(96, 112), (134, 85)], 3, PAL["brown"]))
    s.add(s.toon(circle(72, 160, 44), PAL["snow"], sw=SW, k=5, shade=shade))
    s.add(s.toon(circle(72, 92, 32), PAL["snow"], sw=SW, k=4, shade=shade))
    s.add(s.toon(rrect(40, 112, 64, 14, 6), PAL["red"], sw=SW, k=2, shine=False))
    s.add(s.toon(rrect(78, 118, 14, 34, 5), PAL["red"], sw=SW, k=2, shine=False))
    s.add(s.toon(circle(72, 48, 26), PAL["snow"], sw=SW, k=3, shade=shade))
    s.add(s.toon(rrect(48, 14, 48, 12, 4), "#3c3a5c", sw=SW, k=1.5, shine=False))
    s.add(s.toon(rrect(56, 0, 32, 20, 4), "#3c3a5c", sw=SW, k=1.5, shine=False))
    for x in (63, 81):
        s.add(s.flat(circle(x, 44, 3.5), OUTLINE))
    s.add(s.toon(poly([(72, 52), (98, 58), (72, 60)]), PAL["orange"], sw=3, k=1, shine=False))
    for y in (84, 100, 150, 170):
        s.add(s.flat(circle(72, y, 4), OUTLINE))
    return s


def garland(lit=True):
    # A sagging light string, 4 units long; pivot at its top middle.
    s = Svg(320, 64)
    pts = [(x, 6 + 22 * math.sin(math.pi * x / 320)) for x in range(0, 321, 8)]
    s.add(s.line(pts, 4.5))
    s.add(s.line(pts, 1.8, "#4f6b4f"))
    for i in range(9):
        x = 20 + i * 35
        y = 6 + 22 * math.sin(math.pi * x / 320)
        c = BULBS[i % len(BULBS)]
        if lit:
            g = s.rad([(0, "#ffffff", 0.9), (0.35, c, 0.7), (1, c, 0)])
            s.add(f'<circle cx="{num(x)}" cy="{num(y + 13)}" r="17" fill="{g}"/>')
        s.add(s.flat(rrect(x - 4, y - 1, 8, 7, 2), "#5c6784", sw=2))
        fill = c if lit else darker(c, 0.55)
        s.add(s.toon(ellipse(x, y + 13, 6.5, 9), fill, sw=3, k=1.5, shine=lit))
    return s


def bulb_glow():
    s = Svg(32, 32)
    g = s.rad([(0, "#ffffff", 1), (0.3, "#ffffff", 0.6), (1, "#ffffff", 0)])
    s.add(f'<circle cx="16" cy="16" r="16" fill="{g}"/>')
    return s


def twinkle(bright):
    s = Svg(48, 48)
    g = s.rad([(0, "#ffffff", 0.9 if bright else 0.5), (1, "#bfe6ff", 0)])
    s.add(f'<circle cx="24" cy="24" r="{24 if bright else 14}" fill="{g}"/>')
    R = 22 if bright else 12
    s.add(s.flat(star(24, 24, R, R * 0.16, 4, rot=-90, round_=0.1), "#ffffff"))
    s.add(s.flat(star(24, 24, R * 0.5, R * 0.12, 4, rot=-45), "#fff6c8", op=0.9))
    return s


def shooting_star():
    s = Svg(32, 32)
    g = s.rad([(0, "#ffffff", 1), (0.5, "#fff3b0", 0.6), (1, "#fff3b0", 0)])
    s.add(f'<circle cx="16" cy="16" r="16" fill="{g}"/>')
    s.add(s.flat(star(16, 16, 11, 5, 5, round_=0.15), "#fff6c8", sw=2, stroke="#ffd23f"))
    return s


def shooting_trail():
    # The tail lies behind the flight direction: the star flies up its axis,
    # so the tail hangs below, pivot at its top.
    s = Svg(32, 192)
    g = s.lin([(0, "#ffffff", 0.95), (0.15, "#fff3b0", 0.7), (1, "#9b5de5", 0)])
    s.add(f'<path d="M4,4 Q16,-4 28,4 L18,192 L14,192 Z" fill="{g}"/>')
    return s


def sprites():
    return [
        Sprite("decor/tree_pine.png", pine(160, 256, 3), pivot=(0.5, 0), label="tree_pine"),
        Sprite("decor/tree_pine_small.png", pine(112, 176, 2, "#27a092"), pivot=(0.5, 0), label="tree_pine_small"),
        Sprite("decor/tree_round.png", round_tree(), pivot=(0.5, 0), label="tree_round"),
        Sprite("decor/snowman.png", snowman(), pivot=(0.5, 0), label="snowman"),
        Sprite("decor/garland.png", garland(True), pivot=(0.5, 1), label="garland"),
        Sprite("decor/garland_off.png", garland(False), pivot=(0.5, 1), label="garland_off"),
        Sprite("decor/bulb_glow.png", bulb_glow(), label="bulb_glow"),
        Sprite("decor/twinkle_star.png", twinkle(True), label="twinkle_star"),
        Sprite("decor/twinkle_star_dim.png", twinkle(False), label="twinkle_star_dim"),
        Sprite("decor/shooting_star.png", shooting_star(), label="shooting_star"),
        Sprite("decor/shooting_star_trail.png", shooting_trail(), pivot=(0.5, 1), label="shooting_star_trail"),
    ]
