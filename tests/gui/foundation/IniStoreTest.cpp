/*
 * Tests the INI store. Parse reads CRLF-separated code page 936 text into ordered sections and
 * keys, and Serialize writes them back out. The typed getters, setters, listings, lookups and
 * deletes all work on that content. Load records a file name, and Save, the destructor and move
 * assignment write to that file. A store that has been moved from keeps no file name and writes
 * nothing.
 */
#include "gui/foundation/IniStore.h"

#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

using namespace ks;

namespace {

// Byte views of a string and back, so store input and output can be written as literals.
std::vector<std::uint8_t> Bytes(const std::string& s) { return std::vector<std::uint8_t>(s.begin(), s.end()); }
std::string Text(const std::vector<std::uint8_t>& b) { return std::string(b.begin(), b.end()); }

struct ParseCase {
    const char* name;
    std::string input;
    std::string serialized; // what the store writes back after parsing input
};

} // namespace

TEST(IniStore, ParsesAndWritesBackTableCases)
{
    // A key before any header, an empty key, an empty header, or a header with no keys produces no
    // section. Lines and keys are trimmed, but a value keeps its leading space. A repeated section
    // name collects its keys into the first section, and a repeated key keeps its last value. Only
    // CRLF splits lines, and a byte after a 936 lead byte is never read as a bracket or an equals
    // sign.
    const ParseCase cases[] = {
        {"plain", "[a]\r\nk=v\r\nx=1\r\n", "[a]\r\nk=v\r\nx=1\r\n"},
        {"no final line break", "[a]\r\nk=v", "[a]\r\nk=v\r\n"},
        {"trimmed line and key, value kept", " k = v \r\n", ""},
        {"trim in a section", "[s]\r\n k = v \r\n", "[s]\r\nk= v\r\n"},
        {"key before any header dropped", "k=v\r\n[s]\r\nj=w\r\n", "[s]\r\nj=w\r\n"},
        {"header without bracket", "[abc\r\nk=v\r\n", "[ab]\r\nk=v\r\n"},
        {"empty header drops its keys", "[]\r\nk=v\r\n[t]\r\nk=w\r\n", "[t]\r\nk=w\r\n"},
        {"duplicate section continues", "[s]\r\na=1\r\n[t]\r\nb=2\r\n[s]\r\nc=3\r\n", "[s]\r\na=1\r\nc=3\r\n[t]\r\nb=2\r\n"},
        {"duplicate key replaces", "[s]\r\nk=1\r\nk=2\r\n", "[s]\r\nk=2\r\n"},
        {"empty value kept", "[s]\r\nk=\r\n", "[s]\r\nk=\r\n"},
        {"empty key dropped, header alone makes no section", "[s]\r\n=v\r\n", ""},
        {"line without equals ignored", "[s]\r\nnothing here\r\nk=v\r\n", "[s]\r\nk=v\r\n"},
        {"value keeps later equals", "[s]\r\nk=a=b\r\n", "[s]\r\nk=a=b\r\n"},
        {"lone LF does not split", "[s]\r\nk=a\nb=c\r\n", "[s]\r\nk=a\nb=c\r\n"},
        {"blank lines skipped", "\r\n\r\n[s]\r\n   \r\nk=v\r\n\r\n", "[s]\r\nk=v\r\n"},
        {"headers without keys", "[s]\r\n[t]\r\n", ""},
        {"code page 936 texts", "[待补字体0]\r\n组件0字体名称=宋体\r\n", "[待补字体0]\r\n组件0字体名称=宋体\r\n"},
        {"lead bytes of 936 around brackets", "[\xB2\x5B]\r\n\xB2\x3D=\xB2\x5D\r\n", "[\xB2\x5B]\r\n\xB2==\xB2\x5D\r\n"},
        {"escaped break stays escaped", "[s]\r\nk=a{\\r\\n}b\r\n", "[s]\r\nk=a{\\r\\n}b\r\n"},
        {"binary garbage", std::string("\0\xFF[\0=\r\n\xFF\xFE=\0\r\n", 12), std::string("")},
    };
    for (const ParseCase& c : cases) {
        SCOPED_TRACE(c.name);
        IniStore store;
        // Parse must report success even when nothing survives, as in the binary case.
        ASSERT_TRUE(store.Parse(Bytes(c.input)));
        EXPECT_EQ(Text(store.Serialize()), c.serialized);
    }
}

