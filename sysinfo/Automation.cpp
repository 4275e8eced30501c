/*
 * Wraps late-bound IDispatch calls. A member name is turned into a DISPID with GetIDsOfNames, text
 * arguments become BSTR VARIANTs in reverse order, and Invoke runs the member as a property get or
 * a method. The public helpers share that one path and differ only in how they read the result: as
 * a COM object, as text, or as a double through VariantChangeType. A failure comes back as an
 * empty object, empty text, 0.0 or false, not as an error code.
 */
#include "sysinfo/Automation.h"

#include "sysinfo/WmiConvert.h"

#include <oleauto.h>

namespace ks {

namespace {

// Asks whatever interface the holder carries for IDispatch; the result is an empty holder when the
// object is empty or refuses.
ComObject DispatchOf(const ComObject& object)
{
    if (object.Empty()) return ComObject();
    IDispatch* disp = nullptr;
    if (FAILED(object.Get()->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&disp))) || !disp)
        return ComObject();
    return ComObject(disp, true);
}

bool Invoke(const ComObject& object, const char* name, WORD flags, const std::vector<std::string>& textArgs,
            Variant& result)
{
    // Cleared first so that a failed call never leaves an earlier value in result.
    result.Clear();
    ComObject holder = DispatchOf(object);
    if (holder.Empty()) return false;
    auto* disp = static_cast<IDispatch*>(holder.Get());
    std::wstring wideName = AnsiToWide(name);
    LPOLESTR names[] = {wideName.data()};
    DISPID id = 0;
    // A member name the object does not know fails here, before any argument is built.
    if (FAILED(disp->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id))) return false;

    // Automation passes the arguments from the last to the first.
    std::vector<VARIANT> args(textArgs.size());
    for (size_t i = 0; i < textArgs.size(); ++i) {
        // Example: textArgs {"a", "b"} go to args[1] and args[0], so the array reads b, a.
        VARIANT& a = args[textArgs.size() - 1 - i];
        VariantInit(&a);
        V_VT(&a) = VT_BSTR;
        V_BSTR(&a) = SysAllocString(AnsiToWide(textArgs[i]).c_str());
    }
    // No named arguments are passed, and rgvarg is null when there are no arguments.
    DISPPARAMS params{args.empty() ? nullptr : args.data(), nullptr, static_cast<UINT>(args.size()), 0};
    HRESULT hr = disp->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, flags, &params, &result, nullptr, nullptr);
    // The BSTRs are freed whether Invoke succeeded or not; on failure result is cleared again so
    // callers see an empty value.
    for (VARIANT& a : args) VariantClear(&a);
    if (FAILED(hr)) {
        result.Clear();
        return false;
    }
    return true;
}

} // namespace

ComObject CreateAutomationObject(const char* progId)
{
    CLSID clsid{};
    if (FAILED(CLSIDFromProgID(AnsiToWide(progId).c_str(), &clsid))) return ComObject();
    IDispatch* disp = nullptr;
    if (FAILED(CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER | CLSCTX_LOCAL_SERVER, IID_IDispatch,
                                reinterpret_cast<void**>(&disp))) || !disp)
        return ComObject();
    return ComObject(disp, true);
}

bool AutomationGet(const ComObject& object, const char* name, Variant& result)
{
    // Both flags are set, so a name that is a method taking no arguments answers as well as a
    // property.
    return Invoke(object, name, DISPATCH_PROPERTYGET | DISPATCH_METHOD, {}, result);
}

bool AutomationCall(const ComObject& object, const char* name, const std::vector<std::string>& textArgs,
                    Variant& result)
{
    return Invoke(object, name, DISPATCH_METHOD | DISPATCH_PROPERTYGET, textArgs, result);
}

ComObject AutomationGetObject(const ComObject& object, const char* name)
{
    Variant v;
    if (!AutomationGet(object, name, v)) return ComObject();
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
    // Converting to VT_R8 lets integers, other numeric types and numeric text all read as a
    // double; a value that will not convert gives 0.0, the same as a failed get.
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
