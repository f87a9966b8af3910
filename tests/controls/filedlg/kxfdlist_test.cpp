// The file list: filling, the name filter, going to typed paths, the
// history and its events, and the changes it makes on disk (new folder,
// rename, delete to the trash), with its external scroll bar.
#include "controls/filedlg/kxfdlist.h"

#include <gtest/gtest.h>

#include <linux/magic.h>
#include <sys/statfs.h>
#include <unistd.h>

#include <algorithm>

#include "controls/controlsfixture.h"
#include "controls/filedlg/kxfdcombo.h"
#include "controls/filedlg/scratchtree.h"
#include "foundation/kxfarsi.h"
#include "platform/clock.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "toolkit/kximgscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;
using filedlgtest::ScratchTree;

namespace {

// Logs the list's events.
class Listener : public Window {
 public:
  // Event codes in the order they arrived; tests clear them to look at one action alone.
  std::vector<int> events;
  LRESULT WindowProc(UINT msg, WPARAM w, LPARAM l) override {
    if (msg == WM_FDLIST_NOTIFY) events.push_back(static_cast<int>(w));
    return Window::WindowProc(msg, w, l);
  }
};

// The fixture sets up the tree and the listener but no list, so that a test can first write files
// or create scroll bars and then call MakeList. The list's questions and refusals come back
// through callbacks that fill asked and refused, and answer decides whether a deletion goes on.
class FileListTest : public controlstest::ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    tree = std::make_unique<ScratchTree>();
    // The listener needs a real window to be sent messages; its size does not matter.
    ASSERT_TRUE(listener.Create("", "listener", WS_CHILD, {0, 0, 1, 1}, &host));
  }
  void TearDown() override {
    list.reset();
    tree.reset();
    ControlsTest::TearDown();
  }
  KxFDList& MakeList(KxSuperScrollBar* bar = nullptr, RECT rect = {10, 10, 410, 150}) {
    list = std::make_unique<KxFDList>(1, 0, bar, nullptr, KxColor{255, 255, 255}, KxColor{0, 0, 0});
    // The listener is added before Create because creation itself sends an event, which the
    // history test expects.
    list->AddInform(&listener);
    EXPECT_TRUE(list->Create(0, rect, &host, 113));
    KxFDListHost h;
    // The callbacks capture the fixture, so they read answer at the time of the question and a
    // test may change it between two deletions.
    h.confirmDelete = [this](const std::string& name) {
      asked.push_back(name);
      return answer;
    };
    h.refused = [this](const std::string& name) { refused.push_back(name); };
    list->SetHost(std::move(h));
    return *list;
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> out;
    for (int i = 0; i < list->ItemCount(); ++i) out.push_back(list->ItemName(i));
    return out;
  }
  // The folder must exist already: Write opens a stream and creates no folders.
  void Files(const std::string& folder, std::initializer_list<const char*> names) {
    for (const char* name : names) ScratchTree::Write(folder + "/" + name);
  }

  std::unique_ptr<ScratchTree> tree;
  Listener listener;
  std::unique_ptr<KxFDList> list;
  std::vector<std::string> asked, refused;
  bool answer = true;
};

}  // namespace

// The dot is an ordinary character here: "*.*" needs one and so misses README, while "*." takes
// only names without one. Patterns and names are all in capitals, so the table says nothing about
// case.
TEST(MatchPatternTest, TheTableOfPatterns) {
  struct Case {
    const char* pattern;
    const char* name;
    bool match;
  } cases[] = {
      {"*.TXT", "A.TXT", true},    {"*.TXT", "A.B.TXT", true},  // a star crosses dots
      {"*.TXT", "TXT", false},     {"*.", "README", true},      // no extension
      {"*.", "A.B", false},        {"A?C", "ABC", true},
      {"A?C", "AC", false},        {"A*", "ABC.TXT", true},  // a star crosses dots
      {"A*.TXT", "ABC.TXT", true}, {"*.*", "A.B", true},
      {"*.*", "README", false},    {"?*.TXT", "A.TXT", true},
  };
  for (const auto& c : cases)
    EXPECT_EQ(KxFDList::MatchPattern(c.pattern, c.name), c.match) << c.pattern << " ~ " << c.name;
}

