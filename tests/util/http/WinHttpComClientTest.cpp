// The server header first: it brings winsock2.h, which must come before windows.h.
#include "tests/util/http/LocalHttpServer.h"

#include "util/com/Automation.h"
#include "util/http/WinHttpComClient.h"

#include <gtest/gtest.h>
#include <winhttp.h>

#include <cstdio>

namespace {

using httptest::LocalHttpServer;
using httptest::RecordedRequest;
using ks::HttpBytes;
using ks::HttpRequestWinHttpCom;
using ks::WinHttpComRequestOptions;

std::string Text(const HttpBytes& b)
{
    return std::string(b.begin(), b.end());
}

class WinHttpComObjectTest : public ::testing::Test {
public:
    static void SetUpTestSuite() { server_ = new LocalHttpServer(); }
    static void TearDownTestSuite()
    {
        delete server_;
        server_ = nullptr;
    }

protected:
    void SetUp() override
    {
        ASSERT_TRUE(server_->Running());
        server_->ClearRequests();
    }
    static LocalHttpServer* server_;
};
LocalHttpServer* WinHttpComObjectTest::server_ = nullptr;

void GetCarriesTheDefaultHeaders(const LocalHttpServer& server)
{
    std::string headers;
    long status = 0;
    HRESULT error = E_FAIL;
    const std::string url = server.Url("/page");
    HttpBytes body = HttpRequestWinHttpCom(url, {.headers = &headers, .status = &status, .error = &error});
    EXPECT_EQ(Text(body), "hello page");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(error, S_OK);
    EXPECT_EQ(headers, "Accept: */*\r\nReferer: " + url + "\r\nAccept-Language: zh-cn\r\nUser-Agent: " +
                           ks::kWinHttpComDefaultAgent);
    const RecordedRequest r = server.Last();
    EXPECT_EQ(r.method, "GET");
    EXPECT_EQ(r.Header("Accept"), "*/*");
    EXPECT_EQ(r.Header("Referer"), url);
    EXPECT_EQ(r.Header("Accept-Language"), "zh-cn");
    EXPECT_EQ(r.Header("User-Agent"), ks::kWinHttpComDefaultAgent);
    EXPECT_EQ(r.HeaderCount("Content-Type"), 0);
    EXPECT_EQ(r.HeaderCount("Cookie"), 0);
}

void VerbsAndBodies(const LocalHttpServer& server)
{
    struct Case {
        int method;
        const char* verb;
        const char* contentType;
    } cases[] = {{0, "GET", ""},     {1, "POST", "application/x-www-form-urlencoded"},
                 {3, "PUT", ""},     {4, "OPTIONS", ""},
                 {5, "DELETE", ""}, {9, "GET", ""},
                 {-1, "GET", ""}};
    for (const Case& c : cases) {
        server.ClearRequests();
        long status = 0;
        HttpRequestWinHttpCom(server.Url("/page"), {.method = c.method, .dataText = "d=1", .status = &status});
        EXPECT_EQ(status, 200) << c.method;
        const RecordedRequest r = server.Last();
        EXPECT_EQ(r.method, c.verb) << c.method;
        EXPECT_EQ(r.Header("Content-Type").rfind(c.contentType, 0), 0u) << c.method << " " << r.Header("Content-Type");
        if (c.method > 0 && c.method < 8) {
            EXPECT_EQ(r.body, "d=1") << c.method;
        }
    }
    // Data bytes go out as they are.
    HttpRequestWinHttpCom(server.Url("/page"), {.method = 1, .dataText = "unused", .dataBytes = {'a', 0, 'b'}});
    EXPECT_EQ(server.Last().body, std::string("a\0b", 3));
}

void CookiesAndResponseCookies(const LocalHttpServer& server)
{
    std::string cookies = "Cookie: old=1; a=0";
    std::string responseCookies;
    HttpRequestWinHttpCom(server.Url("/cookies"), {.cookies = &cookies, .responseCookies = &responseCookies});
    // The header-line form loses its "Cookie:" before it goes out.
    EXPECT_EQ(server.Last().Header("Cookie"), "old=1; a=0");
    EXPECT_EQ(cookies, "a=1; b=2; old=1");
    EXPECT_EQ(responseCookies, "a=1; b=2; old=1");

    responseCookies = "stale";
    std::string responseHeaders;
    HttpRequestWinHttpCom(server.Url("/cookies"),
                          {.responseCookies = &responseCookies, .responseHeaders = &responseHeaders});
    EXPECT_EQ(responseCookies, "a=1; b=2");
    EXPECT_NE(responseHeaders.find("Set-Cookie: a=1; Path=/; HttpOnly"), std::string::npos);

    cookies = "keep=1; old=2";
    HttpRequestWinHttpCom(server.Url("/cookie-delete"), {.cookies = &cookies});
    EXPECT_EQ(cookies, "keep=1");
}

void RedirectsStayOnUnlessSwitchedOff(const LocalHttpServer& server)
{
    long status = 0;
    EXPECT_EQ(Text(HttpRequestWinHttpCom(server.Url("/redirect"), {.status = &status})), "hello page");
    EXPECT_EQ(status, 200);
    server.ClearRequests();
    EXPECT_EQ(Text(HttpRequestWinHttpCom(server.Url("/redirect"), {.status = &status, .noRedirect = true})), "moved");
    EXPECT_EQ(status, 302);
    EXPECT_EQ(server.Requests().size(), 1u);
}

void ProxyCredentialsGoToTheProxyOnly(const LocalHttpServer& server)
{
    const std::string proxy = "127.0.0.1:" + std::to_string(server.Port());
    long status = 0;
    HttpBytes body = HttpRequestWinHttpCom(
        "http://proxied.invalid/proxy-auth",
        {.status = &status, .proxy = proxy, .proxyUser = "puser", .proxyPassword = "ppass"});
    EXPECT_EQ(Text(body), "through");
    EXPECT_EQ(status, 200);
    const auto requests = server.Requests();
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.back().target.rfind("http://proxied.invalid", 0), 0u);
    EXPECT_EQ(requests.back().Header("Proxy-Authorization"), "Basic cHVzZXI6cHBhc3M=");

