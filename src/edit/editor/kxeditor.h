#pragma once
// The multi-line text editor: the editing surface of the notepad and of
// every editor item. One block of 8-bit text (storage glyphs, ASCII, marks,
// CR LF line ends); rows are those of the row rule, painted byte by byte
// with the editor font. A right-to-left note is kept in display order from
// the right with its Latin runs reversed; typed Persian keys become glyphs
// in the forms that join their neighbours.
//
// The pooled editor (default constructor) holds no text of its own: the
// editor window gives it an item's state and text block on attach and takes
// them back on detach. The editor with arguments owns its text.
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <string_view>
#include <vector>

#include "convert/kxconvrt.h"
#include "edit/editor/corenotesconverter.h"
#include "edit/editor/editorhost.h"
#include "edit/editor/editorstate.h"
#include "edit/editor/keyedit.h"
#include "edit/editor/notesfile.h"
#include "edit/editor/notestypeloss.h"
#include "edit/editor/rowindex.h"
#include "edit/editor/sharedletters.h"
#include "foundation/kxfontrecord.h"
#include "platform/cursor.h"
#include "platform/window.h"
#include "toolkit/kxtabitem.h"
#include "toolkit/kxtoolkitmessages.h"

class KxFontManager;
class KxSuperScrollBar;
class KxTabScrollBar;

class KxEditor : public platform::Window {
 public:
  // Events, one bit each.
  static constexpr int kCaretMoved = 4;
  static constexpr int kFirstChange = 8;
  static constexpr int kEnterInSingleLine = 16;
  static constexpr int kEscape = 32;
  static constexpr int kGotFocus = 128;
  static constexpr int kTabKey = 256;
  static constexpr int kKeyDown = 512;
  static constexpr int kCharTyped = 1024;
  // A pasted or inserted text was cut to the buffer scope.
  static constexpr int kCutToScope = 2048;
  // A paste met characters the notes cannot hold (LastPasteUnheld).
  static constexpr int kPasteUnheld = 4096;

  static constexpr int kDefaultFont = 72;
  // The logical x of an unwrapped right-to-left row starts this far right of
  // the text area, and the horizontal bar ranges over it.
  static constexpr int kUnwrappedSpan = 500;
  static constexpr int kAutoScrollTimer = 1000;
  static constexpr int kDragTimer = 1001;
  // Internal key of typing: delete the byte at the caret.
  static constexpr int kDeleteKey = 16;

  KxEditor();
  KxEditor(KxSuperScrollBar* vertical, KxSuperScrollBar* horizontal, bool singleLine, bool leftToRight,
           std::unique_ptr<KxFontManager> fonts = nullptr);
  ~KxEditor() override;

  bool Create(const platform::RECT& rect, platform::Window* parent, int id);
  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

