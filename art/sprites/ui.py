"""The interface kit, drawn for the 1080 x 1920 canvas: one art pixel is one
canvas unit. Outlines are 8 px here (the world's 4 px at 80 px per unit,
seen on a panel twice as close)."""
import math

from lib.svgkit import (Svg, PAL, OUTLINE, circle, ellipse, poly, rrect, star, gear,
                        darker, lighter, num)
from lib.sprite import Sprite

SW = 8
FONT = "Dosis"


# -- icons: drawn into a 100 x 100 box centred on (0, 0) -------------------

def ico_fill(d, sw=7):
    return (f'<path d="{d}" fill="#ffffff" stroke="{OUTLINE}" stroke-width="{sw}" '
            f'stroke-linejoin="round" paint-order="stroke"/>')


def ico_stroke(d, w=12, cap="round"):
    return (f'<path d="{d}" fill="none" stroke="{OUTLINE}" stroke-width="{w + 8}" stroke-linecap="{cap}" stroke-linejoin="round"/>'
            f'<path d="{d}" fill="none" stroke="#ffffff" stroke-width="{w}" stroke-linecap="{cap}" stroke-linejoin="round"/>')


def tri_right(x0, y0, h):
    return f"M{num(x0)},{num(y0 - h / 2)} L{num(x0 + h * 0.87)},{num(y0)} L{num(x0)},{num(y0 + h / 2)} Z"


def rtri(cx, cy, h, r=5):
    # rounded play triangle
    x0, x1 = cx - h * 0.38, cx + h * 0.5
    return (f"M{num(x0)},{num(cy - h / 2 + r)} Q{num(x0)},{num(cy - h / 2)} {num(x0 + r)},{num(cy - h / 2 + r * 0.6)} "
            f"L{num(x1 - r)},{num(cy - r * 0.6)} Q{num(x1)},{num(cy)} {num(x1 - r)},{num(cy + r * 0.6)} "
            f"L{num(x0 + r)},{num(cy + h / 2 - r * 0.6)} Q{num(x0)},{num(cy + h / 2)} {num(x0)},{num(cy + h / 2 - r)} Z")


def icon_play():
    return ico_fill(rtri(4, 0, 64, 8))


def icon_replay():
    r = 26
    a0, a1 = math.radians(-50), math.radians(215)
    p0 = (r * math.cos(a0), r * math.sin(a0))
    p1 = (r * math.cos(a1), r * math.sin(a1))
    arc = f"M{num(p0[0])},{num(p0[1])} A{r},{r} 0 1 1 {num(p1[0])},{num(p1[1])}"
    # the head points along the arc's travel at its end
    tx, ty = -math.sin(a1), math.cos(a1)
    nx, ny = -ty, tx
    tip = (p1[0] + tx * 20, p1[1] + ty * 20)
    head = poly([tip, (p1[0] + nx * 17 - tx * 4, p1[1] + ny * 17 - ty * 4),
                 (p1[0] - nx * 17 - tx * 4, p1[1] - ny * 17 - ty * 4)])
    return ico_stroke(arc, 12) + ico_fill(head)


def icon_home():
    d = "M-36,-2 L0,-34 L36,-2 L26,-2 L26,32 L8,32 L8,12 L-8,12 L-8,32 L-26,32 L-26,-2 Z"
    return ico_fill(d)


def icon_back():
    return ico_stroke("M22,0 H-22 M-4,-22 L-24,0 L-4,22", 13)


def icon_next():
    return ico_fill(rtri(-14, 0, 50, 7)) + ico_fill(rtri(18, 0, 50, 7))


def icon_pause():
    return ico_fill(rrect(-24, -30, 16, 60, 5)) + ico_fill(rrect(8, -30, 16, 60, 5))


def icon_settings():
    return ico_fill(gear(0, 0, 36, 27, 8, hole=11, tooth_frac=0.55))


def speaker():
    return ico_fill("M-34,-12 H-20 L0,-30 V30 L-20,12 H-34 Z")


def icon_sound_on():
    return speaker() + ico_stroke("M10,-14 Q20,0 10,14", 8) + ico_stroke("M20,-26 Q38,0 20,26", 8)


