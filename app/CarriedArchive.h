// The driver package archive carried in the executable as a resource.
#pragma once
#include <cstddef>
#include <cstdint>

namespace app {

struct ByteView {
    const std::uint8_t* data = nullptr;
    std::size_t size = 0;
};

// The archive's bytes in the module's resources (empty when the module carries none).
ByteView CarriedArchive();

} // namespace app
