#include "engine/net/Md5.h"

#include <openssl/evp.h>

#include <cstddef>
#include <stdexcept>

namespace engine {

std::string Md5::Hex(std::string_view bytes) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), digest, &length, EVP_md5(), nullptr) != 1)
        throw std::runtime_error("md5: the OpenSSL digest failed (is the default provider available?)");
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex(std::size_t{length} * 2, '0');
    for (std::size_t i = 0; i < length; ++i) {
        hex[2 * i] = kDigits[digest[i] >> 4];
        hex[2 * i + 1] = kDigits[digest[i] & 0x0f];
    }
    return hex;
}

}  // namespace engine
