/*
 * Checks that ProgramIcons loads a small and a big icon from a module's icon group and owns them.
 * A module without groups leaves both null, and a reload or Release destroys the icons held
 * before, which shows as GetIconInfo failing on the old handles.
 */
#include "gui/window/ProgramIcons.h"

#include <gtest/gtest.h>

#include "tests/common/TestSupport.h"

using namespace ks;

TEST(ProgramIcons, ProgramIconsComeFromTheIconGroupAndAreReleased)
{
    ProgramIcons none;
    none.Load(GetModuleHandleA("kernel32.dll"));  // a module without icon groups
    EXPECT_EQ(none.Small(), nullptr);
    EXPECT_EQ(none.Big(), nullptr);

    // Reads an icon's width from its colour bitmap, or from its mask when there is none, deleting
    // both bitmaps GetIconInfo creates; 0 means the handle is no live icon.
    auto iconWidth = [](HICON icon) {
        ICONINFO info{};
        if (!GetIconInfo(icon, &info)) return 0L;
        BITMAP bm{};
        GetObjectA(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(bm), &bm);
        if (info.hbmColor) DeleteObject(info.hbmColor);
        if (info.hbmMask) DeleteObject(info.hbmMask);
        return bm.bmWidth;
    };
    ProgramIcons icons;
    icons.Load();  // the test program carries group 129
    ASSERT_NE(icons.Small(), nullptr);
    ASSERT_NE(icons.Big(), nullptr);
    EXPECT_EQ(iconWidth(icons.Small()), 16);
    EXPECT_EQ(iconWidth(icons.Big()), 32);
    const HICON oldSmall = icons.Small(), oldBig = icons.Big();
    icons.Load();  // reloading destroys the icons held before
    ICONINFO info{};
    EXPECT_FALSE(GetIconInfo(oldSmall, &info));
    EXPECT_FALSE(GetIconInfo(oldBig, &info));
    const HICON held = icons.Small();
    icons.Release();
    EXPECT_EQ(icons.Small(), nullptr);
    EXPECT_FALSE(GetIconInfo(held, &info));
}
