"""Things that kill the ball: saw, spike, laser gun, gun and bullet,
enemy balls, spark trap and spark. All at 80 px per world unit."""
import math

from lib.svgkit import (Svg, PAL, OUTLINE, circle, ellipse, poly, rrect, saw, star,
                        darker, lighter, num)
from lib.sprite import Sprite

SW = 4


def saw_blade():
    # 2 units across (the saw templates draw it at 1.5); the teeth lean one way so the spin
    # reads. The outline is heavy because on a phone the house weight vanishes.
    s = Svg(160, 160)
    c = 80
    s.add(s.toon(saw(c, c, 73, 58, 16), "#d7deef", sw=9, k=5, shine=False))
    ring = s.flat(circle(c, c, 42), "none", sw=9, stroke=PAL["red"])
    holes = "".join(s.flat(circle(c + 29 * math.cos(a), c + 29 * math.sin(a), 6), darker("#b8c2dc", 0.35))
                    for a in [i * math.pi / 3 + 0.5 for i in range(6)])
    s.add(s.toon(circle(c, c, 53), "#b8c2dc", sw=5, k=4, extra=ring + holes))
    s.add(s.toon(circle(c, c, 15), PAL["red"], sw=4, k=2))
    s.add(s.flat(circle(c, c, 5), OUTLINE))
    # speed marks on the blade face
    for i in range(3):
        a0 = i * 2 * math.pi / 3
        p = [(c + 48 * math.cos(a0 + t * 0.5), c + 48 * math.sin(a0 + t * 0.5)) for t in (0, 0.5, 1)]
        s.add(f'<path d="M{num(p[0][0])},{num(p[0][1])} Q{num(p[1][0])},{num(p[1][1])} {num(p[2][0])},{num(p[2][1])}" '
              f'fill="none" stroke="#ffffff" stroke-width="3" stroke-linecap="round" opacity="0.55"/>')
    return s


def spike_base(s, y0):
    # A dark housing the spikes slide out of; 1 unit wide, 0.35 tall.
    d = rrect(2, y0, 76, 26, 6)
    stripes = "".join(s.flat(poly([(x, y0 + 26), (x + 10, y0), (x + 18, y0), (x + 8, y0 + 26)]), PAL["yellow"])
                      for x in range(-4, 80, 18))
    return s.toon(d, "#3c3a5c", sw=3.5, k=3, extra=stripes, shine=False)


# Spike teeth are danger red, unlike anything of the terrain (violet rock, pale snow).
TOOTH = PAL["red"]
TOOTH_SHADE = darker(PAL["red"], 0.3)


def glint(s, apex, base_y, half_w):
    # A white glint along the lit side, near the sharp end.
    x, y = apex
    return s.flat(poly([(x - half_w * 0.08, y + (base_y - y) * 0.18), (x - half_w * 0.3, y + (base_y - y) * 0.62),
                        (x - half_w * 0.18, y + (base_y - y) * 0.62)]), "#ffffff", op=0.75)


def spike_teeth(s, y_base, h=44):
    out = ""
    for i in range(3):
        x = 4 + i * 24
        apex = (x + 12, y_base - h)
        d = poly([(x, y_base), apex, (x + 24, y_base)])
        out += s.toon(d, TOOTH, sw=3.5, k=3, shine=False,
                      extra=s.flat(poly([apex, (x + 12, y_base), (x + 24, y_base)]), TOOTH_SHADE) +
                      glint(s, apex, y_base, 12))
    return out


def spike_tall():
    # One tooth of a spike row, as big as the ball: 3 units wide and 3 tall. Side by side the
    # plates join into one strip and the teeth into one sawtooth, outlined heavily to read on a
    # phone.
    s = Svg(240, 240)
    s.add(s.toon(rrect(4, 200, 232, 34, 8), "#3c3a5c", sw=9, k=4, shine=False,
                 extra="".join(s.flat(poly([(x, 234), (x + 16, 200), (x + 30, 200), (x + 14, 234)]), PAL["yellow"])
                               for x in range(-6, 240, 34))))
    apex, base_y, half_w = (120, 14), 206, 100
    tooth = poly([(apex[0] - half_w, base_y), apex, (apex[0] + half_w, base_y)])
    right = poly([apex, (apex[0], base_y), (apex[0] + half_w, base_y)])
    s.add(s.toon(tooth, TOOTH, sw=10, k=4, shine=False, extra=s.flat(right, TOOTH_SHADE) + glint(s, apex, base_y, half_w)))
    return s


