// The sheet of the file dialog gallery (tavelon --gallery filedlg): the
// open dialog in its upper part, and below it the file list's other views
// over the same folder (one name a row, large icons, small icons), each
// with its vertical bar. In the stock area the bars' track and thumb. A
// test surface; its data files lie above the program's own numbers.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

constexpr int kStockY = 740;
constexpr int kBar = 14;

// A field behind a list and its bar: the place grown by two pixels.
Rect Around(const platform::RECT& list, const platform::RECT& bar) {
  return {list.left - 2, list.top - 2, bar.right + 1, bar.bottom + 1};
}

Table Make() {
  Table t;
  t.name = "filedlg_gallery";
  t.width = 1000;
  t.height = kStockY + 300;
  t.window = {0, 0, 959, 719};
  t.mirrorRightToLeft = true;
  t.sheets.push_back({"gallery", {1050, 1051, 1052}});

  t.places = {
      {"window", Box(0, 0, 960, 720)},    {"dialog", Box(266, 50, 427, 270)},
      {"report", Box(22, 400, 282, 280)}, {"report.bar", Box(304, 400, kBar, 280)},
      {"icons", Box(338, 400, 282, 280)}, {"icons.bar", Box(620, 400, kBar, 280)},
      {"small", Box(654, 400, 270, 280)}, {"small.bar", Box(924, 400, kBar, 280)},
  };

  t.pieces.push_back(Simple("window", t.window, Role::Window));
  for (const char* view : {"report", "icons", "small"})
    t.pieces.push_back(Simple(std::string(view) + ".field",
                              Around(t.FindPlace(view)->rect, t.FindPlace(std::string(view) + ".bar")->rect),
                              Role::Field));
  t.pieces.push_back(Track("bar.track", At(4, kStockY, kBar, 280), kBar, true));
  t.pieces.push_back(Thumb("bar.thumb", At(24, kStockY, kBar, 30), true));

  t.captions.push_back(GalleryTitle(At(20, 12, 920, 30), "پنجره باز کردن و نماهای فهرست پرونده ها",
                                    "نافذة الفتح وطرق عرض قائمة الملفات", "The open dialog and the file list's views"));
  t.captions.push_back(Text("report.title", At(22, 370, 296, 24), "هر نام در یک سطر", "كل اسم في سطر", "A name a row"));
  t.captions.push_back(Text("icons.title", At(338, 370, 296, 24), "نمادهای بزرگ", "أيقونات كبيرة", "Large icons"));
  t.captions.push_back(Text("small.title", At(654, 370, 284, 24), "نمادهای کوچک", "أيقونات صغيرة", "Small icons"));
  return t;
}

}  // namespace

const Table& filedlg_gallery() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
