"""Checks the committed set against what the game asks of it.

usage: validate.py REPO

- every clip the sound manager plays exists by its exact name and decodes;
  the music is at least 60 s and a whole number of bars long;
- every sprite in sprites.json exists, is a PNG with alpha of the stated
  size, and every PNG under assets/sprites is listed;
- the sprites the scenes name (ball skins, checkpoint looks, switch looks,
  finger frames ...) exist;
- the tileset's image matches its .tsj and every collision shape is convex
  and inside its tile.
Prints one line per problem; exits 1 if there is any.
"""
import json
import os
import struct
import subprocess
import sys
import zlib

REQUIRED_SOUNDS = ["Puzzle_fall", "MagicExplosion", "PortalMove", "toggle", "Star",
                   "star_1", "star_2", "star_3", "DoYouKnow"]
# name: (tempo, beats per bar, least seconds)
REQUIRED_MUSIC = {"Music_1": (80, 4, 60), "Music_3": (128, 4, 60)}
REQUIRED_SPRITES = [
    "balls/PlayerBall_v3.png", "balls/aim_mark.png", "hazards/saw.png", "hazards/spike.png",
    "hazards/laser_gun.png", "hazards/laser_beam.png", "hazards/gun.png", "hazards/bullet.png",
    "hazards/enemy_ball_1.png", "hazards/enemy_ball_2.png", "hazards/enemy_ball_3.png",
    "hazards/spark_trap.png", "hazards/spark.png", "mechanisms/gate_bar.png", "mechanisms/gear.png",
    "mechanisms/switch_on.png", "mechanisms/switch_off.png", "mechanisms/portal_exit.png",
    "mechanisms/teleport_blue.png", "mechanisms/teleport_orange.png", "mechanisms/teleport_exit.png",
    "mechanisms/checkpoint_not_available.png", "mechanisms/checkpoint_available.png",
    "mechanisms/checkpoint_taken.png", "stars/star_pickup.png", "stars/panel_star.png",
    "decor/tree_pine.png", "decor/garland.png", "decor/twinkle_star.png", "decor/shooting_star.png",
    "backgrounds/bg_world_1.png", "backgrounds/bg_world_2.png", "backgrounds/bg_world_3.png",
    "ui/fade.png", "ui/logo.png", "ui/level_button.png", "ui/level_button_locked.png",
    "ui/level_star_on.png", "ui/level_star_off.png", "ui/panel_large.png",
] + [f"ui/button_{n}.png" for n in (
    "play", "replay", "menu", "back", "next", "pause", "resume", "settings", "sound_on", "sound_off",
    "music_on", "music_off", "skins", "achievements", "leaderboard", "other_games", "privacy",
    "prev_page", "next_page", "lock", "exit")]
REQUIRED_ANIMATIONS = ["finger_move", "finger_touch", "spike_kick", "ball_explosion", "star_sparkle",
                       "laser_impact", "muzzle_flash", "exhaust_puff", "burst"]
MIN_SKINS = 5

problems = []


def problem(msg):
    problems.append(msg)


