/*
 * Runs a modal bookmark dialog with a name field, a list of index names and a list of the
 * addresses under the current name. The store holds the records; the two row lists are copies
 * rebuilt from it, so a caret row is turned back into a record by finding the first record of the
 * name and adding the address row. Caret moves in the index list reach FollowIndexView, typing
 * reaches OnNameChanged, and sync_ and filling_ keep the two from feeding each other. DoModalAt
 * sets the working record before the modal loop, since OnInitDialog may look it up, and ends the
 * store's session afterwards.
 */
#include "shell/markdialogs/kxbookmarkdlg.h"

#include <algorithm>
#include <array>

#include "convert/kxconvrt.h"
#include "data/kxtavlinfo.h"
#include "foundation/convertercodes.h"
#include "foundation/kxplacement.h"
#include "foundation/printmarkup.h"
#include "marks/bookmarkstore.h"
#include "platform/cursor.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "shell/kxdragframe.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/markdialogs/markkeyboard.h"
#include "shell/markdialogs/printaddress.h"
#include "shell/notesdoc.h"
#include "shell/program.h"
#include "skins/skinregistry.h"
#include "toolkit/contexthelp.h"
#include "toolkit/facedbutton.h"
#include "toolkit/interfacenumber.h"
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

constexpr const char* kTable = "bookmark_dialog";
// Texts of the language table.
constexpr int kTipKeyboard = 98, kTipNewIndex = 130, kTipPurgeIndex = 131, kTipNotepad = 95, kTipPrint = 89,
              kTipPurgeAddress = 132, kTipGoTo = 133, kTipOk = 179, kTipHelp = 29, kTipCancel = 178;
constexpr int kAskPurgeAddress = 134, kAskPurgeIndex = 135, kNameFirst = 136;
constexpr int kRenameId = 302;
// The name field's colours: background, text, selection, the two frame lines.
const KxColor kFieldBack(255, 252, 226), kFieldText(0, 20, 183), kFieldSelection(255, 0, 0), kFrameDark(128, 128, 128),
    kFrameLight(255, 255, 255);

struct ButtonSpec {
  const char* faces;  // also its place in the table
  int command, itemId, tip;
};

// The buttons before the index list, between the lists, and after them.
constexpr ButtonSpec kTopButtons[] = {
    {"keyboard", KxBookMarkDlg::kCmdKeyboard, -1047, kTipKeyboard},
    {"newindex", KxBookMarkDlg::kCmdNewIndex, 1043, kTipNewIndex},
    {"purgeindex", KxBookMarkDlg::kCmdPurgeIndex, 1041, kTipPurgeIndex},
    {"notepad", KxBookMarkDlg::kCmdNotepad, 1044, kTipNotepad},
    {"print", KxBookMarkDlg::kCmdPrint, 1045, kTipPrint},
};
constexpr ButtonSpec kMiddleButtons[] = {
    {"purgeaddress", KxBookMarkDlg::kCmdPurgeAddress, 1039, kTipPurgeAddress},
    {"goto", KxBookMarkDlg::kCmdGoTo, 1042, kTipGoTo},
};
constexpr ButtonSpec kBottomButtons[] = {
    {"ok", KxBookMarkDlg::kCmdOk, 1053, kTipOk},
    {"help", KxBookMarkDlg::kCmdHelp, 1028, kTipHelp},
    {"cancel", KxBookMarkDlg::kCmdCancel, 1055, kTipCancel},
};

// The high bit of GetKeyState tells that the key is held; the low bit is the toggle state and is
// masked off.
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// Right and bottom are exclusive: with left 10 and right 20, x = 19 is inside and x = 20 is not.
bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

// Turns the byte order round, "abc" to "cba". The edit fields are given names reversed, while what
// GetText answers is used as a name as it stands, so a new SetText call needs this and a GetText
// call does not.
std::string Reversed(std::string_view s) { return {s.rbegin(), s.rend()}; }

// The dialog whose modal loop is running, or null. DoModalAt saves and restores it, so a nested
// run gives the outer dialog back.
KxBookMarkDlg* running = nullptr;

}  // namespace

