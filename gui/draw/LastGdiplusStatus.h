// The status of the last GDI+ call that a library routine recorded, and GDI+ start-up.
#pragma once
#include <cstdint>

namespace ks {

// GDI+ Status of the last recorded call (0 = Ok). Never reset; written on the UI thread only.
extern std::int32_t LastGdiplusStatus;

// Starts GDI+ unless a start-up gave a token already; never shut down. True when GDI+ is started
// (now or before), false when the start-up gave no token: the next call tries again (every
// component's initialisation makes one). Only the token counts, not the start-up's status.
bool EnsureGdiplusStarted();

// The token the successful start-up gave; 0 while GDI+ is not started.
std::uintptr_t GdiplusToken();

// The start-up call EnsureGdiplusStarted makes: starts GDI+ and returns the token, 0 for none.
using GdiplusStartupCall = std::uintptr_t (*)();

// For tests: replaces the start-up call (null: GDI+'s own) and the token held (0: as if GDI+
// had not been started); returns the call and token held before, to put them back.
struct GdiplusStartupState {
    GdiplusStartupCall call = nullptr;
    std::uintptr_t token = 0;
};
GdiplusStartupState ReplaceGdiplusStartup(GdiplusStartupState state);

} // namespace ks
