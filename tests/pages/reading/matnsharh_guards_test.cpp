// The text-and-commentary page against bad input and odd moments: profile
// values out of range, a key pad that reports no key, keys brought back
// enabled after a restart while the link slots are empty, a link with no
// records, books the library lacks in a bookmark dialog's answer.
#include <algorithm>
#include <fstream>

#include "controls/kxtabkeypad.h"
#include "data/kxbookparag.h"
#include "matnsharhfixture.h"
#include "pages/reading/readingdialogs.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/profile.h"
#include "skins/skinregistry.h"

namespace pages::test {
namespace {

using namespace platform;

// Opening the page is the last act of a step in these tests; they use Sharh() from the following
// step on.
void EnterPage() { Press('3', false, true); }
void FocusWindowOf(KxTabItem* item) {
  if (item && item->GetWindow()) item->GetWindow()->SetFocus();
}

// Answers the distinct key slots that the records reach from base text `base`, in ascending order.
// With 0 as its last argument SharhToBook turns a book into a slot, and a record whose book has no
// slot there (a negative answer) is left out. Records that map to 4, -1, 1 and 4 give {1, 4}.
std::vector<int> Slots(const std::vector<SharhLink>& records, int base) {
  std::vector<int> slots;
  for (const SharhLink& r : records) {
    const int slot = KxMatnSharh::SharhToBook(base, r.book, 0);
    if (slot >= 0 && std::find(slots.begin(), slots.end(), slot) == slots.end()) slots.push_back(slot);
  }
  // The order matters to callers: slots[0] is the lowest slot, which the restart test expects to
  // find shown.
  std::sort(slots.begin(), slots.end());
  return slots;
}

// Each row puts at least one value out of range and is run as a start of its own.
TEST_F(MatnSharhTest, ProfileValuesOutOfRangeReadAsTheirDefaults) {
  const struct {
    int state, prev, base, slot;
  } cases[] = {{3, 0, 0, -1}, {-1, 9, 5, 0}, {1, 0, -2, 0}, {0, 0, 3, 1}, {2, 0, 0, 9}, {0, 0, 0, -2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.state << " " << c.base << " " << c.slot);
    // The values must be in the profile before MakeMain, so that the program finds them as it
    // starts.
    AppProfile().WriteInt("MatnSharh", "State", c.state);
    AppProfile().WriteInt("MatnSharh", "PrevStat", c.prev);
    AppProfile().WriteInt("MatnSharh", "CurentMatn", c.base);
    AppProfile().WriteInt("MatnSharh", "CurentSharh", c.slot);
    MakeMain(foundation::Language::English);
    Run({
        [&] { Press('L'); },
        [&] { EnterPage(); },
        [&] {
          const bool stateOk = c.state >= 0 && c.state <= 2;
          const bool baseOk = c.base >= 0 && c.base <= 4;
          const int base = baseOk ? c.base : 0;
          // The slot is judged against the base text actually used, after the fallback. In the row
          // {-1, 9, 5, 0} base 5 becomes 0, so slot 0 is measured by SlotCount(0). Slot -1 is in
          // range and means that no commentary is chosen.
          const bool slotOk = c.slot >= -1 && c.slot < KxMatnSharh::SlotCount(base);
          EXPECT_EQ(Sharh()->BaseIndex(), base);
          EXPECT_EQ(Sharh()->Slot(), slotOk ? c.slot : -1);
          if (!stateOk) {
            EXPECT_EQ(Sharh()->State(), 0);
          }
          // With 1 as its last argument SharhToBook goes the other way, from slot to book. Without
          // a chosen slot the source must hold book -1.
          EXPECT_EQ(Sharh()->CommentarySource()->GetBook(),
                    slotOk && c.slot >= 0 ? KxMatnSharh::SharhToBook(base, c.slot, 1) : -1);
        },
    });
    main.reset();
    // Deleted once the program is gone, so that nothing the closing program may store in this
    // section reaches the next row.
    AppProfile().DeleteSection("MSStatTab");
  }
}

TEST_F(MatnSharhTest, AKeyPadThatReportsNoKeyChoosesNothing) {
  MakeMain(foundation::Language::English);
  const std::int32_t n = FindLinkNumber([](const std::vector<SharhLink>& r) { return !Slots(r, 0).empty(); });
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] {
        // The handler takes a link number with kLinkBit set. Following the link chooses a
        // commentary, which gives the test a slot and a book that must stay unchanged.
        Sharh()->OnCommentaryLink(n | kLinkBit);
        const int slot = Sharh()->Slot(), book = Sharh()->CommentarySource()->GetBook();
        ASSERT_GE(slot, 0);
        // No key down, and none clicked: the pad reports key -1.
        KxTabKeyPad* pad = Sharh()->KeyPad(0);
        // Lifts the key of the shown commentary. The check after it proves the condition the test
        // depends on: the pad has no key to report when the two notifications arrive.
        pad->ReleaseKey(slot);
        ASSERT_LT(pad->GetFirstDownKey(true), 0);
        Sharh()->OnKeyPad(5, reinterpret_cast<LPARAM>(pad));
        Sharh()->OnKeyPad(2, reinterpret_cast<LPARAM>(pad));
        EXPECT_EQ(Sharh()->Slot(), slot);
        EXPECT_EQ(Sharh()->CommentarySource()->GetBook(), book);
      },
  });
}

