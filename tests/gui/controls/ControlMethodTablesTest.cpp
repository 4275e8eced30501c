// Each control class's own methods by number: the table's length, and a few methods reached only
// through their thunks (a create among them), each acting on its own control.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "../control/ControlsFixture.h"
#include "gui/controls/CheckBox.h"
#include "gui/controls/GifBox.h"
#include "gui/controls/HyperlinkLabel.h"
#include "gui/controls/PictureBox.h"
#include "gui/controls/ProgressBar.h"
#include "gui/controls/PushButton.h"
#include "gui/controls/ShapeBox.h"
#include "gui/controls/SkinLabel.h"
#include "gui/controls/SpinButton.h"
#include "gui/draw/Callbacks.h"

using namespace ks;
using Host = fixture::ControlHost;

namespace {

// Thunks take only 32-bit values, so owner handles, option addresses and text addresses are passed
// through this cast; At and TextAt read back from a result the same way.
std::int32_t AsInt(const void* p) { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(p)); }
// Reads a T at the address a method handed back as its 32-bit result.
template <class T> const T& At(std::int32_t address) { return *reinterpret_cast<const T*>(static_cast<std::intptr_t>(address)); }
// Copies the zero-terminated text at the result's address, so checks compare contents, not
// pointers.
std::string TextAt(std::int32_t address) { return &At<char>(address); }

// Calls own method n of the control through its thunk, with the given values.
std::int32_t CallOwn(SkinControl& control, int n, const std::vector<std::int32_t>& values)
{
    // The thunk is asked for with the number of values it will get; a number past the class's
    // table gives nullptr, as the length check in the test shows.
    void* thunk = control.GetControlMethodThunk(n, static_cast<int>(values.size()));
    EXPECT_NE(thunk, nullptr) << "method " << n;
    // Without a thunk the step fails above and yields 0, so its check still runs instead of
    // calling through a null pointer.
    return thunk ? CallWithArgumentArray(thunk, values.data(), static_cast<int>(values.size())) : 0;
}

// One call in a row: the method number, the values it gets (built from the owner window, so create
// steps can name the host) and the check of the control and the result.
struct Step {
    int n;
    std::function<std::vector<std::int32_t>(HWND owner)> values;
    std::function<void(SkinControl&, std::int32_t result)> check;
};

// One control class: how to build it, the length of its own table and the calls made on it in
// order.
struct Row {
    const char* name;
    std::function<std::unique_ptr<SkinControl>()> make;
    int size;                 // the methods of its table
    std::vector<Step> steps;  // the first one creates the control
};

// Each call of the returned factory builds a fresh control, so the length probes and the steps use
// separate objects.
template <class C> std::function<std::unique_ptr<SkinControl>()> Make()
{
    return [] { return std::make_unique<C>(); };
}

// Fixed values that ignore the owner window.
auto Values(std::vector<std::int32_t> v)
{
    return [v](HWND) { return v; };
}

// The options are captured by reference, so they must outlive the row; the namespace constants
// below do.
template <class Options> auto CreateWith(const Options& options)
{
    return [&options](HWND owner) { return std::vector<std::int32_t>{AsInt(owner), AsInt(&options)}; };
}

// A create returns the new control's id, at least 1, and leaves the control registered.
void Created(SkinControl& c, std::int32_t r)
{
    EXPECT_GE(r, 1);
    EXPECT_EQ(r, c.GetId());
    EXPECT_TRUE(c.IsRegistered());
}

// A plain static cast, right only because each row's factory builds the class its checks cast to.
template <class C> C& As(SkinControl& c) { return static_cast<C&>(c); }

// The push button stores this text through method 12, and method 11 must hand back the same text.
const char* kTip = "提示文字";
const char* kUrl = "https://example.invalid/链接";
// Default options whose addresses the create steps pass; being namespace constants they live for
// the whole run.
const LabelOptions kLabel{};
const PushButtonOptions kButton{};
const ProgressBarOptions kProgress{};
const ShapeBoxOptions kShape{};
const HyperlinkOptions kLink{};
const ControlPlacement kPlace{};
const PictureBoxOptions kPicture{};
const CheckBoxPlacement kCheckPlace{};
const CheckBoxGlyphOptions kGlyph{};
const SpinButtonOptions kSpin{};

