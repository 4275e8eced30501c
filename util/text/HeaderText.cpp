/*
 * Reads and reshapes CR LF header blocks with the GBK searches, so a colon or hyphen is found only
 * where a character starts.
 */
#include "util/text/HeaderText.h"

#include "util/text/GbkText.h"

namespace ks {

std::string HeaderValue(std::string_view block, std::string_view name)
{
    for (const std::string& line : SplitAt(block, "\r\n")) {
        const std::size_t colon = FindInText(line, ":");
        // The name must fill everything before the first colon: in "Content-Type: x" the colon
        // sits at 12, the length of "content-type", so a longer name with the same start is passed
        // over.
        if (colon == kNoPosition || colon != name.size() || !TextAt(line, 0, name, true)) continue;
        return TrimSpaces(std::string_view(line).substr(colon + 1));
    }
    return std::string();
}

std::string CapitalizeFirst(std::string_view text)
{
    std::string out(text);
    if (!out.empty() && out[0] >= 'a' && out[0] <= 'z') out[0] = static_cast<char>(out[0] - 'a' + 'A');
    return out;
}

std::string CapitalizeHeaderNames(std::string_view block)
{
    std::vector<std::string> lines;
    for (const std::string& line : SplitAt(block, "\r\n")) {
        const std::size_t colon = FindInText(line, ":");
        if (colon == kNoPosition) continue;
        std::vector<std::string> parts = SplitAt(std::string_view(line).substr(0, colon), "-");
        for (std::string& part : parts) part = CapitalizeFirst(part);
        // The name's parts are rejoined with "-" and the line from its colon on is kept as it
        // came.
        lines.push_back(JoinTexts(parts, "-") + line.substr(colon));
    }
    return JoinTexts(lines, "\r\n");
}

} // namespace ks
