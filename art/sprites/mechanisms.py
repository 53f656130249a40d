"""Gates, gears, switches, portals, teleports and checkpoints (80 px per unit)."""
import math

from lib.svgkit import (Svg, PAL, OUTLINE, circle, ellipse, poly, rrect, gear, star,
                        darker, lighter, num)
from lib.sprite import Sprite

SW = 4


def gate_bar():
    # 4 units long, 0.6 thick; it slides along its length.
    s = Svg(320, 48)
    d = rrect(3, 5, 314, 38, 10)
    stripes = "".join(s.flat(poly([(x, 43), (x + 24, 5), (x + 44, 5), (x + 20, 43)]), "#2e2b4d")
                      for x in range(-20, 330, 48))
    s.add(s.toon(d, PAL["yellow"], sw=SW, k=4, extra=stripes, shine=False))
    s.add(f'<rect x="14" y="10" width="292" height="5" rx="2.5" fill="#ffffff" opacity="0.45"/>')
    for x in (16, 304):
        s.add(s.flat(circle(x, 24, 5), "#c7cde6", sw=2.5))
    return s


def lift_platform():
    # 10 units long, 1.2 thick: a steel deck on a dark frame, lamps that show it is a machine
    # and not a hazard (no stripes: those are the gate's).
    s = Svg(800, 96)
    s.add(s.toon(rrect(6, 30, 788, 58, 14), PAL["iron"], sw=SW, k=5, shine=False))
    s.add(s.toon(rrect(4, 6, 792, 34, 12), PAL["steel"], sw=SW, k=4, shine=False))
    s.add(f'<rect x="20" y="11" width="760" height="6" rx="3" fill="#ffffff" opacity="0.5"/>')
    for x in range(40, 800, 120):
        s.add(s.flat(circle(x, 23, 5), "#c7cde6", sw=2.5))
    glow = s.rad([(0, "#ffffff"), (0.45, PAL["mint"]), (1, PAL["mint"], 0)])
    for x in (130, 400, 670):
        s.add(f'<circle cx="{x}" cy="62" r="15" fill="{glow}"/>')
        s.add(s.flat(circle(x, 62, 6), PAL["mint"], sw=2.5))
    return s


def gear_wheel():
    s = Svg(128, 128)
    s.add(s.toon(gear(64, 64, 61, 50, 12, tooth_frac=0.55), "#ffb627", sw=SW, k=5, shine=False))
    inner = "".join(s.flat(circle(64 + 28 * math.cos(a), 64 + 28 * math.sin(a), 7.5), darker("#ffb627", 0.4))
                    for a in [i * math.pi / 2.5 for i in range(5)])
    s.add(s.toon(circle(64, 64, 42), "#ffcf5a", sw=3, k=3, extra=inner))
    s.add(s.toon(circle(64, 64, 12), "#7b86b8", sw=3, k=2))
    s.add(s.flat(circle(64, 64, 4), OUTLINE))
    return s


def switch(on):
    # A floor lever; sits on the ground, pivot at the bottom.
    s = Svg(80, 64)
    ang = 28 if on else -28
    knob = PAL["mint"] if on else PAL["red"]
    cx, cy = 40, 44
    tx, ty = cx + 30 * math.sin(math.radians(ang)), cy - 30 * math.cos(math.radians(ang))
    s.add(s.line([(cx, cy), (tx, ty)], 9))
    s.add(s.line([(cx, cy), (tx, ty)], 4, "#c7cde6"))
    s.add(s.toon(circle(tx, ty, 8), knob, sw=3, k=2))
    s.add(s.toon("M6,62 L10,44 C12,38 68,38 70,44 L74,62 Z", "#4b4e78", sw=SW, k=3, shine=False))
    lamp = PAL["mint"] if on else "#ff4d5e"
    glow = s.rad([(0, "#ffffff"), (0.4, lamp), (1, lamp, 0)])
    s.add(f'<circle cx="{20 if not on else 60}" cy="53" r="9" fill="{glow}"/>')
    s.add(s.flat(circle(20, 53, 3.5), PAL["red"] if not on else "#5a3848", sw=2))
    s.add(s.flat(circle(60, 53, 3.5), PAL["mint"] if on else "#2f5a58", sw=2))
    return s


