// HyperlinkLabel: a one-line text control that opens a web address when clicked. It shows its
// caption in the font colour, in the hover colour while the pointer rests on it and in the
// visited colour once opened. A click first asks the optional click callback; only an answer
// of 1 lets the address open. Addresses open through OpenWebAddress (http and https only).
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>
#include <string>

#include "gui/control/SkinControl.h"

namespace ks {

struct HyperlinkOptions {
    std::optional<std::int32_t> container, x, y;
    std::optional<std::int32_t> width, height;   // (150, 25)
    std::string caption;
    std::string address;
    std::optional<std::int32_t> hoverColor;      // (0xC56A31)
    std::optional<std::int32_t> visitedColor;    // (128)
    std::optional<std::int32_t> backColor;       // (0)
    std::optional<std::int32_t> backAlpha;       // (0: no background shows)
    std::int32_t framed = 0;
    std::optional<std::int32_t> frameColor;      // (0)
    const StateSkin* skin = nullptr;
};

// Asked with (owner window, control id) on each click; 1 lets the address open.
using HyperlinkClickProc = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id);

class HyperlinkLabel : public SkinControl {
public:
    static constexpr std::int32_t kDefaultHoverColor = 0xC56A31;
    static constexpr std::int32_t kDefaultVisitedColor = 128;

    // The existing id when created already, 0 on a window that is not a registered skinned
    // window, else the new id.
    int Create(HWND owner, const HyperlinkOptions& options = {});
    std::string Url(std::optional<std::string> address = std::nullopt);
    std::string Tag(std::optional<std::string> text = std::nullopt);
    // Marks the label visited (repainting the first time) and opens a non-empty address.
    int Open();
    void SetColors(std::optional<std::int32_t> fontColor, std::optional<std::int32_t> hoverColor = std::nullopt,
                   std::optional<std::int32_t> visitedColor = std::nullopt);
    std::int32_t IsVisited() const { return visited_; }
    void SetClickCallback(HyperlinkClickProc callback) { clickCallback_ = callback; }
    void SetTextRenderingHint(std::int32_t hint) { textRenderingHint_ = hint; }
    std::string Reset();
    // Only the lowest bit counts; the new disabled state.
    std::int32_t SetClickEnabled(std::int32_t enabled);
    bool Hovered() const { return hovered_ != 0; }
    std::int32_t HoverColor() const { return hoverColor_; }
    std::int32_t VisitedColor() const { return visitedColor_; }
    // The colour the caption is drawn in now (0x00BBGGRR).
    std::uint32_t CurrentTextColor();

    // The class's own methods by number (GetControlMethodThunk, the control codes kCtlMethodThunk),
    // in the order of its method table.
    ControlMethods OwnMethods() override;
    void Paint(std::int32_t code, std::int32_t = 0, std::int32_t = 0) override;

protected:
    std::optional<std::int32_t> HandleMessage(HWND first, UINT message, WPARAM wParam, LPARAM lParam) override;
    void ReleasedAsClick(WPARAM, LPARAM) override { OnClicked(); }

private:
    void OnClicked();

    std::int32_t hoverColor_ = 0;
    std::int32_t visitedColor_ = 0;
    std::int32_t frameWidth_ = 0;
    std::int32_t frameColor_ = 0;
    std::int32_t cornerRadius_ = 0;
    std::int32_t visited_ = 0;
    std::string url_;
    std::string tag_;
    std::int32_t hovered_ = 0;
    HyperlinkClickProc clickCallback_ = nullptr;
    std::int32_t textRenderingHint_ = 0;
    std::int32_t clickDisabled_ = 0;
};

} // namespace ks
