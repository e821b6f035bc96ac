/*
 * Checks how scenes, templates and data assets are read from JSON: values, references and nested
 * templates must arrive in the objects, and a broken file must give one message with file and JSON
 * path and leave nothing behind. Register() describes a few small types to the global TypeRegistry
 * and has to run before a file naming them is read. Fixture does this, then writes a roster and a
 * wolf template to a temporary root, to which the tests add their own files. Further tests serve
 * files from memory, drop the cache, compare a template's load with its build, and let templates
 * name each other.
 */
#include "engine/assets/AssetDatabase.h"
#include "engine/assets/ObjectReader.h"
#include "engine/assets/Template.h"
#include "engine/assets/TypeRegistry.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/SpriteAtlas.h"
#include "tests/support/FailureText.h"
#include "tests/support/TestRuntime.h"

#include <gtest/gtest.h>

#include <fstream>
#include <map>

using namespace engine;
using namespace engine::testing;

namespace {

// The numbers are part of the file format: a file may write "Fox" or 1 for the same value.
enum class Kind { Wolf = 0, Fox = 1 };

// A value whose reader trusts the JSON blindly, as a careless codec would: the library
// throws, and the load must still fail with one message where it happened.
struct Loose {
    std::string text;
};

}  // namespace

namespace engine {
// The unnamed namespace is closed around this because a specialization has to be declared in a
// namespace that encloses the primary template. It must also come before Register(), which is the
// first code to need it.
template <>
struct FieldCodec<Loose> {
    static bool Read(const nlohmann::json& j, Loose& value, ReadContext&) {
        // at() throws when the key is missing and get() when the value is no string. For {"text":
        // 4} the library's type_error has to come out as an ordinary load failure at the path of
        // the `loose` field.
        value.text = j.at("text").get<std::string>();
        return true;
    }
};
}  // namespace engine