def swirl(s, c, r, arms, colors, turns=0.9, width=0.45):
    out = ""
    for a in range(arms):
        base = a * 2 * math.pi / arms
        pts_out, pts_in = [], []
        n = 18
        for i in range(n + 1):
            t = i / n
            ang = base + t * turns * 2 * math.pi
            rr = r * (1 - t * 0.92)
            w = r * width * (1 - t) * 0.5
            pts_out.append((c + (rr + w) * math.cos(ang), c + (rr + w) * math.sin(ang)))
            pts_in.append((c + (rr - w) * math.cos(ang + 0.25), c + (rr - w) * math.sin(ang + 0.25)))
        d = poly(pts_out + pts_in[::-1])
        out += s.flat(d, colors[a % len(colors)])
    return out


def portal_exit():
    # Spins about its centre; the ball is drawn into it.
    s = Svg(192, 192)
    c = 96
    glow = s.rad([(0, "#ffffff", 0.9), (0.45, "#e29bff", 0.6), (1, "#9b5de5", 0)])
    s.add(f'<circle cx="{c}" cy="{c}" r="96" fill="{glow}"/>')
    inner = s.rad([(0, "#ffffff"), (0.25, "#ffd6ff"), (0.7, "#b04ce0"), (1, "#4a1d8c")])
    s.add(f'<circle cx="{c}" cy="{c}" r="72" fill="{inner}"/>')
    s.add(swirl(s, c, 70, 5, ["#ffffff", "#ff9be8"], turns=0.85, width=0.5).replace("<path", '<path opacity="0.6"'))
    s.add(s.flat(circle(c, c, 72), "none", sw=8, stroke="#ffe7ff"))
    s.add(s.flat(circle(c, c, 67), "none", sw=3, stroke=OUTLINE))
    s.add(s.flat(circle(c, c, 77), "none", sw=SW, stroke=OUTLINE))
    for i in range(8):
        a = i * math.pi / 4 + 0.2
        r = 84 if i % 2 else 88
        s.add(s.flat(star(c + r * math.cos(a), c + r * math.sin(a), 6 if i % 2 else 8.5, 2.6, 4, rot=0), "#fff6b0"))
    return s


def portal_exit_glow():
    s = Svg(256, 256)
    g = s.rad([(0, "#f2c6ff", 0.85), (0.5, "#b56cff", 0.35), (1, "#7a3cff", 0)])
    s.add(f'<circle cx="128" cy="128" r="128" fill="{g}"/>')
    return s


def teleport(col_a, col_b):
    s = Svg(128, 128)
    c = 64
    glow = s.rad([(0, col_b, 0.0), (0.6, col_b, 0.35), (1, col_b, 0)])
    s.add(f'<circle cx="{c}" cy="{c}" r="64" fill="{glow}"/>')
    inner = s.rad([(0, "#ffffff"), (0.35, lighter(col_a, 0.55)), (1, darker(col_a, 0.4))])
    s.add(f'<circle cx="{c}" cy="{c}" r="48" fill="{inner}"/>')
    s.add(swirl(s, c, 46, 4, ["#ffffff"], turns=0.8, width=0.5).replace("<path", '<path opacity="0.5"'))
    s.add(s.flat(circle(c, c, 52), "none", sw=10, stroke=col_a))
    s.add(s.flat(circle(c, c, 47), "none", sw=3, stroke=OUTLINE))
    s.add(s.flat(circle(c, c, 57), "none", sw=SW, stroke=OUTLINE))
    for i in range(4):
        a = i * math.pi / 2 + math.pi / 4
        s.add(s.toon(circle(c + 52 * math.cos(a), c + 52 * math.sin(a), 5.5), lighter(col_a, 0.4), sw=2.5, k=1, shine=False))
    return s


def teleport_exit():
    # Marks where a teleported ball comes out, as wide as the ball (drawn on a 48-unit square,
    # rendered at 120 px, shown 3 units across); the arrow is the exit's right axis.
    s = Svg(120, 120, vb=(0, 0, 48, 48))
    s.add(s.flat(circle(24, 24, 21), "#ffffff", op=0.22))
    s.add(s.flat(circle(24, 24, 21), "none", sw=4.5, stroke=OUTLINE))
    s.add(s.flat(circle(24, 24, 21), "none", sw=2.5, stroke="#ffffff").replace("/>", ' stroke-dasharray="6 4"/>'))
    s.add(s.toon(poly([(12, 17), (29, 17), (29, 9), (42, 24), (29, 39), (29, 31), (12, 31)]), PAL["mint"], sw=3, k=2, shine=False))
    return s