  // What the window forwards for its items.
  int InsertText(const char* text, bool reverseLines);
  int Copy();
  // The selection as the desktop's clipboard takes it (UTF-8, lines ending
  // in a line feed).
  std::string SelectionClipboardText() const;
  int Cut();
  int Clear();
  int Paste();
  int PasteText();
  void SetLanguageLatin() { st_.language = edit::Keyboard::Latin; }
  void SetLanguageFarsi() { st_.language = edit::Keyboard::Persian; }
  bool GetModify() const { return st_.changed; }
  // Find, Replace and Replace All compare letters whatever their forms: a
  // glyph of the find text stands for its letter (a shared glyph for the
  // one `LetteredText` tells, else as a text typed on the keyboard reads:
  // edit::SharedLettersOf), and a glyph of the notes that two letters share
  // is the letter its origin gives (edit::SharedLetterReader), either where
  // nothing tells. The texts without letters read as typed.
  int Find(const edit::LetteredText& text, bool wrap);
  int Find(const char* text, bool wrap);
  // The whole text with the letters its shared glyphs were put in as (the
  // find and replace boxes give theirs so).
  edit::LetteredText GetLetteredText() const;
  int GetText(char* buffer, int size) const;
  void GetCaretPos(int& column, int& line) const;
  int GetSelText(char* buffer, int size) const;
  platform::LRESULT OnScrollNotify(platform::WPARAM code, platform::LPARAM sender);
  int LoadFile(const char* path, int code, bool reverseLines);
  // `form`: whether the file takes the form the text was read in (a file
  // gives back what the text did not change as it had it, one that held
  // UTF-8 is written as UTF-8 again: a save) or its type's own (a save under
  // a type chosen). `unkept`: whether a save in the form it was read in may
  // drop characters of the file it cannot keep (LastSaveUnkept).
  enum class FileForm { TypesOwn, AsRead };
  int SaveFile(const char* path, int code, bool reverseLines, FileForm form = FileForm::TypesOwn,
               edit::Unkept unkept = edit::Unkept::Dropped);
  // What a file of `fileType` saved from here (in its type's own form)
  // would not hold of the text (edit::NotesTypeLosses).
  edit::NotesLosses TypeLosses(int fileType, bool reverseLines);
  void NewFile();
  int SendKey(int key);
  int Replace(const edit::LetteredText& find, const edit::LetteredText& replacement);
  int Replace(const char* find, const char* replacement);
  // Every match replaced: their count, 0 when there is none, or
  // kReplaceRefused (nothing changed) when the text would not fit.
  static constexpr int kReplaceRefused = -1;
  int ReplaceAll(const edit::LetteredText& find, const edit::LetteredText& replacement);
  int ReplaceAll(const char* find, const char* replacement);
  void SelectAll();
  int SetBufferScope(int n);
  void SetColors(KxColor text, KxColor background);
  void SetSelColors(KxColor text, KxColor background);
  void SetDragCursor(int id) { st_.dragCursor = id; }
  void SetFontNumber(int font);
  int SetAvoidRect(const platform::RECT& rect);
  void SetWordWrap(bool wrap);
  void ClampCaret();
  int CountLines() const { return rows_.Count(); }
  void StartAutoScroll();
  void StopAutoScroll();

  // Listeners of an editor without item (WM_EDITOR_NOTIFY, lParam the editor).
  void AddListener(platform::Window* window);
  void Inform(int event);

  // The state an item hands over, and takes back. Attach takes the state
  // with its text block and lays the text out for it; Detach hands both back
  // and leaves the editor without text.
  void Attach(edit::EditorState state, KxTabItem* item, edit::EditorHost* host);
  edit::EditorState Detach();
  const edit::EditorState& State() const { return st_; }
  void SetKeyboardType(int type);

  // What the notes document files the text as, and where its failures go.
  edit::NotesConverter& Converter() { return *notes_; }
  void SetConverter(edit::NotesConverter* converter);
  KxConverter& OwnConverter() { return converter_; }
  // The reason of the last failed LoadFile or SaveFile, for the message box.
  edit::NotesFileStatus LastFileStatus() const { return fileStatus_; }
  // The file the last LoadFile or SaveFile that worked read or wrote, as
  // it knows it (edit::KnownAs).
  const std::string& LastFileKnown() const { return fileKnown_; }
  // Whether the file LoadFile read last held NUL bytes (blanks in the text).
  bool LastFileHeldNul() const { return heldNul_; }
  // The characters the last paste could not take, each once: those
  // without a glyph (in the note as '?') and the direction marks.
  const std::u32string& LastPasteUnheld() const { return lastPasteUnheld_; }
  // What the file the text came from seemed to be when its type could not
  // read it whole, or when its bytes read as text of another kind too;
  // Whole once a save wrote the text.
  edit::FileLook LookOfFile() const { return st_.fileLook; }
  // The characters of the file LoadFile read last that the notes cannot
  // give back (edit::NotesFileFacts::unheld).
  const std::u32string& LastFileUnheld() const { return fileUnheld_; }
  // The characters of its file the last SaveFile could not keep: dropped,
  // or with edit::Unkept::Refused the reason it wrote nothing
  // (NotesFileStatus::WouldDrop).
  const std::u32string& LastSaveUnkept() const { return saveUnkept_; }
  // Whether the file the text came from was not read whole (edit::
  // ReadInPart): a save that replaces it with the text asks first.
  bool PartlyRead() const { return edit::ReadInPart(st_.fileLook); }