// The skin has to be loaded before Place and CreateControls use it. If the table is not found
// skin_ stays null: every place is then an empty rectangle and every piece null, but the controls
// are still created, so later code may count on their pointers.
KxBookMarkDlg::KxBookMarkDlg(KxItemBank& bank, marks::BookMarkStore& store, KxTavelUtil* util, Window* parent,
                             skins::Skin::DataFileName files, int indexFont)
    : bank_(bank), store_(store), util_(util), parent_(parent), indexFont_(indexFont) {
  if (const skins::Table* table = skins::FindTable(kTable))
    skin_ = std::make_unique<skins::Skin>(*table, KxTvlLang::Program().GetLanguage(), files);
  const RECT handle = Place("handle");
  drag_ = std::make_unique<KxDragFrame>(this, handle.left, handle.top, handle.right, handle.bottom);
  CreateControls();
}

// The window goes first, while tab_ and the views still live, because WM_DESTROY reads the index
// caret and destroys the tab's window.
KxBookMarkDlg::~KxBookMarkDlg() {
  if (IsAlive()) DestroyWindow();
  rename_.reset();
  tab_.reset();
}

RECT KxBookMarkDlg::Place(const char* name) const { return skin_ ? skin_->Place(name) : RECT{}; }

// Focus changes just the current row's colour: (88, 128, 152) with it, the paler (163, 181, 189)
// without.
KxPalette KxBookMarkDlg::ListPalette(bool focused) {
  const KxColor ink(0, 20, 183), cream(255, 252, 226), white(255, 255, 255), brown(161, 125, 85);
  const KxColor current = focused ? KxColor(88, 128, 152) : KxColor(163, 181, 189);
  return KxVInfo::PaletteFromArgs(
      {ink, cream, ink, white, current, white, white, brown, white, ink, brown, KxColor(0, 128, 0)});
}

// The view's member must be assigned before this call: the comparison with indexView_ decides
// which palette id is remembered, and OnViewEvent later replaces the colours under that id.
void KxBookMarkDlg::SetupView(KxTabView* view, int font) {
  const int fonts = view->AddFontGroup(font, font, foundation::Language::Persian);
  view->SelectFontGroup(fonts, foundation::Language::Persian);
  const int palette = view->AddPalette(ListPalette(false));
  view->SelectPalette(palette);
  (view == indexView_ ? indexPalette_ : addressPalette_) = palette;
  view->SetFlag1(true);
  view->SetCurParagMode(true);
  view->SetHorzMargins(0, 0);
  view->SetVertMargins(0, 0);
  view->EnableSelection(false);
}

void KxBookMarkDlg::CreateControls() {
  const KxTvlLang& language = KxTvlLang::Program();
  const skins::Skin* skin = skin_.get();
  const toolkit::PieceLookup piece = [skin](const std::string& name) { return skin ? skin->Piece(name) : nullptr; };
  tab_ = std::make_unique<KxTab>(&bank_, "TabBookMark", 0, 0, kWidth, kHeight, 32, -1, KxColor(0, 0, 0),
                                 KxColor(128, 128, 128));
  auto* page = new KxTabPage(-200, -200, -150, -150, piece("window"), nullptr, 0, nullptr);
  tab_->AddPage(page);
  auto addButtons = [&](const auto& specs) {
    for (const ButtonSpec& b : specs)
      toolkit::AddFacedButton(
          page, &bank_, piece,
          {Place(b.faces), b.faces, b.command, b.itemId, language.Text(b.tip), language.GetLanguage()}, this);
  };
  // The name field keeps its last hundred names in the profile.
  const RECT n = Place("name");
  name_ = new KxTabEdit(&bank_, "BMNewObject", n.left, n.top, n.right, n.bottom, 2, 91, 34, 1,
                        foundation::Language::Arabic, 0, nullptr, true, 0, 1, -1, -1, 0, foundation::Language::Persian);
  // Without a util the name field works as a plain field, with no drop-down set up for it.
  if (util_) {
    KxImage* const dropDown[5] = {piece("dropdown.normal"), piece("dropdown.pressed"), piece("dropdown.track"),
                                  piece("thumb"), piece("dropdown.list")};
    util_->SetupEdit(name_, dropDown, Place("dropdown.list.area"), Place("dropdown.scroll.area"), 0);
  }
  name_->SetColors(kFieldBack, kFieldText, kFieldSelection, kFrameDark, kFrameLight);
  name_->SetMode(1);
  name_->AddListener(this, 1);
  page->AddItem(name_);
  addButtons(kTopButtons);
  auto makeBar = [&](const char* name, const char* place, const char* track) {
    const RECT r = Place(place);
    return new KxTabScrollBar(&bank_, name, r.left, r.top, r.right, r.bottom, 10, piece(track), piece("thumb"), false,
                              0, 100, 10, 0, nullptr);
  };
  // Each bar is made before its view, whose constructor takes it, but is added to the page after
  // the view.
  KxTabScrollBar* indexBar = makeBar("BkMkScrollbar", "indexes.bar", "index.track");
  const RECT ir = Place("indexes");
  indexView_ =
      new KxTabView(&bank_, ir.left, ir.top, ir.right, ir.bottom, "BookMarkView", &indexRows_, indexBar, 0, 0, 0);
  SetupView(indexView_, indexFont_);
  indexView_->AddListener(this);
  page->AddItem(indexView_);
  page->AddItem(indexBar);
  addButtons(kMiddleButtons);
  KxTabScrollBar* addressBar = makeBar("BkMkCScrollbar", "addresses.bar", "address.track");
  const RECT ar = Place("addresses");
  addressView_ =
      new KxTabView(&bank_, ar.left, ar.top, ar.right, ar.bottom, "BMarkChldView", &addressRows_, addressBar, 0, 0, 0);
  SetupView(addressView_, 90);
  addressView_->SetDynamicLineSpace(2);
  addressView_->AddListener(this);
  page->AddItem(addressView_);
  page->AddItem(addressBar);
  addButtons(kBottomButtons);
}