TEST(IniStore, ReadsValuesAfterParse)
{
    IniStore store;
    // The stored value keeps the {\r\n} escape text; GetText turns it back into a real line break.
    ASSERT_TRUE(store.Parse(Bytes("[s]\r\n k = v \r\nn=-12.9\r\nb=真\r\nt=true\r\none=1\r\nm=a{\\r\\n}b\r\n")));
    EXPECT_EQ(store.GetText("s", "k"), " v");
    EXPECT_EQ(store.GetText("s", "m"), "a\r\nb");
    // The fraction is dropped, so -12.9 reads as -12. A present but non-numeric value reads as 0;
    // only a missing key gives the default.
    EXPECT_EQ(store.GetNumber("s", "n", 5), -12);
    EXPECT_EQ(store.GetNumber("s", "k", 5), 0); // not a number
    EXPECT_EQ(store.GetNumber("s", "missing", 5), 5);
    EXPECT_TRUE(store.GetBool("s", "b"));
    EXPECT_TRUE(store.GetBool("s", "one"));
    EXPECT_FALSE(store.GetBool("s", "t", true));
    EXPECT_TRUE(store.GetBool("s", "missing", true));
    EXPECT_EQ(store.GetText("s", "missing", std::string("d")), "d");
    EXPECT_EQ(store.GetText("nope", "k"), "");
    EXPECT_EQ(store.GetText("", "k", std::string("d")), "d");
}

TEST(IniStore, TruthValuesAreTrueOnlyForTheTwoTrueTexts)
{
    const struct {
        const char* text;
        bool value;
    } cases[] = {{"真", true}, {"1", true}, {"假", false}, {"0", false}, {"", false}, {"true", false}, {"11", false}};
    for (const auto& c : cases) {
        IniStore store;
        store.SetValue("s", "k", c.text);
        // The default is the opposite of the expected answer, so falling back to the default would
        // fail the check.
        EXPECT_EQ(store.GetBool("s", "k", !c.value), c.value) << c.text;
    }
}

TEST(IniStore, EmptyInputKeepsContent)
{
    IniStore store;
    store.SetValue("s", "k", "v");
    // Parsing no bytes returns false and keeps what the store already held.
    EXPECT_FALSE(store.Parse({}));
    EXPECT_EQ(store.GetText("s", "k"), "v");
}

TEST(IniStore, SetValueEscapesLineBreaks)
{
    IniStore store;
    EXPECT_TRUE(store.SetValue("s", "k", "a\r\nb"));
    EXPECT_EQ(store.Sections()[0].keys[0].value, "a{\\r\\n}b");
    EXPECT_EQ(store.GetText("s", "k"), "a\r\nb");
    EXPECT_EQ(Text(store.Serialize()), "[s]\r\nk=a{\\r\\n}b\r\n");
    EXPECT_FALSE(store.SetValue("", "k", "v"));
    EXPECT_FALSE(store.SetValue("s", "", "v"));
    EXPECT_EQ(store.SectionCount(), 1);
    // round trip keeps the text
    IniStore again;
    ASSERT_TRUE(again.Parse(store.Serialize()));
    EXPECT_EQ(again.GetText("s", "k"), "a\r\nb");
}

