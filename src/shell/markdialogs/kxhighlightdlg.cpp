/*
 * Runs a modal dialog whose one KxTab holds two pages, chosen by mode_: 0 picks a category for a
 * selection, 1 manages categories and their addresses. Button clicks arrive in WindowProc and keys
 * in PreTranslateMessage, and most of them end in OnCommand. Picking goes from Pick, through
 * AddCategory when a new title was typed, to ApplyPick, which paints the source view and files the
 * address before the dialog ends. The list shows rows_, a text copy of categories_ with the same
 * row numbers, so ShowCategories has to run again after the categories change. The file's
 * `remembered` value carries the next colour and the last rows from one dialog to the next.
 */
#include "shell/markdialogs/kxhighlightdlg.h"

#include <algorithm>

#include "convert/kxconvrt.h"
#include "foundation/kxplacement.h"
#include "marks/kxclradrparag.h"
#include "marks/kxclrtitlparag.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "shell/kxdragframe.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/markdialogs/colourchoice.h"
#include "shell/markdialogs/markkeyboard.h"
#include "skins/skinregistry.h"
#include "toolkit/contexthelp.h"
#include "toolkit/facedbutton.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxtabview.h"
#include "view/kxvinfo.h"
#include "view/viewevent.h"

using namespace platform;

namespace {

constexpr const char* kTable = "highlight_dialog";
// Texts of the language table.
constexpr int kTipKeyboard = 98, kTipAdd = 137, kTipSwatch = 143, kTipOk = 179, kTipHelp = 29, kTipCancel = 178;
// AddCategory uses 0 for "no refusal", so a message number used as a refusal must not be 0.
constexpr int kTitleTaken = 144, kTitleFirst = 145, kColourTaken = 340;
const KxColor kFieldBack(255, 252, 226), kFieldText(0, 20, 183), kFieldSelection(255, 0, 0), kFrameDark(128, 128, 128),
    kFrameLight(255, 255, 255);

// `faces` serves twice: as the place name that gives the rectangle and as the name the button's
// pictures are found under.
struct ButtonSpec {
  const char* faces;
  int command, itemId, tip;
};

// Lives as long as the process and is shared by all dialogs. The rows are positions, not ids, so
// after a purge they may lie beyond the list: ShowCategories clamps the category row and
// OnInitDialog tests the address row.
struct Remembered {
  KxColor newColour = KxHighlightDlg::kFirstColour;
  int categoryRow = 0;
  int addressRow = 0;
};
Remembered remembered;

// GetKeyState gives the key's state as of the message being handled, with the high bit set while
// it is down, so a modifier matches the key press it came with.
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }
// Right and bottom edges are outside: a rectangle from 10 to 20 holds 10 to 19, and an all-zero
// one holds no point.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

// Returned by reference so that DoModalPick can both save the slot and overwrite it.
KxHighlightDlg*& KxHighlightDlg::RunningSlot() {
  static KxHighlightDlg* running = nullptr;
  return running;
}
KxHighlightDlg* KxHighlightDlg::Running() { return RunningSlot(); }
KxColor KxHighlightDlg::NewColour() { return remembered.newColour; }
int KxHighlightDlg::CategoryRow() { return remembered.categoryRow; }
int KxHighlightDlg::AddressRow() { return remembered.addressRow; }
void KxHighlightDlg::ResetRemembered() { remembered = {}; }

// Builds the controls but no window for them; OnInitDialog creates that. Without a skin table both
// skins stay null and the picker's controls are still made, with zero rectangles and no pictures,
// so the code after this can use title_ and list_ unchecked.
KxHighlightDlg::KxHighlightDlg(KxItemBank& bank, KxClrTitlParag& categories, KxClrAdrParag& addresses,
                               KxTavelUtil* util, Window* parent, skins::Skin::DataFileName files, int listFont)
    : bank_(bank), categories_(categories), addresses_(addresses), util_(util), parent_(parent), listFont_(listFont) {
  if (const skins::Table* table = skins::FindTable(kTable)) {
    skin_ = std::make_unique<skins::Skin>(*table, KxTvlLang::Program().GetLanguage(), files, 0);
    managerSkin_ = std::make_unique<skins::Skin>(*table, KxTvlLang::Program().GetLanguage(), files, 1);
  }
  // Place and the page builders read skin_, so this must come after the skins are made.
  const RECT handle = Place("picker.handle");
  drag_ = std::make_unique<KxDragFrame>(this, handle.left, handle.top, handle.right, handle.bottom);
  CreateControls();
}

