// The on-screen keyboard over the search page's query edit, as the
// program wires it: its keys type into the query exactly what the same
// keys of the physical keyboard type, the shift keys shift, Delete deletes
// without typing, Enter types a line end and stays, Esc and the close
// keys end it.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/ground/keypadclicks.h"
#include "controls/kxtabkeypad.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "searchpagefixture.h"
#include "shell/kxcursettings.h"
#include "shell/kxkeyboarddlg.h"
#include "skins/skintable.h"
#include "toolkit/textout.h"
#include "foundation/fontsample.h"
#include "foundation/fonttable.h"
#include "platform/screen.h"
#include "support/drawnglyphs.h"
#include "toolkit/toolkitservices.h"

namespace search::test {
namespace {

using namespace platform;
using shell::test::Press;

// Each test is a script of steps that Run plays in turn. One step opens the keyboard through the
// page's command, the next works it while it is open, and a later one checks what it left behind.
// SetUp puts a wrapper round shell::RunKeyboard, so opened and result record every run that goes
// through runKeyboard. Text clicked on the pad is then compared with what TypePhysically puts into
// the same query edit.
class KeyboardTest : public SearchPageTest {
 protected:
  void SetUp() override {
    SearchPageTest::SetUp();
    shell::Parts::Get().runKeyboard = [this](Window* parent, KxItemBank& bank, int layout, KxTabItem* target) {
      // Counted before the keyboard runs, so a step that works the open keyboard already sees the
      // new count.
      ++opened;
      // The value arrives only when RunKeyboard returns, so result must be read in a step after
      // the one that closes the keyboard.
      result = shell::RunKeyboard(parent, bank, layout, target);
    };
  }

  // The keyboard that has the focus now.
  static KxKeyboardDlg* Keyboard() { return ground::FocusedWindowOf<KxKeyboardDlg>(); }
  // Presses and releases the mouse on a key, `dy` pixels below its top
  // (its middle when 0).
  static void ClickKey(int key, int dy = 0) {
    KxKeyboardDlg* k = Keyboard();
    // A failed ASSERT returns from this helper alone. The calling step goes on to its next line,
    // so steps that use the keyboard directly make their own check.
    ASSERT_NE(k, nullptr);
    ground::ClickPadKey(*k->Pad(), key, dy);
  }
  std::string Query() { return Page()->QueryEdit()->GetText(); }
  // Empties the query and types `keys` on the physical keyboard.
  void TypePhysically(const std::string& keys) {
    // The old text goes first, so the query afterwards holds only what these keys typed. The click
    // then gives the edit the focus, which the injected characters follow.
    Page()->QueryEdit()->SetText("");
    Click(Page()->QueryEdit());
    // Through unsigned char a byte above 127 stays positive where char is signed.
    for (char c : keys) InjectChar(static_cast<unsigned char>(c));
    PumpUntilIdle();
  }

