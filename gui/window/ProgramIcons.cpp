/*
 * Loads the program's small and large icons from an icon group resource by picking the
 * best-fitting entry for each size and building that icon from its raw RT_ICON bits.
 */
#include "gui/window/ProgramIcons.h"

namespace ks {

namespace {

// The icon of the group's entry closest to size, made at its own size; 0 when missing.
HICON IconFromGroup(HMODULE module, const BYTE* group, int size)
{
    // TRUE asks for an icon rather than a cursor; the answer is the id of the group's entry
    // nearest size x size, or 0 when none fits.
    const int id = LookupIconIdFromDirectoryEx(const_cast<PBYTE>(group), TRUE, size, size, 0);
    if (id == 0) return nullptr;
    HRSRC resource = FindResourceA(module, MAKEINTRESOURCEA(id), MAKEINTRESOURCEA(3));  // RT_ICON
    if (!resource) return nullptr;
    HGLOBAL loaded = LoadResource(module, resource);
    auto* bits = static_cast<PBYTE>(LockResource(loaded));
    if (!bits) return nullptr;
    return CreateIconFromResourceEx(bits, SizeofResource(module, resource), TRUE, 0x30000, 0, 0, 0);
}

} // namespace

void ProgramIcons::Load(HMODULE module)
{
    // Releases first, so a reload never leaks the icons held before, and any early return below
    // leaves both icons null.
    Release();
    if (!module) module = GetModuleHandleA(nullptr);
    HRSRC group = FindResourceA(module, MAKEINTRESOURCEA(129), MAKEINTRESOURCEA(14));  // RT_GROUP_ICON
    if (!group) group = FindResourceA(module, "DEFAULT_ICON", MAKEINTRESOURCEA(14));
    if (!group) return;
    const auto* bits = static_cast<const BYTE*>(LockResource(LoadResource(module, group)));
    if (!bits) return;
    small_ = IconFromGroup(module, bits, 16);
    big_ = IconFromGroup(module, bits, 32);
}

void ProgramIcons::Release()
{
    if (small_) DestroyIcon(small_);
    if (big_) DestroyIcon(big_);
    small_ = big_ = nullptr;
}

} // namespace ks
