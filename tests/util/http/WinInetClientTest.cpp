// The server header first: it brings winsock2.h, which must come before windows.h.
#include "tests/util/http/LocalHttpServer.h"

#include "util/http/WinInetClient.h"

#include <gtest/gtest.h>
#include <wininet.h>

#include <memory>

namespace {

using httptest::LocalHttpServer;
using httptest::RecordedRequest;
using ks::HttpBytes;
using ks::HttpRequestWinInet;
using ks::WinInetRequestOptions;

// Copies the bytes into a std::string, embedded zero bytes included, so EXPECT_EQ compares bodies
// as text and prints them readably when a check fails.
std::string Text(const HttpBytes& b)
{
    return std::string(b.begin(), b.end());
}

// One LocalHttpServer serves every test of the suite. It is created once in SetUpTestSuite and
// deleted in TearDownTestSuite, and SetUp clears its record so that Last() and Requests() see only
// the current test's requests.
class WinInetClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        server_ = new LocalHttpServer();
    }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override
    {
        // If the server did not start, each test stops here instead of failing later with
        // confusing connection errors.
        ASSERT_TRUE(server_->Running());
        server_->ClearRequests();
    }
    static LocalHttpServer* server_;
};
LocalHttpServer* WinInetClientTest::server_ = nullptr;

// With no options set, the headers out-parameter receives the header block the client built;
// Content-Type is part of it even for a GET without a body.
TEST_F(WinInetClientTest, PlainGetCarriesTheDefaultHeadersAndAgent)
{
    std::string headers;
    // Preset to 99 so that a 0 after the call shows the client wrote the error itself.
    DWORD error = 99;
    const std::string url = server_->Url("/page");
    HttpBytes body = HttpRequestWinInet(url, {.headers = &headers, .error = &error});
    EXPECT_EQ(Text(body), "hello page");
    EXPECT_EQ(error, 0u);
    // Lines are joined by CRLF with none after the last, and the Referer defaults to the request
    // URL itself.
    EXPECT_EQ(headers, "Accept: */*\r\nReferer: " + url +
                           "\r\nAccept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded");

    const RecordedRequest r = server_->Last();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.path, "/page");
    EXPECT_EQ(r.Header("Accept"), "*/*");
    EXPECT_EQ(r.Header("Referer"), url);
    EXPECT_EQ(r.Header("Accept-Language"), "zh-cn");
    EXPECT_EQ(r.Header("Content-Type"), "application/x-www-form-urlencoded");
    // The agent is not part of the headers text, yet it reaches the server as User-Agent.
    EXPECT_EQ(r.Header("User-Agent"), ks::kWinInetDefaultAgent);
    EXPECT_EQ(r.HeaderCount("Cookie"), 0);
    EXPECT_TRUE(r.body.empty());
}

// Method numbers map 0 to GET, 1 to POST and 2 to HEAD; 5 and -1 fall back to GET. Only POST and
// HEAD send the data text as a body.
TEST_F(WinInetClientTest, MethodsAndBodies)
{
    struct Case {
        int method;
        const char* verb;
        const char* body;  // what the server receives for the data text "a=1&b=2"
    } cases[] = {
        {0, "GET", ""}, {1, "POST", "a=1&b=2"}, {2, "HEAD", "a=1&b=2"}, {5, "GET", ""}, {-1, "GET", ""},
    };
    for (const Case& c : cases) {
        server_->ClearRequests();
        // Starts empty; after the call it holds the bytes that were sent, or stays empty for a
        // request without a body.
        HttpBytes data;
        DWORD error = 99;
        HttpBytes body = HttpRequestWinInet(server_->Url("/page"),
                                            {.method = c.method, .dataText = "a=1&b=2", .dataBytes = &data, .error = &error});
        EXPECT_EQ(error, 0u) << c.method;
        const RecordedRequest r = server_->Last();
        EXPECT_EQ(r.method, c.verb) << c.method;
        EXPECT_EQ(r.body, c.body) << c.method;
        // The data bytes receive the text's bytes for a request that sends a body.
        EXPECT_EQ(Text(data), c.body) << c.method;
        // Method 2 is HEAD, whose answer carries no body, so no bytes come back.
        EXPECT_EQ(Text(body), std::string(c.method == 2 ? "" : "hello page")) << c.method;
    }
}

