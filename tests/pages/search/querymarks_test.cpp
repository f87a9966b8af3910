// Vowel marks and the other marks in a query: the word index keeps its
// words without them, so a word typed, pasted or kept with them finds what
// the same word without them finds. The one-line edit faces draw the
// query's operators at the bytes of five marks (a damma typed in the query
// read as the phrase operator and cut the word, a fatha as XOR): the
// search page's edits take no mark from the keys. The hits are counted
// against the library's sources, not through the engine.
#include <string>
#include <vector>

#include "foundation/glyphclasses.h"
#include "foundation/glyphcollation.h"
#include "data/kxqwildcard.h"
#include "foundation/kxfarsi.h"
#include "latinwordindex.h"
#include "pages/search/kxappsrhparag.h"
#include "pages/search/querytext.h"
#include "platform/clipboard.h"
#include "platform/keys.h"
#include "searchpagefixture.h"
#include "sourceunits.h"
#include "toolkit/kxmessagebox.h"

namespace search::test {
namespace {

using shell::test::Press;

// The paragraphs that a query tree finds in the sources; its leaves w<n>
// are `words` (UTF-8, without marks).
std::int32_t SourceHits(const std::string& tree, const std::vector<std::string>& words) {
  static const std::vector<std::vector<std::string>> units = [] {
    std::vector<std::vector<std::string>> all;
    for (const auto& unit : data::test::SourceUnits(TAVELON_LIBRARY_SOURCES)) {
      all.emplace_back();
      for (const std::string& w : unit) all.back().push_back(data::test::IndexForm(w));
    }
    return all;
  }();
  std::vector<std::string> glyphs;
  for (const std::string& w : words) glyphs.push_back(data::test::IndexForm(glyph::Utf8ToGlyphs(w).glyphs));
  KxBitSet domain(static_cast<std::int32_t>(units.size()));
  domain.SetAll();
  return static_cast<std::int32_t>(
      ReferenceSearch(
          tree, units, domain, [](const std::string& w) { return glyph::FoldKey(w); }, glyphs)
          .size());
}

// How a row's query reaches the query edit.
enum class Way { Typed, Pasted, Kept };

struct Row {
  const char* what;
  std::string query;  // UTF-8; ASCII signs are typed as themselves
  Way way;
  const char* tree;  // the query as a tree over `words`
  std::vector<std::string> words;
};

class QueryMarksTest : public SearchPageTest {};

TEST_F(QueryMarksTest, AQueryWithMarksFindsWhatTheSourcesHoldInEveryLanguage) {
  const std::string fatha = "\u064E", damma = "\u064F", kasra = "\u0650", fathatan = "\u064B", dammatan = "\u064C",
                    kasratan = "\u064D", shadda = "\u0651", sukun = "\u0652", alef = "\u0670", hamza = "\u0654";
  const Row rows[] = {
      {"a damma inside a word", "عُرف", Way::Typed, "w0", {"عرف"}},
      {"a fatha at a word's end", "الضیفَ", Way::Typed, "w0", {"الضیف"}},
      {"a kasra at a word's start", kasra + "عرف", Way::Typed, "w0", {"عرف"}},
      {"the three tanwins", "عً" + dammatan + "ر" + kasratan + "ف", Way::Typed, "w0", {"عرف"}},
      {"shadda and sukun in a row", "عرّْف", Way::Typed, "w0", {"عرف"}},
      {"superscript alef", "ع" + alef + "رف", Way::Typed, "w0", {"عرف"}},
      {"yeh and the hamza above", "مسی" + hamza + "له", Way::Typed, "w0", {"مسئله"}},
      {"every mark of the keyboard after one letter",
       "ع" + fatha + damma + kasra + fathatan + dammatan + kasratan + shadda + sukun + alef + hamza + "رف",
       Way::Typed,
       "w0",
       {"عرف"}},
      {"a mark alone between two words", "من " + fatha + " عرف", Way::Typed, "PHR<0,0>(w0,w1)", {"من", "عرف"}},
      {"marks in both words of a phrase", "مِن عُرف", Way::Typed, "PHR<0,0>(w0,w1)", {"من", "عرف"}},
      {"a mark before an operator", "إذا" + damma + " & عرف", Way::Typed, "AND(w0,w1)", {"إذا", "عرف"}},
      {"a mark after an operator", "إذا &" + fathatan + " عرف", Way::Typed, "AND(w0,w1)", {"إذا", "عرف"}},
      {"marks beside brackets",
       "(" + damma + "عرف | الضیف" + kasra + ") & من",
       Way::Typed,
       "AND(OR(w0,w1),w2)",
       {"عرف", "الضیف", "من"}},
      {"a mark beside a distance", "عرف" + dammatan + " -3- الشيء", Way::Typed, "PHR<3,-1>(w0,w1)", {"عرف", "الشيء"}},
      {"a mark before NOT", "من & !" + kasratan + "عرف", Way::Typed, "AND(w0,NOT(w1))", {"من", "عرف"}},
      {"pasted with marks", "عُرفٌ", Way::Pasted, "w0", {"عرف"}},
      {"kept from an earlier run", "ع" + shadda + "ر" + sukun + "ف" + kasratan, Way::Kept, "w0", {"عرف"}},
      {"kept with the superscript alef", "ع" + alef + "رف", Way::Kept, "w0", {"عرف"}},
      {"kept with yeh and the hamza above", "مسی" + hamza + "له", Way::Kept, "w0", {"مسئله"}},
  };
  for (const foundation::Language language : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    MakeMain(language);
    auto script = OpenSearchPage();
    std::string message;
    for (const Row& row : rows) {
      const std::int32_t expected = SourceHits(row.tree, row.words);
      script.insert(script.end(),
                    {[this] {
                       Page()->QueryEdit()->SetText("");
                       Click(Page()->QueryEdit());
                     },
                     [this, &row] {
                       if (row.way == Way::Typed) {
                         ground::TypePersian(row.query, ground::AsciiKeys::All);
                       } else if (row.way == Way::Pasted) {
                         ASSERT_TRUE(platform::Clipboard().SetText(row.query));
                         Press(VK_INSERT, false, false, true);
                       } else {
                         // The edit holds right-to-left text turned round.
                         std::string glyphs = foundation::ScreenGlyphsFromUtf8(row.query);
                         Page()->QueryEdit()->SetText(std::string(glyphs.rbegin(), glyphs.rend()).c_str());
                       }
                     },
                     [this] {
                       Enter();
                       RunToEnd();
                     },
                     TakeMessage(message),
                     [this, &row, &message, expected] {
                       SCOPED_TRACE(row.what);
                       ASSERT_FALSE(OpenBox());
                       // A word cut by a mark, or a mark read as an operator,
                       // is refused with a message; a query without a hit
                       // says so, and no row here is one.
                       EXPECT_EQ(message, "");
                       message.clear();
                       EXPECT_GT(expected, 0);
                       EXPECT_EQ(Page()->Search(0)->GetHitCount(), expected);
                     }});
    }
    Run(script);
    main.reset();
  }
}

// The marks every keyboard layout has keys for, typed after the first
// letter of a word: the query edit holds the word without them, and the
// word finds what it finds typed without them.
TEST_F(QueryMarksTest, NoMarkKeyOfAnyLayoutTypesIntoTheQuery) {
  const std::int32_t expected = SourceHits("w0", {"عرف"});
  ASSERT_GT(expected, 0);
  MakeMain(foundation::Language::Persian);
  auto script = OpenSearchPage();
  std::string without;
  for (int layout = 0; layout < glyph::kKeyboardLayouts; ++layout) {
    std::string marks;
    for (int key = 33; key < 127; ++key)
      if (glyph::IsScreenMark(glyph::ScreenKeyRow(layout)[static_cast<std::size_t>(key - 32)]))
        marks.push_back(static_cast<char>(key));
    script.insert(script.end(), {[this, layout] {
                                   foundation::TheFarsi().SetKeyboard(layout);
                                   Page()->QueryEdit()->SetText("");
                                   Click(Page()->QueryEdit());
                                 },
                                 [layout] { ground::TypePersian("عرف", ground::AsciiKeys::Blank, layout); },
                                 [this, &without] {
                                   without = Page()->QueryEdit()->GetText();
                                   Page()->QueryEdit()->SetText("");
                                   Click(Page()->QueryEdit());
                                 },
                                 [layout, marks] {
                                   ground::TypePersian("ع", ground::AsciiKeys::Blank, layout);
                                   for (const char key : marks) platform::InjectChar(key);
                                   ground::TypePersian("رف", ground::AsciiKeys::Blank, layout);
                                 },
                                 [this, layout, marks, &without] {
                                   SCOPED_TRACE("layout " + std::to_string(layout) + ", mark keys " + marks);
                                   EXPECT_GE(marks.size(), 8u);
                                   EXPECT_EQ(Page()->QueryEdit()->GetText(), without);
                                   Enter();
                                   RunToEnd();
                                 },
                                 [this] {
                                   if (OpenBox()) Press(VK_RETURN);
                                 },
                                 [this, expected, layout] {
                                   SCOPED_TRACE("layout " + std::to_string(layout));
                                   EXPECT_EQ(Page()->Search(0)->GetHitCount(), expected);
                                 }});
  }
  Run(script);
}

// Typed into a group's pattern edit, a mark beside a wildcard is dropped as
// in the query: the pattern expands to the words of the pattern typed
// without it.
TEST_F(QueryMarksTest, APatternTypedWithMarksExpandsAsWithout) {
  const struct {
    std::string typed, without;
  } patterns[] = {
      {"عُر*", "عر*"},
      {"ع؟َف", "ع؟ف"},
      {"*ٌرف", "*رف"},
  };
  MakeMain(foundation::Language::English);
  auto script = OpenSearchPage();
  script.push_back([] { Press(VK_F2, true, true); });
  std::string without;
  for (const auto& p : patterns) {
    script.insert(script.end(), {[this] {
                                   ASSERT_EQ(Page()->ListPage(), 1);
                                   Page()->PatternEdit(0)->SetText("");
                                   Click(Page()->PatternEdit(0));
                                 },
                                 [&p] { ground::TypePersian(p.without); },
                                 [this, &without] {
                                   without = Page()->PatternEdit(0)->GetText();
                                   Page()->PatternEdit(0)->SetText("");
                                   Click(Page()->PatternEdit(0));
                                 },
                                 [&p] { ground::TypePersian(p.typed); },
                                 [this, &p, &without] {
                                   SCOPED_TRACE(p.typed);
                                   EXPECT_EQ(Page()->PatternEdit(0)->GetText(), without);
                                   Press(VK_RETURN);
                                   ExpandToEnd();
                                 },
                                 [this] {
                                   if (OpenBox()) Press(VK_RETURN);
                                 },
                                 [this, &p] {
                                   SCOPED_TRACE(p.typed);
                                   KxQWildCard written(*Page()->Words(0));
                                   ASSERT_TRUE(written.Start(
                                       pages::PatternText(foundation::ScreenGlyphsFromUtf8(p.without)).c_str(), false));
                                   while (written.Step({})) {}
                                   EXPECT_GT(written.GetCount(), 0);
                                   EXPECT_EQ(Page()->WildCard(0, 0)->GetCount(), written.GetCount());
                                 }});
  }
  Run(script);
}

}  // namespace
}  // namespace search::test
