/*
 * Tests the ZIP extractor, the unpacking of the archive the program carries, and the folder-tree
 * deletion. Helpers build ZIP archives byte by byte from RawEntry records. The data is stored or
 * deflated, and the header fields can be set apart from the data to mimic damage. Each archive is
 * written to a temporary folder and passed to ExtractZipToFolder or UnpackArchive. The tests then
 * check the counts in ZipExtractResult (ok, entries, failed) and the files on disk. A refused
 * entry must leave any older file at its path unchanged and no "*.ks-part" file behind.
 */
#include "app/ArchiveUnpack.h"
#include "app/CarriedArchive.h"
#include "app/FileOps.h"
#include "app/ZipExtract.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>
#include <zlib.h>

#include <utility>
#include <vector>

using namespace app;
using testsupport::FileExists;
using testsupport::ReadFileBytes;
using testsupport::TempFolder;

namespace {

// The twelve paths expected after the carried archive is unpacked, written with backslashes so
// they join onto the folder path that TempFolder::File builds.
const char* const kFiles[] = {
    "asiolink.dll", "voriduderava.exe", "devcon32.dll", "devcon64.dll",
    "x32\\asiovadpro.cat", "x32\\asiovadpro.inf", "x32\\asiovadpro.sys", "x32\\difxapi.dll",
    "x64\\asiovadpro.cat", "x64\\asiovadpro.inf", "x64\\asiovadpro.sys", "x64\\difxapi.dll",
};

bool IsFolder(const std::string& p)
{
    // A missing path gives INVALID_FILE_ATTRIBUTES, so only an existing folder yields true; an
    // existing plain file fails the directory-bit test.
    DWORD a = GetFileAttributesA(p.c_str());
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

std::string ArchiveCopy()
{
    // A copy of the embedded archive bytes, so a test can damage it or compare it with the
    // ksasio.zip file written during unpacking.
    ByteView a = CarriedArchive();
    return std::string(reinterpret_cast<const char*>(a.data), a.size);
}

// One entry as an archive holds it: the bytes that lie in the archive (compressed for method 8)
// and what the headers state about them, which a damaged archive may get wrong.
struct RawEntry {
    std::string name;
    std::string data;
    unsigned method = 0;
    unsigned long crc = 0;
    unsigned long compressedSize = 0;
    unsigned long size = 0; // uncompressed
};

unsigned long Crc(const std::string& data)
{
    // CRC-32 as zlib computes it from a start value of 0, the checksum ZIP headers hold for the
    // uncompressed bytes.
    return crc32(0, reinterpret_cast<const Bytef*>(data.data()), static_cast<uInt>(data.size()));
}

RawEntry Stored(const std::string& name, const std::string& data)
{
    // Method 0 keeps the data as it is, so the compressed and uncompressed sizes are both the data
    // length.
    return {name, data, 0, Crc(data), static_cast<unsigned long>(data.size()), static_cast<unsigned long>(data.size())};
}

RawEntry Deflated(const std::string& name, const std::string& plain)
{
    z_stream z{};
    // A windowBits of -15 makes raw deflate output with no zlib header or trailer, the form ZIP
    // method 8 expects.
    deflateInit2(&z, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY);
    // deflateBound gives an upper limit for the whole output, so a single deflate call with
    // Z_FINISH can finish in this buffer.
    std::string out(deflateBound(&z, static_cast<uLong>(plain.size())), '\0');
    z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(plain.data()));
    z.avail_in = static_cast<uInt>(plain.size());
    z.next_out = reinterpret_cast<Bytef*>(out.data());
    z.avail_out = static_cast<uInt>(out.size());
    deflate(&z, Z_FINISH);
    // Cuts the buffer down to the bytes deflate actually wrote.
    out.resize(z.total_out);
    deflateEnd(&z);
    return {name, out, Z_DEFLATED, Crc(plain), static_cast<unsigned long>(out.size()),
            static_cast<unsigned long>(plain.size())};
}

// A ZIP archive of the entries, headers written as the entries state them.
std::string BuildZip(const std::vector<RawEntry>& entries)
{
    // Both writers are little-endian and take the low half first; for example, u16 of 0x1234
    // appends 0x34 and then 0x12.
    auto u16 = [](std::string& out, unsigned v) { out += static_cast<char>(v & 0xFF); out += static_cast<char>(v >> 8); };
    auto u32 = [&](std::string& out, unsigned long v) { u16(out, v & 0xFFFF); u16(out, (v >> 16) & 0xFFFF); };
    std::string local, central;
    for (const RawEntry& e : entries) {
        // The position of this entry's local header, which the central directory records so a
        // reader can find the entry.
        const unsigned long offset = local.size();
        // local header: version, flags, method, time, date, crc, sizes, name length, extra length
        u32(local, 0x04034b50); u16(local, 10); u16(local, 0); u16(local, e.method); u16(local, 0); u16(local, 0x21);
        u32(local, e.crc); u32(local, e.compressedSize); u32(local, e.size);
        u16(local, e.name.size()); u16(local, 0);
        local += e.name + e.data;
        // The central header repeats the method, CRC and sizes of the local header. The extra,
        // comment, disk and attribute fields are all 0, and it ends with the local header offset.
        u32(central, 0x02014b50); u16(central, 20); u16(central, 10); u16(central, 0); u16(central, e.method);
        u16(central, 0); u16(central, 0x21); u32(central, e.crc); u32(central, e.compressedSize); u32(central, e.size);
        u16(central, e.name.size()); u16(central, 0); u16(central, 0); u16(central, 0); u16(central, 0);
        u32(central, 0); u32(central, offset);
        central += e.name;
    }
    std::string end;
    // The end record counts every entry on this one disk. The central directory's offset equals
    // local.size() because it follows the local part directly.
    u32(end, 0x06054b50); u16(end, 0); u16(end, 0); u16(end, entries.size()); u16(end, entries.size());
    u32(end, central.size()); u32(end, local.size()); u16(end, 0);
    return local + central + end;
}

// A ZIP archive of stored entries, names and data taken as they are.
std::string StoredZip(const std::vector<std::pair<std::string, std::string>>& entries)
{
    std::vector<RawEntry> raw;
    for (const auto& [name, data] : entries) raw.push_back(Stored(name, data));
    return BuildZip(raw);
}

// Looks only in the folder itself, not in its subfolders; when nothing matches or the folder is
// missing, FindFirstFileA fails and the result is true.
bool NoPartialFiles(const std::string& folder)
{
    WIN32_FIND_DATAA fd;
    HANDLE f = FindFirstFileA((folder + "\\*.ks-part").c_str(), &fd);
    if (f == INVALID_HANDLE_VALUE) return true;
    FindClose(f);
    return false;
}

// Writes the stored archive of the entries to a file and extracts it into the folder.
ZipExtractResult ExtractStoredZip(const std::vector<std::pair<std::string, std::string>>& entries,
                                  const TempFolder& folder)
{
    // The archive lives in its own temporary folder, so it is never among the files found in the
    // extraction folder.
    TempFolder tmp;
    const std::string zip = tmp.File("entries.zip");
    testsupport::WriteFileBytes(zip, StoredZip(entries));
    return ExtractZipToFolder(zip, folder.Path());
}

} // namespace

