// The options dialog: a captionless 420 x 331 window holding a tab of four
// pages (keyboard layout, font choice, study folder, interface language)
// above a row of four buttons (Return, Help, OK, Defaults). Each page is a
// picture of its own below the window, with its header shown selected;
// the key pads' faces with every key down, and the buttons' hover and
// pressed faces, lie in the stock area below the pages. Places of the
// pages' controls are relative to the tab, as the pages hold them.
#include <algorithm>
#include <initializer_list>
#include <string>
#include <vector>

#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

constexpr int kWidth = 420, kHeight = 331;
// The tab that shows the pages, in the window.
constexpr Rect kTab{16, 16, 402, 281};
constexpr int kPageWidth = kTab.right - kTab.left + 1, kPageHeight = kTab.bottom - kTab.top + 1;
// Where each page's picture lies in the bitmap (page order).
constexpr platform::POINT kPageAt[4] = {{0, 335}, {390, 335}, {0, 604}, {390, 604}};
constexpr int kBitmapWidth = 390 + kPageWidth;
constexpr int kStockTop = 604 + kPageHeight + 4;
constexpr int kBrowserWidth = 320, kBrowserHeight = 240;

struct Words {
  std::string fa, ar, en;
};

constexpr const char* kPages[4] = {"keyboard", "font", "studies", "language"};
// Page headers, relative to the tab, page 0 on the right (on the left in
// English: the headers are a reading row).
constexpr Rect kHeaders[4] = {{286, 14, 374, 32}, {194, 14, 282, 32}, {104, 14, 192, 32}, {12, 14, 100, 32}};
constexpr Rect kHeaderRow{12, 14, 374, 32};
const Words kHeaderWords[4] = {
    {"صفحه‌کلید", "المفاتيح", "Keyboard"},
    {"قلم", "الخط", "Font"},
    {"پژوهش", "الدراسات", "Studies"},
    {"زبان", "اللغة", "Language"},
};

// The stock area, filled shelf by shelf.
class Stock {
 public:
  Rect Take(int width, int height) {
    if (x_ + width > kBitmapWidth) {
      x_ = 0;
      y_ += shelf_ + 2;
      shelf_ = 0;
    }
    const Rect r = At(x_, y_, width, height);
    x_ += width + 2;
    if (height > shelf_) shelf_ = height;
    return r;
  }
  int Bottom() const { return y_ + shelf_; }

 private:
  int x_ = 0, y_ = kStockTop, shelf_ = 0;
};

Rect Shift(const Rect& r, platform::POINT by) { return {r.left + by.x, r.top + by.y, r.right + by.x, r.bottom + by.y}; }

// A label on a face, in the three languages.
void Label(Table& t, const Piece& face, const Words& w, int persianFont = 84) {
  Caption c =
      Text(face.name + ".label", FaceLabelArea(face.rect), w.fa.c_str(), w.ar.c_str(), w.en.c_str(), Align::Centre);
  c.font[0] = c.font[1] = persianFont;
  c.font[2] = 1;
  if (face.look == Look::Pressed) c.color = KxColor{120, 20, 0};
  t.captions.push_back(c);
}

// A button on the window or a page: its normal face where it lies, hover
// and pressed faces in the stock; optional words on all three.
void Button(Table& t, Stock& stock, const std::string& name, Rect normal, Glyph glyph, const Words* words = nullptr) {
  const Rect hover = stock.Take(normal.Width(), normal.Height());
  const Rect pressed = stock.Take(normal.Width(), normal.Height());
  const std::size_t first = t.pieces.size();
  Faces(t, name, normal, hover, pressed, glyph);
  if (!words) return;
  for (std::size_t i = first; i < t.pieces.size(); ++i) Label(t, Piece(t.pieces[i]), *words);
}

