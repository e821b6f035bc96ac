/*
 * Turns the command line into an Options value by way of one table, whose rows say how each option
 * is stored and described. Parse() looks up each argument, stores a switch or text itself and
 * hands other values to the row's reader function. Rules between options are checked after the
 * last argument, so their order on the command line does not matter. HelpText() prints from the
 * same rows, so a new row is parsed and listed without further code.
 */
#include "app/Options.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <string_view>
#include <variant>

namespace app {

namespace {

// The whole text must be the number: "12x" stops at the x and fails, as do empty text, a leading
// space or "+", and a value too large for T. After trailing characters `out` may already be
// changed, so callers must go by the result.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// A whole number of at least `kMin`, into an optional field.
template <class T, std::optional<T> Options::*kField, T kMin>
bool ReadAtLeast(const std::string& text, Options& out) {
    // Parsed into a local first, so a refused value such as -1 for --frames leaves the optional
    // field empty.
    T n = 0;
    if (!ParseNumber(text, n) || n < kMin) return false;
    out.*kField = n;
    return true;
}

// Zero is both the default seed and a valid one, so `seedGiven` records that the option was there;
// --matches depends on it. As the field is unsigned, "-1" is refused, not wrapped.
bool ReadSeed(const std::string& text, Options& out) {
    if (!ParseNumber(text, out.seed)) return false;
    out.seedGiven = true;
    return true;
}

// "WxH" in window points, each side from 64 to 8192.
bool ReadWindowSize(const std::string& text, Options& out) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos) return false;
    int width = 0, height = 0;
    // "720x1280" splits at index 3 into "720" and "1280". "720x" leaves an empty height and
    // "1x2x3" the height "2x3", and both fail in ParseNumber.
    if (!ParseNumber(text.substr(0, x), width) || !ParseNumber(text.substr(x + 1), height)) return false;
    if (width < 64 || height < 64 || width > 8192 || height > 8192) return false;
    out.windowWidth = width;
    out.windowHeight = height;
    return true;
}

// Stores before it checks, which does no harm because Parse() drops the whole Options on false.
// The match is exact: "RU" is refused.
bool ReadLang(const std::string& text, Options& out) {
    out.lang = text;
    return text == "ru" || text == "en";
}

// A switch sets its flag; a value is stored as given, or read and checked by a function
// that returns false when the value is not what `expects` says.
using Store = std::variant<bool Options::*, std::string Options::*, bool (*)(const std::string&, Options&)>;

// The type held in `store` decides whether Parse() takes a value; `argument` only feeds the help
// text. The two must be kept in step by hand: a bool member goes with an empty `argument`.
struct OptionRow {
    std::string_view name;
    std::string_view argument;  ///< its placeholder in --help; empty: a switch
    std::string_view help;      ///< '\n' continues on the next line, under the first
    Store store;
    std::string_view expects = {};  ///< checked values: what the error says was expected
};

// In the order --help lists them; README.md's option table lists the same.
constexpr OptionRow kOptions[] = {
    {"--help", "", "print this help and exit", &Options::help},
    {"--headless", "", "run without a window (fixed frame time of 0.02 s)", &Options::headless},
    {"--frames", "N", "stop after N frames", &ReadAtLeast<std::int64_t, &Options::frames, 0>, "a whole number >= 0"},
    {"--seed", "S", "seed of the engine's random generator (default 0; a --level match\n31231242)", &ReadSeed,
     "a whole number from 0 to 4294967295"},
    {"--lang", "ru|en", "show the texts in Russian or English (default: the system language)", &ReadLang, "ru or en"},
    {"--scene", "NAME", "first scene to load (default GameScene)", &Options::scene},
    {"--data-dir", "DIR", "where the game keeps its files (created when missing)", &Options::dataDir},
    {"--record", "FILE", "write the input stream and the frame count to FILE", &Options::record},
    {"--replay", "FILE", "play back a recorded input stream; stops at its frame count", &Options::replay},
    {"--state-hash", "", "print a hash of all transforms and body states at the end", &Options::stateHash},
    {"--fps", "", "show the frames-per-second label at the top left", &Options::fps},
    {"--settings", "", "print every stored setting as one JSON object a line, and exit", &Options::settings},
    {"--analytics-outbox", "", "print the queued analytics events, one JSON line each, and exit",
     &Options::analyticsOutbox},
    {"--signed-get", "URL",
     "send one signed GET to URL, print the answer (at most 1 MiB); exit 0 on success, 1 on error",
     &Options::signedGet},
    {"--generate-environment", "SCENE",
     "write the decorations of SCENE (Level-N) into its file, bake its navmesh,\nand exit",
     &Options::generateEnvironment},
    {"--bake-navmesh", "SCENE", "write the navmesh of SCENE next to its file (scenes/SCENE.navmesh), and exit",
     &Options::bakeNavMesh},
    {"--validate-levels", "",
     "check every level (table, pools, scenes, navmesh, markers); one line\n"
     "per problem, exit 1 if any",
     &Options::validateLevels},
    {"--level", "N", "store level N, play one match of it and print the result as JSON",
     &ReadAtLeast<std::int32_t, &Options::level, 1>, "a level number >= 1"},
    {"--bot", "",
     "the bot plays: with --level one match, else a whole run through the\n"
     "screens by clicks (its draws are seeded from --seed)",
     &Options::bot},
    {"--matches", "N",
     "with --level and --seed S: N matches in one process, of seeds S to\n"
     "S+N-1, each from a fresh store kept in memory; a result line each",
     &ReadAtLeast<std::int32_t, &Options::matches, 1>, "a number of matches >= 1"},
    {"--screenshot", "FILE",
     "windowed: play N frames (--frames, default 60) and write the last as a PNG;\n"
     "with --level N, of that level from its game screen on",
     &Options::screenshot},
    {"--window", "WxH", "windowed: the window's size in points (default 720x1280, portrait)", &ReadWindowSize,
     "a size WxH, each side 64 to 8192"},
    {"--crash-report", "FILE",
     "print a crash report with its frames symbolised, ending with its\nstate_hash=<hex>, and exit",
     &Options::crashReport},
    {"--replay-crash", "FILE",
     "play a crash report's recording headless from its seed up to its last\n"
     "completed frame (with --state-hash: the report's state_hash line), and exit",
     &Options::replayCrash},
};

