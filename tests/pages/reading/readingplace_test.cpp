// The reading place outlives a kill: once the reader's actions settle, the
// book, its line, the layout, the footnote pane, the text and commentary
// shown and the page host's page are in the profile, so a run that never
// ended reopens where it was. A kill is the profile taken at a moment and
// the run started again on it, never the run's own end. What the profile
// names is outside input: whatever it says, the start shows a book of the
// library, at a line it has, and the contents tree on that book.
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "controls/kxtabkeypad.h"
#include "controls/kxtabtree.h"
#include "controls/kxtree.h"
#include "data/kxbookparag.h"
#include "foundation/contentsrecords.h"
#include "matnsharhfixture.h"
#include "pages/reading/kxpavparag.h"
#include "pages/reading/readingdialog.h"
#include "platform/clock.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/profile.h"
#include "shell/kxbasedlg.h"
#include "support/freshprofile.h"
#include "support/mounteddisk.h"

namespace pages::test {
namespace {

using namespace platform;
using Steps = std::vector<std::function<void()>>;

void FocusOn(KxTabItem* item) {
  if (item && item->GetWindow()) item->GetWindow()->SetFocus();
}

ReadingDialog* OpenReader() {
  Window* focus = GetFocus();
  return focus ? dynamic_cast<ReadingDialog*>(focus->GetTopLevelParent()) : nullptr;
}

// The paragraph and line a view shows first.
std::pair<std::int32_t, std::int32_t> FirstShown(KxTabView* view) {
  KxView* window = view ? view->View() : nullptr;
  return window ? window->FirstShown() : std::pair<std::int32_t, std::int32_t>{-1, -1};
}

class ReadingPlaceTest : public MatnSharhTest {
 protected:
  // The reader rests: the page host's timer keeps the place.
  static void Settle() { Clock::Advance(KxBaseDlg::kKeepPlaceAfterMs + 1); }
  // The library opened on book `book` and its page turned.
  Steps TurnedIn(int book) {
    return {[] { Press('L'); },
            [this, book] {
              Page()->OnSelectBook(1, book);
              FocusOn(Page()->ActiveView());
              Press(VK_NEXT);
            }};
  }

  // A reader who never ran the program.
  void FirstRun() {
    SetAppProfile(std::make_unique<Profile>());
    AppProfile().WriteString("Setup", "ReSearchPath", research());
  }
  // Runs `before`, lets it settle and takes the profile as a kill would
  // leave it; the run then ends (writing what a kill would not) and the
  // program starts again on the profile taken, running `after`.
  void KilledAndStartedAgain(foundation::Language language, Steps before, Steps after) {
    MakeMain(language);
    std::string kept;
    before.push_back([] { Settle(); });
    before.push_back([&] { kept = AppProfile().Serialize(); });
    Run(before);
    main.reset();
    auto profile = std::make_unique<Profile>();
    profile->Parse(kept);
    SetAppProfile(std::move(profile));
    MakeMain(language);
    Run(after);
  }

