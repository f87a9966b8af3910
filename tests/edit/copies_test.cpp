// The notes' copies as other programs on the desktop take them: lines that
// end in a line feed on the clipboard and CR LF again when pasted back,
// and whatever the user selects offered as the primary selection.
#include <gtest/gtest.h>

#include <string>

#include "editortestsupport.h"
#include "support/copiedtext.h"

namespace {

using edit::test::EditorTest;
using namespace platform;

using testing_support::Selected;

}  // namespace

TEST_F(EditorTest, LinesOfNotesCopyWithALineFeedAndPasteBackAsTheyWere) {
  Show({});
  KxEditor& e = *Editor();
  const std::string text = conv::Storage("یک") + "\r\n" + conv::Storage("دو") + "\r\n";
  Put(text);
  e.SelectAll();
  Press(VK_INSERT, false, true);
  EXPECT_EQ(Clipboard().GetText(), std::optional<std::string>("یک\nدو\n"));
  Put("");
  EXPECT_EQ(e.Paste(), 1);
  EXPECT_EQ(Text(), text);
}

TEST_F(EditorTest, WhatTheUserSelectsInTheNotesIsOfferedAsThePrimarySelection) {
  Show({});
  KxEditor& e = *Editor();
  Put(conv::Storage("یکی از کتاب‌ها") + "\r\n" + conv::Storage("دو"));
  ASSERT_EQ(Selected(), "<none>");
  // By the keyboard: from the text's start, a word and the line.
  e.SetFocus();
  Press(VK_HOME, false, true);
  Press(VK_END, true);
  EXPECT_EQ(Selected(), "یکی از کتاب‌ها");
  // Everything.
  e.SelectAll();
  EXPECT_EQ(Selected(), "یکی از کتاب‌ها\nدو");
  // A selection is not a copy.
  EXPECT_EQ(Clipboard().GetText(), std::nullopt);
}

// The primary selection is what is selected when another program asks for
// it: the text is not built at the selection, a selection extended is
// given whole, and a selection deleted or cleared gives nothing.
TEST_F(EditorTest, ThePrimarySelectionIsWhatIsSelectedWhenAskedFor) {
  Show({});
  KxEditor& e = *Editor();
  Put(conv::Storage("یکی از کتاب‌ها") + "\r\n" + conv::Storage("دو"));
  e.SetFocus();
  Press(VK_HOME, false, true);
  Press(VK_END, true);
  EXPECT_EQ(Selected(), "یکی از کتاب‌ها");
  Press(VK_DOWN, true);
  EXPECT_EQ(Selected(), "یکی از کتاب‌ها\nدو");
  e.SelectAll();
  e.Clear();
  EXPECT_EQ(Selected(), "<none>");
  Put("notes");
  e.SelectAll();
  Press(VK_HOME);
  EXPECT_EQ(Selected(), "<none>");
}
