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
        l.ok = CurlLibrary::Load(SHEEP_CURL_LIBRARY, l.calls, l.error);
#endif
        if (l.ok) l.calls.global_init(CURL_GLOBAL_DEFAULT);
        return l;
    }();
    return loaded;
}

}  // namespace

#ifndef SHEEP_CURL_LINKED
bool CurlLibrary::Load(const char* file, CurlLibrary& into, std::string& error) {
    return SharedLibrary::OpenWith(file, error, [&](const SharedLibrary& library, std::string& missing) {
#define SHEEP_CURL_FIND(name) &&library.Find("curl_" #name, into.name, missing)
        return true SHEEP_CURL_CALLS(SHEEP_CURL_FIND);
#undef SHEEP_CURL_FIND
    });
}
#endif

const CurlLibrary* CurlLibrary::Get() { return Library().Get(); }

const std::string& CurlLibrary::LoadError() { return Library().error; }

}  // namespace engine
