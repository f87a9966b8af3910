// The print dialogs' bases on a screen: the progress window with the
// controls its flags ask for, its texts and its Cancel stopping a job
// after the page it is on; the print dialog with the controls of each
// flag, its colours, "&Start" printing and keeping the dialog open and
// focused, the hook that sets it up, and OK bringing the margins home.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/dc.h"
#include "platform/focus.h"
#include "platform/printers.h"
#include "platform/sysmetrics.h"
#include "platform/standardctls.h"
#include "printtestsupport.h"
#include "support/ground/toolkitground.h"
#include "support/idlescript.h"
#include "support/reportlog.h"
#include "support/scratchfolder.h"
#include "toolkit/kxtabedit.h"
#include "view/kxprint.h"
#include "view/kxprintdlg.h"
#include "view/kxprnabort.h"

namespace {

using namespace platform;
namespace fs = std::filesystem;

// A KxPrint for the tests: it takes its fonts from the print test support and tells `onPage` the
// number of each page just before the base prints it, so that a test can act in the middle of a
// running job.
class TestPrint : public view::KxPrint {
 public:
  explicit TestPrint(view::KxPrnAbort* progress) : KxPrint(progress, 4, "") {}
  std::string GetPrintFontFile(int index) override { return printtest::PrintFontFile(index); }
  bool PrintPage(PrinterDC& dc, view::KxPrintInfo& info, int user) override {
    // The callback comes before the base call, so a Cancel clicked in it is already pressed when
    // the base gets to this page.
    if (onPage) onPage(info.curPage);
    return KxPrint::PrintPage(dc, info, user);
  }
  // May stay empty: PrintPage checks it first, because calling an empty std::function throws.
  std::function<void(int)> onPage;
};

// A print system with no queues that refuses every submission, so the tests do not depend on the
// printers of the machine they run on.
struct NoQueues : PrinterList {
  std::vector<PrinterInfo> Queues() override { return {}; }
  bool Submit(const std::string&, const std::string&, const std::string&, const std::string&) override { return false; }
};

// Runs each test on the toolkit ground with NoQueues in place of the machine's printers. A test
// may install a list of its own, as the sorting test does; TearDown takes out whichever one is
// set.
class PrintDialogs : public ground::Hosted<ground::ToolkitGround> {
 protected:
  void SetUp() override {
    Hosted::SetUp();
    SetPrinterList(&queues_);
  }
  void TearDown() override {
    // The list set here is a member of the fixture or a local of the test, so the global pointer
    // is cleared before the fixture goes.
    SetPrinterList(nullptr);
    Hosted::TearDown();
  }
  // Pages of one line each.
  static std::string Pages(int n) {
    // The heading is written once and each pass adds one page, so Pages(2) is the heading followed
    // by two page strings, and the Start test counts 2 printed pages from it.
    std::string text = "\\gs2000@";
    for (int i = 0; i < n; ++i) text += "\\lr\\fa13@page\\p}";
    return text;
  }
  NoQueues queues_;
  testing_support::ScratchFolder scratch_;
};

// A progress window of the base with only the page text and Cancel: page
// 3 of 10 shows, and Cancel, pressed during page 3, stops the job after it.
TEST_F(PrintDialogs, TheProgressBaseShowsItsPageAndCancelStopsTheJobAfterIt) {
  view::KxPrnAbort progress(&host, view::KxPrnAbort::kPageText | view::KxPrnAbort::kCancel);
  TestPrint print(&progress);
  print.Init();
  // Set only as the last act of the callback. An ASSERT inside the lambda leaves the lambda and
  // not the test, so a 3 here after the job proves that the callback ran on page 3 to its end.
  int shownOn = 0;
  std::string pageShown;
  print.onPage = [&](int page) {
    if (page != 3) return;
    ASSERT_TRUE(progress.IsAlive());
    EXPECT_TRUE(progress.IsWindowVisible());
    EXPECT_EQ(progress.GetWindowText(), "Print Progress");
    // Neither the bar nor the percentage is among the two flags given above, so these ids must
    // find no control.
    EXPECT_EQ(progress.GetDlgItem(view::KxPrnAbort::kBarId), nullptr);
    EXPECT_EQ(progress.GetDlgItem(view::KxPrnAbort::kPercentTextId), nullptr);
    Window* text = progress.GetDlgItem(view::KxPrnAbort::kPageTextId);
    ASSERT_NE(text, nullptr);
    // Copied out now, because the window no longer exists once Print has returned.
    pageShown = text->GetWindowText();
    Window* cancel = progress.GetDlgItem(view::KxPrnAbort::kCancelId);
    ASSERT_NE(cancel, nullptr);
    EXPECT_EQ(cancel->GetWindowText(), "&Cancel");
    static_cast<ButtonCtl*>(cancel)->Click();
    shownOn = page;
  };
  print.AttachDC(PrinterDC::ForFile(scratch_ / "out.pdf", printtest::kA4));
  EXPECT_EQ(print.Print(Pages(10), nullptr, 0), view::KxPrint::kCancelled);
  EXPECT_EQ(shownOn, 3);
  EXPECT_EQ(pageShown, "Page  3  of  10");
  // The click falls before the base call for page 3, and the count expected is 2: pages 1 and 2
  // are counted, the page on which Cancel was pressed is not.
  EXPECT_EQ(print.PagesPrinted(), 2) << "the job ends after the page it was on";
  EXPECT_FALSE(progress.IsAlive()) << "the window goes with the job";
  // A cancelled job must leave no file behind, not even one with the pages already printed.
  EXPECT_FALSE(fs::exists(scratch_ / "out.pdf"));
  // Closes what Init began: each test here that calls Init ends with this call.
  print.RemovePrintFonts();
}

TEST_F(PrintDialogs, TheProgressBasesTextsAndBar) {
  // With no flags given, the window has the bar and the percentage too, which the test above left
  // out.
  view::KxPrnAbort progress(&host);
  ASSERT_TRUE(progress.CreateModeless());
  progress.SetPageRange(1, 3);
  progress.SetPage(1);
  // Page 1 of the range 1 to 3 is a third of the way: 100 / 3 is 33.3, shown without its fraction.
  EXPECT_EQ(progress.GetDlgItem(view::KxPrnAbort::kPercentTextId)->GetWindowText(), "33%");
  EXPECT_NE(progress.GetDlgItem(view::KxPrnAbort::kBarId), nullptr);
  const RECT r = progress.GetWindowRect();
  const int sw = GetSystemMetrics(SM_CXSCREEN), sh = GetSystemMetrics(SM_CYSCREEN);
  // Halving whole pixels drops a remainder, so the two centres may differ by one: a width of 301
  // gives 150, not 150.5.
  EXPECT_NEAR(r.left + r.Width() / 2, sw / 2, 1) << "centred";
  EXPECT_NEAR(r.top + r.Height() / 2, sh / 2, 1);
  progress.DestroyWindow();
  EXPECT_FALSE(progress.IsCreated());
}

// The controls each flag asks for, by id, at the place its table gives.
TEST_F(PrintDialogs, EachFlagOfThePrintDialogMakesItsControls) {
  // Each row sets one flag alone and names the ids that it must create. The loop then checks every
  // id in `all`, so a flag that creates another row's control fails as surely as one that misses
  // its own.
  const struct {
    std::uint16_t flag;
    std::vector<int> ids;
  } cases[] = {
      {view::KxPrintDlg::kGroupBoxes, {1007, 1008}}, {view::KxPrintDlg::kCancelButton, {1010}},
      {view::KxPrintDlg::kNetworkButton, {1037}},    {view::KxPrintDlg::kPaperPreview, {1080, 1081, 1082, 1056, 1057}},
      {view::KxPrintDlg::kPaperSizeList, {1137}},    {view::KxPrintDlg::kPrinterList, {1136}},
      {view::KxPrintDlg::kPropertiesButton, {1025}}, {view::KxPrintDlg::kSourceList, {1138}},
      {view::KxPrintDlg::kStartButton, {1011}},
  };
  // The union of the ids in the rows above. An id added to a row must be added here too, or it is
  // not looked for at all.
  const std::vector<int> all = {1007, 1008, 1010, 1011, 1025, 1037, 1056, 1057, 1080, 1081, 1082, 1136, 1137, 1138};
  view::KxPrnAbort progress;
  TestPrint print(&progress);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.flag);
    view::KxPrintDlg dialog(print, &host, c.flag, "", RGB(200, 220, 240), RGB(255, 255, 200));
    testing_support::IdleScript script;
    // The step has to be queued before DoModal, which does not return until something ends the
    // dialog; here the step itself does so.
    script.Then([&] {
      for (int id : all) {
        const bool wanted = std::find(c.ids.begin(), c.ids.end(), id) != c.ids.end();
        EXPECT_EQ(dialog.GetDlgItem(id) != nullptr, wanted) << id;
      }
      dialog.EndDialog(IDCANCEL);
    });
    // 2 is the value of IDCANCEL, the code the step gave to EndDialog.
    EXPECT_EQ(dialog.DoModal(), 2);
  }
  // Labels and margin edits are items.
  view::KxPrintDlg dialog(print, &host, view::KxPrintDlg::kLabels | view::KxPrintDlg::kMarginEdits, "", 0, 0);
  testing_support::IdleScript script;
  script.Then([&] { dialog.EndDialog(IDCANCEL); });
  dialog.DoModal();
  // Asked after DoModal has returned: the margin edits belong to the dialog object and can still
  // be reached when its window has closed.
  for (int side = 0; side < 4; ++side) EXPECT_NE(dialog.MarginEdit(static_cast<view::KxPrintDlg::Side>(side)), nullptr);
}