  // Rows.
  int GetCharWidth(std::uint8_t b) const;
  int GetRowStart(int row) const;
  int GetRowLength(int row) const;
  bool IsRowEnd(int pos) const;
  void LocateCaret();
  void RelayoutFromRow(int row);
  void ComputeCaretX();
  bool ReserveBuffer(int n);

  // What a test or the window reads.
  std::string_view Text() const { return st_.block.Text(); }
  int BufLen() const { return st_.block.BufLen(); }
  int Capacity() const { return st_.block.Capacity(); }
  const edit::CaretRecord& Caret() const { return st_.caret; }
  int SelStart() const { return st_.selStart; }
  int SelEnd() const { return st_.selEnd; }
  int StartLine() const { return st_.startLine; }
  int RowsPerPage() const { return rowsPerPage_; }
  int LineHeight() const { return lineHeight_; }
  int XSize() const { return st_.xSize; }
  int YSize() const { return st_.ySize; }
  bool HasFocus() const { return st_.focuse; }
  bool IsDragging() const { return dragging_; }
  // Whose letters a typed glyph that Persian and Arabic share is: the
  // keyboard's.
  static foundation::Language TypedLetters();
  bool HasSelection() const { return st_.selStart != st_.selEnd; }
  bool LeftToRight() const { return st_.leftToRight; }
  platform::HCURSOR CursorHandle() const { return cursor_; }
  const platform::RECT& AvoidRect() const { return avoid_; }

 private:
  // Construction.
  void InitCommon();
  // What the keys type in Persian: the program's keyboard layout (digits
  // shifted for keyboard type 1); nothing for other types.
  const std::array<std::uint8_t, 95>& KeyTable() const;
  void LoadFontMetrics();
  bool GetFontRecord(KxFontRecord& record) const;

  // Bytes and rows.
  std::uint8_t At(int i) const { return i >= 0 && i < Len() ? st_.block.At(i) : 0; }
  int Len() const { return st_.block.BufLen() - 1; }
  bool HasBuffer() const { return st_.block.Exists(); }
  edit::RowMetrics Metrics() const { return {&charWidths_, st_.xSize, st_.wordWrap, !st_.leftToRight}; }
  void Reindex();
  // What an edit put in, for the text's origins: the first `before` and
  // the last `after` of the new bytes are the ones they replace (their forms
  // changed at most); the rest is `what`.
  struct Written {
    int before = 0, after = 0;
    edit::PutIn what;
  };
  // Replaces `removed` bytes at `at` by `bytes`, keeping the rows; false,
  // nothing changed, when the block cannot hold the result. Without
  // `written` the editor rearranged its own glyphs (NotesOrigins::Reshape);
  // with `from`, in an order it knows: new glyph k is the one that stood at
  // `at + from[k]` (NotesOrigins::Rearrange).
  bool EditBytes(int at, int removed, std::string_view bytes, const Written* written = nullptr,
                 const std::vector<std::size_t>* from = nullptr);
  bool EditBytes(int at, int removed, std::string_view bytes, const Written& written) {
    return EditBytes(at, removed, bytes, &written);
  }
  bool EditBytes(int at, int removed, std::string_view bytes, const std::vector<std::size_t>& from) {
    return EditBytes(at, removed, bytes, nullptr, &from);
  }
  static edit::PutIn ReplacementOf(const edit::LetteredText& with);
  bool EnsureBuffer();
  int RowStartX() const;
  bool RowBreaks(int row) const;
  int RowEnd(int row) const { return GetRowStart(row) + GetRowLength(row); }

  // Painting and the caret (WM_PAINT and friends).
  void OnPaint();
  void PaintRow(platform::DC* dc, const KxFontRecord& font, int row, std::optional<KxFontRecord>& latin);
  // `latin`: a digit of a Latin run, drawn in that English face.
  void DrawByte(platform::DC* dc, const KxFontRecord& font, int x, int y, std::uint8_t b, bool selected, int width,
                const KxFontRecord* latin = nullptr) const;
  std::vector<bool> LatinDigits(int start, int end) const;
  void LoadLatinDigitFace(KxFontRecord& face) const;
  void EraseRect(platform::DC* dc, const platform::RECT& rect) const;
  void InvalidateLines(int first, int last);
  void UpdateCaret();
  void OnSetFocus();
  void OnKillFocus();
  void OnSize(int width, int height);