constexpr std::size_t kHelpColumn = 21;  // characters of "--name ARG" before the help text
constexpr std::string_view kIndent = "  ";

// Null for an unknown name. "-h" has no row of its own, so it works as --help without being
// listed.
const OptionRow* FindOption(const std::string& name) {
    if (name == "-h") return FindOption("--help");
    for (const OptionRow& row : kOptions)
        if (row.name == name) return &row;
    return nullptr;
}

}  // namespace

std::string HelpText() {
    std::string text = "usage: sheep [options]\n";
    for (const OptionRow& row : kOptions) {
        std::string left(row.name);
        if (!row.argument.empty()) left.append(" ").append(row.argument);
        // Pads to the help column, or two spaces past a longer name: "--lang ru|en" (12
        // characters) grows to 21, "--generate-environment SCENE" (28) to 30. Continuation lines
        // use the padded length, so they stay under their own first line.
        left.resize(std::max(kHelpColumn, left.size() + 2), ' ');
        const std::string continued = "\n" + std::string(kIndent) + std::string(left.size(), ' ');
        text.append(kIndent).append(left);
        // Each pass copies one line of the help. For "ab\ncd" the pieces are 0 to 2 and 3 to 5;
        // then `start` is 6, past the size, and the loop ends.
        for (std::size_t start = 0; start <= row.help.size();) {
            const std::size_t end = std::min(row.help.find('\n', start), row.help.size());
            if (start > 0) text.append(continued);
            text.append(row.help.substr(start, end - start));
            start = end + 1;
        }
        text.append("\n");
    }
    return text;
}

// `args` must not include the program name, since its first element is already read as an option.
// When a switch or text option is repeated, the last one counts.
engine::Result<Options> Parse(const std::vector<std::string>& args) {
    using engine::Failure;
    Options out;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        const OptionRow* row = FindOption(a);
        if (!row) return Failure("unknown option '" + a + "' (see --help)");
        if (const auto* flag = std::get_if<bool Options::*>(&row->store)) {
            out.*(*flag) = true;
            continue;
        }
        // A value never starts with "--": that is the next option, and this one has none.
        // Nor is it empty: an empty text reads as "not given", so --data-dir "" would quietly
        // mean the home directory and --signed-get "" would start the game.
        if (i + 1 >= args.size() || args[i + 1].empty() || args[i + 1].rfind("--", 0) == 0)
            return Failure("option " + a + " needs a value");
        // Advancing `i` here keeps the value from being looked up as an option. A single dash gets
        // this far, so "--frames -5" is refused by its reader with the message of what it expects.
        const std::string& value = args[++i];
        // Switches have been handled above, so what is not text must be the function, index 2 of
        // Store. Reordering the variant's types would break this.
        if (const auto* text = std::get_if<std::string Options::*>(&row->store)) out.*(*text) = value;
        else if (!std::get<2>(row->store)(value, out))
            return Failure(std::string(row->name) + " expects " + std::string(row->expects) + ", got '" + value + "'");
    }
    if (!out.screenshot.empty() && out.headless)
        return Failure("--screenshot draws in the window; leave out --headless");
    if (out.bot && !out.replay.empty())
        return Failure("--bot and --replay cannot be used together (a replay plays the recorded input)");
    if (!out.replayCrash.empty() && (out.bot || !out.replay.empty() || !out.record.empty() || out.matches))
        return Failure(
            "--replay-crash plays the report's own recording: leave out --bot, --replay, --record and --matches");
    if (out.matches) {
        // The seed must be given explicitly, even when it is 0; a default is not enough.
        if (!out.level || !out.seedGiven)
            return Failure("--matches needs --level N and --seed S (it plays seeds S to S+N-1)");
        if (!out.record.empty() || !out.replay.empty())
            return Failure("--matches cannot be used with --record or --replay (a recording is one match)");
        if (!out.screenshot.empty()) return Failure("--matches plays headless; leave out --screenshot");
        // Added in 64 bits, as a 32-bit sum would wrap and pass. Seed 4294967295 with one match
        // ends exactly at the limit and is accepted; with two it reaches 4294967296 and fails.
        // RunMatch adds the match index in 32 bits and relies on this.
        if (std::uint64_t(out.seed) + std::uint64_t(*out.matches) - 1 > std::numeric_limits<std::uint32_t>::max())
            return Failure("--matches " + std::to_string(*out.matches) + " from --seed " + std::to_string(out.seed) +
                           " passes the largest seed, 4294967295");
    }
    if (!out.record.empty() && !out.replay.empty()) return Failure("--record and --replay cannot be used together");
    return out;
}

}  // namespace app
