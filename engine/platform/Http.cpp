/*
 * Runs a single GET or HEAD transfer on a private pair of curl handles and answers whether the
 * device has a usable network interface. The constructor sets up and queues the transfer, and Poll
 * then pushes it forward until curl reports it complete. Failed setup, completion and failed
 * polling go through Finish, which fills the result and frees the handles, while Abort writes its
 * own result and frees them directly. Once the done flag is set, the handles are gone and the
 * result no longer changes.
 */
#include "engine/platform/Http.h"

#include <ifaddrs.h>
#include <net/if.h>

#include <algorithm>
#include <cmath>

#include <curl/curl.h>
#include <fmt/format.h>

namespace engine {
namespace {

void EnsureCurlInitialized() {
    // The static initializer makes the global setup run once per process, however many requests
    // are created.
    static const bool initialized = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialized;
}

// Curl treats a return value other than the byte count it passed in as a write error and ends the
// transfer.
std::size_t AppendBody(char* data, std::size_t size, std::size_t count, void* target) {
    static_cast<std::string*>(target)->append(data, size * count);
    return size * count;
}

std::optional<bool>& ReachableOverride() {
    static std::optional<bool> value;
    return value;
}

}  // namespace

HttpRequest::HttpRequest(HttpMethod method, std::string url, double timeoutSeconds)
    : _url(std::move(url)), _method(method), _errorBuffer(std::make_unique<char[]>(CURL_ERROR_SIZE)) {
    EnsureCurlInitialized();
    // An empty buffer tells Finish that curl wrote no detail, so it falls back to the generic text
    // for the code.
    _errorBuffer[0] = '\0';
    _multi = curl_multi_init();
    _easy = curl_easy_init();
    if (_multi == nullptr || _easy == nullptr) {
        // The request is born finished, so the first Poll returns true and the owner needs no
        // separate path for setup failures.
        Finish(CURLE_FAILED_INIT);
        return;
    }
    // Curl reads a timeout of 0 as no limit, so the value is kept at 1 ms or more: 0.0004 s rounds
    // to 0 and becomes 1, while 2.5 s gives 2500.
    const long timeoutMs = std::max(1L, static_cast<long>(std::lround(timeoutSeconds * 1000.0)));
    curl_easy_setopt(_easy, CURLOPT_URL, _url.c_str());
    curl_easy_setopt(_easy, CURLOPT_ERRORBUFFER, _errorBuffer.get());
    curl_easy_setopt(_easy, CURLOPT_TIMEOUT_MS, timeoutMs);
    curl_easy_setopt(_easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
    // Keeps curl from using signals for its timeouts, which would be unsafe in a process with
    // several threads.
    curl_easy_setopt(_easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(_easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(_easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(_easy, CURLOPT_PROTOCOLS_STR, "http,https");
    // The limit is repeated for redirects, so a server cannot send the request on to another
    // scheme such as file.
    curl_easy_setopt(_easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    if (method == HttpMethod::Head) {
        curl_easy_setopt(_easy, CURLOPT_NOBODY, 1L);
    } else {
        curl_easy_setopt(_easy, CURLOPT_WRITEFUNCTION, &AppendBody);
        curl_easy_setopt(_easy, CURLOPT_WRITEDATA, &_result.body);
    }
    if (curl_multi_add_handle(_multi, _easy) != CURLM_OK) Finish(CURLE_FAILED_INIT);
}

HttpRequest::~HttpRequest() { Release(); }

bool HttpRequest::Poll() {
    if (_done) return true;
    int running = 0;
    if (curl_multi_perform(_multi, &running) != CURLM_OK) {
        Finish(CURLE_FAILED_INIT);
        return true;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(_multi, &queued)) {
        if (message->msg == CURLMSG_DONE && message->easy_handle == _easy) {
            // Finish frees the multi handle and the message with it, so the loop must stop here
            // and not read the queue again.
            Finish(message->data.result);
            break;
        }
    }
    return _done;
}

void HttpRequest::Abort() {
    if (_done) return;
    _done = true;
    _result.success = false;
    _result.error = "aborted";
    Release();
}

void HttpRequest::Finish(int curlCode) {
    _done = true;
    const auto code = static_cast<CURLcode>(curlCode);
    // The status has to be read before Release frees the handle. A transfer that broke off midway
    // can therefore carry status 200 and still be a failure.
    if (_easy != nullptr) curl_easy_getinfo(_easy, CURLINFO_RESPONSE_CODE, &_result.status);
    _result.timedOut = code == CURLE_OPERATION_TIMEDOUT;
    if (code != CURLE_OK) {
        _result.success = false;
        _result.error = _errorBuffer && _errorBuffer[0] != '\0' ? std::string(_errorBuffer.get())
                                                                : std::string(curl_easy_strerror(code));
    } else if (_result.status >= 400 || _result.status == 0) {
        _result.success = false;
        _result.error = fmt::format("HTTP {}", _result.status);
    } else {
        _result.success = true;
    }
    Release();
}

void HttpRequest::Release() {
    // The easy handle is detached before either one is cleaned up, the order curl requires.
    // Nulling both afterwards lets the destructor call this again without effect.
    if (_multi != nullptr && _easy != nullptr) curl_multi_remove_handle(_multi, _easy);
    if (_easy != nullptr) curl_easy_cleanup(_easy);
    if (_multi != nullptr) curl_multi_cleanup(_multi);
    _easy = nullptr;
    _multi = nullptr;
}

bool Network::IsReachable() {
    if (ReachableOverride()) return *ReachableOverride();
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return false;
    bool reachable = false;
    for (const ifaddrs* entry = list; entry != nullptr && !reachable; entry = entry->ifa_next) {
        // An interface without an assigned address can be listed with a null pointer here.
        if (entry->ifa_addr == nullptr) continue;
        const int family = entry->ifa_addr->sa_family;
        reachable = (family == AF_INET || family == AF_INET6) && (entry->ifa_flags & IFF_UP) != 0 &&
                    (entry->ifa_flags & IFF_RUNNING) != 0 && (entry->ifa_flags & IFF_LOOPBACK) == 0;
    }
    freeifaddrs(list);
    return reachable;
}

void Network::SetReachableOverride(std::optional<bool> reachable) { ReachableOverride() = reachable; }

}  // namespace engine
