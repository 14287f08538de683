#!/usr/bin/env bash
# Synthesises the effect sounds with sox into OUT/raw/NAME.EXT.
#   effects.sh OUT ogg|wav
# Every sound is built from a few notes or noise bursts, mixed and normalised; the sounds of a
# kind share a timbre (soft sine bells for good news, filtered buzz for mistakes, filtered noise
# for paper and rubber) so the app sounds of one piece.
set -euo pipefail

if [ $# -ne 2 ] || { [ "$2" != ogg ] && [ "$2" != wav ]; }; then
  echo "usage: effects.sh OUT ogg|wav" >&2
  exit 2
fi
out="$1/raw"
ext="$2"
mkdir -p "$out"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

RATE=44100
quality=()
if [ "$ext" = ogg ]; then quality=(-C 4); fi

# Note frequencies (Hz).
C5=523.25 E5=659.26 G5=783.99 A5=880.00 C6=1046.50 D6=1174.66 E6=1318.51 G6=1567.98
A6=1760.00 C7=2093.00 E7=2637.02 G7=3135.96 C8=4186.01 E8=5274.04

calc() { awk "BEGIN { printf \"%.4f\", $1 }"; }

# A new file for one part of a sound (called in subshells too, so no counter).
piece() { mktemp -p "$tmp" --suffix=.wav; }

# bell START LENGTH FREQ [LEVEL]: a sine with a quiet octave partial that rings out.
bell() {
  local f
  f=$(piece)
  sox -n -r $RATE -c 1 "$f" synth "$2" sine "$3" sine mix "$(calc "$3 * 2")" \
    gain -3 fade q 0.004 "$2" "$(calc "$2 - 0.004")" vol "${4:-1}" pad "$1"
  echo "$f"
}

# mix NAME LEVEL_DB PIECE...: mixes the pieces and writes the sound, normalised to LEVEL_DB.
mix() {
  local name=$1 level=$2
  shift 2
  # sox -m scales each input by 1/N, so the sum cannot clip before it is normalised.
  if [ $# -eq 1 ]; then
    sox "$1" "${quality[@]}" "$out/$name.$ext" norm "$level"
  else
    sox -m "$@" "${quality[@]}" "$out/$name.$ext" norm "$level"
  fi
}

# click: a soft, dry tick for buttons.
p=$(piece)
sox -n -r $RATE -c 1 "$p" synth 0.035 sine 1900:700 fade q 0.001 0.035 0.03 lowpass 5000
mix click -8 "$p"

# click_1: a rounder rising pop, the title screen's other button sound.
p=$(piece)
sox -n -r $RATE -c 1 "$p" synth 0.07 sine 500:1300 fade q 0.002 0.07 0.06
mix click_1 -8 "$p"

# touch: the faintest blip, a stroke that starts in the right place.
p=$(piece)
sox -n -r $RATE -c 1 "$p" synth 0.03 sine 1500 fade q 0.002 0.03 0.026
mix touch -14 "$p"

# kira_2: a sparkle of high bells running upwards, with a little echo.
p=$(piece)
sox -m "$(bell 0.00 0.25 $C7 0.8)" "$(bell 0.05 0.25 $E7 0.7)" \
  "$(bell 0.10 0.25 $G7 0.6)" "$(bell 0.15 0.35 $C8 0.5)" \
  "$(bell 0.20 0.35 $E8 0.35)" "$p" echo 0.8 0.7 70 0.3
mix kira_2 -5 "$p"

# ok: a happy two-note chime, rising a fifth.
mix ok -3 "$(bell 0.00 0.35 $C6)" "$(bell 0.12 0.55 $G6)"

# correct: the quiz-show "pin-pon", high then lower.
mix correct -3 "$(bell 0.00 0.30 $E6)" "$(bell 0.22 0.70 $C6)"

# wrong: a short, low, soft buzz.
p=$(piece)
sox -n -r $RATE -c 1 "$p" synth 0.28 square 165 square mix 171 lowpass 900 \
  fade q 0.01 0.28 0.08
mix wrong -9 "$p"

# incorrect: the quiz buzzer's "bu-buu", two low buzzes.
a=$(piece)
b=$(piece)
sox -n -r $RATE -c 1 "$a" synth 0.12 sawtooth 140 sawtooth mix 146 lowpass 1100 \
  fade q 0.005 0.12 0.02
sox -n -r $RATE -c 1 "$b" synth 0.38 sawtooth 140 sawtooth mix 146 lowpass 1100 \
  fade q 0.005 0.38 0.12 pad 0.17
mix incorrect -6 "$a" "$b"

# next_stage: a bright rising arpeggio ending on a held note.
p=$(piece)
sox -m "$(bell 0.00 0.30 $C6)" "$(bell 0.08 0.30 $E6)" \
  "$(bell 0.16 0.30 $G6)" "$(bell 0.24 0.80 $C7)" "$p" echo 0.8 0.6 90 0.25
mix next_stage -3 "$p"

# level_up: a longer run up two octaves and a held major chord.
p=$(piece)
sox -m "$(bell 0.00 0.25 $C5)" "$(bell 0.06 0.25 $E5)" "$(bell 0.12 0.25 $G5)" \
  "$(bell 0.18 0.25 $C6)" "$(bell 0.24 0.25 $E6)" "$(bell 0.30 0.25 $G6)" \
  "$(bell 0.36 1.00 $C7 0.8)" "$(bell 0.36 1.00 $E6 0.6)" \
  "$(bell 0.36 1.00 $G6 0.6)" "$p" echo 0.8 0.6 110 0.25
mix level_up -3 "$p"

# quiz_start: a start signal, two short beeps and a long higher one.
mix quiz_start -3 "$(bell 0.00 0.14 $A5)" "$(bell 0.30 0.14 $A5)" "$(bell 0.60 0.60 $A6)"

# quiz_end: a gentle falling close, "ta-ta-taa", on a chord.
mix quiz_end -3 "$(bell 0.00 0.22 $E6)" "$(bell 0.16 0.22 $D6)" "$(bell 0.32 0.90 $C6)" \
  "$(bell 0.32 0.90 $G5 0.6)" "$(bell 0.32 0.90 $E5 0.5)"

# page_flip: a swish of paper and the soft flap of the page landing.
a=$(piece)
b=$(piece)
sox -n -r $RATE -c 1 "$a" synth 0.26 pinknoise highpass 900 lowpass 7000 \
  fade q 0.09 0.26 0.15
sox -n -r $RATE -c 1 "$b" synth 0.05 brownnoise lowpass 1200 fade q 0.005 0.05 0.04 \
  vol 0.7 pad 0.22
mix page_flip -7 "$a" "$b"

# eraser: rubber rubbed back and forth on paper.
p=$(piece)
sox -n -r $RATE -c 1 "$p" synth 0.55 brownnoise highpass 500 lowpass 3500 tremolo 9 85 \
  fade q 0.04 0.55 0.12
mix eraser -9 "$p"

# cracker: a party popper's pop, the rustle of confetti and a sparkle.
a=$(piece)
b=$(piece)
sox -n -r $RATE -c 1 "$a" synth 0.07 whitenoise gain -3 lowpass 3500 fade p 0.001 0.07 0.065
sox -n -r $RATE -c 1 "$b" synth 0.8 whitenoise gain -6 highpass 3500 tremolo 23 100 \
  fade q 0.02 0.8 0.7 vol 0.25 pad 0.05
mix cracker -2 "$a" "$b" "$(bell 0.10 0.40 $G7 0.35)" "$(bell 0.20 0.40 $C8 0.3)" \
  "$(bell 0.32 0.45 $E8 0.25)"