// Each "./" pair adds 2 bytes: 509 pairs give 1,018, and with "bb.txt" that is 1,024. With
// "sub/c.txt" it is 1,027, and 600 pairs plus "a.txt" make 1,205.
TEST(ZipExtract, EntryNamesAreTakenByTheirLength)
{
    // Names of 1,024 bytes and more arrive without a terminating zero: each must still be read
    // as exactly its own bytes. "./" components add nothing to the path.
    auto dots = [](size_t pairs) {
        std::string s;
        for (size_t i = 0; i < pairs; ++i) s += "./";
        return s;
    };
    const std::vector<std::pair<std::string, std::string>> entries = {
        {dots(509) + "bb.txt", "exactly 1,024 bytes"},
        {dots(509) + "sub/c.txt", "1,027 bytes"},
        {dots(600) + "a.txt", "1,205 bytes"},
        {"short.txt", "a short name after the long ones"},
    };
    // Guards the boundary that the first name is built to reach.
    ASSERT_EQ(entries[0].first.size(), 1024u);
    TempFolder out;
    ZipExtractResult r = ExtractStoredZip(entries, out);
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.entries, 4);
    EXPECT_EQ(r.failed, 0);
    // The "./" parts vanish, so each file lands under the folder itself, with '/' read as a folder
    // separator.
    EXPECT_EQ(ReadFileBytes(out.File("bb.txt")), entries[0].second);
    EXPECT_EQ(ReadFileBytes(out.File("sub\\c.txt")), entries[1].second);
    EXPECT_EQ(ReadFileBytes(out.File("a.txt")), entries[2].second);
    EXPECT_EQ(ReadFileBytes(out.File("short.txt")), entries[3].second);
}

