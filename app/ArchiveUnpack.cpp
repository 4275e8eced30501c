/*
 * Writes archive bytes as a zip file inside the target folder and extracts it there, taking the
 * bytes either from the caller or from the executable's own resource.
 */
#include "app/ArchiveUnpack.h"

#include "app/CarriedArchive.h"
#include "app/FileOps.h"

namespace app {

ZipExtractResult UnpackArchive(const std::string& folder, const std::uint8_t* data, std::size_t size)
{
    const std::string zipPath = folder + "\\" + kArchiveFileName;
    // A failed write returns the default result without trying to extract.
    if (!WriteBytesToFile(zipPath, data, size)) return {};
    return ExtractZipToFolder(zipPath, folder);
}

ZipExtractResult UnpackCarriedArchive(const std::string& folder)
{
    ByteView archive = CarriedArchive();
    return UnpackArchive(folder, archive.data, archive.size);
}

} // namespace app
