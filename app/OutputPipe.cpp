/*
 * Creates an anonymous pipe for a child's output and reads it on a thread of its own. The
 * constructor keeps the read end in a reference-counted Shared block and hands out the write end.
 * StartReading starts a thread that appends each chunk to the shared string under a critical
 * section, and Output copies that string under the same lock. Because the thread holds its own
 * share of Shared, the read end and the text stay alive until both the owner and the thread have
 * let go.
 */
#include "app/OutputPipe.h"

#include <vector>

namespace app {

// What the reading thread and the owner share; the last of them to let go frees it.
struct OutputPipe::Shared {
    HANDLE readEnd = INVALID_HANDLE_VALUE;
    CRITICAL_SECTION lock;
    std::string output;

    Shared() { InitializeCriticalSection(&lock); }
    ~Shared()
    {
        if (readEnd != INVALID_HANDLE_VALUE) CloseHandle(readEnd);
        DeleteCriticalSection(&lock);
    }
    Shared(const Shared&) = delete;
    Shared& operator=(const Shared&) = delete;
};

OutputPipe::OutputPipe() : shared_(std::make_shared<Shared>())
{
    // The third field makes both ends inheritable when the pipe is made; the next step takes that
    // back from the read end only.
    SECURITY_ATTRIBUTES inheritable{sizeof(SECURITY_ATTRIBUTES), nullptr, TRUE};
    HANDLE readEnd = nullptr, writeEnd = nullptr;
    // If CreatePipe fails, both ends stay INVALID_HANDLE_VALUE, so Valid() returns false and
    // StartReading starts no thread.
    if (!CreatePipe(&readEnd, &writeEnd, &inheritable, 0)) return;
    // Only the write end belongs to the child.
    SetHandleInformation(readEnd, HANDLE_FLAG_INHERIT, 0);
    shared_->readEnd = readEnd;
    childEnd_ = writeEnd;
}

OutputPipe::~OutputPipe()
{
    CloseChildEnd();
    // Closing the thread's handle does not stop the thread; its own share keeps the read end open
    // until ReadFile fails.
    if (thread_) CloseHandle(thread_);
}

bool OutputPipe::Valid() const
{
    return shared_->readEnd != INVALID_HANDLE_VALUE && childEnd_ != INVALID_HANDLE_VALUE;
}

void OutputPipe::CloseChildEnd()
{
    if (childEnd_ != INVALID_HANDLE_VALUE) CloseHandle(childEnd_);
    childEnd_ = INVALID_HANDLE_VALUE;
}

bool OutputPipe::StartReading()
{
    // A second call keeps the first thread and returns true. A pipe that was never made returns
    // false.
    if (thread_ || shared_->readEnd == INVALID_HANDLE_VALUE) return thread_ != nullptr;
    // the thread holds its own share: it may outlive this object
    auto* share = new std::shared_ptr<Shared>(shared_);
    // The chunk buffer lives on the heap, so a 64 KiB stack reservation is enough.
    thread_ = CreateThread(nullptr, 64 * 1024, &OutputPipe::ReadLoop, share, STACK_SIZE_PARAM_IS_A_RESERVATION, nullptr);
    // With no thread to take it, the heap copy of the share would otherwise never be freed.
    if (!thread_) delete share;
    return thread_ != nullptr;
}

DWORD WINAPI OutputPipe::ReadLoop(void* parameter)
{
    // The unique_ptr frees the heap copy when the loop ends. If the owner is already gone, that
    // drops the last share and frees Shared.
    const std::unique_ptr<std::shared_ptr<Shared>> share(static_cast<std::shared_ptr<Shared>*>(parameter));
    Shared& shared = **share;
    std::vector<char> chunk(64 * 1024);
    DWORD got = 0;
    while (ReadFile(shared.readEnd, chunk.data(), static_cast<DWORD>(chunk.size()), &got, nullptr)) {
        DWORD length = 0;
        while (length < got && chunk[length] != '\0') ++length;
        EnterCriticalSection(&shared.lock);
        shared.output.append(chunk.data(), length);
        LeaveCriticalSection(&shared.lock);
    }
    return 0;  // the pipe broke: every writer has gone
}

std::string OutputPipe::Output() const
{
    EnterCriticalSection(&shared_->lock);
    std::string copy = shared_->output;
    LeaveCriticalSection(&shared_->lock);
    return copy;
}

} // namespace app
