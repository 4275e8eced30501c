// Texts that may hold secrets (a password) overwritten before their memory goes back to the
// heap, so that no freed block keeps them.
#pragma once
#include <string>

namespace ks {

// Overwrites every byte the text has room for (its capacity, so also what an earlier, longer
// content left beyond its end) with zeros and gives its memory back: the text is empty after.
void WipeText(std::string& text);
void WipeText(std::wstring& text);

} // namespace ks
