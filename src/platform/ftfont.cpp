/*
 * Turns a LOGFONT into a font of 256 codes backed by a FreeType face. Create runs Open, which
 * picks the best-scoring added face or else a DejaVu file, sizes it, fills the metrics and maps
 * the codes to glyph indices. Images come later: Glyph has Render make a code's image on first use
 * and keeps it, and widths, drawing and coverage read that cache. The const methods thus write to
 * the cache and to the face's single glyph slot, so threads sharing one font must take turns.
 */
#include "platform/ftfont.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <limits>

#include "platform/codepage.h"
#include "platform/fontresources.h"
#include "platform/nocase.h"
#include "platform/freetypelibrary.h"
#include FT_WINFONTS_H
#include FT_TRUETYPE_TABLES_H
#include FT_SYNTHESIS_H

namespace platform {

// Owns the face, which goes with the font. With symbolMap set, Open looks codes up at 0xF000 plus
// the code.
struct FreeTypeFont::Impl {
  FT_Face face = nullptr;
  bool symbolMap = false;
  ~Impl() {
    if (face) FT_Done_Face(face);
  }
};

namespace {

std::string Lower(std::string s) {
  for (char& c : s) c = LowerAscii(c);
  return s;
}

// A face the system would substitute for a name nobody added.
FontFace SystemFace(const LOGFONT& desc) {
  // The tests run in order and the first match decides: "MS Sans Serif" contains "serif" but also
  // "sans", so it gets DejaVuSans, while "Times New Roman" gets DejaVuSerif.
  const std::string name = Lower(desc.lfFaceName);
  const bool bold = desc.lfWeight >= 600;
  std::string base = "DejaVuSans";
  if (name.find("courier") != std::string::npos || name.find("mono") != std::string::npos)
    base = "DejaVuSansMono";
  else if (name.find("times") != std::string::npos || name.find("serif") != std::string::npos)
    base = name.find("sans") != std::string::npos ? "DejaVuSans" : "DejaVuSerif";
  const std::string dir = "/usr/share/fonts/truetype/dejavu/";
  for (const std::string& file : {base + (bold ? "-Bold" : "") + ".ttf", base + ".ttf", std::string("DejaVuSans.ttf")})
    if (std::filesystem::exists(dir + file)) {
      FontFace f;
      f.path = dir + file;
      f.family = desc.lfFaceName;
      // A bold wish met by a regular file leaves this false, which lets Open embolden the face
      // itself.
      f.bold = bold && file.find("Bold") != std::string::npos;
      return f;
    }
  // The empty path tells Open that there is no file to load.
  return {};
}

// Lower is better. A wrong weight costs more than a wrong slant, and both outweigh ordinary size
// differences. For a wanted height of 13, a strike of 12 costs 2 and one of 14 costs 3. Scalable
// faces have no strike height and pay nothing for size.
int Score(const FontFace& f, const LOGFONT& desc) {
  int score = 0;
  if (f.bold != (desc.lfWeight >= 600)) score += 4000;
  if (f.italic != desc.lfItalic) score += 2000;
  if (f.pixelHeight > 0 && desc.lfHeight != 0) {
    const int want = std::abs(desc.lfHeight);
    const int diff = want - f.pixelHeight;
    // The nearest strike wins; between two equally near, the smaller one.
    score += diff >= 0 ? diff * 2 : -diff * 2 + 1;
  }
  return score;
}

// Rounds FreeType's 26.6 fixed point to whole pixels: 480 is 7.5 pixels, and (480 + 32) >> 6 gives
// 8.
int RoundDiv26(FT_Pos v) { return static_cast<int>((v + 32) >> 6); }

}  // namespace

// Defaulted here because unique_ptr needs the complete Impl to delete it.
FreeTypeFont::~FreeTypeFont() = default;

std::shared_ptr<FreeTypeFont> FreeTypeFont::Create(const LOGFONT& desc) {
  // The constructor is private, so make_shared could not reach it.
  std::shared_ptr<FreeTypeFont> font(new FreeTypeFont());
  font->Open(desc);
  return font;
}

std::shared_ptr<FreeTypeFont> FreeTypeFont::CreatePoint(const LOGFONT& desc, int pointTenths, int dpiY) {
  LOGFONT d = desc;
  // A negative height asks for the em size, not the cell height. 120 tenths of a point at 600 dpi
  // give 120 * 600 / 720 = 100, so -100. The floor of 1 keeps tiny sizes from becoming 0, which
  // Open reads as the default of 16.
  d.lfHeight = -std::max(1, static_cast<int>(std::lround(pointTenths * static_cast<double>(dpiY) / 720.0)));
  return Create(d);
}

void FreeTypeFont::Open(const LOGFONT& desc) {
  desc_ = desc;
  impl_ = std::make_unique<Impl>();
  std::vector<FontFace> candidates = FontResources::Instance().Find(desc.lfFaceName);
  FontFace chosen;
  if (!candidates.empty()) {
    // Among equal scores min_element keeps the first, so the order Find returns settles ties.
    chosen = *std::min_element(candidates.begin(), candidates.end(),
                               [&](const FontFace& a, const FontFace& b) { return Score(a, desc) < Score(b, desc); });
  } else {
    chosen = SystemFace(desc);
  }
  facePath_ = chosen.path;
  faceIndex_ = chosen.index;
  if (!facePath_.empty() && OpenFace(facePath_, faceIndex_, &impl_->face) != 0) impl_->face = nullptr;

  metrics_ = TEXTMETRIC{};
  metrics_.tmWeight = desc.lfWeight == FW_DONTCARE ? FW_NORMAL : desc.lfWeight;
  metrics_.tmItalic = desc.lfItalic;
  metrics_.tmUnderlined = desc.lfUnderline;
  metrics_.tmStruckOut = desc.lfStrikeOut;
  metrics_.tmCharSet = desc.lfCharSet;
  FT_Face face = impl_->face;
  if (!face) {
    // No face at all: a font of empty cells keeps callers working.
    const int h = desc.lfHeight != 0 ? std::abs(desc.lfHeight) : 16;
    metrics_.tmHeight = h;
    // With h = 16 this gives an ascent of 12 and a descent of 4; taking the descent as the
    // remainder keeps the two adding up to the height.
    metrics_.tmAscent = h * 4 / 5;
    metrics_.tmDescent = h - metrics_.tmAscent;
    metrics_.tmAveCharWidth = metrics_.tmMaxCharWidth = std::max(1, h / 2);
    return;
  }

  bitmap_ = !FT_IS_SCALABLE(face);
  // Emboldening needs both the face's own flags and the chosen entry to say it is not bold;
  // otherwise a bold face would be thickened twice.
  synthBold_ = desc.lfWeight >= 600 && !(face->style_flags & FT_STYLE_FLAG_BOLD) && !chosen.bold;
  synthItalic_ = desc.lfItalic && !(face->style_flags & FT_STYLE_FLAG_ITALIC) && !bitmap_;

  if (bitmap_) {
    FT_Select_Size(face, 0);
    FT_WinFNT_HeaderRec header;
    if (FT_Get_WinFNT_Header(face, &header) == 0) {
      metrics_.tmHeight = header.pixel_height;
      metrics_.tmAscent = header.ascent;
      metrics_.tmInternalLeading = header.internal_leading;
      metrics_.tmExternalLeading = header.external_leading;
      metrics_.tmAveCharWidth = header.avg_width;
      metrics_.tmMaxCharWidth = header.max_width;
      metrics_.tmFirstChar = header.first_char;
      metrics_.tmLastChar = header.last_char;
      // The header stores the default and break characters relative to the first one: a first_char
      // of 32 and a break_char of 0 mean code 32.
      metrics_.tmDefaultChar = header.first_char + header.default_char;
      metrics_.tmBreakChar = header.first_char + header.break_char;
      metrics_.tmCharSet = header.charset;
      if (desc.lfWeight == FW_DONTCARE) metrics_.tmWeight = header.weight;
    } else {
      metrics_.tmHeight = face->available_sizes[0].height;
      metrics_.tmAscent = RoundDiv26(face->size->metrics.ascender);
    }
    metrics_.tmDescent = metrics_.tmHeight - metrics_.tmAscent;
    ppem_ = metrics_.tmHeight;
    // Bitmap faces are looked up by the raw code, so their first charmap is used as it is.
    if (face->num_charmaps > 0) FT_Set_Charmap(face, face->charmaps[0]);
  } else {
    // Cell heights follow the Windows ascent and descent of the face.
    double asc = face->ascender, dsc = -face->descender;
    if (auto* os2 = static_cast<TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2)); os2 && os2->usWinAscent > 0) {
      asc = os2->usWinAscent;
      dsc = os2->usWinDescent;
    }
    const double upem = face->units_per_EM > 0 ? face->units_per_EM : 1000;
    const double cell = std::max(1.0, asc + dsc);
    const int requested = desc.lfHeight != 0 ? desc.lfHeight : 16;
    // A positive height is a cell height and is scaled to the em: 16 with an em of 2048 and a cell
    // of 2384 gives 13.7, so 14. A negative height is the em size already.
    ppem_ = requested > 0 ? static_cast<int>(std::lround(requested * upem / cell)) : -requested;
    ppem_ = std::clamp(ppem_, 1, 4000);
    FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(ppem_));
    metrics_.tmAscent = static_cast<int>(std::lround(asc * ppem_ / upem));
    metrics_.tmDescent = static_cast<int>(std::lround(dsc * ppem_ / upem));
    metrics_.tmHeight = requested > 0 ? requested : metrics_.tmAscent + metrics_.tmDescent;
    // Ascent and descent were rounded separately, so the descent is taken again as the remainder
    // to keep their sum equal to tmHeight.
    metrics_.tmDescent = metrics_.tmHeight - metrics_.tmAscent;
    metrics_.tmInternalLeading = std::max(0, metrics_.tmHeight - ppem_);
    metrics_.tmMaxCharWidth = RoundDiv26(face->size->metrics.max_advance);
    // Platform 3 with encoding 0 is the Microsoft symbol map, which is preferred to Unicode when
    // the face has one.
    for (int i = 0; i < face->num_charmaps; ++i)
      if (face->charmaps[i]->platform_id == 3 && face->charmaps[i]->encoding_id == 0) {
        FT_Set_Charmap(face, face->charmaps[i]);
        impl_->symbolMap = true;
      }
    if (!impl_->symbolMap) FT_Select_Charmap(face, FT_ENCODING_UNICODE);
  }
  for (int code = 0; code < 256; ++code) {
    const auto c = static_cast<std::uint8_t>(code);
    FT_UInt index = 0;
    if (bitmap_)
      index = FT_Get_Char_Index(face, c);
    else if (impl_->symbolMap)
      index = FT_Get_Char_Index(face, 0xF000u + c);
    else
      index = FT_Get_Char_Index(face, Cp1252ToUnicode(c));
    glyphIndex_[c] = index;
  }
  if (!bitmap_) {
    // Measuring 'x' renders it, so this must follow the sizing, the style flags and the index
    // table above.
    metrics_.tmAveCharWidth = CharWidth('x');
    metrics_.tmFirstChar = 32;
    metrics_.tmLastChar = 255;
  }
}

