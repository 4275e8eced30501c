// The draw hook: primitives offered with their command codes and values, suppression, release.
#include "gui/draw/Graphics.h"

#include <gtest/gtest.h>
#include <cstring>
#include <string>
#include <vector>

using namespace ks;
using namespace Gdiplus::DllExports;

namespace {

// A registry of one window with two controls, standing in for the window registry.
struct FakeRegistry : DrawHookRegistry {
    // One hook slot: its address, mode, context record and state code.
    struct Entry {
        const void* hook = nullptr;
        int mode = 0;
        DrawContext context;
        int state = 0;
    };
    Entry window;
    Entry controls[2];
    int fillMode = 0;

    HWND registered = nullptr;  // the one registered window
    // Only the registered window is found, as index 1; null and any other window give 0.
    int WindowIndex(HWND w) const override { return w && w == registered ? 1 : 0; }
    int WindowCount() const override { return 1; }
    int ControlCount(int) const override { return 2; }
    // Element 0 is the window, and element n is the control at n - 1.
    const Entry& At(int element) const { return element == 0 ? window : controls[element - 1]; }
    const void* Hook(int, int e) const override { return At(e).hook; }
    int HookMode(int, int e) const override { return At(e).mode; }
    const DrawContext* Context(int, int e) const override { return &At(e).context; }
    int StateCode(int, int e) const override { return At(e).state; }
    // fillMode is what FillBrushMode reports for any window; the brush test changes it between
    // calls.
    int FillBrushMode(int) const override { return fillMode; }
};

struct Call {
    // The sixteen hook arguments as they arrived, in order; v[14] is the command and v[15] the
    // state.
    std::int32_t v[16];
    // recI and recF are two readings of the same record bytes; a test picks whichever fits the
    // primitive's integer or float form.
    RectI recI{};
    RectF recF{};
    std::string text;   // value 14
    std::string drawn;  // value 6 of a string draw
};
std::vector<Call> g_calls;
// The value Hook returns: 1 makes Graphics skip the primitive, 0 lets it draw.
std::int32_t g_answer = 0;

std::int32_t __stdcall Hook(std::int32_t a1, std::int32_t a2, std::int32_t a3, std::int32_t a4, std::int32_t a5,
                            std::int32_t a6, std::int32_t a7, std::int32_t a8, std::int32_t a9, std::int32_t a10,
                            std::int32_t a11, std::int32_t a12, std::int32_t a13, std::int32_t a14, std::int32_t a15,
                            std::int32_t a16)
{
    Call c{{a1, a2, a3, a4, a5, a6, a7, a8, a9, a10, a11, a12, a13, a14, a15, a16}};
    // records are read through their references while the hook runs
    const bool record = a15 != 0 && a15 != kDrawCachedBitmap && a15 != kDrawImage && a15 != kDrawImageI &&
                        a15 != kDrawPath && a15 != kFillPath && a15 != kFillRegion;
    if (a5 && record) {
        std::memcpy(&c.recI, reinterpret_cast<const void*>(a5), sizeof(RectI));
        std::memcpy(&c.recF, reinterpret_cast<const void*>(a5), sizeof(RectF));
    }
    // Value 14, when set, is taken as a C string: the context text or a message.
    if (a14) c.text = reinterpret_cast<const char*>(a14);
    // For a string draw, value 6 points at the drawn text.
    if (a15 == kDrawString && a6) c.drawn = reinterpret_cast<const char*>(a6);
    g_calls.push_back(c);
    return g_answer;
}

class GraphicsHook : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(EnsureGdiplusStarted());
        g_calls.clear();
        g_answer = 0;
        // The fake registry is installed for the whole test, and the previous one is kept for
        // TearDown.
        previous = SetDrawHookRegistry(&registry);
        window = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 50, 50, nullptr, nullptr, GetModuleHandleA(nullptr),
                                 nullptr);
        registry.registered = window;
        dc = CreateCompatibleDC(nullptr);
        BITMAPINFO bi{};
        // A 32 x 32 top-down (negative height) 32-bit DIB; the tests read black at a point as
        // nothing drawn there.
        bi.bmiHeader = {sizeof(BITMAPINFOHEADER), 32, -32, 1, 32, BI_RGB};
        void* bits = nullptr;
        bitmap = CreateDIBSection(nullptr, &bi, DIB_RGB_COLORS, &bits, nullptr, 0);
        old = SelectObject(dc, bitmap);
        GdipCreateSolidFill(0xFFFF0000, &red);
        // A red solid brush and a green pen 3 pixels wide; the hook sees the pen's width and
        // colour as values 7 and 8.
        GdipCreatePen1(0xFF00FF00, 3.0f, Gdiplus::UnitPixel, &pen);
    }
    void TearDown() override
    {
        GdipDeleteBrush(red);
        GdipDeletePen(pen);
        // The original bitmap is reselected before the DIB is deleted, and the registry is
        // restored last.
        SelectObject(dc, old);
        DeleteObject(bitmap);
        DeleteDC(dc);
        DestroyWindow(window);
        SetDrawHookRegistry(previous);
    }
    const void* HookAddress() const { return reinterpret_cast<const void*>(&Hook); }
    // In direct mode the element is the hook itself, so its address, narrowed to 32 bits, is
    // passed as the element.
    std::int32_t DirectElement() const { return static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(&Hook)); }

    FakeRegistry registry;
    const DrawHookRegistry* previous = nullptr;
    HWND window = nullptr;
    HDC dc = nullptr;
    HBITMAP bitmap = nullptr;
    HGDIOBJ old = nullptr;
    Gdiplus::GpSolidFill* red = nullptr;
    GpPen* pen = nullptr;
};

} // namespace

