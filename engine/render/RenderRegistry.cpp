/*
 * Looks the registry up as a runtime service, through a given runtime or the current one.
 */
#include "engine/render/RenderRegistry.h"

#include "engine/core/Service.h"


namespace engine {

RenderRegistry& RenderRegistry::Of(Runtime& runtime) { return Service<RenderRegistry>(runtime); }

RenderRegistry* RenderRegistry::Current() { return CurrentService<RenderRegistry>(); }

}  // namespace engine
