// GDI+ fonts by face name and the measuring of texts drawn with them.
#pragma once
#include <windows.h>
#include <gdiplus.h>
#include <cstdint>
#include <string>

#include "gui/draw/Graphics.h"

namespace ks {

// A GDI+ font of the face (code-page-936 name); 0 when the face is not installed. Caller deletes it.
GpFont* CreateGdipFont(const std::string& face, float size, int style = 0, int unit = 0);

// One unwrapped line: returns floor(width) + 1, height gets floor(height) + 1, box the bounds.
int MeasureText(const std::string& text, const std::string& face, int size, int style = 0,
                GpStringFormat* format = nullptr, int* height = nullptr, RectF* box = nullptr);

struct SizePair {
    std::int32_t width = 0;
    std::int32_t height = 0;
};
// The text laid out in a box (0 = unbounded in that direction), each side truncated.
SizePair MeasureTextInBox(const std::string& text, const std::string& face, int size, int style = 0, int boxWidth = 0,
                          int boxHeight = 0, GpStringFormat* format = nullptr);

} // namespace ks
