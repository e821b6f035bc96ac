#include "engine/assets/AssetDatabase.h"

#include "engine/assets/FieldCodec.h"
#include "engine/assets/ObjectReader.h"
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

std::shared_ptr<const AssetReader> AssetDatabase::DefaultReader() {
    static const auto folder = std::make_shared<const FolderAssetReader>();
    return folder;
}

AssetDatabase::AssetDatabase(std::filesystem::path root) : _root(std::move(root)), _reader(DefaultReader()) {}

AssetDatabase::AssetDatabase(Runtime& runtime) : AssetDatabase(runtime.config().assetRoot) {
    runtime.scenes().SetLoader([this](Scene& scene, std::string& error) { return LoadScene(scene, error); });
    // The runtime's events outlive its services, so the listener needs no unsubscribing.
    runtime.onLowMemory.Subscribe([this] { DropCache(); });
}

void AssetDatabase::SetReader(std::shared_ptr<const AssetReader> reader) {
    assert(reader && "SetReader needs a reader");
    if (reader) _reader = std::move(reader);
}

AssetDatabase& AssetDatabase::Of(Runtime& runtime) { return runtime.Service<AssetDatabase>(); }

std::optional<std::filesystem::path> AssetDatabase::Resolve(std::string_view relative, std::string& error) const {
    const std::filesystem::path path{std::string(relative)};
    if (relative.empty()) {
        error = "empty asset path";
        return std::nullopt;
    }
    if (path.is_absolute() || path.has_root_name() || path.has_root_directory()) {
        error = fmt::format("asset path '{}' must be relative to the asset root", relative);
        return std::nullopt;
    }
    for (const auto& part : path)
        if (part == "..") {
            error = fmt::format("asset path '{}' may not leave the asset root ('..')", relative);
            return std::nullopt;
        }
    return _root / path;
}

std::optional<std::string> AssetDatabase::ReadText(std::string_view relative, std::string& error) const {
    auto file = Resolve(relative, error);
    if (!file) return std::nullopt;
    return _reader->Read(*file, error);
}

namespace {
std::string WithJsonExtension(std::string_view path) {
    std::string p(path);
    if (std::filesystem::path(p).extension() != ".json") p += ".json";
    return p;
}
}  // namespace

std::optional<nlohmann::json> AssetDatabase::ReadJson(std::string_view relative, std::string& error) const {
    const std::string path = WithJsonExtension(relative);
    auto text = ReadText(path, error);
    if (!text) return std::nullopt;
    JsonError fault;
    auto json = ParseJson(*text, fault);
    if (!json) error = path + ": " + DescribeJsonError(fault);
    return json;
}

std::shared_ptr<const Template> AssetDatabase::LoadTemplate(std::string_view path, std::string& error) {
    return std::static_pointer_cast<const Template>(LoadAsset(path, typeid(Template), error));
}

std::shared_ptr<const void> AssetDatabase::LoadAsset(std::string_view path, std::type_index type, std::string& error) {
    const std::string key = WithJsonExtension(path);
    if (auto it = _cache.find({key, type}); it != _cache.end()) return it->second;
    auto file = Resolve(key, error);
    if (!file) return nullptr;
    const auto [loading, first] = _loading.insert({key, type});
    if (!first) {
        error = fmt::format("{} names itself (directly or through the files it names)", key);
        return nullptr;
    }
    struct Loaded {
        std::set<std::pair<std::string, std::type_index>>& loading;
        std::set<std::pair<std::string, std::type_index>>::iterator entry;
        ~Loaded() { loading.erase(entry); }
    } loaded{_loading, loading};

    std::shared_ptr<const void> asset;
    if (type == typeid(Template)) {
        auto json = ReadJson(key, error);
        if (!json) return nullptr;
        auto t = std::make_shared<Template>();
        t->path = key;
        t->root = std::move(*json);
        // Checked now, so a broken template is reported where it is referenced.
        if (!Check(*t, error)) return nullptr;
        asset = t;
    } else if (const auto* loader = TypeRegistry::Global().FindAssetLoader(type)) {
        ReadContext ctx(key, this);
        ctx.Guard([&] {
            asset = (*loader)(file->string(), ctx);
            return asset != nullptr;
        });
        if (!asset) {
            error = ctx.failed() ? ctx.error() : key + ": cannot load";
            return nullptr;
        }
    } else if (const TypeInfo* info = TypeRegistry::Global().Find(type); info && info->makeRecord) {
        auto json = ReadJson(key, error);
        if (!json) return nullptr;
        asset = ReadRecord(key, *json, type, error);
        if (!asset) return nullptr;
    } else {
        error = fmt::format("{}: no loader for assets of type {}", key, detail::TypeNameOf(type));
        return nullptr;
    }
    _cache[{key, type}] = asset;
    return asset;
}

