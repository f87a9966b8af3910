/*
 * Runs the annotation dialog in three modes: writing a new annotation, editing the one that
 * belongs to a mark, and managing the whole list. AddNew, EditAt and ShowAll check the book and
 * view given by SetCurBook, set mode_, page_ and record_, and call Run; WM_CREATE then shows the
 * chosen page and fills it. An annotation lives in two files: the store keeps its record, and a
 * text file beside it keeps the text that the record finds by offset and length. SaveCurrent
 * therefore writes the text first and the record second. Buttons and shortcut keys lead to the
 * same methods.
 */
#include "shell/markdialogs/kxannotate.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "convert/kxconvrt.h"
#include "data/kxtavlinfo.h"
#include "data/tavlformat.h"
#include "edit/kxtabeditwin.h"
#include "foundation/convertercodes.h"
#include "foundation/kxcolor.h"
#include "foundation/kxplacement.h"
#include "marks/annotfiles.h"
#include "marks/annottext.h"
#include "marks/kxannotparag.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "shell/kxdragframe.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/markdialogs/kxannotrows.h"
#include "shell/markdialogs/printaddress.h"
#include "shell/notesdoc.h"
#include "shell/program.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "toolkit/contexthelp.h"
#include "toolkit/interfacenumber.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxpalette.h"
#include "view/kxtabview.h"
#include "view/kxvinfo.h"
#include "view/kxview.h"
#include "view/viewevent.h"

using namespace platform;

namespace {

// Commands (WM_TAB_COMMAND lParam).
enum Command : int {
  kSave = 1,
  kPurge = 2,
  kGoTo = 3,
  kCopy = 6,
  kCut = 7,
  kPaste = 8,
  kDelete = 9,
  kKeyboard = 10,
  kReturn = 109,
  kPrint = 110,
  kHelp = 111,
  kToNotes = 112,
  kOk = 113,
  kCancel = 128,
};

// Interface texts.
constexpr int kTextHelp = 29, kTextPrint = 89, kTextReturn = 90, kTextToNotes = 95, kTextKeyboard = 98,
              kTextPurge = 149, kTextSave = 150, kTextDelete = 151, kTextGoTo = 152, kTextAskPurge = 154, kTextOk = 155,
              kTextPurgeElsewhere = 156, kTextGoToElsewhere = 157, kTextNoAnnotations = 158, kTextNotesFull = 161,
              kTextCut = 166, kTextCopy = 167, kTextPaste = 168, kTextCancel = 178, kTextNoAccess = 183;

// One button of a page. The name is the stem of its skin keys, as "copy" gives the place
// "editor.copy" and the image "copy.normal"; the command comes back as the lParam of
// WM_TAB_COMMAND, and text is the number of an interface text.
struct Tool {
  const char* name;
  int command, itemId, text;
};
// Both pages carry these five, with the same images but with places of their own.
constexpr Tool kEditTools[] = {
    {"keyboard", kKeyboard, 1084, kTextKeyboard},
    {"delete", kDelete, 1025, kTextDelete},
    {"paste", kPaste, 1090, kTextPaste},
    {"cut", kCut, 1081, kTextCut},
    {"copy", kCopy, 1080, kTextCopy},
};
constexpr Tool kEditorButtons[] = {
    {"ok", kOk, 1053, kTextOk}, {"help", kHelp, 1028, kTextHelp}, {"cancel", kCancel, 1055, kTextCancel}};
constexpr Tool kListButtons[] = {
    {"save", kSave, 1053, kTextSave},        {"goto", kGoTo, 1160, kTextGoTo},     {"purge", kPurge, 1103, kTextPurge},
    {"notes", kToNotes, 1096, kTextToNotes}, {"print", kPrint, -1014, kTextPrint}, {"help", kHelp, 1028, kTextHelp},
    {"return", kReturn, 1055, kTextReturn},
};

// The list's colours in the order a palette's entries are given (pressed
// link, caret row, marks, caret row text, background ...), not its slots:
// filled slot by slot they put white text on the cream of the current row.
KxPalette ListPalette(bool focused) {
  // Focus changes one colour only, the fifth.
  const KxColor navy(0, 20, 183), white(255, 255, 255), brown(161, 125, 85);
  return KxVInfo::PaletteFromArgs({navy, KxColor(255, 252, 226), navy, white,
                                   focused ? KxColor(88, 128, 152) : KxColor(163, 181, 189), white, white, brown, white,
                                   navy, brown, KxColor(0, 128, 0)});
}

// The high bit says that the key is held; the mask drops the low bit, which is the toggle state.
bool Down(int key) { return GetKeyState(key) & 0x8000; }

// The editor's whole text without its NUL; nothing without a window.
std::optional<std::string> EditorText(KxTabEditWin* editor) {
  if (!editor) return std::nullopt;
  // A call without a buffer asks for the size. Zero or less counts as no text, which SaveCurrent
  // files as a record without one.
  const int n = editor->GetText(nullptr, 0);
  if (n <= 0) return std::nullopt;
  // One zeroed byte more than the editor is told of, so the buffer ends in a NUL whatever the
  // editor writes; strnlen then cuts the text at its first NUL.
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1, '\0');
  editor->GetText(buffer.data(), n);
  return std::string(buffer.data(), ::strnlen(buffer.data(), static_cast<std::size_t>(n)));
}

}  // namespace

