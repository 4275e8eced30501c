// The about window: a 350 x 450 topmost tool window in the theme colour with the product's
// description, the website link, a close button and a contact button. Not modal; showing it
// while it is open changes nothing, and after it was closed the next show builds it anew.
#pragma once
#include "gui/controls/HyperlinkLabel.h"
#include "gui/controls/PictureBox.h"
#include "gui/controls/PushButton.h"
#include "gui/controls/SkinLabel.h"
#include "gui/window/SkinWindow.h"

#include <array>

namespace app {

class AboutWindow {
public:
    static constexpr int kWidth = 350, kHeight = 450;
    static constexpr int kLineCount = 7;

    AboutWindow() = default;
    AboutWindow(const AboutWindow&) = delete;
    AboutWindow& operator=(const AboutWindow&) = delete;

    // Builds and shows the window; nothing when it is open already.
    void Show();
    // Asks the window to close (as its close button does).
    void Close();
    bool IsOpen() const;
    HWND Handle() const;

    // What the tests look at.
    ks::SkinWindow& Window() { return window_; }
    ks::PushButton& CloseButton() { return closeButton_; }
    ks::PushButton& ContactButton() { return contactButton_; }
    ks::SkinLabel& Line(int n) { return lines_[static_cast<std::size_t>(n - 1)]; }
    ks::HyperlinkLabel& Link() { return link_; }

    // The left-button-down handler of both buttons: the close button closes the window, the
    // contact button opens the chat link.
    void OnButton(int controlId);

private:
    static std::int32_t __stdcall ButtonDown(std::int32_t window, std::int32_t id, std::int32_t, std::int32_t,
                                             std::int32_t);

    ks::SkinWindow window_;
    ks::PictureBox picture_;
    ks::PushButton closeButton_, contactButton_;
    std::array<ks::SkinLabel, kLineCount> lines_;
    ks::HyperlinkLabel link_;
};

// The program's about window.
AboutWindow& TheAboutWindow();

} // namespace app
