/*
 * Turns files under one root into cached assets, detached object trees and filled scenes, and
 * reports a failure as a message instead of handing out a partial result. Paths pass through
 * Resolve before the reader sees them. LoadAsset is the centre: it looks in the cache, refuses
 * circular loads, then checks a template, runs a registered loader or reads a record. Templates
 * are kept as JSON, and Build makes new objects from it each time. Trees are read whole before
 * their references are bound, because a reference may name an object that comes later in the file.
 */
#include "engine/assets/AssetDatabase.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/ObjectReader.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/platform/FolderAssetReader.h"

#include <fmt/format.h>

#include <cassert>
#include <cstdlib>
#include <unistd.h>

namespace engine {

// One folder reader serves every database that starts with the default. It needs no root of its
// own, since Resolve hands it paths with the root already joined on.
std::shared_ptr<const AssetReader> AssetDatabase::DefaultReader() {
    static const auto folder = std::make_shared<const FolderAssetReader>();
    return folder;
}

AssetDatabase::AssetDatabase(std::filesystem::path root) : _root(std::move(root)), _reader(DefaultReader()) {}

AssetDatabase::AssetDatabase(Runtime& runtime) : AssetDatabase(runtime.config().assetRoot) {
    // This callback and the next hold a raw `this`, so the database must stay at its address for
    // as long as the runtime may call them.
    runtime.scenes().SetLoader([this](Scene& scene) { return LoadScene(scene); });
    // The runtime's events outlive its services, so the listener needs no unsubscribing.
    runtime.onLowMemory.Subscribe([this] { DropCache(); });
}

AssetDatabase& AssetDatabase::Of(Runtime& runtime) { return Service<AssetDatabase>(runtime); }

AssetDatabase* AssetDatabase::Current() { return CurrentService<AssetDatabase>(); }

void AssetDatabase::SetReader(std::shared_ptr<const AssetReader> reader) {
    assert(reader && "SetReader needs a reader");
    // Where asserts are compiled out, a null reader is ignored and the old one stays, so `_reader`
    // can be used without a null check.
    if (reader) _reader = std::move(reader);
}

// Judges the path's text alone and touches no file, so success does not mean that the file exists.
Result<std::filesystem::path> AssetDatabase::Resolve(std::string_view relative) const {
    const std::filesystem::path path{std::string(relative)};
    if (relative.empty()) return Failure("empty asset path");
    // is_absolute alone is not enough: on Windows "C:x" and "\x" are not absolute, yet joining
    // either to the root would replace part or all of it.
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory())
        return Failure(fmt::format("asset path '{}' must be relative to the asset root", relative));
    // Compares whole path parts, so a name like "a..b" passes, while "a/../b" is refused even
    // though it would stay inside the root.
    for (const auto& part : path)
        if (part == "..") return Failure(fmt::format("asset path '{}' may not leave the asset root ('..')", relative));
    return _root / path;
}

Result<std::string> AssetDatabase::ReadText(std::string_view relative) const {
    const Result<std::filesystem::path> file = Resolve(relative);
    if (!file) return Failure(file.error());
    return _reader->Read(*file);
}

namespace {
// Adds to any other extension instead of replacing it: "Wolf" gives "Wolf.json" and "Wolf.v2"
// gives "Wolf.v2.json". LoadAsset uses the result as its cache key, so "Wolf" and "Wolf.json"
// share one entry.
std::string WithJsonExtension(std::string_view path) {
    std::string p(path);
    if (std::filesystem::path(p).extension() != ".json") p += ".json";
    return p;
}
}  // namespace

Result<nlohmann::json> AssetDatabase::ReadJson(std::string_view relative) const {
    const std::string path = WithJsonExtension(relative);
    const Result<std::string> text = ReadText(path);
    if (!text) return Failure(text.error());
    Result<nlohmann::json, JsonError> json = ParseJson(*text);
    if (!json) return Failure(path + ": " + json.error().Text());
    return std::move(*json);
}

Result<std::shared_ptr<const Template>> AssetDatabase::LoadTemplate(std::string_view path) {
    return Cast<Template>(LoadAsset(path, typeid(Template)));
}