    // Another scheme number gives the proxy nothing.
    server.ClearRequests();
    HttpRequestWinHttpCom("http://proxied.invalid/proxy-auth", {.status = &status, .proxy = proxy, .proxyUser = "puser",
                                                                .proxyPassword = "ppass", .proxyAuthScheme = 0});
    EXPECT_EQ(status, 407);
    for (const RecordedRequest& r : server.Requests()) EXPECT_EQ(r.HeaderCount("Proxy-Authorization"), 0);
}

void FailuresAreReportedAndNeverLookLikeAnEmptySuccess(const LocalHttpServer& server)
{
    struct Case {
        std::string url;
        int timeout;
        HRESULT expected;  // S_FALSE: any failure
    } cases[] = {
        {"http://127.0.0.1:" + std::to_string(LocalHttpServer::ClosedPort()) + "/", 0,
         HRESULT_FROM_WIN32(ERROR_WINHTTP_CANNOT_CONNECT)},
        {"ftp://127.0.0.1/", 0, S_FALSE},
    };
    for (const Case& c : cases) {
        HRESULT error = S_OK;
        long status = -1;
        HttpBytes body = HttpRequestWinHttpCom(c.url, {.status = &status, .timeoutSeconds = c.timeout, .error = &error});
        EXPECT_TRUE(body.empty()) << c.url;
        EXPECT_EQ(status, 0) << c.url;
        if (c.expected == S_FALSE) {
            EXPECT_TRUE(FAILED(error)) << c.url;
        } else {
            EXPECT_EQ(error, c.expected) << c.url;
        }
    }
    // An empty page is a success.
    HRESULT error = E_FAIL;
    EXPECT_TRUE(HttpRequestWinHttpCom(server.Url("/empty"), {.error = &error}).empty());
    EXPECT_EQ(error, S_OK);
}

