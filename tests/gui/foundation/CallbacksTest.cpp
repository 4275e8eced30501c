/*
 * Tests CallWithArgumentArray and CallWithFiveArguments, which call a routine given only as a bare
 * pointer with 32-bit values, for both stdcall and cdecl targets. The stack pointer is read before
 * and after many calls to show that the pushed values are removed each time.
 */
#include "gui/foundation/Callbacks.h"

#include <gtest/gtest.h>
#include <cstdint>

using namespace ks;

namespace {

// The weights 100, 10 and 1 turn the values 1, 2, 3 into 123, so a swapped or shifted argument
// changes the result.
std::int32_t __stdcall Sum3(std::int32_t a, std::int32_t b, std::int32_t c) { return a * 100 + b * 10 + c; }
std::int32_t __cdecl Sum3Cdecl(std::int32_t a, std::int32_t b, std::int32_t c) { return a * 100 + b * 10 + c; }
std::int32_t __stdcall Five(std::int32_t a, std::int32_t b, std::int32_t c, std::int32_t d, std::int32_t e)
{
    return a + 2 * b + 4 * c + 8 * d + 16 * e;
}

// Reads the 32-bit x86 stack pointer with inline assembly so that it can be compared before and
// after calls.
std::uintptr_t StackPointer()
{
    std::uintptr_t sp;
    __asm__ __volatile__("movl %%esp, %0" : "=r"(sp));
    return sp;
}

} // namespace

TEST(Callbacks, ArgumentsArriveInOrderAndStackStaysBalanced)
{
    const std::int32_t v[3] = {1, 2, 3};
    const std::uintptr_t before = StackPointer();
    // stdcall and cdecl alike, and with more values than the routine takes
    EXPECT_EQ(CallWithArgumentArray(reinterpret_cast<const void*>(&Sum3), v, 3), 123);
    EXPECT_EQ(CallWithArgumentArray(reinterpret_cast<const void*>(&Sum3Cdecl), v, 3, true), 123);
    const std::int32_t more[4] = {4, 5, 6, 7};
    for (int i = 0; i < 1000; ++i)
        EXPECT_EQ(CallWithArgumentArray(reinterpret_cast<const void*>(&Sum3), more, 4), 456);
    EXPECT_EQ(StackPointer(), before);
    EXPECT_EQ(CallWithArgumentArray(nullptr, v, 3), 0);
}

TEST(Callbacks, FiveArgumentsDefaultToZero)
{
    const void* r = reinterpret_cast<const void*>(&Five);
    EXPECT_EQ(CallWithFiveArguments(r, 1, 1, 1, 1, 1), 31);
    EXPECT_EQ(CallWithFiveArguments(r, 1, 1), 3);
    EXPECT_EQ(CallWithFiveArguments(r), 0);
}
