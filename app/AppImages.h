// The application's own pictures, carried in the program as PNG bytes (drawn by
// scripts/make_app_images.py into app/res/images).
#pragma once
#include <cstdint>
#include <vector>

namespace app {

enum class AppImage {
    ProductIcon,      // 40 x 40, black with a white dot on transparent: the tint makes the black the theme colour
    SidePicture,      // 110 x 400, over the side panel
    TitleStrip,       // 181 x 30: menu, minimise, close, then their hover faces, key colour 0xFF00FF
    MenuIcon,         // 16 x 16, beside every device-menu item
    AboutBackground,  // 350 x 450, the about window's background
    CloseWhite,       // 26 x 26, the about window's close button
    CloseDark,        // 26 x 26, the same under the pointer and pressed
    StateEnabled,     // 24 x 24, an enabled device
    StateDisabled,    // 24 x 24, a disabled device
    ButtonNormal,     // 50 x 28, the device row's "设置" button
    ButtonHot,        // 50 x 28, the same under the pointer and pressed
};

std::vector<std::uint8_t> AppImageBytes(AppImage image);

} // namespace app
