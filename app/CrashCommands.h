#pragma once
// The two commands that read a crash report (CrashReport.h) on a desktop:
//
//   sheep --crash-report FILE    prints it, its frames symbolised where this build (or the
//                                module's file) has the symbols, ending with
//                                "state_hash=<hex>" of the report's hashed frame
//   sheep --replay-crash FILE    plays its recording headless from its seed and stored
//                                settings, through the frames completed before the crash,
//                                as the run did (--level N or --scene); --state-hash then
//                                prints the same "state_hash=<hex>" line
//
// Only --scene, --seed, --level and --lang of the report's "run" line are taken: a report is
// outside input, and must not choose files to write or read.
#include "app/Options.h"

#include <ostream>
#include <string>

namespace app {

int PrintCrashReport(const std::string& file, std::ostream& out, std::ostream& err);
int ReplayCrash(const Options& options, std::ostream& err);

}  // namespace app
