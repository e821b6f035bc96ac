/*
 * Fills one process-wide table of libcurl function pointers on first use, either from a library
 * opened at run time or from symbols linked into the program, then runs curl's global
 * initialisation on it. The table and the reason for its absence come from the same stored result.
 */
#include "engine/net/CurlLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

#ifndef SHEEP_CURL_LINKED
Result<> FindCalls(const SharedLibrary& library, CurlLibrary& calls) {
#define SHEEP_CURL_FIND(name) \
    if (Result<> found = library.Find("curl_" #name, calls.name); !found) return found;
    SHEEP_CURL_CALLS(SHEEP_CURL_FIND)
#undef SHEEP_CURL_FIND
    return {};
}
#endif

LoadedCalls<CurlLibrary> Load() {
#ifdef SHEEP_CURL_LINKED
    CurlLibrary calls;
#define SHEEP_CURL_LINK(name) calls.name = &curl_##name;
    SHEEP_CURL_CALLS(SHEEP_CURL_LINK)
#undef SHEEP_CURL_LINK
    LoadedCalls<CurlLibrary> loaded = LoadedCalls<CurlLibrary>::Linked(calls);
#else
    LoadedCalls<CurlLibrary> loaded = LoadedCalls<CurlLibrary>::From(SHEEP_CURL_LIBRARY, FindCalls);
#endif
    // Runs inside the initialiser of the static in Library(), so it happens once and before a
    // caller can get hold of the table.
    if (const CurlLibrary* curl = loaded.Get()) curl->global_init(CURL_GLOBAL_DEFAULT);
    return loaded;
}

const LoadedCalls<CurlLibrary>& Library() {
    static const LoadedCalls<CurlLibrary> loaded = Load();
    return loaded;
}

}  // namespace

#ifndef SHEEP_CURL_LINKED
Result<> CurlLibrary::Load(const char* file, CurlLibrary& into) {
    return SharedLibrary::OpenWith(file, [&](const SharedLibrary& library) { return FindCalls(library, into); });
}
#endif

const CurlLibrary* CurlLibrary::Get() { return Library().Get(); }

const std::string& CurlLibrary::LoadError() { return Library().error; }

}  // namespace engine
