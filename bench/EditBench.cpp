// The edit box against the system's multi-line edit control ("EDIT", ES_MULTILINE | WS_VSCROLL),
// both on screen in the same run, the box on a skinned window with the glyph-measured face. The
// same work on each: a text of about 1 MB (lines of Chinese characters and lines of ASCII words)
// set at once, 1,000 characters typed into its middle as character messages (ASCII letters,
// double-byte characters (to the box as lead and trail byte, to the system control as one UTF-16
// character), a line break every 50), the text scrolled from
// top to bottom page by page, then the whole text selected and copied to the clipboard. Every
// step paints what it changed before its time stops. Prints each step's times and the ratio
// box / system control, and checks that both hold the same text and copied the same bytes.
// Then the same bytes as one line (line breaks made spaces) in a single-line box and a
// single-line system control, neither wrapping: characters typed into its middle, and one paint.
#include <windows.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "bench/BenchClock.h"
#include "bench/BenchTextRoute.h"
#include "bench/BenchWindows.h"
#include "gui/edit/EditClipboard.h"
#include "gui/edit/TextEditBox.h"
#include "gui/foundation/SkinLibrary.h"
#include "gui/foundation/WindowRegistry.h"
#include "util/WideText.h"

using namespace ks;
using bench::Now;
using bench::Pump;

