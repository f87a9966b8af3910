// The about boxes over the sample library: the box about the maker and
// about the program (files by mode and language, links through a recording
// opener, printing, the copy into the notes), and the about-the-program
// dialog (a preset book, the mapping files that turn rows into books,
// texts of any length for printing).
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sys/stat.h>
#include <thread>

#include "controls/controlwindows.h"
#include "data/kxtavlinfo.h"
#include "edit/editwindows.h"
#include "edit/kxedit.h"
#include "edit/kxsuperedit.h"
#include "foundation/textcut.h"
#include "foundation/datafilename.h"
#include "foundation/kxstrparag.h"
#include "platform/openlink.h"
#include "shell/kxabmlst.h"
#include "shell/kxabrlst.h"
#include "shell/kxaboatprog.h"
#include "shell/kxaboutzendar.h"
#include "shell/makerlinks.h"
#include "shellfixture.h"
#include "support/heldheight.h"
#include "support/drawnglyphs.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtabstatic.h"
#include "toolkit/textout.h"
#include "view/kxtabview.h"

namespace shell::test {
namespace {

using namespace platform;
using testing_support::ScratchFolder;

// The about window that has the focus, if one of the given kind.
template <class Box>
Box* AboutWindow() {
  Window* focus = GetFocus();
  return focus ? dynamic_cast<Box*>(focus->GetTopLevelParent()) : nullptr;
}

void Click(KxTabButton* button) {
  const RECT r = button->GetWindow()->GetWindowRect();
  const POINT p{(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  InjectMouseMove(p);
  PumpUntilIdle();
  InjectMouseButton(WM_LBUTTONDOWN, p);
  PumpUntilIdle();
  InjectMouseButton(WM_LBUTTONUP, p);
  PumpUntilIdle();
}

class AboutTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    const std::string recorder =
        scratch.Write("recorder", "#!/bin/sh\nprintf '%s\\n' \"$1\" >> \"" + (scratch / "links") + "\"\n");
    ::chmod(recorder.c_str(), 0755);
    SetLinkOpener(recorder);
  }
  void TearDown() override {
    SetLinkOpener("xdg-open");
    ShellTest::TearDown();
  }
  // The links the opener was given, once `count` of them arrived, in
  // sorted order (each opener runs on its own and may finish first).
  std::vector<std::string> Links(std::size_t count) {
    std::vector<std::string> lines;
    for (int i = 0; i < 500; ++i) {
      lines.clear();
      std::istringstream in(ScratchFolder::Read(scratch / "links"));
      for (std::string line; std::getline(in, line);) lines.push_back(line);
      if (lines.size() >= count) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
  }
  static std::string DataFile(int number) {
    return std::string(TAVELON_LIBRARY_DIR) + "/DATA/" + foundation::DataFileLeaf(number);
  }
  ScratchFolder scratch;
};

TEST_F(AboutTest, TheMakerBoxShowsPrintsAndLinksInEveryLanguage) {
  const struct {
    foundation::Language language;
    int mode, skin, text, print, kind;
  } cases[] = {
      {foundation::Language::English, KxAboutZendar::kMaker, 171, 221, 225, kExportAboutMaker},
      {foundation::Language::Arabic, KxAboutZendar::kProgram, 215, 222, 226, kExportAboutMakerOther},
      {foundation::Language::Persian, KxAboutZendar::kMaker, 52, 53, 132, kExportAboutMaker},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(foundation::LanguageCode(c.language));
    EXPECT_EQ(KxAboutZendar::SkinFile(c.mode, c.language), c.skin);
    EXPECT_EQ(KxAboutZendar::TextFile(c.mode, c.language), c.text);
    EXPECT_EQ(KxAboutZendar::PrintFile(c.mode, c.language), c.print);
  }
  MakeMain(foundation::Language::Arabic);
  std::unique_ptr<KxAboutZendar> box;
  Run({[&] {
    box = std::make_unique<KxAboutZendar>(main->Bank(), main.get(), KxAboutZendar::kProgram);
    ASSERT_TRUE(box->Skin()->IsLoaded());
    int selected = -1;
    EXPECT_EQ(box->GetExportKind(selected), kExportAboutMakerOther);
    EXPECT_EQ(selected, 0);
    // Printing gives the printing file whole.
    EXPECT_EQ(box->GetAllText(0), ScratchFolder::Read(DataFile(226)));
    EXPECT_NE(box->GetAllText(0)->find("\\p}"), std::string::npos);
    EXPECT_GT(box->View()->GetSource()->GetParagCount(), 2);
    // Both buttons open the library's page of the interface language, and a
    // link of the text with id 100000 the maker's home page.
    box->OpenLink(KxAboutZendar::kLeftLink);
    box->OpenLink(KxAboutZendar::kRightLink);
    box->FollowLink(KxAboutZendar::kHomeLink);
  }});
  const std::string site = MakerHomePage();
  EXPECT_EQ(site.rfind("https://", 0), 0u);
  EXPECT_EQ(Links(3), (std::vector<std::string>{site, site + "arabic/products.htm", site + "arabic/products.htm"}));
}

TEST_F(AboutTest, KeyCOpensTheMakerBoxWhoseButtonsOpenTheSiteAndALetter) {
  MakeMain(foundation::Language::English);
  Run({
      [&] { Press('C'); },
      [&] {
        KxAboutZendar* box = AboutWindow<KxAboutZendar>();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->Mode(), KxAboutZendar::kMaker);
        EXPECT_TRUE(box->View()->HasFocus());
        int selected = -1;
        EXPECT_EQ(box->GetExportKind(selected), kExportAboutMaker);
        EXPECT_EQ(box->GetAllText(0), ScratchFolder::Read(DataFile(225)));
        Click(box->LinkButton(false));
        Click(box->LinkButton(true));
        // A link to another paragraph goes there.
        box->FollowLink(3);
        EXPECT_EQ(box->View()->FirstParag(), 3);
        Press(VK_F4, false, true);
      },
      [&] {
        KxAboutZendar* box = AboutWindow<KxAboutZendar>();
        ASSERT_NE(box, nullptr) << "Alt+F4 is swallowed";
        box->View()->SetFocus(true);
        Press(VK_RETURN);
      },
      [&] {
        ASSERT_NE(AboutWindow<KxAboutZendar>(), nullptr) << "Enter does nothing";
        Press(VK_ESCAPE);
      },
      [&] { EXPECT_EQ(AboutWindow<KxAboutZendar>(), nullptr); },
  });
  EXPECT_EQ(Links(2), (std::vector<std::string>{MakerHomePage(), "mailto:" + MakerMail()}));
}

// The box's own copy into the notes stops where the notes are full and
// says so, as every other copy does.
TEST_F(AboutTest, TheNotesButtonTellsWhenTheNotesCannotTakeTheSelection) {
  MakeMain(foundation::Language::English);
  bool told = false;
  Run({
      [&] {
        ASSERT_NE(notes_, nullptr);
        notes_->capacity = 40;
        Press('C');
      },
      [&] {
        KxAboutZendar* box = AboutWindow<KxAboutZendar>();
        ASSERT_NE(box, nullptr);
        Press(VK_END, true, false, true);  // select to the end of the text
      },
      [&] {
        KxAboutZendar* box = AboutWindow<KxAboutZendar>();
        ASSERT_NE(box, nullptr);
        ASSERT_TRUE(box->View()->HasSelection());
        box->CopyToNotes();  // the message box's loop runs the next step
      },
      [&] {
        told = OpenBox() != nullptr;
        Press(VK_ESCAPE);
      },
      [&] { Press(VK_ESCAPE); },
  });
  EXPECT_TRUE(told);
  EXPECT_LE(notes_->text.size(), 40u);
}

// Both about boxes stand at the height they were put at, in both modes.
TEST_F(AboutTest, TheAboutBoxesKeepTheirHeightWhenMoved) {
  MakeMain(foundation::Language::Persian);
  std::unique_ptr<KxAboutZendar> maker, program;
  std::unique_ptr<KxAboatProg> about;
  Run({
      [&] {
        maker = std::make_unique<KxAboutZendar>(main->Bank(), main.get(), KxAboutZendar::kMaker);
        maker->Run();
        program = std::make_unique<KxAboutZendar>(main->Bank(), main.get(), KxAboutZendar::kProgram);
        program->Run();
        about = std::make_unique<KxAboatProg>(main->Bank(), main.get());
        about->Run();
      },
      [&] {
        ASSERT_TRUE(maker->IsAlive());
        testing_support::ExpectHeldAtItsHeight(*maker);
        maker->EndDialog(0);
      },
      [&] {
        ASSERT_TRUE(program->IsAlive());
        testing_support::ExpectHeldAtItsHeight(*program);
        program->EndDialog(0);
      },
      [&] {
        ASSERT_TRUE(about->IsAlive());
        testing_support::ExpectHeldAtItsHeight(*about);
        about->EndDialog(0);
      },
  });
}

// The edit over the writers' list shows the chosen writer's name from its
// start, its end cut with the continuation mark: scrolled to its caret it
// showed «حسن علی بن احمد دهستانی» for «ابوالحسن علی بن احمد دهستانی», and in
// English «سن علي» cut inside a letter group, another person's name.
TEST_F(AboutTest, TheWritersNameShowsFromItsStartCutAtItsEnd) {
  // The lists and edits as the program has them.
  controls::RegisterControlWindows();
  edit::RegisterEditWindows();
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string&) {
    Run({[] { Press('A'); },
         [&] {
           auto* about = AboutWindow<KxAboatProg>();
           ASSERT_NE(about, nullptr);
           ASSERT_EQ(about->CurrentPane(), KxAboatProg::kAuthors);
           ASSERT_EQ(about->MainListBox(KxAboatProg::kAuthors)->GetCurRow(), 0);
           auto* edit = dynamic_cast<KxEdit*>(about->SearchEdit(KxAboatProg::kAuthors)->GetWindow());
           ASSERT_NE(edit, nullptr);
           KxSuperEdit* engine = edit->Inner();
           ASSERT_NE(GetFocus(), engine);
           // Kept in screen order: the name's reading start is at the right.
           const std::string stored = engine->StoredText();
           const KxFontRecord& font = engine->Font();
           const foundation::Language language = engine->FontLanguage();
           Screen::Get().Composite();
           const RECT r = engine->GetWindowRect();
           ASSERT_GT(toolkit::TextWidth(stored, font, language), r.right - r.left) << "the name does not fit";
           const std::string first = stored.substr(stored.rfind(' ') + 1);
           const std::optional<int> start = testing_support::FindDrawn(first, font, language, r, std::nullopt);
           ASSERT_TRUE(start.has_value()) << "the name's first word is not drawn whole";
           EXPECT_EQ(*start + toolkit::TextWidth(first, font, language), r.right - 1) << "nor at the box's right";
           const std::optional<int> mark =
               testing_support::FindDrawn(foundation::ContinuationMark(language), font, language, r, std::nullopt);
           ASSERT_TRUE(mark.has_value()) << "no continuation mark";
           EXPECT_LT(*mark, *start);
           Press(VK_ESCAPE);
         }});
  });
}

