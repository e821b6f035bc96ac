/*
 * Runs HTTP requests on one libcurl multi handle that the frame loop advances without waiting.
 * Send checks a request, sets up an easy handle and queues it; Poll drives the queue, passes ended
 * transfers to Finish and then calls the completions, including those of requests that failed
 * before they started. The exchange is shared between the caller and the service, while the
 * Transfer owns what curl points into until the handle is released. The address and date helpers
 * use curl's own parsers and need no instance.
 */
#include "engine/net/Http.h"

#include "engine/core/Log.h"
#include "engine/core/Service.h"
#include "engine/net/CurlLibrary.h"
#include "engine/platform/InstallationConfig.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace engine {
namespace {

// Where an answer's body goes, up to its cap.
struct BodySink {
    std::string* body = nullptr;
    std::size_t maxBytes = 0;
    bool tooLarge = false;
};

}  // namespace

// Holds what curl keeps raw pointers into for one request: the post body, header list, error
// buffer and body sink. It sits on the heap behind a unique_ptr so these addresses stay put while
// _transfers grows or shrinks. A queued one must leave the multi handle before it is destroyed.
struct Http::Transfer {
    const CurlLibrary& curl;
    CURL* easy = nullptr;
    curl_slist* headerList = nullptr;
    std::string postBody;
    std::shared_ptr<HttpExchange> exchange;
    BodySink body;
    char errorBuffer[CURL_ERROR_SIZE] = {};

    explicit Transfer(const CurlLibrary& library) : curl(library) {}
    ~Transfer() {
        // The easy handle goes first, since it still refers to the header list.
        if (easy) curl.easy_cleanup(easy);
        if (headerList) curl.slist_free_all(headerList);
    }
};

namespace {

CURLM* Multi(void* handle) { return static_cast<CURLM*>(handle); }

// A body past the cap stops the transfer (a short count is curl's abort).
size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto& sink = *static_cast<BodySink*>(user);
    // The body never grows past maxBytes, so the subtraction cannot wrap. With a cap of 100 and 90
    // bytes held, a chunk of 10 is taken and one of 11 aborts the transfer.
    if (size * count > sink.maxBytes - sink.body->size()) {
        sink.tooLarge = true;
        return 0;
    }
    sink.body->append(data, size * count);
    return size * count;
}

// Keeps the headers of the final answer only: a new status line (after a 100 Continue
// or a 1xx) starts the list afresh.
size_t OnHeader(char* data, size_t size, size_t count, void* user) {
    auto& response = *static_cast<HttpResponse*>(user);
    std::string_view line(data, size * count);
    if (line.starts_with("HTTP/")) {
        response.headers.clear();
        return size * count;
    }
    // The blank line that ends the headers has no colon and is skipped here.
    const size_t colon = line.find(':');
    if (colon == std::string_view::npos) return size * count;
    std::string name(line.substr(0, colon));
    // HttpResponse::Header compares names exactly, so they are stored in lower case.
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    std::string_view value = line.substr(colon + 1);
    while (!value.empty() && (value.front() == ' ' || value.front() == '\t')) value.remove_prefix(1);
    while (!value.empty() && (value.back() == '\r' || value.back() == '\n' || value.back() == ' '))
        value.remove_suffix(1);
    response.headers.emplace_back(std::move(name), std::string(value));
    return size * count;
}

bool HasLineBreak(const std::string& text) { return text.find_first_of("\r\n") != std::string::npos; }

// Names and values are both percent-encoded, so a '&' or '=' inside them cannot pass for a
// separator: the field "a b" with the value "1&2" becomes a%20b=1%262.
std::string EncodeForm(const CurlLibrary& curl, CURL* easy, const HttpFields& form) {
    std::string out;
    for (const auto& [name, value] : form) {
        if (!out.empty()) out.push_back('&');
        char* n = curl.easy_escape(easy, name.c_str(), static_cast<int>(name.size()));
        char* v = curl.easy_escape(easy, value.c_str(), static_cast<int>(value.size()));
        out.append(n).append("=").append(v);
        // Strings that curl allocated go back through curl's own free, not the program's.
        curl.free(n);
        curl.free(v);
    }
    return out;
}

}  // namespace

