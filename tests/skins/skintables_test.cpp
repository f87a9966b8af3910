// Every skin table against the bitmaps the build drew from it, in the
// three languages: the bitmap's size, each piece where its role needs it
// (masks of two colours that match their pictures, faces that differ by
// state, frames that differ, bars of the bar colour) and each caption
// drawn inside its rectangle.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>

#include "foundation/libraryfontmanager.h"
#include "librarycaptions.h"
#include "platform/dib.h"
#include "skinpainter.h"
#include "skins/skintext.h"
#include "sourcereader.h"
#include "skins/skincheck.h"
#include "skins/skinlayout.h"
#include "skins/skinregistry.h"
#include "foundation/datafilename.h"

namespace {

using platform::COLORREF;
using platform::Dib;

std::optional<Dib> ReadBitmap(int dataFile) {
  const std::string path = std::string(TAVELON_LIBRARY_DIR) + "/DATA/" + foundation::DataFileLeaf(dataFile);
  // Read in one piece: a byte at a time through the stream's iterators costs
  // seconds per sheet under the sanitizers.
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  std::vector<std::uint8_t> bytes(in ? static_cast<std::size_t>(in.tellg()) : 0);
  in.seekg(0);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  if (!in) bytes.clear();
  return Dib::FromBmpFile(bytes);
}

bool SamePixels(const Dib& dib, const skins::Rect& a, const skins::Rect& b) {
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (dib.PixelColor(a.left + x, a.top + y) != dib.PixelColor(b.left + x, b.top + y)) return false;
  return true;
}

// What a piece of each role must show in the bitmap.
void CheckPiece(const Dib& dib, const skins::Table& table, const skins::Piece& p, const std::string& where) {
  const skins::Rect& r = p.rect;
  ASSERT_LT(r.right, dib.Width()) << where;
  ASSERT_LT(r.bottom, dib.Height()) << where;
  switch (p.role) {
    case skins::Role::Window:
      EXPECT_EQ(dib.PixelColor(r.left, r.top), COLORREF(skins::kOlive)) << where << ": the olive frame";
      break;
    case skins::Role::Thumb:
    case skins::Role::Mark:
    case skins::Role::Figure: {
      const int half = r.Width() / 2;
      int inside = 0;
      for (int y = r.top; y <= r.bottom; ++y)
        for (int x = 0; x < half; ++x) {
          const COLORREF mask = dib.PixelColor(r.left + half + x, y);
          ASSERT_TRUE(mask == platform::RGB(0, 0, 0) || mask == platform::RGB(255, 255, 255)) << where;
          if (mask == platform::RGB(255, 255, 255)) {
            ASSERT_EQ(dib.PixelColor(r.left + x, y), platform::RGB(0, 0, 0)) << where << ": black outside the shape";
          } else {
            ++inside;
          }
        }
      EXPECT_GT(inside, half * r.Height() / 4) << where;
      break;
    }
    case skins::Role::Face:
      if (p.look != skins::Look::Normal) {
        const std::string normal = p.name.substr(0, p.name.rfind('.')) + ".normal";
        if (const skins::Piece* n = table.FindPiece(normal)) {
          EXPECT_FALSE(SamePixels(dib, n->rect, r)) << where << ": looks like its normal face";
        }
      }
      break;
    case skins::Role::Strip: {
      const int rowsOfFrames = (p.frames + p.framesPerRow - 1) / p.framesPerRow;
      const int w = r.Width() / p.framesPerRow, h = r.Height() / rowsOfFrames;
      for (int f = 1; f < p.frames; ++f) {
        const skins::Rect a{r.left + (f % p.framesPerRow) * w, r.top + (f / p.framesPerRow) * h, 0, 0};
        const skins::Rect first{r.left, r.top, r.left + w - 1, r.top + h - 1};
        EXPECT_FALSE(SamePixels(dib, first, {a.left, a.top, a.left + w - 1, a.top + h - 1}))
            << where << ": frame " << f << " shows what frame 0 does";
      }
      break;
    }
    case skins::Role::ProgressBar: {
      const skins::Rect bar =
          p.inner.right >= p.inner.left
              ? skins::Rect{r.left + p.inner.left, r.top + p.inner.top, r.left + p.inner.right, r.top + p.inner.bottom}
              : r;
      const COLORREF c = dib.PixelColor((bar.left + bar.right) / 2, bar.bottom - 1);
      EXPECT_GT(platform::GetBValue(c), 2 * platform::GetRValue(c)) << where << ": the bar is blue";
      break;
    }
    case skins::Role::KeyPad: {
      // Each key stands out of the pad's panel; the pressed picture is
      // not the raised one.
      for (const platform::RECT& k : skins::KeyRects(p)) {
        const COLORREF key = dib.PixelColor(r.left + (k.left + k.right) / 2, r.top + (k.top + k.bottom) / 2);
        EXPECT_NE(key, dib.PixelColor(r.left + 1, r.top + 1)) << where;
      }
      if (p.look == skins::Look::Pressed) {
        const std::string raised = p.name.substr(0, p.name.find('.')) + (p.focused ? ".upfocus" : ".up");
        if (const skins::Piece* up = table.FindPiece(raised)) {
          EXPECT_FALSE(SamePixels(dib, up->rect, r)) << where << ": looks like " << raised;
        }
      }
      break;
    }
    case skins::Role::Track: {
      const int mid = p.vertical ? (r.top + r.bottom) / 2 : (r.left + r.right) / 2;
      const COLORREF groove =
          p.vertical ? dib.PixelColor((r.left + r.right) / 2, mid) : dib.PixelColor(mid, (r.top + r.bottom) / 2);
      const COLORREF arrow = dib.PixelColor(r.left + 2, r.top + 2);
      EXPECT_NE(groove, arrow) << where;
      break;
    }
    default:
      break;
  }
}

void CheckCaptions(const Dib& dib, const skins::Table& table, int sheet, int language, const std::string& where) {
  for (const skins::Caption& c : table.captions) {
    if (!c.onBitmap || !skins::Table::OnSheet(c.sheets, sheet) || c.text[language].empty()) continue;
    int drawn = 0;
    for (int y = c.rect.top; y <= c.rect.bottom; ++y)
      for (int x = c.rect.left; x <= c.rect.right; ++x) drawn += dib.PixelColor(x, y) == COLORREF(c.color);
    EXPECT_GT(drawn, 5) << where << ": caption \"" << c.name << "\" is not drawn in its rectangle";
  }
}

// Words on a face keep off its frame (outline and lit edge) and a pixel
// clear of it above and below, or they read as running out of their button
// («أو» on its operator button): on a face that carries a caption, those
// pixels are as the sheet drawn without captions has them.
void CheckWordsOnFaces(const Dib& dib, const platform::Bitmap& bare, const skins::Table& table, int sheet, int language,
                       const std::string& where) {
  for (const skins::Piece& p : table.pieces) {
    const skins::Rect& f = p.rect;
    if (p.role != skins::Role::Face || !skins::Table::OnSheet(p.sheets, sheet)) continue;
    const skins::Caption* words = nullptr;
    for (const skins::Caption& c : table.captions)
      if (c.onBitmap && skins::Table::OnSheet(c.sheets, sheet) && !c.text[language].empty() && c.rect.left >= f.left &&
          c.rect.right <= f.right && c.rect.top >= f.top && c.rect.bottom <= f.bottom)
        words = &c;
    if (!words) continue;
    int over = 0;
    for (int y = f.top; y <= f.bottom; ++y)
      for (int x = f.left; x <= f.right; ++x) {
        const int side = skins::kFaceFrame, clear = skins::kFaceFrame + 1;
        const bool frame = x < f.left + side || x > f.right - side || y < f.top + clear || y > f.bottom - clear;
        over += frame && dib.PixelColor(x, y) != platform::ToColorRef(bare.At(x, y));
      }
    EXPECT_EQ(over, 0) << where << ": caption \"" << words->name << "\" runs over the frame of face \"" << p.name
                       << "\"";
  }
}

}  // namespace