def icon_sound_off():
    return speaker() + ico_stroke("M12,-12 L34,12 M34,-12 L12,12", 9)


def note():
    return (ico_stroke("M-8,20 V-28 L26,-34 V14", 9) +
            ico_fill(ellipse(-16, 22, 12, 9)) + ico_fill(ellipse(18, 16, 12, 9)))


def icon_music_on():
    return note()


def icon_music_off():
    return note() + ico_stroke("M-32,-32 L32,32", 9)


def icon_skins():
    # a ball face with a change-over sparkle: the skins are balls
    return (ico_fill(circle(-4, 4, 30)) +
            f'<circle cx="-14" cy="-2" r="5" fill="{OUTLINE}"/><circle cx="6" cy="-2" r="5" fill="{OUTLINE}"/>'
            f'<path d="M-16,14 Q-4,25 8,14" fill="none" stroke="{OUTLINE}" stroke-width="5" stroke-linecap="round"/>'
            + ico_fill(star(26, -26, 15, 5, 4, rot=-90), 6))


def icon_trophy():
    cup = "M-24,-32 H24 V-12 C24,6 12,14 0,14 C-12,14 -24,6 -24,-12 Z"
    return (ico_stroke("M-24,-24 H-36 V-14 C-36,-2 -28,2 -20,2 M24,-24 H36 V-14 C36,-2 28,2 20,2", 6) +
            ico_fill(cup) + ico_fill(rrect(-6, 12, 12, 12, 2)) + ico_fill(rrect(-20, 22, 40, 12, 4)))


def icon_leaderboard():
    return (ico_fill(rrect(-36, -2, 22, 34, 3)) + ico_fill(rrect(-11, -24, 22, 56, 3)) +
            ico_fill(rrect(14, 8, 22, 24, 3)) +
            ico_fill(star(0, -37, 10, 4.5, 5), 5))


def icon_gamepad():
    body = ("M-30,-16 H30 C42,-16 46,2 44,14 C42,28 32,30 26,22 L18,12 H-18 L-26,22 "
            "C-32,30 -42,28 -44,14 C-46,2 -42,-16 -30,-16 Z")
    return (ico_fill(body) +
            f'<path d="M-24,-4 V10 M-31,3 H-17" stroke="{OUTLINE}" stroke-width="6" stroke-linecap="round"/>'
            f'<circle cx="20" cy="-2" r="5" fill="{PAL["red"]}"/><circle cx="29" cy="7" r="5" fill="{PAL["sky"]}"/>')


def icon_privacy():
    shield = "M0,-36 L30,-24 V0 C30,18 16,30 0,38 C-16,30 -30,18 -30,0 V-24 Z"
    return ico_fill(shield) + (f'<path d="M-13,2 L-3,12 L15,-10" fill="none" stroke="{PAL["mint"]}" '
                               f'stroke-width="9" stroke-linecap="round" stroke-linejoin="round"/>')


def icon_prev_page():
    return ico_stroke("M10,-26 L-14,0 L10,26", 15)


def icon_next_page():
    return ico_stroke("M-10,-26 L14,0 L-10,26", 15)


def lock_shape():
    return (ico_stroke("M-16,-6 V-16 C-16,-38 16,-38 16,-16 V-6", 9) +
            ico_fill(rrect(-26, -8, 52, 42, 8)) +
            f'<circle cx="0" cy="10" r="6" fill="{OUTLINE}"/><rect x="-2.5" y="10" width="5" height="12" fill="{OUTLINE}"/>')


def icon_lock():
    return lock_shape()


def icon_exit():
    return ico_stroke("M-22,-22 L22,22 M22,-22 L-22,22", 15)


def icon_video():
    return (ico_fill(rrect(-36, -24, 50, 48, 8)) + ico_fill("M18,-8 L38,-20 V20 L18,8 Z") +
            f'<path d="M-18,-10 L-2,0 L-18,10 Z" fill="{PAL["red"]}"/>')


