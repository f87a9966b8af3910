// The sheet of the edits gallery (tavelon --gallery edits): edit boxes
// typed into in Persian, Arabic and Latin, a selection, a number edit, an
// edit with its history open, and labels cut to fit. In the stock area the
// pieces the edits draw with: the history edit's field and button faces,
// the drop-down's frame and scroll bar. A test surface; its data files lie above the program's own numbers.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

// The stock area starts below the window, whose last row is 719, so its pieces never overlap the
// visible picture.
constexpr int kStockY = 740;
constexpr int kButton = 22;

// The tracks on this sheet are vertical, so the direction is fixed here and only the size of the
// end buttons is passed.
Piece Track(const std::string& name, Rect rect, int buttonSize) {
  Piece p = Simple(name, rect, Role::Track);
  p.vertical = true;
  p.buttonSize = buttonSize;
  return p;
}

// Vertical like the track it runs in; the two must agree on direction.
Piece Thumb(const std::string& name, Rect rect) {
  Piece p = Simple(name, rect, Role::Thumb);
  p.vertical = true;
  return p;
}

Table Make() {
  Table t;
  t.name = "edits_gallery";
  t.width = 1000;
  t.height = 900;
  t.window = {0, 0, 959, 719};
  t.mirrorRightToLeft = true;
  t.sheets.push_back({"gallery", {1010, 1011, 1012}});

  // The left column's edits step by 76 pixels: 32 for the box and 44 down to the next, which holds
  // that edit's title. The open list starts at 428, two pixels below the end of the history box at
  // 426, and its bar begins at 310, where the 278 wide list ends.
  t.places = {
      {"window", Box(0, 0, 960, 720)},          {"persian", Box(30, 90, 440, 32)},
      {"arabic", Box(30, 166, 440, 32)},        {"selection", Box(30, 242, 440, 32)},
      {"number", Box(30, 318, 160, 32)},        {"history", Box(30, 394, 300, 32)},
      {"history.list", Box(32, 428, 278, 120)}, {"history.bar", Box(310, 428, 18, 120)},
      {"latin", Box(490, 90, 440, 32)},         {"label.cut", Box(490, 166, 200, 28)},
      {"label.fits", Box(730, 166, 200, 28)},   {"label.two", Box(490, 242, 440, 60)},
      {"label.centre", Box(490, 318, 440, 28)}, {"label.start", Box(490, 354, 440, 28)},
      {"label.end", Box(490, 390, 440, 28)},
  };

  t.pieces.push_back(Simple("window", t.window, Role::Window));
  // Two pixels around the list and its bar taken together. They cover 32 to 327 across and 428 to
  // 547 down, so the inclusive frame is 30, 426 to 329, 549. It has to be changed along with those
  // two places.
  t.pieces.push_back(Simple("dropdown.frame", {30, 426, 329, 549}, Role::Field));
  // The stock area: what the history edit draws at its origin (its field,
  // then its button over the field's first pixels), and the drop-down's bar.
  const platform::RECT history = t.FindPlace("history")->rect;
  // The size comes from the history place, here 300 by 32, so the picture follows when the edit is
  // resized. The places must be filled before this, because the result of FindPlace is used
  // without a null test.
  t.pieces.push_back(Simple("history.field", At(20, kStockY, history.Width(), history.Height()), Role::Field));
  // The stock pieces stand side by side: the field ends at 320, this button covers 340 to 361 and
  // the pressed one starts at 370.
  Piece button = Simple("history.button", At(340, kStockY, kButton, history.Height()), Role::Face);
  button.glyph = Glyph::Down;
  t.pieces.push_back(button);
  // push_back stored a copy, so the same object can be altered for the second face. The arrow
  // glyph and the size carry over, and the two faces differ in name, look and position alone.
  button.name = "history.pressed";
  button.look = Look::Pressed;
  button.rect = At(370, kStockY, kButton, history.Height());
  t.pieces.push_back(button);
  // As large as the "history.bar" place, 18 by 120, with square end buttons of 18. That leaves 84
  // pixels between the buttons for the thumb, which is 24 high.
  t.pieces.push_back(Track("dropdown.track", At(660, kStockY, 18, 120), 18));
  t.pieces.push_back(Thumb("dropdown.thumb", At(690, kStockY, 36, 24)));

  t.captions.push_back(GalleryTitle(At(20, 12, 920, 34),
                                    "نمایشگاه ویرایشگرهای یک‌سطری و برچسب‌ها",
                                    "معرض مربعات التحرير والتسميات", "Edit boxes and labels"));
  // Titles start 28 pixels above their edit and are 24 high, so 4 pixels stay free: 62 to 86 for
  // the edit at 90.
  t.captions.push_back(Text("persian.title", At(30, 62, 440, 24),
                            "جمله‌ای فارسی با عدد و واژه‌ای لاتین",
                            "جملة فارسية فيها عدد وكلمة لاتينية", "A Persian sentence with a number and a Latin word"));
  t.captions.push_back(
      Text("arabic.title", At(30, 138, 440, 24), "جمله‌ای عربی", "جملة عربية", "An Arabic sentence"));
  t.captions.push_back(
      Text("selection.title", At(30, 214, 440, 24), "متنی با بخشی برگزیده", "نص فيه جزء محدد", "A selection"));
  t.captions.push_back(Text("number.title", At(30, 290, 440, 24), "ورود عدد", "إدخال عدد", "A number"));
  t.captions.push_back(Text("history.title", At(30, 366, 440, 24), "جستجوهای پیشین", "عمليات البحث السابقة",
                            "Earlier searches, the list open"));
  t.captions.push_back(Text("latin.title", At(490, 62, 440, 24), "متن لاتین", "نص لاتيني", "Latin text"));
  t.captions.push_back(Text("labels.title", At(490, 138, 440, 24),
                            "برچسب‌ها، بریده به اندازه‌ی جایشان",
                            "تسميات مقصوصة على قدر مكانها", "Labels, cut to fit their places"));
  t.captions.push_back(
      Text("hint", At(20, 680, 920, 24),
           "بنویسید؛ کلید پایین فهرست جستجوهای پیشین را باز می‌کند",
           "اكتب؛ مفتاح السهم السفلي يفتح قائمة عمليات البحث السابقة",
           "Type; the Down key opens the list of earlier searches", Align::Centre));

  // Texts the controls draw themselves.
  auto runtime = [&](const std::string& name, const char* fa, const char* ar, const char* en) {
    // The empty rectangle and the cleared onBitmap keep these texts out of the picture. They are
    // stored only to be fetched by name, in the sheet's language.
    Caption c = Text(name, {0, 0, 0, 0}, fa, ar, en);
    c.onBitmap = false;
    t.captions.push_back(c);
  };
  // The same sentence stands for each of the three languages, so this edit shows mixed Persian and
  // Latin text whatever the interface language. The Arabic and Latin samples below do likewise,
  // while the selection sample is translated.
  runtime("sample.persian", "کتاب‌خانه ۷۵ کتاب دارد و Tavelon نام آن است.",
          "کتاب‌خانه ۷۵ کتاب دارد و Tavelon نام آن است.",
          "کتاب‌خانه ۷۵ کتاب دارد و Tavelon نام آن است.");
  runtime("sample.arabic", "في المكتبة كتب كثيرة عن العلم والأدب.", "في المكتبة كتب كثيرة عن العلم والأدب.",
          "في المكتبة كتب كثيرة عن العلم والأدب.");
  runtime("sample.selection", "جستجو در همه‌ی کتاب‌ها", "البحث في جميع الكتب",
          "Search in every book");
  runtime("sample.latin", "Reader of the library, 2024", "Reader of the library, 2024", "Reader of the library, 2024");
  // Numbered from zero without gaps, so the entries can be fetched by counting.
  runtime("history.0", "دانش", "العلم", "knowledge");
  runtime("history.1", "کتاب", "كتاب", "book");
  runtime("history.2", "فهرست", "الفهرس", "contents");
  runtime("history.3", "سخن", "القول", "saying");
  // This label and "label.fits" have places of the same size, 200 by 28. The length of the text
  // alone decides which of them is cut, so a translation here has to stay too long for its place.
  runtime("label.cut",
          "برچسبی که از جایی که به آن داده‌اند بسیار درازتر است",
          "تسمية أطول بكثير من المكان الذي أعطي لها على الشاشة", "A label much longer than its place");
  runtime("label.fits", "برچسب کوتاه", "تسمية قصيرة", "A short label");
  // The line feed parts the two lines, and the place is 60 high instead of 28 to hold both.
  runtime("label.two", "برچسب دوسطری:\nسطر دوم در بقیه‌ی جا میانه است",
          "تسمية من سطرين:\nالسطر الثاني في وسط الباقي", "A label of two lines:\nthe second centred in the rest");
  // The three alignment samples have places of equal size, 440 by 28, so that their positions can
  // be compared. No alignment is given with the texts.
  runtime("label.centre", "در میانه", "في الوسط", "Centred");
  runtime("label.start", "از آغاز سطر", "من بداية السطر", "From the line's start");
  runtime("label.end", "تا پایان سطر", "إلى نهاية السطر", "To the line's end");

  t.colors = {{"panel", kCream},
              {"frame", kOlive},
              {"caption", kCaptionGreen},
              {"field", kFieldYellow},
              {"bar", kNavy},
              {"text", KxColor(40, 36, 8)},
              {"label", KxColor(235, 230, 196)}};
  return t;
}

}  // namespace

const Table& edits_gallery() {
  // A local static is filled once, at the first call, and callers share that one table.
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
