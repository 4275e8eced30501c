// A skinned window's caption: the title's font, colour and glow and whether it shows, the box
// the title was last measured into, the window icon drawn before it, and the caption bar of
// buttons ("关闭", "最大化", "最小化", "菜单", "换肤") with its set, style and the double-click height
// that maximises and restores.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/control/ButtonBar.h"
#include "gui/draw/ImageFrameList.h"
#include "gui/draw/RectF32.h"

namespace ks {

// How the title is written.
struct TitleStyle {
    std::string face = "宋体";
    std::int32_t color = 0xFFFFFF;
    std::int32_t size = 14;
    std::int32_t style = 0;  // GDI+ font style bits
    bool glow = true;
    std::int32_t glowColor = 0;
    std::int32_t glowRadius = 0;
};

class WindowCaption {
public:
    const TitleStyle& Title() const { return title_; }
    // Stores the values given: an empty face becomes "微软雅黑"; a given face that is not installed
    // falls back to "微软雅黑", else "宋体"; a size below 1 becomes 14.
    void SetTitleStyle(const std::optional<std::string>& face, std::optional<std::int32_t> color,
                       std::optional<std::int32_t> size, std::optional<std::int32_t> style,
                       std::optional<std::int32_t> glow, std::optional<std::int32_t> glowColor,
                       std::optional<std::int32_t> glowRadius);
    bool TitleVisible() const { return titleVisible_; }
    void SetTitleVisible(bool visible) { titleVisible_ = visible; }
    // Where the title was last measured to go (client coordinates).
    const RECT& TextRect() const { return textRect_; }
    void SetTextRect(const RECT& rect) { textRect_ = rect; }

    // The window icon's image bytes (empty: no icon) and its box; a box member left unset takes
    // its default when the icon is first drawn.
    const std::vector<std::uint8_t>& IconBytes() const { return iconBytes_; }
    void SetIconBytes(std::vector<std::uint8_t> bytes) { iconBytes_ = std::move(bytes); }
    const RectF32& IconRect() const { return iconRect_; }
    RectF32& IconRect() { return iconRect_; }
    // The icon was drawn, so the title starts after it.
    bool IconDrawn() const { return iconDrawn_; }
    void SetIconDrawn(bool drawn) { iconDrawn_ = drawn; }

    ButtonBar& Bar() { return bar_; }
    const ButtonBar& Bar() const { return bar_; }
    // The frame strip of the buttons, held only while the bar is built.
    ImageFrameList& Frames() { return frames_; }
    const ImageFrameList& Frames() const { return frames_; }
    // The bits of the buttons shown (1 close, 2 maximise, 4 minimise, 8 menu, 16 skin).
    std::int32_t ButtonSet() const { return buttonSet_; }
    void SetButtonSet(std::int32_t set) { buttonSet_ = set; }
    // 0 or 1; another style makes no bar.
    std::int32_t ButtonStyle() const { return buttonStyle_; }
    void SetButtonStyle(std::int32_t style) { buttonStyle_ = style; }
    // The position of the maximise button in the bar.
    std::int32_t MaximizeButtonIndex() const { return maximizeIndex_; }
    void SetMaximizeButtonIndex(std::int32_t index) { maximizeIndex_ = index; }
    // A double click at most this far from the top maximises or restores (-1: none).
    std::int32_t DoubleClickHeight() const { return doubleClickHeight_; }
    void SetDoubleClickHeight(std::int32_t height) { doubleClickHeight_ = height; }
    // The buttons' own commands are off: only their handlers run.
    bool DefaultsOff() const { return defaultsOff_; }
    void SetDefaultsOff(bool off) { defaultsOff_ = off; }

    // What belongs to one window: the title style (but its glow radius), visibility, text box,
    // icon, button style and defaults.
    void ForgetWindowSettings();

private:
    TitleStyle title_;
    bool titleVisible_ = false;
    RECT textRect_{};
    std::vector<std::uint8_t> iconBytes_;
    RectF32 iconRect_;
    bool iconDrawn_ = false;
    ButtonBar bar_;
    ImageFrameList frames_;
    std::int32_t buttonSet_ = 0, buttonStyle_ = 0, maximizeIndex_ = 0, doubleClickHeight_ = 0;
    bool defaultsOff_ = false;
};

} // namespace ks
