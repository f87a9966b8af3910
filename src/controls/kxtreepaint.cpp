// How the tree window draws: the rows into the off-screen bitmap (icons
// through their masks, dotted lines, level colours, the selection bar), the
// part of it the horizontal offset shows, and the full-text hint.
#include <algorithm>

#include "controls/kxtabtree.h"
#include "controls/kxtree.h"
#include "controls/kxtreedata.h"
#include "foundation/kxdraw.h"
#include "foundation/kxfontmanager.h"
#include "foundation/kxfsm.h"
#include "foundation/textcut.h"
#include "platform/paint.h"
#include "platform/screen.h"
#include "toolkit/textout.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

namespace {

// Sets every second pixel starting from the smaller x, so the ends may come in either order. From
// 3 to 8 it sets 3, 5 and 7; the far end gets a dot only when the distance is even.
void DottedHorizontal(DC* dc, int x0, int x1, int y, COLORREF c) {
  for (int x = std::min(x0, x1); x <= std::max(x0, x1); x += 2) dc->SetPixel(x, y, c);
}

void DottedVertical(DC* dc, int x, int y0, int y1, COLORREF c) {
  for (int y = std::min(y0, y1); y <= std::max(y0, y1); y += 2) dc->SetPixel(x, y, c);
}

}  // namespace

// With three colours, depth 5 reads index 2 and depth -1 reads index 0. The empty table has to be
// handled first, because size() - 1 would wrap round to a huge index.
KxColor KxTree::LevelColor(int depth) const {
  if (levelColors_.empty()) return foundation::kBlack;
  // Deeper levels than there are colours take the last one.
  return levelColors_[std::min(static_cast<std::size_t>(std::max(0, depth)), levelColors_.size() - 1)];
}

// The horizontal offset counts from the bitmap's right edge, whatever the language. With a bitmap
// 500 wide, a client 300 wide and offset 50, the view begins at column 500 - 300 - 50 = 150, so
// column 200 lands on client x 50.
int KxTree::BitmapToClient(int x) const {
  const int bitmapWidth = rows_ ? rows_->Width() : GetClientRect().Width();
  return x - (bitmapWidth - GetClientRect().Width() - horizontalOffset_);
}

// Takes the point the opposite way to BitmapToClient, because hits_ holds bitmap coordinates and
// so stays valid while the view scrolls sideways. Slot i belongs to row topRowCount_ + 1 + i: with
// 10 rows above the page, slot 0 is row 11. Zero means that no row was hit.
std::int32_t KxTree::RowAt(POINT p) const {
  const int bitmapWidth = rows_ ? rows_->Width() : GetClientRect().Width();
  const POINT inBitmap{p.x + bitmapWidth - GetClientRect().Width() - horizontalOffset_, p.y};
  for (std::size_t i = 0; i < hits_.size(); ++i)
    if (hits_[i].Contains(inBitmap)) return topRowCount_ + 1 + static_cast<std::int32_t>(i);
  return 0;
}

bool KxTree::OnIcon(std::int32_t row, POINT p) const {
  const std::size_t i = static_cast<std::size_t>(row - topRowCount_ - 1);
  // A row above the page makes the subtraction negative and the cast index huge, so both tests
  // must pass before hits_ is read.
  if (row <= topRowCount_ || i >= hits_.size()) return false;
  const RECT hit = hits_[i];
  // The icon stands where reading starts: at the left of the hit rectangle in English, at its
  // right otherwise.
  const RECT icon = language_ == foundation::Language::English
                        ? RECT{hit.left, hit.top, hit.left + iconWidth_, hit.bottom}
                        : RECT{hit.right - iconWidth_, hit.top, hit.right, hit.bottom};
  const int bitmapWidth = rows_ ? rows_->Width() : GetClientRect().Width();
  return icon.Contains({p.x + bitmapWidth - GetClientRect().Width() - horizontalOffset_, p.y});
}