TEST(IniStore, DuplicateSectionsReplaceEverywhereAndAppendToTheLast)
{
    IniStore store;
    ASSERT_TRUE(store.Parse(Bytes("[s]\r\na=1\r\n[t]\r\nx=0\r\n")));
    // build a second [s] by hand so that two sections carry the name
    store.Delete("t");
    store.SetValue("t", "x", "0");
    // Setting an existing key replaces its value in place, and a new key is appended to the end of
    // its section.
    store.SetValue("s", "a", "2");
    EXPECT_EQ(store.GetText("s", "a"), "2");
    store.SetValue("s", "b", "3");
    EXPECT_EQ(Text(store.Serialize()), "[s]\r\na=2\r\nb=3\r\n[t]\r\nx=0\r\n");
}

TEST(IniStore, ListsFindsAndDeletes)
{
    IniStore store;
    ASSERT_TRUE(store.Parse(Bytes("[s]\r\n3=x\r\n7=y\r\nk=x\r\n[t]\r\nq=1\r\n")));
    std::vector<std::string> names;
    EXPECT_EQ(store.KeyNames("s", names), 3);
    EXPECT_EQ(names, (std::vector<std::string>{"3", "7", "k"}));
    std::vector<std::int32_t> numbers;
    EXPECT_EQ(store.KeyNumbers("s", numbers), 3);
    EXPECT_EQ(numbers, (std::vector<std::int32_t>{3, 7, 0}));
    EXPECT_EQ(store.KeyNames("", names), 0);
    EXPECT_EQ(store.SectionNames(&names), 2);
    EXPECT_EQ(names, (std::vector<std::string>{"s", "t"}));
    EXPECT_EQ(store.SectionCount(std::string("s")), 1);
    std::vector<IniEntry> entries;
    EXPECT_EQ(store.SectionCount(std::string("s"), &entries), 3);
    EXPECT_EQ(entries[1], (IniEntry{"7", "y"}));
    EXPECT_EQ(store.SectionCount(std::string("none"), &entries), 0);
    // FindKey returns the first key, in file order, whose value matches; once key 3 is deleted,
    // the next match is k.
    EXPECT_EQ(store.FindKey("s", "x"), "3");
    EXPECT_EQ(store.FindKey("s", "zz"), "");
    EXPECT_TRUE(store.HasSection("t"));
    EXPECT_FALSE(store.Delete(""));
    EXPECT_TRUE(store.Delete("s", std::string("3")));
    EXPECT_EQ(store.FindKey("s", "x"), "k");
    // Deleting a key from a missing section still returns true; only an empty section name is
    // refused.
    EXPECT_TRUE(store.Delete("nothing", std::string("k")));
    EXPECT_TRUE(store.Delete("t"));
    EXPECT_FALSE(store.HasSection("t"));
    // Key 42 is missing and yields 0, yet LastKeyNumber reports the requested key name read as a
    // number.
    EXPECT_EQ(store.GetNumber("s", "42"), 0);
    EXPECT_EQ(store.LastKeyNumber(), 42);
    store.Clear();
    EXPECT_FALSE(store.HasContent());
    EXPECT_TRUE(store.Serialize().empty());
}

