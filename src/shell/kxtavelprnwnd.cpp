/*
 * Runs the print dialog modally and moves its choices between the screen and the model. The
 * constructor builds the skinned part as one tab page of buttons, captions and edits. WM_CREATE
 * then makes the tab's window and, above it, the standard controls, filled from the model. Changes
 * of printer, paper, source, orientation and zoom reach the model at once, while margins, check
 * boxes and page numbers are read only when Print is pressed. Print ends the dialog with 1, Cancel
 * and Escape with 2.
 */
#include "shell/kxtavelprnwnd.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>
#include <vector>

#include "edit/filedlgpopups.h"
#include "foundation/kxplacement.h"
#include "platform/dc.h"
#include "platform/keys.h"
#include "platform/paint.h"
#include "shell/kxdragframe.h"
#include "shell/kxtavelprndlg.h"
#include "shell/kxtvllang.h"
#include "shell/kxtvprnabort.h"
#include "shell/parts.h"
#include "shell/program.h"
#include "data/kxtavlinfo.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "toolkit/facedbutton.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabstatic.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;

namespace {

constexpr KxColor kCream(242, 238, 206);
constexpr KxColor kGreen(0, 95, 20);

// The bitmap of the page's kind: general, about boxes, book views, search.
int SheetOf(int kind) {
  // The result is the sheet number given to the print_dialog skin. A kind not listed, such as 4 or
  // 9, takes sheet 0.
  switch (kind) {
    case 1:
    case 2:
      return 1;
    case 3:
    case 15:
      return 2;
    case 7:
    case 8:
    case 10:
      return 3;
    default:
      return 0;
  }
}

// Reads the number at the start of the text and ignores what follows, so "12mm" gives 12. Empty
// text, a leading blank or letter, and a number too large for an int all give 0.
int Number(const std::string& text) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() ? value : 0;
}

// The index also serves as the model's Side, by a cast in the constructor and in Press, so this
// order must match that enum.
const char* const kMarginPlaces[4] = {"left.margin", "top.margin", "right.margin", "bottom.margin"};

}  // namespace

// The paper in its shape and orientation, its margins drawn in.
class KxTavelPrnWnd::SamplePage : public Window {
 public:
  // Paper and margins are read from the model at each paint, so after a change an Invalidate is
  // enough.
  explicit SamplePage(KxTavelPrnDlg& model) : model_(model) {}
  LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override {
    if (msg != WM_PAINT) return Window::WindowProc(msg, wParam, lParam);
    PaintWith(*this, [this](DC* dc) {
      const RECT c = GetClientRect();
      const SIZE paper = model_.PaperTenths();
      // The smaller ratio makes the whole paper fit, with 8 pixels spare for the border and
      // shadow. In a 108 x 108 window a 1600 x 3200 paper gets min(0.0625, 0.03125), so it is
      // drawn 50 x 100 at x 29, y 4.
      const double scale = std::min((c.Width() - 8.0) / paper.cx, (c.Height() - 8.0) / paper.cy);
      const int w = static_cast<int>(paper.cx * scale), h = static_cast<int>(paper.cy * scale);
      const int x = (c.Width() - w) / 2, y = (c.Height() - h) / 2;
      // The shadow goes first, so that the white sheet covers all of it but a strip of 3 pixels at
      // the right and bottom.
      dc->FillSolidRect({x + 3, y + 3, x + w + 3, y + h + 3}, RGB(128, 128, 128));
      dc->FillSolidRect({x, y, x + w, y + h}, RGB(255, 255, 255));
      dc->FrameRect({x, y, x + w, y + h}, Brush::Solid(RGB(0, 0, 0)));
      // Margins come in hundredths and the paper in tenths, hence the division by 10 before the
      // scale is applied.
      const auto at = [&](int hundredths) { return static_cast<int>(hundredths / 10 * scale); };
      const RECT body{x + at(model_.Margin(KxTavelPrnDlg::kLeft)), y + at(model_.Margin(KxTavelPrnDlg::kTop)),
                      x + w - at(model_.Margin(KxTavelPrnDlg::kRight)),
                      y + h - at(model_.Margin(KxTavelPrnDlg::kBottom))};
      // Grey lines stand for the text, one every 4 pixels, kept off the frame's top and bottom
      // rows. A body from 10 to 20 gets lines at 12 and 16.
      for (int ly = body.top + 2; ly + 1 < body.bottom; ly += 4)
        dc->FillSolidRect({body.left, ly, body.right, ly + 1}, RGB(160, 160, 160));
      // The frame comes last because the grey lines run the full width and would cover its sides.
      dc->FrameRect(body, Brush::Solid(RGB(0, 0, 160)));
    });
    return 0;
  }

