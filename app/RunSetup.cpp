/*
 * Carries one run of the engine from its options to its exit. Open settles the replay, the seed
 * and the runtime; ConnectInput puts a recorder between the chosen input source and the input
 * system; LoadScene and Step then move the run on, and both end in FrameDone, which tells the
 * crash handler how far the run has come. ConnectInput must come before SaveRecording, which uses
 * the recorder unchecked when a recording is asked for. The crash handler is given the address of
 * the recorder's text, so that link has to be cut before the setup goes away.
 */
#include "app/RunSetup.h"

#include "app/SettingsDump.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/SceneManager.h"
#include "engine/crash/CrashHandler.h"
#include "engine/crash/CrashReport.h"
#include "engine/input/InputSystem.h"
#ifdef SHEEP_PHONE
#include "engine/platform/SdlAssetReader.h"
#endif
#include "engine/store/SettingsStore.h"
#include "game/user/UserData.h"
#include "game/windows/GameScreenStart.h"
#include "statistics/AnalyticsBackend.h"

#include <fmt/format.h>

#include <cstdio>

namespace app {

namespace {

// A static inside a function is built on first use, so ExtendRuntimes can be called even while
// other globals are still being initialised.
std::function<void(engine::Runtime&)>& Extension() {
    static std::function<void(engine::Runtime&)> extend;
    return extend;
}

// The options that decide what a run plays, as a crash report's replay reads them back.
std::string RunOptionsText(const Options& options) {
    // Scene GameScene with seed 7, level 3 and language ru gives "--scene GameScene --seed 7
    // --level 3 --lang ru".
    std::string text = "--scene " + options.scene;
    // Without --seed the scene's own fixed sequence runs: not the same as --seed 0.
    if (options.seedGiven) text += fmt::format(" --seed {}", options.seed);
    if (options.level) text += fmt::format(" --level {}", *options.level);
    if (!options.lang.empty()) text += " --lang " + options.lang;
    return text;
}

// A crash report's settings into the run's store, which in its replay keeps no file.
bool LoadReportSettings(const engine::CrashReport& report, const std::string& name, engine::SettingsStore& store) {
    engine::SettingsTable table;
    // All lines are parsed into a table before the store is touched, so one bad line leaves the
    // store as it was. A key given twice keeps its later value.
    for (const std::string& line : report.settings)
        if (const engine::Result<> added = ReadSettingLine(line, table); !added) {
            std::fprintf(stderr, "sheep: %s: settings: %s\n", name.c_str(), added.error().c_str());
            return false;
        }
    for (const auto& [key, value] : table) {
        // The stored type picks the setter, so a float holding a whole number goes back as a float
        // and not as an int.
        if (const auto* i = std::get_if<std::int32_t>(&value)) store.SetInt(key, *i);
        else if (const auto* f = std::get_if<float>(&value))
            store.SetFloat(key, *f);
        else
            store.SetString(key, std::get<std::string>(value));
    }
    return true;
}

void UseAppAssetReader([[maybe_unused]] engine::AssetDatabase& assets) {
#ifdef SHEEP_PHONE
    // A phone's assets live inside the app's package, which SDL reads; the desktop keeps
    // the database's own folder reader.
    assets.SetReader(std::make_shared<engine::SdlAssetReader>());
#endif
}

}  // namespace

// There is one slot: a second call replaces the first extension, and runtimes already made are not
// affected.
void RunSetup::ExtendRuntimes(std::function<void(engine::Runtime&)> extend) { Extension() = std::move(extend); }

// A runtime may lack either service; that half is then skipped.
void RunSetup::FlushStores(engine::Runtime& runtime) {
    if (auto* store = engine::FindService<engine::SettingsStore>(runtime); store && store->HasUnsavedChanges())
        store->Save();
    if (auto* analytics = engine::FindService<statistics::AnalyticsBackend>(runtime);
        analytics && analytics->outbox().waitingForFile())
        analytics->outbox().RetryFile();
}

std::unique_ptr<engine::Runtime> RunSetup::MakeRuntime(const engine::RuntimeConfig& config) {
    auto runtime = std::make_unique<engine::Runtime>(config);
    UseAppAssetReader(engine::AssetDatabase::Of(*runtime));  // before the first scene load, which reads through it
    // A phone may end an app in the background without a word: what the stores hold goes
    // to their files as the app leaves. Focus lost is how the background arrives.
    runtime->onFocusChanged.Subscribe([rt = runtime.get()](bool focused) {
        // The captured pointer is the runtime that owns the event, so the handler needs no
        // ownership of its own. Gaining focus does nothing.
        if (!focused) FlushStores(*rt);
    });
    // Runs last, so the extension gets a runtime with its asset reader and focus handler in place
    // but no scene loaded yet.
    if (Extension()) Extension()(*runtime);
    return runtime;
}

// The options are kept by reference: the caller's Options object must outlive this setup.
RunSetup::RunSetup(const Options& options, std::optional<engine::ReplayInput> replay, std::uint32_t seed)
    : _options(options), _replay(std::move(replay)), _seed(seed) {}

// The result has two levels: a success holding nullopt means no replay was asked for, while a
// failure means one was asked for and could not be read.
engine::Result<std::optional<engine::ReplayInput>> RunSetup::ReadReplay(const Options& options) {
    if (!options.crashReplay && options.replay.empty()) return std::optional<engine::ReplayInput>();
    engine::Result<engine::ReplayInput> read =
        options.crashReplay ? engine::ReplayInput::Read(options.crashReplay->recording, options.replayCrash)
                            : engine::ReplayInput::Load(options.replay);
    if (!read) return engine::Failure(read.error());
    return std::optional<engine::ReplayInput>(std::move(*read));
}

bool RunSetup::SceneFileExists(const std::string& name) {
    // A database of its own, because this check can run before any runtime exists.
    engine::AssetDatabase assets(engine::DefaultAssetRoot());
    UseAppAssetReader(assets);
    const engine::Result<std::filesystem::path> found = assets.FindScene(name);
    if (!found) engine::SceneManager::LogLoadFailure(name, found.error());
    return found.ok();
}

std::unique_ptr<RunSetup> RunSetup::Open(const Options& options, const std::filesystem::path& dataDir, RunMode mode) {
    // The replay is read first, so an unreadable file stops the run before the store is touched.
    engine::Result<std::optional<engine::ReplayInput>> replay =
        options.replayRead ? engine::Result(std::optional(*options.replayRead)) : ReadReplay(options);
    if (!replay) {
        std::fprintf(stderr, "sheep: %s\n", replay.error().c_str());
        return nullptr;
    }
    // The flag decides, not the value: with a default of 5, no --seed gives 5 and --seed 0 gives
    // 0.
    const std::uint32_t seed = options.seedGiven ? options.seed : mode.defaultSeed;
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<RunSetup> setup(new RunSetup(options, std::move(*replay), seed));
    setup->_realClock = mode.realClock;
    setup->_runtime = MakeRuntime({.dataDir = dataDir,
                                   .seed = seed,
                                   .fixedFrameTime = mode.realClock ? 0.0f : kFixedFrameTime,
                                   .headless = mode.headless});
    engine::Runtime& runtime = *setup->_runtime;
    // The report's settings go in before the snapshot below and before any scene loads, so both
    // see the store the crashed run started with.
    if (options.crashReplay &&
        !LoadReportSettings(*options.crashReplay, options.replayCrash, engine::SettingsStore::Of(runtime)))
        return nullptr;
    // Taken once, before the game can change a setting: a replay has to begin from the values at
    // the start, not from those at the crash.
    if (engine::CrashHandler::installed())
        setup->_startSettings = SettingLines(engine::SettingsStore::Of(runtime).Entries());
    return setup;
}

RunSetup::~RunSetup() {
    // The recorder goes with this setup: the next report must not read it.
    if (engine::CrashHandler::installed()) engine::CrashHandler::SetRun({});
}

void RunSetup::ConnectInput(engine::InputSource* bot, engine::InputSource* player) {
    // With both a bot and a replay, the bot supplies the input.
    engine::InputSource* source = _options.bot ? bot : _replay ? &*_replay : player;
    // A second call would build a new recorder and lose the input recorded so far.
    engine::InputSystem::Of(*_runtime).SetSource(&_recorder.emplace(source));
    if (engine::CrashHandler::installed())
        engine::CrashHandler::SetRun({.seed = _seed,
                                      .options = RunOptionsText(_options),
                                      .settings = _startSettings,
                                      .recording = &_recorder->text()});
}

bool RunSetup::LoadScene(const std::string& scene) {
    // Stored before the load, so the level is already set when the scene's own start-up code runs.
    if (_options.level) game::GameScreenStart::StoreLevel(*_options.level);
    if (!_runtime->scenes().LoadSceneNow(scene)) return false;  // the failure is logged there
    if (_options.seedGiven) engine::Random::InitState(_seed);
    // Hashes the freshly loaded state at once, so a crash report has a hash even before the first
    // Step.
    FrameDone(/*hashNow=*/true);
    return true;
}

void RunSetup::Step() {
    // Read before stepping, because recording and replay must use the same number: the time of a
    // step that starts at count 10 is recorded under 10 and looked up under 10.
    const std::int64_t frame = _runtime->time().frameCount;
    if (const std::optional<float> recorded = _replay ? _replay->FrameTime(frame) : std::nullopt)
        _runtime->Step(*recorded);
    else
        _runtime->Step();
    if (_realClock && _recorder) _recorder->RecordFrameTime(frame, _runtime->time().unscaledDeltaTime);
    FrameDone(/*hashNow=*/false);
}

void RunSetup::FrameDone(bool hashNow) {
    const std::int64_t frames = _runtime->time().frameCount;
    // Comes before the crash handler check, since a replay needs this hash whether or not a
    // handler is installed. If the report names frame 300, the hash is kept when the count reaches
    // 300, even if the run goes on.
    if (_options.crashReplay && frames == _options.crashReplay->stateHashFrame) _replayedHash = _runtime->StateHash();
    if (!engine::CrashHandler::installed()) return;
    // Passed as a function, so the state is hashed only when the handler calls it and not
    // necessarily on each frame.
    const auto hash = [&] { return _runtime->StateHash(); };
    if (hashNow) engine::CrashHandler::SetStateHash(frames, hash());
    else
        engine::CrashHandler::FrameCompleted(frames, hash);
    engine::SceneManager& scenes = _runtime->scenes();
    const game::UserData* user = game::UserData::Current();
    // The place is the last scene in the list and the user's current level; with no scene the name
    // is empty, and with no user the level is 0.
    engine::CrashHandler::SetPlace(scenes.SceneCount() ? scenes.SceneAt(scenes.SceneCount() - 1).name() : "",
                                   user ? user->CurrentLevel() : 0);
}

std::int64_t RunSetup::FrameLimit(std::int64_t fallback) const {
    // A replay outranks --frames: a 500-frame replay with --frames 100 still has a limit of 500.
    return _replay ? _replay->frameCount() : _options.frames.value_or(fallback);
}

bool RunSetup::SaveRecording() {
    if (_options.record.empty()) return true;
    const engine::Result<> saved = _recorder->Save(_options.record, _runtime->time().frameCount);
    if (!saved) std::fprintf(stderr, "sheep: %s\n", saved.error().c_str());
    return saved.ok();
}

void RunSetup::PrintStateHash() {
    // Padded to 16 hex digits, so 255 prints as 00000000000000ff and lines from two runs compare
    // as plain text.
    if (_options.stateHash)
        std::printf("%s\n", fmt::format("state_hash={:016x}", _replayedHash.value_or(_runtime->StateHash())).c_str());
}

}  // namespace app
