#!/usr/bin/env bash
# scripts/tidy --changed on a small repository: each case changes files since the first
# commit, and --list must name exactly the translation units that see the change.
set -u
script="$1"
failures=0

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
mkdir -p "$root/scripts" "$root/build" "$root/engine/a" "$root/game" "$root/tests/game"
cp "$script" "$root/scripts/tidy"
write() { mkdir -p "$(dirname "$root/$1")"; printf '%s\n' "$2" > "$root/$1"; }
write engine/a/Base.h '#pragma once'
write engine/a/Middle.h '#include "engine/a/Base.h"'
write engine/a/Middle.cpp '#include "engine/a/Middle.h"'
write game/Alone.cpp '#include <vector>'
write tests/game/MiddleTest.cpp '#include "engine/a/Middle.h"'
write .clang-tidy 'Checks: -*'
# game/New.cpp is configured but not yet written, as a new source is before its commit.
printf '[%s]\n' "$(for f in engine/a/Middle.cpp game/Alone.cpp game/New.cpp tests/game/MiddleTest.cpp; do
  printf '{"directory": "%s/build", "file": "%s/%s", "command": "c++ -c %s"},' "$root" "$root" "$f" "$f"
done | sed 's/,$//')" > "$root/build/compile_commands.json"
git -C "$root" init -q && git -C "$root" add -A && git -C "$root" -c user.name=t -c user.email=t@t commit -qm base
base=$(git -C "$root" rev-parse HEAD)

# case name | files to append a line to (new ones are made) | units expected, one a line
# [| the BASE to give, default the first commit]
check() {
  local name="$1" files="$2" want="$3" against="${4:-$base}"
  git -C "$root" checkout -q -- . && git -C "$root" clean -qfd -e build
  for f in $files; do printf '// changed\n' >> "$root/$f"; done
  local got
  got=$("$root/scripts/tidy" --changed "$against" --list 2>&1)
  if [ "$got" != "$want" ]; then
    printf 'FAIL %s: got\n%s\nwant\n%s\n' "$name" "$got" "$want"
    failures=$((failures + 1))
  fi
}

check "a source alone" game/Alone.cpp 'game/Alone.cpp'
check "a header reaches its includers" engine/a/Middle.h $'engine/a/Middle.cpp\ntests/game/MiddleTest.cpp'
check "a header two deep" engine/a/Base.h $'engine/a/Middle.cpp\ntests/game/MiddleTest.cpp'
check "a new source" game/New.cpp 'game/New.cpp'
check "a new header nothing includes" engine/a/New.h ''
check "the checks themselves" .clang-tidy $'engine/a/Middle.cpp\ngame/Alone.cpp\ngame/New.cpp\ntests/game/MiddleTest.cpp'
check "nothing" '' ''

# What BASE changed after the change left it is not the change's: only its own edits count.
git -C "$root" checkout -q -b moved && printf '// moved on\n' >> "$root/game/Alone.cpp"
git -C "$root" -c user.name=t -c user.email=t@t commit -qam "moved on"
git -C "$root" checkout -q -b change "$base"
check "BASE moved on" engine/a/Middle.cpp 'engine/a/Middle.cpp' moved

[ "$failures" -eq 0 ] && echo "tidy --changed: every case as expected"
