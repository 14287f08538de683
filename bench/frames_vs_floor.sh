#!/bin/sh
# The frame benchmarks of two builds side by side, with their floor, in one run:
#   bench/frames_vs_floor.sh OTHER_BUILD [THIS_BUILD] [ROUNDS]
# For each screen, each round runs this build's benchmark (which prints the pixels its frame
# drew), the floor program with those pixel counts, and the other build's benchmark, one after
# the other, so that all three meet the same load. A figure is the median, over the rounds, of
# each run's median frame time; the ratios are taken from those figures.
set -eu
other=${1:?usage: frames_vs_floor.sh OTHER_BUILD [THIS_BUILD] [ROUNDS]}
this=${2:-$(dirname "$0")/../build}
rounds=${3:-5}
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
frame_ms() { sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' | head -n 1; }

# SCREEN: a label, then the benchmark and its arguments.
run() {
    label=$1
    shift
    : >"$out/this" && : >"$out/floor" && : >"$out/other"
    i=0
    while [ "$i" -lt "$rounds" ]; do
        "$this/bench/$@" >"$out/run" 2>/dev/null
        frame_ms <"$out/run" >>"$out/this"
        counts=$(sed -n 's/^canvases drawn: //p' "$out/run" | sed 's/[a-z ]*\([0-9.]*\),*/\1 /g')
        # shellcheck disable=SC2086
        "$this/bench/bench_frame_floor" $counts 2>/dev/null | frame_ms >>"$out/floor"
        "$other/bench/$@" 2>/dev/null | frame_ms >>"$out/other"
        i=$((i + 1))
    done
    t=$(median <"$out/this") f=$(median <"$out/floor") o=$(median <"$out/other")
    awk -v l="$label" -v t="$t" -v f="$f" -v o="$o" -v c="$counts" 'BEGIN {
        printf "%s\n  other build %.2f ms, this build %.2f ms (%.0f%% less), floor %.2f ms\n",
               l, o, t, 100 * (1 - t / o), f
        printf "  this build / floor %.2f, other build / floor %.2f (canvases: %s)\n",
               t / f, o / f, c }'
}

echo "median frame times over $rounds rounds, headless 720 x 1280, software renderer"
run "demo screen" bench_frame DemoScene
run "handwriting screen" bench_frame WritePracticeScene
run "handwriting screen, 1000-point stroke growing" bench_stroke_frame
