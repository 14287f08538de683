#!/usr/bin/env bash
# Builds the Debian package and proves that it installs and starts on a clean Debian system:
#   1. builds a release tree (build-package/) and its .deb with CPack;
#   2. makes a fresh minimal Debian system of this machine's release with debootstrap, in a
#      chroot of its own, and installs the .deb there with apt-get (which brings in exactly what
#      the package's Depends name, nothing from this machine);
#   3. starts the app in the chroot as an ordinary user from the Exec line of its installed
#      desktop entry, on a virtual X display (Xvfb, run here; the chroot shares its socket);
#   4. captures the window with xwd until its first drawn frame shows and writes it as PNG;
#   5. quits the app as a desktop does (SIGTERM) and checks that its store landed in that
#      user's data folder;
#   6. installs man-db there and checks that `man kana` shows the package's manual page.
# Needs root (debootstrap, chroot, mounts) and the network to the Debian archive.
# usage: packaging/check-package.sh [OUT_DIR]   (default build-package/check)
#   KANA_DEBIAN_MIRROR  the archive debootstrap and apt use (default http://deb.debian.org/debian)
#   KANA_KEEP_CHROOT=1  leaves the chroot in OUT_DIR/chroot for a look
#   KANA_JOBS           parallel build jobs (default: every core)
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir="$PWD"
out="$(realpath -m "${1:-build-package/check}")"
mirror="${KANA_DEBIAN_MIRROR:-http://deb.debian.org/debian}"
app_id=org.kananote.KanaNote
user=learner

if [ "$(id -u)" -ne 0 ]; then
  echo "check-package.sh needs root: it makes a chroot with debootstrap and mounts into it" >&2
  exit 2
fi
bash scripts/setup.sh package
suite="$(. /etc/os-release && echo "$VERSION_CODENAME")"

step() { printf '\n== %s\n' "$*"; }

step "building the release tree and the Debian package"
cmake -S . -B build-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DKANA_WERROR=ON \
  >/dev/null
cmake --build build-package -j"${KANA_JOBS:-$(nproc)}"
rm -f build-package/*.deb
(cd build-package && cpack -G DEB >/dev/null)
deb="$(ls build-package/*.deb)"
dpkg-deb --field "$deb" Package Version Depends Installed-Size

rm -rf "$out"
mkdir -p "$out"
chroot_dir="$out/chroot"
xvfb_pid=""
app_pid=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  for m in tmp/.X11-unix dev proc; do
    mountpoint -q "$chroot_dir/$m" 2>/dev/null && umount -l "$chroot_dir/$m"
  done
  if [ "${KANA_KEEP_CHROOT:-0}" != 1 ]; then rm -rf "$chroot_dir"; fi
}
trap cleanup EXIT

step "making a fresh $suite system with debootstrap (minbase) in $chroot_dir"
debootstrap --variant=minbase "$suite" "$chroot_dir" "$mirror" >"$out/debootstrap.log" 2>&1 ||
  { tail -n 20 "$out/debootstrap.log" >&2; exit 1; }
cp /etc/resolv.conf "$chroot_dir/etc/resolv.conf"
mount -t proc proc "$chroot_dir/proc"
mount --bind /dev "$chroot_dir/dev"
in_chroot() { chroot "$chroot_dir" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  DEBIAN_FRONTEND=noninteractive "$@"; }
for absent in kana libSDL2-2.0.so.0; do
  if in_chroot sh -c "command -v $absent || ls /usr/lib/*/$absent" >/dev/null 2>&1; then
    echo "the fresh system already has $absent: it is not clean" >&2
    exit 1
  fi
done
echo "fresh system: $(in_chroot dpkg-query -f '.\n' -W | wc -l) packages, no SDL, no kana"

step "installing $(basename "$deb") with apt-get"
cp "$deb" "$chroot_dir/tmp/"
in_chroot apt-get update -qq
in_chroot apt-get install -y -qq --no-install-recommends "/tmp/$(basename "$deb")" \
  >"$out/apt-install.log" 2>&1 || { tail -n 30 "$out/apt-install.log" >&2; exit 1; }
echo "installed: $(in_chroot dpkg-query -f '${Package} ${Version} ${Status}' -W kana-note)"
desktop="/usr/share/applications/$app_id.desktop"
for f in /usr/bin/kana "$desktop" "/usr/share/metainfo/$app_id.metainfo.xml" \
  "/usr/share/icons/hicolor/48x48/apps/$app_id.png" /usr/share/kana-note/Scenes \
  /usr/share/doc/kana-note/copyright /usr/share/doc/kana-note/changelog.gz \
  /usr/share/man/man1/kana.1.gz; do
  [ -e "$chroot_dir$f" ] || { echo "the package did not install $f" >&2; exit 1; }
done
in_chroot useradd --create-home --shell /bin/sh "$user"

