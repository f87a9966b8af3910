// The book view page's skin and screen: the four bitmaps cut into the
// page's numbered pieces, and every tab, page and control of its layouts.
#include "controls/kxfiletreedata.h"
#include "controls/kxtabtree.h"
#include "data/kxbookparag.h"
#include "data/kxtavlinfo.h"
#include "foundation/kxstaticcollect.h"
#include "pages/reading/kxpavparag.h"
#include "pages/reading/kxtavelview.h"
#include "pages/reading/readingskin.h"
#include "pages/reading/treecontents.h"
#include "shell/footbuttons.h"
#include "shell/kxbasedlg.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "skins/pageheaders.h"
#include "skins/skin.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtabstatic.h"
#include "view/kxtabview.h"
#include "view/kxvdatamanager.h"

using namespace platform;

namespace {

// A 50 by 50 rectangle wholly at negative coordinates. A page given it shows no header of its own,
// so its tab can only be turned from code.
constexpr int kNoHeader[4] = {-100, -100, -50, -50};
const KxColor kField(255, 252, 226), kText(0, 20, 183);

// Makes a page with no second image, item id 0 and no tooltip. The caller has to hand it to a tab
// with AddPage.
KxTabPage* HiddenPage(KxImage* background) {
  return new KxTabPage(kNoHeader[0], kNoHeader[1], kNoHeader[2], kNoHeader[3], background, nullptr, 0, nullptr);
}

KxTab* LayoutTab(KxItemBank* bank, const char* name, const RECT& r) {
  return new KxTab(bank, name, r.left, r.top, r.right, r.bottom, 32, 24, KxColor(79, 56, 0), KxColor(79, 69, 45));
}

// Subtracts the corner (dx, dy) from both corners, so the size stays the same: {120, 80, 220, 130}
// with 100 and 50 gives {20, 30, 120, 80}.
RECT Offset(RECT r, int dx, int dy) { return {r.left - dx, r.top - dy, r.right - dx, r.bottom - dy}; }

// The footnote pane of the Min and Max layouts: its region in the stock
// area (its places are written in sheet coordinates and its controls sit
// relative to the region's corner), the prefix of its places, the slots of
// its page and of its two views' tracks, and the stem of its items' names.
struct PaneSpec {
  const char* region;
  // Ends in a dot because it is joined directly to place names, and AddView recognises a pane's
  // places by testing for it.
  const char* prefix;
  int page, textTrack, notesTrack;
  const char* name;
};
// CreatePavPage picks a row with the layout number, so the rows must stay in the order of kMin and
// kMax.
constexpr PaneSpec kPanes[2] = {{"minpane", "minpane.", 88, 89, 90, "VMinPav"},
                                {"maxpane", "maxpane.", 82, 83, 84, "VMaxPav"}};

// A place of a footnote pane, relative to the corner of the pane's region.
RECT PanePlace(const skins::Skin& skin, const PaneSpec& pane, std::string_view place) {
  // If the table lacks the region, the place is returned in sheet coordinates, without any shift.
  const skins::Piece* region = skin.Table().FindPiece(pane.region);
  const RECT r = skin.Place(place);
  return region ? Offset(r, region->rect.left, region->rect.top) : r;
}

// A button of the layouts: its place, its three faces by slot, its
// command, help id and tooltip entry.
struct ButtonSpec {
  // Written without a layout prefix. The page that uses the row puts "min.", "max.", "title." or a
  // pane's prefix in front, so one row can serve several pages.
  const char* place;
  int normal, hover, pressed;
  int command, itemId, tip;
};
// Shared by the Min and title pages. Both pass only the normal slot to AddButton, which takes the
// next two slots for hover and pressed. A row whose faces are not consecutive would therefore get
// the wrong images, unless those calls also pass its other slots.
constexpr ButtonSpec kTreeRow[] = {
    {"nexttitle", 62, 63, 64, KxTavelView::kNextTitle, 1165, 119},
    {"prevtitle", 59, 60, 61, KxTavelView::kPrevTitle, 1161, 118},
    {"openlevel", 53, 54, 55, KxTavelView::kOpenLevel, -1166, 110},
    {"closelevel", 56, 57, 58, KxTavelView::kCloseLevel, -1149, 109},
    {"toggle", 47, 48, 49, KxTavelView::kToggleNode, 1167, 115},
    {"indent", 50, 51, 52, KxTavelView::kIndent, 1150, 111},
};
// AddTextTools passes all three slots from here, because two rows are not consecutive: "hilits"
// uses 11, 10, 12 and "annots" 7, 6, 8.
constexpr ButtonSpec kToolRow[] = {
    {"adapt", 20, 21, 22, KxTavelView::kAdapt, 1147, 120},
    {"next", 26, 27, 28, KxTavelView::kNextLine, 1050, 78},
    {"last", 23, 24, 25, KxTavelView::kLastLine, 1048, 96},
    {"mark", 35, 36, 37, KxTavelView::kToggleMark, 1022, 74},
    {"nextmark", 32, 33, 34, KxTavelView::kNextMark, 1051, 75},
    {"prevmark", 29, 30, 31, KxTavelView::kPrevMark, 1049, 76},
    {"index", 94, 95, 96, KxTavelView::kAddBookmark, -1046, 123},
    {"hilits", 11, 10, 12, KxTavelView::kHighlights, -1172, 126},
    {"hilit", 97, 98, 99, KxTavelView::kHighlight, -1037, 124},
    {"annots", 7, 6, 8, KxTavelView::kAnnotations, -1171, 127},
    {"annot", 38, 39, 40, KxTavelView::kAddAnnotation, -1020, 125},
    {"fullscreen", 91, 92, 93, KxTavelView::kFullScreen, 1151, 122},
};
// Apart from "close", these rows repeat the faces, ids and tips of the tool row but carry the
// pane's own commands, so the handler can tell which view a click is meant for.
constexpr ButtonSpec kPaneRow[] = {
    {"close", 85, 86, 87, KxTavelView::kCloseFootnotes, 1026, 121},
    {"next", 26, 27, 28, KxTavelView::kPaneNextLine, 1050, 78},
    {"last", 23, 24, 25, KxTavelView::kPaneLastLine, 1048, 96},
    {"mark", 35, 36, 37, KxTavelView::kPaneToggleMark, 1022, 74},
    {"nextmark", 32, 33, 34, KxTavelView::kPaneNextMark, 1051, 75},
    {"prevmark", 29, 30, 31, KxTavelView::kPanePrevMark, 1049, 76},
};

}  // namespace

