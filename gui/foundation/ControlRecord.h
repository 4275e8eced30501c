// The record a skinned window keeps for each of its controls (controls have no window of their own).
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/draw/DrawContext.h"
#include "gui/draw/MemoryDc.h"
#include "gui/foundation/FocusFrame.h"

namespace ks {

class Component;
struct FontSpec;  // gui/foundation/Fonts.h

// Class of a control, as every create method passes it.
enum ControlKind : std::int32_t {
    kKindLabel = 1,
    kKindRepaintOnFocusLoss = 3,
    kKindCheckBox = 4,
    kKindProgressBar = 5,
    kKindShapeBox = 7,
    kKindPictureBox = 8,
    kKindPagedContainer = 9,
    kKindTextEditBox = 11,
    kKindVScrollBar = 14,
    kKindHScrollBar = 15,
    kKindPushButton = 16,
    kKindImageButton = 17,
    kKindPushButtonAlt = 18,
    kKindButtonBar = 19,
    kKindListViewExtended = 22,
    kKindHyperlinkLabel = 24,
    kKindNotifiedContainer = 27,
    kKindKeepsTab = 29,
    kKindSpinButton = 31,
    kKindCheckBoxRadio = 43,
    kKindCheckBoxSwitch = 44,
    kKindCheckBoxAlt = 45,
    kKindListView = 46,
};

// Anchored-layout record of a control: four floats, then the anchor and stretch flags.
struct AnchorRecord {
    float values[4] = {0, 0, 0, 0};
    std::int32_t anchorX = 0, anchorY = 0, stretchWidth = 0, stretchHeight = 0;
};

// A record is reused clean: registration assigns ControlRecord{} before filling it in.
struct ControlRecord {
    std::uint32_t generation = 0;          // registration serial; a component's link must match it
    std::int32_t removed = 0;              // 1 after the control was destroyed; slot and place stay
    std::int32_t focusable = 0;            // 1: a left press focuses it and never drags the window
    std::int32_t kind = 0;                 // ControlKind
    MemoryDcOwner backBufferDc;            // the control's back buffer
    std::int32_t hiddenByRequest = 0;      // hidden by its own request, not by a container
    Component* controlObject = nullptr;    // the control's object; cleared when it unregisters or dies
    std::int32_t clipInset = 0;            // inset of the clip of this control's children
    std::int32_t clipRadius = 0;           // corner radius of that clip; rounded when >= 1
    std::int32_t frameState = 0;           // the control's state code: 0 normal, 1 hot, 2 pressed,
                                           // 3 released under the mouse, 4 disabled
    std::shared_ptr<FontSpec> font;        // resolved font; null = unset
    std::string userText1, userText2, userText3;
    std::int32_t userValue = 0;
    AnchorRecord anchor;
    DrawContext drawContext;
    FocusFrame focusFrame;
    std::int32_t requestedVisible = 0;     // the visibility last asked for
    std::int32_t pageIndex = 0;            // page inside a kind-9 container

    // What the control's object holds: the record keeps no copy. Each reads as empty (0, null)
    // while the record has no object, that is once the control was removed.
    // Bounds (left, top, right, bottom) in owner client coordinates.
    RECT Bounds() const;
    std::int32_t Disabled() const;
    std::int32_t Visible() const;        // effective visibility
    std::int32_t Id() const;             // own 1-based position
    std::int32_t ContainerId() const;    // 0 = placed directly on the window
    DrawHookProc DrawHook() const;
    std::int32_t DrawHookMode() const;   // DrawHookMode
};

} // namespace ks