TEST_F(GraphicsHook, DirectModeOffersEachPrimitiveAndASuppressingAnswerSkipsIt)
{
    Graphics g;
    ASSERT_EQ(g.CreateFromHdc(dc, nullptr, DirectElement(), window, 1), 1);
    // A final 1 in CreateFromHdc turns on both the hook flag and the hook property.
    EXPECT_EQ(g.GetHookFlag(), 1);
    EXPECT_EQ(g.GetHookProp(), 1);

    // Answer 1: the hook takes over, and the fill must not reach the DIB.
    g_answer = 1;
    EXPECT_EQ(g.FillRectangleI(red, 2, 3, 10, 11), 1);   // status 0 from the creation
    ASSERT_EQ(g_calls.size(), 1u);
    const Call& fill = g_calls[0];
    // Values 1 to 4 are the window, the element, the GDI+ graphics handle and the target DC, each
    // narrowed to 32 bits.
    EXPECT_EQ(fill.v[0], static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(window)));
    EXPECT_EQ(fill.v[1], DirectElement());
    EXPECT_EQ(fill.v[2], static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(g.GetHandle())));
    EXPECT_EQ(fill.v[3], static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(dc)));
    EXPECT_EQ(fill.recI.X, 2);
    EXPECT_EQ(fill.recI.Y, 3);
    EXPECT_EQ(fill.recI.Width, 10);
    EXPECT_EQ(fill.recI.Height, 11);
    // Value 6 is the brush itself; value 5 pointed at the rectangle record read above.
    EXPECT_EQ(fill.v[5], static_cast<std::int32_t>(reinterpret_cast<std::intptr_t>(red)));
    EXPECT_EQ(fill.v[6], 0);    // solid
    EXPECT_EQ(fill.v[14], kFillRectangleI);
    for (int i = 9; i <= 13; ++i) EXPECT_EQ(fill.v[i], 0) << i;   // no context in direct mode
    EXPECT_EQ(fill.v[15], 0);
    GdiFlush();
    EXPECT_EQ(GetPixel(dc, 5, 5), RGB(0, 0, 0));   // suppressed

    g_answer = 0;
    // Answer 0: the line is offered and then drawn.
    EXPECT_EQ(g.DrawLineI(pen, 0, 20, 30, 20), 1);
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[1].v[14], kDrawLineI);
    EXPECT_EQ(g_calls[1].recI.Width, 30);           // x2 of the line record
    EXPECT_EQ(g_calls[1].v[6], 3);                  // pen width
    EXPECT_EQ(static_cast<std::uint32_t>(g_calls[1].v[7]), 0xFF00FF00u);
    g.Release();
    // Read after Release: the green line at y 20 is really drawn.
    EXPECT_EQ(GetPixel(dc, 10, 20), RGB(0, 255, 0));   // drawn after a 0 answer
}

