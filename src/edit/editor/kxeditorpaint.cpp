// Painting the rows, the background and the selection; the caret; focus,
// cursor and size.
#include <algorithm>
#include <optional>
#include <vector>

#include "edit/editor/kxeditor.h"
#include "foundation/fonttable.h"
#include "foundation/glyphtable.h"
#include "foundation/latinorder.h"
#include "foundation/kximage.h"
#include "platform/caret.h"
#include "platform/paint.h"
#include "toolkit/textout.h"
#include "toolkit/toolkitservices.h"

namespace {

constexpr KxColor kMarkColor{255, 0, 0};

}  // namespace

void KxEditor::OnPaint() {
  platform::PaintWith(*this, [&](platform::DC* dc) {
    if (!HasBuffer()) return;
    KxFontRecord font;
    GetFontRecord(font);
    // The English face of the Latin digits, loaded once a row needs it.
    std::optional<KxFontRecord> latin;
    const int last = std::min(st_.startLine + rowsPerPage_ + 1, rows_.Count());
    int r = st_.startLine;
    for (; r < last; ++r) PaintRow(dc, font, r, latin);
    if (r - st_.startLine < rowsPerPage_ + 1)
      EraseRect(dc, {0, (r - st_.startLine) * lineHeight_, st_.xSize,
                     std::max(st_.ySize, (r - st_.startLine) * lineHeight_)});
  });
  UpdateCaret();
}

void KxEditor::EraseRect(platform::DC* dc, const platform::RECT& rect) const {
  if (st_.backImage) {
    st_.backImage->Draw(dc, rect.left, rect.top, rect.Width(), rect.Height(), rect.left + st_.imageOrgX,
                        rect.top + st_.imageOrgY, platform::SRCCOPY);
  } else {
    dc->FillSolidRect(rect, st_.bgColor);
  }
}

void KxEditor::DrawByte(platform::DC* dc, const KxFontRecord& font, int x, int y, std::uint8_t b, bool selected,
                        int width, const KxFontRecord* latin) const {
  // The editor fonts draw a mark at the top of its cell: one that belongs
  // under its letter goes under the baseline.
  if (edit::IsZeroWidthMark(b))
    if (const glyph::GlyphRow* row = glyph::StorageRow(b); row && (row->erab == 2 || row->erab == 4))
      y += font.ascent + 1;
  const char c = static_cast<char>(b);
  if (selected) {
    if (width > 0) dc->FillSolidRect({x, y, x + width, y + lineHeight_}, st_.selBgColor);
    dc->SetTextColor(st_.selFgColor);
  } else if (edit::IsZeroWidthMark(b) && !(st_.wordWrap && st_.bgColor == kMarkColor)) {
    dc->SetTextColor(kMarkColor);
  } else {
    dc->SetTextColor(st_.fgColor);
  }
  dc->SetBkMode(platform::TRANSPARENT);
  if (latin) {
    // The English face's digit, centred in the editor face's cell.
    const std::string_view digit(&c, 1);
    const int w = toolkit::TextWidth(digit, *latin, foundation::Language::English);
    toolkit::TextOut(dc, x + (width - w) / 2, y + (lineHeight_ - latin->height) / 2, digit, *latin,
                     foundation::Language::English);
    return;
  }
  toolkit::TextOut(dc, x, y, std::string_view(&c, 1), font, foundation::Language::Persian);
}

// The English face whose digits fit the editor face's digit cells: the
// largest up to the line's height, so that they stand as tall as the face's
// Latin letters.
void KxEditor::LoadLatinDigitFace(KxFontRecord& face) const {
  const int cell = GetCharWidth('0');
  for (int n = foundation::LatinFaceFitting(lineHeight_); n >= 0; --n) {
    toolkit::Services::Get().LoadFont(n, foundation::Language::English, face);
    if (!face.font || toolkit::TextWidth("0", face, foundation::Language::English) <= cell) return;
  }
}