// Has to run before CreateControls, which reads every place through skins_[0] without testing it
// for null.
void KxTavelView::CreateSkin() {
  for (int sheet = 0; sheet < 4; ++sheet) skins_[sheet] = pages::MakeSkin("book_view", sheet);
}

// Once the sheets are gone, Piece returns null for every slot, so no control can be built until
// CreateSkin has run again.
void KxTavelView::ReleaseSkin() {
  for (int sheet = 3; sheet >= 0; --sheet) skins_[sheet].reset();
}

// Turns a slot number into an image. Slots 0, 68, 46 and 72 stand for the whole bitmaps of sheets
// 0 to 3; any other number is the name of a cut piece.
KxImage* KxTavelView::Piece(int slot) const {
  switch (slot) {
    case 0:
      return skins_[0] ? skins_[0]->Bitmap() : nullptr;
    case 68:
      return skins_[1] ? skins_[1]->Bitmap() : nullptr;
    case 46:
      return skins_[2] ? skins_[2]->Bitmap() : nullptr;
    case 72:
      return skins_[3] ? skins_[3]->Bitmap() : nullptr;
    default:
      break;
  }
  // Slot 41, for example, is looked up as "s41".
  const std::string name = "s" + std::to_string(slot);
  for (int sheet = 0; sheet < 4; ++sheet) {
    const skins::Skin* skin = skins_[sheet].get();
    const skins::Piece* piece = skin ? skin->Table().FindPiece(name) : nullptr;
    // Finding the name is not enough: the piece must also be marked as lying on this sheet, or the
    // image would be cut from the wrong bitmap. The first sheet that meets both conditions wins.
    if (piece && skins::Table::OnSheet(piece->sheets, sheet)) return skin->Piece(name);
  }
  // An unknown slot gives null, which the callers pass on to the controls as it is.
  return nullptr;
}