KxHighlightDlg::~KxHighlightDlg() {
  // The window goes first, while the views still exist: handling WM_DESTROY reads their rows and
  // uses tab_.
  if (IsAlive()) DestroyWindow();
  renameEdit_.reset();
  renameButton_.reset();
  // Reset by hand because rows_ and addressRows_ are declared after tab_ and would otherwise be
  // destroyed before it, while its list views still have them as their source.
  tab_.reset();
}

RECT KxHighlightDlg::Place(const char* name) const { return skin_ ? skin_->Place(name) : RECT{}; }

// Without `util` nothing is shown and the result is -1; callers still refuse or go on just as they
// would after a message.
int KxHighlightDlg::Message(int entry, int set) { return util_ ? util_->Message(entry, set) : -1; }

// Only the fifth colour, the current row's, depends on the focus: a stronger blue with it, a paler
// one without.
KxPalette KxHighlightDlg::ListPalette(bool focused) {
  const KxColor ink(0, 20, 183), cream(255, 252, 226), white(255, 255, 255), brown(161, 125, 85);
  const KxColor current = focused ? KxColor(88, 128, 152) : KxColor(163, 181, 189);
  return KxVInfo::PaletteFromArgs(
      {ink, cream, ink, white, current, white, white, brown, white, ink, brown, KxColor(0, 128, 0)});
}

// Builds a list view with its scroll bar, the bar first because the view is given it. The
// rectangles come from skin_ whichever skin is passed; only the pictures come from `skin`, which
// may be null.
KxTabView* KxHighlightDlg::MakeList(KxTabPage* page, const char* name, const char* place, const char* bar,
                                    const char* track, KxParagraph* source, int font, bool withMarks,
                                    const skins::Skin* skin) {
  const RECT b = Place(bar);
  // The thumb has a different piece name in each skin, so the pointer is compared with skin_ to
  // choose between them.
  auto* scroll = new KxTabScrollBar(&bank_, (std::string(name) + "Scrl").c_str(), b.left, b.top, b.right, b.bottom, 10,
                                    skin ? skin->Piece(track) : nullptr,
                                    skin ? skin->Piece(skin == skin_.get() ? "thumb" : "manager.thumb") : nullptr,
                                    false, 0, 100, 10, 0, nullptr);
  const RECT l = Place(place);
  auto* view = new KxTabView(&bank_, l.left, l.top, l.right, l.bottom, name, source, scroll, 0, 0, 0);
  const int fonts = view->AddFontGroup(font, font, foundation::Language::Persian);
  view->SelectFontGroup(fonts, foundation::Language::Persian);
  // WindowProc replaces palettes by number, 1 for the list and 2 for the marks, so the list
  // palette has to be added before the mark palette.
  const int palette = view->AddPalette(ListPalette(false));
  view->SelectPalette(palette);
  if (withMarks) {
    // The mark byte of an address row is drawn in the second palette.
    view->AddPalette(MarkPalette(false));
    view->SetDynamicLineSpace(2);
  }
  view->SetFlag1(true);
  view->SetCurParagMode(true);
  view->SetHorzMargins(0, 0);
  view->SetVertMargins(0, 0);
  view->EnableSelection(withMarks);
  view->AddListener(this);
  page->AddItem(view);
  page->AddItem(scroll);
  return view;
}

// Differs from ListPalette only in the first, third, fourth and sixth colours. Keep the other
// eight equal, the current row's among them, or the mark will stand out from the rest of its row.
KxPalette KxHighlightDlg::MarkPalette(bool focused) {
  const KxColor red(255, 0, 0), magenta(255, 0, 255), cream(255, 252, 226), white(255, 255, 255), brown(161, 125, 85),
      ink(0, 20, 183);
  const KxColor current = focused ? KxColor(88, 128, 152) : KxColor(163, 181, 189);
  return KxVInfo::PaletteFromArgs(
      {red, cream, red, magenta, current, magenta, white, brown, white, ink, brown, KxColor(0, 128, 0)});
}

void KxHighlightDlg::CreateControls() {
  // One tab serves both pages, so it takes the manager's size, the larger: 320 by 364 against 276
  // by 210.
  tab_ = std::make_unique<KxTab>(&bank_, "TabHighLight", 0, 0, kManagerWidth, kManagerHeight, 32, 32, KxColor(0, 0, 0),
                                 KxColor(128, 128, 128));
  // OnInitDialog selects a page by mode_, so the picker must be added first and the manager
  // second.
  CreatePickPage(*tab_);
  CreateManagePage(*tab_);
}