// Without a bank from the caller the dialog makes its own, so ownBank_ has to be initialised
// before bank_, which is taken from it. The store comes as a function that is asked again at each
// use and may give null, so the methods test for that each time.
KxAnnotate::KxAnnotate(std::function<KxAnnotParag*()> store, KxItemBank* bank)
    : ownBank_(bank ? nullptr : std::make_unique<KxItemBank>()),
      bank_(bank ? *bank : *ownBank_),
      store_(std::move(store)),
      rows_(std::make_unique<KxAnnotRows>()) {
  CreateSkin();
  drag_ = std::make_unique<KxDragFrame>(this, 106, 5, 169, 21);
  CreateControls();
}

// The window closes while tab_ still exists, because WM_DESTROY uses it. The skins go after the
// tab, whose items were given their images.
KxAnnotate::~KxAnnotate() {
  if (IsAlive()) DestroyWindow();
  tab_.reset();
  editorSkin_.reset();
  listSkin_.reset();
}

// The text file's path follows from that of the record file; without a store it is empty.
std::string KxAnnotate::TextPath() const {
  KxAnnotParag* s = store_ ? store_() : nullptr;
  return s ? marks::AnnotTextPathBeside(s->GetPath()) : std::string();
}

void KxAnnotate::CompactFiles() {
  if (KxAnnotParag* s = store_ ? store_() : nullptr) marks::CompactAnnotFiles(TextPath(), s->GetPath());
}

// Both skins come from one table and differ in the last argument. Each page takes images from
// both, so they are made and dropped together. Without a table both stay null, and PlaceOf and
// PieceOf answer with an empty rectangle and a null image.
void KxAnnotate::CreateSkin() {
  editorSkin_.reset();
  listSkin_.reset();
  const skins::Table* table = skins::FindTable("annotate");
  if (!table) return;
  KxTavlInfo* provider = shell::Program::Get().provider;
  const auto files = [provider](int n) { return provider ? provider->GetDataFileName(n) : std::string(); };
  const foundation::Language language = KxTvlLang::Program().GetLanguage();
  editorSkin_ = std::make_unique<skins::Skin>(*table, language, files, 0);
  listSkin_ = std::make_unique<skins::Skin>(*table, language, files, 1);
}

// Takes up the interface language of the moment. An open window keeps its controls, so nothing
// happens then; otherwise the tab goes before the skins whose images its items hold.
void KxAnnotate::RebuildSkin() {
  if (IsAlive()) return;
  tab_.reset();
  CreateSkin();
  CreateControls();
}

void KxAnnotate::CreateControls() {
  tab_ = std::make_unique<KxTab>(&bank_, "TabAnnotate", 0, 0, kListWidth, kHeight, 32, 32, foundation::kBlack,
                                 KxColor(128, 128, 128));
  tab_->AddListener(this);
  // These are plain pointers to items of the previous tab, which is gone by now; the two calls
  // below set them anew.
  editors_ = {};
  list_ = nullptr;
  // The order matters: the first page added is page 0 and the second page 1, the numbers that
  // page_ and CurrentEditor go by.
  CreateEditPage();
  CreateListPage();
}