TEST_F(FileListTest, AFilterListsFoldersAndTheFilesItNamesWhateverTheirDots) {
  Files(tree->home, {"notes.txt", "notes.2024.TXT", "readme", "report.doc"});
  auto& l = MakeList();
  ASSERT_EQ(l.SetFolder("C:\\home\\user", true), 1);
  // The home folder also holds .config and .local, which the tree creates; they are not listed.
  EXPECT_EQ(Names(),
            (std::vector<std::string>{"Documents", "sub", "notes.2024.TXT", "notes.txt", "readme", "report.doc"}))
      << "folders first, then files without regard to case";
  // With true the patterns are taken from between the parentheses, without the blanks around them,
  // and "*.txt" also takes the name ending in TXT.
  EXPECT_EQ(l.SetFilter("Text Files( *.txt )", true), 1);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Documents", "sub", "notes.2024.TXT", "notes.txt"}));
  // Two patterns parted by a semicolon: the two folders, two text files and report.doc make 5.
  l.SetFilter("  Documents( *.txt;*.doc )  ", true);
  EXPECT_EQ(l.ItemCount(), 5);
  l.SetFilter("No pattern here", true);
  EXPECT_EQ(l.ItemCount(), 6) << "a filter without parentheses lists everything";
  // MatchPattern would turn readme away for "*.*", so this filter is kept as no patterns at all.
  l.SetFilter("All Files( *.* )", true);
  EXPECT_TRUE(l.Patterns().empty());
  // With false the text is the pattern itself and needs no parentheses.
  l.SetFilter("*.", false);
  EXPECT_EQ(Names(), (std::vector<std::string>{"Documents", "sub", "readme"}));
}

TEST_F(FileListTest, SetFolderTakesPathsWithOrWithoutTheirLastBackslash) {
  auto& l = MakeList();
  EXPECT_EQ(l.SetFolder("C:\\a\\b", true), 1);
  EXPECT_EQ(l.GetFolderPath(), "C:\\a\\b\\");
  EXPECT_EQ(l.SetFolder("C:\\a\\b\\", true), 1);
  EXPECT_EQ(l.GetFolderPath(), "C:\\a\\b\\");
  EXPECT_EQ(Names(), std::vector<std::string>{"c"});
  // The result is 1 although the folder asked for was not reached, so a caller that must know has
  // to compare GetFolderPath.
  EXPECT_EQ(l.SetFolder("C:\\missing\\b", true), 1) << "lands in the first component's folder";
  EXPECT_EQ(l.GetFolderPath(), "C:\\");
  EXPECT_EQ(l.SetFolder("\\\\server\\share", true), 0);
  EXPECT_EQ(l.GetFolderPath(), "C:\\") << "unchanged";
  EXPECT_EQ(l.SetFolder("", true), 0);
}

TEST_F(FileListTest, TheHistoryTellsWhenItFillsAndEmpties) {
  auto& l = MakeList();
  EXPECT_EQ(listener.events, std::vector<int>{KxFDList::kHistoryEmpty}) << "at creation";
  listener.events.clear();
  // With no history the call returns 0 and sends nothing.
  EXPECT_EQ(l.GoBack(), 0);
  EXPECT_TRUE(listener.events.empty());
  ASSERT_EQ(l.SetFolder("C:\\a", true), 1);
  // The only item in C:\a is the folder b.
  l.Select(0);
  l.Activate();  // into b
  EXPECT_EQ(l.GetFolderPath(), "C:\\a\\b\\");
  // The first kBelowDesktop belongs to SetFolder, which adds no history. Activate sends the other
  // two, the history's event before the folder's.
  EXPECT_EQ(listener.events,
            (std::vector<int>{KxFDList::kBelowDesktop, KxFDList::kHistoryNotEmpty, KxFDList::kBelowDesktop}));
  listener.events.clear();
  EXPECT_EQ(l.GoBack(), 1);
  EXPECT_EQ(l.GetFolderPath(), "C:\\a\\");
  // Going back sends them the other way round: the folder first, then the emptied history.
  EXPECT_EQ(listener.events, (std::vector<int>{KxFDList::kBelowDesktop, KxFDList::kHistoryEmpty}));
}

