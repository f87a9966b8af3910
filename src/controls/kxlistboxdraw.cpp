// How the list box draws: a row split into cells, plain or formatted
// cells, glyph by glyph with marks placed by the Erab data, the focus frame
// and the area below the rows.
#include <algorithm>

#include "controls/kxlistbox.h"
#include "foundation/devreport.h"
#include "foundation/fonttable.h"
#include "foundation/kxfontmanager.h"
#include "foundation/latinorder.h"
#include "platform/focus.h"
#include "platform/sysmetrics.h"
#include "toolkit/textout.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

namespace {

// The right-to-left ellipsis: three dots of the glyph encoding between blanks.
constexpr char kRtlEllipsis[] = {' ', '\xB8', '\xB8', '\xB8', ' ', '\0'};

// Keeps the low three bytes, the part of a COLORREF that holds the colour, so that 0x01123456 is
// handed to the platform as 0x123456.
COLORREF Low24(KxColor c) { return c.Value() & 0xFFFFFF; }

}  // namespace

// Both forms are five bytes long, but the second is in the glyph encoding, so it has to be
// measured and drawn with a font of the cell's own language.
std::string KxListBox::Ellipsis(foundation::Language language) {
  return language == foundation::Language::English ? " ... " : kRtlEllipsis;
}

// Gives the pen movement for one glyph. A record without a font measures as 0, and so does a
// non-spacing mark outside English, since DrawGlyph puts it over its base letter without moving
// the pen. Other glyphs take their width from the record's table if it has one, else from the
// font, less both corrections: width 10 with corrections 1 and 1 gives 8.
int KxListBox::Advance(const KxFontRecord& font, foundation::Language language, std::uint8_t glyph) const {
  if (!font.font) return 0;
  const KxFontManager* fonts = toolkit::Services::Get().fonts;
  if (language != foundation::Language::English && fonts && fonts->IsNonSpacing(glyph, font.number, language)) return 0;
  const int width = font.widths ? font.widths[glyph] : font.font->CharWidth(glyph);
  return width - font.firstCorrection - font.secondCorrection;
}

int KxListBox::TextWidth(const KxFontRecord& font, foundation::Language language, std::string_view text) const {
  int width = 0;
  for (char c : text) width += Advance(font, language, static_cast<std::uint8_t>(c));
  return width;
}

// Walks the whole row with a reader of its own before anything is drawn, because DrawFormattedCell
// needs a cell's full width to align it. The codes that change font, language or position must
// therefore be known to both methods; a code handled in one alone would shift the text against its
// measured width.
void KxListBox::MeasureFormatted(std::string_view row) {
  controls::ListRowReader reader(row);
  for (int i = 0; i < columnCount_; ++i) {
    Column& c = columns_[static_cast<std::size_t>(i)];
    c.measured = 0;
    foundation::Language language = c.language;
    KxFontRecord borrowed;
    const KxFontRecord* font = &c.FontOf(language);
    bool borrowing = false;
    for (;;) {
      const controls::ListRowReader::Item item = reader.Next();
      if (item.kind == controls::ListRowReader::Kind::End) return;  // later columns are not measured
      if (item.kind == controls::ListRowReader::Kind::CellEnd) break;
      if (item.kind == controls::ListRowReader::Kind::Char) {
        c.measured += Advance(*font, language, item.ch);
        continue;
      }
      // Colours and hot spots take no room, so their codes leave the width as it is.
      switch (item.code) {
        case 'f':
        case 'e':
        case 'k':
          break;
        case 'j':
          // The code sets a position, it does not add one: after 40 pixels of text a value of 100
          // makes the width 100, and an 8 pixel glyph after it makes 108.
          c.measured = static_cast<int>(item.Value(2));
          break;
        case 'T':
          // If the font can't be loaded, measuring goes on with the one in use. The borrowed
          // record lives outside the loop because the font pointer refers to it until the cell
          // ends.
          if (LoadFontRecord(item.params[0], language, borrowed)) {
            font = &borrowed;
            borrowing = true;
          }
          break;
        case 'G':
          language = foundation::LanguageFromStored(item.params[0]).value_or(foundation::Language::Persian);
          font = &c.FontOf(language);
          break;
        case 'E':
          if (borrowing) font = &c.FontOf(language);
          borrowing = false;
          break;
        default:
          // Unknown codes are reported while measuring; DrawFormattedCell passes over them
          // silently, so one drawing of a row doesn't report the same code twice.
          foundation::DevReport(std::string("Format Error : Format is not correct\nFormat Symbol: \\") + item.code);
          break;
      }
    }
  }
}

