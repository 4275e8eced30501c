// The calling thread's top-level windows.
#pragma once
#include <windows.h>
#include <vector>

namespace ks {

// Appends every top-level window of the calling thread; returns how many were appended.
int ListThreadTopWindows(std::vector<HWND>& out);

} // namespace ks
