#pragma once
// AssetDatabase: files under the asset root: scenes (scenes/<name>.json), templates,
// data assets and text resources. A runtime service; made, it installs itself as the
// scene manager's loader, so LoadScene("Level-3") reads scenes/Level-3.json. A runtime
// that loads authored files makes it first (the app's and the tests' set-up do).
//
//   auto& assets = AssetDatabase::Of(runtime);
//   std::string error;
//   auto wolf = assets.LoadTemplate("templates/Wolf", error);
//   SceneObject* copy = Instantiate(*wolf, scene, position, rotation);
//   auto levels = assets.Load<Levels>("data/Levels", error);   // a registered record
//
// Paths are relative to the root and may omit ".json"; ".." and absolute paths are
// refused. A file that fails to read gives one message naming the file and the JSON
// path, and nothing of it is built. Every file is read through one AssetReader (a
// folder unless the set-up gives another, such as SDL's for assets inside a package).
// Loaded assets are cached until the runtime reports low memory.
#include "engine/assets/ObjectOutline.h"
#include "engine/assets/ReadContext.h"
#include "engine/platform/AssetReader.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

namespace engine {

class Runtime;
class Scene;
class SceneObject;

/// A parsed object tree that can be instantiated any number of times. One the database
/// loads was checked (every value and reference, as a build would) but is built only
/// when instantiated.
struct Template {
    std::string path;
    nlohmann::json root;     ///< one object description
    ObjectOutline outline{};  ///< what it builds, once the database has checked it
};

class AssetDatabase {
public:
    explicit AssetDatabase(Runtime& runtime);
    explicit AssetDatabase(std::filesystem::path root);
    /// The runtime's database, made (and installed as its scene loader) on first use.
    static AssetDatabase& Of(Runtime& runtime);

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
    /// The file for `relative`, or nullopt with `error` set when it would leave the root.
    std::optional<std::filesystem::path> Resolve(std::string_view relative, std::string& error) const;
    std::optional<std::string> ReadText(std::string_view relative, std::string& error) const;
    /// Parses a JSON file under the root (".json" added when missing).
    std::optional<nlohmann::json> ReadJson(std::string_view relative, std::string& error) const;

    std::shared_ptr<const Template> LoadTemplate(std::string_view path, std::string& error);
    template <class T>
    std::shared_ptr<const T> Load(std::string_view path, std::string& error) {
        return std::static_pointer_cast<const T>(LoadAsset(path, typeid(T), error));
    }
    std::shared_ptr<const void> LoadAsset(std::string_view path, std::type_index type, std::string& error);

    /// Reads scenes/<scene.name()>.json into `scene` (detached until the load completes).
    bool LoadScene(Scene& scene, std::string& error);
    /// The root objects of a scene file already parsed (`path` names it in messages),
    /// every reference bound and nothing run; false with `error`, and no roots, on a fault.
    bool ReadSceneObjects(const std::string& path, const nlohmann::json& json,
                          std::vector<std::unique_ptr<SceneObject>>& roots, std::string& error);
    /// A data record of `type` from a file already parsed; null with `error` on a fault.
    /// Load() reads the file, then this, and caches the result.
    std::shared_ptr<const void> ReadRecord(const std::string& path, const nlohmann::json& json, std::type_index type,
                                           std::string& error);
    template <class T>
    std::shared_ptr<const T> ReadRecord(const std::string& path, const nlohmann::json& json, std::string& error) {
        return std::static_pointer_cast<const T>(ReadRecord(path, json, typeid(T), error));
    }
    /// Builds a detached copy of the template, every reference bound; null on error.
    std::unique_ptr<SceneObject> Build(const Template& t, std::string& error);
    /// Reads `t` as Build would, with the same messages, and sets its outline; builds
    /// nothing, so a template costs its objects only when it is instantiated. LoadTemplate
    /// runs it on every template it reads.
    bool Check(Template& t, std::string& error);

private:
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
