#!/usr/bin/env bash
# Builds the web page (docs/web.md) into the folder given (build-web by default): the
# libraries from the cache (scripts/web-libs.sh builds them the first time), then the game.
# WEB_CMAKE_FLAGS adds flags of your own to the configure step.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build-web}"
jobs="${JOBS:-4}"
libs="$(JOBS="$jobs" "$here/web-libs.sh")"
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"  # see web-libs.sh
export EM_PKG_CONFIG_PATH="$libs/lib/pkgconfig"
emcmake cmake -S "$here/.." -B "$build" -DCMAKE_BUILD_TYPE=Release -DSLINGBOUND_TESTS=OFF \
  -DSLINGBOUND_WEB_LIBS="$libs" -DCMAKE_FIND_ROOT_PATH="$libs" -DCMAKE_PREFIX_PATH="$libs" ${WEB_CMAKE_FLAGS:-} >/dev/null
cmake --build "$build" -j "$jobs"
