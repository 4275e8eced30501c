/*
 * Initialises and releases the library's shared resources, all held in one function-local
 * LibraryState. InitSkinLibrary starts GDI+, installs the draw-layer links, loads the icon and
 * cursors, copies the carried PNGs into owned byte vectors, cuts two of them into frame lists,
 * registers the shadow class and sets the default font. ReleaseSkinLibrary empties the images,
 * frame lists, message list and font. The accessors return references into that same state, so
 * they show whatever the last initialisation or release left.
 */
#include "gui/foundation/SkinLibrary.h"

#include "gui/draw/ImageFrameList.h"
#include "gui/draw/LastGdiplusStatus.h"
#include "gui/foundation/DrawLayerLinks.h"
#include "gui/foundation/FontRecord.h"
#include "gui/foundation/ShadowWindow.h"
#include "gui/foundation/SkinImages.h"

namespace ks {

namespace {

struct LibraryState {
    std::vector<std::uint32_t> forwardedMessages;
    HICON smallIcon = nullptr;
    HCURSOR handCursor = nullptr;
    HCURSOR sizeWeCursor = nullptr;
    std::array<std::vector<std::uint8_t>, kSkinImageCount> images;
    ImageFrameList checkBoxFrames;
    ImageFrameList smallStripFrames;
    // Starts as the fixed class name and becomes the name that registration actually produced.
    std::string shadowClassName = kShadowWindowClass;
};

LibraryState& State()
{
    // Built on first use, so the accessors work before InitSkinLibrary and return null handles and
    // empty images until then.
    static LibraryState state;
    return state;
}

// True when the class is registered in the module with this procedure already.
bool IsOwnClass(const std::string& name, WNDPROC procedure)
{
    WNDCLASSEXA info{};
    info.cbSize = sizeof info;
    // A class of that name with a different procedure gives false, which sends the caller to
    // register a second name.
    return GetClassInfoExA(GetModuleHandleA(nullptr), name.c_str(), &info) && info.lpfnWndProc == procedure;
}

} // namespace

HICON LoadLibrarySmallIcon(HMODULE module)
{
    // Shared: every load of the same resource gives the same handle, which the system frees,
    // so neither a second start-up nor the classes registered with the first icon leave one behind.
    HANDLE icon = LoadImageA(module, MAKEINTRESOURCEA(129), IMAGE_ICON, 16, 16, LR_SHARED);
    if (!icon) icon = LoadImageA(module, "DEFAULT_ICON", IMAGE_ICON, 16, 16, LR_SHARED);
    return static_cast<HICON>(icon);
}

bool RegisterSkinWindowClass(const std::string& name, WNDPROC procedure, std::string* registeredName)
{
    WNDCLASSEXA wc{};
    wc.cbSize = sizeof wc;  // 48
    wc.style = CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS;
    wc.lpfnWndProc = procedure;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.hIcon = State().smallIcon;
    wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
    // Adding 1 to COLOR_BTNFACE is the standard way to give a system colour as a class brush.
    wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_BTNFACE + 1));
    wc.lpszMenuName = "";
    wc.lpszClassName = name.c_str();
    // The given name is stored before the attempt, so it remains when both registrations fail.
    if (registeredName) *registeredName = name;
    if (RegisterClassExA(&wc)) return true;

    // The fallback appends the procedure's address in decimal, so each procedure gets its own
    // name.
    const std::string second = name + std::to_string(reinterpret_cast<std::uintptr_t>(procedure));
    wc.lpszClassName = second.c_str();
    if (!RegisterClassExA(&wc)) return false;
    if (registeredName) *registeredName = second;
    return true;
}

const std::string& ShadowWindowClassName()
{
    return State().shadowClassName;
}

int InitSkinLibrary()
{
    LibraryState& s = State();
    EnsureGdiplusStarted();
    InstallDrawLayerLinks();
    s.forwardedMessages.clear();
    s.smallIcon = LoadLibrarySmallIcon(GetModuleHandleA(nullptr));
    s.handCursor = LoadCursorA(nullptr, IDC_HAND);
    s.sizeWeCursor = LoadCursorA(nullptr, IDC_SIZEWE);

    // Each image is copied into owned storage and replaces any earlier copy, so the bytes can be
    // changed without touching the carried data.
    for (int n = 1; n <= kSkinImageCount; ++n) {
        const CarriedImage* carried = CarriedSkinImage(n);
        std::vector<std::uint8_t> copy(carried->data, carried->data + carried->size);
        s.images[static_cast<size_t>(n - 1)] = std::move(copy);
    }

    // Index 5 holds skin image 6 and index 6 holds image 7; only the second is given its key
    // colour here.
    s.checkBoxFrames.LoadStrip(s.images[5]);
    s.smallStripFrames.LoadStrip(s.images[6], 0x7F007F);

    // Shadow windows are created under the name that was registered. A class of ours that an
    // earlier start-up registered is kept rather than registered once more under another name.
    if (!IsOwnClass(s.shadowClassName, &ShadowWindowProc)) {
        // On success the registered name, possibly the fallback, becomes the shadow class name; on
        // failure the earlier name stays.
        std::string registered;
        if (RegisterSkinWindowClass(kShadowWindowClass, &ShadowWindowProc, &registered))
            s.shadowClassName = registered;
    }

    DefaultFont() = MakeFontSpec("宋体", 0x000000, 0xFFFFFF, 12, 0, 0, 4);
    return 0;
}

void ReleaseSkinLibrary()
{
    LibraryState& s = State();
    // Swapping with an empty vector frees each image's storage, not just its contents.
    for (auto& image : s.images) std::vector<std::uint8_t>().swap(image);
    s.checkBoxFrames.Clear();
    s.smallStripFrames.Clear();
    s.forwardedMessages.clear();
    DefaultFont() = FontSpec();
}

std::vector<std::uint32_t>& ForwardedMessages() { return State().forwardedMessages; }

// Example: WM_SIZE, and code 1160 (inside 1150..1188), give false; WM_PAINT lies outside every
// block and gives true.
bool IsForwardableMessage(std::uint32_t message)
{
    switch (message) {
    case WM_MOVE:
    case WM_SIZE:
    case WM_SHOWWINDOW:
    case WM_DESTROY:
        return false;
    default:
        break;
    }
    // the blocks of the library's window commands and control codes (CommandCodes.h)
    struct Block {
        std::uint32_t first, last;
    };
    static constexpr Block kLibraryCodes[] = {{1150, 1188}, {1285, 1285}, {2977, 2977}, {7792, 7792},
                                              {9750, 9975}, {97520, 97606}, {99750, 99750}};
    for (const Block& block : kLibraryCodes)
        if (message >= block.first && message <= block.last) return false;
    return true;
}
HICON LibrarySmallIcon() { return State().smallIcon; }
HCURSOR HandCursor() { return State().handCursor; }
HCURSOR SizeWeCursor() { return State().sizeWeCursor; }
std::array<std::vector<std::uint8_t>, 20>& SkinImages() { return State().images; }

const std::vector<std::uint8_t>& SkinImage(int number)
{
    static const std::vector<std::uint8_t> empty;
    // Number n maps to index n - 1; outside 1..20 a shared static empty vector is returned.
    if (number < 1 || number > kSkinImageCount) return empty;
    return State().images[static_cast<size_t>(number - 1)];
}

ImageFrameList& CheckBoxFrames() { return State().checkBoxFrames; }
ImageFrameList& SmallStripFrames() { return State().smallStripFrames; }

} // namespace ks