def png_info(path):
    """(width, height, colour type) from the IHDR chunk; checks every chunk's CRC."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, ihdr, chunks = 8, None, []
    while pos < len(data):
        (ln,) = struct.unpack(">I", data[pos:pos + 4])
        kind = data[pos + 4:pos + 8]
        body = data[pos + 8:pos + 8 + ln]
        (crc,) = struct.unpack(">I", data[pos + 8 + ln:pos + 12 + ln])
        if zlib.crc32(kind + body) != crc:
            raise ValueError("bad CRC in " + kind.decode(errors="replace"))
        chunks.append(kind)
        if kind == b"IHDR":
            ihdr = struct.unpack(">IIBB", body[:10])
        pos += 12 + ln
    if chunks[-1] != b"IEND":
        raise ValueError("truncated")
    for k in chunks:
        if k in (b"tIME", b"tEXt", b"zTXt", b"iTXt"):
            raise ValueError("carries a %s chunk (not reproducible)" % k.decode())
    return ihdr[0], ihdr[1], ihdr[3]


def frames_and_rate(path):
    """Decoded length as libsndfile (the engine's decoder) reports it."""
    r = subprocess.run(["sndfile-info", path], stdout=subprocess.PIPE, stderr=subprocess.PIPE)
    text = r.stdout.decode(errors="replace")
    info = {}
    for line in text.splitlines():
        if ":" in line:
            k, v = line.split(":", 1)
            info[k.strip()] = v.strip()
    if r.returncode or not info.get("Frames", "").isdigit() or not info.get("Sample Rate", "").isdigit():
        raise ValueError("libsndfile cannot read it: " + (text.strip().splitlines() or ["?"])[-1])
    return int(info["Frames"]), int(info["Sample Rate"])


def clip_frames(base, kind, folder, name):
    """(frames, rate) of a required clip, or None after reporting why it is unusable."""
    p = os.path.join(base, folder, name + ".ogg")
    if not os.path.isfile(p):
        problem(f"{kind} {name}: missing {p}")
        return None
    try:
        return frames_and_rate(p)
    except ValueError as e:
        problem(f"{kind} {name}: {e}")
        return None


def check_sounds(repo):
    base = os.path.join(repo, "assets", "resources", "GameSounds")
    for name in REQUIRED_SOUNDS:
        clip = clip_frames(base, "sound", "Sounds", name)
        if clip and not 0.05 <= clip[0] / clip[1] <= 4:
            problem(f"sound {name}: {clip[0] / clip[1]:.2f} s is not a short clip")
    for name, (bpm, bpb, least) in REQUIRED_MUSIC.items():
        clip = clip_frames(base, "music", "Music", name)
        if not clip:
            continue
        n, rate = clip
        if n / rate < least:
            problem(f"music {name}: {n / rate:.1f} s, shorter than {least} s")
        bar = rate * 60.0 / bpm * bpb
        bars = n / bar
        if abs(bars - round(bars)) * bar > 1:
            problem(f"music {name}: {bars:.3f} bars, not a whole number, so the loop would drift")
    for folder in ("Sounds", "Music"):
        names = [f[:-4] for f in os.listdir(os.path.join(base, folder)) if f.endswith(".ogg")]
        if len(set(n.lower() for n in names)) != len(names):
            problem(f"{folder}: two clips differ only in letter case")


def check_sprites(repo):
    root = os.path.join(repo, "assets", "sprites")
    with open(os.path.join(root, "sprites.json")) as f:
        man = json.load(f)
    listed = man["sprites"]
    for rel, e in listed.items():
        p = os.path.join(root, rel)
        if not os.path.isfile(p):
            problem(f"sprite {rel}: listed but missing")
            continue
        try:
            w, h, ct = png_info(p)
        except ValueError as err:
            problem(f"sprite {rel}: {err}")
            continue
        if [w, h] != e["size"]:
            problem(f"sprite {rel}: is {w}x{h}, manifest says {e['size']}")
        if ct != 6 and not (e.get("opaque") and ct == 2):
            problem(f"sprite {rel}: not 8-bit RGBA (or RGB for a sprite marked opaque)")
        if not (isinstance(e.get("pixelsPerUnit"), (int, float)) and e["pixelsPerUnit"] > 0):
            problem(f"sprite {rel}: bad pixelsPerUnit")
        px, py = e.get("pivot", [None, None])
        if not (isinstance(px, (int, float)) and 0 <= px <= 1 and isinstance(py, (int, float)) and 0 <= py <= 1):
            problem(f"sprite {rel}: pivot must be two fractions in 0..1")
        if "border" in e:
            l, t, r, b = e["border"]
            if l + r >= w or t + b >= h:
                problem(f"sprite {rel}: 9-slice border leaves no middle")
    for dirpath, _, files in os.walk(root):
        for fn in files:
            if fn.endswith(".png"):
                rel = os.path.relpath(os.path.join(dirpath, fn), root).replace(os.sep, "/")
                if rel not in listed:
                    problem(f"sprite {rel}: not listed in sprites.json")
    for rel in REQUIRED_SPRITES:
        if rel not in listed:
            problem(f"sprite {rel}: required by the game, missing")
    skins = [k for k in listed if k.startswith("balls/PlayerBall_")]
    if len(skins) < MIN_SKINS:
        problem(f"only {len(skins)} ball skins, need {MIN_SKINS}")
    for a in REQUIRED_ANIMATIONS:
        if a not in man["animations"]:
            problem(f"animation {a}: missing")
    for a, e in man["animations"].items():
        sizes = set()
        for fr in e["frames"]:
            if fr not in listed:
                problem(f"animation {a}: frame {fr} is not a sprite")
            else:
                sizes.add(tuple(listed[fr]["size"]))
        if len(sizes) > 1:
            problem(f"animation {a}: frames differ in size, the picture would jump")


def convex(pts):
    sign = 0
    n = len(pts)
    for i in range(n):
        (x0, y0), (x1, y1), (x2, y2) = pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        c = (x1 - x0) * (y2 - y1) - (y1 - y0) * (x2 - x1)
        if c:
            if sign and (c > 0) != (sign > 0):
                return False
            sign = c
    return True


def check_tileset(repo):
    d = os.path.join(repo, "assets", "levels", "tilesets")
    for fn in sorted(os.listdir(d)):
        if not fn.endswith(".tsj"):
            continue
        with open(os.path.join(d, fn)) as f:
            ts = json.load(f)
        img = os.path.join(d, ts["image"])
        try:
            w, h, _ = png_info(img)
        except (OSError, ValueError) as e:
            problem(f"tileset {fn}: image {ts['image']}: {e}")
            continue
        if (w, h) != (ts["imagewidth"], ts["imageheight"]):
            problem(f"tileset {fn}: image is {w}x{h}, tileset says {ts['imagewidth']}x{ts['imageheight']}")
        tw, th, m, sp, cols = ts["tilewidth"], ts["tileheight"], ts["margin"], ts["spacing"], ts["columns"]
        rows = (ts["tilecount"] + cols - 1) // cols
        if m * 2 + cols * tw + (cols - 1) * sp > w or m * 2 + rows * th + (rows - 1) * sp > h:
            problem(f"tileset {fn}: {ts['tilecount']} tiles do not fit the image")
        for t in ts.get("tiles", []):
            if not 0 <= t["id"] < ts["tilecount"]:
                problem(f"tileset {fn}: tile id {t['id']} out of range")
            for o in t.get("objectgroup", {}).get("objects", []):
                if "polygon" in o:
                    pts = [(o["x"] + p["x"], o["y"] + p["y"]) for p in o["polygon"]]
                    if len(pts) > 8 or not convex(pts):
                        problem(f"tileset {fn}: tile {t['id']}: polygon must be convex with at most 8 points")
                else:
                    pts = [(o["x"], o["y"]), (o["x"] + o["width"], o["y"] + o["height"])]
                    if o["width"] <= 0 or o["height"] <= 0:
                        problem(f"tileset {fn}: tile {t['id']}: empty box")
                if any(not (0 <= x <= tw and 0 <= y <= th) for x, y in pts):
                    problem(f"tileset {fn}: tile {t['id']}: shape leaves the tile")


def main():
    repo = sys.argv[1]
    check_sounds(repo)
    check_sprites(repo)
    check_tileset(repo)
    for p in problems:
        print(p)
    if problems:
        print(f"art/validate.py: {len(problems)} problem(s)", file=sys.stderr)
        sys.exit(1)
    print("art/validate.py: the set is complete")


if __name__ == "__main__":
    main()
