/*
 * Finds the archive among the running executable's raw-data resources and returns a view of its
 * bytes, empty when the resource is missing or cannot be loaded.
 */
#include "app/CarriedArchive.h"

#include "app/res/resource.h"

#include <windows.h>

namespace app {

ByteView CarriedArchive()
{
    HMODULE module = GetModuleHandleA(nullptr);
    HRSRC res = FindResourceA(module, MAKEINTRESOURCEA(IDR_CARRIED_ARCHIVE), MAKEINTRESOURCEA(10) /* RT_RCDATA */);
    if (!res) return {};
    HGLOBAL mem = LoadResource(module, res);
    if (!mem) return {};
    // The view points into the loaded module image and is never freed by the caller.
    return {static_cast<const std::uint8_t*>(LockResource(mem)), SizeofResource(module, res)};
}

} // namespace app
