// A module's icons as PNG bytes.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ks {

using ImageBytes = std::vector<std::uint8_t>;

// Loads the module and replaces out with one PNG byte set per icon id, in order (empty for an id
// that does not load). A module that does not load leaves out as it was.
void LoadIconAsPng(const std::string& moduleFile, const std::vector<std::int32_t>& iconIds, std::vector<ImageBytes>& out);

} // namespace ks
