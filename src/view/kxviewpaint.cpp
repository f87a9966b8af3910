// Painting the text view: the lines that layout stored are walked again
// through their marked-up text, so that fonts, colours, links and figures
// change exactly where the codes stand, and every character is drawn on its
// own at its glyph entry. Lines of a paragraph above the visible ones are
// walked without drawing, so that the codes stand right when the first
// visible line comes. Painting also rebuilds the sense rectangles and the
// figures that mouse handling reads.
#include <algorithm>
#include <climits>

#include "foundation/kxfontmanager.h"
#include "foundation/kxparagraph.h"
#include "platform/caret.h"
#include "toolkit/kxrgn.h"
#include "view/kxview.h"

using namespace platform;

namespace {

// A 32-bit id from the two 16-bit halves of a code, the high half second.
std::int32_t IdOf(int low, int high) {
  return static_cast<std::int32_t>(static_cast<std::uint32_t>(high) << 16 | (static_cast<std::uint32_t>(low) & 0xFFFF));
}

// Which palette slots a colour code sets (KxVState::SetColour).
int ColourTarget(int code) {
  switch (code) {
    case 250:
      return 1;
    case 290:
      return 2;
    case 260:
      return 3;
    case 270:
      return 4;
    default:
      return 5;
  }
}

}  // namespace

void KxView::PaintText(DC* dc, const RECT& client) {
  KxParagraph* source = GetSource();
  const KxPalette& colours = State().Colours();
  if (!source || source->GetParagCount() == 0) {
    FillBackground(dc, client, false, colours, false);
    return;
  }
  Paint p;
  p.dc = dc;
  dc->SetBkMode(TRANSPARENT);
  figures_.clear();
  Data().ClearSenses();
  HideCaret(&textWnd_);
  const int first = Engine().GetFirstVisLine();
  const int last = std::min(Engine().GetLastVisLine(), Data().GetLineCount() - 1);
  if (first >= 0 && last >= first) {
    for (const KxParagInfo& info : Data().ParagInfos()) {
      const int firstLine = Data().FindParagLine(info.parag, true);
      const int lastLine = Data().FindParagLine(info.parag, false);
      if (firstLine > last || lastLine < first) continue;
      PaintParagraph(p, info);
    }
  }
  if (p.curY < client.bottom) FillBackground(dc, {0, p.curY, client.right, client.bottom}, false, colours, false);
  DrawFigures(dc);
  if (caretEnabled_) ShowCaret(&textWnd_);
}

void KxView::PaintParagraph(Paint& p, const KxParagInfo& info) {
  p.parag = info.parag;
  p.text.assign(GetSource()->GetParagText(info.parag));
  p.reader.SetText(p.text);
  // A working copy per paragraph, as layout takes one; the paragraph's own
  // settings stand before its first character or inline code.
  KxVState state(&Info(), State());
  const auto select = [&](const KxFontRecord& font) { SelectFont(p, font); };
  for (;;) {
    KxFormatCode code;
    p.reader.ReadCode(code);
    if (code.codeClass == foundation::kClassCharacter) {
      p.reader.UnreadCode();
      break;
    }
    Engine().ApplyFormatCode(state, code, view::LayoutEngine::CodeMode::kParagraph, select);
  }
  const bool rtl = state.GetParagLanguage() != foundation::Language::English;
  const Pen oldPen = state.GetFrameFlag()
                         ? p.dc->SelectPen({state.GetPen().style, state.GetPen().width, state.GetPen().colour})
                         : Pen{};
  p.origin = rtl ? state.GetSize().cx - state.GetRightMargin() : state.GetLeftMargin();
  p.colourMode = 0;
  state.ActivateFont();
  SelectFont(p, state.GetCurFontRecord());
  p.groups.RemoveAll();
  p.couplets = {};
  p.poem = false;
  p.drawLinkId = 0;
  p.current = state.GetCurParagMode() && caret_.parag == info.parag;
  p.lineStartChar = 0;
  const int first = Engine().GetFirstVisLine();
  const int last = Engine().GetLastVisLine();
  for (int index = Data().FindParagLine(info.parag, true);
       index >= 0 && index <= last && index < Data().GetLineCount() && LineAt(index).parag == info.parag; ++index) {
    const bool visible = index >= first;
    DrawLine(p, state, index, visible);
    p.lineStartChar += LineAt(index).count;
    if (visible) p.curY += LineAt(index).height;
  }
  if (state.GetFrameFlag()) p.dc->SelectPen(oldPen);
  p.groups.RemoveAll();
}

void KxView::SelectFont(Paint& p, const KxFontRecord& font) {
  if (!font.font || font.font.get() == p.selectedFont.get()) return;
  p.dc->SelectFont(font.font);
  p.selectedFont = font.font;
}

