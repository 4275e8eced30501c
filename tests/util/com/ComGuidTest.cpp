#include "util/com/ComGuid.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct GuidCase {
    std::string text;
    GUID expected;
};

TEST(ComGuid, ClassAndInterfaceIdentifiersFromTheirTexts)
{
    const GUID locatorClass{0x4590f811, 0x1d3a, 0x11d0, {0x89, 0x1f, 0x00, 0xaa, 0x00, 0x4b, 0x2e, 0x24}};
    const GUID locatorInterface{0xdc12a687, 0x737f, 0x11cf, {0x88, 0x4d, 0x00, 0xaa, 0x00, 0x4b, 0x2e, 0x24}};
    const GuidCase classes[] = {
        {"{4590f811-1d3a-11d0-891f-00aa004b2e24}", locatorClass},
        {"{4590F811-1D3A-11D0-891F-00AA004B2E24}", locatorClass},
        {"", GUID_NULL},
        {"{4590f811-1d3a-11d0-891f-00aa004b2e2}", GUID_NULL},
        {"{4590f811-1d3a-11d0-891f-00aa004b2e24", GUID_NULL},
        {"{zz90f811-1d3a-11d0-891f-00aa004b2e24}", GUID_NULL},
    };
    for (const GuidCase& c : classes) EXPECT_TRUE(IsEqualGUID(ks::ClsidFromText(c.text), c.expected)) << c.text;

    const GuidCase interfaces[] = {
        {"{dc12a687-737f-11cf-884d-00aa004b2e24}", locatorInterface},
        {"{DC12A687-737F-11CF-884D-00AA004B2E24}", locatorInterface},
        {"", GUID_NULL},
        {"dc12a687-737f-11cf-884d-00aa004b2e24", GUID_NULL},
    };
    for (const GuidCase& c : interfaces) EXPECT_TRUE(IsEqualGUID(ks::IidFromText(c.text), c.expected)) << c.text;
}

} // namespace
