// A control class's own methods by number: the thunks the control codes hand out, and how a
// method routine reads a caller's 32-bit arguments.
#include <gtest/gtest.h>

#include <bit>
#include <optional>
#include <string>
#include <vector>

#include "ControlFixture.h"
#include "gui/control/MethodRoutine.h"
#include "gui/draw/Callbacks.h"
#include "gui/foundation/CommandCodes.h"
#include "tests/common/StackMeasure.h"

using namespace ks;
using fixture::Host;
using fixture::TestControl;

namespace {

std::int32_t AsInt(const void* p) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p)); }
std::string TextAt(std::int32_t address) { return reinterpret_cast<const char*>(static_cast<std::intptr_t>(address)); }

struct Pair {
    std::int32_t a = 0, b = 0;
};

// A call's values and the text it answers.
struct Case {
    const char* name;
    std::vector<std::int32_t> args;
    const char* expected;
};

// A control class with a table of three own methods; it records what reached them.
class NumberedControl : public TestControl {
public:
    std::int32_t total = 0;
    std::string lastText;

    std::int32_t Add(std::int32_t a, std::int32_t b) { return total += a + b; }
    std::string Describe(const std::string& text, std::optional<std::int32_t> times, bool loud)
    {
        lastText = text;
        std::string out;
        for (int i = 0; i < times.value_or(1); ++i) out += text;
        return loud ? out + "!" : out;
    }
    Pair Swap(const Pair& pair) const { return {pair.b, pair.a}; }
    float Scale(float value, std::optional<float> factor) const { return value * factor.value_or(2.0f); }

    ControlMethods OwnMethods() override
    {
        static constexpr ThunkRoutine kRoutines[] = {
            kMethodRoutine<NumberedControl, &NumberedControl::Add>,
            kMethodRoutine<NumberedControl, &NumberedControl::Describe>,
            kMethodRoutine<NumberedControl, &NumberedControl::Swap>,
            kMissingMethod,
        };
        return {kRoutines, this};
    }
};

// A record callers pass as its fields: a pair for the first, the second as its own value.
struct Span {
    std::optional<std::int32_t> from;
    std::string label = "none";
};

} // namespace

template <> struct ks::MethodFields<Span> {
    static void Read(Span& s, MethodArgs& a)
    {
        ReadFieldPairs<&Span::from>(s, a);
        ReadFields<&Span::label>(s, a);
    }
};

namespace {

// Methods whose parameters are variables, field records and objects kept by the control.
class ShapedControl : public TestControl {
public:
    Pair kept{3, 4};
    int Split(std::int32_t value, std::int32_t& high, std::int32_t& low)
    {
        high = value / 100;
        low = value % 100;
        return high + low;
    }
    std::string Describe(const Span& span) { return span.label + ":" + std::to_string(span.from.value_or(-1)); }
    Pair& Kept() { return kept; }
};

std::int32_t Halve(ShapedControl& c, MethodUnread, std::int32_t value) { return c.kept.a = value / 2; }

// A record of (value, given) pairs: a text and an object by address.
struct Labelled {
    std::string label = "none";
    std::optional<Pair> pair;
};

// A class that counts its copies.
struct Counted {
    static int copies;
    int value = 0;
    Counted() = default;
    Counted(const Counted& other) : value(other.value) { ++copies; }
    Counted(Counted&& other) noexcept : value(other.value) {}
    Counted& operator=(const Counted&) = default;
};
int Counted::copies = 0;

std::int32_t TakeCounted(Counted counted) { return counted.value; }

struct Scene {
    Host host;
    NumberedControl control;
    int id = 0;
    Scene() { id = control.Create(host.hwnd, fixture::At(0, 5, 6)); }
    std::int32_t Send(std::int32_t code, std::int32_t w = 0, std::int32_t l = 0)
    {
        return SendToControlProc(id, host.hwnd, static_cast<std::uint32_t>(code), w, l);
    }
};

} // namespace

