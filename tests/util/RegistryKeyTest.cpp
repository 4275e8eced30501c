/*
 * Tests RegistryKey against the real registry below kBase in HKEY_CURRENT_USER, which the fixture
 * deletes before and after every test. Values are written through the class and read back with the
 * raw helpers RawValue, KeyExists and IsVolatile, so the checks do not rest on the class reading
 * its own writes. The tests cover each value type, refused types, the added zero byte, the kind of
 * created keys, reuse of the cached open key with its path and root, failures that leave outputs
 * untouched, the fixed query buffer, subkeys, key deletion, hex text to QWORD, the static helpers,
 * copying, the two registry views and HKEY_CURRENT_CONFIG.
 */
#include "util/RegistryKey.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

using ks::RegistryKey;
using ks::RegistryValueRecord;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Every fixture test works below this key, and the fixture removes the whole tree, so nothing from
// an earlier run leaks in.
constexpr const char* kBase = "Software\\KsTest\\RegistryKey";

Bytes B(const std::string& text)
{
    // Copies the string's bytes with no terminating zero, so the tests can see where the class
    // adds one.
    return Bytes(text.begin(), text.end());
}

// Data and type of a value read straight from the registry (32-bit view; HKCU\Software is shared).
bool RawValue(HKEY root, const std::string& path, const std::string& name, Bytes& data, DWORD& type)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    // The first query passes no buffer and only learns size and type; the data is fetched only
    // when that succeeded and the value is not empty.
    LONG rc = RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size);
    data.assign(size, 0);
    if (rc == ERROR_SUCCESS && size)
        rc = RegQueryValueExA(key, name.c_str(), nullptr, &type, data.data(), &size);
    // The second query may report fewer bytes than the first, so the vector is trimmed to what was
    // written.
    data.resize(size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

bool KeyExists(HKEY root, const std::string& path)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(root, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// A volatile key cannot have a non-volatile subkey (ERROR_CHILD_MUST_BE_VOLATILE).
bool IsVolatile(const std::string& path)
{
    HKEY child = nullptr;
    DWORD disposition = 0;
    // A probe child is created as non-volatile; it is deleted again when that succeeds, so the
    // check leaves the tree as it was.
    const std::string childPath = path + "\\StableChild";
    const LONG rc = RegCreateKeyExA(HKEY_CURRENT_USER, childPath.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                    KEY_ALL_ACCESS, nullptr, &child, &disposition);
    if (rc == ERROR_SUCCESS) {
        RegCloseKey(child);
        RegDeleteKeyA(HKEY_CURRENT_USER, childPath.c_str());
    }
    return rc == ERROR_CHILD_MUST_BE_VOLATILE;
}

void CreateRawKey(const std::string& path, DWORD options = REG_OPTION_NON_VOLATILE)
{
    HKEY key = nullptr;
    // ASSERT_EQ in a void helper returns from the helper only, not from the calling test.
    ASSERT_EQ(RegCreateKeyExA(HKEY_CURRENT_USER, path.c_str(), 0, nullptr, options, KEY_ALL_ACCESS, nullptr, &key,
                              nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
}

class RegistryKeyTest : public ::testing::Test {
protected:
    // The result is ignored because the tree is normally absent at this point.
    void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, kBase); }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kBase); }
    std::string Path(const std::string& leaf) const { return std::string(kBase) + "\\" + leaf; }
};

} // namespace

TEST_F(RegistryKeyTest, NewObjectIsClosedInTheProcessView)
{
    RegistryKey key;
    BOOL wow64 = FALSE;
    IsWow64Process(GetCurrentProcess(), &wow64);
    // A new object uses the 64-bit view exactly when the process runs under WOW64.
    EXPECT_EQ(key.View64(), wow64 != FALSE);
    EXPECT_FALSE(key.IsOpen());
    EXPECT_EQ(key.CachedPath(), "");
    // -1 from Close and a last error of 0 mark an object that has opened nothing.
    EXPECT_EQ(key.RegistryKeyClose(), -1);
    EXPECT_EQ(key.RegistryKeyLastError(), 0);
}

