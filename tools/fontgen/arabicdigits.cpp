/*
 * Finds which digits a face draws in Persian shapes and takes their Arabic shapes from a second
 * face at matching height. ArabicDigitDonor decides digit by digit on rendered bitmaps,
 * DigitGlyphs then turns its result into outlines for the print font, and DigitCodePairs works
 * apart from both, on a finished glyph set. The donor is held by pointer, so it must outlive the
 * result.
 */
#include "arabicdigits.h"

#include <algorithm>
#include <cmath>

namespace fontgen {
namespace {

// Size at which the shapes and heights are compared.
constexpr int kComparePpem = 64;

// Ink height of the digit one (a plain stroke in both scripts).
int OneHeight(const SourceFace& face) { return face.Render(U'\u0661', kComparePpem).rows; }

}  // namespace

bool DrawnAlike(const SourceFace& face, char32_t a, char32_t b) {
  const Ink x = face.Render(a, kComparePpem), y = face.Render(b, kComparePpem);
  return x.width == y.width && x.rows == y.rows && x.bits == y.bits;
}

DigitDonor ArabicDigitDonor(const SourceFace& face, const SourceFace& donor) {
  DigitDonor d;
  for (char32_t c : kArabicDigitsThatDiffer)
    if (face.Has(c) && DrawnAlike(face, c, PersianDigitOf(c)) && donor.Has(c) &&
        !DrawnAlike(donor, c, PersianDigitOf(c)))
      d.digits += c;
  if (d.digits.empty()) return d;
  d.face = &donor;
  const int own = OneHeight(face), theirs = OneHeight(donor);
  // With 30 rows against the donor's 40 the scale is 0.75; a digit one without ink leaves 1.0.
  if (own > 0 && theirs > 0) d.scale = static_cast<double>(own) / theirs;
  return d;
}

std::vector<AddedGlyph> DigitGlyphs(const DigitDonor& donor, const SourceFace& face,
                                    const std::array<char32_t, 256>& chars) {
  std::vector<AddedGlyph> added;
  if (!donor.face) return added;
  SourceFace::Outline own, theirs;
  if (!face.UnscaledOutline(U'\u0661', own) || !donor.face->UnscaledOutline(U'\u0661', theirs)) return added;
  auto height = [](const SourceFace::Outline& o) {
    return *std::max_element(o.y.begin(), o.y.end()) - *std::min_element(o.y.begin(), o.y.end());
  };
  if (height(theirs) <= 0) return added;
  // The ratio is taken anew and not from donor.scale, since outlines are in each face's own font
  // units, not pixels.
  const double scale = static_cast<double>(height(own)) / static_cast<double>(height(theirs));
  // One factor for both axes and the advance keeps the digit's proportions; at 1.5 an advance of
  // 1001 becomes 1502.
  auto units = [&](long v) { return static_cast<std::int16_t>(std::lround(static_cast<double>(v) * scale)); };
  for (int code = 0; code < 256; ++code) {
    const char32_t c = chars[static_cast<std::size_t>(code)];
    SourceFace::Outline o;
    if (c == 0 || donor.digits.find(c) == std::u32string::npos || !donor.face->UnscaledOutline(c, o)) continue;
    AddedGlyph g;
    g.code = code;
    for (int e : o.ends) g.ends.push_back(static_cast<std::uint16_t>(e));
    for (long v : o.x) g.x.push_back(units(v));
    for (long v : o.y) g.y.push_back(units(v));
    g.onCurve = o.onCurve;
    g.advance = static_cast<std::uint16_t>(units(o.advance));
    added.push_back(std::move(g));
  }
  return added;
}

std::vector<std::pair<int, int>> DigitCodePairs(const CodeGlyphs& glyphs) {
  auto codeOf = [&](char32_t c) {
    // The lowest matching code wins, and a digit the set lacks gives -1, which drops its pair.
    for (int code = 0; code < 256; ++code)
      if (glyphs[static_cast<std::size_t>(code)].chars == std::u32string(1, c)) return code;
    return -1;
  };
  std::vector<std::pair<int, int>> pairs;
  for (char32_t arabic : kArabicDigitsThatDiffer) {
    const int a = codeOf(arabic), p = codeOf(PersianDigitOf(arabic));
    if (a >= 0 && p >= 0) pairs.emplace_back(p, a);
  }
  return pairs;
}

}  // namespace fontgen