// Non-empty data bytes replace the data text. The embedded zero byte arrives, so the body is sent
// by byte count rather than as a C string: three bytes go out, not one.
TEST_F(WinInetClientTest, DataBytesWinOverTheDataText)
{
    HttpBytes data{'x', 0, 'y'};
    HttpRequestWinInet(server_->Url("/page"), {.method = 1, .dataText = "ignored", .dataBytes = &data});
    EXPECT_EQ(server_->Last().body, std::string("x\0y", 3));
}

// The caller's lines stay as written, and a default is appended for each name not already present
// with the exact same case. The caller's User-Agent line picks the agent, which arrives as
// "Tester/2.0", and the caller's Referer is the only one sent.
TEST_F(WinInetClientTest, CallerHeadersKeepTheirLinesAndNameTheAgent)
{
    // "accept" in lower case does not count as the Accept line, so the default is added too.
    std::string headers = "accept: text/plain\r\nUser-Agent:  Tester/2.0 \r\nReferer: http://from.example/";
    HttpRequestWinInet(server_->Url("/page"), {.headers = &headers});
    EXPECT_EQ(headers, "accept: text/plain\r\nUser-Agent:  Tester/2.0 \r\nReferer: http://from.example/"
                       "\r\nAccept: */*\r\nAccept-Language: zh-cn\r\nContent-Type: application/x-www-form-urlencoded");
    const RecordedRequest r = server_->Last();
    EXPECT_EQ(r.Header("User-Agent"), "Tester/2.0");
    EXPECT_EQ(r.Header("Referer"), "http://from.example/");
    EXPECT_EQ(r.HeaderCount("Referer"), 1);
}

// The cookie text goes out unchanged and comes back merged. The response's cookies come first,
// with a=1 replacing a=0, followed by old cookies the server did not set (old=1). The stale
// responseCookies value is replaced by the response's cookies alone.
TEST_F(WinInetClientTest, CookiesAreSentAndMergedWithTheResponseCookies)
{
    std::string cookies = "old=1; a=0";
    std::string responseCookies = "stale";
    std::string responseHeaders;
    HttpRequestWinInet(server_->Url("/cookies"),
                       {.cookies = &cookies, .responseCookies = &responseCookies, .responseHeaders = &responseHeaders});
    EXPECT_EQ(server_->Last().Header("Cookie"), "old=1; a=0");
    EXPECT_EQ(cookies, "a=1; b=2; old=1");
    EXPECT_EQ(responseCookies, "a=1; b=2");
    EXPECT_NE(responseHeaders.find("Set-Cookie: a=1; Path=/; HttpOnly"), std::string::npos);
}

// The response cookies are collected even when no cookie text is given.
TEST_F(WinInetClientTest, ResponseCookiesWithoutACookieText)
{
    std::string responseCookies;
    std::string responseHeaders;
    HttpRequestWinInet(server_->Url("/cookies"), {.responseCookies = &responseCookies});
    EXPECT_EQ(responseCookies, "a=1; b=2");
    // A lower-case set-cookie line is written "Set-Cookie" in the headers and still yields its cookie.
    HttpRequestWinInet(server_->Url("/cookies-lower"),
                       {.responseCookies = &responseCookies, .responseHeaders = &responseHeaders});
    EXPECT_EQ(responseCookies, "low=1");
    EXPECT_NE(responseHeaders.find("Set-Cookie: low=1"), std::string::npos);
}

