/*
 * Checks RegexMatcher end to end. RegexMatcherExecute takes a pattern, a subject and flags, and
 * returns false for a pattern it refuses. After a run, matches and their groups are read by
 * 1-based numbers with byte positions, and RegexMatcherReplace rewrites the last subject. A
 * refused run leaves the matcher as empty as a new one, so reads and replacements give empty
 * texts. The last test checks that a matcher leaves the thread's COM initialisation as it found
 * it, in either apartment.
 */
#include "util/text/RegexMatcher.h"
#include "util/text/TextReplace.h"

#include <gtest/gtest.h>

#include <objbase.h>

#include <string>
#include <thread>
#include <vector>

namespace {

using ks::RegexMatcher;

// One match as AllMatches reads it: its text and its byte position in the subject.
struct Found {
    std::string text;
    int position;
    bool operator==(const Found&) const = default;
};

std::ostream& operator<<(std::ostream& out, const Found& f) { return out << "{" << f.text << ", " << f.position << "}"; }

std::vector<Found> AllMatches(const RegexMatcher& m)
{
    std::vector<Found> found;
    for (int i = 1; i <= m.RegexMatcherMatchCount(); ++i) {
        // -2 is neither a found position nor the -1 given for a missing match, so a position left
        // unwritten shows in a failure.
        Found f{{}, -2};
        f.text = m.RegexMatcherMatchText(i, &f.position);
        found.push_back(f);
    }
    return found;
}

TEST(RegexMatcher, NewMatcherIsEmpty)
{
    RegexMatcher m;
    EXPECT_EQ(m.RegexMatcherGetPattern(), "");
    EXPECT_EQ(m.RegexMatcherMatchCount(), 0);
    EXPECT_EQ(m.RegexMatcherSubMatchCount(), 0);
    int position = 7;
    EXPECT_EQ(m.RegexMatcherMatchText(1, &position), "");
    // A missing match sets the position to -1 and gives an empty text.
    EXPECT_EQ(position, -1);
    EXPECT_EQ(m.RegexMatcherSubMatchText(1, 1), "");
    EXPECT_EQ(m.RegexMatcherReplace("x"), "");
}

TEST(RegexMatcher, MatchesWithBytePositions)
{
    struct Case {
        const char* pattern;
        const char* subject;
        bool caseSensitive, multiline, global;
        std::vector<Found> matches;
    };
    // The flags are, in order, case-sensitive, multiline and global; positions are byte offsets,
    // so in "ab中文cd汉字" the second run starts at 2 + 4 + 2 = 8.
    const Case cases[] = {
        {"\\d+", "a12b345", false, true, true, {{"12", 1}, {"345", 4}}},
        // Double-byte characters before a match: byte offsets, not character indexes.
        {"文\\d", "中文1中文2", false, true, true, {{"文1", 2}, {"文2", 7}}},
        {"[一-龥]+", "ab中文cd汉字", false, true, true, {{"中文", 2}, {"汉字", 8}}},
        {"ABC", "xabc", false, true, true, {{"abc", 1}}},
        {"ABC", "xabc", true, true, true, {}},
        {"\\d", "1 2 3", false, true, false, {{"1", 0}}},
        {"^b", "a\nb", false, true, true, {{"b", 2}}},
        {"^b", "a\nb", false, false, true, {}},
        {"x", "no match here", false, true, true, {}},
    };
    for (const Case& c : cases) {
        RegexMatcher m;
        ASSERT_TRUE(m.RegexMatcherExecute(c.pattern, c.subject, c.caseSensitive, c.multiline, c.global)) << c.pattern;
        EXPECT_EQ(m.RegexMatcherGetPattern(), c.pattern);
        EXPECT_EQ(AllMatches(m), c.matches) << c.pattern << " on " << c.subject;
    }
}

TEST(RegexMatcher, SubMatchesWithPositions)
{
    RegexMatcher m;
    // With the default flags case is ignored and both addresses are found; "张三 " takes 5 bytes, so
    // "Bob" starts at 5.
    ASSERT_TRUE(m.RegexMatcherExecute("(\\w+)@(\\w+)\\.com", "张三 Bob@Example.com, 李四 bob@example.com"));
    EXPECT_EQ(m.RegexMatcherMatchCount(), 2);
    EXPECT_EQ(m.RegexMatcherSubMatchCount(), 2);
    int position = -2;
    EXPECT_EQ(m.RegexMatcherSubMatchText(1, 1, &position), "Bob");
    EXPECT_EQ(position, 5);
    EXPECT_EQ(m.RegexMatcherSubMatchText(1, 2, &position), "Example");
    EXPECT_EQ(position, 9);
    // Searched from the start of its match, ignoring case as the expression does.
    EXPECT_EQ(m.RegexMatcherSubMatchText(2, 1, &position), "bob");
    EXPECT_EQ(position, 27);
    // A sub-match number past the groups gives an empty text and position -1; so do match numbers
    // 0 and 3.
    EXPECT_EQ(m.RegexMatcherSubMatchText(2, 3, &position), "");
    EXPECT_EQ(position, -1);
    EXPECT_EQ(m.RegexMatcherSubMatchText(3, 1), "");
    EXPECT_EQ(m.RegexMatcherSubMatchText(0, 1), "");
}

TEST(RegexMatcher, MetaCharsetPatternFindsTheCharset)
{
    // A lazy run up to "charset=", at most one non-word character such as a quote, then the name
    // of letters, digits and hyphens as group 1.
    const char* kPattern = "<meta.+?charset=[^\\w]?([-\\w]+)";
    struct Case {
        const char* page;
        const char* charset;
    };
    const Case cases[] = {
        {"<html><META http-equiv=\"Content-Type\" content=\"text/html; charset=utf-8\"></head>", "utf-8"},
        {"<head>\r\n<meta charset=\"GB2312\" />", "GB2312"},
        {"<head><meta name=x></head>", ""},
    };
    for (const Case& c : cases) {
        RegexMatcher m;
        // A page without a charset still runs successfully; only the sub-match text is empty.
        ASSERT_TRUE(m.RegexMatcherExecute(kPattern, c.page));
        EXPECT_EQ(m.RegexMatcherSubMatchText(1, 1), c.charset) << c.page;
    }
}

TEST(RegexMatcher, QuoteMarker)
{
    RegexMatcher m;
    // The sixth argument turns each "#引号" into a double quote before the run, and the pattern kept
    // is the turned one.
    ASSERT_TRUE(m.RegexMatcherExecute("#引号(\\w+)#引号", "say \"hi\" #引号x#引号", false, true, true, true));
    EXPECT_EQ(m.RegexMatcherGetPattern(), "\"(\\w+)\"");
    ASSERT_EQ(m.RegexMatcherMatchCount(), 1);
    EXPECT_EQ(m.RegexMatcherSubMatchText(1, 1), "hi");
    ASSERT_TRUE(m.RegexMatcherExecute("#引号(\\w+)#引号", "say \"hi\" #引号x#引号"));
    ASSERT_EQ(m.RegexMatcherMatchCount(), 1);
    EXPECT_EQ(m.RegexMatcherSubMatchText(1, 1), "x");
}

TEST(RegexMatcher, ReplaceAndInvalidPatterns)
{
    RegexMatcher m;
    // Here ^ and $ also match at the breaks inside the subject, so the replacement drops the outer
    // breaks and the empty line, as TrimLineBreaks does for this subject.
    ASSERT_TRUE(m.RegexMatcherExecute("(?:^\\r|\\n$)", "\ra\r\n\r\nb\n"));
    EXPECT_EQ(m.RegexMatcherReplace(""), "a\r\nb");
    ASSERT_TRUE(m.RegexMatcherExecute("(\\d+)", "第1章第22章"));
    EXPECT_EQ(m.RegexMatcherReplace("<$1>"), "第<1>章第<22>章");
    ASSERT_TRUE(m.RegexMatcherExecute("(\\d+)", "第1章第22章", false, true, false));
    EXPECT_EQ(m.RegexMatcherReplace("#"), "第#章第22章");

    // An invalid pattern leaves nothing of the run before.
    EXPECT_FALSE(m.RegexMatcherExecute("(", "abc"));
    EXPECT_EQ(m.RegexMatcherMatchCount(), 0);
    EXPECT_EQ(m.RegexMatcherMatchText(1), "");
}

TEST(RegexMatcher, AnEmptyPatternIsRefusedAndNothingRunsWithoutAPattern)
{
    RegexMatcher m;
    // The system's object crashes replacing "$1" with an empty pattern: nothing may reach it.
    ASSERT_TRUE(m.RegexMatcherExecute("(b)", "abc"));
    // An empty pattern fails and clears the pattern and the matches of the run before.
    EXPECT_FALSE(m.RegexMatcherExecute("", "abc"));
    EXPECT_EQ(m.RegexMatcherGetPattern(), "");
    EXPECT_EQ(m.RegexMatcherReplace("$1"), "");
    EXPECT_EQ(m.RegexMatcherReplace("x"), "");
    EXPECT_EQ(m.RegexMatcherMatchCount(), 0);
    EXPECT_EQ(m.RegexMatcherSubMatchCount(), 0);
    int position = 7;
    EXPECT_EQ(m.RegexMatcherMatchText(1, &position), "");
    EXPECT_EQ(position, -1);
    EXPECT_EQ(m.RegexMatcherSubMatchText(1, 1, &position), "");
    EXPECT_EQ(RegexMatcher().RegexMatcherReplace("$1"), "");
    // A pattern set again works as before.
    ASSERT_TRUE(m.RegexMatcherExecute("(b)", "abc"));
    EXPECT_EQ(m.RegexMatcherReplace("[$1]"), "a[b]c");
}

} // namespace