namespace {

// A file need not write both fields: the sound template further down gives a spawn with a kind
// alone.
struct Spawn {
    Kind kind = Kind::Wolf;
    int count = 0;
};

// A data asset. Its file has to say "type": "Roster"; naming any other file where a Roster is
// wanted fails the load.
struct Roster {
    std::vector<Spawn> spawns;
    std::string title;
};

// Carries a field for each kind of value the tests need read: numbers, text, vectors, references,
// lists, assets and a codec that throws.
class Mover : public ComponentOf<Mover> {
public:
    float speed = 0.0f;
    // An int, so 1.5 and numbers outside its range must be refused, not rounded or wrapped.
    int lives = 0;
    bool flag = false;
    std::string label;
    glm::vec3 offset{0.0f};
    glm::vec4 colour{0.0f};
    // Written in a file as an object's path. The named object must have the component of the Ref's
    // type: every object will do here, while `buddy` needs one with a Mover.
    Ref<Transform> target;
    Ref<Mover> buddy;
    std::vector<Spawn> spawns;
    std::shared_ptr<const Roster> roster;
    std::shared_ptr<const Template> prefab;
    Loose loose;
    // Counts OnCreate calls, to show that the hook runs once per object. It is not registered, so
    // no file can set it.
    int created = 0;
    void OnCreate() override { ++created; }
};

// A Mover look-ups of Mover find.
class Leader : public ComponentOf<Leader, Mover> {};

// A value checked as a whole once its fields are read.
class Sized : public ComponentOf<Sized> {
public:
    // Zero is allowed and negative sizes are not; Register() attaches that check.
    float size = 1.0f;
};

// Counts its constructions: whether a template's objects were built.
class Counted : public ComponentOf<Counted> {
public:
    // Shared by all instances and kept from one test to the next, so a test must set it to 0
    // before it counts.
    static inline int made = 0;
    // Counts in the constructor and not in OnCreate, so an object that is built but never put in a
    // scene would show up too.
    Counted() { ++made; }
};

// Runs again for every Fixture on the same global registry, so registering a type a second time
// has to be accepted.
void Register() {
    auto& r = TypeRegistry::Global();
    r.Component<Leader>("Leader");
    // An empty FieldCheck means the value is good. The name in a FieldFault is added to the
    // component's path, so "size" is reported as /components/0/size.
    r.Component<Sized>("Sized").Field("size", &Sized::size).Validate([](const Sized& c) -> FieldCheck {
        if (c.size >= 0.0f) return {};
        return Failure(FieldFault{"size", "must not be negative"});
    });
    r.Component<Counted>("Counted");
    // The name given here appears in errors, as in "'Cow' is not a value of Kind".
    r.Enum<Kind>("Kind", {{"Wolf", Kind::Wolf}, {"Fox", Kind::Fox}});
    r.Struct<Spawn>("Spawn").Field("kind", &Spawn::kind).Field("count", &Spawn::count);
    r.Struct<Roster>("Roster").Field("spawns", &Roster::spawns).Field("title", &Roster::title);
    // These strings are the keys a file may use; any other key, such as "sped", is reported as an
    // unknown field.
    r.Component<Mover>("Mover")
        .Field("speed", &Mover::speed)
        .Field("lives", &Mover::lives)
        .Field("flag", &Mover::flag)
        .Field("label", &Mover::label)
        .Field("offset", &Mover::offset)
        .Field("colour", &Mover::colour)
        .Field("target", &Mover::target)
        .Field("buddy", &Mover::buddy)
        .Field("spawns", &Mover::spawns)
        .Field("roster", &Mover::roster)
        .Field("prefab", &Mover::prefab)
        .Field("loose", &Mover::loose);
}

// A runtime over an asset root of the test's own, filled with the files it writes.
struct Fixture {
    // Declared before rt, which takes its path, and so removed only after the runtime is gone.
    TempDir root;
    TestRuntime rt{{.assetRoot = root.path()}};
    Fixture() {
        Register();
        // The runtime exists already when these files are written. Files are read at load time, so
        // a test can add more until it loads them.
        Write("data/Roster.json", R"({"type": "Roster", "title": "ten", "spawns": [{"kind": "Fox", "count": 3}]})");
        // Tests below rely on these values: the Enemy tag, the speed of 3.5 and the child Jaw.
        Write("templates/Wolf.json",
              R"({"name": "Wolf", "tag": "Enemy", "components": [{"type": "Mover", "speed": 3.5}],
                                        "children": [{"name": "Jaw"}]})");
    }
    void Write(const std::string& relative, const std::string& text) {
        const auto path = root.path() / relative;
        std::filesystem::create_directories(path.parent_path());
        // The stream is a temporary that closes at the end of the statement, so the text is on
        // disk before a load can ask for it.
        std::ofstream(path) << text;
    }
    // For scenes that must not load. A load that succeeds marks the test as failed but does not
    // stop it.
    std::string LoadError(const std::string& scene) {
        const Result<> loaded = rt.scenes().LoadSceneNow(scene);
        EXPECT_FALSE(loaded);
        return FailureText(loaded);
    }
};

}  // namespace