// Fills the cache slot on every path, failures included, because Glyph dereferences it straight
// afterwards.
void FreeTypeFont::Render(std::uint8_t code) const {
  GlyphImage img;
  FT_Face face = impl_->face;
  if (!face || (glyphIndex_[code] == 0 && !bitmap_)) {
    // Codes the face lacks draw nothing; they keep the width of its default glyph.
    if (face && FT_Load_Glyph(face, 0, FT_LOAD_DEFAULT) == 0)
      img.advance = RoundDiv26(face->glyph->advance.x);
    else
      img.advance = metrics_.tmAveCharWidth;
    glyphs_[code] = img;
    return;
  }
  FT_Int32 flags = bitmap_ ? FT_LOAD_DEFAULT : FT_LOAD_DEFAULT | FT_LOAD_TARGET_NORMAL;
  if (FT_Load_Glyph(face, glyphIndex_[code], flags) != 0) {
    glyphs_[code] = img;
    return;
  }
  FT_GlyphSlot slot = face->glyph;
  // An outline emboldened keeps the face's advance, as a PDF that embeds
  // the face gives it: a wider one would leave a gap after every glyph.
  const FT_Pos advance = slot->advance.x;
  if (synthItalic_) FT_GlyphSlot_Oblique(slot);
  if (synthBold_) FT_GlyphSlot_Embolden(slot);
  img.advance = RoundDiv26(slot->format == FT_GLYPH_FORMAT_OUTLINE && synthBold_ ? advance : slot->advance.x);
  // A bitmap glyph is already in pixels; an outline still has to be rasterised, after the slant
  // and weight were applied to it.
  if (slot->format != FT_GLYPH_FORMAT_BITMAP && FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) {
    glyphs_[code] = img;
    return;
  }
  const FT_Bitmap& bm = slot->bitmap;
  img.left = slot->bitmap_left;
  img.top = slot->bitmap_top;
  img.width = static_cast<int>(bm.width);
  img.rows = static_cast<int>(bm.rows);
  // The pixels are copied out of the slot, since the next FT_Load_Glyph on this face overwrites
  // it.
  img.coverage = CoverageOf(bm);
  glyphs_[code] = std::move(img);
}

