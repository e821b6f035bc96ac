#pragma once
// RunProgram: build/sheep from its arguments to its exit code. Set up (options, data
// directory), run the mode asked for, shut down; the program's main() is this call alone,
// so a test program can run the same game with something of its own added to it.
// Whatever throws ends the run with its message on stderr and exit code 1, never an abort.
//
//   int main(int argc, char** argv) { return app::RunProgram({argv + 1, argv + argc}); }
#include <string>
#include <vector>

namespace app {

int RunProgram(const std::vector<std::string>& args);

}  // namespace app