 private:
  KxTavelPrnDlg& model_;
};

// Only tab items are made here. The standard controls need this window as their parent and so wait
// for WM_CREATE.
KxTavelPrnWnd::KxTavelPrnWnd(KxTavelPrnDlg& model, int kind, foundation::Language interfaceLanguage)
    : model_(model), kind_(kind), language_(interfaceLanguage), bank_(std::make_unique<KxItemBank>()) {
  const foundation::Language language = language_;
  KxTavlInfo* provider = shell::Program::Get().provider;
  const skins::Skin::DataFileName files = [provider](int n) { return provider ? provider->GetDataFileName(n) : ""; };
  // Without the table skin_ stays null, and the lookups below then give null pieces and empty
  // rectangles instead of using it.
  if (const skins::Table* table = skins::FindTable("print_dialog"))
    skin_ = std::make_unique<skins::Skin>(*table, language, files, SheetOf(kind));
  tab_ = std::make_unique<KxTab>(bank_.get(), "PrintDlgTab", 0, 0, kWidth, kHeight, 32, 32, foundation::kBlack,
                                 KxColor(128, 128, 128));
  tab_->AddListener(this);
  auto* page = new KxTabPage(-100, -100, -50, -50, skin_ ? skin_->Piece("background") : nullptr, nullptr, 0, nullptr);
  tab_->AddPage(page);
  const toolkit::PieceLookup piece = [this](const std::string& name) { return skin_ ? skin_->Piece(name) : nullptr; };
  const struct {
    const char* faces;
    int command;
  } buttons[] = {{"print", kPrint}, {"cancel", kCancel}, {"properties", kProperties}, {"network", kNetwork}};
  // The command given here comes back as the lParam of WM_TAB_COMMAND, which WindowProc passes to
  // Press.
  for (const auto& b : buttons) {
    const RECT r = skin_ ? skin_->Place(b.faces) : RECT{};
    toolkit::AddFacedButton(page, bank_.get(), piece, {r, b.faces, b.command, b.command, nullptr, language}, this);
  }
  const auto place = [this](const char* name) { return skin_ ? skin_->Place(name) : RECT{}; };
  const int font = KxTvlLang::Program().CaptionFont();
  const int editFont = language == foundation::Language::English ? 0 : 94;
  // The captions start empty, and ShowChoices sets their text and visibility from the model. The
  // skin counts its places from 1, so labels_[0] stands at "label.1".
  for (int i = 0; i < 3; ++i) {
    const RECT r = place(("label." + std::to_string(i + 1)).c_str());
    labels_[i] = new KxTabStatic(bank_.get(), r.left, r.top, r.right, r.bottom, "", font, language, kCream, kGreen, 2,
                                 nullptr, 0, 0, 513, false);
    page->AddItem(labels_[i]);
  }
  const RECT zr = place("zoom.label");
  zoomLabel_ = new KxTabStatic(bank_.get(), zr.left, zr.top, zr.right, zr.bottom, "",
                               language == foundation::Language::English ? 0 : 70, language, kCream, kGreen, 2, nullptr,
                               0, 0, 513, false);
  page->AddItem(zoomLabel_);
  // For the other kinds both page edits stay null, which Press checks before it reads them.
  if (model_.PageRangeShown()) {
    const int from = 44, to = 45;
    for (const auto& [name, text] : {std::pair{"from.label", from}, std::pair{"to.label", to}}) {
      const RECT r = place(name);
      page->AddItem(new KxTabStatic(bank_.get(), r.left, r.top, r.right, r.bottom, KxTvlLang::Program().Text(text),
                                    font, language, kCream, kGreen, 2, nullptr, 0, 0, 513, false));
    }
    const char* edits[2] = {"first.page", "last.page"};
    for (int i = 0; i < 2; ++i) {
      const RECT r = place(edits[i]);
      pageEdits_[i] = new KxTabEdit(bank_.get(), i ? "PrintLastPage" : "PrintFirstPage", r.left, r.top, r.right,
                                    r.bottom, editFont, 5, 3, language, 0, 504 + i, language);
      // This listener is what brings typing here to WM_EDIT_NOTIFY. That handler does not ask
      // which edit was changed, so a margin edit given the same listener would pick the page range
      // too.
      pageEdits_[i]->AddListener(this, 0xFFFF);
      page->AddItem(pageEdits_[i]);
    }
  }
  for (int i = 0; i < 4; ++i) {
    const RECT r = place(kMarginPlaces[i]);
    marginEdits_[i] = new KxTabEdit(bank_.get(), kMarginPlaces[i], r.left, r.top, r.right, r.bottom, editFont, 4, 3,
                                    language, 0, 1155 + i, language);
    // The edit shows hundredths as whole millimetres, 1500 as "15", and Press multiplies by 100 on
    // the way back.
    const std::string mm = std::to_string(model_.Margin(static_cast<KxTavelPrnDlg::Side>(i)) / 100);
    marginEdits_[i]->SetText(mm.c_str());
    page->AddItem(marginEdits_[i]);
  }
}

