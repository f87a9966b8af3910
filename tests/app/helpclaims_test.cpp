// What the help tells a reader to do does what the help says, headless
// over the program's own pages: the contents tree, the layouts and the
// reader of the book view, the footnote pane's key, the notepad's copies,
// the launcher's keys and the help window's own keys. Each case names the
// topic whose words it holds to.
#include <functional>
#include <string>
#include <vector>

#include "controls/kxtabtree.h"
#include "controls/kxtree.h"
#include "data/kxtavlinfo.h"
#include "foundation/contentsrecords.h"
#include "pages/notepad/shellnotesdocument.h"
#include "pages/reading/kxtavelview.h"
#include "pages/reading/readingdialog.h"
#include "pages/reading/readingprobe.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "programpagestest.h"
#include "shell/kxaboatprog.h"
#include "shell/kxaboutzendar.h"
#include "shell/kxbasedlg.h"
#include "shell/kxhelpdlg.h"
#include "shell/kxoptiondlg.h"
#include "shell/kxtavelutil.h"
#include "shell/program.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxtabview.h"
#include "view/kxview.h"

namespace apptest {
namespace {

using namespace platform;
using shell::test::Press;
using Steps = std::vector<std::function<void()>>;

class HelpClaimsTest : public ProgramPagesTest {
 protected:
  KxTavelView& BookView() const { return dynamic_cast<KxTavelView&>(*main->PageHost()->PageAt(0)); }
  static void Focus(KxTabItem* item) {
    ASSERT_TRUE(item && item->GetWindow());
    item->GetWindow()->SetFocus();
  }
  // The first line the active view shows.
  std::pair<std::int32_t, std::int32_t> Shown() const {
    KxView* view = BookView().ActiveView() ? BookView().ActiveView()->View() : nullptr;
    return view ? view->FirstShown() : std::pair<std::int32_t, std::int32_t>{-1, -1};
  }
  // The global paragraph of the active view's caret.
  std::int32_t CaretParag() const {
    KxTavlInfo* provider = shell::Program::Get().provider;
    return provider->GetBookFirstParag(BookView().CurrentBook()) + BookView().ActiveView()->GetCaretParagNo();
  }
  // The contents entry of the tree's current node: {book, paragraph}.
  std::pair<int, std::int32_t> TreeEntry() const {
    const std::uint8_t* data = BookView().ActiveTree() ? BookView().ActiveTree()->GetCurItemData() : nullptr;
    if (!data) return {-1, -1};
    const foundation::ContentsEntryData entry = foundation::ContentsEntryData::Unpack(data);
    return {entry.book, static_cast<std::int32_t>(entry.parag.value)};
  }
  KxTree* TreeShown() const {
    KxTabTree* tree = BookView().ActiveTree();
    return tree ? dynamic_cast<KxTree*>(tree->GetWindow()) : nullptr;
  }
  // The library opened on book `book`, the tree on it and the caret in
  // its text.
  Steps IntoBook(int book) {
    return {[] { Press('L'); }, [] { Press('1', false, true); },
            [this, book] {
              BookView().SelectBook(book, 0);
              Focus(BookView().ActiveView());
            }};
  }
  // The dialog whose item has the keys.
  template <typename Dialog>
  static Dialog* Active() {
    Window* focus = GetFocus();
    return focus ? dynamic_cast<Dialog*>(focus->GetTopLevelParent()) : nullptr;
  }
};

// 1001: a click on a heading selects it and leaves the text where it is;
// Enter then goes to its place.
TEST_F(HelpClaimsTest, AClickOnAHeadingSelectsItAndEnterGoesThere) {
  MakeMain(foundation::Language::English);
  std::pair<std::int32_t, std::int32_t> before;
  std::pair<int, std::int32_t> chosen;
  Steps script = IntoBook(4);
  script.insert(script.end(), {
                                  [&] {
                                    before = Shown();
                                    KxTree* tree = TreeShown();
                                    ASSERT_NE(tree, nullptr);
                                    // The row after the one of the place being read.
                                    InjectClick(pages::probe::TreeRowPoint(*tree, tree->CurrentRow() + 1));
                                  },
                                  [&] {
                                    chosen = TreeEntry();
                                    EXPECT_EQ(Shown(), before) << "a single click moved the text";
                                    ASSERT_TRUE(BookView().ActiveTree()->HasFocus());
                                    Press(VK_RETURN);
                                  },
                                  [&] {
                                    EXPECT_NE(Shown(), before) << "Enter on the heading did not go to it";
                                    EXPECT_EQ(BookView().CurrentBook(), chosen.first);
                                    EXPECT_EQ(CaretParag(), chosen.second);
                                  },
                              });
  Run(script);
}

// 1001: the tree does not follow the reading by itself; Enter in the text
// selects the heading of the place being read.
TEST_F(HelpClaimsTest, TheTreeFollowsTheReadingOnEnterInTheTextOnly) {
  MakeMain(foundation::Language::English);
  std::pair<int, std::int32_t> before;
  Steps script = IntoBook(4);
  script.push_back([&] { before = TreeEntry(); });
  for (int i = 0; i < 6; ++i) script.push_back([] { Press(VK_NEXT); });
  script.insert(script.end(), {
                                  [&] {
                                    EXPECT_EQ(TreeEntry(), before) << "the tree followed the page turns";
                                    Press(VK_RETURN);
                                  },
                                  [&] {
                                    const auto [book, parag] = TreeEntry();
                                    EXPECT_EQ(book, 4);
                                    EXPECT_NE(parag, before.second) << "Enter in the text left the tree where it was";
                                    EXPECT_LE(parag, CaretParag());
                                    EXPECT_TRUE(BookView().ActiveView()->HasFocus());
                                  },
                              });
  Run(script);
}

// 1001 and 1002: the layouts and the reader by their keys, Escape back
// from the reader; a click opens the footnote pane and Ctrl+C closes it.
TEST_F(HelpClaimsTest, TheBookViewsKeysChangeWhatTheHelpSays) {
  MakeMain(foundation::Language::English);
  Steps script = IntoBook(2);
  script.insert(
      script.end(),
      {
          [] { Press(VK_F5); },
          [&] {
            EXPECT_EQ(BookView().ShowState(), KxTavelView::kMax) << "F5 widens the text";
            Press(VK_F5);
          },
          [&] {
            EXPECT_EQ(BookView().ShowState(), KxTavelView::kMin);
            Press('M', true);
          },
          [&] {
            EXPECT_EQ(BookView().ShowState(), KxTavelView::kTitle) << "Ctrl+M: the tree alone";
            Press('M', true);
          },
          [&] {
            EXPECT_EQ(BookView().ShowState(), KxTavelView::kMin);
            Focus(BookView().ActiveView());
            Press(VK_F5, true);
          },
          [&] {
            Window* focus = GetFocus();
            EXPECT_NE(focus ? dynamic_cast<pages::ReadingDialog*>(focus->GetTopLevelParent()) : nullptr, nullptr)
                << "Ctrl+F5 opens the reader";
            Press(VK_ESCAPE);
          },
          [&] {
            ASSERT_NE(main->PageHost(), nullptr);
            EXPECT_TRUE(main->PageHost()->IsAlive()) << "Escape left the reader only";
            EXPECT_EQ(BookView().ShowState(), KxTavelView::kMin);
            Focus(BookView().ActiveView());
          },
      });
  // A footnote mark of the book: a page on at most, until one shows.
  for (int i = 0; i < 4; ++i)
    script.push_back([this] {
      if (BookView().FootnoteState() == 1) return;
      const POINT mark = pages::probe::FindLink(BookView().ActiveView());
      if (mark.x >= 0)
        InjectClick(mark);
      else
        Press(VK_NEXT);
    });
  script.insert(script.end(), {
                                  [&] {
                                    ASSERT_EQ(BookView().FootnoteState(), 1) << "a click opens the footnote pane";
                                    Press('C', true);
                                  },
                                  [&] { EXPECT_EQ(BookView().FootnoteState(), 0) << "Ctrl+C closes it"; },
                              });
  Run(script);
}

// 1008: a copy to the notepad goes in where the notes' caret stands.
TEST_F(HelpClaimsTest, ACopyGoesIntoTheNotesAtTheirCaret) {
  MakeMain(foundation::Language::English);
  pages::ShellNotesDocument* notes = nullptr;
  Steps script = IntoBook(2);
  script.insert(script.end(), {
                                  [&] {
                                    notes = dynamic_cast<pages::ShellNotesDocument*>(main->Util()->GetNotesDoc());
                                    ASSERT_NE(notes, nullptr);
                                    ASSERT_TRUE(notes->InsertText("earlier"));
                                    notes->Buffer().SetCaret(0);
                                    Focus(BookView().ActiveView());
                                    Press(VK_DOWN, false, false, true);
                                  },
                                  [] { Press('N', true); },
                                  [&] {
                                    const std::string_view text = notes->Buffer().Text();
                                    const std::size_t earlier = text.find("earlier");
                                    ASSERT_NE(earlier, std::string_view::npos);
                                    EXPECT_GT(earlier, 0u) << "the copy did not go in at the caret, before the notes";
                                  },
                              });
  Run(script);
}

// 1009, 1015, 1016: the launcher's letters open what the help says.
TEST_F(HelpClaimsTest, TheLaunchersKeysOpenWhatTheHelpSays) {
  const struct Case {
    char key;
    const char* what;
    std::function<bool()> open;
  } cases[] = {
      {'O', "the options", [] { return Active<KxOptionDlg>() != nullptr; }},
      {'A', "the about box of the library", [] { return Active<KxAboatProg>() != nullptr; }},
      {'C', "the box about the maker", [] { return Active<KxAboutZendar>() != nullptr; }},
      {'L', "the library", [this] { return main->PageHost() && main->PageHost()->IsAlive(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    MakeMain(foundation::Language::English);
    bool open = false;
    Run({[&] { Press(c.key); },
         [&] {
           open = c.open();
           Press(VK_ESCAPE);
         }});
    EXPECT_TRUE(open);
    main.reset();
  }
}

// 1009 and 1010: in the help window Alt+Up goes to the topic after this
// one and Alt+Down to the one before; the up arrow button goes to the
// topic before; Escape closes the window, Enter does not.
TEST_F(HelpClaimsTest, TheHelpWindowsKeysAndArrowsGoWhereTheHelpSays) {
  MakeMain(foundation::Language::English);
  std::vector<std::int32_t> topics;
  bool openAfterEnter = false, openAfterEscape = true;
  auto note = [&] { topics.push_back(main->HelpWindow()->MainSource().GetCurTopic()); };
  Run({[] { Press(VK_F1); },
       [&] {
         note();
         Press(VK_UP, false, true);
       },
       [&] {
         note();
         Press(VK_DOWN, false, true);
       },
       [&] {
         note();
         Press(VK_DOWN, false, true);
       },
       [&] {
         note();
         main->HelpWindow()->SendMessage(WM_TAB_COMMAND, kButtonClick, KxHelpDlg::kCmdNext);
       },
       [&] {
         note();
         Press(VK_RETURN);
       },
       [&] {
         openAfterEnter = main->HelpWindow()->IsOpen();
         Press(VK_ESCAPE);
       },
       [&] { openAfterEscape = main->HelpWindow()->IsOpen(); }});
  ASSERT_EQ(topics.size(), 5u);
  EXPECT_EQ(topics[0], 1010) << "F1 on the launcher's help button";
  EXPECT_EQ(topics[1], 1011) << "Alt+Up: the topic after";
  EXPECT_EQ(topics[2], 1010) << "Alt+Down: the topic before";
  EXPECT_EQ(topics[3], 1009);
  EXPECT_EQ(topics[4], 1008) << "the up arrow: the topic before";
  EXPECT_TRUE(openAfterEnter);
  EXPECT_FALSE(openAfterEscape);
}

}  // namespace
}  // namespace apptest