template <> struct ks::MethodFields<Labelled> {
    static void Read(Labelled& l, MethodArgs& a) { ReadFieldPairs<&Labelled::label, &Labelled::pair>(l, a); }
};

namespace {

// What an optional text, wide text and object and a record of pairs arrived as.
std::string DescribeGiven(const std::optional<std::string>& text, std::optional<std::wstring> wide,
                          std::optional<Pair> pair, const Labelled& record)
{
    return text.value_or("-") + "|" + (wide ? std::to_string(wide->size()) : "-") + "|" +
           (pair ? std::to_string(pair->a) : "-") + "|" + record.label + "|" +
           (record.pair ? std::to_string(record.pair->b) : "-");
}

} // namespace

// Each count asked for a number has its own thunk, which removes exactly that many arguments: a
// caller that calls with the count it asked for keeps its stack balanced, whatever counts were
// asked for the number before it (here a count the method does not take comes first). Both codes
// reach the one cache; the thunks go with the control's resources.
TEST(ControlMethods, EachCountAskedForHasAThunkThatKeepsItsCallersStackBalanced)
{
    Scene s;
    const int live = LiveThunkCount();
    struct Ask {
        std::int32_t count;
        std::int32_t answer;  // with the values 4, 5, ... up to the count: method 1 adds the first two
    };
    const Ask asks[] = {{3, 9}, {2, 9}, {7, 9}, {1, 0}, {0, 0}};  // fewer than two values: refused
    std::vector<std::int32_t> thunks;
    for (const Ask& ask : asks) {
        const std::int32_t thunk = s.Send(kCtlMethodThunk, 1, ask.count);
        ASSERT_NE(thunk, 0) << ask.count;
        for (std::int32_t other : thunks) EXPECT_NE(thunk, other) << ask.count;
        thunks.push_back(thunk);
        EXPECT_EQ(s.Send(kCtlMethodThunkAlt, 1, ask.count), thunk);  // asked again: the same
    }
    for (std::size_t i = 0; i < std::size(asks); ++i) {
        std::vector<std::int32_t> values;
        for (std::int32_t v = 4; v < 4 + asks[i].count; ++v) values.push_back(v);
        void* thunk = reinterpret_cast<void*>(static_cast<std::intptr_t>(thunks[i]));
        s.control.total = 0;
        std::int32_t answer = -1;
        EXPECT_EQ(testsupport::CdeclStackDelta(thunk, values.data(), asks[i].count, &answer), -4 * asks[i].count)
            << asks[i].count << " values";
        EXPECT_EQ(answer, asks[i].answer) << asks[i].count << " values";
    }
    EXPECT_EQ(s.control.MethodThunkCount(), 5);
    EXPECT_EQ(LiveThunkCount(), live + 5);

    // numbers the class does not have
    EXPECT_EQ(s.Send(kCtlMethodThunk, 0, 1), 0);
    EXPECT_EQ(s.Send(kCtlMethodThunk, 5, 1), 0);
    EXPECT_EQ(s.Send(kCtlMethodThunk, -1, 1), 0);
    EXPECT_EQ(s.control.MethodThunkCount(), 5);

    // the control's resources go with their thunks; a later ask makes a new one
    s.control.ReleaseControlResources();
    EXPECT_EQ(s.control.MethodThunkCount(), 0);
    EXPECT_EQ(LiveThunkCount(), live);
    void* again = s.control.GetControlMethodThunk(1, 2);
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(s.control.MethodThunkCount(), 1);
    EXPECT_EQ(CallWithArguments(again, {4, 5}), 9);
}

