// One synchronous HTTP or HTTPS request through WinINet, with browser-like default headers,
// a caller-kept cookie text, an optional proxy and a switch against redirects.
#pragma once
#include "util/http/HttpBytes.h"

#include <windows.h>
#include <string>

namespace ks {

struct WinInetRequestOptions {
    int method = 0;            // 0 "GET", 1 "POST", 2 "HEAD"; any other number is "GET"
    std::string dataText;      // body when dataBytes holds none
    // Cookies to send; when given, WinINet's own cookie handling is off and the text receives the
    // cookies merged with those the response set.
    std::string* cookies = nullptr;
    std::string* responseCookies = nullptr;  // out: the cookies the response set
    std::string* headers = nullptr;          // in: extra lines (CR LF between); out: the header text sent
    std::string* responseHeaders = nullptr;  // out: the raw response header block
    bool noRedirect = false;
    HttpBytes* dataBytes = nullptr;  // in: body to send; when empty, receives the bytes of dataText
    std::string proxy;               // for example "127.0.0.1:8080"
    // out: 0 when a response was read to its end, otherwise the system error code of the step
    // that failed (a request that could not be opened, sent or read).
    DWORD* error = nullptr;
};

// The agent sent when the headers name none.
inline constexpr char kWinInetDefaultAgent[] = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";

// The response body; empty when the request could not be made (see options.error).
HttpBytes HttpRequestWinInet(const std::string& url, const WinInetRequestOptions& options = {});

} // namespace ks
