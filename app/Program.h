// The program's road from start-up to exit.
#pragma once
#include <windows.h>

namespace app {

// Called once after the run time's own start-up: builds the globals, starts the library,
// loads the form and runs the message loop. Returns 0 when the loop has ended; a form that
// cannot be loaded shows "载入启动窗口失败" and ends the process with exit code -1.
int ProgramEntry();

// The exit routine: releases every global of the program.
void ProgramExit();

class MainWindow;

// The program's main window.
MainWindow& TheMainWindow();

// The form's "created" handler: builds the main window on the form.
void OnMainWindowCreated(HWND form);

} // namespace app
