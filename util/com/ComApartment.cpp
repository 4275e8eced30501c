/*
 * Enters and leaves COM on the calling thread, either unpaired or tied to a ComApartment's
 * lifetime.
 */
#include "util/com/ComApartment.h"

#include <windows.h>
#include <objbase.h>

namespace ks {

void ComInitialize()
{
    CoInitialize(nullptr);
}

void ComUninitialize()
{
    CoUninitialize();
}

ComApartment::ComApartment(Mode mode)
{
    const HRESULT hr =
        CoInitializeEx(nullptr, mode == Mode::MultiThreaded ? COINIT_MULTITHREADED : COINIT_APARTMENTTHREADED);
    initialised_ = SUCCEEDED(hr);
    // RPC_E_CHANGED_MODE means the thread is already in the other model: COM is usable, but there
    // is nothing here to undo.
    ready_ = initialised_ || hr == RPC_E_CHANGED_MODE;
}

ComApartment::~ComApartment()
{
    if (initialised_) CoUninitialize();
}

} // namespace ks
