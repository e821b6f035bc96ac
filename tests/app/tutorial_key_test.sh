#!/usr/bin/env bash
# After one match with a dash, --settings lists the first-match hint's key as done.
set -uo pipefail
sheep=$1
data=$(mktemp -d)
trap 'rm -rf "$data"' EXIT

"$sheep" --headless --data-dir "$data" --level 1 --bot --seed 3 > /dev/null 2>&1 || { echo "FAIL: the match did not run"; exit 1; }
want='{"key": "tutorial_done", "type": "int", "value": 1}'
if ! "$sheep" --settings --data-dir "$data" 2>/dev/null | grep -qxF "$want"; then
  echo "FAIL: --settings after one match does not show $want"
  exit 1
fi
echo "tutorial key: stored after the first match"