TEST_F(GraphicsHook, CommandCodesAndValuesOfATableOfPrimitives)
{
    Graphics g;
    ASSERT_EQ(g.CreateFromHdc(dc, nullptr, DirectElement(), window, 1), 1);
    g_answer = 1;
    Gdiplus::GpBitmap* image = nullptr;
    GdipCreateBitmapFromScan0(200, 100, 0, PixelFormat32bppARGB, nullptr, &image);
    struct Row {
        DrawCommand code;
        int (*draw)(Graphics&, GpPen*, GpBrush*, GpImage*);
    };
    const Row rows[] = {
        {kDrawLine, [](Graphics& g, GpPen* p, GpBrush*, GpImage*) { return g.DrawLine(p, 1, 2, 3, 4); }},
        {kDrawRectangle, [](Graphics& g, GpPen* p, GpBrush*, GpImage*) { return g.DrawRectangle(p, 1, 2, 3, 4); }},
        {kDrawEllipseI, [](Graphics& g, GpPen* p, GpBrush*, GpImage*) { return g.DrawCircleF(p, 1, 2, 10.9f); }},
        {kDrawArc, [](Graphics& g, GpPen* p, GpBrush*, GpImage*) { return g.DrawArc(p, 1, 2, 3, 4, 30.7f, 90.2f); }},
        {kFillEllipse, [](Graphics& g, GpPen*, GpBrush* b, GpImage*) { return g.FillEllipse(b, 1, 2, 3, 4); }},
        {kDrawString, [](Graphics& g, GpPen*, GpBrush* b, GpImage*) { return g.DrawString("设置", nullptr, b, RectF(1, 2, 3, 4)); }},
        {kDrawImageScaledF, [](Graphics& g, GpPen*, GpBrush*, GpImage* i) { return g.DrawImageScaledF(i, 5, 6, std::nullopt, 50.0f); }},
        {kDrawImagePart, [](Graphics& g, GpPen*, GpBrush*, GpImage* i) { return g.DrawImagePart(i, 10, 20, 5, 5, 30, 40); }},
    };
    for (const Row& row : rows) {
        g_calls.clear();
        row.draw(g, pen, red, image);
        // Each primitive is offered exactly once, with its own command code.
        ASSERT_EQ(g_calls.size(), 1u) << row.code;
        EXPECT_EQ(g_calls[0].v[14], row.code);
    }
    // spot values: the arc's truncated angles, the circle's truncated diameter, the scaled image's
    // record with the image's own size, the part's packed position, the string's text
    g_calls.clear();
    g.DrawArc(pen, 1, 2, 3, 4, 30.7f, 90.2f);
    // Angles 30.7 and 90.2 arrive truncated to 30 and 90 in values 6 and 7.
    EXPECT_EQ(g_calls[0].v[5], 30);
    EXPECT_EQ(g_calls[0].v[6], 90);
    g_calls.clear();
    g.DrawCircleF(pen, 1, 2, 10.9f);
    // Diameter 10.9 arrives as a record width of 10.
    EXPECT_EQ(g_calls[0].recI.Width, 10);
    g_calls.clear();
    g.DrawImageScaledF(image, 5, 6, std::nullopt, 50.0f);
    EXPECT_EQ(g_calls[0].recF.Width, 200.0f);
    EXPECT_EQ(g_calls[0].recF.Height, 100.0f);
    g_calls.clear();
    g.DrawImagePart(image, 10, 20, 5, 5, 30, 40);
    // The source position is packed as y * 65536 + x: 20 * 65536 + 10 = 1310730.
    EXPECT_EQ(g_calls[0].v[8], 20 * 65536 + 10);
    g_calls.clear();
    g.DrawString("设置", nullptr, red, RectF(1, 2, 3, 4));
    EXPECT_EQ(g_calls[0].drawn, "设置");
    GdipDisposeImage(image);
    g.Release();
}

TEST_F(GraphicsHook, PointsOfferTheirCircleRecord)
{
    Graphics g;
    ASSERT_EQ(g.CreateFromHdc(dc, nullptr, DirectElement(), window, 1), 1);
    GpPen* thin = nullptr;
    GdipCreatePen1(0xFF0000FF, 1.0f, Gdiplus::UnitPixel, &thin);
    g_answer = 0;   // pass: the point's fill is offered as well
    g.DrawPoint(thin, 4, 5);
    // A point makes two offers: the point itself, then the ellipse fill that draws it.
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].v[14], kDrawPoint);
    // A 1-pixel pen gives a float record 1.4 wide.
    EXPECT_FLOAT_EQ(g_calls[0].recF.Width, 1.4f);
    EXPECT_EQ(g_calls[1].v[14], kFillEllipse);
    g_calls.clear();
    g.DrawPointI(thin, 4, 5);
    ASSERT_EQ(g_calls.size(), 2u);
    EXPECT_EQ(g_calls[0].v[14], kDrawPointI);
    // The integer form records a width of 1 instead.
    EXPECT_EQ(g_calls[0].recI.Width, 1);
    GdipDeletePen(thin);
    g.Release();
}

