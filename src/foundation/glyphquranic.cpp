/*
 * Maps screen bytes to the bytes of the Quranic faces and back through two tables of 256 entries.
 * Both are built once, on first use, from the fixed lists here and the rows of the glyph table,
 * and are only read afterwards. Each starts as the identity outside the mark range and -1 inside
 * it; the moved glyphs are filled in next, and the marks last, matched by character rather than by
 * byte. Converting a text then takes one lookup per byte.
 */
#include "foundation/glyphquranic.h"

#include <array>
#include <iterator>

#include "foundation/glyphtable.h"

namespace glyph {
namespace {

// The marks in their codes. The common ones come first, in the order of the
// storage layout's marks; the Quranic signs after them; the pause signs,
// which sit above everything and need no width of their own in the Erab
// data, last (209-211 are outside its mark range).
constexpr QuranicMark kMarks[] = {
    {174, 0x064E, 0, 1, "fatha"},
    {175, 0x064F, 0, 1, "damma"},
    {176, 0x0650, 0, 2, "kasra"},
    {177, 0x064B, 0, 1, "fathatan"},
    {178, 0x064C, 0, 1, "dammatan"},
    {179, 0x064D, 0, 2, "kasratan"},
    {180, 0x0651, 0, 1, "shadda"},
    {181, 0x0652, 0, 1, "sukun"},
    {182, 0x0670, 0, 1, "superscript alef"},
    {183, 0x0653, 0, 1, "maddah above"},
    {184, 0x0654, 0, 1, "hamza above"},
    {185, 0x0655, 0, 2, "hamza below"},
    {186, 0x0651, 0x064E, 3, "shadda with fatha"},
    {187, 0x0651, 0x064F, 3, "shadda with damma"},
    {188, 0x0651, 0x0650, 3, "shadda with kasra"},
    {189, 0x0651, 0x064B, 3, "shadda with fathatan"},
    {190, 0x0651, 0x064C, 3, "shadda with dammatan"},
    {191, 0x0651, 0x064D, 3, "shadda with kasratan"},
    {192, 0x0651, 0x0670, 3, "shadda with superscript alef"},
    {193, 0x0656, 0, 2, "subscript alef"},
    {194, 0x06E1, 0, 1, "small high dotless head of khah (sukun of the mushaf)"},
    {195, 0x06DF, 0, 1, "small high rounded zero"},
    {196, 0x06E0, 0, 1, "small high upright rectangular zero"},
    {197, 0x06E2, 0, 1, "small high meem"},
    {198, 0x06ED, 0, 2, "small low meem"},
    {199, 0x06DC, 0, 1, "small high seen"},
    {200, 0x06E3, 0, 2, "small low seen"},
    {201, 0x06E8, 0, 1, "small high noon"},
    {202, 0x06E7, 0, 1, "small high yeh"},
    {203, 0x08F0, 0, 1, "open fathatan"},
    {204, 0x08F1, 0, 1, "open dammatan"},
    {205, 0x08F2, 0, 2, "open kasratan"},
    {206, 0x06E4, 0, 3, "small high madda"},
    {207, 0x06D6, 0, 3, "pause: sad lam alef maksura"},
    {208, 0x06D7, 0, 3, "pause: qaf lam alef maksura"},
    {209, 0x06D8, 0, 1, "pause: small high meem"},
    {210, 0x06DA, 0, 1, "pause: small high jeem"},
    {211, 0x06DB, 0, 1, "pause: three dots"},
};
// QuranicMarkAt indexes the list with q - 174, so each entry has to sit at its own code: 180 is
// entry 6, the shadda. This checks the count alone; the order has to be kept by hand.
static_assert(std::size(kMarks) == kQuranicMarkHigh - kQuranicMarkLow + 1, "one mark per code");

// Screen glyphs in 174-211 that the Quranic faces carry elsewhere.
struct Move {
  std::uint8_t screen, quranic;
};
constexpr Move kMoves[] = {
    {174, 4},  {176, 5},  {179, 6},  {180, 7},  {181, 11}, {182, 12},
    {183, 15}, {185, 18}, {186, 19}, {187, 20}, {188, 21}, {189, 22},
};

struct Tables {
  std::array<std::int16_t, 256> fromScreen{};
  std::array<std::int16_t, 256> toScreen{};
};

const Tables& Layout() {
  static const Tables t = [] {
    Tables x;
    for (int d = 0; d < 256; ++d) {
      const bool inMarks = d >= kQuranicMarkLow && d <= kQuranicMarkHigh;
      x.fromScreen[static_cast<std::size_t>(d)] = static_cast<std::int16_t>(inMarks ? -1 : d);
      x.toScreen[static_cast<std::size_t>(d)] = static_cast<std::int16_t>(inMarks ? -1 : d);
    }
    // Screen 174, the Arabic semicolon, would otherwise draw a fatha; it goes to 4, and
    // toScreen[4] leads back to 174.
    for (const Move& m : kMoves) {
      x.fromScreen[m.screen] = m.quranic;
      x.toScreen[m.quranic] = m.screen;
    }
    // A screen mark takes the Quranic mark of the same character(s).
    for (const GlyphRow& r : GlyphRows()) {
      if (r.kind != GlyphKind::Mark || r.d < 0) continue;
      // Both characters have to agree, or a plain shadda would match the stacked pairs too. Screen
      // 211, the fatha, becomes 174 this way.
      for (const QuranicMark& m : kMarks)
        if (m.cp == r.cp && m.cp2 == r.cp2) x.fromScreen[static_cast<std::size_t>(r.d)] = m.code;
    }
    return x;
  }();
  return t;
}

}  // namespace

std::span<const QuranicMark> QuranicMarks() { return kMarks; }

const QuranicMark* QuranicMarkAt(std::uint8_t q) {
  return q >= kQuranicMarkLow && q <= kQuranicMarkHigh ? &kMarks[q - kQuranicMarkLow] : nullptr;
}

int QuranicByteOfScreen(std::uint8_t d) { return Layout().fromScreen[d]; }

int ScreenByteOfQuranic(std::uint8_t q) { return Layout().toScreen[q]; }

// A zero byte maps to zero and is kept, while 175, the fill, maps to -1 and is dropped. The result
// is never longer than the input, so the reserve covers it.
std::string QuranicText(std::string_view screen) {
  std::string out;
  out.reserve(screen.size());
  for (const char c : screen) {
    const int q = QuranicByteOfScreen(static_cast<std::uint8_t>(c));
    if (q >= 0) out.push_back(static_cast<char>(q));
  }
  return out;
}

}  // namespace glyph
