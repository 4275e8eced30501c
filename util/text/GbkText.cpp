#include "util/text/GbkText.h"

namespace ks {

namespace {

constexpr char FoldAscii(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string MapAscii(std::string_view text, bool upper)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); i += GbkCharLength(out, i)) {
        char& c = out[i];
        if (upper && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        if (!upper && c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

} // namespace

std::size_t GbkCharLength(std::string_view text, std::size_t i)
{
    return (i + 1 < text.size() && IsGbkLeadByte(text[i])) ? 2 : 1;
}

bool TextAt(std::string_view text, std::size_t at, std::string_view what, bool ignoreCase)
{
    if (at > text.size() || text.size() - at < what.size()) return false;
    if (!ignoreCase) return text.compare(at, what.size(), what) == 0;
    // Both sides are read character by character: the second byte of a double-byte character is
    // compared exactly even where it falls in the range of the ASCII letters.
    for (std::size_t j = 0; j < what.size();) {
        if (GbkCharLength(what, j) == 2) {
            if (text[at + j] != what[j] || text[at + j + 1] != what[j + 1]) return false;
            j += 2;
        } else {
            if (FoldAscii(text[at + j]) != FoldAscii(what[j])) return false;
            ++j;
        }
    }
    return true;
}

namespace {

// FindInText with the walk over the characters started at boundary, an offset known to start a
// character (0, or a position found before) at or before from. Where a character starts is known
// only by walking from one such offset, so a search that resumes after its previous match starts
// the walk there instead of at byte 0.
std::size_t FindFromBoundary(std::string_view text, std::string_view what, std::size_t boundary, std::size_t from,
                             bool ignoreCase)
{
    for (std::size_t i = boundary; i <= text.size(); i += GbkCharLength(text, i)) {
        if (i >= from && TextAt(text, i, what, ignoreCase)) return i;
        if (i == text.size()) break;
    }
    return kNoPosition;
}

} // namespace

std::size_t FindInText(std::string_view text, std::string_view what, std::size_t from, bool ignoreCase)
{
    return FindFromBoundary(text, what, 0, from, ignoreCase);
}

std::size_t FindLastInText(std::string_view text, std::string_view what, std::size_t end, bool ignoreCase)
{
    if (end > text.size()) end = text.size();
    std::size_t found = kNoPosition;
    for (std::size_t i = 0; i + what.size() <= end; i += GbkCharLength(text, i)) {
        if (TextAt(text, i, what, ignoreCase)) found = i;
        if (i == text.size()) break;
    }
    return found;
}

std::string ReplaceAll(std::string_view text, std::string_view what, std::string_view with, bool ignoreCase,
                        std::size_t from, int count)
{
    if (what.empty()) return std::string(text);
    std::string out;
    std::size_t copied = 0;
    std::size_t at = FindInText(text, what, from, ignoreCase);
    for (int done = 0; at != kNoPosition && (count < 0 || done < count); ++done) {
        out.append(text.substr(copied, at - copied)).append(with);
        copied = at + what.size();
        at = FindFromBoundary(text, what, at, copied, ignoreCase);
    }
    out.append(text.substr(copied));
    return out;
}

std::vector<std::string> SplitAt(std::string_view text, std::string_view sep)
{
    std::vector<std::string> parts;
    if (text.empty()) return parts;
    if (sep.empty()) {
        parts.emplace_back(text);
        return parts;
    }
    std::size_t start = 0;
    std::size_t boundary = 0;
    for (;;) {
        const std::size_t at = FindFromBoundary(text, sep, boundary, start, false);
        if (at == kNoPosition) break;
        boundary = at;
        parts.emplace_back(text.substr(start, at - start));
        start = at + sep.size();
    }
    parts.emplace_back(text.substr(start));
    return parts;
}

std::string JoinTexts(const std::vector<std::string>& parts, std::string_view sep)
{
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) out.append(sep);
        out.append(parts[i]);
    }
    return out;
}

std::string TrimSpaces(std::string_view text)
{
    std::size_t b = 0, e = text.size();
    for (;;) {
        if (b < e && text[b] == ' ') ++b;
        else if (b + 1 < e && text[b] == '\xA1' && text[b + 1] == '\xA1') b += 2;
        else break;
    }
    for (;;) {
        if (e > b && text[e - 1] == ' ') --e;
        else if (e >= b + 2 && text[e - 1] == '\xA1' && text[e - 2] == '\xA1') e -= 2;
        else break;
    }
    return std::string(text.substr(b, e - b));
}

std::string LowerAscii(std::string_view text) { return MapAscii(text, false); }
std::string UpperAscii(std::string_view text) { return MapAscii(text, true); }

} // namespace ks