// Builds one button on a page of the tab named by container and registers this screen's host as
// its listener. It goes through skins_[0], so it does not serve the footnote panes, whose places
// need PanePlace.
KxTabButton* KxTavelView::AddButton(KxTabPage* page, const char* place, const char* container, int slot, int command,
                                    int itemId, int tip, int hover, int pressed) {
  // A negative hover or pressed slot means "follow the normal one": slot 41 alone gives faces 41,
  // 42 and 43, while 11 with 10 and 12 is kept as given.
  const ButtonSpec spec{place,  slot, hover < 0 ? slot + 1 : hover, pressed < 0 ? slot + 2 : pressed, command,
                        itemId, tip};
  const RECT r = skins_[0]->Place(place, container);
  auto* b =
      new KxTabButton(bank_, r.left, r.top, r.right, r.bottom, Piece(spec.normal), Piece(spec.hover),
                      Piece(spec.pressed), command, itemId, pages::UiText(tip), false, pages::InterfaceLanguage());
  b->AddListener(&host_, 3);
  page->AddItem(b);
  return b;
}

// Adds a text view and its scroll bar to a page. With a container both places are taken within it;
// with null they must start with one of the pane prefixes. The book counts from 0, and -1 marks a
// view that is not tied to one book.
KxTabView* KxTavelView::AddView(KxTabPage* page, const char* place, const char* bar, const char* container, int track,
                                const std::string& name, const std::string& barName, bool footnotes, int book) {
  // Places of the panes lie in the stock area: relative to their region.
  RECT br{}, vr{};
  // The container also decides how the names are read, so a pane's place must come with null here.
  if (container) {
    br = skins_[0]->Place(bar, container);
    vr = skins_[0]->Place(place, container);
  } else {
    // Only the matching pane sets the rectangles. A place that starts with neither prefix leaves
    // both empty, and the view would have no size.
    for (const PaneSpec& pane : kPanes) {
      if (!std::string_view(place).starts_with(pane.prefix)) continue;
      br = PanePlace(*skins_[0], pane, bar);
      vr = PanePlace(*skins_[0], pane, place);
    }
  }
  // The bar is made before the view because the view's constructor takes it.
  auto* scroll = new KxTabScrollBar(bank_, barName.c_str(), br.left, br.top, br.right, br.bottom, 10, Piece(track),
                                    Piece(16), false, 0, 100, 10, -1063, nullptr);
  scroll->AddListener(&host_);
  page->AddItem(scroll);
  // A footnote view reads from footnotes_ and the others from source_. All the text views share
  // that one source, so its current book matters to each of them.
  KxParagraph* source = footnotes ? static_cast<KxParagraph*>(footnotes_.get()) : source_.get();
  // The book is passed counting from 1: book 0 becomes 1, and -1 becomes 0 for the views that
  // serve whichever book is open.
  auto* view = new KxTabView(bank_, vr.left, vr.top, vr.right, vr.bottom, name.c_str(), source, scroll, 0, 1176,
                             static_cast<std::int16_t>(book + 1));
  view->AddListener(&host_);
  // Without the utility object the view simply keeps the colours it was built with.
  if (KxTavelUtil* util = shell::Program::Get().util) util->SetScrollColors(view, false, footnotes);
  view->SetMarkImage(Piece(80));
  view->SetBookmarkImage(Piece(1));
  view->SetAnnotMarkImage(Piece(81));
  page->AddItem(view);
  return view;
}

// Adds a contents tree with its two scroll bars. The Min and title pages each get their own
// control, but both show the same tree_ data. The title flag chooses the scroll bars' names and
// the last of the tree's colours.
KxTabTree* KxTavelView::AddTree(KxTabPage* page, const char* prefix, int vTrack, int hTrack, bool title) {
  const std::string p = prefix;
  const RECT vr = skins_[0]->Place(p + ".tree.vbar", "view.tab"), hr = skins_[0]->Place(p + ".tree.hbar", "view.tab");
  auto* v = new KxTabScrollBar(bank_, title ? "VTitleVScroll" : "VBTitleVScroll", vr.left, vr.top, vr.right, vr.bottom,
                               10, Piece(vTrack), Piece(16), false, 0, 100, 10, -1063, nullptr);
  auto* h = new KxTabScrollBar(bank_, title ? "VTitleHScroll" : "VBTitleHScroll", hr.left, hr.top, hr.right, hr.bottom,
                               9, Piece(hTrack), Piece(16), true, 0, 100, 10, -1063, nullptr);
  page->AddItem(v);
  page->AddItem(h);
  const RECT r = skins_[0]->Place(p + ".tree", "view.tab");
  // Takes the horizontal bar before the vertical one, the reverse of the order in which they were
  // made above.
  auto* tree = new KxTabTree(bank_, "VTitle", r.left, r.top, r.right, r.bottom, tree_.get(), Piece(100), h, v, 1,
                             foundation::Language::Persian, -1175);
  tree->AddInform(&host_, 0x7FFF);
  tree->SetColors(kField, KxColor(0, 63, 28), KxColor(128, 128, 128),
                  title ? KxColor(255, 255, 255) : KxColor(0, 20, 183));
  // The order counts, since each call appends one level's colour: black, blue, red, then magenta.
  for (KxColor c : {KxColor(0, 0, 0), KxColor(0, 0, 255), KxColor(255, 0, 0), KxColor(255, 0, 255)})
    tree->AddLevelColor(c);
  tree->SetCursors(IDC_HAND, IDC_SIZENS);
  tree->SetTextWidth(550);
  page->AddItem(tree);
  return tree;
}

