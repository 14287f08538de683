#!/bin/sh
# Every benchmark of the app in one run, each figure beside its floor measured in the same run,
# printed as the README's performance table (Markdown):
#   bench/run_all.sh [BUILD] [ROUNDS]
# Start-up: bench_startup (the app and a bare SDL program that opens a window and renderer and
# presents once, as fresh processes in turn, 15 of each, the file cache warm). Screens: each
# round runs bench_screens (every screen's busiest frame, the test's last page, every screen
# change, the peak memory) and bench_memory's card walk (every card of the six sets), then for
# each of them the bare SDL floor program drawing as many pixels by kind as those frames drew, so
# that the app and its floors meet the same load. With a display (under xvfb-run -a, for one),
# each round does the same in a 720 x 1280 window on the renderer SDL picks for it, vsync off for
# both. A figure is the median over the rounds. Memory over a long session: bench_memory's card
# walk and its 36 tests in a row, each a process of its own (the tests once: they play for 30
# virtual minutes).
set -eu
build=${1:-$(dirname "$0")/../build}
rounds=${2:-5}
bench=$build/bench
out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }
# The value after WORD on the lines of a file: field WORD FILE.
field() { awk -v w="$1" '{ for (i = 1; i < NF; ++i) if ($i == w) print $(i + 1) }' "$2"; }
# A display to open windows on: the one the session names, unless the video driver is offscreen.
has_display() { [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${SDL_VIDEODRIVER:-}" != offscreen ]; }

"$bench/bench_startup" >"$out/startup" 2>&1
i=0
while [ "$i" -lt "$rounds" ]; do
    "$bench/bench_screens" >"$out/screens" 2>/dev/null
    "$bench/bench_memory" cards >"$out/cards" 2>/dev/null
    field peak-rss-cards "$out/cards" >>"$out/cards.rss"
    cat "$out/cards" >>"$out/screens"
    grep '^frame ' "$out/screens" | while read -r _ screen _ med _ p99 _ of bf oc bc cc _ calls; do
        echo "$med" >>"$out/$screen.median"
        echo "$p99" >>"$out/$screen.p99"
        echo "$calls" >>"$out/$screen.calls"
        "$bench/bench_frame_floor" "$of" "$bf" "$oc" "$bc" "$cc" >"$out/floor" 2>/dev/null
        sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' "$out/floor" >>"$out/$screen.floor-median"
        sed -n 's/.*p99 \([0-9.]*\) ms.*/\1/p' "$out/floor" >>"$out/$screen.floor-p99"
        field peak-rss "$out/floor" >>"$out/floor.rss"
    done
    if has_display; then
        SDL_RENDER_VSYNC=0 "$bench/bench_screens" --window >"$out/window" 2>/dev/null || :
        grep '^frame ' "$out/window" | while read -r _ screen _ med _ p99 _ of bf oc bc cc _ calls; do
            echo "$med" >>"$out/$screen.window-median"
            echo "$p99" >>"$out/$screen.window-p99"
            echo "$calls" >>"$out/$screen.window-calls"
            SDL_RENDER_VSYNC=0 "$bench/bench_frame_floor" --window "$of" "$bf" "$oc" "$bc" "$cc" \
                >"$out/floor" 2>/dev/null
            sed -n 's/.*median \([0-9.]*\) ms.*/\1/p' "$out/floor" >>"$out/$screen.window-floor"
        done
    fi
    grep '^change ' "$out/screens" | while read -r _ from to _ med _ p99; do
        echo "$med" >>"$out/$from-$to.median"
        echo "$p99" >>"$out/$from-$to.p99"
    done
    field peak-rss "$out/screens" >>"$out/app.rss"
    i=$((i + 1))
done
"$bench/bench_memory" tests >"$out/tests" 2>/dev/null
m() { median <"$out/$1"; }


cpu=$(sed -n 's/^model name[[:space:]]*: //p' /proc/cpuinfo | head -n 1)
cores=$(grep -c '^processor' /proc/cpuinfo)
window=$("$bench/bench_frame_floor" --window-renderer 2>/dev/null || echo "no window renderer")
echo "Measured on $cpu ($cores logical cores, /proc/cpuinfo)."
echo "Start-up: $window."
echo "Screens: headless at 720 x 1280 on SDL's software renderer; rows \"in a window\": a 720 x 1280 window on its renderer. Medians of $rounds rounds."
echo
echo "| measure | app | floor: bare SDL program, same run | app / floor | goal |"
echo "|---|---|---|---|---|"
startup_row() {
    line=$(grep "$1" "$out/startup" | head -n 1)
    app=$(echo "$line" | sed -n 's/.*app \([0-9.]*\) ms.*/\1/p')
    bare=$(echo "$line" | sed -n 's/.*bare[^0-9]*\([0-9.]*\) ms.*/\1/p')
    awk -v l="$2" -v a="$app" -v b="$bare" -v g="$3" 'BEGIN {
        printf "| %s | %.1f ms | %.1f ms (window, renderer, one present) | %.2fx | %s |\n",
               l, a, b, a / b, g }'
}
startup_row "first present" "start to the title's first presented frame (15 starts in turn, file cache warm)" "1.5x"
startup_row "whole process" "the whole process, start to exit (the same starts)" "1.4x"

frame_row() {
    awk -v l="$2" -v a="$(m "$1.median")" -v ap="$(m "$1.p99")" -v f="$(m "$1.floor-median")" \
        -v fp="$(m "$1.floor-p99")" -v c="$(m "$1.calls")" 'BEGIN {
        printf "| %s | median %.2f ms, p99 %.2f ms, %.1f draw calls | median %.2f ms, p99 %.2f ms (the same pixels) | %.2fx (p99 %.2fx) | 1.3x |\n",
               l, a, ap, c, f, fp, a / f, ap / fp }'
}
frame_row LoginScene "title frame (\`LoginScene\`): the help dialog popping open and closed over the floating bubbles"
frame_row MainMenuScene "main menu frame (\`MainMenuScene\`): the coin counter running under a set's celebration"
frame_row WritePracticeScene "handwriting frame (\`WritePracticeScene\`): writing あ along its guides, the bar filling, coins and the unlock confetti"
frame_row TestScene "test frame (\`TestScene\`): level-3 listening questions, nine answers, the answer bar running"
frame_row PicturePracticeScene "picture-card frame (\`PicturePracticeScene\`): the next card every 0.5 s, a row jump every 3 s, the coin timer"
frame_row TestSceneLastPage "the test's last page (\`TestScene\`): the question page swinging and shrinking away, 1.7 s"

