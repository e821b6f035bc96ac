/*
 * Registers the game's types and builds a headless runtime on the first call, then returns that
 * same runtime each time.
 */
#include "fuzz/FuzzRuntime.h"

#include "app/RunSetup.h"
#include "engine/core/Runtime.h"
#include "game/RegisterGameTypes.h"

#include <memory>

namespace fuzz {

engine::Runtime& SharedRuntime() {
    static const std::unique_ptr<engine::Runtime> runtime = [] {
        game::RegisterGameTypes();
        return app::RunSetup::MakeRuntime({.headless = true});
    }();
    return *runtime;
}

}  // namespace fuzz
