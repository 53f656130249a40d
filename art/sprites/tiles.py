"""The terrain tileset: 40 px tiles, one tile = one world unit.

Tiles sit in an 8-column grid with a 1 px margin and 2 px spacing; each
tile's art runs 1 px past its edge (the shapes simply continue), so scaled
drawing never samples a neighbour's pixels. Solid tiles carry their
collision shape in Tiled's per-tile objectgroup.
"""
import json
import math
import os
import random

from lib.svgkit import Svg, PAL, OUTLINE, circle, ellipse, poly, rrect, star, darker, lighter, num

T = 40
COLS = 8
MARGIN = 1
SPACING = 2
SW = 2.5           # outline at 40 px per unit


class Theme:
    """A world's terrain: its rock, the cap on its exposed tops, its planks, and the tiles that
    differ from world to world (special blocks and decor), by name and drawing."""

    def __init__(self, name, rock, cap, cap_shade, plank, plank_cap, cap_style, specials):
        self.name = name
        self.rock = rock
        self.rock_dark = darker(rock, 0.35)
        self.cap = cap
        self.cap_shade = cap_shade
        self.plank = plank
        self.plank_cap = plank_cap
        self.cap_style = cap_style  # "drift" (rounded snow) or "moss" (a lit fringe)
        self.specials = specials    # [(name, drawing(s, theme), collision)], ids 28 on


SNOW = PAL["snow"]
WOOD = PAL["wood"]
# Slopes and ramps are slick: with the ball's friction they mix to about 0.32, below the tangent
# of an 18 degree slope, so a ball slides down any ramp it lands on or is left on. Flat ground
# keeps the colliders' default (0.4), which stops a landing within a second.
SLICK = 0.1


def corner_rect(x0, y0, x1, y1, r, tl, tr, br, bl):
    """Rectangle with rounding only on the given corners."""
    d = f"M{num(x0 + (r if tl else 0))},{num(y0)} "
    d += f"H{num(x1 - (r if tr else 0))} "
    if tr:
        d += f"A{r},{r} 0 0 1 {num(x1)},{num(y0 + r)} "
    d += f"V{num(y1 - (r if br else 0))} "
    if br:
        d += f"A{r},{r} 0 0 1 {num(x1 - r)},{num(y1)} "
    d += f"H{num(x0 + (r if bl else 0))} "
    if bl:
        d += f"A{r},{r} 0 0 1 {num(x0)},{num(y1 - r)} "
    d += f"V{num(y0 + (r if tl else 0))} "
    if tl:
        d += f"A{r},{r} 0 0 1 {num(x0 + r)},{num(y0)} "
    return d + "Z"


def specks(s, th, seed, x0, y0, x1, y1):
    rng = random.Random(seed)
    out = ""
    for _ in range(3):
        x, y = rng.uniform(x0 + 6, x1 - 6), rng.uniform(y0 + 8, y1 - 6)
        out += s.flat(ellipse(x, y, rng.uniform(3, 5), rng.uniform(2, 3)), th.rock_dark, op=0.55)
    out += s.flat(circle(rng.uniform(8, 32), rng.uniform(10, 32), 1.6), "#ffffff", op=0.18)
    return out


def block(s, th, seed, top, left, right, bottom, notch=None):
    """Terrain with the given sides exposed; notch names an inner corner."""
    e = 1.25  # outline half width: exposed edges sit just inside the tile
    x0 = e if left else -9
    x1 = T - e if right else T + 9
    y0 = e if top else -9
    y1 = T - e if bottom else T + 9
    r = 7
    d = corner_rect(x0, y0, x1, y1, r, top and left, top and right, bottom and right, bottom and left)
    out = s.toon(d, th.rock, sw=SW, k=4, shine=False, extra=specks(s, th, seed, x0, y0, x1, y1))
    if notch:
        nx = 0 if "l" in notch else T
        ny = 0 if "t" in notch else T
        # the neighbour's cap meets this corner: a small drift fills the joint
        if "t" in notch:
            out += s.flat(circle(nx, ny, 6), th.cap, sw=SW)
    if top:
        sx0 = x0 - (1 if left else 0)
        sx1 = x1 + (1 if right else 0)
        out += top_cap(s, th, sx0, sx1, y0, left, right)
    return out


