/*
 * Draws a run of 8-bit codes straight into a 32-bit pixel buffer. DrawText8 measures the run,
 * turns the alignment into a left edge and a baseline, and narrows the clip box; then it paints
 * back to front: box, text background, glyphs, lines. Fill and Blit do the pixel writes and rely
 * on the clip box lying inside the surface, which DrawText8 ensures by intersecting it with the
 * surface's size.
 */
#include "platform/textout.h"

#include <algorithm>

namespace platform {
namespace {

struct Clip {
    int left, top, right, bottom;
    bool Empty() const { return right <= left || bottom <= top; }
};

// Mixes each 8-bit channel by coverage a, from 0 (keep dst) to 255 (take src). Adding 127 before
// dividing rounds a rising channel to the nearest value: from 0 to 200 at a = 99 is 19800 / 255 =
// 77.65, and (19800 + 127) / 255 gives 78.
std::uint32_t Blend(std::uint32_t dst, std::uint32_t src, int a)
{
    if (a >= 255) return src;
    std::uint32_t out = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
        const int d = static_cast<int>((dst >> shift) & 0xFF);
        const int s = static_cast<int>((src >> shift) & 0xFF);
        out |= static_cast<std::uint32_t>(d + ((s - d) * a + 127) / 255) << shift;
    }
    return out;
}

// Fills the part of the rectangle inside the clip, right and bottom exclusive. Clipping can leave
// r below l; std::max(l, r) then makes the range empty instead of running backwards.
void Fill(const TextTarget& t, const Clip& clip, int l, int top, int r, int b, std::uint32_t color)
{
    l = std::max(l, clip.left);
    top = std::max(top, clip.top);
    r = std::min(r, clip.right);
    b = std::min(b, clip.bottom);
    for (int y = top; y < b; ++y)
        std::fill(t.pixels + static_cast<std::ptrdiff_t>(y) * t.stride + l,
                  t.pixels + static_cast<std::ptrdiff_t>(y) * t.stride + std::max(l, r), color);
}

// The glyph's left and top are offsets from the pen and up from the baseline. Coverage is packed
// row by row without padding, hence the index row * width + col.
void Blit(const TextTarget& t, const Clip& clip, const GlyphImage& g, int penX, int baseline, std::uint32_t color)
{
    const int x0 = penX + g.left;
    const int y0 = baseline - g.top;
    for (int row = 0; row < g.rows; ++row) {
        const int y = y0 + row;
        if (y < clip.top || y >= clip.bottom) continue;
        std::uint32_t* line = t.pixels + static_cast<std::ptrdiff_t>(y) * t.stride;
        for (int col = 0; col < g.width; ++col) {
            const int x = x0 + col;
            if (x < clip.left || x >= clip.right) continue;
            const int a = g.coverage[static_cast<std::size_t>(row * g.width + col)];
            if (a > 0) line[x] = Blend(line[x], color, a);
        }
    }
}

}  // namespace

int DrawText8(const TextTarget& target, FreeTypeFont& font, int x, int y, std::string_view codes, const TextStyle& style,
              const int* dx, BoxUse boxUse, const TextBox* box)
{
    const FontMetrics& tm = font.Metrics();
    int total = 0;
    // The total is needed before drawing, for alignment, backgrounds and lines. A given dx must
    // hold an entry for each code.
    for (std::size_t i = 0; i < codes.size(); ++i)
        total += dx ? dx[i] : font.CharWidth(static_cast<std::uint8_t>(codes[i]));

    // With x = 100 and a total of 7, Center starts at 97 (7 / 2 is 3) and Right at 93.
    int left = x;
    if (style.hAlign == HAlign::Center) left = x - total / 2;
    else if (style.hAlign == HAlign::Right) left = x - total;
    int top = y;
    if (style.vAlign == VAlign::Baseline) top = y - tm.tmAscent;
    else if (style.vAlign == VAlign::Bottom) top = y - tm.tmHeight;
    const int baseline = top + tm.tmAscent;

    Clip clip{std::max(0, target.clipLeft), std::max(0, target.clipTop), std::min(target.width, target.clipRight),
              std::min(target.height, target.clipBottom)};
    // The advance is returned even when nothing can be drawn, so a call without pixels can serve
    // to measure text.
    if (!target.pixels || clip.Empty()) return total;
    if (box && (boxUse == BoxUse::Clip || boxUse == BoxUse::OpaqueAndClip))
        clip = {std::max(clip.left, box->left), std::max(clip.top, box->top), std::min(clip.right, box->right),
                std::min(clip.bottom, box->bottom)};
    // The box is painted before the text, and also when codes is empty, which makes a call without
    // text a plain rectangle fill.
    if (box && (boxUse == BoxUse::Opaque || boxUse == BoxUse::OpaqueAndClip)) {
        const Clip whole{std::max(0, target.clipLeft), std::max(0, target.clipTop),
                         std::min(target.width, target.clipRight), std::min(target.height, target.clipBottom)};
        Fill(target, whole, box->left, box->top, box->right, box->bottom, style.bkColor);
    }
    if (clip.Empty()) return total;
    if (style.background == Background::Opaque) Fill(target, clip, left, top, left + total, top + tm.tmHeight, style.bkColor);

    int pen = left;
    for (std::size_t i = 0; i < codes.size(); ++i) {
        const auto code = static_cast<std::uint8_t>(codes[i]);
        Blit(target, clip, font.Glyph(code), pen, baseline, style.textColor);
        pen += dx ? dx[i] : font.CharWidth(code);
    }
    // One twentieth of the height, at least one row: height 16 gives 1, height 40 gives 2.
    const int thickness = std::max(1, tm.tmHeight / 20);
    if (tm.tmUnderlined) {
        const int uy = baseline + std::max(1, tm.tmDescent / 2);
        Fill(target, clip, left, uy, left + total, uy + thickness, style.textColor);
    }
    if (tm.tmStruckOut) {
        const int sy = baseline - tm.tmAscent / 3;
        Fill(target, clip, left, sy, left + total, sy + thickness, style.textColor);
    }
    return total;
}

}  // namespace platform
