/*
 * Lends a notes document's text block to an editor window for as long as the window is up.
 * CreateWindow takes the block and copies the document's state by way of docState_ into st_;
 * DestroyWindow copies it back and returns the block, so the two calls belong in pairs. Loading
 * and saving need the window and, only once they succeed, note the file through RecordFile.
 * Queries such as GetModify and LookOfFile ask the live editor first and fall back on the
 * document's stored state without one.
 */
#include "edit/kxtabeditor.h"

#include <cassert>

#include "edit/editor/kxeditor.h"
#include "edit/kxeditwin.h"
#include "platform/profile.h"
#include "toolkit/kxtabscrollbar.h"

KxTabEditor::KxTabEditor(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
                         edit::NotesDocument* document, KxTabScrollBar* vertical, KxTabScrollBar* horizontal, int id,
                         int frameStyle, bool singleLine, KxColor background, KxColor text)
    : EditorItem(bank, left, top, right, bottom, name, id, vertical, horizontal, frameStyle, singleLine,
                 document && document->PeekState().leftToRight, background, text),
      document_(document) {
  assert(document);
  ReadCommonProfile(st_.leftToRight);
  SetupScrollBars();
}

KxTabEditor::~KxTabEditor() {
  // DestroyWindow is what hands the text back to the document, so it has to run while st_ still
  // holds the block and the document still exists.
  if (GetWindow()) DestroyWindow();
  WriteCommonProfile();
}

int KxTabEditor::CreateWindow(platform::Window* parent) {
  // This call comes first because it fills docState_, from which the lines below set up st_.
  st_.block = document_->LendBlock(docState_);
  st_.leftToRight = docState_.leftToRight;
  st_.changed = !docState_.saved;
  st_.lastPrevLeter = docState_.lastLetter;
  st_.caret.bufPtr = docState_.caret;
  // Only the caret's buffer position travels with the document; its line and letter numbers start
  // from zero.
  st_.caret.lineNo = st_.caret.letterNo = 0;
  st_.selStart = docState_.selStart;
  st_.selEnd = docState_.selEnd;
  st_.startLine = docState_.startLine;
  // Moved, not copied: until DestroyWindow moves them back, the origins are in st_ and docState_
  // has none to give.
  st_.origins = std::move(docState_.origins);
  st_.fileLook = docState_.fileLook;
  // The attach message goes out last, so whoever handles it finds the text, caret and selection
  // already in st_.
  if (AcquireWindow(parent))
    GetWindow()->SendMessage(WM_ITEM_ATTACH, 0, reinterpret_cast<platform::LPARAM>(static_cast<KxTabItem*>(this)));
  return 1;
}

int KxTabEditor::DestroyWindow() {
  if (GetWindow()) {
    GetWindow()->SendMessage(WM_ITEM_DETACH, 0, reinterpret_cast<platform::LPARAM>(static_cast<KxTabItem*>(this)));
    ReleaseWindow();
  }
  // The flag is turned round both ways: the document keeps "saved", the item keeps "changed". File
  // type and line order are not copied here, since RecordFile keeps them current in docState_.
  docState_.saved = !st_.changed;
  docState_.lastLetter = st_.lastPrevLeter;
  docState_.caret = st_.caret.bufPtr;
  docState_.selStart = st_.selStart;
  docState_.selEnd = st_.selEnd;
  docState_.startLine = st_.startLine;
  docState_.leftToRight = st_.leftToRight;
  docState_.origins = std::move(st_.origins);
  docState_.fileLook = st_.fileLook;
  // The block moves out of st_, so nothing may use the item's text after this until CreateWindow
  // borrows it again. This stands outside the window test because CreateWindow borrows the block
  // even when it gets no window.
  document_->ReturnBlock(std::move(st_.block), docState_);
  return 1;
}

void KxTabEditor::SetLanguageLatin() {
  st_.language = edit::Keyboard::Latin;
  if (KxEditWin* w = Window()) w->SetLanguageLatin();
}

void KxTabEditor::SetLanguageFarsi() {
  st_.language = edit::Keyboard::Persian;
  if (KxEditWin* w = Window()) w->SetLanguageFarsi();
}

bool KxTabEditor::GetModify() const {
  // While the window is up the document's saved flag is as old as the last exchange of state, so
  // the window's own answer goes first.
  if (KxEditWin* w = Window()) return w->GetModify();
  return !document_->PeekState().saved;
}

std::optional<std::string_view> KxTabEditor::ShownText() const {
  // The caller gets a view and not a copy: use it before the text changes or the window goes.
  if (KxEditWin* w = Window()) return w->Editor()->Text();
  return std::nullopt;
}

std::shared_ptr<const edit::NotesOrigins> KxTabEditor::ShownOrigins() const {
  if (KxEditWin* w = Window()) return w->Editor()->State().origins;
  return nullptr;
}

void KxTabEditor::GetCaretPos(int& column, int& line) const {
  column = line = 0;
  if (KxEditWin* w = Window()) w->GetCaretPos(column, line);
}

