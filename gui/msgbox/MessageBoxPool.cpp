/*
 * Keeps the pool of reusable message boxes and shows a box through it. The first idle box is taken
 * by its 1-based position, and a new box is appended when all are busy. Unset options are filled
 * with defaults on a copy before the show.
 */
#include "gui/msgbox/MessageBoxPool.h"

#include "gui/foundation/WindowRegistry.h"

namespace ks {

MessageBoxPool::MessageBoxPool() { Grow(); }

SkinMessageBox* MessageBoxPool::At(int position)
{
    if (position < 1 || position > Count()) return nullptr;
    return boxes_[static_cast<std::size_t>(position - 1)].get();
}

int MessageBoxPool::FindIdle() const
{
    for (std::size_t i = 0; i < boxes_.size(); ++i)
        if (!boxes_[i]->IsBusy()) return static_cast<int>(i) + 1;
    return 0;
}

int MessageBoxPool::Grow()
{
    boxes_.push_back(std::make_unique<SkinMessageBox>());
    return Count();
}

MessageBoxPool& GetMessageBoxPool()
{
    // The registry is made first, so it is still there when the pool's boxes go at exit.
    static WindowRegistry& registry = GetWindowRegistry();
    (void)registry;
    static MessageBoxPool pool;
    return pool;
}

int FindIdleMessageBox() { return GetMessageBoxPool().FindIdle(); }

std::int32_t ShowSkinMessageBox(const MessageBoxOptions& options)
{
    MessageBoxPool& pool = GetMessageBoxPool();
    int position = pool.FindIdle();
    // With the boxes at 1 and 2 both busy, Grow appends a third box and returns 3, its position.
    if (position == 0) position = pool.Grow();

    // A copy, so the defaults set below never change the caller's options.
    MessageBoxOptions o = options;
    if (!o.alpha) o.alpha = 230;
    if (!o.roundedFrame) o.roundedFrame = 1;
    if (!o.textVerticalAlign) o.textVerticalAlign = 1;
    if (!o.modal) o.modal = 1;
    return pool.At(position)->ShowEx(o);
}

void ShowWindowAsyncCall(HWND window, int showCommand) { ShowWindowAsync(window, showCommand); }

} // namespace ks
