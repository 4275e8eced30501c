// The edit box's search: in its own text or in a text standing for it, from the start or at a
// known position, selecting the match and handing its place out.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "gui/edit/TextEditBox.h"
#include "tests/gui/control/ControlFixture.h"
#include "tests/gui/edit/BoxSupport.h"

using namespace ks;
using editfixture::TableMeasurer;
using fixture::Host;

namespace {

// Selections are compared as text so a failure message shows both positions as (paragraph, line,
// column).
std::string Describe(const TextSelection& s)
{
    std::ostringstream out;
    out << "(" << s.start.paragraph << ", " << s.start.line << ", " << s.start.column << ") to (" << s.end.paragraph
        << ", " << s.end.line << ", " << s.end.column << ")";
    return out.str();
}

class EditBoxSearchTest : public ::testing::Test {
protected:
    // A multi-line box of the width given, 10 pixels a character, holding the text.
    std::unique_ptr<TextEditBox> Make(const std::string& text, int width = 300)
    {
        return editfixture::MakeBox(host.hwnd, text, true, width);
    }
    Host host;
};

} // namespace

TEST_F(EditBoxSearchTest, TheMatchIsFoundInTheTextGivenOrAtItsKnownPositionAndSelected)
{
    const TextSelection before{{1, 1, 1}, {1, 1, 2}};  // held while nothing is found
    // An empty in searches the box's own text, known 0 gives no known position, and a selection
    // whose paragraph is 0 means nothing is found.
    struct Case {
        const char* name;
        std::string text, search;
        bool ignoreCase;
        std::string in;
        int known;
        TextSelection selection;  // empty: nothing found
        std::string selected;
    } cases[] = {
        {"in the box's text", "ab\r\nxcdy", "cd", false, "", 0, {{2, 1, 2}, {2, 1, 3}}, "cd"},
        {"letter case ignored", "ab\r\nxcdy", "CD", true, "", 0, {{2, 1, 2}, {2, 1, 3}}, "cd"},
        {"not there", "ab\r\nxcdy", "zz", false, "", 0, {}, ""},
        {"across a break", "ab\r\nxy", "b\r\nx", false, "", 0, {{1, 1, 2}, {2, 1, 1}}, "b\r\nx"},
        {"in a text given", "ab\r\nxcdy", "cd", false, "ab\r\nxcdy", 0, {{2, 1, 2}, {2, 1, 3}}, "cd"},
        {"the given text places it", "ab\r\nxcdy", "cd", false, "zz\r\nxcdq", 0, {{2, 1, 2}, {2, 1, 3}}, "cd"},
        {"the given text case aside", "ab\r\nxcdy", "cd", true, "AB\r\nXCDY", 0, {{2, 1, 2}, {2, 1, 3}}, "cd"},
        {"the box lacks it at the given text's place", "ab\r\nxcdy", "cd", false, "abcd", 0, {}, ""},
        {"the given text lacks it", "ab\r\nxcdy", "cd", false, "ab\r\nxy", 0, {}, ""},
        {"a known position past the first match", "abcabc", "abc", false, "", 4, {{1, 1, 4}, {1, 1, 6}}, "abc"},
        {"a known position counts bytes", "中文cd\r\n文cd", "cd", false, "", 11, {{2, 1, 2}, {2, 1, 3}}, "cd"},
        {"a known position in the text given", "yy\r\nabcabc", "abc", false, "xx\r\nabcabc", 8,
         {{2, 1, 4}, {2, 1, 6}}, "abc"},
        {"a known position at a break", "ab\r\ncd", "\r\ncd", false, "", 3, {{2, 1, 1}, {2, 1, 2}}, "cd"},
        {"a known position not at the text", "abcabc", "abc", false, "", 2, {}, ""},
        {"a known position inside a character", "中文cd", "文", false, "", 2, {}, ""},
        {"a known position past the end", "abc", "c", false, "", 9, {}, ""},
    };
    // Each case gets a fresh box whose selection is set beforehand, and out is preset to -1s, so a
    // failed search can be shown to change neither of them.
    for (const Case& c : cases) {
        auto box = Make(c.text);
        box->SetSelection(before);
        const std::string held = box->SelectedText();
        TextSelection out{{-1, -1, -1}, {-1, -1, -1}};
        const int found = box->FindText(c.search, c.ignoreCase, c.in, c.known, &out);
        // Whether a match is expected comes from the case's selection paragraph being above 0.
        const bool expected = c.selection.start.paragraph > 0;
        EXPECT_EQ(found, expected ? 1 : 0) << c.name;
        const TextSelection want = expected ? c.selection : before;
        EXPECT_EQ(Describe(box->Selection()), Describe(want)) << c.name;
        EXPECT_EQ(Describe(out), expected ? Describe(want) : Describe({{-1, -1, -1}, {-1, -1, -1}})) << c.name;
        EXPECT_EQ(box->SelectedText(), expected ? c.selected : held) << c.name;
    }
}

TEST_F(EditBoxSearchTest, AMatchAtAKnownPositionOnWrappedLinesNamesItsLines)
{
    auto box = Make("abcdefghef", 60);  // three characters a line: abc, def, ghe, f
    TextSelection out;
    ASSERT_EQ(box->FindText("ef", false, "", 9, &out), 1);  // the second ef, over a wrap
    EXPECT_EQ(Describe(out), Describe({{1, 3, 3}, {1, 4, 1}}));
    EXPECT_EQ(box->SelectedText(), "ef");
    ASSERT_EQ(box->FindText("ef", false, "", 5, &out), 1);
    EXPECT_EQ(Describe(out), Describe({{1, 2, 2}, {1, 2, 3}}));
}
