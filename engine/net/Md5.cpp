#include "engine/net/Md5.h"

#include "engine/core/HexText.h"

#include <openssl/evp.h>

#include <span>
#include <stdexcept>

namespace engine {

std::string Md5::Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("md5: the OpenSSL digest failed (is the default provider available?)");
    return HexText(std::span(digest, length));
}

}  // namespace engine
