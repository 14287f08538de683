#!/usr/bin/env bash
# Installs every Debian package the build, the asset generators and the tests need; with the
# argument "package", also what packaging/check-package.sh needs to build the Debian package and
# try it on a fresh system. Idempotent: when everything is present it only runs one dpkg query.
set -euo pipefail

PACKAGES=(
  build-essential cmake pkg-config clang-format git clang libclang-rt-dev
  libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
  libpugixml-dev libsqlite3-dev libtweeny-dev libpolyclipping-dev
  libgtest-dev libgmock-dev libbenchmark-dev libfreetype-dev libpng-dev
  fonts-klee fonts-noto-cjk fonts-noto-color-emoji
  # artwork of the example-word pictures, and the renderer of its SVG
  openclipart-svg tuxpaint-stamps-default fonts-dejavu-core librsvg2-bin
  # other hands for the stroke-template tests: longhand, handwriting, brush and Mincho fonts
  fonts-kiloji fonts-seto fonts-kouzan-mouhitsu fonts-ipaexfont-mincho
  espeak-ng sox libsox-fmt-all
  xvfb xauth
  desktop-file-utils appstream file
  # the manual page made from kana --help, and the package checks (lintian, man)
  help2man lintian man-db
)
if [ "${1:-}" = package ]; then
  PACKAGES+=(debootstrap dpkg-dev x11-apps x11-utils netpbm)
fi

exec bash "$(dirname "$0")/install-packages.sh" "${PACKAGES[@]}"