// Draws one row, whose number comes in the item data. The row is first measured or split, then its
// cells are painted from left to right, each under its own clip, with the grid lines and at last
// the focus frame on top.
void KxListBox::DrawItem(const DRAWITEMSTRUCT& item) {
  if (recordCount_ < 1 || !source_ || !item.hDC) return;
  DC* dc = item.hDC;
  const bool image = backImage_ != nullptr;
  const bool focused = GetFocus() == this;
  const int row = static_cast<int>(item.itemData);
  const RECT r = item.rcItem;
  // Drawing the formatted cells adds this row's hot spots again, so those from the last drawing at
  // the same top edge go first; otherwise they would pile up with every repaint.
  if (hotSpotsOn_) std::erase_if(hotSpots_, [&](const KxHotkeySense& s) { return s.rect.top == r.top; });
  const std::string text(source_->GetItemText(row));
  const bool selected = (item.itemState & ODS_SELECTED) != 0;
  const bool marked = IsMarked(row);

  std::vector<std::string> plain;
  std::vector<std::vector<bool>> plainLetters;
  // One reader serves the whole row: each DrawFormattedCell call stops at the end of its cell and
  // leaves the reader at the next. The cells must therefore be drawn in column order, with none
  // left out.
  controls::ListRowReader reader(text);
  if (formatted_) {
    MeasureFormatted(text);
  } else {
    const std::vector<bool> letters = source_->LatinLettersOf(row);
    std::string_view rest = text;
    for (int i = 0; i < columnCount_; ++i) {
      // Without a further separator the cut is npos, so the cell takes what is left and the
      // columns after it get empty text.
      const std::size_t cut = rest.find("\\C");
      plain.emplace_back(rest.substr(0, cut));
      // The cell's offset in the row picks out its share of the letter flags. In "ab\Ccd" the
      // second cell has 2 of 6 bytes left, so it starts at 4 and takes flags 4 and 5.
      const std::size_t at = text.size() - rest.size();
      plainLetters.emplace_back();
      // The flags may be fewer than the bytes of the row. A cell past their end gets none, and
      // DrawLatinCell fills up the lacking ones with false.
      if (at < letters.size())
        plainLetters.back().assign(
            letters.begin() + static_cast<std::ptrdiff_t>(at),
            letters.begin() + static_cast<std::ptrdiff_t>(std::min(letters.size(), at + plain.back().size())));
      rest = cut == std::string_view::npos ? std::string_view() : rest.substr(cut + 2);
    }
  }

  const Pen linePen{PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT)};
  const Pen oldPen = dc->SelectPen(linePen);
  // Over a picture the cells leave their background unpainted, except in a selected row when
  // fillOverImage_ is set. The picture is then not drawn for that row either, as the cells would
  // cover it.
  const bool transparent = image && (!selected || !fillOverImage_);
  // The source point equals the target point, so the rows and FillBelowRows show parts of one
  // picture that stays still behind the list.
  if (image && transparent) backImage_->Draw(dc, r.left, r.top, r.Width(), r.Height(), r.left, r.top, SRCCOPY);
  // A column's colours lie in threes: background, text, mark. The groups start at 0 for a plain
  // row, 3 for a selected one, 6 for a selected one with the focus and 9 for a marked one, and
  // marked wins over selected. A selected row with the focus thus uses 6, 7 and 8.
  const int first = marked ? 9 : !selected ? 0 : focused ? 6 : 3;
  int x = r.left;
  for (int i = 0; i < columnCount_; ++i) {
    Column& c = columns_[static_cast<std::size_t>(i)];
    // The last column reaches to the row's right edge whatever its own width, so the cell's
    // rectangle and c.width can differ there.
    const int right = i + 1 == columnCount_ ? r.right : x + c.width;
    Cell cell;
    cell.dc = dc;
    cell.rect = {x, r.top, right, r.bottom};
    cell.column = i;
    cell.background = c.colors[static_cast<std::size_t>(first)];
    cell.text = c.colors[static_cast<std::size_t>(first + 1)];
    cell.mark = c.colors[static_cast<std::size_t>(first + 2)];
    // Intersecting can only narrow the clip region. Without the restore after each cell, the next
    // one would be clipped against its neighbour and show nothing.
    const int saved = dc->SaveDC();
    dc->IntersectClipRect(cell.rect);
    if (formatted_)
      DrawFormattedCell(cell, reader, transparent);
    else
      DrawPlainCell(cell, plain[static_cast<std::size_t>(i)], transparent,
                    std::move(plainLetters[static_cast<std::size_t>(i)]));
    dc->RestoreDC(saved);
    if (rowLines_ && (!selected || image)) {
      dc->MoveTo(cell.rect.left, r.top);
      dc->LineTo(cell.rect.right, r.top);
    }
    if (rowLines_ && image) {
      dc->MoveTo(cell.rect.left, r.bottom - 1);
      dc->LineTo(cell.rect.right, r.bottom - 1);
    }
    if (columnLines_) {
      dc->MoveTo(cell.rect.left, r.top);
      dc->LineTo(cell.rect.left, r.bottom);
    }
    x = right;
  }
  dc->SelectPen(oldPen);
  // Drawn last, so that the cells and grid lines don't paint over it. A selected row that shows
  // the picture through gets no frame.
  if (selected && focused && (fillOverImage_ || !image)) DrawFocusFrame(dc, r);
}

