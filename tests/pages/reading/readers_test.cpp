// The reading pages' readers of data files, over files made bad on
// purpose: the footnote index (data file 8), the writers' lists (54, 55)
// and the briefs. Each reads only within its file and answers "none" for
// what lies outside it. Then the footnote window's line timer, and the
// text window at a hit.
#include <cstring>
#include <fstream>
#include <iterator>
#include <vector>

#include "readingfixture.h"

#include "foundation/glyphtext.h"
#include "pages/reading/booktexts.h"
#include "pages/reading/kxbookbrief.h"
#include "pages/reading/kxpavdlg.h"
#include "pages/reading/kxpavparag.h"
#include "pages/reading/kxtextdlg.h"
#include "pages/reading/kxwriterlist.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "support/heldheight.h"
#include "toolkit/kxtoolkitmessages.h"

namespace pages::test {
namespace {

using namespace platform;
using Bytes = std::vector<std::uint8_t>;

void Put16(Bytes& b, int v) {
  b.push_back(static_cast<std::uint8_t>(v));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(Bytes& b, std::uint32_t v) {
  Put16(b, static_cast<int>(v & 0xFFFF));
  Put16(b, static_cast<int>(v >> 16));
}
void WriteFile(const std::string& path, const Bytes& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}
std::string DataName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "Tvl%05d.cdf", n);
  return name;
}

// A library folder whose DATA holds the sample library's files, but
// `replaced` (absent when its bytes are null).
std::string LibraryWith(const testing_support::ScratchFolder& folder, int replaced, const Bytes* bytes) {
  const std::filesystem::path data = std::filesystem::path(folder.Path()) / "library" / "DATA";
  std::filesystem::create_directories(data);
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TAVELON_LIBRARY_DIR) + "/DATA"))
    if (entry.path().filename() != DataName(replaced))
      std::filesystem::create_symlink(entry.path(), data / entry.path().filename());
  if (bytes) WriteFile((data / DataName(replaced)).string(), *bytes);
  return (std::filesystem::path(folder.Path()) / "library").string();
}

// The first `n` footnote lines of the sample library, as text offsets.
std::vector<std::uint32_t> SampleLines(std::size_t n) {
  std::ifstream in(std::string(TAVELON_LIBRARY_DIR) + "/DATA/" + DataName(8), std::ios::binary);
  const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  std::vector<std::uint32_t> lines;
  for (std::size_t at = 0; at + 6 <= file.size() && lines.size() < n;) {
    const std::uint32_t base = file[at] | file[at + 1] << 8 | file[at + 2] << 16 | std::uint32_t(file[at + 3]) << 24;
    const int count = file[at + 4] | file[at + 5] << 8;
    for (int i = 0; i < count && at + 8 + 2 * i <= file.size(); ++i)
      lines.push_back(base + (file[at + 6 + 2 * i] | file[at + 7 + 2 * i] << 8));
    at += 6 + 2 * std::size_t(count);
  }
  return lines;
}

// Footnote groups: 0 has thirty lines of the sample, 66 a line at offset
// 0xFFFF, 76 a base near the end of the offsets' range, 84 more lines
// than the file holds.
constexpr std::int32_t kLong = 0, kFarLine = 66, kFarBase = 76, kShort = 84;
Bytes FootnoteIndex() {
  Bytes b;
  Put32(b, 0);
  Put16(b, 30);
  for (std::uint32_t line : SampleLines(30)) Put16(b, static_cast<int>(line));
  Put32(b, 0);
  Put16(b, 2);
  Put16(b, 0);
  Put16(b, 0xFFFF);
  Put32(b, 0x7FFFFFF0);
  Put16(b, 1);
  Put16(b, 0xFFFF);
  Put32(b, 0);
  Put16(b, 0xFFFF);
  Put16(b, 0);
  return b;
}

