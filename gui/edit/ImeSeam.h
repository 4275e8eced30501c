// The edit box's calls into the input method, behind a seam so that a test can stand in for an
// input method the display does not have.
#pragma once
#include <windows.h>
#include <optional>
#include <string>

namespace ks {

struct ImeSeam {
    // The composition's result string for a WM_IME_COMPOSITION with these flags; nothing when the
    // message carries none or the window has no input context.
    std::optional<std::wstring> (*readResult)(HWND window, LPARAM flags) = nullptr;
    // Moves the composition window to a point of the window's client area.
    void (*placeWindow)(HWND window, POINT at) = nullptr;
};

// The seam in use (the system's input method unless a test replaced it).
const ImeSeam& CurrentImeSeam();
// Replaces the seam; a default ImeSeam{} brings the system's input method back.
void SetImeSeam(const ImeSeam& seam);

} // namespace ks
