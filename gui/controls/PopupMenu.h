// An owner-drawn popup menu: a top-level layered tool window that takes no activation, holding a
// column of items (texts with icons, separators, check and radio marks, submenus, hotkeys).
//
//   PopupMenu menu;
//   menu.CreateMenuWindow(owner, 100, 30);
//   menu.AddItem(0, {.text = "  禁用", .imageIndex = 1});
//   menu.SetClickCallback([](HWND menuWindow, int item) { ... });
//   menu.ShowAtCursor();                        // at the mouse, kept inside the work area
//
// Item indexes are 1-based. The menu paints into its own 32-bit back buffer whenever it is shown
// and pushes that image to the window with per-pixel alpha; a change of the hot item redraws only
// the two items concerned. Everything runs on the user-interface thread.
#pragma once
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "gui/draw/ImageFrameList.h"
#include "gui/foundation/MethodThunk.h"
#include "gui/foundation/PopupMenuActive.h"

namespace ks {

// Modifier flags an item's hotkey may require (combined by OR).
enum PopupModifier : int { kModifierCtrl = 1, kModifierShift = 2, kModifierAlt = 4 };

struct PopupMenuItem {
    int value = 0;
    std::vector<std::uint8_t> extraBytes;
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

class PopupMenu {
public:
    using ClickCallback = std::function<void(HWND menuWindow, int item)>;
    // Asked before the menu hides; true keeps it shown.
    using CloseCallback = std::function<bool(HWND menuWindow)>;
    // The taskbar's screen rectangle, none when there is no taskbar.
    using TaskbarQuery = std::function<std::optional<RECT>()>;
    // Whether a virtual key is held down.
    using KeyDownQuery = std::function<bool(int virtualKey)>;

    PopupMenu();
    ~PopupMenu();
    PopupMenu(const PopupMenu&) = delete;
    PopupMenu& operator=(const PopupMenu&) = delete;

    // Creates the hidden menu window owned by parent (once; later calls return the window).
    HWND CreateMenuWindow(HWND parent, int width = 180, int itemHeight = 22, const ImageFrameList* icons = nullptr,
                          int colorHighlight = 0, int iconColumnShown = 1);
    void DestroyMenuWindow();
    HWND GetWindowHandle() const { return menuWindow_; }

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
    const PopupMenuItem* Item(int index) const;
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
    void Close(bool skipCloseCallback = false);
    int OnDeactivate();
    int CloseOnLeave(std::optional<int> value = std::nullopt);
    bool IsHovered() const { return hovered_; }
    // The cursor of the menu window's class: standard cursor number (see LoadStandardCursor).
    HCURSOR SetCursor(int standardCursor);

    void SetClickCallback(ClickCallback callback) { clickCallback_ = std::move(callback); }
    void SetCloseCallback(CloseCallback callback) { closeCallback_ = std::move(callback); }

    // Reading the state.
    int HotItem() const { return hotItem_; }
    bool IsClosed() const { return closed_; }
    HDC BackBuffer() const { return backBufferDc_; }
    int Margin() const { return margin_; }
    // Items drawn since the last ResetDrawLog (one entry per item drawn, full paints included).
    const std::vector<int>& DrawLog() const { return drawLog_; }
    void ResetDrawLog() { drawLog_.clear(); }
    // The icon's box of item index as the painting places it (valid once an icon size is known).
    Gdiplus::RectF IconBox(int index) const;

    // Seams: the taskbar query (default: the shell's) and the key-state query (default GetKeyState).
    static void SetTaskbarQuery(TaskbarQuery query);
    static void SetKeyDownQuery(KeyDownQuery query);
    // Where a menu of size w x h opens for the point (x, y), given the work area and taskbar.
    static POINT PlaceInWorkArea(int x, int y, int w, int h, RECT workArea, std::optional<RECT> taskbar);

    // The menu window's procedure (reached through the window's thunk).
    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

private:
    void Reset();
    void Paint();
    void DrawItem(int index, void* graphics, bool full);
    void RedrawItem(int index);
    void OnMouseMove(int x, int y);
    void OnMouseLeave();
    void OnKeyUp(int key);
    int HeldModifiers() const;
    bool HasShownSubmenu() const;
    PopupMenuItem* At(int index);
    const PopupMenuItem* At(int index) const;

    HWND menuWindow_ = nullptr;
    std::string className_;
    int width_ = 0;
    ImageFrameList iconFrames_;
    int backgroundAlpha_ = 0;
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
    ClickCallback clickCallback_;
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
    CloseCallback closeCallback_;
    bool hovered_ = false;
    bool shown_ = false;   // between the showing and the hiding message
    HCURSOR cursor_ = nullptr;
    int iconWidth_ = 0;
    int iconHeight_ = 0;
    ThunkCache thunks_;   // the window procedure's thunk, freed with the object, never during its call
    std::vector<int> drawLog_;
};

} // namespace ks
