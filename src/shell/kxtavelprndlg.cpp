/*
 * Runs the print set-up screen for one kind of printout: it suggests a PDF name, shows the choices
 * of what to print that the kind allows, and turns the answers into print settings. A table gives
 * each kind its captions and range modes, and the skin gives the place of each control and the
 * background sheet. The tab page holds the drawn buttons, captions and edits, while the radio
 * buttons, check boxes and zoom bar are child windows created in SetupWindow. Pressing Print reads
 * the controls into members first, then Print copies these into the shared settings and the
 * profile, and only then does the dialog end. Cancelling ends it without that copy.
 */
#include "shell/kxtavelprndlg.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <utility>
#include <vector>

#include "data/kxtavlinfo.h"
#include "edit/filedlgpopups.h"
#include "foundation/kxparafontmanager.h"
#include "foundation/kxplacement.h"
#include "platform/keys.h"
#include "platform/profile.h"
#include "shell/kxtavelprint.h"
#include "shell/kxtvllang.h"
#include "shell/kxtvprnabort.h"
#include "shell/parts.h"
#include "shell/program.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "toolkit/contexthelp.h"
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

// The cream and the green stand here in two types, KxColor for the items of the tab page and
// COLORREF for the child windows. A change to one has to be made in its twin, or captions and
// controls no longer match.
constexpr KxColor kCream(242, 238, 206);
constexpr KxColor kGreen(0, 95, 20);
constexpr COLORREF kCreamRef = RGB(242, 238, 206);
constexpr COLORREF kGreenRef = RGB(0, 95, 20);
constexpr COLORREF kFieldRef = RGB(255, 252, 226);
// The controls of the page set-up this dialog shows: the printer list, the
// sample page with the orientation, the margins, the paper size and
// source, and the captions (hidden: the skin holds them).
constexpr std::uint16_t kControls = view::KxPrintDlg::kPrinterList | view::KxPrintDlg::kPaperPreview |
                                    view::KxPrintDlg::kMarginEdits | view::KxPrintDlg::kPaperSizeList |
                                    view::KxPrintDlg::kSourceList | view::KxPrintDlg::kLabels;
// Pins the sum of the flags, so that a changed flag value in KxPrintDlg stops the build here
// instead of quietly showing other controls.
static_assert(kControls == 748);

// Per export kind: the text of choices 1..3 (0 hidden) and the range mode
// each gives.
struct KindChoices {
  int text[3];
  int mode[3];
};

// Choice n reads slot n - 1 of both arrays, so they must be kept in step. For kind 7, choice 2
// shows text 35 and gives mode 3, and choice 3 shows text 40 and gives mode 1. A mode of 0 beside
// a text of 0 is only a filler, because a hidden choice cannot be ticked.
KindChoices ChoicesOf(int kind) {
  switch (kind) {
    case 1:
    case 2:
      return {{0, 0, 0}, {0, 0, 0}};
    case 3:
    case 15:
      return {{37, 35, 0}, {1, 3, 2}};  // the third is the page range, its label the edits
    case 4:
      return {{39, 38, 0}, {0, 1, 0}};
    case 6:
      return {{43, 42, 0}, {0, 1, 0}};
    case 7:
      return {{41, 35, 40}, {0, 3, 1}};
    case 8:
    case 10:
      return {{39, 35, 38}, {0, 3, 1}};
    default:  // 0, 5, 9, 11, 12, 13
      return {{36, 35, 0}, {0, 3, 0}};
  }
}

// The whole text has to be a number: "12" gives 12, while "", "12a", " 12" and a value too large
// for an int all give 0. from_chars knows only the digits 0 to 9, so other digits have to be
// converted before they come here.
int Number(const std::string& text) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size() ? value : 0;
}

// The bitmap of the page's kind: general, about boxes, book views, search.
int SheetOf(int kind) {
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

// Indexed by the distance of a control's id from kLeftMarginId, so the order must stay that of the
// four margin ids.
const char* const kMarginPlaces[4] = {"left.margin", "top.margin", "right.margin", "bottom.margin"};

}  // namespace