namespace {

RECT PlaceOf(const skins::Skin* skin, const std::string& name) { return skin ? skin->Place(name) : RECT{}; }
KxImage* PieceOf(const skins::Skin* skin, const std::string& name) { return skin ? skin->Piece(name) : nullptr; }

KxTabButton* AddButton(KxTabPage* page, KxItemBank* bank, const RECT& r, KxImage* normal, KxImage* hover,
                       KxImage* pressed, const Tool& tool, Window* listener) {
  auto* b = new KxTabButton(bank, r.left, r.top, r.right, r.bottom, normal, hover, pressed, tool.command, tool.itemId,
                            KxTvlLang::Program().Text(tool.text), true, KxTvlLang::Program().GetLanguage());
  b->AddListener(listener, 3);
  page->AddItem(b);
  return b;
}

KxTabEditWin* AddEditor(KxTabPage* page, KxItemBank* bank, const RECT& r, const char* name, KxTabScrollBar* vbar,
                        KxTabScrollBar* hbar) {
  auto* e = new KxTabEditWin(bank, r.left, r.top, r.right, r.bottom, name, vbar, hbar, 0, false, false, -1,
                             KxColor(255, 252, 226), KxColor(0, 20, 183));
  e->SetFont(72);
  e->SetBufferScope(KxAnotData::kMaxTextLength);
  e->SetColors(KxColor(0, 20, 183), KxColor(255, 252, 226));
  e->SetSelColors(KxColor(255, 255, 255), KxColor(161, 125, 85));
  e->SetMargins(10, 5, 10, 5);
  page->AddItem(e);
  return e;
}

}  // namespace

void KxAnnotate::CreateEditPage() {
  const skins::Skin* a = editorSkin_.get();
  const skins::Skin* b = listSkin_.get();
  auto* page = new KxTabPage(-100, -100, -50, -50, PieceOf(a, "editor.background"), nullptr, 0, nullptr);
  tab_->AddPage(page);
  // The normal image comes from the editor's skin, hover and pressed from the list's;
  // CreateListPage mixes them in the same way.
  for (const Tool& t : kEditTools)
    AddButton(page, &bank_, PlaceOf(a, std::string("editor.") + t.name), PieceOf(a, std::string(t.name) + ".normal"),
              PieceOf(b, std::string(t.name) + ".hover"), PieceOf(b, std::string(t.name) + ".pressed"), t, this);
  const RECT v = PlaceOf(a, "editor.vbar"), off = PlaceOf(a, "offscreen");
  auto* vbar = new KxTabScrollBar(&bank_, "AnAdVScroll", v.left, v.top, v.right, v.bottom, 10,
                                  PieceOf(a, "editor.track"), PieceOf(a, "thumb"), false, 0, 100, 10, -1063, nullptr);
  // The editor is handed a horizontal bar too, but this one lies at the skin's "offscreen" place.
  auto* hbar = new KxTabScrollBar(&bank_, "AnAdHScroll", off.left, off.top, off.right, off.bottom, 10,
                                  PieceOf(a, "editor.track"), PieceOf(a, "thumb"), true, 0, 100, 10, -1063, nullptr);
  editors_[0] = AddEditor(page, &bank_, PlaceOf(a, "editor.edit"), "AnAddEdit", vbar, hbar);
  // The bars had to be made before the editor, whose constructor takes them, yet they join the
  // page after it.
  page->AddItem(vbar);
  page->AddItem(hbar);
  for (const Tool& t : kEditorButtons) {
    const std::string name = std::string("editor.") + t.name;
    AddButton(page, &bank_, PlaceOf(a, name), PieceOf(a, name + ".normal"), PieceOf(a, name + ".hover"),
              PieceOf(a, name + ".pressed"), t, this);
  }
}

