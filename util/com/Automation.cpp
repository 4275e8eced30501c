/*
 * Runs late-bound IDispatch calls. Every public call reaches the private Invoke, which queries
 * IDispatch, looks the name up with GetIDsOfNames, reverses the arguments into DISPPARAMS and
 * calls IDispatch::Invoke, turning an object exception into its own HRESULT. The typed readers
 * then turn the VARIANT result into an object, text or number, and give an empty value when any
 * step fails.
 */
#include "util/com/Automation.h"

#include "util/com/VariantText.h"

#include <oleauto.h>

namespace ks {

namespace {

ComObject DispatchOf(const ComObject& object)
{
    if (object.Empty()) return ComObject();
    IDispatch* disp = nullptr;
    if (FAILED(object.Get()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp))) || !disp)
        return ComObject();
    // QueryInterface hands out a counted reference, which the holder adopts instead of adding
    // another.
    return ComObject(disp, true);
}

// The error an object reported through its exception record: its scode, or its wCode mapped to an
// HRESULT as automation clients do (0x80040200 + wCode, 0x8004FFFF from 0xFE00 on);
// DISP_E_EXCEPTION when it gave neither. The record's texts are freed.
HRESULT ExceptionError(EXCEPINFO& exception)
{
    // A deferred fill-in routine has to run before scode and wCode can be read.
    if (exception.pfnDeferredFillIn) exception.pfnDeferredFillIn(&exception);
    HRESULT hr = DISP_E_EXCEPTION;
    // The top code is built as the first code of the next facility minus one, 0x80050000 - 1 =
    // 0x8004FFFF; wCode 5 gives 0x80040205.
    if (FAILED(exception.scode))
        hr = exception.scode;
    else if (exception.wCode >= 0xFE00)
        hr = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF + 1, 0) - 1;
    else if (exception.wCode != 0)
        hr = MAKE_HRESULT(SEVERITY_ERROR, FACILITY_ITF, 0x200 + exception.wCode);
    SysFreeString(exception.bstrSource);
    SysFreeString(exception.bstrDescription);
    SysFreeString(exception.bstrHelpFile);
    // Zeroing the record after the frees leaves it with no pointers to the freed strings.
    exception = EXCEPINFO{};
    return hr;
}

bool Invoke(const ComObject& object, const char* name, WORD flags, const std::vector<const VARIANT*>& argList,
            Variant& result, HRESULT* status = nullptr)
{
    HRESULT ignored = S_OK;
    HRESULT& hr = status ? *status : ignored;
    result.Clear();
    // This is the status reported when the object has no IDispatch, the first step that can fail.
    hr = E_NOINTERFACE;
    ComObject holder = DispatchOf(object);
    if (holder.Empty()) return false;
    auto* disp = static_cast<IDispatch*>(holder.Get());
    std::wstring wideName = AnsiToWide(name);
    LPOLESTR names[] = {wideName.data()};
    DISPID id = 0;
    // The HRESULT from GetIDsOfNames, such as DISP_E_UNKNOWNNAME, becomes the status.
    if (FAILED(hr = disp->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return false;

    // Automation passes the arguments from the last to the first; the callee only reads them,
    // so plain copies of the caller's VARIANTs serve.
    std::vector<VARIANT> args(argList.size());
    // Arguments a, b, c fill args as c, b, a. args is never cleared, because clearing it would
    // free what the caller still owns.
    for (size_t i = 0; i < argList.size(); ++i) args[argList.size() - 1 - i] = *argList[i];
    DISPID putId = DISPID_PROPERTYPUT;
    const bool put = (flags & DISPATCH_PROPERTYPUT) != 0;
    // A property put must name its single argument DISPID_PROPERTYPUT; other calls pass no named
    // arguments.
    DISPPARAMS params{args.empty() ? nullptr : args.data(), put ? &putId : nullptr, static_cast<UINT>(args.size()),
                      put ? 1u : 0u};
    EXCEPINFO exception{};
    // A put passes no result pointer, so its result stays cleared.
    hr = disp->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, put ? nullptr : &result, &exception, nullptr);
    if (hr == DISP_E_EXCEPTION) hr = ExceptionError(exception);
    if (FAILED(hr)) {
        // Cleared so that a failed call never leaves a partial result behind.
        result.Clear();
        return false;
    }
    return true;
}

} // namespace

ComObject CreateAutomationObject(const char* progId)
{
    CLSID clsid{};
    // The ProgID is first resolved to a class id; an unregistered ProgID fails here.
    if (FAILED(CLSIDFromProgID(AnsiToWide(progId).c_str(), &clsid))) return ComObject();
    IDispatch* disp = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&disp))) || !disp)
        return ComObject();
    return ComObject(disp, true);
}

bool AutomationGet(const ComObject& object, const char* name, Variant& result)
{
    // Passing both flags lets a method that takes no arguments answer a property read.
    return Invoke(object, name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, {}, result);
}

bool AutomationCall(const ComObject& object, const char* name, const std::vector<std::string>& textArgs,
                    Variant& result)
{
    // These Variants own the BSTRs for the whole call; args only points into them.
    std::vector<Variant> texts;
    texts.reserve(textArgs.size());
    for (const std::string& text : textArgs) texts.emplace_back(text);
    std::vector<const VARIANT*> args;
    for (const Variant& v : texts) args.push_back(&v.Get());
    return Invoke(object, name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, args, result);
}

bool AutomationInvoke(const ComObject& object, const char* name, WORD flags,
                      std::initializer_list<const Variant*> args, Variant& result, HRESULT* status)
{
    std::vector<const VARIANT*> list;
    for (const Variant* v : args) list.push_back(&v->Get());
    return Invoke(object, name, flags, list, result, status);
}

bool AutomationPut(const ComObject& object, const char* name, const Variant& value)
{
    Variant ignored;
    // A put has no result, so a throwaway Variant takes Invoke's cleared output.
    return Invoke(object, name, DISPATCH_PROPERTYPUT, {&value.Get()}, ignored);
}

ComObject AutomationGetObject(const ComObject& object, const char* name)
{
    Variant v;
    if (!AutomationGet(object, name, v)) return ComObject();
    // FromVariant takes its own reference, so the object outlives the clearing of v.
    return ComObject::FromVariant(v.Get());
}

std::string AutomationGetText(const ComObject& object, const char* name)
{
    Variant v;
    if (!AutomationGet(object, name, v)) return std::string();
    return VariantToText(v.Get());
}

double AutomationGetNumber(const ComObject& object, const char* name)
{
    Variant v;
    if (!AutomationGet(object, name, v)) return 0.0;
    Variant d;
    // Any result that converts is accepted, so VT_I4 7 gives 7.0; a failed conversion gives 0.0,
    // the same as a failed read.
    if (FAILED(VariantChangeType(&d, &v.Get(), 0, VT_R8))) return 0.0;
    return V_R8(&d.Get());
}

ComObject AutomationCallObject(const ComObject& object, const char* name, const std::vector<std::string>& textArgs)
{
    Variant v;
    if (!AutomationCall(object, name, textArgs, v)) return ComObject();
    return ComObject::FromVariant(v.Get());
}

} // namespace ks
