/*
 * Writes bytes to files and deletes files and whole folder trees through the Win32 file calls.
 * DeleteFolderTree turns the path's slashes into backslashes, refuses drive and share roots, and
 * hands the folder to the recursive DeleteTree, which deletes files through DeleteFilePath. Each
 * delete judges success by whether the target is gone afterwards, not by what the delete call
 * returned.
 */
#include "app/FileOps.h"

#include <windows.h>

namespace app {

bool WriteBytesToFile(const std::string& path, const std::uint8_t* data, size_t size)
{
    // Clears read-only so that CREATE_ALWAYS can truncate an existing file; the result is ignored
    // because a new file has no attributes to clear.
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    HANDLE h = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (h == INVALID_HANDLE_VALUE) return false;
    bool ok = true;
    size_t done = 0;
    while (ok && done < size) {
        // Writes at most 1 MiB per call: 2.5 MiB goes as 1 MiB, 1 MiB, then 0.5 MiB. A failed or
        // short write ends the loop.
        DWORD part = static_cast<DWORD>(size - done > 0x100000 ? 0x100000 : size - done);
        DWORD put = 0;
        ok = WriteFile(h, data + done, part, &put, nullptr) && put == part;
        done += put;
    }
    // The handle is closed even after a failed write, and a failed close also makes the result
    // false.
    ok = CloseHandle(h) && ok;
    return ok;
}

bool WriteBytesToFile(const std::string& path, const Bytes& bytes)
{
    return WriteBytesToFile(path, bytes.data(), bytes.size());
}

bool DeleteFilePath(const std::string& path)
{
    SetFileAttributesA(path.c_str(), FILE_ATTRIBUTE_NORMAL);
    if (DeleteFileA(path.c_str())) return true;
    // A delete that failed still counts as success when the file no longer exists, for example
    // when it never existed.
    return GetFileAttributesA(path.c_str()) == INVALID_FILE_ATTRIBUTES;
}

bool IsDriveRoot(const std::string& path)
{
    std::string p = path;
    for (char& c : p)
        if (c == '/') c = '\\';
    while (p.size() > 1 && p.back() == '\\') p.pop_back();
    // Trailing backslashes are stripped while at least one character remains, so "C:\" becomes
    // "C:" and is caught on the next line.
    if (p.empty() || p == "\\") return true;
    if (p.size() == 2 && p[1] == ':') return true;
    // "\\server\share" is the root of a share
    if (p.rfind("\\\\", 0) == 0) {
        // "\\server" and "\\server\share" count as roots; "\\server\share\dir" has a further
        // backslash and does not.
        size_t server = p.find('\\', 2);
        return server == std::string::npos || p.find('\\', server + 1) == std::string::npos;
    }
    return false;
}

namespace {

bool DeleteTree(const std::string& folder)
{
    WIN32_FIND_DATAA fd;
    // Failures on single entries are ignored; the check at the end decides the result.
    HANDLE f = FindFirstFileA((folder + "\\*").c_str(), &fd);
    if (f != INVALID_HANDLE_VALUE) {
        do {
            std::string name = fd.cFileName;
            if (name == "." || name == "..") continue;
            std::string full = folder + "\\" + name;
            const bool isLink = (fd.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
            // Real subfolders are emptied recursively; a folder that is a reparse point is only
            // removed, so the recursion never walks outside the tree.
            if ((fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) && !isLink) {
                DeleteTree(full);
            } else if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
                // a linked folder is unlinked, never followed
                RemoveDirectoryA(full.c_str());
            } else {
                DeleteFilePath(full);
            }
        } while (FindNextFileA(f, &fd));
        FindClose(f);
    }
    SetFileAttributesA(folder.c_str(), FILE_ATTRIBUTE_NORMAL);
    RemoveDirectoryA(folder.c_str());
    return GetFileAttributesA(folder.c_str()) == INVALID_FILE_ATTRIBUTES;
}

} // namespace

bool DeleteFolderTree(const std::string& path)
{
    if (IsDriveRoot(path)) return false;
    std::string p = path;
    for (char& c : p)
        if (c == '/') c = '\\';
    while (!p.empty() && p.back() == '\\') p.pop_back();
    DWORD attr = GetFileAttributesA(p.c_str());
    // A path that does not exist counts as already deleted, but a path that names a file returns
    // false.
    if (attr == INVALID_FILE_ATTRIBUTES) return true;
    if (!(attr & FILE_ATTRIBUTE_DIRECTORY)) return false;
    return DeleteTree(p);
}

} // namespace app
