#include "engine/core/ReplaceFile.h"

#include <fmt/format.h>

#include <fstream>

namespace engine {

bool ReplaceFile(const std::filesystem::path& file, std::string_view bytes, std::string& error) {
    const std::filesystem::path temp = file.string() + ".tmp";
    std::error_code ec;
    {
        std::ofstream stream(temp, std::ios::binary | std::ios::trunc);
        stream.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        if (!stream.flush()) {
            error = fmt::format("cannot write {}", temp.string());
            std::filesystem::remove(temp, ec);
            return false;
        }
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        error = fmt::format("cannot replace {}: {}", file.string(), ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    return true;
}

}  // namespace engine
