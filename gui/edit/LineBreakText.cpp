#include "gui/edit/LineBreakText.h"

namespace ks {

namespace {

constexpr std::string_view kBreak = "\r\n";

// The text without the one break that may end it: what is left splits into the parts.
std::string_view WithoutClosingBreak(std::string_view text)
{
    if (text.size() >= kBreak.size() && text.substr(text.size() - kBreak.size()) == kBreak)
        text.remove_suffix(kBreak.size());
    return text;
}

} // namespace

int CountLineBreaks(std::string_view text)
{
    const std::string_view parts = WithoutClosingBreak(text);
    int breaks = 0;
    for (std::size_t at = parts.find(kBreak); at != std::string_view::npos; at = parts.find(kBreak, at + kBreak.size()))
        ++breaks;
    return breaks;
}

std::string LastLineOfText(std::string_view text)
{
    const std::string_view parts = WithoutClosingBreak(text);
    const std::size_t at = parts.rfind(kBreak);
    return std::string(at == std::string_view::npos ? parts : parts.substr(at + kBreak.size()));
}

} // namespace ks
