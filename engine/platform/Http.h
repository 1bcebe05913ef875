#pragma once
// HTTP requests that never block the frame: libcurl's multi interface, driven
// by its owner calling Poll() once a frame (a routine's WaitUntil does), and the
// device's network reachability, which tests can fix.
#include <memory>
#include <optional>
#include <string>

typedef void CURL;
typedef void CURLM;

namespace engine {

enum class HttpMethod { Head, Get };

struct HttpResult {
    // The server answered with a status below 400 (after redirects).
    bool success = false;
    // The final HTTP status; 0 when no answer came.
    long status = 0;
    // The whole request gave up at its timeout.
    bool timedOut = false;
    // Why it failed ("HTTP 503", curl's reason); empty on success.
    std::string error;
    // The response body of a GET.
    std::string body;
};

class HttpRequest {
public:
    // Starts the request; a total timeout of `timeoutSeconds` (connect included).
    HttpRequest(HttpMethod method, std::string url, double timeoutSeconds);
    ~HttpRequest();
    HttpRequest(const HttpRequest&) = delete;
    HttpRequest& operator=(const HttpRequest&) = delete;

    static std::unique_ptr<HttpRequest> Head(std::string url, double timeoutSeconds) {
        return std::make_unique<HttpRequest>(HttpMethod::Head, std::move(url), timeoutSeconds);
    }
    static std::unique_ptr<HttpRequest> Get(std::string url, double timeoutSeconds) {
        return std::make_unique<HttpRequest>(HttpMethod::Get, std::move(url), timeoutSeconds);
    }

    // Moves the transfer on as far as it can without waiting; true once done.
    bool Poll();
    bool IsDone() const { return _done; }
    // Valid once IsDone().
    const HttpResult& result() const { return _result; }
    const std::string& url() const { return _url; }
    // Stops a running request; it is then done, failed with "aborted".
    void Abort();

private:
    void Finish(int curlCode);
    void Release();

    std::string _url;
    HttpMethod _method;
    CURLM* _multi = nullptr;
    CURL* _easy = nullptr;
    bool _done = false;
    HttpResult _result;
    std::unique_ptr<char[]> _errorBuffer;
};

class Network {
public:
    // True when some interface other than loopback is up with an address, or
    // what tests set.
    static bool IsReachable();
    // nullopt goes back to asking the system.
    static void SetReachableOverride(std::optional<bool> reachable);
};

}  // namespace engine