TEST_F(AboutTest, APresetBookOpensTheBooksPaneOnItsRow) {
  MakeMain(foundation::Language::Persian);
  std::unique_ptr<KxAboatProg> about;
  int answer = -1;
  Run({
      [&] {
        about = std::make_unique<KxAboatProg>(main->Bank(), main.get());
        about->SetSelBook(5);
        answer = about->Run();
      },
      [&] {
        EXPECT_EQ(about->CurrentPane(), KxAboatProg::kBooks);
        EXPECT_EQ(about->PaneTab()->GetCurPage(), KxAboatProg::kBooks);
        KxTabListBox* books = about->MainListBox(KxAboatProg::kBooks);
        EXPECT_EQ(books->GetCurRow(), 4);
        KxAboutMainList list(DataFile(49));
        const std::string name(list.GetText(4));
        EXPECT_FALSE(name.empty());
        EXPECT_EQ(std::string(about->Title(KxAboatProg::kBooks)->Text()), name);

        // Its text is shown, and its related books are listed.
        EXPECT_EQ(about->View(KxAboatProg::kBooks)->GetSource()->GetParagCount(), list.GetTextCount());
        EXPECT_EQ(about->RelatedList(KxAboatProg::kBooks)->GetCount(), list.GetRelatCount());
        about->GoToBook();
      },
  });
  EXPECT_EQ(answer, KxAboatProg::kGoToView);
  // The book of row 4 in the books list's mapping file.
  EXPECT_EQ(about->GetSelBook(), static_cast<unsigned char>(ScratchFolder::Read(DataFile(123)).at(4)));
}