TEST_F(FileListTest, UpClimbsToTheDesktopWhichListsOnlyItsOwnItems) {
  auto& l = MakeList();
  ASSERT_EQ(l.SetFolder("C:\\", true), 1);
  l.GoUp();
  // Computer and the desktop both lack a path, so an empty path does not tell which one is shown;
  // AtDesktop does.
  EXPECT_EQ(l.GetFolderPath(), "");
  EXPECT_FALSE(l.AtDesktop()) << "Computer";
  l.GoUp();
  EXPECT_TRUE(l.AtDesktop());
  EXPECT_EQ(listener.events.back(), KxFDList::kAtDesktop);
  EXPECT_EQ(l.ItemCount(), 3) << "Computer, the home folder, Documents";
  const std::size_t before = listener.events.size();
  l.GoUp();
  EXPECT_EQ(listener.events.size(), before) << "nothing above the desktop";
}

TEST_F(FileListTest, ActivatingAFileTellsItsPath) {
  Files(tree->c + "/a", {"letter.txt"});
  auto& l = MakeList();
  l.SetFolder("C:\\a", true);
  const int file = l.FindItem("letter.txt");
  ASSERT_GE(file, 0);
  l.Select(file);
  // Cleared after Select, so that only what Activate sends is compared.
  listener.events.clear();
  l.Activate();
  EXPECT_EQ(listener.events, std::vector<int>{KxFDList::kFileActivated});
  EXPECT_EQ(l.GetSelPath(), "C:\\a\\letter.txt");
}

TEST_F(FileListTest, NewFolderNamesFollowTheListedItems) {
  auto& l = MakeList();
  // Both folders are on disk before SetFolder lists them, so "New folder" and "New folder (1)" are
  // taken and the next free name is "New folder (2)".
  ASSERT_TRUE(std::filesystem::create_directory(tree->d + "/New folder"));
  ASSERT_TRUE(std::filesystem::create_directory(tree->d + "/New folder (1)"));
  l.SetFolder("D:\\", true);
  EXPECT_EQ(l.NewFolder(), 1);
  EXPECT_TRUE(ScratchTree::Exists(tree->d + "/New folder (2)"));
  EXPECT_EQ(l.ItemName(l.ItemCount() - 1), "New folder (2)");
  EXPECT_TRUE(l.IsEditingLabel());
  // NewFolder leaves the name open for editing; a null name ends that edit before the list moves
  // on.
  l.EndLabelEdit(nullptr);
  // A folder of that name that the list does not show yet makes the creation fail.
  l.SetFolder("C:\\a\\b\\c", true);
  ASSERT_TRUE(std::filesystem::create_directory(tree->c + "/a/b/c/New folder"));
  // The name is picked from the listed items, so "New folder" looks free, and the folder already
  // on disk stops it.
  EXPECT_EQ(l.NewFolder(), 0);
  l.SetFolder("C:\\", true);
  l.GoUp();
  EXPECT_EQ(l.NewFolder(), 0) << "Computer holds no folders of its own";
}

