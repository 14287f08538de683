#!/usr/bin/env bash
# Installs what the build and the tests need, checks the formatting, builds everything with
# warnings as errors and runs every test (unit tests and the headless end-to-end scripts),
# then builds and runs the whole suite again with AddressSanitizer and
# UndefinedBehaviorSanitizer. Between the two, every fuzz target runs for a few seconds
# (KANA_FUZZ_SECONDS, default 6). Then the web version is built (scripts/web/build-site.sh) and
# its tests run in Chromium (test/web). KANA_SKIP_FUZZ=1, KANA_SKIP_WEB=1 and
# KANA_SKIP_SANITIZERS=1 skip those passes.
set -euo pipefail
cd "$(dirname "$0")"
bash scripts/setup.sh
bash scripts/check-format.sh
jobs="$(nproc)"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy

cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKANA_WERROR=ON >/dev/null
cmake --build build -j"$jobs"
(cd build && ctest --output-on-failure -j"$jobs" "$@")

if [ "${KANA_SKIP_FUZZ:-0}" != 1 ]; then
  echo "== a short run of every fuzz target (clang, libFuzzer)"
  cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DKANA_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
  cmake --build build-fuzz -j"$jobs" --target kana_fuzzers
  KANA_FUZZ_ASSETS="$PWD/build/assets" bash fuzz/run.sh "${KANA_FUZZ_SECONDS:-6}"
fi

if [ "${KANA_SKIP_WEB:-0}" != 1 ]; then
  echo "== the web version in Chromium on an emulated phone"
  KANA_WEB_JOBS="$jobs" bash scripts/web/build-site.sh
  (cd test/web && npm ci --no-audit --no-fund && npm test)
fi

if [ "${KANA_SKIP_SANITIZERS:-0}" != 1 ]; then
  echo "== the suite again with AddressSanitizer and UndefinedBehaviorSanitizer"
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKANA_WERROR=ON \
    -DKANA_SANITIZE=ON >/dev/null
  cmake --build build-sanitize -j"$jobs"
  export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  export LSAN_OPTIONS="suppressions=$PWD/test/sanitizer/lsan.supp:print_suppressions=0"
  (cd build-sanitize && ctest --output-on-failure -j"$jobs" "$@")
fi
