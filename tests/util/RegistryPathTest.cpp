/*
 * Exercises RegistryPath, which takes a full path text made of a root name, a backslash and a
 * subkey, and uses it to open, read, write, enumerate and delete keys and values. Every test works
 * below one scratch key of HKEY_CURRENT_USER, which SetUp and TearDown remove, so each test starts
 * empty and leaves nothing behind. Results are checked against direct Win32 registry calls
 * (RawValue, KeyExists), so the class is not judged only by its own readers. The last test holds a
 * key open through RegistryKey while RegistryPath deletes it, and shows how each class behaves
 * once the key is gone.
 */
#include "util/RegistryPath.h"
#include "util/RegistryKey.h"

#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

using ks::RegistryPath;
using Bytes = std::vector<std::uint8_t>;

namespace {

// Scratch subkey shared by all tests; every key made here lies below it, so deleting it clears the
// whole test state.
constexpr const char* kSub = "Software\\KsTest\\RegistryPath";
// The same key as a full path text, the form RegistryPath expects: root name, backslash, subkey.
const std::string kBase = std::string("HKEY_CURRENT_USER\\") + kSub;

// Byte view of a narrow string without its terminating zero; callers append '\0' where the stored
// form has one.
Bytes B(const std::string& text)
{
    return Bytes(text.begin(), text.end());
}

// Reads a value straight through the Win32 API, without RegistryPath, so stored bytes and type are
// checked on their own. The first query asks only for the size and the second fills the buffer.
// The second is skipped when the size is zero, so an empty value gives an empty vector. Returns
// false if the key cannot be opened or a query fails.
bool RawValue(const std::string& sub, const std::string& name, Bytes& data, DWORD& type)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, sub.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    DWORD size = 0;
    LONG rc = RegQueryValueExA(key, name.c_str(), nullptr, &type, nullptr, &size);
    data.assign(size, 0);
    if (rc == ERROR_SUCCESS && size) rc = RegQueryValueExA(key, name.c_str(), nullptr, &type, data.data(), &size);
    // Trims to the size the second query reports, keeping only the bytes it wrote.
    data.resize(size);
    RegCloseKey(key);
    return rc == ERROR_SUCCESS;
}

// True when the HKEY_CURRENT_USER subkey opens for reading; the handle is closed at once.
bool KeyExists(const std::string& sub)
{
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, sub.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) return false;
    RegCloseKey(key);
    return true;
}

// Names a value of the same key: the value's name read back through the handle.
bool SameKey(HKEY key, const std::string& valueName)
{
    // Null type, data and size pointers make this a pure test of whether the value exists in the
    // handle's key.
    return RegQueryValueExA(key, valueName.c_str(), nullptr, nullptr, nullptr, nullptr) == ERROR_SUCCESS;
}

// Creates the key named by a full path text.
bool MakeKey(const std::string& path)
{
    // Uses the class under test with its create flag, so missing keys on the way are made too.
    HKEY key = RegistryPath().RegistryOpenByPath(path, true);
    if (key) RegCloseKey(key);
    return key != nullptr;
}

class RegistryPathTest : public ::testing::Test {
protected:
    // Its result is ignored, so an absent key is fine; deleting first also clears leftovers from a
    // run that stopped partway.
    void SetUp() override { RegDeleteTreeA(HKEY_CURRENT_USER, kSub); }
    void TearDown() override { RegDeleteTreeA(HKEY_CURRENT_USER, kSub); }
    // Full builds a path for RegistryPath; Sub builds the same key relative to HKEY_CURRENT_USER
    // for the direct Win32 helpers.
    static std::string Full(const std::string& leaf) { return kBase + "\\" + leaf; }
    static std::string Sub(const std::string& leaf) { return std::string(kSub) + "\\" + leaf; }
    RegistryPath reg;
};

} // namespace

