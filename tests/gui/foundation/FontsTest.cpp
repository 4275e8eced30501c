/*
 * Tests how a font spec is checked, applied and recorded. SetLibraryFont corrects a missing face
 * or a zero size, then acts on the spec in one of three ways. With a null window and kind 0 it
 * replaces the library default. Otherwise it stores the settings in the shared font store. For a
 * registered window it also sets the font on the record and on the matching controls, and sends
 * each of those controls a reload. The fixture saves the default font and clears the store around
 * each test, because both are shared between tests.
 */
#include "gui/foundation/Fonts.h"

#include "gui/foundation/CommandCodes.h"
#include "gui/foundation/IniStore.h"
#include "ComponentProbe.h"
#include "gui/foundation/WindowRecord.h"
#include "gui/foundation/WindowRegistry.h"

#include <gtest/gtest.h>
#include <vector>

using namespace ks;

namespace {

// A plain window made part of the registry with controls of the given kinds; each control
// records the messages it gets.
class RegisteredWindow {
public:
    // Controls are numbered from 1, so the kind at index i goes to control i + 1.
    explicit RegisteredWindow(std::vector<std::int32_t> kinds) : window_(static_cast<int>(kinds.size()))
    {
        for (size_t i = 0; i < kinds.size(); ++i) window_.record->Control(static_cast<int>(i + 1))->kind = kinds[i];
    }
    HWND Handle() const { return window_.hwnd; }
    WindowRecord* Record() const { return window_.record; }
    // Lists, in order, what the given control recorded; ids are 1-based, hence the id - 1 index.
    std::vector<std::uint32_t> Messages(int id) const
    {
        std::vector<std::uint32_t> messages;
        for (const probe::Call& c : window_.controls[static_cast<size_t>(id - 1)].calls)
            messages.push_back(static_cast<std::uint32_t>(c.b));
        return messages;
    }

private:
    probe::RegisteredWindow window_;
};

class FontsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        savedDefault_ = DefaultFont();
        FontSettingsStore().Clear();
    }
    void TearDown() override
    {
        DefaultFont() = savedDefault_;
        FontSettingsStore().Clear();
    }
    FontSpec savedDefault_;
};

std::string Stored(HWND window, std::int32_t kind, const char* what)
{
    return FontSettingsStore().GetText(FontSettingSection(window), FontSettingKeyPrefix(kind) + what, std::string("<none>"));
}

} // namespace

TEST(Fonts, IsFontInstalledTellsInstalledFromMissingFaces)
{
    struct Case { std::string face; bool installed; } cases[] = {
        {"宋体", true}, {"微软雅黑", true}, {"", true}, {"No Such Face 4711", false}, {"不存在的字体", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.face);
        EXPECT_EQ(IsFontInstalled(c.face), c.installed);
    }
    // An empty face counts as installed; when the narrow face is empty, the wide-character name
    // decides.
    EXPECT_TRUE(IsFontInstalled("", L"宋体"));
    EXPECT_FALSE(IsFontInstalled("", L"No Such Face 4711"));
}

namespace {

int g_fontsGiven = 0;

// Counts the fonts an enumeration hands over and answers as StopAtFirstFont does.
int CALLBACK CountThenStop(const LOGFONTW* font, const TEXTMETRICW* metrics, DWORD type, LPARAM value)
{
    ++g_fontsGiven;
    return StopAtFirstFont(font, metrics, type, value);
}

int CALLBACK CountAll(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM)
{
    ++g_fontsGiven;
    return 1;
}

} // namespace

// The callback ends an enumeration at its first font: of all the installed fonts one is handed
// over, and the enumeration reports 0.
TEST(Fonts, StopAtFirstFontEndsAnEnumerationAtItsFirstFont)
{
    HDC dc = GetDC(nullptr);
    g_fontsGiven = 0;
    // EnumFontsW returns the last value a callback returned. A callback that always answers 1
    // visits every font and yields nonzero; one that answers 0 stops at the first font and yields
    // 0.
    EXPECT_NE(EnumFontsW(dc, nullptr, CountAll, 0), 0);
    EXPECT_GT(g_fontsGiven, 1);
    g_fontsGiven = 0;
    EXPECT_EQ(EnumFontsW(dc, nullptr, CountThenStop, 0), 0);
    EXPECT_EQ(g_fontsGiven, 1);
    EXPECT_EQ(EnumFontsW(dc, nullptr, StopAtFirstFont, 0), 0);
    ReleaseDC(nullptr, dc);
}

