#pragma once
// CurlLibrary: the libcurl calls the http client makes, found on first use. The desktop
// build loads libcurl (a SharedLibrary) only when the first request or address to redact
// needs it, so a start does not load it and the 30-odd libraries it brings. A phone build
// links libcurl in (docs/android.md) and fills the same table from it.
//
//   const CurlLibrary* curl = CurlLibrary::Get();
//   if (!curl) return Fail(CurlLibrary::LoadError());   // names the library and why
//   CURL* easy = curl->easy_init();
#include "engine/core/Result.h"

#include <curl/curl.h>

#include <string>

namespace engine {

// Each call by its name without the "curl_" prefix.
#define SHEEP_CURL_CALLS(X) \
    X(global_init)          \
    X(easy_init)            \
    X(easy_setopt)          \
    X(easy_getinfo)         \
    X(easy_cleanup)         \
    X(easy_escape)          \
    X(easy_strerror)        \
    X(free)                 \
    X(slist_append)         \
    X(slist_free_all)       \
    X(multi_init)           \
    X(multi_add_handle)     \
    X(multi_remove_handle)  \
    X(multi_perform)        \
    X(multi_info_read)      \
    X(multi_cleanup)        \
    X(url)                  \
    X(url_set)              \
    X(url_get)              \
    X(url_cleanup)          \
    X(getdate)

struct CurlLibrary {
// NOLINTNEXTLINE(bugprone-macro-parentheses): `name` is the member's name, not a value
#define SHEEP_CURL_MEMBER(name) decltype(&curl_##name) name = nullptr;
    SHEEP_CURL_CALLS(SHEEP_CURL_MEMBER)
#undef SHEEP_CURL_MEMBER

    /// The calls, loaded and curl_global_init run on the first call (thread-safe); null
    /// when the library or one of its calls cannot be found.
    static const CurlLibrary* Get();
    /// Why Get() is null: "cannot load libcurl.so.4: <the loader's words>".
    static const std::string& LoadError();

#ifndef SHEEP_CURL_LINKED
    /// The calls of the library `file` (Get() loads the build's own); a failure names the
    /// file and what is missing.
    static Result<> Load(const char* file, CurlLibrary& into);
#endif
};

}  // namespace engine