TEST(Assets, SceneSetsFieldsReferencesAssetsAndTemplates) {
    Fixture f;
    // Sheep names Pack/Leader, which comes after it in the file, so references can be resolved
    // only once all objects of the file are known.
    f.Write("scenes/Arena.json", R"({"objects": [
        {"name": "Marker", "position": [1, 0, 2]},
        {"name": "Sheep", "tag": "Player", "rotation": [0, 90, 0], "components": [{"type": "Mover",
            "speed": 2.5, "lives": 10, "flag": true, "label": "Овца", "offset": [1, 2, 3], "colour": "#ff800080",
            "target": "Marker", "buddy": "Pack/Leader", "spawns": [{"kind": 1, "count": 2}],
            "roster": "data/Roster", "prefab": "templates/Wolf"}]},
        {"name": "Pack", "children": [{"template": "templates/Wolf", "name": "Leader", "position": [5, 0, 5],
                                       "components": [{"type": "Mover", "lives": 3, "target": "Marker"}]}]},
        {"name": "Idle", "components": [{"type": "Mover", "enabled": false}]}
    ]})");
    ScopedLogCapture log;
    ASSERT_TRUE(f.rt.scenes().LoadSceneNow("Arena")) << (log.Lines().empty() ? "" : log.Lines()[0].text);
    Scene& scene = *f.rt.scenes().GetScene("Arena");
    Mover* sheep = scene.Find("Sheep")->GetComponent<Mover>();
    ASSERT_NE(sheep, nullptr);
    EXPECT_EQ(sheep->speed, 2.5f);
    EXPECT_EQ(sheep->lives, 10);
    EXPECT_TRUE(sheep->flag);
    EXPECT_EQ(sheep->label, "Овца");
    EXPECT_EQ(sheep->offset, glm::vec3(1, 2, 3));
    // The second pair of digits is green: 80 in hexadecimal is 128, so the channel is 128/255,
    // about 0.502.
    EXPECT_NEAR(sheep->colour.g, 128.0f / 255.0f, 1e-6f);
    EXPECT_EQ(sheep->target.Get(), &scene.Find("Marker")->transform());
    EXPECT_EQ(sheep->buddy.Get(), scene.Find("Pack/Leader")->GetComponent<Mover>());
    EXPECT_EQ(sheep->buddy->speed, 3.5f);  // from the template
    EXPECT_EQ(sheep->buddy->lives, 3);     // overridden by the instance
    // An override written in the scene resolves its path among the scene's objects, so a
    // template's instance can point at Marker outside it.
    EXPECT_EQ(sheep->buddy->target.Get(), &scene.Find("Marker")->transform());
    EXPECT_FALSE(scene.Find("Idle")->GetComponent<Mover>()->enabled());
    // The instance writes a name and a position but no tag, so Leader replaces the name Wolf while
    // the tag comes from the template.
    EXPECT_EQ(scene.Find("Pack/Leader")->tag(), "Enemy");
    EXPECT_EQ(scene.Find("Pack/Leader")->transform().Position(), glm::vec3(5, 0, 5));
    ASSERT_EQ(sheep->spawns.size(), 1u);
    // The file gives the kind as the number 1.
    EXPECT_EQ(sheep->spawns[0].kind, Kind::Fox);
    ASSERT_TRUE(sheep->roster);
    EXPECT_EQ(sheep->roster->spawns[0].count, 3);
    EXPECT_EQ(sheep->created, 1);

    // The template instantiates any number of times.
    SceneObject* a = Instantiate(*sheep->prefab, scene, {1, 0, 1}, glm::quat(1, 0, 0, 0));
    SceneObject* b = Instantiate(*sheep->prefab, scene);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    // Each copy gets an OnCreate call of its own.
    EXPECT_EQ(a->GetComponent<Mover>()->created, 1);
    EXPECT_NE(a->Find("Jaw"), nullptr);
}

