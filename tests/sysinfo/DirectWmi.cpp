/*
 * Reads instances of a WMI class straight through the WMI COM interfaces and keeps each instance's
 * properties as owned VARIANT copies, keyed by lower-case name. DirectQuery opens COM, connects to
 * root\cimv2, runs the WQL text and copies each returned object's non-system properties into a
 * DirectInstance. The typed getters then convert one stored VARIANT on demand. Callers may pass
 * names in any letter case, because Find lowers them before the lookup.
 */
#include "DirectWmi.h"

#include "sysinfo/WmiConvert.h"
#include "util/WideText.h"

#include <wbemcli.h>

#include <cctype>
#include <cstdlib>

namespace testsupport {

// Copies through Add, so the new instance holds its own VARIANT copies and its destructor clears
// them independently of the source's.
DirectInstance::DirectInstance(const DirectInstance& other)
{
    for (const auto& [name, v] : other.values_) Add(name, v);
}

DirectInstance::~DirectInstance()
{
    for (auto& entry : values_) VariantClear(&entry.second);
}

// Stores a VariantCopy of the value, so the caller keeps ownership of value and may clear it right
// afterwards, as DirectQuery does.
void DirectInstance::Add(const std::string& lowerName, const VARIANT& value)
{
    VARIANT copy;
    VariantInit(&copy);
    VariantCopy(&copy, const_cast<VARIANT*>(&value));
    values_[lowerName] = copy;
}

const VARIANT* DirectInstance::Find(const char* name) const
{
    std::string lower = name;
    // The cast to unsigned char keeps bytes above 0x7F valid for tolower. DirectQuery lowers names
    // the same way, so "DeviceID" finds "deviceid".
    for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    auto it = values_.find(lower);
    return it == values_.end() ? nullptr : &it->second;
}

bool DirectInstance::Has(const char* name) const { return Find(name) != nullptr; }

std::string DirectInstance::Text(const char* name) const
{
    const VARIANT* v = Find(name);
    return v ? ks::VariantToText(*v) : std::string();
}

std::int64_t DirectInstance::Integer(const char* name) const
{
    const VARIANT* v = Find(name);
    if (!v || V_VT(v) == VT_NULL || V_VT(v) == VT_EMPTY) return 0;
    // Text is parsed as base-10 leading digits, e.g. "123abc" gives 123 and "abc" gives 0.
    if (V_VT(v) == VT_BSTR) return _wcstoi64(V_BSTR(v), nullptr, 10);
    VARIANT n;
    VariantInit(&n);
    std::int64_t out = 0;
    // Other kinds go through VariantChangeType; a failed conversion leaves out at 0.
    if (SUCCEEDED(VariantChangeType(&n, const_cast<VARIANT*>(v), 0, VT_I8))) out = V_I8(&n);
    VariantClear(&n);
    return out;
}

double DirectInstance::Number(const char* name) const
{
    const VARIANT* v = Find(name);
    if (!v || V_VT(v) == VT_NULL || V_VT(v) == VT_EMPTY) return 0.0;
    // wcstod reads the leading number, e.g. "1.5e3x" gives 1500.0.
    if (V_VT(v) == VT_BSTR) return std::wcstod(V_BSTR(v), nullptr);
    VARIANT n;
    VariantInit(&n);
    double out = 0.0;
    if (SUCCEEDED(VariantChangeType(&n, const_cast<VARIANT*>(v), 0, VT_R8))) out = V_R8(&n);
    VariantClear(&n);
    return out;
}

std::int32_t DirectInstance::Boolean(const char* name) const
{
    const VARIANT* v = Find(name);
    // Arrays give 0 without any conversion attempt; anything else that converts to VT_BOOL gives 1
    // when true, e.g. VT_I4 5 gives 1.
    if (!v || (V_VT(v) & VT_ARRAY)) return 0;
    VARIANT b;
    VariantInit(&b);
    std::int32_t out = 0;
    if (SUCCEEDED(VariantChangeType(&b, const_cast<VARIANT*>(v), 0, VT_BOOL))) out = V_BOOL(&b) ? 1 : 0;
    VariantClear(&b);
    return out;
}

double DirectInstance::DateTime(const char* name) const
{
    const std::string text = Text(name);
    // Fewer than 14 characters, including the empty text of a null or missing property, gives 0.0.
    if (text.size() < 14) return 0.0;
    // Each field is the integer value of a fixed slice, e.g. "20240102030405.000000+480" gives
    // 2024, 1, 2, 3, 4, 5; everything from position 14 on is ignored.
    auto num = [&](size_t at, size_t n) { return static_cast<WORD>(std::atoi(text.substr(at, n).c_str())); };
    SYSTEMTIME st{};
    st.wYear = num(0, 4);
    st.wMonth = num(4, 2);
    st.wDay = num(6, 2);
    st.wHour = num(8, 2);
    st.wMinute = num(10, 2);
    st.wSecond = num(12, 2);
    double date = 0.0;
    // Gives -1.0 when SystemTimeToVariantTime rejects the fields, which keeps this case apart from
    // the 0.0 of a short text.
    return SystemTimeToVariantTime(&st, &date) ? date : -1.0;
}

std::vector<DirectInstance> DirectQuery(const wchar_t* wql)
{
    std::vector<DirectInstance> out;
    // COM stays initialised for this thread only while someone holds an initialisation: hold one.
    struct ComScope {
        // CoInitialize also succeeds when the thread already has COM. Each success is paired with
        // one CoUninitialize, which runs only after every interface below has been released.
        bool ok = SUCCEEDED(CoInitialize(nullptr));
        ~ComScope() { if (ok) CoUninitialize(); }
    } com;
    IWbemLocator* locator = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                reinterpret_cast<void**>(&locator))))
        return out;
    IWbemServices* services = nullptr;
    BSTR ns = SysAllocString(L"root\\cimv2");
    HRESULT hr = locator->ConnectServer(ns, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &services);
    SysFreeString(ns);
    if (SUCCEEDED(hr)) {
        BSTR lang = SysAllocString(L"WQL"), query = SysAllocString(wql);
        IEnumWbemClassObject* e = nullptr;
        if (SUCCEEDED(services->ExecQuery(lang, query, WBEM_FLAG_FORWARD_ONLY, nullptr, &e))) {
            IWbemClassObject* obj = nullptr;
            ULONG got = 0;
            // Takes one object per call and waits without a timeout. Anything other than S_OK with
            // exactly one object, including the end of results, ends the loop.
            while (e->Next(WBEM_INFINITE, 1, &obj, &got) == S_OK && got == 1) {
                DirectInstance instance;
                // WBEM_FLAG_NONSYSTEM_ONLY skips the system properties whose names start with a
                // double underscore.
                obj->BeginEnumeration(WBEM_FLAG_NONSYSTEM_ONLY);
                BSTR name = nullptr;
                VARIANT v;
                VariantInit(&v);
                while (obj->Next(0, &name, &v, nullptr, nullptr) == S_OK) {
                    std::string n = ks::WideToAnsi(name);
                    for (char& c : n) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
                    instance.Add(n, v);
                    // Next hands back a new name and value on each turn, so both are freed before
                    // the next call overwrites them.
                    SysFreeString(name);
                    VariantClear(&v);
                }
                obj->EndEnumeration();
                obj->Release();
                // push_back copies the instance; the local is destroyed at the end of the
                // iteration and clears its own copies.
                out.push_back(instance);
            }
            e->Release();
        }
        SysFreeString(lang);
        SysFreeString(query);
        services->Release();
    }
    locator->Release();
    // Returns an empty vector when the locator can't be created, the connection fails or the query
    // is refused. Results keep the service's enumeration order, and the tests compare them index
    // by index.
    return out;
}

} // namespace testsupport
