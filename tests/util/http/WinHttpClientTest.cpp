// The server header first: it brings winsock2.h, which must come before windows.h.
#include "tests/util/http/LocalHttpServer.h"

#include "util/http/NameResolution.h"
#include "util/http/WinHttpClient.h"

#include <gtest/gtest.h>
#include <winhttp.h>

#include <array>
#include <vector>

// The program's import slot of WinHttpSendRequest (the address every call in it goes through).
using WinHttpSendRequestImport = BOOL(WINAPI*)(HINTERNET, LPCWSTR, DWORD, LPVOID, DWORD, DWORD, DWORD_PTR);
// Binds to the import table entry by its decorated stdcall name, where 28 is the byte size of the
// seven arguments; writing this slot redirects every call the client makes through it.
extern "C" WinHttpSendRequestImport importSlot asm("__imp__WinHttpSendRequest@28");

namespace {

using httptest::LocalHttpServer;
using httptest::RecordedRequest;
using ks::HttpBytes;
using ks::HttpRequestWinHttp;
using ks::WinHttpFailureMessage;
using ks::WinHttpRequestOptions;

// One LocalHttpServer serves every test of the suite, created before the first and deleted after
// the last; each test starts by clearing its record so Last and Requests see only that test's
// traffic.
class WinHttpClientTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { server_ = new LocalHttpServer(); }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }
    void SetUp() override
    {
        ASSERT_TRUE(server_->Running());
        server_->ClearRequests();
    }
    static LocalHttpServer* server_;
    const httptest::CallingThreadResolution resolution_;
};
LocalHttpServer* WinHttpClientTest::server_ = nullptr;

TEST_F(WinHttpClientTest, GetCarriesTheDefaultHeadersWithTheirUsualNames)
{
    std::string message;
    HttpBytes bytes;
    // Designated initialisers leave every option not named at its default; here only the outputs
    // are asked for.
    std::string text = HttpRequestWinHttp(server_->Url("/page"), {.message = &message, .bodyBytes = &bytes});
    EXPECT_EQ(text, "hello page");
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), "hello page");
    EXPECT_EQ(message, "200 OK");
    const RecordedRequest r = server_->Last();
    EXPECT_EQ(r.method, "GET");
    // On a GET with no data, cookies or credentials the defaults go out with these values, and
    // Content-Type, Cookie and Authorization stay absent.
    EXPECT_EQ(r.Header("User-Agent"), "Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)");
    EXPECT_EQ(r.Header("Accept"), "text/html, application/xhtml+xml, */*");
    EXPECT_EQ(r.Header("Accept-Encoding"), "gbk, GB2312");
    EXPECT_EQ(r.Header("Accept-Language"), "zh-cn");
    EXPECT_EQ(r.Header("Cache-Control"), "no-cache");
    EXPECT_EQ(r.HeaderCount("Content-Type"), 0);
    EXPECT_EQ(r.HeaderCount("Cookie"), 0);
    EXPECT_EQ(r.HeaderCount("Authorization"), 0);
}

TEST_F(WinHttpClientTest, VerbsAndBodies)
{
    // method is an index: 0 to 6 choose these verbs, while 8 and -1 fall back to GET.
    struct Case {
        int method;
        const char* verb;
    } cases[] = {{0, "GET"},     {1, "POST"},  {2, "HEAD"},  {3, "PUT"}, {4, "OPTIONS"},
                 {5, "DELETE"}, {6, "TRACE"}, {8, "GET"}, {-1, "GET"}};
    for (const Case& c : cases) {
        // Cleared each round so Last returns this case's request, not an earlier one.
        server_->ClearRequests();
        std::string message;
        HttpRequestWinHttp(server_->Url("/page"), {.method = c.method, .dataText = "d=1", .message = &message});
        EXPECT_EQ(message, "200 OK") << c.method;
        const RecordedRequest r = server_->Last();
        EXPECT_EQ(r.method, c.verb) << c.method;
        // The body goes out whatever the verb; only POST gets the default Content-Type.
        EXPECT_EQ(r.body, "d=1") << c.method;
        EXPECT_EQ(r.Header("Content-Type"), c.method == 1 ? "application/x-www-form-urlencoded" : "") << c.method;
    }
    // Data bytes win over the data text.
    HttpRequestWinHttp(server_->Url("/page"), {.method = 1, .dataText = "unused", .dataBytes = {'a', 0, 'b'}});
    // The expected body is built with an explicit length of 3 so the zero byte is kept; a plain
    // literal would stop at it.
    EXPECT_EQ(server_->Last().body, std::string("a\0b", 3));
}