// The reference stays good for the font's lifetime, as a filled slot is not rendered again.
const GlyphImage& FreeTypeFont::Glyph(std::uint8_t code) const {
  if (!glyphs_[code]) Render(code);
  return *glyphs_[code];
}

int FreeTypeFont::CharWidth(std::uint8_t code) const { return Glyph(code).advance; }

void FreeTypeFont::DrawGlyph(std::uint8_t code, const GlyphPlot& plot) const {
  const GlyphImage& g = Glyph(code);
  for (int y = 0; y < g.rows; ++y)
    for (int x = 0; x < g.width; ++x)
      if (const std::uint8_t a = g.coverage[static_cast<std::size_t>(y * g.width + x)]; a != 0)
        plot(g.left + x, y - g.top, a);
}

std::optional<GlyphCoverage> FreeTypeFont::Coverage(std::uint8_t code) const {
  const GlyphImage& g = Glyph(code);
  // Passes a pointer into the cached image, which belongs to the font. A blank glyph still gives a
  // value, with zero width and rows.
  return GlyphCoverage{g.coverage.data(), g.width, g.rows, g.left, g.top};
}

int FreeTypeFont::TextWidth(const std::uint8_t* codes, std::size_t count) const {
  int width = 0;
  for (std::size_t i = 0; i < count; ++i) width += CharWidth(codes[i]);
  return width;
}

}  // namespace platform
