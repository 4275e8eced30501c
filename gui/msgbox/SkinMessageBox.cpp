// The message box object: its teardown, the busy test and the small accessors.
#include "gui/msgbox/SkinMessageBox.h"

#include <cmath>

namespace ks {

namespace {

constexpr float kEpsilon = 0.0000001f;

} // namespace

SkinMessageBox::~SkinMessageBox()
{
    // The window goes while every member is still whole: its destroyed event calls back into
    // this object. No caller is told anything any more.
    closedCallback = nullptr;
    resultOut_ = nullptr;
    checkStateOut_ = nullptr;
    const HWND open = window.GetHandle();
    if (open && IsWindow(open)) DestroyWindow(open);
    if (countdownTimerId) KillTimer(nullptr, countdownTimerId);
    countdownTimerId = 0;
}

bool SkinMessageBox::IsBusy() const
{
    if (windowHandle) return true;
    // A window that has closed but is not destroyed yet still holds the window object.
    const HWND open = window.GetHandle();
    return open && IsWindow(open);
}

PushButton& SkinMessageBox::GetButton(int k) { return Button(k == 1 || k == 2 ? k : 3); }

void SkinMessageBox::SetIconRect(const RectF32& rect, const std::array<float, 2>& pair)
{
    if (std::fabs(rect.x) > kEpsilon || std::fabs(rect.y) > kEpsilon) iconRect = rect;
    if (std::fabs(pair[0]) > kEpsilon || std::fabs(pair[1]) > kEpsilon) reservedPair = pair;
}

} // namespace ks
