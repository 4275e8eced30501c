/*
 * Sends one request through a WinHttpRequest COM object, created here or handed in, using
 * late-bound Automation calls. RequestCalls makes every call and keeps the first failing HRESULT
 * while later calls still run. The request counts as sent only when no call up to and including
 * Send has failed. Only then are the body, all response headers and the status read back. Cookies
 * from Set-Cookie lines are collected, merged into the caller's cookie text when asked, and the
 * first failure is reported through options.error.
 */
#include "util/http/WinHttpComClient.h"

#include "util/com/Automation.h"
#include "util/com/ComApartment.h"
#include "util/com/VariantBytes.h"
#include "util/com/VariantText.h"
#include "util/http/HttpVerb.h"
#include "util/http/NameResolution.h"
#include "util/http/ResponseCookies.h"
#include "util/text/CookieText.h"
#include "util/text/GbkText.h"
#include "util/text/HeaderText.h"
#include "util/text/TextMarkers.h"

#include <oleauto.h>

namespace ks {

namespace {

constexpr std::int32_t kProxySettingProxy = 2;       // HTTPREQUEST_PROXYSETTING_PROXY
constexpr std::int32_t kCredentialsForProxy = 1;     // HTTPREQUEST_SETCREDENTIALS_FOR_PROXY
constexpr std::int32_t kOptionEnableRedirects = 6;   // WinHttpRequestOption_EnableRedirects

// The calls on one request object; the first failure is kept.
class RequestCalls {
public:
    explicit RequestCalls(ComObject object) : object_(std::move(object)) {}