def checkpoint(state):
    # A flag post standing on the floor; the flag shows whether it can be taken. A big flag and
    # a heavy outline, because the ball must spot it from across the screen of a phone.
    s = Svg(112, 128)
    c = 56
    s.add(s.toon(rrect(c - 24, 110, 48, 15, 6), "#4b4e78", sw=6, k=2, shine=False))
    s.add(s.toon(rrect(c - 6, 14, 12, 100, 5), "#c7cde6", sw=6, k=3, shine=False))
    top = {"none": "#9aa0c4", "avail": PAL["yellow"], "taken": PAL["mint"]}[state]
    s.add(s.toon(circle(c, 12, 9), top, sw=5, k=2, shine=False))
    x0, y0 = c + 6, 20
    wave = {"none": (6, 6), "avail": (-8, 10), "taken": (-10, 12)}[state]
    flag = (f"M{x0},{y0 + 2} C{x0 + 15},{y0 + wave[0]} {x0 + 28},{y0 - wave[0] + 8} {x0 + 46},{y0 + 2} "
            f"L{x0 + 46},{y0 + 42} C{x0 + 28},{y0 + 42 + wave[1]} {x0 + 15},{y0 + 34} {x0},{y0 + 44} Z")
    box = rrect(x0 + 11, y0 + 12, 24, 19, 4)
    tri = poly([(x0 + 20, y0 + 16), (x0 + 28, y0 + 21.5), (x0 + 20, y0 + 27)])
    if state == "none":
        s.add(s.toon(flag, "#a4abcf", sw=6, k=4, shine=False))
        s.add(s.flat(box, "none", sw=3, stroke="#5d6188"))
        s.add(s.flat(tri, "#5d6188"))
    elif state == "avail":
        glow = s.rad([(0, "#fff6b0", 0.9), (1, "#ffd23f", 0)])
        s.add(f'<ellipse cx="{x0 + 23}" cy="{y0 + 22}" rx="36" ry="34" fill="{glow}"/>')
        s.add(s.toon(flag, PAL["orange"], sw=6, k=4))
        s.add(s.flat(box, "#ffffff", sw=3))
        s.add(s.flat(tri, PAL["red"]))
    else:
        s.add(s.toon(flag, PAL["mint"], sw=6, k=4))
        s.add(s.line([(x0 + 13, y0 + 22), (x0 + 20, y0 + 29), (x0 + 33, y0 + 14)], 6, "#ffffff"))
    return s


def sprites():
    return [
        Sprite("mechanisms/gate_bar.png", gate_bar(), label="gate_bar"),
        Sprite("mechanisms/gear.png", gear_wheel(), label="gear"),
        Sprite("mechanisms/lift_platform.png", lift_platform(), label="lift_platform"),
        Sprite("mechanisms/switch_off.png", switch(False), pivot=(0.5, 0), label="switch_off"),
        Sprite("mechanisms/switch_on.png", switch(True), pivot=(0.5, 0), label="switch_on"),
        Sprite("mechanisms/portal_exit.png", portal_exit(), label="portal_exit"),
        Sprite("mechanisms/portal_exit_glow.png", portal_exit_glow(), label="portal_exit_glow"),
        Sprite("mechanisms/teleport_blue.png", teleport(PAL["sky"], "#7fd8ff"), label="teleport_blue"),
        Sprite("mechanisms/teleport_orange.png", teleport(PAL["orange"], "#ffc07a"), label="teleport_orange"),
        Sprite("mechanisms/teleport_exit.png", teleport_exit(), label="teleport_exit"),
        Sprite("mechanisms/checkpoint_not_available.png", checkpoint("none"), pivot=(0.5, 0),
               label="checkpoint_not_available"),
        Sprite("mechanisms/checkpoint_available.png", checkpoint("avail"), pivot=(0.5, 0),
               label="checkpoint_available"),
        Sprite("mechanisms/checkpoint_taken.png", checkpoint("taken"), pivot=(0.5, 0), label="checkpoint_taken"),
    ]