KxBookMarkDlg* KxBookMarkDlg::Running() { return running; }

// Call this before DoModalAt, which copies curBook_ into the working record; SelectMark compares
// that book as well as the mark id.
void KxBookMarkDlg::SetCurBook(std::int16_t book) {
  curBook_ = book;
  store_.SetCurBook(book);
}

// The low byte of flags is the mode, so 0x100 still means mode 0. Mode 0 opens at the remembered
// index and, with a nonzero markId, lets Add file the new mark; any other mode opens at the record
// that already has markId.
int KxBookMarkDlg::DoModalAt(std::int32_t markId, std::int16_t page, std::int16_t section, int flags) {
  openMode_ = flags & 0xFF;
  store_.SetDropOwnMark(markId != 0 && openMode_ == 0);
  renaming_ = false;
  KxBookMarkData working;
  working.markId = markId;
  working.book = curBook_;
  working.page = page;
  working.section = section;
  store_.SetWorking(working);
  KxBookMarkDlg* const outer = running;
  running = this;
  int result = DoModal(parent_, KxCenterRect(kWidth, kHeight), WS_POPUP);
  running = outer;
  // A loop that ran dry ends as a cancel would.
  if (result != IDOK && result != kEndGoTo) result = IDCANCEL;
  store_.EndSession(result);
  // Changes made in the dialog report a failed save from ShowLists; this catches one that happens
  // as a cancel ends the session.
  if (result == IDCANCEL && store_.LastSaveFailed()) Message(shell::text::kCannotAccess, KxMessageBox::kOk);
  return result;
}

// Without a util the answer is -1, which is not IDYES, so the purge questions count as refused.
int KxBookMarkDlg::Message(int entry, int set) { return util_ ? util_->Message(entry, set) : -1; }

bool KxBookMarkDlg::OnInitDialog() {
  store_.BeginSession();
  indexRows_.RemoveAll();
  for (const std::string& name : store_.GetIndexList()) indexRows_.AddParag(name);
  addressRows_.RemoveAll();
  tab_->SetHelpTopic(toolkit::kMarkDialogsTopic);
  tab_->CreateWindow(this);
  sync_ = true;
  // Nothing is shown yet: the first caret report fills the addresses.
  store_.FillAddresses({});
  indexView_->SetSource(&indexRows_, true, true);
  addressView_->SetSource(&addressRows_, true, true);
  // A mark that should be shown but has no record ends the dialog as a cancel before the reader
  // can use it.
  if (openMode_ == 0) {
    indexView_->GoTo(store_.GetRememberedRow(), 0, false);
    // Called directly, so the addresses are filled whether or not GoTo reported a caret move; if
    // it did, the shown index already matches and this returns at once.
    FollowIndexView();
  } else if (!SelectMark()) {
    EndDialog(IDCANCEL);
    return false;
  }
  focusOnShow_ = true;
  name_->SetFocus(true);
  // What the field showed as its window came is no name typed now.
  nameTyped_ = false;
  // False tells the system that the focus has been set here, so it does not move it to a control
  // of its own choice.
  return false;
}

