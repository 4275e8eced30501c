// Class and interface identifiers from their registry-format texts ("{xxxxxxxx-xxxx-...}").
#pragma once
#include <windows.h>

#include <string>

namespace ks {

// The class identifier a text names, read by CLSIDFromString: a "{...}" GUID text, or a
// registered program id. GUID_NULL when the text names none.
GUID ClsidFromText(const std::string& text);
// The interface identifier of a "{...}" GUID text, read by IIDFromString; GUID_NULL when the text
// is not one.
GUID IidFromText(const std::string& text);

} // namespace ks
