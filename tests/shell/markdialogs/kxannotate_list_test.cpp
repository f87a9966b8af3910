// The annotation list's commands over the worn folder, whose list sorted
// reads: row 0 mark 9 (book 2), row 1 mark 3 (book 2), row 2 mark 11
// (book 4), row 3 mark 7 (book 5); book 2 is the one being read. The
// address file is read back with the test's own reader.
#include <functional>

#include "annotatefixture.h"
#include "shell/kxprintsettings.h"
#include "shell/parts.h"
#include "shell/printrunner.h"
#include "skins/skinregistry.h"
#include "skins/skintable.h"

namespace shell::test {
namespace {

using namespace platform;

std::vector<int> Ids(const std::string& path) {
  std::vector<int> ids;
  for (const annotread::Row& r : annotread::Rows(ReadBytes(path))) ids.push_back(r.id);
  return ids;
}

std::string EditorText(KxAnnotate& page) {
  char held[64] = {};
  page.CurrentEditor()->GetText(held, sizeof held - 1);
  return held;
}

// Purge (Ctrl+D) and go to (Ctrl+J) on a row: the message or question they
// show, the answer given, the row the list stands on after and the records
// the file holds once the list closed.
TEST_F(AnnotatePage, PurgeAndGoToActOnlyInTheBookBeingRead) {
  struct Case {
    const char* name;
    int row;
    int key;
    int answer;  // to the box that comes; 0: none may come
    int rowAfter;
    std::vector<int> ids;
  };
  const Case cases[] = {
      {"purge row 0", 0, 'D', IDOK, 0, {3, 11, 7}},
      {"purge row 1 moves up", 1, 'D', IDOK, 0, {9, 11, 7}},
      {"purge cancelled", 1, 'D', IDCANCEL, 1, {9, 3, 11, 7}},
      {"purge in another book", 3, 'D', IDCANCEL, 3, {9, 3, 11, 7}},
      {"go to in another book", 2, 'J', IDCANCEL, 2, {9, 3, 11, 7}},
      {"go to in this book", 0, 'J', 0, 0, {9, 3, 11, 7}},
  };
  MakeMain();
  std::vector<std::function<void()>> script = {[&] { MakePage(); }};
  for (const Case& c : cases) {
    script.push_back([&] {
      WriteWorn();
      page->ShowAll();
    });
    script.push_back([&] {
      page->ListView()->GoTo(c.row, 0, true);
      Press(c.key, true);
    });
    script.push_back([&] {
      SCOPED_TRACE(c.name);
      KxMessageBox* box = OpenBox();
      EXPECT_EQ(box != nullptr, c.answer != 0);
      if (box) box->EndDialog(c.answer);
    });
    script.push_back([&] {
      SCOPED_TRACE(c.name);
      EXPECT_TRUE(page->IsAlive());
      EXPECT_EQ(page->ListView()->GetCaretParagNo(), c.rowAfter);
      Press(VK_ESCAPE);
    });
    script.push_back([&] {
      SCOPED_TRACE(c.name);
      EXPECT_EQ(Ids(Address()), c.ids);
    });
  }
  script.push_back([&] { main->PostMessage(WM_CLOSE, 0, 0); });
  Run(script);
}

// Purging the only annotation ends the list with 8 and leaves the file
// with its flag byte alone.
TEST_F(AnnotatePage, PurgingTheLastAnnotationEndsTheList) {
  MakeMain();
  int answer = 0;
  Run({[&] {
         Bytes one = {1};
         const Bytes r = annotread::Record(-1, 0, 5, 2, 0, 0);
         one.insert(one.end(), r.begin(), r.end());
         WriteBytes(Address(), one);
         MakePage();
         answer = page->ShowAll();
       },
       [&] { Press('D', true); }, [&] { OpenBox()->EndDialog(IDOK); },
       [&] {
         EXPECT_EQ(answer, KxAnnotate::kEndReturn);
         EXPECT_EQ(ReadBytes(Address()), Bytes{1});
         main->PostMessage(WM_CLOSE, 0, 0);
       }});
}

// Ctrl+N puts the heading and the text at the notes' caret; full notes
// refuse it with the capacity message and keep what they hold. The export
// is the heading and the markup text; without a selection there is none.
TEST_F(AnnotatePage, TheShownTextGoesToTheNotesAndToTheExport) {
  MakeMain();
  std::string text;
  Run({[&] {
         WriteWorn();
         MakePage();
         page->ShowAll();
       },
       [&] {
         // Row 1: book 2, page 9, "bravo".
         page->ListView()->GoTo(1, 0, true);
         text = EditorText(*page);
         EXPECT_EQ(text, "bravo");
         // The page number counts from 1 with its digits reversed.
         EXPECT_TRUE(page->Heading().ends_with(" 01")) << page->Heading();
         Press('N', true);
       },
       [&] {
         EXPECT_EQ(OpenBox(), nullptr);
         EXPECT_EQ(notes_->text, page->Heading() + "\r\n" + text + "\r\n");
         const std::optional<std::string> all = page->GetAllText(0);
         ASSERT_TRUE(all.has_value());
         EXPECT_GT(all->find("\r\n"), 0u);
         EXPECT_FALSE(page->GetSelText(0).has_value());
         notes_->capacity = notes_->text.size() + 4;
         Press('N', true);
       },
       [&] {
         ASSERT_NE(OpenBox(), nullptr) << "the capacity message";
         OpenBox()->EndDialog(IDCANCEL);
       },
       [&] {
         EXPECT_EQ(notes_->text.size() + 4, notes_->capacity);
         Press(VK_ESCAPE);
       },
       [&] { main->PostMessage(WM_CLOSE, 0, 0); }});
}

// The list reopens on the row it closed on; when the list has shrunk
// below it since, on its last row.
TEST_F(AnnotatePage, TheRememberedRowIsClampedToAShorterList) {
  MakeMain();
  Run({[&] {
         WriteWorn();
         MakePage();
         page->ShowAll();
       },
       [&] {
         page->ListView()->GoTo(3, 0, true);
         Press(VK_ESCAPE);
       },
       [&] {
         EXPECT_EQ(page->CurrentRow(), 3);
         // Two records left (book 5 mark 7, book 2 mark 3).
         Bytes two = annotread::WornFolder().addresses;
         two.resize(1 + 2 * 18);
         WriteBytes(Address(), two);
         page->ShowAll();
       },
       [&] {
         EXPECT_EQ(page->CurrentRow(), 1);
         EXPECT_EQ(page->CurrentRecord().markId, 7);
         EXPECT_EQ(page->ListView()->GetCaretParagNo(), 1);
         Press(VK_ESCAPE);
       },
       [&] { main->PostMessage(WM_CLOSE, 0, 0); }});
}

}  // namespace
}  // namespace shell::test

