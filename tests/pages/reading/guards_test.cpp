// What the reading pages make of bad outside input and odd moments:
// profile values out of range, book numbers the library lacks, commentary
// link ids, a chooser left untouched, a jump in the title layout, a
// rebuild, and marks files that cannot be written.
#include <fstream>

#include "readingfixture.h"

#include "pages/reading/booktexts.h"
#include "pages/reading/kxbookseldlg.h"
#include "pages/reading/readingdialogs.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/profile.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtoolkitmessages.h"

namespace pages::test {
namespace {

using namespace platform;

struct ProfileCase {
  int book, show, pane, group;
};

TEST_F(ReadingTest, ProfileValuesOutOfRangeGiveTheDefaults) {
  for (const ProfileCase& c :
       {ProfileCase{75, 3, 2, 0x40000010}, ProfileCase{-1, -1, -1, -7}, ProfileCase{100000, 1 << 20, 9, 0x7FFFFFFF}}) {
    SCOPED_TRACE(c.book);
    Profile& profile = AppProfile();
    profile.WriteInt("View Page", "Curent Book", c.book);
    profile.WriteInt("View Page", "Show State", c.show);
    profile.WriteInt("View Page", "Pavaraghi State", c.pane);
    profile.WriteInt("View Page", "Last Pavaraghi ID", c.group);
    MakeMain(foundation::Language::English);
    Run({
        [&] { Press('L'); },
        [&] {
          ASSERT_NE(Page(), nullptr);
          EXPECT_EQ(Page()->CurrentBook(), 0);
          EXPECT_EQ(Page()->ShowState(), KxTavelView::kMin);
          EXPECT_EQ(Page()->FootnoteState(), 0);
          EXPECT_EQ(Page()->LastFootnoteGroup(), -1);
          EXPECT_GT(Ink(ScreenRect(Page()->ActiveView()->GetWindow())), 2000);
        },
    });
    main.reset();
  }
}

TEST_F(ReadingTest, BookNumbersTheLibraryLacksAreRefused) {
  ReadingDialogs& dialogs = ReadingDialogs::Get();
  dialogs.bookmark = [](int, std::int32_t, int, int, bool) { return kBookmarkGoTo; };
  dialogs.chosenBookmark = [] { return KxBookMarkDelete{1, 80}; };
  dialogs.deletedBookmarks = [] { return std::vector<KxBookMarkDelete>{{1, -3}, {1, 200}, {1, 75}}; };
  MakeMain(foundation::Language::English);
  Run({
      [&] { Press('L'); },
      [&] { Page()->OnSelectBook(1, 5); },
      [&] {
        ASSERT_EQ(Page()->CurrentBook(), 5);
        Page()->OnSelectBook(1, 75);
        Page()->SelectBook(-1, 0);
        Page()->SelectBook(1000, 1);
        main->PageHost()->SendMessage(WM_SELECT_BOOK, 1, 0xFFFF);
        main->PageHost()->SendMessage(WM_SELECT_BOOK, 1, 0x7FFF);
        EXPECT_EQ(Page()->CurrentBook(), 5);
        Page()->ActiveView()->GetWindow()->SetFocus();
        // A bookmark dialog that answers with books the library lacks.
        Press('T', true);
      },
      [&] {
        EXPECT_EQ(Page()->CurrentBook(), 5);
        EXPECT_GT(Ink(ScreenRect(Page()->ActiveView()->GetWindow())), 2000);
      },
  });
  dialogs = {};
}

TEST_F(ReadingTest, TheChooserUntouchedAnswersTheBookShown) {
  MakeMain(foundation::Language::Persian);
  Run({
      [&] { Press('L'); },
      [&] { Page()->OnSelectBook(1, 12); },
      [&] { Press('B', true); },
      [&] { Press(VK_RETURN); },
      [&] {
        EXPECT_EQ(Page()->CurrentBook(), 12);
        Press('B', true);
      },
      // The writers page with no writer chosen answers nothing.
      [&] { Press('2', true); },
      [&] { Press(VK_ESCAPE); },
      [&] { EXPECT_EQ(Page()->CurrentBook(), 12); },
  });
}

TEST_F(ReadingTest, CommentaryLinksAreNoFootnoteGroups) {
  const struct {
    std::int32_t id;
    bool footnote;
  } cases[] = {{0, true},           {6, true},   {0x3FFFFFFF, true}, {0x40000000, false},
               {0x40000006, false}, {-1, false}, {0x7FFFFFFF, false}};
  for (const auto& c : cases) EXPECT_EQ(IsFootnoteGroup(c.id), c.footnote) << c.id;
}

TEST_F(ReadingTest, AJumpInTheTitleLayoutShowsInTheText) {
  MakeMain(foundation::Language::Persian);
  std::int32_t target = -1;
  Run({
      [&] { Press('L'); },
      [&] { Press('M', true); },
      [&] {
        ASSERT_EQ(Page()->ShowState(), KxTavelView::kTitle);
        target = Provider().GetPageFirstParag(9, 0, 1);
        ASSERT_GE(target, 0);
        Page()->OnGotoParagraph(target);
      },
      [&] {
        EXPECT_EQ(Page()->CurrentBook(), 9);
        Press('M', true);
      },
      [&] {
        EXPECT_EQ(Page()->ShowState(), KxTavelView::kMin);
        EXPECT_EQ(CaretParag(), target);
      },
  });
}

// A change of language or skin keeps the book being read at its place, in
// the same layout, with the footnote pane closed.
TEST_F(ReadingTest, ARebuildKeepsTheBookBeingReadInTheSameLayout) {
  MakeMain(foundation::Language::Persian);
  std::int32_t at = -1;
  Run({
      [&] { Press('L'); },
      [&] { Page()->OnSelectBook(1, 4); },
      [&] { Press(VK_F5); },
      [&] {
        ASSERT_EQ(Page()->ShowState(), KxTavelView::kMax);
        Page()->ActiveView()->GetWindow()->SetFocus();
        Press(VK_NEXT);
      },
      [&] {
        at = CaretParag();
        EXPECT_GT(at, Provider().GetBookFirstParag(4));
        Press(VK_ESCAPE);
      },
      [&] {
        // As a change of language or skin does it, with the pages closed.
        ASSERT_EQ(Page(), nullptr);
        main->PageHost()->Rebuild(true);
        Press('L');
      },
      [&] {
        ASSERT_NE(Page(), nullptr);
        ASSERT_NE(Page()->ActiveView(), nullptr);
        EXPECT_EQ(Page()->ShowState(), KxTavelView::kMax);
        EXPECT_EQ(Page()->CurrentBook(), 4);
        EXPECT_EQ(Page()->FootnoteState(), 0);
        EXPECT_EQ(CaretParag(), at);
        EXPECT_GT(Ink(ScreenRect(Page()->ActiveView()->GetWindow())), 2000);
        Write("rebuilt");
      },
  });
}

TEST_F(ReadingTest, MarksThatCannotBeWrittenAreSaidOnce) {
  MakeMain(foundation::Language::Persian);
  bool told = false;
  Run({
      [&] { Press('L'); },
      [&] {
        EXPECT_TRUE(Page()->SaveViewStates());
        // Book 2's file holds something else than its marks: it is written
        // again all the same.
        std::ofstream(KxTavelView::MarksFile(1)) << "stale";
        // A folder where book 1's marks file goes: it cannot be replaced.
        const std::string file = KxTavelView::MarksFile(0);
        std::filesystem::remove(file);
        std::filesystem::create_directories(file);
        std::ofstream(file + "/keep") << "x";
        EXPECT_FALSE(Page()->SaveViewStates());
      },
      [&] {
        told = OpenBox() != nullptr;
        Press(VK_RETURN);
      },
      [&] {
        EXPECT_EQ(OpenBox(), nullptr);
        EXPECT_FALSE(Page()->SaveViewStates());
      },
      [&] { EXPECT_EQ(OpenBox(), nullptr); },
  });
  EXPECT_TRUE(told);
  // The other books' files were written all the same.
  ASSERT_TRUE(std::filesystem::is_regular_file(research() + "/ViwFlg2.txt"));
  std::ifstream written(research() + "/ViwFlg2.txt");
  EXPECT_NE(std::string(std::istreambuf_iterator<char>(written), {}), "stale");
}

}  // namespace
}  // namespace pages::test
