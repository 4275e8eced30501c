// One synchronous HTTP or HTTPS request through the "WinHttp.WinHttpRequest.5.1" automation
// object, with the shared verb table, default headers and cookie handling. Certificate checks stay
// on; proxy credentials are given through the object's credential call.
#pragma once
#include "util/com/ComObject.h"
#include "util/http/HttpBytes.h"

#include <functional>
#include <string>

namespace ks {

struct WinHttpComRequestOptions {
    int method = 0;            // 0 GET, 1 POST, 2 HEAD, 3 PUT, 4 OPTIONS, 5 DELETE, 6 TRACE, 7 CONNECT; else GET
    std::string dataText;      // body when dataBytes is empty
    // Cookies to send: when given, a Cookie header goes out (also an empty one) and the text receives
    // the cookies merged with those the response set (mergeCookies).
    std::string* cookies = nullptr;
    std::string* responseCookies = nullptr;  // out: the cookies the response set
    std::string* headers = nullptr;          // in: extra lines (CR LF between); out: the lines as sent
    std::string* responseHeaders = nullptr;  // out: all response headers
    long* status = nullptr;                  // out: the HTTP status (0 when no response came)
    bool noRedirect = false;
    HttpBytes dataBytes;                     // body to send
    std::string proxy;                       // for example "127.0.0.1:8080"
    int timeoutSeconds = 0;                  // -1: the object's own time-outs; 0 or other values below 0: 15
    std::string proxyUser;                   // proxy credentials
    std::string proxyPassword;
    int proxyAuthScheme = 1;                 // 1: the proxy gets the credentials; any other value: none
    ComObject requestObject;                 // an existing request object to use instead of a new one
    // Makes the request object when requestObject is empty; when not given, a new
    // "WinHttp.WinHttpRequest.5.1" object. An empty object counts as one that cannot be created.
    std::function<ComObject()> createRequestObject;
    bool mergeCookies = true;
    bool defaultHeaders = true;
    bool capitalize = true;                  // header names get their usual capitalisation
    // out: S_OK, or the HRESULT of the first call of the object that failed (for example
    // HRESULT_FROM_WIN32(ERROR_WINHTTP_CANNOT_CONNECT) from a send to a closed port).
    HRESULT* error = nullptr;
};

inline constexpr char kWinHttpComDefaultAgent[] = "Mozilla/4.0 (compatible; MSIE 9.0; Windows NT 6.1)";

// The response body; empty when no request object is available or the request failed (see error).
HttpBytes HttpRequestWinHttpCom(const std::string& url, const WinHttpComRequestOptions& options = {});

} // namespace ks