TEST_F(MatnSharhTest, AfterARestartAnEnabledKeyShowsItsCommentaryWhereTheBookViewLeftIt) {
  MakeMain(foundation::Language::English);
  // Two slots are needed: one that the link shows at once, and another whose key stays enabled for
  // the click after the restart.
  const std::int32_t n = FindLinkNumber([](const std::vector<SharhLink>& r) { return Slots(r, 0).size() >= 2; });
  ASSERT_GE(n, 0);
  const std::vector<int> slots = Slots(Links(n), 0);
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] { Sharh()->OnCommentaryLink(n | kLinkBit); },
  });
  // The restart happens within this process: the first program is destroyed before the second is
  // made, and the enabled keys must come back without the link being followed again.
  main.reset();
  MakeMain(foundation::Language::English);
  const int other = slots[1], book = KxMatnSharh::SharhToBook(0, slots[1], 1);
  Run({
      [&] { Press('L'); },
      [&] {
        // Where the book view reads that commentary.
        Page()->GetViewItems()[book]->GoTo(5, 0, true);
        EnterPage();
      },
      [&] {
        EXPECT_EQ(Sharh()->Slot(), slots[0]);
        // The key is enabled although its slot holds no link record, so the click has no link
        // target to go to and must still show the commentary.
        EXPECT_TRUE(Sharh()->LinkSlot(other).IsEmpty());
        KxTabKeyPad* pad = Sharh()->KeyPad(0);
        ASSERT_TRUE(pad->PadKeys().enabled.IsSet(static_cast<std::uint32_t>(other)));
        // The key's place is looked up by its slot, so slot 4 is "MS9Book.key4".
        const skins::Place* place =
            skins::FindTable("text_commentary")->FindPlace("MS9Book.key" + std::to_string(other));
        const RECT r = pad->GetWindow()->GetWindowRect();
        // The click goes to the middle of the key's width, counted from the pad's left edge: a
        // place from 40 to 60 is clicked at left + 50. The height is a fixed 20 below the pad's
        // top.
        InjectClick({r.left + (place->rect.left + place->rect.right) / 2, r.top + 20});
      },
      [&] {
        EXPECT_EQ(Sharh()->Slot(), other);
        EXPECT_EQ(Sharh()->CommentarySource()->GetBook(), book);
        EXPECT_GT(Ink(ScreenRect(Sharh()->CommentaryView()->GetWindow())), 1000);
      },
  });
}