BUTTONS = [
    ("play", icon_play, PAL["green"]),
    ("resume", icon_play, PAL["mint"]),
    ("replay", icon_replay, PAL["orange"]),
    ("menu", icon_home, PAL["violet"]),
    ("back", icon_back, PAL["red"]),
    ("next", icon_next, PAL["green"]),
    ("pause", icon_pause, PAL["sky"]),
    ("settings", icon_settings, PAL["violet"]),
    ("sound_on", icon_sound_on, PAL["sky"]),
    ("sound_off", icon_sound_off, "#8a8fb3"),
    ("music_on", icon_music_on, PAL["sky"]),
    ("music_off", icon_music_off, "#8a8fb3"),
    ("skins", icon_skins, PAL["pink"]),
    ("achievements", icon_trophy, PAL["gold"]),
    ("leaderboard", icon_leaderboard, PAL["orange"]),
    ("other_games", icon_gamepad, PAL["magenta"]),
    ("privacy", icon_privacy, PAL["blue"]),
    ("prev_page", icon_prev_page, PAL["blue"]),
    ("next_page", icon_next_page, PAL["blue"]),
    ("lock", icon_lock, "#8a8fb3"),
    ("exit", icon_exit, PAL["red"]),
    ("video", icon_video, PAL["orange"]),
]


def round_button(icon, color, size=192):
    s = Svg(size, size)
    c = size / 2
    r = c - SW / 2 - 6
    s.add(s.flat(circle(c, c + 6, r), OUTLINE, op=0.45))  # drop shadow under the button
    ring = s.flat(circle(c, c, r * 0.8), "none", sw=4, stroke=lighter(color, 0.35))
    s.add(s.toon(circle(c, c - 2, r), color, sw=SW, k=10, extra=ring, shine_op=0.55))
    k = size / 192 * 1.15
    s.add(f'<g transform="translate({num(c)},{num(c - 2)}) scale({num(k)})">{icon()}</g>')
    return s


def pill_button(color, w=480, h=160):
    s = Svg(w, h)
    s.add(s.flat(rrect(6, 16, w - 12, h - 20, (h - 20) / 2), OUTLINE, op=0.45))
    s.add(s.toon(rrect(6, 6, w - 12, h - 22, (h - 22) / 2), color, sw=SW, k=10, shine_op=0.5))
    return s


def level_button(locked):
    s = Svg(160, 160)
    col = "#8a8fb3" if locked else PAL["sky"]
    s.add(s.flat(rrect(8, 14, 144, 140, 34), OUTLINE, op=0.45))
    s.add(s.toon(rrect(8, 6, 144, 140, 34), col, sw=SW, k=10, shine_op=0.5))
    if locked:
        s.add(f'<g transform="translate(80,72) scale(1.05)">{lock_shape()}</g>')
    return s


def level_star(on):
    s = Svg(48, 48)
    d = star(24, 25.5, 21, 10.5, 5, round_=0.16)
    if on:
        s.add(s.toon(d, PAL["yellow"], sw=4, k=2.5, shade=PAL["gold"]))
    else:
        s.add(s.flat(d, "#3a3370", sw=4, stroke="#15102e"))
    return s


def panel(w, h, r=56, frame=40):
    s = Svg(w, h)
    s.add(s.flat(rrect(8, 22, w - 16, h - 26, r), OUTLINE, op=0.5))
    outer = rrect(8, 8, w - 16, h - 26, r)
    s.add(s.toon(outer, "#6b4fe0", sw=SW, k=12, shine=False))
    s.add(f'<path d="{rrect(r * 0.7, 18, w - r * 1.4, 9, 4.5)}" fill="#ffffff" opacity="0.4"/>')
    inner = rrect(8 + frame, 8 + frame, w - 16 - 2 * frame, h - 26 - 2 * frame, max(8, r - frame * 0.6))
    s.add(s.flat(inner, "#2d2373", sw=6, stroke="#1f1752"))
    # a faint scatter of stars keeps big panels from looking empty
    iw, ih = w - 16 - 2 * frame, h - 26 - 2 * frame
    for fx, fy in ((0.14, 0.12), (0.84, 0.1), (0.9, 0.66), (0.1, 0.84), (0.56, 0.92), (0.4, 0.3)):
        x, y = 8 + frame + iw * fx, 8 + frame + ih * fy
        s.add(s.flat(star(x, y, min(12, iw * 0.06), min(3.5, iw * 0.02), 4, rot=-90), "#ffffff", op=0.12))
    return s