# In a window: draw calls matter there, a GPU pays for each.
window_row() {
    [ -s "$out/$1.window-median" ] || return 0
    awk -v l="$2" -v a="$(m "$1.window-median")" -v ap="$(m "$1.window-p99")" \
        -v f="$(m "$1.window-floor")" -v c="$(m "$1.window-calls")" 'BEGIN {
        printf "| %s, in a window | median %.2f ms, p99 %.2f ms, %.1f draw calls | median %.2f ms (the same pixels in the window, 3-5 calls) | %.2fx | 1.2x, under 30 calls |\n",
               l, a, ap, c, f, a / f }'
}
window_row LoginScene "title frame"
window_row MainMenuScene "main menu frame"
window_row WritePracticeScene "handwriting frame"
window_row TestScene "test frame"
window_row PicturePracticeScene "picture-card frame"
window_row TestSceneLastPage "the test's last page"
frame_row CardWalk "card walk (\`bench_memory cards\`): every card of the six sets in turn, the next every 0.5 s"

# A change times two frames: the one that ends with the change (the screen left drawn, then the
# new one loaded) and the new screen's first. Against the floor frames of both screens, what is
# left is what opening costs beyond drawing.
change_row() {
    awk -v l="$3" -v a="$(m "$1-$2.median")" -v ap="$(m "$1-$2.p99")" \
        -v ff="$(m "$1.floor-median")" -v ft="$(m "$2.floor-median")" 'BEGIN {
        printf "| %s | median %.1f ms, p99 %.1f ms | %.2f ms (a frame of the screen it leaves and one of the screen it opens) | %.1fx | under 100 ms |\n",
               l, a, ap, ff + ft, a / (ff + ft) }'
}
change_row LoginScene MainMenuScene "change title -> main menu, to the end of the menu's first drawn frame"
change_row MainMenuScene WritePracticeScene "change main menu -> handwriting"
change_row WritePracticeScene MainMenuScene "change handwriting -> main menu"
change_row MainMenuScene TestScene "change main menu -> test"
change_row TestScene MainMenuScene "change test -> main menu"
change_row MainMenuScene PicturePracticeScene "change main menu -> picture cards"
change_row PicturePracticeScene MainMenuScene "change picture cards -> main menu"

floor_rss=$(sort -n "$out/floor.rss" | tail -n 1)
awk -v a="$(m app.rss)" -v f="$floor_rss" 'BEGIN {
    printf "| peak memory (resident) over every screen and change above | %.1f MiB | %.1f MiB (its 720 x 1280 frame and three canvas pictures) | %.2fx | - |\n",
           a / 1024, f / 1024, a / f }'
awk -v a="$(m cards.rss)" -v f="$floor_rss" 'BEGIN {
    printf "| peak memory (resident) after every card of the six sets | %.1f MiB | %.1f MiB (the same floor program) | %.2fx | under 120 MiB |\n",
           a / 1024, f / 1024, a / f }'
awk -v a="$(field peak-rss-tests "$out/tests")" -v f="$floor_rss" 'BEGIN {
    printf "| peak memory (resident) after 36 tests in a row | %.1f MiB | %.1f MiB (the same floor program) | %.2fx | under 120 MiB |\n",
           a / 1024, f / 1024, a / f }'