// Shortens the text from its end until it fits together with the ellipsis. fullWidth reports the
// width before the cut, drawnWidth that of the text returned.
std::string KxListBox::FitPlainCell(std::string text, const KxFontRecord& font, foundation::Language language,
                                    int width, int& fullWidth, int& drawnWidth) const {
  // The limit applies before measuring, so bytes past it count in neither width.
  if (text.size() > static_cast<std::size_t>(kPlainCellLimit)) text.resize(kPlainCellLimit);
  fullWidth = drawnWidth = TextWidth(font, language, text);
  // With diacritics on, the text goes back whole even if too wide: it is then drawn glyph by
  // glyph, and DrawGlyph puts in the ellipsis itself.
  if (drawnWidth <= width || diacritics_) return text;
  const std::string ellipsis = Ellipsis(language);
  const int ellipsisWidth = TextWidth(font, language, ellipsis);
  // The pixels that must go to make room for the ellipsis. With 130 of text, 100 of room and an
  // ellipsis of 20 that is 50; seven glyphs of 8 take away 56, and 130 - 56 + 20 leaves 94. If the
  // text runs out first, the ellipsis stands alone.
  const int wanted = ellipsisWidth + drawnWidth - width;
  int removed = 0;
  while (!text.empty() && removed < wanted) {
    removed += Advance(font, language, static_cast<std::uint8_t>(text.back()));
    text.pop_back();
  }
  drawnWidth = drawnWidth - removed + ellipsisWidth;
  return text + ellipsis;
}