void HttpExchange::Cancel() {
    // The transfer itself runs on to its end and Done() still turns true in a later Poll. Clearing
    // the function also releases whatever it captured.
    _cancelled = true;
    _onDone = nullptr;
}

Http::Http(Runtime& runtime) : _hook(runtime, FramePhase::Services, *this) {
    _caBundle = InstallationConfig::Of(runtime).caBundle;
}

Http& Http::Of(Runtime& runtime) { return Service<Http>(runtime); }

Http* Http::Current() { return CurrentService<Http>(); }

Http::~Http() {
    // Each easy handle leaves the multi handle before its Transfer cleans it up, and the multi
    // handle goes last. Callers may still hold the exchange, so its completion is cleared here to
    // release what it captured.
    for (auto& transfer : _transfers) {
        _curl->multi_remove_handle(Multi(_multi), transfer->easy);
        transfer->exchange->_onDone = nullptr;
    }
    _transfers.clear();
    if (_multi) _curl->multi_cleanup(Multi(_multi));
}

bool Http::Available() {
    // The outcome sticks: a non-null _multi means yes and a non-empty _unavailable means no.
    // Either one skips the loading, so a failure is not tried again.
    if (_multi) return true;
    if (!_unavailable.empty()) return false;
    _curl = CurlLibrary::Get();
    if (_curl) _multi = _curl->multi_init();
    if (_multi) return true;
    _unavailable = _curl ? "cannot make a transfer queue" : CurlLibrary::LoadError();
    Log::Error(LogTag::Net, "{}; requests fail, and analytics events stay in the outbox", _unavailable);
    return false;
}

void Http::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Services) Poll();
}

std::shared_ptr<HttpExchange> Http::Send(HttpRequest request, Completion onDone) {
    auto exchange = std::make_shared<HttpExchange>();
    exchange->_onDone = std::move(onDone);
    // A request that fails at once still completes in a later Poll, like the others, so the caller
    // has the returned exchange before its completion runs. A Transfer made by then is destroyed
    // on return, which frees its handle and header list.
    auto failAtStart = [&](std::string error) {
        exchange->_response.networkError = true;
        exchange->_response.error = std::move(error);
        _failedAtStart.push_back(exchange);
        return exchange;
    };
    // A line break would end the header early and turn the rest into a header of its own, and a
    // colon in the name would move the point where the value starts.
    for (const auto& [name, value] : request.headers)
        if (HasLineBreak(name) || HasLineBreak(value) || name.empty() || name.find(':') != std::string::npos)
            return failAtStart("header '" + name + "' is not a valid header name or holds a line break");
    if (HasLineBreak(request.contentType)) return failAtStart("the content type holds a line break");

    if (!Available()) return failAtStart(_unavailable);
    const CurlLibrary& curl = *_curl;
    auto transfer = std::make_unique<Transfer>(curl);
    transfer->exchange = exchange;
    transfer->easy = curl.easy_init();
    if (!transfer->easy) return failAtStart("cannot make a transfer handle");
    CURL* easy = transfer->easy;
    // curl writes into the exchange's response directly. The transfer holds a share of the
    // exchange, so the target stays alive even when the caller drops its own.
    HttpResponse* response = &exchange->_response;

    // curl copies string options such as this one, so the request may go when Send returns.
    // CURLOPT_POSTFIELDS below is an exception.
    curl.easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl.easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl.easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
    // Keeps curl from using signals for its time-outs, as they would act on the whole process.
    curl.easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl.easy_setopt(easy, CURLOPT_TIMEOUT_MS, request.timeoutMs);
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    // The value 2 makes curl check that the certificate names this host; the peer option above
    // covers only the chain of trust.
    curl.easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!_caBundle.empty()) curl.easy_setopt(easy, CURLOPT_CAINFO, _caBundle.c_str());
    curl.easy_setopt(easy, CURLOPT_USERAGENT, "sheep");
    curl.easy_setopt(easy, CURLOPT_ERRORBUFFER, transfer->errorBuffer);
    transfer->body = {.body = &response->body, .maxBytes = request.maxAnswerBytes};
    curl.easy_setopt(easy, CURLOPT_WRITEFUNCTION, OnBody);
    curl.easy_setopt(easy, CURLOPT_WRITEDATA, &transfer->body);
    // An announced length past the cap is refused before any of the body comes.
    curl.easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(request.maxAnswerBytes));
    curl.easy_setopt(easy, CURLOPT_HEADERFUNCTION, OnHeader);
    curl.easy_setopt(easy, CURLOPT_HEADERDATA, response);
    curl.easy_setopt(easy, CURLOPT_PRIVATE, transfer.get());

    // A server that never answers "100 Continue" would otherwise cost a second per POST.
    transfer->headerList = curl.slist_append(transfer->headerList, "Expect:");
    if (request.method == HttpMethod::Post) {
        // A content type alone is enough to choose the raw body, even an empty one; `form` is then
        // ignored.
        if (!request.body.empty() || !request.contentType.empty()) {
            transfer->postBody = std::move(request.body);
            if (!request.contentType.empty())
                transfer->headerList =
                    curl.slist_append(transfer->headerList, ("Content-Type: " + request.contentType).c_str());
        } else {
            transfer->postBody = EncodeForm(curl, easy, request.form);
            transfer->headerList =
                curl.slist_append(transfer->headerList, "Content-Type: application/x-www-form-urlencoded");
        }
        curl.easy_setopt(easy, CURLOPT_POST, 1L);
        // curl keeps this pointer without copying, so postBody must not change until the handle is
        // cleaned up. The explicit size below lets a body contain zero bytes.
        curl.easy_setopt(easy, CURLOPT_POSTFIELDS, transfer->postBody.c_str());
        curl.easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(transfer->postBody.size()));
    }
    for (const auto& [name, value] : request.headers) {
        // "Name;" is curl's way to send a header with an empty value.
        std::string line = name;
        line += value.empty() ? ";" : ": ";
        line += value;
        transfer->headerList = curl.slist_append(transfer->headerList, line.c_str());
    }
    curl.easy_setopt(easy, CURLOPT_HTTPHEADER, transfer->headerList);

    // The transfer joins _transfers only once it is queued, so each entry there is known to the
    // multi handle, as the destructor expects. Nothing is sent until the next Poll.
    if (curl.multi_add_handle(Multi(_multi), easy) != CURLM_OK) return failAtStart("cannot queue the transfer");
    _transfers.push_back(std::move(transfer));
    return exchange;
}

