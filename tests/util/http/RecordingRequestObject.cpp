/*
 * Implements a recording IDispatch: GetIDsOfNames turns a member name from kMembers into its
 * DISPID, and Invoke checks the call kind and argument count against the same table, records the
 * call with its arguments as text, then either raises the failure set for that name or fills the
 * result from status, allResponseHeaders or responseBody. The object deletes itself on its last
 * Release, and a file-wide counter of live objects lets tests see that none is leaked.
 */
#include "tests/util/http/RecordingRequestObject.h"

#include "util/com/VariantBytes.h"

#include <oleauto.h>

#include <utility>

namespace httptest {

namespace {

int g_alive = 0;

enum class Kind { Method, Property };

// The members of the request object that the client may call, by DISPID (index + 1), with the
// number of arguments each takes (a property put takes its value on top).
struct Member {
    const wchar_t* name;
    Kind kind;
    UINT minArgs, maxArgs;
};
// A member's DISPID is its index here plus one, so Open is 1 and Status is 10; reordering the
// entries renumbers them.
constexpr Member kMembers[] = {
    {L"Open", Kind::Method, 2, 3},         {L"SetRequestHeader", Kind::Method, 2, 2},
    {L"SetTimeouts", Kind::Method, 4, 4},  {L"SetProxy", Kind::Method, 1, 3},
    {L"SetCredentials", Kind::Method, 3, 3}, {L"Option", Kind::Property, 1, 1},
    {L"Send", Kind::Method, 0, 1},         {L"ResponseBody", Kind::Property, 0, 0},
    {L"GetAllResponseHeaders", Kind::Method, 0, 0}, {L"Status", Kind::Property, 0, 0},
};

// The first call only measures the size, and an empty or failed conversion yields an empty string.
// With length -1 the terminating null is converted too and stays in the result.
std::string Narrow(const wchar_t* text, int length)
{
    const int size = WideCharToMultiByte(936, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size : 0, '\0');
    if (size > 0) WideCharToMultiByte(936, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

// Other types go through VariantChangeType, so an I4 of 15000 records as "15000"; a value that
// cannot become text records as "?".
std::string ArgumentText(const VARIANT& v)
{
    if (V_VT(&v) == VT_BSTR) return Narrow(V_BSTR(&v), static_cast<int>(SysStringLen(V_BSTR(&v))));
    if (V_VT(&v) == VT_BOOL) return V_BOOL(&v) ? "true" : "false";
    if (V_VT(&v) == (VT_ARRAY | VT_UI1)) {
        const std::vector<std::uint8_t> bytes = ks::BytesFromVariant(v);
        return "bytes:" + std::string(bytes.begin(), bytes.end());
    }
    VARIANT text;
    VariantInit(&text);
    std::string out = "?";
    if (SUCCEEDED(VariantChangeType(&text, const_cast<VARIANT*>(&v), 0, VT_BSTR)))
        out = Narrow(V_BSTR(&text), static_cast<int>(SysStringLen(V_BSTR(&text))));
    VariantClear(&text);
    return out;
}

} // namespace

std::string RecordedCall::Text() const
{
    if (put) return name + "[" + (args.empty() ? "" : args[0]) + "] = " + (args.size() > 1 ? args[1] : "");
    std::string text = name + "(";
    for (size_t i = 0; i < args.size(); ++i) text += (i ? ", " : "") + args[i];
    return text + ")";
}

// refs_ starts at 1 and that reference goes to the returned holder; record only points at the
// object and owns nothing.
ks::ComObject RecordingRequestObject::Create(RecordingRequestObject** record)
{
    auto* object = new RecordingRequestObject();
    if (record) *record = object;
    return ks::ComObject(static_cast<IDispatch*>(object), true);
}

RecordingRequestObject::RecordingRequestObject() { ++g_alive; }
RecordingRequestObject::~RecordingRequestObject() { --g_alive; }

int RecordingRequestObject::Alive() { return g_alive; }

std::vector<RecordedCall> RecordingRequestObject::CallsOf(const std::string& name) const
{
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : calls_)
        if (c.name == name) out.push_back(c);
    return out;
}

std::string RecordingRequestObject::Transcript() const
{
    std::string text;
    for (const RecordedCall& c : calls_) text += c.Text() + "\n";
    return text;
}

HRESULT STDMETHODCALLTYPE RecordingRequestObject::QueryInterface(REFIID iid, void** out)
{
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
        *out = static_cast<IDispatch*>(this);
        AddRef();
        return S_OK;
    }
    *out = nullptr;
    return E_NOINTERFACE;
}

ULONG STDMETHODCALLTYPE RecordingRequestObject::AddRef() { return ++refs_; }

ULONG STDMETHODCALLTYPE RecordingRequestObject::Release()
{
    const ULONG left = --refs_;
    if (left == 0) delete this;
    return left;
}

HRESULT STDMETHODCALLTYPE RecordingRequestObject::GetTypeInfoCount(UINT* count)
{
    *count = 0;
    return S_OK;
}

HRESULT STDMETHODCALLTYPE RecordingRequestObject::GetTypeInfo(UINT, LCID, ITypeInfo** info)
{
    *info = nullptr;
    return E_NOTIMPL;
}

// Only the first name is a member; later ones are argument names, which stay DISPID_UNKNOWN, so a
// member asked with them still answers DISP_E_UNKNOWNNAME. Case is ignored.
HRESULT STDMETHODCALLTYPE RecordingRequestObject::GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID,
                                                                DISPID* ids)
{
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    for (size_t m = 0; m < std::size(kMembers); ++m) {
        if (count > 0 && lstrcmpiW(names[0], kMembers[m].name) == 0) {
            ids[0] = static_cast<DISPID>(m + 1);
            return count == 1 ? S_OK : DISP_E_UNKNOWNNAME;
        }
    }
    return DISP_E_UNKNOWNNAME;
}

