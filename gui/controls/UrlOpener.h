// Opening a web address in the user's browser. Only http and https addresses are opened, as
// one argument of the shell's "open" verb, so no text set as an address can start a program.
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

// What OpenWebAddress hands a checked address to; the default opens it with ShellExecuteW.
using WebAddressOpener = bool (*)(const std::string& address);
// Installs an opener (null: the default); returns the previous one.
WebAddressOpener SetWebAddressOpener(WebAddressOpener opener);

} // namespace ks