TEST_F(WinHttpClientTest, CallerHeadersAndTheSwitches)
{
    // A lower-case content-type keeps the default one away and goes out capitalised.
    HttpRequestWinHttp(server_->Url("/page"), {.method = 1, .headers = "content-type: text/plain\r\nx-trace-id: 7"});
    RecordedRequest r = server_->Last();
    EXPECT_EQ(r.HeaderCount("Content-Type"), 1);
    EXPECT_EQ(r.Header("Content-Type"), "text/plain");
    bool capitalised = false;
    // Header lookups ignore case, so the raw list is scanned for the exact capitalised spelling.
    for (const auto& h : r.headers) capitalised |= h.first == "X-Trace-Id";
    EXPECT_TRUE(capitalised);

    // Without the defaults and the capitalisation the caller's lines go out as they are, and alone.
    HttpRequestWinHttp(server_->Url("/page"), {.headers = "x-trace-id: 8", .defaultHeaders = false, .capitalize = false});
    r = server_->Last();
    bool asWritten = false;
    for (const auto& h : r.headers) asWritten |= h.first == "x-trace-id" && h.second == "8";
    EXPECT_TRUE(asWritten);
    EXPECT_EQ(r.HeaderCount("Accept-Language"), 0);
    EXPECT_EQ(r.HeaderCount("Cache-Control"), 0);
}

TEST_F(WinHttpClientTest, CookiesGoOutAsAHeaderAndComeBackMerged)
{
    std::string cookies = "old=1; a=0";
    std::string responseCookies;
    HttpRequestWinHttp(server_->Url("/cookies"), {.cookies = &cookies, .responseCookies = &responseCookies});
    const RecordedRequest r = server_->Last();
    EXPECT_EQ(r.HeaderCount("Cookie"), 1);
    EXPECT_EQ(r.Header("Cookie"), "old=1; a=0");
    // The response sets a=1 and b=2, which replace the sent a=0 and keep old=1; the merged text is
    // written back to both variables.
    EXPECT_EQ(cookies, "a=1; b=2; old=1");
    EXPECT_EQ(responseCookies, "a=1; b=2; old=1");

    // A cookie text written as a whole header line goes out as it is.
    cookies = "Cookie: whole=1";
    HttpRequestWinHttp(server_->Url("/page"), {.cookies = &cookies});
    EXPECT_EQ(server_->Last().Header("Cookie"), "whole=1");

    // Without a cookie text the response's cookies are added behind what the variable holds,
    // and without merging the cookie text stays as it was.
    responseCookies = "pre=0; ";
    HttpRequestWinHttp(server_->Url("/cookies"), {.responseCookies = &responseCookies});
    // With no cookie text there is nothing to merge, so the new cookies are added after the pre=0;
    // already held.
    EXPECT_EQ(responseCookies, "pre=0; a=1; b=2");
    cookies = "x=9";
    responseCookies.clear();
    HttpRequestWinHttp(server_->Url("/cookies"),
                       {.cookies = &cookies, .responseCookies = &responseCookies, .mergeCookies = false});
    EXPECT_EQ(cookies, "x=9");
    EXPECT_EQ(responseCookies, "a=1; b=2");
}

TEST_F(WinHttpClientTest, RedirectsAndTheLocation)
{
    std::string location, message;
    // Redirects are followed: the request for /redirect ends at /page, Last shows that final
    // request and location stays empty.
    EXPECT_EQ(HttpRequestWinHttp(server_->Url("/redirect"), {.location = &location, .message = &message}), "hello page");
    EXPECT_EQ(server_->Last().path, "/page");
    EXPECT_EQ(message, "200 OK");
    EXPECT_EQ(location, "");

    server_->ClearRequests();
    // noRedirect stops at the 302: its own body comes back, location holds its Location value and
    // only one request reaches the server.
    EXPECT_EQ(HttpRequestWinHttp(server_->Url("/redirect"), {.noRedirect = true, .location = &location, .message = &message}),
              "moved");
    EXPECT_EQ(location, "/page");
    EXPECT_EQ(message, "302 Found");
    EXPECT_EQ(server_->Requests().size(), 1u);
}

TEST_F(WinHttpClientTest, PagesComeBackAsGbkText)
{
    // The UTF-8 page is converted so it matches the same literal that the gb2312 page yields
    // unchanged.
    const std::string utf8 = HttpRequestWinHttp(server_->Url("/utf8"));
    EXPECT_NE(utf8.find("<body>中文</body>"), std::string::npos) << utf8;
    // A page in gb2312 comes back as its own bytes, and so do its body bytes.
    HttpBytes bytes;
    const std::string gbk = HttpRequestWinHttp(server_->Url("/gb2312"), {.bodyBytes = &bytes});
    EXPECT_NE(gbk.find("<body>中文</body>"), std::string::npos) << gbk;
    EXPECT_EQ(std::string(bytes.begin(), bytes.end()), gbk);
}

