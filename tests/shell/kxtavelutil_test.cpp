// The utility object's services: counts in display digits, the copy of a
// selection into the notes and where it stops, the print dispatch with its
// header and results, the key captions and the screen border.
#include "shellfixture.h"

#include <algorithm>

#include "convert/kxconvrt.h"
#include "foundation/glyphconvert.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/kxstaticcollect.h"
#include "foundation/kxstrparag.h"
#include "platform/sysmetrics.h"
#include "shell/kxapppage.h"
#include "shell/kxtavelutil.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtabstatic.h"

namespace shell::test {
namespace {

using namespace platform;

class UtilTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    KxTvlLang::Program().SetLanguage(foundation::Language::English);
    auto notes = std::make_unique<FakeNotes>();
    notes_ = notes.get();
    util = std::make_unique<KxTavelUtil>(skins::Skin::LibraryFiles(TAVELON_LIBRARY_DIR), std::move(notes));
    util->BuildMessageBox();
    ASSERT_NE(util->GetMessageBox(), nullptr);
  }
  void TearDown() override {
    util.reset();
    ShellTest::TearDown();
  }
  // Runs `action` with a step that notes and answers every message shown.
  std::vector<std::string> Messages(const std::function<void()>& action) {
    std::vector<std::string> shown;
    SetIdleHandler([&] {
      if (KxMessageBox* box = util->GetMessageBox(); box && box->IsAlive()) {
        shown.push_back(box->CurrentSet() == KxMessageBox::kOk ? "ok" : "cancel");
        InjectKeyPress(VK_ESCAPE);
        return true;
      }
      return false;
    });
    action();
    SetIdleHandler(nullptr);
    return shown;
  }
  std::unique_ptr<KxTavelUtil> util;
};

TEST_F(UtilTest, ACountInDisplayDigitsEndsWithItsBlank) {
  KxItemBank bank;
  KxTabStatic item(&bank, 0, 0, 50, 20, "", 90, foundation::Language::Persian, foundation::kWhite, foundation::kBlack,
                   0, nullptr, 0, 0, 1, false);
  KxStrParag source;
  for (int i = 0; i < 25; ++i) source.AddParag("x");
  util->ShowNumber(nullptr, &item, &source);
  std::string expected = " 25";
  std::reverse(expected.begin(), expected.end());
  EXPECT_EQ(std::string(item.Text()), expected);
  EXPECT_EQ(expected.back(), ' ');
  EXPECT_EQ(KxTavelUtil::NumberText(25), expected);
}

// A count is written in one script's digits, the interface's: a Persian or
// English count never holds an Arabic ٤ ٥ ٦ beside Persian digits.
TEST_F(UtilTest, ACountTakesTheInterfacesDigits) {
  std::string arabic = " 12456";
  for (char& c : arabic)
    if (const int a = glyph::ArabicDigitScreenByte(static_cast<std::uint8_t>(c)); a > 0) c = static_cast<char>(a);
  std::reverse(arabic.begin(), arabic.end());
  const struct {
    int language;
    std::string text;
  } cases[] = {{0, "65421 "}, {1, arabic}, {2, "65421 "}};
  // The interface's language object, as the main window installs it.
  toolkit::Services::Get().language = &KxTvlLang::Program();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.language);
    KxTvlLang::Program().SetLanguage(foundation::kAllLanguages[c.language]);
    EXPECT_EQ(KxTavelUtil::NumberText(12456), c.text);
  }
}

TEST_F(UtilTest, TheCopyToTheNotesStopsPastItsLimitAndSaysSo) {
  // The first paragraph gives 9990 bytes; the total is tested before each
  // read, so the second goes in whole, and the third does not.
  const std::vector<std::string> parags = {std::string(9990, 'a'), std::string(50, 'b'), std::string(50, 'c')};
  std::size_t read = 0;
  const KxTavelUtil::Selection selection{[] { return true; },
                                         [&](std::string& parag) {
                                           if (read == parags.size()) return false;
                                           parag = parags[read++];
                                           return true;
                                         }};
  EXPECT_EQ(Messages([&] { util->CopyToNotes(selection); }), std::vector<std::string>{"ok"});
  EXPECT_EQ(read, 2u);
  EXPECT_EQ(notes_->text.size(), 9992u + 52u);
  EXPECT_EQ(notes_->text.substr(9990, 2), "\r\n");
}

TEST_F(UtilTest, NoSelectionAndFullNotesAreBothTold) {
  EXPECT_EQ(Messages([&] {
              util->CopyToNotes(KxTavelUtil::Selection{[] { return false; }, {}});
            }),
            std::vector<std::string>{"ok"});
  EXPECT_TRUE(notes_->text.empty());
  // Notes that cannot grow stop the copy at that paragraph, and the user hears of it.
  notes_->capacity = 100;
  int reads = 0;
  const KxTavelUtil::Selection selection{[] { return true; },
                                         [&](std::string& parag) {
                                           ++reads;
                                           parag = std::string(80, 'x');
                                           return true;
                                         }};
  EXPECT_EQ(Messages([&] { util->CopyToNotes(selection); }), std::vector<std::string>{"ok"});
  EXPECT_EQ(reads, 2);
  EXPECT_EQ(notes_->text.size(), 82u);
  // Without a view nothing happens at all.
  EXPECT_TRUE(Messages([&] { util->CopyToNotes(static_cast<KxTabView*>(nullptr)); }).empty());
}

// A page with a report to print, and a print dialog that answers as told.
class ReportPage : public KxAppPage {
 public:
  int kind = kExportBookView;
  int GetExportKind(int& hasSelection) override {
    hasSelection = 1;
    return kind;
  }
  std::optional<std::string> GetAllText(int) override { return std::string("body\r\n\r\n"); }
};

