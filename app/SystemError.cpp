/*
 * Starts from the number prefix and appends the system's text only when FormatMessage produced
 * one.
 */
#include "app/SystemError.h"

namespace app {

std::string SystemErrorText(DWORD code)
{
    std::string text = "错误 " + std::to_string(code);
    char* message = nullptr;
    // Language 0 lets the system choose. FormatMessage allocates the buffer itself and stores its
    // address in message, which is freed with LocalFree.
    const DWORD length = FormatMessageA(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                                            FORMAT_MESSAGE_IGNORE_INSERTS,
                                        nullptr, code, 0, reinterpret_cast<char*>(&message), 0, nullptr);
    if (message) {
        std::string said(message, length);
        LocalFree(message);
        while (!said.empty() && (said.back() == '\r' || said.back() == '\n' || said.back() == ' ')) said.pop_back();
        if (!said.empty()) text += "：" + said;
    }
    return text;
}

} // namespace app
