// The cookies that a response sets, taken from the Set-Cookie lines of its header block.
#pragma once
#include <string>
#include <string_view>

namespace ks {

// Which lines of a response header block carry a cookie.
enum class SetCookieLines {
    Named,       // lines whose name (the text before ": ") is exactly "Set-Cookie"
    Mentioning,  // every line that holds "Set-Cookie" anywhere
};

// The cookies of the block's Set-Cookie lines (name and value each, without the attributes), in
// order, joined with "; " (none after the last).
std::string CollectResponseCookies(std::string_view headerBlock, SetCookieLines which = SetCookieLines::Named);

} // namespace ks
