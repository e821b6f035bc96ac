// sheep_crash_probe: build/sheep with one fault made at a chosen frame, for the crash
// report tests (never built into build/sheep). Its own two options come first:
//
//   sheep_crash_probe --crash-at 120 --crash-by segv|abort|throw|spin <build/sheep's options>
//
// segv writes through a null pointer, abort calls std::abort, throw lets an exception
// reach std::terminate, spin never ends the frame (the watchdog's stall).
#include "app/Program.h"
#include "app/RunSetup.h"
#include "engine/core/Runtime.h"
#include "engine/core/Service.h"
#include "tests/support/WriteThroughNull.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

enum class Fault { Segv, Abort, Throw, Spin };

[[noreturn]] void Throw() { throw std::runtime_error("the probe's fault"); }

// An exception leaving a noexcept function goes to std::terminate, as one leaving a
// thread would; the engine's own calls would catch it instead.
// NOLINTNEXTLINE(bugprone-exception-escape): escaping is what this probe is for
void ThrowUncaught() noexcept { Throw(); }

class FaultAtFrame : public engine::FrameHook {
public:
    explicit FaultAtFrame(engine::Runtime& runtime) : _runtime(runtime) {}
    void Arm(std::int64_t frame, Fault fault) {
        _frame = frame;
        _fault = fault;
    }
    void RunPhase(engine::FramePhase) override {
        if (_runtime.time().frameCount != _frame) return;
        switch (_fault) {
            case Fault::Segv: engine::testing::WriteThroughNull(); break;
            case Fault::Abort: std::abort();
            case Fault::Throw: ThrowUncaught(); break;
            case Fault::Spin:
                for (volatile bool forever = true; forever;) {
                }
                break;
        }
    }

private:
    engine::Runtime& _runtime;
    engine::ScopedFrameHook _hook{_runtime, engine::FramePhase::Services, *this};
    std::int64_t _frame = -1;
    Fault _fault = Fault::Segv;
};

bool ReadFault(const std::string& text, Fault& fault) {
    const struct {
        const char* name;
        Fault fault;
    } kinds[] = {{"segv", Fault::Segv}, {"abort", Fault::Abort}, {"throw", Fault::Throw}, {"spin", Fault::Spin}};
    for (const auto& kind : kinds)
        if (text == kind.name) {
            fault = kind.fault;
            return true;
        }
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> args(argv + 1, argv + argc);
    std::int64_t frame = -1;
    Fault fault = Fault::Segv;
    if (args.size() < 4 || args[0] != "--crash-at" || args[2] != "--crash-by" || !ReadFault(args[3], fault) ||
        std::from_chars(args[1].data(), args[1].data() + args[1].size(), frame).ec != std::errc()) {
        std::fprintf(stderr, "usage: sheep_crash_probe --crash-at N --crash-by segv|abort|throw|spin [options]\n");
        return 2;
    }
    args.erase(args.begin(), args.begin() + 4);
    app::RunSetup::ExtendRuntimes(
        [frame, fault](engine::Runtime& runtime) { engine::Service<FaultAtFrame>(runtime).Arm(frame, fault); });
    return app::RunProgram(args);
}
