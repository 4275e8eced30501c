// What a message box's style number chooses: its buttons (captions and the result each one
// gives) and its icon. The low bits name the button set, one of the icon values may be added.
#pragma once
#include <windows.h>
#include <array>
#include <cstdint>
#include <string>

namespace ks {

// What the show of a message box returns.
enum MessageBoxResult : std::int32_t {
    // The box was not shown: the system refused its window (a title of 32,767 bytes or more, for
    // one) or the box was busy with another show. No user action gives this value.
    kResultNotShown = -2,
    kResultNone = -1,  // no button decided: closed by its caption button, the countdown or not modal
    kResultOk = 0,
    kResultCancel = 1,
    kResultAbort = 2,
    kResultRetry = 3,
    kResultIgnore = 4,
    kResultYes = 5,
    kResultNo = 6,
};

// Button sets (the plain values) and icons (added to them).
enum MessageBoxStyle : std::int32_t {
    kStyleOk = 0,
    kStyleOkCancel = 1,
    kStyleAbortRetryIgnore = 2,
    kStyleCancelYesNo = 3,
    kStyleYesNo = 4,
    kStyleRetryCancel = 5,
    kIconError = 0x10,
    kIconQuestion = 0x20,
    kIconWarning = 0x30,
    kIconInformation = 0x40,
};

// The buttons of a style, left to right. A position past count has no button; its result is
// what pressing it from outside gives (0).
struct ButtonSet {
    int count = 1;
    std::array<std::string, 3> captions;
    std::array<std::int32_t, 3> results{0, 0, 0};
};

// The first of the masks 3, 2, 5, 4, 1 whose bits are all set in the style decides the set;
// none gives one "确定" button.
ButtonSet ButtonSetOf(std::int32_t style);

// The frame of the icon strip a style shows: 2 for the information bits, 3 for the warning or
// error bits, 1 for the question bits, 0 (no icon) otherwise.
int IconFrameOf(std::int32_t style);

// The sound a box of that style makes when it opens (a MessageBeep type).
UINT BeepOf(std::int32_t style);

} // namespace ks