def top_cap(s, th, sx0, sx1, y0, left, right):
    """The snow drift (or moss fringe) along an exposed top, wavy underneath."""
    dip = (15, 9) if th.cap_style == "drift" else (13, 7)
    waves = 4 if th.cap_style == "drift" else 6
    capd = (f"M{num(sx0)},{num(y0 + 8)} L{num(sx0)},{num(y0 + 5)} "
            f"Q{num(sx0)},{num(y0 - 1)} {num(sx0 + (6 if left else 0))},{num(y0 - 1)} "
            f"L{num(sx1 - (6 if right else 0))},{num(y0 - 1)} "
            f"Q{num(sx1)},{num(y0 - 1)} {num(sx1)},{num(y0 + 5)} L{num(sx1)},{num(y0 + 8)} "
            + " ".join(f"Q{num(sx1 - (sx1 - sx0) * (i + 0.5) / waves)},{num(y0 + (dip[0] if i % 2 == 0 else dip[1]))} "
                       f"{num(sx1 - (sx1 - sx0) * (i + 1) / waves)},{num(y0 + 8)}" for i in range(waves)) + " Z")
    out = s.toon(capd, th.cap, sw=SW, k=2, shine=False, shade=th.cap_shade)
    return out + f'<rect x="{num(sx0 + 6)}" y="{num(y0 + 1.5)}" width="{num(max(0, sx1 - sx0 - 12))}" height="2" rx="1" fill="#ffffff"/>'


def slope(s, th, seed, rising_right, ceiling=False):
    e = 1.25
    if not ceiling:
        pts = [(e - 8, T + 8), (T + 8, T + 8), (T + 8, e - 8)] if rising_right else [(-8, e - 8), (-8, T + 8), (T - e + 8, T + 8)]
    else:
        pts = [(-8, -8), (T + 8, -8), (T + 8, T - e + 8)] if rising_right else [(-8, -8), (T + 8, -8), (-8, T - e + 8)]
    out = s.toon(poly(pts), th.rock, sw=SW, k=4, shine=False, extra=specks(s, th, seed, 8, 14, 36, 36))
    if not ceiling:
        # the cap along the slope
        if rising_right:
            d = poly([(e - 1, T + 1), (T + 1, e - 1), (T + 2, 9), (12, T + 2)])
        else:
            d = poly([(-1, e - 1), (T - e + 1, T + 1), (T - 12, T + 2), (-2, 9)])
        out += s.toon(d, th.cap, sw=SW, k=2, shine=False, shade=th.cap_shade)
    return out


def ramp(s, th, seed, rising_right, high):
    """Half of a ramp rising one tile over two; `high` is the half that meets the top."""
    e = 1.25
    y0 = 0 if high else T / 2  # the surface's height at the ramp's top end, in this tile

    def surface(x):  # y of the surface at x, for a ramp rising to the right
        return y0 + (T - x) / 2

    def side(pts):
        return pts if rising_right else [(T - x, y) for x, y in pts]
    rock = side([(-8, surface(-8) + e), (T + 8, surface(T + 8) + e), (T + 8, T + 8), (-8, T + 8)])
    out = s.toon(poly(rock), th.rock, sw=SW, k=4, shine=False,
                 extra=specks(s, th, seed, 8, 24 if high else 30, 36, 36))
    cap = side([(-2, surface(-2)), (T + 2, surface(T + 2)), (T + 2, surface(T + 2) + 8), (-2, surface(-2) + 9)])
    return out + s.toon(poly(cap), th.cap, sw=SW, k=2, shine=False, shade=th.cap_shade)


def platform(s, th, left, right):
    x0 = 2 if left else -9
    x1 = T - 2 if right else T + 9
    d = corner_rect(x0, 1.5, x1, 17, 5, left, right, right, left)
    grain = s.line([(x0 + 4, 9), (x1 - 4, 9)], 1.6, darker(th.plank, 0.3), op=0.7)
    out = s.toon(d, th.plank, sw=SW, k=3, shine=False, extra=grain)
    for x in ([x0 + 7] if left else []) + ([x1 - 7] if right else []):
        out += s.flat(circle(x, 9, 1.8), OUTLINE)
    out += s.flat(corner_rect(x0 + 1, 0, x1 - 1, 5, 3, left, right, False, False), th.plank_cap, sw=1.5)
    return out


