#!/usr/bin/env bash
# A run that dies leaves a crash report in its data directory: a fault made at a chosen
# frame by the test-only probe (null pointer, abort, uncaught exception, a frame that never
# ends), and a SIGSEGV or SIGABRT sent to build/sheep itself. Each report names why,
# --crash-report ends with its state hash, --replay-crash ends with the same one, and the
# next start queues one `crash` event, once. Signals go only to processes started here.
set -uo pipefail
probe=$1
sheep=$2
work=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill -9 "$p" 2> /dev/null; done; rm -rf "$work"' EXIT
unset DISPLAY WAYLAND_DISPLAY
# A sanitizer build's own fault handlers would end the process their way (exit 1) before
# the signal's default action; the report is written before they run either way.
export ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}handle_segv=0:handle_sigbus=0:handle_abort=0:handle_sigill=0:handle_sigfpe=0"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Waits up to 30 s for a whole report in `dir`; prints its path.
wait_for_report() {
  local dir=$1
  for _ in $(seq 300); do
    local found
    found=$(ls "$dir"/crash-*.report 2> /dev/null | head -n 1)
    [ -n "$found" ] && { echo "$found"; return 0; }
    sleep 0.1
  done
  return 1
}

# The checks every report passes: the reason, the hash printed and replayed, one event.
check_report() {
  local what=$1 dir=$2 reason=$3
  local reports
  reports=$(ls "$dir"/crash-*.report 2> /dev/null | wc -l)
  [ "$reports" -eq 1 ] || { fail "$what: $reports reports in the data directory, expected 1"; return; }
  local report
  report=$(ls "$dir"/crash-*.report)
  "$sheep" --crash-report "$report" > "$work/printed" 2> "$work/printed.err" \
    || fail "$what: --crash-report exited non-zero: $(cat "$work/printed.err")"
  grep -q "^reason: .*$reason" "$work/printed" || fail "$what: the report does not say '$reason': $(grep reason "$work/printed")"
  local printed
  printed=$(tail -n 1 "$work/printed")
  [[ $printed == state_hash=* ]] || fail "$what: --crash-report does not end with the state hash: '$printed'"
  local replayed
  replayed=$("$sheep" --replay-crash "$report" --state-hash 2> "$work/replay.err" | tail -n 1)
  [ "$replayed" = "$printed" ] || fail "$what: --replay-crash ended with '$replayed', the report has '$printed'"
  # The next start queues the event; the one after finds it queued and adds none.
  for start in 1 2; do
    "$sheep" --headless --frames 1 --data-dir "$dir" > /dev/null 2>&1 || fail "$what: start $start after the crash failed"
  done
  "$sheep" --analytics-outbox --data-dir "$dir" > "$work/outbox" 2>&1
  local events
  events=$(grep -c '"name":"crash"' "$work/outbox")
  [ "$events" -eq 1 ] || fail "$what: $events crash events queued, expected 1: $(cat "$work/outbox")"
  grep '"name":"crash"' "$work/outbox" | grep -q '"top_frames":"[^"]' || fail "$what: the event carries no frames"
  ls "$dir"/crash-*.queued > /dev/null 2>&1 || fail "$what: the report did not stay until its event is sent"
}

# The probe's faults, in a bot's whole run at frame 150.
for case in "segv 139 signal SIGSEGV" "abort 134 signal SIGABRT" "throw 134 exception std::runtime_error: the probe's fault"; do
  read -r kind code reason <<< "$case"
  dir="$work/$kind"
  "$probe" --crash-at 150 --crash-by "$kind" --headless --bot --seed 3 --data-dir "$dir" > /dev/null 2> "$work/$kind.err"
  rc=$?
  [ $rc -eq "$code" ] || fail "$kind: exit code $rc, expected $code (the signal's)"
  check_report "$kind" "$dir" "$reason"
done

# A frame that never ends: the watchdog reports the stall and the process goes on.
dir="$work/spin"
"$probe" --crash-at 150 --crash-by spin --headless --bot --seed 3 --data-dir "$dir" > /dev/null 2>&1 &
pids+=($!)
if wait_for_report "$dir" > /dev/null; then
  kill -0 "${pids[-1]}" 2> /dev/null || fail "spin: the process ended with the stall's report"
  kill -9 "${pids[-1]}"; wait "${pids[-1]}" 2> /dev/null
  check_report "spin" "$dir" "stall"
else
  fail "spin: no report within 30 s"
fi

# build/sheep itself, sent a signal while a bot plays through the screens.
for signal in SEGV ABRT; do
  dir="$work/kill-$signal"
  "$sheep" --headless --bot --data-dir "$dir" > /dev/null 2>&1 &
  pid=$!
  pids+=($pid)
  sleep 2
  kill -"$signal" "$pid"
  wait "$pid"
  rc=$?
  [ $rc -eq $((128 + $(kill -l "$signal"))) ] || fail "kill -$signal: exit code $rc"
  check_report "kill -$signal" "$dir" "signal SIG$signal"
done

[ $failures -eq 0 ] && echo "crash reports: all checks passed"
exit $failures