// Draws a right-to-left cell that holds Latin letters, switching between the cell's font and a
// Latin face. It returns false before painting anything if DrawnLatin gives no flags or no Latin
// face is there, so that DrawPlainCell can draw the cell in its usual way.
bool KxListBox::DrawLatinCell(Cell& cell, std::string text, std::vector<bool> letters, bool transparent) {
  Column& c = columns_[static_cast<std::size_t>(cell.column)];
  const KxFontRecord& font = *cell.font;
  const foundation::Language language = cell.language;
  if (text.size() > static_cast<std::size_t>(kPlainCellLimit)) text.resize(kPlainCellLimit);
  // In an editor face's storage layout an ASCII letter is a Latin letter.
  const bool storage = language == foundation::Language::Persian && foundation::DrawsStorageLayout(font.number);
  letters.resize(text.size(), false);
  if (storage) {
    const std::vector<bool> own = glyph::StorageLatinLetters(text);
    for (std::size_t i = 0; i < text.size(); ++i) letters[i] = letters[i] || own[i];
  }
  std::string shown;
  // A right-to-left cell keeps its runs turned, as it is drawn from the right.
  const glyph::LineOrder order =
      foundation::IsRightToLeft(language) ? glyph::LineOrder::RightToLeft : glyph::LineOrder::Reading;
  std::vector<bool> drawn = glyph::DrawnLatin(text, letters, storage, order, shown);
  if (drawn.empty()) return false;
  // The Latin face is kept from cell to cell and loaded anew when the cell font's height changes.
  // The height is noted even when loading fails, so a missing face isn't looked for again at every
  // cell of that height.
  if (latinFaceFor_ != font.height) {
    latinFace_ = KxFontRecord{};
    toolkit::Services::Get().LoadFont(foundation::LatinFaceFitting(font.height), foundation::Language::English,
                                      latinFace_);
    latinFaceFor_ = font.height;
  }
  if (!latinFace_.font) return false;
  // The text stays in reading order (its Latin runs reversed, as they are
  // drawn from the right) until it is drawn; a cut takes bytes from its end.
  auto advance = [&](std::size_t i) {
    return drawn[i] ? Advance(latinFace_, foundation::Language::English, static_cast<std::uint8_t>(shown[i]))
                    : Advance(font, language, static_cast<std::uint8_t>(text[i]));
  };
  int width = 0;
  for (std::size_t i = 0; i < text.size(); ++i) width += advance(i);
  // The column keeps the full width, taken before the cut below.
  c.measured = width;
  if (width > cell.rect.Width()) {
    const std::string ellipsis = Ellipsis(language);
    const int ellipsisWidth = TextWidth(font, language, ellipsis);
    // text, shown and drawn lose their last entry together, because one index must mean the same
    // glyph in all three. The width has to be lowered before the pop, while the entry can still be
    // measured.
    while (!text.empty() && width + ellipsisWidth > cell.rect.Width()) {
      width -= advance(text.size() - 1);
      text.pop_back();
      shown.pop_back();
      drawn.pop_back();
    }
    shown += ellipsis;
    // The ellipsis is flagged as not Latin, so it is drawn in the cell's own font, the one it was
    // measured with.
    drawn.resize(shown.size(), false);
    width += ellipsisWidth;
  }
  // Alignment 0 centres, 1 goes left and other values go right, the last two with a margin of 3.
  // Centring uses the column's set width: a left edge of 10, a width of 100 and 60 of text give 10
  // + 20 = 30.
  const int startX = c.alignment == 0   ? cell.rect.left + (c.width - width) / 2
                     : c.alignment == 1 ? cell.rect.left + 3
                                        : cell.rect.right - width - 3;
  DC* dc = cell.dc;
  if (!transparent) dc->FillSolidRect(cell.rect, Low24(cell.background));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(Low24(cell.text));
  const int textTop = cell.rect.top + (rowHeight_ - textHeight_) / 2;
  // Output runs from left to right, so the reading order is turned round here. The Latin runs,
  // held reversed until now, become readable by the same step.
  std::reverse(shown.begin(), shown.end());
  std::reverse(drawn.begin(), drawn.end());
  int x = startX;
  // Puts out neighbouring glyphs of the same face in one call. Flags 0 0 1 1 1 0 make three
  // pieces, at 0 to 2, 2 to 5 and 5 to 6.
  for (std::size_t at = 0; at < shown.size();) {
    std::size_t end = at + 1;
    while (end < shown.size() && drawn[end] == drawn[at]) ++end;
    const std::string_view piece = std::string_view(shown).substr(at, end - at);
    const KxFontRecord& face = drawn[at] ? latinFace_ : font;
    const foundation::Language faceLanguage = drawn[at] ? foundation::Language::English : language;
    // Lowers each face by what its ascent lacks to the largest one, so that the baselines meet:
    // with a largest ascent of 14, a face of 11 starts 3 pixels further down.
    toolkit::TextOut(dc, x, textTop + largestAscent_ - face.ascent, piece, face, faceLanguage);
    x += toolkit::TextWidth(piece, face, faceLanguage);
    at = end;
  }
  return true;
}

