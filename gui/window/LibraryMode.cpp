/*
 * Keeps the library-wide callback and mode in atomics, so any thread may set or read them; each
 * setter swaps in the new value and returns the old one.
 */
#include "gui/window/LibraryMode.h"

#include <atomic>

namespace ks {

namespace {

std::atomic<GlobalWindowCallbackProc> callbackRoutine{nullptr};
std::atomic<bool> dllMode{false};

} // namespace

GlobalWindowCallbackProc SetGlobalWindowCallback(GlobalWindowCallbackProc callback)
{
    return callbackRoutine.exchange(callback);
}

GlobalWindowCallbackProc GlobalWindowCallback() { return callbackRoutine.load(); }

bool AttachedWindowChangeAllowed(HWND attached, AttachedWindowChange change)
{
    // Loaded once, so the same routine is both tested for null and called even if another thread
    // replaces it meanwhile.
    const GlobalWindowCallbackProc callback = callbackRoutine.load();
    return !callback || callback(attached, static_cast<std::int32_t>(change)) == 0;
}

bool SetDllMode(bool on) { return dllMode.exchange(on); }

bool DllMode() { return dllMode.load(); }

std::string LibraryWindowClassName(const std::string& name) { return DllMode() ? "DLL_" + name : name; }

} // namespace ks
