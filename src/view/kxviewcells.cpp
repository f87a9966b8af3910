// Painting one character cell of the text view: its box (selection,
// highlight or background), the mark images in the room layout kept before
// it, the glyph with its kashida, and the diacritics on it; the background
// and the border and margins around the text.
#include <algorithm>

#include "foundation/kxdraw.h"
#include "foundation/kxfontmanager.h"
#include "foundation/kximage.h"
#include "view/kxview.h"
#include "view/layoutengine.h"

using namespace platform;

namespace {

constexpr char kKashida = static_cast<char>(176);

int Mod(int a, int b) { return ((a % b) + b) % b; }

}  // namespace

void KxView::DrawCharCell(Paint& p, KxVState& state, int c, int& e, bool visible) {
  const KxLineInfo& line = *p.line;
  const KxFontRecord& font = state.GetCurFontRecord();
  KxFontManager* fonts = state.GetFontManager();
  const bool mark = fonts && fonts->IsNonSpacing(c, font.number, state.GetLanguage());
  const int k = mark ? std::max(0, e - 1) : e;
  if (k >= line.count || c == 0) {
    if (!mark) ++e;
    return;
  }
  const KxGlyphEntry& entry = line.Entry(k);
  const KxVPos pos(p.parag, line.lineNo, k, p.lineStartChar + k);
  const bool selected = InSelection(pos);
  const bool covered = static_cast<std::size_t>(k) < p.covered.size() && p.covered[static_cast<std::size_t>(k)];
  if (mark) {
    if (covered) return;
    // Layout keeps the marks it placed on the entry; one it dropped (after a
    // blank) has no character to sit on.
    if (entry.diacritic1 != c && entry.diacritic2 != c) return;
    SelectColours(p, state, true, selected);
    if (visible) DrawDiacritic(p, state, c);
    return;
  }
  KxColor hilit;
  const bool highlighted = Data().HilitAtPos(pos, hilit);
  SelectColours(p, state, false, selected);
  p.paintedChar = c;
  p.paintedFont = font.number;
  int x = 0;
  const bool beyond = CellOrigin(p, state, k, x);
  if (!beyond && visible) {
    FillCellBackground(p, state, k, selected, highlighted ? &hilit : nullptr, x);
    if (!covered) {
      DrawGlyph(p, state, k, c);
    } else if (static_cast<std::size_t>(k + 1) >= p.covered.size() || !p.covered[static_cast<std::size_t>(k + 1)]) {
      // After the run's last cell: the cells' backgrounds would cover it.
      int first = k;
      while (first > 0 && p.covered[static_cast<std::size_t>(first - 1)]) --first;
      DrawCutMark(p, state, first);
    }
    p.runEndX = x;
  }
  ++e;
}

// The dot of the glyph encoding in Persian and Arabic fonts, the full stop
// in English ones.
int KxView::CutMarkDot(const KxVState& state) {
  return state.GetLanguage() == foundation::Language::English ? '.' : 0xB8;
}

int KxView::CutMarkWidth(const KxVState& state) {
  const KxFontRecord& font = state.GetCurFontRecord();
  const int dot = CutMarkDot(state);
  if (!font.font) return 0;
  return kCutMarkLength * (font.widths ? font.widths[dot] : font.font->CharWidth(static_cast<std::uint8_t>(dot)));
}

// The continuation mark where the covered run of entry k begins, in reading
// order after the last glyph drawn.
void KxView::DrawCutMark(Paint& p, const KxVState& state, int k) {
  const KxFontRecord& font = state.GetCurFontRecord();
  if (!font.font) return;
  SelectFont(p, font);
  const std::string dots(kCutMarkLength, static_cast<char>(CutMarkDot(state)));
  const int width = CutMarkWidth(state);
  const int start = p.line->Entry(k).x;
  const int x = state.GetParagLanguage() == foundation::Language::English
                    ? p.origin + start - font.firstCorrection
                    : p.origin - start - width - font.firstCorrection - p.rtlShift;
  p.dc->TextOut(x, p.drawY, dots);
}