// Clamps the caret to the rows: with 3 rows a caret of 5 gives 2 and one of -1 gives 0. An empty
// list gives 0 as well, so a caller must check that the store has an index before using the result
// as a subscript.
int KxBookMarkDlg::IndexRow() {
  const int n = indexRows_.GetParagCount();
  return n == 0 ? 0 : std::clamp(static_cast<int>(indexView_->GetCaretParagNo()), 0, n - 1);
}

int KxBookMarkDlg::AddressRow() {
  const int n = addressRows_.GetParagCount();
  return n == 0 ? 0 : std::clamp(static_cast<int>(addressView_->GetCaretParagNo()), 0, n - 1);
}

void KxBookMarkDlg::FillAddressRows() {
  addressRows_.RemoveAll();
  for (const std::string& row : store_.GetAddressList()) addressRows_.AddParag(row);
}

// Rebuilds both row lists after an add, a purge or a rename and puts the carets back within range:
// if the last of 4 rows went, a wanted row 3 becomes 2, and -1 becomes 0. The address caret is set
// last, since a move in the index list can refill the addresses.
void KxBookMarkDlg::ShowLists(int indexRow, int addressRow) {
  indexRows_.RemoveAll();
  for (const std::string& name : store_.GetIndexList()) indexRows_.AddParag(name);
  FillAddressRows();
  const int indexes = indexRows_.GetParagCount(), addresses = addressRows_.GetParagCount();
  const bool keep = sync_;
  // With sync_ off, the caret report from this GoTo cannot write the index name over the name
  // field. The former value is restored rather than true, so a caller that has it off keeps it
  // off.
  sync_ = false;
  // A list reads from its first row while its rows fit: the row goes into
  // sight without being made the first (a forced jump hid the rows above).
  indexView_->SetSource(&indexRows_, true, false);
  indexView_->GoTo(indexes ? std::clamp(indexRow, 0, indexes - 1) : 0, 0, false);
  sync_ = keep;
  addressView_->SetSource(&addressRows_, true, false);
  addressView_->GoTo(addresses ? std::clamp(addressRow, 0, addresses - 1) : 0, 0, false);
  if (store_.LastSaveFailed()) Message(shell::text::kCannotAccess, KxMessageBox::kOk);
}

// Brings the address list, and with sync_ on the name field too, to the index under the caret.
// When the store already shows that index nothing is done, so a repeated caret report neither
// refills the list nor moves its caret.
void KxBookMarkDlg::FollowIndexView() {
  const auto& indexes = store_.GetIndexList();
  if (indexes.empty()) return;
  const int a = IndexRow();
  if (a == store_.GetShownIndex()) return;
  if (sync_) {
    // filling_ marks the edit notice as the dialog's own. Without it nameTyped_ would be set by a
    // mere caret move, and OK would file the new mark under a name the reader never typed.
    filling_ = true;
    name_->SetText(Reversed(indexes[static_cast<std::size_t>(a)]).c_str());
    filling_ = false;
  }
  store_.FillAddresses(indexes[static_cast<std::size_t>(a)]);
  FillAddressRows();
  addressView_->SetSource(&addressRows_, true, true);
}

// Moves the index list to the row FindIndex gives for the typed text; a negative row means no
// match and leaves the list alone. sync_ is off meanwhile, or the list would write the found name
// over what the reader is still typing.
void KxBookMarkDlg::OnNameChanged() {
  const int row = store_.FindIndex(name_->GetText());
  // The index list's own move wrote the name: it is where it should be.
  if (row < 0 || row == IndexRow()) return;
  sync_ = false;
  indexView_->GoTo(row, 0, false);
  FollowIndexView();
  sync_ = true;
}

