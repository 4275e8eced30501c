#include "gui/foundation/MethodThunk.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <cstdint>
#include <memory>
#include <vector>

#include "ComponentProbe.h"
#include "gui/draw/Callbacks.h"
#include "tests/common/TestSupport.h"

using namespace ks;

namespace {

// Adds its arguments weighted by position; records that it was called.
struct Adder {
    explicit Adder(int tag) : tag(tag) {}
    static constexpr std::int32_t kTagWeight = 1000000;
    static std::int32_t Sum(void* context, const std::int32_t* args, int count)
    {
        auto* self = static_cast<Adder*>(context);
        ++self->calls;
        self->lastCount = count;
        std::int32_t sum = self->tag * kTagWeight;
        for (int i = 0; i < count; ++i) sum += args[i] * (i + 1);
        return sum;
    }
    // Reports the control word it started with and leaves another one behind.
    static std::int32_t ChangeControlWord(void* context, const std::int32_t*, int)
    {
        auto* self = static_cast<Adder*>(context);
        unsigned short cw;
        __asm__ __volatile__("fnstcw %0" : "=m"(cw));
        self->seenControlWord = cw;
        const unsigned short changed = 0x0C7F;  // round toward zero, single precision
        __asm__ __volatile__("fldcw %0" : : "m"(changed));
        return 0;
    }
    int tag;
    int calls = 0;
    int lastCount = -1;
    unsigned short seenControlWord = 0;
};

// Member functions of several shapes for the typed thunks.
struct Shapes {
    std::int32_t Window(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
    {
        return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window)) + static_cast<std::int32_t>(message) * 10 +
               static_cast<std::int32_t>(wParam) * 100 + static_cast<std::int32_t>(lParam) * 1000;
    }
    void Three(std::int32_t a, std::int32_t b, std::int32_t c) { seen = {a, b, c}; }
    std::int32_t None() { return 77; }
    std::vector<std::int32_t> seen;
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
        void* ta = MakeRoutineThunk(&Adder::Sum, &a, c.count, c.callerCleans);
        void* tb = MakeRoutineThunk(&Adder::Sum, &b, c.count, c.callerCleans);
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

TEST(MethodThunk, MemberThunksTakeTheirArgumentCountFromTheSignature)
{
    Shapes s;
    void* window = MakeMemberThunk<&Shapes::Window>(&s);
    void* three = MakeMemberThunk<&Shapes::Three>(&s);
    void* none = MakeMemberThunk<&Shapes::None>(&s);
    ASSERT_TRUE(window && three && none);
    std::int32_t r = 0;
    EXPECT_EQ(StackDelta(window, 4, &r), 0);  // pushes 4, 3, 2, 1: window 1, message 2, ...
    EXPECT_EQ(r, 1 + 20 + 300 + 4000);
    EXPECT_EQ(StackDelta(three, 3, &r), 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(s.seen, (std::vector<std::int32_t>{1, 2, 3}));
    EXPECT_EQ(StackDelta(none, 0, &r), 0);
    EXPECT_EQ(r, 77);
    for (void* t : {window, three, none}) EXPECT_EQ(FreeThunk(t), 1);
    EXPECT_EQ(MakeMemberThunk<&Shapes::None>(static_cast<Shapes*>(nullptr)), nullptr);
}

TEST(MethodThunk, RefusesWhatItCannotBind)
{
    Adder a(1);
    EXPECT_EQ(MakeRoutineThunk(&Adder::Sum, &a, 129), nullptr);
    EXPECT_EQ(MakeRoutineThunk(&Adder::Sum, &a, -1), nullptr);
    EXPECT_EQ(MakeRoutineThunk(nullptr, nullptr, 1), nullptr);
    EXPECT_EQ(FreeThunk(nullptr), 0);
    int notAThunk = 0;
    EXPECT_EQ(FreeThunk(&notAThunk), 0);
}

TEST(MethodThunk, CallersFloatingPointControlWordSurvivesAndMethodStartsClean)
{
    Adder a(0);
    void* t = MakeRoutineThunk(&Adder::ChangeControlWord, &a, 2);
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
    void* t = MakeRoutineThunk(&Adder::Sum, &a, 3);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(FreeThunk(t), 1);
    std::int32_t r = -1;
    EXPECT_EQ(StackDelta(t, 3, &r), 0);  // a stray call still removes its arguments
    EXPECT_EQ(r, 0);
    EXPECT_EQ(a.calls, 0);
    EXPECT_EQ(FreeThunk(t), 0);  // a second release is refused
}

namespace {
// The protection of the page a thunk's code sits on.
DWORD PageProtection(const void* thunk)
{
    MEMORY_BASIC_INFORMATION info{};
    if (VirtualQuery(thunk, &info, sizeof info) != sizeof info) return 0;
    return info.State == MEM_COMMIT ? info.Protect : 0;
}
} // namespace

TEST(MethodThunk, ThousandsAreMadeCalledAndFreedFromSealedCodePages)
{
    const int baseline = LiveThunkCount();
    std::vector<std::unique_ptr<Adder>> objects;
    std::vector<void*> thunks;
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < 5000; ++i) {
            objects.push_back(std::make_unique<Adder>(i % 1000));
            thunks.push_back(MakeRoutineThunk(&Adder::Sum, objects.back().get(), 2));
            ASSERT_NE(thunks.back(), nullptr) << i;
        }
        EXPECT_EQ(LiveThunkCount(), baseline + 5000);
        // more than one chunk of code, every page of it execute/read-only once it is handed out
        for (std::size_t i = 0; i < thunks.size(); i += 97)
            ASSERT_EQ(PageProtection(thunks[i]), static_cast<DWORD>(PAGE_EXECUTE_READ)) << i;
        ASSERT_EQ(PageProtection(thunks.back()), static_cast<DWORD>(PAGE_EXECUTE_READ));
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

TEST(MethodThunk, FreedMemoryWaitsOutTheQuarantineAndIsReusedOldestFirst)
{
    Adder a(1), b(2);
    void* first = MakeRoutineThunk(&Adder::Sum, &a, 1);
    void* second = MakeRoutineThunk(&Adder::Sum, &a, 1);
    ASSERT_TRUE(first && second);
    FreeThunk(first);
    FreeThunk(second);
    // not handed out again at once: a stray late call of the freed thunk finds no new object
    std::vector<void*> made;
    for (int i = 0; i < kThunkQuarantine; ++i) {
        made.push_back(MakeRoutineThunk(&Adder::Sum, &b, 2));
        ASSERT_NE(made.back(), first) << i;
        ASSERT_NE(made.back(), second) << i;
    }
    const std::int32_t v[1] = {1};
    EXPECT_EQ(CallWithArgumentArray(first, v, 1), 0);
    EXPECT_EQ(b.calls, 0);
    // once later frees pushed them out of the quarantine, the older one comes back first
    for (void* t : made) FreeThunk(t);
    int firstAt = -1, secondAt = -1;
    std::vector<void*> again;
    for (int i = 0; i < 100000 && (firstAt < 0 || secondAt < 0); ++i) {  // earlier frees come first
        again.push_back(MakeRoutineThunk(&Adder::Sum, &b, 1));
        if (again.back() == first) firstAt = i;
        if (again.back() == second) secondAt = i;
    }
    EXPECT_GE(firstAt, 0);
    EXPECT_GT(secondAt, firstAt);
    EXPECT_EQ(CallWithArgumentArray(first, v, 1), 2000001);  // now it is the new binding
    for (void* t : again) FreeThunk(t);
}

namespace {

// A window procedure that destroys its own window, frees its own thunk and makes new thunks of
// another argument count before it returns through the freed thunk.
struct SelfDestroyer {
    void* proc = nullptr;
    std::vector<void*> made;
    static std::int32_t Proc(void* context, const std::int32_t* args, int)
    {
        auto* self = static_cast<SelfDestroyer*>(context);
        HWND window = reinterpret_cast<HWND>(static_cast<std::intptr_t>(args[0]));
        const UINT message = static_cast<UINT>(args[1]);
        if (message == WM_USER + 1) {
            SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&DefWindowProcA));
            DestroyWindow(window);
            FreeThunk(self->proc);
            for (int i = 0; i < 2 * kThunkQuarantine; ++i) self->made.push_back(MakeRoutineThunk(&Nothing, nullptr, 0));
            return 4321;
        }
        return static_cast<std::int32_t>(DefWindowProcA(window, message, static_cast<WPARAM>(args[2]), args[3]));
    }
    static std::int32_t Nothing(void*, const std::int32_t*, int) { return 0; }
};

} // namespace

