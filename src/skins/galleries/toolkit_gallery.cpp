// The sheet of the toolkit gallery (tavelon --gallery toolkit): a window
// with a tab of three pages showing buttons, scroll bars, progress bars
// and option groups. A test surface; its data files lie above the
// program's own numbers.
#include "skins/skinbuild.h"

namespace skins::tables {

namespace {

using namespace build;

// The tab's body in the window's picture; page pictures stand for it.
constexpr int kBodyX = 20, kBodyY = 82;
// The page pictures lie right of the window's picture, which ends at column 719: 720 + 680 = 1400,
// the sheet's width. The second page starts at row 430, where the first one ends.
constexpr int kPageScrollX = 720, kPageScrollY = 0;
constexpr int kPageProgressX = 720, kPageProgressY = 430;

// A rectangle of a page's picture for a rectangle of the window.
Rect OnPage(int pageX, int pageY, Rect window) {
  // The shift from the body's corner to the page picture's corner. For the scrolling page it is
  // (700, -82), so a groove at (100, 302) in the window lands at (800, 220) on the sheet.
  const int dx = pageX - kBodyX, dy = pageY - kBodyY;
  return {window.left + dx, window.top + dy, window.right + dx, window.bottom + dy};
}

// Places exclude their right and bottom edges, pieces include them: Box(230, 322, 110, 30) ends at
// 340, 352 and becomes {230, 322, 339, 351}.
Rect Inclusive(const platform::RECT& r) { return {r.left, r.top, r.right - 1, r.bottom - 1}; }

// The default inner rectangle is empty, its right edge lying before its left.
Piece Progress(const std::string& name, Rect rect, Role role, bool vertical, Rect inner = {0, 0, -1, -1}) {
  Piece p = Simple(name, rect, role);
  p.vertical = vertical;
  p.inner = inner;
  return p;
}

// Fills the places first, because the pieces after them look their rectangles up by name and use
// the result without a null check. A place renamed here must be renamed in those lookups too.
Table Make() {
  Table t;
  t.name = "toolkit_gallery";
  t.width = 1400;
  t.height = 1000;
  t.window = {0, 0, 719, 539};
  t.mirrorRightToLeft = true;
  // One data file for each language, in the order of the caption texts: Persian, Arabic, English.
  t.sheets.push_back({"gallery", {1000, 1001, 1002}});

  // Places of the controls, in the window.
  const platform::RECT tab = Box(20, 52, 680, 460);
  // Controls of the second and third page are also given in window coordinates, not in those of
  // their page's picture. Places of different pages may therefore overlap, as "vbar" and
  // "progress.solid" do.
  t.places = {
      {"window", Box(0, 0, 720, 540)},
      {"tab", tab},
      {"header.0", Box(140, 52, 140, 30)},
      {"header.1", Box(290, 52, 140, 30)},
      {"header.2", Box(440, 52, 140, 30)},
      {"sample.normal", Box(166, 124, 48, 40)},
      {"sample.hover", Box(336, 124, 48, 40)},
      {"sample.pressed", Box(506, 124, 48, 40)},
      {"ok", Box(230, 322, 110, 30)},
      {"cancel", Box(380, 322, 110, 30)},
      {"vbar", Box(48, 130, 18, 320)},
      {"hbar", Box(100, 136, 540, 18)},
      {"plain", Box(100, 218, 540, 17)},
      {"follow", Box(100, 298, 540, 24)},
      {"progress.solid", Box(40, 126, 360, 24)},
      {"progress.blocks", Box(40, 164, 360, 16)},
      {"progress.up", Box(450, 126, 40, 250)},
      {"progress.down", Box(530, 126, 40, 250)},
      {"radio", Box(40, 232, 240, 64)},
      {"switch", Box(40, 348, 72, 28)},
  };
  // Names and glyphs are matched by index, and the loops over them count to six, so an icon is
  // added in both arrays and in both loops.
  const char* icons[] = {"cancel", "print", "back", "forward", "home", "help"};
  const Glyph glyphs[] = {Glyph::Cancel, Glyph::Print, Glyph::Back, Glyph::Forward, Glyph::Home, Glyph::Help};
  // Six places 70 apart run from 165 to 555, which centres the row in the 720 wide window.
  for (int i = 0; i < 6; ++i) t.places.push_back({std::string("icon.") + icons[i], Box(165 + 70 * i, 232, 40, 36)});

  // The window's picture and what is drawn on it: the tab's headers and
  // body with the first page.
  Piece window = Simple("window", t.window, Role::Window);
  t.pieces.push_back(window);
  // The header faces take their rectangles from the places, so picture and control cannot drift
  // apart.
  for (int i = 0; i < 3; ++i)
    t.pieces.push_back(Simple("header." + std::to_string(i),
                              Inclusive(t.FindPlace("header." + std::to_string(i))->rect), Role::TabHeader));
  t.pieces.push_back(Simple("tab.body", {kBodyX, kBodyY, 699, 511}, Role::Panel));
  // The tab draws this under its pages.
  t.pieces.push_back(Simple("tab.picture", Inclusive(tab), Role::Cut));
  // The normal face is drawn where the button stands; the other two go below the window with gaps
  // of 4: the 48 wide hover face at 280 ends at 327, and the pressed one starts at 332.
  Button(t, "sample", Inclusive(t.FindPlace("sample.normal")->rect), {280, 548}, {332, 548}, Glyph::Print);
  Button(t, "ok", Inclusive(t.FindPlace("ok")->rect), {280, 592}, {394, 592}, Glyph::None);
  Button(t, "cancel", Inclusive(t.FindPlace("cancel")->rect), {280, 626}, {394, 626}, Glyph::None);
  // Icon faces all lie in the stock area: the gallery orders the row by
  // the reading direction.
  for (int i = 0; i < 6; ++i) {
    // Columns are 44 apart for faces 40 wide, and the three looks lie in rows at 548, 588 and 628,
    // so the last ends at row 663, above the horizontal track at 670.
    Button(t, std::string("icon.") + icons[i], At(4 + 44 * i, 548, 40, 36), {4 + 44 * i, 588}, {4 + 44 * i, 628},
           glyphs[i]);
  }

  // Page pictures: scrolling, and progress with choices.
  Piece scroll = Simple("page.scroll", At(kPageScrollX, kPageScrollY, 680, 430), Role::Panel);
  // The body starts 30 rows below the top of the tab's place (82 - 52). Skin hands this origin on
  // to the image part it cuts for the page.
  scroll.region = true;
  scroll.origin = {0, 30};
  t.pieces.push_back(scroll);
  Piece progress = Simple("page.progress", At(kPageProgressX, kPageProgressY, 680, 430), Role::Panel);
  progress.region = true;
  progress.origin = {0, 30};
  t.pieces.push_back(progress);

  // Scroll bars.
  Piece track = Simple("vbar.track", At(680, 548, 18, 320), Role::Track);
  track.vertical = true;
  track.buttonSize = 18;
  t.pieces.push_back(track);
  // Assigning a fresh piece also drops the vertical flag set for the bar before, so the button
  // size has to be given again.
  track = Simple("hbar.track", At(4, 670, 540, 18), Role::Track);
  track.buttonSize = 18;
  t.pieces.push_back(track);
  // Picture and mask stand side by side, so the piece is twice the track's width: 2 x 18 = 36.
  Piece thumb = Simple("vbar.thumb", At(550, 548, 36, 30), Role::Thumb);
  thumb.vertical = true;
  t.pieces.push_back(thumb);
  // Two halves of 30 x 18, as high as the horizontal track.
  t.pieces.push_back(Simple("hbar.thumb", At(550, 584, 60, 18), Role::Thumb));

  // Progress bars: a groove on the page, the page under the whole bar as
  // its background, and the filled look in the stock area.
  auto bar = [&](const std::string& name, int pageX, int pageY, Rect groove, Rect fill, Rect inner, bool vertical) {
    // Place and groove are window rectangles and pass through OnPage. The fill is already in sheet
    // coordinates, and inner counts from the fill's own corner: for "progress.up" it starts at 12,
    // as the groove does in its place (462 - 450).
    const Rect place = Inclusive(t.FindPlace(name)->rect);
    t.pieces.push_back(Progress(name + ".groove", OnPage(pageX, pageY, groove), Role::ProgressBack, vertical));
    t.pieces.push_back(Simple(name + ".back", OnPage(pageX, pageY, place), Role::Cut));
    // A bar given the empty rectangle gets a groove and a background but no ".fill" piece, as
    // "progress.blocks" and "progress.down" do.
    if (fill.right >= fill.left) t.pieces.push_back(Progress(name + ".fill", fill, Role::ProgressBar, vertical, inner));
  };
  const Rect none{0, 0, -1, -1};
  // The groove lies 4 rows below the top of the place (302 - 298) and is 16 high, hence rows 4 to
  // 19 of the fill. It is 40 shorter than the place, while inner runs the full 540.
  bar("follow", kPageScrollX, kPageScrollY, At(100, 302, 500, 16), At(4, 694, 540, 24), {0, 4, 539, 19}, false);
  bar("progress.solid", kPageProgressX, kPageProgressY, At(40, 130, 320, 16), At(4, 722, 360, 24), {0, 4, 359, 19},
      false);
  bar("progress.blocks", kPageProgressX, kPageProgressY, At(40, 164, 360, 16), none, none, false);
  // The groove leaves the top 24 rows of the place free; that of "progress.down" leaves the bottom
  // 24.
  bar("progress.up", kPageProgressX, kPageProgressY, At(462, 150, 16, 226), At(620, 548, 40, 250), {12, 0, 27, 249},
      true);
  bar("progress.down", kPageProgressX, kPageProgressY, At(542, 126, 16, 226), none, none, true);

  // Option group (2 x 2) and switch, focused and not.
  auto strip = [&](const std::string& name, Rect rect, StripKind kind, bool focused, int frames, int perRow) {
    Piece p = Simple(name, rect, Role::Strip);
    p.strip = kind;
    p.focused = focused;
    p.frames = frames;
    p.framesPerRow = perRow;
    // Columns and rows count the choices within one frame; frames and framesPerRow describe how
    // the frames lie in the picture.
    p.columns = kind == StripKind::Options ? 2 : 1;
    p.rows = kind == StripKind::Options ? 2 : 1;
    t.pieces.push_back(p);
  };
  // Four frames, two in a row, make each 480 / 2 = 240 by 128 / 2 = 64, the size of the "radio"
  // place. A change to one needs the other.
  strip("radio.focused", At(720, 862, 480, 128), StripKind::Options, true, 4, 2);
  strip("radio.unfocused", At(4, 752, 480, 128), StripKind::Options, false, 4, 2);
  // Eight frames, four in a row, give 288 / 4 = 72 by 56 / 2 = 28, the size of the "switch" place.
  strip("switch.focused", At(4, 884, 288, 56), StripKind::Switch, true, 8, 4);
  strip("switch.unfocused", At(300, 884, 288, 56), StripKind::Switch, false, 8, 4);

  // Captions on the pictures.
  t.captions.push_back(
      GalleryTitle(At(20, 10, 680, 34), "نمایشگاه ابزارهای پنجره", "معرض أدوات النوافذ", "Window toolkit gallery"));
  t.captions.push_back(
      Text("faces.title", At(40, 92, 640, 24), "چهره‌های یک دکمه", "وجوه الزر", "Button faces"));
  t.captions.push_back(Text("label.normal", At(126, 168, 128, 22), "عادی", "عادي", "Normal", Align::Centre));
  t.captions.push_back(Text("label.hover", At(296, 168, 128, 22), "روشن", "مضيء", "Lit", Align::Centre));
  t.captions.push_back(Text("label.pressed", At(466, 168, 128, 22), "فشرده", "مضغوط", "Pressed", Align::Centre));
  t.captions.push_back(Text("icons.title", At(40, 200, 640, 24), "دکمه‌های نگاره‌دار",
                            "أزرار الرموز", "Icon buttons"));
  t.captions.push_back(Text("text.title", At(40, 290, 640, 24), "دکمه‌های نوشته‌دار",
                            "أزرار بعناوين", "Captioned buttons"));
  t.captions.push_back(
      Text("hint", At(40, 470, 640, 24),
           "نشانگر را روی دکمه‌ای نگه دارید تا راهنمایش پیدا شود",
           "أبق المؤشر فوق زر ليظهر تلميحه", "Rest the pointer on a button to see its tip", Align::Centre));
  // Captions of the later pages are written in window coordinates and moved onto their page's
  // picture: (40, 94) becomes (740, 12) here.
  t.captions.push_back(Text("image.title", OnPage(kPageScrollX, kPageScrollY, At(40, 94, 640, 24)),
                            "نوارهای پیمایش تصویری", "أشرطة تمرير مصورة", "Image scroll bars"));
  t.captions.push_back(Text("plain.title", OnPage(kPageScrollX, kPageScrollY, At(100, 186, 540, 24)),
                            "نوار پیمایش ساده", "شريط تمرير بسيط", "Plain scroll bar"));
  t.captions.push_back(Text("follow.title", OnPage(kPageScrollX, kPageScrollY, At(100, 266, 540, 24)),
                            "نوار پیشرفتی که از نوار بالا پیروی می‌کند",
                            "شريط تقدم يتبع الشريط الأفقي", "A progress bar that follows the bar above"));
  t.captions.push_back(Text("progress.title", OnPage(kPageProgressX, kPageProgressY, At(40, 94, 640, 24)),
                            "نوارهای پیشرفت", "أشرطة التقدم", "Progress bars"));
  t.captions.push_back(Text("radio.title", OnPage(kPageProgressX, kPageProgressY, At(40, 200, 360, 24)),
                            "گروه گزینه‌ها", "مجموعة خيارات", "Option group"));
  t.captions.push_back(
      Text("switch.title", OnPage(kPageProgressX, kPageProgressY, At(40, 316, 360, 24)), "کلید", "مفتاح", "Switch"));

  // Texts the controls draw themselves.
  auto runtime = [&](const std::string& name, const char* fa, const char* ar, const char* en, int faFont = 84,
                     int enFont = 1) {
    // These captions carry an empty rectangle, since only their words and fonts matter; onBitmap =
    // false sets them apart from those drawn on the sheet.
    Caption c = Text(name, {0, 0, 0, 0}, fa, ar, en);
    c.onBitmap = false;
    c.font[0] = c.font[1] = faFont;
    c.font[2] = enFont;
    t.captions.push_back(c);
  };
  runtime("page.0", "دکمه‌ها", "الأزرار", "Buttons", 84, 22);
  runtime("page.1", "پیمایش", "التمرير", "Scrolling", 84, 22);
  runtime("page.2", "پیشرفت و گزینه‌ها", "التقدم والخيارات", "Progress, choices", 84, 22);
  runtime("ok.text", "تأیید", "موافق", "OK");
  runtime("cancel.text", "انصراف", "إلغاء", "Cancel");
  runtime("tip.cancel", "انصراف", "إلغاء", "Cancel", 94, 0);
  runtime("tip.print", "چاپ", "طباعة", "Print", 94, 0);
  runtime("tip.back", "بازگشت", "رجوع", "Back", 94, 0);
  runtime("tip.forward", "پیش", "تقدم", "Forward", 94, 0);
  runtime("tip.home", "آغاز", "البداية", "Home", 94, 0);
  runtime("tip.help", "راهنما", "مساعدة", "Help", 94, 0);
  runtime("tip.bar", "نوار پیمایش", "شريط التمرير", "Scroll bar", 94, 0);
  // One caption for each choice of the 2 x 2 option group.
  runtime("option.0", "یک", "واحد", "One");
  runtime("option.1", "دو", "اثنان", "Two");
  runtime("option.2", "سه", "ثلاثة", "Three");
  runtime("option.3", "چهار", "أربعة", "Four");

  t.colors = {{"panel", kCream},       {"frame", kOlive}, {"caption", kCaptionGreen},
              {"field", kFieldYellow}, {"bar", kNavy},    {"shadow", KxColor(160, 154, 110)}};
  return t;
}

}  // namespace

// The table is built on the first call and then shared, so the reference stays valid until the
// program ends.
const Table& toolkit_gallery() {
  static const Table table = Make();
  return table;
}

}  // namespace skins::tables
