// The WinHttpRequest client's own work, against a stand-in request object that records the calls
// made on it: what the client asks of the object, and what it makes of the object's answers.
#include "tests/util/http/RecordingRequestObject.h"

#include "util/http/NameResolution.h"
#include "util/http/WinHttpComClient.h"

#include <gtest/gtest.h>
#include <winhttp.h>

namespace {

using httptest::RecordedCall;
using httptest::RecordingRequestObject;
using ks::HttpBytes;
using ks::HttpRequestWinHttpCom;
using ks::WinHttpComRequestOptions;

constexpr char kUrl[] = "http://h.test/p?q=1";

std::string Text(const HttpBytes& b)
{
    return std::string(b.begin(), b.end());
}

class WinHttpComClientCallsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        holder_ = RecordingRequestObject::Create(&object_);
        object_->allResponseHeaders = "Content-Type: text/plain\r\nSet-Cookie: a=1; Path=/\r\nSet-Cookie: b=2\r\n";
        object_->responseBody = {'h', 'e', 'l', 'l', 'o'};
    }
    // One request made on the stand-in, which the client gets as the object it creates.
    HttpBytes Request(WinHttpComRequestOptions options, const std::string& url = kUrl)
    {
        object_->ClearCalls();
        options.createRequestObject = [this] { return holder_; };
        return HttpRequestWinHttpCom(url, options);
    }
    std::vector<std::string> Headers() const
    {
        std::vector<std::string> lines;
        for (const RecordedCall& c : object_->CallsOf("SetRequestHeader")) lines.push_back(c.args[0] + ": " + c.args[1]);
        return lines;
    }

    ks::ComObject holder_;
    RecordingRequestObject* object_ = nullptr;
};

TEST_F(WinHttpComClientCallsTest, APlainGetMakesTheseCallsAndReadsTheAnswer)
{
    std::string headers, responseHeaders, responseCookies;
    long status = 0;
    HRESULT error = E_FAIL;
    HttpBytes body = Request({.responseCookies = &responseCookies, .headers = &headers,
                              .responseHeaders = &responseHeaders, .status = &status, .error = &error});
    EXPECT_EQ(object_->Transcript(),
              std::string("Open(GET, ") + kUrl + ", false)\n"
              "SetTimeouts(15000, 15000, 15000, 15000)\n"
              "SetRequestHeader(Accept, */*)\n"
              "SetRequestHeader(Referer, " + kUrl + ")\n"
              "SetRequestHeader(Accept-Language, zh-cn)\n"
              "SetRequestHeader(User-Agent, " + ks::kWinHttpComDefaultAgent + ")\n"
              "Send()\n"
              "ResponseBody()\n"
              "GetAllResponseHeaders()\n"
              "Status()\n");
    ASSERT_EQ(object_->CallsOf("Send").size(), 1u);
    EXPECT_EQ(object_->CallsOf("Send")[0].args, std::vector<std::string>{""});  // an empty text, not nothing
    EXPECT_EQ(headers, std::string("Accept: */*\r\nReferer: ") + kUrl + "\r\nAccept-Language: zh-cn\r\nUser-Agent: " +
                           ks::kWinHttpComDefaultAgent);
    EXPECT_EQ(Text(body), "hello");
    EXPECT_EQ(status, 200);
    EXPECT_EQ(error, S_OK);
    EXPECT_EQ(responseHeaders, object_->allResponseHeaders);
    EXPECT_EQ(responseCookies, "a=1; b=2");
}

