#!/usr/bin/env bash
# Seeded runs of build/sheep and the state hash each one must end with. A change to the
# simulation's results shows here; when it is meant, update the value on purpose and say
# why in the commit.
set -u
sheep="$1"
failures=0

# arguments | expected last line of stdout
while IFS='|' read -r args want; do
  [ -z "$args" ] && continue
  data=$(mktemp -d)
  # shellcheck disable=SC2086
  got=$("$sheep" --headless --data-dir "$data" $args --state-hash 2>/dev/null | tail -n 1)
  rm -rf "$data"
  if [ "$got" != "$want" ]; then
    echo "FAIL '$args': got '$got', want '$want'"
    failures=$((failures + 1))
  fi
done <<'CASES'
--level 1 --bot --seed 3|state_hash=7222451f91e22b96
--level 5 --bot --seed 3|state_hash=eee8f297d05adf47
--level 10 --bot --seed 3|state_hash=78a8cdafc2834a30
--frames 600 --bot --seed 2|state_hash=919b521524800a63
CASES

[ "$failures" -eq 0 ] && echo "pinned state hashes: all as expected"
exit "$failures"
