#include "app/ZipExtract.h"

#include "app/FileOps.h"

#include <windows.h>
#include <unzip.h>
#include <iowin32.h>
#include <zlib.h>

#include <vector>

namespace app {

namespace {

// Splits an entry name into safe components; false for names that would leave the folder.
bool SafeComponents(const std::string& name, std::vector<std::string>& parts)
{
    parts.clear();
    if (name.empty() || name[0] == '/' || name[0] == '\\') return false;
    if (name.find(':') != std::string::npos) return false;
    // a zero byte would cut the name short on its way to the file system
    if (name.find('\0') != std::string::npos) return false;
    std::string cur;
    auto flush = [&]() -> bool {
        if (cur == "..") return false;
        if (!cur.empty() && cur != ".") parts.push_back(cur);
        cur.clear();
        return true;
    };
    for (size_t i = 0; i < name.size(); ++i) {
        unsigned char c = static_cast<unsigned char>(name[i]);
        if (c == '/' || c == '\\') {
            if (!flush()) return false;
        } else {
            cur += name[i];
            // keep the trail byte of a double-byte character, which may look like a backslash
            if (IsDBCSLeadByteEx(936, c) && i + 1 < name.size()) cur += name[++i];
        }
    }
    return flush();
}

void MakeFolders(const std::string& base, const std::vector<std::string>& parts, size_t count)
{
    std::string p = base;
    for (size_t i = 0; i < count; ++i) {
        p += "\\" + parts[i];
        CreateDirectoryA(p.c_str(), nullptr);
    }
}

void SetFileTimeFromDos(const std::string& path, unsigned long dosDate)
{
    FILETIME local, utc;
    if (!DosDateTimeToFileTime(static_cast<WORD>(dosDate >> 16), static_cast<WORD>(dosDate), &local)) return;
    LocalFileTimeToFileTime(&local, &utc);
    HANDLE h = CreateFileA(path.c_str(), FILE_WRITE_ATTRIBUTES, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    if (h == INVALID_HANDLE_VALUE) return;
    SetFileTime(h, &utc, &utc, &utc);
    CloseHandle(h);
}

// What the central directory states about an entry's data.
struct StatedEntry {
    unsigned long method = 0;
    unsigned long crc = 0;
    ZPOS64_T size = 0; // uncompressed
    unsigned long dosDate = 0;
};

// The unzip library checks an entry's CRC only when it has produced the full stated size, and it
// reads data of a method it does not know as if it were stored. So the entry is checked here on
// its own: a known method, exactly the stated number of bytes, and their CRC as written.
bool KnownMethod(unsigned long method) { return method == 0 || method == Z_DEFLATED; }

// Extracts the current entry into target through a temporary file; true when checked and in place.
bool ExtractCurrent(unzFile zf, const std::string& target, const StatedEntry& stated)
{
    if (!KnownMethod(stated.method)) return false;
    const std::string temp = target + ".ks-part";
    if (unzOpenCurrentFile(zf) != UNZ_OK) return false;
    HANDLE h = CreateFileA(temp.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    bool ok = h != INVALID_HANDLE_VALUE;
    std::vector<char> buf(64 * 1024);
    ZPOS64_T written = 0;
    uLong crc = crc32(0, nullptr, 0);
    while (ok) {
        int n = unzReadCurrentFile(zf, buf.data(), static_cast<unsigned>(buf.size()));
        if (n < 0) ok = false;
        if (n <= 0) break;
        DWORD put = 0;
        ok = WriteFile(h, buf.data(), static_cast<DWORD>(n), &put, nullptr) && put == static_cast<DWORD>(n);
        crc = crc32(crc, reinterpret_cast<const Bytef*>(buf.data()), static_cast<uInt>(n));
        written += static_cast<ZPOS64_T>(n);
        if (written > stated.size) ok = false;
    }
    if (h != INVALID_HANDLE_VALUE) ok = CloseHandle(h) && ok;
    if (unzCloseCurrentFile(zf) != UNZ_OK) ok = false;
    if (written != stated.size || crc != stated.crc) ok = false;
    if (ok) {
        SetFileTimeFromDos(temp, stated.dosDate);
        SetFileAttributesA(target.c_str(), FILE_ATTRIBUTE_NORMAL);
        ok = MoveFileExA(temp.c_str(), target.c_str(), MOVEFILE_REPLACE_EXISTING) != 0;
    }
    if (!ok) DeleteFileA(temp.c_str());
    return ok;
}

} // namespace

ZipExtractResult ExtractZipToFolder(const std::string& zipPath, const std::string& folder)
{
    ZipExtractResult result;
    zlib_filefunc64_def io;
    fill_win32_filefunc64A(&io);
    unzFile zf = unzOpen2_64(zipPath.c_str(), &io);
    if (!zf) return result;

    std::string base = folder;
    while (!base.empty() && (base.back() == '\\' || base.back() == '/')) base.pop_back();
    CreateDirectoryA(base.c_str(), nullptr);

    bool walkOk = true;
    int r = unzGoToFirstFile(zf);
    while (r == UNZ_OK) {
        // The name is as long as the entry says (up to 65,535 bytes); the library terminates it
        // only when the buffer has room to spare, so it is taken by its length.
        unz_file_info64 info{};
        if (unzGetCurrentFileInfo64(zf, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK) {
            walkOk = false;
            break;
        }
        std::string entry(info.size_filename, '\0');
        if (!entry.empty() &&
            unzGetCurrentFileInfo64(zf, &info, entry.data(), static_cast<uLong>(entry.size()), nullptr, 0, nullptr,
                                    0) != UNZ_OK) {
            walkOk = false;
            break;
        }
        const bool isFolder = !entry.empty() && (entry.back() == '/' || entry.back() == '\\');
        std::vector<std::string> parts;
        if (!SafeComponents(entry, parts) || parts.empty()) {
            ++result.failed;
        } else if (isFolder) {
            MakeFolders(base, parts, parts.size());
            ++result.entries;
        } else {
            MakeFolders(base, parts, parts.size() - 1);
            std::string target = base;
            for (const auto& p : parts) target += "\\" + p;
            const StatedEntry stated{info.compression_method, info.crc, info.uncompressed_size, info.dosDate};
            if (ExtractCurrent(zf, target, stated)) ++result.entries;
            else ++result.failed;
        }
        r = unzGoToNextFile(zf);
    }
    if (r != UNZ_END_OF_LIST_OF_FILE) walkOk = false;
    unzClose(zf);
    result.ok = walkOk && result.failed == 0 && result.entries > 0;
    return result;
}

} // namespace app