// Where entry k is drawn (p.drawX) and its far edge (x); true when it lies
// outside the drawable width.
bool KxView::CellOrigin(Paint& p, const KxVState& state, int k, int& x) {
  const KxLineInfo& line = *p.line;
  const KxFontRecord& font = state.GetCurFontRecord();
  const KxGlyphEntry& entry = line.Entry(k);
  const KxGlyphEntry& next = line.Entry(k + 1);
  if (state.GetParagLanguage() == foundation::Language::English) {
    p.drawX = p.origin + entry.x - font.firstCorrection;
    if (p.drawX > state.GetSize().cx - state.GetRightMargin()) return true;
    x = p.origin + next.x + font.secondCorrection;
    return false;
  }
  x = p.origin - next.x - font.firstCorrection - p.rtlShift;
  p.drawX = x + std::max<int>(0, entry.stretch);
  // The room kept for the next character's mark images lies on this
  // entry's far side.
  const auto room = [](KxImage* image) { return image ? image->GetWidth() / 2 : 0; };
  if (next.flags & KxGlyphEntry::kMark) p.drawX += room(GetMarkImage());
  if (next.flags & KxGlyphEntry::kBookmark) p.drawX += room(GetBookmarkImage());
  if (next.flags & KxGlyphEntry::kAnnotMark) p.drawX += room(GetAnnotMarkImage());
  // This entry (a link's sign or a punctuation mark) is drawn before the gap
  // that layout left after it, a blank of its own font.
  if (next.flags & KxGlyphEntry::kWordGap) p.drawX += std::max(0, view::LayoutEngine::Advance(font, ' '));
  return p.drawX + font.firstCorrection < state.GetLeftMargin();
}

// The text colour by role; the DC is told only when the role changes.
void KxView::SelectColours(Paint& p, const KxVState& state, bool mark, bool selected) {
  const KxPalette& c = state.Colours();
  const bool current = !state.GetCurParagMode() || p.parag == caret_.parag;
  int mode = 0;
  KxColor colour;
  if (mark) {
    mode = 3;
    colour = selected ? c[10] : current ? c[2] : c[5];
  } else if (selected) {
    mode = 6;
    colour = c[11];
  } else if (state.GetAltFont()) {
    mode = 4;
    colour = p.drawLinkId == pressedLinkId_ ? c[0] : c[8];
  } else {
    mode = 1;
    colour = current ? c[3] : c[6];
  }
  if (mode == p.colourMode) return;
  p.dc->SetTextColor(colour);
  p.colourMode = mode;
}

void KxView::FillCellBackground(Paint& p, const KxVState& state, int k, bool selected, const KxColor* hilit, int x) {
  const bool rtl = state.GetParagLanguage() != foundation::Language::English;
  const int height = p.line->height;
  const RECT box{rtl ? x : p.runEndX, p.curY, rtl ? p.runEndX : x, p.curY + height};
  if (selected)
    KxFillSolidRect(p.dc, box, state.Colours()[9]);
  else if (hilit)
    KxFillSolidRect(p.dc, box, *hilit);
  else
    FillBackground(p.dc, box, p.current, state.Colours(), HasColourState(p));
  if (state.GetFrameFlag()) {
    const int baseline = p.curY + p.line->ascent;
    p.dc->MoveTo(box.left, baseline);
    p.dc->LineTo(box.right, baseline);
  }
  const KxGlyphEntry& entry = p.line->Entry(k);
  const KxVPos pos(p.parag, p.lineStartChar + k);
  int at = p.runEndX;
  if ((entry.flags & KxGlyphEntry::kMark) && GetMarkImage())
    DrawMarkImage(p, GetMarkImage(), at, rtl, KxRectSense::kNone, 0);
  if ((entry.flags & KxGlyphEntry::kBookmark) && GetBookmarkImage()) {
    const int i = Data().FindBookmark(pos);
    DrawMarkImage(p, GetBookmarkImage(), at, rtl, KxRectSense::kBookmark,
                  i >= 0 ? Data().Bookmarks()[static_cast<std::size_t>(i)].id : 0);
  }
  if ((entry.flags & KxGlyphEntry::kAnnotMark) && GetAnnotMarkImage()) {
    const int i = Data().FindAnnotMark(pos);
    DrawMarkImage(p, GetAnnotMarkImage(), at, rtl, KxRectSense::kAnnotMark,
                  i >= 0 ? Data().AnnotMarks()[static_cast<std::size_t>(i)].id : 0);
  }
}

// A picture|mask image, centred in the line band: left of x in
// left-to-right lines, right of it in right-to-left ones.
void KxView::DrawMarkImage(Paint& p, KxImage* image, int& x, bool rtl, int senseKind, std::int32_t id) {
  const int width = image->GetWidth() / 2;
  const int height = image->GetHeight();
  const int top = p.curY + (p.line->height - height) / 2;
  const int left = rtl ? x : x - width;
  image->Draw(p.dc, left, top, width, height, width, 0, SRCAND);
  image->Draw(p.dc, left, top, width, height, 0, 0, SRCPAINT);
  if (senseKind != KxRectSense::kNone) {
    KxRectSense sense;
    sense.kind = senseKind;
    sense.rect = {left, top, left + width, top + height};
    sense.id = id;
    Data().AddSense(sense);
  }
  x = rtl ? x + width : x - width;
}