  // The paragraph and line a view shows first; the book's own view keeps
  // them while the contents alone are shown.
  std::pair<std::int32_t, std::int32_t> Place(KxTabView* view, int book) const {
    if (view && view->View()) return FirstShown(view);
    const KxTabView* own = Page()->GetViewItems()[book];
    return {own->FirstParag(), own->FirstLine()};
  }
  // The book of the contents tree's current node; -1 without one.
  int TreeBook() const {
    KxTabTree* tree = Page() ? Page()->ActiveTree() : nullptr;
    const std::uint8_t* data = tree ? tree->GetCurItemData() : nullptr;
    return data ? foundation::ContentsEntryData::Unpack(data).book : -1;
  }
  KxTree* TreeShown() const {
    KxTabTree* tree = Page() ? Page()->ActiveTree() : nullptr;
    return tree ? dynamic_cast<KxTree*>(tree->GetWindow()) : nullptr;
  }
  // A single click on row `row` (from 1) of the tree shown.
  void ClickTreeRow(std::int32_t row) const {
    KxTree* tree = TreeShown();
    ASSERT_NE(tree, nullptr);
    InjectClick(probe::TreeRowPoint(*tree, row));
  }
  // The tree takes a single click on a row other than its current one:
  // that row becomes the current one.
  void ExpectTheTreeTakesAClick() {
    KxTree* tree = TreeShown();
    ASSERT_NE(tree, nullptr);
    const std::int32_t top = tree->TopRowCount() + 1;
    const std::int32_t row = tree->CurrentRow() == top ? top + 1 : top;
    ASSERT_NO_FATAL_FAILURE(ClickTreeRow(row));
    PumpUntilIdle();
    EXPECT_EQ(tree->CurrentRow(), row);
  }
};

// A book chosen with the keys and its page turned, in each layout, with
// the footnote pane open and in the full-screen reader from each: the next start
// shows that book at that line, in that layout, and the contents tree on
// it takes a click.
TEST_F(ReadingPlaceTest, TheBookAndLineBeingReadOutliveAKill) {
  struct Before {
    int book = -1, show = -1, pane = -1;
    std::int32_t group = -1;
    bool reader = false;
    std::pair<std::int32_t, std::int32_t> first{-1, -1};
  };
  const struct Case {
    const char* name;
    Steps then;  // after the book is chosen and its page turned
  } cases[] = {
      {"the text beside the contents", {}},
      {"the text alone", {[] { Press(VK_F5); }, [] { Press(VK_NEXT); }}},
      {"the footnote pane", {[this] {
         const POINT mark = FindLink(Page()->ActiveView());
         ASSERT_GE(mark.x, 0);
         InjectClick(mark);
       }}},
      {"the contents alone", {[] { Press('M', true); }}},
      {"the full-screen reader",
       {[] { Press(VK_F5, true); },
        [] {
          ASSERT_NE(OpenReader(), nullptr);
          Press(VK_NEXT);
        },
        [] { Press(VK_NEXT); }}},
      // The page's large view stays shown under the reader, where the
      // reader opened: the reader's place is the one kept.
      {"the full-screen reader over the text alone",
       {[] { Press(VK_F5); }, [] { Press(VK_F5, true); },
        [] {
          ASSERT_NE(OpenReader(), nullptr);
          Press(VK_NEXT);
        },
        [] { Press(VK_NEXT); }}},
      {"the full-screen reader over the footnote pane",
       {[this] {
          const POINT mark = FindLink(Page()->ActiveView());
          ASSERT_GE(mark.x, 0);
          InjectClick(mark);
        },
        [this] { FocusOn(Page()->ActiveView()); }, [] { Press(VK_F5, true); },
        [] {
          ASSERT_NE(OpenReader(), nullptr);
          Press(VK_NEXT);
        },
        [] { Press(VK_NEXT); }}},
  };
  for (const foundation::Language language : {foundation::Language::Persian, foundation::Language::English})
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(foundation::LanguageCode(language)) + ", " + c.name);
      FirstRun();
      Before before;
      Steps journey = {
          [] { Press('L'); },
          [] { Press('B', true); },
          [] { Press(VK_TAB); },
          [] { Press(VK_LEFT); },
          [] { Press(VK_RETURN); },
          [this] {
            ASSERT_GT(Page()->CurrentBook(), 0);
            FocusOn(Page()->ActiveView());
            Press(VK_NEXT);
          },
      };
      journey.insert(journey.end(), c.then.begin(), c.then.end());
      journey.push_back([&] {
        before.book = Page()->CurrentBook();
        before.show = Page()->ShowState();
        before.pane = Page()->FootnoteState();
        before.group = Page()->LastFootnoteGroup();
        ReadingDialog* reader = OpenReader();
        before.reader = reader != nullptr;
        before.first = Place(reader ? reader->TextView() : Page()->ActiveView(), before.book);
        EXPECT_GT(before.first.first + before.first.second, 0) << "the page was turned";
      });
      KilledAndStartedAgain(language, journey,
                            {
                                [] { Press('L'); },
                                [&] {
                                  EXPECT_EQ(Page()->CurrentBook(), before.book);
                                  EXPECT_EQ(Page()->ShowState(), before.show);
                                  EXPECT_EQ(Page()->FootnoteState(), before.pane);
                                  EXPECT_EQ(Page()->LastFootnoteGroup(), before.group);
                                  // The reader lays its lines out wider: its
                                  // paragraph comes back, as at its end.
                                  const auto first = Place(Page()->ActiveView(), before.book);
                                  EXPECT_EQ(first.first, before.first.first);
                                  if (!before.reader) {
                                    EXPECT_EQ(first.second, before.first.second);
                                  }
                                  if (before.show == KxTavelView::kMax) return;
                                  EXPECT_EQ(TreeBook(), before.book);
                                  ExpectTheTreeTakesAClick();
                                },
                            });
      main.reset();
    }
}

