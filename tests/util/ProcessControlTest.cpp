/*
 * Checks that EndProcess returns false for a process id it cannot open, and that CurrentProcessId
 * matches the system's own id.
 */
#include "util/ProcessControl.h"

#include <gtest/gtest.h>
#include <windows.h>

TEST(ProcessControl, EndProcessOfAProcessThatCannotBeOpened)
{
    EXPECT_FALSE(ks::EndProcess(0x7FFFFFF0));
    EXPECT_EQ(ks::CurrentProcessId(), GetCurrentProcessId());
}
