#!/usr/bin/env bash
# Matches per second headless: the bot plays level 1 (and level 5) N times in a row in
# one process each, one process at a time, and the wall clock gives the rate.
#   bench/bot_throughput.sh [matches per level (default 10)]
set -euo pipefail
cd "$(dirname "$0")/.."
n=${1:-10}
sheep=${SHEEP:-build/sheep}
[ -x "$sheep" ] || { echo "bot_throughput: $sheep not built" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
for level in 1 5; do
  frames=0
  start=$(date +%s.%N)
  for seed in $(seq 1 "$n"); do
    line=$("$sheep" --level "$level" --bot --seed "$seed" --data-dir "$work/$level-$seed" 2>/dev/null | grep '^{')
    frames=$((frames + $(echo "$line" | sed -E 's/.*"frames":([0-9]+).*/\1/')))
  done
  end=$(date +%s.%N)
  awk -v l="$level" -v n="$n" -v f="$frames" -v s="$start" -v e="$end" 'BEGIN {
    t = e - s; printf "level %d: %d matches in %.2f s = %.2f matches/s, %.0f frames/s (%d frames)\n", l, n, t, n / t, f / t, f }'
done
