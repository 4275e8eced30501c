/*
 * Implements a layered, topmost popup menu window. CreateMenuWindow resets every setting,
 * registers a window class for this instance and creates the window. Items added with AddItem are
 * stacked by Layout, which also sizes the window. ShowAtCursor places the window in the work area
 * clear of the taskbar and shows it without activating it. WindowProc passes messages to
 * HandleMessage, which tracks the hot and pressed items, opens submenus beside their items and
 * reports clicks. Close may hide later, after a one-shot timer asks the close callback; a click
 * made meanwhile waits in pendingClick_. Each submenu keeps its parent menu's window in a
 * property, so HideChain can hide the whole chain.
 */
#include "gui/controls/PopupMenu.h"

#include <shellapi.h>

#include <algorithm>
#include <utility>

#include "gui/draw/MemoryDc.h"
#include "gui/foundation/Cursors.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowClass.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/foundation/HandlerValues.h"

namespace ks {

namespace {

// A submenu window's property holding the window of the menu that owns it. AddItem sets it, and
// HideChain and WM_SHOWWINDOW read it.
constexpr const char* kParentMenuProperty = "Cd_Fckjb";
// The only timer the menu window uses: the delayed close.
constexpr UINT_PTR kCloseTimerId = 1;

std::optional<RECT> ShellTaskbar()
{
    APPBARDATA data{};
    data.cbSize = sizeof(data);
    if (!SHAppBarMessage(ABM_GETTASKBARPOS, &data)) return std::nullopt;
    // A failed query or an empty rectangle counts as no taskbar, so the whole work area is used.
    if (data.rc.right <= data.rc.left || data.rc.bottom <= data.rc.top) return std::nullopt;
    return data.rc;
}

// The key is held when the high bit of its state is set.
bool KeyHeld(int key) { return (GetKeyState(key) & 0x8000) != 0; }

PopupMenu::TaskbarQuery& TaskbarQueryRef()
{
    // A function-local static keeps the replaceable query; SetTaskbarQuery swaps it.
    static PopupMenu::TaskbarQuery query = &ShellTaskbar;
    return query;
}

PopupMenu::KeyDownQuery& KeyDownQueryRef()
{
    static PopupMenu::KeyDownQuery query = &KeyHeld;
    return query;
}

HWND ParentMenuOf(HWND window) { return static_cast<HWND>(GetPropA(window, kParentMenuProperty)); }

} // namespace

// An empty query puts the shell query back.
void PopupMenu::SetTaskbarQuery(TaskbarQuery query) { TaskbarQueryRef() = query ? std::move(query) : TaskbarQuery(&ShellTaskbar); }

void PopupMenu::SetKeyDownQuery(KeyDownQuery query) { KeyDownQueryRef() = query ? std::move(query) : KeyDownQuery(&KeyHeld); }

PopupMenu::~PopupMenu()
{
    // A close still waiting for its callback is dropped with the object.
    if (menuWindow_ && IsWindow(menuWindow_)) ::DestroyWindow(menuWindow_);   // WM_NCDESTROY resets
    ClearState();
    // The class is unregistered only after its window is gone, since Win32 refuses to unregister a
    // class that still has windows.
    if (!registeredClass_.empty()) UnregisterWindowClass(registeredClass_);
}

HWND PopupMenu::CreateMenuWindow(HWND parent, int width, int itemHeight, const ImageFrameList* icons, int colorHighlight,
                                 int iconColumnShown)
{
    // An existing window is returned as it is, without resetting any settings.
    if (menuWindow_) return menuWindow_;
    hovered_ = false;
    items_.clear();
    clickCallback_ = nullptr;
    closed_ = true;
    backColor_ = 0xFFFFFF;
    hotTextColor_ = 0xFFFFFF;
    backgroundAlpha_ = 230;
    borderColor_ = 0xA8A82B;
    cornerRadius_ = 8;
    margin_ = 2;
    itemHeight_ = itemHeight;
    iconColumnWidth_ = 26;
    separatorHeight_ = 10;
    hotItem_ = 0;
    highlightColor_ = 0xA8A82B;
    iconColumnColor_ = 0xA8A82B;
    highlightAlpha_ = 120;
    iconColumnAlpha_ = 60;
    fontFace_ = "宋体";
    fontColor_ = 0;
    fontStyle_ = 0;
    fontSize_ = 12;
    iconColumnShown_ = iconColumnShown;
    // Hiding the icon column also sets its width to 0.
    if (iconColumnShown_ == 0) iconColumnWidth_ = 0;
    colorHighlight_ = colorHighlight;
    iconFrames_ = icons ? *icons : ImageFrameList();
    width_ = width;

    // The record first: its position names the class.
    const int index = ReserveWindowRecord(*this);
    void* const proc = GetWindowProcThunk();
    if (!proc) {
        ReleaseWindowRecord(*this);
        return nullptr;
    }
    className_ = "MeCDck_" + std::to_string(index);
    // Classes left under this name, under the name with the thunk address, and from an earlier
    // creation are unregistered before registering again.
    UnregisterWindowClass(className_);
    UnregisterWindowClass(className_ + std::to_string(reinterpret_cast<std::uintptr_t>(proc)));
    if (!registeredClass_.empty()) UnregisterWindowClass(registeredClass_);
    std::string registered = className_;
    // Registration may choose another name and write it into registered. That name is used to
    // create the window and later to unregister the class.
    if (!RegisterSkinWindowClass(className_, reinterpret_cast<WNDPROC>(proc), &registered)) {
        ReleaseWindowRecord(*this);
        className_.clear();
        registeredClass_.clear();
        return nullptr;
    }
    className_ = registered;
    registeredClass_ = registered;

    // 100 is only the starting height; Layout sets the real height from the items.
    HWND window = CreateWindowExA(WS_EX_LAYERED | WS_EX_TOOLWINDOW | WS_EX_TOPMOST | WS_EX_NOACTIVATE, className_.c_str(), "",
                                  WS_POPUP | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_MINIMIZEBOX | WS_SYSMENU, 0, 0, width_,
                                  100, parent, nullptr, GetModuleHandleA(nullptr), nullptr);
    // If the window is created but cannot be registered, it is destroyed and the record released,
    // so nothing is left half set up.
    if (!window || !RegisterWindow(window, *this)) {
        if (window) ::DestroyWindow(window);
        ReleaseWindowRecord(*this);
        return nullptr;
    }
    menuWindow_ = window;
    BringWindowToTop(window);
    SetForegroundWindow(window);
    SetWindowPos(window, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    return window;
}

void PopupMenu::DestroyMenuWindow()
{
    // A waiting close is finished first, so its callback and any held click are delivered before
    // the window goes.
    FinishPendingClose();
    if (menuWindow_) ::DestroyWindow(menuWindow_);   // WM_NCDESTROY resets the object
}

int PopupMenu::Reset()
{
    // Returns 1 when the window was destroyed, in which case WM_NCDESTROY has cleared the state.
    // With no window, the state is cleared here and 0 is returned.
    if (menuWindow_ && IsWindow(menuWindow_)) return ::DestroyWindow(menuWindow_) ? 1 : 0;   // WM_NCDESTROY clears
    ClearState();
    return 0;
}

void PopupMenu::ClearState()
{
    // Runs inside WM_NCDESTROY (the window still exists, its thunk is the running call: the thunk
    // stays with the object) and again, harmlessly, when the object goes.
    if (closeTimer_ && menuWindow_) KillTimer(menuWindow_, closeTimer_);
    closeTimer_ = 0;
    pendingClick_ = 0;
    className_.clear();
    width_ = 0;
    iconFrames_.Clear();
    backgroundAlpha_ = 0;
    backgroundSkin_.Clear();
    borderColor_ = 0;
    cornerRadius_ = margin_ = itemHeight_ = separatorHeight_ = 0;
    hotItem_ = lastHotItem_ = pressedItem_ = 0;
    items_.clear();
    // Passing null puts the arrow back as the class cursor if the menu owned its cursor, and
    // destroys that owned cursor. This happens before menuWindow_ goes, so the class can still be
    // reached.
    ReplaceCursor(nullptr, false);
    highlightColor_ = backColor_ = 0;
    iconColumnWidth_ = 0;
    fontFace_ = "宋体";
    fontColor_ = 0;
    fontStyle_ = 0;
    fontSize_ = 12;
    if (backBufferDc_) DeleteMemoryDc(backBufferDc_);
    backBufferDc_ = nullptr;
    clickCallback_ = nullptr;
    hotTextColor_ = 0;
    tracking_ = false;
    closed_ = true;
    iconColumnShown_ = colorHighlight_ = 0;
    iconColumnColor_ = 0;
    iconColumnAlpha_ = highlightAlpha_ = 0;
    // A window destroyed while shown gets no hiding message: the open-menu flag goes here.
    if (shown_) SetPopupMenuActive(0);
    shown_ = false;
    // The property is removed and the record released before the handle is forgotten, since both
    // need it.
    if (menuWindow_) RemovePropA(menuWindow_, kParentMenuProperty);
    ReleaseWindowRecord(*this);
    menuWindow_ = nullptr;
}

PopupMenuItem* PopupMenu::At(int index)
{
    // Indexes are 1-based; 0, negatives and values past the count give null, and most item methods
    // then return 0.
    return index >= 1 && index <= ItemCount() ? &items_[static_cast<std::size_t>(index - 1)] : nullptr;
}

const PopupMenuItem* PopupMenu::At(int index) const
{
    return index >= 1 && index <= ItemCount() ? &items_[static_cast<std::size_t>(index - 1)] : nullptr;
}

const PopupMenuItem* PopupMenu::Item(int index) const { return At(index); }

int PopupMenu::AddItem(int position, const PopupMenuItemSpec& spec)
{
    // Before CreateMenuWindow, nothing is added and 0 is returned.
    if (!menuWindow_) return 0;
    PopupMenuItem item;
    item.value = spec.value;
    item.imageIndex = spec.imageIndex;
    item.text = spec.text;
    item.submenu = spec.submenu;
    // The item takes the menu's font settings as they are now; later changes go through
    // SetItemStyle.
    item.fontFace = fontFace_;
    item.fontColor = fontColor_;
    item.fontSize = fontSize_;
    item.fontStyle = fontStyle_;
    item.separator = spec.separator;
    item.checked = spec.checked;
    item.radio = spec.radio;
    item.disabled = spec.disabled;
    item.hidden = spec.hidden;
    const std::size_t amp = spec.text.find('&');
    // The hotkey is the one character after the first '&': "&Open" gives "O", while a trailing
    // "Save&" gives none.
    if (amp != std::string::npos && amp + 1 < spec.text.size()) item.hotkey = spec.text.substr(amp + 1, 1);
    item.tag = spec.tag;
    item.modifiers = spec.modifiers;
    // The submenu is marked with this menu as its parent for HideChain.
    if (spec.submenu) SetPropA(spec.submenu, kParentMenuProperty, menuWindow_);
    int result = -1;
    // A position from 1 to the count inserts there and returns it. Any other position appends and
    // returns -1: with 3 items, position 5 becomes the 4th item and gives -1.
    if (position >= 1 && position <= ItemCount()) {
        items_.insert(items_.begin() + (position - 1), std::move(item));
        result = position;
    } else {
        items_.push_back(std::move(item));
    }
    Layout();
    return result;
}

int PopupMenu::RemoveItem(int index)
{
    if (!At(index)) return 0;
    items_.erase(items_.begin() + (index - 1));
    // Indexes past the end no longer name an item.
    if (hotItem_ > ItemCount()) hotItem_ = 0;
    if (lastHotItem_ > ItemCount()) lastHotItem_ = 0;
    if (pressedItem_ > ItemCount()) pressedItem_ = 0;
    Layout();
    return 1;
}

void PopupMenu::RemoveAllItems()
{
    items_.clear();
    hotItem_ = lastHotItem_ = pressedItem_ = 0;
}

int PopupMenu::ItemChecked(int index, std::optional<int> checked)
{
    PopupMenuItem* item = At(index);
    if (!item) return 0;
    if (!checked) return item->checked ? 1 : 0;
    if (item->radio)
        CheckRadioItem(index);
    else
        item->checked = *checked != 0;
    // The value given is returned as it is, not reduced to 0 or 1.
    return *checked;
}

int PopupMenu::ItemDisabled(int index, std::optional<int> disabled)
{
    PopupMenuItem* item = At(index);
    if (!item) return 0;
    if (!disabled) return item->disabled ? 1 : 0;
    item->disabled = *disabled != 0;
    return *disabled;
}

int PopupMenu::ItemHidden(int index, std::optional<int> hidden)
{
    PopupMenuItem* item = At(index);
    if (!item) return 0;
    if (!hidden) return item->hidden ? 1 : 0;
    item->hidden = *hidden != 0;
    // Only a change to hidden alters the item heights, so only it calls Layout.
    Layout();
    return *hidden;
}

int PopupMenu::SetItemText(int index, std::optional<std::string> text, std::optional<int> imageIndex)
{
    PopupMenuItem* item = At(index);
    if (!item) return 0;
    if (text) item->text = *text;
    if (imageIndex) item->imageIndex = *imageIndex;
    return 1;
}

std::string PopupMenu::GetItemText(int index) const
{
    const PopupMenuItem* item = At(index);
    return item ? item->text : std::string();
}

int PopupMenu::GetItemImage(int index) const
{
    const PopupMenuItem* item = At(index);
    return item ? item->imageIndex : 0;
}

RECT PopupMenu::GetItemRect(int index) const
{
    const PopupMenuItem* item = At(index);
    return item ? item->rect : RECT{};
}

int PopupMenu::SetItemValue(int index, int value)
{
    PopupMenuItem* item = At(index);
    if (!item) return 0;
    item->value = value;
    return 1;
}

int PopupMenu::GetItemValue(int index) const
{
    const PopupMenuItem* item = At(index);
    return item ? item->value : 0;
}

std::string PopupMenu::ItemTag(int index, std::optional<std::string> tag)
{
    PopupMenuItem* item = At(index);
    if (!item) return std::string();
    if (tag) item->tag = *tag;
    return item->tag;
}

PopupMenuItem PopupMenu::ItemRecord(int index, const std::optional<PopupMenuItem>& record)
{
    PopupMenuItem* item = At(index);
    // An unknown index stores nothing and returns the given record, or a default one.
    if (!item) return record.value_or(PopupMenuItem());
    if (record) *item = *record;
    return *item;
}

void PopupMenu::SetItemStyle(const PopupMenuItemStyle& style)
{
    auto apply = [&style](PopupMenuItem& item) {
        if (style.fontFace) item.fontFace = *style.fontFace;
        if (style.fontSize) item.fontSize = *style.fontSize;
        if (style.fontStyle) item.fontStyle = *style.fontStyle;
        if (style.fontColor) item.fontColor = *style.fontColor;
        // Glow is on only when a colour other than -1 is given, so each style call without a glow
        // colour turns glow off.
        if (style.glowColor && *style.glowColor != -1) {
            item.glow = true;
            item.glowColor = static_cast<COLORREF>(*style.glowColor);
        } else {
            item.glow = false;   // -1, or no glow colour given, turns the glow off
        }
    };
    // With an index, only that item is styled, and an unknown index changes nothing; without one,
    // every item is styled.
    if (style.index) {
        if (PopupMenuItem* item = At(*style.index)) apply(*item);
        return;
    }
    for (PopupMenuItem& item : items_) apply(item);
}

void PopupMenu::SetAppearance(const PopupMenuAppearance& a)
{
    if (a.itemHeight) itemHeight_ = *a.itemHeight;
    if (a.backgroundSkin) backgroundSkin_ = *a.backgroundSkin;
    if (a.borderColor) borderColor_ = *a.borderColor;
    if (a.cornerRadius) cornerRadius_ = *a.cornerRadius;
    if (a.highlightColor) highlightColor_ = *a.highlightColor;
    if (a.backColor) backColor_ = *a.backColor;
    if (a.hotTextColor) hotTextColor_ = *a.hotTextColor;
    if (a.backgroundAlpha) backgroundAlpha_ = *a.backgroundAlpha;
    if (a.iconColumnShown) {
        iconColumnShown_ = *a.iconColumnShown;
        if (iconColumnShown_ == 0) iconColumnWidth_ = 0;
    }
    if (a.iconColumnColor) iconColumnColor_ = *a.iconColumnColor;
    if (a.iconColumnAlpha) iconColumnAlpha_ = *a.iconColumnAlpha;
    if (a.highlightAlpha) highlightAlpha_ = *a.highlightAlpha;
    // A skin in a mode other than 0 sets the corner radius and margin, overriding a radius given
    // in the same call.
    if (backgroundSkin_.GetMode() != 0) {
        cornerRadius_ = backgroundSkin_.GetCornerRadius();
        margin_ = backgroundSkin_.GetBorderWidth();
    }
    Layout();
}

// Stacks the items from margin + 3. Hidden items take no height and separators take
// separatorHeight_. With margin 2, item height 24 and separator 10, the items item, separator,
// item get tops 5, 29 and 39 and end at 63. The window is 4 + 58 + 6 = 68 high.
void PopupMenu::Layout()
{
    int total = 0;
    int top = margin_ + 3;
    for (PopupMenuItem& item : items_) {
        item.rect.left = margin_ + 3;
        item.rect.top = top;
        item.rect.right = width_ - margin_ - 3;
        const int height = item.hidden ? 0 : item.separator ? separatorHeight_ : itemHeight_;
        item.rect.bottom = top + height;
        total += height;
        top = item.rect.bottom;
    }
    if (menuWindow_)
        SetWindowPos(menuWindow_, nullptr, 0, 0, width_, 2 * margin_ + total + 6, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

int PopupMenu::HitTest(int x, int y) const
{
    for (int i = 1; i <= ItemCount(); ++i) {
        const PopupMenuItem& item = items_[static_cast<std::size_t>(i - 1)];
        if (item.disabled || item.separator || item.hidden) continue;
        // Edges are inclusive, so a shared edge belongs to the earlier item: y 29 hits the item
        // spanning 5 to 29.
        if (x >= item.rect.left && x <= item.rect.right && y >= item.rect.top && y <= item.rect.bottom) return i;
    }
    return 0;
}

// Like HitTest, but it checks only the row and ignores x.
int PopupMenu::HitTestRow(int y) const
{
    for (int i = 1; i <= ItemCount(); ++i) {
        const PopupMenuItem& item = items_[static_cast<std::size_t>(i - 1)];
        if (item.disabled || item.separator || item.hidden) continue;
        if (y >= item.rect.top && y <= item.rect.bottom) return i;
    }
    return 0;
}

void PopupMenu::CheckRadioItem(int index)
{
    if (!At(index)) return;
    // The radio group runs out to the nearest separators on both sides; plain items inside it do
    // not break the group.
    for (int i = index - 1; i >= 1 && !At(i)->separator; --i)
        if (At(i)->radio) At(i)->checked = false;
    for (int i = index + 1; i <= ItemCount() && !At(i)->separator; ++i)
        if (At(i)->radio) At(i)->checked = false;
    At(index)->checked = true;
}

void PopupMenu::OpenSubmenu(int index)
{
    const PopupMenuItem* item = At(index);
    if (!item || !item->submenu || !IsWindow(item->submenu)) return;
    const RECT r = item->rect;
    RECT work{}, menu{}, sub{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(menuWindow_, &menu);
    GetWindowRect(item->submenu, &sub);
    const int w = sub.right - sub.left, h = sub.bottom - sub.top;
    // When the submenu is wider than the room right of the menu, it opens to the left of the item;
    // otherwise it opens to the right. Either way it overlaps by the margin offset and 2 pixels.
    const int x = w > work.right - menu.right ? menu.left + r.left - w + margin_ - 2 : menu.left + r.right - margin_ + 2;
    int y = menu.top + r.top - margin_;
    // When the submenu does not fit below the item's top, its bottom is aligned with the item's
    // bottom instead.
    if (h > work.bottom - y) y = menu.top + r.bottom - h + margin_;
    SetWindowPos(item->submenu, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(item->submenu, SW_SHOWNA);
    // The submenu gets this menu's close-on-leave setting through a private message that its
    // WindowProc handles.
    SendMessageA(item->submenu, kPopupMenuSetCloseOnLeave, closeOnLeave_ == 1 ? 1 : 0, 0);
}

POINT PopupMenu::PlaceInWorkArea(int x, int y, int w, int h, RECT area, std::optional<RECT> taskbar)
{
    bool taskbarBelow = false;
    if (taskbar) {
        // The taskbar's side is the one whose edge it touches: take its room out of the area.
        const RECT t = *taskbar;
        const bool wide = (t.right - t.left) >= (t.bottom - t.top);
        // With work area 0,0,1920,1080 and taskbar 0,1040,1920,1080, the taskbar is wide and its
        // top 1040 is past the middle, so the area ends at 1040.
        if (wide && t.top > (area.top + area.bottom) / 2) {
            area.bottom = std::min(area.bottom, t.top);
            taskbarBelow = true;
        } else if (wide) {
            area.top = std::max(area.top, t.bottom);
        } else if (t.left > (area.left + area.right) / 2) {
            area.right = std::min(area.right, t.left);
        } else {
            area.left = std::max(area.left, t.right);
        }
    }
    // The menu flips to the left of or above the point when it would overflow: x 1850 with w 150
    // and right edge 1920 gives 1700.
    int left = x + w > area.right ? x - w : x;
    int top = y + h > area.bottom ? y - h : y;
    // When the taskbar is below and the menu still reaches the bottom edge, a gap of 5 pixels is
    // kept above the taskbar.
    if (taskbarBelow && top + h >= area.bottom) top = area.bottom - h - 5;
    // The final clamp keeps the menu inside the area. A menu taller than the area starts at the
    // area's top.
    left = std::max(static_cast<int>(area.left), std::min(left, static_cast<int>(area.right) - w));
    top = std::max(static_cast<int>(area.top), std::min(top, static_cast<int>(area.bottom) - h));
    return POINT{left, top};
}

void PopupMenu::ShowAtCursor(std::optional<int> x, std::optional<int> y, std::optional<int> closeOnLeave, int yOffset)
{
    FinishPendingClose();   // its callbacks may have destroyed the window
    if (!menuWindow_) return;
    closed_ = false;
    POINT cursor{};
    // The cursor position is read only when a coordinate is missing; a coordinate that is given is
    // still used.
    if (!x || !y) GetCursorPos(&cursor);
    const int px = x.value_or(cursor.x), py = y.value_or(cursor.y);
    if (closeOnLeave) closeOnLeave_ = *closeOnLeave;
    RECT work{}, rect{};
    SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    GetWindowRect(menuWindow_, &rect);
    BringWindowToTop(menuWindow_);
    SetForegroundWindow(menuWindow_);
    SetWindowPos(menuWindow_, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    // The size comes from the current window rectangle, which Layout has set.
    const POINT at = PlaceInWorkArea(px, py, rect.right - rect.left, rect.bottom - rect.top, work, TaskbarQueryRef()());
    // The offset is added after clamping, so it can move the menu past the work area.
    SetWindowPos(menuWindow_, nullptr, at.x, at.y + yOffset, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    ShowWindow(menuWindow_, SW_SHOWNA);
}

void PopupMenu::Close(bool skipCloseCallback)
{
    // A second Close while already closed does nothing.
    if (closed_) return;
    closed_ = true;
    if (closeCallback_ && !skipCloseCallback && menuWindow_) {
        // The callback is asked after a wait that keeps serving messages: a timer, not a block.
        closeTimer_ = SetTimer(menuWindow_, kCloseTimerId, kCloseDelayMs, nullptr);
        // If the timer cannot be set, the callback is asked right away; a reply of 1 keeps the
        // menu shown.
        if (closeTimer_) return;
        if (CallWithArguments(reinterpret_cast<const void*>(closeCallback_), {PointerValue(menuWindow_)}) == 1) return;
    }
    HideChain();
}

void PopupMenu::OnCloseTimer()
{
    if (!closeTimer_) return;
    KillTimer(menuWindow_, closeTimer_);
    closeTimer_ = 0;
    // The held click is taken before the callback runs and reported after the hide decision, so it
    // is reported even when the menu stays.
    const int click = std::exchange(pendingClick_, 0);
    const bool keep = closeCallback_ &&
                      CallWithArguments(reinterpret_cast<const void*>(closeCallback_), {PointerValue(menuWindow_)}) == 1;
    // A callback reply of 1 keeps the menu shown; anything else, or no callback, hides it with its
    // parents.
    if (!keep) HideChain();
    if (click) ReportClick(click);
}

void PopupMenu::FinishPendingClose()
{
    if (closeTimer_) OnCloseTimer();
}

void PopupMenu::HideChain()
{
    hovered_ = false;
    if (!menuWindow_) return;
    ShowWindow(menuWindow_, SW_HIDE);
    HWND parent = ParentMenuOf(menuWindow_);
    // The count of 64 stops a loop of parent properties from running forever.
    for (int guard = 0; parent && IsWindow(parent) && guard < 64; ++guard) {
        ShowWindow(parent, SW_HIDE);
        parent = ParentMenuOf(parent);
    }
}

void PopupMenu::ReportClick(int item)
{
    if (clickCallback_)
        CallWithArguments(reinterpret_cast<const void*>(clickCallback_), {PointerValue(menuWindow_), item});
}

int PopupMenu::OnDeactivate()
{
    // If the hot item owns a submenu, the menu stays open and that index is returned; otherwise it
    // closes and returns 0.
    for (int i = 1; i <= ItemCount(); ++i)
        if (At(i)->submenu && i == hotItem_) return i;
    Close();
    return 0;
}

int PopupMenu::CloseOnLeave(std::optional<int> value)
{
    if (value) closeOnLeave_ = *value;
    return closeOnLeave_;
}

void PopupMenu::ReplaceCursor(HCURSOR cursor, bool owned)
{
    // The class cursor changes first, so a destroyed cursor is never the class's.
    if (menuWindow_ && (cursor || cursorOwned_))
        SetClassLongPtrA(menuWindow_, GCLP_HCURSOR,
                         reinterpret_cast<LONG_PTR>(cursor ? cursor : LoadCursorA(nullptr, IDC_ARROW)));
    // An owned earlier cursor is destroyed unless the same handle is passed again.
    if (cursorOwned_ && cursor_ && cursor_ != cursor) DestroyCursor(cursor_);
    cursor_ = cursor;
    cursorOwned_ = cursor && owned;
}

HCURSOR PopupMenu::SetCursor(int standardCursor, const std::string& path, const std::vector<std::uint8_t>& data)
{
    HCURSOR cursor = nullptr;
    bool owned = false;
    // A path comes first, then cursor bytes of 2 or more. A single byte chooses a standard cursor
    // by its value in place of standardCursor.
    if (!path.empty()) {
        cursor = LoadCursorFromFileChecked(path);
        owned = true;
    } else if (data.size() >= 2) {
        cursor = CreateCursorFromCurBytes(data);
        owned = true;
    } else {
        // Standard cursors are shared: the menu never destroys them.
        cursor = LoadStandardCursor(data.size() == 1 ? data[0] : standardCursor);
    }
    ReplaceCursor(cursor, owned);
    return cursor;
}

void PopupMenu::SetMenuDrawHook(DrawHookProc hook, std::int32_t mode)
{
    // The painting hands the hook itself to the drawing layer, so it is kept here only.
    StoreDrawHook(hook, mode);
}

bool PopupMenu::HasShownSubmenu() const
{
    for (const PopupMenuItem& item : items_)
        if (item.submenu && IsWindow(item.submenu) && IsWindowVisible(item.submenu)) return true;
    return false;
}

int PopupMenu::HeldModifiers() const
{
    int flags = 0;
    if (KeyDownQueryRef()(VK_CONTROL)) flags |= kModifierCtrl;
    if (KeyDownQueryRef()(VK_SHIFT)) flags |= kModifierShift;
    if (KeyDownQueryRef()(VK_MENU)) flags |= kModifierAlt;
    return flags;
}

void PopupMenu::OnMouseMove(int x, int y)
{
    // tracking_ turns true only at WM_MOUSEHOVER, so moves before that ask for tracking again. The
    // 1 ms hover time makes the hover come almost at once.
    if (!tracking_) {
        TRACKMOUSEEVENT track{};
        track.cbSize = sizeof(track);
        track.dwFlags = TME_HOVER | TME_LEAVE;
        track.hwndTrack = menuWindow_;
        track.dwHoverTime = 1;
        TrackMouseEvent(&track);
    }
    hotItem_ = HitTest(x, y);
    // An unchanged hot item redraws nothing.
    if (hotItem_ == lastHotItem_) return;
    const int previous = lastHotItem_;
    lastHotItem_ = hotItem_;
    if (const PopupMenuItem* old = At(previous)) {
        RedrawItem(previous);
        // The old submenu is hidden only once the pointer leaves that item's row, not when it
        // merely moves past the row's sides.
        if (old->submenu && HitTestRow(y) != previous && IsWindow(old->submenu)) ShowWindow(old->submenu, SW_HIDE);
    }
    if (At(hotItem_)) {
        RedrawItem(hotItem_);
        OpenSubmenu(hotItem_);
    }
}

void PopupMenu::OnMouseLeave()
{
    // The menu closes on leave only after a hover was seen and while no submenu is shown, so
    // moving into an open submenu keeps it open.
    if (closeOnLeave_ == 1 && hovered_ && !HasShownSubmenu()) {
        tracking_ = false;
        hovered_ = false;
        hotItem_ = 0;
        Close();
    }
    tracking_ = false;
    hovered_ = false;
    hotItem_ = 0;
    // The last hot item is redrawn so its highlight goes.
    if (At(lastHotItem_)) RedrawItem(lastHotItem_);
}

void PopupMenu::OnKeyUp(int key)
{
    if (key <= 0 || key > 255) return;
    // The key code becomes a one-character string compared with each hotkey; the first match wins.
    const std::string released(1, static_cast<char>(key));
    int index = 0;
    for (int i = 1; i <= ItemCount() && !index; ++i)
        if (At(i)->hotkey == released) index = i;
    if (!index) return;
    // Without a click callback, a matching key only closes the menu.
    if (!clickCallback_) {
        Close();
        return;
    }
    const int required = At(index)->modifiers;
    // The held modifiers must match exactly: an item needing Ctrl does nothing while Ctrl and
    // Shift are held, and the menu stays.
    if (required != 0 && HeldModifiers() != required) return;
    ReportClick(index);
    Close();
}

void PopupMenu::HandleMessage(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case kPopupMenuSetCursor:
        SetCursor(static_cast<int>(wParam));   // a cursor the menu made goes with the change
        break;
    // Switching to another application closes the menu.
    case WM_ACTIVATEAPP:
        Close();
        break;
    case WM_NCDESTROY:
        ClearState();
        break;
    case WM_SHOWWINDOW:
        if (wParam) {
            shown_ = true;
            // A show paints right away, then marks the menu open and turns on the open-menu flag.
            Paint();
            closed_ = false;
            SetPopupMenuActive(1);
        } else {
            // Hidden: the back buffer goes, and nothing is drawn until the next show.
            if (backBufferDc_) DeleteMemoryDc(backBufferDc_);
            backBufferDc_ = nullptr;
            closed_ = true;
            shown_ = false;
            HWND parent = ParentMenuOf(window);
            // The open-menu flag stays on while a visible parent menu remains.
            if (!(parent && IsWindow(parent) && IsWindowVisible(parent))) SetPopupMenuActive(0);
        }
        break;
    case WM_ACTIVATE:
        // Losing activation matters only while the menu is open.
        if (LOWORD(wParam) == WA_INACTIVE && !closed_) OnDeactivate();
        break;
    case WM_TIMER:
        if (closeTimer_ && wParam == closeTimer_) OnCloseTimer();
        break;
    case WM_MOUSEMOVE:
        // The short casts keep coordinates left of or above the window negative.
        OnMouseMove(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
        break;
    case WM_MOUSEHOVER:
        hovered_ = true;
        tracking_ = true;
        if (At(lastHotItem_)) RedrawItem(lastHotItem_);
        break;
    case WM_MOUSELEAVE:
        OnMouseLeave();
        break;
    case WM_LBUTTONDOWN:
        pressedItem_ = hotItem_;
        break;
    case WM_LBUTTONUP:
        // A click needs the press and the release on the same enabled item.
        if (pressedItem_ == hotItem_ && At(hotItem_)) {
            const int chosen = hotItem_;
            Close();
            // A close waiting for its callback reports the choice once it has been asked.
            if (closeTimer_)
                pendingClick_ = chosen;
            else
                ReportClick(chosen);
        }
        break;
    case WM_KEYUP:
        OnKeyUp(static_cast<int>(wParam));
        break;
    default:
        break;
    }
}

std::int32_t PopupMenu::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    const std::int32_t w = PointerValue(window), m = static_cast<std::int32_t>(message);
    const std::int32_t wp = static_cast<std::int32_t>(wParam), lp = static_cast<std::int32_t>(lParam);
    // The user hook sees each message before (phase 0) and after (phase 1) handling.
    CallUserMessageHook(MessageHookProcedure(), MessageHookPhase(), 0, w, -1, m, wp, lp);
    // The private close-on-leave message skips HandleMessage and the after-hook.
    if (message == kPopupMenuSetCloseOnLeave) {
        closeOnLeave_ = wParam == 1 ? 1 : 0;
        return static_cast<std::int32_t>(DefWindowProcA(window, message, wParam, lParam));
    }
    HandleMessage(window, message, wParam, lParam);
    CallUserMessageHook(MessageHookProcedure(), MessageHookPhase(), 1, w, -1, m, wp, lp);
    return static_cast<std::int32_t>(DefWindowProcA(window, message, wParam, lParam));
}

} // namespace ks
