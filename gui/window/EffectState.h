// A skinned window's effects: the opening and closing effect numbers, the background fade that
// runs on a timer of the window (its alpha steps up by 25 per tick), and the pacer that sees and
// paces the frames of the opening and closing effects.
#pragma once
#include <windows.h>
#include <cstdint>

#include "gui/window/WindowEffects.h"

namespace ks {

class EffectState {
public:
    std::int32_t OpenEffect() const { return openEffect_; }
    void SetOpenEffect(std::int32_t effect) { openEffect_ = effect; }
    std::int32_t CloseEffect() const { return closeEffect_; }
    void SetCloseEffect(std::int32_t effect) { closeEffect_ = effect; }

    // The pacer given, else the one that sleeps. Kept from window to window.
    EffectPacer& Pacer() const { return pacer_ ? *pacer_ : DefaultEffectPacer(); }
    void SetPacer(EffectPacer* pacer) { pacer_ = pacer; }

    // The fade's timer: its id is 0 while no fade runs.
    UINT_PTR FadeTimerId() const { return fadeTimerId_; }
    bool IsFadeTimer(WPARAM id) const { return fadeTimerId_ != 0 && id == fadeTimerId_; }
    // Starts the timer of the window's fade at alpha 25.
    void StartFade(HWND window, UINT_PTR timerId, UINT elapse)
    {
        fadeTimerId_ = SetTimer(window, timerId, elapse, nullptr);
        fadeAlpha_ = 25;
    }
    std::int32_t FadeAlpha() const { return fadeAlpha_; }
    void AdvanceFade() { fadeAlpha_ += 25; }
    // Stops the fade's timer (also a thread timer of that id when threadToo).
    void StopFade(HWND window, bool threadToo = false)
    {
        if (fadeTimerId_ == 0) return;
        KillTimer(window, fadeTimerId_);
        if (threadToo) KillTimer(nullptr, fadeTimerId_);
        fadeTimerId_ = 0;
    }

    // What belongs to one window: the effect numbers and the fade.
    void ForgetWindowSettings()
    {
        openEffect_ = closeEffect_ = 0;
        fadeTimerId_ = 0;
        fadeAlpha_ = 0;
    }

private:
    std::int32_t openEffect_ = 0, closeEffect_ = 0;
    UINT_PTR fadeTimerId_ = 0;
    std::int32_t fadeAlpha_ = 0;
    EffectPacer* pacer_ = nullptr;
};

} // namespace ks