// A group changed the font: it is selected, and drawn on the line's baseline.
void KxView::FontChanged(Paint& p, KxVState& state) {
  state.ActivateFont();
  SelectFont(p, state.GetCurFontRecord());
  ComputeDrawY(p, state);
}

// All fonts of a line share its baseline.
void KxView::ComputeDrawY(Paint& p, const KxVState& state) {
  p.drawY = p.curY + p.line->ascent - state.GetCurFontRecord().ascent;
}

void KxView::DrawLine(Paint& p, KxVState& state, int index, bool visible) {
  const KxLineInfo& line = LineAt(index);
  p.line = &line;
  const bool rtl = state.GetParagLanguage() != foundation::Language::English;
  const int width = state.GetSize().cx;
  p.rtlShift = 0;
  if (rowRegion_ && rtl) {
    int left = 0, right = 0;
    rowRegion_->GetRowExtent(p.curY + state.GetTopMargin(), left, right);
    p.rtlShift = std::max(0, width - right - line.Entry(0).x);
  }
  const KxFontRecord& font = state.GetCurFontRecord();
  MarkCoveredEntries(p, state);
  p.drawX = p.origin;
  ComputeDrawY(p, state);
  const RECT band{0, p.curY, width, p.curY + line.height};
  if (visible) {
    p.paragTop = p.curY - line.top;
    const int start = line.Entry(0).x;
    if (rtl) {
      p.runEndX = p.origin - start - font.firstCorrection - p.rtlShift;
      FillBackground(p.dc, {p.runEndX, band.top, band.right, band.bottom}, p.current, state.Colours(),
                     HasColourState(p));
    } else {
      p.runEndX = p.origin + start + font.secondCorrection;
      FillBackground(p.dc, {0, band.top, p.runEndX, band.bottom}, p.current, state.Colours(), HasColourState(p));
    }
    // A link that the line before began goes on here.
    if (state.GetAltFont()) p.linkStartX = rtl ? p.drawX : p.runEndX;
  }
  const auto select = [&](const KxFontRecord& f) { SelectFont(p, f); };
  int e = 0;
  while (p.reader.GetTextPos() < static_cast<std::size_t>(line.textEnd)) {
    const std::size_t before = p.reader.GetTextPos();
    KxFormatCode code;
    p.reader.ReadCode(code);
    if (p.reader.GetTextPos() == before) break;  // the text ended early
    p.record.openingCode = code.code;
    switch (code.codeClass) {
      case foundation::kClassGeneral:
        Engine().ApplyFormatCode(state, code, view::LayoutEngine::CodeMode::kLine, select);
        if (code.code == 110 || code.code == 320) ComputeDrawY(p, state);
        break;
      case foundation::kClassParagraph:
        break;  // a paragraph's settings apply only before its text
      default:
        // A character that a figure pushed along stands on the gap entry.
        if (e + 1 <= line.count && (line.Entry(e + 1).flags & KxGlyphEntry::kGap)) ++e;
        DrawItem(p, state, code, e, visible);
        break;
    }
  }
  if (!visible) return;
  if (rtl)
    FillBackground(p.dc, {0, band.top, p.runEndX, band.bottom}, p.current, state.Colours(), HasColourState(p));
  else
    FillBackground(p.dc, {p.runEndX, band.top, band.right, band.bottom}, p.current, state.Colours(), HasColourState(p));
  if (state.GetAltFont()) AddLinkSense(p, rtl);
}

// In a view whose jumps count from the line's start (a list of captions in
// columns), a jump may go back to a column that the text before it has run
// into: that text is cut, with room for the continuation mark and a small
// gap, so that the two never stand over each other.
void KxView::MarkCoveredEntries(Paint& p, const KxVState& state) {
  const KxLineInfo& line = *p.line;
  // Only lists of captions jump back; other views keep no cells covered.
  p.covered.clear();
  if (!state.GetFlag1()) return;
  p.covered.assign(static_cast<std::size_t>(std::max(line.count, 0)), false);
  const int mark = CutMarkWidth(state);
  int limit = INT_MAX;
  for (int k = line.count - 1; k >= 0; --k) {
    const int end = line.Entry(k + 1).x;
    if (end < line.Entry(k).x) {
      // The jump's own entry, which holds nothing.
      limit = std::min(limit, end - kCutGap - mark);
      continue;
    }
    p.covered[static_cast<std::size_t>(k)] = end > limit;
  }
}