def ribbon(w=768, h=176):
    s = Svg(w, h)
    col = PAL["red"]
    for sx in (-1, 1):
        x0 = w / 2 + sx * (w / 2 - 6)
        x1 = w / 2 + sx * (w / 2 - 120)
        d = poly([(x0, 60), (x1, 60), (x1, 150), (x0, 150), (x0 + -sx * 40, 105)])
        s.add(s.toon(d, darker(col, 0.25), sw=SW, k=6, shine=False))
    body = f"M90,30 Q{w / 2},0 {w - 90},30 L{w - 90},130 Q{w / 2},100 90,130 Z"
    s.add(s.toon(body, col, sw=SW, k=10, shine_op=0.4))
    return s


def fade(color):
    s = Svg(16, 16)
    s.add(f'<rect width="16" height="16" fill="{color}"/>')
    return s


def hand(s, tipx, tipy, pressed):
    # A white glove pointing up with its index finger; the tip is at (tipx, tipy).
    sc = 1.22 if pressed else 1.3
    g = f'<g transform="translate({num(tipx)},{num(tipy)}) scale({num(sc)}) rotate(-16)">'
    finger = rrect(-12, 0, 24, 74, 12)
    knuckles = ("M8,52 C8,40 24,40 24,50 C26,42 40,44 40,56 C42,50 54,54 54,64 L54,92 "
                "C54,118 38,132 14,132 C-8,132 -20,120 -22,100 L-22,70 C-22,60 -12,56 -12,64 Z")
    thumb = "M-12,78 C-26,66 -44,66 -46,78 C-48,88 -32,94 -18,106 Z"
    shade = "#cfd3ee"
    g += s.toon(knuckles, "#ffffff", sw=6, k=7, shade=shade, shine=False)
    for x, y in ((24, 50), (40, 56)):
        g += s.line([(x - 1, y + 2), (x - 1, y + 12)], 3.5, OUTLINE)
    g += s.toon(finger, "#ffffff", sw=6, k=4, shade=shade, shine=False)
    g += s.toon(thumb, "#ffffff", sw=6, k=4, shade=shade, shine=False)
    g += s.flat(rrect(-6, 5, 12, 12, 5), "#ffd7e6")
    g += s.flat(rrect(-28, 116, 66, 22, 8), PAL["sky"], sw=6)  # cuff
    return g + "</g>"


def finger_frame(kind, t):
    s = Svg(320, 320)
    if kind == "touch":
        tip = (130, 64 + (12 if t > 0 else 0))
        if t > 0:
            rr = 16 + 34 * t
            s.add(s.flat(circle(tip[0] - 2, tip[1] + 2, rr), "none", sw=7, stroke="#ffffff")
                  .replace("/>", f' opacity="{num(1.1 - t)}"/>'))
            s.add(s.flat(circle(tip[0] - 2, tip[1] + 2, 12), "#ffffff", op=0.6))
        s.add(hand(s, tip[0], tip[1], t > 0))
    else:
        # The drag: the finger pulls back from where it pressed; dots show the path.
        x0, y0 = 96, 44
        x1, y1 = 176, 104
        x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
        s.add(s.flat(circle(x0, y0, 16), "#ffffff", op=0.55))
        n = int(6 * t)
        for i in range(1, n + 1):
            f = i / 7
            s.add(s.flat(circle(x0 + (x1 - x0) * f, y0 + (y1 - y0) * f, 6), "#ffffff", sw=3))
        s.add(hand(s, x, y + 10, True))
    return s