// The cache key pairs file and type, so one file loaded as two types has two entries. Failures are
// not cached, and a later call tries again.
Result<std::shared_ptr<const void>> AssetDatabase::LoadAsset(std::string_view path, std::type_index type) {
    const std::string key = WithJsonExtension(path);
    if (auto it = _cache.find({key, type}); it != _cache.end()) return it->second;
    const Result<std::filesystem::path> file = Resolve(key);
    if (!file) return Failure(file.error());
    // Marks the file as being loaded. If A names B and B names A, the second request for A finds
    // this mark and fails instead of recursing without end.
    const auto [loading, first] = _loading.insert({key, type});
    if (!first) return Failure(fmt::format("{} names itself (directly or through the files it names)", key));
    // Removes the mark on every way out, failures included; a mark left behind would make the next
    // load of the file report a cycle. Set iterators stay valid while nested loads insert and
    // erase their own marks.
    struct Loaded {
        std::set<std::pair<std::string, std::type_index>>& loading;
        std::set<std::pair<std::string, std::type_index>>::iterator entry;
        ~Loaded() { loading.erase(entry); }
    } loaded{_loading, loading};

    std::shared_ptr<const void> asset;
    if (type == typeid(Template)) {
        Result<nlohmann::json> json = ReadJson(key);
        if (!json) return Failure(json.error());
        auto t = std::make_shared<Template>();
        // Set before Check, which uses the path to name the file in its messages.
        t->path = key;
        t->root = std::move(*json);
        // Checked now, so a broken template is reported where it is referenced.
        if (Result<> checked = Check(*t); !checked) return Failure(checked.error());
        asset = t;
    } else if (const auto* loader = TypeRegistry::Global().FindAssetLoader(type)) {
        ReadContext ctx(key, this);
        ctx.Guard([&] {
            asset = (*loader)(file->string(), ctx);
            return asset != nullptr;
        });
        // A loader may return null without recording an error, so a general message stands in for
        // the missing one.
        if (!asset) return Failure(ctx.failed() ? ctx.error() : key + ": cannot load");
    } else if (const TypeInfo* info = TypeRegistry::Global().Find(type); info && info->makeRecord) {
        const Result<nlohmann::json> json = ReadJson(key);
        if (!json) return Failure(json.error());
        Result<std::shared_ptr<const void>> record = ReadRecord(key, *json, type);
        if (!record) return record;
        asset = std::move(*record);
    } else {
        return Failure(fmt::format("{}: no loader for assets of type {}", key, detail::TypeNameOf(type)));
    }
    // Reached only by a complete asset. The cache holds one shared reference, so clearing it
    // leaves assets that are in use alive.
    _cache[{key, type}] = asset;
    return asset;
}

Result<std::shared_ptr<const void>> AssetDatabase::ReadRecord(const std::string& path, const nlohmann::json& json,
                                                              std::type_index type,
                                                              std::vector<std::string>* warnings) {
    const TypeInfo* info = TypeRegistry::Global().Find(type);
    if (!info || !info->makeRecord)
        return Failure(fmt::format("{}: no loader for assets of type {}", path, detail::TypeNameOf(type)));
    ReadContext ctx(path, this);
    // The order matters: indexing a const JSON object with a missing key is undefined, so
    // contains() must come before the comparison.
    if (!json.is_object() || !json.contains("type") || json["type"] != info->name) {
        ReadContext::Scope scope(ctx, "type");
        ctx.Fail(fmt::format(R"(expected "type": "{}")", info->name));
        return Failure(ctx.error());
    }
    std::shared_ptr<void> record = info->makeRecord();
    const bool read = ctx.Guard([&] { return detail::ReadFields(json, record.get(), *info, ctx, {"type"}); });
    // Copied before the result is checked, so the caller gets the warnings of a failed read too.
    if (warnings) warnings->insert(warnings->end(), ctx.warnings().begin(), ctx.warnings().end());
    if (!read) return Failure(ctx.error());
    return std::shared_ptr<const void>(std::move(record));
}

namespace {
// Finds an object by a path whose first part names a root: "Wolf/Body/Head" picks root "Wolf" and
// asks it for "Body/Head", while "Wolf" alone gives the root itself. The first root with a
// matching name decides, so a later one of the same name is not searched.
SceneObject* FindAmong(const std::vector<std::unique_ptr<SceneObject>>& roots, std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots)
        if (root->name() == first)
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
}
}  // namespace

Result<std::unique_ptr<SceneObject>> AssetDatabase::Build(const Template& t) {
    ReadContext ctx(t.path, this);
    ObjectReader reader(ctx);
    // Holds at most one root here; it is a vector so that FindAmong can serve templates and scenes
    // alike.
    std::vector<std::unique_ptr<SceneObject>> roots;
    ctx.Guard([&] {
        if (auto root = reader.Read(t.root)) roots.push_back(std::move(root));
        return !roots.empty();
    });
    // References are bound only after a successful read, when the whole tree exists to be
    // searched.
    if (roots.empty() || !ctx.ResolveReferences([&](std::string_view p) { return FindAmong(roots, p); }))
        return Failure(ctx.error());
    return std::move(roots.front());
}

// Runs the reader for an outline instead of objects, then tests the references against that
// outline.
Result<> AssetDatabase::Check(Template& t) {
    ReadContext ctx(t.path, this, ReadContext::Purpose::Check);
    ObjectReader reader(ctx);
    std::unique_ptr<ObjectOutline> outline;
    ctx.Guard([&] {
        outline = reader.Outline(t.root);
        return outline != nullptr;
    });
    // As FindAmong finds an object among a built template's one root.
    const auto find = [&](std::string_view p, std::string& targetPath) -> const ObjectOutline* {
        const std::size_t slash = p.find('/');
        if (p.substr(0, slash) != outline->name) return nullptr;
        return outline->Find(slash == std::string_view::npos ? std::string_view() : p.substr(slash + 1), targetPath);
    };
    // The null test must come first, because `find` dereferences the outline.
    if (!outline || !ctx.CheckReferences(find)) return Failure(ctx.error());
    // Moved in only after everything passed, so a failed check leaves the template's outline as it
    // was.
    t.outline = std::move(*outline);
    return {};
}