TEST_F(RegistryKeyTest, EveryValueTypeIsWrittenReadEnumeratedAndDeleted)
{
    struct Case { const char* name; DWORD type; Bytes given; std::int64_t number; Bytes stored; };
    // stored is the exact byte image the registry must hold: text, multi-string and binary data
    // get one extra zero byte, DWORD types keep the low 4 bytes of number in little-endian order
    // even for REG_DWORD_BIG_ENDIAN, and QWORD keeps all 8, so 0x1122334455667788 as REG_DWORD
    // stores 88 77 66 55 and -2 as QWORD stores FE then seven FF.
    const Case cases[] = {
        {"text", REG_SZ, B("中文 text"), 0, B(std::string("中文 text") + '\0')},
        {"expand", REG_EXPAND_SZ, B("%TEMP%\\x"), 0, B(std::string("%TEMP%\\x") + '\0')},
        // binary data gets its zero byte too
        {"binary", REG_BINARY, Bytes{1, 0, 0xFF}, 0, Bytes{1, 0, 0xFF, 0}},
        {"multi", REG_MULTI_SZ, Bytes{'a', 0, 'b', 'c', 0}, 0, Bytes{'a', 0, 'b', 'c', 0, 0}},
        {"dword", REG_DWORD, {}, 0x12345678, Bytes{0x78, 0x56, 0x34, 0x12}},
        // no byte swap for the big-endian type
        {"bigendian", REG_DWORD_BIG_ENDIAN, {}, 0x0A0B0C0D, Bytes{0x0D, 0x0C, 0x0B, 0x0A}},
        {"qword", REG_QWORD, {}, -2, Bytes{0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}},
        {"dwordlow", REG_DWORD, {}, 0x1122334455667788LL, Bytes{0x88, 0x77, 0x66, 0x55}},
    };
    const std::string path = Path("Types");
    RegistryKey key;
    for (const auto& c : cases) {
        Bytes data = c.given;
        // The three numeric types go through the number setter, the rest through the byte setter,
        // which takes data by reference.
        const bool number = c.type == REG_DWORD || c.type == REG_DWORD_BIG_ENDIAN || c.type == REG_QWORD;
        const LONG rc = number ? key.RegistryKeySetNumber(HKEY_CURRENT_USER, path, c.name, c.number, c.type, true)
                        : key.RegistryKeySetValue(HKEY_CURRENT_USER, path, c.name, data, c.type, true);
        ASSERT_EQ(rc, ERROR_SUCCESS) << c.name;
        EXPECT_EQ(key.RegistryKeyLastError(), ERROR_SUCCESS);
        Bytes raw;
        DWORD type = 0;
        ASSERT_TRUE(RawValue(HKEY_CURRENT_USER, path, c.name, raw, type)) << c.name;
        EXPECT_EQ(type, c.type) << c.name;
        EXPECT_EQ(raw, c.stored) << c.name;

        RegistryValueRecord record;
        EXPECT_EQ(key.RegistryKeyQueryValue(HKEY_CURRENT_USER, path, c.name, record), ERROR_SUCCESS);
        EXPECT_EQ(record.type, c.type);
        // Query fills record.name with the key path, unlike EnumValues, which fills in value
        // names.
        EXPECT_EQ(record.name, path); // the key path, not the value name
        // Query always returns a 256-byte buffer, so only the first stored.size() bytes are
        // compared.
        ASSERT_EQ(record.data.size(), 256u);
        EXPECT_EQ(Bytes(record.data.begin(), record.data.begin() + c.stored.size()), c.stored) << c.name;
    }

    // records starts with one stale entry; after the call each entry matches a case, so EnumValues
    // replaces the vector and returns the count of values.
    std::vector<RegistryValueRecord> records(1);
    ASSERT_EQ(key.RegistryKeyEnumValues(HKEY_CURRENT_USER, path, records), static_cast<LONG>(std::size(cases)));
    EXPECT_EQ(key.RegistryKeyLastError(), 0);
    for (const auto& c : cases) {
        bool found = false;
        for (const auto& r : records) {
            if (r.name != c.name) continue;
            found = true;
            EXPECT_EQ(r.type, c.type) << c.name;
            // Here data is exactly the stored bytes, not padded to 256.
            EXPECT_EQ(r.data, c.stored) << c.name;
        }
        EXPECT_TRUE(found) << c.name;
    }

    for (const auto& c : cases) EXPECT_EQ(key.RegistryKeyDeleteValue(HKEY_CURRENT_USER, path, c.name), 0) << c.name;
    EXPECT_EQ(key.RegistryKeyEnumValues(HKEY_CURRENT_USER, path, records), 0);
    EXPECT_TRUE(records.empty());
    // Deleting a value that is already gone reports ERROR_FILE_NOT_FOUND and keeps it as the last
    // error.
    EXPECT_EQ(key.RegistryKeyDeleteValue(HKEY_CURRENT_USER, path, "text"), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(key.RegistryKeyLastError(), ERROR_FILE_NOT_FOUND);
}

TEST_F(RegistryKeyTest, SettersRefuseOtherTypesBeforeOpeningAnything)
{
    const std::string path = Path("Refused");
    RegistryKey key;
    // Only the byte types 1, 2, 3 and 7 are taken by the byte setter; these others return -1 and
    // leave data without its added zero.
    for (DWORD type : {0ul, 4ul, 5ul, 6ul, 8ul, 11ul, 12ul}) {
        Bytes data = B("x");
        EXPECT_EQ(key.RegistryKeySetValue(HKEY_CURRENT_USER, path, "v", data, type, true), -1) << type;
        EXPECT_EQ(data, B("x")) << type;
    }
    // The number setter takes only types 4, 5 and 11.
    for (DWORD type : {0ul, 1ul, 2ul, 3ul, 7ul, 12ul})
        EXPECT_EQ(key.RegistryKeySetNumber(HKEY_CURRENT_USER, path, "v", 1, type, true), -1) << type;
    // Refusal comes before any open or create, so no key appears even with the create flag set.
    EXPECT_FALSE(key.IsOpen());
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, path));
}

