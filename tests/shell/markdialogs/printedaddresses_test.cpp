// The mark dialogs' printouts read back by pdftotext: a mark's address gives
// its book's title in the book's letters and the page word in the
// interface's, whatever the interface language; the bookmark dialog's
// current index prints as print markup, as every printout does.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "annotatefixture.h"
#include "data/kxtavlinfo.h"
#include "foundation/glyphtext.h"
#include "convert/kxconvrt.h"
#include "marks/bookmarkstore.h"
#include "marks/tavlmarklibrary.h"
#include "platform/printerdc.h"
#include "shell/kxtavelprint.h"
#include "shell/markdialogs/kxbookmarkdlg.h"
#include "shell/program.h"
#include "support/commandoutput.h"
#include "support/pdfwords.h"
#include "toolkit/toolkitservices.h"

namespace shell::test {
namespace {

// The first book of `language` whose title (full or short) reads otherwise
// in the other language's letters.
int BookWhoseTitleDiffers(KxTavlInfo& provider, foundation::Language language, bool full) {
  for (int book = 0; book < data::kBookCount; ++book) {
    const std::string title(provider.GetBookTitle(book, full ? 1 : 0));
    if (provider.GetBookLanguage(book) == language && glyph::GlyphsToUtf8(title, foundation::Language::Arabic) !=
                                                          glyph::GlyphsToUtf8(title, foundation::Language::Persian))
      return book;
  }
  return -1;
}

// The words of a book's title as its own language writes them.
std::vector<std::string> TitleWords(KxTavlInfo& provider, int book, bool full) {
  return testing_support::PrintedWords(
      glyph::GlyphsToUtf8(provider.GetBookTitle(book, full ? 1 : 0), provider.GetBookLanguage(book)));
}

// `markup` printed by the program's print object, read back; the file is
// kept as `name` under the build's screens/shell for a person to look at.
std::string PrintedAndRead(const std::string& markup, const std::string& name) {
  KxTavelPrint* print = Program::Get().print;
  if (!print) return {};
  const std::filesystem::path folder = std::filesystem::path(TAVELON_BUILD_DIR) / "screens" / "shell";
  std::filesystem::create_directories(folder);
  const std::string pdf = (folder / name).string();
  print->AttachDC(platform::PrinterDC::ForFile(pdf, {2100, 2970}));
  EXPECT_EQ(print->Print(markup, nullptr, 0), view::KxPrint::kDone);
  return testing_support::PdfText(pdf);
}

void ExpectPrintedWords(const std::string& read, const std::vector<std::string>& words) {
  std::map<std::string, int> printed;
  for (const std::string& w : testing_support::PrintedWords(read)) ++printed[w];
  for (const std::string& w : words) EXPECT_GT(printed[w], 0) << "\"" << w << "\" not in:\n" << read;
}

// The page word each interface prints before a page number.
const char* InterfacePageWord(foundation::Language language) {
  return language == foundation::Language::Arabic ? "صفحة" : "صفحه";
}

// An annotation of an Arabic book printed in each interface language: the
// book's title in Arabic letters, then the page word, whole, in the
// interface's letters.
TEST_F(AnnotatePage, ThePrintedHeadingReadsInTheBooksAndTheInterfacesLetters) {
  if (!testing_support::OnPath("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  for (const foundation::Language language : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    MakeMain(language);
    KxTavlInfo& provider = *Program::Get().provider;
    const int book = BookWhoseTitleDiffers(provider, foundation::Language::Arabic, true);
    ASSERT_GE(book, 0);
    std::string read;
    Run({[&] {
           Bytes addresses = {1};
           const Bytes r = annotread::Record(0, 6, 5, book, 3, 0);
           addresses.insert(addresses.end(), r.begin(), r.end());
           WriteBytes(Text(), {'a', 'l', 'p', 'h', 'a', 0});
           WriteBytes(Address(), addresses);
           MakePage(static_cast<std::int16_t>(book));
           page->ShowAll();
         },
         [&] {
           page->ListView()->GoTo(0, 0, true);
           const std::optional<std::string> text = page->GetAllText(0);
           ASSERT_TRUE(text.has_value());
           read =
               PrintedAndRead(*text, "printed-annotation-" + std::string(foundation::LanguageCode(language)) + ".pdf");
           Press(VK_ESCAPE);
         },
         [&] { main->PostMessage(WM_CLOSE, 0, 0); }});
    ExpectPrintedWords(read, TitleWords(provider, book, true));
    ExpectPrintedWords(read, {InterfacePageWord(language), "4"});
    page.reset();
    main.reset();
  }
}

class BookMarkPrintout : public ShellTest {};

// The current index's printout and the whole list's: the index name, then
// each address with its book's short title in its own letters (an Arabic
// and a Persian book), in print markup.
TEST_F(BookMarkPrintout, EachAddressReadsInItsBooksLetters) {
  if (!testing_support::OnPath("pdftotext")) GTEST_SKIP() << "poppler-utils are not installed";
  MakeMain(foundation::Language::Persian);
  Run({[] {}});
  KxTavlInfo& provider = *Program::Get().provider;
  const int arabic = BookWhoseTitleDiffers(provider, foundation::Language::Arabic, false);
  const int persian = BookWhoseTitleDiffers(provider, foundation::Language::Persian, false);
  ASSERT_GE(arabic, 0);
  ASSERT_GE(persian, 0);
  platform::Profile profile;
  ASSERT_NE(toolkit::Services::Get().fonts, nullptr);
  const marks::TavlMarkLibrary library(provider, *toolkit::Services::Get().fonts, KxConverter::Program());
  marks::BookMarkStore store(folder / "own.cdf", profile, &library);
  KxBookMarkDlg dialog(*main->Bank(), store, main->Util(), nullptr, main->DataFiles());
  int id = 0;
  for (const int book : {arabic, persian}) {
    KxBookMarkData d;
    d.SetName("ab");
    d.book = static_cast<std::int16_t>(book);
    d.page = 4;
    d.markId = ++id;
    store.SetWorking(d);
    store.AddCurrent();
  }
  std::vector<std::string> words = TitleWords(provider, arabic, false);
  for (const std::string& w : TitleWords(provider, persian, false)) words.push_back(w);
  words.push_back("5");
  const std::optional<std::string> current = dialog.GetPageText(0), all = dialog.GetAllText(0);
  ASSERT_TRUE(current && all);
  ExpectPrintedWords(PrintedAndRead(*current, "printed-bookmarks-current.pdf"), words);
  ExpectPrintedWords(PrintedAndRead(*all, "printed-bookmarks-all.pdf"), words);
}

}  // namespace
}  // namespace shell::test
