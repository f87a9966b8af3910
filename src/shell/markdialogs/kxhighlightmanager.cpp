// The highlight dialog's manager page: the categories and the addresses of
// the current one, renaming and recolouring in place, purges, visits,
// marks, the print texts and the copy to the notes.
#include <algorithm>
#include <cstring>
#include <utility>

#include "convert/kxconvrt.h"
#include "data/kxtavlinfo.h"
#include "data/tavlformat.h"
#include "foundation/convertercodes.h"
#include "foundation/kxparagraph.h"
#include "foundation/kxplacement.h"
#include "foundation/printmarkup.h"
#include "marks/kxclradrparag.h"
#include "marks/kxclrtitlparag.h"
#include "platform/cursor.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "shell/kxbasedlg.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/markdialogs/colourchoice.h"
#include "shell/markdialogs/kxhighlightdlg.h"
#include "shell/markdialogs/printaddress.h"
#include "shell/notesdoc.h"
#include "shell/program.h"
#include "toolkit/facedbutton.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtabpage.h"
#include "view/kxtabview.h"

using namespace platform;

namespace {

// Texts of the language table.
constexpr int kTipKeyboard = 98, kTipReturn = 90, kTipHelp = 29, kTipPurgeColour = 138, kTipPrint = 89, kTipNotes = 95,
              kTipPurgeAddress = 139, kTipGoTo = 140, kTipSelectAll = 141, kTipInvert = 142;
constexpr int kPageLabel = 24, kTitleTaken = 144, kTitleFirst = 145, kAskPurgeColour = 146, kAskPurgeAddress = 147,
              kNoColours = 148;
constexpr int kRenameId = 302;
// A highlighted text is read in pieces of this size until it is whole.
constexpr int kHilitRead = 11000;
const KxColor kFieldBack(255, 252, 226), kFieldText(0, 20, 183), kFieldSelection(255, 0, 0), kFrameDark(128, 128, 128),
    kFrameLight(255, 255, 255);

// The address list as the address view's paragraphs.
class AddressRows : public KxParagraph {
 public:
  explicit AddressRows(KxClrAdrParag& addresses) : addresses_(addresses) {}
  // Gives no rows while the address list is not loaded, so the view draws nothing except during
  // DoModalManage, which loads the list before the dialog runs and unloads it after.
  std::int32_t GetParagCount() override { return addresses_.IsLoaded() ? addresses_.GetParagCount() : 0; }
  std::string_view GetParagText(std::int32_t n) override {
    const char* text = addresses_.GetParagText(n);
    // The text is copied into row_ because a string_view goes back: it holds good only until the
    // next call. A null text becomes an empty row.
    row_ = text ? text : "";
    return row_;
  }

 private:
  KxClrAdrParag& addresses_;
  std::string row_;
};

}  // namespace

// The rows are made in CreateManagePage, so this may not be called before that page exists.
KxParagraph& KxHighlightDlg::AddressRows() { return *addressRows_; }

