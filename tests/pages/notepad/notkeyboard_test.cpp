// The notes keyboard over the notepad's editor: what its keys type in
// Latin and Persian mode, Caps Lock, the shift keys that exclude each
// other, Delete, Enter and the close keys, and the physical keyboard while
// it is open.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/ground/keypadclicks.h"
#include "controls/kxtabkeypad.h"
#include "edit/kxtabeditor.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/kxfarsi.h"
#include "foundation/kxsuperlist.h"
#include "notepadpagefixture.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/clipboard.h"
#include "shell/kxnotkeyboard.h"

namespace notepad::test {
namespace {

using namespace platform;
using Keys = shell::OnScreenKeyboard;
using ground::Press;

// Fixture for tests written as scripts: a test builds a list of steps, and Run goes through them
// in order. Opening or closing the keyboard is the last act of its step, and what came of it is
// looked at in the next one. The helpers find the keyboard through the focus, so those that reach
// into it hold only while it is open and focused.
class NotKeyBoardTest : public NotepadPageTest {
 protected:
  void TearDown() override {
    // The low bit of GetKeyState is the toggle, not whether the key is held. A test that stops
    // between its two Caps Lock presses leaves it on, so one more press turns it off, pumped
    // through before the base class takes the pages down.
    if (GetKeyState(VK_CAPITAL) & 1) InjectKeyPress(VK_CAPITAL);
    PumpUntilIdle();
    NotepadPageTest::TearDown();
  }
  // Looked up anew on every call and never stored. A null result is how the tests see that the
  // keyboard has closed.
  static KxNotKeyBoard* Keyboard() { return ground::FocusedWindowOf<KxNotKeyBoard>(); }
  // Presses and releases the mouse on a key, `dy` pixels below its top
  // (its middle when 0).
  static void ClickKey(int key, int dy = 0) {
    KxNotKeyBoard* k = Keyboard();
    // A failed ASSERT returns from this helper alone; the step that called it goes on. Steps
    // therefore assert the keyboard themselves before they rely on it.
    ASSERT_NE(k, nullptr);
    ground::ClickPadKey(*k->Pad(), key, dy);
  }
  // No null check here or in Caption: call them only with the keyboard open.
  static bool Down(int toggle) { return Keyboard()->Pad()->IsKeyDown(toggle); }
  static std::string Caption(int n) { return std::string(Keyboard()->Captions()->GetItemText(n)); }
  void Latin() {
    // The command is sent only when the editor is in Persian, so one that already types Latin is
    // left as it is.
    if (Page()->Editor()->GetLanguage() == foundation::Language::Persian)
      Page()->OnTabCommand(2, KxTavelNote::kLanguage);
  }
  void OpenKeyboard() { Page()->OnTabCommand(2, KxTavelNote::kKeyboard); }
  // The notepad, its editor typing Latin, and the keyboard over it.
  Script LatinKeyboard() {
    // The keyboard's step goes after those that open the notepad, since both calls in it need the
    // page. Callers add their own steps behind it.
    Script script = OpenNotepad();
    script.push_back([this] {
      Latin();
      OpenKeyboard();
    });
    return script;
  }
};

// Clicks a run of keys, keeps the resulting text, then types the same run on the physical keyboard
// and expects the same text. Delete is compared the same way in a second round.
TEST_F(NotKeyBoardTest, LatinKeysShiftCapsLockAndTheEditingKeys) {
  MakeMain(foundation::Language::English);
  std::string clicked;
  // Reads the text afresh at each call. Counting a character holds wherever it stands in the note,
  // which matters for a Latin run in right-to-left text.
  auto count = [this](char c) {
    const std::string text = Text();
    return std::count(text.begin(), text.end(), c);
  };
  auto script = LatinKeyboard();
  script.insert(script.end(), {[&] {
                                 KxNotKeyBoard* k = Keyboard();
                                 ASSERT_NE(k, nullptr);
                                 EXPECT_TRUE(k->ShowsLatin());
                                 EXPECT_EQ(Caption(16), "r");
                                 // The shifted captions follow the plain ones, 55 further on: 16
                                 // is "r" and 71 is "R".
                                 EXPECT_EQ(Caption(55 + 16), "R");
                                 ClickKey(16);
                                 EXPECT_EQ(Text(), "r");
                                 ClickKey(Keys::kLeftShift);
                                 ClickKey(16);
                                 EXPECT_EQ(count('R'), 1);
                                 // The right shift while the left is down: undone.
                                 ClickKey(Keys::kRightShift);
                                 // The left shift is still down after the R it shifted: typing a
                                 // key does not release it, only another click on it does.
                                 EXPECT_TRUE(Down(Keys::kLeftToggle));
                                 EXPECT_FALSE(Down(Keys::kRightToggle));
                                 ClickKey(Keys::kLeftShift);
                                 EXPECT_FALSE(Down(Keys::kLeftToggle));
                                 // And the other way round.
                                 ClickKey(Keys::kRightShift);
                                 ClickKey(Keys::kLeftShift);
                                 EXPECT_TRUE(Down(Keys::kRightToggle));
                                 EXPECT_FALSE(Down(Keys::kLeftToggle));
                                 ClickKey(1);
                                 EXPECT_EQ(count('!'), 1);
                                 ClickKey(Keys::kRightShift);
                                 EXPECT_FALSE(Down(Keys::kRightToggle));
                                 // Caps Lock shifts digits and signs as well; the captions stay.
                                 InjectKeyPress(VK_CAPITAL);
                                 PumpUntilIdle();
                                 ClickKey(16);
                                 ClickKey(1);
                                 EXPECT_EQ(count('!'), 2);
                                 ClickKey(Keys::kLeftShift);
                                 ClickKey(16);  // a shift key does not undo Caps Lock
                                 ClickKey(Keys::kLeftShift);
                                 // One R came from the shift key, one from Caps Lock and one from
                                 // both together. Had the shift undone Caps Lock, the last would
                                 // be a second "r" and the next check would fail too.
                                 EXPECT_EQ(count('R'), 3);
                                 EXPECT_EQ(count('r'), 1);
                                 EXPECT_EQ(Caption(16), "r");
                                 InjectKeyPress(VK_CAPITAL);
                                 PumpUntilIdle();
                                 ClickKey(Keys::kSpace);
                                 EXPECT_EQ(count(' '), 1);
                                 ClickKey(Keys::kBackspace);
                                 ClickKey(Keys::kEnter);
                                 ASSERT_NE(Keyboard(), nullptr) << "Enter types and stays";
                                 EXPECT_EQ(count('\r'), 1);
                                 // Declared outside the steps because later ones compare with it;
                                 // they capture it by reference, and it outlives Run.
                                 clicked = Text();
                                 ClickKey(Keys::kCloseRight);
                               },
                               [&] {
                                 EXPECT_EQ(Keyboard(), nullptr);
                                 // The same keys on the physical keyboard.
                                 Page()->OnTabCommand(2, KxTavelNote::kSelectAll);
                                 Press(VK_DELETE);
                                 // The clicks above, in order: r, R with the left shift, ! with
                                 // the right, R and ! under Caps Lock, R with shift and Caps Lock,
                                 // then space, Backspace and Enter.
                                 for (char c : std::string("rR!R!R \b\r")) InjectChar(c);
                                 PumpUntilIdle();
                                 EXPECT_EQ(Text(), clicked);
                                 // Delete, with the caret inside the text: the line
                                 // break went after the Latin line, and Right goes
                                 // back in a right-to-left note.
                                 Press(VK_RIGHT);
                                 Press(VK_RIGHT);
                                 PumpUntilIdle();
                                 // From here the variable holds the text before Delete, and after
                                 // the click the text Delete left.
                                 clicked = Text();
                                 OpenKeyboard();
                               },
                               [&] {
                                 ClickKey(Keys::kDelete);
                                 EXPECT_EQ(Text().size() + 1, clicked.size()) << "one character deleted, none typed";
                                 clicked = Text();
                                 Press(VK_ESCAPE);
                               },
                               [&] {
                                 EXPECT_EQ(Keyboard(), nullptr);
                                 Page()->OnTabCommand(2, KxTavelNote::kSelectAll);
                                 Press(VK_DELETE);
                                 for (char c : std::string("rR!R!R \b\r")) InjectChar(c);
                                 // Repeats the two caret moves and the Delete with physical keys,
                                 // so the caret stands where it stood when the on-screen Delete
                                 // was clicked.
                                 for (int vk : {VK_RIGHT, VK_RIGHT, VK_DELETE}) Press(vk);
                                 PumpUntilIdle();
                                 EXPECT_EQ(Text(), clicked);
                               }});
  Run(script);
}

// Every click on a key acts, however quickly it follows the one before:
// the second click of a double click types again, and a shift key clicked
// twice is down and up again.
TEST_F(NotKeyBoardTest, EveryClickOnAKeyActsHoweverQuick) {
  MakeMain(foundation::Language::English);
  auto script = LatinKeyboard();
  script.insert(script.end(), {[&] {
                  KxNotKeyBoard* k = Keyboard();
                  ASSERT_NE(k, nullptr);
                  ground::ClickPadKeyRepeatedly(*k->Pad(), 16, 2, 300);  // r
                  // A second click swallowed as a double click would leave a single "r".
                  EXPECT_EQ(Text(), "rr");
                  ground::ClickPadKeyRepeatedly(*k->Pad(), Keys::kLeftShift, 2, 300);
                  EXPECT_FALSE(Down(Keys::kLeftToggle));
                  ClickKey(16);
                  // The lower-case letter confirms by typing what the toggle says: two clicks on
                  // shift cancel out. Had only one counted, the text would end in R.
                  EXPECT_EQ(Text(), "rrr");
                  Press(VK_ESCAPE);
                }});
  Run(script);
}

// Follows the text from "2" by a click, through a and b, to a second 2 from the space bar and a
// line break from Enter. The same characters typed with the keyboard closed must give the same
// text.
TEST_F(NotKeyBoardTest, ThePhysicalKeyboardTypesIntoTheEditor) {
  MakeMain(foundation::Language::Persian);
  std::string typed;
  auto script = LatinKeyboard();
  script.insert(script.end(), {[&] {
                                 ASSERT_NE(Keyboard(), nullptr);
                                 // The top strip drags the keyboard, but not over a key.
                                 ClickKey(2, 2);
                                 EXPECT_EQ(Text(), "2");
                                 InjectChar('a');
                                 InjectChar('b');
                                 PumpUntilIdle();
                                 // Only the length is checked, since a Latin run need not be
                                 // stored in the order it was typed; the whole text is compared at
                                 // the end.
                                 EXPECT_EQ(Text().size(), 3u);
                                 // The space bar works the focused key (2).
                                 InjectChar(' ');
                                 PumpUntilIdle();
                                 EXPECT_EQ(Text().size(), 4u);
                                 // The fourth character is another 2, not a space: the key clicked
                                 // last has kept the focus, and a and b did not move it.
                                 EXPECT_EQ(Text().find(' '), std::string::npos);
                                 // Unlike the space bar, Enter does not work the focused key: it
                                 // reaches the editor as a line break.
                                 Press(VK_RETURN);
                                 PumpUntilIdle();
                                 EXPECT_NE(Text().find('\r'), std::string::npos);
                                 Press(VK_F4, false, true);
                                 PumpUntilIdle();
                                 ASSERT_NE(Keyboard(), nullptr) << "Alt+F4 leaves it open";
                                 // Taken after Alt+F4, so anything that key had typed would show
                                 // in the comparison below.
                                 typed = Text();
                                 Press(VK_ESCAPE);
                               },
                               [&] {
                                 EXPECT_EQ(Keyboard(), nullptr);
                                 Page()->OnTabCommand(2, KxTavelNote::kSelectAll);
                                 Press(VK_DELETE);
                                 for (char c : std::string("2ab2")) InjectChar(c);
                                 Press(VK_RETURN);
                                 PumpUntilIdle();
                                 EXPECT_EQ(Text(), typed);
                               }});
  Run(script);
}

TEST_F(NotKeyBoardTest, PersianModeShowsGlyphsAndTypesAsThePhysicalKeys) {
  MakeMain(foundation::Language::Arabic);
  std::string clicked;
  auto script = OpenNotepad();
  script.insert(script.end(), {[this] { OpenKeyboard(); },
                               [&] {
                                 KxNotKeyBoard* k = Keyboard();
                                 ASSERT_NE(k, nullptr);
                                 // No step switches the language here, so this is the mode the
                                 // editor starts in under the Arabic interface.
                                 EXPECT_FALSE(k->ShowsLatin());
                                 const auto& glyphs = glyph::NotepadGlyphCaptions(0);
                                 // A caption is one byte, the glyph's code in the program's own
                                 // set, hence the cast and the one-character string.
                                 EXPECT_EQ(Caption(26), std::string(1, static_cast<char>(glyphs[26][0])));
                                 EXPECT_NE(Caption(26), "a");
                                 for (int key : {26, 37, 13, int{Keys::kSpace}, 16, 45, 20}) ClickKey(key);
                                 const std::size_t length = Text().size();
                                 ClickKey(Keys::kBackspace);
                                 EXPECT_LT(Text().size(), length) << "Backspace erases";
                                 clicked = Text();
                                 ClickKey(Keys::kClose);
                               },
                               [&] {
                                 // Without this, two empty texts would compare equal and the test
                                 // would pass with nothing typed.
                                 EXPECT_FALSE(clicked.empty());
                                 Page()->OnTabCommand(2, KxTavelNote::kSelectAll);
                                 Press(VK_DELETE);
                                 PumpUntilIdle();
                                 EXPECT_EQ(Text(), "");
                                 for (char c : std::string("azq r.y\b")) InjectChar(c);
                                 PumpUntilIdle();
                                 EXPECT_EQ(Text(), clicked);
                               }});
  Run(script);
}

// The digit keys of the notes keyboard type the digits of the keyboard
// layout, as the physical keys do: Persian on a Persian layout, Arabic-Indic
// on the Arabic one, whichever the interface; a copy gives them as typed.
TEST_F(NotKeyBoardTest, DigitKeysTypeTheLayoutsDigits) {
  MakeMain(foundation::Language::English);
  // The layout is a global that outlives the test, so it is put back at the end. The ASSERT inside
  // a step ends that step only, so a failure there still reaches the restoring lines.
  const int was = KxCurKeyboard;
  struct Layout {
    int layout;
    const char* digits;
  };
  for (const Layout& l : {Layout{0, "۱۲۳"}, Layout{2, "١٢٣"}}) {
    SCOPED_TRACE(l.layout);
    // The layout is held in two places, and both are set before the notepad opens.
    KxCurKeyboard = l.layout;
    foundation::TheFarsi().SetKeyboard(l.layout);
    auto script = OpenNotepad();
    script.insert(script.end(), {[this] {
                                   // Each round starts from an empty note, so the copy below holds
                                   // this round's three digits and nothing else.
                                   Page()->OnTabCommand(2, KxTavelNote::kSelectAll);
                                   Press(VK_DELETE);
                                   OpenKeyboard();
                                 },
                                 [&] {
                                   ASSERT_NE(Keyboard(), nullptr);
                                   // In Latin mode the digit keys type plain digits, which would
                                   // say nothing of the layout.
                                   EXPECT_FALSE(Keyboard()->ShowsLatin());
                                   for (int key : {1, 2, 3}) ClickKey(key);
                                   ClickKey(Keys::kClose);
                                 },
                                 [&] {
                                   Ctrl('A');
                                   Ctrl('C');
                                   PumpUntilIdle();
                                   // The clipboard gives UTF-8, which can be compared with the
                                   // digits above, while Text holds the program's own codes. The
                                   // fallback makes a clipboard without text fail with a readable
                                   // word.
                                   EXPECT_EQ(platform::Clipboard().GetText().value_or("(empty)"), l.digits);
                                 }});
    Run(script);
  }
  KxCurKeyboard = was;
  foundation::TheFarsi().SetKeyboard(was);
}

}  // namespace
}  // namespace notepad::test