def add_word(s, x, y):
    grad = s.lin([(0, "#fff08a"), (0.55, PAL["yellow"]), (1, PAL["orange"])])
    txt = (f'<text x="{x}" y="{y}" text-anchor="middle" font-family="{FONT}" font-weight="800" '
           f'font-size="176" letter-spacing="1"')
    s.add(txt + f' fill="{OUTLINE}" stroke="{OUTLINE}" stroke-width="30" stroke-linejoin="round" '
          f'transform="translate(0,12)">Slingbound</text>')
    s.add(txt + f' fill="{grad}" stroke="{OUTLINE}" stroke-width="14" stroke-linejoin="round" '
          f'paint-order="stroke">Slingbound</text>')
    s.add(txt + ' fill="none" stroke="#ffffff" stroke-width="3" opacity="0.35" transform="translate(-3,-4)">'
          'Slingbound</text>')


def logo_word():
    # the name alone, for the logo screen's animation, where the ball flies in on its own
    w, h = 880, 256
    s = Svg(w, h)
    add_word(s, w / 2, 196)
    return s


def logo():
    w, h = 1024, 384
    s = Svg(w, h)
    # the flight path arcs over the word from the ball
    for i in range(9):
        t = i / 8
        x = 150 + 760 * t
        y = 120 - 190 * t + 170 * t * t
        s.add(s.flat(circle(x, y, 6 + 3 * math.sin(math.pi * t)), "#ffffff", sw=4, op=0.85))
    add_word(s, w / 2 + 70, 290)
    # the hero ball, launched
    from sprites import balls
    ball = balls.ball_v3()
    s.defs.extend(ball.defs)
    for dy in (-34, 0, 34):
        s.add(s.line([(18, 200 + dy * 0.8 + 12), (62, 196 + dy * 0.6)], 9, "#ffffff", op=0.7))
    s.add(f'<g transform="translate(52,120) scale(1.75)">{"".join(ball.body)}</g>')
    return s


# -- house ads: the local ad network's posters (720 x 720) -------------------

def embed(s, other, x, y, scale=1.0):
    """Another sprite's drawing inside this one; its ids get a prefix of their own."""
    import re
    pre = s.uid("e") + "_"
    fix = lambda t: re.sub(r'(id="|url\(#|href="#)', lambda m: m.group(1) + pre, t)
    s.defs.extend(fix(d) for d in other.defs)
    s.add(f'<g transform="translate({num(x)},{num(y)}) scale({num(scale)})">{fix("".join(other.body))}</g>')


def poster_frame(s, draw):
    """A rounded poster: `draw` paints inside its clip, then the outline closes it."""
    w = s.w
    edge = rrect(SW / 2, SW / 2, w - SW, w - SW, 56)
    s.add(f'<g clip-path="{s.clip(edge)}">')
    draw()
    s.add("</g>")
    s.add(s.flat(edge, "none", sw=SW))


def flight_path(s, pts):
    for i, (x, y) in enumerate(pts):
        s.add(s.flat(circle(x, y, 7 + i * 0.6), "#ffffff", sw=3, op=0.85))


def house_ad_skins():
    from sprites import balls
    s = Svg(720, 720)

    def draw():
        s.add(f'<rect width="720" height="720" fill="{s.lin([(0, "#1d0f45"), (1, "#4361ee")])}"/>')
        s.add(f'<circle cx="360" cy="330" r="300" fill="{s.rad([(0, "#ffd23f", 0.45), (1, "#ffd23f", 0)])}"/>')
        for i in range(18):
            a = i * 2.4
            s.add(s.flat(star(360 + 320 * math.cos(a), 330 + 300 * math.sin(a), 9, 2, 4, rot=-90), "#ffffff", op=0.7))
        s.add(s.flat(ellipse(360, 760, 520, 200), "#e8f1ff"))
        s.add(s.flat(ellipse(360, 760, 520, 200), "none", sw=SW))
        for fn, x, y, k in ((balls.ball_penguin, 150, 140, 1.9), (balls.ball_robot, 420, 110, 1.9),
                            (balls.ball_frog, 40, 380, 2.3), (balls.ball_panda, 500, 380, 2.3),
                            (balls.ball_cat, 200, 220, 4.0)):
            embed(s, fn(), x, y, k)
    poster_frame(s, draw)
    return s