// A key pad: its keys' faces up where the pad lies on its page, and every
// key down in a picture of the pad's size in the stock. Keys are
// rectangles relative to the pad (right and bottom excluded). A pad of
// numbered keys is a reading row, up and down: in English its numbers run
// from the left.
void Pad(Table& t, Stock& stock, const std::string& name, Rect at, const std::vector<platform::RECT>& keys,
         const std::vector<Words>& words) {
  t.pieces.push_back(Simple(name + ".up", at, Role::Cut));
  const Rect down = stock.Take(at.Width(), at.Height());
  if (!words.empty() && !keys.empty()) {
    Rect span{keys[0].left, keys[0].top, keys[0].right - 1, keys[0].bottom - 1};
    for (const platform::RECT& key : keys)
      span = {std::min(span.left, key.left), std::min(span.top, key.top), std::max(span.right, key.right - 1),
              std::max(span.bottom, key.bottom - 1)};
    t.readingRows.push_back(Shift(span, {at.left, at.top}));
    t.readingRows.push_back(Shift(span, {down.left, down.top}));
  }
  t.pieces.push_back(Simple(name + ".down", down, Role::Panel));
  for (std::size_t k = 0; k < keys.size(); ++k) {
    const platform::RECT& key = keys[k];
    const Rect r{key.left, key.top, key.right - 1, key.bottom - 1};
    const std::string n = std::to_string(k);
    Piece up = Simple(name + ".key." + n, Shift(r, {at.left, at.top}), Role::Face);
    t.pieces.push_back(up);
    Piece pressed = Simple(name + ".keydown." + n, Shift(r, {down.left, down.top}), Role::Face);
    pressed.look = Look::Pressed;
    t.pieces.push_back(pressed);
    if (k < words.size()) {
      Label(t, up, words[k], 90);
      Label(t, pressed, words[k], 90);
    }
  }
}

// The 55 keys of the keyboard preview, relative to it.
std::vector<platform::RECT> PreviewKeys() {
  std::vector<platform::RECT> keys;
  const auto key = [&keys](int l, int t, int r, int b) { keys.push_back({l, t, r, b}); };
  for (int k = 0; k < 13; ++k) key(1 + 20 * k, 1, 19 + 20 * k, 19);
  for (int k = 0; k < 12; ++k) key(32 + 20 * k, 21, 50 + 20 * k, 39);
  key(272, 21, 299, 39);
  for (int k = 0; k < 11; ++k) key(35 + 20 * k, 41, 53 + 20 * k, 59);
  for (int k = 0; k < 10; ++k) key(51 + 20 * k, 61, 69 + 20 * k, 79);
  key(61, 81, 239, 99);   // 47: space
  key(261, 1, 299, 19);   // 48: backspace
  key(1, 21, 30, 39);     // 49: tab
  key(255, 41, 299, 59);  // 50: enter
  key(1, 81, 29, 99);     // 51
  key(271, 81, 299, 99);  // 52
  key(1, 61, 49, 79);     // 53: shift
  key(251, 61, 299, 79);  // 54: the other shift
  return keys;
}

// Seven choice keys in two columns, the first column on the right; the
// first four rows of the first column.
std::vector<platform::RECT> Column(std::initializer_list<int> order) {
  std::vector<platform::RECT> keys(order.size());
  int k = 0;
  for (const int slot : order) {
    const int column = slot / 4, row = slot % 4;
    const int left = column == 0 ? 158 : 6, top = 3 + 24 * row;
    keys[static_cast<std::size_t>(k++)] = {left, top, left + 120, top + 22};
  }
  return keys;
}
// Slot n: column n / 4 (0 on the right), row n % 4.
std::vector<platform::RECT> ChoiceKeys() { return Column({0, 4, 1, 5, 2, 6, 3}); }
std::vector<platform::RECT> FontKeys() { return Column({0, 1, 2, 3, 4, 5, 6}); }

std::vector<Words> Numbered(const char* fa, const char* ar, const char* en) {
  static const char* const persian[] = {"۱", "۲", "۳", "۴", "۵", "۶", "۷"};
  static const char* const arabic[] = {"١", "٢", "٣", "٤", "٥", "٦", "٧"};
  static const char* const latin[] = {"1", "2", "3", "4", "5", "6", "7"};
  std::vector<Words> out;
  for (int i = 0; i < 7; ++i)
    out.push_back(
        {std::string(fa) + " " + persian[i], std::string(ar) + " " + arabic[i], std::string(en) + " " + latin[i]});
  return out;
}