def metal(s):
    d = rrect(1.25, 1.25, T - 2.5, T - 2.5, 5)
    rivets = "".join(s.flat(circle(x, y, 2), "#e4e9f6", sw=1.2) for x in (8, 32) for y in (8, 32))
    return s.toon(d, "#8c95c4", sw=SW, k=4, extra=rivets + s.line([(10, 20), (30, 20)], 2, "#5c6784", op=0.6),
                  shine_op=0.45)


def crate(s):
    d = rrect(1.25, 1.25, T - 2.5, T - 2.5, 4)
    boards = (s.flat(rrect(5, 5, 30, 30, 2), "none", sw=2.4, stroke=darker(WOOD, 0.4)) +
              s.line([(7, 33), (33, 7)], 3.2, darker(WOOD, 0.4)))
    return s.toon(d, WOOD, sw=SW, k=3, extra=boards, shine=False)


def ice(s):
    d = rrect(1.25, 1.25, T - 2.5, T - 2.5, 6)
    glint = s.line([(9, 28), (18, 11)], 3, "#ffffff", op=0.7) + s.line([(17, 32), (22, 23)], 2, "#ffffff", op=0.5)
    return s.toon(d, "#8fe3ff", sw=SW, k=4, extra=glint, shine=False, shade="#52b5e0")


def deco_tuft(s):
    return (s.toon("M6,40 Q8,28 14,34 Q18,22 22,33 Q28,24 32,36 L34,40 Z", "#2fae7a", sw=SW, k=2, shine=False) +
            s.flat(ellipse(20, 38, 14, 3), SNOW))


def deco_rocks(s):
    return (s.toon(ellipse(14, 34, 10, 6.5), "#7a6fc9", sw=SW, k=2, shine=False) +
            s.toon(ellipse(28, 36, 7, 4.5), "#6b60b8", sw=SW, k=1.5, shine=False) +
            s.flat(ellipse(12, 29, 6, 2.2), SNOW))


def deco_crystal(s):
    return (s.toon(poly([(14, 40), (12, 22), (18, 12), (23, 24), (22, 40)]), "#7fe3ff", sw=SW, k=2, shine=False) +
            s.toon(poly([(22, 40), (25, 26), (31, 22), (32, 40)]), "#c59bff", sw=SW, k=2, shine=False))


def deco_sign(s):
    return (s.toon(rrect(17, 18, 6, 22, 2), PAL["brown"], sw=SW, k=1.5, shine=False) +
            s.toon(poly([(5, 8), (28, 8), (36, 15), (28, 22), (5, 22)]), WOOD, sw=SW, k=2, shine=False) +
            s.line([(10, 15), (24, 15)], 2.5, OUTLINE) + s.line([(20, 11), (24, 15), (20, 19)], 2.5, OUTLINE))


def deco_snowman(s):
    return (s.toon(circle(20, 31, 9), SNOW, sw=SW, k=2, shine=False, shade="#b9c6ee") +
            s.toon(circle(20, 17, 6.5), SNOW, sw=SW, k=1.5, shine=False, shade="#b9c6ee") +
            s.flat(circle(18, 16, 1.1), OUTLINE) + s.flat(circle(22.5, 16, 1.1), OUTLINE) +
            s.flat(poly([(20, 18), (27, 19), (20, 19.8)]), PAL["orange"]))


def deco_lantern(s):
    g = s.rad([(0, "#fff6b0", 0.9), (1, "#ffd23f", 0)])
    return (s.toon(rrect(18.5, 16, 3, 24, 1), "#3c3a5c", sw=1.5, k=1, shine=False) +
            f'<circle cx="20" cy="12" r="12" fill="{g}"/>' +
            s.toon(rrect(14, 5, 12, 13, 3), PAL["yellow"], sw=SW, k=1.5, shine=False))


