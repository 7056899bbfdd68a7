#!/usr/bin/env bash
# Installs into a temporary prefix, validates the desktop entry and the AppStream file, then starts the
# installed game the way its desktop entry does under Xvfb, creates a player, and checks that the game's
# files went to the data folder and not to the folder it was started from. Last, builds the Debian package
# and has lintian check it: no error and no warning.
# Usage: installed_game.sh BUILD_DIR
set -euo pipefail
build=$1
work=$(mktemp -d)
cleanup() { kill $(jobs -p) 2>/dev/null || true; wait 2>/dev/null || true; rm -rf "$work"; }
trap cleanup EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null
desktop-file-validate "$work/prefix/share/applications/org.quinzola.Quinzola.desktop"
appstreamcli validate --no-net --no-color "$work/prefix/share/metainfo/org.quinzola.Quinzola.metainfo.xml" >/dev/null
exec_line=$(grep '^Exec=' "$work/prefix/share/applications/org.quinzola.Quinzola.desktop")
test "$exec_line" = "Exec=$work/prefix/games/quinzola-launcher"
test -x "$work/prefix/games/quinzola" && test ! -e "$work/prefix/bin"
for size in 32x32 48x48 64x64 128x128 256x256; do test -s "$work/prefix/share/icons/hicolor/$size/apps/org.quinzola.Quinzola.png"; done
grep -q "<svg" "$work/prefix/share/icons/hicolor/scalable/apps/org.quinzola.Quinzola.svg"
test "$(ls "$work/prefix/share/quinzola/"*.wav | wc -l)" -eq 9
gzip -t "$work/prefix/share/man/man6/quinzola.6.gz"
test "$(readlink "$work/prefix/share/man/man6/quinzola-launcher.6.gz")" = quinzola.6.gz
grep -q '^License: GPL-3.0+' "$work/prefix/share/doc/quinzola/copyright"
zcat "$work/prefix/share/doc/quinzola/changelog.gz" | head -1 | grep -q '^quinzola (2.1) '
grep -q '<project_license>GPL-3.0-or-later</project_license>' "$work/prefix/share/metainfo/org.quinzola.Quinzola.metainfo.xml"

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 &
for _ in $(seq 200); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb SDL_AUDIODRIVER=dummy LC_ALL=C.UTF-8
unset LANGUAGE  # the window titles the test looks for are the game's own texts
export XDG_DATA_HOME="$work/data"

wait_for() {  # wait_for NAME: a visible window of that name within 15 s
  for _ in $(seq 300); do
    xdotool search --onlyvisible --name "$1" >/dev/null 2>&1 && return 0
    sleep 0.05
  done
  echo "no window $1" >&2
  return 1
}
keys() { for key in "$@"; do xdotool key "$key"; sleep 0.15; done; }
untitled_windows() {  # untitled_windows N: wait until N visible windows show no title (the root is one)
  for _ in $(seq 300); do
    [ "$(xdotool search --onlyvisible --name '^ ?$' 2>/dev/null | wc -l)" -eq "$1" ] && return 0
    sleep 0.05
  done
  echo "expected $1 untitled windows" >&2
  return 1
}

mkdir "$work/started-here"
(cd "$work/started-here" && exec "${exec_line#Exec=}") &
wait_for '^Profilok$'
sleep 0.3
keys Tab Return
untitled_windows 2  # the name dialog is up
keys Tab Tab
xdotool type --delay 50 Installed
keys Return
untitled_windows 1
keys Tab space shift+Tab shift+Tab Return
wait_for '^Quinzola$'

test -f "$work/data/quinzola/profiles.ini"
test -f "$work/data/quinzola/quinzola.hsc"
test -z "$(ls -A "$work/started-here")"
kill $(jobs -p) 2>/dev/null || true

# The package, as a distribution would check it.
(cd "$build" && cpack -G DEB -B "$work/package" >/dev/null)
deb=$(ls "$work/package/"quinzola_*.deb)
test "$(dpkg-deb --contents "$deb" | grep -c ' ./usr/games/quinzola$')" -eq 1
lintian --fail-on error,warning --tag-display-limit 0 "$deb"
echo "1 passed, 0 failed"
