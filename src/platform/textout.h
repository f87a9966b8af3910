#pragma once
// Drawing 8-bit text onto a 32-bit surface, as TextOut and ExtTextOut do on
// a device context: colours, background mode, alignment, per-code advances,
// an opaque or clipping rectangle, underline and strike-out. This is the
// piece a device context calls for its text; it knows nothing of windows.
#include <cstdint>
#include <string_view>

#include "platform/ftfont.h"

namespace platform {

enum class HAlign { Left, Right, Center };
enum class VAlign { Top, Baseline, Bottom };
enum class Background { Transparent, Opaque };
enum class BoxUse { None, Opaque, Clip, OpaqueAndClip };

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
    Background background = Background::Opaque;
    HAlign hAlign = HAlign::Left;
    VAlign vAlign = VAlign::Top;
};

// Draws the codes with the reference point (x, y) read by the alignment.
// `dx`, when given, holds the advance of each code in place of the font's;
// `box` is filled and/or clips as `boxUse` says. Returns the total advance.
int DrawText8(const TextTarget& target, FreeTypeFont& font, int x, int y, std::string_view codes, const TextStyle& style,
              const int* dx = nullptr, BoxUse boxUse = BoxUse::None, const TextBox* box = nullptr);

}  // namespace platform
