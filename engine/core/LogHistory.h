#pragma once
// LogHistory: the last kLines log lines of the process, each in a fixed slot, for a
// crash report written from a signal handler (reading it allocates nothing and takes no
// lock). Log::Write adds every line it writes; a line longer than a slot is cut.
//
//   LogHistory::ForEach([](std::string_view line) { writer.Text(line); });
#include <cstddef>
#include <string_view>

namespace engine {

class LogHistory {
public:
    static constexpr std::size_t kLines = 64;
    static constexpr std::size_t kLineSize = 240;  ///< bytes a line keeps

    /// "WARNING: store: text"; control characters become spaces, so a line stays one line.
    static void Add(std::string_view level, std::string_view module, std::string_view text);
    /// Oldest first. Safe in a signal handler; a line being written meanwhile may be cut.
    template <class F>
    static void ForEach(F&& visit) {
        const std::size_t end = Written();
        for (std::size_t i = end > kLines ? end - kLines : 0; i < end; ++i) visit(Line(i % kLines));
    }

private:
    static std::size_t Written();
    static std::string_view Line(std::size_t slot);
};

}  // namespace engine
