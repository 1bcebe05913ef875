/*
 * Runs HttpRequest against a small listener on the loopback address, with client and server taking
 * turns on one thread. Run polls the request and steps the server until the request is done or ten
 * seconds have passed. Because of that, a Poll that blocked would also keep the server from
 * answering. The tests cover success by status code, timeouts, failures without an answer,
 * aborting, and the override for network reachability.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "engine/platform/Http.h"

using engine::HttpMethod;
using engine::HttpRequest;
using engine::HttpResult;

namespace {

// A listener on 127.0.0.1 driven from the test's own loop, no threads. With no
// response it never even accepts, so a client connects and then hears nothing.
class LocalServer {
public:
    // The port is left at zero in the address, so the system picks a free one and getsockname
    // reads it back. Tests can then run side by side without agreeing on a port.
    explicit LocalServer(std::string response = {}) : _response(std::move(response)) {
        // The listener must not block: Step calls accept on the thread that also drives the
        // client.
        _fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (_fd < 0 || bind(_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 || listen(_fd, 8) != 0 ||
            getsockname(_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
            ADD_FAILURE() << "could not open a local listener";
        _port = ntohs(address.sin_port);
    }
    ~LocalServer() {
        // Clients already answered hold -1 here, for which close just returns an error.
        for (int client : _clients) close(client);
        Close();
    }
    void Close() {
        if (_fd >= 0) close(_fd);
        // Setting -1 lets a test call Close early and the destructor call it again without closing
        // a descriptor number that has since been reused.
        _fd = -1;
    }

    std::string url(const std::string& path = "/probe") const {
        return "http://127.0.0.1:" + std::to_string(_port) + path;
    }
    const std::string& request() const { return _request; }

    // Accepts, reads one request's head and answers it.
    void Step() {
        if (_response.empty() || _fd < 0) return;
        // Takes in the connections that are waiting and stops when accept4 returns -1.
        for (int client; (client = accept4(_fd, nullptr, nullptr, SOCK_NONBLOCK)) >= 0;) _clients.push_back(client);
        // The loop needs a reference, because an answered client is marked by writing -1 into the
        // vector.
        for (int& client : _clients) {
            if (client < 0) continue;
            char buffer[4096];
            ssize_t n = recv(client, buffer, sizeof buffer, 0);
            // The head may arrive in pieces over several steps. A recv with nothing to read
            // returns -1 and adds nothing.
            if (n > 0) _request.append(buffer, static_cast<std::size_t>(n));
            if (_request.find("\r\n\r\n") != std::string::npos) {
                // MSG_NOSIGNAL turns a vanished client into a failed send; otherwise SIGPIPE would
                // end the test process. ASSERT_EQ returns from the function on failure, which
                // requires Step to return void.
                ASSERT_EQ(send(client, _response.data(), _response.size(), MSG_NOSIGNAL),
                          static_cast<ssize_t>(_response.size()));
                close(client);
                client = -1;
            }
        }
    }

private:
    std::string _response;
    int _fd = -1;
    int _port = 0;
    std::vector<int> _clients;
    // Bytes from this server's connections share one string, so tests create a new server for each
    // request they want to inspect.
    std::string _request;
};

struct HttpTest : testing::Test {
    // Keeps a proxy configured on the machine from receiving requests meant for the local
    // listener.
    HttpTest() { setenv("no_proxy", "127.0.0.1", 1); }

    // Polls as a frame loop would, for at most 10 s.
    static const HttpResult& Run(HttpRequest& request, LocalServer* server = nullptr) {
        // The steady clock is used so that a change of the system time cannot shorten or stretch
        // the limit.
        const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!request.Poll() && std::chrono::steady_clock::now() < limit) {
            if (server) server->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        // The check does not stop the caller, which still gets the result. That result is a
        // reference into the request, so the request must outlive it.
        EXPECT_TRUE(request.IsDone()) << "request still running after 10 s";
        return request.result();
    }
};

// Content-Length is sent for an empty body as well, as 0, so the client knows where the answer
// ends.
std::string Response(const std::string& statusLine, const std::string& body = {}) {
    return statusLine + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

TEST_F(HttpTest, SilentServerTimesOutWithoutBlockingThePoller) {
    LocalServer server;
    auto request = HttpRequest::Head(server.url(), 0.3);
    // The first Poll has to return at once with false, although the server stays silent for the
    // whole 0.3 s.
    EXPECT_FALSE(request->Poll());
    EXPECT_FALSE(request->IsDone());
    const HttpResult& result = Run(*request, &server);
    EXPECT_FALSE(result.success);
    EXPECT_TRUE(result.timedOut);
    // Status 0 means that no HTTP answer arrived.
    EXPECT_EQ(result.status, 0);
    EXPECT_FALSE(result.error.empty());
}

TEST_F(HttpTest, StatusDecidesSuccess) {
    struct Case {
        const char* statusLine;
        long status;
        bool success;
    };
    // 200 and 204 count as success. 404 and 503 are complete answers too, so they keep their
    // status and set no timeout, but they fail with the code as the error text.
    for (const Case& c : {Case{"HTTP/1.1 200 OK", 200, true}, Case{"HTTP/1.1 204 No Content", 204, true},
                          Case{"HTTP/1.1 404 Not Found", 404, false},
                          Case{"HTTP/1.1 503 Service Unavailable", 503, false}}) {
        LocalServer server(Response(c.statusLine));
        auto request = HttpRequest::Head(server.url(), 3.0);
        const HttpResult& result = Run(*request, &server);
        EXPECT_EQ(result.status, c.status) << c.statusLine;
        EXPECT_EQ(result.success, c.success) << c.statusLine;
        EXPECT_FALSE(result.timedOut);
        EXPECT_EQ(result.error, c.success ? "" : "HTTP " + std::to_string(c.status)) << c.statusLine;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test.
        EXPECT_EQ(server.request().rfind("HEAD /probe HTTP/1.1\r\n", 0), 0u) << server.request();
    }
}

TEST_F(HttpTest, GetReadsTheBody) {
    LocalServer server(Response("HTTP/1.1 200 OK", "hello, world"));
    HttpRequest request(HttpMethod::Get, server.url("/data"), 3.0);
    const HttpResult& result = Run(request, &server);
    EXPECT_TRUE(result.success) << result.error;
    EXPECT_EQ(result.body, "hello, world");
    EXPECT_EQ(server.request().rfind("GET /data HTTP/1.1\r\n", 0), 0u) << server.request();
}

TEST_F(HttpTest, FailuresBeforeAnyAnswer) {
    LocalServer closed;
    // The URL is taken while the port is known, then the listener is closed, so connecting to it
    // is refused.
    const std::string refused = closed.url();
    closed.Close();
    for (const std::string& url : {refused, std::string("ftp://127.0.0.1/file"), std::string("no scheme at all")}) {
        auto request = HttpRequest::Head(url, 3.0);
        const HttpResult& result = Run(*request);
        EXPECT_FALSE(result.success) << url;
        EXPECT_FALSE(result.timedOut) << url;
        EXPECT_EQ(result.status, 0) << url;
        EXPECT_FALSE(result.error.empty()) << url;
    }
}

TEST_F(HttpTest, AbortEndsARunningRequest) {
    LocalServer server;
    auto request = HttpRequest::Head(server.url(), 3.0);
    // One Poll first, so that Abort meets a request that has been polled and is still waiting.
    request->Poll();
    request->Abort();
    EXPECT_TRUE(request->IsDone());
    // Polling after an abort stays allowed and keeps reporting that the request is done.
    EXPECT_TRUE(request->Poll());
    EXPECT_FALSE(request->result().success);
    EXPECT_EQ(request->result().error, "aborted");
}

TEST(NetworkTest, ReachabilityCanBeFixedForTests) {
    engine::Network::SetReachableOverride(false);
    EXPECT_FALSE(engine::Network::IsReachable());
    engine::Network::SetReachableOverride(true);
    EXPECT_TRUE(engine::Network::IsReachable());
    // The override is static and would carry over into later tests; nullopt removes it.
    engine::Network::SetReachableOverride(std::nullopt);
    // Whatever the machine has; asking must not fail.
    (void)engine::Network::IsReachable();
}

}  // namespace
