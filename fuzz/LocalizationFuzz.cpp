// The localization table on one language file's text, and each of its texts filled in
// as the screens fill them ("Level {0}").
#include "base_module/localization/CompositeFormat.h"
#include "base_module/localization/LocalizedData.h"
#include "fuzz/FuzzRuntime.h"

#include <array>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto table = base_module::LocalizedData::Parse(fuzz::Text(data, size));
    if (!table) return 0;
    const std::array<std::string, 2> values{"7", "{0}"};
    std::string out;
    for (const auto& item : table->items) base_module::CompositeFormat(item.value, values, out);
    return 0;
}
