#include "view/layoutengine.h"

#include <algorithm>
#include <string>
#include <utility>

#include "foundation/glyphtable.h"
#include "foundation/kxfontmanager.h"
#include "foundation/kximage.h"
#include "foundation/kxparagraph.h"
#include "view/kxvdatamanager.h"
#include "view/kxvinfo.h"
#include "view/kxvstate.h"
#include "view/wordstart.h"

namespace view {

namespace {

constexpr int kBlank = 32;
// A character box reaches this far past its advance when it is tested
// against the figures, and text resumes this far past a figure.
constexpr int kFigureGap = 3;

// The marks that end a sentence or a part of one; text always goes on after
// them past a blank.
bool EndsASentencePart(int c, foundation::Language language) {
  if (c <= 0 || c == kBlank || c > 255) return false;
  char32_t cp = static_cast<char32_t>(c);
  if (language != foundation::Language::English) {
    const glyph::GlyphRow* row = glyph::ScreenRow(static_cast<std::uint8_t>(c));
    if (!row || row->kind != glyph::GlyphKind::Punct) return false;
    cp = row->cp;
  }
  switch (cp) {
    case U'.':
    case U',':
    case U':':
    case U';':
    case U'!':
    case U'?':
    case U'\u060C':  // Arabic comma
    case U'\u061B':  // Arabic semicolon
    case U'\u061F':  // Arabic question mark
      return true;
    default:
      return false;
  }
}

}  // namespace

std::int16_t LayoutEngine::ToX(int x) { return static_cast<std::int16_t>(std::clamp(x, -32768, 32767)); }

LayoutEngine::LayoutEngine(KxVState& base, KxVInfo& info, KxVDataManager& data)
    : base_(base), info_(info), data_(data) {}

LayoutEngine::~LayoutEngine() = default;

int LayoutEngine::GetParagCount() const { return source_ ? source_->GetParagCount() : 0; }

void LayoutEngine::SetMarkImages(KxImage* mark, KxImage* bookmark, KxImage* annot) {
  markImage_ = mark;
  bookmarkImage_ = bookmark;
  annotImage_ = annot;
}

void LayoutEngine::Seek(std::size_t pos) {
  pos = std::min(pos, text_.size());
  readerBase_ = pos;
  reader_.SetText(std::string_view(text_).substr(pos));
}

int LayoutEngine::Advance(const KxFontRecord& font, int c) {
  if (!font.widths || c < 0 || c > 255) return 0;
  return font.widths[c] - font.firstCorrection - font.secondCorrection;
}

int LayoutEngine::Advance(const KxVState& state, int c) const { return Advance(state.GetCurFontRecord(), c); }

int LayoutEngine::TakeWordGap(const KxVState& state, int c) {
  const int gap = std::exchange(wordGap_, 0);
  return gap > 0 && StartsAWord(c, state.GetLanguage()) ? gap : 0;
}

int LayoutEngine::LineHeight(const KxVState& state) const {
  if (state.GetStaticSpaceMode()) return state.GetStaticLineSpace();
  return curLine_.ascent + curLine_.descent + state.GetDynamicLineSpace();
}

void LayoutEngine::MeasureParagraph(std::int32_t parag) {
  if (!source_ || parag < 0 || parag >= source_->GetParagCount()) return;
  data_.RemoveParag(parag);
  KxVState state(&info_, base_);
  curParag_.Reset();
  curParag_.parag = parag;
  text_.assign(source_->GetParagText(parag));
  Seek(0);
  // The paragraph's own settings stand before its first character or inline code.
  for (;;) {
    KxFormatCode code;
    Read(code);
    if (code.codeClass == foundation::kClassCharacter) {
      reader_.UnreadCode();
      break;
    }
    ApplyFormatCode(state, code, CodeMode::kParagraph);
  }
  LayoutParagraphLines(state, parag);
  curParag_.leftMargin = state.GetLeftMargin();
  curParag_.rightMargin = state.GetRightMargin();
  curParag_.language = state.GetParagLanguage();
  data_.InsertParagInfo(curParag_);
}

void LayoutEngine::LayoutParagraphLines(KxVState& state, std::int32_t parag) {
  state.ActivateFont();
  lineWidth_ = state.GetSize().cx - state.GetRightMargin() - state.GetLeftMargin();
  poem_.active = false;
  int top = 0;
  std::int32_t lineNo = 0;
  for (;;) {
    curLine_ = KxLineInfo(parag, lineNo);
    curLine_.top = top;
    bool notForced = true;
    const bool ended = LayoutLine(state, notForced);
    // A line that left its first word for below a figure holds the room
    // beside the figure, even with nothing on it; so does the paragraph's
    // last line for a figure that reaches below it, or the next paragraph
    // would be written over the picture.
    const int below = std::max(clearBelow_, ended ? FiguresBottom() : 0);
    const bool besideOnly = below > curLine_.top;
    if (curLine_.count > 0 || !notForced || besideOnly || (ended && lineNo == 0)) {
      curLine_.height = std::max(LineHeight(state), besideOnly ? below - curLine_.top : 0);
      top += curLine_.height;
      data_.InsertLineInfo(std::move(curLine_));
      ++lineNo;
      if (!ended) state.RestoreState(groupStack_);
    }
    if (ended) break;
  }
  groupStack_.RemoveAll();
  exclusionRects_.clear();
}

void LayoutEngine::ResetLineGlyphs() {
  glyphs_.fill(KxGlyphEntry{});
  lineStartChar_ = 0;
  const int first = data_.FindParagLine(curLine_.parag, true);
  if (first < 0) return;
  for (int k = first; k < data_.GetLineCount(); ++k) {
    const KxLineInfo& line = data_.GetLineInfo(k);
    if (line.parag != curLine_.parag) break;
    if (line.lineNo < curLine_.lineNo) lineStartChar_ += line.count;
  }
}

bool LayoutEngine::LayoutLine(KxVState& state, bool& notForced) {
  paragraphEnded_ = false;
  wordGap_ = 0;
  lastChar_ = 0;
  firstEntry_ = -1;
  pushedBottom_ = 0;
  clearBelow_ = 0;
  pushPast_ = false;
  lineDone_ = false;
  notForced_ = true;
  justifyLine_ = true;
  lastJump_ = -1;
  entry_ = 0;
  count_ = 0;
  runAscent_ = runDescent_ = 0;
  breakPos_ = -1;
  rectsAtBreak_ = exclusionRects_.size();
  pendingAnchors_.clear();
  x_ = GetLineStartX(state);
  ResetLineGlyphs();
  while (!lineDone_) {
    const std::size_t itemPos = Pos();
    KxFormatCode code;
    Read(code);
    groupRecord_.openingCode = code.code;
    if (Glyph(entry_).textOffset < 0) Glyph(entry_).textOffset = static_cast<std::int32_t>(itemPos);
    const KxFontRecord& font = state.GetCurFontRecord();
    runAscent_ = std::max(runAscent_, font.ascent);
    runDescent_ = std::max(runDescent_, font.height - font.ascent);
    switch (code.codeClass) {
      case foundation::kClassGeneral:
        ApplyFormatCode(state, code, CodeMode::kLine);
        break;
      case foundation::kClassParagraph:
        break;  // a paragraph's settings apply only before its text
      default:
        itemPos_ = itemPos;
        PlaceItem(state, code, itemPos);
        break;
    }
  }
  curLine_.textEnd = static_cast<std::int32_t>(Pos());
  if (curLine_.ascent == 0) {
    curLine_.ascent = runAscent_;
    curLine_.descent = runDescent_;
  }
  curLine_.count = count_;
  if (justifyLine_)
    AlignLine(state.GetAlignment(), lastJump_ < count_ ? lastJump_ + 1 : 0, count_ - 1, lineWidth_ - Glyph(count_).x,
              state.GetParagLanguage());
  curLine_.glyphs.assign(glyphs_.begin(), glyphs_.begin() + count_ + 1);
  // Anchors read past the break belong to the next line, which reads them again.
  for (const PendingAnchor& a : pendingAnchors_)
    if (a.textPos < static_cast<std::size_t>(curLine_.textEnd)) data_.AddAnchor(a.pos, a.id);
  notForced = notForced_;
  return paragraphEnded_;
}

// Everything read so far is on the line, so its height comes from all of it.
void LayoutEngine::CloseLine(KxVState& state) {
  Glyph(entry_).x = ToX(x_);
  count_ = entry_;
  lineDone_ = true;
  state.SaveState(groupStack_);
  curLine_.ascent = curLine_.descent = 0;
}

// The scratch table is full: the line ends here and the item that did not
// fit starts the next one.
void LayoutEngine::EndAtCapacity(KxVState& state, std::size_t itemPos) {
  CloseLine(state);
  Seek(itemPos);
}

void LayoutEngine::PlaceRun(KxVState& state, int c, int count) {
  inRun_ = true;
  for (int k = 0; k < count && !lineDone_; ++k) {
    // A run longer than a line can hold is cut where the line ends.
    if (!RoomFor(2)) {
      CloseLine(state);
      break;
    }
    lineDone_ = PlaceGlyph(state, c);
  }
  inRun_ = false;
}

void LayoutEngine::PlaceItem(KxVState& state, const KxFormatCode& code, std::size_t itemPos) {
  auto openGroup = [&] { groupStack_.Push(groupRecord_); };
  switch (code.code) {
    case 0:
      if (!RoomFor(2)) {
        EndAtCapacity(state, itemPos);
        break;
      }
      lineDone_ = PlaceGlyph(state, code.p1);
      break;
    case 150:
    case 240:
    case 580:
    case 590:
      groupRecord_.savedAlignment = state.GetAlignment();
      openGroup();
      state.SetAlignment(BlockAlignment(code.code));
      if (entry_ > 0) {
        justifyLine_ = false;
        CloseLine(state);
      }
      break;
    case 160:
      CloseGroup(state);
      break;
    case 170:
      CloseLine(state);
      if (code.p1 == 0) justifyLine_ = false;
      notForced_ = false;
      break;
    case 190:
      PlaceRun(state, code.p1, code.p2);
      break;
    case 200: {
      const int to = state.GetFlag1() ? code.p2 - x_ : code.p2;
      const int advance = Advance(state, code.p1);
      // A fill character without width would fill for ever.
      if (to > 0 && advance > 0) PlaceRun(state, code.p1, to / advance);
      break;
    }
    case 210: {
      const int to = state.GetFlag1() ? code.p1 : code.p1 + x_;
      if (to < 0 || to > lineWidth_) break;
      if (!RoomFor(1)) {
        EndAtCapacity(state, itemPos);
        break;
      }
      lastJump_ = entry_;
      Glyph(entry_++).x = ToX(x_);
      x_ = to;
      break;
    }
    case 220:
    case 230:
    case 310:
      OpenFontGroup(state, code);
      break;
    case 250:
    case 260:
    case 270:
    case 280:
    case 290:
      Glyph(entry_).x = ToX(x_);
      openGroup();
      break;
    case 300:
      openGroup();
      break;
    case 450:
      AddFigure(info_.GetBitmap(code.p3), code.p1, code.p2, state);
      break;
    case 460:
      AddFigure(info_.GetIcon(code.p4, false), code.p1, code.p2, state);
      break;
    case 550:
      StartPoem(state);
      break;
    case 560:
      EndHemistich(state, itemPos);
      break;
    case 600: {
      // Two 16-bit halves of one 32-bit id, the high half second.
      const auto id = static_cast<std::int32_t>(static_cast<std::uint32_t>(code.p2) << 16 |
                                                static_cast<std::uint32_t>(code.p1 & 0xFFFF));
      pendingAnchors_.push_back(
          {KxVPos(curLine_.parag, curLine_.lineNo, entry_, lineStartChar_ + entry_), id, itemPos});
      break;
    }
    case 610:
      if (poem_.couplets.AtVerseEnd() == Couplets::Part::OwnLine) {
        CloseLine(state);
        AlignLine(2, 0, count_ - 1, lineWidth_ - x_ - Glyph(0).x, foundation::Language::Persian);
        justifyLine_ = false;
      } else if (poem_.active) {
        EndHemistich(state, itemPos);
      }
      break;
    default:
      break;  // drawings and the rest are the painter's
  }
}

bool LayoutEngine::OpenFontGroup(KxVState& state, const KxFormatCode& code) {
  bool opened = true;
  switch (code.code) {
    case 220:  // a link: the second font of the pair
      state.SetAltFont(true);
      break;
    case 230:
      if (EndsASentencePart(lastChar_, state.GetLanguage())) wordGap_ = Advance(state, kBlank);
      opened = state.ApplyFontColor(code.p1, groupRecord_);
      break;
    case 310:
      opened = state.ApplyFontGroup(code.p1, groupRecord_);
      break;
    default:
      return false;
  }
  if (opened) {
    state.ActivateFont();
    groupStack_.Push(groupRecord_);
  }
  return true;
}

bool LayoutEngine::CloseFontGroup(KxVState& state, const KxCurState& record) {
  switch (record.openingCode) {
    case 220:
      wordGap_ = Advance(state, kBlank);
      state.SetAltFont(false);
      break;
    case 230:
      state.RestoreFrom(record);
      break;
    case 310:
      state.RestoreFonts(record);
      break;
    default:
      return false;
  }
  state.ActivateFont();
  return true;
}

void LayoutEngine::CloseGroup(KxVState& state) {
  if (groupStack_.IsEmpty()) return;  // a surplus closing code
  groupRecord_ = groupStack_.Pop();
  if (CloseFontGroup(state, groupRecord_)) return;
  switch (groupRecord_.openingCode) {
    case 550:
      poem_.active = false;
      x_ = 0;
      break;
    case 150:
    case 240:
    case 580:
    case 590:
      CloseLine(state);
      AlignLine(state.GetAlignment(), 0, count_ - 1, lineWidth_ - Glyph(count_).x, state.GetParagLanguage());
      state.SetAlignment(groupRecord_.savedAlignment);
      justifyLine_ = false;
      break;
    default:
      break;
  }
}

// A figure that the tables lack has nothing to measure: it is skipped.
void LayoutEngine::AddFigure(KxImage* image, int x, int y, const KxVState& state) {
  if (!image) return;
  const int left = state.GetFlag1() ? x : x + x_;
  exclusionRects_.push_back(platform::RectXYWH(left, y + curLine_.top, image->GetWidth() / 2, image->GetHeight()));
}

bool LayoutEngine::PlaceGlyph(KxVState& state, int c) {
  Glyph(entry_).x = ToX(x_);
  const KxFontRecord& font = state.GetCurFontRecord();
  KxFontManager* fm = state.GetFontManager();
  const foundation::Language language = state.GetLanguage();
  if (fm && fm->IsNonSpacing(c, font.number, language)) {
    // A mark goes on the character before it; at a line's start on the
    // first entry, which is where painting draws it.
    KxGlyphEntry& base = Glyph(std::max(entry_ - 1, 0));
    (base.diacritic1 == 0 ? base.diacritic1 : base.diacritic2) = static_cast<std::uint8_t>(c);
    return false;
  }
  if (firstEntry_ < 0 && c != 0) {
    firstEntry_ = entry_;
    firstX_ = x_;
    firstCharPos_ = itemPos_;
    rectsAtFirst_ = exclusionRects_.size();
    // Beside a figure the line may yet start again here, on the next line.
    if (rectsAtFirst_ > 0) state.SaveState(groupStack_);
  }
  KxGlyphEntry& entry = Glyph(entry_);
  entry.character = static_cast<std::uint8_t>(c);
  const KxVPos here(curLine_.parag, lineStartChar_ + entry_);
  auto reserve = [&](KxImage* image, int (KxVDataManager::*find)(const KxVPos&) const, std::uint8_t flag) {
    if (!image || (data_.*find)(here) < 0) return;
    x_ += image->GetWidth() / 2;
    entry.x = ToX(x_);
    entry.flags |= flag;
  };
  reserve(markImage_, &KxVDataManager::FindMark, KxGlyphEntry::kMark);
  reserve(bookmarkImage_, &KxVDataManager::FindBookmark, KxGlyphEntry::kBookmark);
  reserve(annotImage_, &KxVDataManager::FindAnnotMark, KxGlyphEntry::kAnnotMark);
  if (const int gap = TakeWordGap(state, c)) {
    // The text writes a link, and a quotation's group, with the blank before
    // it taken away and none after; the gap is room only, so a character's
    // place in the paragraph stays where marks expect it.
    x_ += gap;
    entry.x = ToX(x_);
    entry.flags |= KxGlyphEntry::kWordGap;
  }
  lastChar_ = c == kBlank ? 0 : c;
  if (c == 0) {
    count_ = entry_;
    curLine_.ascent = curLine_.descent = 0;
    if (state.GetAlignment() == 3) justifyLine_ = false;
    paragraphEnded_ = true;
    return true;
  }
  const int advance = Advance(state, c);
  const int start = entry.x;
  x_ += advance;
  const int boxHeight = curLine_.height > 0 ? curLine_.height : runAscent_ + runDescent_;
  platform::RECT figure = pushedFigure_;
  std::size_t figureIndex = pushedIndex_;
  const bool pushed = std::exchange(pushPast_, false);
  if (pushed ||
      HitExclusionRect({start, curLine_.top, x_ + kFigureGap, curLine_.top + boxHeight}, figure, &figureIndex)) {
    if (!pushed && StartWordPast(state, c, figure, figureIndex)) return false;
    // The line's first word, pushed by a figure that stands beside the line.
    if (breakPos_ < 0 && figureIndex < rectsAtFirst_) pushedBottom_ = std::max(pushedBottom_, figure.bottom);
    // The character moves past the figure; the entry it leaves behind spans
    // the gap, and nothing before the figure takes justification space.
    KxGlyphEntry& moved = Glyph(++entry_);
    moved.x = ToX(figure.right + kFigureGap);
    moved.flags = KxGlyphEntry::kGap;
    moved.character = entry.character;
    moved.textOffset = entry.textOffset;
    entry.character = kBlank;
    x_ = moved.x + advance;
    for (int k = 0; k < entry_; ++k) Glyph(k).stretch = -1;
  }
  if (c != kBlank && x_ > lineWidth_ && breakPos_ < 0 && pushedBottom_ > curLine_.top) {
    // The room beside the figure is too narrow for the line's first word:
    // past the line's end it would not be seen. The line ends before the
    // word and reaches below the figure, where the word starts the next
    // line at the full width.
    count_ = firstEntry_;
    Glyph(count_) = KxGlyphEntry{};
    Glyph(count_).x = ToX(firstX_);
    Seek(firstCharPos_);
    exclusionRects_.resize(rectsAtFirst_);
    clearBelow_ = pushedBottom_;
    justifyLine_ = false;
    return true;
  }
  if (c == kBlank) {
    count_ = entry_ + 1;
    state.SaveState(groupStack_);
    curLine_.ascent = runAscent_;
    curLine_.descent = runDescent_;
    curLine_.height = LineHeight(state);
    if (language != foundation::Language::English) {
      // A mark right after a blank has no character to sit on: dropped.
      KxFormatCode next;
      Read(next);
      const bool mark = next.codeClass == foundation::kClassCharacter && next.code == 0 && fm &&
                        fm->IsNonSpacing(next.p1, font.number, language);
      if (!mark) reader_.UnreadCode();
    }
    breakPos_ = static_cast<std::ptrdiff_t>(Pos());
    rectsAtBreak_ = exclusionRects_.size();
    wordX_ = x_;
  }
  if (x_ > lineWidth_ && breakPos_ >= 0) {
    // The blank at the break adds no width; the word that overflowed starts
    // the next line, which reads its figures again.
    Glyph(count_).x = Glyph(count_ - 1).x;
    Seek(static_cast<std::size_t>(breakPos_));
    exclusionRects_.resize(rectsAtBreak_);
    HangBlanks();
    return true;
  }
  // Justification widens English and Latin text at its blanks, the gaps
  // between words; Persian and Arabic letters that may stretch take kashida.
  KxGlyphEntry& placed = Glyph(entry_);
  const bool paragEnglish = state.GetParagLanguage() == foundation::Language::English;
  const bool setEnglish = language == foundation::Language::English;
  if (c == kBlank ? paragEnglish || setEnglish
                  : !paragEnglish && !setEnglish && fm && fm->IsStretchable(c, font.number, language))
    placed.stretch = 0;
  int record = 0;
  if (c == 238 && KxFontManager::GetErabIndex(font.number, language, record) == 2 && fm) {
    // The sign 238 and the attached marks before it share one box: the run
    // is centred in the width of the sign.
    int first = entry_;
    while (first > 0 && KxFontManager::IsAttachedMark(Glyph(first - 1).character)) --first;
    std::string run;
    for (int k = first; k < entry_; ++k) run.push_back(static_cast<char>(Glyph(k).character));
    const int runWidth = run.empty() ? 0 : std::max(0, fm->GetTextWidth(run, font.number, language));
    const int shift = (font.widths[238] - runWidth) / 2;
    for (int k = first + 1; k <= entry_; ++k) Glyph(k).x = ToX(Glyph(k).x + shift);
    x_ = Glyph(first).x + font.widths[238];
  }
  ++entry_;
  return false;
}

// A word that runs into a figure standing beside the line moves past it
// whole: its first characters, before the figure, would stand apart from
// the rest (a Persian or Arabic word's joined letters torn in two). The
// reader goes back to the word's start, and its first character is pushed
// past the figure. Only for a figure read before the word, which stays
// where it is when the word is read again, not inside a run, which is one
// item, and not in a poem, whose hemistich codes count as they are read.
bool LayoutEngine::StartWordPast(KxVState& state, int c, const platform::RECT& figure, std::size_t figureIndex) {
  const bool firstWord = breakPos_ < 0;
  const int from = firstWord ? firstEntry_ : count_;
  const std::size_t rects = firstWord ? rectsAtFirst_ : rectsAtBreak_;
  if (c == kBlank || inRun_ || poem_.active || from < 0 || entry_ <= from || figureIndex >= rects) return false;
  const std::size_t pos = firstWord ? firstCharPos_ : static_cast<std::size_t>(breakPos_);
  Seek(pos);
  state.RestoreState(groupStack_);
  exclusionRects_.resize(rects);
  std::erase_if(pendingAnchors_, [pos](const PendingAnchor& a) { return a.textPos >= pos; });
  for (int k = from; k <= entry_ + 1 && k < kGlyphCapacity; ++k) Glyph(k) = KxGlyphEntry{};
  entry_ = from;
  x_ = firstWord ? firstX_ : wordX_;
  lastChar_ = 0;
  pushPast_ = true;
  pushedFigure_ = figure;
  pushedIndex_ = figureIndex;
  return true;
}

// Blanks right after a break end the line with it, without width, so that
// no line starts with them and none holds nothing else (a row padded with
// blanks to its end). They keep their entries: a character's place in the
// paragraph, which marks are kept by, never depends on where lines break.
void LayoutEngine::HangBlanks() {
  const std::int16_t end = Glyph(count_).x;
  while (count_ + 2 < kGlyphCapacity) {
    const std::size_t at = Pos();
    KxFormatCode next;
    Read(next);
    if (next.codeClass != foundation::kClassCharacter || next.code != 0 || next.p1 != kBlank) {
      reader_.UnreadCode();
      return;
    }
    KxGlyphEntry& blank = Glyph(count_);
    blank = KxGlyphEntry{};
    blank.x = end;
    blank.textOffset = static_cast<std::int32_t>(at);
    Glyph(++count_) = KxGlyphEntry{};
    Glyph(count_).x = end;
    breakPos_ = static_cast<std::ptrdiff_t>(Pos());
  }
}

void LayoutEngine::AlignLine(int mode, int first, int last, int slack, foundation::Language language) {
  if (slack <= 0 || first > last + 1) return;
  if (language == foundation::Language::English && (mode == 0 || mode == 1)) mode = 1 - mode;
  auto move = [&](int by) {
    for (int k = first; k <= last + 1; ++k) Glyph(k).x = ToX(Glyph(k).x + by);
  };
  switch (mode) {
    case 1:
      move(slack);
      break;
    case 2:
      move(slack / 2);
      break;
    case 3: {
      // Blanks before the first word and after the last are no gaps between
      // words: widened, they would leave the line's edge ragged.
      int from = first, to = last;
      while (from <= to && Glyph(from).character == kBlank) ++from;
      while (to >= from && Glyph(to).character == kBlank) --to;
      int eligible = 0;
      for (int k = from; k <= to; ++k)
        if (Glyph(k).stretch >= 0) ++eligible;
      if (eligible == 0) break;
      // Pixel by pixel, pass after pass, in entry order.
      const int each = slack / eligible;
      int extra = slack % eligible;
      for (int k = from; k <= to; ++k) {
        KxGlyphEntry& g = Glyph(k);
        if (g.stretch < 0) continue;
        g.stretch = static_cast<std::int16_t>(std::min(32767, g.stretch + each + (extra > 0 ? 1 : 0)));
        if (extra > 0) --extra;
      }
      int sum = 0;
      for (int k = first; k <= last + 1; ++k) {
        KxGlyphEntry& g = Glyph(k);
        g.x = ToX(g.x + sum);
        if (g.stretch > 0) sum += g.stretch;
      }
      break;
    }
    default:
      break;
  }
}

int LayoutEngine::GetLineStartX(const KxVState& state) const {
  if (!poem_.active) return curLine_.lineNo == 0 ? state.GetIndent() : 0;
  const int free = lineWidth_ - poem_.widest;
  if (poem_.style == 1)
    return std::max(0, (poem_.couplets.AtHemistichEnd() == Couplets::Part::First ? free : 2 * free) / 3);
  return std::max(0, (lineWidth_ - 2 * poem_.widest) / 4);
}

int LayoutEngine::FiguresBottom() const {
  int bottom = 0;
  for (const platform::RECT& r : exclusionRects_) bottom = std::max(bottom, static_cast<int>(r.bottom));
  return bottom;
}

bool LayoutEngine::HitExclusionRect(const platform::RECT& rect, platform::RECT& out, std::size_t* index) const {
  for (std::size_t k = 0; k < exclusionRects_.size(); ++k) {
    const platform::RECT& r = exclusionRects_[k];
    if (r.left < rect.right && rect.left < r.right && r.top < rect.bottom && rect.top < r.bottom) {
      out = r;
      if (index) *index = k;
      return true;
    }
  }
  return false;
}

}  // namespace view
