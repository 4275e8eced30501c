// Device and hardware ids: what the device list derives from WMI's device ids and from the
// device-setup tool's output, and the check every id passes before it reaches a command.
#pragma once
#include <string>

namespace app {

// True for an id made only of the characters device instance ids and hardware ids use
// (letters, digits and \ & _ - . # * @ { } + : ( ) ~), 1 to 200 of them. Blanks, quotes,
// percent signs, carets, pipes, redirections and control characters are refused.
bool IsValidDeviceId(const std::string& id);

// The device id up to, not including, its last "\" (an instance path of three parts gives its
// first two); an id without "\" gives the empty text.
std::string HardwareIdFromInstance(const std::string& deviceId);

// True when the WMI device id names a root-enumerated media device ("ROOT\MEDIA", case-sensitive),
// whose hardware id is asked of the device-setup tool.
bool IsRootMediaDevice(const std::string& deviceId);

// The first hardware id in the tool's "hwids" output: the lines that hold none of the words
// "Name", "matching", "device", "Hardware" or "ROOT" (case-sensitive), trimmed of ASCII and
// full-width blanks and line breaks; the first that is not empty. Empty when there is none.
std::string FirstHardwareIdLine(const std::string& toolOutput);

// Blanks (ASCII and the full-width blank of code page 936), tabs and line breaks trimmed at
// both ends.
std::string TrimBlanks(const std::string& text);

// The first count characters of a code-page-936 text, a double-byte character counting as one.
std::string LeftCharacters(const std::string& text, std::size_t count);

} // namespace app
