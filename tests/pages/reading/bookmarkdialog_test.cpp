// The bookmark dialog as a reader meets it: opened from the book view with
// Ctrl+T and Alt+T over a research folder the test writes byte by byte,
// driven with keys, and judged by the files it leaves, read here with a
// reader of the test's own.
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>

#include "readingfixture.h"

#include "markdialogs.h"
#include "pages/reading/readingdialogs.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "shell/markdialogs/kxbookmarkdlg.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxtabview.h"

namespace pages::test {
namespace {

using namespace platform;

// One 48-byte bookmark record as the test writes and reads it.
struct Rec {
  std::string name;
  std::int32_t id = 0;
  std::int16_t book = 0, page = 0, section = 0;
  bool operator==(const Rec&) const = default;
};

void Put16(std::string& out, int v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
}

std::string Pack(const std::vector<Rec>& recs) {
  std::string out;
  for (const Rec& r : recs) {
    std::string name = r.name;
    name.resize(36, '\0');
    out += name;
    Put16(out, r.id & 0xFFFF);
    Put16(out, (r.id >> 16) & 0xFFFF);
    Put16(out, r.book);
    Put16(out, r.page);
    Put16(out, r.section);
    Put16(out, 0);
  }
  return out;
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

std::vector<Rec> Unpack(const std::string& bytes) {
  std::vector<Rec> out;
  auto u16 = [&](std::size_t at) {
    return static_cast<std::int16_t>(static_cast<std::uint8_t>(bytes[at]) |
                                     (static_cast<std::uint8_t>(bytes[at + 1]) << 8));
  };
  for (std::size_t at = 0; at + 48 <= bytes.size(); at += 48) {
    Rec r;
    r.name = std::string(bytes.data() + at, ::strnlen(bytes.data() + at, 36));
    r.id = static_cast<std::uint16_t>(u16(at + 36)) | (static_cast<std::int32_t>(u16(at + 38)) << 16);
    r.book = u16(at + 40);
    r.page = u16(at + 42);
    r.section = u16(at + 44);
    out.push_back(r);
  }
  return out;
}

// Two indexes in the order the store keeps (name, book, section, page).
const std::vector<Rec> kTwoIndexes = {
    {"\xa8\xc7", 11, 3, 0, 0},
    {"\xa8\xc7", 12, 7, 2, 0},
    {"\xe3\xe4", 21, 2, 1, 0},
};

class BookmarkDialogTest : public ReadingTest {
 protected:
  void SetUp() override {
    ReadingTest::SetUp();
    std::filesystem::create_directories(research());
    InstallMarkDialogs();
  }
  void TearDown() override {
    RemoveMarkDialogs();
    ReadingTest::TearDown();
  }
  std::string File() const { return research() + "/BokMrkDat.cdf"; }
  void WriteFile(const std::vector<Rec>& recs) { std::ofstream(File(), std::ios::binary) << Pack(recs); }
  static KxBookMarkDlg* Dialog() { return KxBookMarkDlg::Running(); }
  void FocusBook(int book) { Page()->OnSelectBook(1, book); }
  // The mark the book view placed for the dialog now open.
  void OpenNewBookmark() {
    FocusWindowOf(Page()->ActiveView());
    Press('T', true);
  }
  // A click on the dialog's button `place` (its place in the skin table).
  static void ClickButton(const char* place) { ClickPlace(Dialog(), "bookmark_dialog", place); }
  static void FocusWindowOf(KxTabItem* item) {
    if (item && item->GetWindow()) item->GetWindow()->SetFocus();
  }
};

TEST_F(BookmarkDialogTest, OpeningAndClosingWithoutAChangeLeavesTheFileAsItWas) {
  WriteFile(kTwoIndexes);
  const std::string before = ReadAll(File());
  MakeMain(foundation::Language::Persian);
  Run({
      [&] { Press('L'); },
      [&] { FocusBook(5); },
      [&] { OpenNewBookmark(); },
      [&] {
        ASSERT_NE(Dialog(), nullptr);
        // The remembered index (row 0) is offered for the new bookmark.
        EXPECT_EQ(Dialog()->IndexRows().GetParagCount(), 2);
        EXPECT_EQ(Dialog()->NameField()->GetText(), kTwoIndexes[0].name);
        EXPECT_EQ(Dialog()->AddressRows().GetParagCount(), 2);
        Press(VK_ESCAPE);
      },
      [&] {
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(ReadAll(File()), before);
        OpenNewBookmark();
      },
      // OK before anything was filed: the new mark is reported for removal.
      [&] { Press(VK_TAB); },
      [&] {
        ASSERT_NE(Dialog(), nullptr);
        Dialog()->SendMessage(WM_TAB_COMMAND, kButtonClick, KxBookMarkDlg::kCmdOk);
      },
      [&] {
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(ReadAll(File()), before);
        EXPECT_EQ(ReadingDialogs::Get().deletedBookmarks().size(), 1u);
      },
  });
}

TEST_F(BookmarkDialogTest, CtrlTFilesTheMarkUnderTheOfferedIndexAndCtrlJGoesBackToIt) {
  WriteFile(kTwoIndexes);
  MakeMain(foundation::Language::English);
  int page = 0, section = 0;
  auto script = IntoBook(5, page, section, [this] { OpenNewBookmark(); });
  script.insert(script.end(), {
                                  [&] {
                                    ASSERT_NE(Dialog(), nullptr);
                                    // Move to the second index with the keys: its name is offered.
                                    FocusWindowOf(Dialog()->IndexView());
                                    Press(VK_DOWN);
                                  },
                                  [&] {
                                    EXPECT_EQ(Dialog()->NameField()->GetText(), kTwoIndexes[2].name);
                                    Press('A', true);
                                  },
                                  [&] {
                                    // A second add in the same run does nothing.
                                    Press('A', true);
                                  },
                                  [&] { Press(VK_RETURN, false, false, false); },
                                  [&] {
                                    if (Dialog())
                                      Dialog()->SendMessage(WM_TAB_COMMAND, kButtonClick, KxBookMarkDlg::kCmdOk);
                                  },
                                  [&] {
                                    EXPECT_EQ(Dialog(), nullptr);
                                    std::vector<Rec> expected = kTwoIndexes;
                                    const std::vector<Rec> got = Unpack(ReadAll(File()));
                                    ASSERT_EQ(got.size(), 4u);
                                    const Rec& added = got[3];
                                    EXPECT_EQ(added.name, kTwoIndexes[2].name);
                                    EXPECT_EQ(added.book, 5);
                                    EXPECT_EQ(added.page, page - 1);
                                    EXPECT_EQ(added.section, section);
                                    EXPECT_GT(added.id, 0);
                                    expected.push_back(added);
                                    EXPECT_EQ(got, expected);
                                    EXPECT_TRUE(ReadingDialogs::Get().deletedBookmarks().empty());
                                    // Elsewhere in another book, go back to it from its address.
                                    FocusBook(7);
                                  },
                                  [&] { OpenNewBookmark(); },
                                  [&] {
                                    ASSERT_NE(Dialog(), nullptr);
                                    FocusWindowOf(Dialog()->IndexView());
                                    Press(VK_DOWN);
                                  },
                                  [&] {
                                    FocusWindowOf(Dialog()->AddressView());
                                    Press(VK_DOWN);
                                  },
                                  [&] {
                                    EXPECT_EQ(Dialog()->AddressView()->GetCaretParagNo(), 1);
                                    Press('J', true);
                                  },
                                  [&] {
                                    EXPECT_EQ(Dialog(), nullptr);
                                    EXPECT_EQ(Page()->CurrentBook(), 5);
                                    // Nothing was added in that run: the file is as it was.
                                    EXPECT_EQ(Unpack(ReadAll(File())).size(), 4u);
                                  },
                              });
  Run(script);
}

// From an empty research folder: a bookmark filed with Ctrl+T and Ctrl+A is
// in the dialog after the program starts again.
TEST_F(BookmarkDialogTest, AFiledBookmarkIsThereAfterARestart) {
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run);
    MakeMain(foundation::Language::Persian);
    Run({
        [&] { Press('L'); },
        [&] { FocusBook(9 + run); },
        [&] { OpenNewBookmark(); },
        [&] {
          ASSERT_NE(Dialog(), nullptr);
          // The first run finds no bookmark, the second the one it filed.
          EXPECT_EQ(Dialog()->AddressRows().GetParagCount(), run);
          if (run == 0) {
            Dialog()->NameField()->SetText("\xa8\xc7");
            Press('A', true);
          }
        },
        [&] {
          EXPECT_EQ(Dialog()->AddressRows().GetParagCount(), 1);
          if (run == 0)
            Dialog()->SendMessage(WM_TAB_COMMAND, kButtonClick, KxBookMarkDlg::kCmdOk);
          else
            Press(VK_ESCAPE);
        },
    });
    // The second run cancels: the bookmark of the first stays.
    main.reset();
  }
  EXPECT_EQ(Unpack(ReadAll(File())).size(), 1u);
}

// A reader's first bookmark, in a research folder without one: Ctrl+T, a
// name typed into the empty name field, then Enter, OK or the add button
// (then OK). Each files the new mark under the name typed, which the index
// list shows at once, and the mark stays in the text; OK never drops a
// bookmark just named. In every interface language.
TEST_F(BookmarkDialogTest, TheFirstNameTypedIsFiledByEnterByOkAndByTheAddButton) {
  const struct {
    const char* name;
    std::function<void()> file;  // with the name typed
  } ways[] = {
      {"Enter", [] { Press(VK_RETURN); }}, {"OK", [] { ClickButton("ok"); }}, {"add", [] { ClickButton("newindex"); }}};
  const Pixel chosen = ToPixel(RGB(163, 181, 189));  // the index list's row, the name field having the keys
  for (const foundation::Language language : foundation::kAllLanguages)
    for (const auto& w : ways) {
      SCOPED_TRACE(std::string(foundation::LanguageCode(language)) + ", " + w.name);
      // A reader who never marked a place.
      std::filesystem::remove_all(research());
      std::filesystem::create_directories(research());
      MakeMain(language);
      int page = 0, section = 0;
      std::string name;
      std::int32_t mark = 0;
      auto script = IntoBook(5, page, section, [this] { OpenNewBookmark(); });
      script.insert(script.end(), {
                                      [&] {
                                        ASSERT_NE(Dialog(), nullptr);
                                        ASSERT_TRUE(Dialog()->NameField()->HasFocus());
                                        ASSERT_EQ(Dialog()->IndexRows().GetParagCount(), 0);
                                        Press('N');
                                      },
                                      [&] { Press('H'); },
                                      [&] { Press('K'); },
                                      [&] {
                                        name = Dialog()->NameField()->GetText();
                                        mark = Page()->ActiveView()->View()->Data().Bookmarks().back().id;
                                        w.file();
                                      },
                                      [&] {
                                        if (!Dialog()) return;
                                        // Still open after Enter and the add button: the index is there.
                                        EXPECT_EQ(Dialog()->IndexRows().GetParagCount(), 1);
                                        EXPECT_GT(PixelsOf(ScreenRect(Dialog()->IndexView()->GetWindow()), chosen), 200)
                                            << "the new index is not on the screen";
                                        ClickButton("ok");
                                      },
                                      [&] {
                                        EXPECT_EQ(Dialog(), nullptr);
                                        EXPECT_EQ(Unpack(ReadAll(File())),
                                                  (std::vector<Rec>{{name, mark, 5, static_cast<std::int16_t>(page - 1),
                                                                     static_cast<std::int16_t>(section)}}));
                                        EXPECT_TRUE(ReadingDialogs::Get().deletedBookmarks().empty());
                                        const auto& marks = Page()->ActiveView()->View()->Data().Bookmarks();
                                        EXPECT_TRUE(std::any_of(marks.begin(), marks.end(),
                                                                [&](const auto& m) { return m.id == mark; }));
                                      },
                                  });
      Run(script);
      main.reset();
    }
}

// Alt+T in the text opens the dialog on the first bookmark at or after the
// caret: filed with Ctrl+T, then reached from the top of the page.
TEST_F(BookmarkDialogTest, AltTOpensTheBookmarkAfterTheCaret) {
  MakeMain(foundation::Language::Persian);
  Run({
      [&] { Press('L'); },
      [&] { FocusBook(9); },
      [&] {
        FocusWindowOf(Page()->ActiveView());
        Press(VK_DOWN);
        Press(VK_DOWN);
      },
      [&] { OpenNewBookmark(); },
      [&] {
        ASSERT_NE(Dialog(), nullptr);
        Dialog()->NameField()->SetText("\xa8\xc7");
        Press('A', true);
      },
      [&] { Dialog()->SendMessage(WM_TAB_COMMAND, kButtonClick, KxBookMarkDlg::kCmdOk); },
      [&] {
        ASSERT_EQ(Dialog(), nullptr);
        ASSERT_EQ(Unpack(ReadAll(File())).size(), 1u);
        Press(VK_HOME, true);
      },
      [&] {
        ASSERT_TRUE(Page()->ActiveView()->HasFocus());
        Press('T', false, true);
      },
      [&] {
        // Open on that bookmark: a mark it could not find ends it at once.
        ASSERT_NE(Dialog(), nullptr) << "Alt+T opened no bookmark";
        EXPECT_EQ(Dialog()->AddressRows().GetParagCount(), 1);
        Write("bookmark-alt-t");
        Press(VK_ESCAPE);
      },
      [&] { EXPECT_EQ(Dialog(), nullptr); },
  });
}

TEST_F(BookmarkDialogTest, RenameBoxRenamesByNameMergesAndCancelRestores) {
  WriteFile(kTwoIndexes);
  const std::string before = ReadAll(File());
  MakeMain(foundation::Language::Arabic);
  Run({
      [&] { Press('L'); },
      [&] { FocusBook(5); },
      [&] { OpenNewBookmark(); },
      [&] {
        ASSERT_NE(Dialog(), nullptr);
        FocusWindowOf(Dialog()->IndexView());
        Press(VK_DOWN);
      },
      [&] { Press(VK_RETURN); },
      [&] {
        ASSERT_TRUE(Dialog()->IsRenaming());
        ASSERT_NE(Dialog()->RenameBox(), nullptr);
        EXPECT_EQ(Dialog()->RenameBox()->GetText(), kTwoIndexes[2].name);
        // The box stands over the caret row, inside the index list.
        const RECT box = Dialog()->RenameRect(), list = Dialog()->IndexView()->Rect();
        EXPECT_GE(box.top, list.top);
        EXPECT_LE(box.bottom, list.bottom);
        EXPECT_GT(box.top, list.top);  // the second row
        Write("bookmark-rename-ar-1024");
        // Esc closes it with nothing changed.
        Press(VK_ESCAPE);
      },
      [&] {
        EXPECT_FALSE(Dialog()->IsRenaming());
        EXPECT_EQ(ReadAll(File()), before);
        Press(VK_RETURN);
      },
      [&] {
        ASSERT_TRUE(Dialog()->IsRenaming());
        // An empty box does nothing on Enter.
        Dialog()->RenameBox()->SetText("");
        Press(VK_RETURN);
      },
      [&] {
        EXPECT_TRUE(Dialog()->IsRenaming());
        EXPECT_EQ(ReadAll(File()), before);
        // The first index's name: the two indexes merge.
        std::string name = kTwoIndexes[0].name;
        Dialog()->RenameBox()->SetText(std::string(name.rbegin(), name.rend()).c_str());
        Press(VK_RETURN);
      },
      [&] {
        EXPECT_FALSE(Dialog()->IsRenaming());
        std::vector<Rec> expected = {kTwoIndexes[1], kTwoIndexes[0], kTwoIndexes[2]};
        expected[2].name = kTwoIndexes[0].name;
        // In place order: name, then book, section, page.
        std::sort(expected.begin(), expected.end(), [](const Rec& a, const Rec& b) {
          return std::tie(a.name, a.book, a.section, a.page) < std::tie(b.name, b.book, b.section, b.page);
        });
        EXPECT_EQ(Unpack(ReadAll(File())), expected);
        EXPECT_EQ(Dialog()->IndexRows().GetParagCount(), 1);
        Press(VK_ESCAPE);
      },
      [&] {
        // Cancel gives back the lists of the opening.
        EXPECT_EQ(Dialog(), nullptr);
        EXPECT_EQ(ReadAll(File()), before);
      },
  });
}

// Ctrl+Del acts while the rename box is open: when it purges the last
// address of the index being renamed, the commit must not rename the index
// that moved up into its row.
TEST_F(BookmarkDialogTest, APurgeUnderAnOpenRenameBoxNeverRenamesAnotherIndex) {
  const std::vector<Rec> three = {{"a", 1, 3, 0, 0}, {"b", 2, 4, 0, 0}, {"c", 3, 6, 0, 0}};
  WriteFile(three);
  MakeMain(foundation::Language::English);
  Run({
      [&] { Press('L'); },
      [&] { FocusBook(5); },
      [&] { OpenNewBookmark(); },
      [&] {
        ASSERT_NE(Dialog(), nullptr);
        FocusWindowOf(Dialog()->IndexView());
        Press(VK_DOWN);
      },
      [&] { Press(VK_RETURN); },
      [&] {
        ASSERT_TRUE(Dialog()->IsRenaming());
        Dialog()->RenameBox()->SetText("z");
        Press(VK_DELETE, true);
      },
      [&] {
        ASSERT_NE(OpenBox(), nullptr);
        Press(VK_RETURN);  // Yes
      },
      [&] {
        EXPECT_EQ(Unpack(ReadAll(File())), (std::vector<Rec>{three[0], three[2]}));
        ASSERT_TRUE(Dialog()->IsRenaming());
        FocusWindowOf(Dialog()->RenameBox());
        Press(VK_RETURN);
      },
      [&] {
        EXPECT_FALSE(Dialog()->IsRenaming());
        EXPECT_EQ(Unpack(ReadAll(File())), (std::vector<Rec>{three[0], three[2]}));
        Dialog()->SendMessage(WM_TAB_COMMAND, kButtonClick, KxBookMarkDlg::kCmdOk);
      },
      [&] {
        // The purged bookmark's mark is for the book view to remove.
        const auto gone = ReadingDialogs::Get().deletedBookmarks();
        ASSERT_EQ(gone.size(), 2u);  // the purged one and the unfiled new mark
        EXPECT_EQ(gone[0], (KxBookMarkDelete{2, 4}));
      },
  });
}

// A research folder that takes no file: the change stays in the dialog, the
// user is told, and the file keeps every bookmark it had.
TEST_F(BookmarkDialogTest, AFolderThatTakesNoFileLosesNothing) {
  WriteFile(kTwoIndexes);
  const std::string before = ReadAll(File());
  const std::string away = research() + ".away";
  MakeMain(foundation::Language::English);
  Run({
      [&] { Press('L'); },
      [&] { FocusBook(5); },
      [&] {
        std::filesystem::rename(research(), away);
        OpenNewBookmark();
      },
      [&] {
        ASSERT_NE(Dialog(), nullptr);
        Press('A', true);
      },
      [&] {
        ASSERT_NE(OpenBox(), nullptr);
        Press(VK_ESCAPE);
      },
      [&] {
        EXPECT_EQ(Dialog()->AddressRows().GetParagCount(), 3);
        Dialog()->SendMessage(WM_TAB_COMMAND, kButtonClick, KxBookMarkDlg::kCmdOk);
      },
      [&] {
        EXPECT_EQ(ReadAll(away + "/BokMrkDat.cdf"), before);
        std::filesystem::rename(away, research());
      },
  });
}

// A list shows from its first row while its rows fit: after an add that
// lands on the second index and on its second address, and when the
// dialog opens again after a restart on the remembered second index.
TEST_F(BookmarkDialogTest, TheListsShowEveryRowAfterAnAddAndAfterARestart) {
  WriteFile({{"\xa8\xc7", 11, 3, 0, 0}, {"\xe3\xe4", 21, 2, 1, 0}});
  for (int run = 0; run < 2; ++run) {
    SCOPED_TRACE(run == 0 ? "after the add" : "after a restart");
    MakeMain(foundation::Language::Persian);
    Run({
        [&] { Press('L'); },
        [&] { FocusBook(30 + run); },
        [&] { OpenNewBookmark(); },
        [&] {
          ASSERT_NE(Dialog(), nullptr);
          if (run == 0) {
            // The second index's name, as the edit keeps it.
            Dialog()->NameField()->SetText("\xe4\xe3");
            Press('A', true);
          }
        },
        [&] {
          const std::pair<std::int32_t, std::int32_t> both{0, 1};
          EXPECT_EQ(Dialog()->IndexView()->GetCaretParagNo(), 1);
          EXPECT_EQ(ShownRows(Dialog()->IndexView()), both) << "the indexes";
          ASSERT_EQ(Dialog()->AddressRows().GetParagCount(), 2);
          if (run == 0) {
            EXPECT_EQ(Dialog()->AddressView()->GetCaretParagNo(), 1);
          }
          EXPECT_EQ(ShownRows(Dialog()->AddressView()), both) << "the addresses";
          Dialog()->SendMessage(WM_TAB_COMMAND, kButtonClick, KxBookMarkDlg::kCmdOk);
        },
    });
    main.reset();
  }
  EXPECT_EQ(Unpack(ReadAll(File())).size(), 3u);
}

TEST_F(BookmarkDialogTest, ScreensInEveryLanguage) {
  WriteFile(kTwoIndexes);
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string& tag) {
    Run({
        [&] { Press('L'); },
        [&] { FocusBook(5); },
        [&] { OpenNewBookmark(); },
        [&] {
          ASSERT_NE(Dialog(), nullptr);
          Write("bookmark-" + tag);
          FocusWindowOf(Dialog()->IndexView());
          Press(VK_RETURN);
        },
        [&] {
          EXPECT_TRUE(Dialog()->IsRenaming());
          Write("bookmark-rename-" + tag);
          Press(VK_ESCAPE);
        },
        [&] { Press(VK_ESCAPE); },
    });
  });
}

}  // namespace
}  // namespace pages::test
