#!/usr/bin/env bash
# A match recorded by one build replays to the same end on another: each seeded bot run
# is recorded through RUN (in a cross build, the game under the emulator) and replayed
# by HOST (the machine's own build of the game), and both must end with one state hash.
#   replay_across_cpus_test.sh RUN HOST
set -u
run=$1
host=$2
[ -x "$host" ] || { echo "FAIL: no game of the machine's own build at $host"; exit 1; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# The last line of a headless run on a fresh data directory.
hash_of() {
  local data
  data=$(mktemp -d -p "$work")
  "$@" --headless --data-dir "$data" --state-hash 2>/dev/null | tail -n 1
}

while read -r args; do
  [ -z "$args" ] && continue
  recording="$work/$(echo "$args" | tr -c 'a-z0-9' _).rec"
  # shellcheck disable=SC2086
  recorded=$(hash_of "$run" $args --bot --record "$recording")
  # shellcheck disable=SC2086
  replayed=$(hash_of "$host" $args --replay "$recording")
  if [ -z "$recorded" ] || [ "$recorded" != "$replayed" ]; then
    echo "FAIL '$args': recorded with '$recorded', replayed on this machine with '$replayed'"
    failures=$((failures + 1))
  fi
done <<'CASES'
--level 10 --seed 3
--frames 600 --seed 2
CASES

[ "$failures" -eq 0 ] && echo "recorded matches replay alike on this machine"
exit "$failures"
