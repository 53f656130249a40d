"""Renders every sprite, the tileset and the contact sheet.

usage: build_sprites.py OUT_ROOT WORK_DIR [--only PREFIX]

OUT_ROOT is the folder that holds assets/ and art/ (the repo, or a scratch
copy for the staleness check). WORK_DIR keeps the intermediate SVGs.
"""
import json
import os
import subprocess
import sys
from concurrent.futures import ThreadPoolExecutor

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from sprites import balls, hazards, mechanisms, stars, decor, ui, fx, backgrounds, tiles  # noqa: E402
import contact  # noqa: E402

MODULES = [balls, hazards, mechanisms, stars, decor, fx, ui, backgrounds]


def run(cmd):
    r = subprocess.run(cmd, stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    if r.returncode != 0:
        raise SystemExit("failed: %s\n%s" % (" ".join(cmd), r.stderr.decode(errors="replace")))


def render_svg(svg_path, png_path):
    """SVG -> PNG, then a lossless squeeze that also drops every ancillary chunk."""
    os.makedirs(os.path.dirname(png_path), exist_ok=True)
    run(["rsvg-convert", "--format=png", "-o", png_path, svg_path])
    # keep 8-bit RGBA everywhere: every sprite has a true alpha channel
    run(["optipng", "-quiet", "-o2", "-nb", "-nc", "-np", "-strip", "all", "-clobber", png_path])


def main():
    out_root, work = sys.argv[1], sys.argv[2]
    only = None
    if "--only" in sys.argv:
        only = sys.argv[sys.argv.index("--only") + 1]
    sprite_root = os.path.join(out_root, "assets", "sprites")
    os.makedirs(work, exist_ok=True)

    all_sprites = []
    for m in MODULES:
        all_sprites.extend(m.sprites())
    seen = set()
    for sp in all_sprites:
        if sp.path in seen:
            raise SystemExit("duplicate sprite " + sp.path)
        seen.add(sp.path)

    jobs = []
    for sp in all_sprites:
        if only and not sp.path.startswith(only):
            continue
        svg_path = os.path.join(work, "svg", sp.path[:-4] + ".svg")
        os.makedirs(os.path.dirname(svg_path), exist_ok=True)
        with open(svg_path, "w") as f:
            f.write(sp.svg.text())
        jobs.append((svg_path, os.path.join(sprite_root, sp.path)))

    jobs.extend(tiles.build(os.path.join(out_root, "assets", "levels", "tilesets"), work))

    with ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as ex:
        list(ex.map(lambda j: render_svg(*j), jobs))

    manifest = {
        "format": "slingbound-sprites",
        "version": 1,
        "pivotOrigin": "bottom-left",
        "sprites": {},
    }
    for sp in sorted(all_sprites, key=lambda s: s.path):
        e = {"size": [sp.w, sp.h], "pixelsPerUnit": sp.ppu,
             "pivot": [round(sp.pivot[0], 4), round(sp.pivot[1], 4)]}
        e.update({k: v for k, v in sp.extra.items() if k != "frameOf"})
        manifest["sprites"][sp.path] = e
    manifest["animations"] = collect_animations(all_sprites)
    with open(os.path.join(sprite_root, "sprites.json"), "w") as f:
        f.write(manifest_text(manifest))

    if not only:
        contact.build(all_sprites, out_root, work, render_svg)


def manifest_text(m):
    """JSON with one line per sprite and per animation, so diffs stay readable."""
    head = {k: v for k, v in m.items() if k not in ("sprites", "animations")}
    out = "{\n" + "".join(f" {json.dumps(k)}: {json.dumps(v)},\n" for k, v in head.items())
    for key in ("sprites", "animations"):
        items = list(m[key].items())
        out += f' "{key}": {{\n'
        out += ",\n".join(f"  {json.dumps(k)}: {json.dumps(v)}" for k, v in items)
        out += "\n }" + (",\n" if key == "sprites" else "\n")
    return out + "}\n"


def collect_animations(all_sprites):
    anims = {}
    for sp in all_sprites:
        a = sp.extra.get("frameOf")
        if a:
            anims.setdefault(a["animation"], {"fps": a["fps"], "frames": []})["frames"].append(
                (a["index"], sp.path))
    out = {}
    for name in sorted(anims):
        fr = sorted(anims[name]["frames"])
        out[name] = {"fps": anims[name]["fps"], "frames": [p for _, p in fr]}
    return out


if __name__ == "__main__":
    main()
