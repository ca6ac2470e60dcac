#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

namespace orsavel::runtime {

// Places and sizes in a layout are in twips: 1/1440 inch, 15 to a pixel at 96 DPI.
constexpr int twipsPerInch = 1440;

// &H00BBGGRR&: blue, green and red bytes; &H800000nn& names system colour nn.
using Colour = std::uint32_t;
constexpr Colour rgb(int red, int green, int blue)
{
    return Colour(red) | Colour(green) << 8 | Colour(blue) << 16;
}
constexpr bool isSystemColour(Colour colour)
{
    return (colour & 0xFF000000u) == 0x80000000u;
}
constexpr int systemColourIndex(Colour colour)
{
    return int(colour & 0xFFu);
}
constexpr int red(Colour colour)
{
    return int(colour & 0xFFu);
}
constexpr int green(Colour colour)
{
    return int(colour >> 8 & 0xFFu);
}
constexpr int blue(Colour colour)
{
    return int(colour >> 16 & 0xFFu);
}

inline constexpr Colour windowBackground = 0x80000005u; // COLOR_WINDOW
inline constexpr Colour highlightText = 0x8000000Eu;    // COLOR_HIGHLIGHTTEXT

inline constexpr int charsetTurkish = 162;

struct Font {
    std::u16string_view face;
    double points;
    int weight;
    int charset;
};

enum class ControlKind { Button, PictureBox, Label, Line };
enum class Alignment { TopLeft, Centre };

// One control of a form as laid out at design time.
struct Control {
    std::string_view name;
    int index = -1; // element of a control array; -1 for a plain control
    ControlKind kind = ControlKind::Label;
    std::u16string_view caption = {};
    std::string_view container = {}; // the picture box holding it; empty for the form
    int left = 0;                    // a line: its start point
    int top = 0;
    int width = 0;
    int height = 0;
    int x2 = 0; // a line: its end point
    int y2 = 0;
    std::optional<Colour> backColour = {};
    std::optional<Colour> foreColour = {};
    bool opaque = true; // a label filling its rectangle with its back colour
    const Font* font = nullptr;
    std::u16string_view toolTip = {};
    bool isDefault = false; // pressed by Enter
    bool isCancel = false;  // pressed by Esc
    bool graphical = false; // the button style that can carry a picture
    int borderWidth = 1;    // a line's width in pixels
    Alignment alignment = Alignment::TopLeft;
    int tabIndex = -1; // -1: no tab index (lines)
};

enum class BorderStyle {
    FixedSingle, // title bar, control menu, minimize and close boxes
    FixedDialog, // title bar and close box
};

struct FormLayout {
    std::string_view name;
    std::u16string_view caption;
    Colour backColour;
    BorderStyle border;
    bool minButton;
    bool maxButton;
    bool showInTaskbar;
    int clientWidth;
    int clientHeight;
    bool centredOnScreen;
    std::span<const Control> controls;

    const Control* find(std::string_view control, int index = -1) const
    {
        for (const Control& c : controls)
            if (c.name == control && c.index == index)
                return &c;
        return nullptr;
    }
};

// Twips to pixels at the given dots per inch, rounded to the nearest pixel.
constexpr int twipsToPixels(int twips, double dotsPerInch)
{
    const double pixels = twips * dotsPerInch / twipsPerInch;
    return pixels < 0 ? -int(-pixels + 0.5) : int(pixels + 0.5);
}

struct PixelRect {
    int left;
    int top;
    int width;
    int height;
};

// Where a control goes, in pixels, in its container's client area. A line
// becomes the rectangle its pen covers: borderWidth pixels across its path.
constexpr PixelRect pixelPlace(const Control& control, double dotsPerInch)
{
    const auto px = [dotsPerInch](int twips) { return twipsToPixels(twips, dotsPerInch); };
    if (control.kind != ControlKind::Line)
        return {px(control.left), px(control.top), px(control.width), px(control.height)};
    const int x1 = px(control.left), y1 = px(control.top), x2 = px(control.x2), y2 = px(control.y2);
    const int before = control.borderWidth / 2, after = (control.borderWidth - 1) / 2;
    const bool horizontal = y1 == y2;
    const int left = (x1 < x2 ? x1 : x2) - (horizontal ? 0 : before);
    const int right = (x1 < x2 ? x2 : x1) + (horizontal ? 0 : after);
    const int top = (y1 < y2 ? y1 : y2) - (horizontal ? before : 0);
    const int bottom = (y1 < y2 ? y2 : y1) + (horizontal ? after : 0);
    return {left, top, right - left + 1, bottom - top + 1};
}

} // namespace orsavel::runtime
