// The editor items and their window: the state and the text block handed
// over on attach and back on detach, text kept across showings and
// restarts, pending text, profile values that do not fit, and the window's
// frame and margins.
#include <gtest/gtest.h>

#include <string>

#include "edit/kxtabeditor.h"
#include "editortestsupport.h"
#include "support/scratchfolder.h"

namespace {

using edit::test::EditorTest;
using testing_support::ScratchFolder;

// A notes document that only holds its block and state.
class Document final : public edit::NotesDocument {
 public:
  edit::TextBlock block = *edit::TextBlock::FromText("", 100);
  edit::NotesDocumentState state;
  std::string name = "Untitled";
  bool lent = false;

  // Moves the block out, so while it is lent the member here holds no text and block.Exists()
  // answers false. The state is only copied, which lets PeekState keep answering with the values
  // as they were at lending.
  edit::TextBlock LendBlock(edit::NotesDocumentState& out) override {
    out = state;
    lent = true;
    return std::move(block);
  }
  // Text and state come back together, and the whole state is replaced, including whatever
  // RecordFile set in the meantime.
  void ReturnBlock(edit::TextBlock back, const edit::NotesDocumentState& in) override {
    block = std::move(back);
    state = in;
    lent = false;
  }
  edit::NotesDocumentState PeekState() const override { return state; }
  std::string GetFileName(bool) const override { return name; }
  void RecordFile(const std::string& file, int type, bool reverse, const std::string&) override {
    name = file;
    state.fileType = type;
    state.reverseLines = reverse;
  }
};

}  // namespace

// Hiding detaches the text block but leaves the editor object alive, so e is still read after
// Hide. With no block the capacity is 0, while BufLen stays 1 because it counts the closing NUL.
TEST_F(EditorTest, DetachHandsTheTextBackAndLeavesTheEditorWithout) {
  Show({});
  Put("text");
  KxEditor* e = Editor();
  Hide();
  EXPECT_FALSE(e->State().block.Exists());
  EXPECT_EQ(e->Capacity(), 0);
  EXPECT_EQ(e->BufLen(), 1);
  EXPECT_TRUE(e->State().wordWrap);
  // The text has also been written to the profile by the time Hide returns, which is what a later
  // start reads.
  EXPECT_EQ(platform::AppProfile().GetString("TestEditor", "EditorBuffer", ""), "text");
}

TEST_F(EditorTest, TextCaretAndSettingsSurviveHidingAndARestart) {
  Show({});
  item_->SetFont(74);
  Put("first line\r\nsecond");
  Press(platform::VK_HOME, false, true);
  // In a right-to-left note the left arrow moves forward through the buffer: three presses from
  // the start reach 3, and two more with the selection held reach 5, giving the selection 3 to 5
  // checked below.
  Presses(platform::VK_LEFT, 3);
  Presses(platform::VK_LEFT, 2, true);
  Hide();
  ShowAgain();
  EXPECT_EQ(Text(), "first line\r\nsecond");
  EXPECT_EQ(Editor()->Caret().bufPtr, 5);
  EXPECT_EQ(Editor()->SelStart(), 3);
  EXPECT_EQ(Editor()->SelEnd(), 5);
  DestroyItems();  // the program ends
  Show({.fresh = false});
  EXPECT_EQ(Text(), "first line\r\nsecond");
  EXPECT_EQ(Editor()->State().font, 74);
  EXPECT_EQ(Editor()->Caret().bufPtr, 5);
}

TEST_F(EditorTest, ALongTextIsKeptWholeAcrossHidingAndRestart) {
  Show({});
  // Whole sentences are added until the size reaches 6000 bytes, so the text must pass through the
  // profile without being cut.
  std::string text;
  while (text.size() < 6000) text += conv::Storage("کتاب را به دوستم دادم ");
  Put(text);
  const int failures = log.Count(KxTabEditWin::kRestoreFailed);  // the first, empty showing
  Hide();
  EXPECT_EQ(log.Count(1), 0);
  ShowAgain();
  EXPECT_EQ(Text(), text);
  DestroyItems();
  Show({.fresh = false});
  EXPECT_EQ(Text(), text);
  EXPECT_EQ(log.Count(KxTabEditWin::kRestoreFailed), failures);
}

TEST_F(EditorTest, PendingTextGoesInAtTheNextShowingAlsoAfterARestart) {
  Show({});
  Put("x");
  Hide();
  // While the item is hidden the text is only queued. A piece without a line end gets one, so
  // "abc" becomes "abc\r\n", while "d\r\n" is queued as it is; an empty piece is refused and
  // leaves the queue alone.
  EXPECT_TRUE(item_->InsertText("abc", false));
  EXPECT_EQ(item_->PendingText(), "abc\r\n");
  EXPECT_TRUE(item_->InsertText("d\r\n", false));
  EXPECT_EQ(item_->PendingText(), "abc\r\nd\r\n");
  EXPECT_FALSE(item_->InsertText("", false));
  DestroyItems();  // never shown again in this run
  Show({.fresh = false});
  EXPECT_EQ(Text(), "xabc\r\nd\r\n");
  EXPECT_TRUE(item_->PendingText().empty());
  DestroyItems();
  Show({.fresh = false});
  EXPECT_EQ(Text(), "xabc\r\nd\r\n");  // and only once
}

