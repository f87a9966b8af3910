#pragma once
// Drawing 8-bit text onto a 32-bit surface, as TextOut and ExtTextOut do on
// a device context: colours, background mode, alignment, per-code advances,
// an opaque or clipping rectangle, underline and strike-out. This is the
// piece a device context calls for its text; it knows nothing of windows.
#include <cstdint>
#include <string_view>

#include "platform/font.h"

namespace platform {

constexpr unsigned TA_NOUPDATECP = 0;
constexpr unsigned TA_UPDATECP = 1;
constexpr unsigned TA_LEFT = 0;
constexpr unsigned TA_RIGHT = 2;
constexpr unsigned TA_CENTER = 6;
constexpr unsigned TA_TOP = 0;
constexpr unsigned TA_BOTTOM = 8;
constexpr unsigned TA_BASELINE = 24;

constexpr int TRANSPARENT = 1;
constexpr int OPAQUE = 2;

constexpr unsigned ETO_OPAQUE = 0x0002;
constexpr unsigned ETO_CLIPPED = 0x0004;

// Where text goes: pixels 0x00RRGGBB, `stride` pixels per row, and the clip
// box (right and bottom exclusive) inside the surface.
struct TextTarget {
    std::uint32_t* pixels = nullptr;
    int width = 0;
    int height = 0;
    int stride = 0;
    int clipLeft = 0;
    int clipTop = 0;
    int clipRight = 0;
    int clipBottom = 0;
};

struct TextBox {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

struct TextStyle {
    std::uint32_t textColor = 0x000000;   // pixel value
    std::uint32_t bkColor = 0xFFFFFF;     // pixel value
    int bkMode = OPAQUE;
    unsigned align = TA_LEFT | TA_TOP;
};

// Draws the codes with the reference point (x, y) read by `style.align`.
// `dx`, when given, holds the advance of each code in place of the font's.
// `options` and `box` are those of ExtTextOut. Returns the total advance.
int DrawText8(const TextTarget& target, Font& font, int x, int y, std::string_view codes, const TextStyle& style,
              const int* dx = nullptr, unsigned options = 0, const TextBox* box = nullptr);

}  // namespace platform