TEST_F(AboutTest, GoingToABookNeedsRowsAndBytesThatNameOne) {
  // Rows: bytes 1..3 name the first related entry of rows 0..2 (1-based);
  // books: the book of each related entry.
  scratch.Write("first", std::string("\x01\x00\x03", 3));
  scratch.Write("books", std::string("\x05\x07\x4B\x00\x4C", 5));
  const std::string first = scratch / "first", books = scratch / "books", none = scratch / "none";

  const struct {
    std::string rowFile, firstFile;
    int row, related, count;
    std::optional<int> book;
  } cases[] = {
      {books, first, 0, 0, 2, 5},
      {books, first, 0, 1, 2, 7},
      {books, first, 2, 0, 1, 75},
      {books, first, 1, 0, 1, std::nullopt},   // a first of 0 would read offset -1
      {books, first, 0, 2, 2, std::nullopt},   // a related row left from an earlier entry
      {books, first, 0, -1, 0, std::nullopt},  // an entry without related rows
      {books, first, 2, 1, 2, std::nullopt},   // a byte 0 names no book
      {books, first, 3, 0, 1, std::nullopt},   // a row past the mapping file
      {books, first, -1, 0, 1, std::nullopt},  // no row chosen
      {books, none, 0, 0, 1, std::nullopt},    // a mapping file that cannot be read
      {none, first, 0, 0, 1, std::nullopt},
      {books, "", 2, 0, 0, 75},
      {books, "", 4, 0, 0, std::nullopt},  // 76 is no book
  };
  for (const auto& c : cases)
    EXPECT_EQ(KxAboatProg::BookOfRow(c.rowFile, c.firstFile, c.row, c.related, c.count), c.book)
        << c.row << " " << c.related << " " << c.count;
}

