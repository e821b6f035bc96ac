#pragma once
// AssetDatabase: files under the asset root: scenes (scenes/<name>.json), templates,
// data assets and text resources. A runtime service; made, it installs itself as the
// scene manager's loader, so LoadScene("Level-3") reads scenes/Level-3.json. A runtime
// that loads authored files makes it first (the app's and the tests' set-up do).
//
//   auto& assets = AssetDatabase::Of(runtime);
//   Result<std::shared_ptr<const Template>> wolf = assets.LoadTemplate("templates/Wolf");
//   if (!wolf) return Failure(wolf.error());
//   SceneObject* copy = Instantiate(**wolf, scene, position, rotation);
//   auto levels = assets.Load<Levels>("data/Levels");   // a registered record
//
// Paths are relative to the root and may omit ".json"; ".." and absolute paths are
// refused. A file that fails to read gives one message naming the file and the JSON
// path, and nothing of it is built. Every file is read through one AssetReader (a
// folder unless the set-up gives another, such as SDL's for assets inside a package).
// Loaded assets are cached until the runtime reports low memory.
#include "engine/assets/ReadContext.h"
#include "engine/core/Result.h"
#include "engine/platform/AssetReader.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json_fwd.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Runtime;
class Scene;
class SceneObject;

struct Template;  // Template.h

class AssetDatabase {
public:
    explicit AssetDatabase(Runtime& runtime);
    explicit AssetDatabase(std::filesystem::path root);
    /// The runtime's database, made (and installed as its scene loader) on first use.
    static AssetDatabase& Of(Runtime& runtime);
    /// The current runtime's database, for a caller that holds no runtime; null without one.
    static AssetDatabase* Current();

    const std::filesystem::path& root() const { return _root; }
    /// Later reads go through `reader` (not null).
    void SetReader(std::shared_ptr<const AssetReader> reader);
    const AssetReader& reader() const { return *_reader; }
    /// The reader for a service that reads assets of its own (the sprite atlas).
    const std::shared_ptr<const AssetReader>& sharedReader() const { return _reader; }
    /// What a database reads through unless told otherwise: the folder of its root.
    static std::shared_ptr<const AssetReader> DefaultReader();
    /// Forgets the loaded assets (those in use live on with their users).
    void DropCache() { _cache.clear(); }
    /// The file for `relative`; fails when it would leave the root.
    Result<std::filesystem::path> Resolve(std::string_view relative) const;
    Result<std::string> ReadText(std::string_view relative) const;
    /// Parses a JSON file under the root (".json" added when missing).
    Result<nlohmann::json> ReadJson(std::string_view relative) const;

    Result<std::shared_ptr<const Template>> LoadTemplate(std::string_view path);
    template <class T>
    Result<std::shared_ptr<const T>> Load(std::string_view path) {
        return Cast<T>(LoadAsset(path, typeid(T)));
    }
    Result<std::shared_ptr<const void>> LoadAsset(std::string_view path, std::type_index type);

    /// The file of scene `name` (scenes/<name>.json); fails, as its load would, when
    /// the reader finds no such file. Reads nothing of it.
    Result<std::filesystem::path> FindScene(std::string_view name) const;
    /// Reads scenes/<scene.name()>.json into `scene` (detached until the load completes).
    Result<> LoadScene(Scene& scene);
    using Roots = std::vector<std::unique_ptr<SceneObject>>;
    /// The root objects of a scene file already parsed (`path` names it in messages),
    /// every reference bound and nothing run; a fault gives no roots.
    Result<Roots> ReadSceneObjects(const std::string& path, const nlohmann::json& json);
    /// A data record of `type` from a file already parsed. Load() reads the file, then
    /// this, and caches the result. `warnings`, when given, receives the lines of the
    /// values the read mended (they are logged either way).
    Result<std::shared_ptr<const void>> ReadRecord(const std::string& path, const nlohmann::json& json,
                                                   std::type_index type, std::vector<std::string>* warnings = nullptr);
    template <class T>
    Result<std::shared_ptr<const T>> ReadRecord(const std::string& path, const nlohmann::json& json,
                                                std::vector<std::string>* warnings = nullptr) {
        return Cast<T>(ReadRecord(path, json, typeid(T), warnings));
    }
    /// Builds a detached copy of the template, every reference bound.
    Result<std::unique_ptr<SceneObject>> Build(const Template& t);
    /// Reads `t` as Build would, with the same messages, and sets its outline; builds
    /// nothing, so a template costs its objects only when it is instantiated. LoadTemplate
    /// runs it on every template it reads.
    Result<> Check(Template& t);

private:
    template <class T>
    static Result<std::shared_ptr<const T>> Cast(Result<std::shared_ptr<const void>> asset) {
        if (!asset) return Failure(asset.error());
        return std::static_pointer_cast<const T>(std::move(*asset));
    }

    std::filesystem::path _root;
    std::shared_ptr<const AssetReader> _reader;
    std::map<std::pair<std::string, std::type_index>, std::shared_ptr<const void>> _cache;
    /// Files being loaded: one that names itself, directly or through others, fails.
    std::set<std::pair<std::string, std::type_index>> _loading;
};

/// Copies the template into `scene` (as a root) or under `parent`, at a world pose.
SceneObject* Instantiate(const Template& t, Scene& scene);
SceneObject* Instantiate(const Template& t, Scene& scene, const glm::vec3& position, const glm::quat& rotation);
SceneObject* Instantiate(const Template& t, SceneObject& parent);

}  // namespace engine
