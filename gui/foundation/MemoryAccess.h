// Values and texts at raw addresses: the address of a text or byte set, reads and writes of
// 8-, 16- and 32-bit values, and guarded exchanges. The reads, the write and the exchanges first
// ask the system whether the bytes they touch are committed memory that allows the access
// (readable for a read, writable for a write), so an address that does not allow it is refused
// instead of faulting.
#pragma once
#include <cstddef>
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

// True when all `size` bytes from the address are committed memory that may be read (or, with
// write, written); never for a null address.
bool IsMemoryAccessible(std::intptr_t address, std::size_t size, bool write);

std::int32_t ReadByteAt(std::intptr_t address);   // unsigned 8-bit; 0 when not readable
std::int32_t ReadWordAt(std::intptr_t address);   // unsigned 16-bit; 0 when not readable
std::int32_t ReadDwordAt(std::intptr_t address);  // 0 when not readable
// Stores the value and returns the address; 0, with nothing written, when it is not writable.
std::intptr_t WriteDwordAt(std::intptr_t address, std::int32_t value);

// Exchange the 32-bit values at a and b; return a when exchanged, else 0. An exchange writes
// both variables, so both must be writable, whichever of the two is called: SwapIfReadable is
// the form that only cared for b, SwapIfBothReadable the one that checked both.
std::intptr_t SwapIfReadable(std::int32_t* a, std::int32_t* b);
std::intptr_t SwapIfBothReadable(std::int32_t* a, std::int32_t* b);

} // namespace ks
