// The library has one point record: the button face's callers and the text helpers' callers
// make the same PointRecord with the same MakePoint, and one file may use both headers.
#include "gui/control/ButtonFace.h"
#include "util/text/TextConvert.h"

#include <gtest/gtest.h>
#include <type_traits>

using namespace ks;

TEST(PointRecord, MakePointIsOneFunctionForButtonFacesAndTexts)
{
    static_assert(std::is_same_v<decltype(MakePoint(0, 0)), PointRecord>);
    const PointRecord p = MakePoint(-3, 70000);
    EXPECT_EQ(p.x, -3);
    EXPECT_EQ(p.y, 70000);
}
