#!/usr/bin/env bash
# Runs every fuzz target for SECONDS (default 8) over its seed corpus, several at once, and
# prints each target's executions. New inputs a run finds go to a scratch copy, never into
# fuzz/corpus/. A crash, a hang, a leak or a sanitizer report fails the run; the input that
# caused it is kept in BUILD/fuzz-artifacts/.
#   fuzz/run.sh [SECONDS] [TARGET...]      (KANA_FUZZ_BUILD: the fuzz build, default build-fuzz;
#                                           KANA_FUZZ_ASSETS: built assets, default build/assets)
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-8}"
shift || true
build="${KANA_FUZZ_BUILD:-build-fuzz}"
export KANA_FUZZ_ASSETS="${KANA_FUZZ_ASSETS:-$PWD/build/assets}"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
export LSAN_OPTIONS="suppressions=$PWD/test/sanitizer/lsan.supp:print_suppressions=0"

targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for dir in fuzz/corpus/*/; do targets+=("$(basename "$dir")"); done
fi
work="$(mktemp -d "${TMPDIR:-/tmp}/kana-fuzz-run-XXXXXX")"
trap 'rm -rf "$work"' EXIT
artifacts="$PWD/$build/fuzz-artifacts"
mkdir -p "$artifacts"

run_one() {
  local name="$1" log="$work/$1.log"
  mkdir -p "$work/$name"
  cp -r "fuzz/corpus/$name/." "$work/$name/"
  if "$build/fuzz/fuzz_$name" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2560 \
      -max_len=65536 -print_final_stats=1 -artifact_prefix="$artifacts/$name-" \
      "$work/$name" >"$log" 2>&1; then
    local runs
    runs="$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")"
    printf '%-18s %9s executions in %ss, corpus %s -> %s inputs\n' "$name" "$runs" "$seconds" \
      "$(ls "fuzz/corpus/$name" | wc -l)" "$(ls "$work/$name" | wc -l)"
  else
    echo "== fuzz_$name FAILED; its input is in $artifacts:"
    tail -n 60 "$log"
    return 1
  fi
}
export -f run_one
export work seconds build artifacts

jobs="$(nproc)"
printf '%s\n' "${targets[@]}" | xargs -P "$jobs" -I{} bash -c 'run_one "$@"' _ {}
