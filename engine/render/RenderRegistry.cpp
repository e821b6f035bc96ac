#include "engine/render/RenderRegistry.h"

#include "engine/core/Runtime.h"

namespace engine {

RenderRegistry& RenderRegistry::Current() { return Runtime::Current().Service<RenderRegistry>(); }

}  // namespace engine
