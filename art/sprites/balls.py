"""Ball skins and the aim mark.

A skin is drawn on an 80-unit square and rendered at 240 px: the player ball's
template shows it 3 world units across (80 px per unit as drawn), the size a
thumb reads on a phone. The round body fills the circle of the collider; ears
or eyes may poke into the corners of the square but never past the canvas.
"""
from lib.svgkit import Svg, PAL, OUTLINE, circle, ellipse, poly, star, darker, lighter, num
from lib.sprite import Sprite

S = 80          # drawing square
PX = 240        # rendered size
C = 40          # centre
R = 36.5        # body radius inside the outline
SW = 4          # outline at 80 px per unit


def eye(s, x, y, rx=7.0, ry=8.5, look=(1.2, 1.5), iris=None, pupil=4.2):
    out = s.flat(ellipse(x, y, rx, ry), "#ffffff", sw=2.5)
    px, py = x + look[0], y + look[1]
    if iris:
        out += s.flat(circle(px, py, pupil + 1.8), iris)
    out += s.flat(circle(px, py, pupil), OUTLINE)
    out += s.flat(circle(px - 1.6, py - 1.9, 1.6), "#ffffff")
    return out


def smile(s, x0, x1, y, depth=7, sw=3):
    return (f'<path d="M{num(x0)},{num(y)} Q{num((x0 + x1) / 2)},{num(y + depth)} {num(x1)},{num(y)}" '
            f'fill="none" stroke="{OUTLINE}" stroke-width="{sw}" stroke-linecap="round"/>')


