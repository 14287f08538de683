#!/usr/bin/env bash
# Installs what the web build needs on top of the desktop's packages: Debian's emscripten, the
# tools that fetch and unpack Debian source packages, fontTools, optipng and brotli that make
# the site small, and Chromium for the browser tests.
# Kept apart from scripts/setup.sh so that the desktop commands install nothing more.
# Idempotent: when everything is present it only runs one dpkg query.
set -euo pipefail

PACKAGES=(emscripten dpkg-dev chromium python3-fonttools optipng brotli)

missing=()
for p in "${PACKAGES[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
