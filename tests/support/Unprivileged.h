#pragma once
// RunUnprivileged: runs `body` in a child process that mode bits bind: as the user
// nobody when the test runs as root (root reads and writes a read-only folder alike),
// else as the test's own user. The child's answer comes back as text: empty when all
// held, else what failed.
//
//   std::string skip;
//   const auto fault = RunUnprivileged([&] { return ReadOnlyChecks(folder); }, skip);
//   if (!skip.empty()) GTEST_SKIP() << skip;
//   EXPECT_EQ(fault, "");
#include <filesystem>
#include <functional>
#include <string>

namespace engine::testing {

/// Whom the child runs as: give it the files it should own (`chown`) before the run.
struct UnprivilegedUser {
    unsigned uid;
    unsigned gid;
};
UnprivilegedUser ChildUser();

/// Gives `path` and everything under it to ChildUser().
void GiveToChildUser(const std::filesystem::path& path);

/// The body's text, or an empty text with `skipReason` set when no child bound by mode
/// bits can be had (a root that cannot drop its rights).
std::string RunUnprivileged(const std::function<std::string()>& body, std::string& skipReason);

}  // namespace engine::testing