TEST_F(RegistryPathTest, OpenByPathTakesTheFullRootNamesInAnyCase)
{
    ASSERT_TRUE(reg.RegistryPathWriteText(Full("Open"), "marker", "m"));
    // The root name is matched without regard to case; each spelling must open the key that holds
    // the marker value.
    for (const std::string root : {"HKEY_CURRENT_USER", "hkey_current_user", "Hkey_Current_User"}) {
        HKEY key = reg.RegistryOpenByPath(root + "\\" + Sub("Open"));
        ASSERT_NE(key, nullptr) << root;
        EXPECT_TRUE(SameKey(key, "marker"));
        RegCloseKey(key);
    }
    // Rejected forms: the HKCU abbreviation, a path with no root, a root without its trailing
    // backslash, an empty text, an empty root name, an unknown root, and a missing key while
    // create is off.
    for (const std::string& bad : {"HKCU\\" + Sub("Open"), Sub("Open"), std::string("HKEY_CURRENT_USER"),
                                  std::string(""), std::string("\\Software"), std::string("HKEY_NOWHERE\\Software"),
                                  Full("Missing")}) {
        EXPECT_EQ(reg.RegistryOpenByPath(bad), nullptr) << bad;
    }
    // the root itself
    HKEY root = reg.RegistryOpenByPath("HKEY_CURRENT_USER\\");
    ASSERT_NE(root, nullptr);
    HKEY software = nullptr;
    // The handle returned for a bare root works as a parent: the scratch key opens beneath it.
    EXPECT_EQ(RegOpenKeyExA(root, kSub, 0, KEY_READ, &software), ERROR_SUCCESS);
    RegCloseKey(software);
    RegCloseKey(root);
    // Each other predefined root name followed by a backslash opens as well.
    for (const char* name : {"HKEY_CLASSES_ROOT\\", "HKEY_LOCAL_MACHINE\\", "HKEY_USERS\\", "HKEY_CURRENT_CONFIG\\"}) {
        HKEY key = reg.RegistryOpenByPath(name);
        EXPECT_NE(key, nullptr) << name;
        if (key) RegCloseKey(key);
    }
    // with the create flag missing keys are made
    HKEY made = reg.RegistryOpenByPath(Full("Made\\Deeper"), true);
    ASSERT_NE(made, nullptr);
    RegCloseKey(made);
    // Checked directly, so the key really exists and was not only returned as a handle.
    EXPECT_TRUE(KeyExists(Sub("Made\\Deeper")));
}

