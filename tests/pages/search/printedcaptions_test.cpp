// The search page's printouts as the print dialog makes them, read back by
// pdftotext, and its hit list as a copy gives it: each hit's caption in its
// book's letters, and no blank the book does not have. The printouts are
// kept under the build's screens/search for a person to look at.
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "data/kxtavlinfo.h"
#include "foundation/glyphtext.h"
#include "foundation/textcut.h"
#include "platform/clipboard.h"
#include "searchpagefixture.h"
#include "shell/kxtavelutil.h"
#include "shell/parts.h"
#include "shell/tavelprintrunner.h"
#include "support/commandoutput.h"
#include "support/pdfwords.h"

namespace search::test {
namespace {

using shell::test::Press;

// A query whose hits all lie in Arabic books of the sample library.
constexpr const char* kQuery = "الیقین";
constexpr const char* kPersianYeh = "\u06CC";
constexpr const char* kKeheh = "\u06A9";

std::size_t Occurrences(const std::string& text, const std::string& what) {
  std::size_t n = 0;
  for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
  return n;
}

std::string WithoutDirectionMarks(std::string text) {
  for (std::size_t at = text.find("\u200F"); at != std::string::npos; at = text.find("\u200F")) text.erase(at, 3);
  return text;
}

class PrintedCaptions : public SearchPageTest {
 protected:
  std::set<std::string> Pdfs() const {
    std::set<std::string> names;
    if (std::filesystem::exists(research()))
      for (const auto& e : std::filesystem::directory_iterator(research()))
        if (e.path().extension() == ".pdf") names.insert(e.path().string());
    return names;
  }
  // The query searched to its end; every hit is in an Arabic book.
  std::vector<std::function<void()>> Searched() {
    auto script = OpenSearchPage();
    script.push_back([] { TypePersian(kQuery); });
    script.push_back([this] {
      Enter();
      RunToEnd();
      ASSERT_GT(Page()->Search(0)->GetHitCount(), 5);
      KxTavlInfo* provider = shell::Program::Get().provider;
      for (std::int32_t hit = 0; hit < Page()->Search(0)->GetHitCount(); ++hit)
        ASSERT_EQ(provider->GetParagLanguage(Page()->Search(0)->GetHitUnit(hit)), foundation::Language::Arabic);
    });
    return script;
  }
  // The steps that print the pane `pane` through the print dialog (Enter:
  // all of it, to a PDF file in the study folder), keep the file as
  // `keep` and its text in `text`.
  void PrintThroughTheDialog(std::vector<std::function<void()>>& script, std::function<KxTabItem*()> pane,
                             const std::string& keep, std::string& text) {
    auto before = std::make_shared<std::set<std::string>>();
    script.push_back([pane] { Click(pane()); });
    script.push_back([this, before] {
      *before = Pdfs();
      main->Util()->Print(*Page(), main.get());
    });
    script.push_back([] { Press(VK_RETURN); });
    script.push_back([this, before, keep, &text] {
      // The message that names the file.
      if (KxMessageBox* box = OpenBox()) box->EndDialog(IDOK);
      std::string pdf;
      for (const std::string& name : Pdfs())
        if (!before->count(name)) pdf = name;
      ASSERT_FALSE(pdf.empty()) << "no printout";
      std::filesystem::create_directories(std::filesystem::path(keep).parent_path());
      std::filesystem::copy_file(pdf, keep, std::filesystem::copy_options::overwrite_existing);
      text = testing_support::PdfText(pdf);
    });
  }
  // The words of each hit's book title as an Arabic reader writes them,
  // where the Persian letters would write them otherwise, with how many
  // captions hold them.
  std::map<std::string, int> ArabicTitleWords() {
    KxTavlInfo* provider = shell::Program::Get().provider;
    std::map<std::string, int> words;
    for (std::int32_t hit = 0; hit < Page()->Search(0)->GetHitCount(); ++hit) {
      int book = 0, section = 0, page = 0;
      if (!provider->GetParagAddress(Page()->Search(0)->GetHitUnit(hit), &book, &section, &page)) {
        ADD_FAILURE() << "hit " << hit << " has no address";
        continue;
      }
      const std::string title(provider->GetBookTitle(book, 1));
      const auto arabic = testing_support::PrintedWords(glyph::GlyphsToUtf8(title, foundation::Language::Arabic));
      const auto persian = testing_support::PrintedWords(glyph::GlyphsToUtf8(title, foundation::Language::Persian));
      for (std::size_t i = 0; i < arabic.size() && i < persian.size(); ++i)
        if (arabic[i] != persian[i]) ++words[arabic[i]];
    }
    return words;
  }
};

// What a printout holds after its header, which ends with the query (in
// the interface's letters).
std::string AfterTheHeader(const std::string& text) {
  std::size_t at = std::min(text.find(kQuery), text.find("اليقين"));
  if (at == std::string::npos) return {};
  at = text.find('\n', at);
  return at == std::string::npos ? std::string() : text.substr(at);
}

// The hit list and the hit texts of a search whose hits are in Arabic
// books, printed in each interface language: every caption's title and
// heading in Arabic letters (no Persian yeh or keheh after the header),
// and a found word followed by a punctuation mark has no blank before it.
TEST_F(PrintedCaptions, TheSearchPrintoutsReadInTheirBooksLetters) {
  if (!testing_support::OnPath("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  shell::TavelPrintRunner runner;
  for (const foundation::Language language : foundation::kAllLanguages) {
    const std::string code(foundation::LanguageCode(language));
    SCOPED_TRACE(code);
    MakeMain(language);
    shell::Parts::Get().printRunner = &runner;
    const std::string keep = std::string(TAVELON_BUILD_DIR) + "/screens/search/printed-";
    std::string list, texts;
    std::map<std::string, int> titleWords;
    auto script = Searched();
    script.push_back([&] { titleWords = ArabicTitleWords(); });
    PrintThroughTheDialog(
        script, [this] { return Page()->HitList(); }, keep + "hitlist-" + code + ".pdf", list);
    PrintThroughTheDialog(
        script, [this] { return Page()->HitText(); }, keep + "hittexts-" + code + ".pdf", texts);
    Run(script);
    shell::Parts::Get().printRunner = nullptr;
    main.reset();
    ASSERT_FALSE(titleWords.empty());
    for (const std::string* printed : {&list, &texts}) {
      SCOPED_TRACE(printed == &list ? "the hit list" : "the hit texts");
      const std::string body = AfterTheHeader(*printed);
      ASSERT_FALSE(body.empty()) << *printed;
      EXPECT_EQ(Occurrences(body, kPersianYeh), 0u) << body;
      EXPECT_EQ(Occurrences(body, kKeheh), 0u) << body;
      std::map<std::string, int> read;
      for (const std::string& w : testing_support::PrintedWords(body)) ++read[w];
      for (const auto& [word, captions] : titleWords) EXPECT_GE(read[word], captions) << word;
    }
    // Each found word of the hit texts, and what follows it.
    const std::string body = WithoutDirectionMarks(AfterTheHeader(texts));
    int found = 0, punctuated = 0;
    for (std::size_t at = body.find("اليقين"); at != std::string::npos; at = body.find("اليقين", at + 1)) {
      ++found;
      const std::string after = body.substr(at + std::string("اليقين").size(), 8);
      for (const char* mark : {"»", "،", ".", "؛", ":", "؟", ")"}) {
        punctuated += after.starts_with(mark);
        EXPECT_FALSE(after.starts_with(std::string(" ") + mark)) << body.substr(at > 60 ? at - 60 : 0, 120);
      }
    }
    EXPECT_GT(found, 5);
    EXPECT_GT(punctuated, 2);
  }
}

// The hit list copied: a line a hit, its columns (title, volume and page,
// heading) apart, in Arabic letters, and a heading cut to the row's room
// ends in the continuation mark as the row shows it.
TEST_F(PrintedCaptions, TheHitListCopiesColumnByColumnInItsBooksLetters) {
  MakeMain(foundation::Language::Persian);
  auto script = Searched();
  script.push_back([this] { Click(Page()->HitList()); });
  script.push_back([] { Press(VK_HOME, true); });
  script.push_back([] { Press(VK_END, true, false, true); });
  script.push_back([] { Press(VK_INSERT, true); });
  script.push_back([this] {
    const std::string copy = platform::Clipboard().GetText().value_or("");
    EXPECT_EQ(Occurrences(copy, kPersianYeh), 0u) << copy;
    EXPECT_EQ(Occurrences(copy, kKeheh), 0u) << copy;
    std::vector<std::string> lines;
    for (std::size_t at = 0; at <= copy.size();) {
      const std::size_t end = std::min(copy.find('\n', at), copy.size());
      lines.push_back(copy.substr(at, end - at));
      at = end + 1;
    }
    const std::int32_t hits = Page()->Search(0)->GetHitCount();
    ASSERT_EQ(lines.size(), static_cast<std::size_t>(hits)) << copy;
    int cut = 0;
    const std::string mark(3, foundation::kEllipsisDot);
    for (std::int32_t hit = 0; hit < hits; ++hit) {
      const std::string& line = lines[static_cast<std::size_t>(hit)];
      EXPECT_EQ(Occurrences(line, "\t"), 2u) << line;
      // The title, cut to the page's column, and the heading, cut to the
      // row: each column the row shows cut is copied cut, with the mark.
      const std::string shown(Page()->Search(0)->GetHitCaption(hit));
      const std::size_t shownCuts = Occurrences(shown, mark);
      cut += shownCuts > 0;
      EXPECT_EQ(Occurrences(line, "..."), shownCuts) << line;
      for (const std::string& column : {line.substr(0, line.find('\t')), line.substr(line.rfind('\t') + 1)}) {
        const std::size_t dots = column.find("...");
        EXPECT_TRUE(dots == std::string::npos || dots + 3 == column.size()) << "cut elsewhere than its end: " << line;
      }
    }
    EXPECT_GT(cut, 0) << "no column was cut";
  });
  Run(script);
}

}  // namespace
}  // namespace search::test
