// The report list against the system's own report-mode list view (SysListView32), both on
// screen in the same run: a list of 5 columns filled with 1,000, 10,000 and 100,000 rows (drawing
// off while filling, one paint at the end), the page painted anew and (ours only: the system list
// always paints anew) repainted unchanged, 100 wheel notches, and the pointer moved across 20 rows. Prints the times per size, our time over the system list's,
// the growth of the paint and scroll costs from one size to the next, and the memory per row.
// Both lists are made with their columns and painted once empty before the fill is timed, and
// the memory is read when the rows are in, before the paint: the memory per row is what the rows
// add, not the control's buffers or the first paint's font and glyph caches shared out over them.
#include <windows.h>
#include <commctrl.h>
#include <psapi.h>
#include "bench/BenchClock.h"
#include "bench/BenchTextRoute.h"
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowProperties.h"
#include "gui/foundation/WindowRegistry.h"
#include "gui/listview/ListView.h"
#include "gui/window/SkinWindow.h"

using namespace ks;
using bench::Now;

namespace {

constexpr int kColumns = 5;
constexpr int kWidth = 600, kHeight = 600;  // the lists; 22 rows of 26 show at once
constexpr int kNotches = 100;
constexpr int kMoves = 20;
constexpr int kPaints = 9;

struct Figures {
    // paint: a page painted anew (ours with a passing draw hook, which makes a repaint draw every
    // row again; the system list's invalidate, erase and repaint); reusedPaint: our repaint of an
    // unchanged page, which reuses the rows painted before
    double fill = 0, paint = 0, reusedPaint = 0, wheel = 0, move = 0, bytesPerRow = 0;
};

// Our list, counting its presentations.
class CountingList : public ListView {
public:
    int presents = 0;
    void PresentToParent() override
    {
        ++presents;
        ListView::PresentToParent();
    }
};

// The thread's processor time in ms (kernel and user): what a step costs whatever else the
// machine runs meanwhile, in the system's clock ticks.
double ThreadCpuMs()
{
    FILETIME created, exited, kernel, user;
    if (!GetThreadTimes(GetCurrentThread(), &created, &exited, &kernel, &user)) return 0;
    auto ms = [](const FILETIME& t) {
        return static_cast<double>((static_cast<std::uint64_t>(t.dwHighDateTime) << 32) | t.dwLowDateTime) / 10000.0;
    };
    return ms(kernel) + ms(user);
}

// The median wall time of one step in ms; its mean processor time goes to cpu.
template <class Run>
double MedianMs(int runs, Run step, double& cpu)
{
    std::vector<double> times;
    const double cpuStart = ThreadCpuMs();
    for (int i = 0; i < runs; ++i) {
        const double a = Now();
        step();
        times.push_back((Now() - a) * 1000);
    }
    cpu = (ThreadCpuMs() - cpuStart) / runs;
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

struct Step {
    double wall = 0, cpu = 0;  // median wall time, mean processor time
};
// Where one wheel notch and one page paint of ours spend their time.
struct Breakdown {
    Step notch, layout, pagePaint, wholePaint, rowPaint, present, barPaint, barPresent;
    double presentsPerNotch = 0;
};

// A draw hook that lets every primitive through.
std::int32_t __stdcall PassEverything(std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                      std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                      std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
                                      std::int32_t)
{
    return 0;
}

template <class Run>
Step Measure(int runs, Run run)
{
    Step step;
    step.wall = MedianMs(runs, run, step.cpu);
    return step;
}

std::size_t PrivateBytes()
{
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof(counters));
    return counters.PrivateUsage != 0 ? counters.PrivateUsage : counters.PagefileUsage;
}

double Median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

std::string CellText(int row, int column)
{
    std::string text = column == 1 ? "Device " : "value ";
    text += std::to_string(column == 1 ? row : row * 7 + column);
    return text;
}

void Pump()
{
    MSG msg;
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
}

// Ours, on a skinned window; the breakdown of one notch and one page paint when asked.
Figures RunOurs(HWND window, int rows, Breakdown* breakdown = nullptr)
{
    Figures f;
    auto list = std::make_unique<CountingList>();
    ListViewReportOptions o;
    o.x = 10;
    o.y = 10;
    o.width = kWidth;
    o.height = kHeight;
    o.firstColumnWidth = 110;
    const int id = list->Create(window, o);
    for (int c = 2; c <= kColumns; ++c) {
        ListViewColumnOptions column;
        column.width = 110;
        column.title = "c";
        column.title += std::to_string(c);
        column.redraw = 0;
        list->AddColumn(column);
    }
    list->RequestRepaint();
    const std::size_t before = PrivateBytes();
    const double start = Now();
    for (int r = 1; r <= rows; ++r) {
        ListViewItemOptions item;
        item.caption = CellText(r, 1);
        item.redraw = false;
        list->AddItem(item);
        for (int c = 2; c <= kColumns; ++c) {
            ListViewCellChanges cell;
            cell.column = c;
            cell.caption = CellText(r, c);
            cell.redraw = false;
            list->SetCell(r, cell);
        }
    }
    const std::size_t filled = PrivateBytes();
    list->RequestRepaint();
    f.fill = Now() - start;
    f.bytesPerRow = static_cast<double>(filled - before) / rows;

    std::vector<double> paints;
    for (int i = 0; i < kPaints; ++i) {
        const double a = Now();
        list->PaintWhole();
        paints.push_back(Now() - a);
    }
    f.reusedPaint = Median(paints);
    paints.clear();
    list->SetDrawHook(&PassEverything, true);
    for (int i = 0; i < kPaints; ++i) {
        const double a = Now();
        list->PaintWhole();
        paints.push_back(Now() - a);
    }
    list->SetDrawHook(nullptr);
    list->PaintWhole();
    f.paint = Median(paints);

    const LPARAM inside = MAKELPARAM(10 + 50, 10 + 100);
    double a = Now();
    for (int i = 0; i < kNotches; ++i)
        SendToControlProc(id, window, WM_MOUSEWHEEL, static_cast<std::int32_t>(MAKEWPARAM(0, -WHEEL_DELTA)),
                          static_cast<std::int32_t>(inside));
    f.wheel = Now() - a;

    if (breakdown) {
        constexpr int kRuns = 15;
        Breakdown& b = *breakdown;
        list->VerticalBar().Position(list->VerticalBar().GetMinimum());
        list->RequestRepaint();
        list->presents = 0;
        b.notch = Measure(kRuns, [&] {
            SendToControlProc(id, window, WM_MOUSEWHEEL, static_cast<std::int32_t>(MAKEWPARAM(0, -WHEEL_DELTA)),
                              static_cast<std::int32_t>(inside));
        });
        b.presentsPerNotch = static_cast<double>(list->presents) / kRuns;
        b.layout = Measure(kRuns, [&] { list->LayoutReport(); });
        b.pagePaint = Measure(kRuns, [&] { list->Paint(kPaintBackBufferOnly); });
        // with a draw hook set a repaint draws every row again: the cost of a page painted anew
        list->SetDrawHook(&PassEverything, true);
        b.wholePaint = Measure(kRuns, [&] { list->Paint(kPaintBackBufferOnly); });
        list->SetDrawHook(nullptr);
        const int row = list->Viewport().firstVisibleItem + 1;
        b.rowPaint = Measure(kRuns, [&] { list->RepaintRow(row); });
        b.present = Measure(kRuns, [&] { list->PresentToParent(); });
        b.barPaint = Measure(kRuns, [&] { list->VerticalBar().Paint(kPaintBackBufferOnly); });
        b.barPresent = Measure(kRuns, [&] { list->VerticalBar().PresentToParent(); });
    }

    list->VerticalBar().Position(list->VerticalBar().GetMinimum());
    list->RequestRepaint();
    a = Now();
    for (int i = 0; i < kMoves; ++i)
        SendToControlProc(id, window, WM_MOUSEMOVE, 0, static_cast<std::int32_t>(MAKELPARAM(10 + 200, 10 + 34 + 26 * i)));
    f.move = Now() - a;
    list->DestroyControl();
    Pump();
    return f;
}

// The system's list view in report mode, on a plain window.
Figures RunNative(HWND window, int rows)
{
    Figures f;
    HWND lv = CreateWindowExA(0, WC_LISTVIEWA, "", WS_CHILD | WS_VISIBLE | LVS_REPORT, 10, 10, kWidth, kHeight, window,
                              nullptr, GetModuleHandleA(nullptr), nullptr);
    for (int c = 1; c <= kColumns; ++c) {
        std::string title = "c";
        title += std::to_string(c);
        LVCOLUMNA column{};
        column.mask = LVCF_TEXT | LVCF_WIDTH;
        column.cx = 110;
        column.pszText = title.data();
        SendMessageA(lv, LVM_INSERTCOLUMNA, static_cast<WPARAM>(c - 1), reinterpret_cast<LPARAM>(&column));
    }
    RedrawWindow(lv, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    const std::size_t before = PrivateBytes();
    const double start = Now();
    SendMessageA(lv, WM_SETREDRAW, FALSE, 0);
    for (int r = 1; r <= rows; ++r) {
        std::string text = CellText(r, 1);
        LVITEMA item{};
        item.mask = LVIF_TEXT;
        item.iItem = r - 1;
        item.pszText = text.data();
        const LRESULT index = SendMessageA(lv, LVM_INSERTITEMA, 0, reinterpret_cast<LPARAM>(&item));
        for (int c = 2; c <= kColumns; ++c) {
            std::string cellText = CellText(r, c);
            LVITEMA cell{};
            cell.iSubItem = c - 1;
            cell.pszText = cellText.data();
            SendMessageA(lv, LVM_SETITEMTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&cell));
        }
    }
    const std::size_t filled = PrivateBytes();
    SendMessageA(lv, WM_SETREDRAW, TRUE, 0);
    RedrawWindow(lv, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
    f.fill = Now() - start;
    f.bytesPerRow = static_cast<double>(filled - before) / rows;

    std::vector<double> paints;
    for (int i = 0; i < kPaints; ++i) {
        const double a = Now();
        RedrawWindow(lv, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
        paints.push_back(Now() - a);
    }
    f.paint = Median(paints);

    POINT screen{10 + 50, 10 + 100};
    ClientToScreen(window, &screen);
    double a = Now();
    for (int i = 0; i < kNotches; ++i) {
        SendMessageA(lv, WM_MOUSEWHEEL, MAKEWPARAM(0, -WHEEL_DELTA), MAKELPARAM(screen.x, screen.y));
        RedrawWindow(lv, nullptr, nullptr, RDW_UPDATENOW);
    }
    f.wheel = Now() - a;

    SendMessageA(lv, LVM_ENSUREVISIBLE, 0, FALSE);
    RedrawWindow(lv, nullptr, nullptr, RDW_UPDATENOW);
    a = Now();
    for (int i = 0; i < kMoves; ++i) {
        SendMessageA(lv, WM_MOUSEMOVE, 0, MAKELPARAM(200, 34 + 26 * i));
        RedrawWindow(lv, nullptr, nullptr, RDW_UPDATENOW);
    }
    f.move = Now() - a;
    DestroyWindow(lv);
    Pump();
    return f;
}

void PrintRow(const char* what, double ours, double native)
{
    std::printf("  %-22s ours %10.2f ms   native %10.2f ms   ratio %6.2f\n", what, ours * 1000, native * 1000,
                native > 0 ? ours / native : 0.0);
}

} // namespace

int main()
{
    bench::ApplyTextRoute();
    INITCOMMONCONTROLSEX icc{sizeof(icc), ICC_LISTVIEW_CLASSES};
    InitCommonControlsEx(&icc);
    InitSkinLibrary();

    SkinWindow skinned;
    SkinWindowOptions options;
    options.width = kWidth + 20;
    options.height = kHeight + 20;
    options.x = 0;
    options.y = 0;
    options.backgroundColor = 0x3B2A29;
    options.titleVisible = 0;
    const HWND ourWindow = skinned.CreateSkinWindow(options);
    if (!ourWindow) {
        std::printf("the skinned window could not be made\n");
        return 1;
    }
    skinned.SkinWindowOnPaint(1, 0);
    SetPropInt(ourWindow, kPropFirstFrameShown, 1);

    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.hInstance = GetModuleHandleA(nullptr);
    wc.lpszClassName = "ListBenchHost";
    wc.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    RegisterClassA(&wc);
    const HWND nativeWindow = CreateWindowExA(0, wc.lpszClassName, "", WS_POPUP | WS_VISIBLE, kWidth + 40, 0, kWidth + 20,
                                              kHeight + 20, nullptr, nullptr, wc.hInstance, nullptr);
    Pump();

    std::printf("report list of %d columns, %d x %d; times per run, ratio = ours / native\n", kColumns, kWidth, kHeight);
    std::vector<Figures> ours, native;
    Breakdown breakdown;
    // KS_LIST_BENCH_ROWS=n runs one size only (a quick look at one change)
    std::vector<int> sizes{1000, 10000, 100000};
    if (const char* one = std::getenv("KS_LIST_BENCH_ROWS"); one && std::atoi(one) > 0) sizes = {std::atoi(one)};
    for (int rows : sizes) {
        native.push_back(RunNative(nativeWindow, rows));
        ours.push_back(RunOurs(ourWindow, rows, rows == 10000 || sizes.size() == 1 ? &breakdown : nullptr));
        const Figures& o = ours.back();
        const Figures& n = native.back();
        std::printf("%d rows\n", rows);
        PrintRow("fill + one paint", o.fill, n.fill);
        PrintRow("page painted anew", o.paint, n.paint);
        PrintRow("page repaint, reused", o.reusedPaint, n.paint);
        PrintRow("100 wheel notches", o.wheel, n.wheel);
        PrintRow("move across 20 rows", o.move, n.move);
        std::printf("  %-22s ours %10.0f B    native %10.0f B    ratio %6.2f\n", "memory per row", o.bytesPerRow,
                    n.bytesPerRow, n.bytesPerRow > 0 ? o.bytesPerRow / n.bytesPerRow : 0.0);
    }
    std::printf("ours at %d rows, one step: median wall ms / mean processor ms of this thread\n",
                sizes.size() == 1 ? sizes[0] : 10000);
    const std::pair<const char*, const Step*> steps[] = {
        {"wheel notch", &breakdown.notch},   {"layout", &breakdown.layout},
        {"page paint", &breakdown.pagePaint}, {"page painted anew", &breakdown.wholePaint},
        {"one row", &breakdown.rowPaint},
        {"list present", &breakdown.present}, {"bar paint", &breakdown.barPaint},
        {"bar present", &breakdown.barPresent}};
    for (const auto& [name, step] : steps) std::printf("  %-22s %10.2f ms %10.2f ms\n", name, step->wall, step->cpu);
    std::printf("  list presents per notch %.1f\n", breakdown.presentsPerNotch);
    std::printf("growth from one size to the next (1 = flat)\n");
    for (size_t i = 1; i < ours.size(); ++i)
        std::printf("  x10 rows: paint ours %.2f native %.2f; wheel ours %.2f native %.2f; move ours %.2f native %.2f\n",
                    ours[i].paint / ours[i - 1].paint, native[i].paint / native[i - 1].paint,
                    ours[i].wheel / ours[i - 1].wheel, native[i].wheel / native[i - 1].wheel,
                    ours[i].move / ours[i - 1].move, native[i].move / native[i - 1].move);
    DestroyWindow(nativeWindow);
    bench::ReportTextRoute();
    return 0;
}
