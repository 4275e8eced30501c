// Control fonts: the setters' face rules, the resolution order through the settings store, the
// window font and the library font; and the colours.
#include <gtest/gtest.h>

#include <memory>

#include "ControlFixture.h"
#include "gui/control/ControlFont.h"
#include "gui/foundation/Fonts.h"
#include "gui/foundation/IniStore.h"

using namespace ks;
using fixture::Host;
using fixture::TestControl;

namespace {

// Each test starts from a known library font of size 12 and an empty settings store. TearDown puts
// the saved library font back, because both are process-wide state that later tests read.
class ControlFontTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        saved_ = DefaultFont();
        DefaultFont() = MakeFontSpec("宋体", 0, 0xFFFFFF, 12, 0, 0, 4);
        // Clearing the store here and in TearDown keeps values stored by one test from steering
        // font resolution in the next.
        FontSettingsStore().Clear();
    }
    void TearDown() override
    {
        DefaultFont() = saved_;
        FontSettingsStore().Clear();
    }
    FontSpec saved_;
};

// Writes one font setting. The section comes from the window, and nullptr stands for the section
// shared by every window. The key is the kind's prefix followed by the setting name.
void Store(HWND window, std::int32_t kind, const char* what, const std::string& value)
{
    FontSettingsStore().SetValue(FontSettingSection(window), FontSettingKeyPrefix(kind) + what, value);
}

// Only the kind is set, which is what the store lookup keys on; every other field keeps its
// default.
ControlPlacement OfKind(std::int32_t kind)
{
    ControlPlacement p;
    p.kind = kind;
    return p;
}

} // namespace

TEST_F(ControlFontTest, SetterFaceRules)
{
    // Every fallback case below expects this face, so the cases only hold where it is installed.
    ASSERT_TRUE(IsFontInstalled("微软雅黑"));  // the prefix maps it
    struct Case {
        const char* given;
        bool alt;
        const char* stored;
    } cases[] = {
        {"", false, "微软雅黑"},
        {"", true, "微软雅黑"},
        {"宋体", false, "宋体"},
        {"No Such Face 4711", false, "微软雅黑"},
        {"不存在的字体", true, "微软雅黑"},
    };
    // ChooseInstalledFace gives what both setters store. An installed face is kept as given. An
    // empty face, or an unknown one in either setter form, ends at the fallback face.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.given);
        EXPECT_EQ(ChooseInstalledFace(c.given, !c.alt), c.stored);
        TestControl control;
        if (c.alt)
            control.SetControlFontAlt({.face = std::string(c.given)});
        else
            control.SetControlFont({.face = std::string(c.given)});
        EXPECT_EQ(control.OwnFont().face, c.stored);
    }
}

TEST_F(ControlFontTest, SetterValuesSizeDefaultGlowRadiusAndNotice)
{
    Host host;
    TestControl control;
    const int id = control.Create(host.hwnd);
    // Size 0 is replaced by the library font's size, 12. The registered control's record gets an
    // equal copy of the result, and the control sees one font-changed notice.
    control.SetControlFont({.face = std::string("宋体"), .colour = 0x0000FF, .size = 0, .style = 1, .glow = 1,
                            .glowColour = 0xFFFFFF, .glowRadius = 4});
    FontSpec own = control.OwnFont();
    EXPECT_EQ(own.size, 12);  // the library font's size
    EXPECT_EQ(own.colour, 0x0000FFu);
    EXPECT_EQ(own.style, 1);
    EXPECT_EQ(own.glow, 1);
    EXPECT_EQ(own.glowRadius, 4);
    ASSERT_NE(host.Control(id)->font, nullptr);
    EXPECT_EQ(*host.Control(id)->font, own);
    EXPECT_EQ(control.Count(kCtlFontChanged), 1);

    control.SetControlFontAlt({.size = 20});  // no radius given: 2, whatever it was
    EXPECT_EQ(control.OwnFont().glowRadius, 2);
    EXPECT_EQ(control.OwnFont().size, 20);
    EXPECT_EQ(control.Count(kCtlFontChanged), 2);

    // nothing given: no notice, but the record's font is rebuilt from the current values
    host.Control(id)->font.reset();
    control.SetControlFont();
    EXPECT_EQ(control.Count(kCtlFontChanged), 2);
    ASSERT_NE(host.Control(id)->font, nullptr);
    EXPECT_EQ(host.Control(id)->font->size, 20);
}

