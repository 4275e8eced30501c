// The run time's event processing: dispatch every pending window message of the calling thread.
#pragma once

namespace ks {

// Dispatches every message waiting in the calling thread's queue, as the message loop does.
// A WM_QUIT found on the way ends the dispatching. Outside any NestedMessageWait it is posted
// again at once, so that the message loop still sees it; inside one it is held until the
// outermost wait ends (posted again it would wake every message wait at once, and the wait
// would spin until its time is up).
void ProcessPendingMessages();

// Marks a wait that dispatches messages while it lasts (DelayProcessingEvents and the like) on
// the calling thread. When the outermost one ends, a WM_QUIT met meanwhile is posted again.
class NestedMessageWait {
public:
    NestedMessageWait();
    ~NestedMessageWait();
    NestedMessageWait(const NestedMessageWait&) = delete;
    NestedMessageWait& operator=(const NestedMessageWait&) = delete;
};

// True while the calling thread holds a WM_QUIT for the loop outside its waits.
bool QuitHeldForOuterLoop();

} // namespace ks
