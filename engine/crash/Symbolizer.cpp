#include "engine/crash/Symbolizer.h"

#include <fmt/format.h>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <map>
#include <sys/wait.h>
#include <unistd.h>

namespace engine {
namespace {

// The tool's standard output, or nullopt when it could not be started or failed. Its
// arguments go to exec as they are (fork and exec: posix_spawn is missing from older
// Android releases).
std::optional<std::string> RunTool(const std::vector<std::string>& args) {
    // Built before fork, because the child of a multithreaded process may make only
    // async-signal-safe calls until exec. The pointers refer to the strings in args.
    std::vector<char*> argv;
    argv.reserve(args.size() + 1);
    for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    int pipeFds[2];
    if (pipe2(pipeFds, O_CLOEXEC) != 0) return std::nullopt;
    const pid_t pid = fork();
    if (pid == 0) {
        const int nothing = open("/dev/null", O_RDWR);
        dup2(nothing, STDIN_FILENO);
        dup2(nothing, STDERR_FILENO);
        dup2(pipeFds[1], STDOUT_FILENO);
        execvp(argv[0], argv.data());
        // Reached only when exec fails; the nonzero status becomes nullopt below, which sends
        // Lines on to the next tool.
        _exit(127);
    }
    // The parent's copy of the write end must be closed before reading, or read would never report
    // end of file.
    close(pipeFds[1]);
    std::string output;
    char buffer[4096];
    for (;;) {
        const ssize_t got = pid > 0 ? read(pipeFds[0], buffer, sizeof buffer) : 0;
        if (got > 0) output.append(buffer, std::size_t(got));
        else if (got < 0 && errno == EINTR)
            continue;
        else
            break;
    }
    close(pipeFds[0]);
    if (pid < 0) return std::nullopt;
    // The child is reaped only after its output was read to the end; waiting first could block for
    // ever once the tool filled the pipe.
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return std::nullopt;
    return output;
}

// Both tools, asked this way, answer two lines an address: the function, then file:line.
std::optional<std::vector<std::string>> Lines(const std::string& module, const std::vector<std::uint64_t>& offsets) {
    std::vector<std::string> addresses;
    addresses.reserve(offsets.size());
    for (std::uint64_t offset : offsets) addresses.push_back(fmt::format("0x{:x}", offset));
    const std::vector<std::vector<std::string>> tools = {
        {"llvm-symbolizer", "--output-style=GNU", "--no-inlines", "--functions", "--demangle", "--obj=" + module},
        {"addr2line", "-f", "-C", "-e", module},
    };
    for (std::vector<std::string> tool : tools) {
        tool.insert(tool.end(), addresses.begin(), addresses.end());
        const auto output = RunTool(tool);
        if (!output) continue;
        std::vector<std::string> lines;
        std::size_t at = 0;
        while (at < output->size()) {
            const auto end = output->find('\n', at);
            lines.push_back(output->substr(at, end - at));
            if (end == std::string::npos) break;
            at = end + 1;
        }
        // Three offsets need six lines; a shorter answer cannot be paired with them, so the next
        // tool is tried.
        if (lines.size() >= 2 * offsets.size()) return lines;
    }
    return std::nullopt;
}

std::string Describe(const std::string& function, const std::string& place) {
    if (function.empty() || function == "??") return "";
    if (place.empty() || place.starts_with("??")) return function;
    return function + " at " + place;
}

}  // namespace

std::vector<std::string> SymbolizeFrames(const std::vector<CrashFrame>& frames) {
    std::vector<std::string> names(frames.size());
    std::map<std::string, std::vector<std::size_t>> byModule;
    for (std::size_t i = 0; i < frames.size(); ++i)
        if (frames[i].module != "?" && access(frames[i].module.c_str(), R_OK) == 0)
            byModule[frames[i].module].push_back(i);
    for (const auto& [module, indices] : byModule) {
        std::vector<std::uint64_t> offsets;
        for (std::size_t i : indices) offsets.push_back(frames[i].offset);
        const auto lines = Lines(module, offsets);
        if (!lines) continue;
        for (std::size_t k = 0; k < indices.size(); ++k)
            names[indices[k]] = Describe((*lines)[2 * k], (*lines)[2 * k + 1]);
    }
    return names;
}

}  // namespace engine