TEST_F(FileListTest, RenamingTakesGoodNamesAndRefusesTheRest) {
  Files(tree->d, {"one.txt", "two.txt"});
  auto& l = MakeList();
  l.SetFolder("D:\\", true);
  const int one = l.FindItem("one.txt");
  // The one good name comes last, since the cases before it need the item to be still called
  // one.txt. "two.txt" is refused because that file exists, the others for being blank, "..", or
  // holding a character that is not allowed.
  struct Case {
    std::string name;
    bool renamed;
  } cases[] = {{"two.txt", false}, {"", false},      {"  ", false}, {"..", false},    {"a/b", false},  {"a\\b", false},
               {"x:y", false},     {"*.txt", false}, {"q?", false}, {"tab\t", false}, {"یک.txt", true}};
  for (const auto& c : cases) {
    // EndLabelEdit closes the edit whatever its result, so each case opens it anew.
    ASSERT_TRUE(l.EditLabel(one));
    const std::string name = c.name;
    EXPECT_EQ(l.EndLabelEdit(&name), c.renamed) << "[" << c.name << "]";
  }
  EXPECT_TRUE(ScratchTree::Exists(tree->d + "/two.txt"));
  EXPECT_TRUE(ScratchTree::Exists(tree->d + "/یک.txt"));
  EXPECT_FALSE(ScratchTree::Exists(tree->d + "/one.txt"));
  // The renamed item keeps its index.
  EXPECT_EQ(l.ItemName(one), "یک.txt");
  EXPECT_FALSE(refused.empty());
  ASSERT_TRUE(l.EditLabel(one));
  // False also means cancelled, so the result alone does not show that a name was refused.
  EXPECT_FALSE(l.EndLabelEdit(nullptr)) << "a cancelled edit keeps the name";
}

TEST_F(FileListTest, DeletingAsksFirstAndMovesToTheTrash) {
  Files(tree->home, {"old.txt", "keep.txt"});
  auto& l = MakeList();
  l.SetFolder("C:\\home\\user", true);
  // With no selection the call ends before the question, so asked stays empty.
  EXPECT_EQ(l.DeleteSelected(), 0) << "nothing selected";
  EXPECT_TRUE(asked.empty());
  l.Select(l.FindItem("keep.txt"));
  answer = false;
  EXPECT_EQ(l.DeleteSelected(), 0);
  EXPECT_EQ(asked, std::vector<std::string>{"keep.txt"});
  EXPECT_TRUE(ScratchTree::Exists(tree->home + "/keep.txt"));
  answer = true;
  l.Select(l.FindItem("old.txt"));
  EXPECT_EQ(l.DeleteSelected(), 1);
  EXPECT_FALSE(ScratchTree::Exists(tree->home + "/old.txt"));
  // The trash is the scratch tree's own, since the tree points XDG_DATA_HOME into its home folder.
  EXPECT_EQ(tree->Trashed(), 1u);
  EXPECT_EQ(l.FindItem("old.txt"), -1);
}

TEST_F(FileListTest, WhatNoTrashTakesIsRefusedAndKept) {
  // The desktop keeps no trash on the system's own memory file system.
  struct statfs fsInfo {};
  // The test proves something only on a real tmpfs, so it is skipped where /dev/shm is missing or
  // of another type.
  if (::statfs("/dev/shm", &fsInfo) != 0 || fsInfo.f_type != TMPFS_MAGIC)
    GTEST_SKIP() << "needs /dev/shm as a memory file system (tmpfs), which this machine does not have";
  // The process number keeps test processes running at the same time out of each other's folder.
  const std::string shm = "/dev/shm/tvfiledlg-" + std::to_string(::getpid());
  std::filesystem::create_directories(shm);
  ScratchTree::Write(shm + "/stays.txt");
  // The mapping to E: goes away with the others when the tree's destructor clears the drive roots.
  SetDriveRoot('E', shm);
  auto& l = MakeList();
  ASSERT_EQ(l.SetFolder("E:\\", true), 1);
  l.Select(l.FindItem("stays.txt"));
  // The fixture's answer is still true, so the 0 comes from the trash and not from the question.
  EXPECT_EQ(l.DeleteSelected(), 0);
  EXPECT_TRUE(ScratchTree::Exists(shm + "/stays.txt"));
  EXPECT_EQ(refused.size(), 1u);
  std::error_code ec;
  // This folder lies outside the scratch tree, so the test has to remove it; the error code keeps
  // a failure from throwing.
  std::filesystem::remove_all(shm, ec);
}

