#pragma once
// Engine log: tagged lines to stderr. The tag says which folder of the tree wrote the
// line, one fixed tag per folder, so a reader can grep for it and the compiler refuses
// a tag that names no folder.
//
//   Log::Info(LogTag::Navigation, "built {} polygons", count);   // INFO: nav: built 12 polygons
//   Log::Warning(LogTag::Store, "'{}' is not a database", path);
//
// Tests capture lines with a ScopedLogCapture; while one is alive, lines go to it
// (and to stderr only when SHEEP_LOG_STDERR is set). A sink set with SetSink takes the
// place of stderr (a phone's system log, where stderr goes nowhere).
#include <fmt/format.h>

#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

/// One per folder (a sub-folder writes with its folder's tag); LogTagName gives the word
/// the line carries.
enum class LogTag {
    // engine/
    Core,
    Input,
    Assets,
    Physics,
    Navigation,
    Animation,
    Render,  ///< with render/gles
    Ui,
    Audio,
    Window,
    Platform,
    Store,
    Net,
    Device,
    // base_module/
    Camera,
    Collections,
    Extensions,
    Localization,
    Mesh,
    PhysicsHelper,  ///< base_module/physics
    Pool,
    Requests,
    Storage,
    Widgets,         ///< base_module/tools
    WindowsManager,  ///< base_module/windows
    // statistics/
    Analytics,
    // game/
    Game,  ///< game/'s own files
    Bot,
    Data,
    Enemies,
    Match,  ///< game/game
    Player,
    Projectiles,
    Scenery,
    Sound,
    Joystick,  ///< game/tools
    User,
    Screens,  ///< game/windows
    // scenes/ and app/ (App stays last: the tags are counted up to it)
    Scenes,
    App,
};

std::string_view LogTagName(LogTag tag);

struct LogLine {
    LogLevel level;
    std::string module;  ///< LogTagName of the line's tag
    std::string text;
};

class Log {
public:
    template <class... A>
    static void Info(LogTag tag, fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Info, tag, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Warning(LogTag tag, fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Warning, tag, fmt::format(f, std::forward<A>(a)...));
    }
    template <class... A>
    static void Error(LogTag tag, fmt::format_string<A...> f, A&&... a) {
        Write(LogLevel::Error, tag, fmt::format(f, std::forward<A>(a)...));
    }
    static void Write(LogLevel level, LogTag tag, std::string_view text);

    /// Where lines go instead of stderr; null goes back to stderr.
    using Sink = void (*)(LogLevel level, std::string_view module, std::string_view text);
    static void SetSink(Sink sink);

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