// Turns curl's result into the response and moves the exchange to _completed; Poll calls the
// completion afterwards. A status such as 404 is no network error: curl reports CURLE_OK for it
// and only `status` tells.
void Http::Finish(std::unique_ptr<Transfer> transfer, int curlCode) {
    HttpResponse& response = transfer->exchange->_response;
    if (curlCode != CURLE_OK) {
        response.networkError = true;
        // The cap is hit in two ways: OnBody stops a body that grows past it, which curl reports
        // as a write error, or curl refuses an announced length with its own code.
        const bool tooLarge = transfer->body.tooLarge || curlCode == CURLE_FILESIZE_EXCEEDED;
        if (tooLarge)
            response.error = fmt::format("the answer is larger than {} bytes, the most this request reads: aborted",
                                         transfer->body.maxBytes);
        else
            response.error = transfer->errorBuffer[0] ? transfer->errorBuffer
                                                      : _curl->easy_strerror(static_cast<CURLcode>(curlCode));
        // This time stays 0 until the connection is ready for the request to go out, so a failed
        // look-up, connect or TLS handshake leaves it at 0.
        curl_off_t sentAt = 0;
        _curl->easy_getinfo(transfer->easy, CURLINFO_PRETRANSFER_TIME_T, &sentAt);
        response.reachedServer = sentAt > 0;
        response.timedOut = curlCode == CURLE_OPERATION_TIMEDOUT;
        // A part of an answer may have come before the failure; it is dropped so that nobody takes
        // it for a whole one.
        response.body.clear();
        response.headers.clear();
    } else {
        _curl->easy_getinfo(transfer->easy, CURLINFO_RESPONSE_CODE, &response.status);
    }
    _completed.push_back(std::move(transfer->exchange));
}

