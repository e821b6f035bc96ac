#include "tests/engine/store/StoreKillCheck.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <csignal>
#include <random>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace engine {
namespace {

// Starts the writer on `folder` with its stdout on a pipe; returns its pid.
pid_t StartWriter(const std::filesystem::path& folder, int& readEnd) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    const pid_t pid = fork();
    if (pid == 0) {
        dup2(fds[1], STDOUT_FILENO);
        close(fds[0]);
        close(fds[1]);
        execl(STORE_KILL_CHILD, STORE_KILL_CHILD, "write", folder.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    close(fds[1]);
    readEnd = fds[0];
    return pid;
}

// The last whole number the writer printed: the newest generation it saw saved.
int LastReported(int readEnd) {
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(readEnd, buffer, sizeof buffer)) > 0;) text.append(buffer, static_cast<std::size_t>(n));
    close(readEnd);
    const std::size_t end = text.rfind('\n');
    if (end == std::string::npos) return 0;
    const std::size_t before = end == 0 ? std::string::npos : text.rfind('\n', end - 1);
    const std::size_t start = before == std::string::npos ? 0 : before + 1;
    return std::stoi(text.substr(start, end - start));
}

// Few trials here (the suite runs in parallel); bench/store_kill.sh runs a thousand.
TEST(SettingsStore, SurvivesKillDuringSave) {
    testing::TempDir dir;
    const auto folder = dir.path() / "store";
    std::mt19937 random(12345);
    int saved = 0;
    for (int trial = 0; trial < 12; ++trial) {
        int readEnd = -1;
        const pid_t pid = StartWriter(folder, readEnd);
        ASSERT_GT(pid, 0);
        std::this_thread::sleep_for(std::chrono::microseconds(1000 + random() % 30000));
        kill(pid, SIGKILL);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer ended by itself, status " << status;
        saved = std::max(saved, LastReported(readEnd));
        int found = 0;
        const std::string fault = testing::CheckGeneration(folder, saved, &found);
        ASSERT_EQ(fault, "") << "trial " << trial;
        saved = found;
    }
}

}  // namespace
}  // namespace engine
