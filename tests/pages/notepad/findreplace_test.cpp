// Find, find next and replace on the notepad page through their dialogs:
// a table of replace-all cases (a Persian word at the start, inside and at
// the end of longer words, Latin text, a word that is not there, a
// replacement that joins its neighbours), the question whether to go on
// from the beginning, and a replace-all the notes have no room for.
#include "edit/kxeditwin.h"
#include "edit/kxtabeditwin.h"
#include "foundation/glyphtext.h"
#include "notepadpagefixture.h"
#include "pages/notepad/kxfinddlg.h"
#include "pages/notepad/kxreplacedlg.h"
#include "shell/kxtvllang.h"
#include "toolkit/kxmessagebox.h"

namespace notepad::test {
namespace {

using platform::InjectKeyPress;
using platform::VK_ESCAPE;
using platform::VK_RETURN;

std::string Storage(const char* utf8) {
  const glyph::GlyphText t = glyph::Utf8ToGlyphs(utf8);
  EXPECT_TRUE(t.ok()) << utf8;
  return t.glyphs;
}

std::string Said(int entry) { return KxTvlLang::Program().Text(entry); }

// The dialog that holds the focus, or null.
template <class Dialog>
Dialog* FocusedDialog() {
  for (platform::Window* w = platform::GetFocus(); w; w = w->GetParent())
    if (auto* d = dynamic_cast<Dialog*>(w)) return d;
  return nullptr;
}

// Puts bytes into an editor item's window as they stand, the caret after them.
void Fill(edit::EditorItem& item, const std::string& bytes) {
  auto* window = dynamic_cast<KxEditWin*>(item.GetWindow());
  ASSERT_NE(window, nullptr);
  window->Editor()->SelectAll();
  window->Editor()->Clear();
  window->Editor()->InsertText(bytes.c_str(), false);
}

class FindReplaceTest : public NotepadPageTest {
 protected:
  KxEditor* NotesEditor() const {
    auto* window = dynamic_cast<KxEditWin*>(Page()->Editor()->GetWindow());
    return window ? window->Editor() : nullptr;
  }
  // The notes hold `bytes`, the caret at their start.
  void PutNotes(const std::string& bytes) {
    Fill(*Page()->Editor(), bytes);
    ground::Press(platform::VK_HOME, true);
  }
};

struct ReplaceCase {
  const char* name;
  const char *text, *find, *with;  // UTF-8
  int count;                       // what Replace All reports
  const char* after;               // UTF-8; the text unchanged when null
};

TEST_F(FindReplaceTest, ReplaceAllCases) {
  const ReplaceCase cases[] = {
      {"a Persian word at the start of a longer word", "کتابخانه", "کتاب", "دفتر", 1, "دفترخانه"},
      {"inside a longer word", "پرکتابی", "کتاب", "دفتر", 1, "پردفتری"},
      {"at the end of a longer word", "هزارکتاب", "کتاب", "دفتر", 1, "هزاردفتر"},
      {"whole words and parts of words all count", "کتاب و کتابها و هزارکتاب", "کتاب", "دفتر", 3,
       "دفتر و دفترها و هزاردفتر"},
      {"Latin text", "abc abcd zabc", "abc", "xy", 3, "xy xyd zxy"},
      {"a replaced letter joins its neighbours", "دستها", "دست", "بست", 1, "بستها"},
      {"an empty replacement removes the matches", "کتاب و کتاب", "کتاب ", "", 1, "و کتاب"},
      {"a word that is not there", "کتابخانه", "دفتر", "قلم", 0, nullptr},
  };
  MakeMain(foundation::Language::Persian);
  Script script = OpenNotepad();
  for (const ReplaceCase& c : cases) {
    script.insert(script.end(), {[this, &c] {
                                   PutNotes(Storage(c.text));
                                   Ctrl('R');
                                 },
                                 [&c] {
                                   SCOPED_TRACE(c.name);
                                   auto* dialog = FocusedDialog<KxReplaceDlg>();
                                   ASSERT_NE(dialog, nullptr) << "Ctrl+R opens the replace dialog";
                                   Fill(*dialog->FindEdit(), Storage(c.find));
                                   Fill(*dialog->ReplaceEdit(), Storage(c.with));
                                   Ctrl('L');
                                 },
                                 [this, &c] {
                                   SCOPED_TRACE(c.name);
                                   if (c.count == 0) {
                                     ASSERT_NE(OpenBox(), nullptr);
                                     EXPECT_EQ(OpenBox()->CurrentText(), Said(185));
                                     InjectKeyPress(VK_RETURN);
                                   } else {
                                     EXPECT_EQ(OpenBox(), nullptr);
                                   }
                                 },
                                 [this, &c] {
                                   SCOPED_TRACE(c.name);
                                   auto* dialog = FocusedDialog<KxReplaceDlg>();
                                   ASSERT_NE(dialog, nullptr) << "the dialog stays open after Replace All";
                                   EXPECT_EQ(dialog->LastReplaceAll(), c.count);
                                   EXPECT_EQ(Text(), Storage(c.after ? c.after : c.text));
                                 },
                                 [] { InjectKeyPress(VK_ESCAPE); },
                                 [] { EXPECT_EQ(FocusedDialog<KxReplaceDlg>(), nullptr) << "Esc closes it"; }});
  }
  Run(script);
}

// Replace changes the selection only when it is the find text, then
// selects the next match; Enter in the replace edit is Replace.
TEST_F(FindReplaceTest, ReplaceTakesOnlyAMatchingSelectionAndFindsTheNext) {
  MakeMain(foundation::Language::English);
  Script script = OpenNotepad();
  script.insert(script.end(), {[this] {
                                 PutNotes("ab cd ab cd");
                                 Ctrl('R');
                               },
                               [this] {
                                 auto* dialog = FocusedDialog<KxReplaceDlg>();
                                 ASSERT_NE(dialog, nullptr);
                                 Fill(*dialog->FindEdit(), "cd");
                                 Fill(*dialog->ReplaceEdit(), "x");
                                 // Nothing selected: nothing replaced, the first match selected.
                                 dialog->Command(KxReplaceDlg::kReplaceCommand);
                                 EXPECT_EQ(Text(), "ab cd ab cd");
                                 EXPECT_EQ(NotesEditor()->SelStart(), 3);
                                 dialog->ReplaceEdit()->SetFocus(true);
                                 InjectKeyPress(VK_RETURN);
                               },
                               [this] {
                                 EXPECT_EQ(Text(), "ab x ab cd");
                                 EXPECT_EQ(NotesEditor()->SelStart(), 8) << "the next match is selected";
                                 ASSERT_NE(FocusedDialog<KxReplaceDlg>(), nullptr) << "the dialog stays open";
                                 InjectKeyPress(VK_ESCAPE);
                               }});
  Run(script);
}

// Replace All that the notes have no room for changes nothing and says so,
// not that the text was not found.
TEST_F(FindReplaceTest, ReplaceAllWithoutRoomSaysWhatHappened) {
  MakeMain(foundation::Language::English);
  Script script = OpenNotepad();
  std::string before;
  script.insert(script.end(), {[&] {
                                 PutNotes("ab ab ab");
                                 before = Text();
                                 NotesEditor()->SetBufferScope(12);
                                 Ctrl('R');
                               },
                               [] {
                                 auto* dialog = FocusedDialog<KxReplaceDlg>();
                                 ASSERT_NE(dialog, nullptr);
                                 Fill(*dialog->FindEdit(), "ab");
                                 Fill(*dialog->ReplaceEdit(), "abcd");
                                 dialog->Command(KxReplaceDlg::kReplaceAllCommand);
                               },
                               [&] {
                                 ASSERT_NE(OpenBox(), nullptr);
                                 EXPECT_EQ(OpenBox()->CurrentText(), Said(shell::text::kNoRoomToReplace));
                                 EXPECT_NE(Said(shell::text::kNoRoomToReplace), Said(185));
                                 InjectKeyPress(VK_RETURN);
                               },
                               [&] {
                                 EXPECT_EQ(Text(), before);
                                 InjectKeyPress(VK_ESCAPE);
                               }});
  Run(script);
}

// Find from the caret: no match with the caret at the start says so at
// once; with the caret further on it first asks whether to go on from the
// beginning. Find Next repeats the remembered text; an empty find text
// forgets it.
TEST_F(FindReplaceTest, FindAsksBeforeWrappingAndFindNextRepeats) {
  MakeMain(foundation::Language::English);
  Script script = OpenNotepad();
  const std::string text = Storage("کتاب و دفتر و کتاب");
  auto find = [](const std::string& what) {
    return std::vector<std::function<void()>>{[] { Ctrl('F'); },
                                              [what] {
                                                auto* dialog = FocusedDialog<KxFindDlg>();
                                                ASSERT_NE(dialog, nullptr) << "Ctrl+F opens the find dialog";
                                                Fill(*dialog->Edit(), what);
                                                Ctrl('F');
                                              }};
  };
  script.push_back([&] {
    PutNotes(text);
    platform::InjectKeyPress(platform::VK_F3);  // nothing remembered: nothing happens
  });
  script.push_back([&] { EXPECT_EQ(OpenBox(), nullptr); });
  for (auto& s : find("zz")) script.push_back(s);
  script.push_back([&] {
    ASSERT_NE(OpenBox(), nullptr) << "at the start: not found, without a question";
    EXPECT_EQ(OpenBox()->CurrentText(), Said(185));
    InjectKeyPress(VK_RETURN);
  });
  for (auto& s : find(Storage("کتاب"))) script.push_back(s);
  script.push_back([&] {
    EXPECT_EQ(OpenBox(), nullptr);
    EXPECT_EQ(Text().substr(static_cast<std::size_t>(NotesEditor()->SelStart()),
                            static_cast<std::size_t>(NotesEditor()->SelEnd() - NotesEditor()->SelStart())),
              Storage("کتاب"));
    EXPECT_EQ(NotesEditor()->SelStart(), 0);
    platform::InjectKeyPress(platform::VK_F3);
  });
  script.push_back([&] {
    EXPECT_EQ(OpenBox(), nullptr);
    EXPECT_EQ(NotesEditor()->SelStart(), static_cast<int>(text.size() - Storage("کتاب").size()));
    ground::Press(platform::VK_F3, true);  // Ctrl+F3 is F3: no match after the caret
  });
  script.push_back([&] {
    ASSERT_NE(OpenBox(), nullptr);
    EXPECT_EQ(OpenBox()->CurrentText(), Said(184));
    InjectKeyPress(VK_RETURN);  // Yes: from the beginning
  });
  script.push_back([&] {
    EXPECT_EQ(OpenBox(), nullptr);
    EXPECT_EQ(NotesEditor()->SelStart(), 0);
  });
  for (auto& s : find("")) script.push_back(s);
  script.push_back([&] {
    // The remembered text would go on to the second match.
    EXPECT_EQ(NotesEditor()->SelStart(), 0);
    platform::InjectKeyPress(platform::VK_F3);
  });
  script.push_back([&] {
    EXPECT_EQ(OpenBox(), nullptr);
    EXPECT_EQ(NotesEditor()->SelStart(), 0) << "an empty find text forgets the remembered one";
  });
  Run(script);
}

// The caret's place beside the notes follows a find, a find next and a
// replace, as it follows the keys: what it shows is what a caret move at
// the same place shows.
TEST_F(FindReplaceTest, TheCaretsPlaceFollowsFindFindNextAndReplace) {
  MakeMain(foundation::Language::English);
  Script script = OpenNotepad();
  std::string atStart;
  auto shownIsCurrent = [this](const char* after) {
    SCOPED_TRACE(after);
    const std::string shown = Page()->PositionText();
    Page()->OnEditorEvent(KxEditor::kCaretMoved, 0);
    EXPECT_EQ(shown, Page()->PositionText());
    return shown;
  };
  script.insert(script.end(), {[&] { PutNotes("ab cd ab cd"); },
                               [&] {
                                 atStart = shownIsCurrent("the start");
                                 Ctrl('F');
                               },
                               [] {
                                 auto* dialog = FocusedDialog<KxFindDlg>();
                                 ASSERT_NE(dialog, nullptr);
                                 Fill(*dialog->Edit(), "cd");
                                 Ctrl('F');
                               },
                               [&] {
                                 ASSERT_EQ(NotesEditor()->SelStart(), 3);
                                 EXPECT_NE(shownIsCurrent("Find"), atStart);
                                 platform::InjectKeyPress(platform::VK_F3);
                               },
                               [&] {
                                 ASSERT_EQ(NotesEditor()->SelStart(), 9);
                                 shownIsCurrent("Find Next");
                                 ground::Press(platform::VK_HOME, true);
                               },
                               [&] {
                                 EXPECT_EQ(shownIsCurrent("Ctrl+Home"), atStart);
                                 Ctrl('R');
                               },
                               [] {
                                 auto* dialog = FocusedDialog<KxReplaceDlg>();
                                 ASSERT_NE(dialog, nullptr);
                                 Fill(*dialog->FindEdit(), "cd");
                                 Fill(*dialog->ReplaceEdit(), "x");
                                 dialog->Command(KxReplaceDlg::kReplaceCommand);
                                 InjectKeyPress(VK_ESCAPE);
                               },
                               [&] {
                                 ASSERT_EQ(FocusedDialog<KxReplaceDlg>(), nullptr);
                                 ASSERT_EQ(NotesEditor()->SelStart(), 3);
                                 EXPECT_NE(shownIsCurrent("Replace"), atStart);
                               }});
  Run(script);
}

}  // namespace
}  // namespace notepad::test

