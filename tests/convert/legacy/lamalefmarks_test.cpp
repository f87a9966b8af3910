// A mark on the lam of a lam-alef and a mark on its alef stay on their
// letters through every conversion that keeps marks: the screen and back
// (the notes, a query word), the clipboard in both of its forms, and the
// notes file types saved and opened again.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "convert/clipboardtext.h"
#include "convert/legacy/fileconverter.h"
#include "convert/legacy/legacy_test_helpers.h"
#include "foundation/convertercodes.h"
#include "foundation/glyphtable.h"
#include "support/hexbytes.h"

namespace conv {

namespace {

using glyph::GlyphForm;
using testing_support::Hex;

std::string Glyph(char32_t cp, GlyphForm form = GlyphForm::None) {
  return std::string(1, static_cast<char>(*glyph::StorageByteOf(cp, form)));
}

// The storage marks, each byte once.
std::string Marks() {
  std::string marks;
  for (int g = 1; g < 0x20; ++g)
    if (glyph::IsStorageMark(static_cast<std::uint8_t>(g))) marks.push_back(static_cast<char>(g));
  return marks;
}

struct LamAlefMarks : ::testing::Test {
  LamAlefMarks() : converter(table), file(converter) { RegisterLegacyConverters(table); }
  CodeTable table;
  KxConverter converter;
  FileConverter file;

  // A storage text through a conversion and back into storage glyphs.
  struct Route {
    const char* name;
    std::function<std::string(const std::string&)> there;
  };
  std::string Saved(const std::string& text, int exportCode, int importCode) {
    std::string saved, opened;
    EXPECT_EQ(file.ConvertToBytes(text, saved, exportCode), ConvFileStatus::Ok) << exportCode;
    EXPECT_EQ(file.ConvertBytes(saved, opened, importCode), ConvFileStatus::Ok) << importCode;
    return opened;
  }
  std::vector<Route> Routes() {
    const auto code = [this](int out, int back, int option = 1) {
      return [this, out, back, option](const std::string& s) {
        return converter.Convert(converter.Convert(s, out, option), back, option);
      };
    };
    const auto saved = [this](int out, int back) {
      return [=, this](const std::string& s) { return Saved(s, out, back); };
    };
    return {
        {"the screen into the notes (52, 76)", code(foundation::kCodeDisplay, foundation::kCodeNotesText)},
        {"the screen into a query word (52, 77)", code(foundation::kCodeDisplay, foundation::kCodeQueryFold)},
        {"the clipboard's code page (38, 1)", code(foundation::kCodeCopy, foundation::kCodePaste)},
        {"the desktop clipboard's UTF-8",
         [](const std::string& s) {
           return glyph::Utf8ToGlyphs(StorageToClipboardUtf8(s, foundation::Language::Arabic)).glyphs;
         }},
        {"file type 4099 (53, 82)", saved(53, 82)},
        {"file type 4100 (38, 1)", saved(38, 1)},
        {"file type 4105 (55, 90)", saved(55, 90)},
        {"file type 4108 (44, 28)", saved(44, 28)},
        {"file type 4109 (54, 83)", saved(54, 83)},
    };
  }
};

// Each mark before and after each of the four alefs, on a lam-alef alone and
// on one joined to the letter before it: where a conversion keeps a mark on
// a letter (beh), it keeps it on the lam or on the alef.
TEST_F(LamAlefMarks, EachMarkStaysOnItsLetter) {
  const std::string lam = Glyph(0x0644, GlyphForm::Medi), lamAlef = Storage("لا");
  for (const Route& route : Routes()) {
    SCOPED_TRACE(route.name);
    // A route folds the plain lam-alef into its letters or keeps it whole;
    // the words are compared in the route's own spelling of a bare لا.
    const std::string bare = route.there(lamAlef);
    int kept = 0;
    for (const char mark : Marks()) {
      const std::string beh = Storage("ب") + mark;
      if (route.there(beh) != beh) continue;  // the route does not keep this mark
      ++kept;
      for (const char32_t alef : {U'\u0627', U'\u0622', U'\u0623', U'\u0625'}) {
        const std::string alefFinal = Glyph(alef, GlyphForm::Fina);
        for (const std::string& before : {std::string(), Glyph(0x0641, GlyphForm::Init)}) {
          std::string onLam = before + lam + mark + alefFinal;
          std::string onAlef = before + (alef == U'\u0627' ? lamAlef : lam + alefFinal) + mark;
          std::string expectOnAlef = onAlef;
          if (alef == U'\u0627') expectOnAlef = before + bare + mark;
          const std::string what = "mark " + std::to_string(static_cast<unsigned char>(mark)) + ", alef " +
                                   std::to_string(static_cast<unsigned>(alef));
          EXPECT_EQ(Hex(route.there(onLam)), Hex(onLam)) << what << ": the lam's mark";
          EXPECT_EQ(Hex(route.there(onAlef)), Hex(expectOnAlef)) << what << ": the alef's mark";
        }
      }
    }
    EXPECT_GE(kept, 8) << "the vowels, the tanweens, the shadda and the sukun";
  }
}

}  // namespace

}  // namespace conv
