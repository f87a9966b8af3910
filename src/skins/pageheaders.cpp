/*
 * Builds one shared table of five tab headers and copies it into the tables of the pages that show
 * them. Make lays out a piece for each header and a caption for those without a glyph.
 * DrawPageHeaders then marks the current header and ties each copy to one sheet by name prefix and
 * sheet bit. Piece order is page order, and the marking relies on it.
 */
#include "skins/pageheaders.h"

#include "skins/skinbuild.h"

namespace skins {

namespace {

using namespace build;

Table Make() {
  Table t;
  t.name = "page_headers";
  t.width = 800;
  t.height = 600;
  t.window = {0, 0, 799, 599};
  struct Header {
    Rect rect;
    Glyph glyph;
    const char* label[kLanguages];
  };
  const Header headers[kHostPages] = {
      {{652, 558, 776, 582}, Glyph::None, {"نمایش کتاب", "عرض الكتاب", "View"}},
      {{524, 558, 649, 582}, Glyph::None, {"جست‌وجو", "البحث", "Search"}},
      {{397, 557, 522, 582}, Glyph::None, {"متن و شرح", "المتن والشرح", "Commentary"}},
      {{22, 302, 44, 582}, Glyph::Lexicon, {"", "", ""}},
      {{22, 17, 43, 301}, Glyph::Note, {"", "", ""}},
  };
  for (int i = 0; i < kHostPages; ++i) {
    const Header& h = headers[i];
    Piece p = Simple("header." + std::to_string(i), h.rect, Role::TabHeader);
    p.glyph = h.glyph;
    // The glyph alone decides the kind of header: with one it is vertical and gets no caption.
    p.vertical = h.glyph != Glyph::None;
    // A vertical header's glyph sits near its middle.
    if (p.vertical) {
      // For the header {22, 302, 44, 582}, 281 high and 23 wide, middle is 140 and inner becomes
      // {2, 131, 20, 149}.
      const int middle = h.rect.Height() / 2;
      p.inner = {2, middle - 9, h.rect.Width() - 3, middle + 9};
    }
    t.pieces.push_back(p);
    if (p.vertical) continue;
    Caption c = Text("header." + std::to_string(i) + ".label",
                     {h.rect.left + 2, h.rect.top + 1, h.rect.right - 2, h.rect.bottom - 1}, h.label[0], h.label[1],
                     h.label[2], Align::Centre);
    c.font[0] = c.font[1] = 89;
    c.font[2] = 22;
    t.captions.push_back(c);
  }
  return t;
}

}  // namespace

const Table& PageHeaders() {
  static const Table table = Make();
  return table;
}

// Appends without looking for earlier copies, so call it once for each sheet. The sheet must
// already be in page.sheets, as its name is read unchecked.
void DrawPageHeaders(Table& page, int sheet, int current) {
  const std::string prefix = page.sheets[static_cast<std::size_t>(sheet)].name + ".";
  const Table& headers = PageHeaders();
  for (std::size_t i = 0; i < headers.pieces.size(); ++i) {
    Piece p = headers.pieces[i];
    // The index serves as page number because Make adds exactly one piece for each page.
    p.selected = static_cast<int>(i) == current;
    p.name = prefix + p.name;
    p.sheets = 1u << sheet;
    page.pieces.push_back(p);
  }
  for (Caption c : headers.captions) {
    // Captions exist for three headers only, so they are matched by name, before the prefix goes
    // on. With a vertical header current, none matches.
    const bool selected = c.name == "header." + std::to_string(current) + ".label";
    c.color = selected ? kNavy : KxColor{72, 82, 140};
    c.name = prefix + c.name;
    c.sheets = 1u << sheet;
    page.captions.push_back(c);
  }
}

}  // namespace skins