KxTavelPrnWnd::~KxTavelPrnWnd() {
  // The window must go before the tab, since the WM_DESTROY handler uses tab_. It must also go
  // here, because once the base destructor runs, this class's WindowProc is no longer called.
  if (IsAlive()) DestroyWindow();
  tab_.reset();
}

int KxTavelPrnWnd::Run(Window* parent) { return DoModal(parent, KxCenterRect(kWidth, kHeight), WS_POPUP) == 1 ? 1 : 2; }

void KxTavelPrnWnd::CreateControls() {
  const auto place = [this](const char* name) { return skin_ ? skin_->Place(name) : RECT{}; };
  // For right-to-left languages the mark stands at the right end of its rectangle.
  const DWORD mirrored = language_ == foundation::Language::English ? 0 : BS_LEFTTEXT;
  // WS_GROUP on the first button, and again on portrait_, keeps the two radio sets apart, so a
  // click on an orientation leaves the range choice alone. Ids 501 to 503 stand for choices 1 to
  // 3.
  for (int i = 0; i < 3; ++i)
    choices_[i].CreateControl("", BS_AUTORADIOBUTTON | mirrored | WS_TABSTOP | (i == 0 ? WS_GROUP : 0),
                              place(("choice." + std::to_string(i + 1)).c_str()), this, 501 + i);
  header_.CreateControl("", BS_AUTOCHECKBOX | mirrored | WS_TABSTOP, place("header.box"), this, 500);
  footnotes_.CreateControl("", BS_AUTOCHECKBOX | mirrored | WS_TABSTOP, place("footnotes.box"), this, 510);
  portrait_.CreateControl("", BS_AUTORADIOBUTTON | mirrored | WS_GROUP, place("portrait"), this, 1056);
  landscape_.CreateControl("", BS_AUTORADIOBUTTON | mirrored, place("landscape"), this, 1057);
  printers_.CreateControl(WS_TABSTOP, place("printer.list"), this, 1136);
  papers_.CreateControl(WS_TABSTOP, place("paper.size"), this, 1137);
  source_.CreateControl(WS_TABSTOP, place("paper.source"), this, 1138);
  zoom_.CreateControl(WS_TABSTOP | WS_GROUP, place("zoom"), this, 508);
  sample_ = std::make_unique<SamplePage>(model_);
  sample_->Create(kStaticClass, "", WS_CHILD | WS_VISIBLE, place("sample.page"), this, 1080);

  // Above the skinned screen, which covers the whole dialog.
  Window* standard[] = {&choices_[0], &choices_[1], &choices_[2], &header_, &footnotes_, &portrait_,
                        &landscape_,  &printers_,   &papers_,     &source_, &zoom_,      sample_.get()};
  for (Window* w : standard) w->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);

  header_.SetCheck(model_.header);
  footnotes_.SetCheck(model_.footnotes);
  // The box is hidden but still exists with the model's value, so Press reads back the same flag.
  if (!model_.FootnotesShown()) footnotes_.ShowWindow(SW_HIDE);
  (model_.Landscape() ? landscape_ : portrait_).SetCheck(true);
  // The position in the list is handed to ChoosePrinter as it is, so the names must go in the
  // model's order.
  for (const platform::PrinterInfo& p : model_.Printers()) printers_.AddString(p.name);
  printers_.SetCurSel(model_.Printer());
  FillPapers();
  // The range is set before the position, because a trackbar keeps its position within its range
  // and a zoom of 250 could otherwise be cut.
  zoom_.SetRange(10, 400);
  zoom_.SetPos(model_.Zoom());
  UpdateZoomLabel();
  ShowChoices();
}

