/*
 * Lays out a caption paragraph by paragraph. LayOutCaptionLines splits the text at each LF and
 * measures each paragraph with a ParagraphMeasure built once per call. It stacks the results, so
 * each paragraph's top is the sum of the heights before it. An unwrapped layout of the same text
 * and font can be passed in to copy the sizes of paragraphs that fit the width. Each platform
 * measurement raises a process-wide counter that MeasuredParagraphCount reports.
 */
#include "gui/controls/SkinLabelLines.h"

#include <windows.h>
#include <gdiplus.h>
#include <algorithm>

#include "gui/draw/GdiplusOwners.h"
#include "gui/draw/Graphics.h"
#include "gui/draw/TextMeasure.h"

namespace ks {

using namespace Gdiplus::DllExports;

bool HasLineBreak(const std::string& text) { return text.find('\n') != std::string::npos; }

namespace {

// Raised by every Measure call, the line-height probe included, and never reset here.
std::uint64_t measuredParagraphs = 0;

// One measuring surface and font for all paragraphs of a layout.
class ParagraphMeasure {
public:
    ParagraphMeasure(const std::string& face, std::int32_t size, std::int32_t style)
        : dc_(CreateCompatibleDC(nullptr)), font_(CreateGdipFont(face, static_cast<float>(size), style, 0))
    {
        graphics_.CreateFromHdc(dc_);
        // Same text rendering hint as SkinLabel::Paint, so measured sizes match the drawn text.
        GdipSetTextRenderingHint(graphics_.GetHandle(), Gdiplus::TextRenderingHintAntiAliasGridFit);
    }
    ~ParagraphMeasure()
    {
        // The graphics object is released before the DC it draws on is deleted.
        graphics_.Release();
        DeleteDC(dc_);
    }
    ParagraphMeasure(const ParagraphMeasure&) = delete;
    ParagraphMeasure& operator=(const ParagraphMeasure&) = delete;

    RectF Measure(const std::string& text, float boxWidth)
    {
        ++measuredParagraphs;
        RectF bounds(0, 0, 0, 0);
        // The layout box has height 0 and width boxWidth; LayOutCaptionLines relies on a width of
        // 0 meaning the text is not wrapped.
        graphics_.MeasureString(text, font_.Get(), RectF(0, 0, boxWidth, 0), nullptr, bounds);
        return bounds;
    }
    // The height of one line, for the empty paragraphs.
    float LineHeight()
    {
        // -1 marks the height as not yet measured, so "A" is measured at most once per layout.
        if (lineHeight_ < 0) lineHeight_ = Measure("A", 0).Height;
        return lineHeight_;
    }

private:
    HDC dc_;
    GpFontOwner font_;
    Graphics graphics_;
    float lineHeight_ = -1;
};

} // namespace

std::uint64_t MeasuredParagraphCount() { return measuredParagraphs; }

CaptionLines LayOutCaptionLines(const std::string& text, const std::string& face, std::int32_t size,
                                std::int32_t style, float boxWidth, const CaptionLines* unwrapped)
{
    CaptionLines lines;
    lines.text = text;
    lines.face = face;
    lines.size = size;
    lines.style = style;
    lines.boxWidth = boxWidth;
    // Sizes are borrowed only from a layout made without wrapping and for exactly this text, face,
    // size and style.
    const bool reuse = unwrapped && unwrapped->boxWidth == 0 && unwrapped->Fits(text, face, size, style, 0);
    ParagraphMeasure measure(face, size, style);
    std::size_t start = 0, index = 0;
    // A text ending in LF leaves the loop with start at the end, so no empty last paragraph; an
    // empty text gives no paragraphs and height 0.
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        const std::size_t next = end == std::string::npos ? text.size() : end + 1;
        if (end == std::string::npos) end = text.size();
        std::size_t cut = end;
        // The CR is dropped only before an LF, since cut is below the size only when an LF was
        // found: "ab\r\ncd" gives "ab" and "cd", but a final "ab\r" keeps its CR.
        if (cut > start && text[cut - 1] == '\r' && cut < text.size()) --cut;  // CR LF: the CR goes with the break
        CaptionParagraph paragraph;
        paragraph.text.assign(text, start, cut - start);
        paragraph.top = lines.height;
        // Both layouts split the same text, so the paragraph at the same index holds the same
        // text.
        const CaptionParagraph* known = reuse && index < unwrapped->paragraphs.size() ? &unwrapped->paragraphs[index]
                                                                                      : nullptr;
        // A paragraph no wider than the box does not wrap, so its unwrapped size holds: in a box
        // 100 wide, a known width of 80 is copied and 120 is measured again wrapped.
        if (known && (boxWidth <= 0 || known->width <= boxWidth)) {
            paragraph.width = known->width;
            paragraph.height = known->height;
        } else if (paragraph.text.empty()) {
            // An empty paragraph takes one line's height and keeps width 0.
            paragraph.height = measure.LineHeight();
        } else {
            const RectF bounds = measure.Measure(paragraph.text, boxWidth);
            paragraph.width = bounds.Width;
            paragraph.height = bounds.Height;
        }
        lines.width = std::max(lines.width, paragraph.width);
        lines.height += paragraph.height;
        lines.paragraphs.push_back(std::move(paragraph));
        ++index;
        start = next;
    }
    return lines;
}

} // namespace ks
