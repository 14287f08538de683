#!/usr/bin/env bash
# Writes the Debian changelog of the package from packaging/changes, compressed as Debian wants
# it (gzip -9 without a name or time stamp), and fails when the newest release there is not the
# version being built, so that a package never carries another version's notes.
# usage: packaging/make-changelog.sh CHANGES PACKAGE VERSION MAINTAINER OUT.gz
set -euo pipefail
changes="$1" package="$2" version="$3" maintainer="$4" out="$5"

newest="$(grep -m1 -E '^[0-9]' "$changes" | cut -d' ' -f1)"
if [ "$newest" != "$version" ]; then
  echo "$changes: the newest release is ${newest:-missing}, not the version $version" >&2
  exit 1
fi

text="$(awk -v package="$package" -v maintainer="$maintainer" '
  function close_entry() {
    if (date != "") {
      cmd = "LC_ALL=C date -u -R -d \"" date " 12:00\""
      stamp = ""
      cmd | getline stamp
      close(cmd)
      if (stamp == "") { print "no such date: " date > "/dev/stderr"; failed = 1 }
      printf "\n -- %s  %s\n", maintainer, stamp
    }
  }
  /^#/ || /^[[:space:]]*$/ { next }
  /^[0-9]/ {
    close_entry()
    if (entries++) print ""
    printf "%s (%s) unstable; urgency=medium\n\n", package, $1
    date = $2
    next
  }
  /^\* / { print "  " $0; next }
  /^  / { print "  " $0; next }
  { printf "%s:%d: neither a release, a change nor its continuation\n", FILENAME, NR > "/dev/stderr"
    failed = 1 }
  END { close_entry(); exit failed }
' "$changes")"
printf '%s\n' "$text" | gzip -9n >"$out.tmp"
mv "$out.tmp" "$out"
