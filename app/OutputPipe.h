// The pipe a console child writes its output into, read on a thread of its own: the reading
// thread blocks in the pipe, not the caller, so the caller can sleep until the child ends while
// still handling its window messages (an anonymous pipe offers no overlapped reads).
#pragma once
#include <windows.h>

#include <memory>
#include <string>

namespace app {

class OutputPipe {
public:
    // Makes the pipe; Valid() tells whether that worked.
    OutputPipe();
    // Closes the write end; a reader still blocked (a process the child started keeps the pipe
    // open) ends on its own once the pipe breaks.
    ~OutputPipe();
    OutputPipe(const OutputPipe&) = delete;
    OutputPipe& operator=(const OutputPipe&) = delete;

    bool Valid() const;
    // The inheritable write end that the child gets as its standard output and error.
    HANDLE ChildEnd() const { return childEnd_; }
    // Closes the write end once the child has it, so that the pipe breaks when the child (and
    // whatever it passed the handle on to) has gone.
    void CloseChildEnd();

    // Starts the reading thread. False when it could not be started (then nothing is read).
    bool StartReading();
    // The reading thread's handle, signalled once the pipe has broken and everything is read;
    // null when no thread runs.
    HANDLE ReadingDone() const { return thread_; }
    // Everything read so far (each chunk up to its first zero byte), in the order written.
    std::string Output() const;

private:
    struct Shared;
    static DWORD WINAPI ReadLoop(void* shared);

    std::shared_ptr<Shared> shared_;
    HANDLE childEnd_ = INVALID_HANDLE_VALUE;
    HANDLE thread_ = nullptr;
};

} // namespace app
