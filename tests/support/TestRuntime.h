#pragma once
// TestRuntime: a fresh runtime per test, with the project's assets and a temp data
// directory of its own (removed afterwards), so tests run safely in parallel. Scene
// files load through its asset database.
//
//   TEST(Pool, GrowsWhenEmpty) {
//       TestRuntime rt;
//       auto& obj = rt.scene().CreateObject("Pool");
//       rt.Frames(3);
//   }
#include "engine/core/RuntimeConfig.h"
#include "engine/core/SceneManager.h"

#include <filesystem>
#include <memory>

namespace engine {
class Runtime;
}

namespace engine::testing {

/// A directory under `under` (the system temp dir), unique to this process and call; removed on exit.
class TempDir {
public:
    explicit TempDir(const std::filesystem::path& under = std::filesystem::temp_directory_path());
    ~TempDir();
    const std::filesystem::path& path() const { return _path; }

private:
    std::filesystem::path _path;
};

class TestRuntime {
public:
    explicit TestRuntime(RuntimeConfig config = {});
    ~TestRuntime();

    Runtime& runtime() { return *_runtime; }
    /// The runtime's scenes.
    SceneManager& scenes();
    /// A live scene named "Test", made on first use.
    Scene& scene();
    void Frames(int count);
    const std::filesystem::path& dataDir() const { return _dir.path(); }

private:
    TempDir _dir;
    std::unique_ptr<Runtime> _runtime;
};

std::filesystem::path AssetRoot();

}  // namespace engine::testing