TEST(SkinTables, EveryTableIsSound) {
  ASSERT_FALSE(skins::AllTables().empty());
  for (const skins::Table* table : skins::AllTables()) EXPECT_EQ(skins::CheckTable(*table), "") << table->name;
}

TEST(SkinTables, NoTwoTablesShareADataFile) {
  std::map<int, std::string> owner;
  for (const skins::Table* table : skins::AllTables())
    for (const skins::Sheet& sheet : table->sheets)
      for (int file : sheet.dataFile) {
        const std::string name = table->name + " sheet " + sheet.name;
        const auto [at, added] = owner.emplace(file, name);
        // The languages of one sheet may share a file; nothing else may.
        if (!added) {
          EXPECT_EQ(at->second, name) << "data file " << file;
        }
      }
}

TEST(SkinTables, EveryPieceAndCaptionIsInTheGeneratedBitmaps) {
  foundation::LibraryFontManager fonts(TAVELON_LIBRARY_DIR);
  for (const skins::Table* written : skins::AllTables())
    for (int sheet = 0; sheet < static_cast<int>(written->sheets.size()); ++sheet)
      for (int language = 0; language < skins::kLanguages; ++language) {
        const skins::Table table = skins::ForLanguage(*written, foundation::kAllLanguages[language]);
        const int number = table.sheets[static_cast<std::size_t>(sheet)].dataFile[language];
        const std::string where = table.name + " sheet " + std::to_string(sheet) + " language " +
                                  std::to_string(language) + " (data file " + std::to_string(number) + ")";
        const std::optional<Dib> dib = ReadBitmap(number);
        ASSERT_TRUE(dib) << where;
        EXPECT_EQ(dib->Bits(), 24) << where;
        EXPECT_EQ(dib->Width(), table.SheetWidth(sheet)) << where;
        EXPECT_EQ(dib->Height(), table.SheetHeight(sheet)) << where;
        for (const skins::Piece& p : table.pieces)
          if (skins::Table::OnSheet(p.sheets, sheet)) CheckPiece(*dib, table, p, where + ", piece " + p.name);
        CheckCaptions(*dib, table, sheet, language, where);
        skins::Table captionless = *written;
        captionless.captions.clear();
        CheckWordsOnFaces(*dib, *skingen::PaintSheet(captionless, sheet, foundation::kAllLanguages[language], fonts),
                          table, sheet, language, where);
      }
}

