// The run time's event processing: dispatch every pending window message of the calling thread.
#pragma once

namespace ks {

// Dispatches every message waiting in the calling thread's queue, as the message loop does.
// A WM_QUIT found on the way is posted again so that the message loop still sees it.
void ProcessPendingMessages();

} // namespace ks
