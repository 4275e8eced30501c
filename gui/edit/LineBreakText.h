// Texts taken apart at their CR LF line breaks. The parts come in order; an empty part before a
// leading break or between two adjacent breaks counts, but a break at the very end of a text
// starts no further part.
#pragma once
#include <string>
#include <string_view>

namespace ks {

// The number of parts minus 1; 0 for a text without CR LF ("a\r\nb" gives 1, "a\r\n" gives 0).
int CountLineBreaks(std::string_view text);

// The last part ("a\r\nb" gives "b", "a\r\n" gives "a"); the text itself without CR LF.
std::string LastLineOfText(std::string_view text);

} // namespace ks