TEST_F(WinHttpComClientCallsTest, VerbsAndBodies)
{
    const struct {
        int method;
        const char* verb;
    } verbs[] = {{0, "GET"},     {1, "POST"},    {2, "HEAD"},  {3, "PUT"}, {4, "OPTIONS"}, {5, "DELETE"},
                 {6, "TRACE"}, {7, "CONNECT"}, {8, "GET"}, {-1, "GET"}};
    for (const auto& v : verbs) {
        Request({.method = v.method, .dataText = "d=1"});
        ASSERT_FALSE(object_->Calls().empty());
        EXPECT_EQ(object_->Calls()[0].Text(), std::string("Open(") + v.verb + ", " + kUrl + ", false)") << v.method;
        EXPECT_EQ(object_->CallsOf("Send")[0].Text(), "Send(d=1)") << v.method;
    }
    // Data bytes go out as a byte array, whatever the data text.
    Request({.method = 1, .dataText = "unused", .dataBytes = {'a', 0, 'b'}});
    EXPECT_EQ(object_->CallsOf("Send")[0].args, std::vector<std::string>{std::string("bytes:a\0b", 9)});
}

TEST_F(WinHttpComClientCallsTest, TimeOutsFollowTheArgument)
{
    const struct {
        int seconds;
        const char* call;  // nullptr: no SetTimeouts
    } cases[] = {{-1, nullptr},
                 {0, "SetTimeouts(15000, 15000, 15000, 15000)"},
                 {-5, "SetTimeouts(15000, 15000, 15000, 15000)"},
                 {20, "SetTimeouts(20000, 20000, 20000, 20000)"}};
    for (const auto& c : cases) {
        Request({.timeoutSeconds = c.seconds});
        const auto calls = object_->CallsOf("SetTimeouts");
        if (!c.call) {
            EXPECT_TRUE(calls.empty()) << c.seconds;
            continue;
        }
        ASSERT_EQ(calls.size(), 1u) << c.seconds;
        EXPECT_EQ(calls[0].Text(), c.call);
        // after the Open, which sets the object's own time-outs again
        EXPECT_EQ(object_->Calls()[1].Text(), c.call);
    }
    // The emulator's setting for tests: name resolution without a time-out.
    ks::SetUnboundedNameResolution(true);
    Request({.timeoutSeconds = 20});
    ks::SetUnboundedNameResolution(false);
    ASSERT_EQ(object_->CallsOf("SetTimeouts").size(), 1u);
    EXPECT_EQ(object_->CallsOf("SetTimeouts")[0].Text(), "SetTimeouts(0, 20000, 20000, 20000)");
}

TEST_F(WinHttpComClientCallsTest, CertificateChecksStayOnAndRedirectsFollowTheSwitch)
{
    const struct {
        const char* url;
        bool noRedirect;
        const char* proxy;
    } cases[] = {{"http://h.test/", false, ""},
                 {"https://h.test/", false, ""},
                 {"https://h.test/", true, ""},
                 {"https://h.test/", true, "127.0.0.1:8080"}};
    for (const auto& c : cases) {
        Request({.noRedirect = c.noRedirect, .proxy = c.proxy}, c.url);
        std::vector<std::string> options;
        for (const RecordedCall& call : object_->CallsOf("Option")) options.push_back(call.Text());
        // Never option 4, which would ignore certificate errors.
        EXPECT_EQ(options, c.noRedirect ? std::vector<std::string>{"Option[6] = false"} : std::vector<std::string>{})
            << c.url << " " << c.noRedirect;
    }
}

