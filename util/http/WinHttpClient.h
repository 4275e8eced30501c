// One synchronous HTTP or HTTPS request through WinHTTP. The body comes back as a text, converted
// to GBK when an HTML page declares another character set in a meta tag; every failure is named
// by a numbered message (700 to 713).
#pragma once
#include "util/http/HttpBytes.h"

#include <string>

namespace ks {

struct WinHttpRequestOptions {
    int method = 0;            // 0 GET, 1 POST, 2 HEAD, 3 PUT, 4 OPTIONS, 5 DELETE, 6 TRACE, 7 CONNECT; else GET
    std::string dataText;      // body when dataBytes is empty
    // in: cookies to send (a "Cookie:" header unless the headers hold one); out: merged with the
    // cookies the response set (mergeCookies). An empty or missing text turns WinHTTP's own cookie
    // handling off.
    std::string* cookies = nullptr;
    std::string* responseCookies = nullptr;  // out: the response's cookies, appended to what it holds
    std::string headers;                     // extra request lines, CR LF between them
    std::string* responseHeaders = nullptr;  // out: the raw response header block
    bool noRedirect = false;
    std::string user;                        // server credentials, given when the server asks (401)
    std::string password;
    std::string proxy;                       // for example "127.0.0.1:8080"
    std::string proxyUser;                   // proxy credentials, given when the proxy asks (407)
    std::string proxyPassword;
    int timeoutSeconds = 0;                  // 0 or below: 30 seconds
    std::string* location = nullptr;         // out: the response's "Location: " value
    std::string* message = nullptr;          // out: status text ("200 OK") or failure message
    HttpBytes* bodyBytes = nullptr;          // out: the body as received
    bool mergeCookies = true;
    bool defaultHeaders = true;
    HttpBytes dataBytes;                     // body to send
    bool capitalize = true;                  // header names get their usual capitalisation
};

// The failure messages, by number (700 to 713; there is no 706).
const char* WinHttpFailureMessage(int number);

// The body as a text: empty after a failure that stops the request (see options.message).
std::string HttpRequestWinHttp(const std::string& url, const WinHttpRequestOptions& options = {});

} // namespace ks
