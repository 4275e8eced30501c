/*
 * Makes one WinINet request by opening a session, a connection and a request handle in that order,
 * each held by InternetHandle so that any early return closes what was already opened.
 * AddDefaultHeaders completes the header text and writes it back to the caller. The body comes
 * from dataBytes or dataText, and the response is read in 1024-byte pieces. After reading, the
 * announced length is checked, the raw header block is fetched, and its Set-Cookie lines are
 * merged into the caller's cookie text. Every return of HttpRequestWinInet goes through Finish,
 * which writes the error code.
 */
#include "util/http/WinInetClient.h"

#include "util/http/HttpVerb.h"
#include "util/http/ResponseCookies.h"
#include "util/text/CookieText.h"
#include "util/text/GbkText.h"
#include "util/text/UrlText.h"

#include <wininet.h>

#include <cstdlib>
#include <cstring>
#include <utility>

namespace ks {

namespace {

// Closes a WinINet handle when it goes out of scope.
class InternetHandle {
public:
    // Owns one handle, and copying is deleted so that no handle is closed twice. Because session,
    // connection and request are declared in that order, they close in reverse.
    explicit InternetHandle(HINTERNET h = nullptr) : h_(h) {}
    ~InternetHandle() { if (h_) InternetCloseHandle(h_); }
    InternetHandle(const InternetHandle&) = delete;
    InternetHandle& operator=(const InternetHandle&) = delete;
    HINTERNET Get() const { return h_; }
    explicit operator bool() const { return h_ != nullptr; }

private:
    HINTERNET h_;
};

// The agent: the value of a "User-Agent:" line of the headers, else the default agent.
std::string AgentOf(const std::string& headers)
{
    const std::size_t at = FindInText(headers, "User-Agent:", 0, true);
    if (at == kNoPosition) return kWinInetDefaultAgent;
    // 11 is the length of "User-Agent:"; without a CR LF after it, the value runs to the end of
    // the text.
    const std::size_t begin = at + 11;
    const std::size_t end = FindInText(headers, "\r\n", begin);
    return TrimSpaces(std::string_view(headers).substr(begin, end == kNoPosition ? kNoPosition : end - begin));
}

bool Contains(const std::string& text, const char* what)
{
    return FindInText(text, what) != kNoPosition;
}

// The header text sent: the caller's lines with the default lines that are missing.
void AddDefaultHeaders(std::string& headers, const std::string& url, const std::string& cookies)
{
    // An empty text starts with the Accept line itself, so the text never begins with a CR LF.
    // Each later default goes in only when the caller's text lacks that name.
    if (headers.empty()) headers = "Accept: */*";
    else if (!Contains(headers, "Accept:")) headers += "\r\nAccept: */*";
    if (!Contains(headers, "Referer:")) headers += "\r\nReferer: " + url;
    if (!Contains(headers, "Accept-Language:")) headers += "\r\nAccept-Language: zh-cn";
    if (!Contains(headers, "Content-Type:")) headers += "\r\nContent-Type: application/x-www-form-urlencoded";
    if (!cookies.empty()) headers += "\r\nCookie: " + cookies;
}

std::string RawResponseHeaders(HINTERNET request)
{
    // The first try uses 5000 bytes. When WinINet reports the buffer too small, it sets size to
    // what it needs, and the block is enlarged once and queried again.
    std::string block(5000, '\0');
    DWORD size = static_cast<DWORD>(block.size());
    if (!HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, block.data(), &size, nullptr)) {
        if (GetLastError() != ERROR_INSUFFICIENT_BUFFER) return std::string();
        block.assign(size + 1, '\0');
        if (!HttpQueryInfoA(request, HTTP_QUERY_RAW_HEADERS_CRLF, block.data(), &size, nullptr))
            return std::string();
    }
    block.resize(size);
    return block;
}

constexpr std::uint64_t kNoLength = ~std::uint64_t(0);

// The Content-Length of the response, or kNoLength when it announces none.
std::uint64_t AnnouncedLength(HINTERNET request)
{
    char text[32] = {};
    // One byte is held back so the text stays zero-terminated for strtoull; a value with no digits
    // gives kNoLength.
    DWORD size = sizeof text - 1;
    if (!HttpQueryInfoA(request, HTTP_QUERY_CONTENT_LENGTH, text, &size, nullptr)) return kNoLength;
    char* end = nullptr;
    const unsigned long long value = std::strtoull(text, &end, 10);
    return end == text ? kNoLength : value;
}

// Hands the failure (0: none) to the caller, and the result through.
HttpBytes Finish(const WinInetRequestOptions& options, DWORD failure, HttpBytes result = {})
{
    if (options.error) *options.error = failure;
    return result;
}

} // namespace

