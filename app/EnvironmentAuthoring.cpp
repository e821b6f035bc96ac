/*
 * Places decorations in a level scene and stores them in its JSON file. WriteDecorations keeps the
 * scene in two forms: loaded in a headless runtime, where the generators create real objects, and
 * as parsed JSON, where the "children" of each container are replaced by what Describe reads from
 * those objects. The file is written once, after every generator has succeeded, so an earlier
 * failure leaves it untouched. Generate bakes the navmesh after that.
 */
#include "app/EnvironmentAuthoring.h"

#include "app/NavMeshBaking.h"
#include "app/RunSetup.h"
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/Template.h"
#include "engine/core/Random.h"
#include "engine/core/ReadFile.h"
#include "engine/core/ReplaceFile.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/scenery/EnvironmentGenerator.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <ostream>
#include <vector>

namespace app {

using game::EnvironmentGenerator;

namespace {

using Json = nlohmann::ordered_json;  // keeps the file's key order: only the containers change

// Snaps to a multiple of `step`: 1.23456 with step 1e-4 becomes 1.2346. Adding 0.0 turns a
// negative zero into plain zero, so -0.00001 is written as 0.0 and not as -0.0.
double Rounded(float value, double step) { return std::round(static_cast<double>(value) / step) * step + 0.0; }

Json Vector(const glm::vec3& v, double step) {
    return Json::array({Rounded(v.x, step), Rounded(v.y, step), Rounded(v.z, step)});
}

// A copy the generator placed stands upright, so a yaw alone says its turn; anything
// else moved since is written as full Euler angles.
Json Rotation(const engine::Transform& t) {
    const glm::quat q = t.LocalRotation();
    const glm::vec3 up = q * glm::vec3(0.0f, 1.0f, 0.0f);
    // Turning the up axis and measuring how far its tip moves shows a tilt and ignores yaw, so a
    // copy turned only about y passes however far it is turned.
    if (glm::length(up - glm::vec3(0.0f, 1.0f, 0.0f)) < 1e-4f) {
        const glm::vec3 forward = q * glm::vec3(0.0f, 0.0f, 1.0f);
        // The angle from +z towards +x: a forward of (1, 0, 0) gives 90, and (-1, 0, 0) gives -90,
        // which the next line brings to 270 so that yaws are written from 0 up.
        float yaw = glm::degrees(std::atan2(forward.x, forward.z));
        if (yaw < 0.0f) yaw += 360.0f;
        return Vector({0.0f, yaw, 0.0f}, 1e-3);
    }
    return Vector(t.LocalEulerAngles(), 1e-3);
}

// The form in which a scene file names a template: "props/tree.json" becomes "props/tree". The
// length test leaves a bare ".json" alone, which would otherwise shrink to nothing.
std::string TemplatePath(const engine::Template& t) {
    std::string path = t.path;
    if (path.size() > 5 && path.ends_with(".json")) path.resize(path.size() - 5);
    return path;
}

// The file's description of the object at `path` ("Root/Child").
engine::Result<Json*> FindObject(Json& scene, const std::string& path) {
    // For "Root/Child" the loop looks for "Root" in "objects", then for "Child" in the "children"
    // of what it found. Each object on the way, the last included, must not be a template
    // instance. The result points into `scene`, so it is valid only while the arrays that lead to
    // it stay unchanged. A file without "objects" gets a null member here, which fails the
    // is_array test and ends as a missing object.
    Json* list = &scene["objects"];
    Json* found = nullptr;
    std::string walked;
    std::size_t start = 0;
    while (start <= path.size()) {
        const std::size_t slash = path.find('/', start);
        const std::string name = path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
        walked += (walked.empty() ? "" : "/") + name;
        found = nullptr;
        if (list && list->is_array())
            for (Json& object : *list)
                if (object.is_object() && object.value("name", "") == name) {
                    // Of siblings with the same name, the first in the file is taken.
                    found = &object;
                    break;
                }
        if (!found) return engine::Failure(fmt::format("no object '{}' in the file", walked));
        if (found->contains("template"))
            return engine::Failure(
                fmt::format("'{}' is a template instance; its children are not in the file", walked));
        if (slash == std::string::npos) break;
        // Without "children" the list is null, and the next round reports the missing name with
        // the path walked so far.
        list = found->contains("children") ? &(*found)["children"] : nullptr;
        start = slash + 1;
    }
    return found;
}

// Every child of the container as a template instance; a failure when one is not a copy.
engine::Result<Json> Describe(const EnvironmentGenerator& generator) {
    Json children = Json::array();
    const engine::SceneObject& container = generator.elementsContainer->sceneObject();
    for (std::size_t i = 0; i < container.ChildCount(); ++i) {
        const engine::SceneObject& copy = container.Child(i);
        // A copy is tied to its element by name alone: it must carry the name of the template's
        // root object. The loop does not stop at a match, so of several elements with that name
        // the last one gives the template path.
        const EnvironmentGenerator::EnvironmentElement* from = nullptr;
        for (const auto& e : generator.elements)
            if (e.go && e.go->root.value("name", "") == copy.name()) from = &e;
        if (!from)
            return engine::Failure(
                fmt::format("child '{}' of '{}' is no copy of an element", copy.name(), container.Path()));
        Json entry;
        entry["template"] = TemplatePath(*from->go);
        entry["name"] = copy.name();
        entry["position"] = Vector(copy.transform().LocalPosition(), 1e-4);
        entry["rotation"] = Rotation(copy.transform());
        children.push_back(std::move(entry));
    }
    return children;
}

int WriteDecorations(const std::string& sceneName, std::uint32_t seed, const std::filesystem::path& assetRoot,
                     std::ostream& out, std::ostream& err) {
    const auto runtime = RunSetup::MakeRuntime({.assetRoot = assetRoot, .headless = true});
    engine::Runtime& rt = *runtime;
    auto& assets = engine::AssetDatabase::Of(rt);
    const std::string relative = "scenes/" + sceneName + ".json";
    const engine::Result<std::filesystem::path> file = assets.Resolve(relative);
    if (!file) {
        err << "generate-environment: " << file.error() << '\n';
        return 1;
    }
    if (const engine::Result<> loaded = rt.scenes().LoadSceneNow(sceneName); !loaded) {
        err << "generate-environment: " << loaded.error() << '\n';
        return 1;
    }
    engine::Scene* scene = rt.scenes().GetScene(sceneName);
    std::vector<EnvironmentGenerator*> generators;
    scene->FindComponents(generators, true);
    if (generators.empty()) {
        err << "generate-environment: " << relative << ": no EnvironmentGenerator in the scene\n";
        return 1;
    }

    // The output starts from the file's own JSON and not from the loaded objects, so values that
    // loading fills in do not end up in the file.
    const engine::Result<std::string, engine::FileReadError> text = engine::ReadFile(*file);
    if (!text) {
        err << "generate-environment: " << text.error().Text() << '\n';
        return 1;
    }
    // With exceptions switched off a syntax error gives a discarded value, which the next line
    // turns into a message.
    Json json = Json::parse(*text, nullptr, false);
    if (json.is_discarded() || !json.is_object()) {
        err << "generate-environment: " << relative << ": not a JSON object\n";
        return 1;
    }

    // Seeded once for the whole loop, not for each generator: their order in `generators` is
    // therefore part of what the seed reproduces.
    engine::Random::InitState(seed);
    std::size_t placed = 0;
    for (EnvironmentGenerator* generator : generators) {
        // Clearing comes first because Describe lists every child of the container: copies from an
        // earlier run would be written again beside the new ones.
        generator->Clear();
        if (!generator->GenerateEnvironmentElements()) {
            err << "generate-environment: " << relative << ": EnvironmentGenerator '" << generator->sceneObject().Path()
                << "' cannot run (see the log)\n";
            return 1;
        }
        // The object's path in the loaded scene leads to its counterpart in the JSON. A failed
        // lookup is carried over into `children`, so the one test below covers both steps and
        // `container` can be dereferenced after it.
        const engine::Result<Json*> container = FindObject(json, generator->elementsContainer->sceneObject().Path());
        engine::Result<Json> children = container ? Describe(*generator) : engine::Failure(container.error());
        if (!children) {
            err << "generate-environment: " << relative << ": " << children.error() << '\n';
            return 1;
        }
        placed += children->size();
        (**container)["children"] = std::move(*children);
    }
    if (const engine::Result<> written = engine::ReplaceFile(*file, json.dump(1) + "\n"); !written) {
        err << "generate-environment: " << written.error() << '\n';
        return 1;
    }
    out << fmt::format("{}: {} decorations from seed {}\n", relative, placed, seed);
    return 0;
}

}  // namespace

int EnvironmentAuthoring::Generate(const std::string& sceneName, std::uint32_t seed,
                                   const std::filesystem::path& assetRoot, std::ostream& out, std::ostream& err) {
    // A non-zero code ends the step here, so the navmesh is not baked when the decorations were
    // not written.
    if (const int code = WriteDecorations(sceneName, seed, assetRoot, out, err)) return code;
    // The decorations that stand in the way are navmesh obstacles: the baked mesh follows.
    return BakeNavMesh(sceneName, assetRoot, out, err, NoWalkableSource::Skipped);
}

}  // namespace app
