/*
 * Stateless string helpers over device ids and tool output. They check an id against a character
 * whitelist, cut an instance id down to its hardware id and pick the first usable line of the
 * tool's output. They also trim ASCII and double-byte blanks and cut a code-page-936 text by
 * characters rather than bytes.
 */
#include "app/DeviceIds.h"

#include <cstring>

namespace app {

namespace {

bool IsIdCharacter(unsigned char c)
{
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) return true;
    // strchr also matches the terminating null, so '\0' is excluded separately.
    return std::strchr("\\&_-.#*@{}+:()~", c) != nullptr && c != '\0';
}

// The lead-byte range of code page 936's double-byte characters.
bool IsLeadByte(unsigned char c) { return c >= 0x81 && c <= 0xFE; }

} // namespace

bool IsValidDeviceId(const std::string& id)
{
    // The length limit counts bytes.
    if (id.empty() || id.size() > 200) return false;
    for (unsigned char c : id)
        if (!IsIdCharacter(c)) return false;
    return true;
}

std::string HardwareIdFromInstance(const std::string& deviceId)
{
    // Example: "PCI\VEN_1&DEV_2\3&ABC" gives "PCI\VEN_1&DEV_2".
    const std::size_t last = deviceId.rfind('\\');
    return last == std::string::npos ? std::string() : deviceId.substr(0, last);
}

bool IsRootMediaDevice(const std::string& deviceId)
{
    return deviceId.find("ROOT\\MEDIA") != std::string::npos;
}

std::string TrimBlanks(const std::string& text)
{
    std::size_t begin = 0, end = text.size();
    for (;;) {
        // Each pass removes one ASCII blank or one two-byte full-width blank, until neither starts
        // the remaining text.
        if (begin < end && (text[begin] == ' ' || text[begin] == '\t' || text[begin] == '\r' || text[begin] == '\n'))
            ++begin;
        else if (end - begin >= 2 && text.compare(begin, 2, "\xA1\xA1") == 0)
            begin += 2;
        else
            break;
    }
    // The same from the end; the end - begin >= 2 test keeps the two-byte compare inside the text.
    for (;;) {
        if (end > begin && (text[end - 1] == ' ' || text[end - 1] == '\t' || text[end - 1] == '\r' ||
                            text[end - 1] == '\n'))
            --end;
        else if (end - begin >= 2 && text.compare(end - 2, 2, "\xA1\xA1") == 0)
            end -= 2;
        else
            break;
    }
    return text.substr(begin, end - begin);
}

std::string FirstHardwareIdLine(const std::string& toolOutput)
{
    static const char* const kFiltered[] = {"Name", "matching", "device", "Hardware", "ROOT"};
    std::size_t start = 0;
    // Using <= lets an empty text, or one ending in a newline, yield a final empty line, which
    // trims to empty and is skipped; start = end + 1 then passes the size and ends the loop.
    while (start <= toolOutput.size()) {
        std::size_t end = toolOutput.find('\n', start);
        if (end == std::string::npos) end = toolOutput.size();
        const std::string line = toolOutput.substr(start, end - start);
        bool filtered = false;
        for (const char* word : kFiltered)
            if (line.find(word) != std::string::npos) filtered = true;
        if (!filtered) {
            std::string id = TrimBlanks(line);
            if (!id.empty()) return id;
        }
        start = end + 1;
    }
    return std::string();
}

std::string LeftCharacters(const std::string& text, std::size_t count)
{
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n)
        i += (IsLeadByte(static_cast<unsigned char>(text[i])) && i + 1 < text.size()) ? 2 : 1;
    return text.substr(0, i);
}

} // namespace app
