/*
 * Checks WmiQueryValue against the WMI of the Wine prefix it runs in. The property of the last
 * instance of a query lands in the caller's Variant. When there is no value, whatever the Variant
 * held before is replaced by the integer 0. Property names match regardless of case. EveryValue
 * reads every instance through the raw WMI COM interfaces so a test can tell which instance is
 * last. ApartmentAfter runs a query on a new thread in a chosen COM apartment to show that the
 * call leaves that apartment as it found it.
 */
#include "sysinfo/WmiValue.h"

#include "util/WideText.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>
#include <wbemcli.h>

#include <functional>
#include <string>
#include <vector>

using namespace ks;

namespace {

// Any non-text result reads as "". The integer 0 given for a missing value therefore compares
// equal to an empty name.
std::string Text(const VARIANT& v)
{
    return V_VT(&v) == VT_BSTR ? WideToAnsi(V_BSTR(&v)) : std::string();
}

bool IsIntegerZero(const VARIANT& v)
{
    return V_VT(&v) == VT_I4 && V_I4(&v) == 0;
}

std::string QueryText(const std::string& query, const std::string& property)
{
    Variant value;
    WmiQueryValue(query, property, value);
    return Text(value.Get());
}

// work points at the caller's function, which outlives the thread because ApartmentAfter waits for
// it. after stays -2 only if the thread never got as far as setting it.
struct ApartmentJob {
    int coinit;
    const std::function<void()>* work;
    int after = -2;
};

DWORD WINAPI RunApartmentJob(void* p)
{
    ApartmentJob& job = *static_cast<ApartmentJob*>(p);
    // A negative coinit skips COM entirely. entered records whether CoInitializeEx succeeded, so
    // CoUninitialize balances only a call that succeeded.
    const bool entered = job.coinit >= 0 && SUCCEEDED(CoInitializeEx(nullptr, static_cast<DWORD>(job.coinit)));
    (*job.work)();
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    // CoGetApartmentType fails on a thread where COM is not initialised, and that failure gives
    // -1.
    job.after = SUCCEEDED(CoGetApartmentType(&type, &qualifier)) ? static_cast<int>(type) : -1;
    if (entered) CoUninitialize();
    return 0;
}

// Runs work on a new thread that first enters the given apartment (none for -1), and gives the
// thread's apartment type after work, or -1 when COM is not initialised there any more.
int ApartmentAfter(int coinit, const std::function<void()>& work)
{
    ApartmentJob job{coinit, &work};
    HANDLE thread = CreateThread(nullptr, 0, RunApartmentJob, &job, 0, nullptr);
    // -3 differs from -1 and from every APTTYPE value, so it marks a thread that could not be
    // created.
    if (!thread) return -3;
    // The wait must be unbounded because job lives on this stack and the thread writes job.after.
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
    return job.after;
}

// The property of every instance of the query, in the order WMI delivers them.
std::vector<std::string> EveryValue(const wchar_t* query, const wchar_t* property)
{
    std::vector<std::string> out;
    IWbemLocator* locator = nullptr;
    if (FAILED(CoCreateInstance(CLSID_WbemLocator, nullptr, CLSCTX_INPROC_SERVER, IID_IWbemLocator,
                                reinterpret_cast<void**>(&locator))))
        return out;
    IWbemServices* services = nullptr;
    BSTR ns = SysAllocString(L"root\\CIMV2");
    BSTR language = SysAllocString(L"WQL");
    BSTR text = SysAllocString(query);
    IEnumWbemClassObject* instances = nullptr;
    // instances is used only when both the connection and the query succeed; otherwise the list
    // comes back empty.
    if (SUCCEEDED(locator->ConnectServer(ns, nullptr, nullptr, nullptr, 0, nullptr, nullptr, &services)) &&
        SUCCEEDED(services->ExecQuery(language, text, WBEM_FLAG_FORWARD_ONLY, nullptr, &instances))) {
        IWbemClassObject* object = nullptr;
        ULONG got = 0;
        while (instances->Next(WBEM_INFINITE, 1, &object, &got) == S_OK && got == 1) {
            VARIANT v;
            VariantInit(&v);
            // If Get fails, v stays VT_EMPTY and the instance counts as empty text, so out stays
            // one entry per instance.
            object->Get(property, 0, &v, nullptr, nullptr);
            out.push_back(Text(v));
            VariantClear(&v);
            object->Release();
        }
        instances->Release();
    }
    if (services) services->Release();
    SysFreeString(ns);
    SysFreeString(language);
    SysFreeString(text);
    locator->Release();
    return out;
}

} // namespace

TEST(WmiValue, ReadsTheSoundDevicesName)
{
    Variant value;
    WmiQueryValue("Select * From Win32_SoundDevice", "Name", value);
    ASSERT_EQ(V_VT(&value.Get()), VT_BSTR);
    EXPECT_EQ(Text(value.Get()), "Wine Audio Device");
    EXPECT_EQ(QueryText("Select * From Win32_SoundDevice", "manufacturer"), "The Wine Project")
        << "property names are matched as WMI matches them";
}

TEST(WmiValue, GivesIntegerZeroWithoutAValue)
{
    struct Case {
        const char* name;
        const char* query;
        const char* property;
    };
    const Case cases[] = {
        {"no instance", "Select * From Win32_SoundDevice Where Name = 'no such device'", "Name"},
        {"no such property", "Select * From Win32_SoundDevice", "NoSuchProperty"},
        {"malformed query", "Select From Where", "Name"},
        {"empty query", "", "Name"},
    };
    for (const Case& c : cases) {
        Variant value;
        // An earlier BSTR goes in first, so each case shows that it is replaced rather than kept.
        V_VT(&value.Get()) = VT_BSTR;
        V_BSTR(&value.Get()) = SysAllocString(L"earlier value");
        WmiQueryValue(c.query, c.property, value);
        EXPECT_TRUE(IsIntegerZero(value.Get())) << c.name << ": type " << V_VT(&value.Get());
    }
}

TEST(WmiValue, GivesTheLastInstancesValue)
{
    const std::vector<std::string> all = EveryValue(L"Select * From Win32_Service", L"Name");
    // At least two services are needed, so that the last instance is not also the first.
    ASSERT_GE(all.size(), 2u);
    EXPECT_EQ(QueryText("Select * From Win32_Service", "Name"), all.back());
}

TEST(WmiValue, LeavesTheCallersComStateAsItWas)
{
    std::string name;
    const auto query = [&name] { name = QueryText("Select * From Win32_SoundDevice", "Name"); };

    EXPECT_EQ(ApartmentAfter(COINIT_APARTMENTTHREADED, query), APTTYPE_STA);
    EXPECT_EQ(name, "Wine Audio Device");
    name.clear();
    EXPECT_EQ(ApartmentAfter(COINIT_MULTITHREADED, query), APTTYPE_MTA);
    EXPECT_EQ(name, "Wine Audio Device");
    name.clear();
    // With no apartment before the call, WmiQueryValue must leave COM uninitialised again once its
    // query is done.
    EXPECT_EQ(ApartmentAfter(-1, query), -1) << "COM initialised for the call only";
    EXPECT_EQ(name, "Wine Audio Device");
}