// Takes one of three ways: DrawLatinCell for mixed text outside English, one call for the whole
// string, or, with diacritics on, DrawGlyph for each byte, since marks must be placed singly.
void KxListBox::DrawPlainCell(Cell& cell, std::string text, bool transparent, std::vector<bool> letters) {
  Column& c = columns_[static_cast<std::size_t>(cell.column)];
  DC* dc = cell.dc;
  cell.language = c.language;
  cell.font = &c.FontOf(cell.language);
  const KxFontRecord& font = *cell.font;
  // The text is passed as a copy because it is still needed here when DrawLatinCell declines; the
  // letter flags aren't and are moved.
  if (cell.language != foundation::Language::English && !diacritics_ &&
      DrawLatinCell(cell, text, std::move(letters), transparent))
    return;
  int width = 0;
  text = FitPlainCell(std::move(text), font, cell.language, cell.rect.Width(), c.measured, width);
  const int startX = c.alignment == 0   ? cell.rect.left + (c.width - width) / 2
                     : c.alignment == 1 ? cell.rect.left + 3
                                        : cell.rect.right - width - 3;
  if (!transparent) dc->FillSolidRect(cell.rect, Low24(cell.background));
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(Low24(cell.text));
  const int textTop = cell.rect.top + (rowHeight_ - textHeight_) / 2;
  const int y = textTop + largestAscent_ - font.ascent;
  if (!diacritics_) {
    // The string is stored in reading order but put out from left to right, so text that isn't
    // English has its bytes turned round.
    if (cell.language != foundation::Language::English) std::reverse(text.begin(), text.end());
    toolkit::TextOut(dc, startX, y, text, font, cell.language);
    return;
  }
  // DrawGlyph moves the pen in reading direction, so English begins at the left end of the text
  // and other languages at its right end.
  cell.penX = cell.language == foundation::Language::English ? startX : startX + width;
  cell.penY = y;
  cell.startX = startX;
  cell.ellipsisWidth = c.width < c.measured ? TextWidth(font, cell.language, Ellipsis(cell.language)) : 0;
  for (char ch : text) DrawGlyph(cell, static_cast<std::uint8_t>(ch));
}

