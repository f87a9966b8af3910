// The page host's pages that have no screen of their own yet: each shows
// its name on the page's picture, under the headers of all five pages.
// The sheets use the data files of the pages' own skins; a page that has
// its own table (search, text and commentary, notes) has no sheet here.
#include "skins/pageheaders.h"
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

Table Make() {
  Table t;
  t.name = "standin_pages";
  t.width = 800;
  t.height = 600;
  t.window = {0, 0, 799, 599};
  struct Page {
    const char* name;
    int files[kLanguages];
    const char* title[kLanguages];
  };
  const Page pages[kHostPages] = {
      // The book view has its own table; its stand-in (for runs without
      // the page) keeps numbers of its own.
      {"view", {1030, 1031, 1032}, {"نمایش کتاب", "عرض الكتاب", "Book view"}},
      {"search", {-1, -1, -1}, {"جست‌وجو", "البحث", "Search"}},
      {"commentary", {-1, -1, -1}, {"متن و شرح", "المتن والشرح", "Text and commentary"}},
      {"dictionary", {-1, -1, -1}, {"واژه‌نامه", "المعجم", "Dictionary"}},
      {"notes", {-1, -1, -1}, {"یادداشت", "المفكرة", "Notepad"}},
  };
  t.pieces.push_back(Simple("background", t.window, Role::Window));
  t.pieces.push_back(Simple("body", {45, 12, 787, 556}, Role::Panel));
  for (int i = 0; i < kHostPages; ++i) {
    if (pages[i].files[0] < 0) continue;
    const int sheet = static_cast<int>(t.sheets.size());
    t.sheets.push_back({pages[i].name, {pages[i].files[0], pages[i].files[1], pages[i].files[2]}});
    DrawPageHeaders(t, sheet, i);
    Caption title = Text(std::string(pages[i].name) + ".title", {60, 240, 772, 290}, pages[i].title[0],
                         pages[i].title[1], pages[i].title[2], Align::Centre);
    title.font[0] = title.font[1] = 33;
    title.font[2] = 25;
    title.shadow = true;
    title.sheets = 1u << sheet;
    t.captions.push_back(title);
  }
  return t;
}

}  // namespace

const Table& standin_pages() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
