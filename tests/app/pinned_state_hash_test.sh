#!/usr/bin/env bash
# Seeded runs of build/sheep and the state hash each one must end with, the same on
# x86-64 and arm64 (the physics and navigation libraries are built from source with our
# floating-point flags and the inverse trigonometry is engine/math's, so a match plays
# alike on both). A change to the simulation's results shows here; when it is meant,
# update the value on purpose, say why in the commit, check it under
# `scripts/test --arm64` too, and see whether the README's balance figures still hold
# (`scripts/balance --check`). Three seeds of a level played in one process (--matches)
# must print what each printed alone.
#   pinned_state_hash_test.sh RUN BINARY
# RUN runs the game (the binary itself, or a wrapper that runs it under an emulator);
# BINARY is the game's executable, whose ELF header names the CPU in a failure.
set -u
run="$1"
binary="$2"

# e_machine, two bytes at offset 18 of a little-endian ELF file.
case "$(od -An -tx1 -j18 -N2 "$binary" | tr -d ' \n')" in
  3e00) arch=x86_64 ;;
  b700) arch=aarch64 ;;
  *) echo "FAIL: $binary is not an x86_64 or aarch64 ELF executable"; exit 1 ;;
esac
failures=0
declare -A alone  # what each run printed, by its arguments

# arguments | hash
while IFS='|' read -r args want; do
  [ -z "$args" ] && continue
  data=$(mktemp -d)
  # shellcheck disable=SC2086
  alone[$args]=$("$run" --headless --data-dir "$data" $args --state-hash 2>/dev/null)
  rm -rf "$data"
  got=$(tail -n 1 <<< "${alone[$args]}")
  if [ "$got" != "state_hash=$want" ]; then
    echo "FAIL '$args' on $arch: got '$got', want 'state_hash=$want'"
    failures=$((failures + 1))
  fi
done <<'CASES'
--level 1 --bot --seed 1|cfb78c6100674d20
--level 1 --bot --seed 2|864bd3333dd9d9d9
--level 1 --bot --seed 3|56b41d294c8889cd
--level 5 --bot --seed 1|cec2c2dad9aa186a
--level 5 --bot --seed 2|6db42622775330da
--level 5 --bot --seed 3|c1c790dbce2fc9ef
--level 10 --bot --seed 1|7f7424ea657be0a6
--level 10 --bot --seed 2|05a78063a058575c
--level 10 --bot --seed 3|c1e77c35f414e965
--frames 600 --bot --seed 2|c9889ef7ea641345
CASES

# The same seeds as matches of one process print what each printed alone: its result
# line and its pinned hash.
for level in 1 5 10; do
  data=$(mktemp -d)
  got=$("$run" --headless --data-dir "$data" --level "$level" --bot --seed 1 --matches 3 --state-hash 2>/dev/null)
  rm -rf "$data"
  want=$(for seed in 1 2 3; do echo "${alone["--level $level --bot --seed $seed"]}"; done)
  if [ "$got" != "$want" ]; then
    echo "FAIL level $level, seeds 1 to 3 in one process on $arch:"
    diff <(echo "$want") <(echo "$got") | sed 's/^/  /'
    failures=$((failures + 1))
  fi
done

[ "$failures" -eq 0 ] && echo "pinned state hashes ($arch): all as expected"
exit "$failures"
