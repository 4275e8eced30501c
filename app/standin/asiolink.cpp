// Stand-in for the routing tool's DLL: registers nothing, but notes each registration call in
// the file named by KS_DEVCON_LOG so that tests can see that regsvr32 reached it.
#include <windows.h>

static void Note(const char* what)
{
    char log[MAX_PATH];
    DWORD n = GetEnvironmentVariableA("KS_DEVCON_LOG", log, MAX_PATH);
    if (n == 0 || n >= MAX_PATH) return;
    HANDLE h = CreateFileA(log, FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_ALWAYS, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    DWORD put = 0;
    WriteFile(h, what, lstrlenA(what), &put, nullptr);
    WriteFile(h, "\r\n", 2, &put, nullptr);
    CloseHandle(h);
}

extern "C" __declspec(dllexport) HRESULT __stdcall DllRegisterServer()
{
    Note("asiolink DllRegisterServer");
    return S_OK;
}

extern "C" __declspec(dllexport) HRESULT __stdcall DllUnregisterServer()
{
    Note("asiolink DllUnregisterServer");
    return S_OK;
}