namespace {

constexpr int kWidth = 600, kHeight = 500;
std::size_t g_textBytes = 1024 * 1024;  // a first argument gives another size in KB
int g_typed = 1000;  // a second argument gives another count
constexpr int kBreakEvery = 50;
constexpr int kFontSize = 12;
constexpr LPARAM kKeyData = 0x001E0001;  // repeat count 1 and a scan code, as a keyboard sends it

// Common characters (code page 936 bytes: two per character).
const char kHanzi[] =
    "的一是在不了有和人这中大为上个国我以要他时来用们生到作地于出就分对成会可主发年动同工也能下过子说产种面而"
    "方后多定行学法所民得经十三之进着等部度家电力里如水化高自二理起小物现实加量都两体制机当使点从业本去把性好应"
    "开它合还因由其些然前外天政四日那社义事平形相全表间样与关各重新线内数正心反你明看原又么利比或但质气第向道命"
    "此变条只没结解问意建月公无系军很情者最立代想已通并提直题党程展五果料象员革位入常文总次品式活设及管特件长求";
const char* const kWords[] = {"volume", "device", "driver", "audio", "sample", "rate", "channel", "buffer",
                              "mixer", "input", "output", "level", "stream", "format", "latency", "gain"};

// A small deterministic generator, so that both controls and every run get the same text.
struct Lcg {
    std::uint32_t state = 12345;
    std::uint32_t Next(std::uint32_t bound)
    {
        state = state * 1103515245u + 12345u;
        return (state >> 16) % bound;
    }
};

std::string MakeText()
{
    Lcg random;
    const std::uint32_t hanzi = (sizeof(kHanzi) - 1) / 2;
    std::string text;
    text.reserve(g_textBytes + 256);
    for (int line = 0; text.size() < g_textBytes; ++line) {
        if (line > 0) text += "\r\n";
        if (line % 2 == 0) {
            const std::uint32_t n = 20 + random.Next(20);
            for (std::uint32_t i = 0; i < n; ++i) text.append(kHanzi + 2 * random.Next(hanzi), 2);
        } else {
            const std::uint32_t n = 6 + random.Next(8);
            for (std::uint32_t i = 0; i < n; ++i) {
                if (i > 0) text += ' ';
                text += kWords[random.Next(16)];
            }
        }
    }
    return text;
}

// The character messages of the typed text: lead and trail byte for a double-byte character.
std::string MakeTyped()
{
    Lcg random;
    const std::uint32_t hanzi = (sizeof(kHanzi) - 1) / 2;
    std::string bytes;
    for (int i = 1; i <= g_typed; ++i) {
        if (i % kBreakEvery == 0)
            bytes += '\r';
        else if (i % 3 == 0)
            bytes.append(kHanzi + 2 * random.Next(hanzi), 2);
        else
            bytes += static_cast<char>('a' + random.Next(26));
    }
    return bytes;
}

struct Figures {
    double set = 0, type = 0, scroll = 0, copy = 0;
    // the box's parts: one paint (presented, not presented, of the empty box), one caret drawing, one insertion
    double paint = 0, paintOnly = 0, emptyPaint = 0, caret = 0, insert = 0;
    int pages = 0;
    std::string typedText;     // the whole text after typing
    std::size_t copied = 0;    // bytes on the clipboard after the copy
};

std::size_t ClipboardBytes(HWND owner)
{
    const std::optional<std::string> text = ReadClipboardText(owner);
    return text ? text->size() : 0;
}

// The paragraph (from 1) in the middle of the text and the byte offset of its start.
struct Middle {
    int paragraph = 1;
    std::size_t byteOffset = 0;
};

Middle FindMiddle(const std::string& text)
{
    Middle m;
    std::size_t at = 0;
    int paragraph = 1;
    while (at < text.size() / 2) {
        const std::size_t next = text.find("\r\n", at);
        if (next == std::string::npos) break;
        at = next + 2;
        ++paragraph;
    }
    m.paragraph = paragraph;
    m.byteOffset = at;
    return m;
}

// The box at the benchmark's place and size in the glyph-measured face; its control id.
int MakeBox(TextEditBox& box, HWND window, int height, bool multiLine)
{
    TextEditBoxOptions o;
    o.x = 10;
    o.y = 10;
    o.width = kWidth;
    o.height = height;
    o.multiLine = multiLine ? 1 : 0;
    const int id = box.Create(window, o);
    FontValues font;
    font.face = std::string(kGlyphMeasuredFace);
    font.size = kFontSize;
    box.SetFont(font);
    return id;
}

// The system control's font: the same face and size.
HFONT MakeNativeFont()
{
    return CreateFontA(-kFontSize, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, GB2312_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, ANTIALIASED_QUALITY, DEFAULT_PITCH, kGlyphMeasuredFace);
}

Figures RunBox(HWND window, const std::string& text, const std::string& typed)
{
    Figures f;
    TextEditBox box;
    const int id = MakeBox(box, window, kHeight, true);
    box.Paint(kPaintAndPresent);
    Pump();

    double a = Now();
    box.TextProperty(text);
    f.set = Now() - a;

    // The caret at the start of the middle paragraph, shown (not timed).
    const Middle middle = FindMiddle(text);
    box.SetCaret({middle.paragraph, 1, 0});
    box.ScrollIntoView(middle.paragraph, 1, 0);
    box.PlaceCaret(middle.paragraph, 1, 0);
    box.Paint(kPaintAndPresent);
    a = Now();
    for (char c : typed)
        SendToControlProc(id, window, WM_CHAR, static_cast<unsigned char>(c), static_cast<std::int32_t>(kKeyData));
    f.type = Now() - a;
    f.typedText = box.Text();

    // From the top, a page (the text area's height) a click on the bar's track.
    box.HandleKey(VK_HOME, TextEditBox::kKeyCtrl);
    const RECT area = box.TextRect();
    box.SetBarValues(std::nullopt, std::nullopt, std::nullopt, area.bottom - area.top);
    a = Now();
    while (box.VerticalBar().MouseAction(1, kScrollActionPage) != 0) ++f.pages;
    ++f.pages;
    f.scroll = Now() - a;

    OpenClipboard(window);
    EmptyClipboard();
    CloseClipboard();
    a = Now();
    box.HandleKey('A', TextEditBox::kKeyCtrl);
    box.HandleKey('C', TextEditBox::kKeyCtrl);
    f.copy = Now() - a;
    f.copied = ClipboardBytes(window);

    // Where a typed character's time goes, part by part, in the middle of the text.
    constexpr int kParts = 20;
    box.SetSelection({});
    box.SetCaret({middle.paragraph, 1, 0});
    box.ScrollIntoView(middle.paragraph, 1, 0);
    a = Now();
    for (int i = 0; i < kParts; ++i) box.Paint(kPaintAndPresent);
    f.paint = (Now() - a) / kParts;
    a = Now();
    for (int i = 0; i < kParts; ++i) box.DrawCaret();
    f.caret = (Now() - a) / kParts;
    a = Now();
    for (int i = 0; i < kParts; ++i) box.Paint(kPaintBackBufferOnly);
    f.paintOnly = (Now() - a) / kParts;
    a = Now();
    for (int i = 0; i < kParts; ++i) box.InsertText("x");
    f.insert = (Now() - a) / kParts;
    box.TextProperty("", false);
    a = Now();
    for (int i = 0; i < kParts; ++i) box.Paint(kPaintAndPresent);
    f.emptyPaint = (Now() - a) / kParts;
    box.DestroyControl();
    Pump();
    return f;
}

Figures RunNative(HWND window, const std::string& text, const std::string& typed)
{
    Figures f;
    // A Unicode window, so that a double-byte character arrives as one UTF-16 character message.
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_MULTILINE | WS_VSCROLL, 10, 10,
                                kWidth, kHeight, window, nullptr, GetModuleHandleA(nullptr), nullptr);
    HFONT font = MakeNativeFont();
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);  // typing may grow the text past the default limit
    UpdateWindow(edit);
    Pump();

    double a = Now();
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(text.c_str()));
    UpdateWindow(edit);
    f.set = Now() - a;

    const Middle middle = FindMiddle(text);
    const WPARAM at = AnsiToWide(text.substr(0, middle.byteOffset)).size();
    SendMessageA(edit, EM_SETSEL, at, static_cast<LPARAM>(at));
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    UpdateWindow(edit);
    const std::wstring typedWide = AnsiToWide(typed);
    a = Now();
    for (const wchar_t c : typedWide) {
        SendMessageW(edit, WM_CHAR, c, kKeyData);
        UpdateWindow(edit);
    }
    f.type = Now() - a;
    {
        std::string now(static_cast<std::size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
        now.resize(static_cast<std::size_t>(GetWindowTextA(edit, now.data(), static_cast<int>(now.size()))));
        f.typedText = std::move(now);
    }

    SendMessageA(edit, EM_SETSEL, 0, 0);
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    UpdateWindow(edit);
    a = Now();
    for (;;) {
        const LRESULT r = SendMessageA(edit, EM_SCROLL, SB_PAGEDOWN, 0);
        UpdateWindow(edit);
        ++f.pages;
        if (HIWORD(r) == 0 || LOWORD(r) == 0) break;
    }
    f.scroll = Now() - a;

    OpenClipboard(window);
    EmptyClipboard();
    CloseClipboard();
    a = Now();
    SendMessageA(edit, EM_SETSEL, 0, -1);
    UpdateWindow(edit);
    SendMessageA(edit, WM_COPY, 0, 0);
    f.copy = Now() - a;
    f.copied = ClipboardBytes(window);
    DestroyWindow(edit);
    DeleteObject(font);
    Pump();
    return f;
}