def spike_part():
    s = Svg(80, 48)
    s.add(spike_teeth(s, 46, 44))
    return s


def spike_housing():
    s = Svg(80, 32)
    s.add(spike_base(s, 3))
    return s


def spike_frame(out_frac):
    # Whole spike, housing at the bottom; out_frac 0 = hidden, 1 = kicked out. Tall enough that
    # the tips of the kicked-out teeth (and their outline) stay on the canvas.
    h = 124
    s = Svg(80, h)
    y = h - 30 + 4 - out_frac * 48
    if out_frac > 0:
        s.add(s.toon(rrect(10, y + 1, 60, h - 29 - y + 2, 3), "#8c95c4", sw=3.5, k=3, shine=False))
    s.add(spike_teeth(s, y + 4, 44))
    s.add(spike_base(s, h - 29))
    return s


def laser_gun():
    # Fires along its up axis; the lens sits at the top. A red foot and a heavy outline, so the
    # gun reads as danger on the dark skies of a phone.
    s = Svg(80, 80)
    s.add(s.toon(rrect(8, 54, 64, 22, 8), "#c23a55", sw=6, k=3))
    s.add(s.toon("M18,58 C18,30 62,30 62,58 Z", "#aab4cf", sw=6, k=3))
    s.add(s.toon(rrect(31, 8, 18, 34, 5), "#e4e9f6", sw=6, k=3))
    s.add(s.flat(rrect(29, 18, 22, 5, 2), PAL["red"], sw=2.5))
    glow = s.rad([(0, "#ffffff"), (0.35, "#ff8fa0"), (1, PAL["red"], 0)])
    s.add(f'<circle cx="40" cy="9" r="10" fill="{glow}"/>')
    s.add(s.flat(circle(40, 9, 4.5), "#ffe9ee", sw=2.5))
    for x in (20, 60):
        s.add(s.flat(circle(x, 65, 2.6), "#ffd0d8"))
    return s


def laser_beam():
    # Stretched along x by the line renderer; white so the line colours tint it.
    s = Svg(64, 32)
    g = s.lin([(0, "#ffffff", 0), (0.25, "#ffffff", 0.35), (0.42, "#ffffff", 0.95),
               (0.58, "#ffffff", 0.95), (0.75, "#ffffff", 0.35), (1, "#ffffff", 0)])
    s.add(f'<rect x="0" y="0" width="64" height="32" fill="{g}"/>')
    s.add('<rect x="0" y="14" width="64" height="4" fill="#ffffff"/>')
    return s


def gun():
    # A cannon that fires along its right axis; square so the muzzle sits
    # half a height from the centre.
    # Light steel, a red foot and a heavy outline: it must read on the darkest sky.
    s = Svg(80, 80)
    s.add(s.toon(rrect(30, 27, 46, 26, 6), PAL["steel"], sw=6, k=3))
    s.add(s.flat(rrect(64, 24, 12, 32, 4), "#3a3f66", sw=6))
    s.add(s.toon(circle(34, 40, 22), "#c7cde6", sw=6, k=4))
    s.add(s.flat(circle(34, 40, 8), PAL["red"], sw=3))
    s.add(s.toon("M12,62 L56,62 L60,75 L8,75 Z", "#c23a55", sw=6, k=2, shine=False))
    return s


def bullet():
    # A warm glow around the dark shell, so the bullet reads on the darkest sky.
    s = Svg(56, 40)
    glow = s.rad([(0, "#fff6c8", 0.95), (0.55, "#ffd27a", 0.7), (1, "#ff9f1c", 0)])
    s.add(f'<ellipse cx="28" cy="20" rx="28" ry="20" fill="{glow}"/>')
    s.add(s.toon("M12,12 H32 C42,12 46,18 46,20 C46,22 42,28 32,28 H12 Z", "#3d4066", sw=3, k=2))
    s.add(s.flat(rrect(17, 12, 5, 16, 1), PAL["red"]))
    s.add(s.flat(ellipse(34, 17, 6, 2), "#ffffff", op=0.45))
    return s


def angry_eyes(s, y, dx=11, tilt=5, rx=6.5, ry=7):
    out = ""
    for sx in (-1, 1):
        x = 40 + sx * dx
        out += s.flat(ellipse(x, y, rx, ry), "#ffffff", sw=2.5)
        out += s.flat(circle(x - sx * 0.8, y + 1.5, 3.4), OUTLINE)
        out += s.flat(circle(x - sx * 0.8 - 1.2, y, 1.2), "#ffffff")
        out += s.line([(x - sx * 9, y - 11 - tilt * 0.3), (x + sx * 6, y - 6 + tilt * 0.1)], 4)
    return out


