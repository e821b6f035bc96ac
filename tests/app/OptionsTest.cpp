/*
 * Checks Parse from both sides: what it stores in Options for accepted arguments, and the exact
 * error for refused ones. Each test walks a table, and a case is a list of arguments as the
 * command line would give them, without the program name. The accepted cases carry a predicate
 * over the parsed Options, and the refused ones carry the full message. The last test ties the
 * help text to the match runner's default seed.
 */
#include "app/Options.h"

#include "app/MatchRunner.h"

#include <gtest/gtest.h>

#include <functional>

namespace app {
namespace {

using Args = std::vector<std::string>;

TEST(Options, StoresEachOptionWhereTheRunnersReadIt) {
    struct Case {
        Args args;
        // A predicate rather than a value, since the fields differ in type and some cases check
        // two of them at once.
        std::function<bool(const Options&)> stored;
    };
    // A repeated option keeps its last value: --frames 3 then --frames 4 stores 4. Zero frames is
    // a valid count. 4294967295 is the largest 32-bit unsigned number and must be stored without
    // wrapping. With --matches 3 from seed 4294967293 the seeds are 4294967293, 4294967294 and
    // 4294967295, so the run ends exactly on the largest seed and is accepted; the refusal table
    // holds the case that starts one higher.
    const Case cases[] = {
        {{"--help"}, [](const Options& o) { return o.help; }},
        {{"-h"}, [](const Options& o) { return o.help; }},
        {{"--headless"}, [](const Options& o) { return o.headless; }},
        {{"--state-hash"}, [](const Options& o) { return o.stateHash; }},
        {{"--fps"}, [](const Options& o) { return o.fps; }},
        {{"--settings"}, [](const Options& o) { return o.settings; }},
        {{"--analytics-outbox"}, [](const Options& o) { return o.analyticsOutbox; }},
        {{"--validate-levels"}, [](const Options& o) { return o.validateLevels; }},
        {{"--bot"}, [](const Options& o) { return o.bot; }},
        {{"--frames", "0"}, [](const Options& o) { return o.frames == 0; }},
        {{"--frames", "3", "--frames", "4"}, [](const Options& o) { return o.frames == 4; }},
        {{"--seed", "4294967295"}, [](const Options& o) { return o.seed == 4294967295u && o.seedGiven; }},
        {{"--lang", "ru"}, [](const Options& o) { return o.lang == "ru"; }},
        {{"--level", "3"}, [](const Options& o) { return o.level == 3; }},
        {{"--level", "3", "--seed", "4294967293", "--matches", "3"},
         [](const Options& o) { return o.matches == 3 && o.seed == 4294967293u; }},
        {{"--scene", "BenchArena"}, [](const Options& o) { return o.scene == "BenchArena"; }},
        {{"--data-dir", "d"}, [](const Options& o) { return o.dataDir == "d"; }},
        {{"--record", "r.rec"}, [](const Options& o) { return o.record == "r.rec"; }},
        {{"--replay", "p.rec"}, [](const Options& o) { return o.replay == "p.rec"; }},
        {{"--screenshot", "s.png"}, [](const Options& o) { return o.screenshot == "s.png"; }},
        {{"--window", "1280x720"}, [](const Options& o) { return o.windowWidth == 1280 && o.windowHeight == 720; }},
        {{"--signed-get", "https://x/y"}, [](const Options& o) { return o.signedGet == "https://x/y"; }},
        {{"--generate-environment", "Level-2"}, [](const Options& o) { return o.generateEnvironment == "Level-2"; }},
        {{"--bake-navmesh", "Level-2"}, [](const Options& o) { return o.bakeNavMesh == "Level-2"; }},
        {{"--crash-report", "c.report"}, [](const Options& o) { return o.crashReport == "c.report"; }},
        {{"--replay-crash", "c.report"}, [](const Options& o) { return o.replayCrash == "c.report"; }},
    };
    for (const Case& c : cases) {
        // Labels a failure with the first argument, so a case needs at least one. Cases that start
        // with the same option share a label.
        SCOPED_TRACE(c.args[0]);
        const engine::Result<Options> options = Parse(c.args);
        // Must stop here on a refusal, because the predicate below dereferences the result.
        ASSERT_TRUE(options) << options.error();
        EXPECT_TRUE(c.stored(*options));
    }
    // A fresh Options, not a parsed one: these are the values a run has when no argument touches
    // them. seedGiven tells an explicit seed from the default, even when the explicit one is 0.
    const Options defaults;
    EXPECT_EQ(defaults.scene, "GameScene");
    EXPECT_FALSE(defaults.seedGiven);
}

TEST(Options, RefusesWithTheMessageThatNamesTheOption) {
    struct Case {
        Args args;
        std::string error;
    };
    // A value option followed by another option, or by an empty string, counts as having no value,
    // yet "-1" is taken as the value of --frames and refused by its range. "10x" fails because the
    // whole text has to be a number. "10x720" has the right form, but 10 is below the smallest
    // side, 64. Three matches from seed 4294967294 would need 4294967294 + 2 = 4294967296, one
    // past the largest seed. The later cases are options valid alone but refused together, or
    // --matches without the level or the seed it needs.
    const Case cases[] = {
        {{"--bogus"}, "unknown option '--bogus' (see --help)"},
        {{"--headless", "frames"}, "unknown option 'frames' (see --help)"},
        {{"--frames"}, "option --frames needs a value"},
        {{"--scene", "--headless"}, "option --scene needs a value"},
        {{"--data-dir", ""}, "option --data-dir needs a value"},
        {{"--signed-get", "", "--headless"}, "option --signed-get needs a value"},
        {{"--frames", "-1"}, "--frames expects a whole number >= 0, got '-1'"},
        {{"--frames", "10x"}, "--frames expects a whole number >= 0, got '10x'"},
        {{"--seed", "4294967296"}, "--seed expects a whole number from 0 to 4294967295, got '4294967296'"},
        {{"--lang", "de"}, "--lang expects ru or en, got 'de'"},
        {{"--window", "1280"}, "--window expects a size WxH, each side 64 to 8192, got '1280'"},
        {{"--window", "10x720"}, "--window expects a size WxH, each side 64 to 8192, got '10x720'"},
        {{"--window", "720x-1"}, "--window expects a size WxH, each side 64 to 8192, got '720x-1'"},
        {{"--level", "0"}, "--level expects a level number >= 1, got '0'"},
        {{"--screenshot", "a.png", "--headless"}, "--screenshot draws in the window; leave out --headless"},
        {{"--bot", "--replay", "r"}, "--bot and --replay cannot be used together (a replay plays the recorded input)"},
        {{"--record", "a", "--replay", "b"}, "--record and --replay cannot be used together"},
        {{"--replay-crash", "c", "--bot"},
         "--replay-crash plays the report's own recording: leave out --bot, --replay, --record and --matches"},
        {{"--replay-crash", "c", "--level", "1", "--seed", "1", "--matches", "2"},
         "--replay-crash plays the report's own recording: leave out --bot, --replay, --record and --matches"},
        {{"--level", "1", "--seed", "1", "--matches", "0"}, "--matches expects a number of matches >= 1, got '0'"},
        {{"--seed", "1", "--matches", "2"}, "--matches needs --level N and --seed S (it plays seeds S to S+N-1)"},
        {{"--level", "1", "--matches", "2"}, "--matches needs --level N and --seed S (it plays seeds S to S+N-1)"},
        {{"--level", "1", "--seed", "1", "--matches", "2", "--record", "r"},
         "--matches cannot be used with --record or --replay (a recording is one match)"},
        {{"--level", "1", "--seed", "1", "--matches", "2", "--replay", "r"},
         "--matches cannot be used with --record or --replay (a recording is one match)"},
        {{"--level", "1", "--seed", "1", "--matches", "2", "--screenshot", "s.png"},
         "--matches plays headless; leave out --screenshot"},
        {{"--level", "1", "--seed", "4294967294", "--matches", "3"},
         "--matches 3 from --seed 4294967294 passes the largest seed, 4294967295"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        const engine::Result<Options> options = Parse(c.args);
        // A case that is accepted by mistake has no error to read, so the test ends here.
        ASSERT_FALSE(options);
        // Compares the whole message, so a change of wording in the parser has to be made in this
        // table too.
        EXPECT_EQ(options.error(), c.error);
    }
}

// --help gives the match runner's own default seed.
TEST(Options, HelpGivesTheMatchsDefaultSeed) {
    // The closing bracket pins the end of the number: a default of 1, for example, is not found in
    // "12)".
    EXPECT_NE(HelpText().find(std::to_string(kDefaultSeed) + ")"), std::string::npos) << HelpText();
}

}  // namespace
}  // namespace app
