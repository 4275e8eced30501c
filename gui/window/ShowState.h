// A skinned window's show state as the window itself tracks it: maximised or minimised (and
// the maximised state remembered across a minimise), a restore from the minimised state under
// way, and the first size and the first show still to come.
#pragma once

namespace ks {

class ShowState {
public:
    bool Maximized() const { return maximized_; }
    void SetMaximized(bool on) { maximized_ = on; }
    bool Minimized() const { return minimized_; }
    void SetMinimized(bool on) { minimized_ = on; }
    // The maximised state remembered: what a restore from the minimised state gives back, and
    // which way the caption's next double click goes (restore when set).
    bool RememberedMaximized() const { return rememberedMaximized_; }
    void SetRememberedMaximized(bool on) { rememberedMaximized_ = on; }
    bool RestoringFromMinimize() const { return restoringFromMinimize_; }
    void SetRestoringFromMinimize(bool on) { restoringFromMinimize_ = on; }
    // A window that is not layered draws no recomposition before its first WM_SIZE as shown.
    bool AwaitingFirstSize() const { return awaitingFirstSize_; }
    void SetAwaitingFirstSize(bool on) { awaitingFirstSize_ = on; }
    // The first show's presentation (with the opening effect) is still to come.
    bool FirstShowPending() const { return firstShowPending_; }
    void SetFirstShowPending(bool on) { firstShowPending_ = on; }

    // What belongs to one window; the first-size wait is set afresh by the next window.
    void Forget()
    {
        maximized_ = minimized_ = rememberedMaximized_ = false;
        restoringFromMinimize_ = firstShowPending_ = false;
    }

private:
    bool maximized_ = false;
    bool minimized_ = false;
    bool rememberedMaximized_ = false;
    bool restoringFromMinimize_ = false;
    bool awaitingFirstSize_ = false;
    bool firstShowPending_ = false;
};

} // namespace ks
