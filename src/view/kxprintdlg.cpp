/*
 * Runs the print set-up dialog and turns its choices into a printer context and margins for the
 * print object. Choices live in plain members as indexes into the printer and paper vectors; the
 * controls only show them, and the handlers in Command write back. A change of printer flows down
 * through ReadPapers, which resets paper and source, and FillPapers, which shows them again.
 * Margins pass from the edits to the members by ReadMargins and on to the print object by
 * ApplyMargins, in that order. DoModal registers the dialog in a file-wide pointer before its
 * window exists, so that the hook sees its messages.
 */
#include "view/kxprintdlg.h"

#include <algorithm>
#include <charconv>

#include "foundation/kxplacement.h"
#include "platform/dc.h"
#include "platform/focus.h"
#include "platform/paint.h"
#include "platform/printerdc.h"
#include "platform/sysmetrics.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabstatic.h"
#include "view/kxprint.h"

namespace view {

using namespace platform;

namespace {

// The dialog DoModal is running, not owned. DoModal and the destructor clear it only when it still
// points to their own dialog.
KxPrintDlg* g_open = nullptr;

// Reads the leading digits, so "12x" gives 12. Text that does not start with a number, or a number
// too large for an int, gives 0, which SetMargin then raises to the minimum.
int Number(const std::string& text) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() ? value : 0;
}

KxColor ToKxColor(COLORREF c) { return KxColor(GetRValue(c), GetGValue(c), GetBValue(c)); }

// A label's text and its place in the dialog.
struct Label {
  const char* text;
  RECT place;
};
// The order fixes the ids: entry i is the label kFirstLabelId + i, and ControlPlace finds its
// place by the same sum.
constexpr Label kLabelTexts[7] = {
    {"Printer:", {15, 26, 52, 42}},   {"Top:", {165, 100, 187, 117}},    {"Left:", {165, 125, 187, 141}},
    {"Right:", {157, 150, 187, 166}}, {"Bottom:", {150, 174, 187, 191}}, {"Paper:", {15, 232, 51, 250}},
    {"Source:", {10, 264, 49, 278}},
};

// Fills a list with names, each item holding the index of its name, and
// chooses the item of `chosen`.
void FillList(ComboBoxCtl& list, const std::vector<std::string>& names, int chosen) {
  // A list whose flag was not set has no window and is left alone. The lists sort their names, so
  // a row number says nothing about the vector; the item data carries the index instead, and the
  // choice is found by it.
  if (!list.IsAlive()) return;
  list.ResetContent();
  for (std::size_t i = 0; i < names.size(); ++i) list.SetItemData(list.AddString(names[i]), static_cast<int>(i));
  list.SetCurSel(list.FindItemData(chosen));
}

// The index the chosen item of a list holds, or -1.
int ChosenIndex(const ComboBoxCtl& list) {
  // The -1 for no choice is turned away by the range checks of ChoosePrinter, ChoosePaper and
  // ChooseSource.
  const int at = list.GetCurSel();
  return at < 0 ? -1 : static_cast<int>(list.GetItemData(at));
}

}  // namespace

// The paper in its shape and orientation, its margins drawn in.
class KxPrintDlg::SamplePage : public Window {
 public:
  // Keeps only a reference and asks the dialog for paper and margins at each paint, so an
  // Invalidate is enough to show a new choice.
  explicit SamplePage(KxPrintDlg& dialog) : dialog_(dialog) {}
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg != WM_PAINT) return Window::WindowProc(msg, wParam, lParam);
    PaintWith(*this, [this](DC* dc) {
      const RECT c = GetClientRect();
      const SIZE paper = dialog_.PaperTenths();
      // No sample for a paper without a size, nor in a window too small to
      // hold one.
      if (paper.cx <= 0 || paper.cy <= 0) return;
      // The smaller ratio keeps the paper's shape, and the 8 pixels leave room for the border and
      // the shadow. In an 87 x 96 window, paper of 2100 x 2970 tenths gets min(79 / 2100, 88 /
      // 2970), about 0.0296 pixels per tenth, and is drawn 62 pixels wide.
      const double scale = std::min((c.Width() - 8.0) / paper.cx, (c.Height() - 8.0) / paper.cy);
      if (!(scale > 0)) return;
      const int w = static_cast<int>(paper.cx * scale), h = static_cast<int>(paper.cy * scale);
      const int x = (c.Width() - w) / 2, y = (c.Height() - h) / 2;
      dc->FillSolidRect({x + 3, y + 3, x + w + 3, y + h + 3}, RGB(128, 128, 128));
      dc->FillSolidRect({x, y, x + w, y + h}, RGB(255, 255, 255));
      dc->FrameRect({x, y, x + w, y + h}, Brush::Solid(RGB(0, 0, 0)));
      // Margins are hundredths and the scale is per tenth, hence the division by 10: a margin of
      // 500 is 50 tenths, which at a scale of 0.0296 is 1 pixel.
      const auto at = [&](int hundredths) { return static_cast<int>(hundredths / 10 * scale); };
      const RECT body{x + at(dialog_.Margin(kLeft)), y + at(dialog_.Margin(kTop)), x + w - at(dialog_.Margin(kRight)),
                      y + h - at(dialog_.Margin(kBottom))};
      // Grey lines one pixel high, every 4 pixels, stand for the text. When the margins leave no
      // height, the loop draws none.
      for (int ly = body.top + 2; ly + 1 < body.bottom; ly += 4)
        dc->FillSolidRect({body.left, ly, body.right, ly + 1}, RGB(160, 160, 160));
      dc->FrameRect(body, Brush::Solid(RGB(0, 0, 160)));
    });
    return 0;
  }

 private:
  KxPrintDlg& dialog_;
};

