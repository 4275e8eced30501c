#include "gui/foundation/MethodThunk.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "ComponentProbe.h"
#include "gui/foundation/Callbacks.h"
#include "tests/common/TestSupport.h"

using namespace ks;

namespace {

// Adds its arguments weighted by position; records who was called.
class Adder : public MethodTarget {
public:
    explicit Adder(int tag) : tag(tag) {}
    static constexpr std::int32_t kTagWeight = 1000000;
    bool HasMethod(int methodNumber) const override { return methodNumber == 3 || methodNumber == 10; }
    std::int32_t InvokeMethod(int methodNumber, const std::int32_t* args, int count) override
    {
        lastMethod = methodNumber;
        lastCount = count;
        std::int32_t sum = tag * kTagWeight;
        for (int i = 0; i < count; ++i) sum += args[i] * (i + 1);
        if (methodNumber == 10) {
            unsigned short cw;
            __asm__ __volatile__("fnstcw %0" : "=m"(cw));
            seenControlWord = cw;
            const unsigned short changed = 0x0C7F;  // round toward zero, single precision
            __asm__ __volatile__("fldcw %0" : : "m"(changed));
        }
        return sum;
    }
    int tag;
    int lastMethod = 0;
    int lastCount = -1;
    unsigned short seenControlWord = 0;
};

// Pushes count values 1..count, calls the routine and answers how far the stack pointer moved
// (0 when the routine removed exactly its arguments). The result is written through *result.
std::int32_t StackDelta(void* routine, int count, std::int32_t* result)
{
    std::int32_t delta, eax;
    __asm__ __volatile__(
        "movl %%esp, %%esi\n\t"
        "movl %%ecx, %%edx\n\t"
        "1:\n\t"
        "testl %%edx, %%edx\n\t"
        "jz 2f\n\t"
        "pushl %%edx\n\t"
        "decl %%edx\n\t"
        "jmp 1b\n\t"
        "2:\n\t"
        "call *%%ebx\n\t"
        "movl %%esi, %%edx\n\t"
        "subl %%esp, %%edx\n\t"
        "movl %%esi, %%esp\n\t"
        : "=d"(delta), "=a"(eax)
        : "b"(routine), "c"(count)
        : "esi", "edi", "memory", "cc");
    *result = eax;
    return delta;
}

unsigned short ControlWord()
{
    unsigned short cw;
    __asm__ __volatile__("fnstcw %0" : "=m"(cw));
    return cw;
}

} // namespace

TEST(MethodThunk, ArgumentsReachTheBoundObjectAndTheStackStaysBalanced)
{
    Adder a(1), b(2);
    struct Case {
        int count;
        bool callerCleans;
    };
    for (const Case& c : {Case{0, false}, Case{1, false}, Case{4, false}, Case{128, false}, Case{4, true}}) {
        void* ta = MakeMethodThunk(&a, 3, c.count, c.callerCleans);
        void* tb = MakeMethodThunk(&b, 3, c.count, c.callerCleans);
        ASSERT_NE(ta, nullptr);
        ASSERT_NE(tb, nullptr);
        std::int32_t expected = 0;
        for (int i = 1; i <= c.count; ++i) expected += i * i;  // value i at position i
        std::int32_t r = 0;
        EXPECT_EQ(StackDelta(ta, c.count, &r), c.callerCleans ? 4 * c.count : 0) << c.count;
        EXPECT_EQ(r, 1000000 + expected);
        EXPECT_EQ(a.lastCount, c.count);
        EXPECT_EQ(StackDelta(tb, c.count, &r), c.callerCleans ? 4 * c.count : 0);
        EXPECT_EQ(r, 2000000 + expected);
        EXPECT_EQ(FreeThunk(ta), 1);
        EXPECT_EQ(FreeThunk(tb), 1);
    }
}

