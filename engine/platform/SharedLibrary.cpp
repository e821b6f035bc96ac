#include "engine/platform/SharedLibrary.h"

#include <dlfcn.h>

namespace engine {

namespace {

std::string LoaderWords() {
    const char* words = dlerror();
    return words ? words : "no reason given";
}

}  // namespace

Result<SharedLibrary> SharedLibrary::Open(const char* file) {
    // Every call resolved now, so a library that lacks one fails here and not mid-run;
    // local, so its symbols never stand in for those of the libraries loaded after it.
    void* handle = dlopen(file, RTLD_NOW | RTLD_LOCAL);
    if (!handle) return Failure(std::string("cannot load ") + file + ": " + LoaderWords());
    return SharedLibrary(file, handle);
}

Result<void*> SharedLibrary::Address(const char* name) const {
    void* address = dlsym(_handle, name);
    if (!address) return Failure("cannot load " + _file + ": it has no " + name);
    return address;
}

void SharedLibrary::Close() {
    if (_handle) dlclose(_handle);
    _handle = nullptr;
}

}  // namespace engine
