// Extracting a ZIP archive into a folder (minizip's unzip over zlib).
#pragma once
#include <string>

namespace app {

struct ZipExtractResult {
    bool ok = false;       // every entry was extracted and checked
    int entries = 0;       // entries extracted (files and folders)
    int failed = 0;        // entries that failed; none of them leaves a file behind
};

// Extracts every entry of the archive file into the folder, creating folders as needed and
// replacing existing files (read-only ones included). Each file is written beside its target
// under a temporary name and moved into place only after its data passed the checks: a known
// method (stored or deflated), exactly the stated uncompressed size, and the stated CRC over the
// bytes as written. An entry that fails them leaves no file and counts as failed.
// Entries whose names would leave the folder (absolute, drive or ".." names) are refused.
ZipExtractResult ExtractZipToFolder(const std::string& zipPath, const std::string& folder);

} // namespace app
