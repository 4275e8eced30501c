// The work area's size and the offsets that centre one box in another.
#pragma once
#include <cstdint>

namespace ks {

// Width and height of the primary monitor's work area.
std::int32_t GetWorkAreaWidth();
std::int32_t GetWorkAreaHeight();

// The offset that centres an inner box in an outer one.
struct OffsetPair {
    float x = 0;
    float y = 0;
};
// x = outer width / 2 - inner width / 2, y likewise; both go to out when given. Returns y when
// vertical is non-zero, else x.
float CentreOffset(float outerWidth, float outerHeight, float innerWidth, float innerHeight, int vertical = 0,
                   OffsetPair* out = nullptr);

} // namespace ks
