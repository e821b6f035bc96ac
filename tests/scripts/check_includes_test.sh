#!/usr/bin/env bash
# scripts/check_includes on small trees: each case is one file that breaks (or keeps) the
# layering, and the exit code and the line printed say so.
set -u
script="$1"
failures=0

# case name | file | its content | expected exit code | text the report must hold
check() {
  local name="$1" file="$2" content="$3" want="$4" text="$5"
  local root
  root=$(mktemp -d)
  mkdir -p "$root/$(dirname "$file")"
  printf '%s\n' "$content" > "$root/$file"
  local out rc
  out=$("$script" "$root" 2>&1)
  rc=$?
  rm -rf "$root"
  if [ "$rc" -ne "$want" ] || ! grep -qF -- "$text" <<<"$out"; then
    echo "FAIL $name: exit $rc (want $want), output: $out"
    failures=$((failures + 1))
  fi
}

check "core includes ui" engine/core/A.h '#include "engine/ui/Canvas.h"' 1 "engine/core may not include engine/ui"
check "input includes core" engine/input/A.h '#include "engine/core/Runtime.h"' 0 ""
check "render includes gles" engine/render/A.cpp '#include "engine/render/gles/GlProgram.h"' 1 "engine/render may not include engine/render/gles"
check "gles includes render" engine/render/gles/A.cpp '#include "engine/render/Mesh.h"' 0 ""
check "engine includes game" engine/physics/A.cpp '#include "game/enemies/Enemy.h"' 1 "the engine may not include game/"
check "unknown engine folder" engine/sound/A.h '#include <vector>' 1 "not in the layer table"
check "bullet outside physics" engine/navigation/A.cpp '#include <btBulletDynamicsCommon.h>' 1 "bullet belongs to engine/physics"
check "sqlite in store" engine/store/A.cpp '#include <sqlite3.h>' 0 ""
check "sqlite outside store" engine/platform/A.cpp '#include <sqlite3.h>' 1 "sqlite3 belongs to engine/store"
check "device includes store" engine/device/A.cpp '#include "engine/store/SqliteDatabase.h"' 1 "engine/device may not include engine/store"
check "game calls SDL" game/windows/A.cpp '#include <SDL2/SDL.h>' 1 "game/ talks to SDL"
check "statistics calls curl" statistics/A.cpp '#include <curl/curl.h>' 1 "statistics/ talks to curl"
check "app calls sqlite" app/A.cpp '#include <sqlite3.h>' 1 "app/ talks to sqlite3"
check "tests may call SDL" tests/engine/window/A.cpp '#include <SDL2/SDL.h>' 0 ""
check "core links ui" engine/core/CMakeLists.txt "sheep_library(sheep_core SOURCES a.cpp DEPS sheep_ui)" 1 "links sheep_ui, which engine/core may not use"

[ "$failures" -eq 0 ] && echo "check_includes: every case as expected"
exit "$failures"
