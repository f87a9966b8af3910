/*
 * Shows a word list, a list of formatted rows, a tree, a key pad and an open drop-down grid on one
 * skinned sheet. The skin gives the places, pictures, colours and captions, so it is loaded before
 * anything else. The Build methods make the data and the controls and add them to a shared page,
 * which then creates their windows in one go; the drop-down is the exception and is created
 * straight on the sheet. Stage then plays keys and mouse moves into the live windows, and the
 * destructor takes the windows down while their data still exists.
 */
#include "listsgallery.h"

#include <algorithm>

#include "controls/kxfiletreedata.h"
#include "controls/kxflatbox.h"
#include "controls/kxlistbox.h"
#include "controls/kxtabkeypad.h"
#include "controls/kxtabtree.h"
#include "controls/kxtree.h"
#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "data/kxwordslist.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphtext.h"
#include "foundation/datafilename.h"
#include "foundation/kxfontmanager.h"
#include "foundation/kxstaticcollect.h"
#include "platform/focus.h"
#include "platform/input.h"
#include "platform/keys.h"
#include "platform/messageloop.h"
#include "platform/screen.h"
#include "platform/sysmetrics.h"
#include "skins/skin.h"
#include "skins/skinlayout.h"
#include "skins/skinregistry.h"
#include "skins/skintext.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/textout.h"

namespace {

using namespace platform;

constexpr int kListFont = 1;  // a Persian face with its marks placed, and the English list face
constexpr int kTreeFont = 1;
constexpr int kKeyPadToggles = 3;

// A row's text with its backslashes written as the list reads them.
std::string Escaped(std::string_view glyphs) {
  // A backslash starts a control code in a row, so a glyph with that value is doubled to stand for
  // itself.
  std::string out;
  for (char c : glyphs) out += c == '\\' ? std::string("\\\\") : std::string(1, c);
  return out;
}

// Writes a colour as the rows' control codes take it: a backslash and three digits for red, green
// and blue in turn. The zeros in front keep the width fixed, so 7 becomes \007 and the colour 226,
// 220, 184 becomes \226\220\184. A component must not have more than three digits, or the padding
// length would wrap around.
std::string Colour(KxColor c) {
  auto byte = [](int v) {
    const std::string digits = std::to_string(v);
    return "\\" + std::string(3 - digits.size(), '0') + digits;
  };
  return byte(c.Red()) + byte(c.Green()) + byte(c.Blue());
}

class ListsGallery : public Gallery {
 public:
  bool Open(const GallerySession& session, std::string& error) override;
  void Stage() override;
  ~ListsGallery() override;

 private:
  // The window under the controls. It paints the skin's background and takes the gallery's own
  // keys; it reaches back into the gallery for the skin and the page, so both must outlive its use
  // of them.
  class Sheet : public Window {
   public:
    explicit Sheet(ListsGallery& gallery) : gallery_(gallery) {}
    LRESULT WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) override;
    bool PreTranslateMessage(MSG& msg) override;

   private:
    ListsGallery& gallery_;
  };

  bool English() const { return language_ == foundation::Language::English; }
  foundation::Language FontLanguage() const {
    return English() ? foundation::Language::English : foundation::Language::Persian;
  }
  RECT Place(const char* name) const { return skin_->Place(name); }
  KxImage* Piece(const std::string& name) const { return skin_->Piece(name); }
  // A caption in this language: from the start of its line (as lists and
  // grids keep texts), or in drawing order (as key captions are drawn).
  std::string Line(const char* caption) const;
  std::string Drawn(const char* caption) const { return skin_->Text(caption); }
  // Decimal digits as this language writes them, from the start of the
  // line (a right-to-left line keeps a number's last digit first).
  std::string Number(std::string_view digits) const;
  KxColor Color(const char* name, KxColor fallback) const { return skin_->Color(name, fallback); }
  void Palette(KxColor (&colors)[12]) const;
  KxTabScrollBar* Bar(const char* place, const char* track, const char* thumb, bool horizontal, int id);
  void BuildWords();
  void BuildFormatted();
  void BuildTree();
  void BuildKeyPad();
  void BuildDropDown();

