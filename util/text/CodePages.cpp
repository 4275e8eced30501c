/*
 * Converts between byte sets and texts by passing through UTF-16. Code-page texts go through
 * CodePageToWide and WideToCodePage, while UTF-16 byte sets are packed and unpacked by hand in
 * little- or big-endian order. Character-set names from web pages are mapped to code pages through
 * the kCharsets table, and DecodeCharsetBytes uses that mapping to turn any known set into GBK.
 */
#include "util/text/CodePages.h"

#include "util/text/GbkText.h"
#include "util/WideText.h"

#include <windows.h>

namespace ks {

namespace {

struct CharsetName {
    std::string_view name;
    unsigned codePage;
};

// Web pages labelled Latin-1 are read as Windows-1252, as browsers do.
constexpr CharsetName kCharsets[] = {
    {"utf-8", 65001},        {"utf8", 65001},         {"unicode-1-1-utf-8", 65001},
    {"gbk", 936},            {"gb2312", 936},          {"gb_2312-80", 936},
    {"cp936", 936},          {"x-gbk", 936},           {"windows-936", 936},
    {"euc-cn", 936},         {"x-euc-cn", 936},        {"gb18030", 54936},
    {"big5", 950},           {"big5-hkscs", 950},      {"cp950", 950},
    {"x-x-big5", 950},       {"shift_jis", 932},       {"shift-jis", 932},
    {"sjis", 932},           {"x-sjis", 932},          {"windows-31j", 932},
    {"cp932", 932},          {"euc-jp", 20932},        {"iso-2022-jp", 50220},
    {"euc-kr", 949},         {"ks_c_5601-1987", 949},  {"cp949", 949},
    {"iso-8859-1", 1252},    {"latin1", 1252},         {"l1", 1252},
    {"iso-8859-2", 28592},   {"iso-8859-3", 28593},    {"iso-8859-4", 28594},
    {"iso-8859-5", 28595},   {"iso-8859-6", 28596},    {"iso-8859-7", 28597},
    {"iso-8859-8", 28598},   {"iso-8859-9", 28599},    {"iso-8859-13", 28603},
    {"iso-8859-15", 28605},  {"windows-1250", 1250},   {"windows-1251", 1251},
    {"windows-1252", 1252},  {"windows-1253", 1253},   {"windows-1254", 1254},
    {"windows-1255", 1255},  {"windows-1256", 1256},   {"windows-1257", 1257},
    {"windows-1258", 1258},  {"us-ascii", 20127},      {"ascii", 20127},
    {"koi8-r", 20866},       {"koi8-u", 21866},        {"utf-7", 65000},
    {"utf-16", 1200},        {"utf-16le", 1200},       {"unicode", 1200},
    {"ucs-2", 1200},         {"utf-16be", 1201},       {"unicodefffe", 1201},
};

// UTF-16 units of little- or big-endian bytes; an odd last byte is ignored.
std::wstring WideOfBytes(std::span<const std::uint8_t> bytes, bool bigEndian)
{
    // The unit count is the byte count halved, which drops an odd last byte; the pair 41 00 read
    // little-endian gives L'A'.
    std::wstring wide(bytes.size() / 2, L'\0');
    for (std::size_t i = 0; i < wide.size(); ++i) {
        const unsigned first = bytes[2 * i], second = bytes[2 * i + 1];
        wide[i] = static_cast<wchar_t>(bigEndian ? (first << 8 | second) : (second << 8 | first));
    }
    return wide;
}

// Cuts at the first zero unit, so a terminator and anything after it are not converted.
std::wstring UpToZero(std::wstring wide)
{
    const std::size_t zero = wide.find(L'\0');
    if (zero != std::wstring::npos) wide.resize(zero);
    return wide;
}

// Writes the low byte of each unit first, so L'A' becomes 41 00; terminator adds one zero unit as
// two zero bytes.
std::vector<std::uint8_t> BytesOfWide(std::wstring_view wide, bool terminator)
{
    std::vector<std::uint8_t> bytes;
    bytes.reserve((wide.size() + 1) * 2);
    for (wchar_t c : wide) {
        bytes.push_back(static_cast<std::uint8_t>(c & 0xFF));
        bytes.push_back(static_cast<std::uint8_t>((c >> 8) & 0xFF));
    }
    if (terminator) bytes.insert(bytes.end(), 2, 0);
    return bytes;
}

} // namespace

// Both conversions go through UTF-16.
std::string GbkToUtf8(std::string_view text)
{
    return WideToCodePage(CodePageToWide(text, kCodePageGbk), kCodePageUtf8);
}

std::string Utf8ToGbk(std::string_view utf8)
{
    return WideToCodePage(CodePageToWide(utf8, kCodePageUtf8), kCodePageGbk);
}

std::vector<std::uint8_t> TextToWideBytes(std::string_view text, unsigned sourceCodePage)
{
    return BytesOfWide(CodePageToWide(text, sourceCodePage), true);
}

std::string WideBytesToText(std::span<const std::uint8_t> wide, unsigned targetCodePage)
{
    return WideToCodePage(UpToZero(WideOfBytes(wide, false)), targetCodePage);
}

std::vector<std::uint8_t> GbkToWideBytes(std::string_view text, bool dropTerminator)
{
    // Unlike TextToWideBytes, an empty text yields no zero unit either.
    if (text.empty()) return {};
    return BytesOfWide(CodePageToWide(text, kCodePageGbk), !dropTerminator);
}

std::string WideBytesToGbk(std::span<const std::uint8_t> wide)
{
    // WC_COMPOSITECHECK asks the system to turn base-plus-accent sequences into precomposed
    // characters before converting.
    return WideToCodePage(UpToZero(WideOfBytes(wide, false)), kCodePageGbk, WC_COMPOSITECHECK);
}

std::string DecodeUnicodeBytes(std::span<const std::uint8_t> bytes)
{
    std::wstring wide = UpToZero(WideOfBytes(bytes, false));
    // A leading little-endian byte-order mark is dropped before conversion.
    if (!wide.empty() && wide[0] == 0xFEFF) wide.erase(0, 1);
    return WideToCodePage(wide, kCodePageGbk);
}

std::optional<unsigned> CodePageOfCharset(std::string_view charset)
{
    // Trims spaces, strips any quotes at either end, then trims again. So a name in quotes with
    // spaces inside them, such as " UTF-8 ", still becomes utf-8 and maps to 65001.
    std::string name = LowerAscii(TrimSpaces(charset));
    while (!name.empty() && (name.front() == '"' || name.front() == '\'')) name.erase(0, 1);
    while (!name.empty() && (name.back() == '"' || name.back() == '\'')) name.pop_back();
    name = TrimSpaces(name);
    // After that cleaning the name must match an entry exactly; "utf-8;" or a name with parameters
    // gives nothing.
    for (const CharsetName& entry : kCharsets)
        if (entry.name == name) return entry.codePage;
    return std::nullopt;
}

std::optional<std::string> DecodeCharsetBytes(std::string_view bytes, std::string_view charset)
{
    const std::optional<unsigned> codePage = CodePageOfCharset(charset);
    if (!codePage) return std::nullopt;
    // GBK bytes are already in the target set, so they are returned unchanged and unchecked.
    if (*codePage == kCodePageGbk) return std::string(bytes);
    const std::span<const std::uint8_t> raw(reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    std::wstring wide;
    // UTF-16 is unpacked by hand because the system's multibyte conversion does not take code
    // pages 1200 and 1201.
    if (*codePage == kCodePageUtf16 || *codePage == kCodePageUtf16Be) {
        wide = WideOfBytes(raw, *codePage == kCodePageUtf16Be);
    } else {
        if (!IsValidCodePage(*codePage)) return std::nullopt;
        wide = CodePageToWide(bytes, *codePage);
        // An empty result from non-empty bytes counts as a failed conversion.
        if (wide.empty() && !bytes.empty()) return std::nullopt;
    }
    if (!wide.empty() && wide[0] == 0xFEFF) wide.erase(0, 1);
    return WideToCodePage(wide, kCodePageGbk);
}

} // namespace ks
