/*
 * Runs a check in a forked child without root's power to bypass mode bits, and brings its result
 * back as text through a pipe. ChildUser decides the identity, and the ownership, path and fork
 * code all follow it, so they agree on who the child is.
 */
#include "tests/support/Unprivileged.h"

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace engine::testing {
namespace {

constexpr unsigned kNobody = 65534;
constexpr int kCannotDrop = 77;

// By the mode bits of each folder from `folder` up to the root, as the child is judged:
// it has no supplementary groups.
bool ChildCanPassThrough(const std::filesystem::path& folder) {
    const UnprivilegedUser user = ChildUser();
    for (std::filesystem::path at = std::filesystem::absolute(folder);; at = at.parent_path()) {
        struct stat info {};
        if (::stat(at.c_str(), &info) != 0) return false;
        // Only one permission class counts: owner, else group, else others. A root-owned 0700
        // folder judged for nobody tests the others bit, finds it clear and fails.
        const mode_t search = info.st_uid == user.uid ? S_IXUSR : info.st_gid == user.gid ? S_IXGRP : S_IXOTH;
        if (!(info.st_mode & search)) return false;
        if (at == at.root_path()) return true;
    }
}

}  // namespace

UnprivilegedUser ChildUser() {
    if (geteuid() == 0) return {kNobody, kNobody};
    return {static_cast<unsigned>(geteuid()), static_cast<unsigned>(getegid())};
}

void GiveToChildUser(const std::filesystem::path& path) {
    const UnprivilegedUser user = ChildUser();
    if (lchown(path.c_str(), user.uid, user.gid) != 0) return;
    // symlink_status does not follow links, so a link to a directory is not walked and its target
    // keeps its owner.
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path))) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        [[maybe_unused]] const int rc = lchown(entry.path().c_str(), user.uid, user.gid);
}

std::filesystem::path ChildTempRoot() {
    const std::filesystem::path temp = std::filesystem::temp_directory_path();
    return ChildCanPassThrough(temp) ? temp : std::filesystem::path(P_tmpdir);
}

std::string RunUnprivileged(const std::filesystem::path& folder, const std::function<std::string()>& body,
                            std::string& skipReason) {
    // The test's own TMPDIR may be closed to the child; this one is the child's.
    const std::filesystem::path temp = folder / "tmp";
    std::error_code error;
    std::filesystem::create_directory(temp, error);
    if (error) return "cannot make " + temp.string() + ": " + error.message();
    // The folder was made by the test's user; a child running as nobody could not write there
    // otherwise.
    GiveToChildUser(temp);
    int fds[2];
    if (pipe(fds) != 0) {
        skipReason = std::string("no pipe: ") + std::strerror(errno);
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        setenv("TMPDIR", temp.c_str(), 1);
        if (geteuid() == 0) {
            const UnprivilegedUser user = ChildUser();
            // Groups go first and the user id last, because once the user id is dropped the
            // process may no longer change its groups.
            if (setgroups(0, nullptr) != 0 || setresgid(user.gid, user.gid, user.gid) != 0 ||
                setresuid(user.uid, user.uid, user.uid) != 0)
                _exit(kCannotDrop);
        }
        const std::string answer = body();
        [[maybe_unused]] const ssize_t n = write(fds[1], answer.data(), answer.size());
        // _exit skips the exit handlers and static destructors that the child inherited from the
        // test process.
        _exit(0);
    }
    // While the parent held this write end open, the read loop below would never see end of file.
    close(fds[1]);
    std::string answer;
    char buffer[4096];
    // Read to the end before waiting: an answer larger than the pipe's buffer would block the
    // child in write, and waitpid would never return.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop) {
        skipReason = "running as root, and the rights cannot be dropped to the user nobody (setresuid refused)";
        return {};
    }
    // The number is the raw wait status, not the exit code: on Linux, exit code 1 shows as 256.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child ended with status " + std::to_string(status);
    return answer;
}

}  // namespace engine::testing