void KxTavelPrnWnd::FillPapers() {
  papers_.ResetContent();
  for (const platform::PaperSize& p : model_.Papers()) papers_.AddString(p.name);
  papers_.SetCurSel(model_.Paper());
  // The sources go with the printer too; the first lets it choose.
  source_.ResetContent();
  // "Auto" takes index 0, so the first entry of Sources() stands at 1. The model's Source() and
  // ChooseSource count the same way.
  source_.AddString("Auto");
  for (const std::string& s : model_.Sources()) source_.AddString(s);
  source_.SetCurSel(model_.Source());
  if (sample_) sample_->Invalidate(false);
}

void KxTavelPrnWnd::ShowChoices() {
  for (int i = 0; i < 3; ++i) {
    const int text = model_.ChoiceText(i + 1);
    labels_[i]->SetText(text ? KxTvlLang::Program().Text(text) : "");
    const bool shown = model_.ChoiceShown(i + 1);
    choices_[i].ShowWindow(shown ? SW_SHOW : SW_HIDE);
    // A choice without a text number keeps its button and loses only its caption.
    labels_[i]->Show(shown && text != 0);
    choices_[i].SetCheck(model_.Ticked() == i + 1);
  }
}

void KxTavelPrnWnd::UpdateZoomLabel() {
  // Persian and Arabic show the number in their digits, as the progress
  // window shows its share.
  const std::string text = language_ == foundation::Language::English
                               ? model_.ZoomLabel(true)
                               : shell::ShownNumber(model_.Zoom()) + KxTvlLang::Program().Text(72);
  zoomLabel_->SetText(text.c_str());
}

