#include "sysinfo/WmiQuery.h"
#include "sysinfo/Automation.h"
#include "sysinfo/WmiConvert.h"
#include "sysinfo/WmiFields.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <wbemcli.h>

#include <map>
#include <string>
#include <vector>

using namespace ks;

namespace {

// Every instance of a class read through the WMI interfaces themselves, property names in lower case.
std::vector<std::map<std::string, std::string>> DirectQuery(const wchar_t* wql)
{
    std::vector<std::map<std::string, std::string>> out;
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
            while (e->Next(WBEM_INFINITE, 1, &obj, &got) == S_OK && got == 1) {
                std::map<std::string, std::string> props;
                obj->BeginEnumeration(WBEM_FLAG_NONSYSTEM_ONLY);
                BSTR name = nullptr;
                VARIANT v;
                VariantInit(&v);
                while (obj->Next(0, &name, &v, nullptr, nullptr) == S_OK) {
                    std::string n = WideToAnsi(name);
                    for (char& c : n) c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
                    props[n] = VariantToText(v);
                    SysFreeString(name);
                    VariantClear(&v);
                }
                obj->EndEnumeration();
                obj->Release();
                out.push_back(props);
            }
            e->Release();
        }
        SysFreeString(lang);
        SysFreeString(query);
        services->Release();
    }
    locator->Release();
    return out;
}

} // namespace

TEST(WmiQuery, SoundDevicesMatchADirectQuery)
{
    std::vector<SoundDeviceRecord> records;
    WmiQuery q;
    const std::int32_t n = q.WmiQuerySoundDevices(records);
    auto direct = DirectQuery(L"Select * From Win32_SoundDevice");
    ASSERT_GE(n, 1);
    ASSERT_EQ(static_cast<size_t>(n), records.size());
    ASSERT_EQ(direct.size(), records.size());
    for (size_t i = 0; i < records.size(); ++i) {
        EXPECT_EQ(records[i].Name, direct[i]["name"]);
        EXPECT_EQ(records[i].Manufacturer, direct[i]["manufacturer"]);
        EXPECT_EQ(records[i].Status, direct[i]["status"]);
        EXPECT_EQ(records[i].DeviceID, direct[i]["deviceid"]);
        EXPECT_FALSE(records[i].Name.empty());
        EXPECT_FALSE(records[i].DeviceID.empty());
    }
}
