// How the cost of typing into the edit box's text model grows with the text: one character is
// inserted 2,000 times into the middle of texts of 64 K, 256 K and 1 M characters (paragraphs of
// 50 characters, wrapped at 200 pixels), and the ratio of the times between neighbouring sizes is
// printed. 1.0 means the cost does not grow with the text (only the touched paragraph is measured
// and wrapped); 4.0 would mean the whole text is worked through on every key.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/BenchClock.h"
#include "gui/edit/CharMeasurer.h"
#include "gui/edit/TextModel.h"

namespace {

std::unique_ptr<ks::TextModel> MakeText(std::size_t characters)
{
    auto model = std::make_unique<ks::TextModel>(std::make_unique<ks::SizeRuleMeasurer>(12.0f));
    model->SetMultiLine(true);
    model->SetTextRect(RECT{0, 0, 200, 400});
    model->SetFontHeight(12);
    model->Reset();
    std::vector<std::wstring> segments(characters / 50, std::wstring(49, L'x'));
    model->InsertSegments(1, 0, segments);
    model->UpdateVisibleRange(true);
    return model;
}

double TypeInto(ks::TextModel& model)
{
    const int middle = model.ParagraphCount() / 2;
    double best = 1e30;
    for (int run = 0; run < 3; ++run) {
        const double t0 = bench::Now();
        for (int i = 0; i < 2000; ++i) model.InsertSegments(middle, 10, {L"y"});
        best = std::min(best, (bench::Now() - t0) * 1000.0);
    }
    return best;
}

} // namespace

int main()
{
    const std::size_t sizes[] = {64 * 1024, 256 * 1024, 1024 * 1024};
    double previous = 0;
    {
        auto warm = MakeText(sizes[0]);
        TypeInto(*warm);
    }
    for (std::size_t size : sizes) {
        auto model = MakeText(size);
        const double ms = TypeInto(*model);
        std::printf("edit text: %zu characters, 2000 insertions: %.2f ms", size, ms);
        if (previous > 0) std::printf(", ratio to the size before: %.2f", ms / previous);
        std::printf("\n");
        previous = ms;
    }
    return 0;
}