def world2_crate(s):
    """A riveted cargo box of the outpost, in the planks' steel."""
    d = rrect(1.25, 1.25, T - 2.5, T - 2.5, 4)
    bands = (s.flat(rrect(5, 5, 30, 30, 3), "none", sw=2.4, stroke="#3a4466") +
             s.line([(5, 20), (35, 20)], 3, "#3a4466") +
             "".join(s.flat(circle(x, y, 1.8), "#e4e9f6", sw=1) for x in (9, 31) for y in (9, 31)))
    return s.toon(d, "#ff9f43", sw=SW, k=3, extra=bands, shine=False)


def crystal_block(s):
    """A block of rose crystal: solid, faceted, catching the planet's light."""
    d = rrect(1.25, 1.25, T - 2.5, T - 2.5, 6)
    facets = (s.flat(poly([(4, 36), (16, 6), (22, 36)]), "#ffffff", op=0.22) +
              s.line([(9, 30), (17, 10)], 3, "#ffffff", op=0.7) +
              s.line([(24, 34), (33, 16)], 2, "#ffffff", op=0.45))
    return s.toon(d, "#ff7eb6", sw=SW, k=4, extra=facets, shine=False, shade="#c94a93")


def deco_sprout(s):
    stems = s.line([(14, 40), (12, 26)], 2.5, "#1f8f73") + s.line([(24, 40), (27, 22)], 2.5, "#1f8f73")
    return (stems + s.toon(circle(12, 24, 4.5), "#3ee8b5", sw=SW, k=1.5, shine=False) +
            s.toon(circle(27, 19, 5.5), "#b5e61d", sw=SW, k=1.5, shine=False) +
            s.flat(circle(26, 17, 1.6), "#ffffff", op=0.7))


def deco_boulders(s):
    return (s.toon(ellipse(14, 34, 10, 6.5), "#c46a35", sw=SW, k=2, shine=False) +
            s.toon(ellipse(28, 36, 7, 4.5), "#a8552b", sw=SW, k=1.5, shine=False) +
            s.flat(ellipse(12, 29, 6, 2.2), "#3ee8b5"))


def deco_shard(s):
    return (s.toon(poly([(14, 40), (12, 22), (18, 12), (23, 24), (22, 40)]), "#ff7eb6", sw=SW, k=2, shine=False) +
            s.toon(poly([(22, 40), (25, 26), (31, 22), (32, 40)]), "#9b5de5", sw=SW, k=2, shine=False))


def deco_beacon(s):
    """A little antenna of the outpost, its tip lit."""
    g = s.rad([(0, "#d6fff3", 0.9), (1, "#3ee8b5", 0)])
    return (s.toon(rrect(18.5, 14, 3, 26, 1), "#5c6784", sw=1.5, k=1, shine=False) +
            s.toon(poly([(12, 40), (20, 32), (28, 40)]), "#8c95c4", sw=SW, k=1.5, shine=False) +
            f'<circle cx="20" cy="11" r="11" fill="{g}"/>' +
            s.toon(circle(20, 11, 4), "#3ee8b5", sw=SW, k=1, shine=False))


def deco_mushroom(s):
    return (s.toon(rrect(16, 24, 8, 16, 3), "#f7f4ff", sw=SW, k=1.5, shine=False, shade="#c9c3e6") +
            s.toon("M5,26 Q6,10 20,9 Q34,10 35,26 Z", "#9b5de5", sw=SW, k=2, shine=False) +
            s.flat(circle(13, 18, 2.4), "#f7f4ff", op=0.85) + s.flat(circle(25, 15, 2), "#f7f4ff", op=0.85) +
            s.flat(circle(29, 22, 1.6), "#f7f4ff", op=0.85))


def world1_specials():
    return [("metal_block", lambda s, th: metal(s), "full"),
            ("crate", lambda s, th: crate(s), "full"),
            ("ice_block", lambda s, th: ice(s), "full"),
            ("snow_fill", lambda s, th: s.flat(rrect(-3, -3, 46, 46, 0), SNOW), "full"),
            ("deco_tuft", lambda s, th: deco_tuft(s), None),
            ("deco_rocks", lambda s, th: deco_rocks(s), None),
            ("deco_crystal", lambda s, th: deco_crystal(s), None),
            ("deco_sign", lambda s, th: deco_sign(s), None),
            ("deco_snowman", lambda s, th: deco_snowman(s), None),
            ("deco_lantern", lambda s, th: deco_lantern(s), None)]