TEST_F(RegistryPathTest, TypedValuesRoundTrip)
{
    const std::string path = Full("Typed");
    struct Stored { const char* name; DWORD type; Bytes bytes; };

    // -5 is stored as the little-endian bytes of its two's complement, FB FF FF FF, as the table
    // below expects.
    ASSERT_TRUE(reg.RegistryPathWriteDword(path, "dword", -5));
    ASSERT_TRUE(reg.RegistryPathWriteBinary(path, "binary", Bytes{0, 1, 0xFE}));
    ASSERT_TRUE(reg.RegistryPathWriteText(path, "text", "abc"));
    ASSERT_TRUE(reg.RegistryPathWriteText(path, "chinese", "驱动"));
    // The multi-text writer splits on CR LF: "a\r\nb" becomes a, zero, b, zero, then one closing
    // zero.
    ASSERT_TRUE(reg.RegistryPathWriteMultiText(path, "multi", "a\r\nb"));
    ASSERT_TRUE(reg.RegistryPathWriteExpandText(path, "expand", "%WINDIR%\\x"));
    // Each entry is the exact byte image the Win32 API reports; the text writers add the
    // terminating zero.
    const Stored stored[] = {
        {"dword", REG_DWORD, Bytes{0xFB, 0xFF, 0xFF, 0xFF}},
        {"binary", REG_BINARY, Bytes{0, 1, 0xFE}},
        {"text", REG_SZ, Bytes{'a', 'b', 'c', 0}},
        {"chinese", REG_SZ, B(std::string("驱动") + '\0')},
        {"multi", REG_MULTI_SZ, Bytes{'a', 0, 'b', 0, 0}},
        {"expand", REG_EXPAND_SZ, B(std::string("%WINDIR%\\x") + '\0')},
    };
    for (const auto& s : stored) {
        Bytes raw;
        DWORD type = 0;
        ASSERT_TRUE(RawValue(Sub("Typed"), s.name, raw, type)) << s.name;
        EXPECT_EQ(type, s.type) << s.name;
        EXPECT_EQ(raw, s.bytes) << s.name;
        DWORD readType = 99;
        // ReadRaw must give the same bytes and overwrite the type, which starts at 99 so a skipped
        // write would show.
        EXPECT_EQ(reg.RegistryPathReadRaw(path, s.name, readType), s.bytes) << s.name;
        EXPECT_EQ(readType, s.type) << s.name;
    }

    EXPECT_EQ(reg.RegistryPathReadDword(path, "dword"), -5);
    EXPECT_EQ(reg.RegistryPathReadBinary(path, "binary"), (Bytes{0, 1, 0xFE}));
    EXPECT_EQ(reg.RegistryPathReadText(path, "text"), "abc");
    EXPECT_EQ(reg.RegistryPathReadText(path, "chinese"), "驱动");
    // Reading turns every zero back into CR LF, the closing one included: a,0,b,0,0 gives a CR LF
    // b CR LF CR LF.
    EXPECT_EQ(reg.RegistryPathReadMultiText(path, "multi"), "a\r\nb\r\n\r\n");
    EXPECT_EQ(reg.RegistryPathReadExpandText(path, "expand"), "%WINDIR%\\x"); // not expanded

    // readers take whatever value has the name
    EXPECT_EQ(reg.RegistryPathReadDword(path, "binary"), 0xFE0100);
    // Text read from a DWORD value is its four raw bytes; no number formatting takes place.
    EXPECT_EQ(reg.RegistryPathReadText(path, "dword"), "\xFB\xFF\xFF\xFF");
    // missing values and keys
    EXPECT_EQ(reg.RegistryPathReadDword(path, "none"), 0);
    EXPECT_EQ(reg.RegistryPathReadText(path, "none"), "");
    EXPECT_TRUE(reg.RegistryPathReadBinary(Full("NoKey"), "binary").empty());
    // An unrecognised root name behaves like a missing key.
    EXPECT_EQ(reg.RegistryPathReadMultiText("HKCU\\" + Sub("Typed"), "multi"), "");
    DWORD type = 7;
    EXPECT_TRUE(reg.RegistryPathReadRaw(path, "none", type).empty());
    // an empty text is stored as its terminating zero alone
    ASSERT_TRUE(reg.RegistryPathWriteText(path, "empty", ""));
    // Read as binary, the empty text shows its one stored zero byte; read as text it gives back
    // the empty string.
    EXPECT_EQ(reg.RegistryPathReadBinary(path, "empty"), Bytes{0});
    EXPECT_EQ(reg.RegistryPathReadText(path, "empty"), "");
    // writers refuse paths that name no key
    EXPECT_FALSE(reg.RegistryPathWriteText("HKCU\\" + Sub("Typed"), "text", "x"));
    // A text with no root and no backslash is refused too.
    EXPECT_FALSE(reg.RegistryPathWriteDword("nothing", "dword", 1));
}

