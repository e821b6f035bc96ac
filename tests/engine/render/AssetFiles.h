#pragma once
// AssetFiles: a temp asset root with files written by the test, and a runtime that
// reads from it, so asset tests need no files in the project's assets/.
//
//   AssetFiles files;
//   files.Write("animators/Wolf.json", R"({"states": [...]})");
//   TestRuntime rt(files.Config());
#include "tests/support/TestRuntime.h"

#include <fstream>
#include <string>

namespace engine::testing {

class AssetFiles {
public:
    void Write(const std::string& relative, const std::string& text) const {
        const auto file = _root.path() / relative;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }
    RuntimeConfig Config() const {
        RuntimeConfig config;
        config.assetRoot = _root.path();
        return config;
    }

private:
    TempDir _root;
};

}  // namespace engine::testing