namespace {

// HRESULT of a CoInitialize on a fresh thread after work has run there (the apartment is then
// released again).
HRESULT InitialiseAfter(void (*work)())
{
    HRESULT hr = E_FAIL;
    std::thread t([&] {
        work();
        // S_OK shows the thread had no COM initialisation left from the work; S_FALSE would mean
        // it was still initialised.
        hr = CoInitialize(nullptr);
        if (SUCCEEDED(hr)) CoUninitialize();
    });
    t.join();
    return hr;
}

TEST(RegexMatcher, PairsItsComInitialisationOnItsThread)
{
    // A thread whose matchers are gone has COM uninitialised again: the next CoInitialize is the first.
    EXPECT_EQ(InitialiseAfter([] {
                  RegexMatcher m;
                  ASSERT_TRUE(m.RegexMatcherExecute("a", "cat"));
                  EXPECT_EQ(m.RegexMatcherMatchCount(), 1);
                  std::string text = "\r\nx\r\n";
                  // TrimLineBreaks runs on the same thread, so it is held to the same check.
                  ks::TrimLineBreaks(text);
              }),
              S_OK);
    // On a thread that chose the multithreaded apartment the matcher still works and leaves it as it was.
    HRESULT before = E_FAIL, after = E_FAIL;
    int count = -1;
    std::thread t([&] {
        before = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        {
            RegexMatcher m;
            if (m.RegexMatcherExecute("\\d", "a1b2")) count = m.RegexMatcherMatchCount();
        }
        // S_FALSE here shows the thread is still in the multithreaded apartment; S_OK or
        // RPC_E_CHANGED_MODE would mean the matcher had undone or changed it.
        after = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        if (SUCCEEDED(after)) CoUninitialize();
        if (SUCCEEDED(before)) CoUninitialize();
    });
    t.join();
    EXPECT_EQ(before, S_OK);
    EXPECT_EQ(count, 2);
    EXPECT_EQ(after, S_FALSE);
}

} // namespace
