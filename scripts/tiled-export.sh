#!/usr/bin/env bash
# Saves a map again through Tiled without a window: Tiled reads IN and writes OUT in the
# format of OUT's extension (.tmj JSON, .tmx XML). Tiled rewrites the relative paths inside
# (tilesets, file properties) for OUT's folder, so keep OUT beside IN.
# Usage: scripts/tiled-export.sh IN OUT [Tiled options such as --embed-tilesets]
# Tiled comes with: scripts/install-deps.sh scripts/tiled-packages.txt
set -euo pipefail
[ $# -ge 2 ] || { echo "usage: $0 IN OUT [tiled options]" >&2; exit 2; }
in="$1" out="$2"
shift 2
case "$out" in
  *.tmj | *.json) format=json ;;
  *.tmx) format=tmx ;;
  *) echo "$0: $out: the name should end in .tmj or .tmx" >&2; exit 2 ;;
esac
command -v tiled >/dev/null || { echo "$0: tiled is not installed" >&2; exit 3; }
# Offscreen Qt needs no display; Tiled's settings go to a scratch folder, not the user's.
scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$scratch" XDG_RUNTIME_DIR="$scratch" \
  tiled "$@" --export-map "$format" "$in" "$out" 2> >(grep -v '^QStandardPaths' >&2)