def world2_specials():
    return [("metal_block", lambda s, th: metal(s), "full"),
            ("crate", lambda s, th: world2_crate(s), "full"),
            ("crystal_block", lambda s, th: crystal_block(s), "full"),
            ("moss_fill", lambda s, th: s.flat(rrect(-3, -3, 46, 46, 0), th.cap), "full"),
            ("deco_sprout", lambda s, th: deco_sprout(s), None),
            ("deco_boulders", lambda s, th: deco_boulders(s), None),
            ("deco_shard", lambda s, th: deco_shard(s), None),
            ("deco_sign", lambda s, th: deco_sign(s), None),
            ("deco_mushroom", lambda s, th: deco_mushroom(s), None),
            ("deco_beacon", lambda s, th: deco_beacon(s), None)]


# World 1: night rock under snow, wooden planks. World 2: the ringed planet's amber mesa under
# glowing moss, steel planks. The ids of every shape are the same in both.
THEMES = [
    Theme("terrain", rock="#5a4fb0", cap=SNOW, cap_shade="#b9c6ee", plank=WOOD, plank_cap=SNOW,
          cap_style="drift", specials=world1_specials()),
    Theme("terrain_world2", rock="#c4583a", cap="#3ee8b5", cap_shade="#1fa585", plank="#8c95c4",
          plank_cap="#3ee8b5", cap_style="moss", specials=world2_specials()),
]


# name, drawing, collision ("full", "platform", a polygon, or None)
def layout(th):
    L = []
    def add(name, fn, coll="full", friction=None):
        L.append((name, fn, coll, friction))
    # row 0: tops
    add("ground_top_left", lambda s, n: block(s, th, n, True, True, False, False))
    add("ground_top", lambda s, n: block(s, th, n, True, False, False, False))
    add("ground_top_right", lambda s, n: block(s, th, n, True, False, True, False))
    add("column_top", lambda s, n: block(s, th, n, True, True, True, False))
    add("ledge_left", lambda s, n: block(s, th, n, True, True, False, True))
    add("ledge_mid", lambda s, n: block(s, th, n, True, False, False, True))
    add("ledge_right", lambda s, n: block(s, th, n, True, False, True, True))
    add("block_single", lambda s, n: block(s, th, n, True, True, True, True))
    # row 1: sides and fill
    add("ground_left", lambda s, n: block(s, th, n, False, True, False, False))
    add("ground_fill", lambda s, n: block(s, th, n, False, False, False, False))
    add("ground_right", lambda s, n: block(s, th, n, False, False, True, False))
    add("column_mid", lambda s, n: block(s, th, n, False, True, True, False))
    add("inner_top_left", lambda s, n: block(s, th, n, False, False, False, False, notch="tl"))
    add("inner_top_right", lambda s, n: block(s, th, n, False, False, False, False, notch="tr"))
    add("inner_bottom_left", lambda s, n: block(s, th, n, False, False, False, False, notch="bl"))
    add("inner_bottom_right", lambda s, n: block(s, th, n, False, False, False, False, notch="br"))
    # row 2: bottoms and platforms
    add("ground_bottom_left", lambda s, n: block(s, th, n, False, True, False, True))
    add("ground_bottom", lambda s, n: block(s, th, n, False, False, False, True))
    add("ground_bottom_right", lambda s, n: block(s, th, n, False, False, True, True))
    add("column_bottom", lambda s, n: block(s, th, n, False, True, True, True))
    add("platform_left", lambda s, n: platform(s, th, True, False), "platform")
    add("platform_mid", lambda s, n: platform(s, th, False, False), "platform")
    add("platform_right", lambda s, n: platform(s, th, False, True), "platform")
    add("platform_single", lambda s, n: platform(s, th, True, True), "platform")
    # row 3: slopes, then the world's special blocks; row 4: its decor, without collision
    add("slope_up_right", lambda s, n: slope(s, th, n, True), [(0, 40), (40, 0), (40, 40)], SLICK)
    add("slope_up_left", lambda s, n: slope(s, th, n, False), [(0, 0), (40, 40), (0, 40)], SLICK)
    add("ceiling_slope_right", lambda s, n: slope(s, th, n, True, True), [(0, 0), (40, 0), (40, 40)])
    add("ceiling_slope_left", lambda s, n: slope(s, th, n, False, True), [(0, 0), (40, 0), (0, 40)])
    for name, fn, coll in th.specials:
        add(name, lambda s, n, fn=fn: fn(s, th), coll)
    # row 5: ramps rising one tile over two (about 27 degrees), each in its two halves
    add("ramp_up_right_low", lambda s, n: ramp(s, th, n, True, False), [(0, 40), (40, 20), (40, 40)], SLICK)
    add("ramp_up_right_high", lambda s, n: ramp(s, th, n, True, True), [(0, 40), (0, 20), (40, 0), (40, 40)], SLICK)
    add("ramp_up_left_high", lambda s, n: ramp(s, th, n, False, True), [(0, 0), (40, 20), (40, 40), (0, 40)], SLICK)
    add("ramp_up_left_low", lambda s, n: ramp(s, th, n, False, False), [(0, 20), (40, 40), (0, 40)], SLICK)
    return L


