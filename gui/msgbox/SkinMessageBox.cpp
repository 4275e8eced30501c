// The message box object: its teardown, the busy test and the small accessors.
#include "gui/msgbox/SkinMessageBox.h"

#include <cmath>
#include <iterator>

#include "gui/control/MethodRoutine.h"

namespace ks {

namespace {

constexpr float kEpsilon = 0.0000001f;

// The routines of the box's methods by number (1 first).
constexpr ThunkRoutine kBoxRoutines[] = {
    kMethodRoutine<SkinMessageBox, &SkinMessageBox::OnWindowCreated>,
    kMethodRoutine<SkinMessageBox, &SkinMessageBox::OnWindowClosed>,
    kMethodRoutine<SkinMessageBox, &SkinMessageBox::OnButton1Click>,
    kMethodRoutine<SkinMessageBox, &SkinMessageBox::OnButton2Click>,
    kMethodRoutine<SkinMessageBox, &SkinMessageBox::OnButton3Click>,
    kMethodRoutine<SkinMessageBox, &SkinMessageBox::OnCountdownTick>,
};
static_assert(std::size(kBoxRoutines) == SkinMessageBox::kMethodCount);

// The argument counts the box's own callers use: window handlers of one value, event handlers of
// five, a timer procedure of four.
constexpr int kBoxArgumentCounts[] = {1, 1, 5, 5, 5, 4};
constexpr int kEventHandlerArguments = 5;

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

void* SkinMessageBox::GetMethodCallback(std::int32_t k, std::int32_t argumentCount)
{
    return callbacks_.FromTable(k, kBoxRoutines, this, argumentCount);
}

void* SkinMessageBox::Callback(std::int32_t k)
{
    return callbacks_.FromTable(k, kBoxRoutines, this, kBoxArgumentCounts[k - 1]);
}

void* SkinMessageBox::DestroyedHandler()
{
    return destroyedHandler_.Get(kMethodRoutine<SkinMessageBox, &SkinMessageBox::OnWindowDestroyed>, this,
                                 kEventHandlerArguments);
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