TEST_F(ReadingTest, FootnoteGroupsAreReadWithinTheirFile) {
  ASSERT_EQ(SampleLines(30).size(), 30u);
  ASSERT_LT(SampleLines(30).back(), 0x10000u);
  const Bytes index = FootnoteIndex();
  ASSERT_EQ(index.size(), std::size_t(kShort) + 8);
  KxTavlInfo provider(LibraryWith(folder, 8, &index) + "/");
  ASSERT_TRUE(provider.IsUsable()) << provider.LoadError();
  KxPavParag notes(&provider);
  const struct {
    std::int32_t group;
    int lines;
  } cases[] = {{kLong, 30}, {kFarLine, 2}, {kFarBase, 1}, {kShort, 0}, {1000, 0}, {0x3FFFFFFF, 0}, {kShort + 4, 0}};
  for (const auto& c : cases) {
    notes.SetGroup(c.group);
    EXPECT_EQ(notes.GetGroup(), c.group);
    EXPECT_EQ(notes.GetParagCount(), c.lines) << c.group;
    for (int i = -1; i <= c.lines; ++i) (void)notes.GetParagText(i);
  }
  // A line beyond the texts, or beyond any offset, shows nothing.
  notes.SetGroup(kFarBase);
  EXPECT_TRUE(notes.GetParagText(0).empty());
  notes.SetGroup(kLong);
  EXPECT_FALSE(notes.GetParagText(29).empty());
  // A negative group (-1 is "none") keeps the group shown.
  notes.SetGroup(-1);
  EXPECT_EQ(notes.GetGroup(), kLong);
  EXPECT_EQ(notes.GetParagCount(), 30);
}

TEST_F(ReadingTest, WithoutAFootnoteIndexNoGroupHasLines) {
  KxTavlInfo provider(LibraryWith(folder, 8, nullptr) + "/");
  ASSERT_TRUE(provider.IsUsable()) << provider.LoadError();
  KxPavParag notes(&provider);
  for (std::int32_t group : {0, 8, 1000}) {
    notes.SetGroup(group);
    EXPECT_EQ(notes.GetParagCount(), 0);
    EXPECT_TRUE(notes.GetParagText(0).empty());
  }
}

// Printing a book's pages with their footnotes inlined reads each footnote
// group apart from the footnote pane: the pane goes on showing its group,
// and the printed lines are the ones a provider without a pane prints.
TEST_F(ReadingTest, PrintingFootnotesInlineLeavesThePaneOnItsGroup) {
  MakeMain(foundation::Language::Persian);
  Run({
      [&] { Press('L'); },
      [&] {
        ASSERT_NE(Page(), nullptr);
        KxPavParag& pane = *Page()->GetPavParag();
        pane.SetGroup(0);
        ASSERT_GT(pane.GetParagCount(), 0);
        const std::string shown(pane.GetParagText(0));
        KxTavlInfo alone(std::string(TAVELON_LIBRARY_DIR) + "/");
        ASSERT_TRUE(alone.IsUsable()) << alone.LoadError();
        const std::int32_t first = Provider().GetBookFirstParag(0);
        int inlined = 0;
        for (std::int32_t p = first; p < first + 400 && inlined < 20; ++p) {
          if (Provider().GetPrintText(p, 0).find('\xFC') == std::string_view::npos) continue;
          ++inlined;
          const std::string printed(Provider().GetPrintText(p, 1));
          EXPECT_EQ(printed, alone.GetPrintText(p, 1)) << p;
          EXPECT_GT(printed.size(), Provider().GetPrintText(p, 0).size()) << p;
        }
        ASSERT_GE(inlined, 2) << "book 0 shows too few footnote marks";
        EXPECT_EQ(pane.GetGroup(), 0);
        EXPECT_EQ(pane.GetParagText(0), shown);
      },
  });
}