  // The bank and the fonts belong to the session; the gallery just borrows them.
  KxItemBank* bank_ = nullptr;
  KxFontManager* fonts_ = nullptr;
  std::string library_;
  foundation::Language language_ = foundation::Language::Persian;
  std::unique_ptr<skins::Skin> skin_;
  GalleryDesk desk_;
  std::unique_ptr<Sheet> sheet_;
  std::unique_ptr<KxTabPage> page_;
  // The word list data is handed the address of this record, so it stands before that data here
  // and is destroyed after it.
  KxFontRecord wordFont_;
  // The controls read these collections through plain pointers. They are declared after the page
  // and would be destroyed before it, which is why the destructor takes the page down by hand
  // first.
  std::unique_ptr<KxWordsList> words_;
  std::unique_ptr<KxStaticCollect> rows_;
  std::unique_ptr<KxStaticCollect> captions_;
  std::unique_ptr<KxStaticCollect> history_;
  std::unique_ptr<KxFileTreeData> contents_;
  std::unique_ptr<KxFlatBox> grid_;
  // These point at items that were added to the page. They are kept for Stage, which asks them for
  // their windows, and are not deleted here.
  KxTabListBox* wordList_ = nullptr;
  KxTabTree* tree_ = nullptr;
  KxTabKeyPad* pad_ = nullptr;
};

LRESULT ListsGallery::Sheet::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  if (msg != WM_ERASEBKGND) return Window::WindowProc(msg, wParam, lParam);
  DC* dc = reinterpret_cast<DC*>(wParam);
  DrawGallerySheet(dc, gallery_.Piece("window"), GetClientRect());
  // The drop-down's frame around its grid.
  if (KxImage* frame = gallery_.Piece("dropdown.frame")) {
    const RECT r = gallery_.Place("dropdown");
    frame->Draw(dc, r.left, r.top);
  }
  return 1;
}

// Tab and Shift+Tab move through the controls, Esc ends the gallery.
bool ListsGallery::Sheet::PreTranslateMessage(MSG& msg) {
  // Tab and Escape are taken here, before the focused control gets them; other keys and messages
  // go the usual way.
  if (msg.message != WM_KEYDOWN) return Window::PreTranslateMessage(msg);
  const bool shift = GetKeyState(VK_SHIFT) & 0x8000;
  switch (static_cast<int>(msg.wParam)) {
    case VK_ESCAPE:
      PostQuitMessage(0);
      return true;
    case VK_TAB:
      gallery_.page_->MoveFocus(!shift, true);
      return true;
    default:
      return Window::PreTranslateMessage(msg);
  }
}

std::string ListsGallery::Line(const char* caption) const {
  // A caption missing from the skin's table gives an empty text and no error.
  const skins::Caption* c = skin_->Table().FindCaption(caption);
  return c ? skins::LineGlyphs(c->text[foundation::LanguageIndex(language_)], language_) : std::string();
}

std::string ListsGallery::Number(std::string_view digits) const {
  // English digits pass unchanged. For the others the converter gives the digits in drawing order,
  // and the reversal turns them to the line's order: 150 is kept as the glyphs of 0, 5, 1.
  if (English()) return std::string(digits);
  std::string shown = KxConverter::Program().Convert(digits, foundation::kCodeDisplay,
                                                     language_ == foundation::Language::Arabic ? 1 : 0, 0, 0);
  std::reverse(shown.begin(), shown.end());
  return shown;
}

// Fills the twelve colours a list column takes, as four groups of three: a ground, its text and
// its marks. The third group is built on the bar colour and the fourth on the marked colour. The
// callers also use entries 0 and 1 as the colours of the list itself, so the order must stay.
void ListsGallery::Palette(KxColor (&colors)[12]) const {
  const KxColor field = Color("field", skins::kFieldYellow), text{40, 36, 8}, marks = Color("marks", foundation::kRed);
  const KxColor all[12] = {field,
                           text,
                           marks,
                           KxColor(226, 220, 184),
                           text,
                           marks,
                           Color("bar", skins::kNavy),
                           foundation::kWhite,
                           foundation::kYellow,
                           Color("marked", KxColor(214, 226, 168)),
                           text,
                           marks};
  std::copy(std::begin(all), std::end(all), std::begin(colors));
}

// Makes a scroll bar at a place of the skin and adds it to the page at once, so the page must
// exist before a Build method calls this. The pointer returned is for the list or tree that the
// bar will scroll.
KxTabScrollBar* ListsGallery::Bar(const char* place, const char* track, const char* thumb, bool horizontal, int id) {
  const RECT r = Place(place);
  auto* bar = new KxTabScrollBar(bank_, nullptr, r.left, r.top, r.right, r.bottom, 18, Piece(track), Piece(thumb),
                                 horizontal, 0, 0, 10, id, nullptr);
  page_->AddItem(bar);
  return bar;
}

