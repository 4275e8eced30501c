// Byte sets of the HTTP clients: request and response bodies.
#pragma once
#include <cstdint>
#include <vector>

namespace ks {

using HttpBytes = std::vector<std::uint8_t>;

} // namespace ks