TEST_F(GraphicsHook, RegistryHooksNeedModeOneAndCarryContextAndState)
{
    // Element 2 is controls[1]. The window has a hook too, so the cases show which level answers.
    registry.controls[1].hook = HookAddress();
    registry.controls[1].context = DrawContext{7, 8, 9, 10, "表项索引|列索引"};
    registry.controls[1].state = 2;
    registry.window.hook = HookAddress();
    registry.window.context = DrawContext{1, 2, 3, 4, "项目索引"};

    struct Case {
        int element;
        int controlMode, windowMode;
        bool offered;
        int ctx1;
        int state;
    };
    const Case cases[] = {
        {2, 1, 0, true, 7, 2},    // control-level hook
        {2, 0, 1, false, 0, 0},   // control's mode 0: not offered (no fallback to the window)
        {2, 2, 1, false, 0, 0},   // mode 2: not offered
        {0, 1, 1, true, 1, 0},    // the window itself
        {5, 1, 1, true, 0, 0},    // beyond the controls: window-level hook, no context
    };
    for (const Case& c : cases) {
        registry.controls[1].mode = c.controlMode;
        registry.window.mode = c.windowMode;
        g_calls.clear();
        Graphics g;
        // Without the final 1, the element is an index into the registry, not a hook address.
        ASSERT_EQ(g.CreateFromHdc(dc, nullptr, c.element, window), 1);
        g.DrawRectangleI(pen, 1, 1, 5, 5);
        ASSERT_EQ(g_calls.size(), c.offered ? 1u : 0u) << c.element << " " << c.controlMode;
        if (c.offered) {
            // Value 10 carries the first context field and value 16 the state. Value 14's text is
            // set exactly when a context is.
            EXPECT_EQ(g_calls[0].v[9], c.ctx1);
            EXPECT_EQ(g_calls[0].v[15], c.state);
            EXPECT_EQ(g_calls[0].v[14], kDrawRectangleI);
            EXPECT_EQ(g_calls[0].text.empty(), c.ctx1 == 0);
        }
        registry.controls[1].mode = 0;   // keep the release silent
        registry.window.mode = 0;
        g.Release();
    }
    // GetSkinElementState reads element 2's state of 2; element 3 and a null window both give 0.
    EXPECT_EQ(GetSkinElementState(window, 2), 2);
    EXPECT_EQ(GetSkinElementState(window, 3), 0);
    EXPECT_EQ(GetSkinElementState(nullptr, 2), 0);
}

