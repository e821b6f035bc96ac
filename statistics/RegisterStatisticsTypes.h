#pragma once
// RegisterStatisticsTypes: makes Statistic and its authored fields authorable, with the
// modules it stands on (base_module, engine). Call once at start-up; repeating it is
// harmless.
namespace statistics {
void RegisterStatisticsTypes();
}  // namespace statistics