// Draws the dotted branch lines beside one row: its own elbow, then a full-height line for each
// ancestor that has a later sibling. It measures from the bitmap's right edge when the language is
// not English, so rows_ must exist.
void KxTree::DrawLines(DC* dc, const Walker& w, int y, int xOffset) {
  const int depth = w.Depth();
  if (depth == 0 || indent_ == 0 || !drawLines_) return;
  const bool english = language_ == foundation::Language::English;
  const int edge = english ? 0 : rows_->Width();
  const COLORREF own = LevelColor(depth);
  // A link that does not point to a higher node number counts as no link, here and in the child
  // test of DrawRow.
  const bool hasNext = data_->GetNext(w.node) > w.node;
  if (!english) {
    const int x0 = edge - xOffset;
    DottedHorizontal(dc, x0, x0 + 1 + indent_ / 2, y + 11, own);
    const int vx = x0 + 1 + (indent_ + 5) / 2;
    // The line starts four pixels up in the row above, which is already painted because BuildRows
    // goes from top to bottom. It stops at y + 10 and goes on at y + 12, which keeps the two-pixel
    // rhythm across the horizontal line at y + 11.
    DottedVertical(dc, vx, y - 4, y + 10, own);
    if (hasNext) DottedVertical(dc, vx, y + 12, y + kRowHeight, own);
  } else {
    const int x0 = edge + xOffset;
    DottedHorizontal(dc, x0 - indent_ / 2, x0 + 1, y + 11, own);
    const int vx = x0 - 1 - (indent_ + 5) / 2;
    DottedVertical(dc, vx, y - 4, y + 10, own);
    if (hasNext) DottedVertical(dc, vx, y + 12, y + kRowHeight, own);
  }
  // The lines of the ancestors whose siblings follow further down.
  for (int k = 1; k < depth; ++k) {
    const std::int32_t ancestor = w.ancestors[static_cast<std::size_t>(k)];
    if (data_->GetNext(ancestor) <= ancestor) continue;
    // This must give the same column as vx in the ancestor's own row, or the line would break
    // between rows. With indent_ 16 in English, level 1 has vx = 21 - 1 - 10 = 10, and here 2 + 1
    // * 8 = 10; level 2 gives 26 both ways.
    const int x = english ? edge + 2 + (2 * k - 1) * (indent_ / 2) : edge - 2 - (2 * k - 1) * (indent_ / 2);
    DottedVertical(dc, x, y, y + kRowHeight, LevelColor(k));
  }
}

// Paints one row into the bitmap and records its hit rectangle. BuildRows must have created rows_
// and sized hits_ beyond `position`. The text is a copy, since it may be cut below.
void KxTree::DrawRow(DC* dc, const Walker& w, int position) {
  const int y = kTopMargin + position * kRowHeight;
  const int depth = w.Depth();
  const int xOffset = depth * indent_ + 5;
  const bool english = language_ == foundation::Language::English;
  std::string text = NodeText(w.node);
  int textWidth = NodeTextWidth(w.node);
  const int iconX = english ? xOffset : rows_->Width() - xOffset - iconWidth_;
  const int iconY = y + (kRowHeight - iconHeight_) / 2;
  // A heading longer than the rows are wide (their width can be fixed) is
  // cut at its reading end, where the continuation mark stands.
  const int room = english ? rows_->Width() - (iconX + iconWidth_ + 5) : iconX - 5;
  if (textWidth > room) {
    // Text that is not English is held in drawing order, left to right, so its reading end comes
    // first. Turning it round puts that end last for the cut, and the second reversal restores the
    // drawing order.
    if (!english) std::reverse(text.begin(), text.end());
    text = foundation::CutToFit(text, std::max(room, 0), language_,
                                [this](std::string_view t) { return toolkit::TextWidth(t, font_, language_); });
    if (!english) std::reverse(text.begin(), text.end());
    // The cut text is measured again, because the bar, the hit rectangle and the right-aligned
    // start all depend on its real width.
    textWidth = toolkit::TextWidth(text, font_, language_);
  }
  const int textLeft = english ? iconX + iconWidth_ + 5 : iconX - 5 - textWidth;
  const bool branch = data_->GetChild(w.node) > w.node;
  const int kind = !branch ? KxTreeData::kLeaf : IsRowOpen(w.row) ? KxTreeData::kOpenBranch : KxTreeData::kClosedBranch;
  const int cell = data_->GetIcon(depth, w.node, kind);
  if (icons_ && cell >= 0) {
    const int frames = icons_->GetFrameCount();
    if (frames >= 2) {
      // The second half of the frames holds the masks: with 6 frames, cell 1 has its mask in frame
      // 4. The mask goes first with AND to clear the icon's shape, then the picture is ORed in;
      // the other order would spoil the picture.
      icons_->SetFrame(frames / 2 + cell);
      icons_->Draw(dc, iconX, iconY, 0, 0, 0, 0, SRCAND);
      icons_->SetFrame(cell);
      icons_->Draw(dc, iconX, iconY, 0, 0, 0, 0, SRCPAINT);
    } else {
      icons_->Draw(dc, iconX, iconY);
    }
  }
  DrawLines(dc, w, y, xOffset);
  if (w.row == currentRow_) {
    dc->FillSolidRect({textLeft - 2, y, textLeft + textWidth + 2, y + kRowHeight}, bar_);
    dc->SetTextColor(selectedText_);
  } else {
    dc->SetTextColor(LevelColor(depth));
  }
  toolkit::TextOut(dc, textLeft, y, text, font_, language_);
  // Covers icon, gap and text in bitmap coordinates. RowAt, OnIcon and MarkCutHeadings work out
  // the icon and text positions from it, so the 5-pixel gap must agree in all of them.
  hits_[static_cast<std::size_t>(position)] = english ? RECT{iconX, y, textLeft + textWidth, y + kRowHeight}
                                                      : RECT{textLeft, y, iconX + iconWidth_, y + kRowHeight};
}

