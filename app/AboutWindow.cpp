/*
 * Builds the about window on demand from a skin window, a full-size background picture, a close
 * image button, a contact button and seven labels, with a hyperlink sharing the fifth label's row.
 * One function-local instance serves the program. Show does nothing while the stored handle still
 * names a live window, so once the window is gone the next Show creates every control again on the
 * same members. Both buttons route left-button-down through a static callback that finds the
 * instance again and dispatches by control id, either closing the window or opening the chat link.
 */
#include "app/AboutWindow.h"

#include "app/AppGlobals.h"
#include "app/AppImages.h"
#include "app/Placement.h"
#include "app/Theme.h"
#include "gui/controls/UrlOpener.h"
#include "gui/foundation/Fonts.h"

namespace app {

namespace {

// Captions are used in order, one per row. The null entry is replaced in Show by a caption built
// from the company name in the globals, so that text is read when the window opens, not at
// start-up.
const char* const kLines[AboutWindow::kLineCount] = {
    "软件简介：无内防录音声卡专用ASIO跳线工具",
    "界面语言：全中文文字界面,UI设计排版",
    "更新时间：最近一次更新于2019-7-20",
    nullptr,  // the maker, made from the company name
    "软件官网：",
    "适用对象：录音声卡,无驱USB声卡",
    "适用环境：兼容所有64位系统,32位待测试！",
};
// Each label's width, indexed like kLines.
const int kLineWidths[AboutWindow::kLineCount] = {310, 320, 310, 310, 310, 310, 310};

} // namespace

AboutWindow& TheAboutWindow()
{
    static AboutWindow about;
    return about;
}

bool AboutWindow::IsOpen() const
{
    // A nonzero stored handle is not enough: after the window is destroyed the member still holds
    // the old value, and IsWindow tells whether it still names a window.
    return window_.GetHandle() && IsWindow(window_.GetHandle());
}

HWND AboutWindow::Handle() const
{
    return IsOpen() ? window_.GetHandle() : nullptr;
}

void AboutWindow::Show()
{
    if (IsOpen()) return;
    const AppGlobals& g = Globals();
    const auto theme = static_cast<std::int32_t>(g.themeColor);

    ks::SkinWindowOptions o;
    o.width = kWidth;
    o.height = kHeight;
    o.show = 1;
    o.title = "关于我们";
    o.backgroundColor = theme;
    o.backgroundAlpha = 255;
    o.borderColor = theme;
    o.layered = 1;
    o.topmost = 1;
    o.taskbarButton = 0;
    o.modal = 0;
    o.clickThrough = 0;
    o.draggable = 1;
    o.resizable = 0;
    // a one-pixel frame in the theme colour, flush with the edge, with small corners; the
    // background picture carries the heading, so the window draws no title of its own
    o.frame = 1;
    o.roundedFrame = 0;
    o.titleVisible = 0;
    o.flushFrame = 1;
    o.innerBorderAlpha = 255;
    o.frameCornerSize = 3;
    // When creation fails no control is built and IsOpen stays false, so a later Show tries again.
    HWND window = window_.CreateSkinWindow(o);
    if (!window) return;

    ks::FontSpec font = ks::MakeFontSpec(g.uiFontName, 0x606060, 0, 12);
    ks::SetLibraryFont(window, 0, font);

    auto picture = PlacedAt<ks::PictureBoxOptions>(0, 0, kWidth, kHeight);
    picture.picture = AppImageBytes(AppImage::AboutBackground);
    picture.drawMode = 3;
    picture_.Create(window, picture);

    auto close = PlacedAt<ks::ImageButtonOptions>(318, 9, 26, 26);
    close.normal = AppImageBytes(AppImage::CloseWhite);
    close.hot = AppImageBytes(AppImage::CloseDark);
    close.pressed = AppImageBytes(AppImage::CloseDark);
    close.tooltipText = "关闭";
    closeButton_.CreateFromImage(window, close);

    auto contact = PlacedAt<ks::PushButtonOptions>(65, 380, 220, 42);
    contact.caption = "点击联系我们";
    contactButton_.CreateStyled(window, contact, MakeThemeButtonStyle(), -1);
    contactButton_.SetControlCursor(ks::CursorSource{.number = 12});

    // Rows stack downward, each starting 31 pixels below the top the previous label reports, so
    // 30-high rows keep a one-pixel gap. For example, 135 for the first row gives 166 for the
    // second.
    int top = 135;
    for (int n = 1; n <= kLineCount; ++n) {
        auto line = PlacedAt<ks::LabelOptions>(20, top, kLineWidths[n - 1], 30);
        line.caption = kLines[n - 1] ? kLines[n - 1] : "软件作者：" + g.companyName + "软件开发部";
        line.horizontalAlign = 0;
        line.multiLine = 0;
        line.ellipsis = 1;
        ks::SkinLabel& label = lines_[static_cast<std::size_t>(n - 1)];
        label.Create(window, line);
        // n counts from 1, so row 5 is the one whose caption the link completes.
        if (n == 5) {
            // the link stands on the fifth line's row, right of its caption
            auto link = PlacedAt<ks::HyperlinkOptions>(83, label.ControlTop(), 310, 30);
            link.caption = g.websiteUrl;
            link.address = g.websiteUrl;
            link.hoverColor = theme;
            link.visitedColor = 0x606060;
            link_.Create(window, link);
        }
        top = label.ControlTop() + 31;
    }

    contactButton_.SetControlFont(ks::FontValues{.face = g.uiFontName, .colour = 0xFFFFFF, .size = 14});
    // Both buttons share one static handler that cannot reach this instance directly, so it goes
    // through TheAboutWindow.
    closeButton_.SetOnLeftDown(&AboutWindow::ButtonDown);
    contactButton_.SetOnLeftDown(&AboutWindow::ButtonDown);
}

void AboutWindow::Close()
{
    // Only a live window is asked to close; on a closed one this does nothing.
    if (IsOpen()) window_.PostClose();
}

void AboutWindow::OnButton(int controlId)
{
    // Ids that match neither button are ignored.
    if (controlId == closeButton_.GetId()) {
        Close();
    } else if (controlId == contactButton_.GetId()) {
        ks::OpenWebAddress(ChatLink());
    }
}

std::int32_t __stdcall AboutWindow::ButtonDown(std::int32_t, std::int32_t id, std::int32_t, std::int32_t, std::int32_t)
{
    // The callback's other arguments are unused; the control id alone picks the action.
    TheAboutWindow().OnButton(id);
    return 0;
}

} // namespace app