void KxHighlightDlg::CreateManagePage(KxTab& tab) {
  const KxTvlLang& language = KxTvlLang::Program();
  const skins::Skin* skin = managerSkin_.get();
  // Without a skin every piece is null, and the page is then built from null faces.
  const toolkit::PieceLookup piece = [skin](const std::string& name) { return skin ? skin->Piece(name) : nullptr; };
  auto* page = new KxTabPage(-200, -200, -150, -150, piece("manager.window"), nullptr, 0, nullptr);
  tab.AddPage(page);
  auto button = [&](const char* faces, int command, int itemId, int tip) {
    toolkit::AddFacedButton(page, &bank_, piece,
                            {Place(faces), faces, command, itemId, language.Text(tip), language.GetLanguage()}, this);
  };
  const RECT t = Place("manager.title");
  managerTitle_ =
      new KxTabEdit(&bank_, "HlListEdit", t.left, t.top, t.right, t.bottom, 2, 91, 16, 1, foundation::Language::Arabic,
                    0, nullptr, true, 0, 1, -1, -1, 0, foundation::Language::Persian);
  // The title edit gets its drop-down list only when util_ is there; without it the edit stays a
  // plain field.
  if (util_) {
    KxImage* const dropDown[5] = {piece("manager.dropdown.normal"), piece("manager.dropdown.pressed"),
                                  piece("manager.dropdown.track"), piece("manager.thumb"),
                                  piece("manager.dropdown.list")};
    util_->SetupEdit(managerTitle_, dropDown, Place("manager.dropdown.list.area"),
                     Place("manager.dropdown.scroll.area"), 0);
  }
  managerTitle_->SetColors(kFieldBack, kFieldText, kFieldSelection, kFrameDark, kFrameLight);
  managerTitle_->SetMode(1);
  managerTitle_->AddListener(this, 1);
  page->AddItem(managerTitle_);
  button("manager.keyboard", kCmdKeyboard, -1047, kTipKeyboard);
  button("manager.return", kCmdReturn, 1055, kTipReturn);
  button("manager.help", kCmdHelp, 1028, kTipHelp);
  button("manager.purgecolour", kCmdPurgeColour, 1157, kTipPurgeColour);
  button("manager.print", kCmdPrint, -1158, kTipPrint);
  button("manager.notes", kCmdNotes, 1073, kTipNotes);
  managerList_ = MakeList(page, "HlColorList1", "manager.list", "manager.list.bar", "manager.track", &rows_, listFont_,
                          false, skin);
  button("manager.purgeaddress", kCmdPurgeAddress, 1156, kTipPurgeAddress);
  button("manager.goto", kCmdGoTo, 1160, kTipGoTo);
  button("manager.selectall", kCmdSelectAll, 1154, kTipSelectAll);
  button("manager.invert", kCmdInvert, 1159, kTipInvert);
  // The leading :: picks the class of this file, since inside a member the bare name means the
  // method AddressRows(). The rows must exist before MakeList, which is handed the bare pointer;
  // addressRows_ keeps the ownership.
  addressRows_ = std::make_unique<::AddressRows>(addresses_);
  addressView_ = MakeList(page, "HlAddresList", "manager.addresses", "manager.addresses.bar", "manager.addresses.track",
                          addressRows_.get(), 90, true, skin);
}

// Adds up the addresses by making each category current in turn, so addresses_ is left on the last
// one. Categories holding 2, 0 and 5 addresses give 7. A caller that needs a certain category must
// set it again afterwards.
int KxHighlightDlg::CountAddresses() {
  int total = 0;
  for (int i = 0; i < categories_.GetCount(); ++i) {
    KxColor colour;
    int id = 0;
    categories_.GetAt(i, colour, id);
    addresses_.SetCategory(id);
    total += addresses_.GetParagCount();
  }
  return total;
}

// Runs the manager page as a modal dialog and gives IDCANCEL on every path, so the result tells
// the caller nothing of what was changed. Categories without a single address among them count as
// nothing to manage: the message is shown and no dialog opens.
int KxHighlightDlg::DoModalManage(KxTabView* const* bookViews, KxTabView* source, std::int16_t book,
                                  Window* bookWindow) {
  if (!bookViews) return IDCANCEL;
  if (CountAddresses() <= 0) {
    Message(kNoColours, KxMessageBox::kCancelOnly);
    return IDCANCEL;
  }
  // mode_ stays 1 only while the dialog runs; the commands below test it and do nothing in the
  // other mode.
  mode_ = 1;
  bookViews_ = bookViews;
  source_ = source;
  book_ = book;
  bookWindow_ = bookWindow;
  addresses_.SetLoaded(true);
  // The dialog that was running before is kept and put back, so a manager opened over another one
  // leaves the slot as it found it.
  KxHighlightDlg* const outer = RunningSlot();
  RunningSlot() = this;
  DoModal(parent_, KxCenterRect(kManagerWidth, kManagerHeight), WS_POPUP);
  RunningSlot() = outer;
  addresses_.SetLoaded(false);
  mode_ = 0;
  return IDCANCEL;
}

