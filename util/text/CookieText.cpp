/*
 * Treats cookie texts as lists of trimmed items. CookieItems splits and trims, and CookieName and
 * HasCookieNamed compare names. MergeCookies builds the new text from the response's items
 * followed by the old ones not overridden, then filters out removed and repeated items.
 */
#include "util/text/CookieText.h"

#include "util/text/GbkText.h"
#include "util/text/TextMarkers.h"

namespace ks {

namespace {

std::vector<std::string> CookieItems(std::string_view text)
{
    std::vector<std::string> items;
    for (const std::string& part : SplitAt(text, ";")) {
        std::string item = TrimSpaces(part);
        if (!item.empty()) items.push_back(std::move(item));
    }
    return items;
}

// A removed cookie is one whose item ends in "=deleted", as "sid=deleted".
bool IsRemoved(const std::string& item)
{
    constexpr std::string_view kDeleted = "=deleted";
    return item.size() >= kDeleted.size() && item.compare(item.size() - kDeleted.size(), kDeleted.size(), kDeleted) == 0;
}

} // namespace

// With no "=" the position is kNoPosition, so substr keeps the whole item.
std::string CookieName(std::string_view item)
{
    return TrimSpaces(item.substr(0, FindInText(item, "=")));
}

bool HasCookieNamed(const std::vector<std::string>& items, std::string_view name)
{
    for (const std::string& item : items)
        if (CookieName(item) == name) return true;
    return false;
}

int FindItem(const std::vector<std::string>& items, std::string_view text)
{
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i] == text) return static_cast<int>(i + 1);
    return -1;
}

std::string RemoveDuplicateItems(std::string_view text, std::string_view sep)
{
    std::vector<std::string> taken;
    for (std::string& item : SplitAt(text, sep))
        if (FindItem(taken, item) < 0) taken.push_back(std::move(item));
    return JoinTexts(taken, sep);
}

std::string MergeCookies(std::string& cookies, std::string_view newCookies)
{
    std::vector<std::string> merged = CookieItems(newCookies);
    // Only the new items' names are checked, so two old items of one name both stay unless they
    // are equal.
    const std::vector<std::string> fresh = merged;
    // Example: cookies "a=1; b=2" with new "b=3; c=deleted" give b=3, c=deleted, a=1; then c is
    // dropped, leaving "b=3; a=1".
    for (std::string& item : CookieItems(cookies))
        if (!HasCookieNamed(fresh, CookieName(item))) merged.push_back(std::move(item));
    std::vector<std::string> kept;
    for (std::string& item : merged)
        if (!IsRemoved(item) && FindItem(kept, item) < 0) kept.push_back(std::move(item));
    cookies = JoinTexts(kept, "; ");
    return cookies;
}

std::string SetCookieValue(std::string_view line)
{
    // Without ";" the line has no attributes, so only the "Set-Cookie:" prefix is removed.
    if (FindInText(line, ";") == kNoPosition) return TrimSpaces(ReplaceAll(line, "Set-Cookie:", "", true));
    return TrimSpaces(TextBetween(line, "Set-Cookie:", ";", 1, true));
}

} // namespace ks
