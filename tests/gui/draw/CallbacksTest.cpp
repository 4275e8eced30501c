/*
 * Calls routines through untyped pointers with a given number of 32-bit values: from an array in
 * either calling convention, with up to five values, as a draw hook of 16 values or a release of
 * 17, and as an event handler. Argument order is checked by routines that weight each value
 * differently. Stack balance is checked by testsupport::CdeclStackDelta, which calls from assembly
 * and reports how far the stack pointer moved. The draw-hook test also repeats calls 500 times, so
 * a leak would pile up. A null routine gives 0.
 */
#include "gui/draw/Callbacks.h"

#include <gtest/gtest.h>
#include <cstdint>

#include "tests/common/StackMeasure.h"

using namespace ks;

namespace {

// Each argument becomes a decimal digit, so (1, 2, 3) gives 123 and any reordering shows.
std::int32_t __stdcall Sum3(std::int32_t a, std::int32_t b, std::int32_t c) { return a * 100 + b * 10 + c; }
std::int32_t __cdecl Sum3Cdecl(std::int32_t a, std::int32_t b, std::int32_t c) { return a * 100 + b * 10 + c; }
// Each argument has its own power-of-two weight: all ones give 31, and ones for only a and b give
// 3.
std::int32_t __stdcall Five(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e)
{
    return a + 2 * b + 4 * c + 8 * d + 16 * e;
}

std::int32_t Value(const void* p) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p)); }

// Calls CallWithArgumentArray from assembly and answers how far it moved the stack pointer.
std::int32_t ArrayCallStackDelta(const void* routine, const std::int32_t* values, std::int32_t count, bool callerCleans,
                                 std::int32_t* result)
{
    using Call = std::int32_t (*)(const void*, const std::int32_t*, int, bool);
    const Call call = &CallWithArgumentArray;
    const std::int32_t args[4] = {Value(routine), Value(values), count, callerCleans ? 1 : 0};
    // A delta of 0 means the stack pointer came back where it started.
    return testsupport::CdeclStackDelta(reinterpret_cast<const void*>(call), args, 4, result);
}

} // namespace

TEST(Callbacks, ArgumentsArriveInOrderAndStackStaysBalanced)
{
    const std::int32_t v[3] = {1, 2, 3};
    const std::int32_t more[4] = {4, 5, 6, 7};
    // stdcall and cdecl alike, and with more values than the routine takes
    struct Case {
        const void* routine;
        const std::int32_t* values;
        std::int32_t count;
        bool callerCleans;
        // The third case runs a cdecl routine with callerCleans false, and the fourth offers Sum3
        // four values: it reads the first three, giving 456. Both must still leave the stack
        // balanced.
        std::int32_t expected;
    } cases[] = {{reinterpret_cast<const void*>(&Sum3), v, 3, false, 123},
                 {reinterpret_cast<const void*>(&Sum3Cdecl), v, 3, true, 123},
                 {reinterpret_cast<const void*>(&Sum3Cdecl), v, 3, false, 123},
                 {reinterpret_cast<const void*>(&Sum3), more, 4, false, 456},
                 {nullptr, v, 3, false, 0}};
    for (const Case& c : cases) {
        std::int32_t result = -1;
        EXPECT_EQ(ArrayCallStackDelta(c.routine, c.values, c.count, c.callerCleans, &result), 0) << c.count;
        EXPECT_EQ(result, c.expected);
    }
}

TEST(Callbacks, FiveArgumentsDefaultToZero)
{
    const void* r = reinterpret_cast<const void*>(&Five);
    EXPECT_EQ(CallWithFiveArguments(r, 1, 1, 1, 1, 1), 31);
    EXPECT_EQ(CallWithFiveArguments(r, 1, 1), 3);
    EXPECT_EQ(CallWithFiveArguments(r), 0);
}

namespace {

std::int32_t g_hookValues[17];
int g_hookCalls = 0;

// A draw hook written for the 16 values of a primitive; also given the 17 values of a release.
std::int32_t __stdcall Hook16(std::int32_t v1, std::int32_t v2, std::int32_t v3, std::int32_t v4, std::int32_t v5,
                              std::int32_t v6, std::int32_t v7, std::int32_t v8, std::int32_t v9, std::int32_t v10,
                              std::int32_t v11, std::int32_t v12, std::int32_t v13, std::int32_t v14, std::int32_t v15,
                              std::int32_t v16)
{
    const std::int32_t v[16] = {v1, v2, v3, v4, v5, v6, v7, v8, v9, v10, v11, v12, v13, v14, v15, v16};
    for (int i = 0; i < 16; ++i) g_hookValues[i] = v[i];
    ++g_hookCalls;
    // The 15th value is the command, and 7 is the one this hook takes over.
    return v15 == 7 ? 1 : 0;
}

// A routine written for 17 values, offered 16.
std::int32_t __stdcall Hook17(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                              std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t)
{
    ++g_hookCalls;
    return 17;
}

// Window 1, id 2 and values 3, 4, 5 give 12345.
std::int32_t __stdcall Handler(std::int32_t window, std::int32_t id, std::int32_t a, std::int32_t b, std::int32_t c)
{
    return window * 10000 + id * 1000 + a * 100 + b * 10 + c;
}

} // namespace

TEST(Callbacks, DrawHookGetsSixteenValuesAndSeventeenOnReleaseWithABalancedStack)
{
    DrawHookValues values{};
    for (int i = 0; i < 16; ++i) values[static_cast<std::size_t>(i)] = i + 1;
    g_hookCalls = 0;
    EXPECT_EQ(CallDrawHook(Hook16, values), 0);
    for (int i = 0; i < 16; ++i) EXPECT_EQ(g_hookValues[i], i + 1) << i;
    // values[14] is the hook's 15th value, the command.
    values[14] = 7;  // a command the hook takes over
    EXPECT_EQ(CallDrawHook(Hook16, values), 1);

    DrawHookReleaseValues release{};
    release[0] = 42;
    release[13] = 99;
    for (int i = 0; i < 500; ++i) CallDrawHookRelease(Hook16, release);
    EXPECT_EQ(g_hookValues[0], 42);
    EXPECT_EQ(g_hookValues[13], 99);
    // Hook17 reads one more value than the 16 it is offered. It still returns 17 across 500 calls.
    const auto wide = reinterpret_cast<DrawHookProc>(reinterpret_cast<void*>(&Hook17));
    for (int i = 0; i < 500; ++i) EXPECT_EQ(CallDrawHook(wide, values), 17);
    // 2 primitive calls + 500 releases + 500 calls to Hook17 = 1002.
    EXPECT_EQ(g_hookCalls, 1002);
    // the 17 values of a release to a routine of 16, measured
    std::int32_t result = -1;
    EXPECT_EQ(ArrayCallStackDelta(reinterpret_cast<const void*>(&Hook16), release.data(), 17, false, &result), 0);
    EXPECT_EQ(CallDrawHook(nullptr, values), 0);
    EXPECT_EQ(CallDrawHookRelease(nullptr, release), 0);
}

TEST(Callbacks, EventHandlerGetsWindowIdAndThreeValues)
{
    EXPECT_EQ(CallEventHandler(Handler, 1, 2, 3, 4, 5), 12345);
    // The values left out arrive as 0: window 1 and id 2 give 12000.
    EXPECT_EQ(CallEventHandler(Handler, 1, 2), 12000);  // missing values are 0
    EXPECT_EQ(CallEventHandler(nullptr, 1, 2), 0);
}