// The text and commentary page: the base text, the commentary and the
// line of each come back after a kill, on that page of the host.
TEST_F(ReadingPlaceTest, TheTextAndCommentaryShownOutliveAKill) {
  std::int32_t n = -1;
  int slot = -1, commentary = -1;
  std::pair<std::int32_t, std::int32_t> base{-1, -1}, explained{-1, -1};
  KilledAndStartedAgain(foundation::Language::Arabic,
                        {
                            [] { Press('L'); },
                            [] { Press('3', false, true); },
                            [&] {
                              n = FindLinkNumber([](const std::vector<SharhLink>& r) {
                                return !r.empty() && KxMatnSharh::SharhToBook(2, r[0].book, 0) >= 0;
                              });
                              ASSERT_GE(n, 0) << "a paragraph of base text 2 linked to a commentary";
                              Sharh()->ChangeMatn(2);
                              ASSERT_TRUE(Sharh()->OnCommentaryLink(n | kLinkBit));
                              FocusOn(Sharh()->CommentaryView());
                              Press(VK_NEXT);
                            },
                            [&] {
                              slot = Sharh()->Slot();
                              commentary = Sharh()->CommentarySource()->GetBook();
                              base = FirstShown(Sharh()->BaseView());
                              explained = FirstShown(Sharh()->CommentaryView());
                              ASSERT_GE(slot, 0);
                            },
                        },
                        {
                            [] { Press('L'); },
                            [&] {
                              EXPECT_EQ(CurrentPage(), KxBaseDlg::kCommentary);
                              ASSERT_NE(Sharh(), nullptr);
                              EXPECT_EQ(Sharh()->BaseIndex(), 2);
                              EXPECT_EQ(Sharh()->Slot(), slot);
                              EXPECT_EQ(Sharh()->CommentarySource()->GetBook(), commentary);
                              EXPECT_EQ(FirstShown(Sharh()->BaseView()), base);
                              EXPECT_EQ(FirstShown(Sharh()->CommentaryView()), explained);
                            },
                        });
}

// The place is written once the reader rests, not at every key: a run of
// page turns leaves the profile's file as it was until it settles, and
// then the file holds the line the turns reached.
TEST_F(ReadingPlaceTest, PageTurnsWriteTheProfileOnceTheySettle) {
  const std::string path = research() + "/../Tavelon.profile";
  {
    auto profile = std::make_unique<Profile>(path);
    profile->Parse(AppProfile().Serialize());
    profile->Save();
    SetAppProfile(std::move(profile));
  }
  auto inode = [&] {
    struct stat s {};
    return ::stat(path.c_str(), &s) == 0 ? s.st_ino : 0;
  };
  MakeMain(foundation::Language::Persian);
  ino_t before = 0;
  Steps turns = {
      [] { Press('L'); },
      [&] { Settle(); },
      [&] {
        FocusOn(Page()->ActiveView());
        ASSERT_EQ(AppProfile().LastSaveError(), "");
        before = inode();
        ASSERT_NE(before, 0u);
      },
  };
  for (int i = 0; i < 8; ++i)
    turns.push_back([&] {
      EXPECT_EQ(inode(), before) << "a page turn wrote the profile";
      Press(VK_NEXT);
    });
  turns.push_back([&] {
    EXPECT_EQ(inode(), before) << "a page turn wrote the profile";
    Settle();
  });
  turns.push_back([&] {
    // The place is written on the profile's own thread.
    ASSERT_EQ(AppProfile().LastSaveError(), "");
    EXPECT_NE(inode(), before) << "the place was not kept once the turns settled";
    Profile written(path, Profile::Access::ReadOnly);
    EXPECT_EQ(written.GetInt("VMinView1", "FirstParag", -1), FirstShown(Page()->ActiveView()).first);
    EXPECT_GT(written.GetInt("VMinView1", "FirstParag", -1), 0);
  });
  Run(turns);
}