Table Make() {
  Table t;
  t.name = "options_dialog";
  t.width = kBitmapWidth;
  t.window = {0, 0, kWidth - 1, kHeight - 1};
  t.sheets.push_back({"options", {62, 206, 172}});
  Stock stock;

  t.pieces.push_back(Simple("window", t.window, Role::Window));
  t.pieces.push_back(Simple("handle", {170, 6, 250, 11}, Role::ProgressBack));
  Button(t, stock, "return", {44, 283, 78, 312}, Glyph::Return);
  Button(t, stock, "help", {80, 283, 114, 312}, Glyph::Help);
  Button(t, stock, "ok", {116, 283, 150, 312}, Glyph::Check);
  const Words defaults{"پیش‌فرض‌ها", "الافتراضي", "Defaults"};
  Button(t, stock, "discard", {254, 284, 370, 310}, Glyph::None, &defaults);
  Caption title = Text("title", {156, 287, 248, 308}, "تنظیمات", "الإعدادات", "Options", Align::Centre);
  title.font[0] = title.font[1] = 86;
  title.font[2] = 2;
  t.captions.push_back(title);

  // The pages, each with the four headers and its own selected.
  for (int p = 0; p < 4; ++p) {
    const platform::POINT o = kPageAt[p];
    t.readingRows.push_back(Shift(kHeaderRow, o));
    Piece page = Simple(std::string("page.") + kPages[p], At(o.x, o.y, kPageWidth, kPageHeight), Role::Panel);
    page.region = true;
    t.pieces.push_back(page);
    for (int h = 0; h < 4; ++h) {
      Piece header = Simple(page.name + ".header." + kPages[h], Shift(kHeaders[h], o), Role::TabHeader);
      header.selected = h == p;
      t.pieces.push_back(header);
      const Rect r = header.rect;
      Caption c =
          Text(header.name + ".label", {r.left + 3, r.top + 2, r.right - 3, r.bottom - 1}, kHeaderWords[h].fa.c_str(),
               kHeaderWords[h].ar.c_str(), kHeaderWords[h].en.c_str(), Align::Centre);
      c.font[2] = 1;
      if (h != p) c.color = KxColor{110, 110, 90};
      t.captions.push_back(c);
    }
  }

  // Keyboard page: the preview of the chosen layout's keys and the layouts.
  {
    const platform::POINT o = kPageAt[0];
    Pad(t, stock, "keyboard.preview", Shift({44, 46, 343, 145}, o), PreviewKeys(), {});
    Pad(t, stock, "keyboard.layouts", Shift({54, 153, 335, 253}, o), ChoiceKeys(),
        Numbered("چینش", "التخطيط", "Layout"));
  }
  // Font page: the preview with its scroll bar, and the seven choices.
  {
    const platform::POINT o = kPageAt[1];
    t.pieces.push_back(Simple("font.view.field", Shift({44, 52, 335, 143}, o), Role::Field));
    t.pieces.push_back(Track("font.bar.track", Shift({336, 53, 344, 142}, o), 13));
    t.pieces.push_back(Thumb("font.bar.thumb", stock.Take(18, 9)));
    Pad(t, stock, "font.choices", Shift({54, 153, 335, 253}, o), FontKeys(), Numbered("قلم", "الخط", "Font set"));
  }
  // Studies page: the folder with its browse button, and the four clearings.
  {
    const platform::POINT o = kPageAt[2];
    Caption folder = Text("studies.folder.label", Shift({39, 47, 305, 64}, o), "پوشهٔ پژوهش‌ها",
                          "مجلد الدراسات", "Study folder", Align::Start);
    t.captions.push_back(folder);
    t.pieces.push_back(Simple("studies.path.field", Shift({37, 67, 306, 90}, o), Role::Field));
    Button(t, stock, "studies.browse", Shift({316, 67, 350, 90}, o), Glyph::Search);
    const struct {
      const char* name;
      Words words;
    } clears[] = {
        {"studies.indexes", {"حذف نمایه‌ها", "حذف الفهارس", "Purge indexes"}},
        {"studies.bookmarks", {"حذف نشانه‌ها", "حذف العلامات", "Purge bookmarks"}},
        {"studies.annotations", {"حذف حاشیه‌ها", "حذف التعليقات", "Purge annotations"}},
        {"studies.highlights", {"حذف رنگ‌ها", "حذف التظليل", "Purge highlights"}},
    };
    for (int i = 0; i < 4; ++i)
      Button(t, stock, clears[i].name, Shift(At(110, 118 + 30 * i, 167, 27), o), Glyph::None, &clears[i].words);
  }
  // Language page: one key per interface language, each in its own script.
  {
    const platform::POINT o = kPageAt[3];
    const Rect at = Shift({138, 90, 247, 185}, o);
    const std::vector<platform::RECT> keys = {{0, 0, 110, 26}, {0, 35, 110, 61}, {0, 70, 110, 96}};
    Pad(t, stock, "language.choices", at, keys, {});
    const Words names[] = {
        {"فارسی", "فارسی", "فارسی"}, {"العربية", "العربية", "العربية"}, {"English", "English", "English"}};
    const foundation::Language scripts[] = {foundation::Language::Persian, foundation::Language::Arabic,
                                            foundation::Language::English};
    for (int k = 0; k < 3; ++k)
      for (const char* kind : {".key.", ".keydown."}) {
        const Piece* face = t.FindPiece("language.choices" + std::string(kind) + std::to_string(k));
        Caption c = Text(face->name + ".label", FaceLabelArea(face->rect), names[k].fa.c_str(), names[k].ar.c_str(),
                         names[k].en.c_str(), Align::Centre);
        c.font[0] = c.font[1] = 84;
        c.font[2] = 1;
        c.script = scripts[k];
        if (face->look == Look::Pressed) c.color = KxColor{120, 20, 0};
        t.captions.push_back(c);
      }
  }
  // The folder browser: a small window of its own over the folder list.
  const Rect browser = stock.Take(kBrowserWidth, kBrowserHeight);
  const platform::POINT b{browser.left, browser.top};
  {
    Piece window = Simple("browser", browser, Role::Window);
    window.region = true;
    t.pieces.push_back(window);
    t.pieces.push_back(Simple("browser.handle", Shift({130, 5, 189, 10}, b), Role::ProgressBack));
    Caption heading = Text("browser.title", Shift({10, 14, 309, 32}, b), "پوشهٔ پژوهش‌ها",
                           "مجلد الدراسات", "Study folder", Align::Centre);
    heading.font[2] = 1;
    t.captions.push_back(heading);
    t.pieces.push_back(Simple("browser.combo.field", Shift({9, 36, 247, 58}, b), Role::Field));
    t.pieces.push_back(Simple("browser.list.field", Shift({9, 62, 310, 186}, b), Role::Field));
    t.pieces.push_back(Track("browser.bar.track", Shift({10, 172, 309, 185}, b), 14, false));
    t.pieces.push_back(Thumb("browser.bar.thumb", stock.Take(16, 14), false));
    Button(t, stock, "browser.newfolder", Shift({253, 36, 274, 57}, b), Glyph::NewFolder);
    Button(t, stock, "browser.up", Shift({277, 36, 298, 57}, b), Glyph::Up);
    Button(t, stock, "browser.cancel", Shift({10, 198, 44, 227}, b), Glyph::Return);
    Button(t, stock, "browser.ok", Shift({48, 198, 82, 227}, b), Glyph::Check);
  }
  t.height = stock.Bottom() + 2;

  // Places: the window's in the window, the pages' relative to the tab.
  t.places = {
      {"drag", {168, 5, 252, 20}},
      {"tab", Within(kTab)},
      {"return", Within(t.FindPiece("return.normal")->rect)},
      {"help", Within(t.FindPiece("help.normal")->rect)},
      {"ok", Within(t.FindPiece("ok.normal")->rect)},
      {"discard", Within(t.FindPiece("discard.normal")->rect)},
      {"font.view", {46, 54, 335, 142}},
      {"font.bar", {336, 53, 345, 143}},
      {"studies.path", {39, 69, 305, 88}},
  };
  // A control on a page lies where its picture lies on the page's.
  const auto onPage = [&t](const std::string& place, const std::string& piece, int page) {
    const Rect r = t.FindPiece(piece)->rect;
    const platform::POINT o = kPageAt[page];
    t.places.push_back({place, {r.left - o.x, r.top - o.y, r.right + 1 - o.x, r.bottom + 1 - o.y}});
  };
  onPage("keyboard.preview", "keyboard.preview.up", 0);
  onPage("keyboard.layouts", "keyboard.layouts.up", 0);
  onPage("font.choices", "font.choices.up", 1);
  onPage("studies.browse", "studies.browse.normal", 2);
  for (const char* clear : {"studies.indexes", "studies.bookmarks", "studies.annotations", "studies.highlights"})
    onPage(clear, std::string(clear) + ".normal", 2);
  onPage("language.choices", "language.choices.up", 3);
  // The browser's controls, in its window.
  const auto inBrowser = [&t, b](const std::string& place, Rect r) {
    t.places.push_back({place, {r.left - b.x, r.top - b.y, r.right + 1 - b.x, r.bottom + 1 - b.y}});
  };
  inBrowser("browser.drag", Shift({120, 3, 199, 13}, b));
  inBrowser("browser.combo", Shift({10, 37, 246, 57}, b));
  inBrowser("browser.list", Shift({10, 63, 309, 171}, b));
  inBrowser("browser.bar", t.FindPiece("browser.bar.track")->rect);
  for (const char* button : {"browser.newfolder", "browser.up", "browser.cancel", "browser.ok"})
    inBrowser(button, t.FindPiece(std::string(button) + ".normal")->rect);
  t.colors = {{"text", KxColor{0, 0, 0}}, {"field", kFieldYellow}};
  return t;
}

}  // namespace

const Table& options_dialog() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
