// COM start and end on threads the test main has not prepared: every object that starts COM
// for its thread ends it again, and one whose start was refused ends nothing.
#include "sysinfo/ComEnumerator.h"
#include "sysinfo/WmiQuery.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

using namespace ks;

namespace {

struct Balance {
    int devices = -1;
    HRESULT afterQuery = E_FAIL;       // CoInitializeEx once the query object is gone
    HRESULT afterEnumerators = E_FAIL; // the same once the enumerators are gone
    HRESULT beforeOwnEnd = E_FAIL;     // MTA thread: still initialised after the objects?
    HRESULT afterOwnEnd = E_FAIL;      // MTA thread: and ended by its own call alone?
};

DWORD WINAPI OnFreshThread(void* p)
{
    auto* b = static_cast<Balance*>(p);
    {
        WmiQuery query;
        WmiQuery copy(query);
        std::vector<SoundDeviceRecord> records;
        b->devices = query.WmiQuerySoundDevices(records);
    }
    b->afterQuery = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(b->afterQuery)) CoUninitialize();
    {
        ComEnumerator walker;
        ComEnumerator copy(walker);
        ComEnumerator assigned;
        assigned = walker;
    }
    b->afterEnumerators = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
    if (SUCCEEDED(b->afterEnumerators)) CoUninitialize();
    return 0;
}

DWORD WINAPI OnMultithreadedThread(void* p)
{
    auto* b = static_cast<Balance*>(p);
    if (FAILED(CoInitializeEx(nullptr, COINIT_MULTITHREADED))) return 1;
    {
        // their single-threaded start is refused here: they must not end the thread's COM
        WmiQuery query;
        ComEnumerator walker;
    }
    b->beforeOwnEnd = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(b->beforeOwnEnd)) CoUninitialize();
    CoUninitialize();
    b->afterOwnEnd = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    if (SUCCEEDED(b->afterOwnEnd)) CoUninitialize();
    return 0;
}

void RunOnThread(LPTHREAD_START_ROUTINE routine, Balance& b)
{
    HANDLE t = CreateThread(nullptr, 0, routine, &b, 0, nullptr);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(WaitForSingleObject(t, 120000), WAIT_OBJECT_0);
    DWORD code = 1;
    GetExitCodeThread(t, &code);
    CloseHandle(t);
    EXPECT_EQ(code, 0u);
}

} // namespace

TEST(ComBalance, ObjectsEndTheComTheyStartedOnAFreshThread)
{
    Balance b;
    RunOnThread(&OnFreshThread, b);
    EXPECT_EQ(b.devices, 1);
    // S_OK: COM was not running on the thread any more; S_FALSE would be a start left open
    EXPECT_EQ(b.afterQuery, S_OK);
    EXPECT_EQ(b.afterEnumerators, S_OK);
}

TEST(ComBalance, RefusedStartEndsNothing)
{
    Balance b;
    RunOnThread(&OnMultithreadedThread, b);
    EXPECT_EQ(b.beforeOwnEnd, S_FALSE); // the thread's own start still stands
    EXPECT_EQ(b.afterOwnEnd, S_OK);     // and its own end was the last one
}
