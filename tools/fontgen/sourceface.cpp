#include "sourceface.h"

#include "platform/freetypelibrary.h"

#include FT_OUTLINE_H

#include <cmath>
#include <stdexcept>

namespace fontgen {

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

Ink SourceFace::Render(char32_t c, int ppem, double slant, bool embolden) const {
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
  }
  const FT_Render_Mode mode = hinting_ == Hinting::Mono ? FT_RENDER_MODE_MONO : FT_RENDER_MODE_NORMAL;
  if (FT_Render_Glyph(slot, mode) != 0) return ink;
  const FT_Bitmap& bm = slot->bitmap;
  ink.left = slot->bitmap_left;
  ink.top = slot->bitmap_top;
  ink.width = static_cast<int>(bm.width);
  ink.rows = static_cast<int>(bm.rows);
  // Grey edges become ink from a little under half coverage: thin strokes
  // of small Arabic letters then keep their joins.
  ink.bits = platform::CoverageOf(bm);
  for (std::uint8_t& v : ink.bits) v = v >= 100 ? 1 : 0;
  return ink;
}

}  // namespace fontgen