// An empty cookie text produces no Cookie header at all, yet it still receives the cookies the
// server sets.
TEST_F(WinInetClientTest, AnEmptyCookieTextSendsNoCookieAndReceivesTheResponseCookies)
{
    std::string cookies;
    HttpRequestWinInet(server_->Url("/cookies"), {.cookies = &cookies});
    EXPECT_EQ(server_->Last().HeaderCount("Cookie"), 0);
    EXPECT_EQ(cookies, "a=1; b=2");
    // A cookie that the server deletes leaves the text.
    cookies = "old=1; keep=2";
    HttpRequestWinInet(server_->Url("/cookie-delete"), {.cookies = &cookies});
    EXPECT_EQ(cookies, "keep=2");
}

// By default the redirect is followed to /page. With noRedirect the 302 body comes back with error
// 0, so a redirect does not count as a failure. The headers begin with the status line, and only
// one request reaches the server.
TEST_F(WinInetClientTest, RedirectsAreFollowedUnlessSwitchedOff)
{
    HttpBytes followed = HttpRequestWinInet(server_->Url("/redirect"));
    EXPECT_EQ(Text(followed), "hello page");
    EXPECT_EQ(server_->Last().path, "/page");

    server_->ClearRequests();
    std::string responseHeaders;
    DWORD error = 99;
    HttpBytes stopped = HttpRequestWinInet(server_->Url("/redirect"),
                                           {.responseHeaders = &responseHeaders, .noRedirect = true, .error = &error});
    EXPECT_EQ(Text(stopped), "moved");
    EXPECT_EQ(error, 0u);
    EXPECT_EQ(responseHeaders.rfind("HTTP/1.1 302", 0), 0u);
    EXPECT_EQ(server_->Requests().size(), 1u);
}

// The host name ends in .invalid, which never resolves, so the request can only get here through
// the proxy. The server sees the absolute URL as the target, and the Referer is still the original
// URL.
TEST_F(WinInetClientTest, PlainRequestsGoThroughTheProxy)
{
    const std::string proxy = "127.0.0.1:" + std::to_string(server_->Port());
    HttpBytes body = HttpRequestWinInet("http://proxied.invalid/page", {.proxy = proxy});
    EXPECT_EQ(Text(body), "hello page");
    const RecordedRequest r = server_->Last();
    EXPECT_EQ(r.target.rfind("http://proxied.invalid", 0), 0u) << r.target;
    EXPECT_EQ(r.path, "/page");
    EXPECT_EQ(r.Header("Referer"), "http://proxied.invalid/page");
}

TEST_F(WinInetClientTest, FailuresAreReportedAndNeverLookLikeAnEmptySuccess)
{
    // Starts at 0 so that any non-zero value must come from the client.
    DWORD error = 0;
    // Stays "untouched" because response headers are written only when an answer arrives.
    std::string responseHeaders = "untouched";
    HttpBytes closed = HttpRequestWinInet("http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/",
                                          {.responseHeaders = &responseHeaders, .error = &error});
    EXPECT_TRUE(closed.empty());
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_INTERNET_CANNOT_CONNECT));
    EXPECT_EQ(responseHeaders, "untouched");

    error = 0;
    HttpBytes badUrl = HttpRequestWinInet("http://", {.error = &error});
    EXPECT_TRUE(badUrl.empty());
    EXPECT_NE(error, 0u);

    // A body cut short by the server: what arrived comes back, with the failure.
    error = 0;
    HttpBytes cut = HttpRequestWinInet(server_->Url("/cut"), {.error = &error});
    EXPECT_EQ(error, static_cast<DWORD>(ERROR_INTERNET_CONNECTION_ABORTED));
    EXPECT_EQ(cut, HttpBytes(3000, 'x'));

    // An empty page is a success.
    error = 99;
    HttpBytes empty = HttpRequestWinInet(server_->Url("/empty"), {.error = &error});
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(error, 0u);
}

} // namespace