TEST_F(RegistryPathTest, EnumeratesSubkeysAndValues)
{
    const std::string path = Full("Enum");
    std::vector<std::string> names = {"stale"};
    // A missing key gives -1 and clears the output, so the stale entry must not survive.
    EXPECT_EQ(reg.RegistryPathEnumSubkeys(path, names), -1);
    EXPECT_TRUE(names.empty());

    // One subkey name is non-ASCII, so names must come back unchanged.
    for (const char* leaf : {"k1", "k2", "键"}) ASSERT_TRUE(MakeKey(path + "\\" + leaf));
    ASSERT_TRUE(reg.RegistryPathWriteText(path, "t", "abc"));
    ASSERT_TRUE(reg.RegistryPathWriteDword(path, "d", 7));
    // A zero-length binary value covers the empty case of the value enumeration.
    ASSERT_TRUE(reg.RegistryPathWriteBinary(path, "empty", Bytes{}));

    // window messages are dispatched while the names are read
    testsupport::MessageCounter counter(WM_APP + 3);
    PostMessageA(counter.Handle(), WM_APP + 3, 0, 0);
    EXPECT_EQ(reg.RegistryPathEnumSubkeys(path, names), 3);
    // The enumeration order is not relied on; sorting makes the comparison independent of it.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"k1", "k2", "键"}));
    EXPECT_EQ(counter.Count(), 1);

    std::vector<std::string> valueNames = {"x"};
    std::vector<Bytes> datas;
    std::vector<DWORD> types;
    // The stale name must be gone: each of the three parallel vectors holds exactly one entry per
    // value.
    ASSERT_EQ(reg.RegistryPathEnumValues(path, valueNames, datas, types), 3);
    ASSERT_EQ(datas.size(), 3u);
    ASSERT_EQ(types.size(), 3u);
    // Index i describes the same value in all three vectors; no order among values is assumed.
    for (size_t i = 0; i < valueNames.size(); ++i) {
        // each data is followed by one zero byte
        if (valueNames[i] == "t") {
            EXPECT_EQ(types[i], static_cast<DWORD>(REG_SZ));
            EXPECT_EQ(datas[i], (Bytes{'a', 'b', 'c', 0, 0}));
        } else if (valueNames[i] == "d") {
            EXPECT_EQ(types[i], static_cast<DWORD>(REG_DWORD));
            // The DWORD 7 is its four little-endian bytes plus the added zero.
            EXPECT_EQ(datas[i], (Bytes{7, 0, 0, 0, 0}));
        } else {
            EXPECT_EQ(valueNames[i], "empty");
            EXPECT_EQ(types[i], static_cast<DWORD>(REG_BINARY));
            // A zero-length value still gets its one added zero byte.
            EXPECT_EQ(datas[i], Bytes{0});
        }
    }
    // A key with no values gives 0, unlike the -1 for a missing key.
    EXPECT_EQ(reg.RegistryPathEnumValues(Full("Enum\\k1"), valueNames, datas, types), 0);
    EXPECT_EQ(reg.RegistryPathEnumValues(Full("Gone"), valueNames, datas, types), -1);
    // The failed call on a missing key leaves every output empty.
    EXPECT_TRUE(valueNames.empty() && datas.empty() && types.empty());
}

TEST_F(RegistryPathTest, DescribesValueTypes)
{
    const std::string path = Full("Describe");
    // REG_NONE and REG_QWORD have no dedicated writer, so WriteRaw stores the bytes under the
    // given type.
    ASSERT_TRUE(reg.RegistryPathWriteRaw(path, "none", Bytes{1}, REG_NONE));
    ASSERT_TRUE(reg.RegistryPathWriteText(path, "sz", "x"));
    ASSERT_TRUE(reg.RegistryPathWriteExpandText(path, "expand", "x"));
    ASSERT_TRUE(reg.RegistryPathWriteBinary(path, "bin", Bytes{1}));
    ASSERT_TRUE(reg.RegistryPathWriteDword(path, "dword", 1));
    ASSERT_TRUE(reg.RegistryPathWriteMultiText(path, "multi", "x"));
    ASSERT_TRUE(reg.RegistryPathWriteRaw(path, "qword", Bytes(8, 0), REG_QWORD));
    struct Case { const char* name; std::string text; };
    // Each expected text ends in the type's Win32 constant: REG_NONE 0, REG_SZ 1, REG_EXPAND_SZ 2,
    // REG_BINARY 3, REG_DWORD 4, REG_MULTI_SZ 7.
    const Case cases[] = {
        {"none", "REG_NONE - 字节集，值为：0"},
        {"sz", "REG_SZ - 字符串值，值为：1"},
        {"expand", "REG_REG_EXPAND_SZ - 可扩充字符串值，值为：2"},
        {"bin", "REG_BINARY - 二进制，值为：3"},
        {"dword", "REG_DWORD - DWORD，值为：4"},
        {"multi", "REG_MULTI_SZ - 多字符串值，值为：7"},
        {"qword", ""},
        {"missing", ""},
        {"SZ", ""}, // names compare byte for byte
    };
    // Types outside the described set, such as REG_QWORD, give an empty text, as do missing names.
    for (const auto& c : cases) EXPECT_EQ(reg.RegistryPathDescribeValueType(path, c.name), c.text) << c.name;
    ASSERT_TRUE(MakeKey(Full("NoValues")));
    // A key with no values at all and a missing key both give an empty text.
    EXPECT_EQ(reg.RegistryPathDescribeValueType(Full("NoValues"), "sz"), "");
    EXPECT_EQ(reg.RegistryPathDescribeValueType(Full("Gone"), "sz"), "");
}