KxPrintDlg::KxPrintDlg(KxPrint& print, Window* parent, std::uint16_t controls, std::string text, COLORREF color1,
                       COLORREF color2)
    : print_(print), parent_(parent), controls_(controls), text_(std::move(text)), color1_(color1), color2_(color2) {
  // Without a default printer the choice stays at index 0. The printer must be settled before
  // ReadPapers, which reads that printer's media.
  printers_ = platform::Printers();
  for (std::size_t i = 0; i < printers_.size(); ++i)
    if (printers_[i].isDefault) {
      printer_ = static_cast<int>(i);
      break;
    }
  ReadPapers();
  // The page set-up shows hundredths of a millimetre; the print object
  // keeps tenths.
  const KxMargins m = print_.GetMargins();
  margins_[kLeft] = m.left * 10;
  margins_[kTop] = m.top * 10;
  margins_[kRight] = m.right * 10;
  margins_[kBottom] = m.bottom * 10;
  // A print object margin of 30 tenths becomes 300 hundredths and is raised to 500 here, so the
  // dialog starts within its own limits.
  for (int& v : margins_) v = std::max(v, kMinMargin);
}

KxPrintDlg::~KxPrintDlg() {
  // The pointer is cleared first, so the messages of the destruction below no longer reach
  // OnHookMessage. The tab goes after the window, because WM_DESTROY still uses it, and before the
  // item bank it was given a pointer to.
  if (g_open == this) g_open = nullptr;
  if (IsAlive()) DestroyWindow();
  tab_.reset();
}

KxPrintDlg* KxPrintDlg::OpenDialog() { return g_open; }

// Only the answer to WM_INITDIALOG is passed on; for other messages the hook can watch but not
// change the result. The window argument is not used: the message goes to the open dialog.
LRESULT KxPrintDlg::HookProc(Window*, UINT msg, WPARAM wParam, LPARAM lParam) {
  if (!g_open) return 0;
  const LRESULT answer = g_open->OnHookMessage(msg, wParam, lParam);
  return msg == WM_INITDIALOG ? answer : 0;
}

// The 1 for WM_INITDIALOG makes WindowProc skip the base class's handling of that message.
LRESULT KxPrintDlg::OnHookMessage(UINT msg, WPARAM, LPARAM) {
  if (msg == WM_INITDIALOG) SetupWindow();
  return 1;
}

// The pointer must be set before the base call, because the hook has to find the dialog when
// WM_INITDIALOG arrives. Without it SetupWindow would not run and the window would stay parked.
int KxPrintDlg::DoModal() {
  g_open = this;
  // Parked out of sight until SetupWindow gives the dialog its place.
  const int answer = Dialog::DoModal(parent_, {-100, -100, -50, -50}, WS_POPUP);
  if (g_open == this) g_open = nullptr;
  // Any answer but IDOK returns 2 without touching the print object's margins here; a Start during
  // the run has already applied them.
  if (answer != IDOK) return 2;
  ApplyMargins();
  return 1;
}