void KxTavelPrnWnd::Press(int command) {
  switch (command) {
    case kPrint:
      // Number reads only ASCII digits, so the text is asked for in English. "15" becomes 1500,
      // and an empty edit becomes 0.
      for (int i = 0; i < 4; ++i)
        model_.SetMargin(static_cast<KxTavelPrnDlg::Side>(i),
                         Number(marginEdits_[i]->GetTextAs(foundation::Language::English)) * 100);
      model_.header = header_.GetCheck();
      model_.footnotes = footnotes_.GetCheck();
      // If no button is checked, the model keeps the choice it had.
      for (int i = 0; i < 3; ++i)
        if (choices_[i].GetCheck()) model_.Tick(i + 1);
      // Testing one edit is enough, since the constructor makes both or neither.
      if (pageEdits_[0]) {
        // Reading the edits must not move the choice the user ticked.
        const int ticked = model_.Ticked();
        model_.EditPage(true, pageEdits_[0]->GetTextAs(foundation::Language::English));
        model_.EditPage(false, pageEdits_[1]->GetTextAs(foundation::Language::English));
        model_.Tick(ticked);
      }
      model_.SetZoom(zoom_.GetPos());
      // Print fills the caller's settings from the model, so it must follow all the transfers
      // above and come before the dialog ends.
      model_.Print();
      EndDialog(1);
      return;
    case kCancel:
      EndDialog(2);
      return;
    case kProperties: {
      // The PDF printer's property is its file; a queue's are its own.
      const std::vector<platform::PrinterInfo>& printers = model_.Printers();
      const int at = model_.Printer();
      // With no printer chosen, or an empty list, there is nothing to describe, and the index must
      // not reach the vector.
      if (at < 0 || at >= static_cast<int>(printers.size())) return;
      if (!printers[at].pdf) {
        // A queue's description and state, in the print system's own words
        // (Latin, as its name stands in the printer list).
        const platform::PrinterInfo& queue = printers[at];
        std::string text = queue.name;
        // Empty parts leave out their punctuation too: a full text reads "Office: Laser (idle)", a
        // bare one just "Office".
        if (!queue.description.empty()) text += ": " + queue.description;
        if (!queue.state.empty()) text += " (" + queue.state + ")";
        edit::ShowPlainMessage(this, text, KxMessageBox::kOk, foundation::Language::English);
        return;
      }
      const shell::Parts& parts = shell::Parts::Get();
      if (!parts.askPrintFile) return;
      // No file returned means the output file stays as it was.
      if (const std::optional<std::string> file = parts.askPrintFile(this, model_.OutputFile()))
        model_.SetOutputFile(*file);
      return;
    }
    case kNetwork: {
      model_.PressNetwork();
      // The model's printers and its chosen one may differ after PressNetwork, so the list is
      // filled again and the papers and sources follow.
      printers_.ResetContent();
      for (const platform::PrinterInfo& p : model_.Printers()) printers_.AddString(p.name);
      printers_.SetCurSel(model_.Printer());
      FillPapers();
      return;
    }
    default:
      return;
  }
}

LRESULT KxTavelPrnWnd::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      // The base comes first and can refuse the window. The tab's window must exist before
      // CreateControls raises the standard controls above it.
      if (Dialog::WindowProc(msg, wParam, lParam) == -1) return -1;
      tab_->CreateWindow(this);
      CreateControls();
      return 0;
    case WM_DESTROY: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      tab_->DestroyWindow();
      return r;
    }
    case WM_TAB_COMMAND:
      if (wParam == kButtonClick) Press(static_cast<int>(lParam));
      return 0;
    case WM_EDIT_NOTIFY:
      // Typing a page number picks the page range.
      if (model_.PageRangeShown()) {
        model_.Tick(3);
        // All three buttons are set, so the result does not depend on the group clearing the
        // others.
        for (int i = 0; i < 3; ++i) choices_[i].SetCheck(i == 2);
      }
      return 0;
    case WM_HSCROLL:
      // The sender is not checked, as zoom_ is the only slider here. A second one would have to be
      // told apart by lParam.
      model_.SetZoom(zoom_.GetPos());
      UpdateZoomLabel();
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id >= 501 && id <= 503 && code == BN_CLICKED) model_.Tick(id - 500);
      if ((id == 1056 || id == 1057) && code == BN_CLICKED) {
        model_.SetLandscape(id == 1057);
        sample_->Invalidate(false);
      }
      if (id == 1136 && code == CBN_SELCHANGE) {
        model_.ChoosePrinter(printers_.GetCurSel());
        FillPapers();
      }
      // The source does not show on the sample page, so unlike paper and orientation it needs no
      // repaint.
      if (id == 1138 && code == CBN_SELCHANGE) model_.ChooseSource(source_.GetCurSel());
      if (id == 1137 && code == CBN_SELCHANGE) {
        model_.ChoosePaper(papers_.GetCurSel());
        sample_->Invalidate(false);
      }
      return 0;
    }
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

bool KxTavelPrnWnd::PreTranslateMessage(MSG& msg) {
  // Both keys are taken before the focused control sees them, so Enter prints even from within an
  // edit.
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) return EndDialog(2), true;
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) return Press(kPrint), true;
  return Dialog::PreTranslateMessage(msg);
}
