#!/usr/bin/env bash
# Checks build/sheep's output contract: results on stdout (the hash last), a one-line
# error and exit code 2 for a bad option or an unreadable file, no display needed.
set -uo pipefail
sheep=$1
readme=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

"$sheep" --help > "$work/help" || fail "--help exited non-zero"
grep -q -- "--state-hash" "$work/help" || fail "--help does not list --state-hash"
# The README lists every option --help knows.
for option in $(grep -oE '^  --[a-z-]+' "$work/help"); do
  grep -q -- "\`$option" "$readme" || fail "README does not list $option"
done

a=$("$sheep" --headless --frames 300 --state-hash --seed 7 --data-dir "$work/data" 2>/dev/null | tail -n 1)
b=$("$sheep" --headless --frames 300 --state-hash --seed 7 --data-dir "$work/data" 2>/dev/null | tail -n 1)
[[ $a == state_hash=* ]] || fail "no state hash as the last line: '$a'"
[ "$a" = "$b" ] || fail "same seed, different hashes: $a vs $b"
[ -d "$work/data" ] || fail "--data-dir was not created"

"$sheep" --headless --frames 120 --state-hash --record "$work/run.rec" --data-dir "$work/data" > "$work/rec.out" 2>/dev/null \
  || fail "--record exited non-zero"
"$sheep" --headless --state-hash --replay "$work/run.rec" --data-dir "$work/data" > "$work/rep.out" 2>/dev/null \
  || fail "--replay exited non-zero"
[ "$(tail -n 1 "$work/rec.out")" = "$(tail -n 1 "$work/rep.out")" ] || fail "replay hash differs from the recorded run"

"$sheep" --settings --data-dir "$work/data" > "$work/settings" 2>&1 || fail "--settings exited non-zero without a display"
"$sheep" --analytics-outbox --data-dir "$work/data" > "$work/outbox" 2>&1 || fail "--analytics-outbox exited non-zero without a display"

expect_error() {
  local what=$1; shift
  "$sheep" "$@" > "$work/out" 2> "$work/err"
  local rc=$?
  [ $rc -eq 2 ] || fail "$what: exit code $rc, expected 2"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "$what: expected a one-line error, got: $(cat "$work/err")"
}
expect_error "unknown option" --bogus
expect_error "missing value" --headless --frames
expect_error "bad number" --headless --frames ten
expect_error "unreadable replay" --headless --replay "$work/missing.rec"
expect_error "unknown scene" --headless --frames 1 --scene NoSuchScene

[ $failures -eq 0 ] && echo "command line: all checks passed"
exit $failures
