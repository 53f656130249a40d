#!/usr/bin/env bash
# Fails when a committed asset is not what the sources in art/ render to:
# renders everything into a scratch folder and compares byte for byte.
# Lists every stale, missing or unexpected file.
#
#   bash art/check.sh
set -euo pipefail

ART="$(cd "$(dirname "$0")" && pwd)"
REPO="$(dirname "$ART")"
SCRATCH="$(mktemp -d)"
trap 'rm -rf "$SCRATCH"' EXIT

if ! bash "$ART/render.sh" "$SCRATCH" > "$SCRATCH/render.log" 2>&1; then
    cat "$SCRATCH/render.log" >&2
    echo "art/check.sh: rendering failed" >&2
    exit 2
fi

# The rendered tree: everything render.sh writes.
MANAGED=(assets/sprites assets/levels/tilesets assets/resources/GameSounds art/contact_sheet.png)

list() {  # root -> relative file names of the managed outputs
    (cd "$1" && for p in "${MANAGED[@]}"; do
        if [ -d "$p" ]; then find "$p" -type f; elif [ -f "$p" ]; then echo "$p"; fi
    done) | LC_ALL=C sort
}

stale=0
while read -r f; do
    if [ ! -f "$REPO/$f" ]; then
        echo "missing: $f (rendered but not committed)"
        stale=1
    elif ! cmp -s "$SCRATCH/$f" "$REPO/$f"; then
        echo "stale: $f"
        stale=1
    fi
done < <(list "$SCRATCH")
while read -r f; do
    if [ ! -f "$SCRATCH/$f" ]; then
        echo "unexpected: $f (committed but no source renders it)"
        stale=1
    fi
done < <(list "$REPO")

# Beyond matching the sources, the set must hold what the game asks for.
if ! python3 "$ART/validate.py" "$REPO"; then
    stale=1
fi

if [ "$stale" -ne 0 ]; then
    echo "art/check.sh: the assets do not match their sources or are incomplete;" \
         "run 'make assets' (bash art/render.sh) and commit the result" >&2
    exit 1
fi
echo "art/check.sh: every asset matches its source"