// Finds the working mark by id and book together, gives the working record its name and shows it
// in both lists. False means that no record matches, and then nothing has been changed.
bool KxBookMarkDlg::SelectMark() {
  const KxBookMarkData& working = store_.GetWorking();
  const auto& records = store_.GetRecords();
  const auto found = std::find_if(records.begin(), records.end(), [&](const KxBookMarkData& r) {
    return r.markId == working.markId && r.book == working.book;
  });
  if (found == records.end()) return false;
  const std::string name(found->Name());
  KxBookMarkData w = working;
  w.SetName(name);
  store_.SetWorking(w);
  const auto first =
      std::find_if(records.begin(), records.end(), [&](const KxBookMarkData& r) { return r.Name() == found->Name(); });
  // Records of one name are taken to lie together in the order of the address list, so the
  // distance from the first of them is the address row: first at 5 and found at 7 give row 2.
  const int addressRow = static_cast<int>(found - first);
  sync_ = false;
  filling_ = true;
  name_->SetText(Reversed(name).c_str());
  filling_ = false;
  const int row = store_.FindIndex(name);
  indexView_->GoTo(std::max(row, 0), 0, false);
  FollowIndexView();
  sync_ = true;
  // This comes after FollowIndexView, which fills the address view afresh and would lose a caret
  // set earlier.
  addressView_->GoTo(addressRow, 0, false);
  return true;
}

// Files the working mark under the name in the field. It does nothing when the dialog was opened
// without a mark or on an existing one, and an empty name brings a message instead.
void KxBookMarkDlg::Add() {
  if (!store_.GetDropOwnMark()) return;
  const std::string text = name_->GetText();
  if (text.empty()) {
    Message(kNameFirst, KxMessageBox::kOk);
    return;
  }
  KxBookMarkData w = store_.GetWorking();
  w.SetName(text);
  store_.SetWorking(w);
  const marks::BookMarkStore::AddResult added = store_.AddCurrent();
  ShowLists(added.indexRow, added.addressRow);
}

void KxBookMarkDlg::GoToCurrent() {
  if (store_.GetIndexList().empty()) return;
  const std::string name = store_.GetIndexList()[static_cast<std::size_t>(IndexRow())];
  const auto& records = store_.GetRecords();
  const auto first =
      std::find_if(records.begin(), records.end(), [&](const KxBookMarkData& r) { return r.Name() == name; });
  // The name's first record plus the address row is the record: a name starting at 5 with the
  // caret on row 2 gives record 7. The test below stops a name without records or a sum past the
  // end.
  const auto i = static_cast<std::size_t>(first - records.begin()) + static_cast<std::size_t>(AddressRow());
  if (first == records.end() || i >= records.size()) return;
  // The own mark is reported while the working record still names it.
  store_.EndSession(kEndGoTo);
  // The chosen record replaces the working one, so after kEndGoTo the store's working record is
  // the target of the jump.
  store_.SetWorking(records[i]);
  EndDialog(kEndGoTo);
}

void KxBookMarkDlg::DeleteAddress() {
  if (store_.GetIndexList().empty()) return;
  if (Message(kAskPurgeAddress, KxMessageBox::kYesNo) != IDYES) return;
  // The rows are read once the question is answered. The same rows go to ShowLists, so the carets
  // keep their places or fall back to the last row of a shortened list.
  const int row = IndexRow(), address = AddressRow();
  store_.DeleteAddress(row, address);
  ShowLists(row, address);
}

void KxBookMarkDlg::DeleteIndex() {
  if (store_.GetIndexList().empty()) return;
  if (Message(kAskPurgeIndex, KxMessageBox::kYesNo) != IDYES) return;
  const int row = IndexRow();
  store_.DeleteIndex(row);
  ShowLists(row, 0);
}

