#!/usr/bin/env bash
# The web site's two halves around the app's link:
#   scripts/web/site.sh assets   the assets made small for a phone (tools/web/web_assets.py) from
#                                a desktop build's: build-web/assets/core, which the link packs
#                                into kana.data, and build-web/assets/media, the card pictures
#                                and voices fetched after the title
#   scripts/web/site.sh page     around the linked app in build-web/site (kana.js, kana.wasm,
#                                kana.data): the page, the card-picture bundle, the manifest with
#                                its icons, the service worker and the precompressed copies
#                                (tools/web/make_site.py)
# The desktop build (build/) makes the assets and draws the icons; it is built as far as that
# needs. The app reads its assets from /assets in the browser's file system.
set -euo pipefail
cd "$(dirname "$0")/../.."

SITE=build-web/site
JOBS=${KANA_WEB_JOBS:-6}

case "${1:-}" in
  assets)
    cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
    cmake --build build -j"$JOBS" --target authored_assets media_assets stroke_templates app_icon
    echo "web site: making the assets small"
    tools/web/web_assets.py build/assets . build-web/assets
    ;;
  page)
    build/tools/icon/app_icon build-web/icons kana 192 512
    echo "web site: page, service worker and compressed copies"
    tools/web/make_site.py "$SITE" web build-web/assets/media build-web/icons /assets
    ;;
  *)
    echo "usage: scripts/web/site.sh assets|page" >&2
    exit 2
    ;;
esac