def enemy_spiky():
    s = Svg(80, 80)
    s.add(s.toon(star(40, 40, 39, 28, 12, rot=-90, round_=0.12), "#d83a4f", sw=3.5, k=3, shine=False))
    s.add(s.toon(circle(40, 40, 27), "#ff5d6c", sw=3.5, k=4))
    s.add(angry_eyes(s, 38))
    s.add(f'<path d="M30,54 Q40,47 50,54" fill="none" stroke="{OUTLINE}" stroke-width="3.2" stroke-linecap="round"/>')
    return s


def enemy_horned():
    s = Svg(80, 80)
    for sx in (-1, 1):
        d = poly([(40 + sx * 10, 10), (40 + sx * 31, 1.5), (40 + sx * 24, 20)])
        s.add(s.toon(d, "#ffe7a8", sw=3, k=2, shine=False))
    s.add(s.toon(circle(40, 43, 34), "#8e52d6", sw=SW, k=5))
    s.add(angry_eyes(s, 40, 12, 6))
    mouth = "M26,56 Q40,64 54,56 Q40,58 26,56 Z"
    s.add(s.flat(mouth, OUTLINE, sw=3))
    for x in (33, 47):
        s.add(s.flat(poly([(x - 3, 58.5), (x + 3, 58.5), (x, 64)]), "#ffffff"))
    return s


def enemy_slime():
    s = Svg(80, 80)
    d = ("M8,56 C4,30 20,6 40,6 C60,6 76,30 72,56 C71,64 66,70 60,68 C56,75 48,74 46,70 "
         "C40,76 32,74 30,69 C24,74 16,71 16,66 C10,66 8,62 8,56 Z")
    s.add(s.toon(d, "#53d66c", sw=SW, k=4,
                 extra=s.flat(circle(58, 24, 3), "#ffffff", op=0.4) + s.flat(circle(20, 46, 2.5), "#ffffff", op=0.3)))
    s.add(s.flat(ellipse(40, 32, 12, 12.5), "#ffffff", sw=3))
    s.add(s.flat(circle(40, 34, 6.5), "#c21e56"))
    s.add(s.flat(circle(40, 34, 3.5), OUTLINE))
    s.add(s.flat(circle(37.5, 30.5, 1.8), "#ffffff"))
    s.add(s.line([(27, 19), (40, 23), (53, 19)], 4))
    s.add(s.flat("M24,51 Q40,62 56,51 Q40,55 24,51 Z", OUTLINE, sw=3))
    for x in (31, 49):
        s.add(s.flat(poly([(x - 3, 53), (x + 3, 53.5), (x, 58.5)]), "#ffffff"))
    return s


def spark_trap(charged=True):
    # Hangs from a ceiling; the charged orb drops as a spark.
    s = Svg(96, 80)
    s.add(s.toon(rrect(10, 2, 76, 16, 5), "#4b4e78", sw=SW, k=2, shine=False))
    for x in (26, 70):
        s.add(s.flat(circle(x, 10, 2.5), "#a8afd4"))
    s.add(s.toon("M30,16 H66 L58,40 H38 Z", "#7b86b8", sw=SW, k=3))
    for y in (24, 31):
        s.add(s.line([(35, y), (61, y)], 2.5, PAL["yellow"]))
    if charged:
        glow = s.rad([(0, "#ffffff"), (0.3, "#fff59a"), (0.7, PAL["sky"], 0.45), (1, PAL["sky"], 0)])
        s.add(f'<circle cx="48" cy="56" r="24" fill="{glow}"/>')
        s.add(s.toon(circle(48, 56, 12), "#fff27a", sw=3, k=2))
        s.add(s.line([(41, 52), (47, 57), (44, 59), (52, 63)], 2.2, "#ff9f1c"))
    else:
        s.add(s.flat(circle(48, 50, 7), "#39406a", sw=3))
        s.add(s.flat(circle(46, 48, 2), "#7b86b8"))
    return s


def spark():
    s = Svg(40, 40)
    glow = s.rad([(0, "#ffffff"), (0.35, "#fff59a"), (0.7, PAL["sky"], 0.5), (1, PAL["sky"], 0)])
    s.add(f'<circle cx="20" cy="20" r="20" fill="{glow}"/>')
    s.add(s.toon(star(20, 20, 13, 6.5, 6, rot=-90, round_=0.18), "#fff27a", sw=2.5, k=1.5, shine=False))
    s.add(s.flat(circle(20, 20, 4), "#ffffff"))
    return s


