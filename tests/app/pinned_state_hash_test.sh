#!/usr/bin/env bash
# Seeded runs of build/sheep and the state hash each one must end with, the same on
# x86-64 and arm64 (the physics and navigation libraries are built from source with our
# floating-point flags and the inverse trigonometry is engine/math's, so a match plays
# alike on both). A change to the simulation's results shows here; when it is meant,
# update the value on purpose, say why in the commit, and check it under
# `scripts/test --arm64` too.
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

# arguments | hash
while IFS='|' read -r args want; do
  [ -z "$args" ] && continue
  data=$(mktemp -d)
  # shellcheck disable=SC2086
  got=$("$run" --headless --data-dir "$data" $args --state-hash 2>/dev/null | tail -n 1)
  rm -rf "$data"
  if [ "$got" != "state_hash=$want" ]; then
    echo "FAIL '$args' on $arch: got '$got', want 'state_hash=$want'"
    failures=$((failures + 1))
  fi
done <<'CASES'
--level 1 --bot --seed 1|a0911c40ea81cf8e
--level 1 --bot --seed 2|6a5da25beb568dca
--level 1 --bot --seed 3|7c25c46de907b592
--level 5 --bot --seed 1|9df5b16d71ffffcd
--level 5 --bot --seed 2|08a9b991a74ecc9d
--level 5 --bot --seed 3|c34bb32c43111875
--level 10 --bot --seed 1|750be6150f1d6768
--level 10 --bot --seed 2|858f79324a1c6036
--level 10 --bot --seed 3|1c2f1c5e2b6e4851
--frames 600 --bot --seed 2|675cade454146e10
CASES

[ "$failures" -eq 0 ] && echo "pinned state hashes ($arch): all as expected"
exit "$failures"