HttpBytes HttpRequestWinInet(const std::string& url, const WinInetRequestOptions& options)
{
    const char* verb = HttpVerbName(options.method, 3);
    const bool secure = _strnicmp(url.c_str(), "https", 5) == 0;
    std::string localHeaders;
    std::string& headers = options.headers ? *options.headers : localHeaders;

    const std::string agent = AgentOf(headers);
    const std::string proxy = options.proxy.empty() || secure ? options.proxy : "http=" + options.proxy;
    InternetHandle session(options.proxy.empty()
                               ? InternetOpenA(agent.c_str(), INTERNET_OPEN_TYPE_DIRECT, nullptr, nullptr, 0)
                               : InternetOpenA(agent.c_str(), INTERNET_OPEN_TYPE_PROXY, proxy.c_str(), nullptr, 0));
    if (!session) return Finish(options, GetLastError());
    const std::string host = UrlHost(url);
    InternetHandle connection(InternetConnectA(session.Get(), host.c_str(), static_cast<INTERNET_PORT>(UrlPort(url)),
                                               "", "", INTERNET_SERVICE_HTTP, 0, 0));
    if (!connection) return Finish(options, GetLastError());
    DWORD flags = INTERNET_FLAG_RELOAD | INTERNET_FLAG_NEED_FILE;
    // With a caller-kept cookie text, WinINet neither adds nor stores cookies, so the Cookie line
    // from AddDefaultHeaders is the only one sent.
    if (options.cookies) flags |= INTERNET_FLAG_NO_COOKIES;
    if (options.noRedirect) flags |= INTERNET_FLAG_NO_AUTO_REDIRECT;
    // Plain requests skip the redirect-to-HTTPS check, so a redirect from http to https is
    // followed without an error.
    flags |= secure ? INTERNET_FLAG_SECURE : INTERNET_FLAG_IGNORE_REDIRECT_TO_HTTPS;
    const std::string path = UrlPath(url);
    InternetHandle request(
        HttpOpenRequestA(connection.Get(), verb, path.c_str(), "HTTP/1.1", nullptr, nullptr, flags, 0));
    if (!request) return Finish(options, GetLastError());

    AddDefaultHeaders(headers, url, options.cookies ? *options.cookies : std::string());

    HttpBytes localBody;
    HttpBytes& body = options.dataBytes ? *options.dataBytes : localBody;
    if (std::strcmp(verb, "GET") != 0 && body.empty()) body.assign(options.dataText.begin(), options.dataText.end());
    // A GET never sends a body, even one given in dataBytes; other verbs with neither bytes nor
    // text send none.
    const bool sendsBody = std::strcmp(verb, "GET") != 0 && !body.empty();
    if (!HttpSendRequestA(request.Get(), headers.c_str(), static_cast<DWORD>(headers.size()),
                          sendsBody ? body.data() : nullptr, sendsBody ? static_cast<DWORD>(body.size()) : 0))
        return Finish(options, GetLastError());

    HttpBytes result;
    DWORD failure = 0;
    for (;;) {
        std::uint8_t buffer[1024];
        DWORD read = 0;
        // A failed read ends the loop and keeps its error code; a read of zero bytes marks the end
        // of the body.
        if (!InternetReadFile(request.Get(), buffer, sizeof buffer, &read)) {
            failure = GetLastError();
            break;
        }
        if (read == 0) break;
        result.insert(result.end(), buffer, buffer + read);
    }

    // A connection that ends before the announced length is a failed read, even where WinINet
    // reports it as the end of the body.
    if (failure == 0 && std::strcmp(verb, "HEAD") != 0) {
        // HEAD is left out because its response may announce a length for a body that never
        // follows. Example: Content-Length 5000 with 3000 bytes read gives
        // ERROR_INTERNET_CONNECTION_ABORTED, while the 3000 bytes are still returned.
        const std::uint64_t announced = AnnouncedLength(request.Get());
        if (announced != kNoLength && result.size() < announced) failure = ERROR_INTERNET_CONNECTION_ABORTED;
    }

    // Every "Set-Cookie", whatever its letter case, is written "Set-Cookie".
    const std::string block = ReplaceAll(RawResponseHeaders(request.Get()), "Set-Cookie", "Set-Cookie", true);
    if (options.responseHeaders) *options.responseHeaders = block;
    const std::string setCookies = CollectResponseCookies(block, SetCookieLines::Mentioning);
    // The caller's cookie text is updated only when one was given, and MergeCookies drops cookies
    // the server marked deleted.
    if (options.cookies) MergeCookies(*options.cookies, setCookies);
    if (options.responseCookies) *options.responseCookies = setCookies;
    // A failed read still returns the bytes read so far, together with its error code.
    return Finish(options, failure, std::move(result));
}

} // namespace ks