std::shared_ptr<const void> AssetDatabase::ReadRecord(const std::string& path, const nlohmann::json& json,
                                                      std::type_index type, std::string& error) {
    const TypeInfo* info = TypeRegistry::Global().Find(type);
    if (!info || !info->makeRecord) {
        error = fmt::format("{}: no loader for assets of type {}", path, detail::TypeNameOf(type));
        return nullptr;
    }
    ReadContext ctx(path, this);
    if (!json.is_object() || !json.contains("type") || json["type"] != info->name) {
        ReadContext::Scope scope(ctx, "type");
        ctx.Fail(fmt::format("expected \"type\": \"{}\"", info->name));
        error = ctx.error();
        return nullptr;
    }
    std::shared_ptr<void> record = info->makeRecord();
    if (!ctx.Guard([&] { return detail::ReadFields(json, record.get(), *info, ctx, {"type"}); })) {
        error = ctx.error();
        return nullptr;
    }
    return record;
}

namespace {
SceneObject* FindAmong(const std::vector<std::unique_ptr<SceneObject>>& roots, std::string_view path) {
    const std::size_t slash = path.find('/');
    const std::string_view first = path.substr(0, slash);
    for (const auto& root : roots)
        if (root->name() == first)
            return slash == std::string_view::npos ? root.get() : root->Find(path.substr(slash + 1));
    return nullptr;
}
}  // namespace

std::unique_ptr<SceneObject> AssetDatabase::Build(const Template& t, std::string& error) {
    ReadContext ctx(t.path, this);
    ObjectReader reader(ctx);
    std::vector<std::unique_ptr<SceneObject>> roots;
    ctx.Guard([&] {
        if (auto root = reader.Read(t.root)) roots.push_back(std::move(root));
        return !roots.empty();
    });
    if (roots.empty() || !ctx.ResolveReferences([&](std::string_view p) { return FindAmong(roots, p); })) {
        error = ctx.error();
        return nullptr;
    }
    return std::move(roots.front());
}

bool AssetDatabase::Check(Template& t, std::string& error) {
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
    if (!outline || !ctx.CheckReferences(find)) {
        error = ctx.error();
        return false;
    }
    t.outline = std::move(*outline);
    return true;
}

bool AssetDatabase::LoadScene(Scene& scene, std::string& error) {
    const std::string path = "scenes/" + scene.name() + ".json";
    auto json = ReadJson(path, error);
    if (!json) {
        // Only a failed read asks whether the file is there, to say "no such scene".
        std::string unresolved;
        if (auto file = Resolve(path, unresolved); file && !_reader->Exists(*file))
            error = fmt::format("no scene named '{}' (no file {})", scene.name(), file->string());
        return false;
    }
    std::vector<std::unique_ptr<SceneObject>> roots;
    if (!ReadSceneObjects(path, *json, roots, error)) return false;
    for (auto& root : roots) scene.AddRoot(std::move(root));
    return true;
}

bool AssetDatabase::ReadSceneObjects(const std::string& path, const nlohmann::json& json,
                                     std::vector<std::unique_ptr<SceneObject>>& roots, std::string& error) {
    ReadContext ctx(path, this);
    const bool read = ctx.Guard([&] {
        if (!json.is_object()) return ctx.Fail("expected an object with \"objects\"");
        for (auto it = json.begin(); it != json.end(); ++it)
            if (it.key() != "objects") {
                ReadContext::Scope scope(ctx, it.key());
                return ctx.Fail(fmt::format("unknown key '{}'", it.key()));
            }
        ReadContext::Scope scope(ctx, "objects");
        static const nlohmann::json kAbsent;
        const auto found = json.find("objects");
        const auto& objects = found != json.end() ? *found : kAbsent;
        if (!objects.is_array()) return ctx.Fail(fmt::format("expected array, got {}", detail::JsonTypeName(objects)));
        ObjectReader reader(ctx);
        for (std::size_t i = 0; i < objects.size(); ++i) {
            ReadContext::Scope item(ctx, i);
            auto root = reader.Read(objects[i]);
            if (!root) return false;
            roots.push_back(std::move(root));
        }
        return true;
    });
    if (!read || !ctx.ResolveReferences([&](std::string_view p) { return FindAmong(roots, p); })) {
        error = ctx.error();
        roots.clear();
        return false;
    }
    return true;
}

namespace {
std::unique_ptr<SceneObject> BuildOrLog(const Template& t) {
    std::string error;
    auto object = Runtime::Current().Service<AssetDatabase>().Build(t, error);
    if (!object) Log::Error(LogTag::Assets, "cannot instantiate '{}': {}", t.path, error);
    return object;
}
}  // namespace

SceneObject* Instantiate(const Template& t, Scene& scene) {
    auto object = BuildOrLog(t);
    return object ? &scene.AddRoot(std::move(object)) : nullptr;
}

SceneObject* Instantiate(const Template& t, Scene& scene, const glm::vec3& position, const glm::quat& rotation) {
    auto object = BuildOrLog(t);
    if (!object) return nullptr;
    object->transform().SetPositionAndRotation(position, rotation);
    return &scene.AddRoot(std::move(object));
}

SceneObject* Instantiate(const Template& t, SceneObject& parent) {
    auto object = BuildOrLog(t);
    return object ? &parent.AddChild(std::move(object)) : nullptr;
}

}  // namespace engine
