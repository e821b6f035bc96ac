#pragma once
// IStatisticHandler: one analytics back-end as the dispatcher sees it. Made and
// initialised once by Statistic::Initialize, then only asked to report and for its type.
//
//   class MyHandler : public IStatisticHandler { ... GetType() returns Statistic::Type::... };
//
// A report may throw: the dispatcher drops the failure and goes on with the next handler.
#include "statistics/EventParameters.h"
#include "statistics/Statistic.h"

#include <string>

namespace statistics {

class IStatisticHandler {
public:
    virtual ~IStatisticHandler() = default;
    virtual void Initialize() = 0;
    virtual void ReportEvent(const std::string& message) = 0;
    /// `parameters` is the caller's dictionary: read it, never change it.
    virtual void ReportEvent(const std::string& message, const EventParameters& parameters) = 0;
    virtual Statistic::Type GetType() const = 0;
};

}  // namespace statistics