def house_ad_world(n):
    from sprites import backgrounds, balls, hazards, stars
    s = Svg(720, 720)

    def draw():
        # the bottom of the world's sky, with its hills, seen from closer
        embed(s, backgrounds.background(n), -180, -2640 * 0.9 - 60, 0.9)
        if n == 1:
            backgrounds.moon(s, 560, 150, 70)
        elif n == 2:
            backgrounds.planet(s, 170, 160, 80)
        else:
            backgrounds.aurora(s, 15, 60, ["#3ee8b5", "#4cc9f0"])
        embed(s, hazards.saw_blade(), 430, 300, 1.4)
        for x, y in ((120, 330), (300, 210), (470, 120)):
            embed(s, stars.star_pickup(), x, y, 1.4)
        flight_path(s, [(130 + 36 * i, 560 - 70 * i + 6 * i * i) for i in range(5)])
        embed(s, balls.ball_v3(), 40, 520, 1.8)
    poster_frame(s, draw)
    return s


def sprites():
    out = []
    for name, fn, col in BUTTONS:
        out.append(Sprite(f"ui/button_{name}.png", round_button(fn, col), ppu=40, sheet="panel",
                          label=f"button_{name}"))
    out += [
        Sprite("ui/button_pill_green.png", pill_button(PAL["green"]), ppu=40, sheet="panel",
               extra={"border": [80, 60, 80, 60]}, label="button_pill_green"),
        Sprite("ui/button_pill_orange.png", pill_button(PAL["orange"]), ppu=40, sheet="panel",
               extra={"border": [80, 60, 80, 60]}, label="button_pill_orange"),
        Sprite("ui/level_button.png", level_button(False), ppu=40, sheet="panel", label="level_button"),
        Sprite("ui/level_button_locked.png", level_button(True), ppu=40, sheet="panel", label="level_button_locked"),
        Sprite("ui/level_star_on.png", level_star(True), ppu=40, sheet="panel", label="level_star_on"),
        Sprite("ui/level_star_off.png", level_star(False), ppu=40, sheet="panel", label="level_star_off"),
        Sprite("ui/panel_large.png", panel(896, 1152), ppu=40, sheet="dim", label="panel_large"),
        Sprite("ui/panel_small.png", panel(896, 640), ppu=40, sheet="dim", label="panel_small"),
        Sprite("ui/panel_9slice.png", panel(256, 256, 56), ppu=40, sheet="dim",
               extra={"border": [96, 96, 96, 96]}, label="panel_9slice"),
        Sprite("ui/panel_ribbon.png", ribbon(), ppu=40, sheet="dim", label="panel_ribbon"),
        Sprite("ui/fade.png", fade("#ffffff"), ppu=16, sheet="sky", extra={"opaque": True}, label="fade (white)"),
        Sprite("ui/fade_black.png", fade("#000000"), ppu=16, sheet="panel", extra={"opaque": True}, label="fade_black"),
        Sprite("ui/logo.png", logo(), ppu=40, sheet="sky", label="logo"),
        Sprite("ui/logo_word.png", logo_word(), ppu=40, sheet="sky", label="logo_word"),
        Sprite("ui/ad_house_skins.png", house_ad_skins(), ppu=40, sheet="dim", label="ad_house_skins"),
    ]
    out += [Sprite(f"ui/ad_house_world_{n}.png", house_ad_world(n), ppu=40, sheet="dim",
                   label=f"ad_house_world_{n}") for n in (1, 2, 3)]
    for i, t in enumerate((0.0, 0.35, 0.8), 1):
        out.append(Sprite(f"ui/finger_touch_{i}.png", finger_frame("touch", t), ppu=40, sheet="sky",
                          extra={"frameOf": {"animation": "finger_touch", "index": i, "fps": 6}},
                          label=f"finger_touch_{i}"))
    for i, t in enumerate((0.0, 0.35, 0.7, 1.0), 1):
        out.append(Sprite(f"ui/finger_move_{i}.png", finger_frame("move", t), ppu=40, sheet="sky",
                          extra={"frameOf": {"animation": "finger_move", "index": i, "fps": 4}},
                          label=f"finger_move_{i}"))
    return out
