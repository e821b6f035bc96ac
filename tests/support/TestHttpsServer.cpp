/*
 * Runs a real TLS server inside the test process, so clients can be tested over loopback sockets
 * with a certificate they can verify. The constructor makes a CA, signs a server certificate with
 * it and writes the CA to disk. Start binds a port and serves on a separate thread, which Stop or
 * the destructor ends and joins. Url gives a usable address only once Start has picked the port.
 */
#include "tests/support/TestHttpsServer.h"

#include "engine/core/Runtime.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <stdexcept>

namespace engine::testing {
namespace {

EVP_PKEY* NewKey() {
    EVP_PKEY* key = EVP_EC_gen("P-256");
    if (!key) throw std::runtime_error("test server: cannot make a key");
    return key;
}

// The context carries issuer and subject because some extension values are derived from them.
// X509_add_ext stores a copy, so the one made here is freed.
void AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (!ext) throw std::runtime_error("test server: bad certificate extension");
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
}

// A null issuer makes a self-signed CA, and issuerKey must then be the certificate's own key;
// otherwise it is the issuer's private key. The caller owns the result.
X509* NewCert(const char* commonName, EVP_PKEY* key, X509* issuer, EVP_PKEY* issuerKey, long serial) {
    X509* cert = X509_new();
    // The field counts from zero: 2 means X.509 v3, the version that allows extensions.
    X509_set_version(cert, 2);
    ASN1_INTEGER_set(X509_get_serialNumber(cert), serial);
    X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
    X509_gmtime_adj(X509_getm_notAfter(cert), 24L * 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>(commonName), -1, -1, 0);
    X509_set_issuer_name(cert, issuer ? X509_get_subject_name(issuer) : name);
    X509* signer = issuer ? issuer : cert;
    if (!issuer) {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:TRUE");
        AddExtension(cert, signer, NID_key_usage, "critical,keyCertSign,cRLSign");
    } else {
        AddExtension(cert, signer, NID_basic_constraints, "critical,CA:FALSE");
        // Clients match an address in a URL against IP entries here, so this must agree with the
        // host in Url.
        AddExtension(cert, signer, NID_subject_alt_name, "IP:127.0.0.1");
        AddExtension(cert, signer, NID_ext_key_usage, "serverAuth");
    }
    // Signing comes last because the signature covers every field and extension set above.
    if (X509_sign(cert, issuerKey, EVP_sha256()) == 0) throw std::runtime_error("test server: cannot sign");
    return cert;
}

}  // namespace

// Owns the four OpenSSL objects. Freeing null does nothing, so a constructor that throws halfway
// still releases what it had stored.
struct TestHttpsServer::Keys {
    EVP_PKEY* caKey = nullptr;
    X509* ca = nullptr;
    EVP_PKEY* serverKey = nullptr;
    X509* server = nullptr;
    ~Keys() {
        X509_free(server);
        EVP_PKEY_free(serverKey);
        X509_free(ca);
        EVP_PKEY_free(caKey);
    }
};

TestHttpsServer::TestHttpsServer(const std::filesystem::path& dir) : _keys(std::make_unique<Keys>()) {
    _keys->caKey = NewKey();
    _keys->ca = NewCert("Sheep Test CA", _keys->caKey, nullptr, _keys->caKey, 1);
    _keys->serverKey = NewKey();
    _keys->server = NewCert("127.0.0.1", _keys->serverKey, _keys->ca, _keys->caKey, 2);
    _caFile = dir / "test-ca.pem";
    FILE* file = std::fopen(_caFile.c_str(), "w");
    if (!file || PEM_write_X509(file, _keys->ca) != 1) throw std::runtime_error("test server: cannot write the CA");
    std::fclose(file);
    _server = std::make_unique<httplib::SSLServer>(_keys->server, _keys->serverKey);
}

TestHttpsServer::~TestHttpsServer() { Stop(); }

void TestHttpsServer::Start() {
    auto serve = [this](const httplib::Request& req, httplib::Response& res) {
        if (_handler) _handler(req, res);
    };
    // One request per connection: a client that keeps its connection open would
    // otherwise hold Stop() for the whole keep-alive time-out.
    _server->set_keep_alive_max_count(1);
    _server->Get(".*", serve);
    _server->Post(".*", serve);
    // _port is set before the thread starts, so Url works as soon as Start returns.
    _port = _server->bind_to_any_port("127.0.0.1");
    if (_port <= 0) throw std::runtime_error("test server: cannot bind 127.0.0.1");
    // The socket already listens: connections wait in its backlog until the loop runs.
    _thread = std::thread([this] { _server->listen_after_bind(); });
}

void TestHttpsServer::Stop() {
    // Not joinable means never started or already stopped, so the destructor may follow an
    // explicit Stop.
    if (!_thread.joinable()) return;
    _server->stop();
    _thread.join();
}

std::string TestHttpsServer::Url(const std::string& path) const {
    return "https://127.0.0.1:" + std::to_string(_port) + path;
}

// Binding to port 0 lets the kernel choose a free port, and getsockname reads back which one.
int ClosedLocalPort() {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    // A failed step would give port 0, which a test would take for a closed port all the same.
    const bool bound = fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
                       ::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length) == 0;
    if (fd >= 0) ::close(fd);
    if (!bound) throw std::runtime_error("test server: cannot bind a loopback port to close");
    return ntohs(address.sin_port);
}

// Checks done before each step and once after the last: with maxFrames 2, up to three checks
// around two steps; with 0, one check and no step.
bool RunFramesUntil(Runtime& runtime, const std::function<bool()>& done, int maxFrames) {
    for (int i = 0; i < maxFrames; ++i) {
        if (done()) return true;
        runtime.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return done();
}

}  // namespace engine::testing
