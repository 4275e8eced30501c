/*
 * Keeps the two input-method calls the edit box uses in one function-local ImeSeam, which starts
 * with the system's Imm-based versions. A test swaps either entry through SetImeSeam, and the box
 * reaches them through CurrentImeSeam.
 */
#include "gui/edit/ImeSeam.h"

#include <imm.h>

namespace ks {

namespace {

std::optional<std::wstring> SystemReadResult(HWND window, LPARAM flags)
{
    if ((flags & GCS_RESULTSTR) == 0) return std::nullopt;
    HIMC context = ImmGetContext(window);
    if (!context) return std::nullopt;
    std::optional<std::wstring> result;
    // A null buffer asks only for the result's size in bytes.
    const LONG bytes = ImmGetCompositionStringW(context, GCS_RESULTSTR, nullptr, 0);
    if (bytes > 0) {
        std::wstring text(static_cast<std::size_t>(bytes) / sizeof(wchar_t), L'\0');
        const LONG got = ImmGetCompositionStringW(context, GCS_RESULTSTR, text.data(), static_cast<DWORD>(bytes));
        if (got > 0) {
            // The string is trimmed to the bytes actually copied, which can be fewer than the size
            // first reported.
            text.resize(static_cast<std::size_t>(got) / sizeof(wchar_t));
            result = std::move(text);
        }
    }
    ImmReleaseContext(window, context);
    return result;
}

void SystemPlaceWindow(HWND window, POINT at)
{
    HIMC context = ImmGetContext(window);
    if (!context) return;
    COMPOSITIONFORM form{};
    // A composition window whose style forces its position is left where it is.
    if (ImmGetCompositionWindow(context, &form) && (form.dwStyle & CFS_FORCE_POSITION) == 0) {
        form.dwStyle = CFS_POINT;
        form.ptCurrentPos = at;
        ImmSetCompositionWindow(context, &form);
    }
    ImmReleaseContext(window, context);
}

ImeSeam& Seam()
{
    static ImeSeam seam{&SystemReadResult, &SystemPlaceWindow};
    return seam;
}

} // namespace

const ImeSeam& CurrentImeSeam() { return Seam(); }

void SetImeSeam(const ImeSeam& seam)
{
    // A null entry brings back the system call, so SetImeSeam(ImeSeam{}) restores both.
    Seam().readResult = seam.readResult ? seam.readResult : &SystemReadResult;
    Seam().placeWindow = seam.placeWindow ? seam.placeWindow : &SystemPlaceWindow;
}

} // namespace ks
