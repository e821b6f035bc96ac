#include "bench/BenchRuntime.h"

#include "engine/assets/AssetDatabase.h"

namespace bench {

BenchRuntime::BenchRuntime(engine::RuntimeConfig config) : Runtime(std::move(config)) {
    engine::AssetDatabase::Of(*this);  // before the first scene load, which reads through it
}

}  // namespace bench