void ListsGallery::BuildWords() {
  const std::string data = library_ + "/DATA/";
  words_ = std::make_unique<KxWordsList>(data + foundation::DataFileLeaf(23), data + foundation::DataFileLeaf(24),
                                         data + foundation::DataFileLeaf(25), nullptr, data::CompareMode::Forward,
                                         glyph::CollationTable().data(), data + foundation::DataFileLeaf(26));
  const RECT r = Place("words");
  // The font is fetched before the data gets it, because the width below is measured with it.
  fonts_->GetFont(kListFont, wordFont_, foundation::FontLock::Yes, foundation::Language::Persian);
  words_->SetRightToLeft(!English());
  words_->SetDigitLanguage(language_);
  // The line's five leading blanks and the cell's margins stay free.
  words_->SetFont(&wordFont_, r.Width() - 6 - 5 * toolkit::TextWidth(" ", wordFont_, foundation::Language::Persian));
  KxTabScrollBar* bar = Bar("words.bar", "vbar.track", "vbar.thumb", false, 11);
  wordList_ = new KxTabListBox(bank_, r.left, r.top, r.right, r.bottom, "GalleryWords", words_.get(), kListFont, bar, 0,
                               language_, 12, kListFont);
  KxColor colors[12];
  // The same palette goes to the columns and, by its first two entries, to the list.
  Palette(colors);
  if (English()) {
    // The count at the left and the word at the right, both in the
    // Persian face: the word list writes its counts in Persian digits.
    wordList_->AddColumn(2, 70, kListFont, foundation::Language::Persian, colors, kListFont);
    wordList_->AddColumn(2, static_cast<std::int16_t>(r.Width() - 70), kListFont, foundation::Language::Persian, colors,
                         kListFont);
  } else {
    // Right to left, a single column takes the whole width in place of the pair above, whose
    // widths, 70 and the rest, add up to the same total.
    wordList_->AddColumn(2, static_cast<std::int16_t>(r.Width()), kListFont, language_, colors, kListFont);
  }
  wordList_->SetColors(colors[0], colors[1]);
  wordList_->SetOptions(0, 1, 0, 0, 0, 0, 1);
  page_->AddItem(wordList_);
}

void ListsGallery::BuildFormatted() {
  const RECT r = Place("formatted");
  // These colour codes go into the rows below. A code opened in a row is closed by its own \E, so
  // the link row, which opens \k and then \f inside it, ends with two. The captions are escaped
  // one by one before they are joined, so that the codes around them are not doubled as well.
  const std::string found = Colour(Color("found", foundation::kRed)), link = Colour(Color("link", skins::kNavy));
  const std::string marks = Colour(Color("marks", foundation::kRed));
  // Each row: its text, and a count in the narrow column.
  const std::vector<std::pair<std::string, std::string>> rows = {
      {"\\f" + found + Escaped(Line("row.found")) + "\\E " + Escaped(Line("row.where")), "3"},
      {Escaped(Line("row.link")) + " \\k\\000\\000\\000\\007\\f" + link + Escaped(Line("row.target")) + "\\E\\E", "1"},
      {Escaped(Line("row.long")), "150"},
      {"\\e" + marks + Escaped(Line("row.marks")) + "\\E", "7"},
  };
  rows_ = std::make_unique<KxStaticCollect>(8, 0, nullptr);
  for (const auto& [text, count] : rows) {
    std::string number = Number(count);
    // The narrow column stands at the end of the line: left from the right.
    rows_->Add(English() ? text + "\\C" + number : number + "\\C" + text);
  }
  // The rows are complete and frozen before the list is built over them.
  rows_->Freeze();
  KxTabScrollBar* bar = Bar("formatted.bar", "vbar.short.track", "vbar.thumb", false, 13);
  auto* list = new KxTabListBox(bank_, r.left, r.top, r.right, r.bottom, "GalleryRows", rows_.get(), kListFont, bar, 0,
                                language_, 14, kListFont);
  KxColor colors[12];
  Palette(colors);
  const int narrow = 56;
  // The order of the columns follows the order of the fields around \C in the rows: text first in
  // English, count first otherwise. Changing one without the other would put the texts into the
  // column of 56 pixels.
  if (English()) {
    list->AddColumn(1, static_cast<std::int16_t>(r.Width() - narrow), kListFont, foundation::Language::English, colors,
                    kListFont);
    list->AddColumn(2, narrow, kListFont, foundation::Language::English, colors, kListFont);
  } else {
    list->AddColumn(1, narrow, kListFont, language_, colors, kListFont);
    list->AddColumn(2, static_cast<std::int16_t>(r.Width() - narrow), kListFont, language_, colors, kListFont);
  }
  list->SetColors(colors[0], colors[1]);
  list->SetOptions(1, 1, 0, 1, 1, 1, 0);
  page_->AddItem(list);
}

