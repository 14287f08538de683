#!/usr/bin/env bash
# Builds the web version into build-web/site (static files any web server can serve): installs
# what it needs (scripts/setup-web.sh), builds the libraries once (scripts/web/deps.sh; its cache
# is KANA_WEB_DEPS, default build-web/deps), makes the assets small (scripts/web/site.sh assets),
# links the app with emscripten and completes the site (scripts/web/site.sh page).
set -euo pipefail
cd "$(dirname "$0")/../.."
ROOT=$PWD
JOBS=${KANA_WEB_JOBS:-6}
DEPS=${KANA_WEB_DEPS:-$ROOT/build-web/deps}

bash scripts/setup.sh
bash scripts/setup-web.sh
KANA_WEB_DEPS=$DEPS bash scripts/web/deps.sh
bash scripts/web/site.sh assets

echo "web build: linking the app"
export NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1
emcmake cmake -S . -B build-web/app -DCMAKE_BUILD_TYPE=Release -DKANA_WEB=ON \
  -DKANA_WEB_DEPS_PREFIX="$DEPS/prefix" -DKANA_WEB_ASSETS="$ROOT/build-web/assets/core" \
  -DKANA_WEB_SITE="$ROOT/build-web/site" -DBUILD_TESTING=OFF >/dev/null
cmake --build build-web/app -j"$JOBS" --target kana

bash scripts/web/site.sh page