  int opened = 0;
  // Neither IDOK nor IDCANCEL, so a run that never returned cannot pass for a finished one.
  int result = -5;
};

// The same keys are typed twice, first on the pad and then physically, and the two queries are
// compared. No fixed text is expected, so the test does not depend on which glyphs the Persian
// interface gives each key.
TEST_F(KeyboardTest, KeysTypeIntoTheQueryAsThePhysicalKeysDo) {
  MakeMain(foundation::Language::Persian);
  std::string clicked;
  auto script = OpenSearchPage();
  script.insert(script.end(), {[this] { Page()->OnTabCommand(2, KxTavelSearch::kCmdKeyboard); },
                               [&] {
                                 ASSERT_EQ(opened, 1);
                                 KxKeyboardDlg* k = Keyboard();
                                 ASSERT_NE(k, nullptr) << "the keyboard takes the focus";
                                 EXPECT_EQ(k->GetWindowRect().Width(), 311);
                                 EXPECT_EQ(k->GetWindowRect().Height(), 111);
                                 EXPECT_FALSE(k->ShiftDown()) << "a run starts unshifted";
                                 ClickKey(13);  // q
                                 // One click holds the shift for the keys that follow, and a
                                 // second click on the same shift key lets it go. The left and the
                                 // right key are each tried in turn.
                                 ClickKey(KxKeyboardDlg::kLeftShift);
                                 EXPECT_TRUE(k->Pad()->IsKeyDown(KxKeyboardDlg::kLeftToggle));
                                 ClickKey(13);  // Q
                                 ClickKey(KxKeyboardDlg::kLeftShift);
                                 ClickKey(KxKeyboardDlg::kRightShift);
                                 ClickKey(13);  // Q
                                 // The physical space bar works the focused key (13, shifted),
                                 // it types no blank of its own.
                                 InjectChar(' ');
                                 // The blank has to be handled while the right shift is still
                                 // down, since it is expected to repeat the shifted key 13.
                                 PumpUntilIdle();
                                 ClickKey(KxKeyboardDlg::kRightShift);
                                 ClickKey(KxKeyboardDlg::kSpace);
                                 ClickKey(26);  // a
                                 // Characters of the physical keyboard go to the query too.
                                 InjectChar('s');
                                 PumpUntilIdle();
                                 ClickKey(45);  // the full stop, whose code is also Delete's key
                                 // Takes back the full stop just typed, so the pad's Backspace is
                                 // compared too.
                                 ClickKey(KxKeyboardDlg::kBackspace);
                                 ClickKey(0);  // `
                                 clicked = Query();
                                 // The pad's own Enter key closes the keyboard with IDOK, while a
                                 // physical Enter leaves it open, as a later test checks.
                                 ClickKey(KxKeyboardDlg::kEnter);  // OK
                               },
                               [&] {
                                 EXPECT_EQ(result, IDOK);
                                 EXPECT_EQ(Keyboard(), nullptr);
                                 // Two empty queries would also compare equal, so the clicks must
                                 // have typed something.
                                 EXPECT_FALSE(clicked.empty());
                                 // The string follows the clicks in order: q unshifted, Q with the
                                 // left shift, Q with the right, Q from the physical space bar,
                                 // then the blank, a, s, the full stop, the Backspace that removes
                                 // it, and the last key.
                                 TypePhysically("qQQQ as.\b`");
                                 EXPECT_EQ(clicked, Query());
                               }});
  Run(script);
}

TEST_F(KeyboardTest, DeleteIsAKeyPressAndTheFullStopDeletesNothing) {
  MakeMain(foundation::Language::English);
  std::string before, typed;
  auto script = OpenSearchPage();
  script.insert(script.end(), {[&] {
                                 TypePhysically("qwe");
                                 before = Query();
                                 ASSERT_EQ(before.size(), 3u);
                                 // Home puts the caret before the first character, so Delete has
                                 // something to take and the full stop lands in front.
                                 Press(VK_HOME);
                                 PumpUntilIdle();
                                 Page()->OnTabCommand(2, KxTavelSearch::kCmdKeyboard);
                               },
                               [&] {
                                 ClickKey(KxKeyboardDlg::kDelete);
                                 EXPECT_EQ(Query().size(), 2u) << "Delete takes the character after the caret";
                                 // The character '.' has code 46, the same number as VK_DELETE.
                                 // Typed, it turns "we" into three characters; handled as the
                                 // Delete key it would leave one.
                                 ClickKey(45);  // '.'
                                 EXPECT_EQ(Query().size(), 3u) << "the full stop is typed, nothing deleted";
                                 typed = Query();
                                 ClickKey(KxKeyboardDlg::kClose);
                               },
                               [&] {
                                 EXPECT_EQ(result, IDCANCEL);
                                 // What the same keys type on the physical keyboard.
                                 TypePhysically("we");
                                 Press(VK_HOME);
                                 PumpUntilIdle();
                                 InjectChar('.');
                                 PumpUntilIdle();
                                 EXPECT_EQ(Query(), typed);
                               }});
  Run(script);
}

// Every click on a key types it, however quickly it follows the one
// before: the second click of a double click too.
TEST_F(KeyboardTest, EveryClickOnAKeyTypesItHoweverQuick) {
  // The gaps run from 100 to 800 ms, so both quick and slow clicks are tried. Three and four
  // clicks also cover those that follow a double click.
  const struct Case {
    int clicks;
    unsigned gapMs;
  } cases[] = {{2, 300}, {3, 350}, {3, 800}, {4, 100}};
  MakeMain(foundation::Language::Persian);
  auto script = OpenSearchPage();
  // The loop only builds the script. The steps run later and refer to elements of cases, which
  // therefore has to outlive the call to Run.
  for (const Case& c : cases) {
    script.insert(script.end(),
                  {[this] {
                     // One page serves all the cases, so the digits of the case before must go
                     // first.
                     Page()->QueryEdit()->SetText("");
                     Page()->OnTabCommand(2, KxTavelSearch::kCmdKeyboard);
                   },
                   [&c] {
                     KxKeyboardDlg* k = Keyboard();
                     ASSERT_NE(k, nullptr);
                     ground::ClickPadKeyRepeatedly(*k->Pad(), 1, c.clicks, c.gapMs);  // 1
                     ClickKey(KxKeyboardDlg::kEnter);
                   },
                   [this, &c] {
                     SCOPED_TRACE(std::to_string(c.clicks) + " clicks " + std::to_string(c.gapMs) + " ms apart");
                     const std::string clicked = Query();
                     TypePhysically(std::string(static_cast<std::size_t>(c.clicks), '1'));
                     EXPECT_EQ(clicked, Query());
                     // Equal texts alone would not show that no click was lost, so the length is
                     // checked as well: 4 clicks must give 4 characters.
                     EXPECT_EQ(clicked.size(), static_cast<std::size_t>(c.clicks));
                   }});
  }
  Run(script);
}

TEST_F(KeyboardTest, EnterTypesAndStaysAltF4StaysEscCloses) {
  MakeMain(foundation::Language::Arabic);
  auto script = OpenSearchPage();
  script.insert(script.end(), {[this] { Page()->OnTabCommand(2, KxTavelSearch::kCmdKeyboard); },
                               [&] {
                                 // The two flags are Ctrl and Alt, so this is F4 with Alt alone.
                                 Press(VK_F4, false, true);
                                 ASSERT_NE(Keyboard(), nullptr) << "Alt+F4 leaves the keyboard open";
                                 ClickKey(KxKeyboardDlg::kCloseRight);
                               },
                               [&] {
                                 EXPECT_EQ(result, IDCANCEL);
                                 // Gives the query some text, so that the physical Enter in the
                                 // next run has something it could change.
                                 TypePersian("خود");
                               },
                               [this] { Page()->OnTabCommand(2, KxTavelSearch::kCmdKeyboard); },
                               [&] {
                                 const std::string query = Query();
                                 // The line end goes to the query, which keeps no line ends.
                                 Press(VK_RETURN);
                                 PumpUntilIdle();
                                 EXPECT_EQ(Query(), query);
                                 ASSERT_NE(Keyboard(), nullptr) << "a physical Enter does not close it";
                                 Press(VK_ESCAPE);
                               },
                               [&] {
                                 // The first run already left IDCANCEL in result. The count and
                                 // the missing keyboard are what show that a second run opened and
                                 // that Esc ended it.
                                 EXPECT_EQ(opened, 2);
                                 EXPECT_EQ(result, IDCANCEL);
                                 EXPECT_EQ(Keyboard(), nullptr);
                               }});
  Run(script);
}

// Delete says its name in the interface's language and face.
TEST_F(KeyboardTest, TheDeleteKeySaysItsNameInTheInterfacesLanguage) {
  const struct Case {
    foundation::Language language;
    const char* word;
  } cases[] = {{foundation::Language::Persian, "حذف"},
               {foundation::Language::Arabic, "حذف"},
               {foundation::Language::English, "Del"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(foundation::LanguageCode(c.language));
    MakeMain(c.language);
    auto script = OpenSearchPage();
    script.insert(
        script.end(),
        {[this] { Page()->OnTabCommand(2, KxTavelSearch::kCmdKeyboard); },
         [&] {
           KxKeyboardDlg* k = Keyboard();
           ASSERT_NE(k, nullptr);
           const bool english = c.language == foundation::Language::English;
           std::string glyphs = english ? c.word : foundation::ScreenGlyphsFromUtf8(c.word);
           // The glyphs are looked for from left to right as they stand on the screen, so a
           // right-to-left word has its last letter first.
           if (!english) std::reverse(glyphs.begin(), glyphs.end());
           // Brings the screen up to date before its pixels are searched.
           Screen::Get().Composite();
           const RECT pad = k->Pad()->GetWindow()->GetWindowRect();
           const RECT key = k->Pad()->PadKeys().keys[KxKeyboardDlg::kDelete];
           // The key's rectangle is relative to the pad, so the pad's corner is added: with the
           // pad at x 200, a key starting at 10 starts at 210 on the screen.
           const RECT area{pad.left + key.left, pad.top + key.top, pad.left + key.right, pad.top + key.bottom};
           // In the English face 0, or in whichever Persian face the key holds.
           bool found = false;
           for (int n = 0; n < (english ? 1 : foundation::kFarsiFontCount) && !found; ++n) {
             KxFontRecord font;
             if (toolkit::Services::Get().LoadFont(n, c.language, font))
               found = testing_support::FindDrawn(glyphs, font, c.language, area).has_value();
           }
           EXPECT_TRUE(found);
           InjectKeyPress(VK_ESCAPE);
         }});
    Run(script);
    // The main window of this language goes before the next round makes its own.
    main.reset();
  }
}

// Every layout's letters, and Delete's word, stay inside their keys, clear
// of the keys' frames, measured with the widths the pad centres them by:
// ض ص ش س ran over their keys' borders. In every language, each layout
// as the options chose it.
TEST_F(KeyboardTest, EveryLayoutsCaptionsStayInsideTheirKeys) {
  for (const foundation::Language language : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    MakeMain(language);
    auto script = OpenSearchPage();
    // All seven layouts share one script and one page. Each step copies layout, because the loop
    // variable is gone by the time the steps run.
    for (int layout = 0; layout < 7; ++layout)
      script.insert(script.end(),
                    {[this, layout] {
                       // Set before the command, so that the keyboard about to open is built with
                       // this layout.
                       KxCurKeyboard = layout;
                       Page()->OnTabCommand(2, KxTavelSearch::kCmdKeyboard);
                     },
                     [layout] {
                       SCOPED_TRACE(testing::Message() << "layout " << layout);
                       KxKeyboardDlg* k = Keyboard();
                       ASSERT_NE(k, nullptr);
                       KxTabKeyPad* pad = k->Pad();
                       const auto& keys = pad->PadKeys().keys;
                       // The frame takes its width from both sides: a key 20 wide with a frame of
                       // 2 would leave 16 for the caption.
                       const auto room = [&](int key) {
                         return keys[static_cast<std::size_t>(key)].Width() - 2 * skins::kFaceFrame;
                       };
                       KxFontRecord font;
                       ASSERT_TRUE(toolkit::Services::Get().LoadFont(pad->FontNumber(), pad->FontLanguage(), font));
                       KxSuperList* captions = pad->LabelList();
                       ASSERT_NE(captions, nullptr);
                       for (int i = 0; i < captions->GetCount(); ++i) {
                         // The list can hold several captions for one key, one full round of keys
                         // after another. With 60 keys, caption 65 would belong to key 5.
                         const int key = i % static_cast<int>(keys.size());
                         const std::string text(captions->GetItemText(i));
                         if (text.empty()) continue;
                         EXPECT_LE(toolkit::TextWidth(text, font, pad->FontLanguage()), room(key))
                             << "key " << key << " glyph " << static_cast<int>(static_cast<std::uint8_t>(text[0]));
                       }
                       // Delete's word has a font and language of its own, so it is measured with
                       // those and not with the pad's.
                       const controls::KeyWord& word = pad->Word();
                       KxFontRecord wordFont;
                       ASSERT_TRUE(toolkit::Services::Get().LoadFont(word.fontNumber, word.fontLanguage, wordFont));
                       EXPECT_LE(toolkit::TextWidth(word.glyphs, wordFont, word.fontLanguage), room(word.key))
                           << "Delete's word";
                       // Closes this layout's keyboard, so the next step can open one with the
                       // next layout.
                       InjectKeyPress(VK_ESCAPE);
                     }});
    Run(script);
    main.reset();
  }
}

}  // namespace
}  // namespace search::test
