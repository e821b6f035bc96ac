#include "app/Options.h"

#include <charconv>

namespace app {

namespace {

template <class T>
bool ParseNumber(const std::string& text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

}  // namespace

std::string HelpText() {
    return "usage: sheep [options]\n"
           "  --help               print this help and exit\n"
           "  --headless           run without a window (fixed frame time of 0.02 s)\n"
           "  --frames N           stop after N frames\n"
           "  --seed S             seed of the engine's random generator (default 0)\n"
           "  --lang ru|en         show the texts in Russian or English (default: the system language)\n"
           "  --scene NAME         first scene to load (default GameScene)\n"
           "  --data-dir DIR       where the game keeps its files (created when missing)\n"
           "  --record FILE        write the input stream and the frame count to FILE\n"
           "  --replay FILE        play back a recorded input stream; stops at its frame count\n"
           "  --state-hash         print a hash of all transforms and body states at the end\n"
           "  --fps                show the frames-per-second label at the top left\n"
           "  --settings           print every stored setting as one JSON object a line, and exit\n"
           "  --analytics-outbox   print the queued analytics events, one JSON line each, and exit\n"
           "  --signed-get URL     send one signed GET to URL, print the answer; exit 0 on success, 1 on error\n"
           "  --generate-environment SCENE  write the decorations of SCENE (Level-N) into its file, and exit\n"
           "  --validate-levels    check every level (table, pools, scenes, navmesh, markers); one line\n"
           "                       per problem, exit 1 if any\n"
           "  --level N            store level N, play one match of it and print the result as JSON\n"
           "  --bot                the bot plays: with --level one match, else a whole run through the\n"
           "                       screens by clicks (its draws are seeded from --seed)\n"
           "  --screenshot FILE    windowed: play N frames (--frames, default 60) and write the last as a PNG;\n"
           "                       with --level N, of that level from its game screen on\n";
}

bool Parse(const std::vector<std::string>& args, Options& out, std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= args.size() || args[i + 1].rfind("--", 0) == 0) {
                error = "option " + a + " needs a value";
                return false;
            }
            into = args[++i];
            return true;
        };
        std::string v;
        if (a == "--help" || a == "-h") out.help = true;
        else if (a == "--headless") out.headless = true;
        else if (a == "--state-hash") out.stateHash = true;
        else if (a == "--fps") out.fps = true;
        else if (a == "--settings") out.settings = true;
        else if (a == "--analytics-outbox") out.analyticsOutbox = true;
        else if (a == "--validate-levels") out.validateLevels = true;
        else if (a == "--bot") out.bot = true;
        else if (a == "--level") {
            std::int32_t n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 1) {
                error = "--level expects a level number >= 1, got '" + v + "'";
                return false;
            }
            out.level = n;
        }
        else if (a == "--signed-get") {
            if (!value(out.signedGet)) return false;
        }
        else if (a == "--generate-environment") {
            if (!value(out.generateEnvironment)) return false;
        }
        else if (a == "--frames") {
            std::int64_t n = 0;
            if (!value(v)) return false;
            if (!ParseNumber(v, n) || n < 0) {
                error = "--frames expects a whole number >= 0, got '" + v + "'";
                return false;
            }
            out.frames = n;
        } else if (a == "--seed") {
            if (!value(v)) return false;
            if (!ParseNumber(v, out.seed)) {
                error = "--seed expects a whole number from 0 to 4294967295, got '" + v + "'";
                return false;
            }
            out.seedGiven = true;
        } else if (a == "--lang") {
            if (!value(out.lang)) return false;
            if (out.lang != "ru" && out.lang != "en") {
                error = "--lang expects ru or en, got '" + out.lang + "'";
                return false;
            }
        } else if (a == "--scene") {
            if (!value(out.scene)) return false;
        } else if (a == "--data-dir") {
            if (!value(out.dataDir)) return false;
        } else if (a == "--record") {
            if (!value(out.record)) return false;
        } else if (a == "--replay") {
            if (!value(out.replay)) return false;
        } else if (a == "--screenshot") {
            if (!value(out.screenshot)) return false;
        } else {
            error = "unknown option '" + a + "' (see --help)";
            return false;
        }
    }
    if (!out.screenshot.empty() && out.headless) {
        error = "--screenshot draws in the window; leave out --headless";
        return false;
    }
    if (out.bot && !out.replay.empty()) {
        error = "--bot and --replay cannot be used together (a replay plays the recorded input)";
        return false;
    }
    if (!out.record.empty() && !out.replay.empty()) {
        error = "--record and --replay cannot be used together";
        return false;
    }
    return true;
}

}  // namespace app
