#pragma once
// The single-line text engine of the edit box and the edit tree: a window
// that keeps its own text, selection, caret, scroll position and one-step
// undo, and draws the text in the program's fonts.
//
// The text is kept in the order its glyphs stand on the screen, left to
// right: right-to-left text is stored reversed (the glyph typed first at
// the right end), so drawing needs no reordering, measuring is a plain sum
// of advances and the caret is a byte offset. Owners get the reading order
// back with GetText(true). Letters are shaped as they are typed (KxFarsi
// rewrites the neighbours into their joining forms), so the text always
// holds final glyphs: storage glyphs in a Persian edit (language 0),
// screen glyphs in an Arabic one (language 1).
//
// A Persian or Arabic face has no glyphs for Latin letters (in the screen
// layout their bytes are Arabic letters), so each Latin run of such an
// edit, by the glyph encoding's run rule, is measured and drawn in the
// English edit face of the nearest size that fits; the caret, the
// selection and clicks follow from the same measuring. In the storage
// layout of the editor faces an ASCII letter is a Latin letter; in the
// screen layout only who put it there knows: letters typed with Caps Lock
// and those the owner marks (MarkLatin) are.
//
// Scrolling is an anchor: the caret's index and the x where it stands.
// Every other boundary is measured from it, over the characters between,
// when asked; nothing is laid out in advance.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"
#include "platform/window.h"
#include "toolkit/informlist.h"
#include "foundation/language.h"

// From the engine to its owners: wParam the event, lParam the engine.
constexpr platform::UINT WM_SUPEREDIT_NOTIFY = platform::WM_USER + 7;

class KxSuperEdit : public platform::Window {
 public:
  static constexpr const char* kClassName = "KxSuperEdit";
  static constexpr int kDefaultBuffer = 200;
  // The style bit that keeps the selection shown without the focus.
  static constexpr platform::DWORD kNoHideSelection = 0x100;
  static constexpr std::uint32_t kNoLimit = 0xFFFFFFFFu;

  // WM_SUPEREDIT_NOTIFY events.
  enum Event : int {
    kChanged = 1,
    kLeftDown = 2,
    kLeftUp = 4,
    kRightDown = 8,
    kRightUp = 16,
    kFocus = 32,
    kFocusLost = 64,
  };
  // Input modes: how text is stored and typed.
  enum InputMode : int {
    kLeftToRight = 0,  // reading order, caret right of what is typed
    kRightToLeft = 1,  // reversed, letters typed leftwards, digits rightwards
    kTypedLtr = 2,     // reversed, every glyph typed rightwards
    kNumber = 3,       // reading order, digits only
  };

