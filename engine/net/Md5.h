#pragma once
// Md5: the MD5 digest (RFC 1321) of a byte string as 32 lower-case hex digits, over
// OpenSSL (loaded with the first digest: CryptoLibrary). For signatures a server
// recomputes, not for anything that needs secrecy.
//
//   std::string hex = Md5::Hex("abc");   // "900150983cd24fb0d6963f7d28e17f72"
#include <string>
#include <string_view>

namespace engine {

class Md5 {
public:
    /// Two lower-case hex digits per digest byte, in digest order.
    static std::string Hex(std::string_view bytes);
};

}  // namespace engine
