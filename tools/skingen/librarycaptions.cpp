#include "librarycaptions.h"

#include <cstdio>

#include "skins/chooserkeys.h"

namespace skingen {

namespace {

// A caption over a key of a pad whose corner lies at (x, y) of the sheets
// `sheets`, in the script `language` (Persian or Arabic), the same in
// every interface language.
void KeyCaption(skins::Table& t, const std::string& name, const platform::RECT& key, int x, int y, unsigned sheets,
                const std::string& text, foundation::Language language, KxColor color) {
  skins::Caption c;
  c.name = name;
  c.rect = {x + key.left + 3, y + key.top, x + key.right - 4, y + key.bottom - 1};
  c.text[0] = c.text[1] = c.text[2] = text;
  c.font[0] = c.font[1] = c.font[2] = 1;
  c.align = skins::Align::Centre;
  c.color = color;
  c.sheets = sheets;
  c.script = language;
  t.captions.push_back(c);
}

}  // namespace

skins::Table WithLibraryCaptions(const skins::Table& table, const builder::Library& library) {
  skins::Table t = table;
  if (table.name == "domain_dialog") {
    // Each book cell of the domain grid has a caption waiting for its title.
    for (skins::Caption& c : t.captions) {
      int number = -1;
      if (std::sscanf(c.name.c_str(), "book.%d.title", &number) != 1) continue;
      const auto book = library.books.find(number);
      if (book == library.books.end() || book->second.shortTitle.empty()) continue;
      c.text[0] = c.text[1] = c.text[2] = book->second.shortTitle;
      c.script = book->second.language == "ar" ? foundation::Language::Arabic : foundation::Language::Persian;
    }
    return t;
  }
  if (table.name != "book_chooser") return t;
  // A chosen key's face is light: its words in navy, not white.
  const KxColor up{0, 0, 0}, down = skins::kNavy;
  for (const auto& [number, book] : library.books) {
    if (number < 0 || number >= skins::kChooserBooks || book.shortTitle.empty()) continue;
    const foundation::Language script =
        book.language == "ar" ? foundation::Language::Arabic : foundation::Language::Persian;
    const platform::RECT key = skins::BookKeyRect(number);
    KeyCaption(t, "title.up." + std::to_string(number), key, 29, 60, 1u << 1, book.shortTitle, script, up);
    KeyCaption(t, "title.down." + std::to_string(number), key, 29, 60, 1u << 3, book.shortTitle, script, down);
  }
  // The writers' keys up are one picture for the three interfaces (data
  // file 16), so their names are written as the library's first data set
  // spells them in every language, and a key pressed shows the name it
  // showed up.
  for (const auto& [number, writer] : library.writers) {
    if (number < 0 || number >= skins::kChooserWriters || writer.name.empty()) continue;
    const platform::RECT key = skins::WriterKeyRect(number);
    KeyCaption(t, "writer.up." + std::to_string(number), key, 30, 61, 1u << 2, writer.name,
               foundation::Language::Persian, up);
    KeyCaption(t, "writer.down." + std::to_string(number), key, 30, 61, 1u << 0, writer.name,
               foundation::Language::Persian, down);
  }
  return t;
}

}  // namespace skingen
