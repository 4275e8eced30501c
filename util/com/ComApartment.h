// COM initialisation of the calling thread.
#pragma once

namespace ks {

// CoInitialize with no reserved pointer, its result ignored; and CoUninitialize.
void ComInitialize();
void ComUninitialize();

// Initialises COM on the calling thread for the object's lifetime (a single-threaded apartment, or
// the multithreaded one when asked, when the thread had none) and pairs it with one CoUninitialize
// when that initialisation succeeded; a thread already in another apartment keeps it.
class ComApartment {
public:
    enum class Mode { SingleThreaded, MultiThreaded };
    explicit ComApartment(Mode mode = Mode::SingleThreaded);
    ~ComApartment();
    ComApartment(const ComApartment&) = delete;
    ComApartment& operator=(const ComApartment&) = delete;
    // True when COM is usable on this thread (initialised here or before in any mode).
    bool Ready() const { return ready_; }

private:
    bool initialised_ = false;
    bool ready_ = false;
};

} // namespace ks