KxTavelPrnDlg::KxTavelPrnDlg(KxTavelPrint& print, KxPrintSettings& settings, int kind, int hasSelection,
                             std::string pdfFolder, platform::Window* parent)
    : KxPrintDlg(print, parent, kControls, "", kCreamRef, RGB(192, 192, 192)),
      print_(print),
      settings_(settings),
      kind_(kind),
      language_(KxTvlLang::Program().GetLanguage()) {
  // A new name in the folder, so no earlier printout is overwritten; a
  // link under a name, one that leads nowhere too, takes it: the printout
  // would be written where it leads.
  char name[64];
  // The name is made of the local time to the second and starts with the slash that joins it to
  // the folder. When the name is taken, the loop tries "-2", "-3" and so on before ".pdf".
  // symlink_status looks at the link itself; a check that followed it would call a link to nowhere
  // free.
  const std::time_t now = std::time(nullptr);
  std::tm t{};
  localtime_r(&now, &t);
  std::strftime(name, sizeof name, "/Tavelon-%Y%m%d-%H%M%S", &t);
  std::string file = pdfFolder + name + ".pdf";
  for (int n = 2; std::filesystem::exists(std::filesystem::symlink_status(file)); ++n)
    file = pdfFolder + name + "-" + std::to_string(n) + ".pdf";
  SetOutputFile(file);
  // In each kind listed here choice 2 gives mode 3, so a selection starts with that choice ticked.
  // In kinds 4 and 6 choice 2 gives mode 1, and a selection changes nothing there.
  const bool selectionFirst =
      hasSelection && (kind == 0 || kind == 3 || kind == 5 || (kind >= 7 && kind <= 13) || kind == 15);
  ticked_ = selectionFirst ? 2 : 1;
  // Print stores this value, so the last printed zoom comes back here. The clamp catches a stored
  // number outside 10 to 400.
  zoom_ = std::clamp(platform::AppProfile().GetInt("Print", "Size", 100), 10, 400);
  KxTavlInfo* provider = shell::Program::Get().provider;
  const skins::Skin::DataFileName files = [provider](int n) { return provider ? provider->GetDataFileName(n) : ""; };
  if (const skins::Table* table = skins::FindTable("print_dialog"))
    skin_ = std::make_unique<skins::Skin>(*table, language_, files, SheetOf(kind));
}

// The window is destroyed here, while this class's overrides still answer its messages; from the
// base destructor they no longer would. The tab goes next, because its buttons were made with
// pieces of skin_, and members are destroyed only after this body.
KxTavelPrnDlg::~KxTavelPrnDlg() {
  if (IsAlive()) DestroyWindow();
  tab_.reset();
}

// The page range has no text of its own, so a test of the table alone would hide choice 3 in the
// kinds that offer it.
bool KxTavelPrnDlg::ChoiceShown(int choice) const {
  if (choice < 1 || choice > 3) return false;
  if (choice == 3 && PageRangeShown()) return true;
  return ChoicesOf(kind_).text[choice - 1] != 0;
}

int KxTavelPrnDlg::ChoiceText(int choice) const {
  return choice >= 1 && choice <= 3 ? ChoicesOf(kind_).text[choice - 1] : 0;
}

// A hidden choice is ignored and the earlier tick stays, so callers need no check of their own.
void KxTavelPrnDlg::Tick(int choice) {
  if (ChoiceShown(choice)) ticked_ = choice;
}

// Storing a page number also ticks the page range. A caller that only wants to store the text must
// put the tick back afterwards, as Press does.
void KxTavelPrnDlg::EditPage(bool first, const std::string& text) {
  (first ? firstPage_ : lastPage_) = text;
  if (PageRangeShown()) ticked_ = 3;
}

void KxTavelPrnDlg::SetZoom(int percent) { zoom_ = std::clamp(percent, 10, 400); }

// At zoom 150 the English form is "150%". The other form is written as "%150" and then reversed,
// which gives "051%", the characters in right-to-left order.
std::string KxTavelPrnDlg::ZoomLabel(bool english) const {
  char text[16];
  std::snprintf(text, sizeof text, english ? "%d%%" : "%%%d", zoom_);
  std::string s = text;
  if (!english) std::reverse(s.begin(), s.end());
  return s;
}

// Works on members only, so the controls have to be read before it is called. It starts no
// printing: it fills the settings, passes the zoom to the font manager and stores it for the next
// dialog.
void KxTavelPrnDlg::Print() {
  settings_.header = header ? 1 : 0;
  settings_.footnotes = footnotes ? 1 : 0;
  // Kinds 1 and 2 show no choice at all, so ticked_ means nothing for them and the mode is set
  // outright.
  if (kind_ == 1 || kind_ == 2)
    settings_.rangeMode = 0;
  else if (ChoiceShown(ticked_))
    settings_.rangeMode = ChoicesOf(kind_).mode[ticked_ - 1];
  // Pages typed the wrong way round are swapped, so 9 and 4 become 4 to 9. An edit left empty
  // counts as 0, so 5 with an empty last page becomes 0 to 5.
  int first = Number(firstPage_), last = Number(lastPage_);
  if (first > last) std::swap(first, last);
  settings_.firstPage = first;
  settings_.lastPage = last;
  settings_.zoom = zoom_;
  foundation::TheParaFontManager().SetZoom(zoom_);
  platform::AppProfile().WriteInt("Print", "Size", zoom_);
  ApplyMargins();
}

