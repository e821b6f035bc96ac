#!/usr/bin/env bash
# The performance aims in one sitting, each figure on a line that says how it was taken.
#
#   bench/perf_aims.sh BUILD            each aim's figure for one build folder
#   bench/perf_aims.sh BEFORE AFTER     the two builds' runs interleaved (A B, then B A, ...):
#                                       both figures and after/before
#
# Timed figures are medians over ROUNDS rounds, and a ratio is the median of the rounds'
# own ratios, so a machine whose speed drifts between rounds still compares like with
# like. What the machine's speed does not change (instructions, the chase, a match's
# result) runs last, JOBS processes at a time. Environment: ROUNDS=5, START_ROUNDS=21
# (start-up pairs), STARTS=3000 (nudged starts of the arena), SEEDS="1 2 3 4 5" (level-10
# matches), CALLGRIND_SEEDS (default SEEDS), MATCHES=10 (level-1 bot matches a round),
# ALLOC_MIN_TIME=0.5 (seconds a benchmark in the allocation pass), JOBS=6. Four minutes
# for one build and five for two here (15 cores shared with other work), half of it the
# allocation pass and the nudged starts.
set -euo pipefail
export LC_ALL=C  # EPOCHREALTIME and printf with a decimal point

here="$(cd "$(dirname "$0")" && pwd)"
rounds=${ROUNDS:-5}
start_rounds=${START_ROUNDS:-21}
starts=${STARTS:-3000}
seeds=${SEEDS:-1 2 3 4 5}
callgrind_seeds=${CALLGRIND_SEEDS:-$seeds}
matches=${MATCHES:-10}
jobs=${JOBS:-6}

