#!/usr/bin/env bash
# Installs what the build and the tests need, builds everything with warnings as errors and
# runs every test (unit tests and the headless end-to-end scripts).
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKANA_WERROR=ON >/dev/null
cmake --build build -j"$(nproc)"
cd build
SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --output-on-failure -j"$(nproc)" "$@"