TEST_F(WinHttpClientTest, CredentialsAnswerTheServersChallengeOnly)
{
    std::string message;
    // Without credentials the 401 answer and its body come back as they are, not as a failure.
    EXPECT_EQ(HttpRequestWinHttp(server_->Url("/auth"), {.message = &message}), "who are you");
    EXPECT_EQ(message, "401 Unauthorized");

    server_->ClearRequests();
    EXPECT_EQ(HttpRequestWinHttp(server_->Url("/auth"), {.user = "user", .password = "pass", .message = &message}),
              "welcome");
    EXPECT_EQ(message, "200 OK");
    const auto requests = server_->Requests();
    // Only the first and last requests are checked, since more than two may be made; the first
    // must carry no Authorization.
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests.front().HeaderCount("Authorization"), 0);  // nothing given before the challenge
    EXPECT_EQ(requests.back().Header("Authorization"), "Basic dXNlcjpwYXNz");

    // A page that asks for nothing never sees the credentials.
    HttpRequestWinHttp(server_->Url("/page"), {.user = "user", .password = "pass"});
    EXPECT_EQ(server_->Last().HeaderCount("Authorization"), 0);
}

TEST_F(WinHttpClientTest, PlainRequestsGoThroughTheProxyWhichGetsItsCredentials)
{
    // The shared server also acts as the proxy, so it receives the request for the .invalid host
    // with the full URL as its target.
    const std::string proxy = "127.0.0.1:" + std::to_string(server_->Port());
    EXPECT_EQ(HttpRequestWinHttp("http://proxied.invalid/page", {.proxy = proxy}), "hello page");
    EXPECT_EQ(server_->Last().target.rfind("http://proxied.invalid", 0), 0u);

    server_->ClearRequests();
    std::string message;
    EXPECT_EQ(HttpRequestWinHttp("http://proxied.invalid/proxy-auth",
                                 {.proxy = proxy, .proxyUser = "puser", .proxyPassword = "ppass", .message = &message}),
              "through");
    EXPECT_EQ(message, "200 OK");
    const auto requests = server_->Requests();
    // (Wine's WinHTTP may ask once more without the credentials before it sends them.)
    ASSERT_GE(requests.size(), 2u);
    EXPECT_EQ(requests.front().HeaderCount("Proxy-Authorization"), 0);
    EXPECT_EQ(requests.back().Header("Proxy-Authorization"), "Basic cHVzZXI6cHBhc3M=");
}

TEST_F(WinHttpClientTest, FailuresGiveTheirMessages)
{
    // number is the failure message each case must give: 701 for text that is no URL, 711 for a
    // closed port, 712 for /slow within a one-second limit.
    struct Case {
        std::string url;
        int timeout;
        int number;
    } cases[] = {
        {"not a url", 0, 701},
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/", 0, 711},
        {server_->Url("/slow"), 1, 712},
    };
    for (const Case& c : cases) {
        // The outputs start as marker values so the test can show that a failure writes message
        // but leaves responseHeaders and bodyBytes untouched.
        std::string message = "unset", responseHeaders = "untouched";
        HttpBytes bytes{'u'};
        const std::string text = HttpRequestWinHttp(
            c.url, {.responseHeaders = &responseHeaders, .timeoutSeconds = c.timeout, .message = &message, .bodyBytes = &bytes});
        EXPECT_EQ(text, "") << c.number;
        EXPECT_EQ(message, WinHttpFailureMessage(c.number)) << c.number;
        EXPECT_EQ(responseHeaders, "untouched") << c.number;
        EXPECT_EQ(bytes, HttpBytes{'u'}) << c.number;
    }
}

// The time-outs each request carries when it is sent, read from the request handle itself: the
// program's import of WinHttpSendRequest is pointed at a recorder, which sends nothing, for the
// life of this object.
class SentTimeouts {
public:
    using SendRequest = WinHttpSendRequestImport;

    // VirtualProtect makes the import slot writable for the swap and then restores its previous
    // protection; the real pointer is kept for the destructor, and seen_ is emptied so each
    // instance starts a fresh record.
    SentTimeouts()
    {
        DWORD old = 0;
        VirtualProtect(&importSlot, sizeof importSlot, PAGE_READWRITE, &old);
        original_ = importSlot;
        importSlot = &Record;
        VirtualProtect(&importSlot, sizeof importSlot, old, &old);
        seen_.clear();
    }
    // Puts the saved pointer back so later tests reach the real WinHttpSendRequest.
    ~SentTimeouts()
    {
        DWORD old = 0;
        VirtualProtect(&importSlot, sizeof importSlot, PAGE_READWRITE, &old);
        importSlot = original_;
        VirtualProtect(&importSlot, sizeof importSlot, old, &old);
    }
    SentTimeouts(const SentTimeouts&) = delete;
    SentTimeouts& operator=(const SentTimeouts&) = delete;

