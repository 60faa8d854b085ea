#pragma once
// The game is laid out for a portrait phone. A window wider than that (a resized desktop
// window, a landscape screen) shows the whole portrait picture in the middle with dark bars
// left and right instead of stretching the layout sideways; a narrower, taller one is used
// whole (the canvas scaler handles tall phones).
namespace ko {

// A rectangle of window pixels, (0, 0) at the bottom left.
struct ScreenArea {
    int x = 0, y = 0, width = 0, height = 0;
    bool operator==(const ScreenArea&) const = default;
};

// The widest portrait aspect the game shows: 1080 x 1920.
inline constexpr int kPortraitWidth = 1080;
inline constexpr int kPortraitHeight = 1920;

// Where the game draws inside a window of that size.
ScreenArea PortraitArea(int windowWidth, int windowHeight);

}  // namespace ko