// Opens an edit box over the current row of the index list, at most one at a time. The name is
// kept in renameName_, because the caret may stand elsewhere when the box is committed.
void KxBookMarkDlg::BeginRename() {
  if (store_.GetIndexList().empty() || renaming_) return;
  POINT caret{};
  int height = 0;
  indexView_->GetCaretPoint(caret, height);
  const RECT view = Place("indexes");
  const int h = height > 0 ? height : 16;
  // Integer division rounds the caret down to a whole line so that the box covers one row: with
  // height 16, a caret 37 below the list's top gives 32. A negative caret counts as 0.
  const int top = view.top + std::max(caret.y, 0) / h * h;
  renameRect_ = {view.left, top, view.right, std::min(top + h, static_cast<int>(view.bottom))};
  renameName_ = store_.GetIndexList()[static_cast<std::size_t>(IndexRow())];
  rename_ = std::make_unique<KxTabEdit>(&bank_, "BMRename", renameRect_.left, renameRect_.top, renameRect_.right,
                                        renameRect_.bottom, 91, 34, 1, foundation::Language::Arabic, 1, kRenameId,
                                        foundation::Language::Persian);
  rename_->SetColors(kFieldBack, kFieldText, kFieldSelection, kFrameDark, kFrameLight);
  rename_->SetText(Reversed(renameName_).c_str());
  rename_->Create(this);
  // While this is set, edit notices do not move the index list, and a click outside the box gives
  // the rename up.
  renaming_ = true;
  rename_->SetFocus(true);
}

// Drops the box without renaming. It may be called with no box open, as WM_DESTROY does.
void KxBookMarkDlg::CloseRename() {
  if (rename_) rename_->Destroy();
  rename_.reset();
  renaming_ = false;
}

// The caller makes sure that a box is open. An empty text leaves it open; otherwise the text is
// copied out before CloseRename destroys the box. If the store refuses the new name the lists stay
// as they were.
void KxBookMarkDlg::CommitRename() {
  const std::string text = rename_->GetText();
  if (text.empty()) return;
  CloseRename();
  // The index is taken afresh by the name it had when the box opened: a
  // purge while the box was open may have moved it or removed it.
  if (store_.RenameIndex(std::string_view(renameName_), std::string_view(text))) {
    const int row = store_.FindIndex(text);
    ShowLists(row, 0);
  }
  indexView_->SetFocus(true);
}

// What Enter does depends on the focus, and an open rename box comes first. A double click can do
// no more than commit that box. `acted`, which may be null, tells the caller whether the message
// is used up.
void KxBookMarkDlg::OnEnter(bool fromDoubleClick, bool* acted) {
  bool done = true;
  if (renaming_ && rename_ && rename_->HasFocus()) {
    CommitRename();
  } else if (fromDoubleClick) {
    done = false;
  } else if (name_->HasFocus() && store_.GetDropOwnMark()) {
    Add();
  } else if (indexView_->HasFocus()) {
    BeginRename();
  } else if (addressView_->HasFocus()) {
    GoToCurrent();
  } else {
    done = false;
  }
  if (acted) *acted = done;
}

// Writes the name and then the address of each record filed under it. `markup` chooses print
// markup over the notes' glyphs, and `lines` chooses line ends over paragraph ends. indexRow must
// be a valid subscript. The loops stop at the first record of another name, so they too need the
// records of a name to lie together.
std::string KxBookMarkDlg::IndexText(int indexRow, bool markup, bool lines) const {
  KxConverter& convert = KxConverter::Program();
  const std::string& name = store_.GetIndexList()[static_cast<std::size_t>(indexRow)];
  const auto& records = store_.GetRecords();
  const auto first =
      std::find_if(records.begin(), records.end(), [&](const KxBookMarkData& r) { return r.Name() == name; });
  const char* nameEnd = lines ? " :\r\n" : ":\\p}";
  const char* addressEnd = lines ? " \r\n" : "\\p}";
  std::string text;
  if (markup) {
    // The name the user typed reads in the interface's language, each
    // address (its book's title) in its book's: a line end, unlike a
    // paragraph's, leaves the language of the line before in force.
    text = foundation::PrintLanguageCode(KxTvlLang::Program().GetLanguage()) +
           convert.Convert(convert.Convert(name, 76, 0, 0, 0) + nameEnd, foundation::kCodePrint, 0, 0, 0);
    KxTavlInfo* provider = shell::Program::Get().provider;
    for (auto it = first; it != records.end() && it->Name() == name; ++it)
      text += markdialogs::PrintAddress(provider, it->book,
                                        store_.FormatAddress(static_cast<int>(it - records.begin())) + addressEnd, {},
                                        toolkit::InterfaceDigitVariant());
  } else {
    text = convert.Convert(name, 76, 0, 0, 0) + nameEnd;
    for (auto it = first; it != records.end() && it->Name() == name; ++it)
      text += store_.FormatAddress(static_cast<int>(it - records.begin())) + addressEnd;
  }
  return text;
}

