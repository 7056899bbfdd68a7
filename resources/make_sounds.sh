#!/usr/bin/env bash
# Synthesises the nine cue sounds with sox: short, distinct, 16-bit PCM mono WAV at 48 kHz, the rate
# desktop sound servers run at, so none is resampled on its way.
# Run from anywhere; it rewrites the files in sounds/ beside it.
set -euo pipefail
cd "$(dirname "$0")/sounds"

tone() {  # tone FILE SECONDS FREQUENCY [extra sox effects...]
  local file=$1 seconds=$2 frequency=$3
  shift 3
  sox -q -n -r 48000 -b 16 -c 1 "$file" synth "$seconds" sine "$frequency" fade q 0.005 "$seconds" 0.03 "$@"
}

notes() {  # notes FILE SECONDS-EACH FREQUENCY...
  local file=$1 each=$2
  shift 2
  local parts=()
  local i=0
  for frequency in "$@"; do
    tone "part$i.wav" "$each" "$frequency" vol 0.6
    parts+=("part$i.wav")
    i=$((i + 1))
  done
  sox -q "${parts[@]}" "$file"
  rm -f "${parts[@]}"
}

tone select.wav 0.07 1046.5 vol 0.5
tone move.wav 0.045 784 vol 0.35
sox -q -n -r 48000 -b 16 -c 1 boing.wav synth 0.3 sine 420:140 fade q 0.005 0.3 0.12 vol 0.6
tone Next.wav 0.09 587.3 vol 0.45
notes pickup.wav 0.07 1046.5 1318.5 1568 2093
notes avgbreak.wav 0.12 659.3 880
notes tada.wav 0.11 523.3 659.3 784 1046.5
notes RecordBroken.wav 0.13 784 784 1046.5 1318.5 1568
notes GameOver.wav 0.2 784 659.3 523.3 392

# 8 ms of silence after each cue: PipeWire's Pulse server drops the last, partial period of a cached sample
# (up to 256 frames at the period the game asks for), which would cut the fade short with a click.
for cue in select.wav move.wav boing.wav Next.wav pickup.wav avgbreak.wav tada.wav RecordBroken.wav GameOver.wav; do
  sox -q "$cue" padded.wav pad 0 0.008
  mv padded.wav "$cue"
done
