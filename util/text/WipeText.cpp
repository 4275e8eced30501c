/*
 * Zeroes a string's whole buffer with SecureZeroMemory, then swaps the string with an empty one so
 * the buffer is freed.
 */
#include "util/text/WipeText.h"

#include <windows.h>

namespace ks {

void WipeText(std::string& text)
{
    SecureZeroMemory(text.data(), text.capacity());
    std::string().swap(text);
}

void WipeText(std::wstring& text)
{
    SecureZeroMemory(text.data(), text.capacity() * sizeof(wchar_t));
    std::wstring().swap(text);
}

} // namespace ks
