// Percent-encoding of URL texts.
#pragma once
#include <string>
#include <string_view>

namespace ks {

// Every byte as "%" and two upper-case hexadecimal digits; with keepUnreserved the bytes "-", ".",
// "0"-"9", "A"-"Z" and "a"-"z" stay as they are. The bytes are the text's own (code page 936), or
// its UTF-8 bytes with utf8. A space becomes %20, never "+".
std::string UrlEncode(std::string_view text, bool keepUnreserved = false, bool utf8 = false);

// "%" and two hexadecimal digits (either case) become that byte; everything else, "+" and a "%"
// without two digits behind it included, stays; %00 gives a zero byte. With utf8 the decoded bytes are read as UTF-8 and
// the result is code page 936.
std::string UrlDecode(std::string_view text, bool utf8 = false);

} // namespace ks
