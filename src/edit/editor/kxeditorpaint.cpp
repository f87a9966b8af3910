// Painting the rows, the background and the selection; the caret; focus,
// cursor and size.
#include <algorithm>

#include "edit/editor/kxeditor.h"
#include "foundation/glyphtable.h"
#include "foundation/kximage.h"
#include "platform/caret.h"
#include "platform/paint.h"
#include "toolkit/textout.h"

namespace {

constexpr KxColor kMarkColor{255, 0, 0};

}  // namespace

void KxEditor::OnPaint() {
  platform::PaintWith(*this, [&](platform::DC* dc) {
    if (!HasBuffer()) return;
    KxFontRecord font;
    GetFontRecord(font);
    const int last = std::min(st_.startLine + rowsPerPage_ + 1, rows_.Count());
    int r = st_.startLine;
    for (; r < last; ++r) PaintRow(dc, font, r);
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
                        int width) const {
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
  toolkit::TextOut(dc, x, y, std::string_view(&c, 1), font, foundation::Language::Persian);
}

void KxEditor::PaintRow(platform::DC* dc, const KxFontRecord& font, int row) {
  const int y = (row - st_.startLine) * lineHeight_;
  EraseRect(dc, {0, y, st_.xSize, y + lineHeight_});
  const int start = rows_.Start(row), end = start + rows_.Length(row);
  const bool ltr = st_.leftToRight;
  const int h = st_.wordWrap ? 0 : GetHScrollPos();
  // The row's logical x shifted by the horizontal position when unwrapped.
  int x = RowStartX() - h;
  // A mark stands over the glyph before it: drawn centred on that glyph.
  int baseLeft = x, baseWidth = 0;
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
    DrawByte(dc, font, left, y, b, selected, w);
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
