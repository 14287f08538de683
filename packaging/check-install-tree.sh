#!/usr/bin/env bash
# Installs a build into a folder of its own and checks the tree a Linux desktop reads: the
# executable, the desktop entry (valid, its Exec and Icon resolving to installed files), the
# icon at every hicolor size (a PNG of that size), valid AppStream metadata, the Debian
# documents (a copyright file naming every asset folder, the changelog of this version), the
# manual page saying what `kana --help` says, and that the
# installed app runs from its installed assets, keeps its data in the user's data folder and
# still runs when the whole tree is moved elsewhere. The build tree's own executable must keep
# finding the assets beside it.
# usage: packaging/check-install-tree.sh BUILD_DIR APP_ID VERSION
set -euo pipefail
build="$1"
app_id="$2"
version="$3"
work="$(mktemp -d "${TMPDIR:-/tmp}/kana-install-tree-XXXXXX")"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

cmake --install "$build" --prefix "$work/usr" >"$work/install.log" || {
  cat "$work/install.log" >&2
  exit 1
}
usr="$work/usr"
desktop="$usr/share/applications/$app_id.desktop"
metainfo="$usr/share/metainfo/$app_id.metainfo.xml"

[ -x "$usr/bin/kana" ] || fail "no executable at bin/kana"
[ -d "$usr/share/kana-note/Scenes" ] || fail "no assets under share/kana-note"
[ -e "$usr/share/kana-note/strokes" ] && fail "the stroke tool's centrelines were installed"

# The desktop entry: valid, and what it starts and shows is installed.
if [ -f "$desktop" ]; then
  desktop-file-validate "$desktop" || fail "desktop entry does not validate"
  exec_line="$(sed -n 's/^Exec=//p' "$desktop" | head -n 1)"
  program="${exec_line%% *}"
  [ -x "$usr/bin/$program" ] || fail "Exec=$exec_line does not name an installed program"
  icon="$(sed -n 's/^Icon=//p' "$desktop" | head -n 1)"
  [ "$icon" = "$app_id" ] || fail "Icon=$icon is not the app's icon name $app_id"
else
  fail "no desktop entry at share/applications/$app_id.desktop"
fi

# The icon at each size of the hicolor theme; a PNG's width and height are bytes 16-23.
png_size() { od -An -tu1 -j16 -N8 "$1" | awk '{print $3*256+$4 "x" $7*256+$8}'; }
for size in 16 22 24 32 48 64 128 256 512; do
  png="$usr/share/icons/hicolor/${size}x${size}/apps/$app_id.png"
  if [ ! -f "$png" ]; then
    fail "no ${size}x${size} icon"
  elif [ "$(head -c 8 "$png" | od -An -tx1 | tr -d ' \n')" != 89504e470d0a1a0a ]; then
    fail "the ${size}x${size} icon is not a PNG"
  elif [ "$(png_size "$png")" != "${size}x${size}" ]; then
    fail "the ${size}x${size} icon is $(png_size "$png")"
  fi
done

if [ -f "$metainfo" ]; then
  appstreamcli validate --no-net "$metainfo" >"$work/metainfo.log" 2>&1 ||
    { cat "$work/metainfo.log" >&2; fail "AppStream metadata does not validate"; }
  grep -q "<launchable type=\"desktop-id\">$app_id.desktop</launchable>" "$metainfo" ||
    fail "AppStream metadata does not launch $app_id.desktop"
else
  fail "no AppStream metadata at share/metainfo/$app_id.metainfo.xml"
fi