TEST_F(FileListTest, TheExternalBarScrollsByColumns) {
  for (int i = 0; i < 120; ++i) ScratchTree::Write(tree->d + "/data/file" + std::to_string(1000 + i) + ".txt");
  KxImgScrollBar bar(14, nullptr, nullptr, true, 0, 0, 1);
  ASSERT_TRUE(bar.Create(0, {10, 150, 410, 164}, &host, 5));
  auto& l = MakeList(&bar);
  l.SetFolder("D:\\data", true);
  // With a range of 1 there would be nowhere to scroll, and the steps below would show nothing.
  ASSERT_GT(l.ScrollRange(), 1);
  EXPECT_TRUE(bar.IsWindowVisible());
  int low = 0, high = 0;
  bar.GetRange(low, high);
  // Positions count from 0, so the highest is one less than the number of positions.
  EXPECT_EQ(high, l.ScrollRange() - 1);
  EXPECT_EQ(l.FirstVisible(), 0);
  bar.Scroll(1, 0);  // a line forward
  EXPECT_EQ(l.FirstVisible(), 1);
  EXPECT_EQ(bar.GetPos(), 1);
  // Selecting scrolls the list as far as the item needs, and the bar has to follow without being
  // touched itself.
  l.Select(l.ItemCount() - 1);
  EXPECT_EQ(l.FirstVisible(), l.ScrollRange() - 1) << "the last item's column is shown";
  EXPECT_EQ(bar.GetPos(), l.FirstVisible());
  l.SetFolder("D:\\", true);
  EXPECT_FALSE(bar.IsWindowVisible()) << "few items need no bar";
}

TEST_F(FileListTest, PathsLongerThan260CharactersWork) {
  // The same folder is built in both notations, native for creating it and program for the list.
  std::string native = tree->d, program = "D:";
  for (int i = 0; i < 6; ++i) {
    // Each part adds 60 letters and a separator, so program grows to 2 + 6 * 61 = 368 characters,
    // well over 260, while no single name is too long for the file system.
    const std::string name(60, char('a' + i));
    native += "/" + name;
    program += "\\" + name;
  }
  std::filesystem::create_directories(native);
  ScratchTree::Write(native + "/deep.txt");
  auto& l = MakeList();
  ASSERT_EQ(l.SetFolder(program, true), 1);
  EXPECT_EQ(l.GetFolderPath(), program + "\\");
  EXPECT_GT(l.GetFolderPath().size(), 260u);
  l.Select(l.FindItem("deep.txt"));
  l.Activate();
  EXPECT_EQ(l.GetSelPath(), program + "\\deep.txt");
}