TEST(Assets, BrokenFilesFailWithOneMessageNamingFileAndPath) {
    struct Case {
        const char* scene;
        const char* text;
        const char* message;
    };
    // Numbers fail at different stages. 1e400 does not fit a double, so the parser gives up and
    // the message says broken JSON. -1e300 is a valid double but too large for a float field, and
    // 18446744073709551615, which is 2^64 - 1, exceeds even a signed 64-bit integer; both of these
    // are refused with a message of their own. WrongDataType expects the name of the asset file,
    // since the fault lies there and not in the scene.
    const Case cases[] = {
        {"BrokenJson", R"({"objects": [ {"name": )", "scenes/BrokenJson.json: /objects/0/name: broken JSON at byte"},
        {"Overflow", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "speed": 1e400}]}]})",
         "scenes/Overflow.json: /objects/0/components/0/speed: broken JSON at byte"},
        {"BeyondFloat", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "speed": -1e300}]}]})",
         "scenes/BeyondFloat.json: /objects/0/components/0/speed: -1e+300 is beyond the range of a 32-bit float"},
        {"BeyondInt64",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "lives": 18446744073709551615}]}]})",
         "scenes/BeyondInt64.json: /objects/0/components/0/lives: integer out of range"},
        {"NotAnObject", R"([{"name": "A"}])", "scenes/NotAnObject.json: /: expected an object"},
        {"LibraryError", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "loose": {"text": 4}}]}]})",
         "scenes/LibraryError.json: /objects/0/components/0/loose: [json.exception.type_error"},
        {"UnknownType", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})",
         "scenes/UnknownType.json: /objects/0/components/0/type: unknown component type 'Nope'"},
        {"UnknownField", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "sped": 1}]}]})",
         "scenes/UnknownField.json: /objects/0/components/0/sped: unknown field 'sped' of Mover"},
        {"WrongType", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "speed": "fast"}]}]})",
         "scenes/WrongType.json: /objects/0/components/0/speed: expected number, got string"},
        {"BadEnum", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "spawns": [{"kind": "Cow"}]}]}]})",
         "scenes/BadEnum.json: /objects/0/components/0/spawns/0/kind: 'Cow' is not a value of Kind"},
        {"MissingRef", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "target": "Nowhere"}]}]})",
         "scenes/MissingRef.json: /objects/0/components/0/target: no object 'Nowhere' in this file"},
        {"RefWithoutComponent",
         R"({"objects": [{"name": "B"}, {"name": "A", "components": [{"type": "Mover", "buddy": "B"}]}]})",
         "scenes/RefWithoutComponent.json: /objects/1/components/0/buddy: object 'B' has no Mover"},
        {"LeavesRoot",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "roster": "../../etc/passwd"}]}]})",
         "may not leave the asset root ('..')"},
        {"AbsolutePath", R"({"objects": [{"name": "A", "components": [{"type": "Mover", "roster": "/etc/passwd"}]}]})",
         "must be relative to the asset root"},
        {"WrongDataType",
         R"({"objects": [{"name": "A", "components": [{"type": "Mover", "roster": "templates/Wolf"}]}]})",
         R"(templates/Wolf.json: /type: expected "type": "Roster")"},
        {"NoName", R"({"objects": [{"tag": "x"}]})", "scenes/NoName.json: /objects/0/name: every object needs a name"},
        {"OverrideMissing", R"({"objects": [{"template": "templates/Wolf", "components": [{"type": "Nope"}]}]})",
         "scenes/OverrideMissing.json: /objects/0/components/0/type: the template's root has no Nope to override"},
        {"BadVector", R"({"objects": [{"name": "A", "position": [1, 2]}]})",
         "scenes/BadVector.json: /objects/0/position: expected array of 3 numbers"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        // A new root and runtime for each case, so the scene count below speaks of this load
        // alone.
        Fixture f;
        f.Write(std::string("scenes/") + c.scene + ".json", c.text);
        ScopedLogCapture log;
        const std::string error = f.LoadError(c.scene);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // A scene that failed to load must not remain behind, not even empty.
        EXPECT_EQ(f.rt.scenes().SceneCount(), 0u);
    }
}

// An object with `depth` levels of children below it, the deepest named "Leaf".
std::string NestedObject(int depth) {
    // Depth 1 gives {"name": "N", "children": [{"name": "Leaf"}]}, so the chain holds depth + 1
    // objects. Loops build it, since recursion 20,000 deep would strain the test's own stack.
    std::string text;
    for (int level = 0; level < depth; ++level) text += R"({"name": "N", "children": [)";
    text += R"({"name": "Leaf"})";
    for (int level = 0; level < depth; ++level) text += "]}";
    return text;
}

// Reading and destroying a graph follow it down the stack: past the limit (here 20,000
// deep, as a damaged or hostile file may be) the load fails, up to it the graph is built.
TEST(Assets, ObjectsNestedPastTheLimitAreRefused) {
    // Templates and scenes are loaded by different calls, so both have to be held to the same
    // limit.
    for (const bool templateFile : {false, true}) {
        SCOPED_TRACE(templateFile ? "template" : "scene");
        // The first depth is the largest that fits. With the 64 levels named in the message, 63
        // wrappers and the leaf make exactly 64 objects; one more would be refused.
        for (const int depth : {ObjectReader::kMaxDepth - 1, 20000}) {
            Fixture f;
            auto& assets = AssetDatabase::Of(f.rt.runtime());
            std::string error;
            bool loaded = false;
            if (templateFile) {
                f.Write("templates/Deep.json", NestedObject(depth));
                const auto read = assets.LoadTemplate("templates/Deep");
                loaded = read.ok();
                error = FailureText(read);
            } else {
                f.Write("scenes/Deep.json", R"({"objects": [)" + NestedObject(depth) + "]}");
                ScopedLogCapture log;
                const Result<> read = f.rt.scenes().LoadSceneNow("Deep");
                loaded = read.ok();
                error = FailureText(read);
            }
            const bool fits = depth < ObjectReader::kMaxDepth;
            EXPECT_EQ(loaded, fits) << depth << ": " << error;
            if (!fits) {
                EXPECT_NE(error.find("objects nest deeper than 64 levels"), std::string::npos) << error;
            }
        }
    }
}