def enemy_spawner():
    # A pipe hanging from above that drops enemy balls out of its mouth; 2 units across so it
    # reads as bigger than what comes out of it.
    s = Svg(160, 160)
    s.add(s.toon(rrect(40, 0, 80, 96, 10), "#5d6690", sw=SW, k=4))
    for y in (22, 52):
        s.add(s.flat(rrect(36, y, 88, 14, 5), "#3a3f66", sw=SW))
        for x in (48, 112):
            s.add(s.flat(circle(x, y + 7, 3), "#a8afd4"))
    s.add(s.toon(rrect(22, 88, 116, 34, 12), "#7b86b8", sw=SW, k=3))
    stripes = "".join(s.flat(poly([(x, 122), (x + 12, 88), (x + 24, 88), (x + 12, 122)]), PAL["yellow"])
                      for x in range(22, 132, 26))
    s.add(stripes)
    s.add(s.flat(rrect(22, 88, 116, 34, 12), "none", sw=SW))
    glow = s.rad([(0, "#ffb0b8"), (0.6, PAL["red"], 0.8), (1, PAL["red"], 0)])
    s.add(f'<ellipse cx="80" cy="134" rx="54" ry="24" fill="{glow}"/>')
    s.add(s.flat(ellipse(80, 124, 44, 12), OUTLINE, sw=SW, stroke=PAL["red"]))
    return s


def destroyer_field():
    # One unit of the field that swallows enemy balls, repeated over its area: a dark violet
    # shimmer with chevrons pointing in; white edges so it reads on every sky.
    s = Svg(80, 80)
    g = s.lin([(0, "#2a1650", 0.85), (0.5, "#5a2a8c", 0.7), (1, "#2a1650", 0.85)])
    s.add(f'<rect x="0" y="0" width="80" height="80" fill="{g}"/>')
    for y in (14, 46):
        s.add(s.line([(10, y), (40, y + 16), (70, y)], 6, "#c89bff", op=0.9))
    s.add(s.line([(0, 2), (80, 2)], 4, "#ffffff", cap="butt", op=0.8))
    s.add(s.line([(0, 78), (80, 78)], 4, "#ffffff", cap="butt", op=0.8))
    return s


def sprites():
    out = [
        Sprite("hazards/saw.png", saw_blade(), label="saw"),
        Sprite("hazards/spike.png", spike_part(), pivot=(0.5, 0), label="spike (part)"),
        Sprite("hazards/spike_tall.png", spike_tall(), pivot=(0.5, 0), label="spike_tall"),
        Sprite("hazards/spike_base.png", spike_housing(), pivot=(0.5, 0), label="spike_base (part)"),
    ]
    for i, f in enumerate((0.0, 0.55, 1.0, 0.8), 1):
        out.append(Sprite(f"hazards/spike_kick_{i}.png", spike_frame(f), pivot=(0.5, 0),
                          extra={"frameOf": {"animation": "spike_kick", "index": i, "fps": 12}},
                          label=f"spike_kick_{i}"))
    out += [
        Sprite("hazards/laser_gun.png", laser_gun(), label="laser_gun"),
        Sprite("hazards/laser_beam.png", laser_beam(), pivot=(0, 0.5), extra={"wrap": "repeat-x"},
               label="laser_beam"),
        Sprite("hazards/gun.png", gun(), label="gun"),
        Sprite("hazards/bullet.png", bullet(), label="bullet"),
        Sprite("hazards/enemy_ball_1.png", enemy_spiky(), label="enemy_ball_1"),
        Sprite("hazards/enemy_ball_2.png", enemy_horned(), label="enemy_ball_2"),
        Sprite("hazards/enemy_ball_3.png", enemy_slime(), label="enemy_ball_3"),
        Sprite("hazards/spark_trap.png", spark_trap(True), pivot=(0.5, 1), label="spark_trap"),
        Sprite("hazards/spark_trap_empty.png", spark_trap(False), pivot=(0.5, 1), label="spark_trap_empty"),
        Sprite("hazards/spark.png", spark(), label="spark"),
        Sprite("hazards/enemy_spawner.png", enemy_spawner(), label="enemy_spawner"),
        Sprite("hazards/destroyer_field.png", destroyer_field(), label="destroyer_field"),
    ]
    return out
