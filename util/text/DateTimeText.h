// Date-time values (OLE automation dates: days since 1899-12-30, the fraction the time of day) as texts.
#pragma once
#include <string>
#include <string_view>

namespace ks {

// The date part by the system's date formatting with dateFormat followed directly by the time part
// by its time formatting with timeFormat (24-hour when hours24); a format shorter than three
// bytes gives no part. "" when the value is no valid date-time.
std::string FormatDateTime(double value, std::string_view dateFormat = {}, std::string_view timeFormat = {},
                           bool hours24 = false);

} // namespace ks