TEST(ZipExtract, NamesThatWouldLeaveTheFolderAreRefused)
{
    // Parent steps with either separator, rooted paths and drive-letter paths, including
    // "C:evil.txt", a drive-relative path with no separator.
    const char* const refused[] = {"../evil.txt", "a/../../evil.txt", "a\\..\\..\\evil.txt", "/evil.txt",
                                   "\\evil.txt", "C:/evil.txt", "C:evil.txt"};
    std::vector<std::pair<std::string, std::string>> entries;
    for (const char* name : refused) entries.push_back({name, "bad"});
    // Length 25 covers the 24 written characters plus the literal's closing zero. The name
    // therefore holds one zero after "fine.txt" and another at its end.
    entries.push_back({std::string("fine.txt\0/../../evil.txt", 25), "bad"}); // a zero byte inside the name
    entries.push_back({"kept/ok.txt", "good"});
    TempFolder out;
    ZipExtractResult r = ExtractStoredZip(entries, out);
    EXPECT_FALSE(r.ok);
    // Seven listed names plus the one holding a zero make 8 refusals out of 9 entries; only
    // kept/ok.txt is written.
    EXPECT_EQ(r.failed, static_cast<int>(entries.size()) - 1);
    EXPECT_EQ(r.entries, 1);
    EXPECT_EQ(ReadFileBytes(out.File("kept\\ok.txt")), "good");
    // The zero byte must not cut the name short to "fine.txt".
    EXPECT_FALSE(FileExists(out.File("fine.txt")));
    EXPECT_FALSE(FileExists(out.Path() + "\\..\\evil.txt"));
    EXPECT_FALSE(FileExists("C:\\evil.txt"));
}

