#pragma once
// SharedLibrary: a library loaded while the program runs, into a scope of its own (the
// system's dlopen, which Linux and Android both have), for the libraries only some runs
// need: SDL itself among them, so the loader cannot be SDL's. They and what they bring
// are then not part of every start, where each symbol look-up walks all the libraries
// loaded so far. It stays loaded for the life of the process (libraries keep global
// state).
//
//   Result<SharedLibrary> library = SharedLibrary::Open("libcurl.so.4");   // a failure says why
//   decltype(&curl_easy_init) easy_init = nullptr;
//   if (Result<> found = library ? library->Find("curl_easy_init", easy_init) : Failure(library.error()); !found)
//       Fail(found.error());
#include "engine/core/Result.h"

#include <string>
#include <utility>

namespace engine {

class SharedLibrary {
public:
    /// A failure: "cannot load <file>: <the loader's words>".
    static Result<SharedLibrary> Open(const char* file);

    /// Points `call` at the function `name`; a failure: "cannot load <file>: it has no <name>".
    template <class Function>
    Result<> Find(const char* name, Function& call) const {
        const Result<void*> address = Address(name);
        if (!address) return Failure(address.error());
        call = reinterpret_cast<Function>(*address);
        return {};
    }

    /// Unloads it again (a library that turned out not to be the one wanted).
    void Close();

    /// Opens `file` and lets `find(library)` (a Result<>) point a table's calls at its
    /// functions; when `find` fails the library is unloaded again.
    template <class FindCalls>
    static Result<> OpenWith(const char* file, FindCalls&& find) {
        Result<SharedLibrary> library = Open(file);
        if (!library) return Failure(library.error());
        Result<> found = std::forward<FindCalls>(find)(std::as_const(*library));
        if (!found) library->Close();
        return found;
    }

private:
    SharedLibrary(const char* file, void* handle) : _file(file), _handle(handle) {}
    Result<void*> Address(const char* name) const;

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

    /// The table `find(library, calls)` (a Result<>) fills from the library `file`.
    template <class FindCalls>
    static LoadedCalls From(const char* file, FindCalls&& find) {
        LoadedCalls loaded;
        const Result<> found =
            SharedLibrary::OpenWith(file, [&](const SharedLibrary& library) { return find(library, loaded.calls); });
        loaded.ok = found.ok();
        if (!found) loaded.error = found.error();
        return loaded;
    }
    /// The table of a library linked in.
    static LoadedCalls Linked(const Calls& calls) { return {calls, true, {}}; }
};

}  // namespace engine
