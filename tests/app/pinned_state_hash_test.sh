#!/usr/bin/env bash
# Seeded runs of build/sheep and the state hash each one must end with, one value per CPU
# architecture: the physics and navigation libraries are prebuilt, so their floating point
# may round differently on each CPU. A change to the simulation's results shows here; when
# it is meant, update the value on purpose and say why in the commit (the aarch64 column
# comes from `scripts/test --arm64`).
#   pinned_state_hash_test.sh RUN BINARY
# RUN runs the game (the binary itself, or a wrapper that runs it under an emulator);
# BINARY is the game's executable, whose ELF header says which column applies.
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

# arguments | x86_64 hash | aarch64 hash
while IFS='|' read -r args x86_64 aarch64; do
  [ -z "$args" ] && continue
  want=${!arch}
  data=$(mktemp -d)
  # shellcheck disable=SC2086
  got=$("$run" --headless --data-dir "$data" $args --state-hash 2>/dev/null | tail -n 1)
  rm -rf "$data"
  if [ "$got" != "state_hash=$want" ]; then
    echo "FAIL '$args' on $arch: got '$got', want 'state_hash=$want'"
    failures=$((failures + 1))
  fi
done <<'CASES'
--level 1 --bot --seed 3|4ff6138010e45257|20bece9770ce5bd2
--level 5 --bot --seed 3|56d3a973cb3af38a|110bcad2a22fbb44
--level 10 --bot --seed 3|189498a137a0d5e3|d98b118be7b6cbc7
--frames 600 --bot --seed 2|ada3c57e0b44b2d9|9114a962fe545341
CASES

[ "$failures" -eq 0 ] && echo "pinned state hashes ($arch): all as expected"
exit "$failures"
