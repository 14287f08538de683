#!/usr/bin/env bash
# The long form of the monkey test: the headless app built with AddressSanitizer and UBSan,
# played by the seeded random user for MINUTES virtual minutes on each of SEEDS seeds (in
# parallel), each from an empty store of its own. Prints one line a seed and the totals; a seed
# that fails keeps its folder (its output and replay script) under OUT and makes the exit 1.
#
#   scripts/monkey.sh [SEEDS] [MINUTES] [FIRST_SEED]   (defaults: 40 seeds, 30 minutes, seed 1)
#   KANA_MONKEY_BUILD=build scripts/monkey.sh           (another build folder)
set -euo pipefail
cd "$(dirname "$0")/.."
seeds="${1:-40}" minutes="${2:-30}" first="${3:-1}"
build="${KANA_MONKEY_BUILD:-build-sanitize}"
if [ "$build" = build-sanitize ] && [ ! -x build-sanitize/kana ]; then
  cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKANA_WERROR=ON \
    -DKANA_SANITIZE=ON >/dev/null
fi
cmake --build "$build" -j"$(nproc)" --target kana >/dev/null
out="$build/monkey-long"
rm -rf "$out" && mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:detect_stack_use_after_return=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/test/sanitizer/lsan.supp:print_suppressions=0"

play() {
  local seed="$1" dir="$out/$1"
  mkdir -p "$dir"
  if "$build/kana" --monkey "$seed" --minutes "$minutes" --assets "$build/assets" \
      --data-dir "$dir/data" --replay "$dir/replay.kana" >"$dir/output.txt" 2>&1; then
    grep '^monkey seed' "$dir/output.txt"
    rm -rf "$dir"
  else
    echo "monkey seed $seed: FAILED (exit $?), see $dir/output.txt and $dir/replay.kana"
  fi
}
export -f play
export build out minutes
start=$(date +%s)
seq "$first" $((first + seeds - 1)) | xargs -P "$(nproc)" -I{} bash -c 'play {}' | sort -V \
  | tee "$out/summary.txt"
awk -v elapsed=$(( $(date +%s) - start )) '
  /actions in/ { n++; actions += $4; steps += $7; minutes += $10 }
  /FAILED/ { failed++ }
  END { printf "%d seeds passed, %d failed; %d actions (%d script steps), %.1f virtual minutes; %d s\n",
        n, failed, actions, steps, minutes, elapsed; exit failed > 0 }' "$out/summary.txt"