// The place kept once the reader rests waits for no disk: with the profile
// on a disk that does not answer (frozen: every write there waits), the
// settle hands the place to the profile's own thread, and the next page
// turn comes at once. Once the disk answers, the file holds the place.
TEST_F(ReadingPlaceTest, ASettleOnADiskThatDoesNotAnswerHoldsNoPageTurn) {
  using namespace std::chrono_literals;
  const std::string disk = folder / "disk";
  std::filesystem::create_directories(disk);
  testing_support::MountedDisk mounted(disk, testing_support::MountedDisk::Kind::Ext4);
  if (!mounted.Ready()) GTEST_SKIP() << mounted.WhyNot();
  const std::string path = disk + "/Tavelon.profile";
  {
    auto profile = std::make_unique<Profile>(path);
    profile->Parse(AppProfile().Serialize());
    ASSERT_TRUE(profile->Save());
    SetAppProfile(std::move(profile));
  }
  constexpr int kBook = 3;
  const std::string section = "VMinView" + std::to_string(kBook + 1);
  auto kept = [&] { return Profile(path, Profile::Access::ReadOnly).GetInt(section, "FirstParag", -1); };
  MakeMain(foundation::Language::English);
  std::pair<std::int32_t, std::int32_t> settled{-1, -1};
  Steps script = TurnedIn(kBook);
  script.insert(script.end(), {
                                  [&] {
                                    settled = FirstShown(Page()->ActiveView());
                                    ASSERT_GT(settled.first, 0) << "the page was turned";
                                    // The disk thaws by itself after a while: a settle that waited for
                                    // it holds up the steps until then.
                                    ASSERT_TRUE(mounted.Freeze(5s)) << "the disk cannot be frozen";
                                    Settle();
                                  },
                                  [&] { Press(VK_NEXT); },
                                  [&] {
                                    EXPECT_NE(FirstShown(Page()->ActiveView()), settled) << "the page did not turn";
                                    EXPECT_NE(kept(), settled.first) << "the place was written on a frozen disk";
                                    EXPECT_TRUE(mounted.Thaw()) << "the settle or the page turn waited for the disk";
                                    ASSERT_EQ(AppProfile().LastSaveError(), "");
                                    EXPECT_EQ(kept(), settled.first);
                                  },
                              });
  Run(script);
}

// Once the reader rests the place reaches the disk by itself, while the
// interface's thread does nothing more (here it never comes back from a
// step), and a kill then loses nothing: the next start opens the book at
// the line it showed.
TEST_F(ReadingPlaceTest, ThePlaceSettledReachesTheDiskByItselfAndOutlivesAKill) {
  constexpr int kBook = 5;
  const std::string path = folder / "Tavelon.profile";
  const std::string section = "VMinView" + std::to_string(kBook + 1);
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  testing_support::OpenAppProfileAfresh();
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    ::close(ends[0]);
    SetAppProfile(std::make_unique<Profile>(path));
    AppProfile().WriteString("Setup", "ReSearchPath", research());
    MakeMain(foundation::Language::English);
    Steps script = TurnedIn(kBook);
    script.insert(script.end(), {
                                    [] { Press(VK_NEXT); },
                                    [] { Settle(); },
                                    [&] {
                                      const std::string line =
                                          std::to_string(FirstShown(Page()->ActiveView()).first) + "\n";
                                      if (::write(ends[1], line.data(), line.size()) < 0) ::_exit(3);
                                      for (;;) ::pause();
                                    },
                                });
    Run(script);
    ::_exit(0);
  }
  ::close(ends[1]);
  std::string heard;
  char buffer[64];
  for (ssize_t n; heard.find('\n') == std::string::npos && (n = ::read(ends[0], buffer, sizeof buffer)) > 0;)
    heard.append(buffer, static_cast<std::size_t>(n));
  ::close(ends[0]);
  const std::int32_t settled = heard.empty() ? -1 : std::stoi(heard);
  // Up to ten seconds for the disk, the child stuck meanwhile.
  bool written = false;
  for (int i = 0; i < 200 && settled > 0 && !written; ++i) {
    written = Profile(path, Profile::Access::ReadOnly).GetInt(section, "FirstParag", -1) == settled;
    if (!written) ::usleep(50000);
  }
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  ASSERT_GT(settled, 0) << "the child ended early";
  ASSERT_TRUE(written) << "the place was not written while the interface's thread did nothing";
  SetAppProfile(std::make_unique<Profile>(path));
  MakeMain(foundation::Language::English);
  Run({
      [] { Press('L'); },
      [&] {
        EXPECT_EQ(Page()->CurrentBook(), kBook);
        EXPECT_EQ(FirstShown(Page()->ActiveView()).first, settled);
      },
  });
}

