#pragma once
// The window's drawable size in pixels; 540 x 960 in a headless run.

namespace ko {

class Screen {
public:
    static constexpr int kHeadlessWidth = 540;
    static constexpr int kHeadlessHeight = 960;
    static int width();
    static int height();
    static bool fullScreen();
    static void SetFullScreen(bool on);
};

}  // namespace ko
