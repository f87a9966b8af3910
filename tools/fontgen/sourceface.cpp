#include "sourceface.h"

#include "platform/freetypelibrary.h"

#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace fontgen {
namespace {

// The centres of an outline's small outer contours (dots, a hamza, the
// stroke of a small accent), in 26.6 pixels: each must keep a pixel of ink,
// however little of it reaches the threshold or however close it comes to
// the letter's body.
std::vector<FT_Vector> SmallPartCentres(const FT_Outline& o, int ppem) {
  std::vector<FT_Vector> centres;
  const FT_Orientation fill = FT_Outline_Get_Orientation(const_cast<FT_Outline*>(&o));
  const double small = ppem * 64 * 0.25;
  int first = 0;
  for (int c = 0; c < o.n_contours; ++c) {
    const int last = o.contours[c];
    double area = 0, sx = 0, sy = 0;
    FT_Pos minX = o.points[first].x, maxX = minX, minY = o.points[first].y, maxY = minY;
    for (int i = first; i <= last; ++i) {
      const FT_Vector& a = o.points[i];
      const FT_Vector& b = o.points[i == last ? first : i + 1];
      area += static_cast<double>(a.x) * static_cast<double>(b.y) - static_cast<double>(b.x) * static_cast<double>(a.y);
      sx += static_cast<double>(a.x);
      sy += static_cast<double>(a.y);
      minX = std::min(minX, a.x), maxX = std::max(maxX, a.x), minY = std::min(minY, a.y), maxY = std::max(maxY, a.y);
    }
    const int n = last - first + 1;
    first = last + 1;
    const bool outer = (area < 0) == (fill == FT_ORIENTATION_TRUETYPE);
    if (!outer || n == 0 || static_cast<double>(maxX - minX) > small || static_cast<double>(maxY - minY) > small)
      continue;
    centres.push_back({static_cast<FT_Pos>(sx / n), static_cast<FT_Pos>(sy / n)});
  }
  return centres;
}

}  // namespace

struct SourceFace::Impl {
  FT_Face face = nullptr;
  ~Impl() {
    if (face) FT_Done_Face(face);
  }
};

SourceFace::SourceFace(const std::string& path, Hinting hinting)
    : impl_(std::make_unique<Impl>()), path_(path), hinting_(hinting) {
  if (FT_New_Face(platform::FreeTypeLibrary(), path.c_str(), 0, &impl_->face) != 0)
    throw std::runtime_error("cannot open font " + path + " (run tools/install-deps.sh)");
  FT_Select_Charmap(impl_->face, FT_ENCODING_UNICODE);
}

SourceFace::~SourceFace() = default;

bool SourceFace::Has(char32_t c) const { return FT_Get_Char_Index(impl_->face, c) != 0; }

Ink SourceFace::Render(char32_t c, int ppem, double slant, bool embolden, const Squeeze& squeeze) const {
  Ink ink;
  FT_Face face = impl_->face;
  const FT_UInt index = FT_Get_Char_Index(face, c);
  if (index == 0 || FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem)) != 0) return ink;
  const FT_Int32 flags = hinting_ == Hinting::Mono ? FT_LOAD_TARGET_MONO : FT_LOAD_NO_HINTING;
  if (FT_Load_Glyph(face, index, flags) != 0) return ink;
  FT_GlyphSlot slot = face->glyph;
  ink.advance = static_cast<int>(std::lround(slot->advance.x / 64.0));
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
    if (slant != 0.0) {
      FT_Matrix shear{0x10000, static_cast<FT_Fixed>(slant * 0x10000), 0, 0x10000};
      FT_Outline_Transform(&slot->outline, &shear);
    }
    if (embolden) FT_Outline_Embolden(&slot->outline, ppem * 2);
    if (squeeze.below != 1.0 || squeeze.above != 1.0) {
      const double knee = squeeze.knee * 64.0;
      FT_Outline& o = slot->outline;
      for (int i = 0; i < o.n_points; ++i) {
        FT_Pos& y = o.points[i].y;
        if (y < 0)
          y = static_cast<FT_Pos>(std::lround(static_cast<double>(y) * squeeze.below));
        else if (static_cast<double>(y) > knee)
          y = static_cast<FT_Pos>(std::lround(knee + (static_cast<double>(y) - knee) * squeeze.above));
      }
    }
  }
  std::vector<FT_Vector> parts;
  if (slot->format == FT_GLYPH_FORMAT_OUTLINE) parts = SmallPartCentres(slot->outline, ppem);
  const FT_Render_Mode mode = hinting_ == Hinting::Mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
  if (FT_Render_Glyph(slot, mode) != 0) return ink;
  const FT_Bitmap& bm = slot->bitmap;
  ink.left = slot->bitmap_left;
  ink.top = slot->bitmap_top;
  ink.width = static_cast<int>(bm.width);
  ink.rows = static_cast<int>(bm.rows);
  // Grey edges become ink from a little under half coverage: thin strokes
  // of small Arabic letters then keep their joins.
  const std::vector<std::uint8_t> coverage = platform::CoverageOf(bm);
  ink.bits.resize(coverage.size());
  for (std::size_t i = 0; i < coverage.size(); ++i) ink.bits[i] = coverage[i] >= 100 ? 1 : 0;
  for (const FT_Vector& p : parts) {
    const int x = static_cast<int>(std::floor(p.x / 64.0)) - ink.left;
    const int y = ink.top - 1 - static_cast<int>(std::floor(p.y / 64.0));
    if (x >= 0 && y >= 0 && x < ink.width && y < ink.rows) ink.bits[static_cast<std::size_t>(y * ink.width + x)] = 1;
  }
  return ink;
}

}  // namespace fontgen