TEST(MethodThunk, RefusesWhatItCannotBind)
{
    Adder a(1);
    EXPECT_EQ(MakeMethodThunk(&a, 3, 129), nullptr);
    EXPECT_EQ(MakeMethodThunk(&a, 3, -1), nullptr);
    EXPECT_EQ(MakeMethodThunk(&a, 4, 1), nullptr);  // no such method
    EXPECT_EQ(MakeMethodThunk(nullptr, 3, 1), nullptr);
    EXPECT_EQ(MakeRoutineThunk(nullptr, nullptr, 1), nullptr);
    EXPECT_EQ(FreeThunk(nullptr), 0);
    int notAThunk = 0;
    EXPECT_EQ(FreeThunk(&notAThunk), 0);
}

TEST(MethodThunk, CallersFloatingPointControlWordSurvivesAndMethodStartsClean)
{
    Adder a(0);
    void* t = MakeMethodThunk(&a, 10, 2);
    ASSERT_NE(t, nullptr);
    const unsigned short before = ControlWord();
    const unsigned short odd = static_cast<unsigned short>((before & ~0x0C00) | 0x0400);  // round down
    __asm__ __volatile__("fldcw %0" : : "m"(odd));
    std::int32_t r = 0;
    EXPECT_EQ(StackDelta(t, 2, &r), 0);
    const unsigned short after = ControlWord();
    __asm__ __volatile__("fldcw %0" : : "m"(before));
    EXPECT_EQ(after, odd);
    EXPECT_EQ(a.seenControlWord, 0x037F);  // the unit's default state
    FreeThunk(t);
}

TEST(MethodThunk, FreedThunkNeverReachesItsObject)
{
    Adder a(5);
    void* t = MakeMethodThunk(&a, 3, 3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(FreeThunk(t), 1);
    a.lastMethod = 0;
    std::int32_t r = -1;
    EXPECT_EQ(StackDelta(t, 3, &r), 0);  // a stray call still removes its arguments
    EXPECT_EQ(r, 0);
    EXPECT_EQ(a.lastMethod, 0);
    EXPECT_EQ(FreeThunk(t), 0);  // a second release is refused
}

TEST(MethodThunk, ThousandsAreMadeCalledAndFreed)
{
    const int baseline = LiveThunkCount();
    std::vector<std::unique_ptr<Adder>> objects;
    std::vector<void*> thunks;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 5000; ++i) {
            objects.push_back(std::make_unique<Adder>(i % 1000));
            thunks.push_back(MakeMethodThunk(objects.back().get(), 3, 2));
            ASSERT_NE(thunks.back(), nullptr) << i;
        }
        EXPECT_EQ(LiveThunkCount(), baseline + 5000);
        for (int i = 0; i < 5000; i += 7) {
            const std::int32_t v[2] = {3, 4};
            ASSERT_EQ(CallWithArgumentArray(thunks[static_cast<std::size_t>(i)], v, 2), (i % 1000) * Adder::kTagWeight + 11)
                << "round " << round << " thunk " << i;
        }
        for (void* t : thunks) EXPECT_EQ(FreeThunk(t), 1);
        thunks.clear();
        objects.clear();
        EXPECT_EQ(LiveThunkCount(), baseline);
    }
}

TEST(MethodThunk, ReusedMemoryCallsTheNewBinding)
{
    Adder a(1), b(2);
    void* t = MakeMethodThunk(&a, 3, 1);
    const std::int32_t v[1] = {1};
    EXPECT_EQ(CallWithArgumentArray(t, v, 1), 1000001);
    FreeThunk(t);
    EXPECT_EQ(CallWithArgumentArray(t, v, 1), 0);
    void* u = MakeMethodThunk(&b, 3, 1);
    EXPECT_EQ(u, t);  // the freed memory is taken again
    EXPECT_EQ(CallWithArgumentArray(u, v, 1), 2000001);
    FreeThunk(u);
}

TEST(MethodThunk, RoutineThunkPassesContextAndArguments)
{
    int context = 42;
    auto routine = [](void* ctx, const std::int32_t* args, int count) -> std::int32_t {
        return *static_cast<int*>(ctx) + args[0] - args[count - 1];
    };
    void* t = MakeRoutineThunk(routine, &context, 3);
    const std::int32_t v[3] = {10, 0, 3};
    EXPECT_EQ(CallWithArgumentArray(t, v, 3), 49);
    FreeThunk(t);
}