  // Keys and selection.
  void OnKeyDown(int key);
  void KeyLeft(bool& repaint);
  void KeyRight(bool& repaint);
  void KeyUp(bool& repaint);
  void KeyDown(bool& repaint);
  void KeyHome(bool& repaint);
  void KeyEnd(bool& repaint);
  void KeyPageUp(bool& repaint);
  void KeyPageDown(bool& repaint);
  void MoveForward(int key, bool& repaint);
  void MoveBack(int key, bool& repaint);
  void StepForward();
  void StepBack();
  void WordForward();
  void WordBack();
  static bool IsCtrlDown();
  static bool IsShiftDown();
  void ScrollCaretLineIntoView(int key, bool& repaint);
  void ScrollCaretIntoViewH(bool& repaint);
  void AutoScrollH();
  void SetCaretX(int x);
  void SnapCaretToX();
  void MoveToRowEnd();
  void ExtendSelection(const edit::CaretRecord& saved);
  void OfferSelection();
  void ClearSelection() { st_.selStart = st_.selEnd = -1; }
  void CaretToRowStart(int row);
  void ReportCaretMove(const edit::CaretRecord& saved);

  // Scroll positions.
  void UpdateScrollRanges();
  int GetVScrollPos() const { return ScrollPos(true); }
  void SetVScrollPos(int pos) { SetScrollPos(true, pos); }
  void SetVScrollRange(int min, int max, bool reset) { SetScrollRange(true, min, max, reset); }
  int GetHScrollPos() const { return ScrollPos(false); }
  void SetHScrollPos(int pos) { SetScrollPos(false, pos); }
  void SetHScrollRange(int min, int max, bool reset) { SetScrollRange(false, min, max, reset); }
  void HScrollPageUp();
  void HScrollPageDown();
  KxTabScrollBar* BarItem(bool vertical) const;
  KxTabScrollBar* VBarItem() const { return BarItem(true); }
  KxTabScrollBar* HBarItem() const { return BarItem(false); }
  int ScrollPos(bool vertical) const;
  void SetScrollPos(bool vertical, int pos);
  void SetScrollRange(bool vertical, int min, int max, bool reset);

  // Typing.
  struct Context {
    std::uint8_t b3 = 0, b2 = 0, b1 = 0, t = 0, n = 0;
    int b2At = -1, b1At = -1, nAt = -1;  // where b2, b1 and n stand
  };
  // The last letter of a word the typing ended before a blank, a tab or a
  // line end: where it stands, the caret after it (marks typed on it
  // between), its form that joins and its form that ends the word.
  struct EndedWord {
    int at = -1, caret = -1;
    std::uint8_t joined = 0, ended = 0;
  };
  void OnChar(int key);
  void TypeChar(int key);
  Context GetTypingContext(int key) const;
  void ShapeContext(Context& c, bool mapKey) const;
  // The shaped glyphs around the caret written back where they stand.
  static void WriteShaped(edit::KeyEdit& edit, const Context& c);
  // Puts a key's change in with one splice; a digit it types is the digit
  // whose zero is `digitZero` (edit::PutIn::Typed).
  bool Apply(const edit::KeyEdit& edit, char32_t digitZero = 0);
  // The glyph typed, as stored. `ended` is the word the key before ended.
  std::uint8_t InsertGlyph(Context c, std::uint8_t typed, const EndedWord& ended);
  // Which digits key `key` types: the keyboard layout's on the Persian
  // keyboard, ASCII on the Latin one and on the number pad.
  char32_t DigitZeroOfKey(int key) const;
  void InsertPlainChar(Context c, char32_t digitZero);
  void DeletePrevChar(Context c, const EndedWord& ended);
  int EraseFromRun();
  void DeleteNextChar(Context c, const EndedWord& ended);
  std::optional<EndedWord> EraseShaped(edit::KeyEdit& edit, Context c, int from, int count) const;
  std::optional<EndedWord> EraseLineEnd(edit::KeyEdit& edit, int from, int count) const;
  void InsertLineBreak(Context c);
  void SkipOppositeRun();
  void SplitRunAtCaret();
  // How far typing and painting read a stretch of signs, letters and digits
  // either side of the caret or a row: a longer run is typed and drawn as
  // if it ended there.
  static constexpr int kRunReach = 1024;
  std::pair<int, int> RunSegmentAround(int at) const;
  static bool FollowsTypedRun(std::uint8_t last);
  bool Holds(const EndedWord& word) const;
  std::optional<EndedWord> EndWordIn(edit::KeyEdit& edit, int caret) const;
  void KeepEndedWord(const std::optional<EndedWord>& now, const EndedWord& before);
  void MarkChanged();
  void AfterInsertion(int row);
  bool ScopeRefuses(int key) const;