void KxAnnotate::CreateListPage() {
  const skins::Skin* a = editorSkin_.get();
  const skins::Skin* b = listSkin_.get();
  auto* page = new KxTabPage(-100, -100, -50, -50, PieceOf(b, "list.background"), nullptr, 0, nullptr);
  tab_->AddPage(page);
  const RECT lb = PlaceOf(b, "list.bar");
  auto* listBar = new KxTabScrollBar(&bank_, "AnLiScrl", lb.left, lb.top, lb.right, lb.bottom, 10,
                                     PieceOf(b, "list.track"), PieceOf(a, "thumb"), false, 0, 100, 10, -1063, nullptr);
  page->AddItem(listBar);
  const RECT lv = PlaceOf(b, "list.view");
  // The list reads its rows through rows_, which ShowAll points at the store and WM_DESTROY
  // empties again.
  list_ = new KxTabView(&bank_, lv.left, lv.top, lv.right, lv.bottom, "AnotList", rows_.get(), listBar, 0, -1);
  list_->SetHorzMargins(0, 0);
  list_->SetVertMargins(0, 0);
  list_->SetFlag1(true);
  // Caret and selection are off, but the list still has a current row, and the other methods read
  // it with GetCaretParagNo.
  list_->EnableCaret(false);
  list_->EnableSelection(false);
  // The list asks for the Persian font group whatever the interface language is.
  const int fonts = list_->AddFontGroup(90, 90, foundation::Language::Persian);
  list_->SelectFontGroup(fonts, foundation::Language::Persian);
  const int palette = list_->AddPalette(ListPalette(false));
  list_->SelectPalette(palette);
  list_->SetDynamicLineSpace(2);
  list_->AddListener(this);
  page->AddItem(list_);
  for (const Tool& t : kEditTools)
    AddButton(page, &bank_, PlaceOf(b, std::string("list.") + t.name), PieceOf(a, std::string(t.name) + ".normal"),
              PieceOf(b, std::string(t.name) + ".hover"), PieceOf(b, std::string(t.name) + ".pressed"), t, this);
  const RECT v = PlaceOf(b, "list.vbar"), off = PlaceOf(b, "offscreen");
  auto* vbar =
      new KxTabScrollBar(&bank_, "AnMgVScrl", v.left, v.top, v.right, v.bottom, 10, PieceOf(b, "list.editor.track"),
                         PieceOf(a, "thumb"), false, 0, 100, 10, -1063, nullptr);
  auto* hbar =
      new KxTabScrollBar(&bank_, "AnMgHScrl", off.left, off.top, off.right, off.bottom, 10,
                         PieceOf(b, "list.editor.track"), PieceOf(a, "thumb"), true, 0, 100, 10, -1063, nullptr);
  editors_[1] = AddEditor(page, &bank_, PlaceOf(b, "list.edit"), "anMgEdit", vbar, hbar);
  page->AddItem(vbar);
  page->AddItem(hbar);
  for (const Tool& t : kListButtons) {
    const std::string name = std::string("list.") + t.name;
    AddButton(page, &bank_, PlaceOf(b, name), PieceOf(b, name + ".normal"), PieceOf(b, name + ".hover"),
              PieceOf(b, name + ".pressed"), t, this);
  }
}

// A page other than 1 gives the first editor, so the index cannot leave the array.
KxTabEditWin* KxAnnotate::CurrentEditor() const { return editors_[static_cast<std::size_t>(page_ == 1 ? 1 : 0)]; }

// A negative book or a missing view is turned down with 0, and the book and view set before stay
// in force.
int KxAnnotate::SetCurBook(std::int16_t book, KxTabView* view) {
  if (book < 0 || !view) return 0;
  book_ = book;
  bookView_ = view;
  return 1;
}

// Gives -1 when there is no one to show the message. A question asked that way is not answered
// with IDOK, so DeleteCurrent deletes nothing.
int KxAnnotate::Message(int entry, int set) {
  KxTavelUtil* util = shell::Program::Get().util;
  return util ? util->Message(entry, set) : -1;
}

// The tab is built kListWidth wide for both pages; the window's own width follows the page. A
// negative result of DoModal is handed on as a cancel, so callers don't mistake it for one of
// their own codes.
int KxAnnotate::Run() {
  Window* owner = bookView_ ? static_cast<Window*>(bookView_->View()) : nullptr;
  const int width = page_ == 1 ? kListWidth : kEditorWidth;
  const int result = DoModal(owner, KxCenterRect(width, kHeight), WS_POPUP);
  return result < 0 ? IDCANCEL : result;
}

int KxAnnotate::AddNew(std::int32_t markId, std::int16_t section, std::int16_t page) {
  if (book_ < 0 || !bookView_ || !store_ || !store_()) return kRefused;
  // Offset -1 and length 0 stand for an annotation without a text, as in SaveCurrent. Page comes
  // before section here, the reverse of the parameters.
  record_ = KxAnotData{-1, 0, markId, book_, page, section};
  // Tells SaveCurrent that the next save must add the record; later saves in the same run change
  // it.
  filed_ = false;
  mode_ = kNew;
  page_ = 0;
  // Emptied when its window comes: an editor's window starts with the text
  // it held when it last closed, which is the last annotation's.
  editors_[0]->NewFile(false);
  // With Ctrl+S and then Escape, Run gives IDCANCEL while filed_ is true, and the caller gets
  // IDOK.
  const int result = Run();
  // A run that filed its record keeps it, however the dialog was left: the
  // caller takes the anchor away only after a run that saved nothing.
  return filed_ && result == IDCANCEL ? IDOK : result;
}