// Letters typed into the list select the first name they begin from the
// selected item on; the same letter again goes on to the next such name; a
// pause starts the names afresh. A Persian list types the keyboard's
// letters, Latin ones with Caps Lock.
TEST_F(FileListTest, TypedLettersSelectTheNameTheyBegin) {
  Files(tree->d + "/data", {"alpha.txt", "Beta.txt", "bravo.txt", "notes.txt", "nova.txt", "یادداشت.txt", "کتاب.txt"});
  auto& l = MakeList();
  ASSERT_EQ(l.SetFolder("D:\\data", true), 1);
  l.SetFocus();
  PumpUntilIdle();
  // The test's clock is moved just beyond the typing pause instead of waiting, and pumping lets
  // the list notice it.
  const auto pause = [] {
    Clock::Advance(KxFDList::kTypingPause + 10);
    PumpUntilIdle();
  };
  // The steps build on each other. The third "b" goes round from bravo.txt to Beta.txt. "no" has
  // no pause after it, so "v" makes "nov" and finds nova.txt. After a pause, "N" goes on from
  // nova.txt and round to notes.txt, whatever its case.
  struct Step {
    const char* keys;
    const char* selected;
    bool pauseAfter;
  } steps[] = {
      {"b", "Beta.txt", false}, {"b", "bravo.txt", false}, {"b", "Beta.txt", true},  {"no", "notes.txt", false},
      {"v", "nova.txt", true},  {"N", "notes.txt", true},  {"x", "notes.txt", true},  // nothing begins so: the
                                                                                      // selection stays
  };
  for (const auto& step : steps) {
    for (const char* k = step.keys; *k; ++k) InjectChar(static_cast<unsigned char>(*k));
    PumpUntilIdle();
    // ItemName below needs a valid index, so a missing selection stops the test here.
    ASSERT_GE(l.Selected(), 0) << step.keys;
    EXPECT_EQ(l.ItemName(l.Selected()), step.selected) << step.keys;
    if (step.pauseAfter) pause();
  }
  EXPECT_TRUE(l.TypedText().empty()) << "the pause forgot them";

  l.SetLanguage(foundation::Language::Persian, 90);
  foundation::TheFarsi().SetKeyboard(0);
  InjectChar('d');  // yeh on the Persian keyboard
  PumpUntilIdle();
  EXPECT_EQ(l.ItemName(l.Selected()), "یادداشت.txt");
  // Without the pause, the next letter would be added to the yeh and not begin a new name.
  pause();
  // Caps Lock is pressed again after the letter, so that it does not stay on.
  InjectKeyPress(VK_CAPITAL);
  InjectChar('a');
  InjectKeyPress(VK_CAPITAL);
  PumpUntilIdle();
  EXPECT_EQ(l.ItemName(l.Selected()), "alpha.txt") << "Caps Lock types Latin letters";
}

TEST_F(FileListTest, PageKeysMoveByTheItemsShownHomeAndEndToTheEnds) {
  for (int i = 0; i < 120; ++i) ScratchTree::Write(tree->d + "/data/file" + std::to_string(1000 + i) + ".txt");
  auto& l = MakeList();
  ASSERT_EQ(l.SetFolder("D:\\data", true), 1);
  l.Select(0);
  l.SetFocus();
  PumpUntilIdle();
  const int last = l.ItemCount() - 1;
  // A page is the items in a column times the whole columns that fit in the list's width of 400.
  // With columns 150 wide, for instance, 400 / 150 gives 2 columns. The max keeps an empty
  // rectangle from dividing by zero.
  const int page = l.ItemsPerColumn() * ((400 - 0) / std::max(1, l.ItemRect(0).right - l.ItemRect(0).left));
  // If a page were a single item or reached the end at once, the steps could not tell the page
  // keys from the arrows or from End.
  ASSERT_GT(page, 1);
  ASSERT_LT(page, last);
  struct Step {
    int key;
    int selected;
  } steps[] = {{VK_NEXT, page}, {VK_NEXT, std::min(last, 2 * page)},
               {VK_END, last},  {VK_PRIOR, last - page},
               {VK_HOME, 0},    {VK_PRIOR, 0}};
  for (const auto& step : steps) {
    InjectKeyPress(step.key);
    PumpUntilIdle();
    EXPECT_EQ(l.Selected(), step.selected) << step.key;
  }
}

