#!/usr/bin/env bash
# Makes the manual page kana.1.gz from the program itself: the synopsis, description and
# options from `kana --help` (help2man), the script commands from `kana --script-help` (the
# driver's command table), and the other sections from packaging/kana.h2m. So the page says
# what the program it is installed with says.
# usage: packaging/make-manpage.sh KANA VERSION RELEASE_DATE INCLUDE.h2m OUT.gz
set -euo pipefail
kana="$1" version="$2" release_date="$3" include="$4" out="$5"
work="$(mktemp -d "${TMPDIR:-/tmp}/kana-manpage-XXXXXX")"
trap 'rm -rf "$work"' EXIT

# The driver's Markdown table as a tagged list: `code` in bold, roff's own characters escaped.
"$kana" --script-help | awk '
  function roff(text,   out) {
    gsub(/\\/, "\\e", text)
    gsub(/-/, "\\-", text)
    out = ""
    while (match(text, /`[^`]*`/)) {
      out = out substr(text, 1, RSTART - 1) "\\fB" substr(text, RSTART + 1, RLENGTH - 2) "\\fR"
      text = substr(text, RSTART + RLENGTH)
    }
    out = out text
    if (out ~ /^[.\047]/) out = "\\&" out
    return out
  }
  NR <= 2 { next }
  /^\| / {
    row = substr($0, 3, length($0) - 4)
    split_at = index(row, " | ")
    print ".TP"
    print roff(substr(row, 1, split_at - 1))
    print roff(substr(row, split_at + 3))
  }
' >"$work/commands"
[ -s "$work/commands" ] || { echo "$kana --script-help printed no commands" >&2; exit 1; }
{
  cat "$include"
  printf '\n[SCRIPT COMMANDS]\n'
  cat "$work/commands"
} >"$work/kana.h2m"

# The page's date is the release's, so the same sources make the same page.
SOURCE_DATE_EPOCH="$(date -u -d "$release_date" +%s)" help2man --no-info --section=1 \
  --name="learn to read, hear and write the Japanese kana" --source="Kana Note $version" \
  --version-string="$version" --include="$work/kana.h2m" --output="$work/kana.1" "$kana"
gzip -9n <"$work/kana.1" >"$out.tmp"
mv "$out.tmp" "$out"
