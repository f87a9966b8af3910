// Keys typed into the search page's edits, through their windows, and what
// comes of them: the text the edit shows, the query the parser reads, the
// words a pattern expands to, and a refused query's message and views.
#include <string>
#include <vector>

#include "data/kxqwildcard.h"
#include "foundation/fontsample.h"
#include "foundation/glyphtext.h"
#include "pages/search/querytext.h"
#include "convert/kxconvrt.h"
#include "searchpagefixture.h"
#include "pages/search/kxappsrhparag.h"
#include "shell/kxtvllang.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtabstatic.h"
#include "platform/input.h"
#include "edit/kxedit.h"
#include "edit/kxsuperedit.h"
#include "foundation/kxsupercollect.h"
#include "platform/keys.h"
#include "platform/messageloop.h"

namespace search::test {
namespace {

using shell::test::Press;

std::string Repeated(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

const char kWildcardRefusal[] =
    "Wildcards (? *) do not go in a query: expand the pattern in a group, then search for 1 or 2.";

class QueryTypingTest : public SearchPageTest {};

// Each row is typed key by key into the query edit and searched with Enter.
// `shown` is what the edit must show (in reading order) when the text ends
// a word; `parsed` is the parser's text, or empty when the page refuses the
// query (a wildcard has no place in the query language).
TEST_F(QueryTypingTest, TheParserReadsTheQueryAsTyped) {
  struct Case {
    const char* name;
    std::string typed;
    bool showsWhole;  // the text ends in a blank or a sign: every letter in its final shape
    bool refused;
  };
  const Case cases[] = {
      {"two words, one blank between", "دانش خانه", false, false},
      {"two words, two blanks between", "دانش  خانه", false, false},
      {"a word ending in a letter that joins nothing after it", "خدا را", false, false},
      {"one word and a blank, ten times", Repeated("دانش ", 10), true, false},
      {"three words", "در این کتاب ", true, false},
      {"a question mark after a word", "دان؟", true, true},
      {"a question mark inside a word", "دا؟ش", false, true},
      {"a star after a word", "دان*", true, true},
  };
  MakeMain(foundation::Language::English);
  auto script = OpenSearchPage();
  std::string message;  // the text of the message box the search showed
  for (const Case& c : cases) {
    script.insert(script.end(),
                  {[this] {
                     Page()->QueryEdit()->SetText("");
                     Click(Page()->QueryEdit());
                   },
                   [&c] { TypePersian(c.typed); },
                   [this, &c, &message] {
                     SCOPED_TRACE(c.name);
                     if (c.showsWhole) {
                       EXPECT_EQ(Page()->QueryEdit()->GetText(), foundation::ScreenGlyphsFromUtf8(c.typed));
                     }
                     message.clear();
                     Enter();
                     RunToEnd();
                   },
                   TakeMessage(message),
                   [this, &c, &message] {
                     SCOPED_TRACE(c.name);
                     ASSERT_FALSE(OpenBox());
                     if (c.refused) {
                       EXPECT_EQ(message, kWildcardRefusal);
                       EXPECT_FALSE(Page()->IsSearchRunning());
                     } else {
                       // The text as written, every letter in its shape.
                       EXPECT_EQ(Page()->ParsedQuery(), pages::ParserQuery(foundation::ScreenGlyphsFromUtf8(c.typed)));
                     }
                   }});
  }
  Run(script);
}

// A query word as the parser reads it.
std::string Parsed(const std::string& word) { return pages::ParserQuery(foundation::ScreenGlyphsFromUtf8(word)); }

// Typed key by key in every interface, a query reaches the parser in the
// order it was typed: what follows a number goes after it, and every sign
// the help teaches (the operators, the distances, the groups) goes in as
// that sign. A number word goes in as the word index keeps it, its digits
// turned; a distance's number as it reads.
TEST_F(QueryTypingTest, TheParserReadsNumbersAndSignsInTheOrderTyped) {
  const std::string a = "النظر", b = "الدلیل";
  struct Case {
    std::string typed, parsed;
    bool searched;  // the words are the library's and the query is whole: the search runs
  };
  const Case cases[] = {
      {a + " -5- " + b, Parsed(a) + " -5- " + Parsed(b), true},
      {a + " -12- " + b, Parsed(a) + " -12- " + Parsed(b), true},
      {a + " =2= " + b, Parsed(a) + " =2= " + Parsed(b), true},
      {a + " +3+ " + b, Parsed(a) + " +3+ " + Parsed(b), true},
      {"12 " + a, "21 " + Parsed(a), false},
      {a + " 1 " + b, Parsed(a) + " 1 " + Parsed(b), true},  // 1: the first word group
      {a + " | " + b, Parsed(a) + " | " + Parsed(b), true},
      {a + " & " + b, Parsed(a) + " & " + Parsed(b), true},
      {a + " ! " + b, Parsed(a) + " ! " + Parsed(b), true},
      {a + " ^ " + b, Parsed(a) + " ^ " + Parsed(b), true},
      {"(" + a + " | " + b + ") & " + a, ")" + Parsed(a) + " | " + Parsed(b) + "( & " + Parsed(a), true},
  };
  for (const foundation::Language language :
       {foundation::Language::Persian, foundation::Language::Arabic, foundation::Language::English}) {
    MakeMain(language);
    auto script = OpenSearchPage();
    for (const Case& c : cases) {
      script.insert(script.end(), {[this] {
                                     Page()->QueryEdit()->SetText("");
                                     Click(Page()->QueryEdit());
                                   },
                                   [&c] { ground::TypePersian(c.typed, ground::AsciiKeys::All); },
                                   [this, &c, language] {
                                     SCOPED_TRACE(c.typed);
                                     SCOPED_TRACE(static_cast<int>(language));
                                     Enter();
                                     // A refused query shows its message without searching.
                                     EXPECT_EQ(Page()->IsSearchRunning(), c.searched);
                                     EXPECT_EQ(Page()->ParsedQuery(), c.parsed);
                                     RunToEnd();
                                   },
                                   // A message box runs this step in its own loop.
                                   [this] {
                                     if (OpenBox()) Press(VK_RETURN);
                                   }});
    }
    Run(script);
    main.reset();
  }
}

// Presses Caps Lock: the letter keys type Latin letters until it is
// pressed again.
void CapsLock() {
  platform::InjectKeyPress(platform::VK_CAPITAL);
  platform::PumpUntilIdle();
}

// A word the library does not hold is named in the message as it was
// typed. A Latin word typed with Caps Lock goes into the parser's text as
// itself and is named in Latin letters (the screen glyphs' bytes are Arabic
// letters'): as English text inside the message's line. A number is named
// turned, as the message's right-to-left line holds it, so that it reads
// 123 and not 321.
TEST_F(QueryTypingTest, AMessageNamesALatinWordOrANumberAsTyped) {
  const struct Case {
    std::string keys;
    bool capsLock;
    const char* parsed;  // the parser's text, where the row checks it
    std::function<std::string(foundation::Language)> named;
  } cases[] = {
      {"notes", true, "NOTES",
       [](foundation::Language language) {
         return std::string("\\G\\002SETON\\G\\00") + (language == foundation::Language::Arabic ? "1" : "0");
       }},
      {"123", false, nullptr,
       [](foundation::Language) { return KxConverter::Program().Convert("321", foundation::kCodeDisplay); }},
  };
  for (const Case& c : cases)
    for (const foundation::Language language : {foundation::Language::Persian, foundation::Language::Arabic}) {
      SCOPED_TRACE(c.keys + " in " + std::string(foundation::LanguageCode(language)));
      MakeMain(language);
      auto script = OpenSearchPage();
      std::string message;
      script.insert(script.end(), {[&c] {
                                     if (c.capsLock) CapsLock();
                                     for (const char key : c.keys) platform::InjectChar(key);
                                     if (c.capsLock) CapsLock();
                                   },
                                   [this] {
                                     Enter();
                                     RunToEnd();
                                   },
                                   TakeMessage(message),
                                   [this, &c, &message, language] {
                                     if (c.parsed) {
                                       EXPECT_EQ(Page()->ParsedQuery(), c.parsed);
                                     }
                                     std::string expected = KxTvlLang::Program().Text(10);
                                     expected.replace(expected.find("%s"), 2, c.named(language));
                                     EXPECT_EQ(message, expected);
                                   }});
      Run(script);
      main.reset();
    }
}

// A Latin word typed into the query comes back Latin in the next run: the
// edit's text, which the page keeps, and its history entry carry their Latin
// letters in the profile, and the edit draws them in the English face.
TEST_F(QueryTypingTest, ALatinQueryIsLatinInTheNextRun) {
  const std::string persian = "خود";
  MakeMain(foundation::Language::Persian);
  auto script = OpenSearchPage();
  script.insert(script.end(), {[&persian] {
                  TypePersian(persian + " ");
                  CapsLock();
                  for (const char key : std::string("notes")) platform::InjectChar(key);
                  CapsLock();
                  // Tab takes the query into the history.
                  Press(VK_TAB);
                }});
  Run(script);
  main.reset();
  // The reading order: the Persian word, a blank, the Latin one.
  std::vector<bool> letters(persian.size() / 2 + 1, false);
  letters.insert(letters.end(), 5, true);
  MakeMain(foundation::Language::Persian);
  script = {[] { shell::test::Press('L'); }, [] { shell::test::Press('2', false, true); },
            [this, &letters] {
              KxTabEdit* edit = Page()->QueryEdit();
              ASSERT_NE(edit, nullptr);
              EXPECT_EQ(edit->LatinLetters(), letters);
              ASSERT_NE(edit->History(), nullptr);
              ASSERT_GT(edit->History()->GetCount(), 0);
              EXPECT_EQ(edit->History()->LatinLettersOf(0), letters);
              auto* window = dynamic_cast<KxEdit*>(edit->GetWindow());
              ASSERT_NE(window, nullptr);
              for (int i = 0; i < 5; ++i) EXPECT_TRUE(window->Inner()->IsDrawnLatin(i)) << i;
            }};
  Run(script);
}

// Typed into a group's pattern edit, a wildcard keeps the letter before it
// in its final shape («دان*», not the joined noon of «دانش»), and the
// pattern expands to the words of the same pattern written whole.
TEST_F(QueryTypingTest, APatternTypedWithWildcardsExpandsAsWritten) {
  const char* const patterns[] = {"دان*", "دان؟", "دا؟ش", "*دانش"};
  MakeMain(foundation::Language::English);
  auto script = OpenSearchPage();
  script.push_back([] { Press(VK_F2, true, true); });
  for (const char* pattern : patterns) {
    script.insert(script.end(),
                  {[this] {
                     ASSERT_EQ(Page()->ListPage(), 1);
                     Page()->PatternEdit(0)->SetText("");
                     Click(Page()->PatternEdit(0));
                   },
                   [pattern] { TypePersian(pattern); },
                   [this, pattern] {
                     SCOPED_TRACE(pattern);
                     const std::string text = pattern;
                     if (text.back() == '*' || text.ends_with("؟")) {
                       EXPECT_EQ(Page()->PatternEdit(0)->GetText(), foundation::ScreenGlyphsFromUtf8(pattern));
                     }
                     Press(VK_RETURN);
                     PumpUntil([&] { return Page()->IsExpanding(0) || OpenBox(); });
                     PumpUntil([&] { return !Page()->IsExpanding(0); });
                   },
                   [this] {
                     if (OpenBox()) Press(VK_RETURN);
                   },
                   [this, pattern] {
                     SCOPED_TRACE(pattern);
                     KxQWildCard written(*Page()->Words(0));
                     std::int32_t expected = 0;
                     if (written.Start(pages::PatternText(foundation::ScreenGlyphsFromUtf8(pattern)).c_str(), false)) {
                       while (written.Step({})) {}
                       expected = written.GetCount();
                     }
                     EXPECT_GT(expected, 0);
                     EXPECT_EQ(Page()->WildCard(0, 0)->GetCount(), expected);
                   }});
  }
  Run(script);
}

// A query refused after a search found hits: the hits go from the views as
// they go from the count, and the message's one button acknowledges it.
TEST_F(QueryTypingTest, ARefusedQueryLeavesNoHitsOnScreen) {
  struct Case {
    const char* name;
    std::vector<int> buttons;  // operator buttons after the word
    std::string then;          // typed after them
    const char* message;
  };
  const Case cases[] = {
      {"an operator without its word",
       {KxTavelSearch::kCmdAnd, KxTavelSearch::kCmdOr},
       "خود",
       "Phrase Error : the Word or the '(' is forgotten."},
      {"a word the library does not hold", {}, " ززززز", nullptr},
      {"a wildcard", {}, "؟", kWildcardRefusal},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MakeMain(foundation::Language::English);
    auto script = OpenSearchPage();
    script.insert(script.end(), {[] { TypePersian("خود "); },
                                 [this] {
                                   Enter();
                                   RunToEnd();
                                   ASSERT_GT(Page()->Search(0)->GetHitCount(), 0);
                                   ASSERT_GT(InkInHitList(), 0);
                                   Click(Page()->QueryEdit());
                                 }});
    for (int b : c.buttons) script.push_back([this, b] { Click(Page()->OperatorButton(b)); });
    script.push_back([&c] { TypePersian(c.then); });
    script.push_back([this] {
      Enter();
      RunToEnd();
    });
    // The message box runs this step in its own loop.
    script.push_back([this, &c] {
      ASSERT_NE(OpenBox(), nullptr);
      if (c.message) {
        EXPECT_EQ(OpenBox()->CurrentText(), c.message);
      }
      // One button, the one that acknowledges.
      EXPECT_EQ(OpenBox()->CurrentSet(), KxMessageBox::kOk);
      Press(VK_RETURN);
    });
    script.push_back([this] {
      EXPECT_FALSE(OpenBox());
      ExpectAtRest();
      EXPECT_EQ(Page()->Search(0)->GetHitCount(), 0);
      EXPECT_EQ(InkInHitList(), 0) << "the last search's hits are still shown";
    });
    Run(script);
    main.reset();
  }
}

}  // namespace
}  // namespace search::test
