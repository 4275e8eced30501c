// Values and texts at raw addresses: the address of a text or byte set, reads and writes of
// 8-, 16- and 32-bit values, and exchanges guarded by a readability check.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ks {

inline std::intptr_t AddressOf(std::intptr_t value) { return value; }

// The address of the text's first character (not copied) and a text copied from an address.
std::intptr_t TextAddress(const std::string& text);
std::string TextFromAddress(std::intptr_t address);
// Address of a byte set's first byte; 0 when it is empty.
std::intptr_t ByteSetDataAddress(const std::vector<std::uint8_t>& bytes);

std::int32_t ReadByteAt(std::intptr_t address);   // unsigned 8-bit
std::int32_t ReadWordAt(std::intptr_t address);   // unsigned 16-bit
std::int32_t ReadDwordAt(std::intptr_t address);
std::intptr_t WriteDwordAt(std::intptr_t address, std::int32_t value);  // returns the address

// Exchange the 32-bit values at a and b when b is readable (SwapIfReadable) or both are
// (SwapIfBothReadable); return a when exchanged, else 0.
std::intptr_t SwapIfReadable(std::int32_t* a, std::int32_t* b);
std::intptr_t SwapIfBothReadable(std::int32_t* a, std::int32_t* b);

} // namespace ks