// Profiles the program did not write as they stand (a run killed between
// writes, another version's, a hand's): the start shows a book of the
// library at a line it has, the contents tree on that book, and the tree
// takes a click.
TEST_F(ReadingPlaceTest, WhateverTheProfileSaysTheStartShowsABookAndTheTreeAgrees) {
  MakeMain(foundation::Language::Persian);
  const std::int32_t node41 = Provider().GetParagNumber(Provider().GetBookFirstParag(41)) + 1;
  main.reset();
  const struct Case {
    const char* name;
    std::vector<std::pair<const char*, std::pair<const char*, std::int32_t>>> values;  // section, key, value
    int book;                                                                          // the book shown
  } cases[] = {
      {"a book the library has not", {{"View Page", {"Curent Book", 99}}}, 0},
      {"a negative book", {{"View Page", {"Curent Book", -4}}}, 0},
      {"the tree on another book", {{"View Page", {"Curent Book", 4}}, {"VTitle", {"CurRec", node41}}}, 4},
      {"a node past the tree", {{"View Page", {"Curent Book", 4}}, {"VTitle", {"CurRec", 9999999}}}, 4},
      {"a negative node", {{"View Page", {"Curent Book", 4}}, {"VTitle", {"CurRec", -7}}}, 4},
      {"a line past the book",
       {{"View Page", {"Curent Book", 4}}, {"VMinView5", {"FirstParag", 9999999}}, {"VMinView5", {"FirstLine", 3}}},
       4},
      {"a negative line",
       {{"View Page", {"Curent Book", 4}}, {"VMinView5", {"FirstParag", -3}}, {"VMinView5", {"FirstLine", 99999}}},
       4},
      {"a layout past the layouts", {{"View Page", {"Curent Book", 4}}, {"ViewShowTab", {"CurPage", 9}}}, 4},
      {"a page past the host's", {{"View Page", {"Curent Book", 4}}, {"TabBas", {"CurPage", -2}}}, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    for (const auto& [section, value] : c.values) AppProfile().WriteInt(section, value.first, value.second);
    MakeMain(foundation::Language::Persian);
    Run({
        [] { Press('L'); },
        [&] {
          if (CurrentPage() != KxBaseDlg::kBookView) Press('1', false, true);
        },
        [&] {
          ASSERT_NE(Page(), nullptr);
          EXPECT_EQ(Page()->CurrentBook(), c.book);
          EXPECT_EQ(Page()->ShowState(), KxTavelView::kMin);
          const auto [first, last] = ShownRows(Page()->ActiveView());
          EXPECT_GE(first, 0);
          EXPECT_GE(last, first);
          EXPECT_EQ(TreeBook(), c.book);
          ExpectTheTreeTakesAClick();
        },
    });
    main.reset();
    FirstRun();
  }
}

// Each book keeps its own line: a place saved for a long book comes back
// when the start opens on a shorter one, whose paragraphs end before it.
TEST_F(ReadingPlaceTest, EveryBooksLineComesBackNotOnlyTheCurrentOnes) {
  MakeMain(foundation::Language::English);
  auto count = [](int book) { return Provider().GetBookParagEnd(book) - Provider().GetBookFirstParag(book); };
  int shortest = 0, longest = 0;
  for (int b = 1; b < KxTavelView::kBooks; ++b) {
    if (count(b) < count(shortest)) shortest = b;
    if (count(b) > count(longest)) longest = b;
  }
  ASSERT_LT(count(shortest) + 2, count(longest));
  const std::int32_t line = count(shortest) + (count(longest) - count(shortest)) / 2;
  main.reset();
  AppProfile().WriteInt("View Page", "Curent Book", shortest);
  AppProfile().WriteInt("VMinView" + std::to_string(longest + 1), "FirstParag", line);
  AppProfile().WriteInt("VMinView" + std::to_string(longest + 1), "FirstLine", 0);
  MakeMain(foundation::Language::English);
  Run({
      [] { Press('L'); },
      [&] {
        ASSERT_EQ(Page()->CurrentBook(), shortest);
        Page()->OnSelectBook(1, longest);
      },
      [&] { EXPECT_EQ(FirstShown(Page()->ActiveView()).first, line); },
  });
}

}  // namespace
}  // namespace pages::test
