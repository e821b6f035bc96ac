#include "app/RunSetup.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#ifdef SHEEP_PHONE
#include "engine/platform/SdlAssetReader.h"
#endif
#include "engine/store/SettingsStore.h"
#include "game/windows/GameScreenStart.h"
#include "statistics/AnalyticsBackend.h"

#include <fmt/format.h>

#include <cstdio>

namespace app {

void RunSetup::FlushStores(engine::Runtime& runtime) {
    if (auto* store = engine::FindService<engine::SettingsStore>(runtime); store && store->HasUnsavedChanges()) store->Save();
    if (auto* analytics = engine::FindService<statistics::AnalyticsBackend>(runtime);
        analytics && analytics->outbox().waitingForFile())
        analytics->outbox().RetryFile();
}

std::unique_ptr<engine::Runtime> RunSetup::MakeRuntime(const engine::RuntimeConfig& config) {
    auto runtime = std::make_unique<engine::Runtime>(config);
    [[maybe_unused]] auto& assets = engine::AssetDatabase::Of(*runtime);  // before the first scene load, which reads through it
#ifdef SHEEP_PHONE
    // A phone's assets live inside the app's package, which SDL reads; the desktop keeps
    // the database's own folder reader.
    assets.SetReader(std::make_shared<engine::SdlAssetReader>());
#endif
    // A phone may end an app in the background without a word: what the stores hold goes
    // to their files as the app leaves. Focus lost is how the background arrives.
    runtime->onFocusChanged.Subscribe([rt = runtime.get()](bool focused) {
        if (!focused) FlushStores(*rt);
    });
    return runtime;
}

RunSetup::RunSetup(const Options& options, std::optional<engine::ReplayInput> replay, std::uint32_t seed)
    : _options(options), _replay(std::move(replay)), _seed(seed) {}

RunSetup::~RunSetup() = default;

std::unique_ptr<RunSetup> RunSetup::Open(const Options& options, const std::filesystem::path& dataDir, RunMode mode) {
    // The replay is read first, so an unreadable file stops the run before the store is touched.
    std::optional<engine::ReplayInput> replay;
    if (!options.replay.empty()) {
        engine::Result<engine::ReplayInput> loaded = engine::ReplayInput::Load(options.replay);
        if (!loaded) {
            std::fprintf(stderr, "sheep: %s\n", loaded.error().c_str());
            return nullptr;
        }
        replay = std::move(*loaded);
    }
    const std::uint32_t seed = options.seedGiven ? options.seed : mode.defaultSeed;
    std::unique_ptr<RunSetup> setup(new RunSetup(options, std::move(replay), seed));
    setup->_runtime = MakeRuntime({.dataDir = dataDir,
                                   .seed = seed,
                                   .fixedFrameTime = mode.realClock ? 0.0f : kFixedFrameTime,
                                   .headless = mode.headless});
    return setup;
}

void RunSetup::ConnectInput(engine::InputSource* bot, engine::InputSource* player) {
    engine::InputSource* source = _options.bot ? bot : _replay ? &*_replay : player;
    if (!_options.record.empty()) source = &_recorder.emplace(source);
    engine::InputSystem::Of(*_runtime).SetSource(source);
}

bool RunSetup::LoadScene(const std::string& scene) {
    if (_options.level) game::GameScreenStart::StoreLevel(*_options.level);
    if (!_runtime->scenes().LoadSceneNow(scene)) return false;  // the failure is logged there
    if (_options.seedGiven) engine::Random::InitState(_seed);
    return true;
}

std::int64_t RunSetup::FrameLimit(std::int64_t fallback) const {
    return _replay ? _replay->frameCount() : _options.frames.value_or(fallback);
}

bool RunSetup::SaveRecording() {
    if (!_recorder) return true;
    const engine::Result<> saved = _recorder->Save(_options.record, _runtime->time().frameCount);
    if (!saved) std::fprintf(stderr, "sheep: %s\n", saved.error().c_str());
    return saved.ok();
}

void RunSetup::PrintStateHash() {
    if (_options.stateHash) std::printf("%s\n", fmt::format("state_hash={:016x}", _runtime->StateHash()).c_str());
}

}  // namespace app
