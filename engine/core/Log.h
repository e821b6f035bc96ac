#pragma once
// Engine log: tagged lines to stderr.
//
//   Log::Info("nav", "built {} polygons", count);     // INFO: nav: built 12 polygons
//   Log::Warning("store", "'{}' is not a database", path);
//
// Tests capture lines with a ScopedLogCapture; while one is alive, lines go to it
// (and to stderr only when SHEEP_LOG_STDERR is set).
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel level;
    std::string module;
    std::string text;
};

class Log {
public:
    template <class... A>
    static void Info(std::string_view module, fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, module, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(std::string_view module, fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, module, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(std::string_view module, fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, module, fmt::format(f, std::forward<A>(a)...));
    }
    static void Write(LogLevel level, std::string_view module, std::string_view text);

    /// Lines below this level are dropped (benchmarks raise it to keep their output clean).
    static void SetMinimumLevel(LogLevel level);
};

/// Collects every log line written while it lives; nests (the innermost one collects).
class ScopedLogCapture {
public:
    ScopedLogCapture();
    ~ScopedLogCapture();
    ScopedLogCapture(const ScopedLogCapture&) = delete;
    ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

    const std::vector<LogLine>& Lines() const { return _lines; }
    /// True when some line of at least `level` contains `fragment`.
    bool Contains(std::string_view fragment, LogLevel level = LogLevel::Info) const;
    void Clear() { _lines.clear(); }

private:
    friend class Log;
    std::vector<LogLine> _lines;
    ScopedLogCapture* _outer;
};

}  // namespace engine
