// The sheet of the lists gallery (tavelon --gallery lists): the word list,
// a formatted list, a book's contents tree, a key pad and a drop-down grid
// on one window, and in the stock area the pieces those controls draw
// with: the tree's icon strip, the key pad's four pictures, the drop-down's
// frame and scroll bar. A test surface; its data files lie above the
// program's own numbers.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

// Pieces from here down lie outside the window, which ends at row 719; the sheet's height of 1100
// leaves 360 rows for them.
constexpr int kStockY = 740;

// A field behind a control and its bar: the place grown by two pixels.
Rect Around(const platform::RECT& r) { return {r.left - 2, r.top - 2, r.right + 1, r.bottom + 1}; }

// The direction comes before the button size. bool and int convert to each other, so a call with
// the two swapped would still compile.
Piece Track(const std::string& name, Rect rect, bool vertical, int buttonSize) {
  Piece p = Simple(name, rect, Role::Track);
  p.vertical = vertical;
  p.buttonSize = buttonSize;
  return p;
}

// The direction must be that of the track the thumb runs in.
Piece Thumb(const std::string& name, Rect rect, bool vertical) {
  Piece p = Simple(name, rect, Role::Thumb);
  p.vertical = vertical;
  return p;
}

// The four pad pictures share one grid, five columns by two rows with a gap of 6, so a key keeps
// its position whichever picture it is taken from. Look and focus are all that changes between
// them.
Piece Pad(const std::string& name, Rect rect, Look look, bool focused) {
  Piece p = Simple(name, rect, Role::KeyPad);
  p.look = look;
  p.focused = focused;
  p.columns = 5;
  p.rows = 2;
  p.gap = 6;
  return p;
}

