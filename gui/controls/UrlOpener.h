// Opening a web address in the user's browser. Only http and https addresses are opened, as
// one argument of the shell's "open" verb, so no text set as an address can start a program.
// A process that runs elevated hands the address to the desktop shell's own process, so that the
// browser starts as the signed-in user and not with this process's raised rights.
// The opener is a seam: tests install their own to see what would be opened.
#pragma once
#include <string>

namespace ks {

// True for an address that starts with "http://" or "https://" (either case) and holds no
// control characters or spaces.
bool IsWebAddress(const std::string& address);

// Opens the address; false (nothing started) for an address that is not a web address or when
// the shell refuses it.
bool OpenWebAddress(const std::string& address);

// What OpenWebAddress hands a checked address to; the default takes the roads below.
using WebAddressOpener = bool (*)(const std::string& address);
// Installs an opener (null: the default); returns the previous one.
WebAddressOpener SetWebAddressOpener(WebAddressOpener opener);

// The default opener's roads: when this process runs elevated (and the desktop shell does not) the
// address goes to the desktop shell's process first, and to the plain open from this process when
// no desktop shell takes it; otherwise straight to the plain open.
struct WebAddressRoads {
    bool (*elevated)() = nullptr;                              // elevated, the desktop shell not
    bool (*throughDesktop)(const std::string& address) = nullptr; // the desktop shell's ShellExecute
    bool (*plain)(const std::string& address) = nullptr;       // ShellExecuteW from this process
};
// The roads the system gives.
WebAddressRoads SystemWebAddressRoads();
// Installs roads for the default opener (a null member: the system's); returns the previous ones.
WebAddressRoads SetWebAddressRoads(const WebAddressRoads& roads);

} // namespace ks