// The long-line case: the same text as one line (its line breaks made spaces), in a single-line
// box and a single-line system control (no wrapping), characters typed into its middle.
constexpr int kLongLineTyped = 100;
constexpr int kLineHeight = 30;

std::string OneLine(std::string text)
{
    std::string line;
    line.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            line += ' ';
            ++i;
        } else {
            line += text[i];
        }
    }
    return line;
}

// The typed characters of the long-line case: letters and double-byte characters, no line break.
std::string LongLineTyped()
{
    std::string typed;
    for (char c : MakeTyped()) {
        if (c == '\r') continue;
        typed += c;
        if (static_cast<int>(typed.size()) >= kLongLineTyped) break;
    }
    if (!typed.empty() && IsDBCSLeadByteEx(936, static_cast<BYTE>(typed.back()))) typed.pop_back();
    return typed;
}

struct LongLineFigures {
    double type = 0, paint = 0;
    std::string text;
};

LongLineFigures LongLineBox(HWND window, const std::string& line, const std::string& typed)
{
    LongLineFigures f;
    TextEditBox box;
    const int id = MakeBox(box, window, kLineHeight, false);
    box.TextProperty(line);
    const int middle = static_cast<int>(AnsiToWide(line.substr(0, line.size() / 2)).size());
    box.SetCaret({1, 1, middle});
    box.ScrollIntoView(1, 1, middle);
    box.PlaceCaret(1, 1, middle);
    box.Paint(kPaintAndPresent);
    Pump();
    double a = Now();
    for (char c : typed)
        SendToControlProc(id, window, WM_CHAR, static_cast<unsigned char>(c), static_cast<std::int32_t>(kKeyData));
    f.type = Now() - a;
    constexpr int kPaints = 10;
    a = Now();
    for (int i = 0; i < kPaints; ++i) box.Paint(kPaintAndPresent);
    f.paint = (Now() - a) / kPaints;
    f.text = box.Text();
    box.DestroyControl();
    Pump();
    return f;
}

