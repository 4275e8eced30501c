// Edit boxes made the same way by several test files.
#pragma once
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gui/control/SkinControl.h"
#include "gui/draw/MemoryDc.h"
#include "gui/edit/TextEditBox.h"
#include "tests/gui/edit/ModelSupport.h"

namespace editfixture {

// A box of w x h on the host, 10 pixels a character, holding the text.
inline std::unique_ptr<ks::TextEditBox> MakeBox(HWND host, const std::string& text, bool multiLine = true,
                                                int width = 300, int height = 200)
{
    auto box = std::make_unique<ks::TextEditBox>();
    ks::TextEditBoxOptions o;
    o.multiLine = multiLine ? 1 : 0;
    o.width = width;
    o.height = height;
    EXPECT_GT(box->Create(host, o), 0);
    box->SetCharMeasurer(std::make_unique<TableMeasurer>(10.0f));
    box->TextProperty(text, false);
    return box;
}

// Counts the box's whole paints, so that a test knows when only changed lines were painted.
class PaintCountingBox : public ks::TextEditBox {
public:
    int paints = 0;
    void Paint(std::int32_t code, std::int32_t value2 = 0, std::int32_t value3 = 0) override
    {
        ++paints;
        TextEditBox::Paint(code, value2, value3);
    }
};

// The pixels of a control's back buffer as they stand, row by row.
inline std::vector<std::uint32_t> BackBufferPixels(ks::SkinControl& control)
{
    ks::DibView view;
    if (!ks::ViewDib(control.GetBackBufferDc(false), view)) return {};
    GdiFlush();
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < view.height; ++y) pixels.insert(pixels.end(), view.Line(y), view.Line(y) + view.width);
    return pixels;
}

} // namespace editfixture