// The hook sets the dialog up while it is the open print dialog: its
// title, size and place; its controls ask it for the colour pair.
TEST_F(PrintDialogs, TheHookSetsTheOpenDialogUpAndItsControlsTakeItsColours) {
  view::KxPrnAbort progress;
  TestPrint print(&progress);
  view::KxPrintDlg dialog(print, &host, 0x7FF, "", RGB(200, 220, 240), RGB(255, 255, 200));
  // Constructing the dialog does not make it the open one; only while DoModal runs does OpenDialog
  // answer with it.
  EXPECT_EQ(view::KxPrintDlg::OpenDialog(), nullptr);
  testing_support::IdleScript script;
  script.Then([&] {
    EXPECT_EQ(view::KxPrintDlg::OpenDialog(), &dialog);
    EXPECT_EQ(dialog.GetWindowText(), "Print Dialog");
    EXPECT_EQ(dialog.GetWindowRect().Width(), view::KxPrintDlg::kWidth);
    EXPECT_EQ(dialog.GetWindowRect().Height(), view::KxPrintDlg::kHeight);
    // Edits must get the second colour given to the constructor; list boxes, buttons and statics
    // get the first, which is the dialog's own.
    for (const auto& [type, background] :
         {std::pair{CTLCOLOR_EDIT, RGB(255, 255, 200)}, std::pair{CTLCOLOR_LISTBOX, RGB(200, 220, 240)},
          std::pair{CTLCOLOR_BTN, RGB(200, 220, 240)}, std::pair{CTLCOLOR_STATIC, RGB(200, 220, 240)}}) {
      // The starting colours match none of the expected ones, so a message that the dialog leaves
      // unanswered fails both checks.
      CtlColor c{type, RGB(1, 2, 3), RGB(4, 5, 6)};
      // The structure travels by address and the dialog writes its answer into it, so it is read
      // back after the call.
      dialog.SendMessage(WM_CTLCOLOR, 0, reinterpret_cast<LPARAM>(&c));
      EXPECT_EQ(c.text, RGB(0, 0, 0));
      EXPECT_EQ(c.background, background) << type;
    }
    dialog.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_EQ(view::KxPrintDlg::OpenDialog(), nullptr) << "no print dialog is open afterwards";
}

// "&Start" prints the dialog's text on the printer it shows and the
// dialog stays, active and focused; OK brings its margins to the print
// object, Cancel does not.
TEST_F(PrintDialogs, StartPrintsAndKeepsTheDialogAndOkBringsTheMarginsHome) {
  view::KxPrnAbort progress;
  TestPrint print(&progress);
  print.Init();
  // The order is left, right, top, bottom. The dialog holds the same margins ten times larger, so
  // the 200 and 220 here are its 2000 and 2200 below.
  print.SetMargins(200, 210, 250, 220);
  // Cancel goes first because both rounds share one print object. After an OK round its left
  // margin would be 300, and the next dialog would open with 3000 instead of the 2000 expected.
  for (const bool ok : {false, true}) {
    SCOPED_TRACE(ok ? "OK" : "Cancel");
    const std::string pdf = scratch_ / (ok ? "ok.pdf" : "cancel.pdf");
    view::KxPrintDlg dialog(print, &host, 0x7FF, Pages(2), RGB(200, 220, 240), RGB(255, 255, 200));
    EXPECT_EQ(dialog.Margin(view::KxPrintDlg::kLeft), 2000);
    EXPECT_EQ(dialog.Margin(view::KxPrintDlg::kBottom), 2200);
    dialog.SetOutputFile(pdf);
    testing_support::IdleScript script;
    // The click and the checks are separate steps, so the result is read after the clicking step
    // has gone back to the modal loop.
    script.Then([&] {
      Window* start = dialog.GetDlgItem(view::KxPrintDlg::kStartId);
      // The cast below is unchecked, so a missing button has to stop the step here.
      ASSERT_NE(start, nullptr);
      EXPECT_EQ(start->GetWindowText(), "&Start");
      static_cast<ButtonCtl*>(start)->Click();
    });
    script.Then([&] {
      EXPECT_EQ(dialog.Result(), view::KxPrint::kDone);
      EXPECT_TRUE(fs::exists(pdf));
      EXPECT_EQ(print.PagesPrinted(), 2);
      ASSERT_TRUE(dialog.IsAlive()) << "the dialog stays after Start";
      EXPECT_EQ(GetActiveWindow(), &dialog);
      // The focus may rest on the dialog itself or on one of its controls; either way the keyboard
      // still belongs to it.
      EXPECT_TRUE(GetFocus() == &dialog || dialog.IsChild(GetFocus()));
      // Changed only after Start, because Start itself hands the dialog's margins to the print
      // object. Set earlier, they would reach it in the Cancel round as well.
      dialog.SetMargin(view::KxPrintDlg::kLeft, 3000);
      dialog.SetMargin(view::KxPrintDlg::kTop, 100);  // below the least a margin may be
      if (ok)
        dialog.EndDialog(IDOK);
      else
        static_cast<ButtonCtl*>(dialog.GetDlgItem(view::KxPrintDlg::kCancelId))->Click();
    });
    EXPECT_EQ(dialog.DoModal(), ok ? 1 : 2);
    // KxMargins lists bottom, left, right, top. On OK the left 3000 comes home as 300, and the top
    // 100 is first raised to the least allowed, 500, and comes home as 50. On Cancel all four keep
    // the values set at the start.
    if (ok)
      EXPECT_EQ(print.GetMargins(), (view::KxMargins{220, 300, 210, 50}));
    else
      EXPECT_EQ(print.GetMargins(), (view::KxMargins{220, 200, 210, 250}));
  }
  print.RemovePrintFonts();
}

// "&Start" prints with the margins the edits show, not the ones the print
// object held before.
TEST_F(PrintDialogs, StartPrintsWithTheMarginsTheDialogShows) {
  view::KxPrnAbort progress;
  TestPrint print(&progress);
  print.Init();
  print.SetMargins(200, 210, 250, 220);
  view::KxPrintDlg dialog(print, &host, 0x7FF, Pages(1), RGB(200, 220, 240), RGB(255, 255, 200));
  dialog.SetOutputFile(scratch_ / "margins.pdf");
  testing_support::IdleScript script;
  script.Then([&] {
    ASSERT_NE(dialog.MarginEdit(view::KxPrintDlg::kLeft), nullptr);
    // Typed into the edits rather than given to SetMargin, so Start has to read the controls to
    // find them.
    dialog.MarginEdit(view::KxPrintDlg::kLeft)->SetText("35");
    dialog.MarginEdit(view::KxPrintDlg::kTop)->SetText("12");
    static_cast<ButtonCtl*>(dialog.GetDlgItem(view::KxPrintDlg::kStartId))->Click();
  });
  script.Then([&] {
    EXPECT_EQ(dialog.Result(), view::KxPrint::kDone);
    // "35" becomes 350 and "12" becomes 120, while bottom and right stay 220 and 210. The dialog
    // is still open and later ends with IDCANCEL, so it is Start that carried these over, not OK.
    EXPECT_EQ(print.GetMargins(), (view::KxMargins{220, 350, 210, 120}));
    dialog.EndDialog(IDCANCEL);
  });
  EXPECT_EQ(dialog.DoModal(), 2);
  print.RemovePrintFonts();
}

// The printer, paper and source lists keep their names in alphabetical
// order, whatever order the print system gives them in; each item still
// chooses its own printer, paper or source.
TEST_F(PrintDialogs, ThePrinterPaperAndSourceListsAreSorted) {
  // Gives its names out of order and in mixed case. Only "zeta" has papers and sources, so the
  // checks of those two lists depend on it being the printer shown.
  struct ThreeQueues : PrinterList {
    std::vector<PrinterInfo> Queues() override {
      return {{"zeta",
               "Zeta",
               "idle",
               false,
               true,
               true,
               {"na_letter_8.5x11in", "iso_a5_148x210mm", "iso_a4_210x297mm"},
               {"tray-2", "manual", "Envelope"},
               {}},
              {"Alpha", "Alpha", "idle", false, false, true, {}, {}, {}},
              {"beta", "Beta", "idle", false, false, true, {}, {}, {}}};
    }
    bool Submit(const std::string&, const std::string&, const std::string&, const std::string&) override {
      return false;
    }
  } queues;
  // Takes the place of the fixture's empty list, and must be set before the dialog is built and
  // asks for printers.
  SetPrinterList(&queues);
  view::KxPrnAbort progress;
  TestPrint print(&progress);
  view::KxPrintDlg dialog(print, &host, 0x7FF, Pages(1), RGB(200, 220, 240), RGB(255, 255, 200));
  // A missing control gives an empty vector, so the comparison fails with a message instead of
  // crashing.
  const auto items = [&](int id) {
    std::vector<std::string> names;
    auto* list = static_cast<ComboBoxCtl*>(dialog.GetDlgItem(id));
    for (int i = 0; list && i < list->GetCount(); ++i) names.push_back(list->GetItemText(i));
    return names;
  };
  const auto shown = [&](int id) {
    auto* list = static_cast<ComboBoxCtl*>(dialog.GetDlgItem(id));
    return list ? list->GetItemText(list->GetCurSel()) : std::string("(no list)");
  };
  // Finds the name's position in the list as shown and chooses that one. Its ASSERTs leave only
  // this lambda, so the step goes on and the checks after it report what was not chosen.
  const auto choose = [&](int id, const std::string& name) {
    auto* list = static_cast<ComboBoxCtl*>(dialog.GetDlgItem(id));
    ASSERT_NE(list, nullptr);
    const std::vector<std::string> names = items(id);
    const auto at = std::find(names.begin(), names.end(), name);
    ASSERT_NE(at, names.end()) << name;
    list->ChooseFromList(static_cast<int>(at - names.begin()));
  };
  testing_support::IdleScript script;
  script.Then([&] {
    // "PDF file" comes from no queue; the dialog adds it and sorts it in with the rest. Case is
    // ignored: by character codes "PDF file" would stand before "beta".
    EXPECT_EQ(items(view::KxPrintDlg::kPrinterListId), (std::vector<std::string>{"Alpha", "beta", "PDF file", "zeta"}));
    EXPECT_EQ(shown(view::KxPrintDlg::kPrinterListId), "zeta") << "the default printer is the one shown";
    EXPECT_EQ(items(view::KxPrintDlg::kPaperSizeId),
              (std::vector<std::string>{"iso_a4_210x297mm", "iso_a5_148x210mm", "na_letter_8.5x11in"}));
    EXPECT_EQ(shown(view::KxPrintDlg::kPaperSizeId), "iso_a4_210x297mm");
    // "Auto" is added in the same way to the three sources that the queue gives.
    EXPECT_EQ(items(view::KxPrintDlg::kSourceId), (std::vector<std::string>{"Auto", "Envelope", "manual", "tray-2"}));
    EXPECT_EQ(shown(view::KxPrintDlg::kSourceId), "Auto");
    choose(view::KxPrintDlg::kPaperSizeId, "na_letter_8.5x11in");
    // Paper() is an index into Papers(), not a place in the sorted list, so the check goes by
    // name: the letter size comes first from the queue but last in the list.
    EXPECT_EQ(dialog.Papers()[static_cast<std::size_t>(dialog.Paper())].name, "na_letter_8.5x11in");
    choose(view::KxPrintDlg::kSourceId, "manual");
    // Source() counts from 1 into Sources(), so 0 names no entry there and has to be ruled out
    // before 1 is taken off.
    ASSERT_GT(dialog.Source(), 0);
    EXPECT_EQ(dialog.Sources()[static_cast<std::size_t>(dialog.Source() - 1)], "manual");
    // Chosen last, because "beta" brings no papers or sources of its own and the checks above need
    // those of "zeta".
    choose(view::KxPrintDlg::kPrinterListId, "beta");
    EXPECT_EQ(dialog.Printers()[static_cast<std::size_t>(dialog.Printer())].name, "beta");
    dialog.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
}

// The sample page's two shadows are grey rectangles, not the dialog's
// colour.
TEST_F(PrintDialogs, TheSamplePagesShadowsAreGrey) {
  view::KxPrnAbort progress;
  TestPrint print(&progress);
  view::KxPrintDlg dialog(print, &host, view::KxPrintDlg::kPaperPreview, "", RGB(200, 220, 240), RGB(255, 255, 200));
  testing_support::IdleScript script;
  script.Then([&] {
    for (const int id : {view::KxPrintDlg::kRightShadowId, view::KxPrintDlg::kBottomShadowId}) {
      Window* shadow = dialog.GetDlgItem(id);
      ASSERT_NE(shadow, nullptr) << id;
      const RECT r = shadow->GetClientRect();
      const auto dc = shadow->GetDC();
      // The first pixel, the middle and the last one. The right and bottom of a rectangle lie just
      // outside it, hence the - 1.
      for (const POINT p : {POINT{0, 0}, POINT{r.right / 2, r.bottom / 2}, POINT{r.right - 1, r.bottom - 1}})
        EXPECT_EQ(dc->GetPixel(p.x, p.y), GetSysColor(COLOR_3DSHADOW)) << id << " at " << p.x << ", " << p.y;
    }
    dialog.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
}

// "&Start" with no text to print, given or kept, starts no job: the
// printer is not asked, no file is written, and the dialog stays.
TEST_F(PrintDialogs, StartWithNoTextPrintsNothing) {
  view::KxPrnAbort progress;
  TestPrint print(&progress);
  print.Init();
  testing_support::ReportLog reports;
  view::KxPrintDlg dialog(print, &host, 0x7FF, "", RGB(200, 220, 240), RGB(255, 255, 200));
  const std::string pdf = scratch_ / "nothing.pdf";
  dialog.SetOutputFile(pdf);
  int pages = 0;
  // Counts pages as they begin, so a job that started and then failed would show up too.
  print.onPage = [&](int) { ++pages; };
  testing_support::IdleScript script;
  script.Then([&] { static_cast<ButtonCtl*>(dialog.GetDlgItem(view::KxPrintDlg::kStartId))->Click(); });
  script.Then([&] {
    EXPECT_EQ(dialog.Result(), view::KxPrint::kNothingToPrint);
    // Besides the button, the call is made directly with a null pointer and with an empty string;
    // each must give the same answer as the click.
    EXPECT_EQ(dialog.StartPrint(nullptr, 0), view::KxPrint::kNothingToPrint);
    const std::string none;
    EXPECT_EQ(dialog.StartPrint(&none, 0), view::KxPrint::kNothingToPrint);
    EXPECT_TRUE(dialog.IsAlive());
    dialog.EndDialog(IDCANCEL);
  });
  dialog.DoModal();
  EXPECT_EQ(pages, 0);
  EXPECT_FALSE(fs::exists(pdf));
  // front() is evaluated only if the check fails, and then the list has an entry, so it is never
  // called on an empty one.
  EXPECT_TRUE(reports.lines.empty()) << reports.lines.front();
  print.RemovePrintFonts();
}

}  // namespace