TEST_F(MatnSharhTest, ALinkWithNoRecordsDisablesEveryKeyAndLeavesThePane) {
  // The sample library with one link number's count cut to 0.
  MakeMain(foundation::Language::English);
  const std::int32_t shown = FindLinkNumber([](const std::vector<SharhLink>& r) { return !Slots(r, 0).empty(); });
  std::int32_t empty = -1;
  // Picks a second link that does have slots in the full library, so that its keys can be disabled
  // later on account of the cut count alone.
  for (std::int32_t n = 0; n < LinkCount() && empty < 0; ++n)
    if (n != shown && !Slots(Links(n), 0).empty()) empty = n;
  ASSERT_GE(empty, 0);
  main.reset();
  std::string bytes;
  {
    File file;
    ASSERT_TRUE(file.Open(std::string(TAVELON_LIBRARY_DIR) + "/DATA/Tvl00116.cdf", FileAccess::Read,
                          FileShare::DenyNone, FileCreation::OpenExisting));
    bytes.resize(static_cast<std::size_t>(file.Length()));
    file.Read(bytes.data(), bytes.size());
  }
  // Each link number takes five bytes here and the last of them is the count: for link 7 that is
  // byte 7 * 5 + 4 = 39.
  bytes[static_cast<std::size_t>(empty) * 5 + 4] = 0;
  const std::filesystem::path data = std::filesystem::path(folder.Path()) / "library" / "DATA";
  std::filesystem::create_directories(data);
  // The other files are linked, not copied. The changed file must be left out: writing to it
  // through a link would alter the library itself.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(TAVELON_LIBRARY_DIR) + "/DATA"))
    if (entry.path().filename() != "Tvl00116.cdf")
      std::filesystem::create_symlink(entry.path(), data / entry.path().filename());
  // The stream is a temporary, closed at the end of this statement, so the file is complete before
  // the program below opens it.
  std::ofstream(data / "Tvl00116.cdf", std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Built directly because the program must be given the altered library; the option names the
  // folder that holds DATA.
  main =
      std::make_unique<KxTavelDlg>(KxTavelDlg::Options{(data.parent_path()).string(), foundation::Language::English});
  ASSERT_EQ(main->StartError(), "");
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] {
        Sharh()->OnCommentaryLink(shown | kLinkBit);
        const int slot = Sharh()->Slot(), book = Sharh()->CommentarySource()->GetBook();
        const std::int32_t caret = Sharh()->CommentaryView()->GetCaretParagNo();
        ASSERT_GE(slot, 0);
        // A link without records still counts as handled. Its keys go out, while slot, book and
        // caret stay as the earlier link left them.
        EXPECT_TRUE(Sharh()->OnCommentaryLink(empty | kLinkBit));
        EXPECT_TRUE(EnabledKeys(Sharh()->KeyPad(0), 9).empty());
        EXPECT_EQ(Sharh()->Slot(), slot);
        EXPECT_EQ(Sharh()->CommentarySource()->GetBook(), book);
        EXPECT_EQ(Sharh()->CommentaryView()->GetCaretParagNo(), caret);
      },
  });
}

// The sample library's own link with no records (book 46's third volume
// opens with it), clicked.
TEST_F(MatnSharhTest, AClickOnTheSamplesLinkWithNoRecordsDisablesEveryKey) {
  MakeMain(foundation::Language::English);
  const std::int32_t shown = FindLinkNumber([](const std::vector<SharhLink>& r) { return !Slots(r, 0).empty(); });
  // Kept outside the steps because one step fills them and the next compares with them.
  POINT mark{-1, -1};
  int slot = -1, book = -1;
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] {
        Sharh()->OnCommentaryLink(shown | kLinkBit);
        slot = Sharh()->Slot();
        book = Sharh()->CommentarySource()->GetBook();
        ASSERT_GE(slot, 0);
        // Volumes count from 0, so 2 is the third. GoTo takes a paragraph within the book, hence
        // the subtraction: 1500 in a book that starts at 1200 is paragraph 300.
        const std::int32_t third = Provider().GetPageFirstParag(46, 2, 0);
        Sharh()->BaseView()->GoTo(third - Provider().GetBookFirstParag(46), 0, true);
      },
      [&] {
        std::int32_t sense = 0;
        mark = FindCommentaryMark(Sharh()->BaseView(), &sense);
        ASSERT_GE(mark.x, 0);
        // Makes sure, before the click, that the mark found is a link with no records; the bit is
        // taken off because Links wants the bare number.
        EXPECT_TRUE(Links(sense & ~kLinkBit).empty());
        InjectClick(mark);
      },
      [&] {
        EXPECT_TRUE(EnabledKeys(Sharh()->KeyPad(0), 9).empty());
        EXPECT_EQ(Sharh()->Slot(), slot);
        EXPECT_EQ(Sharh()->CommentarySource()->GetBook(), book);
        EXPECT_GT(Ink(ScreenRect(Sharh()->CommentaryView()->GetWindow())), 1000);
      },
  });
}

