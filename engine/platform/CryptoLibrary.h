#pragma once
// CryptoLibrary: the OpenSSL calls of the MD5 digest, found on first use. The desktop
// build loads libcrypto (a SharedLibrary) only when a request is first signed, so a start
// does not load it: its 4,000 symbols, all bound at load, were the largest part of what
// the dynamic loader looked up in a headless start. A phone build links OpenSSL in
// (docs/android.md) and fills the same table from it.
//
//   const CryptoLibrary* crypto = CryptoLibrary::Get();
//   if (!crypto) return Fail(CryptoLibrary::LoadError());   // names the library and why
//   crypto->EVP_Digest(data, size, digest, &length, crypto->EVP_md5(), nullptr);
#include <openssl/evp.h>

#include <string>

namespace engine {

// Each call by its own name.
#define SHEEP_CRYPTO_CALLS(X) \
    X(EVP_Digest)             \
    X(EVP_md5)

struct CryptoLibrary {
// NOLINTNEXTLINE(bugprone-macro-parentheses): `name` is the member's name, not a value
#define SHEEP_CRYPTO_MEMBER(name) decltype(&::name) name = nullptr;
    SHEEP_CRYPTO_CALLS(SHEEP_CRYPTO_MEMBER)
#undef SHEEP_CRYPTO_MEMBER

    /// The calls, loaded on the first call (thread-safe); null when the library or one
    /// of its calls cannot be found.
    static const CryptoLibrary* Get();
    /// Why Get() is null: "cannot load libcrypto.so.3: <the loader's words>".
    static const std::string& LoadError();
};

}  // namespace engine
