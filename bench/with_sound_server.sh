#!/usr/bin/env bash
# Runs a command beside a private desktop sound server whose only output is a null sink ("speakers"), as
# a desktop without a sound card, and ends the server afterwards. Both servers serve the Pulse protocol
# (PULSE_SERVER) and suspend the sink one second after its last stream, as a desktop does after a while.
#   pipewire:   PipeWire with WirePlumber and pipewire-pulse, as Debian 12, Fedora and Ubuntu run it
#   pulseaudio: PulseAudio 16. Its null sink renders two seconds ahead after it resumes and does not
#               rewind, so there the first cue after a suspension is heard about two seconds late
#               whatever the client does: that sink's own delay, not the game's.
# Usage: bench/with_sound_server.sh pipewire|pulseaudio COMMAND [ARGS...]
set -euo pipefail
server=$1
shift
runtime=$(mktemp -d)
chmod 700 "$runtime"
pids=()
finish() {
  for pid in "${pids[@]}"; do kill "$pid" 2>/dev/null || true; done
  for pid in "${pids[@]}"; do wait "$pid" 2>/dev/null || true; done
  rm -rf "$runtime"
}
trap finish EXIT

# Nothing of the user's own sound set-up is read or changed.
export XDG_RUNTIME_DIR="$runtime" HOME="$runtime/home" XDG_CONFIG_HOME="$runtime/config" XDG_STATE_HOME="$runtime/state"
mkdir -p "$HOME"
export PULSE_SERVER="unix:$runtime/pulse/native" SDL_AUDIODRIVER=pulseaudio

case "$server" in
  pipewire)
    # WirePlumber needs a session bus; a private one, ended with the rest.
    bus=$(dbus-daemon --session --fork --print-address=1 --print-pid=1 --nopidfile)
    export DBUS_SESSION_BUS_ADDRESS=${bus%%$'\n'*}
    pids+=("${bus##*$'\n'}")
    pipewire >"$runtime/pipewire.log" 2>&1 & pids+=($!)
    # WirePlumber and pipewire-pulse give up at once when PipeWire's socket is not there yet.
    for _ in $(seq 200); do [ -S "$runtime/pipewire-0" ] && break; sleep 0.025; done
    wireplumber >"$runtime/wireplumber.log" 2>&1 & pids+=($!)
    pipewire-pulse >"$runtime/pipewire-pulse.log" 2>&1 & pids+=($!)
    for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
    pactl load-module module-null-sink sink_name=speakers sink_properties=session.suspend-timeout-seconds=1 >/dev/null
    ;;
  pulseaudio)
    mkdir -p "$runtime/pulse"
    pulseaudio -n --daemonize=no --exit-idle-time=-1 --disallow-exit \
      -L "module-native-protocol-unix socket=$runtime/pulse/native auth-anonymous=1" \
      -L "module-null-sink sink_name=speakers" -L "module-suspend-on-idle timeout=1" \
      >"$runtime/pulseaudio.log" 2>&1 & pids+=($!)
    for _ in $(seq 100); do pactl info >/dev/null 2>&1 && break; sleep 0.05; done
    ;;
  *)
    echo "with_sound_server.sh: no server '$server' (pipewire or pulseaudio)" >&2
    exit 2
    ;;
esac
# The session manager makes the sink the default a moment after it appears.
for _ in $(seq 100); do pactl set-default-sink speakers 2>/dev/null && [ "$(pactl get-default-sink)" = speakers ] && break; sleep 0.05; done
if [ "$(pactl get-default-sink 2>/dev/null)" != speakers ]; then
  echo "with_sound_server.sh: $server did not come up; its logs:" >&2
  tail -n 20 "$runtime"/*.log >&2
  exit 1
fi
# The server's own processes, for a test that stalls it as a hung server would (SIGSTOP).
server_pids=("${pids[@]}")
[ "$server" = pipewire ] && server_pids=("${pids[@]:1}")  # not the bus
export QUINZOLA_SOUND_SERVER_PIDS="${server_pids[*]}"
"$@"