TEST_F(MatnSharhTest, BookmarkAnswersNamingBooksTheLibraryLacksMoveNothing) {
  MakeMain(foundation::Language::English);
  ReadingDialogs& dialogs = ReadingDialogs::Get();
  const ReadingDialogs saved = dialogs;
  int boxes = 0;
  dialogs.bookmark = [](int, std::int32_t, int, int, bool) { return kBookmarkGoTo; };
  dialogs.chosenBookmark = [] { return KxBookMarkDelete{1, 200}; };
  dialogs.deletedBookmarks = [] { return std::vector<KxBookMarkDelete>{{1, 300}, {2, -4}}; };
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] {
        // The key press goes to the focused window, so the base text needs the focus first.
        FocusWindowOf(Sharh()->BaseView());
        const std::int32_t caret = Sharh()->BaseView()->GetCaretParagNo();
        Press('T', true);  // a bookmark at the caret, then the dialog's answer
        EXPECT_EQ(Sharh()->BaseView()->GetCaretParagNo(), caret);
        if (OpenBox()) ++boxes;
      },
  });
  dialogs = saved;
  EXPECT_EQ(boxes, 0);
}

TEST_F(MatnSharhTest, ARebuildStartsOverAtTheFirstBaseTextWithNoCommentary) {
  MakeMain(foundation::Language::English);
  const std::int32_t n = FindLinkNumber([](const std::vector<SharhLink>& r) { return !Slots(r, 1).empty(); });
  Run({
      [&] { Press('L'); },
      [&] { EnterPage(); },
      [&] {
        // The base text is changed before the link is followed, because the link was chosen for
        // having slots under base 1.
        Sharh()->ChangeMatn(1);
        Sharh()->OnCommentaryLink(n | kLinkBit);
        ASSERT_GE(Sharh()->Slot(), 0);
        Press(VK_ESCAPE);
      },
      [&] {
        // As a change of language or skin does it, with the pages closed.
        main->PageHost()->Rebuild(true);
        Press('L');
      },
      [&] { EnterPage(); },
      [&] {
        ASSERT_NE(Sharh(), nullptr);
        EXPECT_EQ(Sharh()->BaseIndex(), 0);
        EXPECT_EQ(Sharh()->Slot(), -1);
        EXPECT_LT(Sharh()->CommentarySource()->GetBook(), 0);
        EXPECT_TRUE(EnabledKeys(Sharh()->KeyPad(1), 6).empty());
        EXPECT_GT(Ink(ScreenRect(Sharh()->BaseView()->GetWindow())), 1000);
        // The new screen follows links as the first did.
        const std::int32_t m = FindLinkNumber([](const std::vector<SharhLink>& r) { return !Slots(r, 0).empty(); });
        // The link is looked up for base 0, the base text the rebuilt page starts with.
        EXPECT_TRUE(Sharh()->OnCommentaryLink(m | kLinkBit));
        EXPECT_GE(Sharh()->Slot(), 0);
      },
  });
}

}  // namespace
}  // namespace pages::test