TEST_F(RegistryPathTest, ExistsAndFlush)
{
    const std::string path = Full("Exists");
    EXPECT_FALSE(reg.RegistryPathExists(path));
    // Flush also needs the key to exist.
    EXPECT_FALSE(reg.RegistryPathFlush(path));
    ASSERT_TRUE(reg.RegistryPathWriteText(path, "small", "x"));
    ASSERT_TRUE(reg.RegistryPathWriteBinary(path, "large", Bytes(300, 0x5A)));
    EXPECT_TRUE(reg.RegistryPathExists(path));
    EXPECT_TRUE(reg.RegistryPathExists(path, "small"));
    EXPECT_TRUE(reg.RegistryPathExists(path, "large")); // more data than the probe's buffer
    EXPECT_FALSE(reg.RegistryPathExists(path, "absent"));
    EXPECT_FALSE(reg.RegistryPathExists(Full("Gone"), "small"));
    // A root name without its trailing backslash names no key, so it does not exist.
    EXPECT_FALSE(reg.RegistryPathExists("HKEY_CURRENT_USER"));
    // Once the key exists, flushing it succeeds.
    EXPECT_TRUE(reg.RegistryPathFlush(path));
}

TEST_F(RegistryPathTest, WriteValueByRootNumber)
{
    // The subkey text keeps a trailing backslash; the writes below still land in the ByNumber key.
    const std::string sub = Sub("ByNumber\\");
    const Bytes mark = B(std::string("RUNASADMIN", 11)); // with its terminating zero
    // The value is read back under HKEY_CURRENT_USER, so root number 3 selects that root.
    EXPECT_TRUE(reg.RegistryPathWriteValue(3, sub, "plain", mark));
    Bytes raw;
    DWORD type = 0;
    ASSERT_TRUE(RawValue(Sub("ByNumber"), "plain", raw, type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_SZ)); // the default type
    // The bytes are stored exactly as given, so the zero inside mark is the only terminator.
    EXPECT_EQ(raw, mark);

    // the data is written unchanged, no zero added
    EXPECT_TRUE(reg.RegistryPathWriteValue(3, sub, "bytes", B("abc"), REG_BINARY));
    ASSERT_TRUE(RawValue(Sub("ByNumber"), "bytes", raw, type));
    EXPECT_EQ(raw, B("abc"));

    // The type argument is used as given; four bytes are stored as a REG_DWORD.
    EXPECT_TRUE(reg.RegistryPathWriteValue(3, sub, "dword", Bytes{1, 2, 3, 4}, REG_DWORD));
    ASSERT_TRUE(RawValue(Sub("ByNumber"), "dword", raw, type));
    EXPECT_EQ(type, static_cast<DWORD>(REG_DWORD));
    EXPECT_EQ(raw, (Bytes{1, 2, 3, 4}));

    // numbers outside 1 to 5 name no root
    for (int number : {0, 6, -1, 100}) EXPECT_FALSE(reg.RegistryPathWriteValue(number, sub, "x", B("y"))) << number;
    // None of the refused calls created the value.
    EXPECT_FALSE(reg.RegistryPathExists(Full("ByNumber"), "x"));
}