TEST(Fonts, MakeFontSpecTakesItsArgumentsInOrder)
{
    // The arguments run face, colour, glow colour, size, style, glow flag, glow radius.
    FontSpec f = MakeFontSpec("宋体", 0x112233, 0xFFFFFF, 12, 1, 1, 4);
    EXPECT_EQ(f.face, "宋体");
    EXPECT_EQ(f.colour, 0x112233u);
    EXPECT_EQ(f.glowColour, 0xFFFFFFu);
    EXPECT_EQ(f.size, 12);
    EXPECT_EQ(f.style, 1);
    EXPECT_EQ(f.glow, 1);
    EXPECT_EQ(f.glowRadius, 4);
    EXPECT_EQ(MakeFontSpec(), FontSpec());
}

TEST_F(FontsTest, LibraryDefaultIsCorrectedAndSet)
{
    FontSpec f = MakeFontSpec("No Such Face 4711", 0xFF, 0, 0);
    // The spec is corrected in place on the caller's object: the missing face becomes 宋体 and the
    // zero size becomes 14.
    EXPECT_EQ(SetLibraryFont(nullptr, 0, f), 1);
    EXPECT_EQ(f.face, "宋体");
    EXPECT_EQ(f.size, 14);
    EXPECT_EQ(DefaultFont(), f);
    EXPECT_FALSE(FontSettingsStore().HasContent());

    FontSpec installed = MakeFontSpec("微软雅黑", 0, 0, 9);
    EXPECT_EQ(SetLibraryFont(nullptr, 0, installed), 1);
    EXPECT_EQ(DefaultFont().face, "微软雅黑");
    EXPECT_EQ(DefaultFont().size, 9);

    // an empty face passes the installed test and is then refused
    FontSpec empty = MakeFontSpec("", 0, 0, 10);
    // A refused spec returns 0 and leaves the earlier default in place.
    EXPECT_EQ(SetLibraryFont(nullptr, 0, empty), 0);
    EXPECT_EQ(DefaultFont().face, "微软雅黑");
}

TEST_F(FontsTest, KindWithoutWindowIsStoredUnderSectionZero)
{
    FontSpec f = MakeFontSpec("宋体", 0x00ABCDEF, 0x00FFFFFF, 11, 2, 1, 5);
    // Without a window, a nonzero kind is only stored: the section ends in 0 and the keys start
    // with 组件3.
    EXPECT_EQ(SetLibraryFont(nullptr, 3, f), 1);
    EXPECT_TRUE(FontSettingsStore().HasSection("待补字体0"));
    EXPECT_EQ(FontSettingsStore().GetText("待补字体0", "组件3字体大小"), "11");
    EXPECT_EQ(Stored(nullptr, 3, "字体名称"), "宋体");
    // Colours are written in decimal: 0xABCDEF is 171*65536 + 205*256 + 239 = 11259375. The glow
    // flag is written as 真 or 假.
    EXPECT_EQ(Stored(nullptr, 3, "字体颜色"), "11259375");
    EXPECT_EQ(Stored(nullptr, 3, "字体风格"), "2");
    EXPECT_EQ(Stored(nullptr, 3, "字体发光"), "真");
    EXPECT_EQ(Stored(nullptr, 3, "字体发光色"), "16777215");
    EXPECT_EQ(Stored(nullptr, 3, "字体发光半径"), "5");
    EXPECT_EQ(DefaultFont(), savedDefault_);
    // a later call overwrites
    f.glow = 0;
    f.size = 20;
    SetLibraryFont(nullptr, 3, f);
    EXPECT_EQ(Stored(nullptr, 3, "字体发光"), "假");
    EXPECT_EQ(Stored(nullptr, 3, "字体大小"), "20");
    std::vector<std::string> keys;
    // There is one key per stored field, and the rewrite replaced those keys rather than adding
    // new ones.
    EXPECT_EQ(FontSettingsStore().KeyNames("待补字体0", keys), 7);
}