TEST(Assets, TemplatesAndDataAssetsFailLikeScenesOnAnyJsonError) {
    struct Case {
        const char* file;
        const char* text;
        const char* message;
    };
    // The path leads down to the element: 1e400 is the second number of "position", hence
    // /position/1. The count 2147483648 is one more than a 32-bit int can hold, so it must fail
    // instead of wrapping to a negative number.
    const Case cases[] = {
        {"templates/Big", R"({"name": "Big", "position": [0, 1e400, 0]})",
         "templates/Big.json: /position/1: broken JSON at byte"},
        {"data/Big", R"({"type": "Roster", "spawns": [{"kind": "Fox", "count": 1e400}]})",
         "data/Big.json: /spawns/0/count: broken JSON at byte"},
        {"data/Loose", R"({"type": "Roster", "spawns": [{"kind": "Fox", "count": 2147483648}]})",
         "data/Loose.json: /spawns/0/count: integer out of range"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        Fixture f;
        f.Write(std::string(c.file) + ".json", c.text);
        auto& assets = AssetDatabase::Of(f.rt.runtime());
        bool loaded = false;
        std::string error;
        // The folder in the name picks the call: templates have their own loader, and the other
        // files are read as a Roster.
        if (std::string_view(c.file).starts_with("templates/")) {
            const auto t = assets.LoadTemplate(c.file);
            loaded = t.ok();
            error = FailureText(t);
        } else {
            const auto roster = assets.Load<Roster>(c.file);
            loaded = roster.ok();
            error = FailureText(roster);
        }
        EXPECT_FALSE(loaded);
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
}

TEST(Assets, FailedLoadBuildsNothingAndCreatesNothing) {
    Fixture f;
    // The first object is fine; the second breaks: nothing of the file may survive.
    f.Write("scenes/Half.json", R"({"objects": [{"name": "Good", "components": [{"type": "Mover"}]},
                                                {"name": "Bad", "components": [{"type": "Mover", "lives": 1.5}]}]})");
    ScopedLogCapture log;
    // The message does not matter here; the call still checks that the load fails, because 1.5 is
    // no integer.
    f.LoadError("Half");
    std::vector<Mover*> movers;
    f.rt.scenes().FindComponents<Mover>(movers, true);
    // Good reads without fault and comes first, so a Mover found here would mean that objects were
    // created before the whole file had been checked.
    EXPECT_TRUE(movers.empty());
}

// A scene looked for before anything loads fails as its load would, with the same message.
TEST(Assets, FindSceneGivesTheFileElseTheFailureItsLoadGives) {
    Fixture f;
    f.Write("scenes/Arena.json", R"({"objects": []})");
    const AssetDatabase& assets = AssetDatabase::Of(f.rt.runtime());
    const Result<std::filesystem::path> found = assets.FindScene("Arena");
    ASSERT_TRUE(found) << found.error();
    EXPECT_EQ(*found, f.root.path() / "scenes/Arena.json");
    ScopedLogCapture log;
    // The first name has no file; the second would step up out of the scenes folder.
    for (const char* name : {"Missing", "../Arena"}) {
        SCOPED_TRACE(name);
        const Result<std::filesystem::path> missing = assets.FindScene(name);
        ASSERT_FALSE(missing);
        // Compares the whole text, so the lookup and the load cannot drift apart in wording.
        EXPECT_EQ(missing.error(), f.LoadError(name));
    }
}

TEST(Assets, TextResourcesStayInsideTheRoot) {
    Fixture f;
    f.Write("Localization/ru.json", "{}");
    auto& assets = AssetDatabase::Of(f.rt.runtime());
    // Text resources are named with their extension, unlike scenes, templates and data assets.
    const Result<std::string> inside = assets.ReadText("Localization/ru.json");
    ASSERT_TRUE(inside) << inside.error();
    EXPECT_EQ(*inside, "{}");
    // Goes down one folder and up two, which ends above the root. The ".." has to be refused even
    // though the path starts inside.
    const Result<std::string> outside = assets.ReadText("Localization/../../secret");
    EXPECT_FALSE(outside);
    EXPECT_NE(FailureText(outside).find(".."), std::string::npos);
    const Result<std::string> missing = assets.ReadText("missing.txt");
    EXPECT_FALSE(missing);
    EXPECT_NE(FailureText(missing).find("missing.txt"), std::string::npos);
}