TEST_F(ReadingTest, TheWritersListsAreReadWithinTheirFiles) {
  // Writers: 0 with 9 books from record 0; 1 with none; 2 from a record
  // past the titles; 3 from record -1; the last record cut short.
  Bytes writers;
  for (const auto& [first, count] : {std::pair{0, 9}, {0, 0}, {500, 2}, {0xFFFF, 1}}) {
    Put16(writers, first);
    writers.push_back(static_cast<std::uint8_t>(count));
  }
  writers.push_back(1);
  Bytes titles;
  for (int i = 0; i < 9; ++i) {
    Bytes record(34, 'a' + i);
    if (i == 0)
      record[33] = 200;  // no book of the library
    else if (i == 1)
      record[33] = 75;
    else
      record[33] = static_cast<std::uint8_t>(i);
    if (i == 2) record[5] = 0;  // a caption ended early
    titles.insert(titles.end(), record.begin(), record.end());
  }
  WriteFile(folder / "54", writers);
  WriteFile(folder / "55", titles);
  KxWriterList list(folder / "54", folder / "55");
  EXPECT_EQ(list.SelectWriter(0), KxWriterList::kMaxBooks);
  int book = 0;
  EXPECT_LE(list.GetBookTitle(0, &book).size(), std::size_t(KxWriterList::kCaptionSize));
  EXPECT_EQ(book, -1);
  list.GetBookTitle(1, &book);
  EXPECT_EQ(book, -1);
  EXPECT_EQ(list.GetBookTitle(2, &book).size(), 5u);
  EXPECT_EQ(book, 2);
  EXPECT_TRUE(list.GetBookTitle(6, &book).empty());
  EXPECT_EQ(book, -1);
  EXPECT_EQ(list.SelectWriter(1), 0);
  EXPECT_EQ(list.SelectWriter(2), 2);
  EXPECT_TRUE(list.GetBookTitle(0, &book).empty());
  EXPECT_EQ(book, -1);
  EXPECT_EQ(list.SelectWriter(3), 1);
  EXPECT_TRUE(list.GetBookTitle(0, &book).empty());
  EXPECT_EQ(list.SelectWriter(4), 0);
  EXPECT_EQ(list.SelectWriter(0xFFFF), 0);
  EXPECT_EQ(list.SelectWriter(-1), 0);
  // Files that are not there: no writer has books.
  KxWriterList missing(folder / "none54", folder / "none55");
  EXPECT_EQ(missing.SelectWriter(0), 0);
  EXPECT_TRUE(missing.GetBookTitle(0, &book).empty());
}

TEST_F(ReadingTest, AWritersBookCaptionShowsItsBooksDigits) {
  // One writer with a Persian book (0) and an Arabic one (1), both
  // captioned with the digit four, stored reversed.
  Bytes writers;
  Put16(writers, 0);
  writers.push_back(2);
  const std::string four = glyph::Utf8ToGlyphs("۴").glyphs;
  ASSERT_EQ(four.size(), 1u);
  Bytes titles;
  for (int book : {0, 1}) {
    Bytes record(34, 0);
    record[0] = static_cast<std::uint8_t>(four[0]);
    record[33] = static_cast<std::uint8_t>(book);
    titles.insert(titles.end(), record.begin(), record.end());
  }
  WriteFile(folder / "54", writers);
  WriteFile(folder / "55", titles);
  KxWriterList list(folder / "54", folder / "55");
  ASSERT_EQ(list.SelectWriter(0), 2);
  int book = -1;
  const std::string before = list.GetBookTitle(0, &book);
  list.SetBookLanguages({foundation::Language::Persian, foundation::Language::Arabic});
  const std::string persian = list.GetBookTitle(0, &book), arabic = list.GetBookTitle(1, &book);
  EXPECT_NE(persian, arabic);
  EXPECT_EQ(before, arabic) << "without languages, the Arabic forms";
}