// The caret's row held within the list: caret 5 in a list of 3 rows gives 2. An empty list gives
// 0, which is no valid row, so callers test the count first.
int KxHighlightDlg::AddressRowNow() {
  const int n = addressRows_->GetParagCount();
  return n == 0 ? 0 : std::clamp(static_cast<int>(addressView_->GetCaretParagNo()), 0, n - 1);
}

// Hands the rows to the view anew after their number or marks have changed, then puts the caret on
// `row` or the nearest row left. After the last of 5 rows (row 4) is removed, n is 4 and the caret
// goes to row 3.
void KxHighlightDlg::ShowAddresses(int row) {
  const int n = addressRows_->GetParagCount();
  addressView_->SetSource(addressRows_.get(), true, true);
  addressView_->GoTo(n ? std::clamp(row, 0, n - 1) : 0, 0, false);
}

// Makes the address list follow the category at the list's row; with no categories left, -1 stands
// for none.
void KxHighlightDlg::FollowCategory() {
  if (categories_.GetCount() == 0) {
    addresses_.SetCategory(-1);
  } else {
    KxColor colour;
    int id = 0;
    categories_.GetAt(Row(), colour, id);
    // Nothing to do when this category is already shown, which also keeps the caret where it is
    // instead of sending it to row 0. A caller whose addresses changed under the same id must
    // therefore reset the category first, as ApplyRename does.
    if (id == addresses_.GetCategory() && addressView_->GetSource() == addressRows_.get()) return;
    addresses_.SetCategory(id);
  }
  ShowAddresses(0);
}

// For book_ the view given as source_ goes before the table; other books are looked up in
// bookViews_. The result may be null, so every caller tests it.
KxTabView* KxHighlightDlg::ViewOf(int book) const {
  if (book == book_ && source_) return source_;
  if (!bookViews_ || book < 0 || book >= kBooks) return nullptr;
  return bookViews_[book];
}

// True means the message was sent, not that the book has a view; false means there is no book
// window or the number is out of range.
bool KxHighlightDlg::SelectBook(int book) {
  if (!bookWindow_ || book < 0 || book >= kBooks) return false;
  bookWindow_->SendMessage(WM_SELECT_BOOK, 1, book);
  return true;
}

// Removes the current category with its address file and takes its colour out of the books' views,
// after the user has agreed.
void KxHighlightDlg::DeleteCategory() {
  if (mode_ != 1 || categories_.GetCount() == 0) return;
  if (Message(kAskPurgeColour, KxMessageBox::kYesNo) != IDYES) return;
  const HCURSOR previous = SetCursor(IDC_WAIT);
  const int row = Row();
  KxColor colour;
  int id = 0;
  // The colour and id are read before RemoveAt, as the row stands for another category afterwards.
  // DeleteCategoryFile takes no id and works on the current category, hence the SetCategory before
  // it.
  categories_.GetAt(row, colour, id);
  addresses_.SetCategory(id);
  addresses_.DeleteCategoryFile();
  categories_.RemoveAt(row);
  // The highlights are found by colour, so every book that has a view is gone through, not just
  // the one shown.
  for (int b = 0; b < kBooks; ++b)
    if (KxTabView* view = ViewOf(b)) view->RemoveHilitsByColor(colour);
  ShowCategories(row);
  FollowCategory();
  ShowAddresses(0);
  SetCursor(previous);
  if (categories_.LastSaveFailed()) Message(shell::text::kCannotAccess, KxMessageBox::kOk);
}