TEST_F(WinHttpComClientCallsTest, ProxyCredentialsGoThroughTheObjectOnly)
{
    const struct {
        const char* url;
        const char* proxy;
        const char* user;
        const char* password;
        int scheme;
        const char* credentials;  // the SetCredentials call; nullptr: none
    } cases[] = {
        {"http://h.test/", "127.0.0.1:8080", "puser", "ppass", 1, "SetCredentials(puser, ppass, 1)"},
        {"https://h.test/", "127.0.0.1:8080", "puser", "ppass", 1, "SetCredentials(puser, ppass, 1)"},
        {"http://h.test/", "127.0.0.1:8080", "puser", "", 1, "SetCredentials(puser, , 1)"},
        {"http://h.test/", "127.0.0.1:8080", "puser", "ppass", 0, nullptr},
        {"http://h.test/", "127.0.0.1:8080", "", "ppass", 1, nullptr},
        {"http://h.test/", "", "puser", "ppass", 1, nullptr},
    };
    for (const auto& c : cases) {
        Request({.proxy = c.proxy, .proxyUser = c.user, .proxyPassword = c.password, .proxyAuthScheme = c.scheme}, c.url);
        const std::string label = std::string(c.url) + " proxy '" + c.proxy + "' user '" + c.user + "' " +
                                  std::to_string(c.scheme);
        // The proxy is named before the Open.
        if (*c.proxy) {
            EXPECT_EQ(object_->Calls()[0].Text(), std::string("SetProxy(2, ") + c.proxy + ")") << label;
        } else {
            EXPECT_TRUE(object_->CallsOf("SetProxy").empty()) << label;
        }
        const auto credentials = object_->CallsOf("SetCredentials");
        if (c.credentials) {
            ASSERT_EQ(credentials.size(), 1u) << label;
            EXPECT_EQ(credentials[0].Text(), c.credentials) << label;
        } else {
            EXPECT_TRUE(credentials.empty()) << label;
        }
        // Never as a request header, which an https request would carry to the destination server.
        for (const std::string& line : Headers()) EXPECT_EQ(line.find("Proxy-Authorization"), std::string::npos) << label;
    }
}

TEST_F(WinHttpComClientCallsTest, HeaderLines)
{
    // The caller's lines go out capitalised, without a keep-alive line, followed by the defaults
    // they lack; a caller's content-type keeps the default one away from a POST.
    std::string headers = "x-trace-id: 7\r\nConnection: keep-alive\r\ncontent-type: text/plain\r\nconnection: close";
    Request({.method = 1, .headers = &headers});
    EXPECT_EQ(Headers(), (std::vector<std::string>{"X-Trace-Id: 7", "Content-Type: text/plain", "Connection: close",
                                                   "Accept: */*", std::string("Referer: ") + kUrl,
                                                   "Accept-Language: zh-cn",
                                                   std::string("User-Agent: ") + ks::kWinHttpComDefaultAgent}));
    EXPECT_EQ(headers.find("x-trace-id"), std::string::npos);
    EXPECT_NE(headers.find("X-Trace-Id: 7"), std::string::npos);

    // A POST without one gets the default Content-Type.
    Request({.method = 1});
    EXPECT_EQ(Headers().back(), "Content-Type: application/x-www-form-urlencoded");

    // Without defaults and capitalisation the caller's lines go out as written, and no line at all
    // when there are none (no call with an empty name).
    headers = "x-a: 1";
    Request({.headers = &headers, .defaultHeaders = false, .capitalize = false});
    EXPECT_EQ(Headers(), std::vector<std::string>{"x-a: 1"});
    Request({.defaultHeaders = false, .capitalize = false});
    EXPECT_TRUE(Headers().empty());
}

TEST_F(WinHttpComClientCallsTest, CookiesGoOutAndComeBackMerged)
{
    // A cookie text written as a header line loses its "Cookie:"; the response's cookies merge in.
    std::string cookies = "Cookie: old=1; a=0";
    std::string responseCookies;
    Request({.cookies = &cookies, .responseCookies = &responseCookies});
    EXPECT_EQ(Headers().front(), "Cookie: old=1; a=0");
    EXPECT_EQ(cookies, "a=1; b=2; old=1");
    EXPECT_EQ(responseCookies, "a=1; b=2; old=1");

    // An empty cookie text still sends its (empty) Cookie header.
    cookies.clear();
    Request({.cookies = &cookies});
    EXPECT_EQ(Headers().front(), "Cookie: ");
    EXPECT_EQ(cookies, "a=1; b=2");

    // No cookie text: no Cookie header; without the merge the cookie text stays as it was.
    responseCookies = "stale";
    Request({.responseCookies = &responseCookies});
    for (const std::string& line : Headers()) EXPECT_NE(line.rfind("Cookie", 0), 0u) << line;
    EXPECT_EQ(responseCookies, "a=1; b=2");
    cookies = "x=9";
    Request({.cookies = &cookies, .responseCookies = &responseCookies, .mergeCookies = false});
    EXPECT_EQ(cookies, "x=9");
    EXPECT_EQ(responseCookies, "a=1; b=2");
}