// Redraws the whole page into rows_ and refills hits_. It walks a copy of page_, so the stored
// start of the page does not move.
void KxTree::BuildRows() {
  const RECT client = GetClientRect();
  // At least as wide as the client, so the view is covered when the content is narrow, and at
  // least 1 for an empty window; kMaxSide caps it, and longer headings are then cut in DrawRow.
  const int width = std::min(Bitmap::kMaxSide, std::max({contentWidth_, client.Width(), 1}));
  const int height = std::max(1, client.Height());
  if (!rows_ || rows_->Width() != width || rows_->Height() != height) rows_ = Bitmap::Create(width, height);
  if (!rows_) return;
  DC dc;
  dc.SelectBitmap(rows_);
  dc.FillSolidRect(rows_->Bounds(), background_);
  dc.SetBkMode(TRANSPARENT);
  // Slots past the last row keep an empty rectangle, which MarkCutHeadings skips.
  hits_.assign(static_cast<std::size_t>(std::max(0, rowsPerPage_)), RECT{});
  if (!data_ || !showRows_) return;
  Walker w = page_;
  for (int position = 0; position < rowsPerPage_ && w.node > 0; ++position) {
    DrawRow(&dc, w, position);
    if (!Step(w, false)) break;
  }
}

// Copies the visible part of the bitmap to the window, rebuilding the bitmap first unless
// repaintMode_ is 0 and one exists. The mode returns to 2 afterwards, so the next paint rebuilds
// unless it is set to 0 again.
void KxTree::Paint(DC* dc) {
  // With the flag cleared, a later HideHint does nothing and cannot copy old saved pixels over
  // this fresh painting.
  hintShown_ = hintRequested_ = false;
  const RECT client = GetClientRect();
  if (!showRows_ || !data_) {
    dc->FillSolidRect(client, background_);
    return;
  }
  if (repaintMode_ != 0 || !rows_) BuildRows();
  if (rows_) {
    DC source;
    source.SelectBitmap(rows_);
    view_ = client;
    // For a bitmap 500 wide and a client 300 wide, offset 0 shows columns from 200 and offset 200
    // shows them from 0.
    const int sourceX = std::max(0, rows_->Width() - client.Width() - horizontalOffset_);
    dc->BitBlt(0, 0, client.Width(), client.Height(), &source, sourceX, 0, SRCCOPY);
    // The marks go on the window and not into rows_, because where they fall depends on the offset
    // and the bitmap is reused at other offsets.
    MarkCutHeadings(dc, client);
  }
  repaintMode_ = 2;
}

