// How a skinned window hangs on another window: the host it is attached to (moved with it, at
// an entry of the host's attachment list) or bound into (a hosted child or popup drawn into its
// root owner).
#pragma once
#include <windows.h>
#include <cstdint>

namespace ks {

class WindowHosting {
public:
    // The host: the owner of an attached window, the window a bound one is drawn into.
    HWND Host() const { return host_; }
    void SetHost(HWND host) { host_ = host; }
    // Attached: moves with the host, at the 1-based entry AttachIndex() of its attachment list.
    bool AttachedToHost() const { return attached_; }
    void SetAttachedToHost(bool attached) { attached_ = attached; }
    std::int32_t AttachIndex() const { return attachIndex_; }
    void SetAttachIndex(std::int32_t index) { attachIndex_ = index; }
    // Bound into the host; a popup made a child of it for that.
    bool Hosted() const { return hosted_; }
    void SetHosted(bool hosted) { hosted_ = hosted; }
    bool BoundAsPopup() const { return boundAsPopup_; }
    void SetBoundAsPopup(bool popup) { boundAsPopup_ = popup; }

    void Forget() { *this = WindowHosting{}; }

private:
    HWND host_ = nullptr;
    bool attached_ = false;
    std::int32_t attachIndex_ = 0;
    bool hosted_ = false;
    bool boundAsPopup_ = false;
};

} // namespace ks