void ListsGallery::BuildTree() {
  const std::string data = library_ + "/DATA/";
  contents_ = std::make_unique<KxFileTreeData>(data + foundation::DataFileLeaf(19), data + foundation::DataFileLeaf(20),
                                               foundation::Language::Persian);
  // Both bars come before the tree, as its constructor takes them.
  KxTabScrollBar* hbar = Bar("tree.hbar", "hbar.track", "hbar.thumb", true, 15);
  KxTabScrollBar* vbar = Bar("tree.vbar", "vbar.track", "vbar.thumb", false, 16);
  const RECT r = Place("tree");
  // The library's headings are Persian and Arabic in every interface.
  tree_ = new KxTabTree(bank_, "GalleryTree", r.left, r.top, r.right, r.bottom, contents_.get(), Piece("tree.icons"),
                        hbar, vbar, kTreeFont, foundation::Language::Persian, 17);
  tree_->SetColors(Color("field", skins::kFieldYellow), Color("bar", skins::kNavy), KxColor(150, 140, 90),
                   foundation::kWhite);
  // The order of the calls tells the colours apart, so they must stay in the order of the levels.
  for (KxColor c : {KxColor(0, 95, 20), KxColor(90, 60, 10), KxColor(30, 60, 120), KxColor(70, 70, 70)})
    tree_->AddLevelColor(c);
  // One book's tree.
  KxBitSet& trees = tree_->RootFilter();
  // Clearing the whole filter first leaves tree 0 as the single one set, whatever the filter held
  // before.
  trees.ClearAll();
  trees.Set(0, true);
  page_->AddItem(tree_);
}

void ListsGallery::BuildKeyPad() {
  captions_ = std::make_unique<KxStaticCollect>(16, 0, nullptr);
  // Five words, then the digits 1 to 5.
  for (int k = 0; k < 5; ++k) captions_->Add(Drawn(("key." + std::to_string(k)).c_str()));
  // These follow the five words, so the digit 1 is caption 5 and the digit 5 is caption 9.
  for (int k = 1; k <= 5; ++k) captions_->Add(Number(std::to_string(k)));
  captions_->Freeze();
  const RECT r = Place("keypad");
  pad_ = new KxTabKeyPad(bank_, r.left, r.top, r.right, r.bottom, "GalleryPad", Piece("keypad.up"), Piece("keypad.up"),
                         Piece("keypad.down"), kListFont, FontLanguage(), captions_.get(),
                         Color("caption", skins::kCaptionGreen), Color("bar", skins::kNavy), false, 18, 0);
  pad_->SetFocusImages(Piece("keypad.upfocus"), Piece("keypad.downfocus"));
  const skins::Piece* picture = skin_->Table().FindPiece("keypad.up");
  // The key places are worked out from the skin's description of the picture with the keys up.
  // Without that piece the list is empty and the pad gets no keys.
  const std::vector<RECT> keys = picture ? skins::KeyRects(*picture) : std::vector<RECT>{};
  // For right-to-left languages a key is mirrored within the pad while its number stays: on a pad
  // 200 wide, a key from 0 to 40 moves to 160 to 200.
  for (const RECT& k : keys) {
    // Keys are numbered from the reading direction's start.
    const RECT at = English() ? k : RECT{r.Width() - k.right, k.top, r.Width() - k.left, k.bottom};
    pad_->AddKey(at, nullptr, {-1, -1, 0, 0});
  }
  // Keys 0, 1 and 2 become toggles. Key 1, pressed below, is one of them, so the pad starts with a
  // key down.
  for (int t = 0; t < kKeyPadToggles; ++t) pad_->AddToggleKey(t);
  pad_->SetMustSelect(true);
  pad_->PressKey(1);
  page_->AddItem(pad_);
}

void ListsGallery::BuildDropDown() {
  history_ = std::make_unique<KxStaticCollect>(8, 0, nullptr);
  // Six entries fill the grid of 2 by 3 made below.
  for (int i = 0; i < 6; ++i) history_->Add(Line(("drop." + std::to_string(i)).c_str()));
  history_->Freeze();
  const RECT r = Place("dropdown.grid");
  grid_ = std::make_unique<KxFlatBox>(history_.get(), kListFont, 2, 3, !English(), nullptr, nullptr, FontLanguage());
  grid_->SetColors(Color("field", skins::kFieldYellow), KxColor(40, 36, 8), Color("found", foundation::kRed),
                   foundation::kWhite, KxColor(160, 154, 110));
  // The grid is not an item of the page: it is created here on the sheet, which must already have
  // its window, and the destructor drops it separately.
  grid_->Create(0, r, sheet_.get(), 19);
  // Selections count from 0, so this is the fifth of the six entries.
  grid_->SetCurSel(4);
}

