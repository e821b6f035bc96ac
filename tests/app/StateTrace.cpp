// sheep_state_trace: plays one seeded bot match headless, as `sheep --level N --bot` does,
// and prints after every frame one line per scene object, its fields separated by tabs:
// the frame, its path, its transform, the state hash of each component, and the values
// of its body and navigation agent, floats in hex so that a last-bit difference shows. Two
// traces of the same arguments, from two CPUs, differ first where their simulations part
// (scripts/state_diff compares the x86-64 and the arm64 build).
//
//   sheep_state_trace --level 1 --bot --seed 3 [--frames N] > trace.txt
#include "app/MatchRunner.h"
#include "app/Options.h"
#include "app/RunSetup.h"
#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneObject.h"
#include "engine/core/StateHasher.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Body.h"
#include "game/RegisterGameTypes.h"
#include "game/bot/Bot.h"
#include "game/game/GameController.h"
#include "game/windows/GameScreenStart.h"

#include <cxxabi.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

namespace {

std::string TypeName(const engine::Component& component) {
    int status = 0;
    std::unique_ptr<char, decltype(&std::free)> name(
        abi::__cxa_demangle(typeid(component).name(), nullptr, nullptr, &status), &std::free);
    return status == 0 ? name.get() : typeid(component).name();
}

void PrintVec(const char* label, const float* v, int count) {
    std::printf("\t%s=(", label);
    for (int i = 0; i < count; ++i) std::printf(i ? ",%a" : "%a", static_cast<double>(v[i]));
    std::printf(")");
}

void PrintObject(std::int64_t frame, const engine::SceneObject& o, const std::string& parent) {
    const std::string path = parent + "/" + o.name();
    const engine::Transform& t = o.transform();
    const glm::vec3 position = t.Position();
    const glm::quat rotation = t.Rotation();
    std::printf("%lld\t%s\tactive=%d", static_cast<long long>(frame), path.c_str(), int(o.activeInHierarchy()));
    PrintVec("p", &position.x, 3);
    const float q[] = {rotation.x, rotation.y, rotation.z, rotation.w};
    PrintVec("q", q, 4);
    for (std::size_t i = 0; i < o.ComponentCount(); ++i) {
        const engine::Component& component = o.ComponentAt(i);
        engine::StateHasher h;
        component.HashState(h);
        std::printf("\t%s=%016llx", TypeName(component).c_str(), static_cast<unsigned long long>(h.Value()));
        // What Bullet and DetourCrowd computed, to tell which of them parted first.
        if (const auto* body = dynamic_cast<const engine::Body*>(&component)) {
            const glm::vec3 v = body->Velocity(), w = body->AngularVelocity();
            PrintVec("body.velocity", &v.x, 3);
            PrintVec("body.angularVelocity", &w.x, 3);
        } else if (const auto* agent = dynamic_cast<const engine::NavAgent*>(&component)) {
            const glm::vec3 v = agent->velocity();
            PrintVec("agent.velocity", &v.x, 3);
            PrintVec("agent.destination", &agent->destination().x, 3);
        }
    }
    std::printf("\n");
    for (std::size_t i = 0; i < o.ChildCount(); ++i) PrintObject(frame, o.Child(i), path);
}

void PrintScene(std::int64_t frame, const engine::Scene& scene) {
    for (std::size_t i = 0; i < scene.RootCount(); ++i) PrintObject(frame, scene.Root(i), scene.name());
}

}  // namespace

int main(int argc, char** argv) try {
    const engine::Result<app::Options> parsed = app::Parse(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed || !parsed->level || !parsed->bot) {
        std::fprintf(stderr, "sheep_state_trace: %s\n", parsed ? "needs --level N --bot" : parsed.error().c_str());
        return 2;
    }
    const app::Options& options = *parsed;
    const std::filesystem::path dataDir = std::filesystem::temp_directory_path() /
                                          ("sheep_state_trace." + std::to_string(::getpid()));
    std::filesystem::create_directories(dataDir);
    game::RegisterGameTypes();

    // The same set-up as the match runner's, so the trace's end is its state hash.
    auto setup = app::RunSetup::Open(options, dataDir, {.headless = true, .defaultSeed = app::kDefaultSeed});
    if (!setup) return 2;
    engine::Runtime& runtime = setup->runtime();
    game::Bot bot(setup->seed());
    setup->ConnectInput(&bot, nullptr);
    if (!setup->LoadScene("GameScene")) return 2;
    auto* controller = runtime.scenes().FindComponent<game::GameController>();
    if (!controller) return 2;
    bot.Attach(*controller);
    bool finished = false;
    controller->onGameFinished.Subscribe([&](std::int32_t) { finished = true; });
    game::GameScreenStart::Open(*controller);

    const std::int64_t limit = setup->FrameLimit(20000);
    while (!finished && runtime.time().frameCount < limit && !runtime.quitRequested()) {
        runtime.Step();
        const std::int64_t frame = runtime.time().frameCount;
        PrintScene(frame, runtime.scenes().Persistent());
        for (std::size_t i = 0; i < runtime.scenes().SceneCount(); ++i) PrintScene(frame, runtime.scenes().SceneAt(i));
    }
    std::printf("state_hash=%016llx\n", static_cast<unsigned long long>(runtime.StateHash()));
    setup.reset();
    std::filesystem::remove_all(dataDir);
    return 0;
} catch (const std::exception& e) {
    std::fprintf(stderr, "sheep_state_trace: %s\n", e.what());
    return 1;
}
