#!/usr/bin/env bash
# Completes the web build's static site in build-web/site around the linked app (kana.js and
# kana.wasm): the assets made small for a phone (tools/web/web_assets.py), what the title needs
# packed into kana.data (loaded by kana-data.js before the app starts), the card pictures and
# voices as a bundle fetched after the title, the page, the manifest with its icons, the
# service worker and the precompressed copies (tools/web/make_site.py).
#
# The desktop build (build/) makes the assets and draws the icons; it is built as far as that
# needs. KANA_WEB_ASSET_ROOT is the folder the app reads its assets from in the browser's file
# system (default /assets).
set -euo pipefail
cd "$(dirname "$0")/../.."

SITE=build-web/site
ROOT=${KANA_WEB_ASSET_ROOT:-/assets}
JOBS=${KANA_WEB_JOBS:-6}
export NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$JOBS" --target authored_assets media_assets app_icon
build/tools/icon/app_icon build-web/icons kana 192 512

echo "web site: making the assets small"
tools/web/web_assets.py build/assets . build-web/assets

mkdir -p "$SITE"
# The title's assets, preloaded before the app's main() runs.
# (Run from the site folder: the loader fetches the package by the name it is given here.)
(cd "$SITE" && python3 /usr/share/emscripten/tools/file_packager.py kana.data \
  --preload "../assets/core@$ROOT" --js-output=kana-data.js --no-node >/dev/null)

echo "web site: page, service worker and compressed copies"
tools/web/make_site.py "$SITE" web build-web/assets/media build-web/icons "$ROOT"
echo "web site: $SITE"
