#include <windows.h>
#include <ole2.h>
#include <gtest/gtest.h>

namespace {

// GoogleTest copies every failure to the debugger with OutputDebugString, which raises a
// debug-print exception and lets a handler unwind it. Under Wine on emulated 32-bit code that
// unwinding takes the process down, so the first failed assertion would end the whole run.
// Nobody listens to the debug output here: let those exceptions continue at once.
LONG CALLBACK ContinueDebugPrint(EXCEPTION_POINTERS* info)
{
    const DWORD code = info->ExceptionRecord->ExceptionCode;
    if (code == 0x40010006 /* DBG_PRINTEXCEPTION_C */ || code == 0x4001000A /* DBG_PRINTEXCEPTION_WIDE_C */)
        return EXCEPTION_CONTINUE_EXECUTION;
    return EXCEPTION_CONTINUE_SEARCH;
}

} // namespace

int main(int argc, char** argv)
{
    AddVectoredExceptionHandler(1, ContinueDebugPrint);
    ::testing::InitGoogleTest(&argc, argv);
    OleInitialize(nullptr);
    int rc = RUN_ALL_TESTS();
    OleUninitialize();
    return rc;
}
