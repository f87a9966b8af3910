// Copies out of the reading pages, as another program reads them from the
// desktop's clipboard: whole paragraphs of a Persian and an Arabic book,
// from the book view in each interface, the full-screen reader, the text
// window and the text-and-commentary page. Each letter is the book's own
// (the joining forms of yeh and kaf read as the book's language has
// them), a footnote's mark is left out, and the lines end in a line feed.
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <tuple>

#include "controls/kxtabkeypad.h"
#include "data/kxtavlinfo.h"
#include "foundation/glyphtext.h"
#include "data/kxbookparag.h"
#include "matnsharhfixture.h"

#include "pages/reading/kxtextdlg.h"
#include "pages/reading/readingdialog.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "printpdf.h"
#include "support/commandoutput.h"
#include "support/copiedtext.h"
#include "support/pdfwords.h"

namespace pages::test {
namespace {

using namespace platform;
using testing_support::Copied;
using testing_support::kArabicFootnoted;
using testing_support::kArabicOpening;
using testing_support::kPersianFootnoted;
using testing_support::Selected;
using testing_support::SelectParagraphs;
using Script = std::vector<std::function<void()>>;

constexpr int kArabicBook = 37, kPersianBook = 0;

void Append(Script& script, const Script& more) { script.insert(script.end(), more.begin(), more.end()); }

// Paragraphs 2 and 3 of the Arabic book, then paragraph 2 of the Persian
// one, each copied with Ctrl+Insert from the view `view()` shows after
// `show(book)`.
Script CopyBothBooks(const std::function<void(int book)>& show, const std::function<KxTabView*()>& view) {
  Script script = {[show] { show(kArabicBook); }};
  Append(script, SelectParagraphs(view, 2, 2));
  script.push_back([] { Press(VK_INSERT, true); });
  script.push_back([show] {
    EXPECT_EQ(Copied(), kArabicOpening + "\n" + kArabicFootnoted + "\n");
    EXPECT_EQ(Selected(), Copied()) << "the selection is the desktop's primary selection too";
    show(kPersianBook);
  });
  Append(script, SelectParagraphs(view, 2, 1));
  script.push_back([] { Press(VK_INSERT, true); });
  script.push_back([] { EXPECT_EQ(Copied(), kPersianFootnoted + "\n"); });
  return script;
}

TEST_F(ReadingTest, TheBookViewCopiesABooksParagraphsAsTheBookWritesThemInEveryInterface) {
  for (const foundation::Language language : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    MakeMain(language);
    Script script = {[] { Press('L'); }};
    Append(script,
           CopyBothBooks([this](int book) { Page()->SelectBook(book, 0); }, [this] { return Page()->ActiveView(); }));
    Run(script);
    main.reset();
  }
}

ReadingDialog* OpenReader() {
  Window* focus = GetFocus();
  return focus ? dynamic_cast<ReadingDialog*>(focus->GetTopLevelParent()) : nullptr;
}

TEST_F(ReadingTest, TheReaderCopiesItsBooksParagraphsAsTheBookWritesThem) {
  MakeMain(foundation::Language::Persian);
  Script script = {[] { Press('L'); }};
  // The reader opens over the book view's book (Ctrl+F5) and closes again
  // for the next book (Escape).
  Append(script, CopyBothBooks(
                     [this](int book) {
                       if (OpenReader()) Press(VK_ESCAPE);
                       Page()->SelectBook(book, 0);
                       Page()->ActiveView()->GetWindow()->SetFocus();
                       Press(VK_F5, true);
                     },
                     [] { return OpenReader() ? OpenReader()->TextView() : nullptr; }));
  script.push_back([] {
    ASSERT_NE(OpenReader(), nullptr);
    Press(VK_ESCAPE);
  });
  Run(script);
}

TEST_F(ReadingTest, TheTextWindowCopiesItsBooksParagraphsAsTheBookWritesThem) {
  MakeMain(foundation::Language::Arabic);
  std::unique_ptr<KxTextDlg> window;
  Script script = {[] { Press('L'); },
                   [&] {
                     // The window runs its own loop: the next steps run inside it.
                     Page()->GetSource()->SetBook(kArabicBook);
                     window =
                         std::make_unique<KxTextDlg>(main->Bank(), main->PageHost(), Page()->GetSource(), 2,
                                                     kArabicBook, Page()->GetViewItems(), Page()->GetPavParag(), "");
                     window->DoModal();
                   }};
  Append(script, SelectParagraphs([&] { return window->TextView(); }, 2, 2));
  script.push_back([] { Press(VK_INSERT, true); });
  script.push_back([] {
    EXPECT_EQ(Copied(), kArabicOpening + "\n" + kArabicFootnoted + "\n");
    Press(VK_ESCAPE);
  });
  Run(script);
}

// The local paragraph of `book` that holds the word `utf8`; -1 when none.
std::int32_t ParagraphWith(KxTavlInfo& provider, int book, const std::string& utf8) {
  const std::string word = glyph::Utf8ToGlyphs(utf8).glyphs;
  const std::int32_t first = provider.GetBookFirstParag(book);
  for (std::int32_t p = first; p < provider.GetBookParagEnd(book); ++p) {
    bool found = false;
    provider.ForEachWord(p, [&](std::string_view w, int) { found = found || w == word; });
    if (found) return p - first;
  }
  return -1;
}

// Each copy holds its paragraphs as the library's sources write them,
// character by character: a word that ends in tah or zah has no tatweel
// after it, an Arabic quotation in a Persian book keeps its Arabic yeh and
// kaf (and a Persian one in an Arabic book its Persian letters), and a
// selection across a page turn holds no page caption.
TEST_F(ReadingTest, CopiesHoldTheBooksTextAsItsSourcesWriteIt) {
  struct Case {
    const char* what;
    int book;
    std::string word;  // a word of the first paragraph
    int paragraphs;
    std::string expected;
  };
  // clang-format off
  const Case cases[] = {
      {"«خط» in a Persian book, with an Arabic quotation", 13, "پیشینیان", 1,
       "خط را پیشینیان «هندسهٔ روح» خوانده‌اند، و من می‌گویم که خط آینهٔ شکیبایی نویسنده است؛ که هر چه در دل "
       "شتاب باشد، در حرف‌ها پیداست. و استاد من به تازی می‌گفت: الخط لسان اليد ونور القلب.\n"},
      {"«وتسقط.» in an Arabic book", 28, "وتسقط", 1,
       "قوله «ومنه ما لا يعرف إلا بالخبر كأخبار الأمم الماضية» فإن العقل لا يعرف أن أمة كانت في موضع كذا إلا "
       "إذا أخبر به، وإن كان يعرف أن الأمم تقوم وتسقط. وهذا يدل على أن الطرق الثلاثة متعاونة لا يغني بعضها "
       "عن بعض.\n"},
      {"«فقط،» in an Arabic book, the first paragraph of its page", 42, "فقط", 1,
       "قوله «والأمانة بلا علم تقصر» فيه أن الأمانة بلا علم قد تضر لا أنها تقصر فقط، لأن الأمين الجاهل يعلّم "
       "الخطأ وهو يظنه صوابا. ولعل المصنف راعى حسن الظن بالأمين، فإنه إذا عرف قصوره سكت.\n"},
      {"an Arabic quotation in a Persian book", 0, "پیرزنی", 1,
       "پیرزنی از خویشان ما می‌گفت: البيت الذي يكثر فيه العتاب يقل فيه السلام. و این سخن را به تازی از پدرش "
       "شنیده بود.\n"},
      {"a Persian quotation in an Arabic commentary", 20, "شناخت", 1,
       "قوله: «هر که خود را شناخت، از دیگران کمتر گله کرد»: هذه كلمة فارسية، ومعناها كما ذكر المصنف: من عرف "
       "نفسه قلت شكواه من الناس؛ لأنه يعلم أن أكثر ما يصيبه من قبل نفسه.\n"},
      {"across a page turn", 0, "پیشینیان", 2, kPersianFootnoted + "\nباب نخست: در همسری\n"},
  };
  // clang-format on
  MakeMain(foundation::Language::Persian);
  Script script = {[] { Press('L'); }};
  for (const Case& c : cases) {
    const std::int32_t first = ParagraphWith(Provider(), c.book, c.word);
    ASSERT_GE(first, 0) << c.what;
    script.push_back([this, &c] { Page()->SelectBook(c.book, 0); });
    Append(script, SelectParagraphs([this] { return Page()->ActiveView(); }, first, c.paragraphs));
    script.push_back([] { Press(VK_INSERT, true); });
    script.push_back([&c] { EXPECT_EQ(Copied(), c.expected) << c.what; });
  }
  Run(script);
}

// The vowelled words of the library's books as their sources write them:
// book, word, and whether it stands in a footnote (which a copy of its
// paragraph leaves out).
struct VowelledWord {
  int book;
  std::string word;
  bool note;
  friend bool operator<(const VowelledWord& a, const VowelledWord& b) {
    return std::tie(a.book, a.word, a.note) < std::tie(b.book, b.word, b.note);
  }
};

std::set<VowelledWord> VowelledWords() {
  const auto vowelled = [](const std::string& word) {
    return std::ranges::any_of(testing_support::DecodeUtf8(word),
                               [](char32_t c) { return (c >= 0x064B && c <= 0x0652) || c == 0x0670; });
  };
  std::set<VowelledWord> words;
  for (int book = 0; book < 75; ++book) {
    char name[16];
    std::snprintf(name, sizeof name, "book%02d.txt", book);
    std::ifstream in(std::string(TAVELON_LIBRARY_SOURCES) + "/books/" + name);
    std::string text, line;
    while (std::getline(in, line)) {
      if (line.starts_with("#") || (line.starts_with("@") && !line.starts_with("@heading"))) continue;
      text += (line.starts_with("@heading") ? line.substr(line.find(' ', 9) + 1) : line) + "\n";
    }
    for (std::size_t at = text.find("[^"); at != std::string::npos; at = text.find("[^", at)) {
      const std::size_t end = text.find(']', at);
      for (const std::string& w : testing_support::PrintedWords(text.substr(at + 2, end - at - 2)))
        if (vowelled(w)) words.insert({book, w, true});
      text.erase(at, end - at + 1);
    }
    for (const std::string& w : testing_support::PrintedWords(text))
      if (vowelled(w)) words.insert({book, w, false});
  }
  return words;
}

std::string CodePoints(const std::string& word) {
  std::string out;
  for (const char32_t c : testing_support::DecodeUtf8(word)) {
    char hex[8];
    std::snprintf(hex, sizeof hex, " %04X", static_cast<unsigned>(c));
    out += hex;
  }
  return out;
}

// Every vowelled word of the library's books, a row each: copied with its
// paragraph from the book view (Ctrl+Insert) and read back from its
// volume's printout by pdftotext, it has the characters its source has, in
// their order: a shadda after its vowel, a mark on the lam of a lam-alef
// before the alef, where a byte search in another program finds the word.
TEST_F(ReadingTest, EveryVowelledWordCopiesAndPrintsWithItsMarksInItsSourcesOrder) {
  if (!testing_support::OnPath("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  const std::set<VowelledWord> words = VowelledWords();
  ASSERT_GT(words.size(), 300u);
  MakeMain(foundation::Language::Persian);
  // The paragraph of each word the book view shows, and what a copy of it
  // and the printouts of the word's book hold.
  std::map<std::pair<int, std::int32_t>, std::set<std::string>> copied;
  std::map<int, std::set<std::string>> printed;
  std::map<VowelledWord, std::int32_t> paragraph;
  for (const VowelledWord& w : words) {
    if (!w.note) copied[{w.book, paragraph[w] = ParagraphWith(Provider(), w.book, w.word)}];
    printed[w.book];
  }
  Script script = {[] { Press('L'); }};
  for (auto& [where, copy] : copied) {
    const auto [book, first] = where;
    if (first < 0) continue;
    // A move without Shift ends the selection copied before, which a
    // selection after it would otherwise extend.
    script.push_back([this, book] {
      Page()->SelectBook(book, 0);
      platform::SetFocus(Page()->ActiveView()->GetWindow());
      Press(VK_HOME);
    });
    Append(script, SelectParagraphs([this] { return Page()->ActiveView(); }, first, 1));
    script.push_back([] { Press(VK_INSERT, true); });
    script.push_back([&copy] {
      for (const std::string& w : testing_support::PrintedWords(Copied())) copy.insert(w);
    });
  }
  script.push_back([&] {
    for (auto& [book, print] : printed)
      for (int section = 0; section < Provider().GetSectionCount(book); ++section) {
        const std::string pdf = folder / ("book" + std::to_string(book) + "-" + std::to_string(section) + ".pdf");
        std::string error;
        ASSERT_GT(app::PrintVolumeToPdf(Provider(), book, section, pdf, &error), 0) << error;
        for (const std::string& w : testing_support::PrintedWords(testing_support::PdfText(pdf))) print.insert(w);
      }
  });
  Run(script);
  for (const VowelledWord& w : words) {
    const bool inCopy = w.note || copied[{w.book, paragraph[w]}].contains(w.word);
    const bool inPrint = printed[w.book].contains(w.word);
    EXPECT_TRUE(inCopy && inPrint) << "book " << w.book << ", «" << w.word << "» (" << CodePoints(w.word)
                                   << " ):" << (inCopy ? "" : " not so in the copy of its paragraph")
                                   << (inPrint ? "" : " not so in its book's printout");
  }
}

class CommentaryCopyTest : public MatnSharhTest {};

TEST_F(CommentaryCopyTest, TheBaseTextAndItsCommentaryCopyTheirParagraphsAsTheBooksWriteThem) {
  MakeMain(foundation::Language::English);
  Script script = {[] { Press('L'); }, [] { Press('3', false, true); },
                   [this] {
                     ASSERT_NE(Sharh(), nullptr);
                     Sharh()->ChangeMatn(1);  // book 37
                     Sharh()->ShowSharh(0);   // its commentary, book 9
                   }};
  Append(script, SelectParagraphs([this] { return Sharh()->BaseView(); }, 2, 2));
  script.push_back([] { Press(VK_INSERT, true); });
  script.push_back([] { EXPECT_EQ(Copied(), kArabicOpening + "\n" + kArabicFootnoted + "\n"); });
  Append(script, SelectParagraphs([this] { return Sharh()->CommentaryView(); }, 2, 1));
  script.push_back([] { Press(VK_INSERT, true); });
  script.push_back([] {
    EXPECT_EQ(Copied(),
              "وبعد، فإن كتاب الأصول في مراتب العلم صغير الحجم كثير الفوائد، قد أودعه مصنفه من المعاني ما لا يظهر "
              "إلا لمن تأمله مرارا. وقد قرأته على جماعة من الطلبة، فرأيتهم يقفون عند ألفاظه كما يقف المسافر عند باب "
              "مغلق، فعزمت على شرح يفتح مغلقه ويقرب بعيده.\n");
  });
  Run(script);
}

}  // namespace
}  // namespace pages::test
