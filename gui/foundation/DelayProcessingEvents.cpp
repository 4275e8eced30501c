#include "gui/foundation/DelayProcessingEvents.h"

#include "util/MessagePump.h"

#include <windows.h>
#include <cmath>

namespace ks {

std::int64_t DelayDueTime(std::optional<std::int64_t> value, std::optional<std::int32_t> unit)
{
    const std::int32_t u = unit.value_or(0);
    double ms;
    if (!value && u == 0) {
        ms = 18000000.0 * 18000000.0;
    } else {
        double multiplier;
        switch (u) {
        case 0: multiplier = 1; break;
        case 1: multiplier = 1000; break;
        case 2: multiplier = 60000; break;
        case 3: multiplier = 3600000; break;
        case 4: multiplier = 1; break;
        default: multiplier = u; break;
        }
        ms = static_cast<double>(value.value_or(0)) * multiplier;
    }
    return static_cast<std::int64_t>(std::trunc(ms * -10000.0));
}

int DelayProcessingEvents(std::optional<std::int64_t> value, std::optional<std::int32_t> unit)
{
    NestedMessageWait nested; // a WM_QUIT met during the wait goes back to the queue afterwards
    LARGE_INTEGER due;
    due.QuadPart = DelayDueTime(value, unit);
    HANDLE timer = CreateWaitableTimerA(nullptr, FALSE, nullptr);
    if (!timer || !SetWaitableTimer(timer, &due, 0, nullptr, nullptr, FALSE)) {
        // Nothing to wait on: hand the pending messages out once instead of hanging.
        if (timer) CloseHandle(timer);
        ProcessPendingMessages();
        return 1;
    }
    // keys, mouse, posted and sent messages, timers, paint and hot keys
    const DWORD wakeMask = 0xFF;
    while (MsgWaitForMultipleObjects(1, &timer, FALSE, INFINITE, wakeMask) != WAIT_OBJECT_0)
        ProcessPendingMessages();
    CloseHandle(timer);
    return 1;
}

} // namespace ks
