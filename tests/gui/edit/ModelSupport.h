// Measurers with fixed widths and a text model set up for the model tests.
#pragma once
#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "gui/edit/TextModel.h"

namespace editfixture {

// Every character as wide as its entry in the table, else the default; counts what it measured.
class TableMeasurer : public ks::CharMeasurer {
public:
    explicit TableMeasurer(float width = 10, std::map<wchar_t, float> table = {}, std::size_t* measured = nullptr)
        : width_(width), table_(std::move(table)), measured_(measured)
    {
    }
    void Measure(const wchar_t* chars, std::size_t count, float* widths) override
    {
        for (std::size_t i = 0; i < count; ++i) {
            auto it = table_.find(chars[i]);
            widths[i] = it != table_.end() ? it->second : width_;
        }
        if (measured_) *measured_ += count;
    }

private:
    float width_;
    std::map<wchar_t, float> table_;
    std::size_t* measured_;
};

// The segments of a UTF-16 text split at CR LF, as the box hands them to the model.
inline std::vector<std::wstring> Split(const std::wstring& text)
{
    std::vector<std::wstring> segments;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(L"\r\n", start);
        if (at == std::wstring::npos) break;
        segments.push_back(text.substr(start, at - start));
        start = at + 2;
    }
    segments.push_back(text.substr(start));
    return segments;
}

struct ModelSetup {
    bool multiLine = true;
    RECT area{10, 5, 110, 205};
    float fontHeight = 16;
    int lineSpacing = 1;
    int paragraphSpacing = 0;
    int align = 0;
};

inline std::unique_ptr<ks::TextModel> MakeModel(std::unique_ptr<ks::CharMeasurer> measurer, const ModelSetup& setup = {})
{
    auto model = std::make_unique<ks::TextModel>(std::move(measurer));
    model->SetMultiLine(setup.multiLine);
    model->SetTextRect(setup.area);
    model->SetFontHeight(setup.fontHeight);
    model->SetLineSpacing(setup.lineSpacing);
    model->SetParagraphSpacing(setup.paragraphSpacing);
    model->SetTextAlign(setup.align);
    model->Reset();
    return model;
}

// A model holding the text (paragraphs split at CR LF), its visible range found.
inline std::unique_ptr<ks::TextModel> ModelWith(const std::wstring& text, std::unique_ptr<ks::CharMeasurer> measurer,
                                                const ModelSetup& setup = {})
{
    auto model = MakeModel(std::move(measurer), setup);
    model->InsertSegments(1, 0, setup.multiLine ? Split(text) : std::vector<std::wstring>{text});
    model->UpdateVisibleRange(true);
    return model;
}

// The characters of each line of paragraph p.
inline std::vector<std::wstring> LineTexts(const ks::TextModel& model, int p)
{
    std::vector<std::wstring> texts;
    const ks::EditParagraph& paragraph = model.Paragraph(p);
    for (const ks::EditLine& line : paragraph.lines)
        texts.push_back(line.charCount == 0 ? std::wstring()
                                            : paragraph.text.substr(static_cast<std::size_t>(line.firstChar - 1),
                                                                    static_cast<std::size_t>(line.charCount)));
    return texts;
}

} // namespace editfixture
