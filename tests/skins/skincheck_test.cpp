// What a table must hold: the checks that refuse a table, naming it, and
// the mirrored layout of Persian and Arabic.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "foundation/datafilename.h"
#include "foundation/libraryfontmanager.h"
#include "librarycaptions.h"
#include "platform/dib.h"
#include "skinpainter.h"
#include "skins/chooserkeys.h"
#include "skins/skinregistry.h"
#include "skins/skinbuild.h"
#include "skins/skincheck.h"
#include "skins/skinlayout.h"

namespace {

using namespace skins;
using namespace skins::build;

// A sound table that the tests below copy and spoil. The window fills columns 0 to 79 of a
// 100-pixel bitmap, which leaves columns 80 to 99 as the stock area for faces shown only by state.
Table Small() {
  Table t;
  t.name = "small";
  t.width = 100;
  t.height = 60;
  // Piece rectangles include their last column and row, so 0 to 79 is 80 pixels wide.
  t.window = {0, 0, 79, 59};
  // The data files stand in the order Persian, Arabic, English.
  t.sheets.push_back({"one", {3001, 3002, 3003}});
  t.pieces.push_back(Simple("window", t.window, Role::Window));
  // The normal face lies inside the window, at columns 10 to 29 and rows 10 to 21; the hover face
  // starts at (80, 0) in the stock area. The layout tests rely on one being inside the window and
  // the other outside.
  Button(t, "ok", At(10, 10, 20, 12), {80, 0}, {80, 20}, Glyph::Cancel);
  // A place excludes its right and bottom edges: the same 20 by 12 button is (10, 10, 30, 22) here
  // and (10, 10, 29, 21) as a piece.
  t.places.push_back({"ok", Box(10, 10, 20, 12)});
  return t;
}

}  // namespace

TEST(SkinCheck, ASoundTableHasNoProblem) { EXPECT_EQ(CheckTable(Small()), ""); }

// Every case starts from a sound table and adds one defect, so the message can come only from that
// defect. The expected text is a fragment; the table's name is looked for separately.
TEST(SkinCheck, ProblemsNameTheTableAndThePiece) {
  struct Case {
    const char* what;
    std::function<void(Table&)> spoil;
    const char* message;
  } cases[] = {
      {"a piece past the right edge",
       [](Table& t) {
         // One pixel too far: the last column of a 100-pixel bitmap is 99.
         t.pieces.push_back(Simple("far", {90, 0, 100, 5}, Role::Cut));
       },
       "skin table \"small\": piece \"far\" (90, 0, 100, 5) leaves its 100 x 60 bitmap"},
      {"a piece above the top",
       [](Table& t) {
         t.pieces.push_back(Simple("high", {0, -1, 5, 5}, Role::Cut));
       },
       "piece \"high\""},
      {"a caption past the bottom",
       [](Table& t) {
         // The last row is 59, so a bottom of 60 is already outside.
         t.captions.push_back(Text("low", {0, 50, 20, 60}, "الف", "الف", "a"));
       },
       "caption \"low\""},
      {"a name twice",
       [](Table& t) {
         // The button in the sound table has already added a piece of this name.
         t.pieces.push_back(Simple("ok.hover", {0, 0, 1, 1}, Role::Cut));
       },
       "piece \"ok.hover\" is named twice"},
      {"a thumb of odd width",
       [](Table& t) {
         // Columns 0 to 4 make a width of 5. A thumb holds its picture in the left half and its
         // mask in the right, so the width has to be even.
         t.pieces.push_back(Simple("thumb", {0, 0, 4, 4}, Role::Thumb));
       },
       "two halves"},
      {"a track without room",
       [](Table& t) {
         Piece p = Simple("track", {0, 0, 9, 3}, Role::Track);
         // Two buttons of 6 pixels need 12, and the track is only 10 by 4.
         p.buttonSize = 6;
         t.pieces.push_back(p);
       },
       "arrow buttons"},
      {"a strip that does not divide",
       [](Table& t) {
         Piece p = Simple("strip", {0, 0, 9, 3}, Role::Strip);
         // Ten columns do not divide into three frames of whole pixels.
         p.frames = 3;
         p.framesPerRow = 3;
         t.pieces.push_back(p);
       },
       "3 frames"},
      {"a sheet without files", [](Table& t) { t.sheets[0].dataFile[1] = -1; }, "lacks a data file"},
      {"a caption the encoding cannot write",
       [](Table& t) {
         // Only the Persian and Arabic texts hold the Greek letter; the English one can be
         // written.
         t.captions.push_back(Text("greek", {0, 0, 10, 10}, "λ", "λ", "l"));
       },
       "caption \"greek\""},
      // The one-line edit faces (84 to 88) draw 209 to 215 as the query
      // operators: a tanwin there read as "!", a kasra as "^".
      {"a vowel sign in a face that draws it as a glyph",
       [](Table& t) {
         t.captions.push_back(Text("tanwin", {0, 0, 70, 20}, "کتاب", "كتابًا", "book"));
       },
       "caption \"tanwin\" in Arabic has a mark (glyph 214) that font 84 draws as a glyph of its own"},
      {"a hamza above in a face without marks",
       [](Table& t) {
         Caption c = Text("ezafe", {0, 0, 70, 20}, "اندازهٔ کاغذ", "حجم", "size");
         // Only the two right-to-left fonts change. The Arabic text has no mark, so the fault is
         // found in Persian.
         c.font[0] = c.font[1] = 90;
         t.captions.push_back(c);
       },
       "caption \"ezafe\" in Persian has a mark"},
      // Languages that share a sheet's file keep only the picture drawn last.
      {"a caption on a shared sheet that reads differently",
       [](Table& t) {
         t.sheets.push_back({"shared", {3004, 3004, 3004}});
         Caption c = Text("name", {0, 0, 70, 20}, "دهستانی", "الدهستاني", "Dehestani");
         // The sheets field is a bit mask: bit 1 puts the caption on the second sheet, the shared
         // one just added.
         c.sheets = 1u << 1;
         t.captions.push_back(c);
       },
       "caption \"name\" reads differently in Persian and Arabic, which share the data file 3004"},
  };
  for (const Case& c : cases) {
    Table t = Small();
    c.spoil(t);
    const std::string problem = CheckTable(t);
    EXPECT_NE(problem.find("skin table \"small\""), std::string::npos) << c.what << ": " << problem;
    EXPECT_NE(problem.find(c.message), std::string::npos) << c.what << ": " << problem;
  }
}