// Puts a continuation mark on each row whose text runs out of the view at its reading end: the
// right side in English, the left otherwise.
void KxTree::MarkCutHeadings(DC* dc, const RECT& client) {
  constexpr int kGap = 2;
  const bool english = language_ == foundation::Language::English;
  const std::string mark = foundation::ContinuationMark(language_);
  const int markWidth = toolkit::TextWidth(mark, font_, language_);
  const auto advance = [this](char glyph) { return toolkit::TextWidth(std::string_view(&glyph, 1), font_, language_); };
  dc->SetBkMode(TRANSPARENT);
  for (std::size_t i = 0; i < hits_.size(); ++i) {
    const RECT hit = hits_[i];
    if (hit.right <= hit.left) continue;
    // Where the hint looks too: the text beside the icon.
    const int textLeft = BitmapToClient(english ? hit.left + iconWidth_ + 5 : hit.left);
    const int textRight = BitmapToClient(english ? hit.right : hit.right - iconWidth_ - 5);
    if (english ? textRight <= client.Width() : textLeft >= 0) continue;
    const std::int32_t row = topRowCount_ + 1 + static_cast<std::int32_t>(i);
    Walker w;
    if (!WalkTo(row, w)) continue;
    // The text (in drawing order) gives way to the mark at a glyph's edge,
    // never between a vowel sign and its letter.
    const std::string& text = NodeText(w.node);
    RECT place{0, hit.top, 0, hit.bottom};
    int x = textLeft;
    if (english) {
      const int limit = client.Width() - markWidth - 2 * kGap;
      // Takes whole glyphs while they fit. With a client 200 wide and a mark 9 wide, limit is 187;
      // text from 58 in glyphs of 10 stops at 178, and the mark is drawn at 180. Text that starts
      // beyond limit still leaves the mark its room.
      for (std::size_t k = 0; k < text.size() && x + advance(text[k]) <= limit; ++k) x += advance(text[k]);
      place.left = std::min(x, limit);
      place.right = client.Width();
    } else {
      const int edge = markWidth + 2 * kGap;
      // Starts left of the view and passes glyphs until the mark has room. A glyph of zero width
      // is a sign drawn before its letter, so the letter after it is passed too. With edge 13,
      // text from -40 and glyphs of 10, x stops at 20.
      for (std::size_t k = 0; k < text.size() && (x < edge || (k > 0 && advance(text[k - 1]) == 0)); ++k)
        x += advance(text[k]);
      place.right = std::max(x, edge);
    }
    const bool current = row == currentRow_;
    dc->FillSolidRect(place, current ? bar_ : background_);
    dc->SetTextColor(current ? selectedText_ : LevelColor(w.Depth()));
    toolkit::TextOut(dc, english ? place.left + kGap : place.right - kGap - markWidth, hit.top, mark, font_, language_);
  }
}

// Changes the offset just enough to bring the start of the current row into view, and leaves
// everything alone when it is already there.
void KxTree::ScrollCurrentIntoViewHorizontally() {
  Walker w;
  if (!WalkTo(currentRow_, w)) return;
  // The row's start, from the bitmap's right edge (left in English); the
  // view shows the bitmap's columns from width - view - offset.
  const int start = w.Depth() * indent_ + 5;
  const int room = std::max(contentWidth_, visibleWidth_) - visibleWidth_;
  int offset = horizontalOffset_;
  // With content 500, view 300 and offset 0, the view begins at column 200. A row starting at 37
  // is hidden, so the offset becomes 200 - 37 = 163 and the view begins at 37.
  if (language_ == foundation::Language::English && start < room - offset) offset = room - start;
  // Here the offset is the width hidden at the right, where the row starts: offset 100 with start
  // 37 drops to 37.
  if (language_ != foundation::Language::English && offset > start) offset = start;
  if (offset == horizontalOffset_) return;
  horizontalOffset_ = std::max(0, offset);
  Layout(false);
  Repaint(0);
}

// ---- The full-text hint ------------------------------------------------------

int KxTree::DrawCodedText(DC* dc, int x, int y, std::string_view text, bool measureOnly, int& height) {
  KxFontManager* fonts = toolkit::Services::Get().fonts;
  KxFontRecord font;
  int number = 1;
  foundation::Language language = language_;
  if (fonts)
    fonts->GetFont(
        number, font, foundation::FontLock::No,
        language == foundation::Language::English ? foundation::Language::English : foundation::Language::Persian);
  height = font.height;
  // Colour codes in the text change the DC, so its state is saved here and restored at the end for
  // the caller.
  const int saved = dc ? dc->SaveDC() : 0;
  KxFSM reader;
  reader.SetText(text);
  int pen = x;
  for (;;) {
    KxFormatCode code;
    const std::string_view raw = reader.ReadCode(code);
    if (code.code == 0 && code.p1 == 0) break;
    if (code.code == 250) {
      if (dc) dc->SetTextColor(RGB(code.p1, code.p2, code.p3));
    } else if (code.code == 110 || code.code == 320) {
      // Code 110 switches the language and keeps the font number; code 320 changes the number and
      // keeps the language. Either way the font is fetched again.
      if (code.code == 110)
        language =
            language == foundation::Language::English ? foundation::Language::Persian : foundation::Language::English;
      if (code.code == 320) number = code.p1;
      if (fonts)
        fonts->GetFont(
            number, font, foundation::FontLock::No,
            language == foundation::Language::English ? foundation::Language::English : foundation::Language::Persian);
      height = std::max(height, font.height);
    } else if (code.code == 0 && font.font) {
      const int w =
          font.font->CharWidth(static_cast<std::uint8_t>(code.p1)) - font.firstCorrection - font.secondCorrection;
      // Right-to-left text moves the pen before drawing, English after it. From x 100 with widths
      // 8 and 6, English draws at 100 and 108, the other at 92 and 86; both return 14.
      if (language != foundation::Language::English) pen -= w;
      if (dc && !measureOnly) toolkit::TextOut(dc, pen, y, std::string_view(raw.data(), 1), font, language);
      if (language == foundation::Language::English) pen += w;
    }
  }
  if (dc) dc->RestoreDC(saved);
  return std::abs(pen - x);
}

