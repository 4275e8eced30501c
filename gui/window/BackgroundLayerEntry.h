// One image layer drawn over a skinned window's background.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>

#include "gui/draw/StateSkin.h"

namespace ks {

struct BackgroundLayerEntry {
    std::unique_ptr<StateSkin> skin = std::make_unique<StateSkin>();  // kind 0: the layer's image
    std::int32_t x = 0, y = 0, width = 0, height = 0;                // in client coordinates
    std::int32_t kind = 0;          // 0 image bytes drawn through the skin, 1 memory DC
    HDC sourceDc = nullptr;         // kind 1: not owned
    std::int32_t sourceWidth = 0, sourceHeight = 0;
    std::int32_t alpha = 255;
};

} // namespace ks
