// The routines a skinned window calls back when something happens to it: created, closing,
// closed, being sized or moved, a caption button clicked, files dropped, the mouse resting.
// Each routine is set on its own and may be left unset; a window going away forgets the ones of
// its own life (ForgetWindowRoutines) and keeps the others for the next window of the object.
#pragma once
#include <windows.h>
#include <cstdint>

#include "gui/draw/Callbacks.h"

namespace ks {

// Routines the window calls back; each removes its own arguments.
using WindowHandleProc = std::int32_t(__stdcall*)(std::int32_t window);
using WindowValuesProc = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t value1, std::int32_t value2);
// The handler of "最大化" (maximize 1) and "还原" (maximize 0).
using MaximizeClickProc = std::int32_t(__stdcall*)(std::int32_t window, std::int32_t maximize);
using FilesDroppedProc = std::int32_t(__stdcall*)(std::int32_t window, const char* path, std::int32_t lParam,
                                                  std::int32_t controlId);

class WindowEvents {
public:
    WindowHandleProc OnCreated() const { return created_; }
    void SetOnCreated(WindowHandleProc routine) { created_ = routine; }
    // Answers 1 to let the window close; anything else keeps it.
    WindowHandleProc OnClosing() const { return closing_; }
    void SetOnClosing(WindowHandleProc routine) { closing_ = routine; }
    // After a close that went through, the window calls its one closed routine: either a routine
    // of the window alone (SetOnClosed) or an event handler (SetOnDestroyed), called as every
    // event handler is, with the window as window and id and 0 values. Setting one drops the other.
    void SetOnClosed(WindowHandleProc routine)
    {
        closed_ = routine;
        destroyed_ = nullptr;
    }
    void SetOnDestroyed(EventHandler handler)
    {
        destroyed_ = handler;
        closed_ = nullptr;
    }
    void NotifyClosed(std::int32_t window) const
    {
        if (closed_)
            closed_(window);
        else
            CallEventHandler(destroyed_, window, window);  // nothing without a handler
    }
    // (window, new width, new height) and (window, new x, new y) before a change lands.
    WindowValuesProc OnSizeChanging() const { return sizeChanging_; }
    void SetOnSizeChanging(WindowValuesProc routine) { sizeChanging_ = routine; }
    WindowValuesProc OnPositionChanging() const { return positionChanging_; }
    void SetOnPositionChanging(WindowValuesProc routine) { positionChanging_ = routine; }
    FilesDroppedProc OnFilesDropped() const { return filesDropped_; }
    void SetOnFilesDropped(FilesDroppedProc routine) { filesDropped_ = routine; }
    // Called every 10 ms while the mouse rests on the window.
    EventHandler OnMouseRest() const { return mouseRest_; }
    void SetOnMouseRest(EventHandler routine) { mouseRest_ = routine; }

    // The caption bar's buttons; a handler answering non-zero replaces the button's own command
    // (minimise, maximise or restore, close).
    WindowHandleProc OnMenuClick() const { return menuClick_; }
    WindowHandleProc OnSkinClick() const { return skinClick_; }
    WindowHandleProc OnMinimizeClick() const { return minimizeClick_; }
    MaximizeClickProc OnMaximizeClick() const { return maximizeClick_; }
    WindowHandleProc OnCloseClick() const { return closeClick_; }
    void SetCaptionHandlers(WindowHandleProc menu, WindowHandleProc skin, WindowHandleProc minimize,
                            MaximizeClickProc maximize, WindowHandleProc close)
    {
        menuClick_ = menu;
        skinClick_ = skin;
        minimizeClick_ = minimize;
        maximizeClick_ = maximize;
        closeClick_ = close;
    }

    // The routines that belong to one window's life: created, closing, sizing, moving, and the
    // menu and skin buttons.
    void ForgetWindowRoutines()
    {
        created_ = closing_ = nullptr;
        sizeChanging_ = positionChanging_ = nullptr;
        menuClick_ = skinClick_ = nullptr;
    }

private:
    WindowHandleProc created_ = nullptr;
    WindowHandleProc closing_ = nullptr;
    WindowHandleProc closed_ = nullptr;
    EventHandler destroyed_ = nullptr;
    WindowValuesProc sizeChanging_ = nullptr;
    WindowValuesProc positionChanging_ = nullptr;
    FilesDroppedProc filesDropped_ = nullptr;
    EventHandler mouseRest_ = nullptr;
    WindowHandleProc menuClick_ = nullptr;
    WindowHandleProc skinClick_ = nullptr;
    WindowHandleProc minimizeClick_ = nullptr;
    MaximizeClickProc maximizeClick_ = nullptr;
    WindowHandleProc closeClick_ = nullptr;
};

} // namespace ks