// Draws the full heading on the parent window, so it can reach beyond the tree's own edges. The
// order matters: measure, place the box, save the pixels under it, then draw.
void KxTree::ShowHint() {
  if (!hasFocus_ || hoverRow_ <= 0 || hintText_.empty()) return;
  Window* parent = GetParent();
  if (!parent) return;
  int h = 0;
  const int w = DrawCodedText(nullptr, 0, 0, hintText_, true, h);
  const RECT inParent = GetRectInParent();
  const int screenWidth = Screen::Get().Size().cx;
  int x = std::clamp(hintAt_.x + inParent.left, 3, screenWidth - 3);
  const int top = hintAt_.y + inParent.top;
  RECT box{};
  if (language_ == foundation::Language::English) {
    box = {x - 2, top - 1, x + w + 2, top + h + 1};
    // A box that would pass the right edge slides left. On a screen 800 wide, text 200 wide at x
    // 700 would end at 902, so the box becomes 594 to 798.
    if (box.right > screenWidth - 2)
      box = {std::max(2, screenWidth - 2 - w - 4), top - 1, screenWidth - 2, top + h + 1};
  } else {
    box = {x - w - 2, top - 1, x + 2, top + h + 1};
    if (x - w <= 2) box = {2, top - 1, std::min(2 + w + 6, screenWidth - 2), top + h + 1};
  }
  // A box that still does not fit takes the full width of the screen less its margins.
  if (box.left <= 1 || box.right > screenWidth - 1) box = {2, top - 1, screenWidth - 2, top + h + 1};
  hint_ = box;
  auto dc = parent->GetDC();
  under_ = Bitmap::Create(box.Width(), box.Height());
  // Without the saved pixels HideHint could not remove the hint, so none is drawn.
  if (!under_) return;
  DC saved;
  saved.SelectBitmap(under_);
  saved.BitBlt(0, 0, box.Width(), box.Height(), dc.get(), box.left, box.top, SRCCOPY);
  const bool current = hoverRow_ == currentRow_;
  dc->FillSolidRect(box, current ? bar_ : background_);
  if (current) {
    for (int px = box.left; px < box.right; px += 2) {
      dc->SetPixel(px, box.top, foundation::kYellow);
      dc->SetPixel(px, box.bottom - 1, foundation::kYellow);
    }
    for (int py = box.top; py < box.bottom; py += 2) {
      dc->SetPixel(box.left, py, foundation::kYellow);
      dc->SetPixel(box.right - 1, py, foundation::kYellow);
    }
  } else {
    KxDrawFrame(dc.get(), {box.left, box.top, box.right - 1, box.bottom - 1}, foundation::kDarkGrey,
                foundation::kDarkGrey);
  }
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(current ? selectedText_ : LevelColor(hoverDepth_));
  const int textX = language_ == foundation::Language::English ? box.left + 2 : box.right - 2;
  int ignored = 0;
  DrawCodedText(dc.get(), textX, box.top + 1, hintText_, false, ignored);
  hintShown_ = true;
}

// Puts back the pixels that ShowHint saved in under_, at the place kept in hint_. Clearing the
// flag first makes a second call harmless.
void KxTree::HideHint() {
  if (!hintShown_) return;
  hintShown_ = false;
  Window* parent = GetParent();
  if (!parent || !under_) return;
  auto dc = parent->GetDC();
  DC saved;
  saved.SelectBitmap(under_);
  dc->BitBlt(hint_.left, hint_.top, hint_.Width(), hint_.Height(), &saved, 0, 0, SRCCOPY);
}