namespace {
std::string SceneFilePath(std::string_view name) { return fmt::format("scenes/{}.json", name); }
}  // namespace

// A name that Resolve refuses keeps that error; only a valid path with no file behind it becomes
// "no scene named".
Result<std::filesystem::path> AssetDatabase::FindScene(std::string_view name) const {
    Result<std::filesystem::path> file = Resolve(SceneFilePath(name));
    if (file && !_reader->Exists(*file))
        return Failure(fmt::format("no scene named '{}' (no file {})", name, file->string()));
    return file;
}

Result<> AssetDatabase::LoadScene(Scene& scene) {
    const std::string path = SceneFilePath(scene.name());
    const Result<nlohmann::json> json = ReadJson(path);
    if (!json) {
        // Only a failed read asks whether the file is there, to say "no such scene".
        if (const Result<std::filesystem::path> found = FindScene(scene.name()); !found) return Failure(found.error());
        // The file is there but could not be read or parsed, so the first error is the useful one.
        return Failure(json.error());
    }
    Result<Roots> roots = ReadSceneObjects(path, *json);
    if (!roots) return Failure(roots.error());
    // The scene is touched only now, with all roots read and bound, so a failed load adds nothing
    // to it.
    for (auto& root : *roots) scene.AddRoot(std::move(root));
    return {};
}

Result<AssetDatabase::Roots> AssetDatabase::ReadSceneObjects(const std::string& path, const nlohmann::json& json) {
    Roots roots;
    ReadContext ctx(path, this);
    const bool read = ctx.Guard([&] {
        if (!json.is_object()) return ctx.Fail("expected an object with \"objects\"");
        // Unknown keys are refused before "objects" is looked up, so a misspelt "object" is
        // reported by its own name and not as a missing array.
        for (auto it = json.begin(); it != json.end(); ++it)
            if (it.key() != "objects") {
                ReadContext::Scope scope(ctx, it.key());
                return ctx.Fail(fmt::format("unknown key '{}'", it.key()));
            }
        ReadContext::Scope scope(ctx, "objects");
        // A null value that stands in for a missing "objects", so absence and a wrong type fail in
        // the same array check. Being const like `*found`, it lets the conditional below bind a
        // reference without copying the array.
        static const nlohmann::json kAbsent;
        const auto found = json.find("objects");
        const auto& objects = found != json.end() ? *found : kAbsent;
        if (!objects.is_array()) return ctx.Fail(fmt::format("expected array, got {}", detail::JsonTypeName(objects)));
        ObjectReader reader(ctx);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // Adds the index to the location for this turn of the loop, so a message can tell
            // which object failed.
            ReadContext::Scope item(ctx, i);
            auto root = reader.Read(objects[i]);
            if (!root) return false;
            roots.push_back(std::move(root));
        }
        return true;
    });
    // Binding waits for the last root, so an object under the first root may refer to one under
    // the third. On failure the roots read so far are destroyed with the local vector.
    if (!read || !ctx.ResolveReferences([&](std::string_view p) { return FindAmong(roots, p); }))
        return Failure(ctx.error());
    return roots;
}

namespace {
// Needs a current runtime, since Current() is null without one. A failed build is logged here, so
// the Instantiate functions just pass null on to their callers.
std::unique_ptr<SceneObject> BuildOrLog(const Template& t) {
    Result<std::unique_ptr<SceneObject>> object = AssetDatabase::Current()->Build(t);
    if (!object) {
        Log::Error(LogTag::Assets, "cannot instantiate '{}': {}", t.path, object.error());
        return nullptr;
    }
    return std::move(*object);
}
}  // namespace

// The scene takes ownership; the returned pointer is only borrowed. The overload for a parent
// works the same way.
SceneObject* Instantiate(const Template& t, Scene& scene) {
    auto object = BuildOrLog(t);
    return object ? &scene.AddRoot(std::move(object)) : nullptr;
}

SceneObject* Instantiate(const Template& t, Scene& scene, const glm::vec3& position, const glm::quat& rotation) {
    auto object = BuildOrLog(t);
    if (!object) return nullptr;
    // Posed while still detached, so the copy is already in place when the scene receives it. With
    // no parent yet, its world pose is its local one.
    object->transform().SetPositionAndRotation(position, rotation);
    return &scene.AddRoot(std::move(object));
}

SceneObject* Instantiate(const Template& t, SceneObject& parent) {
    auto object = BuildOrLog(t);
    return object ? &parent.AddChild(std::move(object)) : nullptr;
}

}  // namespace engine
