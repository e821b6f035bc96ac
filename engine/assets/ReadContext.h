#pragma once
// ReadContext: state of one file being read: where in the JSON we are (for messages
// that name the file and the JSON path), the first error, and the references to
// objects of the same file, bound once the whole file has been built.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetDatabase;
class SceneObject;

class ReadContext {
public:
    ReadContext(std::string file, AssetDatabase* assets) : _file(std::move(file)), _assets(assets) {}

    const std::string& file() const { return _file; }
    AssetDatabase* assets() const { return _assets; }

    /// Enters a JSON member or index for the lifetime of the scope.
    class Scope {
    public:
        Scope(ReadContext& ctx, std::string_view segment) : _ctx(ctx) { _ctx._path.emplace_back(segment); }
        Scope(ReadContext& ctx, std::size_t index) : Scope(ctx, std::to_string(index)) {}
        ~Scope() { _ctx._path.pop_back(); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        ReadContext& _ctx;
    };

    /// JSON pointer of the current position, "/objects/2/components/0/speed".
    std::string Where() const;
    /// Records "<file>: <where>: <message>" (the first error wins) and returns false.
    bool Fail(std::string_view message);
    bool failed() const { return !_error.empty(); }
    const std::string& error() const { return _error; }

    using Binder = std::function<bool(SceneObject& target, std::string& error)>;
    void DeferReference(std::string path, Binder bind);
    /// Binds every deferred reference through `find`; false (with the error) on the first miss.
    bool ResolveReferences(const std::function<SceneObject*(std::string_view path)>& find);

private:
    struct Deferred {
        std::string path;
        std::string where;
        Binder bind;
    };
    std::string _file;
    AssetDatabase* _assets;
    std::vector<std::string> _path;
    std::string _error;
    std::vector<Deferred> _deferred;
};

}  // namespace engine