// Which bytes of [start, end) are digits of a Latin run: the editor faces
// draw a digit byte in its Persian shape, and a Latin run keeps the Latin
// digits it was written with. The run rule reads the signs, letters and
// digits around the row (up to a bound: a row of digits inside thousands of
// signs is taken as it is).
std::vector<bool> KxEditor::LatinDigits(int start, int end) const {
  std::vector<bool> digits;
  bool any = false;
  for (int i = start; i < end && !any; ++i) any = edit::IsDigit(At(i));
  if (!any) return digits;
  const int from = RunSegmentAround(start).first, to = RunSegmentAround(end).second;
  const std::vector<bool> inRuns =
      glyph::LatinRunDigits(Text().substr(static_cast<std::size_t>(from), static_cast<std::size_t>(to - from)));
  for (int at = start; at < end && !inRuns.empty(); ++at)
    if (inRuns[static_cast<std::size_t>(at - from)]) {
      digits.resize(static_cast<std::size_t>(end - start), false);
      digits[static_cast<std::size_t>(at - start)] = true;
    }
  return digits;
}

void KxEditor::PaintRow(platform::DC* dc, const KxFontRecord& font, int row, std::optional<KxFontRecord>& latin) {
  const int y = (row - st_.startLine) * lineHeight_;
  EraseRect(dc, {0, y, st_.xSize, y + lineHeight_});
  const int start = rows_.Start(row), end = start + rows_.Length(row);
  const bool ltr = st_.leftToRight;
  const int h = st_.wordWrap ? 0 : GetHScrollPos();
  // The row's logical x shifted by the horizontal position when unwrapped.
  int x = RowStartX() - h;
  // A mark stands over the glyph before it: drawn centred on that glyph.
  int baseLeft = x, baseWidth = 0;
  const std::vector<bool> latinDigits = LatinDigits(start, end);
  if (!latinDigits.empty() && !latin) LoadLatinDigitFace(latin.emplace());
  for (int i = start; i < end; ++i) {
    const std::uint8_t b = At(i);
    const int w = GetCharWidth(b);
    const bool selected = i >= st_.selStart && i < st_.selEnd;
    int left;
    if (w == 0 && edit::IsZeroWidthMark(b)) {
      const int markWidth =
          font.widths ? std::max(0, font.widths[b] - font.firstCorrection - font.secondCorrection) : 0;
      left = baseLeft + (baseWidth - markWidth) / 2;
    } else {
      left = ltr ? x : x - w;
      x = ltr ? x + w : x - w;
      baseLeft = left;
      baseWidth = w;
    }
    if (left + std::max(w, 1) <= 0 || left >= st_.xSize) continue;
    const bool latinDigit = !latinDigits.empty() && latinDigits[static_cast<std::size_t>(i - start)] && latin->font;
    DrawByte(dc, font, left, y, b, selected, w, latinDigit ? &*latin : nullptr);
  }
}

void KxEditor::InvalidateLines(int first, int last) {
  const int top = (std::max(first, st_.startLine) - st_.startLine) * lineHeight_;
  const int bottom = last == -1 ? st_.ySize : (last - st_.startLine + 1) * lineHeight_;
  if (bottom <= top) return;
  const platform::RECT r{0, top, st_.xSize, bottom};
  InvalidateRect(&r, false);
}

void KxEditor::UpdateCaret() {
  if (!st_.focuse || !IsAlive()) return;
  edit::CaretRecord& c = st_.caret;
  c.posY = (c.lineNo - st_.startLine) * lineHeight_;
  platform::CreateCaret(this, dragging_ ? platform::CaretShape::Grey : platform::CaretShape::Solid, 2, lineHeight_);
  int x = c.posX;
  if (!st_.leftToRight)
    x = st_.wordWrap ? c.posX - 2 : c.posX - GetHScrollPos() - 2;
  else if (!st_.wordWrap)
    x = c.posX - GetHScrollPos();
  platform::SetCaretPos(x, c.posY);
  platform::ShowCaret(this);
}

void KxEditor::OnSetFocus() {
  platform::CreateCaret(this, platform::CaretShape::Solid, 2, lineHeight_);
  platform::SetCaretPos(st_.caret.posX, st_.caret.posY);
  st_.focuse = true;
  UpdateCaret();
  Inform(kGotFocus);
}

void KxEditor::OnKillFocus() {
  platform::DestroyCaretOf(this);
  st_.focuse = false;
}

void KxEditor::OnSetCursor() {
  if (cursor_) platform::SetCursor(cursor_);
}

void KxEditor::OnSize(int width, int height) {
  const bool widthChanged = width != st_.xSize;
  st_.xSize = width;
  st_.ySize = height;
  rowsPerPage_ = st_.ySize / lineHeight_;
  if (st_.wordWrap && widthChanged) {
    Reindex();
    RelayoutFromRow(0);
  } else {
    ComputeCaretX();
  }
  if (st_.wordWrap) UpdateScrollRanges();
  UpdateCaret();
}