// Opens only when the store has a record for this mark in the current book and its text, if it has
// one, can be read. That reading is a trial whose text is dropped; ShowText reads it again in
// WM_CREATE.
int KxAnnotate::EditAt(std::int32_t markId) {
  KxAnnotParag* store = store_ ? store_() : nullptr;
  if (book_ < 0 || !bookView_ || !store) return kRefused;
  mode_ = kEdit;
  page_ = 0;
  KxAnotData found;
  if (!store->FindInFile(book_, markId, found)) return kRefused;
  record_ = found;
  // The text goes in once the editor's window is there (a hidden editor
  // ends what it is given with a line end, which each save would keep).
  if (record_.textLength > 0 && record_.textOffset >= 0 &&
      marks::ReadAnnotText(TextPath(), record_).status != marks::AnnotTextStatus::Ok)
    return kRefused;
  editors_[0]->NewFile(false);
  return Run();
}

int KxAnnotate::ShowAll() {
  KxAnnotParag* store = store_ ? store_() : nullptr;
  if (book_ < 0 || !bookView_ || !store) return kRefused;
  // The store stays loaded for the whole run. An empty list undoes this at once, otherwise
  // WM_DESTROY does.
  store->SetLoaded(true);
  // The clamp below needs at least one row: with none its upper bound would be -1, under its lower
  // bound of 0. With 5 rows a remembered row 7 becomes row 4.
  if (store->GetCount() == 0) {
    store->SetLoaded(false);
    Message(kTextNoAnnotations, KxMessageBox::kCancelOnly);
    return kRefused;
  }
  mode_ = kList;
  page_ = 1;
  // A remembered row past the list's end (the list shrank since) is its
  // last row.
  curRow_ = std::clamp(curRow_, 0, store->GetCount() - 1);
  store->GetAt(curRow_, record_);
  // The rows have to stand on the store before SetList makes the list take them up.
  rows_->Reset(store);
  editors_[1]->NewFile(false);
  list_->SetList(rows_.get(), true, true);
  return Run();
}

int KxAnnotate::GetCount() {
  KxAnnotParag* store = store_ ? store_() : nullptr;
  return store ? store->GetCount() : 0;
}

// Empties the store and the text file together, since offsets and text belong to each other. The
// text file is left in place with no content, and is not created when there was none.
void KxAnnotate::ClearAll() {
  KxAnnotParag* store = store_ ? store_() : nullptr;
  curRow_ = 0;
  if (!store) return;
  store->Clear();
  const std::string text = TextPath();
  if (marks::FileExists(text)) marks::ReplaceFile(text, std::string_view());
}

bool KxAnnotate::ShowText() {
  KxTabEditWin* editor = CurrentEditor();
  if (record_.textLength <= 0 || record_.textOffset < 0) return true;
  const marks::AnnotText t = marks::ReadAnnotText(TextPath(), record_);
  // An unreadable text is reported before the editor is touched.
  if (t.status != marks::AnnotTextStatus::Ok) return false;
  // A shown editor empties its window; a hidden one when its window comes,
  // before the text goes in (not over the text it last closed with).
  editor->NewFile(false);
  editor->InsertText(t.text.c_str(), false);
  return true;
}

// Saves the given text or, without one, what the current editor holds. Gives 1 when both files
// took it, 0 when there is nothing to save into, and kRefused when a file could not be written,
// after telling the user.
int KxAnnotate::SaveCurrent(std::optional<std::string> text) {
  KxAnnotParag* store = store_ ? store_() : nullptr;
  if (!store) return 0;
  if (mode_ == kList && store->GetCount() == 0) return 0;
  if (!text) text = EditorText(CurrentEditor());
  // All changes go into a copy, so a save that fails halfway leaves record_ with the offset and
  // length it had.
  KxAnotData next = record_;
  if (!text) {
    next.textOffset = -1;
    next.textLength = 0;
  } else if (!marks::WriteAnnotText(TextPath(), *text, next)) {
    Message(kTextNoAccess, KxMessageBox::kCancelOnly);
    return kRefused;
  }
  // The text is in its file; now the record that names it.
  bool filed = false;
  switch (mode_) {
    case kNew:
      // A second save in the same run must not add a second record for the same mark.
      filed = filed_ ? store->ChangeInFile(next) != 0 : store->Add(next) != 0;
      break;
    case kList:
      // List mode files by row number, so curRow_ and record_ must belong to the same annotation;
      // SelectRow sets them together.
      filed = store->SetAt(curRow_, next) != 0;
      break;
    case kEdit:
      filed = store->ChangeInFile(next) != 0;
      break;
  }
  if (!filed) {
    Message(kTextNoAccess, KxMessageBox::kCancelOnly);
    return kRefused;
  }
  // Only now, with text and record both in their files, does the new offset and length become the
  // current one.
  record_ = next;
  if (mode_ == kNew) filed_ = true;
  return 1;
}

