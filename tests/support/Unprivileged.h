#pragma once
// RunUnprivileged: runs `body` in a child process that mode bits bind: as the user
// nobody when the test runs as root (root reads and writes a read-only folder alike),
// else as the test's own user. The child's answer comes back as text: empty when all
// held, else what failed. Its files go in a folder under ChildTempRoot(), which the
// child can reach (a TMPDIR of root's own, 0700, lets nobody through).
//
//   TempDir dir(ChildTempRoot());
//   GiveToChildUser(dir.path());
//   std::string skip;
//   const auto fault = RunUnprivileged(dir.path(), [&] { return ReadOnlyChecks(dir.path() / "data"); }, skip);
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

/// The temporary folder when the child can pass through every folder above it, else /tmp.
std::filesystem::path ChildTempRoot();

/// The body's text, or an empty text with `skipReason` set when no child bound by mode
/// bits can be had (a root that cannot drop its rights). The child's TMPDIR is
/// `folder`/tmp, made for it, so the caller can see what it left there.
std::string RunUnprivileged(const std::filesystem::path& folder, const std::function<std::string()>& body,
                            std::string& skipReason);

}  // namespace engine::testing
