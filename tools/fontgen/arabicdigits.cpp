#include "arabicdigits.h"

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
  if (own > 0 && theirs > 0) d.scale = static_cast<double>(own) / theirs;
  return d;
}

}  // namespace fontgen
