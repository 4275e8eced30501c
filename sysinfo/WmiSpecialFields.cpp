#include "sysinfo/WmiSpecialFields.h"

#include "sysinfo/WmiConvert.h"

#include <cmath>

namespace ks {

namespace {

// 1970-01-01 00:00:00 as a date-time.
constexpr double kUnixEpoch = 25569.0;

} // namespace

std::string TwoDigitText(const std::string& text)
{
    return text.size() == 2 ? text : "0" + text;
}

double DateTimeFromClockParts(const ClockParts& parts)
{
    return TextToDateTime(parts.Year + parts.Month + parts.Day + parts.Hour + parts.Minute + parts.Second);
}

double UnixTimeFromLocal(double localDateTime, std::int32_t biasMinutes)
{
    if (localDateTime == kEmptyDate) return 0.0;
    const double seconds = std::round((localDateTime - kUnixEpoch) * 86400.0);
    return seconds - static_cast<double>(biasMinutes) * 60.0;
}

bool IsX86SystemType(const std::string& systemType)
{
    const std::string first = systemType.substr(0, systemType.find('-'));
    if (first.size() != 3) return false;
    return (first[0] == 'x' || first[0] == 'X') && first[1] == '8' && first[2] == '6';
}

std::string MemoryManufacturerText(const std::string& value)
{
    const std::string trimmed = TrimBlanks(value);
    return trimmed == "Undefined" ? std::string("没有资料") : trimmed;
}

void SplitProgramGroupName(const std::string& value, std::string& before, std::string& after)
{
    if (TrimBlanks(value).empty()) return;
    const std::vector<std::string> parts = SplitText(value, ':');
    before = parts[0];
    after = parts.size() > 1 ? parts[1] : std::string();
}

} // namespace ks
