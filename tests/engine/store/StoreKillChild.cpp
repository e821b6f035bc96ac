// store_kill_child: the program the crash-safety test kills.
//
//   store_kill_child write DIR          saves generation after generation, printing each
//                                       number once saved, until killed (or 30 s pass)
//   store_kill_child check DIR N        exit 0 when DIR reopens as one whole generation >= N
#include "tests/engine/store/StoreKillCheck.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: store_kill_child write DIR | check DIR N\n");
        return 2;
    }
    const std::string mode = argv[1];
    const std::filesystem::path folder = argv[2];
    if (mode == "write") {
        engine::SettingsStore store(folder);
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        // Carry on from what the last (killed) writer left, so each run also recovers.
        for (int n = store.GetInt("current_level", 0) + 1; std::chrono::steady_clock::now() < end; ++n) {
            if (!engine::testing::WriteGeneration(store, n)) return 1;
            std::printf("%d\n", n);
            std::fflush(stdout);
        }
        return 0;
    }
    if (mode == "check" && argc == 4) {
        int found = 0;
        const std::string fault = engine::testing::CheckGeneration(folder, std::atoi(argv[3]), &found);
        if (!fault.empty()) {
            std::printf("FAIL %s\n", fault.c_str());
            return 1;
        }
        std::printf("ok %d\n", found);
        return 0;
    }
    std::fprintf(stderr, "store_kill_child: unknown mode '%s'\n", mode.c_str());
    return 2;
}