// The header flag comes from settings_, which holds this dialog's answer only after Print has run.
int KxTavelPrnDlg::PrintText(const std::string& text) { return StartPrint(&text, settings_.header); }

RECT KxTavelPrnDlg::ControlPlace(int id) const {
  const auto place = [this](const char* name) { return skin_ ? skin_->Place(name) : RECT{}; };
  switch (id) {
    case kPrinterListId:
      return place("printer.list");
    case kSampleId:
      return place("sample.page");
    case kPortraitId:
      return place("portrait");
    case kLandscapeId:
      return place("landscape");
    case kPaperSizeId:
      return place("paper.size");
    case kSourceId:
      return place("paper.source");
    default:
      if (id >= kLeftMarginId && id < kLeftMarginId + 4) return place(kMarginPlaces[id - kLeftMarginId]);
      return KxPrintDlg::ControlPlace(id);
  }
}

KxImage* KxTavelPrnDlg::Background() { return skin_ ? skin_->Piece("background") : nullptr; }

// Every place and piece falls back to an empty rectangle or null when the skin is missing, so the
// items are still created. The choice and zoom labels start empty; ShowChoices and UpdateZoomLabel
// give them their text.
void KxTavelPrnDlg::AddItems(KxTabPage& page, KxItemBank& bank) {
  const auto place = [this](const char* name) { return skin_ ? skin_->Place(name) : RECT{}; };
  // The edits on the fields' own pale yellow, in black.
  const auto field = [](KxTabEdit* edit) {
    if (edit)
      edit->SetColors(KxColor(255, 255, 226), foundation::kBlack, KxColor(255, 0, 0), KxColor(128, 128, 128),
                      foundation::kWhite);
  };
  for (int side = 0; side < 4; ++side) field(MarginEdit(static_cast<Side>(side)));
  const toolkit::PieceLookup piece = [this](const std::string& name) { return skin_ ? skin_->Piece(name) : nullptr; };
  const struct {
    const char* faces;
    int command;
  } buttons[] = {{"print", kPrint}, {"cancel", kCancel}, {"properties", kProperties}, {"network", kNetwork}};
  for (const auto& b : buttons)
    toolkit::AddFacedButton(&page, &bank, piece, {place(b.faces), b.faces, b.command, b.command, nullptr, language_},
                            this);
  const int font = KxTvlLang::Program().CaptionFont();
  for (int i = 0; i < 3; ++i) {
    const RECT r = place(("label." + std::to_string(i + 1)).c_str());
    choiceLabels_[i] = new KxTabStatic(&bank, r.left, r.top, r.right, r.bottom, "", font, language_, kCream, kGreen, 2,
                                       nullptr, 0, 0, 513, false);
    page.AddItem(choiceLabels_[i]);
  }
  const RECT zr = place("zoom.label");
  zoomLabel_ = new KxTabStatic(&bank, zr.left, zr.top, zr.right, zr.bottom, "",
                               language_ == foundation::Language::English ? 0 : 70, language_, kCream, kGreen, 2,
                               nullptr, 0, 0, 513, false);
  page.AddItem(zoomLabel_);
  // What follows belongs to the page range alone. Press tests pageEdits_[0] before it reads the
  // edits, for the kinds that stop here.
  if (!PageRangeShown()) return;
  for (const auto& [name, text] : {std::pair{"from.label", 44}, std::pair{"to.label", 45}}) {
    const RECT r = place(name);
    page.AddItem(new KxTabStatic(&bank, r.left, r.top, r.right, r.bottom, KxTvlLang::Program().Text(text), font,
                                 language_, kCream, kGreen, 2, nullptr, 0, 0, 513, false));
  }
  const char* edits[2] = {"first.page", "last.page"};
  const int editFont = language_ == foundation::Language::English ? 0 : 94;
  for (int i = 0; i < 2; ++i) {
    const RECT r = place(edits[i]);
    pageEdits_[i] = new KxTabEdit(&bank, i ? "PrintLastPage" : "PrintFirstPage", r.left, r.top, r.right, r.bottom,
                                  editFont, 5, 3, language_, 0, 504 + i, language_);
    pageEdits_[i]->AddListener(this, 0xFFFF);
    field(pageEdits_[i]);
    page.AddItem(pageEdits_[i]);
  }
}

