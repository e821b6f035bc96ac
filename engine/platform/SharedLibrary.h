#pragma once
// SharedLibrary: a library loaded while the program runs, into a scope of its own (SDL's
// loader, which works the same on every platform SDL runs on), for the libraries only
// some runs need: they and what they bring are then not part of every start, where each
// symbol look-up of the GL driver walks all the libraries loaded so far. It stays loaded
// for the life of the process (libraries keep global state).
//
//   std::string error;
//   auto library = SharedLibrary::Open("libcurl.so.4", error);   // empty: error says why
//   decltype(&curl_easy_init) easy_init = nullptr;
//   if (!library || !library->Find("curl_easy_init", easy_init, error)) Fail(error);
#include <optional>
#include <string>
#include <utility>

namespace engine {

class SharedLibrary {
public:
    /// Empty with `error` ("cannot load <file>: <the loader's words>") on failure.
    static std::optional<SharedLibrary> Open(const char* file, std::string& error);

    /// Points `call` at the function `name`; false with `error` ("cannot load <file>: it has no <name>").
    template <class Function>
    bool Find(const char* name, Function& call, std::string& error) const {
        call = reinterpret_cast<Function>(Address(name, error));
        return call != nullptr;
    }

    /// Unloads it again (a library that turned out not to be the one wanted).
    void Close();

    /// Opens `file` and lets `find(library, error)` point a table's calls at its
    /// functions; when `find` fails the library is unloaded again. False with `error`.
    template <class FindCalls>
    static bool OpenWith(const char* file, std::string& error, FindCalls&& find) {
        std::optional<SharedLibrary> library = Open(file, error);
        if (!library) return false;
        if (std::forward<FindCalls>(find)(std::as_const(*library), error)) return true;
        library->Close();
        return false;
    }

private:
    SharedLibrary(const char* file, void* handle) : _file(file), _handle(handle) {}
    void* Address(const char* name, std::string& error) const;

    std::string _file;
    void* _handle;
};

/// A table of calls as loaded once on first use, for the tables' Get() and LoadError().
template <class Calls>
struct LoadedCalls {
    Calls calls;
    bool ok = false;
    std::string error;  // why not: names the library and what it lacks

    const Calls* Get() const { return ok ? &calls : nullptr; }
};

}  // namespace engine
