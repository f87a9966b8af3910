// The print dialog and the print progress window, written under the
// build's screens/ for a person to look at in the three languages at
// 1024x768 and 1280x1024; with the dialog's sample page and ticks checked,
// a printout started from it, and the progress window's texts.
#include <algorithm>
#include <filesystem>

#include "foundation/kxplacement.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/printers.h"
#include "shell/kxapppage.h"
#include "shell/parts.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvprnabort.h"
#include "shell/tavelprintrunner.h"
#include "support/reportlog.h"
#include "toolkit/kxmessagebox.h"
#include "shellfixture.h"

namespace shell::test {
namespace {

using namespace platform;

class SelectionPage : public KxAppPage {
 public:
  int GetExportKind(int& hasSelection) override {
    hasSelection = 1;
    return kExportBookView;
  }
  std::optional<std::string> GetSelText(int) override { return std::string("\\lr\\fa13@A selection to print.\\p}"); }
};

class PrintScreens : public ShellTest {
 protected:
  void Write(const std::string& name) {
    const std::string folderName = std::string(TAVELON_BUILD_DIR) + "/screens/shell";
    std::filesystem::create_directories(folderName);
    EXPECT_TRUE(Screen::Get().WritePng(folderName + "/" + name + ".png")) << name;
  }
  // Of the picture composed last (Composed()): composing the whole screen
  // for every pixel read made this test take minutes under the sanitizers.
  static COLORREF At(int x, int y) { return ToColorRef(Screen::Get().Frame().At(x, y)); }
  static void Composed() { Screen::Get().Composite(); }
  int Pdfs() const {
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(research())) n += e.path().extension() == ".pdf";
    return n;
  }
};

TEST_F(PrintScreens, TheDialogAndTheProgressWindowInEveryLanguageAndSize) {
  TavelPrintRunner runner;
  SelectionPage page;
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string& tag) {
    shell::Parts::Get().printRunner = &runner;
    const int before = std::filesystem::exists(research()) ? Pdfs() : 0;
    Run({[&] { main->Util()->Print(page, main.get()); },
         [&] {
           Write("print-dialog-" + tag);
           const RECT d = KxCenterRect(486, 441);
           Composed();
           const auto any = [&](RECT r, COLORREF c) {
             for (int y = r.top; y < r.bottom; ++y)
               for (int x = r.left; x < r.right; ++x)
                 if (At(d.left + x, d.top + y) == c) return true;
             return false;
           };
           // The sample page: white paper inside the dialog's field.
           EXPECT_TRUE(any({234, 73, 327, 191}, RGB(255, 255, 255)));
           // "Selected Text" is ticked for a page with a selection: its
           // radio mark is filled, the others are not.
           EXPECT_TRUE(any({173, 242, 186, 266}, RGB(0, 0, 0))) << "choice 2's mark";
           EXPECT_FALSE(any({173, 213, 186, 237}, RGB(0, 0, 0))) << "choice 1's mark";
           Press(VK_RETURN);
         },
         [&] {
           EXPECT_EQ(Pdfs(), before + 1) << "Print wrote the selection to a PDF in the study folder";
           KxTvPrnAbort progress(main.get());
           ASSERT_TRUE(progress.CreateModeless());
           progress.Show();
           progress.SetPageRange(1, 10);
           progress.SetPage(3);
           ASSERT_NE(progress.Window(), nullptr);
           const RECT r = progress.Window()->GetWindowRect();
           EXPECT_EQ(r.Width(), 275);
           PumpUntilIdle();
           // The bar's fill has reached 2/9 of the way. (The texts need the
           // edit windows, which this test does not register.)
           Composed();
           EXPECT_EQ(At(r.left + 40, r.top + 65), RGB(82, 78, 17));
           EXPECT_NE(At(r.left + 200, r.top + 65), RGB(82, 78, 17));
           Write("print-progress-" + tag);
           progress.DestroyWindow();
           EXPECT_EQ(progress.Window(), nullptr);
         }},
        {});
  });
}

// A printout's progress window asks for no font its interface lacks: no
// font error is reported in any language.
TEST_F(PrintScreens, TheProgressWindowReportsNoFontError) {
  for (const foundation::Language language : foundation::kAllLanguages) {
    SCOPED_TRACE(foundation::LanguageCode(language));
    MakeMain(language);
    testing_support::ReportLog log;
    Run({[&] {
          KxTvPrnAbort progress(main.get());
          ASSERT_TRUE(progress.CreateModeless());
          progress.Show();
          progress.SetPageRange(1, 4);
          progress.SetPage(2);
          PumpUntilIdle();
          progress.DestroyWindow();
        }},
        {});
    for (const std::string& line : log.lines) EXPECT_EQ(line.find("Font Error"), std::string::npos) << line;
  }
}

