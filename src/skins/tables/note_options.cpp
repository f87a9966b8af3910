// The notepad's options dialog: a sample line, three columns of six keys
// (font, text colour, background colour), the word-wrap key and OK, Help
// and Cancel; below the window the three columns with their keys down, the
// word-wrap key down and the buttons' hover and pressed faces. Data files
// 41, 201 and 167.
#include <string>

#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

constexpr KxColor kTextColors[6] = {{255, 255, 255}, {255, 255, 0}, {0, 20, 183},
                                    {255, 0, 0},     {111, 0, 106}, {0, 0, 0}};
constexpr KxColor kBackColors[6] = {{255, 255, 255}, {210, 239, 239}, {255, 252, 226},
                                    {128, 128, 128}, {0, 0, 128},     {0, 0, 0}};

struct Pad {
  const char* name;
  Rect at;
  int stockLeft;
  const char* title[3];
};
constexpr Pad kPads[] = {
    {"font", {28, 118, 133, 255}, 0, {"قلم", "الخط", "Font"}},
    {"text", {151, 118, 256, 255}, 108, {"رنگ متن", "لون النص", "Text"}},
    {"back", {274, 118, 379, 255}, 216, {"رنگ زمینه", "لون الخلفية", "Background"}},
};
constexpr int kStockTop = 322;

// Key k of a pad, inside the pad.
Rect Key(int k) { return {2, 2 + 23 * k, 103, 20 + 23 * k}; }

Table Make() {
  Table t;
  t.name = "note_options";
  t.width = 410;
  t.height = 491;
  t.window = {0, 0, 409, 320};
  t.sheets.push_back({"dialog", {41, 201, 167}});
  t.pieces.push_back(Simple("background", t.window, Role::Window));
  t.pieces.push_back(Simple("handle", {161, 5, 247, 22}, Role::ProgressBack));
  t.pieces.push_back(Simple("preview.field", {38, 27, 370, 81}, Role::Field));
  const char* fontWords[3] = {"قلم ", "خط ", "Font "};
  const char* digits[3][6] = {
      {"۱", "۲", "۳", "۴", "۵", "۶"}, {"١", "٢", "٣", "٤", "٥", "٦"}, {"1", "2", "3", "4", "5", "6"}};
  for (const Pad& pad : kPads) {
    // The pad's picture up (where it lies) and down (in the stock area).
    for (int down = 0; down < 2; ++down) {
      const int x = down ? pad.stockLeft : pad.at.left, y = down ? kStockTop : pad.at.top;
      const std::string look = down ? ".down" : ".up";
      Piece whole =
          Simple(std::string(pad.name) + look, {x, y, x + pad.at.Width() - 1, y + pad.at.Height() - 1}, Role::Cut);
      t.pieces.push_back(whole);
      for (int k = 0; k < 6; ++k) {
        const Rect r = Key(k);
        const Rect face = {x + r.left, y + r.top, x + r.right, y + r.bottom};
        Piece key = Simple(std::string(pad.name) + look + ".key" + std::to_string(k), face, Role::Face);
        key.look = down ? Look::Pressed : Look::Normal;
        const std::string name = pad.name;
        if (name == "font") {
          std::string words[3];
          for (int l = 0; l < 3; ++l) words[l] = std::string(fontWords[l]) + digits[l][k];
          Rect label = FaceLabelArea(face);
          if (down) label = {label.left + 1, label.top, label.right, label.bottom};
          Caption c =
              Text(key.name + ".word", label, words[0].c_str(), words[1].c_str(), words[2].c_str(), Align::Centre);
          // The keys are low: the small hint face keeps the words off the frame.
          c.font[0] = c.font[1] = 90;
          c.font[2] = 13;
          t.captions.push_back(c);
        } else {
          key.swatch = name == "text" ? kTextColors[k] : kBackColors[k];
          key.inner = {8, 4, face.Width() - 9, face.Height() - 5};
        }
        t.pieces.push_back(key);
      }
    }
    Caption title = Text(std::string(pad.name) + ".title", {pad.at.left, pad.at.top - 22, pad.at.right, pad.at.top - 3},
                         pad.title[0], pad.title[1], pad.title[2], Align::Centre);
    t.captions.push_back(title);
  }
  // The word-wrap key: up where it lies, down in the stock area.
  const Rect wrapUp = {231, 269, 346, 295}, wrapDown = {145, 462, 260, 488};
  t.pieces.push_back(Simple("wrap.up", wrapUp, Role::Face));
  Piece wrapPressed = Simple("wrap.down", wrapDown, Role::Face);
  wrapPressed.look = Look::Pressed;
  wrapPressed.glyph = Glyph::Check;
  wrapPressed.inner = {4, 6, 17, 20};
  t.pieces.push_back(wrapPressed);
  for (int down = 0; down < 2; ++down) {
    const Rect face = down ? wrapDown : wrapUp;
    Rect label = FaceLabelArea(face);
    label = {label.left + 18 + down, label.top + down, label.right, label.bottom};
    t.captions.push_back(
        Text(down ? "wrap.down.word" : "wrap.up.word", label, "شکست سطر", "لف الأسطر", "Word wrap", Align::Centre));
  }
  Button(t, "cancel", {67, 268, 102, 297}, {324, 322}, {362, 322}, Glyph::Cancel);
  Button(t, "help", {103, 268, 138, 297}, {324, 354}, {362, 354}, Glyph::Help);
  Button(t, "ok", {139, 267, 174, 296}, {324, 386}, {362, 386}, Glyph::Check);
  Caption title = Text("title", {12, 3, 155, 24}, "تنظیم یادداشت", "إعدادات المفكرة", "Notepad options", Align::Start);
  title.font[0] = title.font[1] = 86;
  title.font[2] = 22;
  t.captions.push_back(title);

  auto place = [&](const std::string& name, Rect r) { t.places.push_back({name, Within(r)}); };
  place("handle", {161, 5, 247, 22});
  place("preview", {40, 29, 368, 79});
  for (const Pad& pad : kPads) {
    place(pad.name, pad.at);
    // The keys' places in the window; the screen takes them relative to the pad.
    for (int k = 0; k < 6; ++k) {
      const Rect r = Key(k);
      place(std::string(pad.name) + ".key" + std::to_string(k),
            {pad.at.left + r.left, pad.at.top + r.top, pad.at.left + r.right, pad.at.top + r.bottom});
    }
  }
  place("wrap", wrapUp);
  place("ok", {139, 267, 174, 296});
  place("help", {103, 268, 138, 297});
  place("cancel", {67, 268, 102, 297});
  return t;
}

}  // namespace

const Table& note_options() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