// Only kRefused keeps the dialog open; a result of 0 closes it as well.
void KxAnnotate::SaveAndClose() {
  // A text that could not be written stays on the screen.
  if (SaveCurrent() != kRefused) EndDialog(IDOK);
}

// The list can hold annotations of other books, while bookView_ shows book_ alone, so a record
// from elsewhere gets a message instead of a jump. The dialog stays open either way.
int KxAnnotate::GoToAnnotation() {
  if (record_.book != book_) {
    Message(kTextGoToElsewhere, KxMessageBox::kCancelOnly);
    return 0;
  }
  if (bookView_) bookView_->GoToAnnotMark(record_.markId);
  return 1;
}

// Moves curRow_ and record_ together and then shows the text. A row outside the store is ignored,
// so a late report from the list does no harm.
void KxAnnotate::SelectRow(int row) {
  KxAnnotParag* store = store_ ? store_() : nullptr;
  if (!store || row < 0 || row >= store->GetCount()) return;
  curRow_ = row;
  store->GetAt(row, record_);
  ShowText();
}

// Works in list mode only. Gives 1 when a row was removed, and 0 when there was none, when it
// belongs to another book or when the user declined.
int KxAnnotate::DeleteCurrent() {
  KxAnnotParag* store = store_ ? store_() : nullptr;
  if (mode_ != kList || !store || store->GetCount() == 0) return 0;
  if (record_.book != book_) {
    Message(kTextPurgeElsewhere, KxMessageBox::kCancelOnly);
    return 0;
  }
  if (Message(kTextAskPurge, KxMessageBox::kOkCancel) != IDOK) return 0;
  // The list's own current row counts while its window exists; curRow_ stands in for it otherwise.
  const int row = list_ && list_->View() ? list_->GetCaretParagNo() : curRow_;
  // The mark in the book goes along with the row, otherwise it would point to an annotation that
  // no longer exists.
  if (bookView_) bookView_->RemoveAnnotMark(record_.markId);
  store->RemoveAt(row);
  rows_->Reset(store);
  list_->SetList(rows_.get(), true, true);
  if (store->GetCount() == 0) {
    // With the last row gone there is nothing left to manage: the editor is emptied and the dialog
    // ends as if by the Return button.
    CurrentEditor()->NewFile(false);
    curRow_ = 0;
    EndDialog(kEndReturn);
    return 1;
  }
  // The row above becomes current: after deleting row 4 it is row 3, and after deleting row 0 it
  // is the new row 0.
  const int next = std::max(row - 1, 0);
  list_->GoTo(next, 0, true);
  SelectRow(next);
  return 1;
}

namespace {

// The heading's two parts: the book's (its title and volume) and the page's
// (the label and the number, its digits reversed).
std::pair<std::string, std::string> HeadingParts(KxTavlInfo* provider, const KxAnotData& record,
                                                 std::string_view pageLabel) {
  std::string title, section;
  if (provider && record.book >= 0) {
    title = std::string(provider->GetBookTitle(record.book, 1));
    if (record.section >= 0 && record.section < provider->GetSectionCount(record.book)) {
      const char* s = reinterpret_cast<const char*>(provider->GetSection(record.book, record.section));
      // The name may fill its field without a closing NUL, so the field's size bounds the reading.
      if (s) section.assign(s, ::strnlen(s, data::kSectionNameSize));
    }
  }
  // Pages are stored from 0: page 11 is written as "12" and reversed to "21".
  std::string page = std::to_string(record.page + 1);
  std::reverse(page.begin(), page.end());
  return {title + "   " + section + "   ", std::string(pageLabel) + " " + page};
}

// The page word in the library's glyphs (the notes and the printouts take
// those), not the label the dialog shows, which is in the screen's.
std::string_view PageLabel() { return KxTvlLang::Program().Text(shell::text::kPageWord); }

}  // namespace

std::string KxAnnotate::Heading() const { return HeadingOf(shell::Program::Get().provider, record_, PageLabel()); }

std::string KxAnnotate::HeadingOf(KxTavlInfo* provider, const KxAnotData& record, std::string_view pageLabel) {
  const auto [book, page] = HeadingParts(provider, record, pageLabel);
  return book + page;
}

std::string KxAnnotate::PrintHeading() const {
  KxTavlInfo* provider = shell::Program::Get().provider;
  const auto [book, page] = HeadingParts(provider, record_, PageLabel());
  // The two parts go in separately, together with the digit variant, whereas HeadingOf simply
  // joins them.
  return markdialogs::PrintAddress(provider, record_.book, book, page, toolkit::InterfaceDigitVariant());
}

