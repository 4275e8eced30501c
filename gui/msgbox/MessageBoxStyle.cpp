/*
 * Decodes a style number into its buttons, icon frame and opening sound. Each test checks that all
 * bits of a mask are set, and the first match wins.
 */
#include "gui/msgbox/MessageBoxStyle.h"

namespace ks {

namespace {

bool HasAll(std::int32_t style, std::int32_t mask) { return (style & mask) == mask; }

} // namespace

ButtonSet ButtonSetOf(std::int32_t style)
{
    // Style 3 also holds the bits of 1 and 2, and style 5 holds those of 4 and 1, so those masks
    // are tested first.
    if (HasAll(style, 3)) return {3, {"取消", "是", "否"}, {kResultCancel, kResultYes, kResultNo}};
    if (HasAll(style, 2)) return {3, {"放弃", "重试", "忽略"}, {kResultAbort, kResultRetry, kResultIgnore}};
    if (HasAll(style, 5)) return {2, {"重试", "取消", ""}, {kResultRetry, kResultCancel, 0}};
    if (HasAll(style, 4)) return {2, {"是", "否", ""}, {kResultYes, kResultNo, 0}};
    if (HasAll(style, 1)) return {2, {"确定", "取消", ""}, {kResultOk, kResultCancel, 0}};
    return {1, {"确定", "", ""}, {kResultOk, 0, 0}};
}

int IconFrameOf(std::int32_t style)
{
    if (HasAll(style, kIconInformation)) return 2;
    if (HasAll(style, kIconWarning) || HasAll(style, kIconError)) return 3;
    if (HasAll(style, kIconQuestion)) return 1;
    return 0;
}

UINT BeepOf(std::int32_t style)
{
    const int frame = IconFrameOf(style);
    return frame == 1 || frame == 3 ? MB_ICONEXCLAMATION : MB_ICONASTERISK;
}

} // namespace ks
