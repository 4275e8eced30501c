// A wrapping caption laid out paragraph by paragraph. The platform's text layout measures
// everything after a line's start again for every line, so one call over a text of n lines
// costs n^2; measured and drawn a paragraph (the text between two line breaks) at a time, the
// cost follows the length of the text. A layout is made once and then serves every measurement
// and paint of the same text, font and width.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ks {

struct CaptionParagraph {
    std::string text;      // without its line break
    float top = 0;         // from the top of the first paragraph
    float width = 0;       // of its widest line
    float height = 0;      // of its lines (one line for an empty paragraph)
};

struct CaptionLines {
    std::string text, face;
    std::int32_t size = 0, style = 0;
    float boxWidth = 0;    // 0 = no wrapping
    std::vector<CaptionParagraph> paragraphs;
    float width = 0;       // of the widest paragraph
    float height = 0;      // of all paragraphs together
    bool Fits(const std::string& t, const std::string& f, std::int32_t sz, std::int32_t st, float w) const
    {
        return text == t && face == f && size == sz && style == st && boxWidth == w;
    }
};

// How many paragraphs the layouts of this process have measured with the platform so far (for
// tests and benchmarks that count the work a caller's layouts cause).
std::uint64_t MeasuredParagraphCount();

// True when the text holds a line break (LF).
bool HasLineBreak(const std::string& text);

// The text split at its line breaks (a CR before a LF goes with the break; a text ending in a
// break has no empty paragraph after it, an empty text none at all), each paragraph measured in the font wrapped to
// boxWidth (0 = not wrapped). A layout of the same text and font without wrapping, when given,
// saves measuring again the paragraphs that fit into boxWidth unwrapped.
CaptionLines LayOutCaptionLines(const std::string& text, const std::string& face, std::int32_t size,
                                std::int32_t style, float boxWidth, const CaptionLines* unwrapped = nullptr);

} // namespace ks