bool KxAnnotate::CopyToNotes() {
  const std::optional<std::string> text = EditorText(CurrentEditor());
  // Nothing to copy counts as success.
  if (!text) return true;
  KxTavelUtil* util = shell::Program::Get().util;
  shell::NotesDoc* notes = util ? util->GetNotesDoc() : nullptr;
  if (!notes) return false;
  // Heading and text each end their line with CR LF. The text is tried only after the heading went
  // in, and either failure brings the same message.
  if (!notes->InsertText((Heading() + "\r\n").c_str()) || !notes->InsertText((*text + "\r\n").c_str())) {
    Message(kTextNotesFull, KxMessageBox::kCancelOnly);
    return false;
  }
  return true;
}

// Puts the heading and a line end before the markup. An editor without markup gives nothing, so a
// heading is never handed out alone.
std::optional<std::string> KxAnnotate::ExportText(bool selectionOnly) {
  KxTabEditWin* editor = CurrentEditor();
  if (!editor) return std::nullopt;
  // Sized from what the editor holds, however long its markup runs.
  const int n = editor->GetMarkupText(nullptr, 0, selectionOnly);
  if (n <= 0) return std::nullopt;
  std::vector<char> buffer(static_cast<std::size_t>(n) + 1, '\0');
  editor->GetMarkupText(buffer.data(), n, selectionOnly);
  const std::string markup(buffer.data(), ::strnlen(buffer.data(), buffer.size()));
  if (markup.empty()) return std::nullopt;
  return PrintHeading() + "\r\n" + markup;
}

int KxAnnotate::GetExportKind(int& hasSelection) {
  KxTabEditWin* editor = CurrentEditor();
  // A count of 1 is taken as the closing NUL alone, so a real selection starts at 2. GetSelText
  // below makes the same test.
  hasSelection = editor && editor->GetSelText(nullptr, 0) > 1 ? 1 : 0;
  return kExportAnnotations;
}

std::optional<std::string> KxAnnotate::GetAllText(int) { return ExportText(false); }

std::optional<std::string> KxAnnotate::GetSelText(int) {
  KxTabEditWin* editor = CurrentEditor();
  if (!editor || editor->GetSelText(nullptr, 0) <= 1) return std::nullopt;
  return ExportText(true);
}

void KxAnnotate::ListFocusColours(bool focused) {
  // Palette 1 is taken to be the one CreateListPage added. The number it got there is not kept, so
  // another palette added ahead of it would break this.
  if (list_) list_->SetPalette(1, ListPalette(focused));
}

void KxAnnotate::OnCommand(int command) {
  KxTabEditWin* editor = CurrentEditor();
  switch (command) {
    case kSave:
      SaveCurrent();
      break;
    case kPurge:
      DeleteCurrent();
      break;
    case kGoTo:
      GoToAnnotation();
      break;
    case kCopy:
    case kCut:
    case kPaste:
    case kDelete:
      if (!editor) break;
      if (command == kCopy) editor->Copy();
      if (command == kCut) editor->Cut();
      if (command == kPaste) editor->Paste();
      if (command == kDelete) editor->Clear();
      // The click took the focus to the button; giving it back lets the user go on typing.
      editor->SetFocus(false);
      break;
    case kKeyboard:
      // The keyboard is opened by a function set from outside; while none is set the command does
      // nothing.
      if (openKeyboard) openKeyboard(this, editor);
      break;
    case kReturn:
      EndDialog(kEndReturn);
      break;
    case kPrint:
      if (KxTavelUtil* util = shell::Program::Get().util) util->Print(*this, this);
      break;
    case kHelp:
      if (tab_) tab_->BeginHelpMode();
      if (editor) editor->SetFocus(false);
      break;
    case kToNotes:
      CopyToNotes();
      break;
    case kOk:
      SaveAndClose();
      break;
    case kCancel:
      EndDialog(IDCANCEL);
      break;
    default:
      break;
  }
}

namespace {
// The editor takes the focus once the window shows (a hidden window's
// items refuse it).
constexpr UINT kFocusEditor = WM_USER + 300;
}  // namespace

bool KxAnnotate::OnInitDialog() {
  PostMessage(kFocusEditor, 0, 0);
  // False says that the focus is dealt with here, so the dialog does not set it itself.
  return false;
}