void KxHighlightDlg::CreatePickPage(KxTab& tab) {
  const KxTvlLang& language = KxTvlLang::Program();
  const skins::Skin* skin = skin_.get();
  const toolkit::PieceLookup piece = [skin](const std::string& name) { return skin ? skin->Piece(name) : nullptr; };
  auto* page = new KxTabPage(-200, -200, -150, -150, piece("picker.window"), nullptr, 0, nullptr);
  tab.AddPage(page);
  auto button = [&](const ButtonSpec& b) {
    toolkit::AddFacedButton(
        page, &bank_, piece,
        {Place(b.faces), b.faces, b.command, b.itemId, language.Text(b.tip), language.GetLanguage()}, this);
  };
  const RECT t = Place("picker.title");
  title_ =
      new KxTabEdit(&bank_, "HlListEdit2", t.left, t.top, t.right, t.bottom, 2, 91, 16, 1, foundation::Language::Arabic,
                    0, nullptr, true, 0, 1, -1, -1, 0, foundation::Language::Persian);
  if (util_) {
    KxImage* const dropDown[5] = {piece("dropdown.normal"), piece("dropdown.pressed"), piece("picker.dropdown.track"),
                                  piece("thumb"), piece("picker.dropdown.list")};
    util_->SetupEdit(title_, dropDown, Place("picker.dropdown.list.area"), Place("picker.dropdown.scroll.area"), 0);
  }
  title_->SetColors(kFieldBack, kFieldText, kFieldSelection, kFrameDark, kFrameLight);
  title_->SetMode(1);
  title_->AddListener(this, 1);
  page->AddItem(title_);
  button({"picker.keyboard", kCmdKeyboard, -1047, kTipKeyboard});
  const RECT s = Place("picker.swatch");
  swatch_ = new KxTabButton(&bank_, s.left, s.top, s.right, s.bottom, nullptr, nullptr, nullptr, kCmdSwatch, 1155,
                            language.Text(kTipSwatch), true, language.GetLanguage());
  // Both background colours are set alike, here and in ChooseSwatchColour, so the swatch shows the
  // colour AddCategory will use next.
  swatch_->SetBkColors(remembered.newColour, remembered.newColour);
  swatch_->AddListener(this, 3);
  page->AddItem(swatch_);
  button({"picker.add", kCmdAdd, 1153, kTipAdd});
  list_ =
      MakeList(page, "HlColorList2", "picker.list", "picker.list.bar", "picker.track", &rows_, listFont_, false, skin);
  palette_ = 1;
  button({"picker.ok", kCmdOk, 1053, kTipOk});
  button({"picker.help", kCmdHelp, 1028, kTipHelp});
  button({"picker.cancel", kCmdCancel, 1055, kTipCancel});
}

// Stores the mode and the place before DoModal, because OnInitDialog and ApplyPick read them while
// it runs. Any end other than IDOK is reported as IDCANCEL.
int KxHighlightDlg::DoModalPick(KxTabView* source, std::int16_t book, std::int16_t section, std::int16_t page) {
  if (!source) return IDCANCEL;
  mode_ = 0;
  source_ = source;
  book_ = book;
  section_ = section;
  page_ = page;
  // The earlier value is put back afterwards, not cleared, so a dialog run inside another leaves
  // Running() naming the outer one.
  KxHighlightDlg* const outer = RunningSlot();
  RunningSlot() = this;
  const int result = DoModal(parent_, KxCenterRect(kPickerWidth, kPickerHeight), WS_POPUP);
  RunningSlot() = outer;
  return result == IDOK ? IDOK : IDCANCEL;
}

int KxHighlightDlg::GetExportKind(int& hasSelection) {
  hasSelection = 0;
  return kExportHighlights;
}

// The caret's row held inside the list: with 3 rows a caret at 5 gives 2. An empty list also gives
// 0, which is then no real row, so a caller has to check the count itself.
int KxHighlightDlg::Row() {
  const int n = rows_.GetParagCount();
  return n == 0 ? 0 : std::clamp(static_cast<int>(CategoryView()->GetCaretParagNo()), 0, n - 1);
}

