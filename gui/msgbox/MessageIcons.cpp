/*
 * Builds the message boxes' default icon strip from the four embedded icons, in number order.
 */
#include "gui/msgbox/MessageIcons.h"

#include "gui/draw/ImageFrameList.h"

namespace ks {

std::vector<std::uint8_t> DefaultMessageIconStrip()
{
    std::vector<Bytes> icons;
    for (int n = 1; n <= kMessageIconCount; ++n) icons.push_back(MessageIconBytes(n));
    return LoadImageArray(icons, 0xFF00FF);
}

} // namespace ks