TEST_F(ControlFontTest, StoreSettingForAKindFillsTheRecordAndReloadsTheControl)
{
    Host host;
    TestControl label, button;
    const int l = label.Create(host.hwnd, OfKind(kKindLabel));
    button.Create(host.hwnd, OfKind(kKindPushButton));
    // The label kind gets a face name in the section shared by all windows; the push button kind
    // has no entry.
    Store(nullptr, kKindLabel, "字体名称", "宋体");

    // Resolving from the store fills the record, sends the reload notice (which copies the font
    // into the control) and a font-changed notice. The resolved size is 14, not the library's 12.
    const FontSpec resolved = label.ResolveControlFont();
    EXPECT_EQ(resolved, MakeFontSpec("宋体", 0, 0, 14, 0, 0, 4));
    ASSERT_NE(host.Control(l)->font, nullptr);
    EXPECT_EQ(*host.Control(l)->font, resolved);
    EXPECT_EQ(label.Count(kCtlReloadFont), 1);
    EXPECT_EQ(label.Count(kCtlFontChanged), 1);
    EXPECT_EQ(label.OwnFont().size, 14);  // copied into the object by the reload
    // from now on the store is not asked again
    FontSettingsStore().Clear();
    EXPECT_EQ(label.ResolveControlFont().size, 14);

    // a push button has nothing in the store: its own font, else the window's, else the library's
    EXPECT_EQ(button.ResolveControlFont(), DefaultFont());
    // This window font has size 0. The button resolves to it with the size filled in from the
    // library font, 12.
    host.Record()->font = std::make_shared<FontSpec>(MakeFontSpec("微软雅黑", 0x10, 0, 0));
    FontSpec windowFont = button.ResolveControlFont();
    EXPECT_EQ(windowFont.face, "微软雅黑");
    EXPECT_EQ(windowFont.size, 12);
    EXPECT_EQ(host.Record()->font->size, 12);  // mended in the window's record itself
    // Once the record's font is dropped, the button's own font (size 9) comes ahead of the window
    // font.
    button.SetControlFontAlt({.face = std::string("宋体"), .size = 9});
    host.Control(button.GetId())->font.reset();
    EXPECT_EQ(button.ResolveControlFont().size, 9);
}

TEST_F(ControlFontTest, StoreSearchOrderAndValueParsing)
{
    Host host;
    TestControl label;
    label.Create(host.hwnd, OfKind(kKindLabel));
    Store(nullptr, kKindLabel, "字体名称", "宋体");
    // The same setting under kind 0 in the host's section. The other values test parsing: size 0
    // is below 1 and takes 12, the colours are decimal, the glow flag parses to 1, and the radius
    // 6.8 is cut to 6.
    Store(host.hwnd, 0, "字体名称", "微软雅黑");
    Store(host.hwnd, 0, "字体大小", "0");
    Store(host.hwnd, 0, "字体颜色", "255");
    Store(host.hwnd, 0, "字体风格", "2");
    Store(host.hwnd, 0, "字体发光", "真");
    Store(host.hwnd, 0, "字体发光色", "16777215");
    Store(host.hwnd, 0, "字体发光半径", "6.8");
    const FontSpec f = label.ResolveControlFont();
    EXPECT_EQ(f.face, "微软雅黑");  // the window's section with every kind beats every window's section
    EXPECT_EQ(f.size, 12);           // below 1
    EXPECT_EQ(f.colour, 255u);
    EXPECT_EQ(f.style, 2);
    EXPECT_EQ(f.glow, 1);
    EXPECT_EQ(f.glowColour, 0xFFFFFFu);
    EXPECT_EQ(f.glowRadius, 6);

    // the kind's own key in the window's section comes first of all
    TestControl other;
    other.Create(host.hwnd, OfKind(kKindLabel));
    Store(host.hwnd, kKindLabel, "字体名称", "宋体");
    Store(host.hwnd, kKindLabel, "字体发光", "1");
    const FontSpec g = other.ResolveControlFont();
    EXPECT_EQ(g.face, "宋体");
    EXPECT_EQ(g.size, 14);
    EXPECT_EQ(g.glow, 1);
}