void KxHighlightDlg::ShowCategories(int row) {
  rows_.RemoveAll();
  for (int i = 0; i < categories_.GetCount(); ++i) {
    // A category without text still gets an empty row; leaving it out would shift later rows away
    // from their categories.
    const char* text = categories_.GetItemText(i);
    rows_.AddParag(text ? text : "");
  }
  const int n = rows_.GetParagCount();
  KxTabView* view = CategoryView();
  view->SetSource(&rows_, true, true);
  // A remembered row beyond the list (categories purged meanwhile) is held
  // inside it. The list reads from its first row while its rows fit: the
  // row goes into sight without being made the first.
  view->GoTo(n ? std::clamp(row, 0, n - 1) : 0, 0, false);
}

bool KxHighlightDlg::OnInitDialog() {
  // The page follows mode_, which the DoModal caller has to set beforehand.
  tab_->SelectPage(mode_);
  tab_->SetHelpTopic(toolkit::kMarkDialogsTopic);
  tab_->CreateWindow(this);
  ShowCategories(remembered.categoryRow);
  if (mode_ == 1) {
    // Fills the address rows first, since the count below is taken from them. A remembered row
    // past the end is ignored, not clamped: row 7 of 5 addresses leaves the caret where it is.
    FollowCategory();
    const int n = addressRows_->GetParagCount();
    if (remembered.addressRow < n) addressView_->GoTo(remembered.addressRow, 0, false);
  }
  focusOnShow_ = true;
  FocusFirst();
  // What the edit showed as its window came is no title typed now.
  titleTyped_ = false;
  // In the Win32 dialog convention false means that the focus has already been set here.
  return false;
}

void KxHighlightDlg::FocusFirst() {
  // With no category to pick yet the reader's first step is to name one.
  if (mode_ == 0 && rows_.GetParagCount() == 0)
    title_->SetFocus(true);
  else
    CategoryView()->SetFocus(true);
}

// Titles are searched for and stored in this converted form, so compare this and not the edit's
// raw text.
std::string KxHighlightDlg::TypedTitle() { return KxConverter::Program().Convert(TitleEdit()->GetText(), 76, 0, 0, 0); }

bool KxHighlightDlg::AddCategory() {
  const std::string title = TypedTitle();
  if (title.empty()) {
    Message(kTitleFirst, KxMessageBox::kOk);
    return false;
  }
  // Each refusal says its own reason: a title taken, or a colour another
  // title has (the reader then chooses another with the swatch).
  int refusal = 0;
  // The title is tested first, so when both title and colour are taken only the title is reported.
  if (categories_.FindTitle(title) >= 0)
    refusal = kTitleTaken;
  else if (categories_.HasColor(remembered.newColour))
    refusal = kColourTaken;
  int id = 0;
  // Add is not called after a refusal. A negative row with `refusal` still 0 therefore means that
  // Add itself failed, and the general message is shown.
  const int row = refusal ? -1 : categories_.Add(remembered.newColour, title, id);
  if (row < 0) {
    Message(refusal ? refusal : shell::text::kCannotAccess, KxMessageBox::kOk);
    ShowCategories(Row());
    return false;
  }
  ShowCategories(row);
  // A failed save is reported but the result is still true: the category is in the list, and Pick
  // goes on to use it.
  if (categories_.LastSaveFailed()) Message(shell::text::kCannotAccess, KxMessageBox::kOk);
  // The new title is the one to pick now: Enter takes it from the list.
  if (mode_ == 0) list_->SetFocus(true);
  return true;
}

void KxHighlightDlg::Pick() {
  // A title the reader typed that no category has is made first, so the
  // first highlight needs no separate add; else the list's row is picked
  // (the list follows a typed title that a category has).
  const std::string title = titleTyped_ ? TypedTitle() : std::string();
  if (!title.empty() && categories_.FindTitle(title) < 0) {
    // A refusal keeps the dialog open for another try. On success ShowCategories has put the caret
    // on the new row, which is how ApplyPick comes to use the new category.
    if (!AddCategory()) return;
  } else if (categories_.GetCount() == 0) {
    // Nothing to paint with: the reader is told what to do, not left with
    // a dialog that closed and did nothing.
    Message(kTitleFirst, KxMessageBox::kOk);
    title_->SetFocus(true);
    return;
  }
  // Must come before EndDialog, as it reads the picked row from the list view.
  ApplyPick();
  EndDialog(IDOK);
}

// Marks the title as typed even when no category matches, which is what lets Pick create it.
// Without a match the list stays on its row.
void KxHighlightDlg::FollowTitle() {
  titleTyped_ = true;
  const int row = categories_.FindTitle(TypedTitle());
  if (row >= 0 && row != Row()) list_->GoTo(row, 0, false);
}

