#include "base_module/requests/ServerRequest.h"

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Service.h"
#include "engine/device/DeviceId.h"
#include "engine/net/Http.h"
#include "engine/net/Md5.h"
#include "engine/platform/InstallationConfig.h"

#include <chrono>
#include <filesystem>
#include <string>
#include <utility>

namespace base_module {
namespace {

constexpr std::size_t kSaltLength = 16;

// Per runtime, so each runtime (each test) warns once about its own config.
struct SaltWarning {
    explicit SaltWarning(engine::Runtime&) {}
    bool given = false;
};

// The cast matters where char is signed: the byte 0xC3 would read as -61 there and pass for ASCII.
bool IsAscii(std::string_view text) {
    for (char c : text)
        if (static_cast<unsigned char>(c) >= 0x80) return false;
    return true;
}

}  // namespace

const std::string& ServerRequest::RequestSalt() {
    const std::string& salt = engine::InstallationConfig::Current()->requestSalt;
    if ((salt.size() != kSaltLength || !IsAscii(salt)) &&
        !std::exchange(engine::CurrentService<SaltWarning>()->given, true)) {
        const std::filesystem::path& dataDir = engine::Runtime::Current().config().dataDir;
        const std::string file = dataDir.empty()
                                     ? std::string("config.json of the data directory")
                                     : "'" + (dataDir / engine::InstallationConfig::kFileName).string() + "'";
        engine::Log::Warning(engine::LogTag::Requests,
                             "request_salt of the installation config is {}, so servers will refuse the signatures: "
                             "set it to the server's {} ASCII characters in {} or in {}",
                             salt.empty() ? "not set" : "not " + std::to_string(kSaltLength) + " ASCII characters",
                             kSaltLength, file, engine::InstallationConfig::OverrideVariable("request_salt"));
    }
    return salt;
}

const std::string& ServerRequest::DeviceUniqueIdentifier() { return engine::DeviceId::Current()->Value(); }

std::string ServerRequest::Timestamp() {
    const auto seconds =
        std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
    return std::to_string(static_cast<std::int64_t>(seconds));
}

// UTF-8 in, ASCII out: each code point above 0x7f (and each stray byte of a broken
// sequence) becomes one '?', as a server hashing the text in ASCII would see it.
std::string ServerRequest::GetMd5String(std::string_view str) {
    std::string ascii;
    ascii.reserve(str.size());
    for (std::size_t i = 0; i < str.size();) {
        const auto byte = static_cast<unsigned char>(str[i]);
        if (byte < 0x80) {
            ascii.push_back(static_cast<char>(byte));
            ++i;
            continue;
        }
        std::size_t length = byte >= 0xf0 && byte < 0xf8 ? 4 : byte >= 0xe0 ? 3 : byte >= 0xc0 ? 2 : 1;
        // Bytes from 0xf8 up also pass the 0xe0 test above and would get 3. They start no UTF-8
        // sequence, so each counts as a single stray byte.
        if (byte >= 0xf8) length = 1;
        std::size_t taken = 1;
        while (taken < length && i + taken < str.size() && (static_cast<unsigned char>(str[i + taken]) & 0xc0) == 0x80)
            ++taken;
        ascii.push_back('?');
        i += taken == length ? length : 1;
    }
    return engine::Md5::Hex(ascii);
}

std::string ServerRequest::SignHardware() { return GetMd5String(RequestSalt() + Timestamp()); }

std::string ServerRequest::SignUser(const std::string& hardwareHash) {
    return GetMd5String(RequestSalt() + DeviceUniqueIdentifier() + hardwareHash);
}

engine::HttpRequest& ServerRequest::SignRequest(engine::HttpRequest& request) {
    // Computed once and used twice. SignHardware reads the clock, so a second call could fall in
    // the next second, and the user hash would then cover a different value from the one in the
    // header.
    const std::string hardware = SignHardware();
    request.SetHeader("deviceUniqueIdentifier", DeviceUniqueIdentifier());
    request.SetHeader("AuthorizationHardware", hardware);
    request.SetHeader("AuthorizationUser", SignUser(hardware));
    return request;
}

// The parameters are taken by value because a coroutine keeps its own copies of them; a reference
// could dangle before the routine gets to run.
engine::Routine ServerRequest::Get(std::string url, Callback onSuccess, Callback onError) {
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Get;
    request.url = std::move(url);
    co_await Send(std::move(request), std::move(onSuccess), std::move(onError));
}

engine::Routine ServerRequest::Post(std::string url, std::map<std::string, std::string> postData, Callback onSuccess,
                                    Callback onError) {
    engine::HttpRequest request;
    request.method = engine::HttpMethod::Post;
    request.url = std::move(url);
    // Map keys are const, so the name is copied while the value can be moved.
    for (auto& [name, value] : postData) request.form.emplace_back(name, std::move(value));
    co_await Send(std::move(request), std::move(onSuccess), std::move(onError));
}

engine::Routine ServerRequest::Send(engine::HttpRequest request, Callback onSuccess, Callback onError) {
    SignRequest(request);
    const std::string address = engine::Http::RedactedUrl(request.url);
    const char* method = request.method == engine::HttpMethod::Get ? "GET" : "POST";
    auto exchange = engine::Http::Current()->Send(std::move(request));
    // A routine stopped mid-request (its component went away) abandons the request.
    struct AbandonOnExit {
        engine::HttpExchange& exchange;
        ~AbandonOnExit() {
            if (!exchange.Done()) exchange.Cancel();
        }
    } abandon{*exchange};
    while (!exchange->Done()) co_await engine::NextFrame{};

    const engine::HttpResponse& response = exchange->Response();
    if (response.networkError) {
        if (onError) onError(response.error);
        co_return;
    }
    // Error and redirect statuses still go to onSuccess (callers may rely on their
    // bodies; redirects are not followed); the warning keeps them from passing unseen.
    if (response.status >= 300)
        engine::Log::Warning(engine::LogTag::Requests, "{} {} answered with status {}", method, address,
                             response.status);
    if (onSuccess) onSuccess(response.body);
}

}  // namespace base_module
