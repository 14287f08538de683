#!/usr/bin/env bash
# The web build's sizes and speed against a bare SDL page built the same way, in headless
# Chromium on an emulated phone (bench/web/measure.js prints the figures):
#   bench/web/run.sh [ROUNDS]
# Builds the web app's site first (scripts/web/build-site.sh, as ./run.sh --web does) and the
# bare page into build-web/bench.
set -euo pipefail
cd "$(dirname "$0")/../.."
rounds=${1:-5}
bash scripts/web/build-site.sh
prefix=${KANA_WEB_DEPS:-$PWD/build-web/deps}/prefix
out=build-web/bench
mkdir -p "$out"
export NODE_PATH=/usr/share/nodejs EMCC_SKIP_SANITY_CHECK=1
em++ -O2 -std=c++20 -I"$prefix/include" bench/web/bare_page.cpp -L"$prefix/lib" \
  -lSDL2_image -lSDL2 -sENVIRONMENT=web -sALLOW_MEMORY_GROWTH=1 -sFORCE_FILESYSTEM=1 \
  -sEXIT_RUNTIME=0 -o "$out/bare.js"
# (index.html too: the server serves a folder that has a page)
cp bench/web/bare.html "$out/bare.html"
cp bench/web/bare.html "$out/index.html"
(cd test/web && npm ci --no-audit --no-fund >/dev/null)
NODE_PATH= node bench/web/measure.js "$out" "$rounds"
