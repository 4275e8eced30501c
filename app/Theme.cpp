/*
 * Builds the shared look from Globals(). The theme colour fills the three button states and the
 * colour sets. ThemedBoxOptions fills the caller's two colour sets and points the options at them,
 * so those sets must outlive the returned options.
 */
#include "app/Theme.h"

#include "app/AppGlobals.h"

namespace app {

ks::ButtonStyle MakeThemeButtonStyle()
{
    ks::ButtonStyle style{};
    const auto theme = static_cast<std::int32_t>(Globals().themeColor);
    style.normal.fillColor = theme;
    style.normal.fillAlpha = 255;
    style.pressed.fillColor = theme;
    style.pressed.fillAlpha = 220;
    style.hot.fillColor = theme;
    style.hot.fillAlpha = 220;
    return style;
}

ks::ColorSet MakeThemeColorSet()
{
    return ks::ColorSet{static_cast<std::int32_t>(Globals().themeColor), 50, 0xFFFFFF, 255};
}

std::string CreditLine()
{
    const AppGlobals& g = Globals();
    return "本软件版权归" + g.companyName + "所有，使用问题请联系客服：" + g.contactNumber;
}

std::string ChatLink()
{
    std::string link = kChatLinkTemplate;
    const std::string placeholder = "#contact";
    // The search restarts after the inserted number, so a number that itself contains "#contact"
    // is not replaced again. Two placeholders are each replaced once.
    for (std::size_t at = link.find(placeholder); at != std::string::npos; at = link.find(placeholder, at)) {
        link.replace(at, placeholder.size(), Globals().contactNumber);
        at += Globals().contactNumber.size();
    }
    return link;
}

ks::MessageBoxOptions ThemedBoxOptions(const std::string& text, ks::ColorSet& body, ks::ColorSet& bar,
                                       std::uint32_t noteColour)
{
    const AppGlobals& g = Globals();
    // Both sets are filled before their addresses are stored in the options.
    body = MakeThemeColorSet();
    bar = MakeThemeColorSet();
    ks::MessageBoxOptions o;
    o.text = text;
    o.title = "提示";
    o.showCheckBox = 0;
    o.alpha = 255;
    o.openEffect = 2;
    o.closeEffect = 3;
    o.backgroundColor = 0xFFFFFF;
    o.showInTaskbar = 1;
    o.topmost = 1;
    o.roundedFrame = 0;
    o.borderColor = static_cast<std::int32_t>(g.themeColor);
    o.captionButtonFaces = 1;
    o.bodyColors = &body;
    o.barColors = &bar;
    o.titleFont = ks::MakeFontSpec(g.uiFontName, 0, 0, 14);
    o.textFont = ks::MakeFontSpec(g.uiFontName, 0, 0, 14);
    // Only the button font takes the note colour; the title and text fonts are fixed at size 14.
    o.buttonFont = ks::MakeFontSpec(g.uiFontName, noteColour);
    return o;
}

} // namespace app
