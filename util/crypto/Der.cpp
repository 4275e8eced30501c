/*
 * Reads and writes single DER elements (tag, length, content) over byte vectors. Two helpers trim
 * one leading zero or reverse the byte order, for moving numbers between DER and little-endian
 * forms.
 */
#include "util/crypto/Der.h"

namespace ks {

Bytes DerReadElement(const Bytes& bytes, Bytes& rest)
{
    rest.clear();
    if (bytes.size() < 2) return Bytes();
    const std::uint8_t tag = bytes[0];
    // Only tags 0 to 6 and SEQUENCE (0x30) pass; these cover INTEGER, BIT STRING, OCTET STRING,
    // NULL and OBJECT IDENTIFIER.
    if (tag >= 7 && tag != 0x30) return Bytes();

    const std::uint8_t first = bytes[1];
    std::size_t header = 2;
    std::size_t length = 0;
    if (first <= 0x80) {
        length = first;
    } else if (first == 0x81) {
        if (bytes.size() < 3) return Bytes();
        length = bytes[2];
        header = 3;
    } else if (first == 0x82) {
        if (bytes.size() < 4) return Bytes();
        // The two length bytes are big-endian: 0x82 0x01 0x2C gives 300 with a four-byte header.
        length = (static_cast<std::size_t>(bytes[2]) << 8) | bytes[3];
        header = 4;
    } else {
        return Bytes();
    }
    if (bytes.size() < header + length) return Bytes();

    const auto begin = bytes.begin() + static_cast<std::ptrdiff_t>(header);
    const auto end = begin + static_cast<std::ptrdiff_t>(length);
    rest.assign(end, bytes.end());
    return Bytes(begin, end);
}

Bytes DerBuildElement(int tag, const Bytes& content)
{
    // For example, content 0x80 with tag 2 builds 02 02 00 80, and the length counts the added
    // zero.
    const bool pad = !content.empty() && (content[0] & 0x80);
    const std::size_t length = content.size() + (pad ? 1 : 0);
    if (length > 0xFFFF) return Bytes();

    Bytes element;
    element.reserve(length + 4);
    element.push_back(static_cast<std::uint8_t>(tag & 0xFF));
    // Lengths up to 127 take one byte; 200 becomes 81 C8 and 300 becomes 82 01 2C.
    if (length <= 0x7F) {
        element.push_back(static_cast<std::uint8_t>(length));
    } else if (length <= 0xFF) {
        element.push_back(0x81);
        element.push_back(static_cast<std::uint8_t>(length));
    } else {
        element.push_back(0x82);
        element.push_back(static_cast<std::uint8_t>(length >> 8));
        element.push_back(static_cast<std::uint8_t>(length & 0xFF));
    }
    if (pad) element.push_back(0);
    element.insert(element.end(), content.begin(), content.end());
    return element;
}

Bytes StripLeadingZero(const Bytes& bytes)
{
    if (!bytes.empty() && bytes[0] == 0) return Bytes(bytes.begin() + 1, bytes.end());
    return bytes;
}

Bytes ReverseBytes(const Bytes& bytes)
{
    return Bytes(bytes.rbegin(), bytes.rend());
}

} // namespace ks