TEST_F(RegistryKeyTest, TextGetsItsTerminatingZeroInTheCallersBytesToo)
{
    RegistryKey key;
    Bytes data = B("YES");
    ASSERT_EQ(key.RegistryKeySetValue(HKEY_CURRENT_USER, Path("Zero"), "StartMinimized", data, REG_SZ, true), 0);
    // The zero is appended to the caller's own vector.
    EXPECT_EQ(data, (Bytes{'Y', 'E', 'S', 0}));
    Bytes raw;
    DWORD type = 0;
    ASSERT_TRUE(RawValue(HKEY_CURRENT_USER, Path("Zero"), "StartMinimized", raw, type));
    EXPECT_EQ(raw, (Bytes{'Y', 'E', 'S', 0}));
}

TEST_F(RegistryKeyTest, KeysCreatedUnderTheCurrentUserLast)
{
    RegistryKey key;
    ASSERT_NE(key.RegistryKeyCreate(HKEY_CURRENT_USER, Path("Made\\Deep")), RegistryKey::kFailedKey);
    key.RegistryKeyClose();
    // IsVolatile is false for a non-volatile key because its non-volatile probe child can be
    // created.
    EXPECT_FALSE(IsVolatile(Path("Made")));
    EXPECT_FALSE(IsVolatile(Path("Made\\Deep")));

    // the same through the setter with its create flag
    Bytes data = B("1");
    ASSERT_EQ(key.RegistryKeySetValue(HKEY_CURRENT_USER, Path("BySetter"), "v", data, REG_SZ, true), 0);
    key.RegistryKeyClose();
    EXPECT_FALSE(IsVolatile(Path("BySetter")));

    // a key that exists already keeps its kind
    CreateRawKey(Path("Fleeting"), REG_OPTION_VOLATILE);
    ASSERT_TRUE(IsVolatile(Path("Fleeting")));
    // Creating a key that already exists opens it without changing its kind.
    ASSERT_NE(key.RegistryKeyCreate(HKEY_CURRENT_USER, Path("Fleeting")), RegistryKey::kFailedKey);
    key.RegistryKeyClose();
    EXPECT_TRUE(IsVolatile(Path("Fleeting")));
}

