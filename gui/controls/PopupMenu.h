// An owner-drawn popup menu: a top-level layered tool window that takes no activation, holding a
// column of items (texts with icons, separators, check and radio marks, submenus, hotkeys).
//
//   PopupMenu menu;
//   menu.CreateMenuWindow(owner, 100, 30);
//   menu.AddItem(0, {.text = "  禁用", .imageIndex = 1});
//   menu.SetClickCallback(&OnMenuCommand);      // std::int32_t __stdcall (menu window, item)
//   menu.ShowAtCursor();                        // at the mouse, kept inside the work area
//
// The menu window is registered in the window registry like a skinned window (it carries
// "Fc_lbID"), so the message and draw hooks of the component reach it. Item indexes are 1-based.
// The menu paints into its own 32-bit back buffer whenever it is shown and pushes that image to
// the window with per-pixel alpha; a change of the hot item redraws only the two items concerned.
// Everything runs on the user-interface thread.
#pragma once
#include <windows.h>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "gui/draw/Callbacks.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/ImageFrameList.h"
#include "gui/draw/StateSkin.h"
#include "gui/foundation/Component.h"
#include "gui/foundation/PopupMenuActive.h"

namespace ks {

// Messages a menu window answers besides the system's.
constexpr UINT kPopupMenuSetCursor = 97524;       // wParam = standard cursor number (LoadStandardCursor)
constexpr UINT kPopupMenuSetCloseOnLeave = 97588; // wParam 1: close when the mouse leaves after a hover

// Modifier flags an item's hotkey may require (combined by OR), as the library's key events
// report them.
enum PopupModifier : int { kModifierCtrl = 1, kModifierShift = 2, kModifierAlt = 4 };

struct PopupMenuItem {
    int value = 0;
    std::vector<std::uint8_t> extraBytes;   // carried for the caller, never drawn
    int imageIndex = 0;   // 1-based frame of the menu's icon list; 0 = none
    std::string text;     // "&" marks the hotkey character
    HWND submenu = nullptr;
    std::string fontFace;
    COLORREF fontColor = 0;
    int fontSize = 12;
    int fontStyle = 0;
    bool glow = false;
    COLORREF glowColor = 0;
    bool separator = false;
    bool checked = false;
    bool radio = false;
    bool disabled = false;
    bool hidden = false;
    std::string hotkey;   // the byte after the first "&", "" when none
    RECT rect{};
    std::string tag;
    int modifiers = 0;    // PopupModifier flags that must be held exactly for the hotkey; 0 = none
};

// What AddItem takes; unset fields are 0 or "".
struct PopupMenuItemSpec {
    std::string text;
    int imageIndex = 0;
    bool separator = false;
    bool radio = false;
    bool checked = false;
    HWND submenu = nullptr;
    bool disabled = false;
    bool hidden = false;
    int value = 0;
    std::string tag;
    int modifiers = 0;
};

// Appearance fields SetAppearance may replace.
struct PopupMenuAppearance {
    std::optional<int> itemHeight;
    std::shared_ptr<const StateSkin> backgroundSkin;   // copied; null = keep
    std::optional<COLORREF> borderColor;
    std::optional<int> cornerRadius;
    std::optional<COLORREF> highlightColor;
    std::optional<COLORREF> backColor;
    std::optional<COLORREF> hotTextColor;
    std::optional<int> backgroundAlpha;
    std::optional<int> iconColumnShown;
    std::optional<COLORREF> iconColumnColor;
    std::optional<int> iconColumnAlpha;
    std::optional<int> highlightAlpha;
};

// The text style SetItemStyle gives one item (index) or every item (no index).
struct PopupMenuItemStyle {
    std::optional<int> index;
    std::optional<std::string> fontFace;
    std::optional<int> fontSize;
    std::optional<int> fontStyle;
    std::optional<COLORREF> fontColor;
    std::optional<std::int32_t> glowColor;   // -1 turns the glow off, another colour turns it on
};

class PopupMenu : public Component {
public:
    // Called with the menu window and the chosen item; the answer is not used.
    using ClickProc = std::int32_t(__stdcall*)(std::int32_t menuWindow, std::int32_t item);
    // Asked before the menu hides; an answer of 1 keeps it shown.
    using CloseProc = std::int32_t(__stdcall*)(std::int32_t menuWindow);
    // The taskbar's screen rectangle, none when there is no taskbar.
    using TaskbarQuery = std::function<std::optional<RECT>()>;
    // Whether a virtual key is held down.
    using KeyDownQuery = std::function<bool(int virtualKey)>;