// Adds the volume and page boxes of one layout. Any layout but kMin gets the "max" places and
// names, so only kMin and kMax should be passed.
void KxTavelView::AddEdits(KxTabPage* page, int layout) {
  const char* prefix = layout == kMin ? "min" : "max";
  KxTavelUtil* util = shell::Program::Get().util;
  const RECT vr = skins_[0]->Place(std::string(prefix) + ".volume", "view.tab");
  // This box is backed by the list in volumes_, while the page box below gets null there and has
  // no list.
  auto* volume = new KxTabEdit(bank_, layout == kMin ? "MiEditTxtVolume" : "MaEditTxtVolume", vr.left, vr.top, vr.right,
                               vr.bottom, 3, 84, 36, 1, foundation::Language::Arabic, 0, volumes_.get(), false, 0, 0, 0,
                               0, -1173, foundation::Language::Persian);
  const RECT pr = skins_[0]->Place(std::string(prefix) + ".page", "view.tab");
  auto* pageEdit = new KxTabEdit(bank_, layout == kMin ? "MiEditTxtPage" : "MaEditTxtPage", pr.left, pr.top, pr.right,
                                 pr.bottom, 2, 84, 5, 3, foundation::Language::Arabic, 0, nullptr, false, 0, 0, 0, 0,
                                 -1173, foundation::Language::Persian);
  for (KxTabEdit* edit : {volume, pageEdit}) {
    edit->SetColors(kField, kText, KxColor(255, 0, 0), KxColor(128, 128, 128), KxColor(255, 255, 255));
    edit->AddListener(&host_, 1);
  }
  // The images and inner rectangles come only from the utility object; without it the boxes are
  // still added and usable by the rest of the screen.
  if (util) {
    KxImage* const volumeImages[5] = {Piece(76), Piece(77), Piece(78), Piece(16), Piece(79)};
    KxImage* const pageImages[5] = {Piece(76), Piece(77), Piece(104), Piece(16), Piece(105)};
    util->SetupEdit(volume, volumeImages, {14, 2, 92, 111}, {3, 2, 13, 111}, 0);
    util->SetupEdit(pageEdit, pageImages, {14, 2, 43, 111}, {3, 2, 13, 111}, 0);
  }
  page->AddItem(volume);
  page->AddItem(pageEdit);
  // Kept by layout number, because each layout has its own pair of boxes and later code must reach
  // the pair that is showing.
  volumeEdit_[layout] = volume;
  pageEdit_[layout] = pageEdit;
}