TEST(SkinTables, TheLanguagesDifferOnlyWhereTheyShould) {
  // English and Persian share the stock area's faces, pixel for pixel.
  const skins::Table* table = skins::FindTable("toolkit_gallery");
  ASSERT_NE(table, nullptr);
  const std::optional<Dib> persian = ReadBitmap(table->sheets[0].dataFile[0]);
  const std::optional<Dib> english = ReadBitmap(table->sheets[0].dataFile[2]);
  ASSERT_TRUE(persian && english);
  for (const char* name : {"icon.print.hover", "vbar.thumb", "hbar.track"}) {
    const skins::Rect r = table->FindPiece(name)->rect;
    for (int y = r.top; y <= r.bottom; ++y)
      for (int x = r.left; x <= r.right; ++x)
        ASSERT_EQ(persian->PixelColor(x, y), english->PixelColor(x, y)) << name << " at " << x << "," << y;
  }
  // The back arrow turns with the reading direction.
  const skins::Rect back = table->FindPiece("icon.back.normal")->rect;
  int differ = 0;
  for (int y = back.top; y <= back.bottom; ++y)
    for (int x = back.left; x <= back.right; ++x) differ += persian->PixelColor(x, y) != english->PixelColor(x, y);
  EXPECT_GT(differ, 20);
}