void KxPrintDlg::ApplyMargins() {
  // Hundredths back to tenths: 1200 becomes 120. SetMargins takes left, right, top, bottom, which
  // is not the order of Side.
  print_.SetMargins(margins_[kLeft] / 10, margins_[kRight] / 10, margins_[kTop] / 10, margins_[kBottom] / 10);
}

void KxPrintDlg::OnOK() {
  // The edits are read while the dialog is still up; DoModal applies the values once the modal run
  // has returned.
  ReadMargins();
  EndDialog(IDOK);
}

int KxPrintDlg::StartPrint(const std::string* text, int user) {
  // A text given here replaces the kept one, so a later call with null prints it again.
  if (text) text_ = *text;
  // Without a text there is no page to print: the printer is not asked
  // and no file is begun.
  if (text_.empty()) return KxPrint::kNothingToPrint;
  // The context of an earlier job is dropped first. With no printer in the list none is attached,
  // and Print falls back on the default printer.
  print_.DetachDC();
  if (!printers_.empty()) {
    // A copy, so the chosen source does not alter the list. Source 0 passes an empty name and
    // leaves the choice to the printer; source 2 is sources[1], since the list does not hold
    // "Auto".
    PrinterInfo printer = printers_[static_cast<std::size_t>(printer_)];
    printer.source = source_ > 0 ? printer.sources[static_cast<std::size_t>(source_ - 1)] : std::string();
    print_.AttachDC(platform::MakePrinterDC(printer, PaperTenths(), outputFile_));
  }
  const int result = print_.Print(text_, parent_, user);
  if (IsAlive()) {
    SetActiveWindow(this);
    SetFocus();
  }
  return result;
}

// Sends the same command as a click, so the hook and Command run as they would for the user.
void KxPrintDlg::PressProperties() { SendMessage(WM_COMMAND, MAKEWPARAM(kPropertiesId, BN_CLICKED), 0); }
void KxPrintDlg::PressNetwork() { SendMessage(WM_COMMAND, MAKEWPARAM(kNetworkId, BN_CLICKED), 0); }

void KxPrintDlg::ChoosePrinter(int index) {
  if (index < 0 || index >= static_cast<int>(printers_.size())) return;
  printer_ = index;
  // Paper and source indexes belong to the old printer's lists and must be reset with it.
  ReadPapers();
}

const std::vector<std::string>& KxPrintDlg::Sources() const {
  // Gives the returned reference something lasting to refer to when there are no printers.
  static const std::vector<std::string> none;
  return printers_.empty() ? none : printers_[static_cast<std::size_t>(printer_)].sources;
}

void KxPrintDlg::ChooseSource(int index) {
  // The upper bound is included because source 0 is "Auto": with three sources, 0 to 3 are valid.
  if (index < 0 || index > static_cast<int>(Sources().size())) return;
  source_ = index;
}

// Rebuilds the papers for the current printer. Media whose size is not known are left out, and if
// none remain the standard papers stand in, so that PaperTenths has an entry to read.
void KxPrintDlg::ReadPapers() {
  source_ = 0;
  papers_.clear();
  if (!printers_.empty())
    for (const std::string& media : printers_[static_cast<std::size_t>(printer_)].media)
      if (const auto size = platform::PaperOfMedia(media)) papers_.push_back({media, *size});
  if (papers_.empty()) papers_ = platform::StandardPapers();
  // The first A4 found is chosen, under its plain name or a media name starting with "iso_a4_";
  // otherwise the first paper.
  paper_ = 0;
  for (std::size_t i = 0; i < papers_.size(); ++i)
    if (papers_[i].name == "A4" || papers_[i].name.starts_with("iso_a4_")) {
      paper_ = static_cast<int>(i);
      break;
    }
}

void KxPrintDlg::ChoosePaper(int index) {
  if (index >= 0 && index < static_cast<int>(papers_.size())) paper_ = index;
  // The sample exists only with the kPaperPreview flag, and papers can be chosen before the window
  // is made, so both are checked.
  if (sample_ && sample_->IsAlive()) sample_->Invalidate(false);
}

void KxPrintDlg::SetLandscape(bool landscape) {
  landscape_ = landscape;
  if (sample_ && sample_->IsAlive()) sample_->Invalidate(false);
}

SIZE KxPrintDlg::PaperTenths() const {
  // Landscape swaps the sides: 2100 x 2970 becomes 2970 x 2100. The sample and the printer context
  // both take their size from here.
  const SIZE s = papers_[static_cast<std::size_t>(paper_)].tenths;
  return landscape_ ? SIZE{s.cy, s.cx} : s;
}