[ $# -ge 1 ] && [ $# -le 2 ] || { echo "usage: bench/perf_aims.sh BUILD | BEFORE AFTER" >&2; exit 2; }
builds=()
for dir in "$@"; do
  [ -d "$dir" ] || { echo "perf_aims: no build folder $dir" >&2; exit 2; }
  dir="$(cd "$dir" && pwd)"
  for program in sheep sheep_bench sheep_bencharena_starts; do
    [ -x "$dir/$program" ] || { echo "perf_aims: no $dir/$program; build the release preset first" >&2; exit 2; }
  done
  builds+=("$dir")
done
if [ ${#builds[@]} -eq 2 ]; then names=(before after); else names=(""); fi
for tool in valgrind callgrind_annotate g++; do
  command -v "$tool" >/dev/null || { echo "perf_aims: $tool missing" >&2; exit 2; }
done

# A display for the cold start and the render benchmarks: the whole run on an Xvfb server
# of its own when none is set.
if [ -z "${DISPLAY:-}" ] && command -v Xvfb >/dev/null; then
  exec "$here/../tests/support/with_own_display.sh" 1280x720x24 "$0" "$@"
fi

work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
note() { echo "perf_aims: ${SECONDS}s: $*" >&2; }
fail() { echo "perf_aims: $*" >&2; exit 1; }

# The build order of round R: A B in odd rounds, B A in even ones, so neither build
# always goes first.
order() {
  if [ ${#builds[@]} -eq 1 ]; then echo 0; elif [ $(($1 % 2)) -eq 1 ]; then echo 0 1; else echo 1 0; fi
}

median() { sort -g | awk '{ v[NR] = $1 } END { if (NR == 0) print "nan"; else print NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }

# record NAME BUILD VALUE: one round's figure.
record() { echo "$3" >> "$work/fig.$1.$2"; }

# figure NAME FORMAT HOW: a line with each build's median and, with two, the median of
# the rounds' after/before ratios.
figure() {
  local name=$1 format=$2 how=$3 text="" b
  for b in "${!builds[@]}"; do
    [ -s "$work/fig.$name.$b" ] || { text+=" ${names[b]:+${names[b]} }(none)"; continue; }
    text+=" ${names[b]:+${names[b]} }$(printf "$format" "$(median < "$work/fig.$name.$b")")"
  done
  if [ ${#builds[@]} -eq 2 ] && [ -s "$work/fig.$name.0" ] && [ -s "$work/fig.$name.1" ]; then
    text+=" after/before $(paste "$work/fig.$name.0" "$work/fig.$name.1" | awk '$1 > 0 { print $2 / $1 }' | median |
      xargs printf '%.3f')"
  fi
  echo "$text  [$how]"
}

# timed OUT CMD...: runs CMD (stdout to OUT, stderr to OUT.err) under /usr/bin/time for its
# peak RSS and prints "wall-seconds cpu-seconds rss-KiB"; fails when CMD does.
timed() {
  local out=$1 times TIMEFORMAT='%3R %3U %3S'
  shift
  times=$({ time /usr/bin/time -f %M -o "$out.rss" "$@" > "$out" 2> "$out.err"; } 2>&1) ||
    fail "$* failed: $(tail -n 3 "$out.err")"
  awk -v rss="$(tail -n 1 "$out.rss")" '{ printf "%.3f %.3f %d\n", $1, $2 + $3, rss }' <<< "$times"
}

# bench_json BUILD OUT ARGS...: sheep_bench's JSON report flattened to "name key value"
# lines (cpu_time in ns, every *allocs_per_frame counter, error_occurred).
bench_json() {
  local build=$1 out=$2
  shift 2
  "${builds[build]}/sheep_bench" --benchmark_format=json "$@" > "$out.json" 2> "$out.err" ||
    fail "${builds[build]}/sheep_bench failed: $(tail -n 3 "$out.err")"
  awk '
    /^ *"name":/ { name = $2; gsub(/[",]/, "", name) }
    /^ *"cpu_time":/ { cpu = $2; sub(/,/, "", cpu) }
    /^ *"time_unit":/ {
      unit = $2; gsub(/[",]/, "", unit)
      print name, "cpu_ns", cpu * (unit == "us" ? 1e3 : unit == "ms" ? 1e6 : unit == "s" ? 1e9 : 1)
    }
    /^ *"[a-z_]*allocs_per_frame":/ { key = $1; gsub(/[":]/, "", key); value = $2; sub(/,/, "", value); print name, key, value }
    /^ *"error_occurred": true/ { print name, "error", 1 }
  ' "$out.json" > "$out"
}
bench_value() { awk -v n="$2" -v k="$3" '$1 == n && $2 == k { print $3 }' "$1"; }

note "start-up against a bare program ($start_rounds rounds)"
printf 'int main() { return 0; }\n' | g++ -O2 -x c++ - -o "$work/bare"
wall_of() {
  local start=$EPOCHREALTIME
  "$@" > /dev/null 2>&1 || fail "$* failed"
  awk -v a="$start" -v b="$EPOCHREALTIME" 'BEGIN { printf "%.6f\n", b - a }'
}
# A start into a data folder made by an untimed first run: a fresh one costs the store's
# first syncs to disk, three times the rest of the start here.
for b in "${!builds[@]}"; do wall_of "${builds[b]}/sheep" --headless --scene BenchArena --frames 1 --data-dir "$work/start-$b" > /dev/null; done
for r in $(seq "$start_rounds"); do
  bare=$(wall_of "$work/bare")
  for b in $(order "$r"); do
    sheep="${builds[b]}/sheep"
    help=$(wall_of "$sheep" --help)
    record help_ratio "$b" "$(awk -v s="$help" -v b="$bare" 'BEGIN { print s / b }')"
    arena=$(wall_of "$sheep" --headless --scene BenchArena --frames 1 --data-dir "$work/start-$b")
    record start_ratio "$b" "$(awk -v s="$arena" -v b="$bare" 'BEGIN { print s / b }')"
    record start_ms "$b" "$(awk -v s="$arena" 'BEGIN { print s * 1000 }')"
  done
  record bare_ms 0 "$(awk -v b="$bare" 'BEGIN { print b * 1000 }')"
done

note "BenchArena whole process and peak RSS ($rounds rounds)"
for r in $(seq "$rounds"); do
  for b in $(order "$r"); do
    ran=$(timed "$work/arena" "${builds[b]}/sheep" --headless --scene BenchArena --data-dir "$work/arena-$b-$r")
    read -r wall cpu rss <<< "$ran"
    record arena_wall "$b" "$wall"
    record arena_cpu "$b" "$cpu"
    record arena_rss "$b" "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')"
    rm -rf "$work/arena-$b-$r"
  done
done

note "BenchArena frame and our layer against the bare libraries ($rounds rounds)"
pairs='BenchArenaFrame CrowdUpdate8 PhysicsStepArena'
filter="^BM_($(echo "$pairs" | sed -E 's/([A-Za-z0-9]+)/\1|\1Raw/g; s/ /|/g'))\$"
for r in $(seq "$rounds"); do
  for b in $(order "$r"); do
    bench_json "$b" "$work/layer" --benchmark_filter="$filter"
    for pair in $pairs; do
      ours=$(bench_value "$work/layer" "BM_$pair" cpu_ns)
      raw=$(bench_value "$work/layer" "BM_${pair}Raw" cpu_ns)
      [ -n "$ours" ] && [ -n "$raw" ] || fail "sheep_bench of ${builds[b]} gave no BM_$pair or BM_${pair}Raw"
      record "layer_$pair" "$b" "$(awk -v a="$ours" -v b="$raw" 'BEGIN { print a / b }')"
    done
    record arena_frame_us "$b" "$(awk -v a="$(bench_value "$work/layer" BM_BenchArenaFrame cpu_ns)" 'BEGIN { print a / 1000 }')"
  done
done

note "level-1 bot matches per CPU-second ($rounds rounds of $matches)"
for r in $(seq "$rounds"); do
  for b in $(order "$r"); do
    SHEEP="${builds[b]}/sheep" LEVELS=1 "$here/bot_throughput.sh" "$matches" > "$work/bot" 2> "$work/bot.err" ||
      fail "bot_throughput.sh ${builds[b]} failed: $(tail -n 3 "$work/bot.err")"
    record bot_rate "$b" "$(sed -nE 's/.* = ([0-9.]+) matches per CPU-second.*/\1/p' "$work/bot")"
    record bot_wall_rate "$b" "$(sed -nE 's/.*, ([0-9.]+) matches\/s,.*/\1/p' "$work/bot")"
    sed -nE 's/^level 1: [0-9]+ matches \(([^)]*)\).*/\1/p' "$work/bot" > "$work/bot_mode.$b"
  done
done

if [ -n "${DISPLAY:-}" ]; then
  note "cold start against the bare window ($rounds rounds)"
  for r in $(seq "$rounds"); do
    for b in $(order "$r"); do
      RUNS=3 "$here/cold_start.sh" "${builds[b]}" > "$work/cold" 2> "$work/cold.err" ||
        fail "cold_start.sh ${builds[b]} failed: $(tail -n 3 "$work/cold.err")"
      record cold_ratio "$b" "$(sed -nE 's/^start_ratio=([0-9.]+).*/\1/p' "$work/cold")"
      record cold_ms "$b" "$(sed -nE 's/^sheep: +first frame ([0-9.]+) ms.*/\1/p' "$work/cold")"
    done
  done
fi

note "level-10 bot matches: results and peak RSS (seeds $seeds)"
for seed in $seeds; do
  for b in "${!builds[@]}"; do
    ran=$(timed "$work/l10-$b-$seed" "${builds[b]}/sheep" --headless --level 10 --bot --seed "$seed" --state-hash \
      --data-dir "$work/l10-data-$b-$seed")
    read -r _ _ rss <<< "$ran"
    record level10_rss "$b" "$(awk -v k="$rss" 'BEGIN { print k / 1024 }')"
    rm -rf "$work/l10-data-$b-$seed"
  done
done

note "allocations a frame in every benchmark"
for b in "${!builds[@]}"; do
  bench_json "$b" "$work/alloc.$b" --benchmark_min_time="${ALLOC_MIN_TIME:-0.5}"
done

note "callgrind on level 10 (seeds $callgrind_seeds) and $starts nudged starts, $jobs at a time"
throttle() { while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n || true; done; }
for b in "${!builds[@]}"; do
  for seed in $callgrind_seeds; do
    throttle
    valgrind --tool=callgrind --callgrind-out-file="$work/cg-$b-$seed.out" "${builds[b]}/sheep" --headless \
      --level 10 --bot --seed "$seed" --data-dir "$work/cg-data-$b-$seed" > "$work/cg-$b-$seed" 2> /dev/null &
  done
  chunk=$(((starts + jobs - 1) / jobs))
  for ((first = 0; first < starts; first += chunk)); do
    throttle
    count=$((starts - first < chunk ? starts - first : chunk))
    "${builds[b]}/sheep_bencharena_starts" --first "$first" --starts "$count" > "$work/starts-$b-$first" \
      2> "$work/starts-err-$b-$first" &
  done
done
wait

for b in "${!builds[@]}"; do
  got=$(cat "$work"/starts-"$b"-[0-9]* | grep -c '^start=' || true)
  [ "$got" -eq "$starts" ] || fail "${builds[b]}/sheep_bencharena_starts ran $got starts of $starts"
  cat "$work"/starts-"$b"-[0-9]* | sed -nE 's/^start=.* chaser_mean_dist=([0-9.]+).*/\1/p' | median > "$work/fig.chase.$b"
  for seed in $callgrind_seeds; do
    frames=$(sed -nE 's/^\{"level".*"frames":([0-9]+).*/\1/p' "$work/cg-$b-$seed")
    total=$(awk '/^totals:/ { print $2 }' "$work/cg-$b-$seed.out")
    step=$(callgrind_annotate --inclusive=yes "$work/cg-$b-$seed.out" 2> /dev/null |
      awk '/engine::Runtime::Step\(\)/ && !step { step = $1; gsub(/,/, "", step) } END { print step }')
    [ -n "$frames" ] && [ -n "$total" ] || fail "callgrind of ${builds[b]}/sheep --level 10 --seed $seed gave no result"
    record cg_process "$b" "$(awk -v t="$total" -v f="$frames" 'BEGIN { print t / f / 1000 }')"
    [ -n "$step" ] && record cg_step "$b" "$(awk -v t="$step" -v f="$frames" 'BEGIN { print t / f / 1000 }')"
  done
done

# The chase's median is one figure over all the starts, not a median of rounds.
chase_line() {
  local text="" b
  for b in "${!builds[@]}"; do text+=" ${names[b]:+${names[b]} }$(printf '%.3f m' "$(cat "$work/fig.chase.$b")")"; done
  [ ${#builds[@]} -eq 2 ] &&
    text+=" after/before $(awk -v a="$(cat "$work/fig.chase.0")" -v b="$(cat "$work/fig.chase.1")" 'BEGIN { printf "%.3f", b / a }')"
  echo "$text"
}

# A level-10 match's result on each build: the same on both when nothing changed the play.
results_line() {
  local seed=$1 b text=""
  for b in "${!builds[@]}"; do
    text+=" ${names[b]:+${names[b]} }$(sed -nE 's/^\{"level".*"won":([a-z]+),"lives":([0-9]+),"seconds":([0-9.]+),"frames":([0-9]+).*/won=\1 lives=\2 s=\3 frames=\4/p' \
      "$work/l10-$b-$seed") $(grep -o 'state_hash=[0-9a-f]*' "$work/l10-$b-$seed")"
  done
  if [ ${#builds[@]} -eq 2 ]; then
    if diff -q "$work/l10-0-$seed" "$work/l10-1-$seed" > /dev/null; then text+=" (same)"; else text+=" (DIFFER)"; fi
  fi
  echo "$text"
}

# Allocations a frame in build B: the largest counter and every benchmark past 1 in 1,000.
alloc_line() {
  awk '$2 ~ /allocs_per_frame$/ {
      n++; if ($3 + 0 > max) { max = $3 + 0; at = $1 }; if ($3 + 0 > 0.001) over = over sprintf(" %s=%.3g", $1, $3) }
    $2 == "error" { skipped = skipped " " $1 }
    END { printf "%d benchmarks, max %.4g (%s), past 0.001:%s%s", n, max, (max > 0 ? at : "-"), (over ? over : " none"),
          (skipped ? "; skipped:" skipped : "") }' "$work/alloc.$1"
}

echo "perf_aims: ${builds[*]} ($(date -u +%FT%TZ), load $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) processors)"
echo "BenchArena frame:$(figure arena_frame_us '%.2f us' "BM_BenchArenaFrame CPU time a frame, median of $rounds sheep_bench runs")"
echo "BenchArena process:$(figure arena_cpu '%.3f s' "sheep --headless --scene BenchArena, user+sys, median of $rounds runs")"
echo "BenchArena process wall:$(figure arena_wall '%.3f s' "the same runs, wall time")"
echo "BenchArena chase:$(chase_line)  [median chaser_mean_dist of sheep_bencharena_starts over $starts nudged starts; aim within 10% of before]"
echo "level 10 instructions a frame:$(figure cg_process '%.1fk' "callgrind, whole sheep --headless --level 10 --bot process / frames of its result line, median of seeds $callgrind_seeds (varies a little run to run: the crash handler hashes on a timer); aim at most 200k")"
echo "level 10 Runtime::Step a frame:$(figure cg_step '%.1fk' "the same runs, engine::Runtime::Step() inclusive / frames")"
for seed in $seeds; do
  echo "level 10 seed $seed:$(results_line "$seed")  [sheep --headless --level 10 --bot --seed $seed --state-hash]"
done
echo "peak RSS BenchArena:$(figure arena_rss '%.1f MB' "/usr/bin/time max resident, the BenchArena process runs; aim at most 16 MB")"
echo "peak RSS level 10:$(figure level10_rss '%.1f MB' "/usr/bin/time max resident, the level-10 runs of seeds $seeds; aim at most 24 MB")"
echo "sheep --help / bare:$(figure help_ratio '%.2fx' "wall time against an empty g++ -O2 main run just before, median of $start_rounds pairs; aim at most 1.5x")"
echo "BenchArena start / bare:$(figure start_ratio '%.2fx' "sheep --headless --scene BenchArena --frames 1 into a data folder of an earlier run, the same pairs; aim at most 1.5x")"
echo "BenchArena start:$(figure start_ms '%.1f ms' "wall time of those starts; the bare program took $(median < "$work/fig.bare_ms.0" | xargs printf '%.1f') ms")"
bot_how="$matches level-1 matches a round, matches / user+sys of the run, median of $rounds rounds"
for b in "${!builds[@]}"; do bot_how+="; ${names[b]:+${names[b]}: }$(cat "$work/bot_mode.$b")"; done
echo "bot level-1 matches per CPU-second:$(figure bot_rate '%.2f' "$bot_how; aim at least 10")"
echo "bot level-1 matches per wall second:$(figure bot_wall_rate '%.2f' "the same runs, matches / wall time")"
for pair in $pairs; do
  echo "layer $pair / raw:$(figure "layer_$pair" '%.3fx' "BM_$pair over BM_${pair}Raw CPU time in one sheep_bench run, median of $rounds; aim at most 1.1x")"
done
for b in "${!builds[@]}"; do
  echo "allocations a frame${names[b]:+ ${names[b]}}: $(alloc_line "$b")  [every *allocs_per_frame counter of one whole sheep_bench run, min time ${ALLOC_MIN_TIME:-0.5} s; the GL ones count the driver's too; aim at most 0.001]"
done
if [ -n "${DISPLAY:-}" ]; then
  echo "cold start / bare window:$(figure cold_ratio '%.2fx' "bench/cold_start.sh start_ratio with RUNS=3, median of $rounds calls; aim at most 1.3x")"
  echo "cold start first frame:$(figure cold_ms '%.1f ms' "the same calls, sheep's median first frame")"
else
  echo "cold start / bare window: not measured (no display and no Xvfb)"
fi