def build(out_dir, work):
    """Writes each world's tileset SVG to work/ and its .tsj to out_dir; returns the render jobs."""
    return [build_theme(out_dir, work, th) for th in THEMES]


def build_theme(out_dir, work, th):
    tiles = layout(th)
    rows = math.ceil(len(tiles) / COLS)
    W = MARGIN * 2 + COLS * T + (COLS - 1) * SPACING
    H = MARGIN * 2 + rows * T + (rows - 1) * SPACING
    s = Svg(W, H)
    meta = []
    for i, (name, fn, coll, friction) in enumerate(tiles):
        cx, cy = i % COLS, i // COLS
        ox = MARGIN + cx * (T + SPACING)
        oy = MARGIN + cy * (T + SPACING)
        clip = s.clip(f"M-1,-1 H{T + 1} V{T + 1} H-1 Z")
        s.add(f'<g transform="translate({ox},{oy})"><g clip-path="{clip}">{fn(s, i)}</g></g>')
        meta.append(tile_meta(i, name, coll, friction))
    os.makedirs(out_dir, exist_ok=True)
    svg_path = os.path.join(work, "svg", f"tileset_{th.name}.svg")
    os.makedirs(os.path.dirname(svg_path), exist_ok=True)
    with open(svg_path, "w") as f:
        f.write(s.text())
    tsj = {
        "columns": COLS,
        "image": f"{th.name}.png",
        "imageheight": H,
        "imagewidth": W,
        "margin": MARGIN,
        "name": th.name,
        "spacing": SPACING,
        "tilecount": len(tiles),
        "tiledversion": "1.8.2",
        "tileheight": T,
        "tiles": meta,
        "tilewidth": T,
        "type": "tileset",
        "version": "1.8",
    }
    with open(os.path.join(out_dir, f"{th.name}.tsj"), "w") as f:
        json.dump(tsj, f, indent=1)
        f.write("\n")
    return svg_path, os.path.join(out_dir, f"{th.name}.png")


def tile_meta(i, name, coll, friction):
    m = {"id": i, "properties": [{"name": "name", "type": "string", "value": name}], "type": name}
    if friction is not None:
        m["properties"].insert(0, {"name": "friction", "type": "float", "value": friction})
    objs = []
    if coll == "full":
        objs.append({"height": T, "id": 1, "name": "", "rotation": 0, "type": "", "visible": True,
                     "width": T, "x": 0, "y": 0})
    elif coll == "platform":
        objs.append({"height": 16, "id": 1, "name": "", "rotation": 0, "type": "", "visible": True,
                     "width": T, "x": 0, "y": 1})
    elif coll:
        objs.append({"height": 0, "id": 1, "name": "", "polygon": [{"x": x, "y": y} for x, y in coll],
                     "rotation": 0, "type": "", "visible": True, "width": 0, "x": 0, "y": 0})
    if objs:
        m["objectgroup"] = {"draworder": "index", "id": 2, "name": "", "objects": objs, "opacity": 1,
                            "type": "objectgroup", "visible": True, "x": 0, "y": 0}
    return m
