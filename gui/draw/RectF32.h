// A rectangle in float coordinates as plain values.
#pragma once

namespace ks {

struct RectF32 {
    float x = 0, y = 0, width = 0, height = 0;
};
inline RectF32 MakeRectF(float x, float y, float width, float height) { return {x, y, width, height}; }

} // namespace ks