TEST_F(ControlFontTest, RecordFontAndOwnFontWhenTheRecordIsSet)
{
    Host host;
    TestControl control;
    const int id = control.Create(host.hwnd);
    // The record font has an empty face and size -3. Resolving fills both from the library font,
    // keeps colour 0x22, and writes the mended values back into the record.
    host.Control(id)->font = std::make_shared<FontSpec>(MakeFontSpec("", 0x22, 0, -3));
    const FontSpec fromRecord = control.ResolveControlFont();
    EXPECT_EQ(fromRecord.face, "宋体");
    EXPECT_EQ(fromRecord.size, 12);
    EXPECT_EQ(fromRecord.colour, 0x22u);
    EXPECT_EQ(host.Control(id)->font->face, "宋体");  // mended in the record

    // The setter rebuilds the record's font, so the next resolution shows the new face and size.
    control.SetControlFont({.face = std::string("微软雅黑"), .size = 16});
    EXPECT_EQ(control.ResolveControlFont().size, 16);
    EXPECT_EQ(control.ResolveControlFont().face, "微软雅黑");
}

TEST_F(ControlFontTest, UnregisteredControlUsesItsOwnFontWithGapsFilled)
{
    // A control that was never created has no record, so only its own font and the library font
    // take part.
    TestControl loose;
    EXPECT_EQ(loose.ResolveControlFont(), MakeFontSpec("宋体", 0, 0, 12));
    loose.SetControlFontAlt({.face = std::string("微软雅黑"), .size = 11});
    const FontSpec f = loose.ResolveControlFont();
    EXPECT_EQ(f.face, "微软雅黑");
    EXPECT_EQ(f.size, 11);
    EXPECT_EQ(f.glowRadius, 2);
    // ResolveFont called directly with only an own font; its missing size comes from the library
    // font.
    FontSpec noSize = MakeFontSpec("微软雅黑");
    FontSources sources;
    sources.own = &noSize;
    EXPECT_EQ(ResolveFont(sources).size, 12);
    EXPECT_EQ(ResolveFont(sources).face, "微软雅黑");
}

TEST_F(ControlFontTest, CopyFontSpecFillsFromTheLibraryFont)
{
    // An empty face and zero size are filled from the library font. When the library font is
    // itself empty, the copy falls back further, to the SetUp face and size 12.
    DefaultFont() = MakeFontSpec("微软雅黑", 0, 0, 15);
    EXPECT_EQ(CopyFontSpec(MakeFontSpec("", 7, 0, 0)), MakeFontSpec("微软雅黑", 7, 0, 15));
    DefaultFont() = FontSpec{};
    EXPECT_EQ(CopyFontSpec(MakeFontSpec("", 7, 0, 0)), MakeFontSpec("宋体", 7, 0, 12));
}

TEST_F(ControlFontTest, ColoursRoundTripWithAndWithoutRepaint)
{
    Host host;
    TestControl control;
    control.Create(host.hwnd);
    control.Forget();
    // With a second argument of 0 the setter stores the colour and returns 0 without painting.
    // ForeColor with the default paints and presents once.
    EXPECT_EQ(control.BackColor(0x00FF00, 0), 0);
    EXPECT_EQ(control.BackColor(), 0x00FF00);
    EXPECT_TRUE(control.paints.empty());
    EXPECT_EQ(control.ForeColor(0x112233), 0);
    EXPECT_EQ(control.ForeColor(), 0x112233);
    EXPECT_EQ(control.paints, std::vector<std::int32_t>{kPaintAndPresent});
    // A colour passed as nullopt is left unchanged. -1 is stored as a back colour like any other
    // value.
    control.SetControlColors(std::nullopt, 0x0000FF);
    EXPECT_EQ(control.GetForeColor(), 0x0000FF);
    EXPECT_EQ(control.BackColor(), 0x00FF00);
    control.SetControlColors(-1, std::nullopt);
    EXPECT_EQ(control.BackColor(), -1);
    EXPECT_EQ(control.paints.size(), 1u);  // SetControlColors never repaints
}