// Removes the record at the caret first, then the highlight it names in its book's view. A
// negative hilitId in the returned record ends the work before any view is touched.
void KxHighlightDlg::DeleteAddress() {
  if (mode_ != 1 || addressRows_->GetParagCount() == 0) return;
  if (Message(kAskPurgeAddress, KxMessageBox::kYesNo) != IDYES) return;
  const int row = AddressRowNow();
  const KxClrAdrData gone = addresses_.RemoveAt(row);
  if (gone.hilitId < 0) return;
  if (KxTabView* view = ViewOf(gone.book)) view->RemoveHilit(gone.hilitId);
  ShowAddresses(row);
}

// book_ changes only once SelectBook has succeeded; from then on the print and notes methods come
// back to this book when they are done.
void KxHighlightDlg::GoToAddress() {
  if (mode_ != 1 || addressRows_->GetParagCount() == 0) return;
  KxClrAdrData record{};
  if (!addresses_.GetAt(AddressRowNow(), record)) return;
  if (!SelectBook(record.book)) return;
  book_ = record.book;
  if (KxTabView* view = ViewOf(record.book)) view->GoToHilit(record.hilitId);
}

// With a selection only its rows are marked or toggled, otherwise the whole category is. The
// caret's row is taken beforehand and given back to ShowAddresses, which sets the rows anew.
void KxHighlightDlg::MarkAddresses(bool invert) {
  if (mode_ != 1 || addressRows_->GetParagCount() == 0) return;
  std::int32_t first = 0, last = 0;
  const int row = AddressRowNow();
  if (addressView_->HasSelection() && addressView_->GetSelParagRange(first, last)) {
    if (invert)
      addresses_.ToggleRange(first, last);
    else
      addresses_.MarkRange(first, last);
  } else if (invert) {
    addresses_.ToggleAll();
  } else {
    addresses_.MarkAll();
  }
  ShowAddresses(row);
}

// Lays an edit and a colour button over the category's row in the list. renaming_ keeps a second
// pair from being opened over the first.
void KxHighlightDlg::OpenRename() {
  if (mode_ != 1 || renaming_ || categories_.GetCount() == 0) return;
  POINT caret{};
  int h = 0;
  managerList_->GetCaretPoint(caret, h);
  // The height divides the caret's position below, so it may not be 0.
  if (h <= 0) h = 16;
  const RECT list = Place("manager.list");
  // Rounds the caret down to the top of its line: y 50 with height 16 gives 50 / 16 * 16 = 48. The
  // button is then a square of 16 at the left and the edit takes the rest of the width.
  const int y = list.top + std::max(caret.y, 0) / h * h;
  renameButtonRect_ = {list.left, y, list.left + h, y + h};
  renameEditRect_ = {list.left + h, y, list.right, y + h};
  const int row = Row();
  int id = 0;
  const char* title = categories_.GetAt(row, renameColour_, id);
  std::string shown = KxConverter::Program().Convert(title ? title : "", 52, 0, 0, 0);
  // The edit is given the converted bytes in reverse order; ApplyRename converts the edit's text
  // with another code on the way back.
  std::reverse(shown.begin(), shown.end());
  renameEdit_ = std::make_unique<KxTabEdit>(&bank_, "HlRename", renameEditRect_.left, renameEditRect_.top,
                                            renameEditRect_.right, renameEditRect_.bottom, 91, 16, 1,
                                            foundation::Language::Arabic, 1, kRenameId, foundation::Language::Persian);
  renameEdit_->SetColors(kFieldBack, kFieldText, kFieldSelection, kFrameDark, kFrameLight);
  renameEdit_->SetText(shown.c_str());
  renameEdit_->Create(this);
  renameButton_ = std::make_unique<KxTabButton>(
      &bank_, renameButtonRect_.left, renameButtonRect_.top, renameButtonRect_.right, renameButtonRect_.bottom, nullptr,
      nullptr, nullptr, kCmdRenameColour, 0, nullptr, false, KxTvlLang::Program().GetLanguage());
  renameButton_->SetBkColors(renameColour_, renameColour_);
  renameButton_->AddListener(this, 3);
  renameButton_->Create(this);
  // Set only when both controls exist, because the other rename methods use them without a test
  // once it is true.
  renaming_ = true;
  renameEdit_->SetFocus(true);
}

