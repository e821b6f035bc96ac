/*
 * Binds the field names min and max to the members of both range records in the global type
 * registry; authored data must spell them exactly so.
 */
#include "base_module/extensions/RegisterExtensionTypes.h"

#include "base_module/extensions/LimitsF.h"
#include "base_module/extensions/LimitsInt.h"
#include "engine/assets/TypeRegistry.h"

namespace base_module {

void RegisterExtensionTypes() {
    auto& r = engine::TypeRegistry::Global();
    r.Struct<LimitsF>("LimitsF").Field("min", &LimitsF::min).Field("max", &LimitsF::max);
    r.Struct<LimitsInt>("LimitsInt").Field("min", &LimitsInt::min).Field("max", &LimitsInt::max);
}

}  // namespace base_module