# The copyright file (machine-readable, its paths those of the package): each folder of assets
# has an entry of its own saying where it came from, and no entry names a folder that is not
# installed.
copyright="$usr/share/doc/kana-note/copyright"
if [ -f "$copyright" ]; then
  head -n 1 "$copyright" | grep -q '^Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/$' ||
    fail "the copyright file is not in the machine-readable format"
  # Every pattern of every Files field, one a line (a field goes on in lines that start blank).
  awk '/^Files:/ { files = 1; sub(/^Files:/, ""); print; next }
       /^[^ \t]/ { files = 0 }
       files { print }' "$copyright" | tr ' \t' '\n\n' | sed '/^$/d' >"$work/patterns"
  for dir in "$usr"/share/kana-note/*/; do
    name="$(basename "$dir")"
    grep -qxF "usr/share/kana-note/$name/*" "$work/patterns" ||
      fail "the copyright file has no entry for the asset folder $name (Files: usr/share/kana-note/$name/*)"
  done
  sed -n 's|^usr/share/kana-note/\([^/]*\)/.*|\1|p' "$work/patterns" | sort -u |
    while read -r name; do
      [ -d "$usr/share/kana-note/$name" ] ||
        echo "the copyright file names the asset folder $name, which is not installed"
    done >"$work/stale"
  [ -s "$work/stale" ] && fail "$(cat "$work/stale")"
else
  fail "no copyright file at share/doc/kana-note/copyright"
fi

changelog="$usr/share/doc/kana-note/changelog.gz"
if [ -f "$changelog" ]; then
  first="$(gzip -dc "$changelog" | head -n 1)" || fail "the changelog is not gzip data"
  [[ "$first" == "kana-note ($version) "* ]] ||
    fail "the changelog starts with \"$first\", not the release $version"
else
  fail "no changelog at share/doc/kana-note/changelog.gz"
fi

# The manual page: formatted without a complaint from man, and holding each option of
# `kana --help` with the same words (laid out on one long line, unhyphenated, to compare).
manpage="$usr/share/man/man1/kana.1.gz"
if [ -f "$manpage" ]; then
  LC_ALL=C MANWIDTH=2000 man --warnings --nh --nj -l "$manpage" 2>"$work/man-warnings" |
    tr -s ' \n' '  ' >"$work/man.txt"
  [ -s "$work/man-warnings" ] && fail "man reports on the manual page: $(cat "$work/man-warnings")"
  # Each option of the help, with its description, as one line: "--assets DIR read the ...".
  "$usr/bin/kana" --help | awk '
    /^  +-/ { if (entry != "") print entry; entry = $0; next }
    /^   +[^ -]/ && entry != "" { entry = entry " " $0; next }
    { if (entry != "") print entry; entry = "" }
    END { if (entry != "") print entry }' | tr -s ' ' | sed 's/^ //' >"$work/help-options"
  [ -s "$work/help-options" ] || fail "kana --help lists no options"
  while read -r entry; do
    grep -qF -- "$entry" "$work/man.txt" ||
      fail "the manual page does not say what kana --help says of ${entry%% *}: $entry"
  done <"$work/help-options"
  grep -qF 'SCRIPT COMMANDS' "$work/man.txt" && grep -qF 'expect.scene NAME' "$work/man.txt" ||
    fail "the manual page has no script commands"
else
  fail "no manual page at share/man/man1/kana.1.gz"
fi

# A short session that needs the layouts, the texts and the stroke templates, and writes the
# store with no --data-dir, so that it lands in the user's data folder.
cat >"$work/session.kana" <<'SCRIPT'
store.set PackageCheck_Int int 7
store.set PracticeIsHiragana int 1
store.set PracticeCategoryNumber int 1
store.set NihongoPracticeStartNumber int 0
scene LoginScene
expect.scene LoginScene
scene WritePracticeScene
wait 1
expect.scene WritePracticeScene
expect.text NihongoYomi "あ[a]"
store.flush
expect.store.flushed
SCRIPT
# run NAME EXECUTABLE XDG_DATA_HOME: runs the session with a home of its own; the store must be
# in XDG_DATA_HOME (or ~/.local/share when that is empty) and nowhere near the assets.
run() {
  local name="$1" exe="$2" xdg="$3" home="$work/home-$1"
  mkdir -p "$home"
  local expected="${xdg:-$home/.local/share}/kana-app/kana/progress.db"
  if ! env -u XDG_DATA_HOME HOME="$home" ${xdg:+XDG_DATA_HOME="$xdg"} \
    "$exe" --headless --script "$work/session.kana" --shots "$work/shots" \
    >"$work/$name.log" 2>&1; then
    cat "$work/$name.log" >&2
    fail "$name: the session failed"
  elif [ ! -s "$expected" ]; then
    fail "$name: no store at $expected"
  fi
}
run installed-xdg "$usr/bin/kana" "$work/xdg"
run installed-home "$usr/bin/kana" ""
find "$usr" -name 'progress.db*' | grep -q . && fail "the app wrote its store into the install tree"
mv "$work/usr" "$work/moved"
run moved "$work/moved/bin/kana" ""
run build-tree "$build/kana" "$work/xdg-build"

if [ "$failures" -gt 0 ]; then
  echo "$failures problem(s) in the installed tree" >&2
  exit 1
fi
echo "install tree of $build: executable, assets, desktop entry, icons and metadata in place"