void KxTabEditor::GetColors(KxColor& text, KxColor& background) const {
  text = st_.fgColor;
  background = st_.bgColor;
}

void KxTabEditor::SetWordWrap(bool on) {
  st_.wordWrap = on;
  if (KxEditWin* w = Window()) {
    w->SetWordWrap(on);
    return;
  }
  // Without a window the bar is set from here: wrapped text has nothing to scroll to sideways, so
  // its range shrinks to 0..0, and unwrapped text gets the full span.
  HorizontalBarItem()->SetRange(0, on ? 0 : KxEditor::kUnwrappedSpan, true);
}

std::string KxTabEditor::GetFileName(bool fullPath) const { return document_->GetFileName(fullPath); }

bool KxTabEditor::LoadFile(const char* name, int format, bool reverseLines) {
  KxEditWin* w = Window();
  if (!w || !name) return false;
  if (!w->LoadFile(name, edit::NotesConvCode(format, edit::ConvWay::Import), reverseLines)) return false;
  // Reached only after a successful load, so a failed one leaves the document's name, type and
  // line order as they were.
  RecordFile(name, format, reverseLines, w->Editor()->LastFileKnown());
  return true;
}

bool KxTabEditor::SaveFile(const char* name, int format, bool reverseLines) {
  KxEditWin* w = Window();
  if (!w || !name) return false;
  if (!w->SaveFile(name, edit::NotesConvCode(format, edit::ConvWay::Export), reverseLines)) return false;
  RecordFile(name, format, reverseLines, w->Editor()->LastFileKnown());
  return true;
}

bool KxTabEditor::Save(edit::Unkept unkept) {
  KxEditWin* w = Window();
  if (!w) return false;
  // Name and state are copied before the write, so that RecordFile afterwards notes the same name,
  // type and line order the file was written with.
  const std::string name = document_->GetFileName(true);
  const edit::NotesDocumentState state = document_->PeekState();
  // The file keeps the form it was read in: UTF-8 stays UTF-8, and what the
  // notes did not change stays as it was.
  if (!w->SaveFile(name.c_str(), edit::NotesConvCode(state.fileType, edit::ConvWay::Export), state.reverseLines,
                   KxEditor::FileForm::AsRead, unkept))
    return false;
  // The file is the one the notes wrote now.
  RecordFile(name, state.fileType, state.reverseLines, w->Editor()->LastFileKnown());
  return true;
}

edit::NotesLosses KxTabEditor::TypeLosses(int fileType, bool reverseLines) const {
  KxEditWin* w = Window();
  return w && w->Editor() ? w->Editor()->TypeLosses(fileType, reverseLines) : edit::NotesLosses{};
}

bool KxTabEditor::LastFileHeldNul() const {
  KxEditWin* w = Window();
  return w && w->Editor() && w->Editor()->LastFileHeldNul();
}

std::u32string KxTabEditor::LastPasteUnheld() const {
  KxEditWin* w = Window();
  return w && w->Editor() ? w->Editor()->LastPasteUnheld() : std::u32string();
}

edit::FileLook KxTabEditor::LookOfFile() const {
  KxEditWin* w = Window();
  // The look is kept in the document's state too, so this has an answer while the page is hidden,
  // unlike the paste and save reports, which come back empty.
  return w && w->Editor() ? w->Editor()->LookOfFile() : document_->PeekState().fileLook;
}

std::u32string KxTabEditor::LastFileUnheld() const {
  KxEditWin* w = Window();
  return w && w->Editor() ? w->Editor()->LastFileUnheld() : std::u32string();
}

std::u32string KxTabEditor::LastSaveUnkept() const {
  KxEditWin* w = Window();
  return w && w->Editor() ? w->Editor()->LastSaveUnkept() : std::u32string();
}

bool KxTabEditor::PartlyRead() const {
  KxEditWin* w = Window();
  if (w && w->Editor()) return w->Editor()->PartlyRead();
  return edit::ReadInPart(document_->PeekState().fileLook);
}

edit::NotesFileStatus KxTabEditor::LastFileStatus() const {
  KxEditWin* w = Window();
  // Without a window LoadFile and Save return false, and this failure status agrees with them
  // where Ok would not.
  return w && w->Editor() ? w->Editor()->LastFileStatus() : edit::NotesFileStatus::WriteFailed;
}

void KxTabEditor::NewFile() {
  KxEditWin* w = Window();
  if (!w) return;
  w->NewFile();
  RecordFile("Untitled", edit::kPlainFileType, false, {});
}

// The document's file, and the state it takes back with its block.
void KxTabEditor::RecordFile(const std::string& name, int format, bool reverseLines, const std::string& known) {
  document_->RecordFile(name, format, reverseLines, known);
  // DestroyWindow returns docState_ with the block. Without these two lines it would give the
  // document back the type and line order from before the load or save.
  docState_.fileType = format;
  docState_.reverseLines = reverseLines;
}