void KxView::DrawGlyph(Paint& p, const KxVState& state, int k, int c) {
  SelectFont(p, state.GetCurFontRecord());
  const char glyph = static_cast<char>(c);
  p.dc->TextOut(p.drawX, p.drawY, std::string_view(&glyph, 1));
  // Justified right-to-left text stretches as kashida, pixel by pixel; a
  // Latin run in it widens its gaps, which stay empty.
  const int stretch = p.line->Entry(k).stretch;
  if (state.GetAlignment() != 3 || state.GetParagLanguage() == foundation::Language::English ||
      state.GetLanguage() == foundation::Language::English || stretch <= 0)
    return;
  // Only letters that join the next one stretch, and the stretch lies on
  // their left, between them and that letter. The kashida glyph is wider
  // than many letters (an initial noon or beh): unclipped it would run out
  // on the letter's right, into the gap that keeps the letter before apart
  // (دانش read دلنش).
  const KxFontRecord& font = state.GetCurFontRecord();
  const int right = p.drawX + font.firstCorrection;
  const int left = right - stretch;
  const int image = std::max(1, (font.widths ? font.widths[static_cast<std::uint8_t>(kKashida)] : stretch) +
                                    font.firstCorrection + font.secondCorrection);
  const int saved = p.dc->SaveDC();
  p.dc->IntersectClipRect({left, p.curY, right, p.curY + p.line->height});
  for (int at = left - image + 1; at < right; ++at)
    p.dc->TextOut(at - font.firstCorrection, p.drawY, std::string_view(&kKashida, 1));
  p.dc->RestoreDC(saved);
}

// A diacritic goes where the font's Erab data puts it over the character
// drawn last.
void KxView::DrawDiacritic(Paint& p, const KxVState& state, int c) {
  const KxFontRecord& font = state.GetCurFontRecord();
  KxFontManager* fonts = state.GetFontManager();
  int x = p.drawX, y = p.drawY;
  if (fonts && fonts->IsMarkCode(c, font.number)) {
    const foundation::ErabPlacement place = fonts->GetErabOffsets(font.number, p.paintedFont, c, p.paintedChar);
    KxFontManager::MarkPoint(place, p.drawX, p.drawY, font.ascent, x, y);
  }
  SelectFont(p, font);
  const char glyph = static_cast<char>(c);
  p.dc->TextOut(x, y, std::string_view(&glyph, 1));
}

// A solid fill, or the background image fixed to the view (tiled).
void KxView::FillBackground(DC* dc, const RECT& rect, bool current, const KxPalette& colours, bool colourGroup) {
  if (rect.IsEmpty()) return;
  KxImage* image = backImage_;
  const bool solid = !image || image->GetWidth() <= 0 || image->GetHeight() <= 0 || (solidCurParag_ && current) ||
                     (colourBlocks_ && colourGroup);
  if (solid) {
    KxFillSolidRect(dc, rect, current ? colours[1] : colours[4]);
    return;
  }
  const int width = image->GetWidth(), height = image->GetHeight();
  const int dx = backOrigin_.x, dy = backOrigin_.y + State().GetTopMargin();
  for (int y = rect.top; y < rect.bottom;) {
    const int sy = Mod(y + dy, height);
    const int h = std::min(height - sy, rect.bottom - y);
    for (int x = rect.left; x < rect.right;) {
      const int sx = Mod(x + dx, width);
      const int w = std::min(width - sx, rect.right - x);
      image->Draw(dc, x, y, w, h, sx, sy, SRCCOPY);
      x += w;
    }
    y += h;
  }
}

void KxView::AddFigure(Paint& p, const KxVState& state, const KxFormatCode& code) {
  KxFigureInfo figure;
  figure.colour = state.Colours()[7];
  figure.language = state.GetParagLanguage();
  const bool rtl = figure.language != foundation::Language::English;
  // Offsets are signed 16-bit; right to left they run leftward.
  const auto signedOf = [](int v) { return static_cast<int>(static_cast<std::int16_t>(v)); };
  const POINT ref = state.GetFlag1() ? POINT{p.origin, p.paragTop} : POINT{p.drawX, p.drawY};
  const int dx = signedOf(code.p1);
  figure.point = {ref.x + (rtl ? -dx : dx), ref.y + signedOf(code.p2)};
  figure.penStyle = state.GetValue410().style;
  figure.repeat = std::max(1, state.GetValue410().thickness);
  switch (code.code) {
    case 350:
    case 360:
      figure.kind = code.code == 350 ? KxFigureInfo::kRectangle : KxFigureInfo::kEllipse;
      figure.width = signedOf(code.p3);
      figure.height = signedOf(code.p4);
      break;
    case 370:
      figure.kind = KxFigureInfo::kLine;
      figure.second = {ref.x + (rtl ? -signedOf(code.p3) : signedOf(code.p3)), ref.y + signedOf(code.p4)};
      break;
    case 400:
      figure.kind = KxFigureInfo::kFloodFill;
      figure.fillColour = KxColor(code.p3 & 0xFF, code.p4 & 0xFF, code.p5 & 0xFF);
      break;
    case 450:
      figure.kind = KxFigureInfo::kBitmap;
      figure.bitmap = code.p3;
      break;
    default:
      figure.kind = KxFigureInfo::kRecord;
      break;
  }
  figures_.push_back(figure);
}

