#pragma once
// ReadContext: state of one file being read: where in the JSON we are (for messages
// that name the file and the JSON path), the first error, and the references to
// objects of the same file, bound once the whole file has been built. A context made
// to check a file (a template, whose objects are built only when it is instantiated)
// tests those references against the file's outline instead.
#include "engine/core/Result.h"

#include <nlohmann/json_fwd.hpp>

#include <exception>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetDatabase;
class SceneObject;
struct ObjectOutline;

class ReadContext {
public:
    enum class Purpose { Build, Check };
    ReadContext(std::string file, AssetDatabase* assets, Purpose purpose = Purpose::Build)
        : _file(std::move(file)), _assets(assets), _purpose(purpose) {}

    const std::string& file() const { return _file; }
    AssetDatabase* assets() const { return _assets; }
    /// True while a file is only checked: values are read into scratch, nothing is built.
    bool checking() const { return _purpose == Purpose::Check; }

    /// Enters a JSON member or index for the lifetime of the scope.
    class Scope {
    public:
        Scope(ReadContext& ctx, std::string_view segment) : _ctx(ctx) { _ctx._path.emplace_back(segment); }
        Scope(ReadContext& ctx, std::size_t index) : Scope(ctx, std::to_string(index)) {}
        ~Scope() {
            // Leaving by an exception: the innermost scope knows where it was thrown.
            if (std::uncaught_exceptions() > _ctx._uncaughtOutside && _ctx._thrownAt.empty())
                _ctx._thrownAt = _ctx.Where();
            _ctx._path.pop_back();
        }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& _ctx;
    };

    /// The JSON in the file at `path` (this context's file on disk); nullopt after a Fail
    /// naming the JSON pointer and byte where it broke, or that it cannot be read.
    std::optional<nlohmann::json> ParseFile(const std::string& path);

    /// JSON pointer of the current position, "/objects/2/components/0/speed".
    std::string Where() const;
    /// Records "<file>: <where>: <message>" (the first error wins) and returns false.
    bool Fail(std::string_view message);
    bool failed() const { return !_error.empty(); }
    /// Logs "<file>: <where>: <message>" as a warning and keeps it: the file reads on.
    void Warn(std::string_view message);
    /// Every warning of this file, in the order made.
    const std::vector<std::string>& warnings() const { return _warnings; }
    /// Runs `read` (which returns false after a Fail); an exception of the JSON library
    /// inside it fails the file at the JSON pointer where it was thrown.
    bool Guard(const std::function<bool()>& read);
    const std::string& error() const { return _error; }

    /// Binds a reference to the object it names; a failure says what the object lacks.
    using Binder = std::function<Result<>(SceneObject& target)>;
    /// How a check tests the object a reference names; `targetPath` is its path as
    /// SceneObject::Path() would give it on a built copy.
    using OutlineCheck = std::function<Result<>(const ObjectOutline& target, const std::string& targetPath)>;
    /// The reference to `path` at the current position: `bind` runs once the file is
    /// built, `check` instead when the file is only checked. Both fail the same way.
    void DeferReference(std::string path, OutlineCheck check, Binder bind);
    /// Binds every deferred reference through `find`; false (with the error) on the first miss.
    bool ResolveReferences(const std::function<SceneObject*(std::string_view path)>& find);
    /// A check's ResolveReferences: `find` gives the outline at a path and its path.
    bool CheckReferences(
        const std::function<const ObjectOutline*(std::string_view path, std::string& targetPath)>& find);

private:
    bool FailAt(const std::string& where, std::string_view message);

    struct Deferred {
        std::string path;
        std::string where;
        Binder bind;         ///< when building
        OutlineCheck check;  ///< when checking
    };
    /// Runs `test` on each deferred reference; the first that fails sets the error.
    bool ForEachDeferred(const std::function<Result<>(Deferred& d)>& test);

    std::string _file;
    AssetDatabase* _assets;
    Purpose _purpose;
    std::vector<std::string> _path;
    std::string _error;
    std::vector<std::string> _warnings;
    int _uncaughtOutside = 0;
    std::string _thrownAt;  ///< pointer of the innermost scope left by an exception
    std::vector<Deferred> _deferred;
};

}  // namespace engine