    // How long a close waits, serving messages, before it asks the close callback.
    static constexpr UINT kCloseDelayMs = 100;

    PopupMenu() = default;
    ~PopupMenu() override;

    // Creates the hidden menu window owned by parent (once; later calls return the window).
    HWND CreateMenuWindow(HWND parent, int width = 180, int itemHeight = 22, const ImageFrameList* icons = nullptr,
                          int colorHighlight = 0, int iconColumnShown = 1);
    void DestroyMenuWindow();
    // Takes the menu back to before CreateMenuWindow: destroys the window (whose last message
    // clears the items, the look and the back buffer, and frees its registry record), or clears
    // them at once when there is no window. The click callback is cleared with them (a menu built
    // again is given its own); the close-on-leave flag, the hooks, the close callback, the hovered
    // flag and the icon size stay, so the menu can be built again on the same object. A close
    // waiting for its callback is dropped. Non-zero when a window was destroyed.
    int Reset();
    HWND GetWindowHandle() const { return menuWindow_; }
    // The registry position of the menu window ("Fc_lbID"), 0 while there is no window.
    int MenuWindowIndex() const { return menuWindow_ ? RegisteredWindowIndex() : 0; }

    // Inserts at position 1..count, else appends. The position, -1 when appended, 0 without window.
    int AddItem(int position, const PopupMenuItemSpec& spec);
    int RemoveItem(int index);
    void RemoveAllItems();
    int ItemCount() const { return static_cast<int>(items_.size()); }
    int ItemChecked(int index, std::optional<int> checked = std::nullopt);
    int ItemDisabled(int index, std::optional<int> disabled = std::nullopt);
    int ItemHidden(int index, std::optional<int> hidden = std::nullopt);
    int SetItemText(int index, std::optional<std::string> text, std::optional<int> imageIndex = std::nullopt);
    std::string GetItemText(int index) const;
    int GetItemImage(int index) const;
    RECT GetItemRect(int index) const;
    int SetItemValue(int index, int value);
    int GetItemValue(int index) const;
    std::string ItemTag(int index, std::optional<std::string> tag = std::nullopt);
    // A copy of item index; with a record given the item is replaced by it first (no layout, no
    // submenu link). Out of range: the given record (or an empty one), nothing changed.
    PopupMenuItem ItemRecord(int index, const std::optional<PopupMenuItem>& record = std::nullopt);
    const PopupMenuItem* Item(int index) const;
    void SetItemStyle(const PopupMenuItemStyle& style);
    void SetAppearance(const PopupMenuAppearance& appearance);
    void SetIconSize(int width, int height) { iconWidth_ = width; iconHeight_ = height; }

    void Layout();
    int HitTest(int x, int y) const;
    int HitTestRow(int y) const;
    void CheckRadioItem(int index);
    void OpenSubmenu(int index);

    // Places the menu at (x, y) (the cursor when not given) inside the work area and shows it.
    void ShowAtCursor(std::optional<int> x = std::nullopt, std::optional<int> y = std::nullopt,
                      std::optional<int> closeOnLeave = std::nullopt, int yOffset = 0);
    // Closes the menu and the parent menus above it. With a close callback (and skip false) the
    // menu first serves messages for kCloseDelayMs on a timer, then asks the callback; an answer
    // of 1 keeps it shown until it is shown again.
    void Close(bool skipCloseCallback = false);
    int OnDeactivate();
    int CloseOnLeave(std::optional<int> value = std::nullopt);
    bool IsHovered() const { return hovered_; }
    // True between a close that waits for its callback and the end of that wait.
    bool IsClosePending() const { return closeTimer_ != 0; }

    // The cursor of the menu window's class: a cursor file when path is not empty, else cursor
    // file bytes (two or more), else the standard cursor of the one byte given or of number.
    HCURSOR SetCursor(int standardCursor, const std::string& path = std::string(),
                      const std::vector<std::uint8_t>& data = {});

    void SetClickCallback(ClickProc callback) { clickCallback_ = callback; }
    void SetCloseCallback(CloseProc callback) { closeCallback_ = callback; }
    // The user draw hook of the menu's painting: offered every primitive, and in mode 0 (DrawHookMode)
    // also called once with the finished image.
    void SetMenuDrawHook(DrawHookProc hook, std::int32_t mode);

