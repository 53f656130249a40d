"""The collectible star, its panel star and slot (1 px per canvas unit on the
panels). The collectible is drawn on a 64-unit square and rendered at 192 px: its
template shows it 3.6 units across, a little bigger than the ball."""
from lib.svgkit import Svg, PAL, OUTLINE, circle, ellipse, star, num
from lib.sprite import Sprite


def star_face(s, cx, cy, k):
    out = ""
    for sx in (-1, 1):
        out += s.flat(ellipse(cx + sx * 6 * k, cy - 1 * k, 2.3 * k, 3.2 * k), OUTLINE)
        out += s.flat(circle(cx + sx * 6 * k - 0.8 * k, cy - 2.2 * k, 0.9 * k), "#ffffff")
    out += (f'<path d="M{num(cx - 4 * k)},{num(cy + 4 * k)} Q{num(cx)},{num(cy + 8 * k)} {num(cx + 4 * k)},{num(cy + 4 * k)}" '
            f'fill="none" stroke="{OUTLINE}" stroke-width="{num(2 * k)}" stroke-linecap="round"/>')
    out += s.flat(ellipse(cx - 10 * k, cy + 3 * k, 2.6 * k, 1.6 * k), PAL["orange"], op=0.7)
    out += s.flat(ellipse(cx + 10 * k, cy + 3 * k, 2.6 * k, 1.6 * k), PAL["orange"], op=0.7)
    return out


def gold_star(s, cx, cy, R, sw, face=True, glow=True):
    out = ""
    if glow:
        g = s.rad([(0, "#fff3b0", 0.8), (0.6, "#ffd23f", 0.25), (1, "#ffd23f", 0)])
        out += f'<circle cx="{num(cx)}" cy="{num(cy)}" r="{num(R * 1.25)}" fill="{g}"/>'
    d = star(cx, cy + R * 0.06, R, R * 0.5, 5, round_=0.16)
    out += s.toon(d, PAL["yellow"], sw=sw, k=R * 0.12, shade=PAL["gold"])
    if face:
        out += star_face(s, cx, cy + R * 0.1, R / 26)
    return out


def star_pickup():
    s = Svg(192, 192, vb=(0, 0, 64, 64))
    s.add(gold_star(s, 32, 32, 25, 3.5))
    return s


def panel_star():
    s = Svg(192, 192)
    s.add(gold_star(s, 96, 96, 78, 9, face=False))
    return s


def panel_star_slot():
    # The empty place of a star not won.
    s = Svg(192, 192)
    d = star(96, 100, 78, 39, 5, round_=0.16)
    s.add(s.flat(d, "#2a2458", sw=9, stroke="#15102e"))
    s.add(s.flat(star(96, 100, 60, 30, 5, round_=0.16), "#3a3370"))
    return s


def sprites():
    return [
        Sprite("stars/star_pickup.png", star_pickup(), ppu=240, label="star_pickup"),
        Sprite("stars/panel_star.png", panel_star(), ppu=40, sheet="panel", label="panel_star"),
        Sprite("stars/panel_star_slot.png", panel_star_slot(), ppu=40, sheet="panel", label="panel_star_slot"),
    ]
