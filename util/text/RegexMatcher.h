// Regular expressions through the system's "VBScript.RegExp" automation object: one call compiles a
// pattern and runs it on a subject text; later calls read the matches, their sub-matches and byte
// positions, or the subject with the matches replaced. Texts are code-page-936 byte strings.
// An object lives on the thread that made it; it initialises COM there for its lifetime.
// There is no time limit: the object backtracks for as long as a pattern asks, and a pattern with
// nested repetition such as "(a*)*b" can run for minutes on a subject of a few dozen characters and
// blocks the calling thread meanwhile. Under Wine a global run of a pattern that matches empty
// text, such as "a*" or "b?" on "abc", never ends at all. Run only patterns whose cost is known.
#pragma once
#include "util/com/ComApartment.h"
#include "util/com/ComObject.h"

#include <string>
#include <string_view>

namespace ks {

class RegexMatcher {
public:
    RegexMatcher();
    ~RegexMatcher();
    RegexMatcher(const RegexMatcher&) = delete;
    RegexMatcher& operator=(const RegexMatcher&) = delete;

    // Compiles pattern and runs it on subject. With quoteMarker every "#引号" in the pattern stands
    // for a double quote. False when the pattern is invalid or the object cannot be made. An empty
    // pattern is refused: the matcher then holds no pattern, as before the first run, and the calls
    // below answer "", 0 or -1 without running anything (the system's object crashes when it
    // replaces with an empty pattern).
    bool RegexMatcherExecute(std::string_view pattern, std::string_view subject, bool caseSensitive = false,
                             bool multiline = true, bool global = true, bool quoteMarker = false);

    // The pattern of the last run ("" before the first).
    std::string RegexMatcherGetPattern() const;
    // The subject of the last run with its matches (every one with global, else the first)
    // replaced; "$1" and the like in the replacement name sub-matches.
    std::string RegexMatcherReplace(std::string_view replacement) const;
    // The number of matches of the last run (0 before the first).
    int RegexMatcherMatchCount() const;
    // The text of the 1-based match; "" when there is no such match. position, when given, receives
    // its 0-based byte offset in the subject (-1 when there is no such match).
    std::string RegexMatcherMatchText(int index, int* position = nullptr) const;
    // The text of the 1-based sub-match of the 1-based match; "" when there is none. position
    // receives the byte offset of its first occurrence at or after the start of the match.
    std::string RegexMatcherSubMatchText(int matchIndex, int subIndex, int* position = nullptr) const;
    // The number of sub-matches of the first match.
    int RegexMatcherSubMatchCount() const;

private:
    ComObject MatchObject(int index) const;
    int ByteOffsetOfUnit(int unitIndex) const;

    ComApartment apartment_;
    ComObject regExp_;
    ComObject matches_;
    std::string subject_;
    std::wstring wideSubject_;
};

} // namespace ks