TEST_F(AboutTest, AnAuthorWithoutBooksKeepsTheDialogOpenOnGoToView) {
  MakeMain(foundation::Language::English);
  std::unique_ptr<KxAboatProg> about;
  int answer = -1;
  Run({
      [&] {
        about = std::make_unique<KxAboatProg>(main->Bank(), main.get());
        answer = about->Run();
      },
      [&] {
        ASSERT_EQ(about->CurrentPane(), KxAboatProg::kAuthors);
        about->RelatedList(KxAboatProg::kAuthors)->SetRange(0, 0);
        about->RelatedListBox(KxAboatProg::kAuthors)->SetSource(about->RelatedList(KxAboatProg::kAuthors));
        about->GoToBook();
      },
      [&] {
        EXPECT_EQ(AboutWindow<KxAboatProg>(), about.get()) << "no book: the dialog stays";
        EXPECT_EQ(about->GetSelBook(), -1);
        Press(VK_ESCAPE);
      },
  });
  EXPECT_NE(answer, KxAboatProg::kGoToView);
}

TEST_F(AboutTest, ParagraphsOfAnyLengthArePrintedWhole) {
  MakeMain(foundation::Language::English);
  KxStrParag source;
  source.AddParag(std::string(12000, 'a'));
  source.AddParag("b");
  const std::string text = KxAboatProg::PrintText(source);
  EXPECT_EQ(text.find("\\p}"), text.find('b') - 3);
  EXPECT_EQ(std::count(text.begin(), text.end(), 'a'), 12000);
}

}  // namespace
}  // namespace shell::test
