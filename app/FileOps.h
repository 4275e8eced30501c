// File services of the run time: writing byte sets, deleting files and folders.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace app {

using Bytes = std::vector<std::uint8_t>;

// Creates or truncates the file (exclusive while open) and writes the bytes.
// Returns true when every byte was written.
bool WriteBytesToFile(const std::string& path, const std::uint8_t* data, size_t size);
bool WriteBytesToFile(const std::string& path, const Bytes& bytes);

// Deletes a file, clearing its read-only attribute first. True when it is gone.
bool DeleteFilePath(const std::string& path);

// Deletes a folder with everything in it. A drive's root ("C:\", "C:", "\") is never deleted.
// Forward and backward slashes are both accepted. True when the folder is gone.
bool DeleteFolderTree(const std::string& path);

// True when the path names a drive's root or is empty.
bool IsDriveRoot(const std::string& path);

} // namespace app
