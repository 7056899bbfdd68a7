#!/usr/bin/env bash
# The sound's figures on both desktop sound servers in one run: the heard latency of cues and a walk with
# both cores busy (sound_bench), then start-up, memory and idleness (startup.sh), first beside PipeWire,
# then beside PulseAudio, each started and ended here.
# Usage: bench/sound_on_servers.sh [build folder] [runs]
set -euo pipefail
here=$(dirname "$0")
build=$(realpath "${1:-build}")
for server in pipewire pulseaudio; do
  echo "== beside $server"
  [ "$server" = pulseaudio ] &&
    echo "   (its null sink renders two seconds ahead after it resumes: ColdSuspended is that sink's delay)"
  "$here/with_sound_server.sh" "$server" "$build/bench/sound_bench" --benchmark_counters_tabular=true
  QUINZOLA_SOUND_SERVER=$server "$here/with_sound_server.sh" "$server" "$here/startup.sh" "$build" "${2:-10}"
done