void KxTavelPrnDlg::SetupWindow() {
  const auto place = [this](const char* name) { return skin_ ? skin_->Place(name) : RECT{}; };
  const DWORD mirrored = language_ == foundation::Language::English ? 0 : BS_LEFTTEXT;
  // The ids 501 to 503 stand for choices 1 to 3, and WindowProc subtracts 500 to get the choice
  // back. WS_GROUP on the first one opens the group in which a click on one button clears the
  // others.
  for (int i = 0; i < 3; ++i)
    choices_[i].CreateControl("", BS_AUTORADIOBUTTON | mirrored | WS_TABSTOP | (i == 0 ? WS_GROUP : 0),
                              place(("choice." + std::to_string(i + 1)).c_str()), this, 501 + i);
  headerBox_.CreateControl("", BS_AUTOCHECKBOX | mirrored | WS_TABSTOP, place("header.box"), this, 500);
  footnotesBox_.CreateControl("", BS_AUTOCHECKBOX | mirrored | WS_TABSTOP, place("footnotes.box"), this, 510);
  zoomBar_.CreateControl(WS_TABSTOP | WS_GROUP, place("zoom"), this, 508);
  // The captions are the skin's; the standard ones go, the orientation's
  // marks stand at the right edge in a right-to-left screen.
  for (KxTabStatic* label : labels_)
    if (label) label->Show(false);
  for (Window* shadow : {static_cast<Window*>(&rightShadow_), static_cast<Window*>(&bottomShadow_)})
    if (shadow->IsAlive()) shadow->ShowWindow(SW_HIDE);
  for (ButtonCtl* b : {&portraitButton_, &landscapeButton_})
    if (b->IsAlive()) {
      b->SetWindowText("");
      b->ModifyStyle(0, mirrored);
    }
  Window* own[] = {&choices_[0], &choices_[1], &choices_[2], &headerBox_, &footnotesBox_, &zoomBar_};
  // Raises each of the dialog's own controls above its sibling windows, without moving, resizing
  // or activating it.
  for (Window* w : own) w->SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  headerBox_.SetCheck(header);
  footnotesBox_.SetCheck(footnotes);
  // The hidden box keeps the check set just above, and Press reads it back, so footnotes passes
  // through unchanged.
  if (!FootnotesShown()) footnotesBox_.ShowWindow(SW_HIDE);
  // The same limits as in SetZoom, so no position of the bar is cut when it is read.
  zoomBar_.SetRange(10, 400);
  zoomBar_.SetPos(zoom_);
  UpdateZoomLabel();
  ShowChoices();
  ModifyStyle(WS_CAPTION | WS_VISIBLE, WS_POPUP);
  const RECT r = KxCenterRect(kWidth, kHeight);
  MoveWindow(r.left, r.top, r.Width(), r.Height());
  Invalidate(true);
}

// The page range is the case where a button is shown without a label: its text is 0, and the
// captions and edits made in AddItems stand beside it.
void KxTavelPrnDlg::ShowChoices() {
  for (int i = 0; i < 3; ++i) {
    const int text = ChoiceText(i + 1);
    if (choiceLabels_[i]) choiceLabels_[i]->SetText(text ? KxTvlLang::Program().Text(text) : "");
    const bool shown = ChoiceShown(i + 1);
    choices_[i].ShowWindow(shown ? SW_SHOW : SW_HIDE);
    if (choiceLabels_[i]) choiceLabels_[i]->Show(shown && text != 0);
    choices_[i].SetCheck(Ticked() == i + 1);
  }
}

void KxTavelPrnDlg::UpdateZoomLabel() {
  // The interface's digits, as every number the program writes.
  const std::string text = language_ == foundation::Language::English
                               ? ZoomLabel(true)
                               : shell::ShownNumber(Zoom()) + KxTvlLang::Program().Text(72);
  if (zoomLabel_) zoomLabel_->SetText(text.c_str());
}

