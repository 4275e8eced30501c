/*
 * Sends one request through WinHTTP as a chain: session, time-outs, connection, request, cookie
 * and redirect options, headers, send with at most one credential answer each for server and
 * proxy, then the body read. Each step runs only while failure is 0, and fail records the number,
 * writes its message and pumps window messages. Failures 707 to 709 return at once. Other failures
 * reach the end and return an empty text, except 713, after which headers, cookies and the partial
 * body still come back. The body text is cut at its first zero byte and decoded again when a page
 * declares a non-GBK charset.
 */
#include "util/http/WinHttpClient.h"

#include "util/MessagePump.h"
#include "util/WideText.h"
#include "util/http/HttpVerb.h"
#include "util/http/NameResolution.h"
#include "util/http/ResponseCookies.h"
#include "util/text/CodePages.h"
#include "util/text/CookieText.h"
#include "util/text/GbkText.h"
#include "util/text/HeaderText.h"
#include "util/text/RegexMatcher.h"
#include "util/text/TextMarkers.h"

#include <windows.h>
#include <winhttp.h>

#include <cstdlib>

namespace ks {

namespace {

// Closes a WinHTTP handle when it goes out of scope.
class WinHttpHandle {
public:
    WinHttpHandle() = default;
    ~WinHttpHandle() { Reset(); }
    WinHttpHandle(const WinHttpHandle&) = delete;
    WinHttpHandle& operator=(const WinHttpHandle&) = delete;
    // Closes the handle held before taking the new one, so Reset() with no argument only closes.
    void Reset(HINTERNET h = nullptr)
    {
        if (h_) WinHttpCloseHandle(h_);
        h_ = h;
    }
    HINTERNET Get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }

private:
    HINTERNET h_ = nullptr;
};

// RequestHeaderText looks for name, ignoring case, before it appends line. The Content-Type name
// has no trailing space, so a "Content-Type:x" line also counts.
struct DefaultHeader {
    const char* name;
    const char* line;
};

// The lines added when the header text lacks their name, in this order.
constexpr DefaultHeader kDefaultHeaders[] = {
    {"User-Agent: ", "User-Agent: Mozilla/5.0 (compatible; MSIE 9.0; Windows NT 6.1; WOW64; Trident/5.0)\r\n"},
    {"Accept: ", "Accept: text/html, application/xhtml+xml, */*\r\n"},
    {"Accept-Encoding: ", "Accept-Encoding: gbk, GB2312\r\n"},
    {"Accept-Language: ", "Accept-Language: zh-cn\r\n"},
    {"Content-Type:", "Content-Type: application/x-www-form-urlencoded\r\n"},  // POST only
    {"Cache-Control: ", "Cache-Control: no-cache\r\n"},
};

bool ContainsIgnoringCase(std::string_view text, std::string_view what)
{
    return FindInText(text, what, 0, true) != kNoPosition;
}

// The header text handed to WinHTTP: the caller's lines, the default lines, the usual name
// capitalisation, no keep-alive line and the cookies.
std::string RequestHeaderText(const WinHttpRequestOptions& options, const std::string& cookies)
{
    std::string text = options.headers;
    // A CR LF ends the caller's last line so the default lines start on lines of their own.
    if (!text.empty()) text += "\r\n";
    if (options.defaultHeaders) {
        for (const DefaultHeader& h : kDefaultHeaders) {
            if (std::string_view(h.name) == "Content-Type:" && options.method != 1) continue;
            if (!ContainsIgnoringCase(text, h.name)) text += h.line;
        }
    }
    if (options.capitalize) text = CapitalizeHeaderNames(text);
    // Only the exact line "Connection: keep-alive\r\n" is removed; a last line without CR LF
    // stays.
    if (FindInText(text, "Connection") != kNoPosition && HeaderValue(text, "Connection") == "keep-alive")
        text = ReplaceAll(text, "Connection: keep-alive\r\n", "");
    if (!ContainsIgnoringCase(text, "Cookie:") && !cookies.empty()) {
        // A cookie text that already holds "Cookie:" is appended as it is; otherwise the header
        // name is put before it.
        if (ContainsIgnoringCase(cookies, "Cookie:")) text += "\r\n" + cookies + "\r\n";
        else text += "\r\nCookie: " + cookies + "\r\n";
    }
    return text;
}

// The scheme to answer a challenge with, among those the server or proxy offers; 0 for none.
DWORD ChooseAuthScheme(DWORD supported)
{
    // The strongest offered scheme wins: with NTLM and Basic both offered, NTLM is chosen.
    for (DWORD scheme : {WINHTTP_AUTH_SCHEME_NEGOTIATE, WINHTTP_AUTH_SCHEME_NTLM, WINHTTP_AUTH_SCHEME_DIGEST,
                         WINHTTP_AUTH_SCHEME_BASIC})
        if (supported & scheme) return scheme;
    return 0;
}

DWORD StatusCode(HINTERNET request)
{
    DWORD status = 0;
    DWORD size = sizeof status;
    // WINHTTP_QUERY_FLAG_NUMBER returns the code as a DWORD; 0 stands for a failed query.
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_STATUS_CODE | WINHTTP_QUERY_FLAG_NUMBER, WINHTTP_HEADER_NAME_BY_INDEX,
                             &status, &size, WINHTTP_NO_HEADER_INDEX))
        return 0;
    return status;
}