// The report, icon and small-icon views: where the items stand (a row
// each, or across rows from the reading side), what a point hits, the keys,
// and the vertical bar that scrolls them by rows.
TEST_F(FileListTest, TheOtherViewsRunInRowsAndScrollWithTheVerticalBar) {
  for (int i = 0; i < 90; ++i) ScratchTree::Write(tree->d + "/data/f" + std::to_string(100 + i) + ".txt");
  KxImgScrollBar hbar(14, nullptr, nullptr, true, 0, 0, 1), vbar(14, nullptr, nullptr, false, 0, 0, 1);
  ASSERT_TRUE(hbar.Create(0, {10, 150, 410, 164}, &host, 5));
  ASSERT_TRUE(vbar.Create(0, {410, 10, 424, 150}, &host, 6));
  for (const int view : {KxFDList::kReportView, KxFDList::kIconView, KxFDList::kSmallIconView}) {
    for (const auto language : {foundation::Language::English, foundation::Language::Persian}) {
      SCOPED_TRACE(std::to_string(view) + (language == foundation::Language::English ? " en" : " fa"));
      // The list is made here and not by MakeList, which takes neither a view nor a vertical bar.
      list = std::make_unique<KxFDList>(1, view, &hbar, &vbar, KxColor{255, 255, 255}, KxColor{0, 0, 0});
      ASSERT_TRUE(list->Create(0, {10, 10, 410, 150}, &host, 113));
      list->SetLanguage(language, language == foundation::Language::English ? 0 : 90);
      KxFDList& l = *list;
      ASSERT_EQ(l.SetFolder("D:\\data", true), 1);
      const int across = l.ItemsPerColumn();  // items in a row
      const RECT a = l.ItemRect(0), b = l.ItemRect(1);
      if (view == KxFDList::kReportView) {
        EXPECT_EQ(across, 1);
        EXPECT_EQ(b.top, a.bottom) << "one name a row";
        EXPECT_EQ(a.right - a.left, 400) << "the whole width";
      } else {
        EXPECT_GT(across, 1);
        EXPECT_EQ(b.top, a.top) << "across a row";
        // Persian is read from the right, so the second item stands to the left of the first.
        EXPECT_EQ(language == foundation::Language::English ? b.left >= a.right : b.right <= a.left, true)
            << "from the reading side";
        EXPECT_EQ(l.ItemRect(across).top, a.bottom) << "then the next row";
      }
      for (int k = 0; k < l.ItemCount(); ++k) {
        const RECT r = l.ItemRect(k);
        // The list is 140 high; from the first item that reaches below that, the rest are not
        // wholly visible and are not tried.
        if (r.bottom > 140) break;
        EXPECT_EQ(l.HitTest({(r.left + r.right) / 2, (r.top + r.bottom) / 2}), k);
      }
      // The vertical bar, by rows; the horizontal one stays away.
      EXPECT_TRUE(vbar.IsWindowVisible());
      EXPECT_FALSE(hbar.IsWindowVisible());
      int low = 0, high = 0;
      vbar.GetRange(low, high);
      EXPECT_EQ(high, l.ScrollRange() - 1);
      // Taken before scrolling: the second row starts one row's height down. ItemRect follows the
      // scroll position, so after one step the same item is at 0.
      const int rowTop = l.ItemRect(across).top;
      vbar.Scroll(1, 0);
      EXPECT_EQ(l.FirstVisible(), 1);
      EXPECT_EQ(l.ItemRect(across).top, 0) << "a row up";
      EXPECT_EQ(rowTop, a.bottom - a.top);
      // Keys: Down a row, Right one item along it (none in the report).
      l.Select(0);
      l.SetFocus();
      InjectKeyPress(VK_DOWN);
      PumpUntilIdle();
      EXPECT_EQ(l.Selected(), across);
      EXPECT_EQ(l.FirstVisible(), 0) << "the selection's row is shown";
      // The key that goes forward along a row is the one in the reading direction. A report row
      // has a single item, so there the selection stays.
      InjectKeyPress(language == foundation::Language::English ? VK_RIGHT : VK_LEFT);
      PumpUntilIdle();
      EXPECT_EQ(l.Selected(), view == KxFDList::kReportView ? across : across + 1);
      InjectKeyPress(VK_END);
      PumpUntilIdle();
      EXPECT_EQ(l.FirstVisible(), l.ScrollRange() - 1) << "the last row is shown";
      EXPECT_EQ(vbar.GetPos(), l.FirstVisible());
      // The list points to the two bars, which are shared by the rounds and end with the test, so
      // it has to go before them.
      list.reset();
    }
  }
}
