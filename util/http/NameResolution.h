// How the WinHTTP clients bound name resolution. By default a request's name resolution has the
// request's own time-out, like its connect, send and receive. A program may ask instead for
// resolution without a time-out: WinHTTP then resolves on the calling thread, where with a
// time-out it resolves on a pool thread of its own. The test programs ask for it where 32-bit code
// runs under an emulator on which a new thread now and then crashes as it starts.
#pragma once

namespace ks {

// Process-wide; off (resolution follows the request's time-out) until set.
void SetUnboundedNameResolution(bool unbounded);
bool UnboundedNameResolution();

// The name-resolution time-out, in milliseconds, for a request whose other time-outs are given.
int NameResolutionTimeout(int requestTimeoutMs);

} // namespace ks
