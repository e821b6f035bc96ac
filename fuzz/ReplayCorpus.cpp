// The corpus replayer: a main for a fuzz target where libFuzzer is not linked (g++ and
// every ordinary build), so each build replays the corpus as a test. Each argument is an
// input file or a folder of them; every input runs once through LLVMFuzzerTestOneInput.
// A fault shows as it would under the fuzzer: a crash, a sanitizer report, an exception.
//
//   fuzz_png fuzz/corpus/png            # one line per input, then the count
#include "engine/core/ReadFile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> Inputs(const std::filesystem::path& argument) {
    if (!std::filesystem::is_directory(argument)) return {argument};
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(argument))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

}  // namespace

int main(int argc, char** argv) {
    std::size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        if (!std::filesystem::exists(argv[i])) {
            std::fprintf(stderr, "%s: no such input\n", argv[i]);
            return 2;
        }
        for (const auto& file : Inputs(argv[i])) {
            // An input that cannot be read fails the replay: replayed as empty, its fault would pass unseen.
            const engine::Result<std::string, engine::FileReadError> bytes = engine::ReadFile(file);
            if (!bytes) {
                std::fprintf(stderr, "%s\n", bytes.error().Text().c_str());
                return 2;
            }
            std::printf("%s (%zu bytes)\n", file.string().c_str(), bytes->size());
            std::fflush(stdout);
            // A copy of just the input's size, so ASan sees a read past its end.
            const std::unique_ptr<std::uint8_t[]> input(new std::uint8_t[bytes->size()]);
            std::copy(bytes->begin(), bytes->end(), input.get());
            LLVMFuzzerTestOneInput(input.get(), bytes->size());
            ++count;
        }
    }
    std::printf("%zu inputs replayed\n", count);
    return count > 0 ? 0 : 2;
}
