// The help window over the sample library's help files: its toolbar's
// states and faces, links and history, its keys, the context help that
// opens it from the launcher, and a help file that cannot be read.
#include "shell/kxhelpdlg.h"

#include <gtest/gtest.h>

#include "controls/kxhelppopup.h"
#include "controls/kxhypertext.h"
#include "foundation/datafilename.h"
#include "foundation/kximage.h"
#include "shellfixture.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "view/kxfigureinfo.h"
#include "view/kxrectsense.h"
#include "view/kxview.h"
#include "view/kxvinfo.h"

namespace shell::test {
namespace {

using namespace platform;

void ClickAt(POINT p) {
  platform::InjectMouseMove(p);
  platform::PumpUntilIdle();
  platform::InjectMouseButton(platform::WM_LBUTTONDOWN, p);
  platform::PumpUntilIdle();
  platform::InjectMouseButton(platform::WM_LBUTTONUP, p);
  platform::PumpUntilIdle();
}

// The screen point of the middle of the first link to `topic`.
POINT LinkPoint(KxView& view, std::int32_t topic) {
  for (const KxRectSense& s : view.Data().Senses())
    if (s.kind == KxRectSense::kLink && s.id == topic) {
      POINT p{(s.rect.left + s.rect.right) / 2, (s.rect.top + s.rect.bottom) / 2};
      view.TextWindow()->ClientToScreen(p);
      return p;
    }
  ADD_FAILURE() << "no link to " << topic;
  return {-1, -1};
}

class HelpDlgTest : public ShellTest {
 protected:
  KxHelpDlg& Help() { return *main->HelpWindow(); }
  KxTabButton* Tool(int tool) { return Help().ToolButton(tool); }
  std::int32_t Topic() { return Help().MainSource().GetCurTopic(); }
  void Click(int tool) {
    const RECT r = Tool(tool)->GetWindow()->GetWindowRect();
    ClickAt({(r.left + r.right) / 2, (r.top + r.bottom) / 2});
  }
  // The faces a button shows now: its normal face is its disabled one, or
  // its own.
  bool ShowsDisabled(int tool) {
    return Tool(tool)->NormalImage() == Help().Skin()->Piece(std::string(kNames[tool]) + ".disabled") &&
           Tool(tool)->HoverImage() == Tool(tool)->NormalImage();
  }
  bool ShowsOwnFaces(int tool) {
    const std::string name = kNames[tool];
    return Tool(tool)->NormalImage() == Help().Skin()->Piece(name + ".normal") &&
           Tool(tool)->HoverImage() == Help().Skin()->Piece(name + ".hover") &&
           Tool(tool)->PressedImage() == Help().Skin()->Piece(name + ".pressed");
  }
  int Focused() {
    for (int t = 0; t < KxHelpDlg::kTools; ++t)
      if (Tool(t)->HasFocus()) return t;
    return Help().View() && platform::GetFocus() == Help().View() ? 100 : -1;
  }
  static constexpr const char* kNames[KxHelpDlg::kTools] = {"home",     "forward", "back", "next",
                                                            "previous", "context", "exit"};
  static constexpr int kView = 100;
};

TEST_F(HelpDlgTest, ButtonStatesLinksBackAndForward) {
  MakeMain(foundation::Language::English);
  int answer = -5;
  Run({
      [&] { answer = Help().ShowTopic(1000); },  // runs the window; what follows runs in its loop
      [&] {
        ASSERT_TRUE(Help().IsOpen());
        ASSERT_NE(Help().Skin(), nullptr);
        EXPECT_TRUE(Help().Skin()->IsLoaded());
        EXPECT_EQ(Help().GetWindowRect().Width(), KxHelpDlg::kWidth);
        EXPECT_EQ(Help().GetWindowRect().Height(), KxHelpDlg::kHeight);
        // Home, the first topic, with an empty history.
        EXPECT_EQ(Topic(), 1000);
        EXPECT_TRUE(ShowsDisabled(KxHelpDlg::kBack));
        EXPECT_TRUE(ShowsDisabled(KxHelpDlg::kForward));
        EXPECT_TRUE(ShowsDisabled(KxHelpDlg::kNext));  // no topic before the first
        EXPECT_TRUE(ShowsOwnFaces(KxHelpDlg::kPrevious));
        EXPECT_FALSE(Tool(KxHelpDlg::kBack)->IsEnabled());
        Click(KxHelpDlg::kBack);
      },
      [&] {
        EXPECT_EQ(Topic(), 1000) << "a disabled Back does nothing";
        ClickAt(LinkPoint(*Help().View(), 1004));
      },
      [&] {
        EXPECT_EQ(Topic(), 1004);
        EXPECT_TRUE(ShowsOwnFaces(KxHelpDlg::kBack));
        EXPECT_TRUE(Tool(KxHelpDlg::kBack)->IsEnabled());
        EXPECT_TRUE(ShowsDisabled(KxHelpDlg::kForward));
        Click(KxHelpDlg::kBack);
      },
      [&] {
        EXPECT_EQ(Topic(), 1000);
        EXPECT_TRUE(ShowsOwnFaces(KxHelpDlg::kForward));
        EXPECT_TRUE(ShowsDisabled(KxHelpDlg::kBack));
        Click(KxHelpDlg::kForward);
      },
      [&] {
        EXPECT_EQ(Topic(), 1004);
        // "Previous main title" goes to the topic after this one, "Next
        // main title" to the one before.
        Click(KxHelpDlg::kPrevious);
      },
      [&] {
        EXPECT_EQ(Topic(), 1005);
        Click(KxHelpDlg::kNext);
      },
      [&] {
        EXPECT_EQ(Topic(), 1004);
        Click(KxHelpDlg::kHome);
      },
      [&] {
        EXPECT_EQ(Topic(), 1000);
        Press(VK_F4, false, true);
      },
      [&] {
        EXPECT_TRUE(Help().IsOpen()) << "Alt+F4 is swallowed";
        Click(KxHelpDlg::kExit);
      },
      [&] {
        EXPECT_FALSE(Help().IsOpen());
        EXPECT_EQ(Help().HelpTab(), nullptr) << "the controls go with the window";
      },
  });
  EXPECT_EQ(answer, 1);
}

TEST_F(HelpDlgTest, TabOrderF1OnHomeAndTheClosingKeys) {
  MakeMain(foundation::Language::English);
  std::int32_t popupTopic = 0;
  Run({
      [&] { Help().ShowTopic(1000); },
      [&] {
        EXPECT_EQ(Focused(), kView);
        Press(VK_TAB);
      },
      [&] {
        EXPECT_EQ(Focused(), KxHelpDlg::kHome) << "Tab with no button focused";
        Press(VK_TAB, false, false, true);
      },
      [&] {
        EXPECT_EQ(Focused(), kView) << "Shift+Tab from Home";
        Press(VK_TAB, false, false, true);
      },
      [&] {
        EXPECT_EQ(Focused(), KxHelpDlg::kExit) << "Shift+Tab with no button focused";
        Press(VK_TAB);
      },
      [&] {
        EXPECT_EQ(Focused(), kView) << "Tab from Exit";
        Press(VK_TAB);
      },
      [&] {
        EXPECT_EQ(Focused(), KxHelpDlg::kHome);
        Press(VK_TAB, true);
      },
      [&] {
        EXPECT_EQ(Focused(), KxHelpDlg::kHome) << "Ctrl+Tab does nothing";
        Press(VK_F1);  // the popup's loop runs what follows
      },
      [&] {
        ASSERT_NE(Help().ActivePopup(), nullptr);
        popupTopic = Help().PopupSource().GetCurTopic();
        Press(VK_ESCAPE);
      },
      [&] {
        EXPECT_EQ(Help().ActivePopup(), nullptr);
        EXPECT_TRUE(Help().IsOpen()) << "Escape closed only the popup";
        Press(VK_ESCAPE);
      },
      [&] {
        EXPECT_FALSE(Help().IsOpen());
        Help().ShowTopic(1001);
      },
      [&] {
        EXPECT_TRUE(Help().IsOpen());
        EXPECT_EQ(Topic(), 1001);
        Press('X', false, true);
      },
      [&] { EXPECT_FALSE(Help().IsOpen()); },
  });
  EXPECT_EQ(popupTopic, 1070);
}

TEST_F(HelpDlgTest, F1OnTheLauncherOpensTheFocusedButtonsTopic) {
  MakeMain(foundation::Language::English);
  bool shown = false;
  std::int32_t topic = 0;
  Run({
      [&] { Press(VK_F1); },  // the library button has the focus: topic 1010
      [&] {
        shown = Help().IsOpen();
        topic = Topic();
        Press(VK_TAB);
      },
      [&] {
        EXPECT_EQ(Focused(), KxHelpDlg::kHome);
        Press(VK_ESCAPE);
      },
      [&] { EXPECT_TRUE(main->IsAlive()); },
  });
  EXPECT_TRUE(shown);
  EXPECT_EQ(topic, 1010);
}

// A help file that cannot be read is said in the message box, once, and
// the window opens empty and closes as usual.
TEST_F(HelpDlgTest, AnUnreadableHelpFileIsToldAndShowsAnEmptyWindow) {
  MakeMain(foundation::Language::English);
  std::unique_ptr<KxHelpDlg> help;
  std::string told;
  bool openEmpty = false;
  Run({
      [&] {
        const skins::Skin::DataFileName files = main->DataFiles();
        help = std::make_unique<KxHelpDlg>(
            [files](int n) { return n == 235 ? std::string("/nonexistent/") + foundation::DataFileLeaf(n) : files(n); },
            *main->Bank(), foundation::Language::English);
        EXPECT_EQ(help->ShowTopic(1000), 0);  // the box's loop, then the window's, run what follows
      },
      [&] {
        ASSERT_NE(OpenBox(), nullptr);
        told = OpenBox()->CurrentText();
        Press(VK_RETURN);
      },
      [&] {
        openEmpty = help->IsOpen() && help->View() && !help->MainSource().IsLoaded();
        Press(VK_ESCAPE);
      },
      [&] {
        EXPECT_FALSE(help->IsOpen());
        EXPECT_EQ(help->ShowTopic(1000), 0) << "said once";
      },
      [&] { Press(VK_ESCAPE); },
  });
  EXPECT_EQ(told, KxTvlLang::Program().Text(182));
  EXPECT_TRUE(openEmpty);
  EXPECT_EQ(help->FileErrorsShown(), 1);
  help.reset();
}

TEST_F(HelpDlgTest, ALanguageSwitchTakesTheNewHelpFileAndSkin) {
  MakeMain(foundation::Language::English);
  const skins::Skin::DataFileName files = main->DataFiles();
  EXPECT_EQ(KxHelpDlg::HelpFile(files, foundation::Language::Persian), files(99));
  EXPECT_EQ(KxHelpDlg::HelpFile(files, foundation::Language::Arabic), files(234));
  EXPECT_EQ(KxHelpDlg::HelpFile(files, foundation::Language::English), files(235));
  Run({
      [&] {
        EXPECT_EQ(Help().Skin()->Language(), foundation::Language::English);
        Help().SetLanguage(foundation::Language::Arabic);
        EXPECT_EQ(Help().Skin()->Language(), foundation::Language::Arabic);
        EXPECT_TRUE(Help().Skin()->IsLoaded());
        EXPECT_TRUE(Help().MainSource().IsLoaded());
        EXPECT_EQ(Help().FileErrorsShown(), 0);
        Help().ShowTopic(1002);
      },
      [&] {
        EXPECT_EQ(Topic(), 1002);
        EXPECT_TRUE(ShowsOwnFaces(KxHelpDlg::kNext));
        Press(VK_ESCAPE);
      },
  });
}

}  // namespace
}  // namespace shell::test

