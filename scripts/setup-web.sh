#!/usr/bin/env bash
# Installs what the web build needs on top of the desktop's packages: Debian's emscripten, the
# tools that fetch and unpack Debian source packages, fontTools, optipng and brotli that make
# the site small, and Chromium for the browser tests.
# Kept apart from scripts/setup.sh so that the desktop commands install nothing more.
# Idempotent: when everything is present it only runs one dpkg query.
set -euo pipefail

PACKAGES=(emscripten dpkg-dev chromium python3-fonttools optipng brotli)

exec bash "$(dirname "$0")/install-packages.sh" "${PACKAGES[@]}"