void KxPrintDlg::SetMargin(Side side, int hundredths) { margins_[side] = std::max(hundredths, kMinMargin); }

// The edits hold whole millimetres: "12" becomes 1200, while "3" or an empty edit ends at the
// minimum of 500. A side without an edit keeps its value.
void KxPrintDlg::ReadMargins() {
  for (int i = 0; i < 4; ++i)
    if (marginEdits_[i])
      SetMargin(static_cast<Side>(i), Number(marginEdits_[i]->GetTextAs(foundation::Language::English)) * 100);
}

// The single source of positions for CreateControls; a derived dialog overrides it to lay out its
// own screen. An unknown id gets an empty rectangle. The margin edits are numbered from
// kLeftMarginId in the order of Side.
RECT KxPrintDlg::ControlPlace(int id) const {
  if (id >= kFirstLabelId && id < kFirstLabelId + 7) return kLabelTexts[id - kFirstLabelId].place;
  switch (id) {
    case kMarginsGroupId:
      return {15, 57, 255, 214};
    case kOrientationGroupId:
      return {262, 140, 375, 214};
    case kCancelId:
      return {292, 264, 360, 288};
    case kStartId:
      return {292, 231, 360, 255};
    case kPropertiesId:
      return {285, 8, 367, 33};
    case kNetworkId:
      return {285, 41, 367, 66};
    case kPortraitId:
      return {277, 165, 355, 181};
    case kLandscapeId:
      return {277, 181, 355, 201};
    case kSampleId:
      return {243, 78, 330, 174};
    case kRightShadowId:
      return {45, 198, 142, 204};
    case kBottomShadowId:
      return {142, 90, 148, 206};
    // A drop-down list's place is its field; the list opens below it.
    case kPrinterListId:
      return {60, 24, 264, 44};
    case kPaperSizeId:
      return {60, 231, 247, 251};
    case kSourceId:
      return {60, 264, 247, 284};
    case kLeftMarginId:
      return {195, 123, 237, 143};
    case kLeftMarginId + 1:
      return {195, 98, 237, 118};
    case kLeftMarginId + 2:
      return {195, 148, 237, 168};
    case kLeftMarginId + 3:
      return {195, 173, 237, 193};
    default:
      return {};
  }
}