TEST_F(EditorTest, ANewTextAskedForWhileHiddenStartsEmpty) {
  Show({});
  Put("old");
  Hide();
  // With false on a hidden item nothing is cleared yet: the call answers 0 and leaves a mark, and
  // the next showing drops "old" instead of restoring it.
  EXPECT_EQ(item_->NewFile(false), 0);
  EXPECT_TRUE(item_->IsResetPending());
  ShowAgain();
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(item_->FileName(), "Untitled");
}

TEST_F(EditorTest, AnUntitledTextWithNothingStoredStartsNewAndSaysSo) {
  Show({});
  EXPECT_EQ(log.Count(KxTabEditWin::kRestoreFailed), 1);
  EXPECT_EQ(Text(), "");
}

TEST_F(EditorTest, ANamedFileDeletedWhileHiddenEndsAsUntitled) {
  ScratchFolder dir;
  const std::string path = dir.Write("notes.txt", "on disk");
  platform::AppProfile().DeleteSection("TestEditor");
  platform::AppProfile().WriteString("TestEditor", "EditorFileName", path);
  platform::AppProfile().WriteString("TestEditor", "EditorBuffer", "kept text");
  // The stored length counts the closing NUL: "kept text" is 9 bytes, so 10.
  platform::AppProfile().WriteInt("TestEditor", "BufLen", 10);
  Show({.fresh = false});
  // While the named file exists, the text kept in the profile wins over the file's own "on disk".
  EXPECT_EQ(Text(), "kept text");
  Hide();
  std::filesystem::remove(path);
  ShowAgain();
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(item_->FileName(), "Untitled");
  // One report in all: the first showing restored its text without one, and only the showing after
  // the removal failed.
  EXPECT_EQ(log.Count(KxTabEditWin::kRestoreFailed), 1);
}

TEST_F(EditorTest, ANewTextNowPutsTheCaretAtTheRowStart) {
  KxTabScrollBar vbar(bank.get(), "NV", 300, 0, 316, 100, 0, nullptr, nullptr, false, 0, 100, 10, 21, nullptr);
  KxTabScrollBar hbar(bank.get(), "NH", 0, 100, 300, 116, 0, nullptr, nullptr, true, 0, 100, 10, 22, nullptr);
  KxTabEditWin item(bank.get(), 0, 0, 300, 100, "New", &vbar, &hbar, 1, false, false, 30, foundation::kWhite,
                    foundation::kBlack);
  // No window was created here. With true the item resets its own state at once and answers 1,
  // where false on a hidden item answers 0 and waits.
  EXPECT_EQ(item.NewFile(true), 1);
  EXPECT_EQ(item.State().caret.posX, 800);
}

TEST_F(EditorTest, ProfileValuesThatDoNotFitAreTakenAsDefaults) {
  platform::Profile& p = platform::AppProfile();
  p.DeleteSection("TestEditor");
  p.WriteString("TestEditor", "EditorBuffer", "short");
  p.WriteInt("TestEditor", "BufLen", -5);
  p.WriteInt("TestEditor", "Font", 999);
  p.WriteInt("TestEditor", "StartLine", -3);
  // "short" has 5 bytes, so a caret at 1000000000 is brought back to 5, and a selection from 40 to
  // 90 lies wholly past the text and is dropped. The bad length of -5 does not keep the text from
  // being read.
  p.WriteInt("TestEditor", "CaretBufPtr", 1000000000);
  p.WriteInt("TestEditor", "nStartSelPtr", 40);
  p.WriteInt("TestEditor", "EndSelPtr", 90);
  p.WriteInt("TestEditor", "XSize", -20);
  p.WriteInt("TestEditor", "Format", 1);
  Show({.fresh = false});
  KxEditor& e = *Editor();
  EXPECT_EQ(Text(), "short");
  EXPECT_EQ(e.State().font, KxEditor::kDefaultFont);
  EXPECT_EQ(e.StartLine(), 0);
  EXPECT_EQ(e.Caret().bufPtr, 5);  // at the end of the text
  EXPECT_FALSE(e.HasSelection());
  DestroyItems();
  // A name longer than any buffer, of a file that is not there: kept whole
  // while read, then the text starts anew and says so.
  p.WriteString("TestEditor", "EditorFileName", std::string(5000, 'n'));
  Show({.fresh = false});
  EXPECT_EQ(Text(), "");
  EXPECT_EQ(item_->FileName(), "Untitled");
  // The log runs on across DestroyItems, so a count of 1 also shows that the odd values of the
  // first showing were no restore failure.
  EXPECT_EQ(log.Count(KxTabEditWin::kRestoreFailed), 1);
}

