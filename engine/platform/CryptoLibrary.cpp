/*
 * Fills the table of OpenSSL calls once, either from the linked library or by looking each name up
 * in a shared one. Get and LoadError both go through Library, so whichever is called first
 * triggers the load.
 */
#include "engine/platform/CryptoLibrary.h"

#include "engine/platform/SharedLibrary.h"

namespace engine {

namespace {

LoadedCalls<CryptoLibrary> Load() {
#ifdef SHEEP_CRYPTO_LINKED
    CryptoLibrary calls;
#define SHEEP_CRYPTO_LINK(name) calls.name = &::name;
    SHEEP_CRYPTO_CALLS(SHEEP_CRYPTO_LINK)
#undef SHEEP_CRYPTO_LINK
    return LoadedCalls<CryptoLibrary>::Linked(calls);
#else
    const auto find = [](const SharedLibrary& library, CryptoLibrary& calls) {
// Uses the call's own name as both symbol and member; the first one not found ends the search with
// its error.
#define SHEEP_CRYPTO_FIND(name) \
    if (Result<> call = library.Find(#name, calls.name); !call) return call;
        SHEEP_CRYPTO_CALLS(SHEEP_CRYPTO_FIND)
#undef SHEEP_CRYPTO_FIND
        return Result<>{};
    };
    return LoadedCalls<CryptoLibrary>::From(SHEEP_CRYPTO_LIBRARY, find);
#endif
}

const LoadedCalls<CryptoLibrary>& Library() {
    // The outcome is kept for the whole run, so a failed load is not tried again.
    static const LoadedCalls<CryptoLibrary> loaded = Load();
    return loaded;
}

}  // namespace

const CryptoLibrary* CryptoLibrary::Get() { return Library().Get(); }

const std::string& CryptoLibrary::LoadError() { return Library().error; }

}  // namespace engine