namespace {

// Files served from memory, as from inside a package: nothing of it is on disk.
class PackageReader : public AssetReader {
public:
    // Keyed by the full path, root included, since that is what the database asks the reader for.
    std::map<std::filesystem::path, std::string> files;
    // Mutable because Read is const. A request is recorded before the lookup, so reads that fail
    // are listed as well.
    mutable std::vector<std::filesystem::path> read;
    Result<std::string> Read(const std::filesystem::path& file) const override {
        read.push_back(file);
        auto it = files.find(file);
        if (it != files.end()) return it->second;
        return Failure(file.string() + ": not in the package");
    }
    // Leaves no entry in `read`, so checking whether a file exists does not change the counts
    // below.
    bool Exists(const std::filesystem::path& file) const override { return files.contains(file); }
};

}  // namespace

// Scenes, the templates and data they name, text resources and the sprite atlas all
// come through the database's reader.
TEST(Assets, EveryReadGoesThroughTheDatabasesReader) {
    // No Fixture here, as that would write its files to a real directory.
    Register();
    // No such folder is expected on disk, so a read that went past the reader would find nothing
    // and fail the test.
    const std::filesystem::path root = "/package-that-is-not-on-disk/assets";
    TestRuntime rt({.assetRoot = root});
    // The test keeps its own share of the reader, to add files and look at the record after the
    // database has taken it.
    auto package = std::make_shared<PackageReader>();
    package->files[root / "scenes/Arena.json"] =
        R"({"objects": [{"name": "Sheep", "components": [{"type": "Mover", "roster": "data/Roster", "prefab": "templates/Wolf"}]}]})";
    package->files[root / "data/Roster.json"] = R"({"type": "Roster", "title": "ten", "spawns": []})";
    package->files[root / "templates/Wolf.json"] =
        R"({"name": "Wolf", "components": [{"type": "Mover", "speed": 3.5}]})";
    package->files[root / "Localization/ru.json"] = "{}";
    auto& assets = AssetDatabase::Of(rt.runtime());
    // Has to be set before the first load, which would otherwise look on disk.
    assets.SetReader(package);

    const Result<> loaded = rt.scenes().LoadSceneNow("Arena");
    ASSERT_TRUE(loaded) << loaded.error();
    const Mover* sheep = rt.scenes().GetScene("Arena")->Find("Sheep")->GetComponent<Mover>();
    ASSERT_TRUE(sheep->roster && sheep->prefab);
    EXPECT_EQ(sheep->roster->title, "ten");
    const Result<std::string> text = assets.ReadText("Localization/ru.json");
    ASSERT_TRUE(text) << text.error();
    EXPECT_EQ(*text, "{}");
    // The scene, the roster, the template and the text: one read for each file.
    EXPECT_EQ(package->read.size(), 4u);
    // Services that read assets of their own take the database's reader.
    package->files[root / "sprites/atlas.json"] = R"({"sprites": {}})";
    // The first access reads the atlas at once, so its file has to be in the package by now.
    SpriteAtlas::Of(rt.runtime());
    ASSERT_EQ(package->read.size(), 5u);
    EXPECT_EQ(package->read.back(), root / "sprites/atlas.json");

    // A missing scene must be reported in the usual words, also when the files come from another
    // reader.
    const Result<> missing = rt.scenes().LoadSceneNow("Missing");
    EXPECT_FALSE(missing);
    EXPECT_NE(FailureText(missing).find("no scene named 'Missing'"), std::string::npos) << FailureText(missing);
}

// Low memory drops the loaded assets; the next load reads the file again.
TEST(Assets, LowMemoryDropsTheCache) {
    Fixture f;
    auto& assets = AssetDatabase::Of(f.rt.runtime());
    const auto first = assets.LoadTemplate("templates/Wolf");
    ASSERT_TRUE(first) << first.error();
    // Compares pointers: a second load gives the same Template object, not an equal one.
    EXPECT_EQ(*assets.LoadTemplate("templates/Wolf"), *first) << "cached";
    f.rt.runtime().NotifyLowMemory();
    const auto again = assets.LoadTemplate("templates/Wolf");
    ASSERT_TRUE(again) << again.error();
    // `first` still holds the old template, so its memory cannot be reused and a different address
    // proves a new object.
    EXPECT_NE(*again, *first);
    // The file has not changed, so both templates must hold equal content.
    EXPECT_EQ((*first)->root, (*again)->root);
}