// The flag falls first, so a call arriving while the controls are being destroyed returns at once.
// The focus goes back to the list, where the next Enter can open the rename again.
void KxHighlightDlg::CloseRename() {
  if (!renaming_) return;
  renaming_ = false;
  if (renameEdit_) renameEdit_->Destroy();
  if (renameButton_) renameButton_->Destroy();
  renameEdit_.reset();
  renameButton_.reset();
  managerList_->SetFocus(true);
}

// The new colour is held in renameColour_ and shown on the button; neither the category nor the
// highlights change before ApplyRename. A cancelled choice leaves the colour as it was.
void KxHighlightDlg::ChooseRenameColour() {
  if (!renaming_) return;
  COLORREF colour = renameColour_;
  if (markdialogs::ChooseColour(this, colour)) {
    renameColour_ = KxColor(GetRValue(colour), GetGValue(colour), GetBValue(colour));
    renameButton_->SetBkColors(renameColour_, renameColour_);
    if (Window* w = renameButton_->GetWindow()) w->Invalidate(false);
  }
  renameButton_->SetFocus(true);
}

// Stores the new title and colour, then brings the addresses, the books' highlights and both lists
// into line. An empty title leaves the rename open.
void KxHighlightDlg::ApplyRename() {
  if (!renaming_) return;
  const std::string title = KxConverter::Program().Convert(renameEdit_->GetText(), 76, 0, 0, 0);
  if (title.empty()) return;
  const int row = Row();
  KxColor oldColour;
  int oldId = 0;
  const char* oldTitle = categories_.GetAt(row, oldColour, oldId);
  // Neither title nor colour changed: the rename closes without saving or recolouring anything.
  // oldTitle is not used after Change, which may alter what it points to.
  if (oldTitle && title == oldTitle && renameColour_ == oldColour) {
    CloseRename();
    return;
  }
  // A negative result is a refusal, and the rename stays open for another try. Otherwise it is the
  // id that now holds the title and colour: the old id when changed in place, another when the two
  // become one.
  const int n = categories_.Change(row, renameColour_, title);
  if (n < 0) {
    Message(kTitleTaken, KxMessageBox::kOk);
    return;
  }
  // MergeInto moves the current category's addresses, so the old id must be current first. With
  // old id 3 and result 5, the addresses of 3 go into 5.
  addresses_.SetCategory(oldId);
  if (n != oldId) addresses_.MergeInto(n);
  const HCURSOR previous = SetCursor(IDC_WAIT);
  for (int b = 0; b < kBooks; ++b)
    if (KxTabView* view = ViewOf(b)) view->ReplaceHilitColor(oldColour, renameColour_);
  CloseRename();
  // The row is looked up by title, as a merge can leave the category at another place than `row`.
  const int at = categories_.FindTitlePos(title);
  ShowCategories(at);
  // Without this reset FollowCategory could find the same id still current and return early,
  // leaving the old rows in the view.
  addresses_.SetCategory(-1);
  FollowCategory();
  SetCursor(previous);
  if (categories_.LastSaveFailed()) Message(shell::text::kCannotAccess, KxMessageBox::kOk);
}

