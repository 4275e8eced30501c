/*
 * Splits the header block into CR LF lines and keeps those the chosen rule marks as Set-Cookie
 * lines. It takes each line's cookie with SetCookieValue and joins them with "; ".
 */
#include "util/http/ResponseCookies.h"

#include "util/text/CookieText.h"
#include "util/text/GbkText.h"
#include "util/text/TextMarkers.h"

#include <vector>

namespace ks {

std::string CollectResponseCookies(std::string_view headerBlock, SetCookieLines which)
{
    std::vector<std::string> cookies;
    for (const std::string& line : SplitAt(headerBlock, "\r\n")) {
        const bool carries = which == SetCookieLines::Named ? TextBefore(line, ": ") == "Set-Cookie"
                                                            : FindInText(line, "Set-Cookie") != kNoPosition;
        if (carries) cookies.push_back(SetCookieValue(line));
    }
    return JoinTexts(cookies, "; ");
}

} // namespace ks