Table Make() {
  Table t;
  t.name = "lists_gallery";
  // The sheet is much wider than the window because the key pad pictures stand in pairs in the
  // stock area, the right one reaching to 1236.
  t.width = 1400;
  t.height = 1100;
  t.window = {0, 0, 959, 719};
  t.mirrorRightToLeft = true;
  t.sheets.push_back({"gallery", {1006, 1007, 1008}});

  // Places of the controls, in the window.
  t.places = {
      {"window", Box(0, 0, 960, 720)},
      {"words", Box(30, 84, 400, 264)},
      {"words.bar", Box(430, 84, 18, 264)},
      {"formatted", Box(30, 404, 400, 132)},
      {"formatted.bar", Box(430, 404, 18, 132)},
      // Narrow enough that the widest headings need their hint.
      {"tree", Box(590, 84, 230, 264)},
      {"tree.vbar", Box(820, 84, 18, 264)},
      {"tree.hbar", Box(590, 348, 230, 18)},
      {"keypad", Box(500, 426, 356, 90)},
      {"dropdown", Box(30, 588, 364, 72)},
      {"dropdown.grid", Box(32, 590, 360, 68)},
  };

  t.pieces.push_back(Simple("window", t.window, Role::Window));
  for (const char* field : {"words", "formatted"}) {
    // One field goes around the list and its bar together: left and top come from the list, right
    // and bottom from the bar. For "words" that joins 30, 84 with 448, 348, and the field becomes
    // 28, 82 to 449, 349. Each name needs a place of its own and one ending in ".bar", since
    // neither lookup is tested for null.
    const platform::RECT list = t.FindPlace(field)->rect, bar = t.FindPlace(std::string(field) + ".bar")->rect;
    t.pieces.push_back(
        Simple(std::string(field) + ".field", Around({list.left, list.top, bar.right, bar.bottom}), Role::Field));
  }
  const platform::RECT tree = t.FindPlace("tree")->rect;
  // The tree has a bar at its right and another below, so both far edges move by 18, the bars'
  // thickness. The field becomes 588, 82 to 839, 367. A change of thickness in the places has to
  // be repeated here.
  t.pieces.push_back(
      Simple("tree.field", Around({tree.left, tree.top, tree.right + 18, tree.bottom + 18}), Role::Field));

  // The stock area: scroll bars, the tree's icons, the key pad's pictures
  // and the drop-down's frame and bar.
  t.pieces.push_back(Track("vbar.track", At(4, kStockY, 18, 264), true, 18));
  // A track's length is that of the place it serves: 132 for "formatted.bar", while the longer one
  // before it has the 264 of the word list's and the tree's vertical bars.
  t.pieces.push_back(Track("vbar.short.track", At(26, kStockY, 18, 132), true, 18));
  // Shared by both vertical tracks, as the thumb does not depend on their length.
  t.pieces.push_back(Thumb("vbar.thumb", At(48, kStockY, 36, 30), true));
  // 230 by 18, the size of the "tree.hbar" place.
  t.pieces.push_back(Track("hbar.track", At(90, kStockY, 230, 18), false, 18));
  // Set 24 lower to clear the 18 rows of the track above it; the icon strip shares this row and
  // starts at 160, past the thumb's end at 150.
  t.pieces.push_back(Thumb("hbar.thumb", At(90, kStockY + 24, 60, 18), false));
  // The rectangle, the frame count and the frames per row have to agree: six frames at three a row
  // make two rows, and cells of 18 by 18 give 54 by 36.
  Piece icons = Simple("tree.icons", At(160, kStockY + 24, 3 * 18, 2 * 18), Role::Strip);
  icons.strip = StripKind::TreeIcons;
  icons.frames = 6;
  icons.framesPerRow = 3;
  t.pieces.push_back(icons);
  // Each picture is as large as the "keypad" place, 356 by 90. The left pair starts at 520 and
  // ends at 876, so the right one at 880 clears it by 4; the focused pair lies 96 lower, which
  // leaves 6 rows between them.
  t.pieces.push_back(Pad("keypad.up", At(520, kStockY, 356, 90), Look::Normal, false));
  t.pieces.push_back(Pad("keypad.down", At(880, kStockY, 356, 90), Look::Pressed, false));
  t.pieces.push_back(Pad("keypad.upfocus", At(520, kStockY + 96, 356, 90), Look::Normal, true));
  t.pieces.push_back(Pad("keypad.downfocus", At(880, kStockY + 96, 356, 90), Look::Pressed, true));
  // As large as the "dropdown" place. The grid inside is 360 by 68 and starts two pixels in, so
  // the frame shows evenly on all sides.
  t.pieces.push_back(Simple("dropdown.frame", At(90, kStockY + 96, 364, 72), Role::Field));
  // A narrower bar than the lists have: 11 wide, with the button size reduced to match so that the
  // ends stay square.
  t.pieces.push_back(Track("dropdown.track", At(460, kStockY + 96, 11, 120), true, 11));
  t.pieces.push_back(Thumb("dropdown.thumb", At(476, kStockY + 96, 22, 16), true));

  // Captions on the window's picture.
  t.captions.push_back(GalleryTitle(At(20, 12, 920, 34),
                                    "نمایشگاه فهرست‌ها، درخت‌ها و صفحه‌کلیدها",
                                    "معرض القوائم والأشجار ولوحات المفاتيح", "Lists, trees and key pads"));
  t.captions.push_back(Text("words.title", At(30, 56, 418, 24), "فهرست واژه‌های کتابخانه",
                            "قائمة كلمات المكتبة", "The library's word list"));
  t.captions.push_back(Text("formatted.title", At(30, 376, 418, 24),
                            "فهرستی با رنگ‌ها و پیوندها", "قائمة بالألوان والروابط",
                            "A list with colours and links"));
  t.captions.push_back(
      Text("tree.title", At(500, 56, 430, 24), "فهرست مطالب یک کتاب", "فهرس محتويات كتاب", "A book's contents"));
  t.captions.push_back(
      Text("keypad.title", At(500, 398, 430, 24), "صفحه‌کلید", "لوحة المفاتيح", "A key pad"));
  t.captions.push_back(Text("dropdown.title", At(30, 560, 418, 24), "فهرست بازشوی جستجوهای پیشین",
                            "القائمة المنسدلة لعمليات البحث السابقة", "The drop-down of earlier searches"));
  // The compiler joins adjacent literals into one sentence, so the space at the end of a part is
  // the only break between its words.
  t.captions.push_back(Text(
      "hint", At(20, 680, 920, 24),
      "با کلیدهای جهت‌نما در فهرست‌ها و درخت حرکت کنید؛ با تایپ حرف "
      "اول، "
      "عنوانی "
      "را "
      "بیابید",
      "تحرك بمفاتيح الأسهم في القوائم والشجرة، واكتب الحرف الأول لتجد عنوانا",
      "Move with the arrows in the lists and the tree; type a first letter to find a heading", Align::Centre));

  // Texts the controls draw themselves.
  auto runtime = [&](const std::string& name, const char* fa, const char* ar, const char* en) {
    // Kept off the bitmap and given no room, since the controls place these texts themselves. All
    // three font entries are set to 1 instead of what Text chose.
    Caption c = Text(name, {0, 0, 0, 0}, fa, ar, en);
    c.onBitmap = false;
    c.font[0] = c.font[1] = 1;
    c.font[2] = 1;
    t.captions.push_back(c);
  };
  // Five texts for a pad of ten cells, numbered from zero.
  runtime("key.0", "متن", "النص", "Text");
  runtime("key.1", "پانوشت", "الحواشي", "Notes");
  runtime("key.2", "فهرست", "الفهرس", "Contents");
  runtime("key.3", "جستجو", "البحث", "Search");
  runtime("key.4", "چاپ", "الطباعة", "Print");
  runtime("row.found", "پیدا شد", "وُجِدَ", "Found");
  runtime("row.where", "در سه کتاب از کتابخانه", "في ثلاثة كتب من المكتبة", "in three books of the library");
  runtime("row.link", "پیوند به", "رابط إلى", "A link to");
  runtime("row.target", "فهرست مطالب", "فهرس المحتويات", "the contents");
  // The translations have to stay wider than the column too, or the cut with three dots will not
  // show in that language.
  runtime("row.long",
          "جمله‌ای که از پهنای ستون خود درازتر است و پایانش با سه نقطه "
          "بریده "
          "می‌شود",
          "جملةٌ أطولُ من عرضِ عمودِها فيُقطعُ آخرُها بثلاثِ نقاط",
          "A sentence longer than its column is wide, cut at its end with three dots");
  // The Persian and Arabic texts carry vowel marks above and below the letters; the English one
  // has none and only describes the line.
  runtime("row.marks", "بِسْمِ اللّٰهِ الرَّحْمٰنِ الرَّحِیمِ", "بِسْمِ اللّٰهِ الرَّحْمٰنِ الرَّحِيمِ", "Marks of a vowelled line");
  // Six entries, more than the history of the edits gallery, numbered without gaps.
  runtime("drop.0", "کتاب", "كتاب", "book");
  runtime("drop.1", "دانش", "العلم", "knowledge");
  runtime("drop.2", "فهرست", "فهرس", "contents");
  runtime("drop.3", "واژه", "كلمة", "word");
  runtime("drop.4", "جستجو", "بحث", "search");
  runtime("drop.5", "سخن", "القول", "saying");

  // The first five names serve the window, fields and bars. The last four are for text in the
  // formatted list: links, finds, vowel marks and marked passages keep colours of their own.
  t.colors = {{"panel", kCream},
              {"frame", kOlive},
              {"caption", kCaptionGreen},
              {"field", kFieldYellow},
              {"bar", kNavy},
              {"link", KxColor(0, 70, 190)},
              {"found", KxColor(170, 30, 20)},
              {"marks", KxColor(190, 60, 0)},
              {"marked", KxColor(214, 226, 168)}};
  return t;
}

}  // namespace

const Table& lists_gallery() {
  // Made on the first call; the table lives to the program's end, so callers may keep the
  // reference.
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