// The base runs first because the lines after it replace what it set: the text colour for static
// controls and buttons, the background for every type.
void KxTavelPrnDlg::OnCtlColor(CtlColor& c) {
  KxPrintDlg::OnCtlColor(c);
  if (c.type == CTLCOLOR_STATIC || c.type == CTLCOLOR_BTN) c.text = kGreenRef;
  // The lists on their own field; the radio and check marks over the skin.
  c.background = c.type == CTLCOLOR_LISTBOX ? kFieldRef : CLR_INVALID;
}

// Goes through Press, so that the controls are read here too, as after a click on the print
// button.
void KxTavelPrnDlg::OnOK() { Press(kPrint); }

void KxTavelPrnDlg::OnProperties() {
  // A queue's note from its print system and its state, in that system's words
  // (Latin, as its name stands in the printer list).
  const int at = Printer();
  if (at < 0 || at >= static_cast<int>(Printers().size())) return;
  const platform::PrinterInfo& queue = Printers()[static_cast<std::size_t>(at)];
  if (queue.pdf) return KxPrintDlg::OnProperties();
  // Builds "name: description (state)", leaving out the parts the queue does not give.
  std::string text = queue.name;
  if (!queue.description.empty()) text += ": " + queue.description;
  if (!queue.state.empty()) text += " (" + queue.state + ")";
  edit::ShowPlainMessage(this, text, KxMessageBox::kOk, foundation::Language::English);
}

std::optional<std::string> KxTavelPrnDlg::ChooseFile(const std::string& current) {
  const shell::Parts& parts = shell::Parts::Get();
  return parts.askPrintFile ? parts.askPrintFile(this, current) : std::nullopt;
}

// The drawn buttons, the Enter key and OnOK all end up here, so reading the controls is written
// once.
void KxTavelPrnDlg::Press(int command) {
  switch (command) {
    case kPrint:
      ReadMargins();
      header = headerBox_.GetCheck();
      footnotes = footnotesBox_.GetCheck();
      // Has to come before the edits are read, since Ticked() is saved below as the choice to
      // return to.
      for (int i = 0; i < 3; ++i)
        if (choices_[i].GetCheck()) Tick(i + 1);
      if (pageEdits_[0]) {
        // Reading the edits must not move the choice the user ticked.
        const int ticked = Ticked();
        // With choice 1 ticked and pages 3 and 7 typed, EditPage moves the tick to 3 and the Tick
        // below returns it to 1. The two numbers still reach the settings, but the mode is that of
        // choice 1.
        EditPage(true, pageEdits_[0]->GetTextAs(foundation::Language::English));
        EditPage(false, pageEdits_[1]->GetTextAs(foundation::Language::English));
        Tick(ticked);
      }
      SetZoom(zoomBar_.GetPos());
      Print();
      EndDialog(IDOK);
      return;
    case kCancel:
      EndDialog(2);
      return;
    case kProperties:
      PressProperties();
      return;
    case kNetwork:
      PressNetwork();
      return;
    default:
      return;
  }
}

LRESULT KxTavelPrnDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TAB_COMMAND:
      if (wParam == kButtonClick) Press(static_cast<int>(lParam));
      return 0;
    case WM_EDIT_NOTIFY:
      // Typing a page number picks the page range.
      if (PageRangeShown()) {
        Tick(3);
        // The marks are set by hand, because an automatic radio button changes its group only when
        // it is clicked itself.
        for (int i = 0; i < 3; ++i) choices_[i].SetCheck(i == 2);
      }
      return 0;
    // Keeps the label in step with the bar as it moves. Only zoom_ changes here; the profile and
    // the font manager wait for Print.
    case WM_HSCROLL:
      SetZoom(zoomBar_.GetPos());
      UpdateZoomLabel();
      return 0;
    case WM_COMMAND: {
      const int id = LOWORD(wParam), code = HIWORD(wParam);
      if (id >= 501 && id <= 503 && code == BN_CLICKED) {
        Tick(id - 500);
        return 0;
      }
      return KxPrintDlg::WindowProc(msg, wParam, lParam);
    }
    default:
      return KxPrintDlg::WindowProc(msg, wParam, lParam);
  }
}

// These keys are taken before the control with the focus gets them, so Enter prints and Escape
// cancels from any field.
bool KxTavelPrnDlg::PreTranslateMessage(MSG& msg) {
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE) return EndDialog(2), true;
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_RETURN) return Press(kPrint), true;
  if (msg.message == WM_KEYDOWN && msg.wParam == VK_F1) {
    toolkit::ShowWindowHelp(toolkit::kPrintingTopic);
    return true;
  }
  return KxPrintDlg::PreTranslateMessage(msg);
}
