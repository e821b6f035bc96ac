#include "engine/net/CurlLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

const LoadedCalls<CurlLibrary>& Library() {
    static const LoadedCalls<CurlLibrary> loaded = [] {
        LoadedCalls<CurlLibrary> l;
#ifdef SHEEP_CURL_LINKED
#define SHEEP_CURL_LINK(name) l.calls.name = &curl_##name;
        SHEEP_CURL_CALLS(SHEEP_CURL_LINK)
#undef SHEEP_CURL_LINK
        l.ok = true;
#else
        const Result<> found = CurlLibrary::Load(SHEEP_CURL_LIBRARY, l.calls);
        l.ok = found.ok();
        if (!found) l.error = found.error();
#endif
        if (l.ok) l.calls.global_init(CURL_GLOBAL_DEFAULT);
        return l;
    }();
    return loaded;
}

}  // namespace

#ifndef SHEEP_CURL_LINKED
Result<> CurlLibrary::Load(const char* file, CurlLibrary& into) {
    return SharedLibrary::OpenWith(file, [&](const SharedLibrary& library) -> Result<> {
#define SHEEP_CURL_FIND(name) \
    if (Result<> found = library.Find("curl_" #name, into.name); !found) return found;
        SHEEP_CURL_CALLS(SHEEP_CURL_FIND)
#undef SHEEP_CURL_FIND
        return {};
    });
}
#endif

const CurlLibrary* CurlLibrary::Get() { return Library().Get(); }

const std::string& CurlLibrary::LoadError() { return Library().error; }

}  // namespace engine