void ATimeOutIsReportedAsOne(const LocalHttpServer& server)
{
    HRESULT error = S_OK;
    long status = -1;
    HttpBytes body = HttpRequestWinHttpCom(server.Url("/slow"), {.status = &status, .timeoutSeconds = 1, .error = &error});
    EXPECT_TRUE(body.empty());
    EXPECT_EQ(status, 0);
    EXPECT_EQ(error, HRESULT_FROM_WIN32(ERROR_WINHTTP_TIMEOUT));
}

void ACallersRequestObjectIsUsedAndKept(const LocalHttpServer& server)
{
    ks::ComObject mine = ks::CreateAutomationObject("WinHttp.WinHttpRequest.5.1");
    ASSERT_FALSE(mine.Empty());
    long status = 0;
    EXPECT_EQ(Text(HttpRequestWinHttpCom(server.Url("/page"), {.status = &status, .requestObject = mine})),
              "hello page");
    EXPECT_EQ(status, 200);
    // The object is still the caller's and answers for the request it made.
    EXPECT_EQ(ks::AutomationGetNumber(mine, "Status"), 200.0);
}

// One test of the list below.
class WinHttpComObjectCase : public WinHttpComObjectTest {
public:
    using Body = void (*)(const LocalHttpServer& server);
    explicit WinHttpComObjectCase(Body body) : body_(body) {}
    void TestBody() override { body_(*server_); }

private:
    Body body_;
};

// Wine's request object sends every request on a new thread of its own while the calling thread
// waits for it, and under the emulator that runs 32-bit Wine such threads now and then crash: a
// program of plain automation calls, without GoogleTest or any code of this project, that made 20
// requests of the object against a local server crashed in two of three runs, and these tests
// crashed in four of five runs, each time in a thread of the object (a new thread faulting at
// address 1 after its first wait). These tests are registered only where 32-bit programs run
// natively (KS_EMULATED unset); the client's own work is tested everywhere against a stand-in
// object (WinHttpComClientCallsTest). A skip would not do: GoogleTest starts a thread for the
// first test result of a thread that it records, a skip included, and that thread waits.
//
// Wine's request object (8.0) takes SetProxy and SetTimeouts without acting on them: a request
// goes straight to its destination and waits for the whole answer however long it takes. The
// tests of what those two settings do on the system's own object are registered only where the
// object is not Wine's.
bool WineRequestObject()
{
    const HMODULE ntdll = GetModuleHandleA("ntdll.dll");
    return ntdll && GetProcAddress(ntdll, "wine_get_version") != nullptr;
}

const bool kRegistered = [] {
    if (httptest::RunsUnderTheEmulator()) {
        std::printf("WinHttpComObjectTest: the tests of the real request object run only where 32-bit programs "
                    "run natively\n");
        return false;
    }
    const bool wine = WineRequestObject();
    if (wine)
        std::printf("WinHttpComObjectTest: Wine's request object ignores SetProxy and SetTimeouts; the tests of "
                    "the proxy and the time-out run only on the system's own object\n");
    const struct {
        const char* name;
        WinHttpComObjectCase::Body body;
        bool systemObjectOnly;
    } tests[] = {
        {"GetCarriesTheDefaultHeaders", GetCarriesTheDefaultHeaders, false},
        {"VerbsAndBodies", VerbsAndBodies, false},
        {"CookiesAndResponseCookies", CookiesAndResponseCookies, false},
        {"RedirectsStayOnUnlessSwitchedOff", RedirectsStayOnUnlessSwitchedOff, false},
        {"ProxyCredentialsGoToTheProxyOnly", ProxyCredentialsGoToTheProxyOnly, true},
        {"FailuresAreReportedAndNeverLookLikeAnEmptySuccess", FailuresAreReportedAndNeverLookLikeAnEmptySuccess, false},
        {"ATimeOutIsReportedAsOne", ATimeOutIsReportedAsOne, true},
        {"ACallersRequestObjectIsUsedAndKept", ACallersRequestObjectIsUsedAndKept, false},
    };
    for (const auto& t : tests)
        if (!(wine && t.systemObjectOnly))
            ::testing::RegisterTest("WinHttpComObjectTest", t.name, nullptr, nullptr, __FILE__, __LINE__,
                                    [body = t.body]() -> WinHttpComObjectTest* { return new WinHttpComObjectCase(body); });
    return true;
}();

} // namespace