// Draws one cell from the shared reader, up to the cell's end mark, and carries out its codes on
// the way. It relies on c.measured, which MeasureFormatted must have set for this same row.
void KxListBox::DrawFormattedCell(Cell& cell, controls::ListRowReader& reader, bool transparent) {
  Column& c = columns_[static_cast<std::size_t>(cell.column)];
  DC* dc = cell.dc;
  cell.language = c.language;
  cell.font = &c.FontOf(cell.language);
  if (!transparent) dc->FillSolidRect(cell.rect, Low24(cell.background));
  dc->SetBkMode(TRANSPARENT);
  // A cell wider than its column starts at its reading edge, whatever the
  // alignment: its end gives way to the continuation mark, never its start.
  const bool english = cell.language == foundation::Language::English;
  // For a right-to-left cell measuring 130 in a column of 100 whose right edge is 300, the start
  // is 167. The pen then begins at 167 + 130 = 297, 3 pixels inside the edge, and the far end
  // overflows on the left.
  const int startX = c.measured > c.width ? (english ? cell.rect.left + 3 : cell.rect.right - c.measured - 3)
                     : c.alignment == 0   ? cell.rect.left + (c.width - c.measured) / 2
                     : c.alignment == 1   ? cell.rect.left + 3
                                          : cell.rect.right - c.measured - 3;
  cell.startX = startX;
  cell.ellipsisWidth = TextWidth(*cell.font, cell.language, Ellipsis(cell.language));
  cell.penX = english ? startX : startX + c.measured;
  const int textTop = cell.rect.top + (rowHeight_ - textHeight_) / 2;
  cell.penY = textTop + largestAscent_ - cell.font->ascent;
  // The row's own colours. Closing a colour code returns to these, not to the colour of another
  // code that is still open around it.
  const KxColor startText = cell.text, startMark = cell.mark;
  std::vector<OpenCode> open;
  int dropped = 0;  // codes opened while the stack was full, closed without a pop
  // Remembers an opened code for its closing E. When the stack is full the code is just counted
  // and has no effect. As such codes are the innermost, the next E codes belong to them and lower
  // the count before the stack is popped again.
  auto push = [&](OpenCode code) {
    if (static_cast<int>(open.size()) >= kCodeStackLimit) {
      ++dropped;
      return false;
    }
    open.push_back(code);
    return true;
  };
  for (;;) {
    const controls::ListRowReader::Item item = reader.Next();
    if (item.kind == controls::ListRowReader::Kind::End || item.kind == controls::ListRowReader::Kind::CellEnd) break;
    if (item.kind == controls::ListRowReader::Kind::Char) {
      DrawGlyph(cell, item.ch);
      continue;
    }
    switch (item.code) {
      case 'T':
        // The code is pushed before the font is loaded, so its closing E finds its partner even if
        // loading fails.
        if (push({'T', {}, 0}) && LoadFontRecord(item.params[0], cell.language, cell.borrowed))
          cell.font = &cell.borrowed;
        break;
      case 'G':
        // A language switch isn't pushed and has no closing E: it holds until the next one or the
        // end of the cell, and puts the column's font for that language in place of a borrowed
        // one.
        cell.language = foundation::LanguageFromStored(item.params[0]).value_or(foundation::Language::Persian);
        cell.font = &c.FontOf(cell.language);
        break;
      case 'f':
        if (push({'f', {}, 0})) cell.text = KxColor(item.params[0], item.params[1], item.params[2]);
        break;
      case 'e':
        if (push({'e', {}, 0})) cell.mark = KxColor(item.params[0], item.params[1], item.params[2]);
        break;
      case 'j': {
        const int value = static_cast<int>(item.Value(2));
        // The value counts from the reading edge, to agree with the width MeasureFormatted sets
        // for this code. With a start of 167, a width of 130 and a value of 40, the right-to-left
        // pen goes to 257.
        cell.penX = cell.language == foundation::Language::English ? startX + value : startX + c.measured - value;
        break;
      }
      case 'k': {
        // The spot is as high as the cell and gets its starting edge from the pen now. The closing
        // E sets the other edge and records it, so a spot left open at the cell's end isn't added.
        RECT spot = cell.rect;
        (cell.language == foundation::Language::English ? spot.left : spot.right) = cell.penX;
        push({'k', spot, item.Value(4)});
        break;
      }
      case 'E': {
        if (dropped > 0) {
          --dropped;
          break;
        }
        // A closing code with nothing open is ignored.
        if (open.empty()) break;
        OpenCode last = open.back();
        open.pop_back();
        if (last.code == 'T') {
          cell.font = &c.FontOf(cell.language);
        } else if (last.code == 'f') {
          cell.text = startText;
        } else if (last.code == 'e') {
          cell.mark = startMark;
        } else if (last.code == 'k') {
          (cell.language == foundation::Language::English ? last.spot.right : last.spot.left) = cell.penX;
          if (hotSpotsOn_) hotSpots_.push_back({last.spot, last.id});
        }
        break;
      }
      default:
        break;
    }
  }
}