TEST(MethodThunk, WindowProcedureFreeingItsOwnThunkReturnsSafely)
{
    SelfDestroyer d;
    d.proc = MakeRoutineThunk(&SelfDestroyer::Proc, &d, 4);
    HWND w = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 20, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(w, nullptr);
    SetWindowLongPtrA(w, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(d.proc));
    EXPECT_EQ(SendMessageA(w, WM_USER + 1, 0, 0), 4321);
    EXPECT_FALSE(IsWindow(w));
    for (void* t : d.made) {
        EXPECT_NE(t, d.proc);
        FreeThunk(t);
    }
}

namespace {

// A routine that, once inside, says so and waits until it is let go; the thread that calls it
// records what the call answered and how far its stack pointer moved.
struct HeldCall {
    HANDLE inside = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    HANDLE release = CreateEventA(nullptr, TRUE, FALSE, nullptr);
    void* thunk = nullptr;
    int calls = 0;
    std::int32_t result = -1;
    std::int32_t stackDelta = -1;
    ~HeldCall()
    {
        CloseHandle(inside);
        CloseHandle(release);
    }
    static std::int32_t Routine(void* context, const std::int32_t* args, int count)
    {
        auto* self = static_cast<HeldCall*>(context);
        ++self->calls;
        SetEvent(self->inside);
        WaitForSingleObject(self->release, INFINITE);
        return 500 + args[0] + args[count - 1] * 10;  // pushed 3, 2, 1: first 1, last 3
    }
    static DWORD WINAPI Caller(void* context)
    {
        auto* self = static_cast<HeldCall*>(context);
        self->stackDelta = StackDelta(self->thunk, 3, &self->result);
        return 0;
    }
};

std::int32_t Nothing(void*, const std::int32_t*, int) { return 0; }

} // namespace

