#include "gui/foundation/WindowRecord.h"

namespace ks {

WindowRecord::WindowRecord() = default;

WindowRecord::~WindowRecord() { ReleaseThunksAndControls(); }

ControlRecord* WindowRecord::Control(int id)
{
    if (id < 1 || id > ControlCount()) return nullptr;
    return controls[static_cast<std::size_t>(id - 1)].get();
}

const ControlRecord* WindowRecord::Control(int id) const
{
    if (id < 1 || id > ControlCount()) return nullptr;
    return controls[static_cast<std::size_t>(id - 1)].get();
}

ControlRecord* WindowRecord::LiveControl(int id)
{
    ControlRecord* record = Control(id);
    return record && !record->removed ? record : nullptr;
}

std::vector<void*>& WindowRecord::ThunkList(ControlThunkKind kind)
{
    switch (kind) {
    case kPaintThunk: return paintThunks;
    case kEventHandlerThunk: return eventHandlerThunks;
    case kWindowProcThunk: return windowProcThunks;
    case kTimerThunk: return timerThunks;
    case kAnimationTimerThunk: return animationTimerThunks;
    case kChildNotifyThunk: return childNotifyThunks;
    default: return preFilterThunks;
    }
}

void* WindowRecord::ControlThunk(ControlThunkKind kind, int id) const
{
    const std::vector<void*>& list = const_cast<WindowRecord*>(this)->ThunkList(kind);
    if (id < 1 || id > static_cast<int>(list.size())) return nullptr;
    return list[static_cast<std::size_t>(id - 1)];
}

int WindowRecord::AppendControl()
{
    controls.push_back(std::make_unique<ControlRecord>());
    for (int k = 0; k < kControlThunkKinds; ++k) ThunkList(static_cast<ControlThunkKind>(k)).push_back(nullptr);
    return ControlCount();
}

void WindowRecord::ReleaseThunksAndControls()
{
    for (int k = 0; k < kControlThunkKinds; ++k) {
        std::vector<void*>& list = ThunkList(static_cast<ControlThunkKind>(k));
        for (void* thunk : list) FreeThunk(thunk);
        list.clear();
    }
    for (auto& control : controls)
        if (control) FreeThunkCache(control->thunkCache);
    controls.clear();
    FreeThunk(windowProcThunk);
    windowProcThunk = nullptr;
    attachedWindows.clear();
    boundWindows.clear();
    controlOrder.clear();
    topControlIds.clear();
    captureControlId = 0;
}

} // namespace ks
