"""The contact sheet: every sprite on the backdrop it is meant for, labelled,
plus the tileset laid out as a small piece of level."""
import base64
import os
from xml.sax.saxutils import escape

from lib.svgkit import Svg, PAL, num, rrect, circle
from sprites import tiles

SHEET_W = 2400
CELL = 250
LABEL_H = 34
PAD = 24
COLS = (SHEET_W - 2 * PAD) // CELL

BACKDROPS = {
    # world sprites on the first world's sky
    "sky": ("#0d1640", "#24397f"),
    # interface pieces on a panel's inner colour
    "panel": ("#2d2373", "#3a2e8a"),
    # panels on a dimmed scene
    "dim": ("#05040f", "#15123a"),
}

SECTIONS = [
    ("Ball skins and aim mark", "balls/"),
    ("Hazards", "hazards/"),
    ("Mechanisms", "mechanisms/"),
    ("Stars", "stars/"),
    ("Decor", "decor/"),
    ("Effects (frames)", "fx/"),
    ("Interface kit", "ui/"),
]


def data_uri(path):
    with open(path, "rb") as f:
        return "data:image/png;base64," + base64.b64encode(f.read()).decode()


def label(x, y, text, size=20, color="#dfe3ff", anchor="middle"):
    return (f'<text x="{num(x)}" y="{num(y)}" font-family="Dosis" font-weight="600" font-size="{size}" '
            f'fill="{color}" text-anchor="{anchor}">{escape(text)}</text>')


