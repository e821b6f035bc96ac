#!/usr/bin/env bash
# A headless run through the screens ends with one JSON line saying how it ended and
# where it stood, just before the state hash: by its frames, by the end of a replay, by
# the back key, by a closed window. A back key put into a replayed bot match pauses it.
# What a run stored and queued is there after it ended, in the database files themselves.
set -uo pipefail
sheep=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# A recording of `frames` frames with `events` ("<frame> <type>" lines: 3 back key, 6 quit).
recording() {
  local file=$1 frames=$2 events=$3
  { echo "sheep-input 1"; echo "frames $frames"
    while read -r frame type; do [ -n "$frame" ] && echo "$frame $type -1 0 0 1"; done <<< "$events"
  } > "$file"
}

# Inserts a back key at `frame` into a recording, keeping its events in frame order.
insert_back_key() {
  awk -v at="$1" 'NR <= 2 { print; next }
                  !done && $1 > at { print at " 3 -1 0 0 1"; done = 1 }
                  { print }
                  END { if (!done) print at " 3 -1 0 0 1" }' "$2"
}

# Runs sheep on a fresh data directory; prints the end line and checks the hash follows it.
end_line() {
  local name=$1; shift
  rm -rf "$work/data"
  "$sheep" --headless --state-hash --data-dir "$work/data" "$@" > "$work/$name.out" 2>/dev/null || fail "$name: exit code $?"
  [[ $(tail -n 1 "$work/$name.out") == state_hash=* ]] || fail "$name: the state hash is not the last line"
  tail -n 2 "$work/$name.out" | head -n 1
}

# The run's commits are merged into the database files: none waits in a journal, which
# a fault before the next start could damage and so lose them.
journals_merged() {
  local name=$1 dir=$2
  for db in settings.db analytics.db; do
    [ ! -s "$dir/$db-wal" ] || fail "$name: $db-wal still holds $(stat -c %s "$dir/$db-wal") bytes after the run"
  done
}

check() {
  local name=$1 got=$2 want=$3
  [ "$got" = "$want" ] || fail "$name: got '$got', want '$want'"
}

check "frames" "$(end_line frames --frames 30)" \
  '{"frames":30,"ended_by":"frames","current_level":1,"top_window":"License","paused":false}'

recording "$work/back.rec" 50 "5 3"
check "back key on the licence" "$(end_line back --replay "$work/back.rec")" \
  '{"frames":6,"ended_by":"back_key","current_level":1,"top_window":"License","paused":false}'

recording "$work/quit.rec" 50 "7 6"
check "window closed" "$(end_line quit --replay "$work/quit.rec")" \
  '{"frames":8,"ended_by":"window_closed","current_level":1,"top_window":"License","paused":false}'

# The bot accepts the licence and plays; at frame 100 its first match is under way.
rm -rf "$work/data"
"$sheep" --headless --bot --seed 2 --frames 300 --record "$work/bot.rec" --data-dir "$work/data" > /dev/null 2>&1 \
  || fail "bot recording: exit code $?"
journals_merged "bot run" "$work/data"
# What the run stored and queued is kept once it has ended.
"$sheep" --settings --data-dir "$work/data" 2>/dev/null | grep -qxF '{"key": "license_agreement_shown", "type": "int", "value": 1}' \
  || fail "bot run: the accepted licence is not in the store after the run"
[ "$("$sheep" --analytics-outbox --data-dir "$work/data" 2>/dev/null | grep -c '"name":"progress"')" -ge 1 ] \
  || fail "bot run: its progress events are not in the outbox after the run"
rm -rf "$work/match"
"$sheep" --level 1 --bot --frames 100 --data-dir "$work/match" > /dev/null 2>&1 || fail "match: exit code $?"
journals_merged "match" "$work/match"
insert_back_key 100 "$work/bot.rec" > "$work/bot-back.rec"
check "back key in a replayed match" "$(end_line replay --replay "$work/bot-back.rec")" \
  '{"frames":300,"ended_by":"replay","current_level":1,"top_window":"Game","paused":true}'

[ $failures -eq 0 ] && echo "headless end line: all checks passed"
exit $failures