// The counterpart of the refusals above: the same kinds of mark, and the same sharing of one file,
// pass when the face can place the mark or the languages draw one text.
TEST(SkinCheck, MarksAFacePlacesAndOneTextOnASharedSheetAreSound) {
  Table t = Small();
  Caption vowelled = Text("vowelled", {0, 0, 70, 20}, "دربارهٔ", "كِتابٌ", "book");
  vowelled.font[0] = vowelled.font[1] = 1;  // a book face places every mark
  vowelled.sheets = 1u << 0;
  t.captions.push_back(vowelled);
  Caption ezafe = Text("ezafe", {0, 20, 70, 39}, "دربارهٔ برنامه", "عن البرنامج", "About");  // 84 takes 190-208
  ezafe.sheets = 1u << 0;
  t.captions.push_back(ezafe);
  t.sheets.push_back({"shared", {3004, 3004, 3004}});
  Caption same = Text("same", {0, 40, 70, 59}, "دهستانی", "دهستانی", "دهستانی");
  // A fixed script overrides the interface language when the text is turned into glyphs, so the
  // three languages draw the same picture into the file they share.
  same.script = foundation::Language::Persian;
  same.sheets = 1u << 1;
  t.captions.push_back(same);
  EXPECT_EQ(CheckTable(t), "");
}

TEST(SkinCheck, TheGeneratorRefusesABadTableAndWritesNothing) {
  Table t = Small();
  // Only the right edge is at fault: 120 lies past column 99, while the rows end at 59, the last
  // one.
  t.pieces.push_back(Simple("far", {95, 55, 120, 59}, Role::Face));
  const std::string folder = ::testing::TempDir() + "/skingen-refused";
  // Files left by an earlier run would make the check that nothing was written fail.
  std::filesystem::remove_all(folder);
  foundation::LibraryFontManager fonts(TAVELON_LIBRARY_DIR);
  const std::string problem = skingen::GenerateTable(t, folder, folder + "/previews", fonts);
  EXPECT_NE(problem.find("piece \"far\""), std::string::npos) << problem;
  // The refusal has to come before the first sheet is saved, or a bad table would leave a partly
  // written set of bitmaps.
  EXPECT_FALSE(std::filesystem::exists(folder + "/DATA/Tvl03001.cdf"));
  // A sound table is written in the three languages, the same each time.
  const Table sound = Small();
  EXPECT_EQ(skingen::GenerateTable(sound, folder, "", fonts), "");
  for (const char* leaf : {"Tvl03001.cdf", "Tvl03002.cdf", "Tvl03003.cdf"})
    EXPECT_TRUE(std::filesystem::exists(folder + "/DATA/" + leaf)) << leaf;
  // Painting twice with the same font manager also shows that the first painting leaves nothing
  // behind in the fonts that alters the second.
  const auto once = skingen::PaintSheet(sound, 0, foundation::Language::Persian, fonts),
             twice = skingen::PaintSheet(sound, 0, foundation::Language::Persian, fonts);
  for (int y = 0; y < once->Height(); ++y)
    for (int x = 0; x < once->Width(); ++x) ASSERT_EQ(once->At(x, y), twice->At(x, y));
  fonts.FreeFonts();
  std::filesystem::remove_all(folder);
}

