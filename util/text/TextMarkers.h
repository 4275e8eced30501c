// Cutting a text at markers. Positions given here are 1-based byte positions; searches step over
// double-byte characters and ignore the case of ASCII letters only when asked to.
#pragma once
#include <string>
#include <string_view>

namespace ks {

// The marker written "#引号" in a marker or pattern stands for one double quote.
std::string ExpandQuoteMarker(std::string_view text);

// The text between the first start marker at or after startPos and the next end marker behind it;
// "" when either marker is missing. Both markers may carry the quote marker.
std::string TextBetween(std::string_view text, std::string_view startMarker, std::string_view endMarker,
                        int startPos = 1, bool ignoreCase = false);
// The text before the first marker at or after startPos (values below 1 count as 1); "" when missing.
std::string TextBefore(std::string_view text, std::string_view marker, int startPos = 1, bool ignoreCase = false);
// The text behind the last marker that ends at or before endPos (0: the text's end); "" when missing.
std::string TextAfterLast(std::string_view text, std::string_view marker, int endPos = 0, bool ignoreCase = false);
// The part before or after the first ":", spaces trimmed; "" without a ":".
std::string TextBeforeColon(std::string_view text);
std::string TextAfterColon(std::string_view text);

} // namespace ks
