#!/bin/sh
# --help and --version answer without a window (no display here) and exit 0; anything else exits 2.
program=$1
fail() { echo "FAILED: $*" >&2; exit 1; }
unset DISPLAY WAYLAND_DISPLAY
out=$("$program" --help) || fail "--help exited $?"
echo "$out" | grep -q -- "--version" || fail "--help does not list --version: $out"
[ "$("$program" --version)" = "quinzola 2.1" ] || fail "--version printed something else"
"$program" --no-such-option 2>/dev/null; [ $? -eq 2 ] || fail "an unknown option did not exit 2"
"$program" stray 2>/dev/null; [ $? -eq 2 ] || fail "a stray argument did not exit 2"
err=$("$program" --no-such-option 2>&1 >/dev/null)
echo "$err" | grep -q "no-such-option" || fail "the error does not name the option: $err"
exit 0