    // Resolve, connect, send and receive time-outs, one set per request sent.
    static const std::vector<std::array<DWORD, 4>>& Seen() { return seen_; }

private:
    // Has the same signature and calling convention as WinHttpSendRequest, so the client calls it
    // unchanged; it reads the four time-outs straight from the request handle.
    static BOOL WINAPI Record(HINTERNET request, LPCWSTR headers, DWORD headersLength, LPVOID body, DWORD bodyLength,
                              DWORD total, DWORD_PTR context)
    {
        std::array<DWORD, 4> timeouts{};
        const DWORD options[] = {WINHTTP_OPTION_RESOLVE_TIMEOUT, WINHTTP_OPTION_CONNECT_TIMEOUT,
                                 WINHTTP_OPTION_SEND_TIMEOUT, WINHTTP_OPTION_RECEIVE_TIMEOUT};
        for (std::size_t i = 0; i < timeouts.size(); ++i) {
            DWORD size = sizeof timeouts[i];
            // A failed query stores DWORD(-2) so it shows up as a mismatch, since zero is a valid
            // time-out.
            if (!WinHttpQueryOption(request, options[i], &timeouts[i], &size)) timeouts[i] = DWORD(-2);
        }
        seen_.push_back(timeouts);
        // Nothing is sent: no name is resolved, no connection made.
        SetLastError(ERROR_WINHTTP_CANNOT_CONNECT);
        return FALSE;
    }

    // Static, because Record is a plain function pointer with no object to reach.
    static inline SendRequest original_ = nullptr;
    static inline std::vector<std::array<DWORD, 4>> seen_;
};

TEST_F(WinHttpClientTest, EveryTimeoutFollowsTheCallersIncludingNameResolution)
{
    // Zero or negative seconds give 30000 ms for all four; 7 seconds gives 7000 ms each, and
    // unbounded name resolution sets the resolve time-out to 0 while the rest follow the caller.
    const struct {
        int seconds;
        bool unboundedResolution;
        std::array<DWORD, 4> expected;  // resolve, connect, send, receive
    } cases[] = {
        {0, false, {30000, 30000, 30000, 30000}},
        {-3, false, {30000, 30000, 30000, 30000}},
        {7, false, {7000, 7000, 7000, 7000}},
        {7, true, {0, 7000, 7000, 7000}},  // the emulator's setting for tests
    };
    // The hook is live for the whole loop, so no request leaves the process, and each case should
    // add exactly one entry to Seen.
    const SentTimeouts sent;
    for (const auto& c : cases) {
        ks::SetUnboundedNameResolution(c.unboundedResolution);
        std::string message;
        EXPECT_EQ(HttpRequestWinHttp("http://name.invalid/page", {.timeoutSeconds = c.seconds, .message = &message}), "");
        EXPECT_EQ(message, WinHttpFailureMessage(711));
        ASSERT_FALSE(SentTimeouts::Seen().empty());
        EXPECT_EQ(SentTimeouts::Seen().back(), c.expected) << c.seconds << " " << c.unboundedResolution;
    }
    EXPECT_EQ(SentTimeouts::Seen().size(), std::size(cases));
}

TEST_F(WinHttpClientTest, AReadThatFailsSaysSoAndKeepsWhatArrived)
{
    std::string message, responseHeaders;
    HttpBytes bytes;
    // /cut breaks off during the body: the 3000 bytes that arrived come back as text and as bytes,
    // with message 713 and the headers already read.
    const std::string text = HttpRequestWinHttp(server_->Url("/cut"),
                                                {.responseHeaders = &responseHeaders, .message = &message, .bodyBytes = &bytes});
    EXPECT_EQ(message, WinHttpFailureMessage(713));
    EXPECT_EQ(text, std::string(3000, 'x'));
    EXPECT_EQ(text, std::string(bytes.begin(), bytes.end()));
    EXPECT_EQ(responseHeaders.rfind("HTTP/1.1 200 OK", 0), 0u);
}

TEST_F(WinHttpClientTest, FailureMessagesAreNumbered)
{
    // Number 706 has no message and gives an empty string; the others begin with their own number.
    EXPECT_STREQ(WinHttpFailureMessage(700), "700 当前系统不支持WinHttp服务!");
    EXPECT_STREQ(WinHttpFailureMessage(706), "");
    EXPECT_STREQ(WinHttpFailureMessage(713), "713 读取数据失败!");
}

} // namespace