constexpr unsigned long long kNoLength = ~0ull;

// The Content-Length of the response, or kNoLength when it announces none.
unsigned long long AnnouncedLength(HINTERNET request)
{
    wchar_t text[32] = {};
    // The size is in bytes and leaves one wide character unused, so the zero-filled array stays
    // terminated for wcstoull.
    DWORD size = sizeof text - sizeof(wchar_t);
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_CONTENT_LENGTH, WINHTTP_HEADER_NAME_BY_INDEX, text, &size,
                             WINHTTP_NO_HEADER_INDEX))
        return kNoLength;
    wchar_t* end = nullptr;
    const unsigned long long value = std::wcstoull(text, &end, 10);
    // A header with no leading digits counts as no length, like a missing header.
    return end == text ? kNoLength : value;
}

// The raw response header block as a GBK text; nothing when it cannot be read.
bool RawResponseHeaders(HINTERNET request, std::string& block)
{
    DWORD size = 0;
    // This call only reports the needed size in bytes; one more wide character is allocated beyond
    // it.
    WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, WINHTTP_NO_OUTPUT_BUFFER,
                        &size, WINHTTP_NO_HEADER_INDEX);
    std::wstring wide(size / sizeof(wchar_t) + 1, L'\0');
    size = static_cast<DWORD>(wide.size() * sizeof(wchar_t));
    if (!WinHttpQueryHeaders(request, WINHTTP_QUERY_RAW_HEADERS_CRLF, WINHTTP_HEADER_NAME_BY_INDEX, wide.data(), &size,
                             WINHTTP_NO_HEADER_INDEX))
        return false;
    // size now holds the bytes written, which gives the text's true length.
    wide.resize(size / sizeof(wchar_t));
    block = WideToCodePage(wide, kCodePageGbk);
    return true;
}

// The charset that an HTML page names in a meta tag within its first 1024 bytes ("" for none).
std::string DeclaredCharset(const std::string& page)
{
    RegexMatcher matcher;
    // The captured group is the name, for example "utf-8" from <meta charset="utf-8">.
    if (!matcher.RegexMatcherExecute("<meta.+?charset=[^\\w]?([-\\w]+)", std::string_view(page).substr(0, 1024)))
        return std::string();
    return matcher.RegexMatcherMatchCount() > 0 ? matcher.RegexMatcherSubMatchText(1, 1) : std::string();
}

} // namespace

