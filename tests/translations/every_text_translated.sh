#!/usr/bin/env bash
# Fails when a text the player sees has no translation. lupdate reads the code into a copy of each .ts
# file: a text new in the code comes out "unfinished", one the code no longer has "vanished".
# Usage: every_text_translated.sh LUPDATE SOURCE_DIR "FOLDER;FOLDER..." TS_FILE...
set -euo pipefail
lupdate=$1
source=$2
IFS=';' read -r -a folders <<<"$3"
shift 3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

status=0
for ts in "$@"; do
  copy="$work/$(basename "$ts")"
  cp "$ts" "$copy"
  (cd "$source" && "$lupdate" "${folders[@]}" -source-language hu_HU -locations none -silent -ts "$copy")
  if grep -q 'type="unfinished"\|type="vanished"\|type="obsolete"' "$copy"; then
    echo "$(basename "$ts") is behind the code; run 'cmake --build build --target update_translations'" \
         "and translate these:" >&2
    grep -B1 'type="unfinished"\|type="vanished"\|type="obsolete"' "$copy" | grep '<source>' >&2
    status=1
  fi
done
exit $status