// No selection is ever reported: a printout takes either all indexes or the current one.
int KxBookMarkDlg::GetExportKind(int& hasSelection) {
  hasSelection = 0;
  return kExportBookmarks;
}

// Every index in list order, with paragraph ends. An empty store gives nullopt, not an empty text.
std::optional<std::string> KxBookMarkDlg::GetAllText(int) {
  const int n = static_cast<int>(store_.GetIndexList().size());
  if (n == 0) return std::nullopt;
  // Each piece as long as its conversion made it.
  std::string text;
  for (int i = 0; i < n; ++i) text += IndexText(i, true, false);
  return text;
}

std::optional<std::string> KxBookMarkDlg::GetPageText(int) {
  if (store_.GetIndexList().empty() || store_.GetAddressList().empty()) return std::nullopt;
  // Print markup, as every printed text: the notes' glyphs would print as
  // other letters.
  return IndexText(IndexRow(), true, true);
}

void KxBookMarkDlg::CopyToNotes() {
  if (store_.GetIndexList().empty() || store_.GetAddressList().empty() || !util_) return;
  shell::NotesDoc* notes = util_->GetNotesDoc();
  if (!notes) return;
  // The wait cursor covers both the formatting and the insertion; the previous one is put back on
  // success and failure alike.
  const HCURSOR previous = SetCursor(IDC_WAIT);
  const std::string text = IndexText(IndexRow(), false, true);
  if (!notes->InsertText(text.c_str())) Message(shell::text::kNotesFull, KxMessageBox::kOk);
  SetCursor(previous);
}

void KxBookMarkDlg::Print() {
  if (util_) util_->Print(*this, this);
}

void KxBookMarkDlg::Keyboard() {
  markdialogs::OpenKeyboard(this, bank_, name_);
  name_->SetFocus(true);
}

void KxBookMarkDlg::OnCommand(int command) {
  switch (command) {
    case kCmdNewIndex:
      Add();
      name_->SetFocus(true);
      break;
    case kCmdOk:
      // A name the reader typed for the new mark is filed under, as Enter
      // and the add button would: OK never drops a bookmark just named.
      if (nameTyped_ && store_.GetDropOwnMark() && !name_->GetText().empty()) Add();
      EndDialog(IDOK);
      break;
    case kCmdGoTo:
      GoToCurrent();
      break;
    case kCmdPurgeAddress:
      DeleteAddress();
      name_->SetFocus(true);
      break;
    case kCmdNotepad:
      CopyToNotes();
      break;
    case kCmdPrint:
      Print();
      break;
    case kCmdHelp:
      tab_->BeginHelpMode();
      break;
    case kCmdCancel:
      EndDialog(IDCANCEL);
      break;
    case kCmdPurgeIndex:
      DeleteIndex();
      addressView_->SetFocus(true);
      break;
    case kCmdKeyboard:
      Keyboard();
      break;
    default:
      break;
  }
}

// True means that the key is used up and goes no further. Alt+F4 is swallowed here, so it cannot
// close the dialog.
bool KxBookMarkDlg::OnKey(unsigned key) {
  const bool ctrl = Down(VK_CONTROL), alt = Down(VK_MENU), shift = Down(VK_SHIFT);
  if (key == VK_F4 && alt) return true;
  if (key == VK_TAB) {
    // Tab in the rename box gives the rename up instead of moving on; Enter is the key that
    // commits it.
    if (renaming_ && rename_ && rename_->HasFocus()) {
      CloseRename();
      indexView_->SetFocus(true);
    } else if (!ctrl && !alt) {
      tab_->MoveFocus(!shift, true);
    }
    return true;
  }
  if (ctrl && !alt && !shift) {
    switch (key) {
      case VK_DELETE:
        DeleteAddress();
        return true;
      case 'A':
        OnCommand(kCmdNewIndex);
        return true;
      case 'J':
        GoToCurrent();
        return true;
      case 'N':
        CopyToNotes();
        return true;
      case 'P':
        Print();
        return true;
      default:
        return false;
    }
  }
  // The keys below act without modifiers, so combinations such as Shift+Delete stay with the
  // control that has the focus.
  if (ctrl || alt || shift) return false;
  switch (key) {
    case VK_RETURN:
      OnEnter(false, nullptr);
      return true;
    case VK_ESCAPE:
      if (renaming_ && rename_ && rename_->HasFocus()) {
        CloseRename();
        indexView_->SetFocus(true);
      } else {
        EndDialog(IDCANCEL);
      }
      return true;
    case VK_DELETE:
      // In the name field Delete remains an editing key. From either list it purges the whole
      // index, while a single address takes Ctrl+Delete.
      if (!indexView_->HasFocus() && !addressView_->HasFocus()) return false;
      DeleteIndex();
      return true;
    case VK_F1:
      tab_->ShowItemHelp();
      return true;
    case VK_F4:
      Keyboard();
      return true;
    default:
      return false;
  }
}

