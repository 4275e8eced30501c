/*
 * Runs a pattern through a VBScript.RegExp object made anew for each run, and keeps that object
 * and its match collection for the readers that follow. The subject is kept both as GBK bytes and
 * as UTF-16, because the object reports positions in UTF-16 units and the readers map them back to
 * byte offsets. Sub-match positions come from searching the sub-match text again in the GBK
 * subject.
 */
#include "util/text/RegexMatcher.h"

#include "util/com/Automation.h"
#include "util/com/VariantText.h"
#include "util/text/CodePages.h"
#include "util/text/GbkText.h"
#include "util/text/TextMarkers.h"
#include "util/WideText.h"

#include <algorithm>

namespace ks {

RegexMatcher::RegexMatcher() = default;

RegexMatcher::~RegexMatcher()
{
    // The objects go before the apartment that holds them.
    matches_.Clear();
    regExp_.Clear();
}

bool RegexMatcher::RegexMatcherExecute(std::string_view pattern, std::string_view subject, bool caseSensitive,
                                       bool multiline, bool global, bool quoteMarker)
{
    // Both objects are dropped first, so a run that fails at any step keeps no pattern or matches
    // from the run before.
    matches_.Clear();
    regExp_.Clear();
    subject_.assign(subject);
    wideSubject_ = CodePageToWide(subject_, kCodePageGbk);
    const std::wstring widePattern =
        CodePageToWide(quoteMarker ? ExpandQuoteMarker(pattern) : std::string(pattern), kCodePageGbk);
    // Returning here leaves regExp_ empty, so Replace and GetPattern answer "" and never reach the
    // object with an empty pattern.
    if (widePattern.empty()) return false;

    regExp_ = CreateAutomationObject("VBScript.RegExp");
    if (regExp_.Empty()) return false;
    AutomationPut(regExp_, "IgnoreCase", Variant(!caseSensitive));
    AutomationPut(regExp_, "Multiline", Variant(multiline));
    AutomationPut(regExp_, "Global", Variant(global));
    AutomationPut(regExp_, "Pattern", Variant(widePattern));

    Variant result;
    const Variant subjectArg(wideSubject_);
    if (!AutomationInvoke(regExp_, "Execute", DISPATCH_METHOD, {&subjectArg}, result)) return false;
    matches_ = ComObject::FromVariant(result.Get());
    return !matches_.Empty();
}

std::string RegexMatcher::RegexMatcherGetPattern() const
{
    return regExp_.Empty() ? std::string() : AutomationGetText(regExp_, "Pattern");
}

std::string RegexMatcher::RegexMatcherReplace(std::string_view replacement) const
{
    if (regExp_.Empty()) return std::string();
    Variant result;
    const Variant subjectArg(wideSubject_);
    const Variant replacementArg(CodePageToWide(replacement, kCodePageGbk));
    if (!AutomationInvoke(regExp_, "Replace", DISPATCH_METHOD, {&subjectArg, &replacementArg}, result))
        return std::string();
    return VariantToText(result.Get());
}

int RegexMatcher::RegexMatcherMatchCount() const
{
    return static_cast<int>(AutomationGetNumber(matches_, "Count"));
}

ComObject RegexMatcher::MatchObject(int index) const
{
    if (index < 1) return ComObject();
    Variant result;
    // Callers count from 1 and the collection from 0, so match 1 is Item(0).
    const Variant indexArg(static_cast<std::int32_t>(index - 1));
    if (!AutomationInvoke(matches_, "Item", DISPATCH_PROPERTYGET | DISPATCH_METHOD, {&indexArg}, result))
        return ComObject();
    return ComObject::FromVariant(result.Get());
}

int RegexMatcher::ByteOffsetOfUnit(int unitIndex) const
{
    if (unitIndex <= 0) return 0;
    // Clamping to the subject's length makes an index past the end give the byte length of the
    // whole subject.
    const std::size_t units = std::min(static_cast<std::size_t>(unitIndex), wideSubject_.size());
    // The UTF-16 prefix before the unit is turned back into GBK and its bytes are counted: in "中a"
    // the unit index 1 covers "中", which is 2 bytes, so "a" starts at byte 2.
    return static_cast<int>(WideToCodePage(std::wstring_view(wideSubject_).substr(0, units), kCodePageGbk).size());
}

std::string RegexMatcher::RegexMatcherMatchText(int index, int* position) const
{
    if (position) *position = -1;
    const ComObject match = MatchObject(index);
    if (match.Empty()) return std::string();
    if (position) *position = ByteOffsetOfUnit(static_cast<int>(AutomationGetNumber(match, "FirstIndex")));
    return AutomationGetText(match, "Value");
}

std::string RegexMatcher::RegexMatcherSubMatchText(int matchIndex, int subIndex, int* position) const
{
    if (position) *position = -1;
    const ComObject subMatches = AutomationGetObject(MatchObject(matchIndex), "SubMatches");
    if (subMatches.Empty() || subIndex < 1) return std::string();
    Variant result;
    const Variant indexArg(static_cast<std::int32_t>(subIndex - 1));
    if (!AutomationInvoke(subMatches, "Item", DISPATCH_PROPERTYGET | DISPATCH_METHOD, {&indexArg}, result))
        return std::string();
    std::string text = VariantToText(result.Get());
    if (position) {
        int matchStart = 0;
        // The search starts at the match's own byte offset and takes the first occurrence there,
        // which can lie before the sub-match's real place when its text also appears earlier in
        // the match.
        RegexMatcherMatchText(matchIndex, &matchStart);
        // The case setting is read back from the object, so the text search ignores case only when
        // the run did.
        const bool ignoreCase = AutomationGetText(regExp_, "IgnoreCase") != "0";
        const std::size_t at = FindInText(subject_, text, static_cast<std::size_t>(matchStart), ignoreCase);
        *position = at == kNoPosition ? -1 : static_cast<int>(at);
    }
    return text;
}

int RegexMatcher::RegexMatcherSubMatchCount() const
{
    const ComObject first = MatchObject(1);
    return static_cast<int>(AutomationGetNumber(AutomationGetObject(first, "SubMatches"), "Count"));
}

} // namespace ks