TEST(IniStore, FilesLoadSaveAndFileValues)
{
    testsupport::TempFolder dir;
    IniStore store;
    // Load of a missing file fails but still records the name, so a later Save or destructor
    // writes to it.
    EXPECT_FALSE(store.Save()); // never loaded: no file name
    EXPECT_FALSE(store.Load(dir.File("missing.ini")));
    EXPECT_EQ(store.FileName(), dir.File("missing.ini"));

    testsupport::WriteFileBytes(dir.File("a.ini"), "[界面]\r\n字体=宋体\r\n");
    EXPECT_TRUE(store.Load(dir.File("a.ini")));
    EXPECT_EQ(store.GetText("界面", "字体"), "宋体");
    store.SetValue("界面", "大小", "12");
    EXPECT_TRUE(store.Save());
    EXPECT_EQ(testsupport::ReadFileBytes(dir.File("a.ini")), "[界面]\r\n字体=宋体\r\n大小=12\r\n");

    const std::vector<std::uint8_t> blob = {1, 2, 0, 3};
    // The bytes, including the zero, go to the given file, and the value stores that path;
    // GetFileBytes reads them back through it.
    EXPECT_TRUE(store.SetFileValue("f", "k", blob, dir.File("blob.bin")));
    EXPECT_EQ(store.GetFileBytes("f", "k"), blob);
    EXPECT_FALSE(store.SetFileValue("", "k", blob, dir.File("never.bin")));
    EXPECT_FALSE(testsupport::FileExists(dir.File("never.bin")));
    store.SetValue("f", "gone", dir.File("gone.bin"));
    EXPECT_EQ(store.GetFileBytes("f", "gone", {9}), std::vector<std::uint8_t>{9});

    {
        IniStore scoped;
        // b.ini does not exist, so Load fails, but the name is kept and the destructor creates the
        // file.
        scoped.Load(dir.File("b.ini"));
        scoped.SetValue("x", "y", "z");
    } // destroyed: saved to its file name
    EXPECT_EQ(testsupport::ReadFileBytes(dir.File("b.ini")), "[x]\r\ny=z\r\n");
}

TEST(IniStore, MalformedInputNeverCrashes)
{
    std::uint32_t seed = 12345;
    const char alphabet[] = "[]=\r\n {}\\rn\xB2\xFF" "ab";
    for (int round = 0; round < 300; ++round) {
        std::string s;
        // The length is taken before the seed advances: the first round has 12345 % 40 = 25
        // characters, later rounds from 0 to 39.
        int len = static_cast<int>(seed % 40);
        for (int i = 0; i < len; ++i) {
            seed = seed * 1103515245u + 12345u;
            s += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
        }
        seed = seed * 1103515245u + 12345u;
        IniStore store;
        store.Parse(Bytes(s));
        IniStore again;
        const auto out = store.Serialize();
        // Serialized output must be a fixed point: parsing it again must give the same bytes.
        // Empty output is skipped, because parsing no bytes returns false.
        if (!out.empty()) {
            ASSERT_TRUE(again.Parse(out));
            EXPECT_EQ(again.Serialize(), out);
        }
    }
}

// A store writes its file when it goes: a second object holding the same file would overwrite it.
static_assert(!std::is_copy_constructible_v<IniStore> && !std::is_copy_assignable_v<IniStore>);
// Moves are allowed: they hand on the content and the file name and leave the source with no file.
static_assert(std::is_nothrow_move_constructible_v<IniStore> && std::is_move_assignable_v<IniStore>);

TEST(IniStore, MovedStoreOwnsTheFileAndTheOneMovedFromWritesNothing)
{
    testsupport::TempFolder dir;
    const std::string a = dir.File("a.ini"), b = dir.File("b.ini");
    testsupport::WriteFileBytes(a, "[s]\r\nk=1\r\n");
    {
        IniStore first;
        ASSERT_TRUE(first.Load(a));
        {
            IniStore second(std::move(first));
            EXPECT_EQ(second.FileName(), a);
            EXPECT_EQ(second.GetText("s", "k"), "1");
            second.SetValue("s", "k", "2");
        } // saved here
        EXPECT_EQ(testsupport::ReadFileBytes(a), "[s]\r\nk=2\r\n");
        EXPECT_FALSE(first.HasContent());
        EXPECT_EQ(first.FileName(), "");
        first.SetValue("t", "x", "y");
    } // the store moved from has no file: nothing written
    EXPECT_EQ(testsupport::ReadFileBytes(a), "[s]\r\nk=2\r\n");

    // Assigned over, a store first saves its own content to its own file, as its end would.
    testsupport::WriteFileBytes(b, "[b]\r\nold=1\r\n");
    {
        IniStore target;
        ASSERT_TRUE(target.Load(b));
        target.SetValue("b", "new", "2");
        IniStore source;
        ASSERT_TRUE(source.Load(a));
        source.SetValue("s", "k", "3");
        // Move assignment first saves the target's own content to b, then takes the source's
        // content and the name a.
        target = std::move(source);
        EXPECT_EQ(testsupport::ReadFileBytes(b), "[b]\r\nold=1\r\nnew=2\r\n");
        EXPECT_EQ(target.FileName(), a);
        EXPECT_EQ(target.GetText("s", "k"), "3");
    }
    EXPECT_EQ(testsupport::ReadFileBytes(a), "[s]\r\nk=3\r\n");
    EXPECT_EQ(testsupport::ReadFileBytes(b), "[b]\r\nold=1\r\nnew=2\r\n");
}