namespace shell::test {
namespace {

// The help pictures are the text view's bitmaps in their data files' order,
// so that a topic's figure shows the picture its line names.
TEST_F(HelpDlgTest, TheHelpPicturesAreTheTextViewsBitmaps) {
  MakeMain(foundation::Language::Persian);
  Run({
      [&] { Help().ShowTopic(1010); },
      [&] {
        ASSERT_NE(Help().View(), nullptr);
        const KxVInfo& info = Help().View()->Info();
        EXPECT_EQ(info.GetBitmapCounter(), KxHelpDlg::kPictures - 1);
        for (int n = 0; n < KxHelpDlg::kPictures; ++n) {
          KxImage* picture = Help().Picture(n);
          ASSERT_NE(picture, nullptr) << n;
          EXPECT_EQ(info.GetBitmap(n), picture) << n;
          // A picture and its mask side by side.
          EXPECT_EQ(picture->GetWidth(), 2 * picture->GetHeight()) << n;
        }
        EXPECT_EQ(Help().Picture(KxHelpDlg::kPictures), nullptr);
        Press(VK_ESCAPE);
      },
  });
}

// A topic's picture stands beside its own paragraph: no line of another
// paragraph runs over it, though the paragraph is shorter than the picture
// (the marks topic's first line is one line in Persian and Arabic).
TEST_F(HelpDlgTest, APictureNeverLiesOverTheNextParagraph) {
  for (const foundation::Language language : foundation::kAllLanguages)
    for (const std::int32_t topic : {1001, 1007}) {
      SCOPED_TRACE(testing::Message() << foundation::LanguageCode(language) << " topic " << topic);
      MakeMain(language);
      Run({
          [&] { Help().ShowTopic(topic); },
          [&] {
            KxView* view = Help().View();
            ASSERT_NE(view, nullptr);
            platform::PumpUntilIdle();
            int pictures = 0;
            for (const KxFigureInfo& f : view->Figures()) {
              KxImage* image = f.kind == KxFigureInfo::kBitmap ? view->Info().GetBitmap(f.bitmap) : nullptr;
              if (!image) continue;
              ++pictures;
              const int top = f.point.y, bottom = f.point.y + image->GetHeight();
              std::int32_t own = -1;
              int y = 0;
              for (int i = view->Engine().GetFirstVisLine(); i <= view->Engine().GetLastVisLine(); ++i) {
                const KxLineInfo& line = view->Data().GetLineInfo(i);
                if (y <= top && top < y + line.height) own = line.parag;
                if (y < bottom && top < y + line.height && own >= 0) {
                  EXPECT_EQ(line.parag, own) << "a line of paragraph " << line.parag << " over the picture";
                }
                y += line.height;
              }
            }
            EXPECT_EQ(pictures, 1);
            Press(VK_ESCAPE);
          },
      });
      main.reset();
    }
}

}  // namespace
}  // namespace shell::test

namespace shell::test {
namespace {

// The lists under the edits (the history drop-down, the edit tree's
// candidates) are made with help id 1025: F1 there opens that topic, in
// every language.
TEST_F(HelpDlgTest, TheListsHelpTopicIsThereInEveryLanguage) {
  for (const auto language : foundation::kAllLanguages) {
    MakeMain(language);
    std::int32_t topic = 0;
    Run({[&] { Help().ShowTopic(1025); },
         [&] {
           topic = Topic();
           Press(VK_ESCAPE);
         }});
    EXPECT_EQ(topic, 1025) << foundation::LanguageIndex(language);
    main.reset();
  }
}

}  // namespace
}  // namespace shell::test