    // Reading the state.
    int HotItem() const { return hotItem_; }
    bool IsClosed() const { return closed_; }
    HDC BackBuffer() const { return backBufferDc_; }
    int Margin() const { return margin_; }
    int CornerRadius() const { return cornerRadius_; }
    HCURSOR Cursor() const { return cursor_; }
    // Items drawn since the last ResetDrawLog (one entry per item drawn, full paints included).
    const std::vector<int>& DrawLog() const { return drawLog_; }
    void ResetDrawLog() { drawLog_.clear(); }
    // The icon's box of item index as the painting places it (valid once an icon size is known).
    RectF IconBox(int index) const;

    // Seams: the taskbar query (default: the shell's) and the key-state query (default GetKeyState).
    static void SetTaskbarQuery(TaskbarQuery query);
    static void SetKeyDownQuery(KeyDownQuery query);
    // Where a menu of size w x h opens for the point (x, y), given the work area and taskbar.
    static POINT PlaceInWorkArea(int x, int y, int w, int h, RECT workArea, std::optional<RECT> taskbar);

    // The menu window's procedure (reached through the window class's thunk).
    std::int32_t WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) override;
    // The whole menu into a new back buffer, pushed to the window (the code is not used).
    void Paint(std::int32_t code = 9, std::int32_t value2 = 0, std::int32_t value3 = 0) override;
    // Draws item index. full: into graphics, as part of a whole paint over the back buffer.
    // Otherwise on its own: graphics is made over the back buffer, the item's row is cleared and
    // redrawn and the window image pushed; nothing while the menu is hidden (no back buffer).
    void DrawItem(int index, Graphics& graphics, bool full);

private:
    // What Reset clears; run by the window's last message and by the object's end.
    void ClearState();
    void HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    void RedrawItem(int index);
    // A Graphics over the back buffer with the menu's draw-hook target.
    void AttachCanvas(Graphics& graphics) const;
    void FillIconColumn(Graphics& graphics, float clientHeight) const;
    void OnMouseMove(int x, int y);
    void OnMouseLeave();
    void OnKeyUp(int key);
    void OnCloseTimer();
    void HideChain();
    void ReportClick(int item);
    void FinishPendingClose();
    int HeldModifiers() const;
    bool HasShownSubmenu() const;
    void ReplaceCursor(HCURSOR cursor, bool owned);
    PopupMenuItem* At(int index);
    const PopupMenuItem* At(int index) const;

    HWND menuWindow_ = nullptr;
    std::string className_;
    std::string registeredClass_;   // kept registered until the next creation or the object's end
    int width_ = 0;
    ImageFrameList iconFrames_;
    int backgroundAlpha_ = 0;
    StateSkin backgroundSkin_;
    COLORREF borderColor_ = 0;
    int cornerRadius_ = 0;
    int margin_ = 0;
    int itemHeight_ = 0;
    int separatorHeight_ = 0;
    int hotItem_ = 0;
    int lastHotItem_ = 0;
    std::vector<PopupMenuItem> items_;
    COLORREF highlightColor_ = 0;
    COLORREF backColor_ = 0;
    int iconColumnWidth_ = 0;
    std::string fontFace_ = "宋体";
    COLORREF fontColor_ = 0;
    int fontStyle_ = 0;
    int fontSize_ = 12;
    HDC backBufferDc_ = nullptr;
    ClickProc clickCallback_ = nullptr;
    COLORREF hotTextColor_ = 0;
    bool tracking_ = false;
    int pressedItem_ = 0;
    bool closed_ = true;
    int iconColumnShown_ = 0;
    int colorHighlight_ = 0;
    COLORREF iconColumnColor_ = 0;
    int iconColumnAlpha_ = 0;
    int highlightAlpha_ = 0;
    int closeOnLeave_ = 0;
    CloseProc closeCallback_ = nullptr;
    bool hovered_ = false;
    bool shown_ = false;         // between the showing and the hiding message
    HCURSOR cursor_ = nullptr;
    bool cursorOwned_ = false;   // made from a file or bytes: destroyed when replaced or reset
    int iconWidth_ = 0;
    int iconHeight_ = 0;
    UINT_PTR closeTimer_ = 0;    // the running wait of a close
    int pendingClick_ = 0;       // an item chosen during that wait, reported after it
    std::vector<int> drawLog_;
};

} // namespace ks
