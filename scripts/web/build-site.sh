#!/usr/bin/env bash
# Builds the web version into build-web/site (static files any web server can serve): installs
# what it needs, makes the assets small for a phone (scripts/web/site.sh assets), builds the
# libraries once and links the app with the title's assets in kana.data (scripts/web/build.sh;
# KANA_WEB_DEPS names a shared library cache), then completes the site around it: the page, the
# card-picture bundle, the manifest, the service worker (scripts/web/site.sh page).
set -euo pipefail
cd "$(dirname "$0")/../.."
bash scripts/setup.sh
bash scripts/setup-web.sh
bash scripts/web/site.sh assets
KANA_WEB_ASSETS="$PWD/build-web/assets/core" bash scripts/web/build.sh
bash scripts/web/site.sh page