bool ListsGallery::Open(const GallerySession& session, std::string& error) {
  // The table is looked up before anything is made, so a missing one leaves no window behind.
  const skins::Table* table = skins::FindTable("lists_gallery");
  if (!table) {
    error = "the lists gallery has no skin table";
    return false;
  }
  bank_ = &session.bank;
  fonts_ = &session.fonts;
  library_ = session.libraryFolder;
  language_ = session.language;
  skin_ = std::make_unique<skins::Skin>(*table, language_, skins::Skin::LibraryFiles(library_));

  sheet_ = std::make_unique<Sheet>(*this);
  // The sheet paints its background from the skin as soon as it shows, so the skin must be loaded
  // by now. This call also gives the sheet the window that the page and the grid are created on.
  if (!desk_.Open(*sheet_, skin_->Place("window"), error)) return false;
  page_ = std::make_unique<KxTabPage>(0, 0, 0, 0, nullptr, nullptr, 0, nullptr);
  BuildWords();
  BuildFormatted();
  BuildTree();
  BuildKeyPad();
  // The controls added so far get their windows here; an item that should have one must be added
  // to the page before this line.
  page_->Create(sheet_.get());
  BuildDropDown();
  return true;
}

void ListsGallery::Stage() {
  // The word list: a current row and a marked range below it.
  if (Window* list = wordList_->GetWindow()) {
    list->SetFocus();
    // From the first word that begins with a letter: numbers sort first.
    std::int32_t first = 0;
    words_->Find(glyph::Utf8ToGlyphs("ا").glyphs, first);
    // The search result is held at 0 or above, so a negative answer still selects the first row.
    wordList_->SetCurRow(std::max(0, first));
    PumpUntilIdle();
    // Three plain steps move the current row on, and three more with Shift held mark from there:
    // from row 10 the current row becomes 13 and the marks reach 16.
    for (int i = 0; i < 3; ++i) InjectKeyPress(VK_DOWN);
    InjectKey(VK_SHIFT, true);
    for (int i = 0; i < 3; ++i) InjectKeyPress(VK_DOWN);
    // Shift is released again, or the keys that follow would count as shifted.
    InjectKey(VK_SHIFT, false);
    PumpUntilIdle();
  }
  // The tree: a heading chosen, and the pointer resting on the row whose
  // text runs out of the view, so that its full text shows in the hint.
  auto* tree = dynamic_cast<KxTree*>(tree_->GetWindow());
  // The cast gives null both when the tree has no window and when the window is of another class;
  // the rest needs a real tree.
  if (!tree) return;
  // The branches are opened and the messages handled before the row rectangles are read, so that
  // these describe the full tree.
  tree->ExpandAll();
  tree->SetFocus();
  tree->SetCurRec(2);
  PumpUntilIdle();
  const RECT client = tree->GetClientRect();
  const std::vector<RECT>& hits = tree->HitRects();
  std::size_t widest = 0;
  for (std::size_t i = 0; i < hits.size(); ++i)
    if (hits[i].Width() > hits[widest].Width()) widest = i;
  // This must come before the widest row is read: with no rows the index 0 would point past the
  // end. Of equally wide rows the first is kept.
  if (hits.empty()) return;
  const RECT hit = hits[widest];
  // The middle of a long row can lie outside the view, so it is held 4 pixels inside: in a view
  // 200 wide, a middle at 260 becomes 196.
  const int inside = std::clamp(tree->BitmapToClient((hit.left + hit.right) / 2), 4, client.right - 4);
  const RECT w = tree->GetWindowRect();
  InjectMouseMove({w.left + inside, w.top + hit.top + 11});
  PumpUntilIdle();
  // The clock is moved on by hand between two pumps, so that what falls due while the pointer
  // rests is handled by the second one.
  AdvanceClock(150);
  PumpUntilIdle();
}

ListsGallery::~ListsGallery() {
  // The grid goes first, since it stands on the sheet and reads the history; then the page with
  // its controls, then the sheet, and the desk under them last. The checks cover an Open that
  // stopped before the page or the sheet was made.
  grid_.reset();
  if (page_) page_->Destroy(sheet_.get());
  page_.reset();
  if (sheet_) sheet_->DestroyWindow();
  desk_.DestroyWindow();
}

}  // namespace

std::unique_ptr<Gallery> MakeListsGallery() { return std::make_unique<ListsGallery>(); }
