/*
 * Builds the per-test runtime, filling in the asset root and data directory only where the given
 * config leaves them empty, and manages the temp directory behind it.
 */
#include "tests/support/TestRuntime.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Runtime.h"

#include <atomic>
#include <cstdlib>
#include <unistd.h>

namespace engine::testing {

TempDir::TempDir(const std::filesystem::path& under) {
    static std::atomic<int> counter{0};
    // The process id separates parallel test processes and the counter separates calls within one,
    // as in sheep-test-4242-0. Process ids get reused, so leftovers under the same name are
    // cleared first.
    _path = under / ("sheep-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(_path);
    std::filesystem::create_directories(_path);
}

TempDir::~TempDir() {
    std::error_code ignored;
    std::filesystem::remove_all(_path, ignored);
}

std::filesystem::path AssetRoot() {
    if (const char* root = std::getenv("SHEEP_ASSET_ROOT")) return root;
    return "assets";
}

TestRuntime::TestRuntime(RuntimeConfig config) {
    if (config.assetRoot.empty()) config.assetRoot = AssetRoot();
    if (config.dataDir.empty()) config.dataDir = _dir.path();
    _runtime = std::make_unique<Runtime>(config);
    AssetDatabase::Of(*_runtime);  // scene files load through it
}

// Members go in reverse order: the runtime ends before _dir removes the files under it.
TestRuntime::~TestRuntime() = default;

SceneManager& TestRuntime::scenes() { return _runtime->scenes(); }

Scene& TestRuntime::scene() {
    if (Scene* s = _runtime->scenes().GetScene("Test")) return *s;
    return _runtime->scenes().CreateScene("Test");
}

void TestRuntime::Frames(int count) {
    for (int i = 0; i < count; ++i) _runtime->Step();
}

}  // namespace engine::testing
