/*
 * Parses GUID texts after converting them from ANSI to UTF-16, and gives GUID_NULL when the system
 * parser rejects them.
 */
#include "util/com/ComGuid.h"

#include <objbase.h>

#include "util/WideText.h"

namespace ks {

GUID ClsidFromText(const std::string& text)
{
    std::wstring wide = AnsiToWide(text);
    CLSID id{};
    if (FAILED(CLSIDFromString(wide.data(), &id))) return GUID_NULL;
    return id;
}

GUID IidFromText(const std::string& text)
{
    std::wstring wide = AnsiToWide(text);
    IID id{};
    if (FAILED(IIDFromString(wide.data(), &id))) return GUID_NULL;
    return id;
}

} // namespace ks