TEST(ControlMethods, AThunkRunsItsMethodOnItsOwnControl)
{
    Scene first;
    Scene second;
    void* addFirst = reinterpret_cast<void*>(static_cast<std::intptr_t>(first.Send(kCtlMethodThunk, 1, 2)));
    void* addSecond = reinterpret_cast<void*>(static_cast<std::intptr_t>(second.Send(kCtlMethodThunk, 1, 2)));
    ASSERT_NE(addFirst, addSecond);
    EXPECT_EQ(CallWithArguments(addFirst, {2, 3}), 5);
    EXPECT_EQ(CallWithArguments(addFirst, {10, 0}), 15);
    EXPECT_EQ(CallWithArguments(addSecond, {1, 1}), 2);
    EXPECT_EQ(first.control.total, 15);
    EXPECT_EQ(second.control.total, 2);

    // a listed method the class lacks answers 0 and does nothing
    void* missing = first.control.GetControlMethodThunk(4, 2);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(CallWithArguments(missing, {1, 2}), 0);
    EXPECT_EQ(first.control.total, 15);
}

TEST(ControlMethods, AClassWithoutATableAnswersZero)
{
    Host host;
    TestControl plain;
    const int id = plain.Create(host.hwnd, fixture::At(0, 0, 0));
    for (std::int32_t code : {kCtlMethodThunk, kCtlMethodThunkAlt})
        for (std::int32_t n : {0, 1, 2})
            EXPECT_EQ(SendToControlProc(id, host.hwnd, static_cast<std::uint32_t>(code), n, 1), 0);
    EXPECT_EQ(plain.MethodThunkCount(), 0);
}

// How the routine of a method reads the caller's values: a text by its address, an optional
// value as (value, given), a record by its address; a call with fewer values than the method
// reads runs nothing; a text or a record comes back as the address of a copy.
TEST(ControlMethods, ArgumentsAndResultsCrossAsThirtyTwoBitValues)
{
    NumberedControl c;
    const ThunkRoutine describe = kMethodRoutine<NumberedControl, &NumberedControl::Describe>;
    const char* ab = "ab";
    const char* wide = "中文";
    const Case cases[] = {
        {"optional given", {AsInt(ab), 3, 1, 0}, "ababab"},
        {"optional not given: its value is not read", {AsInt(ab), 3, 0, 0}, "ab"},
        {"flag set", {AsInt(wide), 2, 1, 5}, "中文中文!"},
        {"no text", {0, 2, 1, 0}, ""},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const std::int32_t result = describe(&c, k.args.data(), static_cast<int>(k.args.size()));
        EXPECT_EQ(TextAt(result), k.expected);
    }
    // the method reads four values: with fewer it is not called
    const std::vector<std::vector<std::int32_t>> shortCalls = {{AsInt(ab), 3, 1}, {AsInt(ab)}, {}};
    for (const auto& args : shortCalls) {
        c.lastText = "untouched";
        EXPECT_EQ(describe(&c, args.data(), static_cast<int>(args.size())), 0) << args.size() << " values";
        EXPECT_EQ(c.lastText, "untouched");
    }

    // reals cross as their bits
    const ThunkRoutine scale = kMethodRoutine<NumberedControl, &NumberedControl::Scale>;
    const std::int32_t reals[] = {std::bit_cast<std::int32_t>(1.5f), std::bit_cast<std::int32_t>(3.0f), 1};
    EXPECT_EQ(std::bit_cast<float>(scale(&c, reals, 3)), 4.5f);
    const std::int32_t notGiven[] = {std::bit_cast<std::int32_t>(1.5f), std::bit_cast<std::int32_t>(3.0f), 0};
    EXPECT_EQ(std::bit_cast<float>(scale(&c, notGiven, 3)), 3.0f);  // the factor not given

    const Pair given{7, -9};
    const std::int32_t args[] = {AsInt(&given)};
    const ThunkRoutine swap = kMethodRoutine<NumberedControl, &NumberedControl::Swap>;
    const Pair* swapped = reinterpret_cast<const Pair*>(static_cast<std::intptr_t>(swap(&c, args, 1)));
    EXPECT_EQ(swapped->a, -9);
    EXPECT_EQ(swapped->b, 7);
    const std::int32_t none[] = {0};
    swapped = reinterpret_cast<const Pair*>(static_cast<std::intptr_t>(swap(&c, none, 1)));  // a default record
    EXPECT_EQ(swapped->a, 0);
    EXPECT_EQ(swapped->b, 0);
}