// A template is checked when it loads, with the message its build would give, and its
// objects are built only when it is instantiated.
TEST(Assets, TemplateLoadChecksWhatItsBuildWouldWithTheSameMessage) {
    struct Case {
        const char* name;
        const char* text;
        const char* message;  ///< empty: the template is sound
    };
    // Paths in a template begin with its root's name: T/Jaw is found, while a bare Jaw is not,
    // though the child exists. They may reach into a nested instance, as T/Cub/Jaw does, where Jaw
    // comes from the wolf template. A Mover reference also accepts Pup, which has only a Leader.
    // The size check applies to overrides too: Box is sound with 3, and -1 written over it must
    // fail at the line that overrides it.
    const Case cases[] = {
        {"Sound", R"({"name": "T", "components": [{"type": "Mover", "target": "T/Jaw", "buddy": "T/Pup",
                     "spawns": [{"kind": "Fox"}]}, {"type": "Sized", "size": 2}],
                     "children": [{"name": "Jaw"}, {"name": "Pup", "components": [{"type": "Leader"}]}]})",
         ""},
        {"IntoAnInstance", R"({"name": "T", "components": [{"type": "Mover", "buddy": "T/Cub", "target": "T/Cub/Jaw"}],
                              "children": [{"template": "templates/Wolf", "name": "Cub",
                                            "components": [{"type": "Mover", "target": "T"}]}]})",
         ""},
        {"OverrideInRange",
         R"({"name": "T", "children": [{"template": "templates/Box", "components": [{"type": "Sized", "size": 0}]}]})",
         ""},
        {"UnknownType", R"({"name": "T", "components": [{"type": "Nope"}]})",
         "templates/T.json: /components/0/type: unknown component type 'Nope'"},
        {"UnknownField", R"({"name": "T", "components": [{"type": "Mover", "sped": 1}]})",
         "templates/T.json: /components/0/sped: unknown field 'sped' of Mover"},
        {"WrongType", R"({"name": "T", "children": [{"name": "C", "components": [{"type": "Mover", "lives": 1.5}]}]})",
         "templates/T.json: /children/0/components/0/lives: expected integer, got number"},
        {"BadEnum", R"({"name": "T", "components": [{"type": "Mover", "spawns": [{"kind": "Cow"}]}]})",
         "templates/T.json: /components/0/spawns/0/kind: 'Cow' is not a value of Kind"},
        {"MissingRef", R"({"name": "T", "components": [{"type": "Mover", "target": "T/Nowhere"}]})",
         "templates/T.json: /components/0/target: no object 'T/Nowhere' in this file"},
        {"OtherRoot",
         R"({"name": "T", "components": [{"type": "Mover", "target": "Jaw"}], "children": [{"name": "Jaw"}]})",
         "templates/T.json: /components/0/target: no object 'Jaw' in this file"},
        {"RefWithoutComponent", R"({"name": "T", "components": [{"type": "Mover", "buddy": "T/Jaw/"}],
                                   "children": [{"name": "Jaw", "components": [{"type": "Sized"}]}]})",
         "templates/T.json: /components/0/buddy: object 'T/Jaw' has no Mover"},
        {"WholeValue", R"({"name": "T", "components": [{"type": "Sized", "size": -1}]})",
         "templates/T.json: /components/0/size: must not be negative"},
        {"WholeValueOverridden",
         R"({"name": "T", "children": [{"template": "templates/Box", "components": [{"type": "Sized", "size": -1}]}]})",
         "templates/T.json: /children/0/components/0/size: must not be negative"},
        {"OverrideMissing",
         R"({"name": "T", "children": [{"template": "templates/Wolf", "components": [{"type": "Sized"}]}]})",
         "templates/T.json: /children/0/components/0/type: the template's root has no Sized to override"},
        {"BrokenInstance", R"({"name": "T", "children": [{"template": "templates/Missing"}]})",
         "templates/T.json: /children/0/template: cannot instantiate 'templates/Missing'"},
        {"NoName", R"({"name": "T", "children": [{"tag": "x"}]})",
         "templates/T.json: /children/0/name: every object needs a name"},
        {"BadVector", R"({"name": "T", "scale": [1, 2]})", "templates/T.json: /scale: expected array of 3 numbers"},
        {"BadEnabled", R"({"name": "T", "components": [{"type": "Mover", "enabled": 0}]})",
         "templates/T.json: /components/0/enabled: expected boolean, got integer"},
        {"LibraryError", R"({"name": "T", "components": [{"type": "Mover", "loose": {"text": 4}}]})",
         "templates/T.json: /components/0/loose: [json.exception.type_error"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Fixture f;
        // Sound in itself, so a case that uses Box can fail only through its own override.
        f.Write("templates/Box.json", R"({"name": "Box", "components": [{"type": "Sized", "size": 3}]})");
        f.Write("templates/T.json", c.text);
        auto& assets = AssetDatabase::Of(f.rt.runtime());
        // The load checks the template without building its objects; every reference and override
        // has to be judged from the JSON.
        const auto loaded = assets.LoadTemplate("templates/T");
        // Made by hand from the same text and file name, so the build runs even where the load has
        // refused the template. parse() throws on malformed text, so each case must be valid JSON.
        const auto copy = assets.Build(Template{"templates/T.json", nlohmann::json::parse(c.text)});
        const std::string checked = FailureText(loaded), built = FailureText(copy);
        // Full equality is the point of the test: whoever changes a check on one side must change
        // it on the other. The fragment below only makes sure that both give the expected reason.
        EXPECT_EQ(checked, built);
        EXPECT_EQ(loaded.ok(), copy.ok());
        // An empty string begins with its terminating zero, so this is false for the sound cases.
        if (*c.message) EXPECT_NE(checked.find(c.message), std::string::npos) << checked;
        else
            EXPECT_TRUE(loaded && copy) << checked;
    }
}

