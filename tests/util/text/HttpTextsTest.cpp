// Header, cookie and URL texts of the HTTP clients.
#include "util/text/CookieText.h"
#include "util/text/HeaderText.h"
#include "util/text/TextMarkers.h"
#include "util/text/UrlText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using namespace ks;

TEST(TextMarkers, TextBetweenFindsTheFirstPairAndStepsOverDoubleByteCharacters)
{
    // The marker "#引号" stands for a double quote on both sides, so the text inside the first pair
    // of quotes comes back.
    EXPECT_EQ(TextBetween("say \"hello\" and \"bye\"", "#引号", "#引号"), "hello");
    // A start of 4 lies past the first "<a>", so the search takes the second pair.
    EXPECT_EQ(TextBetween("<a>1</a><a>2</a>", "<a>", "</a>", 4), "2");
    // The last argument ignores case for both markers; without it, as in the next check, no pair
    // is found.
    EXPECT_EQ(TextBetween("<A>x</a>", "<a>", "</A>", 1, true), "x");
    EXPECT_EQ(TextBetween("<A>x</a>", "<a>", "</A>"), "");
    // An empty inside, a missing end and a missing start all give an empty text.
    EXPECT_EQ(TextBetween("[]", "[", "]"), "");
    EXPECT_EQ(TextBetween("[open", "[", "]"), "");
    EXPECT_EQ(TextBetween("no marker]", "[", "]"), "");
    // "\xB0\x5B" is one character whose second byte is "[": it is no marker.
    EXPECT_EQ(TextBetween("\xB0[x][y]", "[", "]"), "y");
    // Case folding leaves second bytes alone: "\xB0\x41" is not "\xB0\x61".
    EXPECT_EQ(TextBetween("\xB0\x41=1;\xB0\x61=2;", "\xB0\x61=", ";", 1, true), "2");
}

TEST(TextMarkers, BeforeAfterLastAndColonSplits)
{
    EXPECT_EQ(TextBefore("Set-Cookie: a=1", ": "), "Set-Cookie");
    // The search for ":" begins at position 3, past the first colon, so the text before the second
    // one is taken.
    EXPECT_EQ(TextBefore("a:b:c", ":", 3), "a:b");
    EXPECT_EQ(TextBefore("a:b", ":", -5), "a");
    EXPECT_EQ(TextBefore("ab", ":"), "");
    EXPECT_EQ(TextAfterLast("a/b/c", "/"), "c");
    EXPECT_EQ(TextAfterLast("a/b/c", "/", 3), "b/c");
    EXPECT_EQ(TextAfterLast("a/B/c", "/b", 0, true), "/c");
    EXPECT_EQ(TextAfterLast("abc", "/"), "");
    // Blanks around the name and the value are trimmed, and only the first colon splits, so the
    // port stays in the value.
    EXPECT_EQ(TextBeforeColon("  Host : example.com:80 "), "Host");
    EXPECT_EQ(TextAfterColon("  Host : example.com:80 "), "example.com:80");
    // The \xA1\xA1 pairs around the name and the value are trimmed as well, while the double-byte
    // value itself stays whole.
    EXPECT_EQ(TextAfterColon("\xA1\xA1name:\xA1\xA1值\xA1\xA1"), "值");
    EXPECT_EQ(TextBeforeColon("no colon"), "");
    EXPECT_EQ(TextAfterColon("no colon"), "");
}

TEST(HeaderText, HeaderValueFindsTheNamedLineOnly)
{
    // The block holds a longer name that begins with "Content-Type", a lower-case name and a value
    // that repeats "Location: ".
    const std::string block = "HTTP/1.1 200 OK\r\nContent-Type-Options: nosniff\r\ncontent-type: text/html; "
                              "charset=gbk\r\nLocation: http://a/?next=Location: x\r\n\r\n";
    // Names match whatever their case, and a line whose name only begins with the asked one is
    // skipped.
    EXPECT_EQ(HeaderValue(block, "Content-Type"), "text/html; charset=gbk");
    EXPECT_EQ(HeaderValue(block, "Content-Type-Options"), "nosniff");
    // The value runs to the line's end, a later "Location: " inside it included.
    EXPECT_EQ(HeaderValue(block, "Location"), "http://a/?next=Location: x");
    EXPECT_EQ(HeaderValue(block, "Server"), "");
    EXPECT_EQ(HeaderValue("", "Server"), "");
}