TEST(MethodThunk, CacheWrapsEachMethodOnce)
{
    Adder a(1);
    std::vector<ThunkCacheEntry> cache;
    void* first = GetCachedThunk(cache, &a, 3, 2);
    EXPECT_EQ(GetCachedThunk(cache, &a, 3, 4), first);
    EXPECT_NE(GetCachedThunk(cache, &a, 10, 1), first);
    EXPECT_EQ(cache.size(), 2u);
    EXPECT_EQ(GetCachedThunk(cache, &a, 7, 1), nullptr);
    EXPECT_EQ(cache.size(), 2u);
    const int live = LiveThunkCount();
    FreeThunkCache(cache);
    EXPECT_TRUE(cache.empty());
    EXPECT_EQ(LiveThunkCount(), live - 2);
}

namespace {
LRESULT CALLBACK PlainProc(HWND w, UINT m, WPARAM wp, LPARAM lp) { return DefWindowProcA(w, m, wp, lp); }
} // namespace

TEST(MethodThunk, WindowProcedureThroughThunkReachesTheRightComponent)
{
    probe::Probe first, second;
    first.answer = 11;
    second.answer = 22;
    void* p1 = first.GetWindowProcThunk();
    void* p2 = second.GetWindowProcThunk();
    WNDCLASSA wc{};
    wc.lpfnWndProc = PlainProc;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "KsThunkProbeClass";
    RegisterClassA(&wc);
    HWND w1 = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, wc.hInstance, nullptr);
    HWND w2 = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, wc.hInstance, nullptr);
    ASSERT_TRUE(w1 && w2);
    SetWindowLongPtrA(w1, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(p1));
    SetWindowLongPtrA(w2, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(p2));
    first.calls.clear();
    second.calls.clear();
    EXPECT_EQ(SendMessageA(w1, WM_USER + 7, 0x1234, -5), 11);
    EXPECT_EQ(SendMessageA(w2, WM_USER + 8, 3, 4), 22);
    ASSERT_EQ(first.Count(kSlotWindowProc, WM_USER + 7), 1);
    EXPECT_EQ(second.Count(kSlotWindowProc, WM_USER + 7), 0);
    for (const probe::Call& c : first.calls) {
        if (c.b != WM_USER + 7) continue;
        EXPECT_EQ(c.a, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(w1)));
        EXPECT_EQ(c.c, 0x1234);
        EXPECT_EQ(c.d, -5);
    }
    EXPECT_EQ(second.Count(kSlotWindowProc, WM_USER + 8), 1);
    SetWindowLongPtrA(w1, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PlainProc));
    SetWindowLongPtrA(w2, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PlainProc));
    DestroyWindow(w1);
    DestroyWindow(w2);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
    FreeThunk(p1);
    FreeThunk(p2);
}

TEST(MethodThunk, TimerProcedureThroughThunkReachesOnTimer)
{
    probe::Probe timerOwner, bystander;
    void* proc = timerOwner.GetTimerProcThunk();
    void* other = bystander.GetTimerProcThunk();
    const UINT_PTR id = SetTimer(nullptr, 0, 10, reinterpret_cast<TIMERPROC>(proc));
    ASSERT_NE(id, 0u);
    for (int i = 0; i < 200 && timerOwner.Count(kSlotOnTimer) == 0; ++i) {
        Sleep(5);
        testsupport::PumpMessages();
    }
    KillTimer(nullptr, id);
    ASSERT_GE(timerOwner.Count(kSlotOnTimer), 1);
    EXPECT_EQ(bystander.Count(kSlotOnTimer), 0);
    const probe::Call& c = timerOwner.calls.front();
    EXPECT_EQ(c.a, 0);  // no window
    EXPECT_EQ(c.b, static_cast<std::int32_t>(WM_TIMER));
    EXPECT_EQ(c.c, static_cast<std::int32_t>(id));
    FreeThunk(proc);
    FreeThunk(other);
}
