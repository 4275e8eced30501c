/*
 * Applies plain replacements in sequence and trims line breaks with a regular expression.
 */
#include "util/text/TextReplace.h"

#include "util/text/GbkText.h"
#include "util/text/RegexMatcher.h"

namespace ks {

std::string ReplaceMany(std::string_view text, const std::vector<TextReplacement>& pairs, bool caseSensitive,
                        int count, int startPos)
{
    const std::size_t from = startPos > 1 ? static_cast<std::size_t>(startPos - 1) : 0;
    std::string out(text);
    // The same start offset and count hold for every pair, and later pairs also see text that
    // earlier pairs inserted.
    for (const TextReplacement& pair : pairs)
        out = ReplaceAll(out, pair.search, pair.replacement, !caseSensitive, from, count);
    return out;
}

std::string TrimLineBreaks(std::string& text)
{
    if (text.starts_with("\r\n")) text.erase(0, 2);
    if (text.ends_with("\r\n")) text.erase(text.size() - 2);
    RegexMatcher matcher;
    // When the run fails, the text is returned with only its outer CR LF pairs removed.
    if (!matcher.RegexMatcherExecute("(?:^\\r|\\n$)", text)) return text;
    return matcher.RegexMatcherReplace("");
}

} // namespace ks
