// Several replacements in one text.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ks {

struct TextReplacement {
    std::string_view search;
    std::string_view replacement;
};

// The pairs applied in order, each to the result of the one before: every occurrence of the search
// text at or after the 1-based startPos (0 counts as 1; at most count of them when count >= 0)
// becomes the replacement. A pair with an empty search text changes nothing. Without caseSensitive
// ASCII letters match regardless of case.
std::string ReplaceMany(std::string_view text, const std::vector<TextReplacement>& pairs, bool caseSensitive,
                        int count = -1, int startPos = 1);

// The text without a CR LF at its start and its end (both removed from text itself), and then
// without the CRs that begin a line and the LFs that end one, so that empty lines disappear and
// other line breaks stay.
std::string TrimLineBreaks(std::string& text);

} // namespace ks