void Http::Poll() {
    if (_transfers.empty() && _failedAtStart.empty()) return;
    for (auto& exchange : _failedAtStart) _completed.push_back(std::move(exchange));
    _failedAtStart.clear();

    if (!_transfers.empty()) {
        int running = 0;
        // Does what can be done without waiting, then returns; the rest is left for later frames.
        _curl->multi_perform(Multi(_multi), &running);
        int left = 0;
        while (CURLMsg* message = _curl->multi_info_read(Multi(_multi), &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            // The message belongs to curl and may be gone once its handle is removed, so both
            // values are read first.
            CURL* easy = message->easy_handle;
            const int code = message->data.result;
            _curl->multi_remove_handle(Multi(_multi), easy);
            auto it =
                std::find_if(_transfers.begin(), _transfers.end(), [easy](const auto& t) { return t->easy == easy; });
            if (it == _transfers.end()) continue;
            // Taken out of the list before Finish destroys it, so InFlight() no longer counts it
            // when its completion runs.
            std::unique_ptr<Transfer> transfer = std::move(*it);
            _transfers.erase(it);
            Finish(std::move(transfer), code);
        }
    }

    // Completions may send new requests (they queue for the next poll), so run them
    // from a list of their own.
    std::vector<std::shared_ptr<HttpExchange>> done;
    done.swap(_completed);
    for (auto& exchange : done) {
        exchange->_done = true;
        // Moved out before the call, so a Cancel() from inside the completion does not destroy the
        // function that is running. Its captures go at the end of this turn of the loop.
        auto onDone = std::move(exchange->_onDone);
        exchange->_onDone = nullptr;
        if (!exchange->_cancelled && onDone) onDone(exchange->_response);
    }
    done.clear();
    // Gives the emptied vector's storage back for the next poll, unless new entries have come in
    // meanwhile.
    if (_completed.empty()) _completed.swap(done);
}

std::string Http::RedactedUrl(std::string_view url) {
    // Without the parser nothing of the address can be shown safely.
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return "(address not shown: no libcurl)";
    CURLU* parsed = curl->url();
    std::string result = "(unparsable address)";
    // The flag lets addresses with schemes curl cannot transfer be redacted too; text that does
    // not parse yields the fixed placeholder, never the input.
    if (curl->url_set(parsed, CURLUPART_URL, std::string(url).c_str(), CURLU_NON_SUPPORT_SCHEME) == CURLUE_OK) {
        // Setting a part to null removes it, and the address is then put together again from what
        // is left.
        curl->url_set(parsed, CURLUPART_QUERY, nullptr, 0);
        curl->url_set(parsed, CURLUPART_FRAGMENT, nullptr, 0);
        curl->url_set(parsed, CURLUPART_USER, nullptr, 0);
        curl->url_set(parsed, CURLUPART_PASSWORD, nullptr, 0);
        char* text = nullptr;
        if (curl->url_get(parsed, CURLUPART_URL, &text, 0) == CURLUE_OK) result = text;
        curl->free(text);
    }
    curl->url_cleanup(parsed);
    return result;
}

Result<Http::Address> Http::ParseAddress(std::string_view url) {
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return Failure("no libcurl to read the address with");
    CURLU* parsed = curl->url();
    // Both start as null so they can be freed below whichever step of the chain fails.
    char* scheme = nullptr;
    char* host = nullptr;
    // A request's address without a scheme is guessed from its host, as here.
    const bool read = curl->url_set(parsed, CURLUPART_URL, std::string(url).c_str(), CURLU_GUESS_SCHEME) == CURLUE_OK &&
                      curl->url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
                      curl->url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK;
    Address address;
    if (read) {
        std::string_view name = host;
        if (name.size() >= 2 && name.front() == '[' && name.back() == ']') name = name.substr(1, name.size() - 2);
        // Copies both texts, since curl's strings are freed below on success as well.
        address = Address{.scheme = scheme, .host = std::string(name)};
        for (char& c : address.scheme) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    curl->free(scheme);
    curl->free(host);
    curl->url_cleanup(parsed);
    if (!read) return Failure("not an address libcurl takes");
    return address;
}

std::optional<std::int64_t> Http::ParseDate(std::string_view text) {
    const CurlLibrary* curl = CurlLibrary::Get();
    if (!curl) return std::nullopt;
    const time_t when = curl->getdate(std::string(text).c_str(), nullptr);
    // -1 is curl's failure value, while 0 is a real date, the epoch itself, and passes through.
    if (when == -1) return std::nullopt;
    return static_cast<std::int64_t>(when);
}

}  // namespace engine
