// Writing the carried archive into a folder and unpacking it there.
#pragma once
#include "app/ZipExtract.h"

#include <string>

namespace app {

// Writes the archive bytes as folder + "\ksasio.zip" (replacing any file of that name) and
// extracts it into the folder. The result tells whether every entry arrived intact.
ZipExtractResult UnpackArchive(const std::string& folder, const std::uint8_t* data, std::size_t size);

// The same with the archive carried in the executable.
ZipExtractResult UnpackCarriedArchive(const std::string& folder);

// The archive's file name in the install folder.
inline constexpr const char* kArchiveFileName = "ksasio.zip";

} // namespace app
