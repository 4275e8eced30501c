/*
 * Opens a file or address by asking the running desktop shell to ShellExecute it, so the shell's
 * own process starts it. OpenThroughDesktopShell checks its input and the COM apartment first.
 * DesktopShellDispatch then walks from the ShellWindows object to the desktop window, its browser,
 * its active view, the view's background object and finally that object's application, an
 * IShellDispatch2. Each interface along the way sits in a Held, which releases it when the
 * function returns, whichever step fails, and any failed step ends the walk with false.
 */
#include "util/com/DesktopShell.h"

#include <windows.h>
#include <exdisp.h>
#include <shldisp.h>
#include <shlguid.h>
#include <shlobj.h>
#include <shobjidl.h>

#include "util/com/ComApartment.h"
#include "util/com/ComObject.h"

namespace ks {

namespace {

// An interface pointer released with its scope.
template <class Interface>
class Held {
public:
    Held() = default;
    ~Held()
    {
        if (p_) p_->Release();
    }
    Held(const Held&) = delete;
    Held& operator=(const Held&) = delete;
    Interface* operator->() const { return p_; }
    Interface* Get() const { return p_; }
    // Out and OutVoid hand out the slot itself, so each holder is filled once while still empty;
    // the destructor releases only the pointer held last.
    Interface** Out() { return &p_; }
    void** OutVoid() { return reinterpret_cast<void**>(&p_); }

private:
    Interface* p_ = nullptr;
};

// The automation object of the desktop window's shell: ShellWindows → the desktop's browser →
// its active view → the view's background object → its application.
bool DesktopShellDispatch(Held<IShellDispatch2>& shell)
{
    Held<IShellWindows> windows;
    if (FAILED(CoCreateInstance(CLSID_ShellWindows, nullptr, CLSCTX_LOCAL_SERVER, IID_IShellWindows, windows.OutVoid())))
        return false;
    Variant location(static_cast<std::int32_t>(CSIDL_DESKTOP));
    Variant root;
    long hwnd = 0;
    Held<IDispatch> desktop;
    // Anything but S_OK counts as no desktop, including S_FALSE, which the call returns when no
    // matching window is registered; a null dispatch is refused too.
    if (windows->FindWindowSW(&location.Get(), &root.Get(), SWC_DESKTOP, &hwnd, SWFO_NEEDDISPATCH, desktop.Out()) != S_OK ||
        !desktop.Get())
        return false;
    Held<IServiceProvider> services;
    if (FAILED(desktop->QueryInterface(IID_IServiceProvider, services.OutVoid()))) return false;
    Held<IShellBrowser> browser;
    if (FAILED(services->QueryService(SID_STopLevelBrowser, IID_IShellBrowser, browser.OutVoid()))) return false;
    Held<IShellView> view;
    if (FAILED(browser->QueryActiveShellView(view.Out())) || !view.Get()) return false;
    Held<IDispatch> background;
    if (FAILED(view->GetItemObject(SVGIO_BACKGROUND, IID_IDispatch, background.OutVoid()))) return false;
    Held<IShellFolderViewDual> folderView;
    if (FAILED(background->QueryInterface(IID_IShellFolderViewDual, folderView.OutVoid()))) return false;
    Held<IDispatch> application;
    if (FAILED(folderView->get_Application(application.Out())) || !application.Get()) return false;
    return SUCCEEDED(application->QueryInterface(IID_IShellDispatch2, shell.OutVoid()));
}

} // namespace

bool OpenThroughDesktopShell(const std::wstring& file)
{
    if (file.empty()) return false;
    const ComApartment apartment;
    if (!apartment.Ready()) return false;
    Held<IShellDispatch2> shell;
    if (!DesktopShellDispatch(shell)) return false;
    // ShellExecute takes the name as a BSTR; the copy made with an explicit length keeps every
    // character of the text, and it is freed after the call whatever the call returns.
    BSTR name = SysAllocStringLen(file.data(), static_cast<UINT>(file.size()));
    if (!name) return false;
    const Variant arguments, directory;
    const Variant verb(std::wstring(L"open"));
    const Variant show(static_cast<std::int32_t>(SW_SHOWNORMAL));
    const HRESULT hr = shell->ShellExecute(name, arguments.Get(), directory.Get(), verb.Get(), show.Get());
    SysFreeString(name);
    return SUCCEEDED(hr);
}

} // namespace ks
