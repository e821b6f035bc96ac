#!/usr/bin/env bash
# Cold start of the windowed game beside the least an SDL2 + GLES program does
# (bench/render/bare_window.c): wall time from process start until the program says its
# first frame is presented ("first frame presented", read as it is printed), and peak RSS
# over the whole run, median of RUNS runs each. Starts its own Xvfb when no display is
# set. Last line: start_ratio=<sheep/bare> rss_ratio=<sheep/bare>.
#
#   bench/cold_start.sh [build-dir]      (default: build; RUNS=7 by default)
set -euo pipefail
export LC_ALL=C  # EPOCHREALTIME with a decimal point

here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-$here/../build}" && pwd)"
runs="${RUNS:-7}"
sheep="$build/sheep"
[ -x "$sheep" ] || { echo "cold_start: no $sheep; build first" >&2; exit 2; }

# No display: the rest runs on an Xvfb server of its own (-noreset keeps it taking
# connections between the runs).
[ -n "${DISPLAY:-}" ] || exec "$here/../tests/support/with_own_display.sh" 1280x720x24 "$0" "$build"

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

cc -O2 "$here/render/bare_window.c" -o "$work/bare_window" -lSDL2 -lGLESv2

# measure NAME CMD...: prints "<median microseconds to the first frame> <median peak RSS KiB>".
measure() {
  local name=$1
  shift
  local times=() rss=()
  for _ in $(seq "$runs"); do
    local start at
    start=$EPOCHREALTIME
    at=$(/usr/bin/time -f "%M" -o "$work/rss" "$@" 2>&1 | {
      seen=""
      while IFS= read -r line; do
        [ -z "$seen" ] && [[ $line == *"first frame presented"* ]] && seen=$EPOCHREALTIME
        printf '%s\n' "$line" >> "$work/out"
      done
      echo "$seen"
    }) || true
    [ -n "$at" ] || { echo "cold_start: $name never said it presented a frame: $(tail -n 3 "$work/out")" >&2; exit 2; }
    times+=($(awk -v a="$start" -v b="$at" 'BEGIN { printf "%d", (b - a) * 1e6 }'))
    rss+=($(tail -n 1 "$work/rss"))
  done
  local t r
  t=$(printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  r=$(printf '%s\n' "${rss[@]}" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}')
  echo "$t $r"
}

read -r bare_us bare_kb < <(measure bare "$work/bare_window")
read -r sheep_us sheep_kb < <(measure sheep "$sheep" --frames 1 --data-dir "$work/data")

awk -v a="$sheep_us" -v b="$bare_us" -v c="$sheep_kb" -v d="$bare_kb" 'BEGIN {
  printf "bare:  first frame %.1f ms  peak rss %d KiB\n", b / 1000, d
  printf "sheep: first frame %.1f ms  peak rss %d KiB\n", a / 1000, c
  printf "start_ratio=%.2f rss_ratio=%.2f\n", a / b, c / d
}'