const char* WinHttpFailureMessage(int number)
{
    // Numbers without a message, 706 among them, give an empty text.
    switch (number) {
    case 700: return "700 当前系统不支持WinHttp服务!";
    case 701: return "701 解析URL地址失败!";
    case 702: return "702 创建WinHttp会话失败!";
    case 703: return "703 创建WinHttp连接失败!";
    case 704: return "704 创建WinHttp请求失败!";
    case 705: return "705 设置超时时间失败!";
    case 707: return "707 设置代理凭证失败!";
    case 708: return "708 禁止自动设置Cookies失败!";
    case 709: return "709 重定向设置失败!";
    case 710: return "710 设置协议头失败!";
    case 711: return "711 发送请求失败!";
    case 712: return "712 服务器未响应!";
    case 713: return "713 读取数据失败!";
    default: return "";
    }
}

std::string HttpRequestWinHttp(const std::string& url, const WinHttpRequestOptions& options)
{
    // Stays 0 while every step succeeds; later steps test it instead of returning, so one failure
    // skips the rest.
    int failure = 0;
    // Stores a failure message and lets the caller's windows run, as after every failure.
    auto fail = [&](int number) {
        failure = number;
        if (options.message) *options.message = WinHttpFailureMessage(number);
        ProcessPendingMessages();
    };
    const std::string cookies = options.cookies ? *options.cookies : std::string();

    WinHttpHandle session, connection, request;
    HttpBytes body;
    bool readFailed = false;
    if (!WinHttpCheckPlatform()) fail(700);

    // The URL's parts point into wideUrl.
    const std::wstring wideUrl = CodePageToWide(url, kCodePageGbk);
    URL_COMPONENTS parts{};
    parts.dwStructSize = sizeof parts;
    // DWORD(-1) lengths make WinHttpCrackUrl point each part into wideUrl instead of copying it,
    // so wideUrl must outlive parts.
    parts.dwSchemeLength = parts.dwHostNameLength = parts.dwUrlPathLength = parts.dwExtraInfoLength = DWORD(-1);
    if (!failure && !WinHttpCrackUrl(wideUrl.c_str(), 0, 0, &parts)) fail(701);
    const bool secure = parts.nScheme == INTERNET_SCHEME_HTTPS;

    if (!failure) {
        if (options.proxy.empty()) {
            session.Reset(WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_NO_PROXY, WINHTTP_NO_PROXY_NAME, WINHTTP_NO_PROXY_BYPASS, 0));
        } else {
            // The session serves this one request, so the proxy is named for every protocol: a
            // list limited to http ("http=...") would mean the same, and Wine reads no such list.
            const std::wstring proxy = CodePageToWide(options.proxy, kCodePageGbk);
            session.Reset(WinHttpOpen(nullptr, WINHTTP_ACCESS_TYPE_NAMED_PROXY, proxy.c_str(), WINHTTP_NO_PROXY_BYPASS, 0));
        }
        if (!session) fail(702);
    }
    // Seconds become milliseconds: 10 gives 10000, and 0 or a negative number gives 30000.
    const int timeout = options.timeoutSeconds > 0 ? options.timeoutSeconds * 1000 : 30000;
    // Name resolution, connect, send and receive time out alike.
    if (!failure && !WinHttpSetTimeouts(session.Get(), NameResolutionTimeout(timeout), timeout, timeout, timeout)) fail(705);
    // The wait for the response head is bounded by the same time-out (Wine keeps it apart).
    DWORD responseTimeout = static_cast<DWORD>(timeout);
    if (!failure) WinHttpSetOption(session.Get(), WINHTTP_OPTION_RECEIVE_RESPONSE_TIMEOUT, &responseTimeout, sizeof responseTimeout);
    if (!failure) {
        // Host, path and query are counted strings inside wideUrl; they are copied out by length
        // to get terminated texts.
        const std::wstring host(parts.lpszHostName, parts.dwHostNameLength);
        connection.Reset(WinHttpConnect(session.Get(), host.c_str(), parts.nPort, 0));
        if (!connection) fail(703);
    }
    if (!failure) {
        std::wstring object(parts.lpszUrlPath, parts.dwUrlPathLength);
        object.append(parts.lpszExtraInfo, parts.dwExtraInfoLength);
        // A URL with neither path nor query asks for the root.
        if (object.empty()) object = L"/";
        const std::wstring verb = CodePageToWide(HttpVerbName(options.method), kCodePageGbk);
        request.Reset(WinHttpOpenRequest(connection.Get(), verb.c_str(), object.c_str(), nullptr, WINHTTP_NO_REFERER,
                                         WINHTTP_DEFAULT_ACCEPT_TYPES, secure ? WINHTTP_FLAG_SECURE : 0));
        if (!request) fail(704);
    }
    if (!failure && cookies.empty()) {
        // The caller keeps no cookies: WinHTTP keeps none either. Cookies that the caller gives are
        // sent as a header below.
        DWORD off = WINHTTP_DISABLE_COOKIES;
        if (!WinHttpSetOption(request.Get(), WINHTTP_OPTION_DISABLE_FEATURE, &off, sizeof off)) {
            fail(708);
            return std::string();
        }
    }
    if (!failure && options.noRedirect) {
        DWORD off = WINHTTP_DISABLE_REDIRECTS;
        if (!WinHttpSetOption(request.Get(), WINHTTP_OPTION_DISABLE_FEATURE, &off, sizeof off)) {
            fail(709);
            return std::string();
        }
    }
    if (!failure) {
        const std::wstring headers = CodePageToWide(RequestHeaderText(options, cookies), kCodePageGbk);
        // WINHTTP_ADDREQ_FLAG_ADD puts the lines next to any that WinHTTP already has.
        if (!headers.empty() && !WinHttpAddRequestHeaders(request.Get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                                                           WINHTTP_ADDREQ_FLAG_ADD))
            fail(710);
    }

    if (!failure) {
        // dataBytes wins over dataText, and an empty body sends no request data.
        const HttpBytes& sent = options.dataBytes.empty()
                                    ? HttpBytes(options.dataText.begin(), options.dataText.end())
                                    : options.dataBytes;
        // Credentials go out only in answer to a challenge, once for the server and once for the proxy.
        bool answeredServer = false, answeredProxy = false;
        // Each pass sends the whole request again. Since each target is answered only once, a 407
        // followed by a 401 leads to at most three sends.
        for (;;) {
            if (!WinHttpSendRequest(request.Get(), WINHTTP_NO_ADDITIONAL_HEADERS, 0,
                                    sent.empty() ? WINHTTP_NO_REQUEST_DATA : const_cast<std::uint8_t*>(sent.data()),
                                    static_cast<DWORD>(sent.size()), static_cast<DWORD>(sent.size()), 0)) {
                fail(711);
                break;
            }
            if (!WinHttpReceiveResponse(request.Get(), nullptr)) {
                fail(712);
                break;
            }
            const DWORD status = StatusCode(request.Get());
            // Answering needs both a user and a password; without them the 401 is the response.
            const bool server = status == HTTP_STATUS_DENIED && !answeredServer && !options.user.empty() &&
                                !options.password.empty();
            const bool proxy = status == HTTP_STATUS_PROXY_AUTH_REQ && !answeredProxy && !options.proxyUser.empty() &&
                               !options.proxyPassword.empty();
            if (!server && !proxy) break;
            DWORD supported = 0, first = 0, target = 0;
            const DWORD scheme = WinHttpQueryAuthSchemes(request.Get(), &supported, &first, &target)
                                     ? ChooseAuthScheme(supported)
                                     : 0;
            if (scheme == 0) break;  // nothing we can answer with: the 401 or 407 is the response
            const std::wstring name = CodePageToWide(server ? options.user : options.proxyUser, kCodePageGbk);
            const std::wstring secret = CodePageToWide(server ? options.password : options.proxyPassword, kCodePageGbk);
            if (!WinHttpSetCredentials(request.Get(), server ? WINHTTP_AUTH_TARGET_SERVER : WINHTTP_AUTH_TARGET_PROXY,
                                       scheme, name.c_str(), secret.c_str(), nullptr)) {
                // A credential that cannot be set ends the request at once, before any body is
                // read.
                fail(707);
                return std::string();
            }
            (server ? answeredServer : answeredProxy) = true;
        }
    }

    if (!failure) {
        // Reads until WinHTTP reports nothing more available. Each chunk is sized by that count,
        // and only the bytes actually read are kept.
        for (;;) {
            DWORD ready = 0;
            if (!WinHttpQueryDataAvailable(request.Get(), &ready)) {
                readFailed = true;
                break;
            }
            if (ready < 1) break;
            HttpBytes chunk(ready);
            DWORD read = 0;
            if (!WinHttpReadData(request.Get(), chunk.data(), ready, &read)) {
                readFailed = true;
                break;
            }
            body.insert(body.end(), chunk.begin(), chunk.begin() + read);
        }
        // A connection that ends before the announced length is a failed read too.
        const unsigned long long announced = AnnouncedLength(request.Get());
        // HEAD (method 2) is left out because its response announces a length without carrying a
        // body.
        if (!readFailed && options.method != 2 && announced != kNoLength && body.size() < announced) readFailed = true;
        if (readFailed) fail(713);
    }

    std::string result;
    // After 713 the request goes on, so the caller still gets the headers and the partial body.
    if (failure && failure != 713) return result;

    std::string block;
    // Without a readable header block nothing more is handed back, after a 713 as well.
    if (!RawResponseHeaders(request.Get(), block)) return result;
    if (options.responseHeaders) *options.responseHeaders = block;
    // The status text, unless the read failed: then the message keeps saying so.
    if (options.message && !readFailed) {
        // "HTTP/1.1 200 OK" yields "200 OK": the first 9 characters are the version and its space.
        const std::string firstLine = block.substr(0, block.find('\r'));
        *options.message = firstLine.size() > 9 ? firstLine.substr(9) : std::string();
    }
    // New cookies are appended to whatever the caller's text already holds, each followed by "; ",
    // which is trimmed off the end below.
    std::string responseCookies = options.responseCookies ? *options.responseCookies : std::string();
    for (const std::string& line : SplitAt(block, "\r\n")) {
        if (TextBefore(line, ": ") == "Set-Cookie") responseCookies += SetCookieValue(line) + "; ";
        // substr(10) drops the 10 characters of "Location: "; a later Location line replaces an
        // earlier one.
        if (options.location && TextAt(line, 0, "Location: ", true)) *options.location = line.substr(10);
        ProcessPendingMessages();
    }
    if (responseCookies.size() >= 2 && responseCookies.compare(responseCookies.size() - 2, 2, "; ") == 0)
        responseCookies.resize(responseCookies.size() - 2);
    // Merging happens only when cookies were sent. merged goes back to options.cookies, and the
    // merge result becomes the response cookies.
    if (options.mergeCookies && !cookies.empty()) {
        std::string merged = cookies;
        responseCookies = MergeCookies(merged, responseCookies);
        if (options.cookies) *options.cookies = merged;
    }
    if (options.responseCookies) *options.responseCookies = responseCookies;

    if (options.bodyBytes) *options.bodyBytes = body;
    result.assign(body.begin(), body.end());
    // The text ends at the first zero byte, while bodyBytes above keeps everything received.
    result.resize(result.find('\0') == std::string::npos ? result.size() : result.find('\0'));

    const std::string charset = DeclaredCharset(result);
    // Pages declaring GBK, or no charset at all, keep the raw bytes. Another charset is decoded
    // from the whole body, not the cut text, and a failed decode keeps the cut text.
    if (!charset.empty() && charset != "gbk" && charset != "gb2312") {
        if (auto decoded = DecodeCharsetBytes(std::string_view(reinterpret_cast<const char*>(body.data()), body.size()),
                                              charset))
            result = *decoded;
    }
    ProcessPendingMessages();
    return result;
}

} // namespace ks