TEST_F(ReadingTest, BriefsAreReadWithinTheirFiles) {
  // Books: 0 a good text, 1 a negative length, 2 an offset past the
  // texts, 3 a length past their end, 4 a text without its zero; the
  // index ends in the middle of book 5's record.
  Bytes index;
  for (const auto& [offset, length] :
       {std::pair<std::uint32_t, int>{0, 6}, {0, 0x8001}, {4000, 5}, {10, 900}, {12, 4}}) {
    Put32(index, offset);
    Put16(index, length);
  }
  Put32(index, 0);
  const std::string texts = std::string("hello\0", 6) + "tail-text-xyz";
  WriteFile(folder / "index", index);
  WriteFile(folder / "texts", Bytes(texts.begin(), texts.end()));
  const struct {
    int book;
    const char* text;
  } cases[] = {{0, "hello"}, {1, ""}, {2, ""}, {3, "-text-xyz"}, {4, "ext-"}, {5, ""}, {74, ""}, {75, ""}, {-1, ""}};
  for (const auto& c : cases)
    EXPECT_EQ(KxBookBrief::ReadText(folder / "index", folder / "texts", c.book), c.text) << c.book;
  EXPECT_EQ(KxBookBrief::ReadText(folder / "no-index", folder / "texts", 0), "");
  EXPECT_EQ(KxBookBrief::ReadText(folder / "index", folder / "no-texts", 0), "");
  WriteFile(folder / "about", {3, 0xFF});
  EXPECT_EQ(KxBookBrief::ReadAboutEntry(folder / "about", 0), 3);
  EXPECT_EQ(KxBookBrief::ReadAboutEntry(folder / "about", 1), -1);
  EXPECT_EQ(KxBookBrief::ReadAboutEntry(folder / "about", 2), -1);
  EXPECT_EQ(KxBookBrief::ReadAboutEntry(folder / "no-about", 0), -1);
}

// A fingerprint of what the screen shows in `rect`.
std::uint64_t Picture(const RECT& rect) {
  Screen::Get().Composite();
  std::uint64_t h = 1469598103934665603ull;
  for (int y = rect.top; y < rect.bottom; ++y)
    for (int x = rect.left; x < rect.right; ++x) h = (h ^ Screen::Get().Frame().At(x, y)) * 1099511628211ull;
  return h;
}

TEST_F(ReadingTest, TheFootnoteWindowsLineTimerStopsAtAnyRelease) {
  const Bytes index = FootnoteIndex();
  main =
      std::make_unique<KxTavelDlg>(KxTavelDlg::Options{LibraryWith(folder, 8, &index), foundation::Language::English});
  ASSERT_EQ(main->StartError(), "");
  std::unique_ptr<KxPavDlg> window;
  std::uint64_t before = 0, moving = 0;
  int shown = -1;
  const POINT next = InCentred(KxPavDlg::kWidth, KxPavDlg::kHeight, 147, 36);
  Run({
      [&] { Press('L'); },
      [&] {
        window = std::make_unique<KxPavDlg>(main->Bank(), Page()->GetPavParag(), main->PageHost());
        EXPECT_EQ(window->ShowGroup(0x40000000 | kLong), 2);  // a commentary link: no window
        shown = window->ShowGroup(kLong);
      },
      [&] {
        Write("footnote-window");
        before = Picture(ScreenRect(window->View()->GetWindow()));
        InjectMouseMove(next);
        InjectMouseButton(WM_LBUTTONDOWN, next);
      },
      [&] { Clock::Advance(100); },
      [&] {},
      [&] {
        moving = Picture(ScreenRect(window->View()->GetWindow()));
        EXPECT_NE(moving, before);
        // Released away from the button.
        const POINT away{next.x + 300, next.y + 80};
        InjectMouseMove(away);
        InjectMouseButton(WM_LBUTTONUP, away);
      },
      [&] { moving = Picture(ScreenRect(window->View()->GetWindow())); },
      [&] { Clock::Advance(200); },
      [&] {},
      [&] {
        EXPECT_EQ(Picture(ScreenRect(window->View()->GetWindow())), moving);
        Press(VK_ESCAPE);
      },
      [&] {},
  });
  EXPECT_EQ(shown, 0);
}