TEST_F(EditorTest, TheNotepadItemBorrowsTheDocumentsBlockAndGivesItBack) {
  Document doc;
  doc.state.saved = true;
  // The item receives raw pointers to the bars and to doc, so all of them are declared before it
  // and outlive it.
  auto vbar = std::make_unique<KxTabScrollBar>(bank.get(), "NoteVBar", 400, 0, 416, 200, 0, nullptr, nullptr, false, 0,
                                               100, 10, 21, nullptr);
  auto hbar = std::make_unique<KxTabScrollBar>(bank.get(), "NoteHBar", 0, 200, 400, 216, 0, nullptr, nullptr, true, 0,
                                               100, 10, 22, nullptr);
  KxTabEditor item(bank.get(), 0, 0, 400, 200, "Notepad", &doc, vbar.get(), hbar.get(), 30, 2, false,
                   foundation::kWhite, foundation::kBlack);
  // Starting from -1 shows that the call really writes both values even before a window exists.
  int column = -1, line = -1;
  item.GetCaretPos(column, line);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(line, 0);
  item.SetWordWrap(false);
  EXPECT_EQ(hbar->Max(), 500);
  item.SetWordWrap(true);
  // The bars get their windows before the item and lose them after it, so they are there for as
  // long as the item's window is.
  vbar->Create(&host);
  hbar->Create(&host);
  item.Create(&host);
  EXPECT_TRUE(doc.lent);
  EXPECT_FALSE(doc.block.Exists());
  auto* window = dynamic_cast<KxEditWin*>(item.GetWindow());
  ASSERT_NE(window, nullptr);
  window->Editor()->SetFocus();
  window->Editor()->SetLanguageLatin();
  Type("notes");
  EXPECT_TRUE(item.GetModify());
  item.GetCaretPos(column, line);
  // Once shown, the line is counted from 1; before Create the same call gave 0.
  EXPECT_EQ(line, 1);
  item.Destroy();
  EXPECT_FALSE(doc.lent);
  // The Latin word is stored reversed in a right-to-left note, so "notes" comes back as "seton";
  // the saved file further down holds it in reading order.
  EXPECT_EQ(doc.block.Text(), "seton");
  EXPECT_FALSE(doc.state.saved);
  EXPECT_FALSE(item.GetModify() == false);
  // Saved while shown: the document takes back a saved text and its file.
  ScratchFolder dir;
  item.Create(&host);
  ASSERT_TRUE(item.SaveFile((dir / "n.txt").c_str(), 4097, false));
  EXPECT_FALSE(item.GetModify());
  item.Destroy();
  // The saved mark can reach the document only through ReturnBlock, on Destroy, and the new name
  // only through RecordFile.
  EXPECT_TRUE(doc.state.saved);
  EXPECT_EQ(doc.name, dir / "n.txt");
  EXPECT_EQ(ScratchFolder::Read(dir / "n.txt"), "notes");
  hbar->Destroy();
  vbar->Destroy();
}

TEST_F(EditorTest, TheWindowLaysTheEditorOutInsideItsFrameAndMargins) {
  platform::Profile& p = platform::AppProfile();
  p.DeleteSection("Framed");
  p.WriteInt("Framed", "LeftMargin", 5);
  p.WriteInt("Framed", "RightMargin", 4);
  p.WriteInt("Framed", "TopMargin", 2);
  p.WriteInt("Framed", "BottomMargin", 2);
  auto vbar = std::make_unique<KxTabScrollBar>(bank.get(), "FV", 200, 0, 216, 100, 0, nullptr, nullptr, false, 0, 100,
                                               10, 21, nullptr);
  auto hbar = std::make_unique<KxTabScrollBar>(bank.get(), "FH", 0, 100, 200, 116, 0, nullptr, nullptr, true, 0, 100,
                                               10, 22, nullptr);
  KxTabEditWin item(bank.get(), 0, 0, 200, 100, "Framed", vbar.get(), hbar.get(), 2, false, false, 30,
                    foundation::kWhite, foundation::kBlack);
  item.Create(&host);
  auto* window = dynamic_cast<KxEditWin*>(item.GetWindow());
  ASSERT_NE(window, nullptr);
  // The frame takes 2 from each side of the 200 by 100 item.
  EXPECT_EQ(window->InnerRect(), (platform::RECT{2, 2, 198, 98}));
  // The profile's margins are then taken off the inner rectangle: 2+5=7, 2+2=4, 198-4=194 and
  // 98-2=96.
  EXPECT_EQ(window->Editor()->GetRectInParent(), (platform::RECT{7, 4, 194, 96}));
  // Margins of 100 and 100 leave no room inside 196 by 96, so they are refused whole and the old
  // layout stays.
  EXPECT_FALSE(window->SetMargins(100, 100, 0, 0));
  EXPECT_EQ(window->Editor()->GetRectInParent(), (platform::RECT{7, 4, 194, 96}));
  EXPECT_TRUE(window->SetMargins(0, 0, 0, 0));
  EXPECT_EQ(window->Editor()->GetRectInParent(), (platform::RECT{2, 2, 198, 98}));
  EXPECT_FALSE(item.SetBufferScope(0));
  item.Destroy();
  // Without a window the item checks the margins itself, and still refuses those that cannot fit.
  EXPECT_TRUE(item.SetMargins(1, 1, 1, 1));
  EXPECT_FALSE(item.SetMargins(100, 100, 0, 0));
}
