/*
 * Enters Statistic's authored fields and its Type enum in the global type registry, after the
 * base_module types.
 */
#include "statistics/RegisterStatisticsTypes.h"

#include "base_module/RegisterBaseModuleTypes.h"
#include "engine/assets/TypeRegistry.h"
#include "statistics/Statistic.h"

namespace statistics {

void RegisterStatisticsTypes() {
    base_module::RegisterBaseModuleTypes();
    auto& registry = engine::TypeRegistry::Global();
    // The quoted names are separate from the member pointers, so renaming a member leaves the
    // registered name as it was. A new authored field needs its own entry.
    registry.Component<Statistic>("Statistic")
        .Field("appMetrica", &Statistic::appMetrica)
        .Field("appsFlyer", &Statistic::appsFlyer)
        .Field("appsFlyerDevKey", &Statistic::appsFlyerDevKey);
    registry.Enum<Statistic::Type>("Statistic.Type", {{"AppMetrica", Statistic::Type::AppMetrica},
                                                      {"AppsFlyer", Statistic::Type::AppsFlyer}});
}

}  // namespace statistics