TEST(Assets, TemplateObjectsAreBuiltWhenInstantiatedNotWhenLoaded) {
    Fixture f;
    f.Write("templates/Counted.json", R"({"name": "Counted", "components": [{"type": "Counted"}],
                                          "children": [{"name": "Part", "components": [{"type": "Counted"}]}]})");
    // The template is only the value of a field here. Listed as an object with "template", it
    // would be instantiated along with the scene.
    f.Write("scenes/Arena.json",
            R"({"objects": [{"name": "A", "components": [{"type": "Mover", "prefab": "templates/Counted"}]}]})");
    // The counter is static and may hold constructions from earlier tests.
    Counted::made = 0;
    ASSERT_TRUE(f.rt.scenes().LoadSceneNow("Arena"));
    // The scene and the template it names are loaded, yet none of the template's components has
    // been constructed.
    EXPECT_EQ(Counted::made, 0);
    const Mover* a = f.rt.scenes().GetScene("Arena")->Find("A")->GetComponent<Mover>();
    ASSERT_TRUE(a->prefab);
    ASSERT_TRUE(Instantiate(*a->prefab, *f.rt.scenes().GetScene("Arena")));
    // One for the root and one for its child Part.
    EXPECT_EQ(Counted::made, 2);
}

TEST(Assets, ATemplateThatNamesItselfFailsTheLoad) {
    Fixture f;
    // Each file is well formed alone; only following Loop to Ring and back shows the circle. The
    // load has to notice a name that is already being followed, or it would never end.
    f.Write("templates/Loop.json", R"({"name": "Loop", "children": [{"template": "templates/Ring"}]})");
    f.Write("templates/Ring.json", R"({"name": "Ring", "children": [{"template": "templates/Loop"}]})");
    f.Write("scenes/Arena.json", R"({"objects": [{"template": "templates/Loop"}]})");
    ScopedLogCapture log;
    const std::string error = f.LoadError("Arena");
    // The message starts at the place in the scene that began the chain and, as checked next, also
    // names the template that closed it, although Loop reaches itself only through Ring.
    EXPECT_NE(error.find("scenes/Arena.json: /objects/0/template: cannot instantiate 'templates/Loop'"),
              std::string::npos)
        << error;
    EXPECT_NE(error.find("templates/Loop.json names itself"), std::string::npos) << error;
}
