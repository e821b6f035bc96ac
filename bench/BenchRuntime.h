#pragma once
// BenchRuntime: a runtime for benchmarks that read authored files (scenes, templates,
// data): its asset database is made with it, so scene files load through it.
//
//   bench::BenchRuntime runtime({.seed = 1});
//   if (!runtime.scenes().LoadSceneNow("Level-10")) ...
#include "engine/core/Runtime.h"

namespace bench {

class BenchRuntime : public engine::Runtime {
public:
    explicit BenchRuntime(engine::RuntimeConfig config = {});
};

}  // namespace bench
