// The focus frame of a window or control: a frame drawn around it, by pen or by images, that
// follows its state code (0 normal, 1 hot, 2 pressed, 3 released under the mouse, 4 disabled).
#pragma once
#include <windows.h>
#include <cstdint>
#include <vector>

namespace ks {

struct FocusFrame {
    std::int32_t mode = 0;              // 0 = rectangle drawn with a pen, 1 = drawn from images
    std::uint32_t normalColor = 0;      // ARGB pen colour of state 0
    std::uint32_t hotColor = 0;         // states 1 and 3
    std::uint32_t pressedColor = 0;     // state 2
    std::uint32_t disabledColor = 0;    // state 4
    std::int32_t dashStyle = 0;         // GDI+ dash style of the pen
    std::vector<std::uint8_t> normalImage, hotImage, pressedImage, disabledImage;  // PNG bytes
    std::int32_t size = 0;              // thickness in pixels; active only at 1 or more
    RECT margins{0, 0, 0, 0};           // nine-grid margins of the images; all 0 = stretched whole
};

// 1 when the frame is active: size at least 1, and in mode 1 a non-empty normal image, in any
// other mode a non-zero normal colour.
int IsFocusFrameActive(const FocusFrame& frame);

// 1 when the focus frame of control id of the window at registry index windowIndex is active;
// a control id that is not a valid control of the window asks for the window's own frame.
// 0 for a window index outside the registry.
int HasFocusFrame(int windowIndex, int id);

// A glow square as PNG bytes: a rounded square of side size (corner diameter cornerDiameter
// when useCorner, else a circle) filled from argb at the centre to transparent at the edge,
// drawn stretched on a canvas of side (size + 4) * 2 with the 8 x 8 centre left clear.
// Empty bytes when GDI+ or the PNG encoder fails.
// With keepCanvas the canvas (a GpBitmap*) is handed to the caller, who disposes of it.
std::vector<std::uint8_t> MakeGlowImage(std::uint32_t argb, int size, int cornerDiameter, bool useCorner,
                                        float focusScale = 0.1f, void** keepCanvas = nullptr);

// Adds four quarter arcs of diameter d clockwise from the top-left corner and a line down the
// left edge to a GDI+ path (a GpPath*), making the path when it is null; returns the path.
void* AddRoundRectPathArcs(void* path, float x, float y, float width, float height, float d);

} // namespace ks
