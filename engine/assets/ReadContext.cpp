#include "engine/assets/ReadContext.h"

namespace engine {

std::string ReadContext::Where() const {
    if (_path.empty()) return "/";
    std::string where;
    for (const std::string& segment : _path) where += "/" + segment;
    return where;
}

bool ReadContext::Fail(std::string_view message) {
    if (_error.empty()) _error = _file + ": " + Where() + ": " + std::string(message);
    return false;
}

void ReadContext::DeferReference(std::string path, Binder bind) {
    _deferred.push_back({std::move(path), Where(), std::move(bind)});
}

bool ReadContext::ResolveReferences(const std::function<SceneObject*(std::string_view path)>& find) {
    for (Deferred& d : _deferred) {
        SceneObject* target = find(d.path);
        std::string error;
        if (!target) error = "no object '" + d.path + "' in this file";
        else if (d.bind(*target, error)) continue;
        if (_error.empty()) _error = _file + ": " + d.where + ": " + error;
        _deferred.clear();
        return false;
    }
    _deferred.clear();
    return true;
}

}  // namespace engine