namespace notepad::test {
namespace {

// The find dialog's stored text: 199 characters are taken, 200 dropped; a
// buffer one byte short gets nothing but the size; Esc and Cancel keep the
// stored text.
TEST_F(FindReplaceTest, TheFindDialogsStoredText) {
  const struct {
    std::size_t length;
    bool taken;
  } cases[] = {{199, true}, {200, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    const std::string stored(c.length, 'a');
    platform::AppProfile().WriteString("FindDialog", "EditBuf", stored);
    MakeMain(foundation::Language::English);
    Script script = OpenNotepad();
    script.insert(script.end(), {[] { Ctrl('F'); },
                                 [&] {
                                   auto* dialog = FocusedDialog<KxFindDlg>();
                                   ASSERT_NE(dialog, nullptr);
                                   EXPECT_EQ(dialog->Taken().glyphs, c.taken ? stored : "");
                                   if (c.taken) {
                                     const int n = dialog->GetFindText(nullptr, 0);
                                     EXPECT_EQ(n, 200);
                                     std::string buffer(static_cast<std::size_t>(n), 'x');
                                     EXPECT_EQ(dialog->GetFindText(buffer.data(), n - 1), n);
                                     EXPECT_EQ(buffer, std::string(static_cast<std::size_t>(n), 'x'));
                                     EXPECT_EQ(dialog->GetFindText(buffer.data(), n), n);
                                     EXPECT_EQ(buffer.c_str(), stored);
                                   } else {
                                     EXPECT_EQ(dialog->GetFindText(nullptr, 0), 0);
                                   }
                                   InjectKeyPress(VK_ESCAPE);
                                 },
                                 [&] {
                                   EXPECT_EQ(FocusedDialog<KxFindDlg>(), nullptr);
                                   EXPECT_EQ(platform::AppProfile().GetString("FindDialog", "EditBuf", "?"),
                                             c.taken ? stored : "");
                                 }});
    Run(script);
    main.reset();
  }
}

}  // namespace
}  // namespace notepad::test
