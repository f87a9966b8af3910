// The notes document and the notepad's editor item: the document lends its
// one block while the page is shown and takes it back, changed, when it
// hides; while lent it writes no file.
#include <gtest/gtest.h>

#include <filesystem>

#include "edit/editor/corenotesconverter.h"
#include "edit/editorwindows.h"
#include "edit/kxeditwin.h"
#include "edit/kxtabeditor.h"
#include "marks/marktestsupport.h"
#include "pages/notepad/kxeditbuffer.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "support/ground/toolkitground.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/windowfactory.h"

using namespace marktest;

// Runs one loan of the notes' text from start to end. Text inserted into the document moves to the
// editor window when the item is created, a key changes it there, and destroying the item brings
// text, caret and unsaved mark back to the document. The same save is tried during the loan and
// after it.
class KxEditBufferEditor : public ground::ToolkitGround {};

TEST_F(KxEditBufferEditor, TheDocumentLendsItsBlockToTheNotepadsEditor) {
  edit::RegisterEditorWindows();
  platform::Window host;
  ASSERT_TRUE(host.Create("", "host", platform::WS_POPUP | platform::WS_VISIBLE, {0, 0, 500, 300}, nullptr));
  {
    platform::Profile profile;
    edit::CoreNotesConverter converter;
    KxEditBuffer doc("EdData", KxEditBuffer::Direction::RightToLeft, profile, converter);
    ASSERT_TRUE(doc.InsertText("abc", KxEditBuffer::Lines::AsIs));
    // Inserting text marks the notes unsaved, so the mark is set back here; otherwise the check
    // after the loan would pass without the key.
    doc.SetSaved(true);
    auto bank = std::make_unique<KxItemBank>();
    KxTabScrollBar vbar(bank.get(), "V", 400, 0, 416, 200, 0, nullptr, nullptr, false, 0, 100, 10, 21, nullptr);
    KxTabScrollBar hbar(bank.get(), "H", 0, 200, 400, 216, 0, nullptr, nullptr, true, 0, 100, 10, 22, nullptr);
    {
      KxTabEditor item(bank.get(), 0, 0, 400, 200, "Notepad", &doc, &vbar, &hbar, 30, 2, false, foundation::kWhite,
                       foundation::kBlack);
      item.Create(&host);
      EXPECT_TRUE(doc.IsLent());
      // A lent document gives an empty string, not null.
      EXPECT_STREQ(doc.GetText(), "");
      TempDir dir;
      EXPECT_FALSE(doc.SaveAs(dir / "while-lent.txt", 4097, KxEditBuffer::Lines::AsIs));
      EXPECT_FALSE(std::filesystem::exists(dir / "while-lent.txt"));
      auto* window = dynamic_cast<KxEditWin*>(item.GetWindow());
      ASSERT_NE(window, nullptr);
      EXPECT_EQ(window->Editor()->Text(), "abc");
      // The insert left the caret behind "abc", at 3, and the editor starts there; the key moves
      // it to 4.
      EXPECT_EQ(window->Editor()->Caret().bufPtr, 3);
      window->SendKey('x');
      item.Destroy();
      EXPECT_FALSE(doc.IsLent());
      EXPECT_FALSE(doc.IsSaved());
      // The expected last byte comes from the editor's state, since the stored letter need not be
      // 'x'.
      EXPECT_EQ(std::string(doc.GetText()),
                "abc" + std::string(1, static_cast<char>(window->Editor()->State().lastPrevLeter)));
      EXPECT_EQ(doc.GetCaret(), 4);
      // Same type and line order as the refused save, so only the loan made that one fail.
      ASSERT_TRUE(doc.SaveAs(dir / "notes.txt", 4097, KxEditBuffer::Lines::AsIs));
    }
    bank.reset();
  }
  host.DestroyWindow();
}
