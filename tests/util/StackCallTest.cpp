/*
 * Checks KsCallWithStackArguments, which calls a routine given by address with a count of 32-bit
 * values on the stack, and its wrapper CallWithStackArguments. The helper is measured by
 * CdeclStackDelta, which calls it as cdecl and reports how far the stack pointer moved; zero means
 * balanced, whatever convention the callee used.
 */
#include "util/StackCall.h"

#include <gtest/gtest.h>
#include <cstdint>

#include "tests/common/StackMeasure.h"

using namespace ks;

namespace {

// The digits encode the order: arguments 1, 2, 3 give 123, so a swapped order shows in the result.
std::int32_t __stdcall Sum3(std::int32_t a, std::int32_t b, std::int32_t c) { return a * 100 + b * 10 + c; }
std::int32_t __cdecl Sum3Cdecl(std::int32_t a, std::int32_t b, std::int32_t c) { return a * 100 + b * 10 + c; }
std::int32_t __stdcall NoArguments() { return 9; }
// Where its first argument lies: 0 when the stack was 16-byte aligned at the call.
std::int32_t __stdcall Misalignment(std::int32_t a) { return static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(&a) & 15); }

std::int32_t Value(const void* p) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p)); }

// Calls the helper from assembly with (routine, values, count) and answers the imbalance.
std::int32_t HelperStackDelta(const void* routine, const std::int32_t* values, std::int32_t count, std::int32_t* result)
{
    // Each argument travels as one 32-bit stack slot, so both pointers go in as 32-bit values.
    const std::int32_t args[3] = {Value(routine), Value(values), count};
    return testsupport::CdeclStackDelta(reinterpret_cast<const void*>(&KsCallWithStackArguments), args, 3, result);
}

} // namespace

TEST(StackCall, EveryConventionAndCountLeavesTheStackBalanced)
{
    const std::int32_t values[6] = {1, 2, 3, 4, 5, 6};
    struct Case {
        const void* routine;
        std::int32_t count;
        std::int32_t expected;
    } cases[] = {
        {reinterpret_cast<const void*>(&Sum3), 3, 123},       // removes its arguments
        {reinterpret_cast<const void*>(&Sum3Cdecl), 3, 123},  // leaves them
        {reinterpret_cast<const void*>(&Sum3), 6, 123},       // given more than it takes
        {reinterpret_cast<const void*>(&Sum3Cdecl), 6, 123},
        {reinterpret_cast<const void*>(&NoArguments), 0, 9},
        {reinterpret_cast<const void*>(&NoArguments), 2, 9},
    };
    // A zero delta in every case: the helper restores the stack whether the routine removed its
    // arguments, left them, or took fewer than were pushed.
    for (const Case& c : cases) {
        std::int32_t result = 0;
        EXPECT_EQ(HelperStackDelta(c.routine, values, c.count, &result), 0) << c.count;
        EXPECT_EQ(result, c.expected);
    }
}

TEST(StackCall, TheStackIsAlignedAtTheCallWhateverTheCount)
{
    // Each value takes 4 bytes and the alignment is 16, so counts 1 to 9 cover every remainder of
    // count modulo 4, and so every padding the helper may need.
    for (std::int32_t count = 1; count <= 9; ++count) {
        const std::int32_t values[9] = {};
        std::int32_t result = -1;
        EXPECT_EQ(HelperStackDelta(reinterpret_cast<const void*>(&Misalignment), values, count, &result), 0);
        EXPECT_EQ(result, 0) << count;
    }
}

TEST(StackCall, NullRoutineAndMissingValuesCallNothing)
{
    const std::int32_t values[1] = {1};
    // A null routine calls nothing and gives 0; null values or a negative count call the routine
    // with no arguments, so NoArguments still returns 9.
    EXPECT_EQ(CallWithStackArguments(nullptr, values, 1), 0);
    EXPECT_EQ(CallWithStackArguments(reinterpret_cast<const void*>(&NoArguments), nullptr, 5), 9);
    EXPECT_EQ(CallWithStackArguments(reinterpret_cast<const void*>(&NoArguments), values, -3), 9);
}

TEST(StackCall, TheMeasureSeesARoutineThatRemovesItsArguments)
{
    // called directly, a stdcall routine takes its three values off the stack: the measure must see it
    const std::int32_t values[3] = {1, 2, 3};
    std::int32_t result = 0;
    // -12 is three 4-byte values removed by the callee, so the measure would catch an unbalanced
    // call.
    EXPECT_EQ(testsupport::CdeclStackDelta(reinterpret_cast<const void*>(&Sum3), values, 3, &result), -12);
    EXPECT_EQ(result, 123);
}