void KxHighlightDlg::ApplyPick() {
  if (categories_.GetCount() == 0 || !source_) return;
  KxColor colour;
  int id = 0;
  categories_.GetAt(Row(), colour, id);
  // Painting comes first because the number it returns is part of the address filed below.
  const std::int32_t hilit = source_->AddHilitFromSelection(colour);
  // Chooses the category the address goes to, so it has to precede Add.
  addresses_.SetCategory(id);
  if (!addresses_.Add(book_, section_, page_, hilit)) Message(shell::text::kCannotAccess, KxMessageBox::kOk);
}

void KxHighlightDlg::ChooseSwatchColour() {
  COLORREF colour = remembered.newColour;
  if (!markdialogs::ChooseColour(this, colour)) return;
  // A COLORREF holds red in its low byte: 0x00F9FF90 splits into 144, 255, 249. The choice is
  // remembered at once and stays even if the dialog is then cancelled.
  remembered.newColour = KxColor(static_cast<int>(GetRValue(colour)), static_cast<int>(GetGValue(colour)),
                                 static_cast<int>(GetBValue(colour)));
  swatch_->SetBkColors(remembered.newColour, remembered.newColour);
  if (Window* w = swatch_->GetWindow()) w->Invalidate(false);
}

void KxHighlightDlg::OnCommand(int command) {
  switch (command) {
    case kCmdKeyboard:
      markdialogs::OpenKeyboard(this, bank_, TitleEdit());
      break;
    case kCmdPurgeColour:
      DeleteCategory();
      break;
    case kCmdPurgeAddress:
      DeleteAddress();
      break;
    case kCmdGoTo:
      GoToAddress();
      break;
    case kCmdSelectAll:
    case kCmdInvert:
      // Both commands share one handler; only kCmdInvert passes true.
      MarkAddresses(command == kCmdInvert);
      break;
    case kCmdReturn:
      EndDialog(IDCANCEL);
      break;
    case kCmdRenameColour:
      ChooseRenameColour();
      break;
    case kCmdPrint:
      if (util_) util_->Print(*this, this);
      break;
    case kCmdNotes:
      CopyToNotes();
      break;
    case kCmdAdd:
      AddCategory();
      break;
    case kCmdSwatch:
      ChooseSwatchColour();
      break;
    case kCmdHelp:
      tab_->BeginHelpMode();
      break;
    case kCmdOk:
      Pick();
      break;
    case kCmdCancel:
      EndDialog(IDCANCEL);
      break;
    default:
      break;
  }
}

// Returns true when the key is used up and must go no further. The order matters: Alt+F4 and Tab
// are handled for both pages before the manager takes its keys.
bool KxHighlightDlg::OnKey(unsigned key) {
  const bool ctrl = Down(VK_CONTROL), alt = Down(VK_MENU), shift = Down(VK_SHIFT);
  // Swallowed, so that Alt+F4 does not close the dialog.
  if (key == VK_F4 && alt) return true;
  if (key == VK_TAB) {
    if (renaming_) {
      // Between the rename edit and its colour button.
      if (renameEdit_->HasFocus())
        renameButton_->SetFocus(true);
      else
        renameEdit_->SetFocus(true);
    } else {
      tab_->MoveFocus(!shift, true);
    }
    return true;
  }
  // The manager's plain and Ctrl keys end here. With Alt or Shift held they fall through both
  // tests below and return false, so the switch serves the picker alone.
  if (mode_ == 1 && !alt && !shift) return OnManagerKey(key, ctrl);
  if (ctrl && !alt && !shift) {
    if (key == 'A') OnCommand(kCmdAdd);
    if (key == 'C') OnCommand(kCmdSwatch);
    // Other Ctrl keys, such as Ctrl+V, are passed on; A and C are taken even while the title edit
    // has the focus.
    return key == 'A' || key == 'C';
  }
  if (ctrl || alt || shift) return false;
  switch (key) {
    case VK_RETURN:
      // Enter picks only from the list or the title edit, but is used up wherever the focus is, so
      // Dialog's own handling does not see it.
      if (list_->HasFocus() || title_->HasFocus()) OnCommand(kCmdOk);
      return true;
    case VK_ESCAPE:
      EndDialog(IDCANCEL);
      return true;
    case VK_F1:
      tab_->ShowItemHelp();
      return true;
    case VK_F4:
      OnCommand(kCmdKeyboard);
      return true;
    default:
      return false;
  }
}