// Builds the whole screen from the outside in: the page's own tab page, the layout tab on it, the
// three layouts as hidden pages, then the bottom buttons. The skins must already be loaded.
void KxTavelView::CreateControls() {
  const skins::Piece* header = skins::PageHeaders().FindPiece("header.0");
  // Without a "header.0" piece the page still gets a header rectangle, but one that lies out of
  // sight.
  const skins::Rect h = header ? header->rect : skins::Rect{-100, -100, -50, -50};
  tabPage_ =
      new KxTabPage(h.left, h.top, h.right, h.bottom, Piece(0), nullptr, -1013, pages::UiText(shell::text::kTipView));
  viewShowTab_ = LayoutTab(bank_, "ViewShowTab", skins_[0]->Place("view.tab"));
  viewShowTab_->AddListener(&host_);
  tabPage_->AddItem(viewShowTab_);
  // The order Min, Max, title fixes the page numbers within the layout tab, so a new layout
  // belongs at the end.
  viewShowTab_->AddPage(CreateMinPage());
  viewShowTab_->AddPage(CreateMaxPage());
  viewShowTab_->AddPage(CreateTitlePage());
  // The title layout has no volume box to fill, and the other two have theirs only once their
  // pages exist.
  if (show_ != kTitle) FillVolumeList(show_);
  // The bottom buttons, with the faces every page shares.
  if (!sharedFaces_) sharedFaces_ = pages::MakeSkin("shared_buttons");
  // The first two rows must stay first: the buttons are picked out of the returned list by
  // position below.
  const shell::FootButton foot[] = {{"tonotes", 10, kToNotes, 1052, 95},
                                    {"print", 7, kPrint, -1168, 89},
                                    {"help", 4, kHelp, 1028, 29},
                                    {"return", 1, kReturn, 1055, 90}};
  const std::vector<KxTabButton*> buttons = shell::AddFootButtons(bank_, tabPage_, skins_[0].get(), sharedFaces_.get(),
                                                                  foot, pages::InterfaceLanguage(), &host_);
  notesButton_ = buttons[0];
  printButton_ = buttons[1];
  // Starts hidden, so other code has to show it when it applies.
  notesButton_->Show(false);
}

// Adds what the Min and Max layouts have in common: position line, book and brief buttons, edit
// boxes and tool row. It returns the tab for the text and footnotes without adding it to the page;
// the caller gives it its pages and then adds it.
KxTab* KxTavelView::AddTextTools(KxTabPage* page, int show) {
  const std::string prefix = show == kMin ? "min." : "max.";
  const RECT pr = skins_[0]->Place(prefix + "position", "view.tab");
  // Created with empty text; the pointer is kept by layout so that the position can be written in
  // later.
  position_[show] = new KxTabStatic(bank_, pr.left, pr.top, pr.right, pr.bottom, "", 84, foundation::Language::Persian,
                                    kField, kText, 0, nullptr, 0, 0, 0, false);
  page->AddItem(position_[show]);
  AddButton(page, (prefix + "books").c_str(), "view.tab", 41, kBookList, -1174, 112);
  AddButton(page, (prefix + "brief").c_str(), "view.tab", 2, kBrief, 1148, 128);
  AddEdits(page, show);
  for (const ButtonSpec& b : kToolRow)
    AddButton(page, (prefix + b.place).c_str(), "view.tab", b.normal, b.command, b.itemId, b.tip, b.hover, b.pressed);
  KxTab* pane =
      LayoutTab(bank_, show == kMin ? "TabMinPav" : "TabMaxPav", skins_[0]->Place(prefix + "pav.tab", "view.tab"));
  pane->AddListener(&host_);
  return pane;
}

// The Min layout holds the contents tree and the text together. Its inner tab has the books' views
// as first page and the footnote pane as second, the same order as in the Max layout.
KxTabPage* KxTavelView::CreateMinPage() {
  KxTabPage* page = HiddenPage(Piece(13));
  AddButton(page, "min.titlemax", "view.tab", 65, kTitleMax, 1162, 113);
  for (const ButtonSpec& b : kTreeRow)
    AddButton(page, (std::string("min.") + b.place).c_str(), "view.tab", b.normal, b.command, b.itemId, b.tip);
  minTree_ = AddTree(page, "min", 44, 45, false);
  AddButton(page, "min.textmax", "view.tab", 17, kTextMax, 1163, 116);
  tabMinPav_ = AddTextTools(page, kMin);
  tabMinPav_->AddPage(CreateBookViewsPage());
  tabMinPav_->AddPage(CreatePavPage(kMin));
  page->AddItem(tabMinPav_);
  return page;
}