TEST(ZipExtract, DamagedEntriesAreRefusedAndLeaveNoFile)
{
    std::string plain(3000, '\0');
    // 3,000 bytes that follow the pattern (i*7)^(i>>3), so the deflated copy differs from the
    // plain data.
    for (size_t i = 0; i < plain.size(); ++i) plain[i] = static_cast<char>((i * 7) ^ (i >> 3));
    const RawEntry deflated = Deflated("dir/b.bin", plain);
    // Copies the entry, applies one change to the copy and returns it, leaving the source entries
    // intact.
    auto with = [](RawEntry e, auto change) { change(e); return e; };
    const struct {
        const char* what;
        RawEntry entry;
    } cases[] = {
        {"stored data ends early",
         with(Stored("dir/b.bin", plain), [](RawEntry& e) { e.data.resize(2983); e.compressedSize = 2983; })},
        {"deflated data ends early",
         with(deflated, [](RawEntry& e) { e.data.resize(e.data.size() / 2); e.compressedSize = e.data.size(); })},
        {"stated size too large", with(deflated, [](RawEntry& e) { e.size += 17; })},
        {"stated size too small", with(deflated, [](RawEntry& e) { e.size -= 1000; })},
        {"method 12", with(Stored("dir/b.bin", plain), [](RawEntry& e) { e.method = 12; })},
        {"method 99", with(Stored("dir/b.bin", plain), [](RawEntry& e) { e.method = 99; })},
        {"stored, one bit of the CRC flipped", with(Stored("dir/b.bin", plain), [](RawEntry& e) { e.crc ^= 1; })},
        {"deflated, one bit of the CRC flipped", with(deflated, [](RawEntry& e) { e.crc ^= 0x80000000; })},
    };
    for (const auto& c : cases) {
        TempFolder tmp, out;
        const std::string zip = tmp.File("damaged.zip");
        // Each archive starts with a good entry for a.txt, so the counts of 1 entry and 1 failure
        // show that the damage stays with its own entry.
        testsupport::WriteFileBytes(zip, BuildZip({Deflated("a.txt", plain.substr(0, 500)), c.entry}));
        CreateDirectoryA(out.File("dir").c_str(), nullptr);
        // An older copy at the damaged entry's path must survive unchanged.
        testsupport::WriteFileBytes(out.File("dir\\b.bin"), "previous good copy");
        const ZipExtractResult r = ExtractZipToFolder(zip, out.Path());
        EXPECT_FALSE(r.ok) << c.what;
        EXPECT_EQ(r.failed, 1) << c.what;
        EXPECT_EQ(r.entries, 1) << c.what;
        EXPECT_EQ(ReadFileBytes(out.File("a.txt")), plain.substr(0, 500)) << c.what;
        const std::string kept = ReadFileBytes(out.File("dir\\b.bin"));
        EXPECT_TRUE(kept == "previous good copy") << c.what << ": " << kept.size() << " bytes on disk";
        // Searches the folder where the damaged entry would have landed.
        EXPECT_TRUE(NoPartialFiles(out.File("dir"))) << c.what;
    }

    // the same entry undamaged, stored and deflated, is unpacked
    TempFolder tmp, out;
    // The same data unchanged, stored as a.bin and deflated as dir/b.bin, must unpack, so each
    // case above fails only because of its damage.
    testsupport::WriteFileBytes(tmp.File("good.zip"), BuildZip({Stored("a.bin", plain), deflated}));
    const ZipExtractResult r = ExtractZipToFolder(tmp.File("good.zip"), out.Path());
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.entries, 2);
    EXPECT_EQ(ReadFileBytes(out.File("a.bin")), plain);
    EXPECT_EQ(ReadFileBytes(out.File("dir\\b.bin")), plain);
}

TEST(CarriedArchive, UnpacksAllEntriesWithFolders)
{
    ByteView archive = CarriedArchive();
    ASSERT_GT(archive.size, 100u);
    // ZIP data begins with the local header signature, whose first byte is 'P'.
    ASSERT_EQ(archive.data[0], 'P');
    TempFolder tmp;
    ZipExtractResult r = UnpackCarriedArchive(tmp.Path());
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(r.entries, 14);
    EXPECT_EQ(r.failed, 0);
    EXPECT_TRUE(FileExists(tmp.File("ksasio.zip")));
    // Unpacking also writes the whole archive itself as ksasio.zip, byte for byte.
    EXPECT_EQ(ReadFileBytes(tmp.File("ksasio.zip")), ArchiveCopy());
    EXPECT_TRUE(IsFolder(tmp.File("x32")));
    EXPECT_TRUE(IsFolder(tmp.File("x64")));
    for (const char* f : kFiles) EXPECT_TRUE(FileExists(tmp.File(f))) << f;
    // the device-setup tool arrives as a runnable program
    EXPECT_EQ(ReadFileBytes(tmp.File("devcon64.dll")).substr(0, 2), "MZ");
}

