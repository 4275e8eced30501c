// ButtonBar: a row or a column of small picture buttons, each cut from one shared image strip
// (four faces per button: normal, hover, pressed, disabled, given as frame numbers of the bar's
// ImageFrameList), with an optional caption over the face and a tip text. The bar tracks the
// button under the pointer, fades between faces, can keep a checked look per button as a radio
// group (toggle mode), and reports a click (press and release on the same button) through one
// callback with the button's index. Buttons are numbered from 1; index 0 means no button.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/control/SkinControl.h"
#include "gui/control/Tooltip.h"
#include "gui/draw/ImageFrameList.h"
#include "gui/draw/StateSkin.h"

namespace ks {

struct ButtonBarItem {
    std::int32_t checked = 0;
    std::int32_t disabled = 0;
    std::int32_t width = 0, height = 0;
    std::string caption;
    std::string tipText;
    std::int32_t normalFrame = 0, hotFrame = 0, pressedFrame = 0, disabledFrame = 0;
    std::int32_t userValue = 0;
};

struct ButtonBarOptions {
    std::optional<std::int32_t> container, x, y;
    std::optional<std::int32_t> width, height;  // (the size of the list's first frame)
    std::int32_t spacing = 0;
    std::int32_t toggleMode = 0;
    std::int32_t vertical = 0;
};

// A new button; frames not given take the normal frame, a size not given the normal frame's.
struct ButtonBarButton {
    std::int32_t normalFrame = 0;
    std::optional<std::int32_t> hotFrame, pressedFrame, disabledFrame;
    std::string caption, tipText;
    std::int32_t position = -1;  // -1 appends; other values below 1 add nothing
    std::optional<std::int32_t> width, height;
    std::int32_t checked = 0;
    std::int32_t userValue = 0;
};

// Called with (owner window, control id, button index) when a button is clicked.
using ButtonBarClickProc = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t id, std::int32_t index);

class ButtonBar : public SkinControl {
public:
    ButtonBar() = default;
    ~ButtonBar() override;

    // A second create on a created bar returns the owner window's handle and changes nothing;
    // else the new id, 0 on a window that is not a registered skinned window.
    std::intptr_t Create(HWND owner, const ImageFrameList& frames, const ButtonBarOptions& options = {});
    // The position of the new button; 0 for a position below 1 other than -1.
    std::int32_t AddButton(const ButtonBarButton& button);
    // Values not given stay; 0 for a bad index.
    int SetButton(std::int32_t index, std::optional<std::int32_t> normalFrame,
                  std::optional<std::int32_t> hotFrame = std::nullopt,
                  std::optional<std::int32_t> pressedFrame = std::nullopt,
                  std::optional<std::int32_t> disabledFrame = std::nullopt,
                  std::optional<std::string> caption = std::nullopt, std::optional<std::string> tipText = std::nullopt,
                  std::optional<std::int32_t> repaint = std::nullopt);
    int SetButtonDisabled(std::int32_t index, std::int32_t value = 1);
    int RemoveButton(std::int32_t index);
    void Layout();
    // Draws one button into the back buffer (Algorithms of the bar): present, animate (fade in),
    // hover and pressed looks.
    void DrawButton(std::int32_t index, bool present, bool animate, bool hover, bool pressed);
    // The first enabled button whose rectangle holds the owner-window point, edges included; 0 for none.
    std::int32_t HitTest(std::int32_t x, std::int32_t y) const;
    void Reset();
    void SetClickCallback(ButtonBarClickProc callback) { clickCallback_ = callback; }
    int SetChecked(std::int32_t index, std::int32_t value, std::optional<std::int32_t> exclusive = std::nullopt);
    std::int32_t IsChecked(std::int32_t index) const;
    int ClearChecked(std::optional<std::int32_t> index = std::nullopt);
    std::string GetTipText(std::int32_t index) const;
    int SetButtonValue(std::int32_t index, std::int32_t value);
    std::int32_t GetButtonValue(std::int32_t index) const;
    std::int32_t GetButtonCount() const { return static_cast<std::int32_t>(buttons_.size()); }
    // A copy of the button; an empty item for a bad index.
    ButtonBarItem GetButton(std::int32_t index) const { return InRange(index) ? At(index) : ButtonBarItem{}; }
    // In the bar's own coordinates; {0, 0, 0, 0} for a bad index.
    RECT GetButtonRect(std::int32_t index) const;
    ImageFrameList FrameList(const std::optional<ImageFrameList>& frames = std::nullopt);

    std::int32_t HotIndex() const { return hotIndex_; }
    std::int32_t PressedIndex() const { return pressedIndex_; }
    const Tooltip& Tip() const { return tooltip_; }

    // The class's own methods by number (GetControlMethodThunk, the control codes kCtlMethodThunk),
    // in the order of its method table.
    ControlMethods OwnMethods() override;
    void Paint(std::int32_t code, std::int32_t = 0, std::int32_t = 0) override;

protected:
    std::optional<std::int32_t> HandleMessage(HWND first, UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    bool InRange(std::int32_t index) const { return index >= 1 && index <= GetButtonCount(); }
    ButtonBarItem& At(std::int32_t index) { return buttons_[static_cast<std::size_t>(index - 1)]; }
    const ButtonBarItem& At(std::int32_t index) const { return buttons_[static_cast<std::size_t>(index - 1)]; }
    // Draws the face of one button at (x, y) of a canvas.
    void DrawFace(class Graphics& canvas, std::int32_t index, std::int32_t x, std::int32_t y, bool hover, bool pressed);
    SIZE ParentWindowSize() const;
    void OnMouseMove(std::int32_t x, std::int32_t y);
    void OnMouseLeave();
    void OnButtonDown(std::int32_t x, std::int32_t y);
    void OnButtonUp(std::int32_t x, std::int32_t y);

    ImageFrameList frames_;
    std::vector<ButtonBarItem> buttons_;
    std::vector<RECT> buttonRects_;
    std::int32_t hotIndex_ = 0;
    std::int32_t lastHotIndex_ = 0;
    std::int32_t pressedIndex_ = 0;
    ButtonBarClickProc clickCallback_ = nullptr;
    std::int32_t spacing_ = 0;
    Tooltip tooltip_;
    std::int32_t toggleMode_ = 0;
    std::int32_t vertical_ = 0;
    SIZE hoverParentSize_{0, 0};
    StateSkin buttonSkin_;
};

} // namespace ks
