#!/usr/bin/env bash
# Crash safety of the settings store: kills a writer that saves in a loop with SIGKILL
# at a random moment, reopens the store, and checks it holds one whole saved state, no
# older than the last save the writer reported. The store carries over between trials
# (each writer first recovers what the killed one left); every 50th trial starts fresh.
#
#   bench/store_kill.sh [trials]        default 1000; BUILD_DIR=build-x picks the build
# Prints trials and failures; exits non-zero on any failure.
set -uo pipefail
cd "$(dirname "$0")/.."

trials=${1:-1000}
child=${BUILD_DIR:-build}/store_kill_child
if [ ! -x "$child" ]; then
  echo "store_kill: $child not found; build the project first (cmake --build ${BUILD_DIR:-build})" >&2
  exit 2
fi

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0
saved=0
for ((trial = 1; trial <= trials; trial++)); do
  if (( trial % 50 == 1 )); then
    rm -rf "$work/store"
    saved=0
  fi
  "$child" write "$work/store" > "$work/out" &
  pid=$!
  sleep "$(printf '0.%03d' $((RANDOM % 40 + 1)))"
  kill -KILL "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  last=$(tail -n 1 "$work/out" 2>/dev/null)
  [[ "$last" =~ ^[0-9]+$ ]] && (( last > saved )) && saved=$last
  if result=$("$child" check "$work/store" "$saved"); then
    saved=${result#ok }
  else
    failures=$((failures + 1))
    echo "trial $trial: $result" >&2
  fi
done
echo "trials: $trials"
echo "failures: $failures"
[ "$failures" -eq 0 ]