TEST(HeaderText, CapitalizeHeaderNamesChangesFirstLettersAndDropsLinesWithoutColon)
{
    struct Case {
        const char* in;
        const char* out;
    };
    // The first letter of the name and each letter after a hyphen is raised, other letters keep
    // their case and a leading digit stays; empty lines and lines without a colon are dropped.
    const Case cases[] = {
        {"content-type: a\r\nuser-agent: b", "Content-Type: a\r\nUser-Agent: b"},
        {"content-TYPE: x-y", "Content-TYPE: x-y"},
        {"\r\naccept: */*\r\n", "Accept: */*"},
        {"host: a\r\nno colon here", "Host: a"},
        {"x--y: 1\r\n1st-name: 2", "X--Y: 1\r\n1st-Name: 2"},
        {"", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(CapitalizeHeaderNames(c.in), c.out) << c.in;
    EXPECT_EQ(CapitalizeFirst("abc"), "Abc");
    EXPECT_EQ(CapitalizeFirst("\xD6\xD0x"), "\xD6\xD0x");
    EXPECT_EQ(CapitalizeFirst(""), "");
}

TEST(UrlText, HostPortAndPath)
{
    struct Case {
        const char* url;
        const char* host;
        const char* hostWithPort;
        int port;
        const char* path;
    };
    // The host comes back lower-case while the path keeps its case; a missing path becomes "/", an
    // empty port counts as 80 and a non-numeric one as 0.
    const Case cases[] = {
        {"HTTPS://WWW.Example.COM:8080/A/b?C=1", "www.example.com", "www.example.com:8080", 8080, "/A/b?C=1"},
        {"Example.com", "example.com", "example.com", 80, "/"},
        {"https://example.com", "example.com", "example.com", 443, "/"},
        {"http://example.com/a/b?c=1", "example.com", "example.com", 80, "/a/b?c=1"},
        {"http://example.com?c=1", "example.com", "example.com", 80, "/?c=1"},
        {"http://example.com:/x", "example.com", "example.com:", 80, "/x"},
        {"http://example.com:abc/x", "example.com", "example.com:abc", 0, "/x"},
        {"http://http/x", "http", "http", 80, "/x"},
        // A scheme-less URL whose query names another URL still goes to its own host.
        {"own.example/go?to=http://other.example/", "own.example", "own.example", 80, "/go?to=http://other.example/"},
        {"own.example?to=https://other.example:99/", "own.example", "own.example", 80, "/?to=https://other.example:99/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UrlHost(c.url), c.host) << c.url;
        EXPECT_EQ(UrlHost(c.url, false, true), c.hostWithPort) << c.url;
        EXPECT_EQ(UrlPort(c.url), c.port) << c.url;
        EXPECT_EQ(UrlPath(c.url), c.path) << c.url;
    }
}

TEST(UrlText, HostLabels)
{
    EXPECT_EQ(UrlHost("http://a.b.example.com:81/x", true), "example.com");
    EXPECT_EQ(UrlHost("http://a.b.example.com:81/x", true, true), "example.com:81");
    EXPECT_EQ(UrlHost("http://localhost/", true), "localhost");
    EXPECT_EQ(UrlHost("http://a.b.c.d.e/", true, false, 1), "d.e");
    EXPECT_EQ(UrlHost("http://a.b.c.d.e/", false, false, 1), "c.d.e");
    EXPECT_EQ(UrlHost("https://a.b.c.d.e/", false, false, 2), "b.c.d.e");
    EXPECT_EQ(UrlHost("b.c/", false, false, 3), "b.c");
}

TEST(CookieText, NamesAndItems)
{
    // The name is the trimmed text before the first "=", or the whole text when there is none.
    EXPECT_EQ(CookieName(" sid = 12 "), "sid");
    EXPECT_EQ(CookieName("flag"), "flag");
    EXPECT_EQ(CookieName("a=b=c"), "a");
    EXPECT_TRUE(HasCookieNamed({"a=1", " b =2"}, "b"));
    EXPECT_FALSE(HasCookieNamed({"a=1", "bb=2"}, "b"));
    EXPECT_EQ(FindItem({"x", "y", "x"}, "x"), 1);
    EXPECT_EQ(FindItem({"x", "y"}, "y"), 2);
    EXPECT_EQ(FindItem({"x", "y"}, "z"), -1);
    EXPECT_EQ(RemoveDuplicateItems("a; b; a; c; b", "; "), "a; b; c");
    EXPECT_EQ(RemoveDuplicateItems("", "; "), "");
}

TEST(CookieText, MergeCookies)
{
    struct Case {
        const char* old;
        const char* fresh;
        const char* merged;
    };
    // Fresh cookies come first, then the old ones whose names they lack; "deleted" removes a name,
    // trailing ";" and outer blanks of an item go, and old duplicates collapse.
    const Case cases[] = {
        {"a=1; b=2", "b=3; c=4", "b=3; c=4; a=1"},
        {"a=1", "a=deleted", ""},
        {"a=1; b=2", "a=deleted", "b=2"},
        {"x=a b", "", "x=a b"},
        {"x=a b;y=c", "y= d e ;", "y= d e; x=a b"},
        {"", "a=1;", "a=1"},
        {"", "", ""},
        {"a=1; a=1; b=2", "", "a=1; b=2"},
        {"名=值", "其他=1", "其他=1; 名=值"},
    };
    for (const Case& c : cases) {
        std::string cookies = c.old;
        EXPECT_EQ(MergeCookies(cookies, c.fresh), c.merged) << c.old << " + " << c.fresh;
        EXPECT_EQ(cookies, c.merged);
    }
}

TEST(CookieText, SetCookieValueTakesNameAndValueWithoutAttributes)
{
    // The header name is matched whatever its case, the value ends at the first ";" and blanks
    // around it are trimmed.
    EXPECT_EQ(SetCookieValue("Set-Cookie: sid=abc; Path=/; HttpOnly"), "sid=abc");
    EXPECT_EQ(SetCookieValue("set-cookie: sid=abc; Path=/"), "sid=abc");
    EXPECT_EQ(SetCookieValue("Set-Cookie: sid=abc"), "sid=abc");
    EXPECT_EQ(SetCookieValue("SET-COOKIE:  lang=zh  "), "lang=zh");
}

} // namespace