// Variables the method writes come as addresses (0: written nowhere, the method still runs);
// a record read field by field takes its fields' values; an adapter's unread value takes its
// place; an object the method hands out by reference answers as its own address.
TEST(ControlMethods, VariablesFieldRecordsAndKeptObjectsCrossByTheOneConvention)
{
    ShapedControl c;
    const ThunkRoutine split = kMethodRoutine<ShapedControl, &ShapedControl::Split>;
    std::int32_t high = -1, low = -1;
    const std::int32_t both[] = {1234, AsInt(&high), AsInt(&low)};
    EXPECT_EQ(split(&c, both, 3), 12 + 34);
    EXPECT_EQ(high, 12);
    EXPECT_EQ(low, 34);
    const std::int32_t lowOnly[] = {567, 0, AsInt(&low)};
    EXPECT_EQ(split(&c, lowOnly, 3), 5 + 67);
    EXPECT_EQ(low, 67);
    EXPECT_EQ(split(&c, both, 2), 0);  // short: nothing written
    EXPECT_EQ(high, 12);

    const ThunkRoutine describe = kMethodRoutine<ShapedControl, &ShapedControl::Describe>;
    const char* label = "行";
    const Case cases[] = {
        {"both fields", {9, 1, AsInt(label)}, "行:9"},
        {"the pair not given", {9, 0, AsInt(label)}, "行:-1"},
        {"no label text", {2, 1, 0}, ":2"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(TextAt(describe(&c, k.args.data(), static_cast<int>(k.args.size()))), k.expected);
    }
    EXPECT_EQ(describe(&c, cases[0].args.data(), 2), 0);  // the record's last field missing

    const ThunkRoutine halve = kMethodRoutine<ShapedControl, &Halve>;
    const std::int32_t values[] = {777, 10};
    EXPECT_EQ(halve(&c, values, 2), 5);
    EXPECT_EQ(halve(&c, values, 1), 0);  // the unread value counts too
    const ThunkRoutine kept = kMethodRoutine<ShapedControl, &ShapedControl::Kept>;
    EXPECT_EQ(kept(&c, nullptr, 0), AsInt(&c.kept));
}

// A value passed as not given is never read, whatever the caller left in it: a stray address in
// place of a text, a wide text or an object is not followed (reading it would end the program),
// neither in a method's own optional values nor in a record's pairs.
TEST(ControlMethods, AValueNotGivenIsNeverReadWhateverItHolds)
{
    ShapedControl c;
    const ThunkRoutine describe = kMethodRoutine<ShapedControl, &DescribeGiven>;
    constexpr std::int32_t kStray = 0x10;  // no memory there
    const char* text = "文";
    const wchar_t* wide = L"ab";
    const Pair pair{6, 8};
    const Case cases[] = {
        {"none given, each holding a stray address", {kStray, 0, kStray, 0, kStray, 0, kStray, 0, kStray, 0},
         "-|-|-|none|-"},
        {"all given", {AsInt(text), 1, AsInt(wide), 1, AsInt(&pair), 1, AsInt(text), 1, AsInt(&pair), 1},
         "文|2|6|文|8"},
        {"given as 0", {0, 1, 0, 1, 0, 1, 0, 1, 0, 1}, "|0|0||0"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        EXPECT_EQ(TextAt(describe(&c, k.args.data(), static_cast<int>(k.args.size()))), k.expected);
    }
}

// A class the method takes by value is copied once, from the caller's object, and then moved
// into the call.
TEST(ControlMethods, AClassTakenByValueIsCopiedOnceFromTheCaller)
{
    ShapedControl c;
    const ThunkRoutine take = kMethodRoutine<ShapedControl, &TakeCounted>;
    Counted counted;
    counted.value = 31;
    const std::int32_t args[] = {AsInt(&counted)};
    Counted::copies = 0;
    EXPECT_EQ(take(&c, args, 1), 31);
    EXPECT_EQ(Counted::copies, 1);
}
