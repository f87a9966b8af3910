// Poems: couplets of two hemistichs, laid out side by side when two of the
// widest fit the line, one under the other otherwise.
#include <algorithm>
#include <string>

#include "foundation/devreport.h"
#include "foundation/kxfontmanager.h"
#include "view/layoutengine.h"
#include "view/kxvstate.h"

namespace view {

namespace {

// Room kept free between and around two hemistichs side by side.
constexpr int kCoupletMargin = 40;

}  // namespace

void LayoutEngine::MeasurePoem(KxVState& state) {
  poem_.widths.clear();
  poem_.widest = 0;
  // The scan reads ahead on the working state; everything it changes is put
  // back, so layout goes on from the poem's start as if it had not run.
  state.SaveFonts(groupRecord_);
  const KxCurState saved = groupRecord_;
  const bool savedAlt = state.GetAltFont();
  const KxPalette savedColours = state.Colours();
  const KxStack<KxCurState> savedStack = groupStack_;
  const std::size_t start = Pos();
  const int savedGap = wordGap_;
  const int savedLast = lastChar_;
  groupStack_.Push(groupRecord_);
  KxFontManager* fm = state.GetFontManager();
  int sum = 0;
  Couplets couplets;
  for (bool done = false; !done;) {
    KxFormatCode code;
    Read(code);
    groupRecord_.openingCode = code.code;
    if (code.code == 0 && code.codeClass == foundation::kClassCharacter) {
      if (code.p1 == 0) break;
      const KxFontRecord& font = state.GetCurFontRecord();
      if (!fm || !fm->IsNonSpacing(code.p1, font.number, state.GetLanguage())) {
        sum += TakeWordGap(state, code.p1) + Advance(state, code.p1);
        lastChar_ = code.p1 == ' ' ? 0 : code.p1;
      }
      continue;
    }
    switch (code.code) {
      case 560:
      case 610: {
        // A verse of its own takes no column: it counts for no width.
        const Couplets::Part part = code.code == 560 ? couplets.AtHemistichEnd() : couplets.AtVerseEnd();
        if (part != Couplets::Part::OwnLine) {
          poem_.widest = std::max(poem_.widest, sum);
          poem_.widths.push_back(sum);
        }
        couplets.Ended(part);
        sum = 0;
        break;
      }
      case 320:
      case 330:
        state.SetFont(code.p1, code.code == 320 ? 2 : 1, state.GetLanguage());
        state.ActivateFont();
        break;
      case 220:
      case 230:
      case 310:
        OpenFontGroup(state, code);
        break;
      case 300:
        groupStack_.Push(groupRecord_);
        break;
      case 160: {
        if (groupStack_.IsEmpty()) break;
        const KxCurState top = groupStack_.Pop();
        if (CloseFontGroup(state, top)) break;
        switch (top.openingCode) {
          case 300:
            break;
          case 550:
            done = true;
            break;
          default:
            groupStack_.Push(top);
            break;
        }
        break;
      }
      default:
        break;
    }
  }
  Seek(start);
  wordGap_ = savedGap;
  lastChar_ = savedLast;
  groupStack_ = savedStack;
  groupRecord_ = saved;
  state.SetAltFont(savedAlt);
  state.RestoreFonts(saved);
  KxCurState colours;
  colours.colours = savedColours;
  state.RestoreColours(colours);
  state.ActivateFont();
}

void LayoutEngine::StartPoem(KxVState& state) {
  if (state.GetLanguage() == foundation::Language::English)
    foundation::DevReport("Format Error : Can not use POEM format at english language \nParagraph number : " +
                          std::to_string(curLine_.parag));
  MeasurePoem(state);
  // Side by side only when two of the widest hemistichs fit; a style other
  // than 1 means side by side.
  poem_.style = 2 * poem_.widest <= lineWidth_ - kCoupletMargin && state.GetPoemStyle() != 1 ? 2 : 1;
  poem_.active = true;
  poem_.couplets = {};
  groupStack_.Push(groupRecord_);
  justifyLine_ = false;
  if (entry_ > 0)
    CloseLine(state);
  else
    x_ = GetLineStartX(state);
}

// Each hemistich is justified to the widest one's width; the line's own
// alignment does not apply to it.
void LayoutEngine::EndHemistich(KxVState& state, std::size_t itemPos) {
  if (!poem_.active) return;
  const Couplets::Part part = poem_.couplets.AtHemistichEnd();
  const auto index = static_cast<std::size_t>(poem_.couplets.Hemistichs());
  const int measured = index < poem_.widths.size() ? poem_.widths[index] : poem_.widest;
  if (poem_.style == 1) {
    CloseLine(state);
    AlignLine(3, 0, count_ - 1, std::min(poem_.widest, lineWidth_) - measured, foundation::Language::Persian);
    justifyLine_ = false;
  } else if (part == Couplets::Part::First) {
    if (!RoomFor(1)) {
      EndAtCapacity(state, itemPos);
      return;
    }
    const int gap = entry_;
    Glyph(entry_++).x = ToX(x_);
    x_ = (lineWidth_ - poem_.widest) - (lineWidth_ - 2 * poem_.widest) / 4;
    AlignLine(3, 0, gap - 1, poem_.widest - measured, foundation::Language::Persian);
    poem_.secondStart = entry_;
  } else {
    CloseLine(state);
    AlignLine(3, poem_.secondStart, count_ - 1, poem_.widest - measured, foundation::Language::Persian);
    justifyLine_ = false;
  }
  poem_.couplets.Ended(part);
}

}  // namespace view