TEST(MethodThunk, ThunkFreedDuringItsCallReturnsThroughAndLaterCallsAnswerZero)
{
    HeldCall held;
    held.thunk = MakeRoutineThunk(&HeldCall::Routine, &held, 3);
    ASSERT_NE(held.thunk, nullptr);
    HANDLE thread = CreateThread(nullptr, 0, &HeldCall::Caller, &held, 0, nullptr);
    ASSERT_NE(thread, nullptr);
    ASSERT_EQ(WaitForSingleObject(held.inside, INFINITE), WAIT_OBJECT_0);

    // Freed while the call is inside, then pushed past the quarantine by as many further frees
    // (of thunks of another argument count) as wait before it and after it: its entry comes
    // first in line but is not handed out while the call runs.
    EXPECT_EQ(FreeThunk(held.thunk), 1);
    const int frees = QuarantinedThunkCount() + kThunkQuarantine + 1;
    bool reusedWhileRunning = false;
    for (int i = 0; i < frees; ++i) {
        void* other = MakeRoutineThunk(&Nothing, nullptr, 0);
        ASSERT_NE(other, nullptr);
        reusedWhileRunning = reusedWhileRunning || other == held.thunk;
        FreeThunk(other);
    }
    EXPECT_FALSE(reusedWhileRunning);
    SetEvent(held.release);
    ASSERT_EQ(WaitForSingleObject(thread, INFINITE), WAIT_OBJECT_0);
    CloseHandle(thread);
    EXPECT_EQ(held.result, 500 + 1 + 30);  // the routine's answer, read before the free
    EXPECT_EQ(held.stackDelta, 0);          // and its three arguments removed

    // A stale call: nothing is called, it answers 0 and still removes the three arguments.
    std::int32_t r = -1;
    EXPECT_EQ(StackDelta(held.thunk, 3, &r), 0);
    EXPECT_EQ(r, 0);
    EXPECT_EQ(held.calls, 1);

    // Once the call is over, the entry is the next one handed out, bound anew.
    Adder next(7);
    void* again = MakeRoutineThunk(&Adder::Sum, &next, 1);
    EXPECT_EQ(again, held.thunk);
    const std::int32_t v[1] = {2};
    EXPECT_EQ(CallWithArgumentArray(again, v, 1), 7 * Adder::kTagWeight + 2);
    FreeThunk(again);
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

TEST(MethodThunk, CacheKeepsOneThunkPerBindingAndArgumentCount)
{
    Adder a(1), b(2);
    const int live = LiveThunkCount();
    {
        ThunkCache cache;
        void* two = cache.Get(&Adder::Sum, &a, 2);
        ASSERT_NE(two, nullptr);
        EXPECT_EQ(cache.Get(&Adder::Sum, &a, 2), two);
        void* four = cache.Get(&Adder::Sum, &a, 4);  // another count, another thunk
        EXPECT_NE(four, two);
        EXPECT_NE(cache.Get(&Adder::Sum, &b, 2), two);
        EXPECT_NE(cache.Get(&Adder::Sum, &a, 2, true), two);
        EXPECT_EQ(cache.Get(nullptr, &a, 2), nullptr);
        EXPECT_EQ(cache.Count(), 4);
        std::int32_t r = 0;
        EXPECT_EQ(StackDelta(four, 4, &r), 0);
        EXPECT_EQ(a.lastCount, 4);
        EXPECT_EQ(LiveThunkCount(), live + 4);
        ThunkCache moved(std::move(cache));
        EXPECT_EQ(moved.Find(&Adder::Sum, &a, 4), four);
        EXPECT_EQ(LiveThunkCount(), live + 4);
    }
    EXPECT_EQ(LiveThunkCount(), live);  // freed with the cache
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
    ASSERT_EQ(first.Count(probe::kWindowProc, WM_USER + 7), 1);
    EXPECT_EQ(second.Count(probe::kWindowProc, WM_USER + 7), 0);
    for (const probe::Call& c : first.calls) {
        if (c.b != WM_USER + 7) continue;
        EXPECT_EQ(c.a, static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(w1)));
        EXPECT_EQ(c.c, 0x1234);
        EXPECT_EQ(c.d, -5);
    }
    EXPECT_EQ(second.Count(probe::kWindowProc, WM_USER + 8), 1);
    SetWindowLongPtrA(w1, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PlainProc));
    SetWindowLongPtrA(w2, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(PlainProc));
    DestroyWindow(w1);
    DestroyWindow(w2);
    UnregisterClassA(wc.lpszClassName, wc.hInstance);
}

TEST(MethodThunk, TimerProcedureThroughThunkReachesOnTimer)
{
    probe::Probe timerOwner, bystander;
    void* proc = timerOwner.GetTimerProcThunk();
    void* other = bystander.GetTimerProcThunk();
    const UINT_PTR id = SetTimer(nullptr, 0, 10, reinterpret_cast<TIMERPROC>(proc));
    ASSERT_NE(id, 0u);
    for (int i = 0; i < 200 && timerOwner.Count(probe::kOnTimer) == 0; ++i) {
        Sleep(5);
        testsupport::PumpMessages();
    }
    KillTimer(nullptr, id);
    ASSERT_GE(timerOwner.Count(probe::kOnTimer), 1);
    EXPECT_EQ(bystander.Count(probe::kOnTimer), 0);
    const probe::Call& c = timerOwner.calls.front();
    EXPECT_EQ(c.a, 0);  // no window
    EXPECT_EQ(c.b, static_cast<std::int32_t>(WM_TIMER));
    EXPECT_EQ(c.c, static_cast<std::int32_t>(id));
    EXPECT_NE(other, proc);
}
