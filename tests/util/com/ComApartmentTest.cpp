/*
 * Checks that ComApartment enters the requested COM apartment only on a thread that has none,
 * keeps any apartment the thread already has, and leaves the thread as it found it. Each case runs
 * RunScope on a new thread, so the starting state is exactly what the case sets up.
 */
#include "util/com/ComApartment.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <objbase.h>

namespace {

constexpr int kNone = -1; // COM not initialised on the thread

int CurrentApartment()
{
    APTTYPE type;
    APTTYPEQUALIFIER qualifier;
    return SUCCEEDED(CoGetApartmentType(&type, &qualifier)) ? static_cast<int>(type) : kNone;
}

struct ScopeRun {
    int before;                    // kNone, APTTYPE_STA or APTTYPE_MTA, entered before the scope
    ks::ComApartment::Mode mode;
    // -2 marks a value not yet recorded, distinct from kNone and from any apartment type.
    int inside = -2;
    bool ready = false;
    int after = -2;
};

DWORD WINAPI RunScope(void* p)
{
    ScopeRun& run = *static_cast<ScopeRun*>(p);
    bool entered = false;
    // entered records a successful CoInitializeEx, so only that call is balanced by
    // CoUninitialize.
    if (run.before != kNone)
        entered = SUCCEEDED(CoInitializeEx(nullptr, run.before == APTTYPE_MTA ? COINIT_MULTITHREADED
                                                                              : COINIT_APARTMENTTHREADED));
    {
        // The scope closes before after is read, so the destructor has already run.
        const ks::ComApartment apartment(run.mode);
        run.inside = CurrentApartment();
        run.ready = apartment.Ready();
    }
    run.after = CurrentApartment();
    if (entered) CoUninitialize();
    return 0;
}

} // namespace

TEST(ComApartment, EntersTheAskedApartmentOnlyWhereTheThreadHasNone)
{
    using Mode = ks::ComApartment::Mode;
    struct Case {
        int before;
        Mode mode;
        int inside;
    };
    // An existing apartment always wins: the mode is used only when the thread starts with none.
    const Case cases[] = {
        {kNone, Mode::SingleThreaded, APTTYPE_STA},       {kNone, Mode::MultiThreaded, APTTYPE_MTA},
        {APTTYPE_STA, Mode::SingleThreaded, APTTYPE_STA}, {APTTYPE_STA, Mode::MultiThreaded, APTTYPE_STA},
        {APTTYPE_MTA, Mode::SingleThreaded, APTTYPE_MTA}, {APTTYPE_MTA, Mode::MultiThreaded, APTTYPE_MTA},
    };
    for (const Case& c : cases) {
        ScopeRun run{c.before, c.mode};
        HANDLE thread = CreateThread(nullptr, 0, RunScope, &run, 0, nullptr);
        ASSERT_TRUE(thread);
        WaitForSingleObject(thread, INFINITE);
        CloseHandle(thread);
        // The case index labels failure messages.
        const int index = static_cast<int>(&c - cases);
        EXPECT_EQ(run.inside, c.inside) << index;
        EXPECT_TRUE(run.ready) << index;
        EXPECT_EQ(run.after, c.before) << index << ": the thread's state is restored";
    }
}