// Runs during WM_CREATE. The tab's items come first, then the standard controls, which are raised
// above them, and last the lists are filled, since FillList skips a list that has no window yet.
void KxPrintDlg::CreateControls() {
  // The items (labels and edits, the derived dialog's own) stand on a page
  // of a tab that covers the dialog.
  bank_ = std::make_unique<KxItemBank>();
  tab_ = std::make_unique<KxTab>(bank_.get(), "PrintDlgTab", 0, 0, 1000, 1000, 32, 32, foundation::kBlack,
                                 KxColor(128, 128, 128));
  tab_->AddListener(this);
  auto* page = new KxTabPage(-100, -100, -50, -50, Background(), nullptr, 0, nullptr);
  tab_->AddPage(page);
  const foundation::Language language = EditLanguage();
  if (controls_ & kLabels)
    for (int i = 0; i < 7; ++i) {
      const RECT r = ControlPlace(kFirstLabelId + i);
      labels_[i] = new KxTabStatic(bank_.get(), r.left, r.top, r.right, r.bottom, kLabelTexts[i].text, 0,
                                   foundation::Language::English, ToKxColor(GetSysColor(COLOR_MENU)),
                                   ToKxColor(GetSysColor(COLOR_MENUTEXT)), 1, nullptr, 0, 0, kFirstLabelId + i, false);
      page->AddItem(labels_[i]);
    }
  if (controls_ & kMarginEdits) {
    static const char* const kNames[4] = {"PrintLeftMargin", "PrintTopMargin", "PrintRightMargin", "PrintBottomMargin"};
    for (int i = 0; i < 4; ++i) {
      const RECT r = ControlPlace(kLeftMarginId + i);
      marginEdits_[i] = new KxTabEdit(bank_.get(), kNames[i], r.left, r.top, r.right, r.bottom,
                                      language == foundation::Language::English ? 0 : 94, 4, 3, language, 1,
                                      kLeftMarginId + i, language);
      const KxColor c2 = ToKxColor(color2_);
      marginEdits_[i]->SetColors(c2, foundation::kBlack, KxColor(255, 0, 0), KxColor(128, 128, 128),
                                 foundation::kWhite);
      // Shown in whole millimetres, so 1250 hundredths appear as "12", and the next ReadMargins
      // stores 1200.
      marginEdits_[i]->SetText(std::to_string(margins_[i] / 100).c_str());
      page->AddItem(marginEdits_[i]);
    }
  }
  // The derived dialog's items join the page before the tab's window is created, together with the
  // labels and edits.
  AddItems(*page, *bank_);
  tab_->CreateWindow(this);

  const auto at = [this](int id) { return ControlPlace(id); };
  if (controls_ & kGroupBoxes) {
    marginsGroup_.CreateControl("Margins", BS_GROUPBOX, at(kMarginsGroupId), this, kMarginsGroupId);
    orientationGroup_.CreateControl("Orientation", BS_GROUPBOX, at(kOrientationGroupId), this, kOrientationGroupId);
  }
  // The three lists keep their names in alphabetical order; each item holds
  // the index of its printer, paper or source.
  if (controls_ & kPrinterList)
    printerList_.CreateControl(CBS_SORT | WS_TABSTOP, at(kPrinterListId), this, kPrinterListId);
  if (controls_ & kPropertiesButton)
    properties_.CreateControl("&Properties", BS_PUSHBUTTON | WS_TABSTOP, at(kPropertiesId), this, kPropertiesId);
  if (controls_ & kNetworkButton)
    network_.CreateControl("Network", BS_PUSHBUTTON | WS_TABSTOP, at(kNetworkId), this, kNetworkId);
  if (controls_ & kPaperPreview) {
    sample_ = std::make_unique<SamplePage>(*this);
    sample_->Create(kStaticClass, "", WS_CHILD | WS_VISIBLE, at(kSampleId), this, kSampleId);
    rightShadow_.CreateControl("", SS_GRAYRECT, at(kRightShadowId), this, kRightShadowId);
    bottomShadow_.CreateControl("", SS_GRAYRECT, at(kBottomShadowId), this, kBottomShadowId);
    // WS_GROUP on the first button starts the radio group that the second joins, so checking one
    // clears the other.
    portraitButton_.CreateControl("&Portrait", BS_AUTORADIOBUTTON | WS_GROUP | WS_TABSTOP, at(kPortraitId), this,
                                  kPortraitId);
    landscapeButton_.CreateControl("&Landscape", BS_AUTORADIOBUTTON, at(kLandscapeId), this, kLandscapeId);
    (landscape_ ? landscapeButton_ : portraitButton_).SetCheck(true);
  }
  if (controls_ & kPaperSizeList) paperList_.CreateControl(CBS_SORT | WS_TABSTOP, at(kPaperSizeId), this, kPaperSizeId);
  if (controls_ & kSourceList) sourceList_.CreateControl(CBS_SORT | WS_TABSTOP, at(kSourceId), this, kSourceId);
  if (controls_ & kStartButton)
    start_.CreateControl("&Start", BS_DEFPUSHBUTTON | WS_TABSTOP, at(kStartId), this, kStartId);
  if (controls_ & kCancelButton)
    cancel_.CreateControl("&Cancel", BS_PUSHBUTTON | WS_TABSTOP, at(kCancelId), this, kCancelId);
  // Above the items' windows, which cover the whole dialog.
  Window* standard[] = {&marginsGroup_, &orientationGroup_, &printerList_,  &properties_,     &network_,
                        sample_.get(),  &rightShadow_,      &bottomShadow_, &portraitButton_, &landscapeButton_,
                        &paperList_,    &sourceList_,       &start_,        &cancel_};
  for (Window* w : standard)
    if (w && w->IsAlive()) w->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  FillPrinters();
}

// Also refreshes papers and sources, as they depend on the printer shown.
void KxPrintDlg::FillPrinters() {
  std::vector<std::string> names;
  for (const PrinterInfo& p : printers_) names.push_back(p.name);
  FillList(printerList_, names, printer_);
  FillPapers();
}

void KxPrintDlg::FillPapers() {
  std::vector<std::string> names;
  for (const PaperSize& p : papers_) names.push_back(p.name);
  FillList(paperList_, names, paper_);
  // The sources go with the printer too; the first lets it choose.
  names = {"Auto"};
  names.insert(names.end(), Sources().begin(), Sources().end());
  FillList(sourceList_, names, source_);
  if (sample_ && sample_->IsAlive()) sample_->Invalidate(false);
}

