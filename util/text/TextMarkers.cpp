/*
 * Cuts texts at markers with the GBK searches and converts the 1-based positions that callers give
 * into the 0-based offsets those searches take.
 */
#include "util/text/TextMarkers.h"

#include "util/text/GbkText.h"

namespace ks {

namespace {

std::size_t StartOffset(int startPos)
{
    // Position 5 gives offset 4; positions 1, 0 and below all start at offset 0.
    return startPos > 1 ? static_cast<std::size_t>(startPos - 1) : 0;
}

} // namespace

std::string ExpandQuoteMarker(std::string_view text)
{
    return ReplaceAll(text, "#引号", "\"");
}

std::string TextBetween(std::string_view text, std::string_view startMarker, std::string_view endMarker,
                        int startPos, bool ignoreCase)
{
    const std::string start = ExpandQuoteMarker(startMarker);
    const std::string end = ExpandQuoteMarker(endMarker);
    const std::size_t at = FindInText(text, start, StartOffset(startPos), ignoreCase);
    if (at == kNoPosition) return std::string();
    const std::size_t begin = at + start.size();
    // The end marker is searched from just behind the start marker, so the two never overlap, and
    // an empty end marker gives an empty result.
    const std::size_t stop = FindInText(text, end, begin, ignoreCase);
    if (stop == kNoPosition) return std::string();
    return std::string(text.substr(begin, stop - begin));
}

std::string TextBefore(std::string_view text, std::string_view marker, int startPos, bool ignoreCase)
{
    const std::size_t at = FindInText(text, marker, StartOffset(startPos), ignoreCase);
    return at == kNoPosition ? std::string() : std::string(text.substr(0, at));
}

std::string TextAfterLast(std::string_view text, std::string_view marker, int endPos, bool ignoreCase)
{
    // endPos serves directly as the exclusive 0-based end. In "a:b:c" with ":" and endPos 3, the
    // colon at offset 3 would end past it, so the colon at 1 is found and "b:c" is returned, which
    // runs to the text's end and not to endPos.
    const std::size_t end = endPos > 0 ? static_cast<std::size_t>(endPos) : text.size();
    const std::size_t at = FindLastInText(text, marker, end, ignoreCase);
    return at == kNoPosition ? std::string() : std::string(text.substr(at + marker.size()));
}

std::string TextBeforeColon(std::string_view text)
{
    const std::size_t at = FindInText(text, ":");
    return at == kNoPosition ? std::string() : TrimSpaces(text.substr(0, at));
}

std::string TextAfterColon(std::string_view text)
{
    const std::size_t at = FindInText(text, ":");
    return at == kNoPosition ? std::string() : TrimSpaces(text.substr(at + 1));
}

} // namespace ks
