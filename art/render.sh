#!/usr/bin/env bash
# Renders every sprite, the tileset, the contact sheet, the sounds and the
# music from the sources in art/ into assets/ (or into OUT_ROOT, which then
# gets the same assets/ and art/contact_sheet.png layout).
#
#   bash art/render.sh [OUT_ROOT]
#
# The output is the same byte for byte on every run: seeded noise, no
# dither, fixed Ogg serial numbers, PNGs without time or text chunks.
set -euo pipefail

ART="$(cd "$(dirname "$0")" && pwd)"
REPO="$(dirname "$ART")"
OUT="${1:-$REPO}"
mkdir -p "$OUT"
OUT="$(cd "$OUT" && pwd)"

for tool in python3 rsvg-convert optipng sox oggenc espeak-ng; do
    command -v "$tool" >/dev/null || { echo "render.sh: $tool is missing (see art/packages.txt)" >&2; exit 1; }
done

WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT

export SOURCE_DATE_EPOCH=0 LC_ALL=C TZ=UTC
export FONTCONFIG_FILE="$ART/fonts.conf"
export PYTHONHASHSEED=0 PYTHONDONTWRITEBYTECODE=1

SOUNDS="$OUT/assets/resources/GameSounds/Sounds"
MUSIC="$OUT/assets/resources/GameSounds/Music"
mkdir -p "$SOUNDS" "$MUSIC" "$WORK/snd" "$OUT/art"

# Each output file gets its own Ogg stream serial, derived from its name.
serial() { printf '%s' "$1" | cksum | cut -d' ' -f1; }

encode() {  # wav ogg quality
    oggenc -Q -q "$3" --serial "$(serial "$(basename "$2")")" -o "$2" "$1"
}

music() {  # name reverb-args...
    local name="$1"; shift
    python3 "$ART/sound/music.py" "$WORK/snd" "$name"
    local n
    n="$(soxi -s "$WORK/snd/$name.wav")"
    # Play the loop twice through the room and keep the second pass: its
    # start carries the tail of the first, so the loop joins without a seam.
    sox -D "$WORK/snd/$name.wav" "$WORK/snd/$name.wav" "$WORK/snd/$name.2.wav" gain -4 reverb "$@" \
        trim "${n}s" "${n}s" gain -n -1
    encode "$WORK/snd/$name.2.wav" "$MUSIC/$name.ogg" 4
}

sounds() {
    python3 "$ART/sound/sfx.py" "$WORK/snd/fx"
    while read -r name room; do
        local src="$WORK/snd/fx/$name.wav" dst="$WORK/snd/fx/$name.out.wav"
        if [ "$room" = room ]; then
            sox -D "$src" "$dst" pad 0 0.5 gain -3 reverb 35 50 60 100 0 0 reverse fade h 0.08 reverse gain -n -1
        else
            sox -D "$src" "$dst" gain -n -1
        fi
        encode "$dst" "$SOUNDS/$name.ogg" 5
    done < "$WORK/snd/fx/fx.list"

    # The voice decoration: a friendly question, spoken.
    espeak-ng -v en-us+f4 -s 140 -p 62 -a 160 -w "$WORK/snd/voice.wav" "Do you know?"
    sox -D "$WORK/snd/voice.wav" -r 44100 "$WORK/snd/DoYouKnow.wav" highpass 110 \
        pad 0.02 0.3 gain -3 reverb 20 50 40 fade h 0.01 reverse fade h 0.08 reverse gain -n -1
    encode "$WORK/snd/DoYouKnow.wav" "$SOUNDS/DoYouKnow.ogg" 5
}

music Music_1 45 50 80 100 10 0 > "$WORK/m1.log" 2>&1 &
m1=$!
music Music_3 22 50 50 100 0 0 > "$WORK/m3.log" 2>&1 &
m3=$!
sounds
python3 "$ART/build_sprites.py" "$OUT" "$WORK/sprites"
fail=0
wait "$m1" || { cat "$WORK/m1.log" >&2; fail=1; }
wait "$m3" || { cat "$WORK/m3.log" >&2; fail=1; }
exit "$fail"
