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
ROCK = "#5a4fb0"
ROCK_DARK = darker(ROCK, 0.35)
SNOW = PAL["snow"]
WOOD = PAL["wood"]
# Slopes and ramps are slick snow: with the ball's friction they mix to about 0.32, below the
# tangent of an 18 degree slope, so a ball slides down any ramp it lands on or is left on. Flat
# ground keeps the colliders' default (0.4), which stops a landing within a second.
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


def specks(s, seed, x0, y0, x1, y1):
    rng = random.Random(seed)
    out = ""
    for _ in range(3):
        x, y = rng.uniform(x0 + 6, x1 - 6), rng.uniform(y0 + 8, y1 - 6)
        out += s.flat(ellipse(x, y, rng.uniform(3, 5), rng.uniform(2, 3)), ROCK_DARK, op=0.55)
    out += s.flat(circle(rng.uniform(8, 32), rng.uniform(10, 32), 1.6), "#ffffff", op=0.18)
    return out


def block(s, seed, top, left, right, bottom, notch=None):
    """Terrain with the given sides exposed; notch names an inner corner."""
    e = 1.25  # outline half width: exposed edges sit just inside the tile
    x0 = e if left else -9
    x1 = T - e if right else T + 9
    y0 = e if top else -9
    y1 = T - e if bottom else T + 9
    r = 7
    d = corner_rect(x0, y0, x1, y1, r, top and left, top and right, bottom and right, bottom and left)
    out = s.toon(d, ROCK, sw=SW, k=4, shine=False, extra=specks(s, seed, x0, y0, x1, y1))
    if notch:
        nx = 0 if "l" in notch else T
        ny = 0 if "t" in notch else T
        # the neighbour's snow cap meets this corner: a small drift fills the joint
        if "t" in notch:
            out += s.flat(circle(nx, ny, 6), SNOW, sw=SW)
    if top:
        sx0 = x0 - (1 if left else 0)
        sx1 = x1 + (1 if right else 0)
        snowd = (f"M{num(sx0)},{num(y0 + 8)} L{num(sx0)},{num(y0 + 5)} "
                 f"Q{num(sx0)},{num(y0 - 1)} {num(sx0 + (6 if left else 0))},{num(y0 - 1)} "
                 f"L{num(sx1 - (6 if right else 0))},{num(y0 - 1)} "
                 f"Q{num(sx1)},{num(y0 - 1)} {num(sx1)},{num(y0 + 5)} L{num(sx1)},{num(y0 + 8)} "
                 + " ".join(f"Q{num(sx1 - (sx1 - sx0) * (i + 0.5) / 4)},{num(y0 + (15 if i % 2 == 0 else 9))} "
                            f"{num(sx1 - (sx1 - sx0) * (i + 1) / 4)},{num(y0 + 8)}" for i in range(4)) + " Z")
        out += s.toon(snowd, SNOW, sw=SW, k=2, shine=False, shade="#b9c6ee")
        out += f'<rect x="{num(sx0 + 6)}" y="{num(y0 + 1.5)}" width="{num(max(0, sx1 - sx0 - 12))}" height="2" rx="1" fill="#ffffff"/>'
    return out


def slope(s, seed, rising_right, ceiling=False):
    e = 1.25
    if not ceiling:
        pts = [(e - 8, T + 8), (T + 8, T + 8), (T + 8, e - 8)] if rising_right else [(-8, e - 8), (-8, T + 8), (T - e + 8, T + 8)]
    else:
        pts = [(-8, -8), (T + 8, -8), (T + 8, T - e + 8)] if rising_right else [(-8, -8), (T + 8, -8), (-8, T - e + 8)]
    out = s.toon(poly(pts), ROCK, sw=SW, k=4, shine=False, extra=specks(s, seed, 8, 14, 36, 36))
    if not ceiling:
        # snow along the slope
        if rising_right:
            d = poly([(e - 1, T + 1), (T + 1, e - 1), (T + 2, 9), (12, T + 2)])
        else:
            d = poly([(-1, e - 1), (T - e + 1, T + 1), (T - 12, T + 2), (-2, 9)])
        out += s.toon(d, SNOW, sw=SW, k=2, shine=False, shade="#b9c6ee")
    return out


def ramp(s, seed, rising_right, high):
    """Half of a ramp rising one tile over two; `high` is the half that meets the top."""
    e = 1.25
    y0 = 0 if high else T / 2  # the surface's height at the ramp's top end, in this tile

    def surface(x):  # y of the surface at x, for a ramp rising to the right
        return y0 + (T - x) / 2

    def side(pts):
        return [(T - x, y) for x, y in pts] if not rising_right else pts
    rock = side([(-8, surface(-8) + e), (T + 8, surface(T + 8) + e), (T + 8, T + 8), (-8, T + 8)])
    out = s.toon(poly(rock), ROCK, sw=SW, k=4, shine=False, extra=specks(s, seed, 8, 24 if high else 30, 36, 36))
    snow = side([(-2, surface(-2)), (T + 2, surface(T + 2)), (T + 2, surface(T + 2) + 8), (-2, surface(-2) + 9)])
    out += s.toon(poly(snow), SNOW, sw=SW, k=2, shine=False, shade="#b9c6ee")
    return out