namespace shell::test {
namespace {

// The bottom buttons, clicked: what the opening answers and what the
// address file holds after it (OK files the new record, Save the list's
// changed text, Cancel and Return nothing).
TEST_F(AnnotatePage, TheBottomButtonsAnswerWhenClicked) {
  struct Case {
    const char* name;
    bool list;
    const char* button;
    int answer;
    std::size_t records;
  };
  const Case cases[] = {
      {"OK", false, "editor.ok", IDOK, 5},
      {"Cancel", false, "editor.cancel", IDCANCEL, 4},
      {"Save", true, "list.save", 8, 4},
      {"Return", true, "list.return", 8, 4},
  };
  MakeMain();
  int answer = 0;
  std::string saved;
  std::vector<std::function<void()>> script = {[&] { MakePage(); }};
  for (const Case& c : cases) {
    script.push_back([&] {
      WriteWorn();
      answer = c.list ? page->ShowAll() : page->AddNew(700, 0, 0);
    });
    script.push_back([&] { Type("Q"); });
    script.push_back([&] {
      char held[32] = {};
      page->CurrentEditor()->GetText(held, sizeof held - 1);
      saved = held;
      ClickPlace(*page, c.button);
    });
    script.push_back([&] {
      if (c.list && page->IsAlive()) ClickPlace(*page, "list.return");
    });
    script.push_back([&] {
      SCOPED_TRACE(c.name);
      EXPECT_FALSE(page->IsAlive());
      EXPECT_EQ(answer, c.answer);
      const auto rows = annotread::Rows(ReadBytes(Address()));
      EXPECT_EQ(rows.size(), c.records);
      // Save wrote the changed text of row 0 (mark 9).
      if (std::string(c.button) == "list.save") {
        ASSERT_FALSE(rows.empty());
        EXPECT_EQ(annotread::TextOf(ReadBytes(Text()), rows[0]), saved);
      }
    });
  }
  script.push_back([&] { main->PostMessage(WM_CLOSE, 0, 0); });
  Run(script);
}

// Ctrl+P prints the annotation shown through the print dispatch, once.
TEST_F(AnnotatePage, CtrlPPrintsTheShownAnnotation) {
  struct RecordingPrinter : shell::PrintRunner {
    int Run(platform::Window*, KxPrintSettings& settings, int kind, int) override {
      kinds.push_back(kind);
      settings.rangeMode = 0;
      return kPrint;
    }
    void AppendReportHeader(std::string&, int) override {}
    int PrintText(const std::string& text) override {
      texts.push_back(text);
      return kDone;
    }
    std::vector<int> kinds;
    std::vector<std::string> texts;
  } printer;
  shell::Parts::Get().printRunner = &printer;
  MakeMain();
  Run({[&] {
         WriteWorn();
         MakePage();
         page->ShowAll();
       },
       [&] {
         page->ListView()->GoTo(1, 0, true);
         Press('P', true);
       },
       [&] {
         EXPECT_EQ(printer.kinds.size(), 1u);
         ASSERT_EQ(printer.texts.size(), 1u);
         EXPECT_FALSE(printer.texts[0].empty());
         Press(VK_ESCAPE);
       },
       [&] { main->PostMessage(WM_CLOSE, 0, 0); }});
  shell::Parts::Get().printRunner = nullptr;
}

}  // namespace
}  // namespace shell::test