def build(all_sprites, out_root, work, render_svg):
    sprite_root = os.path.join(out_root, "assets", "sprites")
    parts = []
    y = PAD
    parts.append(label(PAD, y + 56, "Slingbound art set: contact sheet", 56, "#ffffff", "start"))
    parts.append(label(PAD, y + 96, "world sprites at 80 px per unit shown x2 where small; interface at canvas size, "
                       "scaled to fit; labels are file names", 24, "#aab4e6", "start"))
    y += 130
    for title, prefix in SECTIONS:
        group = [sp for sp in all_sprites if sp.path.startswith(prefix)]
        if not group:
            continue
        rows = (len(group) + COLS - 1) // COLS
        h = rows * (CELL + LABEL_H) + 70
        parts.append(label(PAD, y + 44, title, 38, "#ffd23f", "start"))
        y += 60
        for i, sp in enumerate(group):
            cx = PAD + (i % COLS) * CELL
            cy = y + (i // COLS) * (CELL + LABEL_H)
            top, bottom = BACKDROPS.get(sp.sheet, BACKDROPS["sky"])
            parts.append(f'<rect x="{cx + 4}" y="{cy + 4}" width="{CELL - 8}" height="{CELL - 8}" rx="14" '
                         f'fill="url(#bd_{sp.sheet})"/>')
            scale = min(2.0, (CELL - 36) / max(sp.w, sp.h))
            w, h_ = sp.w * scale, sp.h * scale
            ix, iy = cx + (CELL - w) / 2, cy + (CELL - h_) / 2
            parts.append(f'<image x="{num(ix)}" y="{num(iy)}" width="{num(w)}" height="{num(h_)}" '
                         f'xlink:href="{data_uri(os.path.join(sprite_root, sp.path))}"/>')
            name = sp.path[len(prefix):-4]
            parts.append(label(cx + CELL / 2, cy + CELL + 22, name, 19))
        y += rows * (CELL + LABEL_H) + 20

    # the kit in use: a level-complete panel and a page of level buttons
    parts.append(label(PAD, y + 44, "The interface kit in use (canvas at 1/2)", 38, "#ffd23f", "start"))
    y += 64
    parts.extend(mockups(sprite_root, PAD, y))
    y += 620

    # tileset: the sheet itself and a small piece of level built from it
    parts.append(label(PAD, y + 44, "Tileset (40 px tiles, shown x2) and a sample of terrain", 38, "#ffd23f", "start"))
    y += 64
    ts_png = os.path.join(out_root, "assets", "levels", "tilesets", "terrain.png")
    with open(ts_png, "rb") as f:
        head = f.read(24)
    tw = int.from_bytes(head[16:20], "big")
    th = int.from_bytes(head[20:24], "big")
    uri = data_uri(ts_png)
    parts.append(f'<rect x="{PAD}" y="{y}" width="{tw * 2 + 24}" height="{th * 2 + 24}" rx="14" fill="#0d1640"/>')
    parts.append(f'<image x="{PAD + 12}" y="{y + 12}" width="{tw * 2}" height="{th * 2}" xlink:href="{uri}"/>')
    sample_x = PAD + tw * 2 + 60
    names = [n for n, *_ in tiles.layout(tiles.THEMES[0])]
    sample = sample_map()
    scale = 1.5
    sw_ = len(sample[0]) * 40 * scale
    sh_ = len(sample) * 40 * scale
    parts.append(f'<rect x="{sample_x}" y="{y}" width="{num(sw_ + 24)}" height="{num(sh_ + 24)}" rx="14" fill="#18296a"/>')
    for r, row in enumerate(sample):
        for c, name in enumerate(row):
            if not name:
                continue
            idx = names.index(name)
            tx = tiles.MARGIN + (idx % tiles.COLS) * (tiles.T + tiles.SPACING)
            ty = tiles.MARGIN + (idx // tiles.COLS) * (tiles.T + tiles.SPACING)
            px = sample_x + 12 + c * 40 * scale
            py = y + 12 + r * 40 * scale
            parts.append(f'<svg x="{num(px)}" y="{num(py)}" width="{num(40 * scale)}" height="{num(40 * scale)}" '
                         f'viewBox="{tx} {ty} 40 40"><image width="{tw}" height="{th}" xlink:href="{uri}"/></svg>')
    y += max(th * 2, sh_) + 60

    # backgrounds, scaled down side by side
    parts.append(label(PAD, y + 44, "World backgrounds (1080 x 4000, shown at 1/4)", 38, "#ffd23f", "start"))
    y += 64
    bgs = [sp for sp in all_sprites if sp.path.startswith("backgrounds/bg_")]
    for i, sp in enumerate(bgs):
        x = PAD + i * (270 + 40)
        parts.append(f'<image x="{x}" y="{y}" width="270" height="1000" '
                     f'xlink:href="{data_uri(os.path.join(sprite_root, sp.path))}"/>')
        parts.append(label(x + 135, y + 1030, sp.label or sp.path, 20))
    # the hero over each sky at game scale, to judge contrast
    hero = data_uri(os.path.join(sprite_root, "balls/PlayerBall_v3.png"))
    saw = data_uri(os.path.join(sprite_root, "hazards/saw.png"))
    star = data_uri(os.path.join(sprite_root, "stars/star_pickup.png"))
    for i in range(len(bgs)):
        x = PAD + i * (270 + 40)
        parts.append(f'<image x="{x + 40}" y="{y + 760}" width="40" height="40" xlink:href="{hero}"/>')
        parts.append(f'<image x="{x + 150}" y="{y + 700}" width="80" height="80" xlink:href="{saw}"/>')
        parts.append(f'<image x="{x + 110}" y="{y + 600}" width="32" height="32" xlink:href="{star}"/>')
    y += 1060 + PAD

    s = Svg(SHEET_W, int(y))
    for name, (top, bottom) in BACKDROPS.items():
        s.defs.append(f'<linearGradient id="bd_{name}" x1="0" y1="0" x2="0" y2="1">'
                      f'<stop offset="0" stop-color="{top}"/><stop offset="1" stop-color="{bottom}"/></linearGradient>')
    s.add(f'<rect width="{SHEET_W}" height="{int(y)}" fill="#0a0a1e"/>')
    s.add("".join(parts))
    svg_path = os.path.join(work, "contact_sheet.svg")
    with open(svg_path, "w") as f:
        f.write(s.text())
    render_svg(svg_path, os.path.join(out_root, "art", "contact_sheet.png"))


def mockups(root, x0, y0):
    """Two screens built from the kit, drawn at half the canvas size."""
    def img(rel, x, y, w=None, h=None):
        sp_w, sp_h = png_size(os.path.join(root, rel))
        w = w or sp_w / 2
        h = h or sp_h / 2
        return (f'<image x="{num(x)}" y="{num(y)}" width="{num(w)}" height="{num(h)}" '
                f'xlink:href="{data_uri(os.path.join(root, rel))}"/>')
    out = []
    # screen 1: level complete over a dimmed sky
    out.append(f'<rect x="{x0}" y="{y0}" width="540" height="600" rx="14" fill="url(#bd_dim)"/>')
    out.append(img("ui/panel_small.png", x0 + 46, y0 + 150))
    out.append(img("ui/panel_ribbon.png", x0 + 78, y0 + 110))
    out.append(label(x0 + 270, y0 + 168, "Level complete!", 40, "#ffffff"))
    for i, rel in enumerate(("stars/panel_star.png", "stars/panel_star.png", "stars/panel_star_slot.png")):
        lift = 16 if i == 1 else 0
        out.append(img(rel, x0 + 120 + i * 100, y0 + 230 - lift, 100, 100))
    for i, b in enumerate(("menu", "replay", "next")):
        out.append(img(f"ui/button_{b}.png", x0 + 130 + i * 100, y0 + 360, 84, 84))
    # screen 2: a page of the level selection
    x1 = x0 + 580
    out.append(f'<rect x="{x1}" y="{y0}" width="540" height="600" rx="14" fill="url(#bd_sky)"/>')
    out.append(img("ui/logo.png", x1 + 14, y0 + 10, 512, 192))
    stars_won = [3, 2, 1, 3, 0, None, None, None]
    for i, won in enumerate(stars_won):
        bx = x1 + 50 + (i % 4) * 115
        by = y0 + 230 + (i // 4) * 150
        if won is None:
            out.append(img("ui/level_button_locked.png", bx, by, 90, 90))
            continue
        out.append(img("ui/level_button.png", bx, by, 90, 90))
        out.append(label(bx + 45, by + 58, str(i + 1), 40, "#ffffff"))
        for k in range(3):
            rel = "ui/level_star_on.png" if k < won else "ui/level_star_off.png"
            out.append(img(rel, bx + 6 + k * 27, by + 86 - (6 if k == 1 else 0), 26, 26))
    for i, b in enumerate(("menu", "next_page")):
        out.append(img(f"ui/button_{b}.png", x1 + 150 + i * 160, y0 + 520, 72, 72))
    # the world-one scene: sky, terrain strip, ball, hazards
    x2 = x1 + 580
    out.append(f'<svg x="{x2}" y="{y0}" width="540" height="600" viewBox="0 2600 1080 1200">'
               f'<image width="1080" height="4000" xlink:href="{data_uri(os.path.join(root, "backgrounds/bg_world_1.png"))}"/></svg>')
    out.append(img("decor/tree_pine.png", x2 + 400, y0 + 300, 80, 128))
    out.append(img("decor/garland.png", x2 + 40, y0 + 40, 240, 48))
    out.append(img("mechanisms/portal_exit.png", x2 + 390, y0 + 120, 96, 96))
    out.append(img("hazards/saw.png", x2 + 200, y0 + 250, 80, 80))
    out.append(img("stars/star_pickup.png", x2 + 120, y0 + 200, 32, 32))
    out.append(img("balls/PlayerBall_v3.png", x2 + 90, y0 + 398, 40, 40))
    for i in range(5):
        out.append(img("balls/aim_mark.png", x2 + 138 + i * 22, y0 + 380 - i * 14 + i * i * 2, 12, 12))
    out.append(img("mechanisms/checkpoint_available.png", x2 + 300, y0 + 374, 56, 64))
    return out


def png_size(path):
    with open(path, "rb") as f:
        head = f.read(24)
    return int.from_bytes(head[16:20], "big"), int.from_bytes(head[20:24], "big")


def sample_map():
    n = None
    return [
        [n, n, n, n, n, n, n, n, n, "platform_left", "platform_mid", "platform_right", n, n],
        [n, n, n, n, n, n, n, n, n, n, n, n, n, "deco_lantern"],
        [n, "deco_sign", n, n, "block_single", n, n, "column_top", n, n, "ramp_up_right_low", "ramp_up_right_high",
         "ground_top", "ground_top"],
        ["ground_top", "ground_top", "ground_top_right", n, n, n, "slope_up_right", "inner_top_right", "ground_top",
         "ground_top", "ground_fill", "ground_fill", "ground_fill", "ground_fill"],
        ["ground_fill", "ground_fill", "ground_right", n, "crate", "slope_up_right", "ground_fill", "ground_fill",
         "ground_fill", "metal_block", "ground_fill", "ground_fill", "ground_fill", "ground_fill"],
        ["ground_fill", "ground_fill", "ground_fill", "ground_top", "ground_top", "ground_fill", "ground_fill",
         "ground_fill", "ground_fill", "ground_fill", "ground_fill", "ground_fill", "ice_block", "ground_fill"],
        ["ground_bottom", "ground_bottom", "ground_bottom", "ground_bottom", "ground_bottom", "ground_bottom",
         "ground_bottom", "ground_bottom", "ground_bottom", "ground_bottom", "ground_bottom", "ground_bottom",
         "ground_bottom", "ground_bottom"],
    ]