def open_smile(s, x0, x1, y, depth=9, tongue=PAL["red"]):
    mid = (x0 + x1) / 2
    d = f"M{num(x0)},{num(y)} Q{num(mid)},{num(y + depth * 2)} {num(x1)},{num(y)} Z"
    clip = s.clip(d)
    return (f'<path d="{d}" fill="{OUTLINE}"/>'
            f'<g clip-path="{clip}"><ellipse cx="{num(mid)}" cy="{num(y + depth * 1.3)}" rx="{num((x1 - x0) * 0.3)}" '
            f'ry="{num(depth * 0.6)}" fill="{tongue}"/></g>'
            f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="2.5" stroke-linejoin="round"/>')


def cheeks(s, y=47, dx=19, color=PAL["pink"], op=0.55):
    return (s.flat(ellipse(C - dx, y, 5, 3), color, op=op) +
            s.flat(ellipse(C + dx, y, 5, 3), color, op=op))


def body(s, fill, extra="", shade=None):
    return s.toon(circle(C, C, R), fill, sw=SW, k=5, shade=shade, extra=extra)


def ball_v3():
    # The default hero: a sunny, cheerful ball.
    s = Svg(PX, PX, vb=(0, 0, S, S))
    spots = (s.flat(circle(58, 56, 3.2), PAL["orange"], op=0.45) +
             s.flat(circle(63, 47, 2.2), PAL["orange"], op=0.45))
    s.add(body(s, PAL["yellow"], extra=spots))
    s.add(eye(s, 29, 34) + eye(s, 50, 34))
    s.add(cheeks(s, 47, 20, PAL["orange"], 0.6))
    s.add(open_smile(s, 31, 49, 47, depth=6))
    return s


def ball_cat():
    s = Svg(PX, PX, vb=(0, 0, S, S))
    fur = "#ff9f45"
    # ears sit in the top corners, behind the head
    for sx in (-1, 1):
        ex = C + sx * 24
        d = poly([(ex - sx * 13, 16), (ex + sx * 9, 3.5), (ex + sx * 6, 24)])
        s.add(s.toon(d, fur, sw=3.5, k=2, shine=False))
        s.add(s.flat(poly([(ex - sx * 6, 15), (ex + sx * 6, 6.5), (ex + sx * 4, 19)]), PAL["pink"]))
    stripes = "".join(s.line([(C + dx, 5), (C + dx * 1.2, 15)], 3.2, darker(fur, 0.3)) for dx in (-7, 0, 7))
    stripes += s.line([(6, 40), (14, 42)], 3, darker(fur, 0.3)) + s.line([(74, 40), (66, 42)], 3, darker(fur, 0.3))
    muzzle = s.flat(ellipse(C, 52, 13, 9), "#ffe2c2")
    s.add(body(s, fur, extra=stripes + muzzle))
    s.add(eye(s, 28, 35, 6.5, 8, iris=PAL["lime"]) + eye(s, 52, 35, 6.5, 8, iris=PAL["lime"]))
    s.add(s.flat(poly([(36, 46), (44, 46), (40, 50)]), PAL["pink"], sw=2))
    s.add(f'<path d="M33,53 Q36.5,57 40,53 Q43.5,57 47,53" fill="none" stroke="{OUTLINE}" '
          f'stroke-width="2.5" stroke-linecap="round"/>')
    for sx in (-1, 1):
        for dy in (-2, 2.5):
            s.add(s.line([(C + sx * 14, 51 + dy * 0.4), (C + sx * 27, 49 + dy * 1.6)], 1.6, OUTLINE, op=0.8))
    return s


def ball_robot():
    s = Svg(PX, PX, vb=(0, 0, S, S))
    metal = "#a9b8d6"
    plate = (s.flat(circle(C, C, 27), "none", sw=1.6, stroke=darker(metal, 0.25)) +
             "".join(s.flat(circle(C + 31 * dx, C + 31 * dy, 2.2), darker(metal, 0.35))
                     for dx, dy in ((0.7, 0.7), (-0.7, 0.7), (0.7, -0.7), (-0.7, -0.7))))
    s.add(body(s, metal, extra=plate))
    # antenna base at the crown
    s.add(s.line([(C, 4), (C, 0.5)], 3, OUTLINE))
    s.add(s.toon(circle(C, 4.5, 3.4), PAL["red"], sw=2, shine=False))
    visor = "M15,26 H65 a7,7 0 0 1 7,7 V37 a7,7 0 0 1 -7,7 H15 a7,7 0 0 1 -7,-7 V33 a7,7 0 0 1 7,-7 Z"
    s.add(s.flat(visor, "#19264d", sw=3))
    for x in (29, 51):
        s.add(s.flat(f"M{x - 7},{35} a7,6 0 0 1 14,0 Z", PAL["sky"]))
        s.add(s.flat(circle(x - 3, 31.5, 1.4), "#ffffff"))
    grille = "M28,51 H52 a4,4 0 0 1 4,4 V57 a4,4 0 0 1 -4,4 H28 a4,4 0 0 1 -4,-4 V55 a4,4 0 0 1 4,-4 Z"
    s.add(s.flat(grille, "#19264d", sw=2.5))
    for x in (32, 37, 42, 47):
        s.add(s.line([(x + 0.5, 53.5), (x + 0.5, 58.5)], 2, PAL["mint"]))
    return s


def ball_frog():
    s = Svg(PX, PX, vb=(0, 0, S, S))
    skin = "#63d471"
    belly = s.flat(ellipse(C, 62, 22, 13), "#c8f59a")
    dots = s.flat(circle(13, 48, 2.5), darker(skin, 0.3), op=0.6) + s.flat(circle(67, 52, 3), darker(skin, 0.3), op=0.6)
    s.add(body(s, skin, extra=belly + dots))
    for x in (24, 56):
        s.add(s.toon(circle(x, 17, 12.5), skin, sw=3.5, k=2, shine=False))
        s.add(eye(s, x, 17, 8, 8, look=(1, 1), pupil=4.5))
    s.add(f'<path d="M18,42 Q40,60 62,42" fill="none" stroke="{OUTLINE}" stroke-width="3.2" stroke-linecap="round"/>')
    s.add(s.flat(ellipse(20, 46, 4.5, 2.8), PAL["pink"], op=0.55) + s.flat(ellipse(60, 46, 4.5, 2.8), PAL["pink"], op=0.55))
    s.add(s.flat(circle(35, 34, 1.3), OUTLINE) + s.flat(circle(45, 34, 1.3), OUTLINE))
    return s


def ball_panda():
    s = Svg(PX, PX, vb=(0, 0, S, S))
    fur = "#f4f2fa"
    for x in (14, 66):
        s.add(s.toon(circle(x, 12.5, 9), "#2b2841", sw=3.5, k=2, shine=False))
    patches = (s.flat(ellipse(27, 37, 9, 11.5), "#2b2841") + s.flat(ellipse(53, 37, 9, 11.5), "#2b2841"))
    s.add(body(s, fur, extra=patches, shade="#c9c3e0"))
    for x in (28, 52):
        s.add(s.flat(circle(x + 0.5, 37, 5), "#ffffff"))
        s.add(s.flat(circle(x + 1.5, 38, 3.2), OUTLINE))
        s.add(s.flat(circle(x, 36, 1.3), "#ffffff"))
    s.add(s.flat(ellipse(C, 49, 5.5, 3.8), "#2b2841"))
    s.add(smile(s, 34, 46, 55, 5, 2.6))
    s.add(cheeks(s, 51, 22, PAL["pink"], 0.7))
    return s


def ball_penguin():
    s = Svg(PX, PX, vb=(0, 0, S, S))
    coat = "#3d5bc9"
    face = s.flat("M40,14 C58,14 68,26 66,44 C64,62 52,74 40,74 C28,74 16,62 14,44 C12,26 22,14 40,14 Z", "#fbf8ff")
    s.add(body(s, coat, extra=face))
    s.add(eye(s, 30, 36, 5.5, 6.5, pupil=3.5) + eye(s, 50, 36, 5.5, 6.5, pupil=3.5))
    s.add(s.toon(poly([(32, 45), (48, 45), (40, 55)]), PAL["orange"], sw=2.5, k=1.5, shine=False))
    s.add(cheeks(s, 48, 17, PAL["pink"], 0.6))
    return s


def ball_slime():
    s = Svg(PX, PX, vb=(0, 0, S, S))
    goo = "#ff6fb5"
    bubbles = (s.flat(circle(60, 24, 3.5), "#ffffff", op=0.35) + s.flat(circle(64, 33, 2), "#ffffff", op=0.35) +
               s.flat(circle(18, 58, 2.5), "#ffffff", op=0.3))
    s.add(body(s, goo, extra=bubbles))
    s.add(eye(s, 29, 38, 6, 7) + eye(s, 51, 38, 6, 7))
    s.add(open_smile(s, 33, 47, 50, depth=5, tongue="#ff3d7f"))
    return s


def aim_mark():
    # White so the aim arrow's tint (white or red) shows true.
    s = Svg(24, 24)
    s.add(s.flat(circle(12, 12, 9), "#ffffff", sw=3))
    s.add(s.flat(circle(9.5, 9.5, 2.6), "#ffffff", op=1))
    return s


SKINS = [
    ("PlayerBall_v3", ball_v3, "Sunny, the default"),
    ("PlayerBall_cat", ball_cat, "Tabby cat"),
    ("PlayerBall_robot", ball_robot, "Robot"),
    ("PlayerBall_frog", ball_frog, "Frog"),
    ("PlayerBall_panda", ball_panda, "Panda"),
    ("PlayerBall_penguin", ball_penguin, "Penguin"),
    ("PlayerBall_slime", ball_slime, "Jelly slime"),
]


def sprites():
    out = [Sprite(f"balls/{name}.png", fn(), ppu=PX, label=name) for name, fn, _ in SKINS]
    out.append(Sprite("balls/aim_mark.png", aim_mark(), ppu=80, label="aim_mark"))
    return out
