#!/usr/bin/env bash
# Builds the Debian package of a build tree and runs Debian's package checker over it: any
# error or warning fails (its notes and the information it gives are printed, not counted).
# The package is made from a stripped install of the tree in a folder of its own, so that the
# check neither builds in the tree nor writes into it while other tests read it; cpack -G DEB in
# the build folder makes the same package.
# usage: packaging/check-lintian.sh BUILD_DIR
set -euo pipefail
build="$(realpath "$1")"
work="$(mktemp -d "${TMPDIR:-/tmp}/kana-lintian-XXXXXX")"
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/root/usr" --strip >"$work/install.log" ||
  { cat "$work/install.log" >&2; exit 1; }
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" -D CPACK_INSTALL_CMAKE_PROJECTS= \
  -D "CPACK_INSTALLED_DIRECTORIES=$work/root;/" -D CPACK_PACKAGING_INSTALL_PREFIX=/ \
  >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; exit 1; }
deb="$(ls "$work"/out/*.deb)"

# lintian exits 0 with warnings; the report is what counts.
lintian --display-info "$deb" >"$work/lintian.log" 2>&1 || true
cat "$work/lintian.log"
if grep -E '^[EW]: ' "$work/lintian.log" >/dev/null; then
  echo "FAIL: lintian reports $(grep -c -E '^[EW]: ' "$work/lintian.log") error(s) or warning(s)" \
    "on $(basename "$deb")" >&2
  exit 1
fi
echo "lintian: no error and no warning on $(basename "$deb")"