TEST_F(RegistryKeyTest, CachedKeyIsReusedWithoutCreateAndOpenedAgainWithIt)
{
    // The open key is seen to be reused when the key is deleted behind the object's back:
    // the cached handle then reports ERROR_KEY_DELETED, a fresh open or create does not.
    const std::string path = Path("Cached");
    RegistryKey key;
    Bytes data = B("1");
    ASSERT_EQ(key.RegistryKeySetValue(HKEY_CURRENT_USER, path, "a", data, REG_SZ, true), 0);
    ASSERT_EQ(key.CachedPath(), path);
    ASSERT_EQ(key.CachedRoot(), HKEY_CURRENT_USER);

    // Deleting the key outside the object leaves the object's cached handle on a deleted key.
    ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str()), ERROR_SUCCESS);
    data = B("2");
    // With create false the cached handle is reused, so the write fails with ERROR_KEY_DELETED and
    // no key is made again.
    EXPECT_EQ(key.RegistryKeySetValue(HKEY_CURRENT_USER, path, "b", data, REG_SZ, false), ERROR_KEY_DELETED);
    EXPECT_EQ(key.RegistryKeyLastError(), ERROR_KEY_DELETED);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, path));

    data = B("3");
    // With create true the key is made again and the write succeeds, so the stale handle was not
    // used.
    EXPECT_EQ(key.RegistryKeySetValue(HKEY_CURRENT_USER, path, "c", data, REG_SZ, true), 0);
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, path));

    // changing the view drops the cache as well
    ASSERT_EQ(RegDeleteKeyA(HKEY_CURRENT_USER, path.c_str()), ERROR_SUCCESS);
    CreateRawKey(path);
    key.RegistryKeyUse32BitView();
    EXPECT_FALSE(key.View64());
    // Had the old handle survived the view change, the result would be ERROR_KEY_DELETED, not
    // ERROR_FILE_NOT_FOUND.
    EXPECT_EQ(key.RegistryKeyDeleteValue(HKEY_CURRENT_USER, path, "c"), ERROR_FILE_NOT_FOUND); // new key, opened anew
    EXPECT_TRUE(key.IsOpen());
    key.RegistryKeyUse64BitView();
    EXPECT_TRUE(key.View64());
    // Close returns 0 while a key is open and -1 once there is none, and it clears the cached
    // path.
    EXPECT_EQ(key.RegistryKeyClose(), 0);
    EXPECT_EQ(key.RegistryKeyClose(), -1);
    EXPECT_EQ(key.CachedPath(), "");
}

