// The one way the window tests look inside a skinned window: its parts and the few fields that
// its behaviour shows only indirectly (the class it registered, the procedure it keeps, the close
// request, the message it handled last). The library never uses it.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>

#include "gui/window/SkinWindow.h"

namespace ks {

struct SkinWindowProbe {
    SkinWindow& window;

    WindowEvents& Events() const { return window.events_; }
    EffectState& Effects() const { return window.effects_; }
    FrameDragState& FrameDrag() const { return window.frame_; }
    InputRouting& Input() const { return window.input_; }
    WindowCaption& Caption() const { return window.caption_; }
    WindowBackground& Background() const { return window.background_; }
    CompositionState& Composition() const { return window.composition_; }
    BorderLook& Border() const { return window.border_; }
    WindowHosting& Hosting() const { return window.hosting_; }
    ShowState& Show() const { return window.show_; }
    ModalRun& Modal() const { return window.modalRun_; }

    bool CloseAllowed() const { return window.closeAllowed_; }
    WNDPROC PreviousWindowProc() const { return window.previousWindowProc_; }
    const std::string& ClassName() const { return window.className_; }
    const std::string& UserText() const { return window.userText_; }
    std::int32_t LastMessage() const { return window.lastMessage_; }
    HDC BackgroundImageDc() const { return window.backgroundImageDc_.Get(); }
    HDC FadeUnderlayDc() const { return window.fadeUnderlayDc_.Get(); }
};

inline SkinWindowProbe Probe(const SkinWindow& window) { return {const_cast<SkinWindow&>(window)}; }

} // namespace ks
