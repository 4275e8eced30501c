// The status of the last GDI+ call that a library routine recorded, and GDI+ start-up.
#pragma once
#include <cstdint>

namespace ks {

// GDI+ Status of the last recorded call (0 = Ok). Never reset; written on the UI thread only.
extern std::int32_t LastGdiplusStatus;

// Starts GDI+ once per process (a no-op on later calls); never shut down.
// Returns true when GDI+ is running.
bool EnsureGdiplusStarted();

} // namespace ks
