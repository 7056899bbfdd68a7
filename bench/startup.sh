#!/usr/bin/env bash
# Measures the program from outside under Xvfb, beside the bare Qt yardstick and a desktop sound server
# (bench/with_sound_server.sh: PipeWire, then PulseAudio, each on a null sink, started and ended here):
# time from start to the first window painted, resident memory, and what the game costs while it sits
# idle at the player dialog and at the main window: CPU ticks, wake-ups (voluntary context switches of
# all its threads), the sound streams it holds and the state of the sink.
# Usage: bench/startup.sh [build folder] [runs]
set -euo pipefail
if [ -z "${QUINZOLA_SOUND_SERVER:-}" ]; then
  for server in pipewire pulseaudio; do
    echo "== beside $server"
    QUINZOLA_SOUND_SERVER=$server "$(dirname "$0")/with_sound_server.sh" "$server" "$0" "$@"
  done
  exit 0
fi
build=$(realpath "${1:-build}")
runs=${2:-10}
work=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT

exec 3> "$work/display"
Xvfb -displayfd 3 -screen 0 1024x768x24 -noreset -nolisten tcp >/dev/null 2>&1 &
for _ in $(seq 100); do [ -s "$work/display" ] && break; sleep 0.05; done
export DISPLAY=":$(cat "$work/display")" QT_QPA_PLATFORM=xcb


# Milliseconds from launching $1 until its first window has painted (the probe watches a screen pixel).
first_paint_ms() { (cd "$work" && "$build/bench/first_paint" "$1"); }

median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

rss_kib() { awk '/^VmRSS/ { print $2 }' "/proc/$1/status"; }
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$1/stat"; }
wakeups() { cat /proc/"$1"/task/*/status 2>/dev/null | awk '/^voluntary_ctxt_switches/ { n += $2 } END { print n }'; }
streams() { pactl list short sink-inputs | grep -c . || true; }
sink_state() { pactl list short sinks | awk '$2 == "speakers" { print $NF }'; }

# Ten seconds of idleness of process $1, seen from outside.
idle_figures() {
  local ticks wakes
  ticks=$(cpu_ticks "$1"); wakes=$(wakeups "$1")
  sleep 10
  echo "  CPU ticks: $(( $(cpu_ticks "$1") - ticks )) (of 1/$(getconf CLK_TCK) s), wake-ups: $(( $(wakeups "$1") - wakes )),"\
       "sound streams: $(streams), sink: $(sink_state)"
}

echo "start-up to the first window painted, median of $runs runs:"
for _ in $(seq "$runs"); do first_paint_ms "$build/bench/yardstick"; done | median | sed 's/^/  yardstick:      /; s/$/ ms/'
for _ in $(seq "$runs"); do first_paint_ms "$build/bin/quinzola"; done | median | sed 's/^/  player dialog:  /; s/$/ ms/'
mkdir -p "$work/config/quinzola"
printf '[Options]\nSymbols=true\nFastMoves=true\nReachableCells=true\n' > "$work/config/quinzola/quinzola.conf"
for _ in $(seq "$runs"); do XDG_CONFIG_HOME="$work/config" first_paint_ms "$build/bin/quinzola"; done | median |
  sed 's/^/  player dialog, with a settings file:  /; s/$/ ms/'

(cd "$work" && exec "$build/bench/yardstick" >/dev/null 2>&1) &
yardstick=$!
until xdotool search --onlyvisible --name '^Yardstick$' >/dev/null 2>&1; do sleep 0.01; done
sleep 1
echo "resident memory, yardstick: $(( $(rss_kib $yardstick) / 1024 )) MiB"
kill $yardstick; wait $yardstick 2>/dev/null || true

# Through the player dialog by keyboard, as the smoke test does, to the main window.
(cd "$work" && exec "$build/bin/quinzola" >/dev/null 2>&1) &
game=$!
until xdotool search --onlyvisible --name '^Profilok$' >/dev/null 2>&1; do sleep 0.01; done
sleep 3  # the sink suspends one second after its last stream
echo "resident memory, player dialog: $(( $(rss_kib $game) / 1024 )) MiB"
echo "idle at the player dialog for 10 s:"
idle_figures $game
for key in Tab Return; do xdotool key $key; sleep 0.2; done
sleep 0.5
for key in Tab Tab; do xdotool key $key; sleep 0.2; done
xdotool type --delay 50 Bench; xdotool key Return; sleep 0.5
for key in Tab space shift+Tab shift+Tab Return; do xdotool key $key; sleep 0.2; done
until xdotool search --onlyvisible --name '^Quinzola$' >/dev/null 2>&1; do sleep 0.01; done
sleep 4  # the first game's cues end and the sink suspends
echo "resident memory, main window up: $(( $(rss_kib $game) / 1024 )) MiB"
echo "idle at the main window for 10 s:"
idle_figures $game
kill $game; wait $game 2>/dev/null || true
