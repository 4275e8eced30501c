// Calling user routines (handlers, hooks, thunks) with a list of 32-bit values.
#pragma once
#include <cstdint>
#include <array>
#include <initializer_list>

#include "gui/draw/DrawContext.h"

namespace ks {

// Calls the routine with count values as its arguments, values[0] first. The caller's stack
// pointer is restored after the call whether the routine removed its arguments (stdcall) or
// not (cdecl), so a routine that takes fewer or more values than given cannot unbalance it.
// callerCleans is kept for the routines that leave their arguments; the stack is restored
// either way. Returns the routine's 32-bit result (EAX).
std::int32_t CallWithArgumentArray(const void* routine, const std::int32_t* values, int count,
                                   bool callerCleans = false);

inline std::int32_t CallWithArguments(const void* routine, std::initializer_list<std::int32_t> values)
{
    return CallWithArgumentArray(routine, values.begin(), static_cast<int>(values.size()));
}

// Calls the routine with five values; values not given are 0.
std::int32_t CallWithFiveArguments(const void* routine, std::int32_t a1 = 0, std::int32_t a2 = 0,
                                   std::int32_t a3 = 0, std::int32_t a4 = 0, std::int32_t a5 = 0);

// A handler stored under a ComponentEvent: window handle, control id (the window handle for the
// window's own events) and up to three event values (mouse: x, y, modifier bits 1 Ctrl, 2 Shift,
// 4 Alt; keys: key code, modifier bits). Removes its own arguments. The library always calls it
// with five values through CallEventHandler; values an event does not have are 0.
using EventHandler = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id, std::int32_t value1,
                                              std::int32_t value2, std::int32_t value3);

// A user message hook: window, id, message, wParam, lParam. Its answer is not used.
using MessageHookProc = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id, std::int32_t message,
                                                 std::int32_t wParam, std::int32_t lParam);

// Calls a handler with five values; returns 0 without calling anything for a null handler.
std::int32_t CallEventHandler(EventHandler handler, std::int32_t window, std::int32_t id, std::int32_t value1 = 0,
                              std::int32_t value2 = 0, std::int32_t value3 = 0);

// Calls a message hook with its five values; nothing for a null hook.
std::int32_t CallMessageHook(MessageHookProc hook, std::int32_t window, std::int32_t id, std::int32_t message,
                             std::int32_t wParam, std::int32_t lParam);

// The draw hook is offered a primitive with 16 values and told of a Graphics' release with 17
// (the release form's 17th value is 0). Both go through CallWithArgumentArray, so the stack is
// balanced whichever of the two forms the hook routine was written for. 0 for a null hook.
using DrawHookValues = std::array<std::int32_t, 16>;
using DrawHookReleaseValues = std::array<std::int32_t, 17>;
std::int32_t CallDrawHook(DrawHookProc hook, const DrawHookValues& values);
std::int32_t CallDrawHookRelease(DrawHookProc hook, const DrawHookReleaseValues& values);

} // namespace ks
