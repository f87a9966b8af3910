#pragma once
// The text view's paragraph layout: turns the marked-up paragraphs of a
// source into line and paragraph records in a data manager, one paragraph
// at a time, only as many as fill the text area. It needs no window: the
// text view (and anything else that wants layout results, such as tests and
// benchmarks) owns one and calls it.
//
// Lines run in stored order along the paragraph's direction: English (2)
// left to right, Persian and Arabic right to left, with every x counted from
// the line's start edge. There is no reordering: Latin runs inside
// right-to-left text are stored reversed. Characters are measured with the
// font manager's metrics of the state's current font.
//
// The engine works on a working copy of the base state per paragraph, so no
// formatting carries over from one paragraph to the next; the text-area size
// is the base state's size.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "foundation/kxformatcode.h"
#include "foundation/kxfsm.h"
#include "platform/geometry.h"
#include "view/couplets.h"
#include "view/kxcurstate.h"
#include "view/kxglyphentry.h"
#include "view/kxlineinfo.h"
#include "view/kxparaginfo.h"
#include "view/kxstack.h"
#include "view/kxvpos.h"
#include "foundation/language.h"

class KxImage;
class KxParagraph;
class KxVDataManager;
class KxVInfo;
class KxVState;

namespace view {

class LayoutEngine {
 public:
  // The scratch table of the line being built; a line holds one entry less
  // (its sentinel takes the last) and ends early rather than overrun it.
  static constexpr int kGlyphCapacity = 300;

  // Where a format code stands: before a paragraph's first character or
  // inline code (paragraph mode) or inside its text (line mode).
  enum class CodeMode { kParagraph = 1, kLine = 2 };
  enum Direction { kForward = 0, kBackward = 1 };
  // Told the font that became active, for a painter that selects it into
  // its drawing target.
  using FontSelect = std::function<void(const KxFontRecord&)>;

  LayoutEngine(KxVState& base, KxVInfo& info, KxVDataManager& data);
  LayoutEngine(const LayoutEngine&) = delete;
  LayoutEngine& operator=(const LayoutEngine&) = delete;
  virtual ~LayoutEngine();

  void SetSource(KxParagraph* source) { source_ = source; }
  KxParagraph* GetSource() const { return source_; }
  int GetParagCount() const;
  // Mark images: a mark with an image takes half its width in the line.
  void SetMarkImages(KxImage* mark, KxImage* bookmark, KxImage* annot);

  // The alignment an alignment block (codes 150, 240, 580, 590) sets: 1
  // left, 2 centre, 0 right, 3 full.
  static int BlockAlignment(int code) { return code == 150 ? 1 : code == 240 ? 2 : code == 580 ? 0 : 3; }
  // How far character c moves the pen in `font` (0 without its widths).
  static int Advance(const KxFontRecord& font, int c);
  // Applies a general or paragraph code to a state.
  void ApplyFormatCode(KxVState& state, const KxFormatCode& code, CodeMode mode, const FontSelect& select = {});

  // Lays out paragraph n completely; its old records are replaced.
  void MeasureParagraph(std::int32_t parag);
  void LayoutParagraphLines(KxVState& state, std::int32_t parag);
  // Builds one line; true when the paragraph ended. notForced is false when
  // a line break code ended the line.
  bool LayoutLine(KxVState& state, bool& notForced);
  // Places one character; true when the line is done.
  bool PlaceGlyph(KxVState& state, int c);
  // Moves entries first .. last + 1 for alignment mode 0 right, 1 left,
  // 2 centre, 3 full (modes 0 and 1 swap for English).
  void AlignLine(int mode, int first, int last, int slack, foundation::Language language);
  int GetLineStartX(const KxVState& state) const;
  // Measures the hemistichs of the poem that starts at the reader.
  void MeasurePoem(KxVState& state);

  // Lays out from line `line` of paragraph `parag` (-1: its last line)
  // forward or backward until the text area is full.
  void FillWindow(int direction, std::int32_t parag, std::int32_t line);
  // The visible lines from a laid-out line; true when they fill the area.
  bool FillWindowFrom(int direction, std::int32_t parag, std::int32_t line);
  void ResetLineGlyphs();
  // The first figure that `rect` touches, and its place among the line's
  // figures when `index` is given.
  bool HitExclusionRect(const platform::RECT& rect, platform::RECT& out, std::size_t* index = nullptr) const;
  // The lowest edge of the paragraph's figures so far; 0 without one.
  int FiguresBottom() const;

  // Indexes into the data manager's lines; -2 before the first fill.
  int GetFirstVisLine() const { return firstVisLine_; }
  int GetLastVisLine() const { return lastVisLine_; }
  void SetVisibleLines(int first, int last) {
    firstVisLine_ = first;
    lastVisLine_ = last;
  }
  bool IsWindowFull() const { return windowFull_; }
  void ClearWindowFull() { windowFull_ = false; }

  // The group stack and the current group record, shared with painting.
  KxStack<KxCurState>& GroupStack() { return groupStack_; }
  KxCurState& GroupRecord() { return groupRecord_; }
  const std::vector<platform::RECT>& ExclusionRects() const { return exclusionRects_; }

