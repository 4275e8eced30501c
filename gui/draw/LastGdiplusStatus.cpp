#include "gui/draw/LastGdiplusStatus.h"

#include <windows.h>
#include <gdiplus.h>

#include <atomic>
#include <mutex>

namespace ks {

std::int32_t LastGdiplusStatus = 0;

namespace {

// Version 1, no debug callback, GDI+'s background thread and external codecs not suppressed.
std::uintptr_t StartGdiplus()
{
    Gdiplus::GdiplusStartupInput input;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartup(&token, &input, nullptr);
    return token;
}

struct StartupState {
    std::mutex lock;  // one start-up at a time
    std::atomic<std::uintptr_t> token{0};
    GdiplusStartupCall call = nullptr;
};

StartupState& State()
{
    static auto* state = new StartupState();  // never destroyed: global components are built and freed around it
    return *state;
}

} // namespace

bool EnsureGdiplusStarted()
{
    StartupState& s = State();
    if (s.token.load(std::memory_order_acquire) != 0) return true;
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.token.load(std::memory_order_relaxed) != 0) return true;
    const std::uintptr_t token = s.call ? s.call() : StartGdiplus();
    s.token.store(token, std::memory_order_release);
    return token != 0;
}

std::uintptr_t GdiplusToken()
{
    return State().token.load(std::memory_order_acquire);
}

GdiplusStartupState ReplaceGdiplusStartup(GdiplusStartupState state)
{
    StartupState& s = State();
    std::lock_guard<std::mutex> guard(s.lock);
    const GdiplusStartupState before{s.call, s.token.load(std::memory_order_relaxed)};
    s.call = state.call;
    s.token.store(state.token, std::memory_order_release);
    return before;
}

} // namespace ks
