// A stand-in for the "WinHttp.WinHttpRequest.5.1" automation object: it records every call made
// on it by name (Open, SetRequestHeader, SetTimeouts, SetProxy, SetCredentials, Option, Send,
// ResponseBody, GetAllResponseHeaders, Status) and answers with a canned response, all on the
// calling thread. A call can be made to fail with a given HRESULT.
#pragma once
#include "util/com/ComObject.h"
#include "util/http/HttpBytes.h"

#include <map>
#include <string>
#include <vector>

namespace httptest {

struct RecordedCall {
    std::string name;
    bool put = false;               // a property put (for Option)
    std::vector<std::string> args;  // first to last: texts as they are, numbers in decimal,
                                    // Booleans "true" or "false", byte arrays "bytes:" and their bytes

    // "Name(arg1, arg2)", or "Name[arg1] = arg2" for a property put.
    std::string Text() const;
};

class RecordingRequestObject : public IDispatch {
public:
    // A new object with one reference, held by the returned holder; the record stays reachable
    // through the pointer for as long as the holder or another reference keeps the object.
    static ks::ComObject Create(RecordingRequestObject** record = nullptr);

    // The canned response.
    long status = 200;
    std::string allResponseHeaders;
    ks::HttpBytes responseBody;
    // Calls by name that fail with the HRESULT given (they record their arguments first): the call
    // answers DISP_E_EXCEPTION with the HRESULT as the exception's scode, as the real object does.
    std::map<std::string, HRESULT> failures;

    const std::vector<RecordedCall>& Calls() const { return calls_; }
    void ClearCalls() { calls_.clear(); }
    // The calls of that name, in order.
    std::vector<RecordedCall> CallsOf(const std::string& name) const;
    // Every call as Text(), one per line.
    std::string Transcript() const;
    ULONG References() const { return refs_; }
    // Objects of this class alive now.
    static int Alive();

    HRESULT STDMETHODCALLTYPE QueryInterface(REFIID iid, void** out) override;
    ULONG STDMETHODCALLTYPE AddRef() override;
    ULONG STDMETHODCALLTYPE Release() override;
    HRESULT STDMETHODCALLTYPE GetTypeInfoCount(UINT* count) override;
    HRESULT STDMETHODCALLTYPE GetTypeInfo(UINT, LCID, ITypeInfo** info) override;
    HRESULT STDMETHODCALLTYPE GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override;
    HRESULT STDMETHODCALLTYPE Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                                     EXCEPINFO*, UINT*) override;

private:
    RecordingRequestObject();
    virtual ~RecordingRequestObject();
    RecordingRequestObject(const RecordingRequestObject&) = delete;
    RecordingRequestObject& operator=(const RecordingRequestObject&) = delete;

    std::vector<RecordedCall> calls_;
    ULONG refs_ = 1;
};

} // namespace httptest
