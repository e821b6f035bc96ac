/*
 * Fills a table of libcurl calls once and keeps the outcome, success or failure, for the rest of
 * the run. Get and LoadError read the same static Loaded, so either may be called first.
 */
#include "engine/platform/CurlLibrary.h"

#ifndef SHEEP_CURL_LINKED
#include "engine/platform/SharedLibrary.h"
#endif

namespace engine {

namespace {

struct Loaded {
    CurlLibrary calls;
    bool ok = false;
    std::string error;
};

const Loaded& Library() {
    static const Loaded loaded = [] {
        Loaded l;
#ifdef SHEEP_CURL_LINKED
#define SHEEP_CURL_LINK(name) l.calls.name = &curl_##name;
        SHEEP_CURL_CALLS(SHEEP_CURL_LINK)
#undef SHEEP_CURL_LINK
        l.ok = true;
#else
        l.ok = CurlLibrary::Load(SHEEP_CURL_LIBRARY, l.calls, l.error);
#endif
        // Runs inside the static's initialisation, so libcurl is set up once, before a caller can
        // receive the table.
        if (l.ok) l.calls.global_init(CURL_GLOBAL_DEFAULT);
        return l;
    }();
    return loaded;
}

}  // namespace

#ifndef SHEEP_CURL_LINKED
bool CurlLibrary::Load(const char* file, CurlLibrary& into, std::string& error) {
    std::optional<SharedLibrary> library = SharedLibrary::Open(file, error);
    if (!library) return false;
// Members found before a failure stay set, so the table is usable only when Load returns true.
#define SHEEP_CURL_FIND(name)                                        \
    if (!library->Find("curl_" #name, into.name, error)) {          \
        library->Close();                                            \
        return false;                                                \
    }
    SHEEP_CURL_CALLS(SHEEP_CURL_FIND)
#undef SHEEP_CURL_FIND
    return true;
}
#endif

const CurlLibrary* CurlLibrary::Get() { return Library().ok ? &Library().calls : nullptr; }

const std::string& CurlLibrary::LoadError() { return Library().error; }

}  // namespace engine
