/*
 * Windows entry point: runs ProgramEntry, then ProgramExit, and returns the entry's code.
 */
#include "app/Program.h"

#include <windows.h>

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR, int)
{
    int rc = app::ProgramEntry();
    app::ProgramExit();
    return rc;
}