// A printout to a file says where it went: the program's message names
// the file, whole, in the interface's language and the file's own Latin.
TEST_F(PrintScreens, APrintoutToAFileSaysWhereItWent) {
  TavelPrintRunner runner;
  SelectionPage page;
  InEveryLanguageAndSize([&](foundation::Language, SIZE, const std::string& tag) {
    shell::Parts::Get().printRunner = &runner;
    std::string told;
    Run({[&] { main->Util()->Print(page, main.get()); }, [&] { Press(VK_RETURN); },
         [&] {
           KxMessageBox* box = main->Util()->GetMessageBox();
           ASSERT_TRUE(box && box->IsAlive()) << "a message after the printout";
           told = box->CurrentText();
           Write("print-file-message-" + tag);
           Press(VK_RETURN);
         }},
        {});
    ASSERT_FALSE(runner.PrintedFile().empty());
    EXPECT_TRUE(std::filesystem::exists(runner.PrintedFile()));
    // The sentence first, then the name in the study folder on a line of
    // its own, a Latin run (kept reversed where the text reads from the
    // right).
    const std::string sentence = KxTvlLang::Program().Text(shell::text::kPrintedToStudy);
    ASSERT_EQ(told.rfind(sentence, 0), 0u) << told;
    const bool english = tag.rfind("en", 0) == 0;
    std::string name;
    for (std::size_t at = told.find("\\n\\000"); at != std::string::npos;) {
      const std::size_t next = told.find("\\n\\000", at + 1);
      std::string line = told.substr(at + 6, next == std::string::npos ? std::string::npos : next - at - 6);
      if (!english) {
        ASSERT_EQ(line.rfind("\\G\\002\\T\\001", 0), 0u) << line;
        line = line.substr(12);
        if (next == std::string::npos) line.resize(line.size() - 6);
        std::reverse(line.begin(), line.end());
      }
      EXPECT_LE(line.size(), 32u) << line;
      name += line;
      at = next;
    }
    EXPECT_EQ(name, std::filesystem::path(runner.PrintedFile()).filename().string());
    EXPECT_EQ(std::filesystem::path(runner.PrintedFile()).parent_path(), std::filesystem::path(research()));
  });
}

TEST_F(PrintScreens, PropertiesOfThePdfPrinterChooseTheFileThePrintoutGoesTo) {
  struct NoQueues : platform::PrinterList {
    std::vector<platform::PrinterInfo> Queues() override { return {}; }
    bool Submit(const std::string&, const std::string&, const std::string&, const std::string&) override {
      return false;
    }
  } none;
  platform::SetPrinterList(&none);
  TavelPrintRunner runner;
  SelectionPage page;
  const std::string chosen = research() + "/chosen.pdf";
  std::vector<std::string> asked;
  MakeMain(foundation::Language::English);
  shell::Parts::Get().printRunner = &runner;
  shell::Parts::Get().askPrintFile = [&](platform::Window*, const std::string& current) {
    asked.push_back(current);
    return std::optional<std::string>(chosen);
  };
  const RECT d = KxCenterRect(486, 441);
  Run({[&] { main->Util()->Print(page, main.get()); },
       [&] {
         InjectClick({d.left + 421, d.top + 75});
       },
       [&] {
         // Print, by its button: Enter would press the focused Properties.
         InjectClick({d.left + 80, d.top + 400});
       },
       [&] {
         ASSERT_EQ(asked.size(), 1u) << "Properties asked once for the file";
         EXPECT_EQ(asked[0].rfind(research(), 0), 0u) << "the file proposed is the new one in the study folder";
         EXPECT_TRUE(std::filesystem::exists(chosen)) << "the printout went to the chosen file";
         EXPECT_EQ(Pdfs(), 1);
       }},
      {});
  platform::SetPrinterList(nullptr);
}

TEST_F(PrintScreens, PropertiesOfAQueueShowItsNoteAndState) {
  struct OneQueue : platform::PrinterList {
    std::vector<platform::PrinterInfo> Queues() override {
      return {{"office", "Office laser", "idle", false, true, true, {}, {}, {}}};
    }
    bool Submit(const std::string&, const std::string&, const std::string&, const std::string&) override {
      return false;
    }
  } queue;
  platform::SetPrinterList(&queue);
  TavelPrintRunner runner;
  SelectionPage page;
  int asked = 0;
  MakeMain(foundation::Language::Persian);
  shell::Parts::Get().printRunner = &runner;
  shell::Parts::Get().askPrintFile = [&](platform::Window*, const std::string&) {
    ++asked;
    return std::optional<std::string>();
  };
  const RECT d = KxCenterRect(486, 441);
  HWND dialog = nullptr;
  Run({[&] { main->Util()->Print(page, main.get()); },
       [&] {
         dialog = GetActiveWindow();
         InjectClick({d.left + 421, d.top + 75});
       },
       [&] {
         // A box of its own over the dialog, which Enter closes.
         EXPECT_NE(GetActiveWindow(), dialog);
         Write("print-queue-properties-fa-1024");
         Press(VK_RETURN);
       },
       [&] {
         EXPECT_EQ(GetActiveWindow(), dialog);
         EXPECT_EQ(asked, 0) << "a queue has no file to choose";
         Press(VK_ESCAPE);
       }},
      {});
  platform::SetPrinterList(nullptr);
}

}  // namespace
}  // namespace shell::test