TEST_F(ReadingTest, TheTextWindowAtAHitGoesOnInTheBookView) {
  MakeMain(foundation::Language::Persian);
  const int book = 1;
  std::int32_t start = -1, width = -1, during = -1, after = -1;
  int answer = -1;
  std::string selection;
  std::unique_ptr<KxTextDlg> window;
  Run({
      [&] { Press('L'); },
      [&] {
        start = Provider().GetPageFirstParag(book, 0, 1) + 1;
        width = Provider().SetTextWidth(123);
        window = std::make_unique<KxTextDlg>(main->Bank(), main->PageHost(), Page()->GetSource(),
                                             start - Provider().GetBookFirstParag(book), book, Page()->GetViewItems(),
                                             Page()->GetPavParag(), "query");
        answer = window->DoModal();
        after = Provider().SetTextWidth(static_cast<std::int16_t>(width));
        if (answer == KxTextDlg::kGoToView) Page()->OnGotoParagraph(window->GetResult());
      },
      [&] {
        during = Provider().SetTextWidth(0);
        Provider().SetTextWidth(static_cast<std::int16_t>(during));
        EXPECT_EQ(Provider().GetBookFirstParag(book) + window->TextView()->GetCaretParagNo(), start);
        Write("text-window");
        const POINT mark = FindLink(window->TextView());
        ASSERT_GE(mark.x, 0) << "no footnote mark near the hit";
        InjectClick(mark);
      },
      [&] {
        EXPECT_EQ(window->Layout(), 1);
        EXPECT_GT(window->FootnoteView()->GetSource()->GetParagCount(), 0);
        Write("text-window-footnotes");
        window->TextView()->GetWindow()->SetFocus();
        for (int i = 0; i < 6; ++i) Press(VK_DOWN, false, false, true);
      },
      [&] {
        int has = 0;
        (void)window->GetExportKind(has);
        EXPECT_EQ(has, 1);
        selection = window->GetSelText(0).value_or("");
        for (int i = 0; i < 6; ++i) Press(VK_UP, false, false, true);
      },
      [&] {
        // Where the reader is now (the click on the mark moved the caret).
        start = Provider().GetBookFirstParag(book) + window->TextView()->GetCaretParagNo();
        window->SendMessage(WM_TAB_COMMAND, kButtonClick, ReadingDialog::kGoToView);
      },
      [&] {
        EXPECT_EQ(answer, KxTextDlg::kGoToView);
        EXPECT_EQ(Page()->CurrentBook(), book);
        EXPECT_EQ(CaretParag(), start);
        Write("journey-10-back-in-the-view");
      },
  });
  // The layout width was the text window's while it ran, and came back.
  EXPECT_NE(during, 123);
  EXPECT_GT(during, 0);
  EXPECT_EQ(after, 123);
  // Every paragraph of the selection ends as the book view's do.
  EXPECT_NE(selection.find(kParagEnd), std::string::npos);
  EXPECT_EQ(selection.rfind(kParagEnd), selection.size() - kParagEnd.size());
  std::size_t ends = 0;
  for (std::size_t at = selection.find(kParagEnd); at != std::string::npos; at = selection.find(kParagEnd, at + 1))
    ++ends;
  EXPECT_GE(ends, 2u);
}

// The text window and the full-screen reader stand at the height they were
// put at.
TEST_F(ReadingTest, TheTextWindowAndTheReaderKeepTheirHeightWhenMoved) {
  MakeMain(foundation::Language::Arabic);
  std::unique_ptr<KxTextDlg> window;
  Run({
      [&] { Press('L'); },
      [&] {
        window = std::make_unique<KxTextDlg>(main->Bank(), main->PageHost(), Page()->GetSource(), 0, 0,
                                             Page()->GetViewItems(), Page()->GetPavParag(), "");
        window->DoModal();
        // Then the reader, over the book view.
        Page()->ActiveView()->GetWindow()->SetFocus();
        Press(VK_F5, true);
      },
      [&] {
        ASSERT_TRUE(window->IsAlive());
        testing_support::ExpectHeldAtItsHeight(*window);
        window->EndDialog(0);
      },
      [&] {
        Window* focus = GetFocus();
        auto* reader = focus ? dynamic_cast<ReadingDialog*>(focus->GetTopLevelParent()) : nullptr;
        ASSERT_NE(reader, nullptr);
        ASSERT_EQ(dynamic_cast<KxTextDlg*>(reader), nullptr);
        testing_support::ExpectHeldAtItsHeight(*reader);
        Press(VK_ESCAPE);
      },
  });
}

}  // namespace
}  // namespace pages::test