TEST_F(RegistryKeyTest, OpenFailuresKeepTheStatusAndLeaveOutputsAlone)
{
    RegistryKey key;
    EXPECT_EQ(key.RegistryKeyOpen(HKEY_CURRENT_USER, Path("Missing")), RegistryKey::kFailedKey);
    EXPECT_EQ(key.RegistryKeyLastError(), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(key.IsOpen());

    std::vector<std::string> names = {"kept"};
    // Failed enumerations and queries leave the caller's vectors and record as they were.
    EXPECT_EQ(key.RegistryKeyEnumSubkeys(HKEY_CURRENT_USER, Path("Missing"), names), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(names, std::vector<std::string>{"kept"});
    std::vector<RegistryValueRecord> records(2);
    EXPECT_EQ(key.RegistryKeyEnumValues(HKEY_CURRENT_USER, Path("Missing"), records), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(records.size(), 2u);
    RegistryValueRecord record{"old", B("old"), 9};
    EXPECT_EQ(key.RegistryKeyQueryValue(HKEY_CURRENT_USER, Path("Missing"), "v", record), ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(record.name, "old");
    EXPECT_EQ(record.data, B("old"));
    Bytes data = B("x");
    EXPECT_EQ(key.RegistryKeySetValue(HKEY_CURRENT_USER, Path("Missing"), "v", data, REG_SZ, false),
              ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(data, B("x"));
    EXPECT_EQ(key.RegistryKeyDeleteValue(HKEY_CURRENT_USER, Path("Missing"), "v"), ERROR_FILE_NOT_FOUND);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Path("Missing")));

    // a handle that names no key, and malformed paths
    const HKEY bogus = reinterpret_cast<HKEY>(static_cast<INT_PTR>(0x12345678));
    // An invalid root fails both open and create with a nonzero last error, while Exists just
    // returns false.
    EXPECT_EQ(key.RegistryKeyOpen(bogus, "Software"), RegistryKey::kFailedKey);
    EXPECT_NE(key.RegistryKeyLastError(), 0);
    EXPECT_EQ(key.RegistryKeyCreate(bogus, "Software"), RegistryKey::kFailedKey);
    EXPECT_NE(key.RegistryKeyLastError(), 0);
    EXPECT_FALSE(key.RegistryKeyExists(bogus, "Software"));
    // A leading backslash makes the path invalid, so the open fails.
    EXPECT_EQ(key.RegistryKeyOpen(HKEY_CURRENT_USER, "\\Software"), RegistryKey::kFailedKey);
    EXPECT_NE(key.RegistryKeyLastError(), 0);
    EXPECT_FALSE(key.IsOpen());
}

TEST_F(RegistryKeyTest, QueryIntoTheFixedBuffer)
{
    const std::string path = Path("Query");
    RegistryKey key;
    Bytes big(299, 0x41);
    // The setter appends a zero byte, so 299 bytes become a 300-byte value, larger than the
    // 256-byte query buffer.
    ASSERT_EQ(key.RegistryKeySetValue(HKEY_CURRENT_USER, path, "big", big, REG_BINARY, true), 0); // 300 bytes
    RegistryValueRecord record;
    // The query reports ERROR_MORE_DATA yet record.data stays at its fixed 256 bytes.
    EXPECT_EQ(key.RegistryKeyQueryValue(HKEY_CURRENT_USER, path, "big", record), ERROR_MORE_DATA);
    EXPECT_EQ(key.RegistryKeyLastError(), ERROR_MORE_DATA);
    EXPECT_EQ(record.data.size(), 256u);
    EXPECT_EQ(key.RegistryKeyQueryValue(HKEY_CURRENT_USER, path, "absent", record), ERROR_FILE_NOT_FOUND);
    // For a missing value the buffer comes back as 256 zero bytes.
    EXPECT_EQ(record.data, Bytes(256, 0));
}

TEST_F(RegistryKeyTest, SubkeysAndExistence)
{
    RegistryKey key;
    std::vector<std::string> names = {"stale"};
    ASSERT_NE(key.RegistryKeyCreate(HKEY_CURRENT_USER, Path("Tree")), RegistryKey::kFailedKey);
    EXPECT_EQ(key.RegistryKeyEnumSubkeys(HKEY_CURRENT_USER, Path("Tree"), names), 0);
    EXPECT_EQ(key.RegistryKeyLastError(), 0);
    // A key with no subkeys yields 0 and empties the stale vector.
    EXPECT_TRUE(names.empty());

    for (const char* leaf : {"甲", "b", "c"}) CreateRawKey(Path("Tree\\") + leaf);
    EXPECT_EQ(key.RegistryKeyEnumSubkeys(HKEY_CURRENT_USER, Path("Tree"), names), 3);
    EXPECT_EQ(key.RegistryKeyLastError(), 0);
    EXPECT_EQ(names, (std::vector<std::string>{"b", "c", "甲"}));

    // Exists touches neither the open key nor the last error
    key.RegistryKeyOpen(HKEY_CURRENT_USER, Path("Nope"));
    const LONG before = key.RegistryKeyLastError();
    EXPECT_TRUE(key.RegistryKeyExists(HKEY_CURRENT_USER, Path("Tree\\b")));
    EXPECT_FALSE(key.RegistryKeyExists(HKEY_CURRENT_USER, Path("Tree\\z")));
    EXPECT_EQ(key.RegistryKeyLastError(), before);
    EXPECT_FALSE(key.IsOpen());
}

TEST_F(RegistryKeyTest, DeleteKeyRemovesTheLastKeyOfThePath)
{
    RegistryKey key;
    CreateRawKey(Path("Del\\Leaf"));
    // Returns 0 on success; only the last component of the path is removed.
    EXPECT_EQ(key.RegistryKeyDeleteKey(HKEY_CURRENT_USER, Path("Del\\Leaf")), 0);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, Path("Del\\Leaf")));
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Path("Del")));
    EXPECT_TRUE(key.IsOpen()); // the parent stays open and cached
    EXPECT_EQ(key.CachedPath(), Path("Del"));
    EXPECT_EQ(key.RegistryKeyDeleteKey(HKEY_CURRENT_USER, Path("Del\\Leaf")), ERROR_FILE_NOT_FOUND);
    // a key with subkeys is not deleted
    CreateRawKey(Path("Del\\Leaf\\Inner"));
    // Del still holds Leaf, which holds Inner, so the delete returns a nonzero code and nothing is
    // removed.
    EXPECT_NE(key.RegistryKeyDeleteKey(HKEY_CURRENT_USER, Path("Del")), 0);
    EXPECT_TRUE(KeyExists(HKEY_CURRENT_USER, Path("Del\\Leaf\\Inner")));

    // a path without "\" names a key right under the root
    const char* top = "KsTestTopLevelKey";
    CreateRawKey(top);
    EXPECT_EQ(key.RegistryKeyDeleteKey(HKEY_CURRENT_USER, top), 0);
    EXPECT_FALSE(KeyExists(HKEY_CURRENT_USER, top));
    // Deleting a key right under the root leaves no cached path.
    EXPECT_EQ(key.CachedPath(), "");
}

