// The conversions of the few WMI values that are not one property into one field: clocks from
// their parts, seconds since 1970, the system type's architecture, memory makers that WMI leaves
// undefined and program-group names split at their colon.
#pragma once
#include <cstdint>
#include <string>

namespace ks {

// A clock's parts as value texts: the year as WMI gives it, the others in two-digit form.
struct ClockParts {
    std::string Year;
    std::string Month;
    std::string Day;
    std::string Hour;
    std::string Minute;
    std::string Second;
};

// A value text of exactly two bytes unchanged; any other with "0" in front ("5" -> "05", "" -> "0").
std::string TwoDigitText(const std::string& text);

// The parts joined as yyyyMMddHHmmss and read as a date-time (kEmptyDate when they form none).
double DateTimeFromClockParts(const ClockParts& parts);

// Seconds since 1970-01-01 00:00:00 UTC of a local date-time whose offset from UTC is biasMinutes
// (local = UTC + bias), rounded to whole seconds; 0.0 for the empty date (no local time known).
double UnixTimeFromLocal(double localDateTime, std::int32_t biasMinutes);

// True when the system type text, up to its first "-", is "x86" in any letter case.
bool IsX86SystemType(const std::string& systemType);

// A memory maker text without its surrounding blanks; "Undefined" reads as "没有资料".
std::string MemoryManufacturerText(const std::string& value);

// A program-group item name split at ":": before gets the text before the first colon, after the
// text between it and the next colon (empty when there is none). A blank name leaves both as they are.
void SplitProgramGroupName(const std::string& value, std::string& before, std::string& after);

} // namespace ks
