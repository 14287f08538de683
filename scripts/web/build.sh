#!/usr/bin/env bash
# Builds the app for the browser into build-web/site/ (kana.js, kana.wasm, kana.data and the
# development page dev.html): installs emscripten, builds the libraries once (deps.sh), makes
# the assets with a desktop build's tools (build/), then compiles and links the app with
# emscripten in build-web/app. KANA_WEB_DEPS shares a library cache between worktrees;
# KANA_WEB_ASSETS names the asset folder packed into kana.data (default build/assets).
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
JOBS=${KANA_WEB_JOBS:-6}

bash scripts/setup.sh
bash scripts/setup-web.sh
bash scripts/web/deps.sh
DEPS=${KANA_WEB_DEPS:-$ROOT/build-web/deps}
DEPS=$(cd "$DEPS" && pwd)

# The assets are made by tools that run here: the desktop build makes them (and only them).
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$JOBS" --target authored_assets media_assets stroke_templates

export NODE_PATH=/usr/share/nodejs
# Built for size: a phone downloads and compiles the whole .wasm before the first frame, and
# the frames themselves take well under a millisecond either way.
emcmake cmake -S . -B build-web/app -DCMAKE_BUILD_TYPE=MinSizeRel -DKANA_WEB=ON \
    -DKANA_WEB_DEPS_PREFIX="$DEPS/prefix" -DKANA_WEB_ASSETS="${KANA_WEB_ASSETS:-$ROOT/build/assets}" \
    -DKANA_WEB_SITE="$ROOT/build-web/site" -DBUILD_TESTING=OFF >/dev/null
cmake --build build-web/app -j"$JOBS" --target kana
echo "web build: $ROOT/build-web/site"