void KxView::DrawItem(Paint& p, KxVState& state, const KxFormatCode& code, int& e, bool visible) {
  const bool rtl = state.GetParagLanguage() != foundation::Language::English;
  const auto openGroup = [&] { p.groups.Push(p.record); };
  const auto fontChanged = [&] { FontChanged(p, state); };
  switch (code.code) {
    case 0:
      DrawCharCell(p, state, code.p1, e, visible);
      break;
    case 150:
    case 240:
    case 580:
    case 590:
      p.record.savedAlignment = state.GetAlignment();
      openGroup();
      state.SetAlignment(view::LayoutEngine::BlockAlignment(code.code));
      break;
    case 160:
      CloseGroup(p, state, visible);
      break;
    case 190:
      for (int i = 0; i < code.p2; ++i) DrawCharCell(p, state, code.p1, e, visible);
      break;
    case 200: {
      const KxFontRecord& font = state.GetCurFontRecord();
      const int to = state.GetFlag1() ? code.p2 - p.line->Entry(std::min(e, p.line->count)).x : code.p2;
      const int advance = font.widths && code.p1 >= 0 && code.p1 < 256
                              ? font.widths[code.p1] - font.firstCorrection - font.secondCorrection
                              : 0;
      if (to > 0 && advance > 0)
        for (int i = to / advance; i > 0; --i) DrawCharCell(p, state, code.p1, e, visible);
      break;
    }
    case 210:
      ++e;  // the jump's empty entry
      break;
    case 220:
      state.SetAltFont(true);
      openGroup();
      fontChanged();
      p.linkStartX = rtl ? p.drawX : p.runEndX;
      p.drawLinkId = IdOf(code.p1, code.p2);
      p.colourMode = 0;
      break;
    case 230:
      if (state.ApplyFontColor(code.p1, p.record)) {
        openGroup();
        fontChanged();
        p.colourMode = 0;
      }
      break;
    case 250:
    case 260:
    case 270:
    case 280:
    case 290:
      state.SetColour(code.p1, code.p2, code.p3, ColourTarget(code.code), p.record);
      openGroup();
      if (code.code == 250 && p.colourMode == 1) p.colourMode = 0;
      break;
    case 300:
      // Layout opens this group whether or not the palette exists.
      state.ApplyPalette(code.p1, p.record);
      openGroup();
      p.colourMode = 0;
      break;
    case 310:
      if (state.ApplyFontGroup(code.p1, p.record)) {
        openGroup();
        fontChanged();
      }
      break;
    case 350:
    case 360:
    case 370:
    case 380:
    case 400:
    case 450:
      if (visible) AddFigure(p, state, code);
      break;
    case 550:
      p.couplets = {};
      p.poem = true;
      p.record.savedAlignment = state.GetAlignment();
      openGroup();
      state.SetAlignment(3);
      break;
    case 560:
      if (!p.poem) break;
      if (p.couplets.AtHemistichEnd() == view::Couplets::Part::First) ++e;  // the gap entry between the hemistichs
      p.couplets.Ended(p.couplets.AtHemistichEnd());
      break;
    case 610:
      // Counted as layout counts it (couplets.h).
      if (p.poem) p.couplets.Ended(p.couplets.AtVerseEnd());
      break;
    default:
      break;  // icons (no table holds them), anchors and the rest draw nothing
  }
}

void KxView::CloseGroup(Paint& p, KxVState& state, bool visible) {
  if (p.groups.IsEmpty()) return;  // a surplus closing code
  const KxCurState record = p.groups.Pop();
  const auto fontChanged = [&] { FontChanged(p, state); };
  switch (record.openingCode) {
    case 550:
      p.poem = false;
      state.SetAlignment(record.savedAlignment);
      break;
    case 150:
    case 240:
    case 580:
    case 590:
      state.SetAlignment(record.savedAlignment);
      break;
    case 250:
    case 260:
    case 270:
    case 280:
    case 290:
    case 300:
      state.RestoreColours(record);
      p.colourMode = 0;
      break;
    case 310:
      state.RestoreFonts(record);
      fontChanged();
      break;
    case 230:
      state.RestoreFrom(record);
      fontChanged();
      p.colourMode = 0;
      break;
    case 220:
      state.SetAltFont(false);
      fontChanged();
      if (visible) AddLinkSense(p, state.GetParagLanguage() != foundation::Language::English);
      p.colourMode = 0;
      break;
    default:
      break;
  }
}

// One rectangle per line a link covers, over the line's band.
void KxView::AddLinkSense(Paint& p, bool rtl) {
  const int end = rtl ? p.drawX : p.runEndX;
  const RECT rect{std::min(p.linkStartX, end), p.curY, std::max(p.linkStartX, end), p.curY + p.line->height};
  if (rect.IsEmpty()) return;
  KxRectSense sense;
  sense.kind = KxRectSense::kLink;
  sense.rect = rect;
  sense.id = p.drawLinkId;
  Data().AddSense(sense);
}

bool KxView::HasColourState(const Paint& p) const {
  for (int i = 0; i < p.groups.GetCount(); ++i) {
    const int code = p.groups.Top(i).openingCode;
    if (code == 230 || code == 300) return true;
  }
  return false;
}
