// build/sheep: the game (app/Program.h). Logs go to stderr, results to stdout.
#include "app/Program.h"

int main(int argc, char** argv) { return app::RunProgram({argv + 1, argv + argc}); }