TEST_F(GraphicsHook, ReleaseTellsAControlHookOnceAndTheWindowHookNever)
{
    registry.controls[0].hook = HookAddress();
    registry.controls[0].mode = 1;
    registry.window.hook = HookAddress();
    registry.window.mode = 1;
    {
        Graphics g;
        ASSERT_EQ(g.CreateFromHdc(dc, nullptr, 1, window), 1);
        g_calls.clear();
        // Release makes one closing call to the control hook, with text "绘画完毕", command 0 and no
        // record in value 5.
        EXPECT_EQ(g.Release(), 1);
        ASSERT_EQ(g_calls.size(), 1u);
        EXPECT_EQ(g_calls[0].text, "绘画完毕");
        EXPECT_EQ(g_calls[0].v[14], 0);
        EXPECT_EQ(g_calls[0].v[4], 0);
    }
    Graphics w;
    ASSERT_EQ(w.CreateFromHdc(dc, nullptr, 0, window), 1);
    g_calls.clear();
    EXPECT_EQ(w.Release(), 1);
    // Releasing a window-level canvas calls nothing, even though the window hook has mode 1.
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(GraphicsHook, NoTargetNoHook)
{
    registry.window.hook = HookAddress();
    registry.window.mode = 1;
    Graphics fromDc;
    // With no window given, and for a canvas made from an image, neither drawing reaches the
    // window hook.
    ASSERT_EQ(fromDc.CreateFromHdc(dc), 1);   // no window given
    fromDc.DrawLineI(pen, 0, 0, 5, 5);
    fromDc.Release();
    Gdiplus::GpBitmap* image = nullptr;
    GdipCreateBitmapFromScan0(8, 8, 0, PixelFormat32bppARGB, nullptr, &image);
    Graphics fromImage;
    ASSERT_EQ(fromImage.CreateFromImage(image), 1);
    fromImage.DrawLineI(pen, 0, 0, 5, 5);
    fromImage.Release();
    GdipDisposeImage(image);
    // direct mode with element 0 finds nothing
    Graphics direct;
    ASSERT_EQ(direct.CreateFromHdc(dc, nullptr, 0, window, 1), 1);
    // hook starts non-null (its own address), so the reset to nullptr can be seen.
    const void* hook = &hook;
    // HasDrawHook reports 0 for direct mode with element 0 and clears the out pointer.
    EXPECT_EQ(direct.HasDrawHook(1, 0, &hook), 0);
    EXPECT_EQ(hook, nullptr);
    direct.DrawLineI(pen, 0, 0, 5, 5);
    direct.Release();
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(GraphicsHook, SuppressedPrimitiveLeavesTheStatusOfTheCallBefore)
{
    Graphics g;
    ASSERT_EQ(g.CreateFromHdc(dc, nullptr, DirectElement(), window, 1), 1);
    g_answer = 0;
    EXPECT_EQ(g.DrawLinesI(pen, {}), 0);     // GDI+ refuses an empty list
    // The failing status is kept to compare against the suppressed call below.
    const std::int32_t failed = LastGdiplusStatus;
    EXPECT_NE(failed, 0);
    g_answer = 1;
    EXPECT_EQ(g.DrawLineI(pen, 0, 0, 5, 5), 0);   // taken over: result tells of the earlier call
    // LastGdiplusStatus is not touched by the call the hook took over.
    EXPECT_EQ(LastGdiplusStatus, failed);
    g.Release();
}

TEST_F(GraphicsHook, FillBrushModeReplacesOrRefusesNonSolidBrushes)
{
    Gdiplus::GpLineGradient* gradient = nullptr;
    const Gdiplus::PointF a(0, 0), b(10, 0);
    // A line gradient from (0, 0) to (10, 0) and a texture over a blank 4 x 4 bitmap: the two
    // non-solid kinds the fill modes are tested with.
    GdipCreateLineBrush(&a, &b, 0, 0xFF0000FF, Gdiplus::WrapModeTile, &gradient);   // first colour 0
    Gdiplus::GpBitmap* tile = nullptr;
    GdipCreateBitmapFromScan0(4, 4, 0, PixelFormat32bppARGB, nullptr, &tile);
    Gdiplus::GpTexture* texture = nullptr;
    GdipCreateTexture(tile, Gdiplus::WrapModeTile, &texture);

    Graphics g;
    ASSERT_EQ(g.CreateFromHdc(dc, nullptr, 0, window), 1);
    int replaced = -1, type = -1;
    registry.fillMode = 0;
    // Mode 0 passes any brush unchanged and reports its type, 4 for the line gradient.
    EXPECT_EQ(g.ResolveFillBrush(gradient, replaced, type), gradient);
    EXPECT_EQ(type, 4);
    EXPECT_EQ(g.ResolveFillBrush(texture, replaced, type), texture);
    registry.fillMode = 1;
    // Mode 1 refuses non-solid brushes with nullptr.
    EXPECT_EQ(g.ResolveFillBrush(gradient, replaced, type), nullptr);
    registry.fillMode = 2;
    // Mode 2 passes a solid brush as it is (replaced 0), refuses a texture, and swaps a gradient
    // for a new solid brush (replaced 1).
    EXPECT_EQ(g.ResolveFillBrush(red, replaced, type), red);
    EXPECT_EQ(replaced, 0);
    EXPECT_EQ(g.ResolveFillBrush(texture, replaced, type), nullptr);
    GpBrush* solid = g.ResolveFillBrush(gradient, replaced, type);
    ASSERT_NE(solid, nullptr);
    EXPECT_EQ(replaced, 1);
    Gdiplus::ARGB color = 0;
    GdipGetSolidFillColor(reinterpret_cast<Gdiplus::GpSolidFill*>(solid), &color);
    EXPECT_EQ(color, 0xFF0000FFu);   // the second end colour, as the first is 0
    // The replacement is a new brush, which the caller deletes.
    GdipDeleteBrush(solid);

    LastGdiplusStatus = 5;
    EXPECT_EQ(g.FillRectangleI(texture, 0, 0, 4, 4), 0);   // refused: status untouched
    EXPECT_EQ(LastGdiplusStatus, 5);
    // The gradient fill succeeds through its solid replacement, painting blue once flushed.
    EXPECT_EQ(g.FillRectangleI(gradient, 0, 0, 4, 4), 1);  // drawn with the solid replacement
    g.Release();
    GdiFlush();
    EXPECT_EQ(GetPixel(dc, 1, 1), RGB(0, 0, 255));
    GdipDeleteBrush(gradient);
    GdipDeleteBrush(texture);
    GdipDisposeImage(tile);
}
