/*
 * Tracks the position inside one JSON file while it is read, keeps the first error with that
 * position, and holds references to objects until the whole file is known. Scopes push segments on
 * _path, Where() joins them, and Fail and Guard put the result in the error. DeferReference queues
 * during the read; ResolveReferences or CheckReferences then walks the queue and empties it.
 */
#include "engine/assets/ReadContext.h"

#include "engine/assets/AssetDatabase.h"
#include "engine/core/JsonParse.h"
#include "engine/core/Log.h"

#include <nlohmann/json.hpp>

namespace engine {

std::string ReadContext::Where() const {
    if (_path.empty()) return "/";
    std::string where;
    for (const std::string& segment : _path) where += "/" + segment;
    return where;
}

std::optional<nlohmann::json> ReadContext::ParseFile(const std::string& path) {
    // Through the database's reader, as every asset read; a context without one reads
    // the folder.
    const auto reader = _assets ? _assets->sharedReader() : AssetDatabase::DefaultReader();
    const Result<std::string> text = reader->Read(path);
    if (!text) {
        Fail("cannot read the file");
        return std::nullopt;
    }
    Result<nlohmann::json, JsonError> json = ParseJson(*text);
    if (!json) {
        if (_error.empty()) _error = _file + ": " + json.error().Text();
        return std::nullopt;
    }
    return std::move(*json);
}

bool ReadContext::Fail(std::string_view message) { return FailAt(Where(), message); }

void ReadContext::Warn(std::string_view message) {
    _warnings.push_back(_file + ": " + Where() + ": " + std::string(message));
    Log::Warning(LogTag::Assets, "{}", _warnings.back());
}

bool ReadContext::Guard(const std::function<bool()>& read) {
    // Exceptions already in flight are counted here, so a Scope takes only a higher count as its
    // own unwinding.
    _uncaughtOutside = std::uncaught_exceptions();
    _thrownAt.clear();
    try {
        return read();
    } catch (const nlohmann::json::exception& e) {
        // The scopes opened inside `read` have popped their segments by now, so Where() would give
        // only the position Guard was called at.
        return FailAt(_thrownAt.empty() ? Where() : _thrownAt, e.what());
    }
}

bool ReadContext::FailAt(const std::string& where, std::string_view message) {
    if (_error.empty()) _error = _file + ": " + where + ": " + std::string(message);
    return false;
}

void ReadContext::DeferReference(std::string path, OutlineCheck check, Binder bind) {
    // The position is stored now because the scopes will have closed when the queue is walked.
    // Only the function for this purpose is kept, so a building context needs ResolveReferences
    // and a checking one CheckReferences: the other would call an empty std::function.
    if (checking()) _deferred.push_back({std::move(path), Where(), nullptr, std::move(check)});
    else
        _deferred.push_back({std::move(path), Where(), std::move(bind), nullptr});
}

bool ReadContext::ResolveReferences(const std::function<SceneObject*(std::string_view path)>& find) {
    return ForEachDeferred([&](Deferred& d) -> Result<> {
        SceneObject* target = find(d.path);
        if (target) return d.bind(*target);
        return Failure("no object '" + d.path + "' in this file");
    });
}

bool ReadContext::CheckReferences(
    const std::function<const ObjectOutline*(std::string_view path, std::string& targetPath)>& find) {
    return ForEachDeferred([&](Deferred& d) -> Result<> {
        std::string targetPath;
        const ObjectOutline* target = find(d.path, targetPath);
        if (target) return d.check(*target, targetPath);
        return Failure("no object '" + d.path + "' in this file");
    });
}

bool ReadContext::ForEachDeferred(const std::function<Result<>(Deferred& d)>& test) {
    for (Deferred& d : _deferred) {
        const Result<> bound = test(d);
        if (bound) continue;
        if (_error.empty()) _error = _file + ": " + d.where + ": " + bound.error();
        // References after the first bad one are dropped untested.
        _deferred.clear();
        return false;
    }
    _deferred.clear();
    return true;
}

}  // namespace engine