LongLineFigures LongLineNative(HWND window, const std::string& line, const std::string& typed)
{
    LongLineFigures f;
    HWND edit = CreateWindowExW(0, L"EDIT", L"", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, 10, 10, kWidth,
                                kLineHeight, window, nullptr, GetModuleHandleA(nullptr), nullptr);
    HFONT font = MakeNativeFont();
    SendMessageA(edit, WM_SETFONT, reinterpret_cast<WPARAM>(font), TRUE);
    SendMessageA(edit, EM_SETLIMITTEXT, 0, 0);
    SendMessageA(edit, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(line.c_str()));
    const WPARAM at = AnsiToWide(line.substr(0, line.size() / 2)).size();
    SendMessageA(edit, EM_SETSEL, at, static_cast<LPARAM>(at));
    SendMessageA(edit, EM_SCROLLCARET, 0, 0);
    UpdateWindow(edit);
    Pump();
    const std::wstring typedWide = AnsiToWide(typed);
    double a = Now();
    for (const wchar_t c : typedWide) {
        SendMessageW(edit, WM_CHAR, c, kKeyData);
        UpdateWindow(edit);
    }
    f.type = Now() - a;
    constexpr int kPaints = 10;
    a = Now();
    for (int i = 0; i < kPaints; ++i) {
        InvalidateRect(edit, nullptr, FALSE);
        UpdateWindow(edit);
    }
    f.paint = (Now() - a) / kPaints;
    std::string now(static_cast<std::size_t>(GetWindowTextLengthA(edit)) + 1, '\0');
    now.resize(static_cast<std::size_t>(GetWindowTextA(edit, now.data(), static_cast<int>(now.size()))));
    f.text = std::move(now);
    DestroyWindow(edit);
    DeleteObject(font);
    Pump();
    return f;
}

void PrintRun(const char* who, const Figures& f)
{
    std::printf("  %s: set %.1f ms, type %.1f ms, scroll %.1f ms (%d pages), select and copy %.1f ms\n", who,
                f.set * 1000, f.type * 1000, f.scroll * 1000, f.pages, f.copy * 1000);
    if (f.paint > 0)
        std::printf("  box parts: one paint %.2f ms (%.2f ms without presenting it, %.2f ms of the empty box), one caret "
                    "drawing %.2f ms, one insertion (no paint) %.2f ms; typed character %.2f ms\n",
                    f.paint * 1000, f.paintOnly * 1000, f.emptyPaint * 1000, f.caret * 1000, f.insert * 1000,
                    f.type * 1000 / g_typed);
    std::fflush(stdout);
}

void PrintRow(const char* what, double box, double native)
{
    std::printf("  %-34s box %10.1f ms   native %10.1f ms   ratio %6.2f\n", what, box * 1000, native * 1000,
                native > 0 ? box / native : 0.0);
}