TEST_F(RegistryPathTest, DeleteTreeAndValues)
{
    const std::string path = Full("Tree");
    // Builds a three-level branch under a, a sibling b and a value inside a\a1, so deletion must
    // remove keys that are not empty.
    for (const char* leaf : {"a\\a1\\a11", "a\\a2", "b"}) ASSERT_TRUE(MakeKey(path + "\\" + leaf));
    ASSERT_TRUE(reg.RegistryPathWriteText(path + "\\a\\a1", "v", "x"));

    EXPECT_FALSE(reg.RegistryDeleteTree(path + "\\")); // a trailing backslash deletes nothing
    // A root, with or without backslash, and an empty text are all refused.
    EXPECT_FALSE(reg.RegistryDeleteTree("HKEY_CURRENT_USER\\"));
    EXPECT_FALSE(reg.RegistryDeleteTree("HKEY_CURRENT_USER"));
    EXPECT_FALSE(reg.RegistryDeleteTree(""));
    EXPECT_FALSE(reg.RegistryDeleteTree(Full("Missing")));
    // After every refused call the deepest key is still there.
    EXPECT_TRUE(KeyExists(Sub("Tree\\a\\a1\\a11")));

    // Deleting a removes its whole branch but leaves the sibling b.
    EXPECT_TRUE(reg.RegistryDeleteTree(path + "\\a"));
    EXPECT_FALSE(KeyExists(Sub("Tree\\a")));
    EXPECT_TRUE(KeyExists(Sub("Tree\\b")));
    EXPECT_TRUE(reg.RegistryDeleteTree(path));
    EXPECT_FALSE(KeyExists(Sub("Tree")));

    ASSERT_TRUE(reg.RegistryPathWriteText(Full("Values"), "v", "x"));
    EXPECT_TRUE(reg.RegistryPathDeleteValue(Full("Values"), "v"));
    // A second delete of the same value fails, as does one in a missing key.
    EXPECT_FALSE(reg.RegistryPathDeleteValue(Full("Values"), "v"));
    EXPECT_FALSE(reg.RegistryPathDeleteValue(Full("Gone"), "v"));
    // Deleting the last value leaves the key itself in place.
    EXPECT_TRUE(reg.RegistryPathExists(Full("Values")));
}

TEST_F(RegistryPathTest, KeyOpenElsewhere)
{
    // a key held open by a RegistryKey is deleted through a path; the holder gets statuses, not crashes
    const std::string sub = Sub("Held");
    ks::RegistryKey holder;
    Bytes data = B("1");
    // Status 0 means success; the holder then keeps using this key through its own handle, closed
    // only at the end.
    ASSERT_EQ(holder.RegistryKeySetValue(HKEY_CURRENT_USER, sub, "v", data, REG_SZ, true), 0);
    ASSERT_TRUE(MakeKey(Full("Held\\Inner")));

    EXPECT_TRUE(reg.RegistryDeleteTree(Full("Held")));
    EXPECT_FALSE(KeyExists(sub));
    std::vector<ks::RegistryValueRecord> records(1);
    // Enumeration through the deleted key returns no records and clears the vector, with
    // ERROR_KEY_DELETED as the last error.
    EXPECT_EQ(holder.RegistryKeyEnumValues(HKEY_CURRENT_USER, sub, records), 0);
    EXPECT_EQ(holder.RegistryKeyLastError(), ERROR_KEY_DELETED);
    EXPECT_TRUE(records.empty());
    data = B("2");
    // Writes and deletes through the holder return ERROR_KEY_DELETED, and the value is not made
    // again.
    EXPECT_EQ(holder.RegistryKeySetValue(HKEY_CURRENT_USER, sub, "v", data, REG_SZ, false), ERROR_KEY_DELETED);
    EXPECT_EQ(holder.RegistryKeyDeleteValue(HKEY_CURRENT_USER, sub, "v"), ERROR_KEY_DELETED);
    EXPECT_FALSE(reg.RegistryPathExists(Full("Held"), "v"));
    // the path class opens its key afresh each time: a key deleted and made again is simply there
    ASSERT_TRUE(reg.RegistryPathWriteText(Full("Held"), "v", "3"));
    EXPECT_EQ(reg.RegistryPathReadText(Full("Held"), "v"), "3");
    // The holder's handle stays open until this explicit close.
    holder.RegistryKeyClose();
}
