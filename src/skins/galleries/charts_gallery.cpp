// The sheet of the charts gallery (tavelon --gallery charts): the seven
// chart kinds over one source, and a picture map with hot spots and its
// scroll bars. A test surface; its data files lie above the program's own
// numbers.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

// Tiles of the sheet: four across, two down.
constexpr int kTileWidth = 224;
constexpr int kTileHeight = 250;
// The columns step by 238, a tile of 224 and a gap of 14. The last tile starts at 734 and covers
// pixels up to 957, inside the window's last column, 979.
constexpr int kColumns[4] = {20, 258, 496, 734};
// The first row ends at 334, and the 46 pixels before the second leave room for its tile titles,
// which start at 352.
constexpr int kRows[2] = {84, 380};

Table Make() {
  Table t;
  t.name = "charts_gallery";
  t.width = 1000;
  t.height = 760;
  // Right and bottom are the last pixels inside, so 979 and 719 match the 980 by 720 place below.
  t.window = {0, 0, 979, 719};
  t.mirrorRightToLeft = true;
  t.sheets.push_back({"gallery", {1040, 1041, 1042}});

  t.places = {{"window", Box(0, 0, 980, 720)}};
  // These names are the keys for all that belongs to a tile: "pie" is the place, "pie.field" the
  // piece and "pie.title" the caption.
  const char* kinds[8] = {"pie", "vbar", "hbar", "table", "pie3d", "vbar3d", "hbar3d", "map"};
  for (int i = 0; i < 8; ++i) {
    // The remainder picks the column and the quotient the row: tile 5 takes column 1 and row 1,
    // and so starts at 258, 380.
    const int x = kColumns[i % 4], y = kRows[i / 4];
    if (i == 7) {
      // The map gives up 18 pixels at the right and the bottom for its scroll bars. It is 206 by
      // 232 at 734, 380, with the vertical bar at x 940 and the horizontal one at y 612; the
      // corner where they would meet belongs to neither.
      t.places.push_back({kinds[i], Box(x, y, kTileWidth - 18, kTileHeight - 18)});
      t.places.push_back({"map.vbar", Box(x + kTileWidth - 18, y, 18, kTileHeight - 18)});
      t.places.push_back({"map.hbar", Box(x, y + kTileHeight - 18, kTileWidth - 18, 18)});
    } else {
      t.places.push_back({kinds[i], Box(x, y, kTileWidth, kTileHeight)});
    }
  }

  t.pieces.push_back(Simple("window", t.window, Role::Window));
  for (int i = 0; i < 8; ++i) {
    const int x = kColumns[i % 4], y = kRows[i / 4];
    // The field shows two pixels beyond the tile on each side. The far edges add only one because
    // they are inclusive: the first tile's field runs from 18, 82 to 245, 335.
    t.pieces.push_back(
        Simple(std::string(kinds[i]) + ".field", {x - 2, y - 2, x + kTileWidth + 1, y + kTileHeight + 1}, Role::Field));
  }

  t.captions.push_back(GalleryTitle(At(20, 12, 940, 34), "نمایشگاه نمودارها و نقشه", "معرض الرسوم البيانية والخريطة",
                                    "Charts and a picture map"));
  // The order must follow kinds, since one index reads both arrays: entry 4 titles "pie3d".
  struct Label {
    const char* fa;
    const char* ar;
    const char* en;
  } labels[8] = {
      {"نمودار دایره‌ای", "رسم دائري", "Pies"},
      {"ستون‌های ایستاده", "أعمدة قائمة", "Vertical bars"},
      {"ستون‌های خوابیده", "أعمدة أفقية", "Horizontal bars"},
      {"جدول", "جدول", "Table"},
      {"دایره‌ای با ژرفا", "رسم دائري مجسم", "Pies with depth"},
      {"ستون‌های ایستاده با ژرفا", "أعمدة قائمة مجسمة", "Vertical bars with depth"},
      {"ستون‌های خوابیده با ژرفا", "أعمدة أفقية مجسمة", "Horizontal bars with depth"},
      {"نقشهٔ تصویری", "خريطة مصورة", "A picture map"},
  };
  for (int i = 0; i < 8; ++i) {
    const int x = kColumns[i % 4], y = kRows[i / 4];
    // The title is 24 high and starts 28 above the tile, which leaves 4 pixels between them.
    t.captions.push_back(Text(std::string(kinds[i]) + ".title", At(x, y - 28, kTileWidth, 24), labels[i].fa,
                              labels[i].ar, labels[i].en));
  }
  t.captions.push_back(Text(
      "hint", At(20, 676, 940, 24), "شمار بندهای جلدهای چند کتاب؛ نشانگر را بر ستونی نگه دارید تا شمار آن را ببینید",
      "عدد فقرات مجلدات بعض الكتب؛ ضع المؤشر على عمود لترى عدده",
      "Paragraphs in the volumes of a few books; rest the pointer on a bar to see its count", Align::Centre));

  // Texts the gallery hands the controls.
  auto runtime = [&](const std::string& name, const char* fa, const char* ar, const char* en) {
    // These captions have an empty rectangle and stay off the bitmap; a control finds its text by
    // name.
    Caption c = Text(name, {0, 0, 0, 0}, fa, ar, en);
    c.onBitmap = false;
    c.font[0] = c.font[1] = 1;
    c.font[2] = 1;
    t.captions.push_back(c);
  };
  runtime("volume", "جلد", "المجلد", "volume");
  runtime("paragraphs", "بند", "فقرة", "paragraphs");
  runtime("book", "کتاب", "كتاب", "Book");
  runtime("spot.0", "شهر نخست", "المدينة الأولى", "The first town");
  runtime("spot.1", "شهر دوم", "المدينة الثانية", "The second town");
  runtime("spot.2", "رود", "النهر", "The river");

  t.colors = {{"panel", kCream}, {"frame", kOlive}, {"caption", kCaptionGreen}, {"field", kFieldYellow}};
  return t;
}

}  // namespace

const Table& charts_gallery() {
  // Built at the first call and kept, so the reference stays good for later callers.
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