// Reached through the hook at WM_INITDIALOG; moves the parked window to its centred place and full
// size.
void KxPrintDlg::SetupWindow() {
  ModifyStyle(0, WS_POPUP | WS_CAPTION);
  SetWindowText("Print Dialog");
  const RECT r = KxCenterRect(kWidth, kHeight);
  MoveWindow(r.left, r.top, r.Width(), r.Height());
  Invalidate(true);
}

void KxPrintDlg::OnProperties() {
  // Only a PDF printer has a file to choose. When ChooseFile gives nothing, the earlier file is
  // kept.
  if (printers_.empty() || !printers_[static_cast<std::size_t>(printer_)].pdf) return;
  if (const std::optional<std::string> file = ChooseFile(outputFile_)) outputFile_ = *file;
}

void KxPrintDlg::OnCtlColor(CtlColor& c) {
  c.text = RGB(0, 0, 0);
  c.background = c.type == CTLCOLOR_EDIT ? color2_ : color1_;
}

void KxPrintDlg::Command(int id, int code) {
  switch (id) {
    case kStartId:
      if (code == BN_CLICKED) {
        // Edits to members, then members to print object: StartPrint does neither itself, and
        // would print with the old margins. The dialog stays open, and Result gives the outcome.
        ReadMargins();
        ApplyMargins();
        result_ = StartPrint(nullptr, 0);
      }
      return;
    case kCancelId:
      if (code == BN_CLICKED) EndDialog(0);
      return;
    case kPropertiesId:
      if (code == BN_CLICKED) OnProperties();
      return;
    case kNetworkId: {
      if (code != BN_CLICKED) return;
      // Copied by value, because the next line replaces the vector that holds the name.
      const std::string current = printers_.empty() ? "" : printers_[static_cast<std::size_t>(printer_)].name;
      printers_ = platform::Printers();
      printer_ = 0;
      for (std::size_t i = 0; i < printers_.size(); ++i)
        if (printers_[i].name == current) printer_ = static_cast<int>(i);
      ReadPapers();
      FillPrinters();
      return;
    }
    case kPortraitId:
    case kLandscapeId:
      if (code == BN_CLICKED) SetLandscape(id == kLandscapeId);
      return;
    case kPrinterListId:
      if (code == CBN_SELCHANGE) {
        ChoosePrinter(ChosenIndex(printerList_));
        // ChoosePrinter has replaced the papers and sources, so their lists must be filled again;
        // the printer list already shows the choice.
        FillPapers();
      }
      return;
    case kPaperSizeId:
      if (code == CBN_SELCHANGE) ChoosePaper(ChosenIndex(paperList_));
      return;
    case kSourceId:
      if (code == CBN_SELCHANGE) ChooseSource(ChosenIndex(sourceList_));
      return;
    default:
      return;
  }
}

LRESULT KxPrintDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  // Comes before the switch so that SetupWindow has run by the time WM_INITDIALOG is answered
  // below.
  const LRESULT hooked = HookProc(this, msg, wParam, lParam);
  switch (msg) {
    case WM_CREATE:
      // The base class goes first, and its -1 stops the creation before any controls are made.
      if (Dialog::WindowProc(msg, wParam, lParam) == -1) return -1;
      CreateControls();
      return 0;
    case WM_INITDIALOG:
      // The hook set the dialog up; the focus goes to its first control.
      return hooked || Dialog::WindowProc(msg, wParam, lParam);
    case WM_DESTROY: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      // The tab's window is taken down here but the object stays until the destructor, so its
      // items can still be reached after the dialog closes.
      if (tab_) tab_->DestroyWindow();
      return r;
    }
    case WM_ERASEBKGND:
      if (auto* dc = reinterpret_cast<DC*>(wParam)) dc->FillSolidRect(GetClientRect(), color1_);
      // Reports the background as erased, so no default erasing follows.
      return 1;
    case WM_CTLCOLOR:
      // The colours go back through the structure, not through the return value.
      if (auto* c = reinterpret_cast<CtlColor*>(lParam)) OnCtlColor(*c);
      return 0;
    case WM_COMMAND:
      // Control ids start at 1000, so they go to Command even when lParam is 0, as in
      // PressProperties. IDOK and IDCANCEL without a control window are left to the base class.
      if (lParam != 0 || LOWORD(wParam) > IDCANCEL) {
        Command(LOWORD(wParam), HIWORD(wParam));
        return 0;
      }
      return Dialog::WindowProc(msg, wParam, lParam);
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

}  // namespace view
