#include "app/PrintAnalyticsOutbox.h"

#include "statistics/AnalyticsOutbox.h"
#include "statistics/EventParameters.h"

#include <nlohmann/json.hpp>

#include <ostream>

namespace app {

int PrintAnalyticsOutbox(const std::filesystem::path& dataDir, std::ostream& out, std::ostream& err) {
    const engine::Result<std::vector<statistics::OutboxEvent>> events =
        statistics::AnalyticsOutbox::ReadAll(dataDir / statistics::AnalyticsOutbox::kFileName);
    if (!events) {
        err << "analytics outbox " << events.error() << "\n";
        return 1;
    }
    for (const statistics::OutboxEvent& e : *events) {
        // Parameters that are not a flat object (damaged, or nested past what printing
        // can follow) are shown as stored rather than hidden.
        const nlohmann::ordered_json params = statistics::IsFlatParamsJson(e.params)
                                                  ? nlohmann::ordered_json::parse(e.params)
                                                  : nlohmann::ordered_json(e.params);
        const nlohmann::ordered_json line = {
            {"id", e.id}, {"service", e.service}, {"name", e.name}, {"params", params}};
        // A damaged row's text need not be UTF-8: shown with replacement characters.
        out << line.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << "\n";
    }
    return 0;
}

}  // namespace app
