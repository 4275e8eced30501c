// Header blocks: lines separated by CR LF, each a name, a colon, a space and the value.
#pragma once
#include <string>
#include <string_view>

namespace ks {

// The value of the first line whose name is name (ASCII case ignored, as HTTP does), spaces
// trimmed; "" when no line has that name.
std::string HeaderValue(std::string_view block, std::string_view name);

// The block with the usual capitalisation of its names: the first letter of the name and of each
// "-"-separated part upper-cased, the rest as it came (content-TYPE: Content-TYPE). Lines without
// ":" are dropped; no CR LF follows the last line.
std::string CapitalizeHeaderNames(std::string_view block);

// The text with its first byte upper-cased when that is an ASCII letter.
std::string CapitalizeFirst(std::string_view text);

} // namespace ks