LRESULT KxAnnotate::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      // A result of -1 stops the creation of the window, so no controls are made for it.
      if (Dialog::WindowProc(msg, wParam, lParam) == -1) return -1;
      // The strip to drag the window by lies elsewhere on each page, so it is made anew at each
      // opening.
      drag_ = page_ == 1 ? std::make_unique<KxDragFrame>(this, 205, 5, 312, 21)
                         : std::make_unique<KxDragFrame>(this, 106, 5, 169, 21);
      // The list's first report (its row 0) comes while the tab creates
      // it: the row to reopen on is taken before.
      const int row = curRow_;
      // The page is chosen before the tab gets its window, so the right page comes up from the
      // start.
      tab_->SelectPage(page_);
      tab_->SetHelpTopic(toolkit::kMarkDialogsTopic);
      tab_->CreateWindow(this);
      if (page_ == 1 && rows_->GetCount() > 0) {
        list_->GoTo(row, 0, true);
        SelectRow(row);
      }
      // A new annotation starts empty and list mode has its text from SelectRow, which leaves edit
      // mode to be filled here.
      if (mode_ == kEdit) ShowText();
      return 0;
    }
    case WM_DESTROY: {
      // Read before anything is closed: afterwards the list has no view left to ask. ShowAll
      // reopens on this row.
      if (mode_ == kList && list_ && list_->View()) curRow_ = list_->GetCaretParagNo();
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      tab_->DestroyWindow();
      // The list is closed by now and no longer needs its rows, so the store can be released and
      // rows_ let go of it.
      if (mode_ == kList)
        if (KxAnnotParag* store = store_ ? store_() : nullptr) {
          store->SetLoaded(false);
          rows_->Reset(nullptr);
        }
      return r;
    }
    case kFocusEditor:
      if (KxTabEditWin* editor = CurrentEditor()) editor->SetFocus(false);
      return 0;
    case WM_TAB_COMMAND:
      if (wParam == kButtonClick) OnCommand(static_cast<int>(lParam));
      return 0;
    case WM_VIEW_NOTIFY:
      switch (static_cast<int>(wParam)) {
        // A double click jumps like the Go To button, then the focus goes back to the list.
        case view::kViewDoubleClick:
          GoToAnnotation();
          if (list_) list_->SetFocus(false);
          break;
        case view::kViewParagChanged:
          // The report can come while the rows are empty or the list has no view, and then there
          // is no row to select.
          if (rows_->GetCount() > 0 && list_ && list_->View()) SelectRow(list_->GetCaretParagNo());
          break;
        case view::kViewFocus:
          ListFocusColours(true);
          break;
        case view::kViewFocusLost:
          ListFocusColours(false);
          break;
        default:
          break;
      }
      return 0;
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

// Mouse messages are shown to the drag frame and still passed on. Of the rest only key presses are
// looked at; returning true swallows a key before the editor or list sees it.
bool KxAnnotate::PreTranslateMessage(MSG& msg) {
  if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP)
    if (drag_) drag_->RelayEvent(msg);
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return Dialog::PreTranslateMessage(msg);
  const bool alt = Down(VK_MENU), ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
  const int key = static_cast<int>(msg.wParam);
  // Alt+F4 is swallowed, so it does not close the dialog.
  if (key == VK_F4 && alt) return true;
  // These keys work on both pages, and the methods check for themselves whether they apply: Ctrl+D
  // does nothing outside list mode. Other Ctrl keys go on to the base.
  if (ctrl && !alt && !shift) {
    switch (key) {
      case 'D':
        DeleteCurrent();
        return true;
      case 'J':
        GoToAnnotation();
        return true;
      case 'N':
        CopyToNotes();
        return true;
      case 'P':
        OnCommand(kPrint);
        return true;
      case 'S':
        SaveCurrent();
        return true;
      case 'Y':
        SaveAndClose();
        return true;
      default:
        break;
    }
  }
  if (!ctrl && !alt) {
    if (key == VK_TAB) {
      // Tab moves the focus forward and Shift+Tab back, which is why Shift is allowed in this test
      // but not in the next.
      if (tab_) tab_->MoveFocus(!shift, true);
      return true;
    }
  }
  if (!ctrl && !alt && !shift) {
    switch (key) {
      case VK_RETURN:
        // Enter jumps to the annotation only while the list has the focus; anywhere else it goes
        // on to the base.
        if (list_ && page_ == 1 && list_->HasFocus()) {
          GoToAnnotation();
          return true;
        }
        break;
      case VK_ESCAPE:
        EndDialog(IDCANCEL);
        break;
      case VK_F1:
        if (tab_) tab_->ShowItemHelp();
        return true;
      case VK_F4:
        OnCommand(kKeyboard);
        return true;
      default:
        break;
    }
  }
  return Dialog::PreTranslateMessage(msg);
}
