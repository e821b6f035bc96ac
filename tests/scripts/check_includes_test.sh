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
check "input includes core" engine/input/A.h '#include "engine/core/Time.h"' 0 ""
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
check "engine links the window" engine/CMakeLists.txt "sheep_library(sheep_engine DEPS sheep_core sheep_window)" 1 "links sheep_window, which the top of engine/ may not use"

# The top folders: base_module below statistics below game below app; scenes on the engine.
check "base_module includes game" base_module/windows/A.h '#include "game/game/GameController.h"' 1 "base_module/ may not include game/"
check "statistics includes base_module" statistics/A.cpp '#include "base_module/storage/Storage.h"' 0 ""
check "game includes app" game/windows/A.cpp '#include "app/Options.h"' 1 "game/ may not include app/"
check "scenes include game" scenes/bencharena/A.cpp '#include "game/player/PlayerController.h"' 1 "scenes/ may not include game/"
check "app includes scenes" app/A.cpp '#include "scenes/bencharena/BenchArenaRun.h"' 0 ""
check "game includes tests" game/A.cpp '#include "tests/support/TestRuntime.h"' 1 "game/ may not include tests/"
check "tests include the program" tests/app/A.cpp '#include "app/Options.h"' 0 ""
check "game calls bullet" game/player/A.cpp '#include <btBulletDynamicsCommon.h>' 1 "game/ talks to bullet"
check "base_module links game" base_module/CMakeLists.txt "sheep_library(sheep_base_module SOURCES a.cpp DEPS sheep_engine sheep_game)" 1 "links sheep_game, which base_module/ may not use"
check "scenes link game" scenes/bencharena/CMakeLists.txt "sheep_library(sheep_bencharena DEPS sheep_core sheep_game)" 1 "links sheep_game, which scenes/ may not use"

# game/'s own folders: the pieces, the sheep and the animals, the match, what watches it.
check "data includes the match" game/data/A.h '#include "game/game/GameController.h"' 1 "game/data may not include game/game"
check "the match includes enemies" game/game/A.cpp '#include "game/enemies/Enemy.h"' 0 ""
check "screens include the top" game/windows/A.cpp '#include "game/ApplicationController.h"' 1 "game/windows may not include the top of game/"
check "the top includes screens" game/A.cpp '#include "game/windows/WindowType.h"' 0 ""
check "unknown game folder" game/ui/A.h '#include <vector>' 1 "game folder 'ui' is not in the layer table"

# Headers that only some headers may include; any .cpp may.
check "a component header parses json" engine/ui/A.h '#include <nlohmann/json.hpp>' 1 "nlohmann/json.hpp is for .cpp files and headers of engine/assets/ only"
check "an asset reader parses json" engine/assets/A.h '#include <nlohmann/json.hpp>' 0 ""
check "a header names json" game/data/A.h '#include <nlohmann/json_fwd.hpp>' 0 ""
check "a source parses json" statistics/A.cpp '#include <nlohmann/json.hpp>' 0 ""
check "a header needs the runtime" engine/render/A.h '#include "engine/core/Runtime.h"' 1 "engine/core/Runtime.h is for .cpp files only"
check "a source drives the runtime" app/A.cpp '#include "engine/core/Runtime.h"' 0 ""

[ "$failures" -eq 0 ] && echo "check_includes: every case as expected"
exit "$failures"
