// A wait that keeps the calling thread's windows responsive.
#pragma once
#include <cstdint>
#include <optional>

namespace ks {

// Waits for value x unit on a waitable timer while dispatching the thread's window messages.
// Units: 0 ms, 1 s, 2 min, 3 h, 4 ms; any other unit u multiplies the value by u ms.
// No value with unit 0 (or none) waits practically for ever. Returns 1 once the time has passed.
int DelayProcessingEvents(std::optional<std::int64_t> value = std::nullopt,
                          std::optional<std::int32_t> unit = std::nullopt);

// The relative due time (100 ns units, negative) that the wait above uses.
std::int64_t DelayDueTime(std::optional<std::int64_t> value, std::optional<std::int32_t> unit);

} // namespace ks