class ScriptedPrinter : public shell::PrintRunner {
 public:
  int answer = kPrint;
  int result = kDone;
  std::vector<std::string> printed;
  int dialogs = 0;
  int Run(Window*, KxPrintSettings& settings, int, int) override {
    ++dialogs;
    settings.header = 1;
    settings.rangeMode = 0;
    return answer;
  }
  void AppendReportHeader(std::string& header, int kind) override { header += "[report " + std::to_string(kind) + "]"; }
  int PrintText(const std::string& text) override {
    printed.push_back(text);
    return result;
  }
};

TEST_F(UtilTest, ThePrintHeaderAndWhatEachResultSays) {
  ScriptedPrinter printer;
  shell::Parts::Get().printRunner = &printer;
  ReportPage page;
  EXPECT_TRUE(Messages([&] { util->Print(page, nullptr); }).empty());
  ASSERT_EQ(printer.printed.size(), 1u);
  // English: the templates, left to right, the report; the text without its line ends.
  EXPECT_EQ(printer.printed[0], KxTavelUtil::HeaderTemplate() + "\\lr[report 3]body");
  KxTvlLang::Program().SetLanguage(foundation::Language::Persian);
  util->BuildMessageBox();
  util->Print(page, nullptr);
  EXPECT_EQ(printer.printed[1], KxTavelUtil::HeaderTemplate() + "[report 3]body");
  struct Case {
    int answer, result;
    std::vector<std::string> said;
  };
  const Case cases[] = {
      {shell::PrintRunner::kCancelled, 0, {}},
      {shell::PrintRunner::kNoPrinter, 0, {"cancel"}},
      {shell::PrintRunner::kPrint, shell::PrintRunner::kDone, {}},
      {shell::PrintRunner::kPrint, shell::PrintRunner::kUserCancelled, {"cancel"}},
      {shell::PrintRunner::kPrint, shell::PrintRunner::kNoDeviceContext, {"cancel"}},
      {shell::PrintRunner::kPrint, shell::PrintRunner::kDocumentFailed, {"cancel"}},
      // A page that failed to start is an error like the others.
      {shell::PrintRunner::kPrint, shell::PrintRunner::kPageFailed, {"cancel"}},
      // A job refused because another runs is said, not taken for done.
      {shell::PrintRunner::kPrint, shell::PrintRunner::kBusy, {"cancel"}},
  };
  for (const Case& c : cases) {
    printer.answer = c.answer;
    printer.result = c.result;
    EXPECT_EQ(Messages([&] { util->Print(page, nullptr); }), c.said) << c.answer << " " << c.result;
  }
  // A page with nothing to print says so and opens no dialog.
  page.kind = kExportNothing;
  const int before = printer.dialogs;
  EXPECT_EQ(Messages([&] { util->Print(page, nullptr); }), std::vector<std::string>{"cancel"});
  EXPECT_EQ(printer.dialogs, before);
}

TEST_F(UtilTest, KeyCaptionsByLayout) {
  auto captions = [&](int layout) {
    const auto labels = util->GetKeyLabels(layout);
    std::string all;
    for (int i = 0; i < 165; ++i) all += std::string(labels->GetItemText(i));
    return all;
  };
  EXPECT_EQ(captions(6), captions(2));
  EXPECT_NE(captions(3), captions(0));
  // A layout no one has falls back to the first.
  EXPECT_EQ(captions(9), captions(0));
  EXPECT_EQ(captions(-1), captions(0));
}

TEST_F(UtilTest, TheBorderFollowsTheScreensWidth) {
  struct Case {
    int width, height;
    POINT olive;   // a point of the border
    POINT inside;  // a point of the 800 x 600 area, left alone
  };
  const Case cases[] = {
      {1024, 768, {50, 300}, {500, 400}},
      {1152, 864, {1100, 30}, {570, 430}},
      {1280, 1024, {20, 1000}, {640, 512}},
  };
  for (const Case& c : cases) {
    Screen::Get().SetSize(c.width, c.height);
    auto bitmap = Bitmap::Create(c.width, c.height);
    DC dc(bitmap, {0, 0}, Region(bitmap->Bounds()));
    dc.FillSolidRect({0, 0, c.width, c.height}, RGB(1, 2, 3));
    util->DrawBackground(&dc);
    EXPECT_EQ(util->BackgroundWidth(), c.width);
    EXPECT_NE(dc.GetPixel(c.olive.x, c.olive.y), RGB(1, 2, 3)) << c.width;
    EXPECT_EQ(dc.GetPixel(c.inside.x, c.inside.y), RGB(1, 2, 3)) << c.width;
  }
  // At 800 pixels there is no border to draw.
  Screen::Get().SetSize(800, 600);
  auto bitmap = Bitmap::Create(800, 600);
  DC dc(bitmap, {0, 0}, Region(bitmap->Bounds()));
  dc.FillSolidRect({0, 0, 800, 600}, RGB(1, 2, 3));
  util->DrawBackground(&dc);
  EXPECT_EQ(dc.GetPixel(10, 10), RGB(1, 2, 3));
}

TEST_F(UtilTest, TheResearchFolderTakesAnyLength) {
  const std::string deep = research() + "/" + std::string(200, 'd') + "/" + std::string(200, 'e');
  EXPECT_TRUE(KxTavelDlg::CreateDirectoryPath(deep));
  util->SetResearchPath(deep);
  EXPECT_EQ(util->ResearchFile("BokMrkDat.cdf"), deep + "/BokMrkDat.cdf");
  // A folder that cannot be made is told apart.
  EXPECT_FALSE(KxTavelDlg::CreateDirectoryPath(folder.Write("plain", "a file") + "/below"));
}

}  // namespace
}  // namespace shell::test