// Runs and prints the long-line case; true when both controls hold the same line afterwards.
bool RunLongLine(HWND boxWindow, HWND nativeWindow, const std::string& text)
{
    const std::string line = OneLine(text);
    const std::string lineTyped = LongLineTyped();
    std::printf("one line of %zu bytes (no wrapping), %zu typed bytes into its middle\n", line.size(), lineTyped.size());
    std::fflush(stdout);
    const LongLineFigures nativeLine = LongLineNative(nativeWindow, line, lineTyped);
    const LongLineFigures boxLine = LongLineBox(boxWindow, line, lineTyped);
    const int lineChars = static_cast<int>(AnsiToWide(lineTyped).size());
    PrintRow("type into the long line", boxLine.type, nativeLine.type);
    PrintRow("one paint of the long line", boxLine.paint, nativeLine.paint);
    std::printf("  typed character: box %.2f ms, native %.2f ms\n", boxLine.type * 1000 / lineChars,
                nativeLine.type * 1000 / lineChars);
    const bool sameLine = boxLine.text == nativeLine.text;
    std::printf("  same line after typing: %s\n", sameLine ? "yes" : "NO");
    return sameLine;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc > 1 && std::atoi(argv[1]) > 0) g_textBytes = static_cast<std::size_t>(std::atoi(argv[1])) * 1024;
    if (argc > 2 && std::atoi(argv[2]) > 0) g_typed = std::atoi(argv[2]);
    bench::ApplyTextRoute();
    InitSkinLibrary();
    SkinWindow skinned;
    const HWND boxWindow = bench::MakeSkinnedWindow(skinned, kWidth + 20, kHeight + 20);
    if (!boxWindow) {
        std::printf("the skinned window could not be made\n");
        return 1;
    }
    const HWND nativeWindow = bench::MakePlainWindow("EditBenchHost", kWidth + 40, kWidth + 20, kHeight + 20);
    Pump();

    const std::string text = MakeText();
    const std::string typed = MakeTyped();
    // a third argument "line" runs the long-line case alone
    const bool lineOnly = argc > 3 && std::string(argv[3]) == "line";
    if (lineOnly) return RunLongLine(boxWindow, nativeWindow, text) ? 0 : 1;
    std::printf("edit box against the system edit control: %zu bytes of text, %d x %d, %d typed characters\n",
                text.size(), kWidth, kHeight, g_typed);
    std::fflush(stdout);
    const Figures native = RunNative(nativeWindow, text, typed);
    PrintRun("native", native);
    const Figures box = RunBox(boxWindow, text, typed);
    PrintRun("box", box);
    PrintRow("set the text", box.set, native.set);
    char typedRow[64];
    std::snprintf(typedRow, sizeof(typedRow), "type %d characters in the middle", g_typed);
    PrintRow(typedRow, box.type, native.type);
    char pages[64];
    std::snprintf(pages, sizeof(pages), "scroll by pages (%d / %d pages)", box.pages, native.pages);
    PrintRow(pages, box.scroll, native.scroll);
    PrintRow("select all and copy", box.copy, native.copy);
    const bool sameText = box.typedText == native.typedText;
    const bool sameCopy = box.copied == native.copied && box.copied > 0;
    std::printf("  same text after typing: %s; copied bytes: box %zu, native %zu\n", sameText ? "yes" : "NO", box.copied,
                native.copied);
    if (!sameText) {
        std::size_t at = 0;
        while (at < box.typedText.size() && at < native.typedText.size() && box.typedText[at] == native.typedText[at]) ++at;
        std::printf("  first difference at byte %zu of %zu / %zu; bytes from there, box / native:\n   ", at,
                    box.typedText.size(), native.typedText.size());
        for (std::size_t i = at; i < at + 12 && i < box.typedText.size(); ++i)
            std::printf(" %02x", static_cast<unsigned char>(box.typedText[i]));
        std::printf("\n   ");
        for (std::size_t i = at; i < at + 12 && i < native.typedText.size(); ++i)
            std::printf(" %02x", static_cast<unsigned char>(native.typedText[i]));
        std::printf("\n");
    }

    const bool sameLine = RunLongLine(boxWindow, nativeWindow, text);
    DestroyWindow(nativeWindow);
    return sameText && sameCopy && sameLine ? 0 : 1;
}
