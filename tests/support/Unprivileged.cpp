/*
 * Runs a test body in a forked child, without root's rights, and carries its text back through a
 * pipe. The parent reads to the end of the pipe, then reaps the child and turns its exit status
 * into an answer, a failure text or a skip reason.
 */
#include "tests/support/Unprivileged.h"

#include <grp.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

namespace engine::testing {
namespace {

constexpr unsigned kNobody = 65534;
constexpr int kCannotDrop = 77;

}  // namespace

UnprivilegedUser ChildUser() {
    if (geteuid() == 0) return {kNobody, kNobody};
    return {static_cast<unsigned>(geteuid()), static_cast<unsigned>(getegid())};
}

void GiveToChildUser(const std::filesystem::path& path) {
    const UnprivilegedUser user = ChildUser();
    // lchown changes a symlink itself, leaving its target's owner alone.
    if (lchown(path.c_str(), user.uid, user.gid) != 0) return;
    if (!std::filesystem::is_directory(std::filesystem::symlink_status(path))) return;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(path))
        [[maybe_unused]] const int rc = lchown(entry.path().c_str(), user.uid, user.gid);
}

std::string RunUnprivileged(const std::function<std::string()>& body, std::string& skipReason) {
    int fds[2];
    if (pipe(fds) != 0) {
        skipReason = std::string("no pipe: ") + std::strerror(errno);
        return {};
    }
    const pid_t pid = fork();
    if (pid == 0) {
        close(fds[0]);
        if (geteuid() == 0) {
            const UnprivilegedUser user = ChildUser();
            // Groups go first: once setresuid has given up root, they could no longer be changed.
            if (setgroups(0, nullptr) != 0 || setresgid(user.gid, user.gid, user.gid) != 0 ||
                setresuid(user.uid, user.uid, user.uid) != 0)
                _exit(kCannotDrop);
        }
        const std::string answer = body();
        [[maybe_unused]] const ssize_t n = write(fds[1], answer.data(), answer.size());
        // _exit skips the exit handlers and stdio buffers inherited from the parent.
        _exit(0);
    }
    // While the parent holds a write end, read would never report end of file.
    close(fds[1]);
    std::string answer;
    char buffer[4096];
    // Draining before waitpid matters: a child blocked on a full pipe would never exit.
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) answer.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == kCannotDrop) {
        skipReason = "running as root, and the rights cannot be dropped to the user nobody (setresuid refused)";
        return {};
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return "the child ended with status " + std::to_string(status);
    return answer;
}

}  // namespace engine::testing
