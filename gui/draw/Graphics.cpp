/*
 * Wraps one GDI+ graphics object made on a window's DC, on a caller's DC or on an image, and ties
 * it to a draw hook found through one registry pointer shared by every instance. Each creation
 * first runs Release, then makes the GDI+ object and attaches it, and only then records the hook
 * target, because attaching clears it. Release gives the hook a last call before it deletes the
 * GDI+ object, and it gives back any window DC this object fetched. HasDrawHook and CallDrawHook
 * find the hook in one of two ways: in the registry by window index and element, or, in direct
 * mode, in the element value itself.
 */
#include "gui/draw/GraphicsPrimitive.h"

#include <utility>

#include "gui/draw/Callbacks.h"

namespace ks {

using namespace Gdiplus::DllExports;

const char* const PaintDoneText = "绘画完毕";

namespace {

// None until the window layer installs the registry at library start-up.
const DrawHookRegistry* g_registry = nullptr;

// A null window or a missing registry gives 0, which fails every index check below, since registry
// indexes start at 1.
int WindowIndexOf(HWND window) { return window && g_registry ? g_registry->WindowIndex(window) : 0; }

} // namespace

const DrawHookRegistry* SetDrawHookRegistry(const DrawHookRegistry* registry)
{
    const DrawHookRegistry* previous = g_registry;
    g_registry = registry;
    return previous;
}

const DrawHookRegistry* GetDrawHookRegistry() { return g_registry; }

int GetSkinElementState(HWND window, int element)
{
    if (!g_registry) return 0;
    const int w = WindowIndexOf(window);
    // An unregistered window gets index 0 and fails here. The element must be a control, from 1 to
    // ControlCount, so element 0 (the window's own record) also yields 0.
    if (w < 1 || w > g_registry->WindowCount()) return 0;
    if (element < 1 || element > g_registry->ControlCount(w)) return 0;
    return g_registry->StateCode(w, element);
}

// Only exactly 1 selects the whole-window DC; any other value gets the client-area DC.
HDC GetWindowOrClientDc(HWND window, int wholeWindow) { return wholeWindow == 1 ? GetWindowDC(window) : GetDC(window); }

int ReleaseDcChecked(HWND window, HDC dc) { return ReleaseDC(window, dc) != 0 ? 1 : 0; }

// ---------------------------------------------------------------- object

Graphics::~Graphics() { Release(); }

void Graphics::TakeFrom(Graphics& other) noexcept
{
    // Exchanging leaves the source empty, so the source's destructor finds no owned handle or DC
    // and its Release gives nothing back.
    handle_ = std::exchange(other.handle_, nullptr);
    hookDc_ = std::exchange(other.hookDc_, nullptr);
    hookWindow_ = std::exchange(other.hookWindow_, nullptr);
    hookWindowIndex_ = std::exchange(other.hookWindowIndex_, 0);
    hookElement_ = std::exchange(other.hookElement_, 0);
    hookDirect_ = std::exchange(other.hookDirect_, 0);
    drawHandle_ = std::exchange(other.drawHandle_, nullptr);
    ownedHandle_ = std::exchange(other.ownedHandle_, nullptr);
    givenDc_ = std::exchange(other.givenDc_, nullptr);
    textDc_ = std::exchange(other.textDc_, GraphicsDc());
    window_ = std::exchange(other.window_, nullptr);
    ownDc_ = std::exchange(other.ownDc_, nullptr);
    device_ = std::exchange(other.device_, nullptr);
}

void Graphics::AttachHandle(GpGraphics* handle)
{
    handle_ = handle;
    // SetDrawHandle also makes the handle the owned one, which Release will delete, and forgets
    // the text DC. SetHookTarget with no arguments clears the hook target.
    SetDrawHandle(handle);
    SetHookTarget();
}

void Graphics::SetDrawHandle(GpGraphics* handle)
{
    drawHandle_ = handle;
    textDc_ = GraphicsDc();  // a graphics from elsewhere: what it draws on is not known here
    SetOwnedHandle(handle);
}

void* Graphics::Alloc(std::size_t size) { return GdipAlloc(size); }
void Graphics::Free(void* address) { GdipFree(address); }

void Graphics::SetHookTarget(HDC hookDc, HWND hookWindow, int windowIndex, std::int32_t element, int direct)
{
    // With no GDI+ object, any target given is dropped; this is how AttachHandle(nullptr) in
    // Release clears the target.
    if (!handle_) {
        hookDc_ = nullptr;
        hookWindow_ = nullptr;
        hookWindowIndex_ = 0;
        hookElement_ = 0;
        hookDirect_ = 0;
        return;
    }
    hookDc_ = hookDc;
    hookWindow_ = hookWindow;
    hookWindowIndex_ = windowIndex;
    hookElement_ = element;
    hookDirect_ = direct;
}

void Graphics::MakeOnDc(HDC dc, HANDLE device)
{
    // Read before GDI+ makes the graphics, so the record matches what GDI+ took from the DC.
    const GraphicsDc made(dc);  // what GDI+ takes of the DC now
    GpGraphics* g = nullptr;
    LastGdiplusStatus = device ? GdipCreateFromHDC2(dc, device, &g) : GdipCreateFromHDC(dc, &g);
    ownedHandle_ = g;
    AttachHandle(ownedHandle_);
    // Set after AttachHandle, which resets textDc_ to unknown.
    textDc_ = made;
}

int Graphics::CreateFromWindow(HWND window, int wholeWindow, HANDLE device, std::int32_t element)
{
    Release();
    ownDc_ = GetWindowOrClientDc(window, wholeWindow);
    MakeOnDc(ownDc_, device);
    window_ = window;
    device_ = device;
    // Set after MakeOnDc, because attaching clears the hook target.
    if (window) SetHookTarget(ownDc_, window, WindowIndexOf(window), element, 0);
    return Ok();
}

int Graphics::CreateFromHdc(HDC dc, HANDLE device, std::int32_t element, HWND window, int direct)
{
    Release();  // the former GDI+ object, and a window DC against the window it came from
    MakeOnDc(dc, device);
    window_ = window;
    if (window) SetHookTarget(dc, window, WindowIndexOf(window), element, direct);
    // The caller's DC never becomes ownDc_, so Release does not hand it back to the window.
    givenDc_ = dc;
    return Ok();
}

int Graphics::CreateFromImage(GpImage* image)
{
    Release();
    GpGraphics* g = nullptr;
    LastGdiplusStatus = GdipGetImageGraphicsContext(image, &g);
    ownedHandle_ = g;
    AttachHandle(ownedHandle_);
    textDc_ = GraphicsDc::OfImage();
    return Ok();
}

int Graphics::Release()
{
    bool deleted = false;
    if (ownedHandle_) {
        const void* hook = nullptr;
        // The hook's last call comes while handle_ and the hook fields are still set, before
        // AttachHandle below clears them.
        if (window_ && hookElement_ != 0 && HasDrawHook(hookWindowIndex_, hookElement_, &hook) && hook) {
            const DrawHookReleaseValues values{Ref(window_), hookElement_, Ref(handle_), Ref(hookDc_), 0, 0, 0, 0, 0,
                                               0, 0, 0, 0, Ref(PaintDoneText), 0, 0, 0};
            CallDrawHookRelease(reinterpret_cast<DrawHookProc>(hook), values);
        }
        LastGdiplusStatus = GdipDeleteGraphics(ownedHandle_);
        AttachHandle(nullptr);
        deleted = true;
    }
    if (ownDc_) {
        ReleaseDcChecked(window_, ownDc_);
        ownDc_ = nullptr;
    }
    textDc_ = GraphicsDc();  // nothing of this creation's DC is left for the text path
    // Releasing an object that held no GDI+ object returns 0, as does a failed GdipDeleteGraphics.
    return deleted && LastGdiplusStatus == 0 ? 1 : 0;
}

int Graphics::HasDrawHook(int w, std::int32_t e, const void** hook) const
{
    if (w < 1 || !g_registry || w > g_registry->WindowCount()) return 0;
    // In direct mode the element value is the routine's address itself, and element 0 means no
    // hook. The registry is read only for the window-index check above.
    if (hookDirect_ == 1) {
        if (e == 0) {
            if (hook) *hook = nullptr;
            return 0;
        }
        if (hook) *hook = reinterpret_cast<const void*>(static_cast<std::intptr_t>(e));
        return 1;
    }
    // Out-of-range elements fall back to the window's own record: with 3 controls, e = 5 and e = 0
    // both read element 0's hook.
    const int element = (e < 1 || e > g_registry->ControlCount(w)) ? 0 : e;
    const void* routine = g_registry->Hook(w, element);
    // Only mode exactly 1 counts here, while CallDrawHook accepts any non-zero mode.
    if (!routine || g_registry->HookMode(w, element) != 1) return 0;
    if (hook) *hook = routine;
    return 1;
}

int Graphics::CallDrawHook(HWND hookWindow, int w, std::int32_t e, HDC hookDc, std::int32_t v5, std::int32_t v6,
                           std::int32_t v7, std::int32_t v8, std::int32_t v9, DrawCommand command) const
{
    if (w < 1 || !g_registry || w > g_registry->WindowCount()) return 0;
    const void* routine = nullptr;
    const DrawContext* context = nullptr;
    std::int32_t state = 0;
    if (hookDirect_ == 1) {
        if (e == 0) return 0;
        routine = reinterpret_cast<const void*>(static_cast<std::intptr_t>(e));
    } else {
        const bool control = e >= 1 && e <= g_registry->ControlCount(w);
        const int element = control ? e : 0;
        routine = g_registry->Hook(w, element);
        if (!routine || g_registry->HookMode(w, element) == 0) return 0;
        // the window's own context for element 0, the control's for a control; none beyond the controls
        if (e < 1 || control) context = g_registry->Context(w, element);
        state = GetSkinElementState(hookWindow, e);
    }
    // Checked only once a routine is found, so a null DC stops the call in either mode.
    if (!hookDc) return 0;
    DrawHookValues values{Ref(hookWindow), e, Ref(handle_), Ref(hookDc), v5, v6, v7, v8, v9, 0, 0, 0, 0, 0,
                          command, state};
    // Slots 9 to 13 stay 0 in direct mode and for elements past the controls. Slot 13 is the slot
    // Release fills with its closing text.
    if (context) {
        values[9] = context->value1;
        values[10] = context->value2;
        values[11] = context->value3;
        values[12] = context->value4;
        values[13] = Ref(context->names.c_str());
    }
    return ks::CallDrawHook(reinterpret_cast<DrawHookProc>(routine), values) != 0 ? 1 : 0;
}

} // namespace ks