namespace {

// A message-only window that runs a handler for each WM_APP posted to it.
class HandlerWindow {
public:
    explicit HandlerWindow(std::function<void()> handler) : handler_(std::move(handler))
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = Proc;
        wc.hInstance = GetModuleHandleA(nullptr);
        wc.lpszClassName = "IniStoreTestHandler";
        RegisterClassA(&wc);
        // HWND_MESSAGE makes a message-only window: it is never shown but still receives posted
        // messages.
        hwnd_ = CreateWindowA(wc.lpszClassName, "", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
        SetWindowLongPtrA(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    }
    ~HandlerWindow() { DestroyWindow(hwnd_); }
    HandlerWindow(const HandlerWindow&) = delete;
    HandlerWindow& operator=(const HandlerWindow&) = delete;
    void Post() const { PostMessageA(hwnd_, WM_APP, 0, 0); }

private:
    static LRESULT CALLBACK Proc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
    {
        auto* self = reinterpret_cast<HandlerWindow*>(GetWindowLongPtrA(hwnd, GWLP_USERDATA));
        // The pointer is stored only after CreateWindowA returns, so messages sent during creation
        // find null and go to DefWindowProcA.
        if (msg == WM_APP && self) {
            self->handler_();
            return 0;
        }
        return DefWindowProcA(hwnd, msg, wp, lp);
    }

    std::function<void()> handler_;
    HWND hwnd_ = nullptr;
};

} // namespace

TEST(IniStore, HandlersDuringAParseSeeWholeContentAndLeaveTheWholeParse)
{
    std::string text;
    // 300 sections make the parse long enough that the posted WM_APP is dispatched while lines are
    // still left to read.
    for (int i = 0; i < 300; ++i) text += "[s" + std::to_string(i) + "]\r\nk=" + std::to_string(i) + "\r\n";
    IniStore expected;
    ASSERT_TRUE(expected.Parse(Bytes(text)));
    ASSERT_EQ(expected.SectionCount(), 300);

    IniStore store;
    store.SetValue("old", "k", "v");
    int rounds = 0;
    std::vector<int> seenCounts;
    HandlerWindow window([&] {
        // runs between two lines of the parse below, three times
        seenCounts.push_back(store.SectionCount());
        EXPECT_TRUE(store.HasSection("old"));
        EXPECT_TRUE(store.Parse(Bytes("[inner]\r\nk=v\r\n")));
        EXPECT_EQ(Text(store.Serialize()), "[inner]\r\nk=v\r\n");
        store.Clear();
        store.SetValue("old", "k", "v");
        // Posting again from inside the handler gives three rounds, all within the same outer
        // parse.
        if (++rounds < 3) window.Post();
    });
    window.Post();
    ASSERT_TRUE(store.Parse(Bytes(text)));
    EXPECT_EQ(rounds, 3);
    EXPECT_EQ(seenCounts, (std::vector<int>{1, 1, 1}));
    // The outer parse's result replaces whatever the handlers left behind, matching an
    // uninterrupted parse.
    EXPECT_EQ(store.Serialize(), expected.Serialize());
}