  // `font` may be null (a pooled engine gets its font later); its language
  // group is `fontLanguage` (English, or the Persian and Arabic one). A buffer
  // size below 1 means 200; the text holds at most size - 1 bytes.
  KxSuperEdit(const KxFontRecord* font, foundation::Language fontLanguage, int bufferSize,
              foundation::Language language, int inputMode, bool readOnly, bool hideSelection);
  ~KxSuperEdit() override;

  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);

  // Configuration.
  void SetFont(const KxFontRecord& font, foundation::Language fontLanguage, bool redraw);
  void SetColors(KxColor background, KxColor text);
  void SetLanguage(foundation::Language language) { language_ = language; }
  void SetDirection(int inputMode);
  void SetHideSelection(bool hide);
  void SetPasswordChar(char mask) { mask_ = mask; }
  void SetLimitText(int bufferSize);
  void SetReadOnly(bool readOnly) { readOnly_ = readOnly; }
  void AddInform(platform::Window* window, std::uint16_t mask);
  void SetAnchorRight(bool right);
  void SetCaretAtStart(bool atStart) { caretAtStart_ = atStart; }
  // The keys type what they are, as in an English edit: letters, digits,
  // blanks and signs as the Latin ones (a letter as Caps Lock's is typed),
  // laid into right-to-left text by the run rule. For a Persian name shown
  // in the English interface, whose keyboard types Latin.
  void SetLatinKeys(bool latin) { latinKeys_ = latin; }
  bool LatinKeys() const { return latinKeys_; }
  // Whether a key that types a mark (a vowel sign, a tanwin, the shadda,
  // the sukun, the superscript alef, a hamza or the madda above) types
  // it; when not, the key types nothing and the letter before the caret
  // stays as it stood, as a paste into an Arabic edit keeps no mark.
  void SetTakesMarks(bool takes) { takesMarks_ = takes; }

  // Text and selection.
  void SetText(std::string_view text, bool notify);
  void ResetText(std::string_view text);
  // The text as stored, or in reading order (right-to-left modes reversed).
  std::string GetText(bool readingOrder) const;
  int CopyText(char* buffer, int maximum) const;
  int GetTextLength() const { return static_cast<int>(text_.size()); }
  void GetSel(int& start, int& end) const {
    start = selStart_;
    end = selEnd_;
  }
  // Negative or too large bounds are clamped (see the source); the caret
  // goes to the selection's start or end by the caret-at-start rule,
  // turned round by `caretFlag`.
  void SetSelRange(int start, int end, bool caretFlag);
  // Start and end packed as two unsigned 16-bit halves (0, 0xFFFF: all).
  void SetSel(std::uint32_t packed, bool caretFlag);
  void ReplaceSelText(std::string_view text);
  // With `caretBefore` the caret then stands at the start of what was
  // inserted, as right-to-left text needs.
  void ReplaceSel(std::string_view text, bool caretBefore);
  // Which bytes of the text as it stands are Latin letters, one flag per
  // byte (missing flags are false); for edits drawn in a screen-layout face,
  // whose bytes cannot tell. The stored bytes stay as they are.
  void MarkLatin(const std::vector<bool>& letters);
  // Which bytes are Latin letters, one flag per byte of GetText's answer.
  std::vector<bool> LatinLetters(bool readingOrder) const;
  // The stored text from index `from` to `to` in reading order as storage
  // glyphs: its Latin runs as they were written, an Arabic edit's screen
  // glyphs converted but for its Latin letters. What a copy converts.
  std::string StorageText(std::size_t from, std::size_t to) const;
  bool ClearSelection();
  void Undo();
  void Copy();
  void Paste();

  // Measuring, in client pixels.
  int PosFromChar(int index) const;
  int CharFromPos(int x) const;
  void SetCaretIndex(int index);

  // State, for owners and tests.
  foundation::Language GetLanguage() const { return language_; }
  int GetDirection() const { return inputMode_; }
  bool IsReadOnly() const { return readOnly_; }
  bool IsAnchorRight() const { return anchorRight_; }
  int CaretIndex() const { return caretIndex_; }
  int CaretX() const { return caretX_; }
  int BufferSize() const { return bufferSize_; }
  std::uint32_t Limit() const { return limit_; }
  char PasswordChar() const { return mask_; }
  const std::string& StoredText() const { return text_; }
  const std::string& UndoText() const { return undoText_; }
  int UndoStart() const { return undoStart_; }
  int UndoEnd() const { return undoEnd_; }
  const KxFontRecord& Font() const { return font_; }
  // The English face of the Latin runs (no font in English edits).
  const KxFontRecord& LatinFont() const { return latinFont_; }
  // Whether the byte at `index` is drawn in the Latin face.
  bool IsDrawnLatin(int index) const;
  // Whether the byte at `index` is a mark drawn over its letter in the
  // mark face, the edit's face having no mark there.
  bool IsDrawnMark(int index) const;
  foundation::Language FontLanguage() const { return fontLanguage_; }

  // What an item lends the engine of its box on attach, at once.
  struct Settings {
    KxColor background, text;
    foundation::Language language = foundation::Language::Persian;
    int inputMode = kRightToLeft;
    int bufferSize = kDefaultBuffer;
    const KxFontRecord* font = nullptr;
    foundation::Language fontLanguage = foundation::Language::Persian;
    bool hideSelection = true;
    char mask = 0;
    bool takesMarks = true;
  };
  void Configure(const Settings& settings);
  // The whole text selected, then the caret at index 0: as a box shows a
  // text it was lent.
  void ShowFromStart();

  // Types a sign that is no key of the keyboard (the edit tree's path
  // separator): the neighbours part as before a blank.
  void TypeSign(std::uint8_t glyph);

  // The message handlers of typing (kxsupereditinput.cpp).
  void OnChar(int key);
  void OnKeyDown(int key);
  void OnKeyUp();
  void OnSysKeyDown(int key);

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;

 private:
  bool RightToLeft() const { return inputMode_ == kRightToLeft || inputMode_ == kTypedLtr; }
  // The characters of [from, to) as they are measured and drawn.
  std::string Shown(int from, int to) const;
  int Extent(int from, int to) const;
  // The font and language byte `index` is drawn with.
  const KxFontRecord& FontAt(int index) const;
  foundation::Language FontLanguageAt(int index) const;
  // Which face draws byte `index`: the edit's, the Latin or the mark face.
  enum class Face { Own, Latin, Mark };
  Face FaceAt(int index) const;
  // The end of the piece of one face that starts at `from`, no further
  // than `to`.
  int PieceEnd(int from, int to) const;
  void DrawMarks(platform::DC* dc, int from, int to, int left) const;
  void LoadLatinFont();
  void FindLatinRuns();
  // Which bytes are Latin letters: by their glyphs in an editor face, else
  // by the marks kept.
  std::vector<bool> Letters() const;
  int AverageCharWidth() const;
  // The width the text lays out in: the window's, less a column at its
  // right end for the caret, which would hide the last letter of a text
  // that ends there (the Latin name of a right-to-left edit).
  int ClientWidth() const;
  // The height of the line the edit shows: its face's, or the window's
  // where that is lower.
  int LineHeight() const;
  void Inform(int event);
  void Recreate();
  void Redraw(bool erase);
  void Paint(platform::DC* dc);
  // A box without the focus whose text is wider than it shows the text
  // from its reading start, as far as leaves room for the continuation
  // mark, the mark standing where the text goes on: a list's row put in a
  // narrow box read as another name with its start scrolled away. With the
  // focus the box scrolls to its caret again.
  struct CutShown {
    int from = 0, to = 0;  // the stored range shown
    std::string mark;
    int markWidth = 0;
  };
  std::optional<CutShown> Cut() const;
  void PaintCut(platform::DC* dc, const CutShown& cut);
  // The anchor at the text's reading start, so that a click on the cut
  // text lands on the glyph it shows.
  void AnchorAtReadingStart();
  void DrawRun(platform::DC* dc, int from, int to, int x, bool rightAligned);
  void PlaceCaret();

  // Input (kxsupereditinput.cpp).
  void DefaultChar(int key);
  void DefaultKeyDown(int key);
  // `sign`, when given, goes in instead of what the key would type;
  // `rightwards` keeps the caret right of it in right-to-left text.
  void Shape(int key, int sign = 0, bool rightwards = false);
  void JoinStorage(int s, int& before, int& typed, int& after);
  void EndScreenWordBeforeCaret();
  // Whether the run rule reads the text as storage glyphs.
  bool RuleReadsStorage() const;
  // The character the Latin run rule reads for a glyph of the text.
  char32_t RuleCharacter(std::uint8_t glyph) const;
  bool IsNumberSeparator(std::uint8_t glyph) const;
  bool IsDigitGlyph(int index) const;
  bool IsRunSign(int index) const;
  bool FollowsLatinLetter(int at) const;
  bool EndsLatinLetter(int at) const;
  int RightwardRunStart(int end) const;
  void FollowRightwardRun();
  bool TypesRunCore(int key, int sign, bool rightwards) const;
  using StretchEdit =
      std::function<std::optional<std::size_t>(std::string& stretch, std::vector<bool>& flags, std::size_t caret)>;
  bool EditRunStretch(int caret, const StretchEdit& edit, int typed = -1);
  void PlaceInReadingOrder(int at);
  bool EraseFromRun();
  void InsertAt(int at, std::uint8_t glyph);
  void ReplaceAt(int at, std::uint8_t glyph);
  void DeleteBeforeCaret();
  void CopyConverted(bool cut);
  void PasteConverted();
  void OnButtonDown(platform::POINT p);
  void OnMouseMove(platform::POINT p, platform::WPARAM keys);
  void OnDoubleClick();
  void OnSetFocus();
  void OnKillFocus();

  bool hideSelection_;
  bool keyDown_ = false;
  bool readOnly_;
  bool focusLost_ = true;
  bool anchorRight_ = false;
  bool caretAtStart_ = false;
  bool latinKeys_ = false;
  bool takesMarks_ = true;
  toolkit::InformList listeners_;
  foundation::Language language_;
  KxColor background_ = foundation::kWhite;
  KxColor textColor_ = foundation::kBlack;
  int inputMode_;
  KxFontRecord font_;
  foundation::Language fontLanguage_;
  KxFontRecord latinFont_;
  // A book face for the marks of screen text the edit's face draws as
  // glyphs of their own (the name edits' hint face has none; the one-line
  // faces give 209-215 to the query operators).
  KxFontRecord markFont_;
  // The face draws the storage layout, where ASCII letters are Latin.
  bool storageFace_ = false;
  // Per byte of the text: a Latin letter by typing or by the owner; and
  // inside a Latin run (recomputed with every change of the text).
  std::vector<bool> latinLetters_;
  std::vector<bool> latinRun_;
  // The text as drawn: in Latin runs each byte as the ASCII character it
  // stands for.
  std::string shown_;
  // Which bytes going in are Latin letters (a letter typed with Caps Lock,
  // pasted text); none when empty.
  std::vector<bool> insertingLatin_;
  std::string undoText_;
  // The Latin letter flags of undoText_, which Undo puts back with it.
  std::vector<bool> undoLatin_;
  // The undo step holds a stretch laid out again around typing: more
  // typing inside it joins the step.
  bool undoStretch_ = false;
  std::string text_;
  platform::DWORD style_ = 0;
  int id_ = 0;
  int caretX_ = 0;
  int caretIndex_ = 0;
  int undoStart_ = 0;
  int undoEnd_ = 0;
  int selEnd_ = 0;
  int selStart_ = 0;
  int bufferSize_;
  std::string lastNotified_;
  char mask_ = 0;
  std::uint32_t limit_ = kNoLimit;
};
