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

# A run that fails on its options makes no data directory: each runs in an empty home,
# which must stay empty.
mkdir "$work/home"
expect_error() {
  local what=$1; shift
  env -u XDG_DATA_HOME HOME="$work/home" "$sheep" "$@" > "$work/out" 2> "$work/err"
  local rc=$?
  [ $rc -eq 2 ] || fail "$what: exit code $rc, expected 2"
  [ "$(wc -l < "$work/err")" -eq 1 ] || fail "$what: expected a one-line error, got: $(cat "$work/err")"
  [ -z "$(ls -A "$work/home")" ] || fail "$what: left in the home: $(find "$work/home" -mindepth 1)"
  rm -rf "$work/home" && mkdir "$work/home"
}
expect_error "unknown option" --bogus
expect_error "missing value" --headless --frames
expect_error "bad number" --headless --frames ten
expect_error "unreadable replay" --headless --replay "$work/missing.rec"
mkfifo "$work/input.fifo"
expect_error "replay from a FIFO" --headless --replay "$work/input.fifo"
expect_error "replay that never ends" --headless --replay /dev/zero
expect_error "unknown scene" --headless --frames 1 --scene NoSuchScene
expect_error "empty data directory" --headless --frames 1 --data-dir ""

# --level N that plays nothing ends at once with exit 1 and says why, on an asset root
# whose level table is changed by the given python expression over `levels`.
expect_nothing_played() {
  local what=$1 change=$2 level=$3 reason=$4
  rm -rf "$work/assets" && cp -r "$SHEEP_ASSET_ROOT" "$work/assets"
  python3 -c "import json, sys; p = sys.argv[1]; levels = json.load(open(p)); $change; json.dump(levels, open(p, 'w'))" \
    "$work/assets/data/Levels.json"
  SHEEP_ASSET_ROOT="$work/assets" "$sheep" --level "$level" --bot --data-dir "$work/data" > "$work/out" 2> "$work/err"
  local rc=$?
  [ $rc -eq 1 ] || fail "$what: exit code $rc, expected 1"
  grep -q "sheep: level $level plays nothing: $reason" "$work/err" || fail "$what: no reason given: $(tail -n 3 "$work/err")"
  [ ! -s "$work/out" ] || fail "$what: a result was printed: $(cat "$work/out")"
}
expect_nothing_played "empty level table" "levels['levelsData'] = []" 3 "the level table holds no level"
expect_nothing_played "missing level scene" "levels['levelsData'][0]['number'] = 77" 77 "scene 'Level-77' does not load"

[ $failures -eq 0 ] && echo "command line: all checks passed"
exit $failures