def platform(s, left, right):
    x0 = 2 if left else -9
    x1 = T - 2 if right else T + 9
    d = corner_rect(x0, 1.5, x1, 17, 5, left, right, right, left)
    grain = s.line([(x0 + 4, 9), (x1 - 4, 9)], 1.6, darker(WOOD, 0.3), op=0.7)
    out = s.toon(d, WOOD, sw=SW, k=3, shine=False, extra=grain)
    for x in ([x0 + 7] if left else []) + ([x1 - 7] if right else []):
        out += s.flat(circle(x, 9, 1.8), OUTLINE)
    out += s.flat(corner_rect(x0 + 1, 0, x1 - 1, 5, 3, left, right, False, False), SNOW, sw=1.5)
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


# name, drawing, collision ("full", "platform", a polygon, or None)
def layout():
    L = []
    def add(name, fn, coll="full", friction=None):
        L.append((name, fn, coll, friction))
    # row 0: tops
    add("ground_top_left", lambda s, n: block(s, n, True, True, False, False))
    add("ground_top", lambda s, n: block(s, n, True, False, False, False))
    add("ground_top_right", lambda s, n: block(s, n, True, False, True, False))
    add("column_top", lambda s, n: block(s, n, True, True, True, False))
    add("ledge_left", lambda s, n: block(s, n, True, True, False, True))
    add("ledge_mid", lambda s, n: block(s, n, True, False, False, True))
    add("ledge_right", lambda s, n: block(s, n, True, False, True, True))
    add("block_single", lambda s, n: block(s, n, True, True, True, True))
    # row 1: sides and fill
    add("ground_left", lambda s, n: block(s, n, False, True, False, False))
    add("ground_fill", lambda s, n: block(s, n, False, False, False, False))
    add("ground_right", lambda s, n: block(s, n, False, False, True, False))
    add("column_mid", lambda s, n: block(s, n, False, True, True, False))
    add("inner_top_left", lambda s, n: block(s, n, False, False, False, False, notch="tl"))
    add("inner_top_right", lambda s, n: block(s, n, False, False, False, False, notch="tr"))
    add("inner_bottom_left", lambda s, n: block(s, n, False, False, False, False, notch="bl"))
    add("inner_bottom_right", lambda s, n: block(s, n, False, False, False, False, notch="br"))
    # row 2: bottoms and platforms
    add("ground_bottom_left", lambda s, n: block(s, n, False, True, False, True))
    add("ground_bottom", lambda s, n: block(s, n, False, False, False, True))
    add("ground_bottom_right", lambda s, n: block(s, n, False, False, True, True))
    add("column_bottom", lambda s, n: block(s, n, False, True, True, True))
    add("platform_left", lambda s, n: platform(s, True, False), "platform")
    add("platform_mid", lambda s, n: platform(s, False, False), "platform")
    add("platform_right", lambda s, n: platform(s, False, True), "platform")
    add("platform_single", lambda s, n: platform(s, True, True), "platform")
    # row 3: slopes and special blocks
    add("slope_up_right", lambda s, n: slope(s, n, True), [(0, 40), (40, 0), (40, 40)], SLICK)
    add("slope_up_left", lambda s, n: slope(s, n, False), [(0, 0), (40, 40), (0, 40)], SLICK)
    add("ceiling_slope_right", lambda s, n: slope(s, n, True, True), [(0, 0), (40, 0), (40, 40)])
    add("ceiling_slope_left", lambda s, n: slope(s, n, False, True), [(0, 0), (40, 0), (0, 40)])
    add("metal_block", lambda s, n: metal(s))
    add("crate", lambda s, n: crate(s))
    add("ice_block", lambda s, n: ice(s))
    add("snow_fill", lambda s, n: s.flat(rrect(-3, -3, 46, 46, 0), SNOW))
    # row 4: decor without collision
    add("deco_tuft", lambda s, n: deco_tuft(s), None)
    add("deco_rocks", lambda s, n: deco_rocks(s), None)
    add("deco_crystal", lambda s, n: deco_crystal(s), None)
    add("deco_sign", lambda s, n: deco_sign(s), None)
    add("deco_snowman", lambda s, n: deco_snowman(s), None)
    add("deco_lantern", lambda s, n: deco_lantern(s), None)
    # ramps rising one tile over two (about 27 degrees): the low half, then the high half
    add("ramp_up_right_low", lambda s, n: ramp(s, n, True, False), [(0, 40), (40, 20), (40, 40)], SLICK)
    add("ramp_up_right_high", lambda s, n: ramp(s, n, True, True), [(0, 40), (0, 20), (40, 0), (40, 40)], SLICK)
    add("ramp_up_left_high", lambda s, n: ramp(s, n, False, True), [(0, 0), (40, 20), (40, 40), (0, 40)], SLICK)
    add("ramp_up_left_low", lambda s, n: ramp(s, n, False, False), [(0, 20), (40, 40), (0, 40)], SLICK)
    return L


def build(out_dir, work):
    """Writes the tileset SVG to work/ and the .tsj to out_dir; returns the render job."""
    tiles = layout()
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
    svg_path = os.path.join(work, "svg", "tileset_terrain.svg")
    os.makedirs(os.path.dirname(svg_path), exist_ok=True)
    with open(svg_path, "w") as f:
        f.write(s.text())
    tsj = {
        "columns": COLS,
        "image": "terrain.png",
        "imageheight": H,
        "imagewidth": W,
        "margin": MARGIN,
        "name": "terrain",
        "spacing": SPACING,
        "tilecount": len(tiles),
        "tiledversion": "1.8.2",
        "tileheight": T,
        "tiles": meta,
        "tilewidth": T,
        "type": "tileset",
        "version": "1.8",
    }
    with open(os.path.join(out_dir, "terrain.tsj"), "w") as f:
        json.dump(tsj, f, indent=1)
        f.write("\n")
    return svg_path, os.path.join(out_dir, "terrain.png")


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
