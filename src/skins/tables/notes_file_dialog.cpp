// The notepad's open and save dialog: the program's file dialog with a
// column of nine format keys beside it (left in English, right in Persian
// and Arabic), each key named after the file format it stands for; the
// keys down lie in the stock area. Data files 43, 202 and 168.
#include <algorithm>
#include <string>

#include "skins/skinbuild.h"

namespace skins::tables {

const Table& file_dialog();

namespace {

using namespace build;

constexpr int kColumn = 150;  // the keys' column, added to the dialog's width
constexpr int kKeys = 9, kKeyWidth = 137, kKeyHeight = 26, kPitch = 29;
constexpr Rect kPad = {6, 3, 144, 265};  // 139 x 263: the keys with a pixel around them

// The formats' names, by key.
constexpr const char* kNames[kKeys][3] = {
    {"متن زندر", "نص زندر", "Zendar text"},
    {"دیداری ۱", "مرئي ١", "Visual 1"},
    {"ویندوز ۱۲۵۶ +", "ويندوز ١٢٥٦ +", "Windows 1256 +"},
    {"ویندوز ۱۲۵۶", "ويندوز ١٢٥٦", "Windows 1256"},
    {"دیداری ۲", "مرئي ٢", "Visual 2"},
    {"دیداری ۳", "مرئي ٣", "Visual 3"},
    {"دیداری ۴", "مرئي ٤", "Visual 4"},
    {"ام‌ال‌اس", "إم إل إس", "MLS"},
    {"زرنگار", "زرنكار", "Zarnegar"},
};

// Key k inside the pad.
Rect Key(int k) { return At(1, 1 + kPitch * k, kKeyWidth, kKeyHeight); }

Table Make() {
  Table t = file_dialog();
  t.name = "notes_file_dialog";
  t.sheets = {{"dialog", {43, 202, 168}}};
  t.window.right += kColumn;
  t.width += kColumn + 2 + kPad.Width();
  const int stockTop = t.window.bottom + 3;
  t.height = std::max(t.height, stockTop + kPad.Height() + 2);
  for (Piece& p : t.pieces)
    if (p.name == "background") p.rect = t.window;
  for (Place& p : t.places) {
    p.rect.left += kColumn;
    p.rect.right += kColumn;
  }
  const int stockLeft = t.width - kPad.Width() - 1;
  for (int down = 0; down < 2; ++down) {
    const int x = down ? stockLeft : kPad.left, y = down ? stockTop : kPad.top;
    const std::string look = down ? ".down" : ".up";
    t.pieces.push_back(Simple("formats" + look, At(x, y, kPad.Width(), kPad.Height()), down ? Role::Cut : Role::Field));
    for (int k = 0; k < kKeys; ++k) {
      const Rect r = Key(k);
      const Rect face = {x + r.left, y + r.top, x + r.right, y + r.bottom};
      Piece key = Simple("formats" + look + "." + std::to_string(k), face, Role::Face);
      key.look = down ? Look::Pressed : Look::Normal;
      t.pieces.push_back(key);
      Rect label = FaceLabelArea(face);
      if (down) label = {label.left + 1, label.top + 1, label.right, label.bottom};
      Caption c = Text(key.name + ".name", label, kNames[k][0], kNames[k][1], kNames[k][2], Align::Centre);
      c.color = down ? KxColor{0, 20, 183} : kCaptionGreen;
      t.captions.push_back(c);
    }
  }
  t.places.push_back({"formats", Within(kPad)});
  // The keys' places in the window; the screen takes them relative to the pad.
  for (int k = 0; k < kKeys; ++k) {
    const Rect r = Key(k);
    t.places.push_back({"format." + std::to_string(k),
                        Within({kPad.left + r.left, kPad.top + r.top, kPad.left + r.right, kPad.top + r.bottom})});
  }
  return t;
}

}  // namespace

const Table& notes_file_dialog() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