TEST_F(FontsTest, StoreUsesTheWindowHandleInDecimal)
{
    // The handle value 120 is written in decimal after the section's fixed text.
    StoreFontSetting(reinterpret_cast<HWND>(120), MakeFontSpec("宋体", 0, 0, 12), 3);
    EXPECT_EQ(FontSettingsStore().GetText("待补字体120", "组件3字体大小"), "12");
}

TEST_F(FontsTest, WindowFontReachesTheWindowAndEveryControl)
{
    RegisteredWindow w({1, 3, 16});
    FontSpec f = MakeFontSpec("微软雅黑", 0x10, 0, 13);
    // Kind 0 with a window sets the window's font and every control's font whatever its kind, and
    // each control gets exactly one kCtlReloadFont.
    EXPECT_EQ(SetLibraryFont(w.Handle(), 0, f), 1);
    ASSERT_TRUE(w.Record()->font);
    EXPECT_EQ(*w.Record()->font, f);
    for (int id = 1; id <= 3; ++id) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(w.Record()->Control(id)->font);
        EXPECT_EQ(*w.Record()->Control(id)->font, f);
        EXPECT_EQ(w.Messages(id), std::vector<std::uint32_t>{kCtlReloadFont});
    }
    EXPECT_EQ(Stored(w.Handle(), 0, "字体名称"), "微软雅黑");
    EXPECT_EQ(Stored(w.Handle(), 0, "字体大小"), "13");
}

TEST_F(FontsTest, KindFontReachesOnlyControlsOfThatKind)
{
    RegisteredWindow w({3, 1, 3});
    FontSpec f = MakeFontSpec("No Such Face 4711", 0, 0, 0);
    // Kind 3 reaches only controls 1 and 3; the window's own font stays unset, and the settings
    // are filed under kind 3, not 0.
    EXPECT_EQ(SetLibraryFont(w.Handle(), 3, f), 1);
    EXPECT_EQ(f.face, "宋体");
    EXPECT_FALSE(w.Record()->font);
    ASSERT_TRUE(w.Record()->Control(1)->font);
    EXPECT_EQ(w.Record()->Control(1)->font->size, 14);
    EXPECT_FALSE(w.Record()->Control(2)->font);
    ASSERT_TRUE(w.Record()->Control(3)->font);
    EXPECT_EQ(w.Messages(1).size(), 1u);
    EXPECT_TRUE(w.Messages(2).empty());
    EXPECT_EQ(w.Messages(3).size(), 1u);
    EXPECT_EQ(Stored(w.Handle(), 3, "字体名称"), "宋体");
    EXPECT_EQ(Stored(w.Handle(), 0, "字体名称"), "<none>");

    // a kind no control has: stored all the same
    EXPECT_EQ(SetLibraryFont(w.Handle(), 44, f), 1);
    // A kind that no control has is still stored, and no control receives another message.
    EXPECT_EQ(Stored(w.Handle(), 44, "字体大小"), "14");
    EXPECT_EQ(w.Messages(1).size(), 1u);
}

TEST_F(FontsTest, UnregisteredWindowIsRefused)
{
    HWND plain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    FontSpec f = MakeFontSpec("宋体", 0, 0, 12);
    EXPECT_EQ(SetLibraryFont(plain, 0, f), 0);
    // An index one past Count() is out of range, so the call is refused and the store stays empty.
    SetPropA(plain, "Fc_lbID", reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(GetWindowRegistry().Count() + 1)));
    EXPECT_EQ(SetLibraryFont(plain, 0, f), 0); // out of range
    EXPECT_FALSE(FontSettingsStore().HasContent());
    RemovePropA(plain, "Fc_lbID");
    DestroyWindow(plain);
}