    void Call(const char* name, std::initializer_list<const Variant*> args)
    {
        // Results the caller does not need go to a throwaway Variant.
        Variant ignored;
        Call(name, args, ignored);
    }
    void Call(const char* name, std::initializer_list<const Variant*> args, Variant& result)
    {
        HRESULT hr = S_OK;
        AutomationInvoke(object_, name, DISPATCH_METHOD, args, result, &hr);
        Keep(hr);
    }
    void Put(const char* name, std::initializer_list<const Variant*> args)
    {
        Variant ignored;
        HRESULT hr = S_OK;
        AutomationInvoke(object_, name, DISPATCH_PROPERTYPUT, args, ignored, &hr);
        Keep(hr);
    }
    void Get(const char* name, Variant& result)
    {
        HRESULT hr = S_OK;
        AutomationInvoke(object_, name, DISPATCH_PROPERTYGET, {}, result, &hr);
        Keep(hr);
    }
    HRESULT FirstFailure() const { return failure_; }

private:
    void Keep(HRESULT hr)
    {
        // Only the first failure is kept; a success never clears it.
        if (FAILED(hr) && SUCCEEDED(failure_)) failure_ = hr;
    }
    ComObject object_;
    HRESULT failure_ = S_OK;
};

bool ContainsIgnoringCase(std::string_view text, std::string_view what)
{
    return FindInText(text, what, 0, true) != kNoPosition;
}

void AddDefaultHeaders(std::string& headers, const std::string& url, int method)
{
    // Each default is added only when that name is absent, ignoring case. Each starts with CR LF,
    // so an empty header text gains an empty first line, which the header loop skips.
    if (!ContainsIgnoringCase(headers, "Accept:")) headers += "\r\nAccept: */*";
    if (!ContainsIgnoringCase(headers, "Referer:")) headers += "\r\nReferer: " + url;
    if (!ContainsIgnoringCase(headers, "Accept-Language:")) headers += "\r\nAccept-Language: zh-cn";
    if (!ContainsIgnoringCase(headers, "User-Agent:")) headers += std::string("\r\nUser-Agent: ") + kWinHttpComDefaultAgent;
    if (method == 1 && !ContainsIgnoringCase(headers, "Content-Type:"))
        headers += "\r\nContent-Type: application/x-www-form-urlencoded";
}

} // namespace

HttpBytes HttpRequestWinHttpCom(const std::string& url, const WinHttpComRequestOptions& options)
{
    ComApartment apartment;
    ComObject object = options.requestObject;
    // A given requestObject is used as it is. Otherwise the factory makes one if there is one,
    // else the class is created by its ProgID.
    if (object.Empty())
        object = options.createRequestObject ? options.createRequestObject()
                                             : CreateAutomationObject("WinHttp.WinHttpRequest.5.1");
    if (object.Empty()) {
        // Any missing object is reported as an unregistered class.
        if (options.error) *options.error = REGDB_E_CLASSNOTREG;
        return HttpBytes();
    }
    RequestCalls calls(object);

    if (!options.proxy.empty()) {
        const Variant setting(kProxySettingProxy), proxy(options.proxy);
        calls.Call("SetProxy", {&setting, &proxy});
    }
    {
        // With async false, Send waits for the whole response.
        const Variant verb(HttpVerbName(options.method)), address(url), async(false);
        calls.Call("Open", {&verb, &address, &async});
    }
    // The time-outs follow the Open, which sets the object's own again under Wine.
    if (options.timeoutSeconds != -1) {
        // -1 keeps the object's own time-outs. 0 or another negative value gives 15000 ms, and 20
        // gives 20000.
        const std::int32_t t = options.timeoutSeconds > 0 ? options.timeoutSeconds * 1000 : 15000;
        // Name resolution, connect, send and receive alike.
        const Variant resolve(static_cast<std::int32_t>(NameResolutionTimeout(t))), each(t);
        calls.Call("SetTimeouts", {&resolve, &each, &each, &each});
    }
    if (options.noRedirect) {
        const Variant option(kOptionEnableRedirects), off(false);
        calls.Put("Option", {&option, &off});
    }
    // Certificate errors are never ignored: the object's checks stay as they are.

    std::string localHeaders;
    // When the caller passes headers, the defaults and the capitalisation are written into the
    // caller's own text.
    std::string& headers = options.headers ? *options.headers : localHeaders;
    if (options.defaultHeaders) AddDefaultHeaders(headers, url, options.method);
    if (options.capitalize) headers = CapitalizeHeaderNames(headers);

    // Proxy credentials through the object, which hands them to the proxy only: a
    // Proxy-Authorization header would reach the destination server of an https request.
    if (!options.proxy.empty() && !options.proxyUser.empty() && options.proxyAuthScheme == 1) {
        // Set only for proxyAuthScheme 1 with a proxy and a proxy user; otherwise no proxy
        // credentials are set.
        const Variant user(options.proxyUser), password(options.proxyPassword), target(kCredentialsForProxy);
        calls.Call("SetCredentials", {&user, &password, &target});
    }
    if (options.cookies) {
        std::string& cookies = *options.cookies;
        // A "Cookie:" prefix is taken out and spaces trimmed in the caller's own text, because the
        // header name goes separately.
        if (ContainsIgnoringCase(cookies, "Cookie:")) cookies = TrimSpaces(ReplaceAll(cookies, "Cookie:", "", true));
        const Variant name("Cookie"), value(cookies);
        calls.Call("SetRequestHeader", {&name, &value});
    }
    for (const std::string& line : SplitAt(headers, "\r\n")) {
        const std::string name = TextBeforeColon(line), value = TextAfterColon(line);
        if (name.empty()) continue;  // an empty line, or one without a name
        if (name == "Connection" && value == "keep-alive") continue;
        const Variant n(name), v(value);
        calls.Call("SetRequestHeader", {&n, &v});
    }

    if (options.dataBytes.empty()) {
        const Variant body(options.dataText);
        calls.Call("Send", {&body});
    } else {
        const Variant body = VariantFromBytes(options.dataBytes);
        calls.Call("Send", {&body});
    }
    // A failure in any earlier call, from SetProxy to Send, counts as not sent, so nothing is read
    // back.
    const bool sent = SUCCEEDED(calls.FirstFailure());

    HttpBytes result;
    std::string responseHeaders;
    long status = 0;
    if (sent) {
        Variant body, all, code;
        calls.Get("ResponseBody", body);
        result = BytesFromVariant(body.Get());
        calls.Call("GetAllResponseHeaders", {}, all);
        responseHeaders = VariantToText(all.Get());
        calls.Get("Status", code);
        Variant number;
        // The status is converted to a 32-bit integer; when that fails it stays 0.
        if (SUCCEEDED(VariantChangeType(&number.Get(), &code.Get(), 0, VT_I4))) status = V_I4(&number.Get());
    }
    if (options.responseHeaders) *options.responseHeaders = responseHeaders;
    if (options.status) *options.status = status;

    // Only lines named exactly "Set-Cookie" count. Nothing is collected when nothing was sent.
    std::string responseCookies = CollectResponseCookies(responseHeaders, SetCookieLines::Named);
    if (options.mergeCookies && options.cookies) responseCookies = MergeCookies(*options.cookies, responseCookies);
    if (options.responseCookies) *options.responseCookies = responseCookies;
    // S_OK when every call succeeded.
    if (options.error) *options.error = calls.FirstFailure();
    return result;
}

} // namespace ks
