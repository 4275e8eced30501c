// PushButton: the skinned push button, a windowless control with three looks drawn by the shared
// button face: a ButtonStyle face (CreateStyled), a flat coloured face with an optional icon
// (CreateColored) and one picture per state (CreateFromImage). A press shows the pressed face at
// once; hover, leave and release fade to the new face on the control's animation timer. The
// owner window raises the press and the click; the button raises the click for the space bar.
// A tip text set on the button shows through its Tooltip; "" removes the tip.
#pragma once
#include <windows.h>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "gui/control/ButtonFace.h"
#include "gui/control/ControlLookCache.h"
#include "gui/control/SkinControl.h"
#include "gui/control/Tooltip.h"

namespace ks {

using ByteSet = std::vector<std::uint8_t>;

struct PushButtonOptions {
    std::optional<std::int32_t> container, x, y;
    std::optional<std::int32_t> width, height;  // (60, 25) for the styled and coloured looks
    std::string caption;
    const StateSkin* skin = nullptr;
    std::string tooltipText;
};

struct ColoredButtonOptions : PushButtonOptions {
    ByteSet icon;
    std::optional<std::int32_t> faceColor;       // (0xFFFFFF)
    std::optional<std::int32_t> iconLayout;      // (0)
    std::optional<std::int32_t> hotFaceOption;   // (1)
    std::optional<std::int32_t> normalFaceOption;  // (0); non-zero also forces the hot option to 1
};

struct ImageButtonOptions : PushButtonOptions {
    ByteSet normal;
    std::optional<ByteSet> hot, pressed, disabled;  // each missing one: the normal picture
};

class PushButton : public SkinControl {
public:
    PushButton() = default;
    ~PushButton() override;

    // Each create returns the existing id when the button was created already, 0 when the owner
    // is not a registered skinned window, else the new id.
    // The ButtonStyle look; an empty style (first three words 0) takes the library default.
    int CreateStyled(HWND owner, const PushButtonOptions& options = {}, std::optional<ButtonStyle> style = std::nullopt,
                     std::int32_t cornerRadius = 0);
    int CreateColored(HWND owner, const ColoredButtonOptions& options = {});
    // Without a width or height the normal picture's size is taken.
    int CreateFromImage(HWND owner, const ImageButtonOptions& options = {});

    void SetIcon(const ByteSet& icon, std::optional<std::int32_t> iconLayout = std::nullopt,
                 std::optional<std::int32_t> hotFaceOption = std::nullopt,
                 std::optional<std::int32_t> normalFaceOption = std::nullopt, std::int32_t repaint = 1);
    // The face of the normal (hover 0) or hover state in a new memory DC of the control's size
    // (the caller's); 0 for a disabled button.
    HDC RenderFace(bool hover);
    // Picture look only (else 0): replaces the given pictures; with repaint the button paints and
    // drops its hover state.
    int SetStateImages(const std::optional<ByteSet>& normal, const std::optional<ByteSet>& hot = std::nullopt,
                       const std::optional<ByteSet>& pressed = std::nullopt,
                       const std::optional<ByteSet>& disabled = std::nullopt, std::int32_t repaint = 1);
    void GetStateImages(ByteSet& normal, ByteSet& hot, ByteSet& pressed, ByteSet& disabled) const;
    void SetFaceColors(std::int32_t faceColor, std::optional<std::int32_t> lineColor = std::nullopt);
    std::int32_t GetFaceColor() const { return faceColor_; }
    void Reset();
    std::string GetTooltipText() const { return tooltipText_; }
    void SetTooltipText(const std::string& text);
    ButtonStyle Style(std::optional<ButtonStyle> style = std::nullopt);
    void SetFaceMode(std::int32_t mode) { faceMode_ = mode; }
    std::int32_t FaceMode() const { return faceMode_; }
    bool Hovered() const { return hovered_ != 0; }
    const Tooltip& Tip() const { return tooltip_; }

    // The class's own methods by number (GetControlMethodThunk, the control codes kCtlMethodThunk),
    // in the order of its method table.
    ControlMethods OwnMethods() override;
    // 1 hover face, 3 pressed face, other codes the normal face; 0 paints without presenting.
    void Paint(std::int32_t code, std::int32_t = 0, std::int32_t = 0) override;
    std::int32_t WindowProc(HWND first, UINT message, WPARAM wParam, LPARAM lParam) override;

protected:
    std::optional<std::int32_t> HandleMessage(HWND first, UINT message, WPARAM wParam, LPARAM lParam) override;
    void ReleasedAsClick(WPARAM keys, LPARAM position) override;

private:
    int BeginCreate(HWND owner) const;
    void CreateTip(HWND owner);
    // The face values shared by the paint and the fade faces.
    ButtonFace MakeFace(std::int32_t width, std::int32_t height);
    void FadeTo(bool hover);
    void PlaceTip(bool shown);
    // Every input of the face f draws, for the look cache.
    LookKey LookKeyOf(const ButtonFace& f) const;

    std::int32_t faceMode_ = kFaceStyle;
    std::int32_t normalFaceOption_ = 0;
    std::int32_t faceColor_ = 0;
    std::int32_t lineColor_ = 0;
    ByteSet icon_;
    std::int32_t iconLayout_ = 0;
    std::int32_t hotFaceOption_ = 0;
    ByteSet normalImage_, hotImage_, pressedImage_, disabledImage_;
    std::uint32_t imagesVersion_ = 0;  // stepped on every change of the icon or the pictures
    ControlLookCache looks_;
    std::int32_t hovered_ = 0;
    Tooltip tooltip_;
    bool hasTool_ = false;
    std::string tooltipText_;
    ButtonStyle style_ = MakeDefaultButtonStyle();
    std::int32_t captionOverImage_ = 0;
};

} // namespace ks
