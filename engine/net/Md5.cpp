/*
 * Hashes the bytes in one OpenSSL call and writes the digest as hex, throwing when the library or
 * the digest is unavailable.
 */
#include "engine/net/Md5.h"

#include "engine/core/HexText.h"
#include "engine/platform/CryptoLibrary.h"

#include <span>
#include <stdexcept>

namespace engine {

std::string Md5::Hex(std::string_view bytes) {
    const CryptoLibrary* crypto = CryptoLibrary::Get();
    if (!crypto) throw std::runtime_error("md5: " + CryptoLibrary::LoadError());
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (crypto->EVP_Digest(bytes.data(), bytes.size(), digest, &length, crypto->EVP_md5(), nullptr) != 1)
        throw std::runtime_error("md5: the OpenSSL digest failed (is the default provider available?)");
    // Only the first `length` bytes are filled, 16 for MD5.
    return HexText(std::span(digest, length));
}

}  // namespace engine