// Builds one hidden page with its own view for each book, so every book can keep its own place and
// marks while another one is shown.
KxTabPage* KxTavelView::CreateBookViewsPage() {
  KxTabPage* page = HiddenPage(Piece(14));
  // The books' tab fills the Min layout's text page.
  const RECT pav = skins_[0]->Place("min.pav.tab");
  // Only the size is taken from the place, since the tab starts at its page's corner: a place from
  // (200, 100) to (600, 450) gives {0, 0, 400, 350}.
  tabTxtShow_ = LayoutTab(bank_, "TabTxtShow", {0, 0, pav.right - pav.left, pav.bottom - pav.top});
  tabTxtShow_->AddListener(&host_);
  for (int n = 0; n < kBooks; ++n) {
    KxTabPage* bookPage = HiddenPage(Piece(14));
    const std::string number = std::to_string(n + 1);
    // Each book's saved place is checked against that book's paragraphs,
    // not those of the book being read.
    source_->SetBook(static_cast<std::int16_t>(n));
    // Item names count from 1, so book 0 gets "VMinView1" and "VMinViwScroll1", while the book
    // argument stays counted from 0.
    KxTabView* view = AddView(bookPage, "min.view", "min.view.bar", "min.pav.tab", 15, "VMinView" + number,
                              "VMinViwScroll" + number, false, n);
    const view::MarksFileResult loaded = view->LoadMarks(MarksFile(n).c_str(), view::kAllMarkTypes, false);
    bookViews_[static_cast<std::size_t>(n)] = view;
    NoteMarksFile(n, static_cast<int>(loaded));
    tabTxtShow_->AddPage(bookPage);
  }
  // The loop leaves the shared source on the last book. Without this line the screen would go on
  // reading that one instead of the book that is open.
  source_->SetBook(static_cast<std::int16_t>(book_));
  page->AddItem(tabTxtShow_);
  return page;
}

// Builds a footnote page with two views, the book's text and the footnotes, and the row of buttons
// that works on the pane.
KxTabPage* KxTavelView::CreatePavPage(int show) {
  const PaneSpec& pane = kPanes[show];
  const std::string prefix = pane.prefix, name = pane.name;
  KxTabPage* page = HiddenPage(Piece(pane.page));
  // The null container makes AddView place the view relative to the pane's region, which it finds
  // through the prefix put in front here.
  KxTabView* text = AddView(page, (prefix + "view").c_str(), (prefix + "view.bar").c_str(), nullptr, pane.textTrack,
                            name + "View", name + "ViwScrol", false, -1);
  for (const ButtonSpec& b : kPaneRow) {
    // The buttons are made directly instead of through AddButton, because their places too must be
    // shifted by the region's corner.
    const RECT r = PanePlace(*skins_[0], pane, prefix + b.place);
    auto* button =
        new KxTabButton(bank_, r.left, r.top, r.right, r.bottom, Piece(b.normal), Piece(b.hover), Piece(b.pressed),
                        b.command, b.itemId, pages::UiText(b.tip), false, pages::InterfaceLanguage());
    button->AddListener(&host_, 3);
    page->AddItem(button);
  }
  // The true flag is what makes this view read footnotes_ rather than the book's text.
  KxTabView* notes = AddView(page, (prefix + "notes").c_str(), (prefix + "notes.bar").c_str(), nullptr, pane.notesTrack,
                             name + "PView", name + "PViwScrol", true, -1);
  (show == kMin ? minPavView_ : maxPavView_) = text;
  (show == kMin ? minPavPView_ : maxPavPView_) = notes;
  return page;
}

// Unlike the Min layout, which has a view for each book, this one has a single text view that
// serves whichever book is open.
KxTabPage* KxTavelView::CreateMaxPage() {
  KxTabPage* page = HiddenPage(Piece(69));
  AddButton(page, "max.textmin", "view.tab", 65, kTextMin, 1163, 117);
  tabMaxPav_ = AddTextTools(page, kMax);
  KxTabPage* text = HiddenPage(Piece(70));
  maxView_ = AddView(text, "max.view", "max.view.bar", "max.pav.tab", 71, "VMaxView", "VMaxViwScroll", false, -1);
  tabMaxPav_->AddPage(text);
  tabMaxPav_->AddPage(CreatePavPage(kMax));
  page->AddItem(tabMaxPav_);
  return page;
}

// The tree alone, with its buttons and no text, edit boxes or position line.
KxTabPage* KxTavelView::CreateTitlePage() {
  KxTabPage* page = HiddenPage(Piece(73));
  AddButton(page, "title.titlemin", "view.tab", 17, kTitleMin, 1162, 114);
  for (const ButtonSpec& b : kTreeRow)
    AddButton(page, (std::string("title.") + b.place).c_str(), "view.tab", b.normal, b.command, b.itemId, b.tip);
  titleTree_ = AddTree(page, "title", 74, 75, true);
  // The provider gets a plain pointer, while contents_ itself remains with this object.
  if (KxTavlInfo* provider = shell::Program::Get().provider) provider->SetContentsSource(contents_.get());
  return page;
}
