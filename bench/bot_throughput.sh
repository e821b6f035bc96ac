#!/usr/bin/env bash
# Matches per second headless: the bot plays each of LEVELS (default "1 5") N times, seeds
# 1 to N, in one process (--matches N); bash's `time` gives the process's wall clock and
# CPU time (user+sys), and so the rates. A build without --matches plays each match in a
# process of its own, each in a fresh data directory, so an older build measures the same
# way. SHEEP names the binary (default build/sheep).
#   bench/bot_throughput.sh [matches per level (default 10)]
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-10}
sheep=${SHEEP:-build/sheep}
[ -x "$sheep" ] || { echo "bot_throughput: $sheep not built" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
if "$sheep" --help | grep -q -- '--matches'; then how="one process"; else how="a process each"; fi
TIMEFORMAT='%R %U %S'
for level in ${LEVELS:-1 5}; do
  {
    time {
      if [ "$how" = "one process" ]; then
        "$sheep" --level "$level" --bot --seed 1 --matches "$n" --data-dir "$work/$level" 2>/dev/null
      else
        for seed in $(seq 1 "$n"); do
          "$sheep" --level "$level" --bot --seed "$seed" --data-dir "$work/$level-$seed" 2>/dev/null
        done
      fi > "$work/lines"
    }
  } 2> "$work/time"
  played=$(grep -c '^{' "$work/lines" || true)
  [ "$played" -eq "$n" ] || { echo "bot_throughput: level $level: $played of $n matches printed a result" >&2; exit 1; }
  frames=$(sed -E 's/.*"frames":([0-9]+).*/\1/' "$work/lines" | awk '{ f += $1 } END { print f }')
  read -r wall user sys < "$work/time"
  awk -v l="$level" -v n="$n" -v f="$frames" -v w="$wall" -v c="$(awk -v u="$user" -v s="$sys" 'BEGIN { print u + s }')" \
    -v how="$how" 'BEGIN {
    printf "level %d: %d matches (%s) in %.2f s wall, %.2f s CPU (user+sys) = %.2f matches per CPU-second, %.2f matches/s, %.0f frames/s (%d frames)\n",
      l, n, how, w, c, n / c, n / w, f / w, f }'
done
