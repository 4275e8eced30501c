// Cookie texts: items separated by ";" (written "; "), each a name, "=" and a value. An item whose
// value is "deleted" stands for a cookie that the server removed.
#pragma once
#include <string>
#include <string_view>
#include <vector>

namespace ks {

// The name of an item: the text before its first "=", spaces trimmed (all of it without "=").
std::string CookieName(std::string_view item);
// True when one of the items has exactly that name.
bool HasCookieNamed(const std::vector<std::string>& items, std::string_view name);

// The cookies of newCookies and those of cookies whose names newCookies lacks (old order kept),
// without removed cookies and repeated items, joined with "; ". Spaces around items go; values keep
// theirs. The result is also stored into cookies.
std::string MergeCookies(std::string& cookies, std::string_view newCookies);

// The text's items (split at sep) without those equal to an earlier one, joined with sep.
std::string RemoveDuplicateItems(std::string_view text, std::string_view sep);
// The 1-based index of the first item equal to text, or -1.
int FindItem(const std::vector<std::string>& items, std::string_view text);

// The cookie of one Set-Cookie response line: its name and value without the attributes.
std::string SetCookieValue(std::string_view line);

} // namespace ks
