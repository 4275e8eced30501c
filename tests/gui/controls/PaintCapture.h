// A control's own paint captured as a decoded image, and the channels of its pixels.
#pragma once
#include <windows.h>
#include <cstdint>
#include <memory>

#include "gui/control/SkinControl.h"
#include "tests/gui/draw/StateSkinTestImages.h"

namespace controlsfixture {

using Gdiplus::ARGB;

inline int Alpha(ARGB c) { return static_cast<int>(c >> 24); }
inline int Red(ARGB c) { return static_cast<int>((c >> 16) & 0xFF); }
inline int Green(ARGB c) { return static_cast<int>((c >> 8) & 0xFF); }
inline int Blue(ARGB c) { return static_cast<int>(c & 0xFF); }

// The control painted into a bitmap of its own (nothing presented), decoded for pixel reads.
inline std::unique_ptr<testimages::Decoded> Snapshot(ks::SkinControl& control)
{
    return std::make_unique<testimages::Decoded>(control.SnapshotToImage(nullptr, std::nullopt, std::nullopt, true));
}

} // namespace controlsfixture
