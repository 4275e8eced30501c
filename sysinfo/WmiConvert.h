// Conversions from WMI property values to record fields: value texts, numbers, Booleans
// and date-times (OLE automation dates).
#pragma once
#include "util/com/VariantText.h"

#include <windows.h>
#include <oleauto.h>
#include <cstdint>
#include <string>
#include <vector>

namespace ks {

// The date-time that a text which is no date gives: 0100-01-01 00:00:00.
constexpr double kEmptyDate = -657434.0;

// Full-width characters of code page 936 folded to their single-byte forms.
std::string FoldFullWidth(const std::string& text);
// The text without blanks (ASCII space, full-width space A1 A1) at both ends.
std::string TrimBlanks(const std::string& text);
// The text split at every occurrence of sep (empty parts kept; "" gives no part).
std::vector<std::string> SplitText(const std::string& text, char sep);

// Leading number of a text: white space, optional sign, decimal digits (wrapping modulo 2^32 / 2^64).
std::int32_t ParseInt32(const std::string& text);
std::int64_t ParseInt64(const std::string& text);
// Leading decimal number with optional fraction and exponent; 0.0 when there is none.
double ParseDouble(const std::string& text);
// ParseDouble truncated toward zero to 64 bits (0 when out of range).
std::int64_t ParseInt64ViaDouble(const std::string& text);
// ParseDouble truncated toward zero to 32 bits: values from -2^31 to 2^32 - 1 keep their low 32 bits
// (an unsigned 32-bit value keeps its bit pattern, 2^32 - 1 reads -1); values beyond saturate to
// INT32_MIN or INT32_MAX instead of wrapping to a small number.
std::int32_t ParseInt32ViaDouble(const std::string& text);

// Year (up to 4 digits), month, day, hour, minute, second (up to 2 digits each), separators
// allowed and not needed, missing parts at the end 0; kEmptyDate when no valid date-time.
double TextToDateTime(const std::string& text);

// WMI date-time field: unchanged (current) when the value text is blank; otherwise the part
// before the first "." by TextToDateTime.
double WmiDateTime(const std::string& valueText, double current);
// Whole value text by TextToDateTime (kEmptyDate for an empty text).
double WmiWholeDateTime(const std::string& valueText);

// A text quoted as a WQL string literal: in double quotes, with backslash and quote escaped.
std::string WqlQuote(const std::string& text);

} // namespace ks
