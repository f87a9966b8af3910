// The print dialog's choices and page set-up, apart from its window.
#include "shell/kxtavelprndlg.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>

#include "foundation/kxparafontmanager.h"
#include "platform/printerdc.h"
#include "platform/profile.h"
#include "servicesfixture.h"
#include "shell/kxtavelprint.h"
#include "shell/kxtvprnabort.h"
#include "support/scratchfolder.h"

namespace {

// Drives KxTavelPrnDlg through its setters and checks what reaches its collaborators. The fixture
// installs a printer list without queues, which leaves the dialog just its PDF printer; one test
// swaps in a list with a queue that records the jobs it is given. Dialogs in a test share one
// print object and one settings object, so what one commits the next can see. Print() carries the
// choices into the settings, the profile and the print object; the tests that produce output call
// PrintText() after it.
class Queue : public platform::PrinterList {
 public:
  std::vector<platform::PrinterInfo> Queues() override {
    // Of the three papers, custom_max carries no dimensions, so the dialog is expected to list
    // two. The A5 name gives 148 mm, which must come out as 1480 tenths.
    return {{"office",
             "Office",
             "idle",
             false,
             true,
             true,
             {"iso_a5_148x210mm", "custom_max", "na_legal_8.5x14in"},
             {"tray-1", "manual"},
             {}}};
  }
  bool Submit(const std::string& queue, const std::string&, const std::string&, const std::string& source) override {
    submitted.push_back(queue);
    sources.push_back(source);
    return true;
  }
  std::vector<std::string> submitted, sources;
};

class PrintDialog : public shell::test::ServicesTest {
 protected:
  // The list goes in before a test builds its dialog, because the dialog's printers come from the
  // list installed at that time.
  void SetUp() override {
    ServicesTest::SetUp();
    platform::SetPrinterList(&none_);
    ASSERT_TRUE(print_.Init());
  }
  // The installed list is a pointer to a member of this fixture, so it is withdrawn while that
  // member still exists.
  void TearDown() override {
    platform::SetPrinterList(nullptr);
    print_.RemovePrintFonts();
    ServicesTest::TearDown();
  }
  struct NoQueues : platform::PrinterList {
    std::vector<platform::PrinterInfo> Queues() override { return {}; }
    bool Submit(const std::string&, const std::string&, const std::string&, const std::string&) override {
      return false;
    }
  } none_;
  testing_support::ScratchFolder scratch_;
  KxTvPrnAbort progress_;
  // Declared after progress_, whose address it takes, so it is built later and destroyed earlier.
  // The lambda captures this, so the provider it asks has to outlive the print object too.
  KxTavelPrint print_{&progress_, [this](int n) { return provider.GetDataFileName(n); }};
  KxPrintSettings settings_;
};

TEST_F(PrintDialog, ChoicesByKindAndSelection) {
  struct Case {
    // shown[i] stands for choice i + 1, since the dialog numbers its choices from 1; ticked uses
    // the same numbering.
    int kind, selection;
    bool shown[3];
    int ticked;
    bool footnotes;
  };
  // Two cases stand on each row. Kind 3 shows how the selection decides the tick: choice 2 with
  // one, choice 1 without. Kinds 4 and 6 stay on choice 1 even with a selection, and kind 1 shows
  // no choices yet still counts choice 1 as ticked.
  const Case cases[] = {
      {3, 1, {true, true, true}, 2, true},     {3, 0, {true, true, true}, 1, true},
      {4, 1, {true, true, false}, 1, false},   {6, 1, {true, true, false}, 1, false},
      {1, 1, {false, false, false}, 1, false}, {7, 1, {true, true, true}, 2, false},
      {0, 0, {true, true, false}, 1, false},   {15, 1, {true, true, true}, 2, true},
  };
  for (const Case& c : cases) {
    KxTavelPrnDlg dlg(print_, settings_, c.kind, c.selection, scratch_.Path());
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(dlg.ChoiceShown(i + 1), c.shown[i]) << "kind " << c.kind << " choice " << i + 1;
    EXPECT_EQ(dlg.Ticked(), c.ticked) << "kind " << c.kind;
    EXPECT_EQ(dlg.FootnotesShown(), c.footnotes) << "kind " << c.kind;
  }
  KxTavelPrnDlg about(print_, settings_, 1, 0, scratch_.Path());
  // Set to a value the dialog would not produce here, so that the 0 below proves Print() wrote it.
  settings_.rangeMode = 3;
  about.Print();
  EXPECT_EQ(settings_.rangeMode, 0) << "kinds 1 and 2 print everything";
}

TEST_F(PrintDialog, PageEditsTickTheRangeAndAReversedRangeIsSwapped) {
  KxTavelPrnDlg dlg(print_, settings_, 3, 1, scratch_.Path());
  EXPECT_EQ(dlg.Ticked(), 2);
  dlg.EditPage(true, "12");
  EXPECT_EQ(dlg.Ticked(), 3);
  // The last page is now below the first, 12 to 5. The edits take this as typed; the settings must
  // come out as 5 to 12. Choice 3 arrives there as range mode 2, one less than its number.
  dlg.EditPage(false, "5");
  dlg.footnotes = false;
  dlg.Print();
  EXPECT_EQ(settings_.rangeMode, 2);
  EXPECT_EQ(settings_.firstPage, 5);
  EXPECT_EQ(settings_.lastPage, 12);
  EXPECT_EQ(settings_.footnotes, 0);
  // Page 0 lies below whatever last page remains, so the swap leaves it in first place.
  dlg.EditPage(true, "x");
  dlg.Print();
  EXPECT_EQ(settings_.firstPage, 0) << "no number is page 0";
}

TEST_F(PrintDialog, TheZoomIsKeptAndShownInEachLanguagesOrder) {
  {
    // The inner scope ends this dialog before the next is built, so the second one can get 250
    // only from what Print() stored, not from a live object.
    KxTavelPrnDlg dlg(print_, settings_, 0, 0, scratch_.Path());
    EXPECT_EQ(dlg.Zoom(), 100);
    // False asks for the right-to-left order, where the digits are reversed and the percent sign
    // stays last: 100 reads 001%. True gives the digits as they are.
    EXPECT_EQ(dlg.ZoomLabel(false), "001%");
    dlg.SetZoom(250);
    dlg.Print();
  }
  EXPECT_EQ(settings_.zoom, 250);
  EXPECT_EQ(platform::AppProfile().GetInt("Print", "Size", 0), 250);
  KxTavelPrnDlg again(print_, settings_, 0, 0, scratch_.Path());
  EXPECT_EQ(again.Zoom(), 250);
  EXPECT_EQ(again.ZoomLabel(true), "250%");
  // Above the range, so it is cut to the upper limit of 400 instead of being refused.
  again.SetZoom(1000);
  EXPECT_EQ(again.Zoom(), 400);
  // The font manager is reached through a global accessor and outlives this test, so its zoom goes
  // back to 100 for the tests that follow.
  foundation::TheParaFontManager().SetZoom(100);
}

TEST_F(PrintDialog, MarginsShowInHundredthsAndGoBackInTenths) {
  print_.SetMargins(200, 210, 250, 220);
  KxTavelPrnDlg dlg(print_, settings_, 0, 0, scratch_.Path());
  EXPECT_EQ(dlg.Margin(KxTavelPrnDlg::kLeft), 2000);
  EXPECT_EQ(dlg.Margin(KxTavelPrnDlg::kRight), 2100);
  EXPECT_EQ(dlg.Margin(KxTavelPrnDlg::kTop), 2500);
  EXPECT_EQ(dlg.Margin(KxTavelPrnDlg::kBottom), 2200);
  // 100 hundredths is below the minimum and is raised to it. The 50 tenths expected at the end are
  // that minimum divided by ten.
  dlg.SetMargin(KxTavelPrnDlg::kLeft, 100);
  EXPECT_EQ(dlg.Margin(KxTavelPrnDlg::kLeft), KxTavelPrnDlg::kMinMargin);
  dlg.SetMargin(KxTavelPrnDlg::kTop, 3000);
  dlg.Print();
  // The fields here run bottom, left, right, top, unlike the left, right, top, bottom of
  // SetMargins. The bottom 220 and right 210 were not edited and must survive the trip through
  // hundredths unchanged.
  EXPECT_EQ(print_.GetMargins(), (view::KxMargins{220, 50, 210, 300}));
}

TEST_F(PrintDialog, OnlyThePdfPrinterWhenNoQueueAnswersAndItsFileIsWritten) {
  KxTavelPrnDlg dlg(print_, settings_, 0, 0, scratch_.Path());
  ASSERT_EQ(dlg.Printers().size(), 1u);
  EXPECT_TRUE(dlg.Printers()[0].pdf);
  EXPECT_EQ(dlg.Papers()[static_cast<std::size_t>(dlg.Paper())].name, "A4");
  // Turning the sheet swaps its sides: A4 is 2100 by 2970 tenths, so the width becomes 2970.
  dlg.SetLandscape(true);
  EXPECT_EQ(dlg.PaperTenths().cx, 2970);
  dlg.Print();
  EXPECT_EQ(dlg.PrintText("\\lr\\fa13@Landscape\\p}"), 0);
  EXPECT_TRUE(std::filesystem::exists(dlg.OutputFile()));
  // Searching backwards from position 0 can match only at the start, so this tests that the file
  // lies under the scratch folder.
  EXPECT_EQ(dlg.OutputFile().rfind(scratch_.Path(), 0), 0u);
  EXPECT_EQ(print_.GetPaperSize().cx, 2970);
}

// The printout's new name in the research folder is free: a link planted
// under the names of these seconds, even one that leads to no file yet,
// counts as taken, and nothing is written where it leads.
TEST_F(PrintDialog, APrintoutsNameIsNoLinkPlantedThere) {
  const std::string theirs = scratch_ / "theirs.pdf";
  const std::time_t now = std::time(nullptr);
  // The dialog names its file by the second, and the clock may move on between here and its
  // construction. Five names, from one second back to three ahead, cover that; the pattern must
  // match the dialog's own.
  for (std::time_t at = now - 1; at <= now + 3; ++at) {
    std::tm t{};
    localtime_r(&at, &t);
    char name[64];
    std::strftime(name, sizeof name, "Tavelon-%Y%m%d-%H%M%S.pdf", &t);
    std::filesystem::create_symlink(theirs, scratch_ / name);
  }
  KxTavelPrnDlg dlg(print_, settings_, 0, 0, scratch_.Path());
  EXPECT_FALSE(std::filesystem::is_symlink(dlg.OutputFile())) << dlg.OutputFile();
  dlg.Print();
  EXPECT_EQ(dlg.PrintText("\\lr\\fa13@Printed\\p}"), 0);
  // symlink_status looks at the entry itself, where a plain status call would follow a link and
  // report its target as a regular file.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(dlg.OutputFile())));
  EXPECT_FALSE(std::filesystem::exists(theirs));
}

TEST_F(PrintDialog, AQueuesPapersAndAJobReachingIt) {
  Queue queue;
  platform::SetPrinterList(&queue);
  KxTavelPrnDlg dlg(print_, settings_, 0, 0, scratch_.Path());
  // The queue comes first and the PDF printer after it, at index 1, which is the index chosen
  // further down.
  ASSERT_EQ(dlg.Printers().size(), 2u);
  EXPECT_EQ(dlg.Printers()[0].name, "office");
  EXPECT_EQ(dlg.Printer(), 0);
  ASSERT_EQ(dlg.Papers().size(), 2u) << "a paper without its size is left out";
  EXPECT_EQ(dlg.PaperTenths().cx, 1480);
  dlg.Print();
  EXPECT_EQ(dlg.PrintText("\\lr\\fa13@Queue\\p}"), 0);
  EXPECT_EQ(queue.submitted, std::vector<std::string>{"office"});
  EXPECT_EQ(queue.sources, std::vector<std::string>{""}) << "source 0 lets the queue choose";
  // A source chosen goes with the job; another printer starts over.
  ASSERT_EQ(dlg.Sources().size(), 2u);
  // Sources count from 1, with 0 for the queue's own choice. With two of them 3 is out of range
  // and leaves the choice at 0, while 2 means manual.
  dlg.ChooseSource(3);
  EXPECT_EQ(dlg.Source(), 0) << "no such source";
  dlg.ChooseSource(2);
  // No second Print() is needed: the source is taken when the job is sent.
  EXPECT_EQ(dlg.PrintText("\\lr\\fa13@Manual\\p}"), 0);
  EXPECT_EQ(queue.sources.back(), "manual");
  dlg.ChoosePrinter(1);
  EXPECT_EQ(dlg.Source(), 0);
  EXPECT_TRUE(dlg.Sources().empty()) << "the PDF printer has no sources";
  EXPECT_EQ(dlg.Papers().front().name, "A4");
  dlg.PressNetwork();
  EXPECT_EQ(dlg.Printer(), 1) << "the chosen printer stays chosen";
}

}  // namespace