namespace {

// The address's two parts: the book's (its title and volume) and the
// page's (the page word, the number with its digits reversed, " : ").
std::pair<std::string, std::string> AddressParts(const KxClrAdrData& r) {
  std::string title, section;
  if (KxTavlInfo* provider = shell::Program::Get().provider) {
    title = std::string(provider->GetBookTitle(r.book, 1));
    // The section is checked against the book's count before it is fetched, and its name is read
    // up to the field's size, since a full field need not end in a zero. A section out of range
    // leaves the name empty.
    if (r.section >= 0 && r.section < provider->GetSectionCount(r.book))
      if (const auto* record = reinterpret_cast<const char*>(provider->GetSection(r.book, r.section)))
        section.assign(record, ::strnlen(record, data::kSectionNameSize));
  }
  // Pages are counted from 0 in the record: page 11 is shown as 12 and stored here as "21".
  std::string page = std::to_string(r.page + 1);
  std::reverse(page.begin(), page.end());
  return {title + "   " + section + "   ", std::string(KxTvlLang::Program().Text(kPageLabel)) + " " + page + " : "};
}

// A line the user wrote (a title's), read in the interface's language
// whatever the line before it was read in.
std::string PrintOwnLine(std::string_view line) {
  return foundation::PrintLanguageCode(KxTvlLang::Program().GetLanguage()) +
         KxConverter::Program().Convert(line, foundation::kCodePrint, 0, 0, 0);
}

}  // namespace

// The address in the library's glyphs, without language codes or print markup, as CopyToNotes
// inserts it.
std::string KxHighlightDlg::AddressLine(const KxClrAdrData& r) const {
  const auto [book, page] = AddressParts(r);
  return book + page;
}

// The two parts are passed on separately, because each may be read in a different language.
std::string KxHighlightDlg::PrintAddressLine(const KxClrAdrData& r) const {
  const auto [book, page] = AddressParts(r);
  return markdialogs::PrintAddress(shell::Program::Get().provider, r.book, book, page, 0);
}

std::string KxHighlightDlg::PrintHighlightText(const KxClrAdrData& r) {
  KxTavlInfo* provider = shell::Program::Get().provider;
  const foundation::Language language =
      provider ? provider->GetBookLanguage(r.book) : KxTvlLang::Program().GetLanguage();
  return foundation::PrintLanguageCode(language) + KxConverter::Program().Convert(HighlightText(r), 78, 0, 0, 0);
}

// Gives an empty text when the book has no view or the view cannot supply the highlight.
std::string KxHighlightDlg::HighlightText(const KxClrAdrData& r) {
  KxTabView* view = ViewOf(r.book);
  if (!view) return {};
  // The buffer grows until the whole highlighted text fits in it.
  for (int size = kHilitRead;; size *= 2) {
    std::string buffer(static_cast<std::size_t>(size), '\0');
    if (!view->GetHilitText(r.hilitId, buffer.data(), size, true, false)) return {};
    const std::size_t length = ::strnlen(buffer.data(), buffer.size());
    // Only a text leaving a byte to spare beyond its end is known to be whole. One of 10999 bytes
    // in the first 11000 may have been cut, so it is read again with 22000. The doubling stops at
    // 22528000, the first size above 1 << 24, and what was read by then is returned.
    if (length + 1 < buffer.size() || size > (1 << 24)) return buffer.substr(0, length);
  }
}

// Builds the print text of the marked addresses in the current category, the title line repeated
// before each. No rows at all gives nullopt, while rows with none marked give an empty text.
std::optional<std::string> KxHighlightDlg::GetAllText(int) {
  if (mode_ != 1 || addressRows_->GetParagCount() == 0) return std::nullopt;
  const HCURSOR previous = SetCursor(IDC_WAIT);
  KxColor colour;
  int id = 0;
  const char* category = categories_.GetAt(Row(), colour, id);
  const std::string titleLine = std::string("*************** ") + (category ? category : "") + " ***************";
  std::string text;
  for (const KxClrAdrData& r : addresses_.GetList()) {
    if (!r.marked) continue;
    // The record's book is selected before its text is read; after the loop book_ is selected
    // again, so the user sees the book from before.
    SelectBook(r.book);
    text += PrintOwnLine(titleLine) + "\r\n";
    text += PrintAddressLine(r) + "\r\n";
    text += PrintHighlightText(r) + "\r\n";
  }
  SelectBook(book_);
  SetCursor(previous);
  return text;
}