TEST_F(RegistryKeyTest, QwordFromHexText)
{
    struct Case { const char* text; std::uint64_t value; };
    // Per the table, letter case does not matter, characters that are not hex digits are skipped,
    // so 0x10 gives 0x10 and xyz or empty text give 0.
    const Case cases[] = {
        {"1FF", 511},
        {"", 0},
        {"xyz", 0},
        {"ff", 255},
        {"ABC", 0xABC},
        {"0x10", 0x10},
        {"123456789abcdef0", 0x123456789ABCDEF0ull},
        {"FF123456789abcdef0", 0x123456789ABCDEF0ull}, // the last 16 characters
    };
    const std::string path = Path("Hex");
    RegistryKey key;
    for (const auto& c : cases) {
        // the key is created on the first call
        ASSERT_TRUE(key.RegistryKeySetQwordFromHex(HKEY_CURRENT_USER, path, "q", c.text)) << c.text;
        Bytes raw;
        DWORD type = 0;
        ASSERT_TRUE(RawValue(HKEY_CURRENT_USER, path, "q", raw, type));
        EXPECT_EQ(type, static_cast<DWORD>(REG_QWORD));
        ASSERT_EQ(raw.size(), 8u);
        std::uint64_t stored = 0;
        // Rebuilds the number from its 8 little-endian bytes.
        for (int i = 0; i < 8; ++i) stored |= static_cast<std::uint64_t>(raw[i]) << (8 * i);
        EXPECT_EQ(stored, c.value) << c.text;
    }
    // The dash and the g are skipped, leaving the digits 1234.
    EXPECT_EQ(ks::HexTextToInt64("12-3g4"), 0x1234u);
    EXPECT_EQ(ks::HexTextToInt64("FFFFFFFFFFFFFFFF"), ~0ull);
    // With seventeen digits only the last sixteen, all F, count, so the result is all ones again.
    EXPECT_EQ(ks::HexTextToInt64("1FFFFFFFFFFFFFFFF"), ~0ull);
    // An invalid root makes the hex setter return false.
    EXPECT_FALSE(key.RegistryKeySetQwordFromHex(reinterpret_cast<HKEY>(static_cast<INT_PTR>(0x12345678)), "x", "q", "1"));
}

TEST(RegistryKeyStatic, PadBytesAndTypeNames)
{
    Bytes bytes = {1, 2};
    // PadBytes grows the vector with zeros up to the given size and, as the second call shows,
    // never shrinks it.
    RegistryKey::RegistryKeyPadBytes(bytes, 5);
    EXPECT_EQ(bytes, (Bytes{1, 2, 0, 0, 0}));
    RegistryKey::RegistryKeyPadBytes(bytes, 3);
    EXPECT_EQ(bytes.size(), 5u);

    struct Case { long type; const char* name; };
    // Types 9 and 10 map to NULL, and 0, 12 and -1 all get the same fallback name.
    const Case cases[] = {{1, "REG_SZ"}, {2, "REG_EXPAND_SZ"}, {3, "REG_BINARY"}, {4, "REG_DWORD"},
                          {5, "REG_DWORD_BIG_ENDIAN"}, {6, "REG_LINK"}, {7, "REG_MULTI_SZ"},
                          {8, "REG_RESOURCE_LIST"}, {9, "NULL"}, {10, "NULL"}, {11, "REG_QWORD"},
                          {0, "键值非法"}, {12, "键值非法"}, {-1, "键值非法"}};
    for (const auto& c : cases) EXPECT_EQ(RegistryKey::RegistryValueTypeName(c.type), c.name) << c.type;
}

