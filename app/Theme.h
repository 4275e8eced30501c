// The application's look and texts shared by its windows: the theme button style and colour
// sets, the fonts of its boxes, the credit line and the chat link.
#pragma once
#include "gui/control/ButtonFace.h"
#include "gui/msgbox/MessageBoxOptions.h"

#include <string>

namespace app {

// Every field 0 except the fill colour (the theme colour) of the three state groups, with the
// fill alpha 255, 220 and 220.
ks::ButtonStyle MakeThemeButtonStyle();

// {theme colour, 50, white, 255}.
ks::ColorSet MakeThemeColorSet();

// The status line's idle text: who holds the program's rights and the chat contact.
std::string CreditLine();

// The chat template with every "#contact" replaced by the contact number.
std::string ChatLink();
inline constexpr const char* kChatLinkTemplate = "https://chat.dravonet.example/contact?number=#contact";

// The options every box of the application shares (title "提示", theme colours and fonts); the
// caller adds the owner, the text and the buttons. The colour sets are the caller's.
ks::MessageBoxOptions ThemedBoxOptions(const std::string& text, ks::ColorSet& body, ks::ColorSet& bar,
                                       std::uint32_t noteColour);

} // namespace app
