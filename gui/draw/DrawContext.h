// What a user draw hook is told about the item being painted, and the hook's types.
#pragma once
#include <cstdint>
#include <string>

namespace ks {

// DrawHookMode: 0 = called once after the component painted; 1 = offered every primitive;
// 2 = not called after painting.
enum DrawHookMode : std::int32_t { kDrawHookAfterPaint = 0, kDrawHookPerPrimitive = 1, kDrawHookNever = 2 };

// Four numbers naming the item being painted and their names joined by "|"
// (for example "表项索引|列索引"); empty names when cleared.
struct DrawContext {
    std::int32_t value1 = 0, value2 = 0, value3 = 0, value4 = 0;
    std::string names;
};

// A draw hook offered a primitive: 16 values, removes its own arguments. A non-zero answer
// suppresses the primitive. On release the same routine is offered 17 values; it is always
// called through CallWithArgumentArray, which keeps the stack balanced in both cases.
using DrawHookProc = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t element, std::int32_t graphics,
                                              std::int32_t dc, std::int32_t v1, std::int32_t v2, std::int32_t v3,
                                              std::int32_t v4, std::int32_t v5, std::int32_t ctx1, std::int32_t ctx2,
                                              std::int32_t ctx3, std::int32_t ctx4, std::int32_t names,
                                              std::int32_t command, std::int32_t state);

} // namespace ks