HRESULT STDMETHODCALLTYPE RecordingRequestObject::Invoke(DISPID id, REFIID, LCID, WORD flags, DISPPARAMS* params,
                                                         VARIANT* result, EXCEPINFO* exception, UINT*)
{
    if (id < 1 || id > static_cast<DISPID>(std::size(kMembers))) return DISP_E_MEMBERNOTFOUND;
    const Member& member = kMembers[id - 1];
    const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
    // The object's methods answer method calls, its properties reads and (Option) writes.
    if (member.kind == Kind::Method ? !(flags & DISPATCH_METHOD) : !(flags & DISPATCH_PROPERTYGET) && !put)
        return DISP_E_MEMBERNOTFOUND;
    // Option is the only writable member, and its value must come as the one named
    // DISPID_PROPERTYPUT argument.
    if (put && (std::wstring(member.name) != L"Option" || params->cNamedArgs != 1 ||
                params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT))
        return DISP_E_MEMBERNOTFOUND;
    // The put's value is not counted: Option[6] = false has cArgs 2, so count is 1.
    const UINT count = params->cArgs - (put ? 1 : 0);
    if (count < member.minArgs || count > member.maxArgs) return DISP_E_BADPARAMCOUNT;

    RecordedCall call;
    call.name = Narrow(member.name, -1);
    // Drops the null that Narrow kept for length -1, so names compare equal to plain literals.
    call.name.resize(call.name.find('\0'));
    call.put = put;
    // Automation passes the arguments from the last to the first; a put's value comes first.
    for (UINT i = params->cArgs; i-- > (put ? 1u : 0u);) call.args.push_back(ArgumentText(params->rgvarg[i]));
    if (put) call.args.push_back(ArgumentText(params->rgvarg[0]));
    calls_.push_back(call);

    // A failing call raises an exception carrying its error, as the real object does.
    if (auto failure = failures.find(call.name); failure != failures.end()) {
        if (exception) {
            *exception = EXCEPINFO{};
            exception->scode = failure->second;
            exception->bstrDescription = SysAllocString(L"the call failed");
        }
        return DISP_E_EXCEPTION;
    }
    if (!result) return S_OK;
    VariantInit(result);
    if (call.name == "ResponseBody") {
        // result takes the variant's contents by plain copy, and VariantInit on the wrapper keeps
        // its cleanup from freeing what result now holds.
        ks::Variant body = ks::VariantFromBytes(responseBody);
        *result = body.Get();
        VariantInit(&body.Get());
    } else if (call.name == "GetAllResponseHeaders") {
        ks::Variant headers(allResponseHeaders);
        *result = headers.Get();
        VariantInit(&headers.Get());
    } else if (call.name == "Status") {
        V_VT(result) = VT_I4;
        V_I4(result) = status;
    }
    return S_OK;
}

} // namespace httptest
