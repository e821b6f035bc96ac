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

namespace engine {

class SharedLibrary {
public:
    /// Empty with `error` ("cannot load <file>: <the loader's words>") on failure.
    static std::optional<SharedLibrary> Open(const char* file, std::string& error);

    /// Points `call` at the function `name`; false with `error` ("<file> has no <name>").
    template <class Function>
    bool Find(const char* name, Function& call, std::string& error) const {
        call = reinterpret_cast<Function>(Address(name, error));
        return call != nullptr;
    }

    /// Unloads it again (a library that turned out not to be the one wanted).
    void Close();

private:
    SharedLibrary(const char* file, void* handle) : _file(file), _handle(handle) {}
    void* Address(const char* name, std::string& error) const;

    std::string _file;
    void* _handle;
};

}  // namespace engine