const std::vector<Row>& Rows()
{
    // Built once on first use and kept, so the lambdas and the constants they reference stay valid
    // across every test.
    static const std::vector<Row> rows = {
        {"label", Make<SkinLabel>(), 4,
         {{1, CreateWith(kLabel), Created},
          {2, Values({2, 1}), [](SkinControl& c, std::int32_t r) { EXPECT_EQ(r, 2); }},
          {3, Values({0, 0}), [](SkinControl& c, std::int32_t r) { EXPECT_EQ(r, As<SkinLabel>(c).VerticalAlign()); }}}},
        {"push button", Make<PushButton>(), 14,
         {{1, [](HWND o) { return std::vector<std::int32_t>{AsInt(o), AsInt(&kButton), 0, 0, 0}; }, Created},
          {12, Values({AsInt(kTip)}), [](SkinControl& c, std::int32_t) { EXPECT_EQ(As<PushButton>(c).GetTooltipText(), kTip); }},
          {11, Values({}), [](SkinControl& c, std::int32_t r) { EXPECT_EQ(TextAt(r), kTip); }},
          {14, Values({2}), [](SkinControl& c, std::int32_t) { EXPECT_EQ(As<PushButton>(c).FaceMode(), 2); }}}},
        {"progress bar", Make<ProgressBar>(), 10,
         {{1, CreateWith(kProgress), Created},
          {7, Values({500}), [](SkinControl& c, std::int32_t) { EXPECT_EQ(As<ProgressBar>(c).GetMaximum(), 500); }},
          {5, Values({}), [](SkinControl& c, std::int32_t r) { EXPECT_EQ(r, 500); }},
          {10, Values({AsInt("$/100"), 1}), [](SkinControl& c, std::int32_t r) { EXPECT_EQ(TextAt(r), "$/100"); }}}},
        {"shape box", Make<ShapeBox>(), 5,
         {{1, CreateWith(kShape), Created},
          {5, Values({0, 0}), [](SkinControl& c, std::int32_t r) { EXPECT_TRUE(At<Bytes>(r).empty()); }}}},
        {"hyperlink", Make<HyperlinkLabel>(), 10,
         {{1, CreateWith(kLink), Created},
          {2, Values({AsInt(kUrl), 1}), [](SkinControl& c, std::int32_t r) { EXPECT_EQ(TextAt(r), kUrl); }},
          {6, Values({}), [](SkinControl& c, std::int32_t r) { EXPECT_EQ(r, 0); }}}},
        {"animated image box", Make<GifBox>(), 15,
         {{1, CreateWith(kPlace), Created},
          // its own thunk getter hands out the very thunk of the control's cache
          {6, Values({13, 0}),
           [](SkinControl& c, std::int32_t r) {
               // The getter's result is a thunk address, and it must be the very one the control's
               // own cache gives for method 13 with no values.
               EXPECT_NE(r, 0);
               EXPECT_EQ(r, AsInt(c.GetControlMethodThunk(13, 0)));
               EXPECT_EQ(CallWithArguments(reinterpret_cast<void*>(static_cast<std::intptr_t>(r)), {}), 0);
           }},
          {14, Values({}), [](SkinControl& c, std::int32_t r) { EXPECT_EQ(r, 1); }}}},
        {"picture box", Make<PictureBox>(), 15,
         {{1, CreateWith(kPicture), Created},
          {12, Values({}), [](SkinControl& c, std::int32_t r) { EXPECT_EQ(r, 0); }},
          {15, Values({0, 0}), [](SkinControl& c, std::int32_t r) { EXPECT_EQ(r, As<PictureBox>(c).FrameIndex()); }}}},
        {"check box", Make<CheckBox>(), 15,
         {{4, [](HWND o) { return std::vector<std::int32_t>{AsInt(o), AsInt(&kCheckPlace), AsInt(&kGlyph)}; }, Created},
          {6, Values({1, 1, 1}),
           [](SkinControl& c, std::int32_t r) {
               // Method 6 with three 1s returns 1 and leaves the box checked.
               EXPECT_EQ(r, 1);
               EXPECT_EQ(As<CheckBox>(c).Checked(), 1);
           }},
          {7, Values({0, 0}), [](SkinControl& c, std::int32_t r) { EXPECT_EQ(r, 1); }}}},  // a glyph box shows its focus
        {"spin button", Make<SpinButton>(), 10,
         {{1, CreateWith(kSpin), Created},
          {5, Values({1}),
           [](SkinControl& c, std::int32_t r) {
               EXPECT_EQ(At<RECT>(r).left, 30);  // 60 x 25 side by side with gap 2
               EXPECT_EQ(At<RECT>(r).right, 60);
           }},
          {6, Values({6, 1}), [](SkinControl& c, std::int32_t r) { EXPECT_EQ(As<SpinButton>(c).Gap(), 6); }}}},
    };
    return rows;
}

} // namespace

TEST(ControlMethodTables, EachClassReachesItsOwnMethodsByNumber)
{
    for (const Row& row : Rows()) {
        SCOPED_TRACE(row.name);
        Host host;
        // (the length on an object of its own: the first ask fixes a thunk's argument count)
        EXPECT_NE(row.make()->GetControlMethodThunk(row.size, 0), nullptr);
        // One past the table's end gives no thunk.
        EXPECT_EQ(row.make()->GetControlMethodThunk(row.size + 1, 0), nullptr);
        // A third object runs the steps; the first step creates it in the host window.
        std::unique_ptr<SkinControl> control = row.make();
        for (const Step& step : row.steps) {
            SCOPED_TRACE(step.n);
            // The host window is the owner, so every create step lands on a registered window.
            step.check(*control, CallOwn(*control, step.n, step.values(host.hwnd)));
        }
    }
}

// The animated image box hands out its thunks only while it is registered.
TEST(ControlMethodTables, TheImageBoxGivesThunksOnlyWhileItIsRegistered)
{
    Host host;
    GifBox box;
    // Before the box is created it has no thunks to give.
    EXPECT_EQ(box.GetMethodThunk(13, 0), nullptr);
    ASSERT_GE(box.Create(host.hwnd), 1);
    void* thunk = box.GetMethodThunk(13, 0);
    EXPECT_NE(thunk, nullptr);
    // A second ask returns the cached thunk instead of making a new one.
    EXPECT_EQ(box.GetMethodThunk(13, 0), thunk);
    EXPECT_NE(box.GetMethodThunk(13, 2), thunk);  // a thunk per count
    // Destroying the box empties its thunk cache, so nothing is handed out afterwards and the
    // count falls to 0.
    box.DestroyControl();
    EXPECT_EQ(box.GetMethodThunk(13, 0), nullptr);
    EXPECT_EQ(box.MethodThunkCount(), 0);
}