TEST(CarriedArchive, ReplacesOlderFilesReadOnlyIncluded)
{
    TempFolder tmp;
    ASSERT_TRUE(UnpackCarriedArchive(tmp.Path()).ok);
    const std::string good = ReadFileBytes(tmp.File("x64\\asiovadpro.inf"));
    testsupport::WriteFileBytes(tmp.File("x64\\asiovadpro.inf"), "old");
    // A read-only older file must not stop its replacement.
    SetFileAttributesA(tmp.File("x64\\asiovadpro.inf").c_str(), FILE_ATTRIBUTE_READONLY);
    testsupport::WriteFileBytes(tmp.File("ksasio.zip"), "stale archive");
    SetFileAttributesA(tmp.File("ksasio.zip").c_str(), FILE_ATTRIBUTE_READONLY);

    ZipExtractResult r = UnpackCarriedArchive(tmp.Path());
    EXPECT_TRUE(r.ok);
    EXPECT_EQ(ReadFileBytes(tmp.File("x64\\asiovadpro.inf")), good);
    EXPECT_EQ(ReadFileBytes(tmp.File("ksasio.zip")), ArchiveCopy());
}

TEST(CarriedArchive, DamagedEntryLeavesNoHalfWrittenFile)
{
    std::string bytes = ArchiveCopy();
    // the first entry's compressed data starts after its 30-byte local header and its name
    const size_t dataStart = 30 + std::string("asiolink.dll").size();
    // XORs 60 bytes, starting 200 bytes into the first entry's compressed data, to break only that
    // entry.
    for (size_t i = dataStart + 200; i < dataStart + 260; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);

    TempFolder tmp;
    testsupport::WriteFileBytes(tmp.File("asiolink.dll"), "previous good copy");
    ZipExtractResult r = UnpackArchive(tmp.Path(), reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size());
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.failed, 1);
    // The other 13 entries still unpack, so one failure does not stop the run.
    EXPECT_EQ(r.entries, 13);
    // the older file is kept as it was and no temporary file stays behind
    EXPECT_EQ(ReadFileBytes(tmp.File("asiolink.dll")), "previous good copy");
    EXPECT_TRUE(NoPartialFiles(tmp.Path()));
    EXPECT_TRUE(FileExists(tmp.File("x64\\difxapi.dll")));
}

TEST(CarriedArchive, TruncatedOrMissingArchiveExtractsNothing)
{
    std::string bytes = ArchiveCopy();
    TempFolder tmp;
    // The ZIP directory and end record sit at the end of the data, so cutting off the second half
    // leaves no entries to find.
    ZipExtractResult r = UnpackArchive(tmp.Path(), reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size() / 2);
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.entries, 0);
    EXPECT_FALSE(FileExists(tmp.File("asiolink.dll")));
    // A path that does not exist gives a result that is not ok.
    EXPECT_FALSE(ExtractZipToFolder(tmp.File("missing.zip"), tmp.Path()).ok);
}

TEST(FileOps, DeleteFolderTreeNeverTakesARoot)
{
    // Empty paths, drive letters with or without a separator, lone slashes and bare share roots
    // all count as roots.
    for (const char* root : {"C:\\", "C:", "c:/", "\\", "", "/", "\\\\server\\share", "\\\\server\\share\\"})
        EXPECT_TRUE(IsDriveRoot(root)) << root;
    for (const char* notRoot : {"C:\\Windows\\ksasio", "C:\\Windows\\ksasio/x64", "\\\\server\\share\\dir"})
        EXPECT_FALSE(IsDriveRoot(notRoot)) << notRoot;
    EXPECT_FALSE(DeleteFolderTree("C:\\"));
    // The refused root deletion must leave the system folder in place.
    EXPECT_TRUE(FileExists("C:\\windows"));

    TempFolder tmp;
    CreateDirectoryA(tmp.File("x64").c_str(), nullptr);
    testsupport::WriteFileBytes(tmp.File("x64\\a.sys"), "a");
    SetFileAttributesA(tmp.File("x64\\a.sys").c_str(), FILE_ATTRIBUTE_READONLY);
    // Mixed separators are accepted, and a read-only file inside the tree does not block the
    // removal.
    EXPECT_TRUE(DeleteFolderTree(tmp.Path() + "/x64"));
    EXPECT_FALSE(FileExists(tmp.File("x64")));
    // A folder that was never there counts as removed.
    EXPECT_TRUE(DeleteFolderTree(tmp.File("never-there")));
}
