// A small DER (ASN.1) reader and writer: one tag byte, a length in short form or with one or two
// length bytes (0x81, 0x82), then the content; contents are limited to 65535 bytes.
#pragma once
#include <cstdint>
#include <vector>

namespace ks {

using Bytes = std::vector<std::uint8_t>;

// The content of the first element of bytes; rest gets the bytes that follow it (empty when
// none do). Empty when the tag is not one of 0x00-0x06 and 0x30, when the length form is longer
// than two length bytes, or when the bytes end before the content does.
Bytes DerReadElement(const Bytes& bytes, Bytes& rest);

// The element with the tag's low byte and the content; a content whose first byte has its high bit
// set gets a zero byte in front (as an unsigned INTEGER needs). Empty when the content (with that
// zero byte) is longer than 65535 bytes.
Bytes DerBuildElement(int tag, const Bytes& content);

// The bytes without one leading zero byte (when the first byte is zero).
Bytes StripLeadingZero(const Bytes& bytes);

// The same bytes in reverse order.
Bytes ReverseBytes(const Bytes& bytes);

} // namespace ks