TEST(SkinCheck, AWriterKeyShowsOneNameUpAndDownInEveryInterface) {
  // The keys up are one picture for the three interfaces (data file 16),
  // the keys down one per interface (15, 193, 159): the name pressed must
  // be the name shown up, in the Arabic interface too.
  builder::Library library;
  builder::Writer writer;
  writer.number = 0;
  // The Persian and Arabic spellings differ, so a pressed key drawn from the Arabic one would not
  // match the shared picture of the keys up.
  writer.name = "ابوالحسن دهستانی";
  writer.nameAr = "أبو الحسن الدهستاني";
  library.writers[0] = writer;
  const Table* chooser = FindTable("book_chooser");
  ASSERT_NE(chooser, nullptr);
  const std::string folder = ::testing::TempDir() + "/skingen-writers";
  std::filesystem::remove_all(folder);
  foundation::LibraryFontManager fonts(TAVELON_LIBRARY_DIR);
  // The writer's name reaches the sheets as a caption added to a copy of the chooser's table. The
  // sheets go to a temporary folder, so the sample library is not touched.
  ASSERT_EQ(skingen::GenerateTable(skingen::WithLibraryCaptions(*chooser, library), folder, "", fonts), "");
  auto read = [&](int file) {
    std::ifstream in(folder + "/DATA/" + foundation::DataFileLeaf(file), std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return platform::Dib::FromBmpFile(bytes);
  };
  // The name's pixels on the key: black on the key up, navy on the key down.
  auto name = [](const platform::Dib& dib, platform::COLORREF ink) {
    // The key's rectangle is relative to the pad; adding 30 across and 61 down gives its position
    // on the sheet. Its right and bottom edges are excluded.
    const platform::RECT key = WriterKeyRect(0);
    std::vector<bool> mask;
    for (int y = 61 + key.top; y < 61 + key.bottom; ++y)
      for (int x = 30 + key.left; x < 30 + key.right; ++x) mask.push_back(dib.PixelColor(x, y) == ink);
    // The mask runs row by row and records only where the ink is, so names in different colours
    // can be compared, and a shift of a single pixel shows as a difference.
    return mask;
  };
  const std::optional<platform::Dib> up = read(16);
  ASSERT_TRUE(up);
  const std::vector<bool> shownUp = name(*up, platform::RGB(0, 0, 0));
  // Without this, two keys with no name drawn on them would have equal, empty masks and the
  // comparison below would pass.
  EXPECT_GT(std::count(shownUp.begin(), shownUp.end(), true), 20);
  for (int file : {15, 193, 159}) {
    const std::optional<platform::Dib> down = read(file);
    ASSERT_TRUE(down) << file;
    EXPECT_EQ(name(*down, platform::COLORREF(kNavy)), shownUp) << "data file " << file;
  }
  fonts.FreeFonts();
  std::filesystem::remove_all(folder);
}

// Mirroring a piece in columns 0 to 79 turns x into 79 - x and swaps its edges, so 10 to 29
// becomes 50 to 69. A place excludes its right edge and is mirrored in 80, so 10 to 30 becomes 50
// to 70: the same 20 columns.
TEST(SkinLayout, PersianAndArabicMirrorWhatLiesInsideARegion) {
  Table t = Small();
  t.mirrorRightToLeft = true;
  t.captions.push_back(Text("title", {2, 40, 30, 50}, "الف", "الف", "a"));
  // Both layouts are derived from the one written table, which keeps its own coordinates.
  const Table persian = ForLanguage(t, foundation::Language::Persian),
              english = ForLanguage(t, foundation::Language::English);
  // Inside the window's picture (0..79): mirrored about its middle.
  EXPECT_EQ(persian.FindPiece("ok.normal")->rect.left, 79 - 29);
  EXPECT_EQ(persian.FindPiece("ok.normal")->rect.right, 79 - 10);
  // The caption at 2 to 30 moves to 49 to 77, by the same rule as the pieces.
  EXPECT_EQ(persian.FindCaption("title")->rect.left, 79 - 30);
  // In the stock area: where it is.
  EXPECT_EQ(persian.FindPiece("ok.hover")->rect.left, 80);
  // Places: within the window.
  EXPECT_EQ(persian.FindPlace("ok")->rect, (platform::RECT{80 - 30, 10, 80 - 10, 22}));
  // The flag moves nothing in English.
  EXPECT_EQ(english.FindPlace("ok")->rect, (platform::RECT{10, 10, 30, 22}));
  // Without the flag nothing moves.
  EXPECT_EQ(ForLanguage(Small(), foundation::Language::Persian).FindPiece("ok.normal")->rect.left, 10);
}

TEST(SkinLayout, EnglishTurnsWhatLiesInAReadingRow) {
  Table t = Small();
  // The row covers the normal face and the caption added next, but not the stock area. Its edges
  // add up to 72, so in English x becomes 72 - x: the face at 10 to 29 goes to 43 to 62, and the
  // caption at 12 to 27 to 45 to 60.
  t.readingRows.push_back({2, 8, 70, 24});
  t.captions.push_back(Text("ok.label", {12, 12, 27, 19}, "الف", "الف", "a"));
  for (const foundation::Language language : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    const Table seen = ForLanguage(t, language);
    // The right-to-left flag stays off in this table, so Persian and Arabic keep the written
    // positions and only English turns.
    const bool turned = language == foundation::Language::English;
    // Within the row (2..70): mirrored about its middle in English only.
    EXPECT_EQ(seen.FindPiece("ok.normal")->rect.left, turned ? 72 - 29 : 10);
    EXPECT_EQ(seen.FindPiece("ok.normal")->rect.right, turned ? 72 - 10 : 29);
    EXPECT_EQ(seen.FindCaption("ok.label")->rect.left, turned ? 72 - 27 : 12);
    // Outside it, and the places: where they are.
    EXPECT_EQ(seen.FindPiece("ok.hover")->rect.left, 80);
    EXPECT_EQ(seen.FindPlace("ok")->rect, (platform::RECT{10, 10, 30, 22}));
  }
}

// The options' page headers and numbered keys: the first on the right in
// Persian and Arabic, on the left in English, each key's words on its face.
TEST(SkinLayout, TheOptionsNumbersRunAsTheLanguageReads) {
  const Table* written = FindTable("options_dialog");
  ASSERT_NE(written, nullptr);
  for (const foundation::Language language : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    const Table t = ForLanguage(*written, language);
    const bool fromLeft = !foundation::IsRightToLeft(language);
    // A name the table lacks gives -1 instead of following a null pointer.
    const auto left = [&t](const std::string& piece) {
      const Piece* p = t.FindPiece(piece);
      return p ? p->rect.left : -1;
    };
    const char* pages[] = {"keyboard", "font", "studies", "language"};
    // Comparing neighbours is enough: three pairs fix the order of the four headers.
    for (int h = 0; h + 1 < 4; ++h)
      EXPECT_EQ(
          left(std::string("page.font.header.") + pages[h]) < left(std::string("page.font.header.") + pages[h + 1]),
          fromLeft)
          << pages[h];
    for (const std::string pad : {"keyboard.layouts", "font.choices"}) {
      // In the font pad key 1 is not the one beside key 0, so the reading direction is tested
      // against key 4.
      const int second = pad == "font.choices" ? 4 : 1;  // the key beside key 0
      EXPECT_EQ(left(pad + ".key.0") < left(pad + ".key." + std::to_string(second)), fromLeft) << pad;
      for (int k = 0; k < 7; ++k)
        for (const char* kind : {".key.", ".keydown."}) {
          const std::string face = pad + kind + std::to_string(k);
          // The face and its words are separate entries in the table, so this shows that the
          // layout moved them together. Only the horizontal edges matter, as turning a row does
          // not change heights.
          const Rect r = t.FindPiece(face)->rect, words = t.FindCaption(face + ".label")->rect;
          EXPECT_TRUE(words.left >= r.left && words.right <= r.right) << face;
        }
    }
  }
}