TEST_F(WinHttpComClientCallsTest, FailuresAreReportedAndNeverLookLikeAnEmptySuccess)
{
    const HRESULT cannotConnect = HRESULT_FROM_WIN32(ERROR_WINHTTP_CANNOT_CONNECT);
    const struct {
        std::map<std::string, HRESULT> failures;
        HRESULT expected;  // the first failure
    } cases[] = {
        {{{"Send", cannotConnect}}, cannotConnect},
        {{{"Open", E_INVALIDARG}, {"Send", cannotConnect}}, E_INVALIDARG},
        {{{"SetRequestHeader", DISP_E_EXCEPTION}}, DISP_E_EXCEPTION},
    };
    for (const auto& c : cases) {
        object_->failures = c.failures;
        std::string cookies = "x=1", responseHeaders = "untouched";
        long status = -1;
        HRESULT error = S_OK;
        HttpBytes body = Request({.cookies = &cookies, .responseHeaders = &responseHeaders, .status = &status,
                                  .error = &error});
        EXPECT_EQ(error, c.expected) << c.expected;
        EXPECT_TRUE(body.empty()) << c.expected;
        EXPECT_EQ(status, 0) << c.expected;
        EXPECT_EQ(responseHeaders, "") << c.expected;
        EXPECT_EQ(cookies, "x=1") << c.expected;
        // The answer of an object whose request failed is not read.
        EXPECT_TRUE(object_->CallsOf("ResponseBody").empty()) << c.expected;
        EXPECT_TRUE(object_->CallsOf("Status").empty()) << c.expected;
    }

    // No object: nothing is written but the error.
    std::string cookies = "x=1", responseHeaders = "untouched";
    long status = -1;
    HRESULT error = S_OK;
    HttpBytes body = HttpRequestWinHttpCom(kUrl, {.cookies = &cookies, .responseHeaders = &responseHeaders,
                                                  .status = &status,
                                                  .createRequestObject = [] { return ks::ComObject(); },
                                                  .error = &error});
    EXPECT_TRUE(body.empty());
    EXPECT_EQ(error, REGDB_E_CLASSNOTREG);
    EXPECT_EQ(status, -1);
    EXPECT_EQ(cookies, "x=1");
    EXPECT_EQ(responseHeaders, "untouched");
}

TEST_F(WinHttpComClientCallsTest, TheObjectMadeIsReleasedAndACallersObjectIsOnlyBorrowed)
{
    holder_.Clear();  // the fixture's object is not used here
    ASSERT_EQ(RecordingRequestObject::Alive(), 0);
    RecordingRequestObject* made = nullptr;
    EXPECT_EQ(Text(HttpRequestWinHttpCom(kUrl, {.createRequestObject = [&] {
                                                    ks::ComObject object = RecordingRequestObject::Create(&made);
                                                    made->responseBody = {'o', 'k'};
                                                    return object;
                                                }})),
              "ok");
    EXPECT_EQ(RecordingRequestObject::Alive(), 0);

    RecordingRequestObject* mine = nullptr;
    ks::ComObject holder = RecordingRequestObject::Create(&mine);
    mine->status = 204;
    long status = 0;
    bool created = false;
    HttpRequestWinHttpCom(kUrl, {.status = &status, .requestObject = holder, .createRequestObject = [&] {
                                     created = true;
                                     return ks::ComObject();
                                 }});
    EXPECT_FALSE(created);
    EXPECT_EQ(status, 204);
    EXPECT_FALSE(mine->CallsOf("Send").empty());
    EXPECT_EQ(mine->References(), 1u);
}

} // namespace