// Draws one glyph at the cell's pen and moves the pen. English draws first and then moves right;
// other languages move left first, so the pen rests at the left edge of the last base letter, from
// where a following mark is placed.
void KxListBox::DrawGlyph(Cell& cell, std::uint8_t glyph) {
  const Column& c = columns_[static_cast<std::size_t>(cell.column)];
  DC* dc = cell.dc;
  const KxFontRecord& font = *cell.font;
  if (!font.font) return;
  const HFONT old = dc->SelectFont(font.font);
  dc->SetTextAlign(TA_LEFT | TA_TOP);
  const bool cut = c.measured > c.width;
  const std::string_view one(reinterpret_cast<const char*>(&glyph), 1);
  KxFontManager* fonts = toolkit::Services::Get().fonts;
  if (cell.language == foundation::Language::English) {
    dc->SetTextColor(Low24(cell.text));
    // In a cell too wide for its column, a glyph that starts in the last ellipsisWidth pixels
    // gives way to the ellipsis. The pen then stays put, so the glyphs after it draw the ellipsis
    // again at the same place.
    if (cut && cell.penX > cell.rect.right - cell.ellipsisWidth) {
      toolkit::TextOut(dc, cell.penX, cell.penY, Ellipsis(foundation::Language::English), font,
                       foundation::Language::English);
    } else {
      dc->TextOut(cell.penX, cell.penY, one);
      cell.penX += Advance(font, foundation::Language::English, glyph);
    }
  } else if (!fonts || !fonts->IsNonSpacing(glyph, font.number, cell.language)) {
    dc->SetTextColor(Low24(cell.text));
    cell.penX -= Advance(font, cell.language, glyph);
    if (cut && cell.penX < cell.rect.left + cell.ellipsisWidth) {
      toolkit::TextOut(dc, cell.rect.left, cell.penY, kRtlEllipsis, font, cell.language);
    } else {
      dc->TextOut(cell.penX, cell.penY, one);
      cell.previousBase = glyph;
    }
  } else if (cell.penX >= cell.rect.left && diacritics_) {
    // A mark is drawn while the pen is still inside the cell and diacritics are on. The pen
    // doesn't move, in step with the zero that Advance gives for marks.
    dc->SetTextColor(Low24(cell.mark));
    const foundation::ErabPlacement p = fonts->GetErabOffsets(font.number, font.number, glyph, cell.previousBase);
    // Centres the mark on its anchor before MarkPoint is given the position: pen 100, anchor 6 and
    // mark width 4 give 100 + 6 - 2 = 104.
    int x = cell.penX + p.anchorX - p.markWidth / 2, y = cell.penY;
    KxFontManager::MarkPoint(p, cell.penX, cell.penY, font.ascent, x, y);
    dc->TextOut(x, y, one);
  }
  dc->SelectFont(old);
}

// Sets the border pixel by pixel in two colours that alternate with the parity of the coordinate,
// so the pattern depends on the place in the window and not on the row's size. The sides are drawn
// after the top and bottom and decide the corners they share, except the top left one, which the
// left side skips.
void KxListBox::DrawFocusFrame(DC* dc, const RECT& r) const {
  const COLORREF odd = RGB(20, 230, 240), even = RGB(220, 30, 240);
  auto at = [](int n, COLORREF a, COLORREF b) { return (n & 1) ? a : b; };
  for (int x = r.left; x < r.right; ++x) {
    dc->SetPixel(x, r.top, at(x, odd, even));
    dc->SetPixel(x, r.bottom - 1, at(x, odd, even));
  }
  for (int y = r.top; y < r.bottom; ++y) dc->SetPixel(r.right - 1, y, at(y, odd, even));
  for (int y = r.top + 1; y < r.bottom; ++y) dc->SetPixel(r.left, y, at(y, odd, even));
}

// Paints from fromY down to the window's bottom so that the area continues the rows: the same
// fixed picture, or each column's plain background with the last column stretched to the right
// edge. Without columns the list's own background fills it.
void KxListBox::FillBelowRows(DC* dc, int fromY) {
  if (!dc) return;
  const RECT client = GetClientRect();
  if (fromY >= client.bottom) return;
  if (backImage_) {
    backImage_->Draw(dc, 0, fromY, client.Width(), client.bottom - fromY, 0, fromY, SRCCOPY);
  } else if (columnCount_ == 0) {
    dc->FillSolidRect({0, fromY, client.right, client.bottom}, Low24(background_));
  } else {
    int x = 0;
    for (int i = 0; i < columnCount_; ++i) {
      const Column& c = columns_[static_cast<std::size_t>(i)];
      const int right = i + 1 == columnCount_ ? client.right : x + c.width;
      dc->FillSolidRect({x, fromY, right, client.bottom}, Low24(c.colors[0]));
      x = right;
    }
  }
  // The lines stand at the left edge of each column, as DrawItem sets them, and so run on unbroken
  // below the last row.
  if (columnLines_) {
    const Pen oldPen = dc->SelectPen({PS_SOLID, 1, GetSysColor(COLOR_GRAYTEXT)});
    int x = 0;
    for (int i = 0; i < columnCount_; ++i) {
      dc->MoveTo(x, fromY);
      dc->LineTo(x, client.bottom);
      x += columns_[static_cast<std::size_t>(i)].width;
    }
    dc->SelectPen(oldPen);
  }
}
