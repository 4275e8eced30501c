/*
 * Keeps the process-wide choice in an atomic flag; while it is set, the resolution time-out handed
 * to WinHTTP becomes 0, meaning none.
 */
#include "util/http/NameResolution.h"

#include <atomic>

namespace ks {

namespace {
std::atomic<bool> g_unbounded{false};
} // namespace

void SetUnboundedNameResolution(bool unbounded)
{
    g_unbounded = unbounded;
}

bool UnboundedNameResolution()
{
    return g_unbounded;
}

int NameResolutionTimeout(int requestTimeoutMs)
{
    return g_unbounded ? 0 : requestTimeoutMs;
}

} // namespace ks
