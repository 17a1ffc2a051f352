/*
 * Real requests go from HttpClient::Default() to small servers on the same machine, and the tests
 * check what arrives there and what comes back. A response tells three things apart: whether the
 * whole answer arrived, its HTTP status and a reason for failure. Later tests need no server: they
 * check the helpers for addresses, forms and log texts, and how ServiceAnswer turns a response
 * into one error.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <string>

#include "platform/services/CurlHttpClient.h"
#include "platform/services/ServiceAnswer.h"
#include "tests/platform/services/LoopbackServer.h"
#include "tests/platform/services/SelfSignedTlsServer.h"

namespace orchard {
namespace {

using Method = HttpRequest::Method;

// Send gives a future; waiting on it here makes each test a plain sequence. The timeout is in
// seconds.
HttpResponse perform(Method method, const std::string& url, std::string body = {},
                     std::vector<std::pair<std::string, std::string>> headers = {},
                     double timeout = 2) {
    HttpRequest request;
    request.method = method;
    request.url = url;
    request.body = std::move(body);
    request.headers = std::move(headers);
    request.timeoutSeconds = timeout;
    return HttpClient::Default().Send(std::move(request)).get();
}

TEST(CurlHttpClientTest, EachMethodSendsItsBodyAndHeaders) {
    LoopbackServer loopback;
    // Answers with what the server received, so a single string compares method, path, body and
    // both headers.
    const auto echo = [](const httplib::Request& req, httplib::Response& res) {
        res.set_content(req.method + " " + req.path + " [" + req.body + "] " +
                            req.get_header_value("X-Probe") + " " +
                            req.get_header_value("Content-Type"),
                        "text/plain");
    };
    loopback.server().Get("/thing", echo);
    loopback.server().Post("/thing", echo);
    loopback.server().Put("/thing", echo);
    loopback.server().Delete("/thing", echo);
    loopback.start();
    struct Case {
        Method method;
        const char* body;
        const char* expected;
    };
    const Case cases[] = {
        {Method::Get, "", "GET /thing [] probe "},
        {Method::Post, "a=1&b=2", "POST /thing [a=1&b=2] probe text/x-probe"},
        {Method::Put, R"({"k":1})", R"(PUT /thing [{"k":1}] probe text/x-probe)"},
        {Method::Delete, "", "DELETE /thing [] probe "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        std::vector<std::pair<std::string, std::string>> headers{{"X-Probe", "probe"}};
        // Only a request with a body names its type. The others expect an empty last field, hence
        // the space that ends their expected text.
        if (c.body[0]) {
            headers.emplace_back("Content-Type", "text/x-probe");
        }
        const HttpResponse response =
            perform(c.method, loopback.address() + "/thing", c.body, headers);
        EXPECT_TRUE(response.ok()) << response.error;
        EXPECT_TRUE(response.complete);
        EXPECT_EQ(response.status, 200);
        EXPECT_EQ(response.body, c.expected);
    }
    // The short form sends neither header, so both fields are empty and only their two separating
    // spaces are left.
    EXPECT_EQ(HttpClient::Default().Get(loopback.address() + "/thing", 2).get().body,
              "GET /thing []  ");
}

TEST(CurlHttpClientTest, FaultsEndTheRequestWithAReason) {
    LoopbackServer loopback;
    // Atomic because the handler runs on a server thread while the test reads the count.
    std::atomic<int> redirectedTo = 0;
    loopback.server().Get("/error", [](const httplib::Request&, httplib::Response& res) {
        res.status = 500;
        res.set_content(R"({"error": "Internal error"})", "application/json");
    });
    loopback.server().Get("/stall",
                          [&](const httplib::Request&, httplib::Response&) { loopback.stall(); });
    loopback.server().Get("/drop", [](const httplib::Request&, httplib::Response& res) {
        LoopbackServer::dropMidBody(res, R"({"level": )");
    });
    // One byte above the limit, the smallest body that must be refused.
    loopback.server().Get("/huge", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(HttpClient::kMaxBodyBytes + 1, 'x'), "text/plain");
    });
    loopback.server().Get("/moved", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/target");
    });
    loopback.server().Get("/target", [&](const httplib::Request&, httplib::Response& res) {
        ++redirectedTo;
        res.set_content("followed", "text/plain");
    });
    loopback.start();
    struct Case {
        const char* path;
        bool complete;
        long status;
        const char* errorFragment;
    };
    // "/drop" and "/huge" have status 200 because the headers arrived before the body failed, so
    // status alone does not mean success. "/stall" never got that far and has 0. The empty
    // fragment matches any text, leaving the wording for a dropped connection open.
    const Case cases[] = {
        {"/error", true, 500, "HTTP 500"}, {"/stall", false, 0, "timed out"},
        {"/drop", false, 200, ""},         {"/huge", false, 200, "longer than"},
        {"/moved", true, 302, "HTTP 302"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        const auto began = std::chrono::steady_clock::now();
        const HttpResponse response =
            perform(Method::Get, loopback.address() + c.path, {}, {}, 0.3);
        // The request may take 0.3 seconds; the wide margin allows for a slow machine and still
        // catches a client that waits on the stalled server.
        EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(3));
        EXPECT_FALSE(response.ok());
        EXPECT_EQ(response.complete, c.complete);
        EXPECT_EQ(response.status, c.status);
        EXPECT_NE(response.error.find(c.errorFragment), std::string::npos) << response.error;
        if (!c.complete) {
            EXPECT_TRUE(response.body.empty()) << "a part of an answer is nothing to read";
        }
    }
    EXPECT_EQ(redirectedTo, 0) << "redirects are not followed";
}

TEST(CurlHttpClientTest, WhatCannotBeSentIsRefusedBeforeAnyRequest) {
    LoopbackServer loopback;
    std::atomic<int> requests = 0;
    loopback.server().Get("/", [&](const httplib::Request&, httplib::Response&) { ++requests; });
    loopback.start();
    // The line break in the value would end the header and begin a second one. The whole request
    // must be refused, not sent with the value trimmed, and the count of requests stays 0.
    const HttpResponse split =
        perform(Method::Get, loopback.address() + "/", {}, {{"X-Probe", "a\r\nX-Injected: yes"}});
    EXPECT_FALSE(split.ok());
    EXPECT_FALSE(split.complete);
    // libcurl can read local files through this scheme, so the client itself has to limit requests
    // to web addresses.
    const HttpResponse file = perform(Method::Get, "file:///etc/hostname");
    EXPECT_FALSE(file.ok());
    EXPECT_FALSE(file.complete);
    EXPECT_EQ(requests, 0);
    // The server picks an address and is destroyed at the end of the block, which leaves an
    // address where nothing listens.
    std::string gone;
    {
        LoopbackServer closed;
        closed.start();
        gone = closed.address();
    }
    const HttpResponse refused = perform(Method::Get, gone + "/");
    EXPECT_FALSE(refused.complete);
    EXPECT_FALSE(refused.error.empty());
}

TEST(CurlHttpClientTest, AnHttpsPeerNobodyVouchesForIsRefused) {
    SelfSignedTlsServer peer;
    const HttpResponse response = perform(Method::Get, peer.address() + "/me");
    EXPECT_FALSE(response.ok());
    EXPECT_FALSE(response.complete);
    EXPECT_NE(response.error.find("certificate"), std::string::npos) << response.error;
    // The client breaks off while checking the certificate, so the server never completes a
    // handshake and the request is never sent.
    EXPECT_EQ(peer.handshakes(), 0);
}

TEST(CurlHttpClientTest, AddressesAndTextsForRequests) {
    // Everything but letters, digits and ~ _ . - is escaped byte by byte, so the accented letter
    // becomes two escapes, one for each of its UTF-8 bytes.
    EXPECT_EQ(HttpClient::Escape("a b&c=d/é~_.-"), "a%20b%26c%3Dd%2F%C3%A9~_.-");
    EXPECT_EQ(HttpClient::FormBody({{"access_token", "1|x y"}, {"scope", "public_profile"}}),
              "access_token=1%7Cx%20y&scope=public_profile");
    struct Address {
        const char* url;
        bool secure;
        const char* origin;
    };
    // Secure means https with a host, or plain http to this very machine. The host is compared as
    // a whole, so a longer name that merely begins like the loopback address fails. Anything
    // before an @ is user information: the host comes after it, and Origin leaves it out.
    const Address addresses[] = {
        {"https://graph.example.com/v18.0/me?x=1", true, "https://graph.example.com"},
        {"http://127.0.0.1:8080/db/1.json?auth=s", true, "http://127.0.0.1:8080"},
        {"http://localhost/x", true, "http://localhost"},
        {"http://[::1]:99/x", true, "http://[::1]:99"},
        {"http://graph.example.com/me", false, "http://graph.example.com"},
        {"http://127.0.0.1.example.com/x", false, "http://127.0.0.1.example.com"},
        {"http://127.0.0.1@evil.example.com/x", false, "http://evil.example.com"},
        {"https://", false, "https://"},
        {"ftp://127.0.0.1/x", false, "(an address that is not http)"},
        {"file:///etc/passwd", false, "(an address that is not http)"},
    };
    for (const Address& a : addresses) {
        SCOPED_TRACE(a.url);
        EXPECT_EQ(HttpClient::IsSecureAddress(a.url), a.secure);
        EXPECT_EQ(HttpClient::Origin(a.url), a.origin);
    }
    // Every occurrence is replaced, so "abcabc" becomes two masks in a row. The empty entry must
    // be skipped, as an empty text would match everywhere.
    EXPECT_EQ(HttpClient::Redact("key abc and abcabc, id 42", {"abc", "", "42"}),
              "key *** and ******, id ***");
    // One slash joins the parts whether both sides bring one or neither does.
    EXPECT_EQ(HttpClient::Join("https://x/v1/", "/device/login"), "https://x/v1/device/login");
    EXPECT_EQ(HttpClient::Join("https://x", "7.json"), "https://x/7.json");
}

TEST(CurlHttpClientTest, ServiceAnswersReadTheirErrorsFromTheBody) {
    struct Case {
        const char* name;
        HttpResponse response;
        const char* error;
        const char* message;
        long code;
        long subcode;
    };
    // The two services shape "error" differently: an object with a message and codes, or a bare
    // string, which leaves the codes at 0. When the body has a message it goes before the HTTP
    // status; otherwise the response's own error is used. A 200 whose body is not JSON is an error
    // too.
    const Case cases[] = {
        {"a JSON answer", {200, R"({"id": "7"})", "", true}, "", "", 0, 0},
        {"the graph's error",
         {400, R"({"error": {"message": "Invalid token", "code": 190, "error_subcode": 463}})",
          "the server answered HTTP 400", true},
         "Invalid token (HTTP 400)",
         "Invalid token",
         190,
         463},
        {"the database's error",
         {401, R"({"error": "Auth token is expired"})", "the server answered HTTP 401", true},
         "Auth token is expired (HTTP 401)",
         "Auth token is expired",
         0,
         0},
        {"an error page",
         {503, "<html>busy</html>", "the server answered HTTP 503", true},
         "the server answered HTTP 503",
         "",
         0,
         0},
        {"not JSON", {200, "{\"id\": ", "", true}, "the answer is not JSON", "", 0, 0},
        {"no whole answer",
         {200, "", "Operation timed out", false},
         "Operation timed out",
         "",
         0,
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const ServiceAnswer answer = ServiceAnswer::Read(c.response);
        EXPECT_EQ(answer.error, c.error);
        EXPECT_EQ(answer.errorMessage, c.message);
        EXPECT_EQ(answer.errorCode, c.code);
        EXPECT_EQ(answer.errorSubcode, c.subcode);
        // The last case has status 200 but was cut off; its answer must report 0, so that nobody
        // takes it for a success.
        EXPECT_EQ(answer.status, c.response.complete ? c.response.status : 0);
    }
}

}  // namespace
}  // namespace orchard