// Book titles and writer names too long for their places (in every size of
// their face) are cut at their reading end with the continuation mark: they
// keep off the edges of their places, where they would be clipped
// mid-letter.
TEST(SkinTables, LongTitlesAndNamesAreCutInsideTheirPlaces) {
  // The titles and names come from the library's sources.
  const char* sources = std::getenv("TAVELON_SOURCE_DIR");
  ASSERT_NE(sources, nullptr);
  builder::Library library;
  builder::SourceReader reader;
  ASSERT_TRUE(reader.ReadFolder(std::string(sources) + "/library", &library)) << reader.Error();
  foundation::LibraryFontManager fonts(TAVELON_LIBRARY_DIR);
  int cut = 0;
  for (const char* name : {"domain_dialog", "book_chooser"})
    for (int language = 0; language < skins::kLanguages; ++language) {
      const skins::Table table = skins::ForLanguage(skingen::WithLibraryCaptions(*skins::FindTable(name), library),
                                                    foundation::kAllLanguages[language]);
      for (int sheet = 0; sheet < static_cast<int>(table.sheets.size()); ++sheet) {
        const std::optional<Dib> dib = ReadBitmap(table.sheets[static_cast<std::size_t>(sheet)].dataFile[language]);
        ASSERT_TRUE(dib) << name;
        for (const skins::Caption& c : table.captions) {
          const bool title = c.name.ends_with(".title") || c.name.starts_with("writer.");
          if (!title || !c.onBitmap || !skins::Table::OnSheet(c.sheets, sheet) || c.text[language].empty()) continue;
          const foundation::Language script = c.script.value_or(foundation::kAllLanguages[language]);
          const std::string glyphs = skins::LineGlyphs(c.text[language], script);
          const int font =
              skins::FittingFont(fonts, glyphs, c.font[foundation::LanguageIndex(script)], script, c.rect.Width());
          if (fonts.GetTextWidth(glyphs, font, script) <= c.rect.Width()) continue;
          ++cut;
          for (int y = c.rect.top; y <= c.rect.bottom; ++y) {
            for (int x : {c.rect.left, c.rect.right}) {
              EXPECT_NE(dib->PixelColor(x, y), COLORREF(c.color))
                  << name << " sheet " << sheet << " language " << language << ": " << c.name << " at " << x << ","
                  << y;
            }
          }
        }
      }
    }
  EXPECT_GT(cut, 0) << "the sample library has titles and names too long for their places";
  fonts.FreeFonts();
}

// The words of the printing screens and of the search page and its domain
// dialog read whole in every language: each fits its place in its face, or
// in a smaller size of it (as the skin generator draws it), never cut with
// the continuation mark.
TEST(SkinTables, TheWordsOfThePrintingAndSearchScreensFitTheirPlaces) {
  foundation::LibraryFontManager fonts(TAVELON_LIBRARY_DIR);
  for (const char* name : {"print_dialog", "print_abort", "search_page", "domain_dialog"}) {
    const skins::Table* written = skins::FindTable(name);
    ASSERT_NE(written, nullptr) << name;
    for (int language = 0; language < skins::kLanguages; ++language) {
      const skins::Table table = skins::ForLanguage(*written, foundation::kAllLanguages[language]);
      for (const skins::Caption& c : table.captions) {
        if (!c.onBitmap || c.text[language].empty()) continue;
        const foundation::Language script = c.script.value_or(foundation::kAllLanguages[language]);
        const std::string glyphs = skins::LineGlyphs(c.text[language], script);
        const int font =
            skins::FittingFont(fonts, glyphs, c.font[foundation::LanguageIndex(script)], script, c.rect.Width());
        EXPECT_LE(fonts.GetTextWidth(glyphs, font, script), c.rect.Width())
            << name << " language " << language << ": caption \"" << c.name << "\" (" << c.text[language] << ") is cut";
      }
    }
  }
  fonts.FreeFonts();
}