TEST_F(RegistryKeyTest, CopyHoldsItsOwnHandle)
{
    const std::string path = Path("Copy");
    RegistryKey key;
    ASSERT_NE(key.RegistryKeyCreate(HKEY_CURRENT_USER, path), RegistryKey::kFailedKey);
    {
        RegistryKey copy(key);
        EXPECT_TRUE(copy.IsOpen());
        // The copy holds a separate handle to the same key, so destroying it leaves the original
        // usable.
        EXPECT_NE(copy.Key(), key.Key());
        EXPECT_EQ(copy.CachedPath(), path);
        Bytes data = B("c");
        EXPECT_EQ(copy.RegistryKeySetValue(HKEY_CURRENT_USER, path, "fromCopy", data, REG_SZ, false), 0);
    }
    // the original's key outlives the copy
    Bytes data = B("o");
    EXPECT_EQ(key.RegistryKeySetValue(HKEY_CURRENT_USER, path, "fromOriginal", data, REG_SZ, false), 0);
    std::vector<RegistryValueRecord> records;
    // Both values were written to one key through two handles; records starts empty here.
    EXPECT_EQ(key.RegistryKeyEnumValues(HKEY_CURRENT_USER, path, records), 2);

    RegistryKey closed;
    closed = key;
    closed = closed; // self-assignment keeps the key
    EXPECT_TRUE(closed.IsOpen());
    RegistryKey fresh;
    // Assigning an object that holds no key closes the target as well.
    closed = fresh;
    EXPECT_FALSE(closed.IsOpen());
}

TEST_F(RegistryKeyTest, ViewsSeparateRedirectedKeys)
{
    // The project's prefix is a 64-bit one (scripts/wineprefix.sh checks it), where a 32-bit
    // program has two views; on a 32-bit system both flags reach the one view there is.
    BOOL wow64 = FALSE;
    IsWow64Process(GetCurrentProcess(), &wow64);
    const std::string path = "Software\\KsTestViews";
    RegistryKey key;
    key.RegistryKeyUse32BitView();
    Bytes data = B("32");
    // Under WOW64, HKEY_LOCAL_MACHINE\Software has separate 32- and 64-bit views, so this value
    // lands in the 32-bit one.
    ASSERT_EQ(key.RegistryKeySetValue(HKEY_LOCAL_MACHINE, path, "v", data, REG_SZ, true), 0);
    key.RegistryKeyUse64BitView();
    if (wow64) {
        // Under WOW64 the 64-bit view does not see a key written through the 32-bit view.
        EXPECT_EQ(key.RegistryKeyOpen(HKEY_LOCAL_MACHINE, path), RegistryKey::kFailedKey);
        EXPECT_FALSE(key.RegistryKeyExists(HKEY_LOCAL_MACHINE, path));
    } else {
        // Without WOW64 there is one view, so the key is found whichever flag is set.
        EXPECT_TRUE(key.RegistryKeyExists(HKEY_LOCAL_MACHINE, path));
    }
    key.RegistryKeyUse32BitView();
    EXPECT_TRUE(key.RegistryKeyExists(HKEY_LOCAL_MACHINE, path));
    // The key is deleted through the 32-bit view it was created in.
    EXPECT_EQ(key.RegistryKeyDeleteKey(HKEY_LOCAL_MACHINE, path), 0);
}

TEST_F(RegistryKeyTest, CurrentConfigIsTheCurrentHardwareProfile)
{
    const std::string profile = "SYSTEM\\CurrentControlSet\\Hardware Profiles\\Current";
    // The test needs this profile key, where writes through HKEY_CURRENT_CONFIG are expected to
    // appear, and is skipped without it.
    if (!KeyExists(HKEY_LOCAL_MACHINE, profile)) GTEST_SKIP() << "no current hardware profile";
    RegistryKey key;
    Bytes data = B("cfg");
    ASSERT_EQ(key.RegistryKeySetValue(HKEY_CURRENT_CONFIG, "Software\\KsTestConfig", "v", data, REG_SZ, true), 0);
    key.RegistryKeyClose();
    // The key written through HKEY_CURRENT_CONFIG is looked for under the profile key in
    // HKEY_LOCAL_MACHINE.
    EXPECT_TRUE(KeyExists(HKEY_LOCAL_MACHINE, profile + "\\Software\\KsTestConfig"));
    // Deleting through HKEY_CURRENT_CONFIG must remove it from the profile key as well.
    EXPECT_EQ(key.RegistryKeyDeleteKey(HKEY_CURRENT_CONFIG, "Software\\KsTestConfig"), 0);
    EXPECT_FALSE(KeyExists(HKEY_LOCAL_MACHINE, profile + "\\Software\\KsTestConfig"));
}