bool KxBookMarkDlg::PreTranslateMessage(MSG& msg) {
  switch (msg.message) {
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_MOUSEMOVE:
      drag_->RelayEvent(msg);
      // While a rename is open a button press is always used up: inside the box it gives the box
      // the focus, outside it closes the box, and whatever lies under the pointer is not pressed.
      if (msg.message == WM_LBUTTONDOWN && renaming_ && IsAlive()) {
        // The message carries screen coordinates but renameRect_ is in the dialog's, so the point
        // is converted before the test.
        POINT p = msg.pt;
        ScreenToClient(p);
        if (Inside(renameRect_, p)) {
          rename_->SetFocus(true);
        } else {
          CloseRename();
          indexView_->SetFocus(true);
        }
        return true;
      }
      break;
    case WM_LBUTTONDBLCLK:
      if (renaming_ && IsAlive()) {
        POINT p = msg.pt;
        ScreenToClient(p);
        bool acted = false;
        if (Inside(renameRect_, p)) OnEnter(true, &acted);
        if (acted) return true;
      }
      break;
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
      if (OnKey(static_cast<unsigned>(msg.wParam))) return true;
      break;
    default:
      break;
  }
  return Dialog::PreTranslateMessage(msg);
}

// A caret move in the address list needs no work, because AddressRow reads that caret when a
// command wants it.
void KxBookMarkDlg::OnViewEvent(int event, KxTabView* view) {
  if (view != indexView_ && view != addressView_) return;
  switch (event) {
    case view::kViewDoubleClick:
      if (view == indexView_)
        BeginRename();
      else
        GoToCurrent();
      break;
    case view::kViewParagChanged:
      if (view == indexView_) FollowIndexView();
      break;
    case view::kViewFocus:
    case view::kViewFocusLost:
      view->SetPalette(view == indexView_ ? indexPalette_ : addressPalette_, ListPalette(event == view::kViewFocus));
      break;
    default:
      break;
  }
}

LRESULT KxBookMarkDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TAB_COMMAND:
      if (wParam == static_cast<WPARAM>(kButtonClick)) OnCommand(static_cast<int>(lParam));
      return 0;
    case WM_EDIT_NOTIFY:
      if (wParam == 1 && !renaming_) {
        // Once set, this holds until the dialog is opened again; the dialog's own filling of the
        // field leaves it as it was.
        nameTyped_ = nameTyped_ || !filling_;
        OnNameChanged();
      }
      return 0;
    case WM_VIEW_NOTIFY:
      OnViewEvent(static_cast<int>(wParam), reinterpret_cast<KxTabView*>(lParam));
      return 0;
    case WM_ACTIVATE:
    case WM_PAINT: {
      // A hidden window's items take no focus: the first one does once the
      // dialog shows.
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      // For WM_ACTIVATE the low word tells gaining from losing activation; for WM_PAINT wParam is
      // not looked at. Whichever comes first with the window visible clears the flag, so later
      // paints do not pull the focus back.
      if ((msg == WM_PAINT || LOWORD(wParam) != WA_INACTIVE) && focusOnShow_ && IsWindowVisible()) {
        focusOnShow_ = false;
        name_->SetFocus(true);
      }
      return r;
    }
    case WM_DESTROY: {
      // The caret is read while the views still exist. The next opening in mode 0 starts from this
      // row.
      store_.SetRememberedRow(store_.GetIndexList().empty() ? 0 : IndexRow());
      CloseRename();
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