  // Clipboard, find and replace.
  void DeleteSel();
  int CopyAndDelete();
  bool InsertAtCaret(std::string bytes, const edit::PutIn& what = edit::PutIn::Glyphs());
  void EditEnding(const edit::CaretRecord& before);
  int CutToScope(int length) const;
  // `keys`: what each glyph of the find text is compared by
  // (edit::FindKeysOf); `letters` reads the notes' shared glyphs.
  std::optional<int> FindFrom(std::string_view keys, int from, edit::SharedLetterReader& letters) const;
  bool MatchesAt(std::string_view keys, int at, edit::SharedLetterReader& letters) const;
  edit::SharedLetterReader LetterReader() const;
  // Brings the caret's row in view where the caret's screen row was, and
  // out of the avoid rectangle (tested `pointOffset` below the caret's top).
  void ShowFound(int screenRow, int pointOffset);
  void ApplyAvoidRect(int pointY);
  static std::string FindKeys(const edit::LetteredText& text);

  // Mouse.
  void OnLButtonDown(int x, int y);
  void OnLButtonUp();
  void OnLButtonDblClk(int x, int y);
  void OnMouseMove(int x, int y);
  void OnTimer(std::uintptr_t id);
  void OnMouseWheel(int delta);
  void SetCaretFromPoint(int x, int y);
  void AutoStepForward();
  void AutoStepBack();
  bool ClickInsideSelection() const;
  void MoveSelectionTo(int drop);
  void OnVScroll(int code);
  void OnHScroll();
  void OnSetCursor();

  edit::EditorState st_;
  bool ownsBuffer_ = false;
  bool buttonDown_ = false;
  bool dragging_ = false;
  // The keys changed the selection and Shift is still down: it is offered
  // as the desktop's primary selection when Shift comes up.
  bool keysSelected_ = false;
  // Changes whenever the editor takes or gives back an item's state: a
  // primary selection offered before reads nothing of another item's text.
  unsigned offerSerial_ = 0;
  bool autoScrollRunning_ = false;
  bool dragTimerRunning_ = false;
  // The last press of the button fell inside the selection (a click there,
  // or the start of a drag of it).
  bool pressedInSelection_ = false;
  std::unique_ptr<KxFontManager> ownFonts_;
  std::vector<platform::WindowRef> listenerWnds_;
  KxConverter converter_;
  edit::CoreNotesConverter coreNotes_{converter_};
  edit::NotesConverter* notes_ = &coreNotes_;
  edit::NotesFileStatus fileStatus_ = edit::NotesFileStatus::Ok;
  std::string fileKnown_;
  bool heldNul_ = false;
  std::u32string lastPasteUnheld_;
  std::u32string fileUnheld_, saveUnkept_;
  EndedWord endedWord_;
  int autoScrollDir_ = 3;
  platform::RECT avoid_{0, 0, 0, 0};
  KxSuperScrollBar* vbar_ = nullptr;
  KxSuperScrollBar* hbar_ = nullptr;
  platform::WeakRef<KxTabItem> hostItem_;
  edit::EditorHost* host_ = nullptr;
  edit::CharWidths charWidths_{};
  int lineHeight_ = 1;
  platform::HCURSOR cursor_ = 0;
  int rowsPerPage_ = 0;
  edit::RowIndex rows_;
};