void KxView::DrawFigures(DC* dc) {
  const RECT client = textWnd_.GetClientRect();
  for (const KxFigureInfo& f : figures_) {
    // A drawing that lies wholly outside the text area is not drawn.
    const RECT extent = f.kind == KxFigureInfo::kLine
                            ? RECT{std::min(f.point.x, f.second.x), std::min(f.point.y, f.second.y),
                                   std::max(f.point.x, f.second.x) + 1, std::max(f.point.y, f.second.y) + f.repeat}
                            : RECT{f.point.x, f.point.y, f.point.x + f.width, f.point.y + f.height};
    if ((f.kind == KxFigureInfo::kRectangle || f.kind == KxFigureInfo::kEllipse || f.kind == KxFigureInfo::kLine) &&
        extent.Intersect(client).IsEmpty())
      continue;
    const Pen old = dc->SelectPen({f.penStyle, 1, f.colour});
    switch (f.kind) {
      case KxFigureInfo::kBitmap:
        if (KxImage* image = Info().GetBitmap(f.bitmap)) {
          const int width = image->GetWidth() / 2, height = image->GetHeight();
          const int left = f.language == foundation::Language::English ? f.point.x : f.point.x - width;
          image->Draw(dc, left, f.point.y, width, height, width, 0, SRCAND);
          image->Draw(dc, left, f.point.y, width, height, 0, 0, SRCPAINT);
        }
        break;
      case KxFigureInfo::kRectangle:
        for (int j = 0; j < f.repeat && 2 * j < std::min(f.width, f.height); ++j)
          KxDrawFrameRect(dc, {f.point.x + j, f.point.y + j, f.point.x + f.width - 1 - j, f.point.y + f.height - 1 - j},
                          f.colour, f.colour);
        break;
      case KxFigureInfo::kEllipse:
        for (int j = 0; j < f.repeat && 2 * j < std::min(f.width, f.height); ++j) {
          const RECT box{f.point.x + j, f.point.y + j, f.point.x + f.width - j, f.point.y + f.height - j};
          dc->Arc(box.left, box.top, box.right, box.bottom, box.left, box.top, box.left, box.top);
        }
        break;
      case KxFigureInfo::kLine:
        for (int j = 0; j < f.repeat; ++j) {
          dc->MoveTo(f.point.x, f.point.y + j);
          dc->LineTo(f.second.x, f.second.y + j);
        }
        break;
      case KxFigureInfo::kFloodFill: {
        const Brush oldBrush = dc->SelectBrush(Brush::Solid(f.fillColour));
        dc->FloodFill(f.point.x, f.point.y, f.colour);
        dc->SelectBrush(oldBrush);
        break;
      }
      default:
        break;
    }
    dc->SelectPen(old);
  }
}

// The border, then the margin bands above and below the text window.
bool KxView::OnEraseBkgnd(DC* dc) {
  if (!dc) return false;
  RECT client = GetClientRect();
  client.right -= 1;
  client.bottom -= 1;
  const int style = GetBorderStyle();
  if (style == 1) {
    KxDrawFrameRect(dc, client, foundation::kBlack, foundation::kBlack);
  } else if (style != 0) {
    KxDrawFrameRect(dc, client, foundation::kDarkGrey, foundation::kWhite);
    KxDrawFrameRect(dc, client.Inflate(-1, -1), foundation::kBlack, foundation::kLightGrey);
  }
  DrawMargins(dc);
  return true;
}

void KxView::DrawMargins(DC* dc) {
  const int width = State().GetSize().cx;
  const int top = State().GetTopMargin(), bottom = State().GetBottomMargin();
  const RECT bands[] = {{textRect_.left, textRect_.top, textRect_.left + width, textRect_.top + top},
                        {textRect_.left, textRect_.bottom - bottom, textRect_.left + width, textRect_.bottom}};
  const int saved = dc->SaveDC();
  for (const RECT& band : bands) {
    if (band.IsEmpty()) continue;
    // The image stands where the text window's background has it.
    dc->SetViewportOrg(textRect_.left, textRect_.top + top);
    FillBackground(dc, band.Offset(-textRect_.left, -textRect_.top - top), false, State().Colours(), false);
    dc->SetViewportOrg(0, 0);
  }
  dc->RestoreDC(saved);
}