 private:
  struct Poem {
    bool active = false;
    int style = 1;
    int widest = 0;
    Couplets couplets;
    int secondStart = 0;
    std::vector<int> widths;
  };
  struct PendingAnchor {
    KxVPos pos;
    std::int32_t id;
    std::size_t textPos;
  };

  // The reader over the paragraph's text, able to go back to a break.
  std::size_t Pos() const { return readerBase_ + reader_.GetTextPos(); }
  void Seek(std::size_t pos);
  void Read(KxFormatCode& code) { reader_.ReadCode(code); }

  void PlaceItem(KxVState& state, const KxFormatCode& code, std::size_t itemPos);
  void CloseLine(KxVState& state);
  void EndAtCapacity(KxVState& state, std::size_t itemPos);
  bool RoomFor(int entries) const { return entry_ + entries < kGlyphCapacity; }
  void HangBlanks();
  void CloseGroup(KxVState& state);
  // Codes 220, 230 and 310 change fonts and open a group (230 and 310 only
  // when the tables hold their entry); false for other codes.
  bool OpenFontGroup(KxVState& state, const KxFormatCode& code);
  // Undoes such a group by the code that opened it; false for other groups.
  bool CloseFontGroup(KxVState& state, const KxCurState& record);
  void PlaceRun(KxVState& state, int c, int count);
  // Takes the word that character c ends up in back to its start when c
  // runs into a figure read before the word; true when it did.
  bool StartWordPast(KxVState& state, int c, const platform::RECT& figure, std::size_t figureIndex);
  void AddFigure(KxImage* image, int x, int y, const KxVState& state);
  void StartPoem(KxVState& state);
  void EndHemistich(KxVState& state, std::size_t itemPos);
  // Glyph x values are 16-bit.
  static std::int16_t ToX(int x);
  int Advance(const KxVState& state, int c) const;
  // The room before character c when a word glued to what came before
  // should stand apart (0 otherwise); the pending room is used up either way.
  int TakeWordGap(const KxVState& state, int c);
  int LineHeight(const KxVState& state) const;
  KxGlyphEntry& Glyph(int k) { return glyphs_[static_cast<std::size_t>(k)]; }

  KxVState& base_;
  KxVInfo& info_;
  KxVDataManager& data_;
  KxParagraph* source_ = nullptr;
  KxImage* markImage_ = nullptr;
  KxImage* bookmarkImage_ = nullptr;
  KxImage* annotImage_ = nullptr;

  std::string text_;
  KxFSM reader_;
  std::size_t readerBase_ = 0;

  std::array<KxGlyphEntry, kGlyphCapacity> glyphs_{};
  KxLineInfo curLine_;
  KxParagInfo curParag_;
  KxStack<KxCurState> groupStack_;
  KxCurState groupRecord_;
  std::vector<platform::RECT> exclusionRects_;
  std::vector<PendingAnchor> pendingAnchors_;
  Poem poem_;

  // The line being built.
  int lineWidth_ = 0;
  std::int32_t lineStartChar_ = 0;
  int entry_ = 0;
  int count_ = 0;
  int x_ = 0;
  int runAscent_ = 0;
  int runDescent_ = 0;
  std::ptrdiff_t breakPos_ = -1;
  std::size_t rectsAtBreak_ = 0;
  bool paragraphEnded_ = false;
  // Room for the next character, when it starts a word: a blank of the
  // link's font after a link (a footnote or commentary sign) closes, or of
  // the text's font when a font group opens right after a punctuation mark
  // (a quotation after a colon). The text gives neither a blank.
  int wordGap_ = 0;
  // The last character placed or measured (0 after a blank or at a line's
  // start).
  int lastChar_ = 0;
  // The item being placed, and the line's first character: where the reader
  // was, its entry and x, and how many figures were read before it. A first
  // word that a figure read before it pushes past the line's end goes back
  // there and starts the next line, below that figure (`clearBelow_`, from
  // the paragraph's top; 0 when the next line follows as usual).
  std::size_t itemPos_ = 0;
  std::size_t firstCharPos_ = 0;
  int firstEntry_ = -1;
  int firstX_ = 0;
  std::size_t rectsAtFirst_ = 0;
  int pushedBottom_ = 0;
  int clearBelow_ = 0;
  // Where the word after the line's last blank starts, and whether the next
  // character is pushed past `pushedFigure_` (the word ran into it and is
  // read again from its start).
  int wordX_ = 0;
  bool inRun_ = false;
  bool pushPast_ = false;
  platform::RECT pushedFigure_{};
  std::size_t pushedIndex_ = 0;
  bool lineDone_ = false;
  bool justifyLine_ = true;
  bool notForced_ = true;
  // The entry of the line's last jump (code 210), -1 before one: what
  // stands before a jump is in its column and takes no alignment.
  int lastJump_ = -1;

  int firstVisLine_ = -2;
  int lastVisLine_ = -2;
  bool windowFull_ = false;
};

}  // namespace view
