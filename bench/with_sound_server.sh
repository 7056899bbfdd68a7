#!/usr/bin/env bash
# Runs a command beside a private PulseAudio whose only output is a null sink ("speakers"), as a desktop
# sound server without a sound card, and ends the server afterwards. SDL talks to it through PULSE_SERVER.
# Usage: bench/with_sound_server.sh COMMAND [ARGS...]
set -euo pipefail
runtime=$(mktemp -d)
chmod 700 "$runtime"
socket="$runtime/pulse/native"
mkdir -p "$runtime/pulse"
XDG_RUNTIME_DIR="$runtime" pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
  -L "module-native-protocol-unix socket=$socket auth-anonymous=1" \
  -L "module-null-sink sink_name=speakers" -L "module-suspend-on-idle timeout=1" \
  >/dev/null 2>&1 &
server=$!
trap 'kill $server 2>/dev/null; wait $server 2>/dev/null; rm -rf "$runtime"' EXIT
export PULSE_SERVER="unix:$socket" SDL_AUDIODRIVER=pulseaudio
for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
pactl set-default-sink speakers
"$@"