// Prints the address at the caret alone, whether marked or not, and without the category's title
// line.
std::optional<std::string> KxHighlightDlg::GetPageText(int) {
  if (mode_ != 1 || addressRows_->GetParagCount() == 0) return std::nullopt;
  KxClrAdrData r{};
  if (!addresses_.GetAt(AddressRowNow(), r)) return std::nullopt;
  SelectBook(r.book);
  std::string text = PrintAddressLine(r) + "\r\n";
  text += PrintHighlightText(r) + "\r\n";
  SelectBook(book_);
  return text;
}

// Inserts the marked addresses into the notes one by one, each as title line, address and
// highlighted text.
void KxHighlightDlg::CopyToNotes() {
  if (mode_ != 1 || addressRows_->GetParagCount() == 0 || !util_) return;
  shell::NotesDoc* notes = util_->GetNotesDoc();
  if (!notes) return;
  const HCURSOR previous = SetCursor(IDC_WAIT);
  KxColor colour;
  int id = 0;
  const char* category = categories_.GetAt(Row(), colour, id);
  const std::string titleLine = std::string("*************** ") + (category ? category : "") + " ***************";
  bool full = false;
  for (const KxClrAdrData& r : addresses_.GetList()) {
    // After the first refused insertion the remaining addresses are passed over; the pieces
    // inserted before it stay in the notes.
    if (!r.marked || full) continue;
    SelectBook(r.book);
    const std::string piece = titleLine + "\r\n" + AddressLine(r) + "\r\n" +
                              KxConverter::Program().Convert(HighlightText(r), 76, 0, 0, 0) + "\r\n";
    full = !notes->InsertText(piece.c_str());
  }
  SelectBook(book_);
  if (full) Message(shell::text::kNotesFull, KxMessageBox::kOk);
  SetCursor(previous);
}

// True means the key was used up here; false leaves it to the caller. With Ctrl held only the four
// keys below count, so Ctrl+Enter never acts as Enter.
bool KxHighlightDlg::OnManagerKey(unsigned key, bool ctrl) {
  if (ctrl) {
    switch (key) {
      case VK_DELETE:
        OnCommand(kCmdPurgeAddress);
        return true;
      case 'J':
        OnCommand(kCmdGoTo);
        return true;
      case 'N':
        OnCommand(kCmdNotes);
        return true;
      case 'P':
        OnCommand(kCmdPrint);
        return true;
      default:
        return false;
    }
  }
  switch (key) {
    case VK_RETURN:
      // Enter depends on the state: it finishes an open rename, else opens one from the category
      // list or goes to the address from the address list. It counts as used even when none of
      // these applies.
      if (renaming_) {
        if (renameEdit_->GetText().empty())
          Message(kTitleFirst, KxMessageBox::kOk);
        else
          ApplyRename();
      } else if (managerList_->HasFocus()) {
        OpenRename();
      } else if (addressView_->HasFocus()) {
        GoToAddress();
      }
      return true;
    case VK_ESCAPE:
      // The first Escape closes an open rename only; the dialog itself ends on the next.
      if (renaming_)
        CloseRename();
      else
        EndDialog(IDCANCEL);
      return true;
    case VK_SPACE:
      // Outside the address list the blank is not taken, so that it can still be typed into an
      // edit.
      if (!addressView_->HasFocus() || addressRows_->GetParagCount() == 0) return false;
      {
        const int row = AddressRowNow();
        addresses_.ToggleRange(row, row);
        ShowAddresses(row);
      }
      return true;
    case VK_INSERT:
      OnCommand(kCmdSelectAll);
      return true;
    case VK_DELETE:
      // While a title is being edited, Delete belongs to the text and must not purge the category.
      if (renaming_ || managerTitle_->HasFocus()) return false;
      OnCommand(kCmdPurgeColour);
      return true;
    case VK_MULTIPLY:
      OnCommand(kCmdInvert);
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
