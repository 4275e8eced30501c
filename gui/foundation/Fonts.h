// Font faces and font settings of the library.
#pragma once
#include <string>

namespace ks {

// True when at least one font of the face (a code-page-936 text) is installed;
// an empty face asks whether any font is installed. wideFace is used when face is empty.
bool IsFontInstalled(const std::string& face, const std::wstring& wideFace = std::wstring());

} // namespace ks