// The drag frame sees mouse messages first without using them up, then an open rename takes its
// clicks, and keys come last.
bool KxHighlightDlg::PreTranslateMessage(MSG& msg) {
  if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP || msg.message == WM_MOUSEMOVE)
    drag_->RelayEvent(msg);
  if (renaming_ && IsAlive() &&
      (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP || msg.message == WM_LBUTTONDBLCLK)) {
    // The message carries a screen point, while the rename rectangles are in the dialog's
    // coordinates.
    POINT p = msg.pt;
    ScreenToClient(p);
    const bool inEdit = Inside(renameEditRect_, p), inButton = Inside(renameButtonRect_, p);
    if (msg.message == WM_LBUTTONDOWN) {
      // A press on the edit or its colour button focuses it; anywhere else
      // closes the rename.
      if (inEdit)
        renameEdit_->SetFocus(true);
      else if (inButton)
        renameButton_->SetFocus(true);
      else
        CloseRename();
      // The press is used up even outside the rename, so that click only closes it and does not
      // also act on what lies beneath.
      return true;
    }
    // The press only focused the button; the colour is chosen on release over it.
    if (msg.message == WM_LBUTTONUP && inButton) {
      ChooseRenameColour();
      return true;
    }
    if (msg.message == WM_LBUTTONDBLCLK && inEdit) {
      if (renameEdit_->GetText().empty())
        Message(kTitleFirst, KxMessageBox::kOk);
      else
        ApplyRename();
      return true;
    }
  }
  // Keys pressed with Alt arrive as WM_SYSKEYDOWN, so both messages are needed for OnKey to see
  // Alt+F4.
  if ((msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) && OnKey(static_cast<unsigned>(msg.wParam)))
    return true;
  return Dialog::PreTranslateMessage(msg);
}

LRESULT KxHighlightDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TAB_COMMAND:
      if (wParam == static_cast<WPARAM>(kButtonClick)) OnCommand(static_cast<int>(lParam));
      return 0;
    case WM_EDIT_NOTIFY:
      if (wParam == 1 && mode_ == 0 && reinterpret_cast<KxTabEdit*>(lParam) == title_) FollowTitle();
      return 0;
    case WM_VIEW_NOTIFY: {
      auto* view = reinterpret_cast<KxTabView*>(lParam);
      const int event = static_cast<int>(wParam);
      // View events are dropped during a rename, so a change of row cannot load another category
      // while the rename is open.
      if (renaming_ || (view != list_ && view != managerList_ && view != addressView_)) return 0;
      if (event == view::kViewFocus || event == view::kViewFocusLost) {
        const bool focused = event == view::kViewFocus;
        view->SetPalette(1, ListPalette(focused));
        if (view == addressView_) view->SetPalette(2, MarkPalette(focused));
      } else if (event == view::kViewParagChanged && view == managerList_ && mode_ == 1) {
        FollowCategory();
      } else if (event == view::kViewDoubleClick && view == managerList_) {
        OpenRename();
      } else if (event == view::kViewDoubleClick && view == addressView_ && addressRows_->GetParagCount() > 0) {
        const int row = AddressRowNow();
        // A range of one row: first and last are the same.
        addresses_.ToggleRange(row, row);
        ShowAddresses(row);
      }
      return 0;
    }
    case WM_ACTIVATE:
    case WM_PAINT: {
      // A hidden window's items take no focus: the first one does once the
      // dialog shows.
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      // wParam is an activation state only for WM_ACTIVATE, so WM_PAINT is let through before it
      // is looked at.
      if ((msg == WM_PAINT || LOWORD(wParam) != WA_INACTIVE) && focusOnShow_ && IsWindowVisible()) {
        // Cleared before focusing, so a paint or activation caused by the focus change does not
        // come in here again.
        focusOnShow_ = false;
        FocusFirst();
      }
      return r;
    }
    case WM_DESTROY: {
      // The rows are read while the views still have their windows; the tab is taken down at the
      // end.
      remembered.categoryRow = Row();
      if (mode_ == 1) {
        remembered.addressRow = AddressRowNow();
        CloseRename();
        // Writes the current category's file with what changed while open.
        addresses_.SetLoaded(false);
      }
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      if (tab_) {
        tab_->EndHelpMode();
        tab_->DestroyWindow();
      }
      return r;
    }
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}