step "starting the app from its desktop entry under Xvfb"
# The Exec line without the field codes a launcher replaces (%f, %U and the like).
exec_line="$(sed -n 's/^Exec=//p' "$chroot_dir$desktop" | head -n 1 | sed 's/ *%[a-zA-Z]//g')"
echo "Exec=$exec_line"
display=""
for n in $(seq 90 120); do
  if [ ! -e "/tmp/.X11-unix/X$n" ] && [ ! -e "/tmp/.X$n-lock" ]; then display=":$n"; break; fi
done
[ -n "$display" ] || { echo "no free X display number" >&2; exit 1; }
Xvfb "$display" -screen 0 720x1000x24 -nolisten tcp >"$out/xvfb.log" 2>&1 &
xvfb_pid=$!
for _ in $(seq 100); do [ -e "/tmp/.X11-unix/X${display#:}" ] && break; sleep 0.1; done
mkdir -p "$chroot_dir/tmp/.X11-unix"
mount --bind /tmp/.X11-unix "$chroot_dir/tmp/.X11-unix"
# As a desktop session starts it: the user's own environment, the working folder their home.
chroot --userspec="$user:$user" "$chroot_dir" /usr/bin/env -i HOME="/home/$user" USER="$user" \
  PATH=/usr/local/bin:/usr/bin:/bin DISPLAY="$display" \
  /bin/sh -c "cd && exec $exec_line" >"$out/app.log" 2>&1 &
app_pid=$!

step "capturing the window's first frame"
window=""
for _ in $(seq 300); do
  window="$(xwininfo -display "$display" -name "Kana Note" 2>/dev/null |
    sed -n 's/.*Window id: \(0x[0-9a-f]*\).*/\1/p' || true)"
  [ -n "$window" ] && break
  kill -0 "$app_pid" 2>/dev/null || { cat "$out/app.log" >&2; echo "the app exited" >&2; exit 1; }
  sleep 0.1
done
[ -n "$window" ] || { cat "$out/app.log" >&2; echo "no window named Kana Note" >&2; exit 1; }
# The window's area of the screen, captured from the root: its visual may be DirectColor, whose
# own colour map xwd records as found, so a capture of the window alone comes out in wrong colours.
geometry() { xwininfo -display "$display" -id "$window" | sed -n "s/.*$1: *\([0-9-]*\).*/\1/p"; }
left="$(geometry 'Absolute upper-left X')"
top="$(geometry 'Absolute upper-left Y')"
width="$(geometry Width)"
height="$(geometry Height)"
# The window is mapped before the app has drawn into it: the first capture with more than one
# colour is the first frame.
shot="$out/first-frame.png"
for _ in $(seq 300); do
  if xwd -silent -display "$display" -root 2>/dev/null | xwdtopnm 2>/dev/null |
    pnmcut -left "$left" -top "$top" -width "$width" -height "$height" >"$out/frame.pnm" \
      2>/dev/null && [ "$(ppmhist -noheader "$out/frame.pnm" 2>/dev/null | wc -l)" -gt 1 ]; then
    pnmtopng "$out/frame.pnm" >"$shot" 2>/dev/null
    break
  fi
  sleep 0.05
done
rm -f "$out/frame.pnm"
[ -s "$shot" ] || { cat "$out/app.log" >&2; echo "the window never showed a frame" >&2; exit 1; }
echo "window $window, ${width}x$height at $left,$top: $(pngtopnm "$shot" | pnmfile |
  sed 's/^stdin: *//') -> $shot"

step "quitting the app and finding its data"
sleep 1
kill -TERM "$app_pid"
status=0
wait "$app_pid" || status=$?
app_pid=""
echo "the app exited with $status"
cat "$out/app.log"
store="/home/$user/.local/share/kana-app/kana/progress.db"
[ "$status" -eq 0 ] || { echo "the app did not quit cleanly" >&2; exit 1; }
[ -s "$chroot_dir$store" ] || { echo "no store at $store" >&2; exit 1; }
# The picture and sound libraries are loaded at run time, so only the package's Depends bring them.
for lib in libSDL2_image-2.0.so.0 libSDL2_mixer-2.0.so.0; do
  chroot "$chroot_dir" ldconfig -p | grep -q "$lib" ||
    { echo "$lib is not installed: the package's Depends miss it" >&2; exit 1; }
done
if grep -q "cannot load" "$out/app.log"; then
  echo "the app could not load a library it needs" >&2; exit 1
fi
echo "store: $store ($(stat -c %s "$chroot_dir$store") bytes)"

step "reading the manual page with man"
in_chroot apt-get install -y -qq --no-install-recommends man-db >"$out/apt-man.log" 2>&1 ||
  { tail -n 30 "$out/apt-man.log" >&2; exit 1; }
in_chroot env MANWIDTH=80 man -P cat kana >"$out/man-kana.txt" 2>&1 ||
  { cat "$out/man-kana.txt" >&2; echo "man kana fails" >&2; exit 1; }
grep -q '^NAME' "$out/man-kana.txt" && grep -q -- '--headless' "$out/man-kana.txt" ||
  { cat "$out/man-kana.txt" >&2; echo "man kana does not show the manual page" >&2; exit 1; }
head -n 4 "$out/man-kana.txt"

step "the package installs and starts on a fresh $suite: first frame in $shot"
