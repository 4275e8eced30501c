/*
 * Takes the program from start-up to exit. RuntimeStartup initialises OLE and sets the current
 * folder to the program's folder; then the form is loaded with OnMainWindowCreated as its handler,
 * and the message loop runs. ProgramExit releases the globals, the skin library and OLE.
 */
#include "app/Program.h"

#include "app/AppGlobals.h"
#include "app/MainForm.h"
#include "app/MainWindow.h"
#include "gui/foundation/SkinLibrary.h"

#include <ole2.h>

namespace app {

namespace {

// The run time's start-up service: OLE once for the process, current folder = program folder.
void RuntimeStartup()
{
    OleInitialize(nullptr);
    char path[MAX_PATH];
    DWORD n = GetModuleFileNameA(nullptr, path, MAX_PATH);
    // A result equal to MAX_PATH means the path was cut short, so the current folder is left as it
    // is.
    if (n > 0 && n < MAX_PATH) {
        while (n > 0 && path[n - 1] != '\\' && path[n - 1] != '/') --n;
        path[n] = '\0';
        SetCurrentDirectoryA(path);
    }
}

} // namespace

MainWindow& TheMainWindow()
{
    // Built on the first call; every later caller gets the same object.
    static MainWindow window;
    return window;
}

void OnMainWindowCreated(HWND form)
{
    TheMainWindow().Build(form);
}

int ProgramEntry()
{
    RuntimeStartup();
    static MainForm form(&OnMainWindowCreated);
    ks::InitSkinLibrary();
    if (!form.Load()) {
        MessageBoxA(nullptr, "载入启动窗口失败", "", MB_OK | MB_ICONERROR);
        ExitProcess(static_cast<UINT>(-1));
    }
    return RunMessageLoop();
}

void ProgramExit()
{
    ReleaseGlobalConstants();
    ks::ReleaseSkinLibrary();
    OleUninitialize();
}

} // namespace app
