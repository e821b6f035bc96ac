#!/usr/bin/env bash
# Soak: the headless bot plays the whole game, match after match, in one process.
# Prints the resident memory after warm-up (the first tenth of the run) and at the end,
# frames per second and log lines per 1000 frames. Fails (exit 1) when the memory at the
# end passes warm-up + 10%, or when a log line (numbers aside) comes back on every match:
# a leak or a noise source that a long session would grow without bound.
#   bench/soak.sh [frames (default 300000)]
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${1:-300000}
sheep=${SHEEP:-build/sheep}
[ -x "$sheep" ] || { echo "soak: $sheep not built" >&2; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

start=$(date +%s.%N)
"$sheep" --headless --bot --frames "$frames" --data-dir "$work/data" >"$work/out" 2>"$work/log" &
pid=$!
# VmRSS in kB, ten times a second; a finished (zombie) process has none and adds nothing.
while kill -0 "$pid" 2>/dev/null; do
  awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null >>"$work/rss" || true
  sleep 0.1
done
rc=0
wait "$pid" || rc=$?
end=$(date +%s.%N)
[ "$rc" -eq 0 ] || { echo "soak: the game ended with $rc" >&2; tail -5 "$work/log" >&2; exit 1; }
[ -s "$work/rss" ] || { echo "soak: the run was too short to sample its memory" >&2; exit 2; }

# A fresh data folder starts at level 1, so the stored level counts the matches won; a
# line that comes on every match comes at least that often.
level=$(sed -nE 's/.*"current_level":(-?[0-9]+).*/\1/p' "$work/out" | tail -1)
matches=$(( ${level:-1} - 1 ))
lines=$(wc -l <"$work/log")

awk -v f="$frames" -v s="$start" -v e="$end" -v lines="$lines" -v matches="$matches" '
  { rss[n++] = $1 }
  END {
    warm = rss[int(n / 10)]; last = rss[n - 1]; t = e - s
    printf "soak: %d frames in %.1f s = %.0f frames/s, %d matches won\n", f, t, f / t, matches
    printf "soak: RSS %.1f MB after warm-up, %.1f MB at the end (%+.1f%%)\n", warm / 1024, last / 1024, 100 * (last - warm) / warm
    printf "soak: %d log lines = %.2f per 1000 frames\n", lines, 1000 * lines / f
  }' "$work/rss"

failed=0
warm_kb=$(awk '{ r[n++] = $1 } END { print r[int(n / 10)] }' "$work/rss")
end_kb=$(tail -1 "$work/rss")
if [ "$end_kb" -gt $(( warm_kb + warm_kb / 10 )) ]; then
  echo "soak: FAIL: memory grew past warm-up + 10%" >&2
  failed=1
fi
if [ "$matches" -ge 3 ]; then
  repeated=$(sed -E 's/[0-9]+([.][0-9]+)?/#/g' "$work/log" | sort | uniq -c | awk -v m="$matches" '$1 >= m')
  if [ -n "$repeated" ]; then
    echo "soak: FAIL: log lines that come on every match (count, line):" >&2
    echo "$repeated" >&2
    failed=1
  fi
fi
exit "$failed"
