#include "engine/assets/TypeRegistry.h"
#include "statistics/Statistic.h"

namespace statistics {

void RegisterStatisticsTypes() {
    auto& registry = engine::TypeRegistry::Global();
    registry.Component<Statistic>("Statistic")
        .Field("appMetrica", &Statistic::appMetrica)
        .Field("appsFlyer", &Statistic::appsFlyer)
        .Field("appsFlyerDevKey", &Statistic::appsFlyerDevKey);
    registry.Enum<Statistic::Type>("Statistic.Type",
                                   {{"AppMetrica", Statistic::Type::AppMetrica}, {"AppsFlyer", Statistic::Type::AppsFlyer}});
}

}  // namespace statistics
