// The search page's screen: the top page with its page buttons, the
// layout tab with the hit list, the address tab (hit texts, title tree),
// the word-list pane of both search types and the query area. Every place
// comes from the page's skin table, every control lies over its picture.
#include "controls/kxfiletreedata.h"
#include "controls/kxtabkeypad.h"
#include "controls/kxtabtree.h"
#include "data/kxbriefparag.h"
#include "data/kxqwildcard.h"
#include "data/kxwordslist.h"
#include "pages/search/hittextsource.h"
#include "pages/search/kxtavelsearch.h"
#include "pages/search/kxappsrhparag.h"
#include "shell/kxbasedlg.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "skins/pageheaders.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtab.h"
#include "toolkit/facedbutton.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabprogress.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtabstatic.h"
#include "view/kxpalette.h"
#include "view/kxtabview.h"
#include "view/kxvinfo.h"
#include "shell/footbuttons.h"

using namespace platform;

namespace {

const KxColor kCream(255, 252, 226), kInk(0, 20, 183), kWhite(255, 255, 255), kRed(255, 0, 0), kDarkGrey(128, 128, 128),
    kStaticBack(227, 223, 191);

// Pages switched in code have their header off screen.
KxTabPage* HiddenPage(KxImage* background) {
  // The page is returned unattached; the callers hand it to AddPage of the layout tab or of an
  // address tab.
  return new KxTabPage(-100, -100, -200, -200, background, nullptr, 0, nullptr);
}

int TabFont() { return KxTvlLang::Program().GetLanguage() == foundation::Language::English ? 23 : 32; }

// The layout flag is for tabs whose pages are switched in code and have hidden headers, the layout
// tab and the address tabs. The tabs with headers the user sees, the types and their lists, take
// the font of the interface language instead.
KxTab* MakeTab(KxItemBank& bank, const char* name, const RECT& r, bool layout) {
  return layout
             ? new KxTab(&bank, name, r.left, r.top, r.right, r.bottom, 32, 24, KxColor(79, 56, 0), KxColor(79, 69, 45))
             : new KxTab(&bank, name, r.left, r.top, r.right, r.bottom, TabFont(), -1, KxColor(0, 0, 0), kDarkGrey);
}

// The word list's count column.
constexpr int kWordCountWidth = 51;

// The hit lists' twelve colours, in the order the palette setter takes them.
KxPalette HitPalette() {
  // The colours are known by position alone, so a swap of two entries compiles and shows up only
  // on screen. The group lists use this palette too.
  return KxVInfo::PaletteFromArgs({kInk, kCream, kInk, kWhite, KxColor(88, 128, 152), kWhite, kWhite,
                                   KxColor(161, 125, 85), kInk, kInk, kWhite, KxColor(0, 128, 0)});
}

foundation::Language UiLanguage() { return KxTvlLang::Program().GetLanguage(); }

const char* Tip(int entry) { return KxTvlLang::Program().Text(entry); }

}  // namespace

// The place and the faces are named apart, so buttons in different places can share one set of
// pictures, as the keyboard buttons do. A tip number of 0 means no tip. The button is returned for
// callers that must reach it later, as SetExpandFaces does with the expand button.
KxTabButton* KxTavelSearch::MakeButton(KxTabPage* page, const std::string& place, const std::string& container,
                                       const std::string& faces, int command, int itemId, int toolTip) {
  const toolkit::PieceLookup piece = [this](const std::string& name) { return Piece(name); };
  return toolkit::AddFacedButton(
      page, &bank_, piece,
      {Place(place, container), faces, command, itemId, toolTip > 0 ? Tip(toolTip) : nullptr, UiLanguage()}, &host_);
}

// Call this before making the view or tree it serves, whose constructor takes the bar's pointer.
// The bar is already added to the page on return, so the caller must not add it again.
KxTabScrollBar* KxTavelSearch::MakeBar(KxTabPage* page, const char* name, const std::string& place,
                                       const std::string& container, const std::string& track, bool horizontal) {
  const RECT r = Place(place, container);
  auto* bar = new KxTabScrollBar(&bank_, name, r.left, r.top, r.right, r.bottom, 10, Piece(track), Piece("thumb"),
                                 horizontal, 0, 100, 10, -1063, nullptr);
  bar->AddListener(&host_);
  page->AddItem(bar);
  return bar;
}

// Builds the controls from the outside in, then brings them to the state the page object holds:
// type, list page, query text, hit counts and search faces. The second half depends on the first,
// since typeTab_, listTabs_ and the layouts' views are filled in only while the layout pages are
// made.
void KxTavelSearch::CreateControls() {
  // Clears the pointers to the layouts' views before new ones are stored. A view that a layout
  // does not have, such as the normal layout's caption, therefore stays null and can be tested
  // for.
  layouts_ = {};
  const skins::Piece* header = skins::PageHeaders().FindPiece("header.1");
  // Without the header piece the page still gets a rectangle, one that lies off screen; without a
  // skin it gets no background picture.
  const skins::Rect h = header ? header->rect : skins::Rect{-100, -100, -50, -50};
  topPage_ =
      new KxTabPage(h.left, h.top, h.right, h.bottom, skin_ ? skin_->Bitmap() : nullptr, nullptr, -1012, Tip(33));
  layoutTab_ = MakeTab(bank_, "TabListShow", Place("layouts"), true);
  layoutTab_->AddListener(&host_);
  topPage_->AddItem(layoutTab_);
  // The order matters: the normal layout is page 0 and the wide one page 1, the same numbers that
  // layout_ and the index into layouts_ use. The normal page must be made in any case, for it also
  // creates the type tab and the list tabs used below.
  layoutTab_->AddPage(CreateLayoutPage(false));
  layoutTab_->AddPage(CreateLayoutPage(true));
  // The screen opens in the normal layout, whatever page the tab kept.
  layoutTab_->SelectPage(0);
  UseLayout(0);
  CreatePageButtons();
  typeTab_->SelectPage(type_);
  // Both layouts' address tabs are set, not just the visible one, so the other layout shows the
  // same search type when the user changes over.
  for (const LayoutViews& l : layouts_) l.address->SelectPage(type_);
  // The list tab opens on the page it kept.
  for (int t = 0; t < 2; ++t) SetWordDirection(t);
  listPage_ = listTabs_[static_cast<std::size_t>(type_)]->GetCurPage();
  // The kept page 0, the word list, would give -1, so it is raised to 0 and the first group is
  // taken; page 2 gives group 1. group_ is thus usable as an index from the start.
  group_ = std::max(listPage_ - 1, 0);
  // Only the wide layout has captions, hence the fixed index 1. They are filled from the query
  // text kept for each type.
  for (std::size_t t = 0; t < 2; ++t)
    if (KxTabStatic* caption = layouts_[1].caption[t]) caption->SetText(queryText_[t].c_str());
  // The count is written once with layout_ at 0 and once at 1, so that the fresh controls of both
  // layouts are filled. The true value is put back directly after each call and must be, since the
  // code that follows relies on it.
  for (int L = 0; L < 2; ++L) {
    const int shown = layout_;
    layout_ = L;
    ShowHitCount();
    layout_ = shown;
  }
  // A search can be running or paused when the controls are made, so the faces follow the flags: 0
  // idle, 1 running, 2 paused, the same numbers StartSearch and PauseOrResume pass.
  SetSearchFaces(running_ ? (paused_ ? 2 : 1) : 0);
}

// Needs topPage_, to which both the range button and the foot buttons are added. They therefore
// belong to neither layout page.
void KxTavelSearch::CreatePageButtons() {
  // The range button has its face in the page's picture; the others share
  // the program's faces.
  const RECT range = Place("button.range");
  rangeButton_ = new KxTabButton(&bank_, range.left, range.top, range.right, range.bottom, Piece("button.range.normal"),
                                 Piece("button.range.hover"), Piece("button.range.pressed"), kCmdDomain, -1131, Tip(91),
                                 false, UiLanguage());
  rangeButton_->AddListener(&host_, 3);
  topPage_->AddItem(rangeButton_);
  const shell::FootButton bottoms[] = {{"button.text", 22, kCmdOpenHit, 1120, 97},
                                       {"button.notes", 10, kCmdToNotes, 1119, 95},
                                       {"button.print", 7, kCmdPrint, -1118, 89},
                                       {"button.help", 4, kCmdHelp, 1028, 29},
                                       {"button.return", 1, kCmdReturn, 1055, 90}};
  shell::AddFootButtons(&bank_, topPage_, skin_.get(), shared_.get(), bottoms, UiLanguage(), &host_);
}

// The wide page holds only the minimize button and the hit list with its address tab. The progress
// bar, the word lists and the query area are made once, on the normal page, so their members have
// no counterpart in the wide layout.
KxTabPage* KxTavelSearch::CreateLayoutPage(bool wide) {
  if (wide) {
    KxTabPage* page = HiddenPage(Piece("wide.layout"));
    MakeButton(page, "minimize", "layouts", "minimize", kCmdMinimize, 1117, 0);
    CreateHitList(page, true);
    return page;
  }
  KxTabPage* page = HiddenPage(Piece("layout"));
  const RECT pr = Place("progress", "layouts");
  progress_ = new KxTabProgress(&bank_, pr.left, pr.top, pr.right, pr.bottom, 4, 7, 1, kInk, KxColor(242, 238, 206),
                                KxColor(82, 78, 17), Piece("progress.back"), 1061, false, true, true);
  progress_->SetTextArea(20, 0);
  page->AddItem(progress_);
  // The word-list pane: a page per search type, each with its list page.
  typeTab_ = MakeTab(bank_, "TabLists", Place("lists", "layouts"), false);
  typeTab_->AddListener(&host_);
  const RECT textHeader = Place("lists.header.text", "lists"), titleHeader = Place("lists.header.titles", "lists");
  // The loop's number is the search type: 0 for texts, 1 for titles. The pages must be added in
  // this order because CreateControls passes type_ straight to SelectPage.
  for (int t = 0; t < 2; ++t) {
    const RECT hr = t == 0 ? textHeader : titleHeader;
    auto* typePage = new KxTabPage(hr.left, hr.top, hr.right, hr.bottom, Piece(t == 0 ? "textstrip" : "titlestrip"),
                                   nullptr, t == 0 ? 1143 : 1142, Tip(t == 0 ? 102 : 103));
    KxTab* lists = MakeTab(bank_, t == 0 ? "TxtListTab" : "TitlListTab", Place("lists.tab", "lists"), false);
    lists->AddListener(&host_);
    // The word list has to be page 0 and the groups pages 1 and 2: OnListTabChange and
    // CreateControls get the group by taking one from the page number, and StartSearch takes any
    // page above 0 for a group.
    lists->AddPage(CreateWordPage(t));
    lists->AddPage(CreateGroupPage(t, 0));
    lists->AddPage(CreateGroupPage(t, 1));
    listTabs_[static_cast<std::size_t>(t)] = lists;
    typePage->AddItem(lists);
    typeTab_->AddPage(typePage);
  }
  page->AddItem(typeTab_);
  CreateQueryArea(page);
  MakeButton(page, "maximize", "layouts", "maximize", kCmdMaximize, 1117, 0);
  CreateHitList(page, false);
  return page;
}

// The hit list with its scroll bar and the address tab under it.
void KxTavelSearch::CreateHitList(KxTabPage* page, bool wide) {
  // Fills one layout's set of views. The order is bound by the pointers: the bar comes before the
  // list that takes it, and the two address pages come before the links at the end, since they
  // create the number edits.
  LayoutViews& l = layouts_[wide ? 1 : 0];
  const std::string w = wide ? "wide." : "";
  KxTabScrollBar* bar =
      MakeBar(page, wide ? "ScrlMaShrVIW" : "MiShrViwScrl", w + "hits.bar", "layouts", w + "hits.track");
  const RECT lr = Place(w + "hits", "layouts");
  // Starts on the brief list of the current type; StartSearch and RewindHitViews set the source
  // again for the type they work on.
  l.hitList = new KxTabView(&bank_, lr.left, lr.top, lr.right, lr.bottom, wide ? "ViwMaShrt" : "ViwMiShrt",
                            brief_[static_cast<std::size_t>(type_)].get(), bar, 0, -1145, 0);
  l.hitList->AddListener(&host_);
  // The list's one palette replaces the view's first, which an empty list
  // paints with; the rows' text takes its colours from the pair of its
  // font group.
  const int fonts = l.hitList->AddFontGroup(kHitFont, kHitFont, foundation::Language::Persian), palette = 0;
  l.hitList->SetPalette(palette, HitPalette());
  l.hitList->AddFontColor(fonts, palette, foundation::Language::Persian);
  l.hitList->SelectFontGroup(fonts, foundation::Language::Persian);
  l.hitList->SelectPalette(palette);
  l.hitList->SetFlag1(true);
  l.hitList->SetCurParagMode(true);
  l.hitList->SetAlignment(3);
  l.hitList->SetHorzMargins(kHitListMargin, kHitListMargin);
  l.hitList->SetVertMargins(1, 1);
  page->AddItem(l.hitList);
  l.address = MakeTab(bank_, wide ? "MaLargAdrTab" : "MiLargAdrTab", Place(w + "address", "layouts"), true);
  l.address->AddListener(&host_);
  l.address->AddPage(CreateHitPage(wide));
  l.address->AddPage(CreateTitlePage(wide));
  page->AddItem(l.address);
  // One hit list serves both types, so the number edits of the text page and of the title page are
  // both tied to it. The link is made in both directions, and the loop can run only after both
  // address pages exist.
  for (KxTabEdit* number : l.number) {
    number->AddItemListener(l.hitList, 1);
    l.hitList->AddItemListener(number);
  }
}

// The field starts empty; callers keep the pointer and set the text when they have a number or a
// query to show.
KxTabStatic* KxTavelSearch::MakeStatic(KxTabPage* page, const std::string& place, const std::string& container,
                                       int align, int itemId) {
  const RECT r = Place(place, container);
  auto* s = new KxTabStatic(&bank_, r.left, r.top, r.right, r.bottom, "", 84, foundation::Language::Persian,
                            kStaticBack, kInk, align, nullptr, 0, 0, itemId, false);
  page->AddItem(s);
  return s;
}

// Starts at 0. Linking the edit to its list is left to the caller, because the list may not exist
// yet: on the address pages the link is made later, in CreateHitList.
KxTabEdit* KxTavelSearch::MakeNumberEdit(KxTabPage* page, const std::string& name, const RECT& r) {
  auto* e = new KxTabEdit(&bank_, name.c_str(), r.left, r.top, r.right, r.bottom, 84, 7, 3,
                          foundation::Language::Arabic, 0, 1059, foundation::Language::Persian);
  e->SetColors(kCream, kInk, kRed, kDarkGrey, kWhite);
  e->SetInt(0);
  page->AddItem(e);
  return e;
}

// Makes what the text and title pages have in common and stores it under the type's index.
// CreateHitPage and CreateTitlePage then add their own buttons and their view to the page
// returned.
KxTabPage* KxTavelSearch::CreateResultPage(bool wide, int type, const std::string& background) {
  LayoutViews& l = layouts_[wide ? 1 : 0];
  // The prefix and the container are not formed alike: the normal layout looks up "address.count"
  // in "address", the wide one "wide.count" in "wide.address". The background differs again,
  // "hitpage" against "wide.hitpage".
  const std::string w = wide ? "wide." : "address.", container = wide ? "wide.address" : "address";
  const auto t = static_cast<std::size_t>(type);
  KxTabPage* page = HiddenPage(Piece((wide ? "wide." : "") + background));
  // In the normal layout the caption stays null, so code that sets it has to test the pointer
  // first.
  if (wide) l.caption[t] = MakeStatic(page, "wide.caption", container, 0, 1140);
  l.count[t] = MakeStatic(page, w + "count", container, 1, 1059);
  // The number of the hit row: typed, it moves the hit list there; the
  // list's moves rewrite it (the links are made with the hit list).
  const char* const names[2][2] = {{"MiVENumAdr", "MiTiENumAdr"}, {"MaENumAdr", "MaTiENumAdr"}};
  // The names run by layout first and by type second: the wide title page takes names[1][1],
  // "MaTiENumAdr".
  l.number[t] = MakeNumberEdit(page, names[wide ? 1 : 0][t], Place(w + "number", container));
  return page;
}

// Two prefixes are joined to the same short name. With places "wide.title." and faces "title.",
// the entry "nexttitle" stands at "wide.title.nexttitle" and wears the pictures of
// "title.nexttitle", so the wide page needs places of its own but no faces.
void KxTavelSearch::MakeButtonRow(KxTabPage* page, const std::string& places, const std::string& faces,
                                  const std::string& container, std::span<const RowButton> row) {
  for (const RowButton& b : row)
    MakeButton(page, places + b.name, container, faces + b.name, b.command, b.itemId, b.tip);
}

// Adds the line and mark buttons and the text view to the common result page. The views of both
// layouts are created on the one hitSource_, so they read the same hits.
KxTabPage* KxTavelSearch::CreateHitPage(bool wide) {
  LayoutViews& l = layouts_[wide ? 1 : 0];
  const std::string w = wide ? "wide." : "address.", container = wide ? "wide.address" : "address";
  KxTabPage* page = CreateResultPage(wide, 0, "hitpage");
  const RowButton lines[] = {{"nextline", kCmdNextLine, 1050, 78},
                             {"lastline", kCmdLastLine, 1048, 96},
                             {"mark", kCmdMark, 1022, 74},
                             {"nextmark", kCmdNextMark, 1051, 75},
                             {"prevmark", kCmdPrevMark, 1049, 76}};
  // The maximized page's line buttons stand where the normal page's do.
  MakeButtonRow(page, "address.", "address.", container, lines);
  KxTabScrollBar* bar = MakeBar(page, wide ? "MaLrgViwScrl" : "SMiLrgViwScrl", w + "textbar", container,
                                wide ? "wide.text.track" : "text.track");
  const RECT vr = Place(w + "text", container);
  l.hitText = new KxTabView(&bank_, vr.left, vr.top, vr.right, vr.bottom, wide ? "MaLargAdr" : "MiLargViw",
                            hitSource_.get(), bar, 0, -1146, 0);
  l.hitText->AddListener(&host_);
  // Every hit in the text's own colours: the caret's paragraph is not
  // singled out (other paragraphs would take the pale colours of a lit page).
  util_.SetScrollColors(l.hitText, false, false);
  l.hitText->SetMarkImage(Piece("mark"));
  page->AddItem(l.hitText);
  return page;
}

// Adds the tree and its keys to the common result page. The trees of both layouts are built over
// the same titles_, so what is loaded there serves either layout.
KxTabPage* KxTavelSearch::CreateTitlePage(bool wide) {
  LayoutViews& l = layouts_[wide ? 1 : 0];
  const std::string w = wide ? "wide." : "address.", container = wide ? "wide.address" : "address";
  KxTabPage* page = CreateResultPage(wide, 1, "titlepage");
  // The tree's own commands are the reading pages'; their buttons stand
  // here for the same keys.
  const RowButton keys[] = {{"nexttitle", 116, 1165, 119},  {"prevtitle", 117, 1161, 118},
                            {"openlevel", 119, -1166, 110}, {"closelevel", 118, -1149, 109},
                            {"toggle", 121, 1167, 115},     {"indent", 120, 1150, 111}};
  MakeButtonRow(page, wide ? "wide.title." : "title.", "title.", container, keys);
  KxTabScrollBar* v = MakeBar(page, wide ? "SMaTitlVScrl" : "SMiTitlVScrl", w + "treevbar", container,
                              wide ? "wide.tree.vtrack" : "tree.vtrack");
  KxTabScrollBar* hbar = MakeBar(page, wide ? "SMaTitlHScrl" : "SMiTitlHScrl", w + "treehbar", container,
                                 wide ? "wide.tree.htrack" : "tree.htrack", true);
  const RECT r = Place(w + "tree", container);
  // The icons are optional: without their skin the tree is given a null picture. Both scroll bars
  // have to be made before this call, and the horizontal one is passed first.
  l.tree = new KxTabTree(&bank_, wide ? "SMaTitle" : "SMiTitle", r.left, r.top, r.right, r.bottom, titles_.get(),
                         icons_ ? icons_->Piece("s100") : nullptr, hbar, v, 1, foundation::Language::Persian, -1146);
  l.tree->AddInform(&host_, 0x7FFF);
  l.tree->SetColors(kCream, KxColor(0, 63, 28), kDarkGrey, kWhite);
  // AddLevelColor takes no level number, so the order of the colours in this loop is what tells
  // them apart.
  for (KxColor c : {KxColor(0, 0, 0), KxColor(0, 0, 255), kRed, KxColor(255, 0, 255)}) l.tree->AddLevelColor(c);
  l.tree->SetCursors(IDC_HAND, IDC_SIZENS);
  l.tree->SetTextWidth(kTreeTextWidth[wide ? 1 : 0]);
  l.tree->SetStart(1);
  // The tree shows its rows once title hits are followed in the hit list.
  l.tree->SetShowRows(false);
  page->AddItem(l.tree);
  return page;
}

// Makes the word list of one type with its search edit, count and row number, and stores them
// under the type's index. Control names end in the type's digit, "WordList0" and "WordList1", so
// the two pages do not share a name.
KxTabPage* KxTavelSearch::CreateWordPage(int t) {
  const auto ti = static_cast<std::size_t>(t);
  const RECT hr = Place("list.header.list", "lists.tab");
  auto* page = new KxTabPage(hr.left, hr.top, hr.right, hr.bottom, Piece("listpage"), nullptr, -1144, Tip(104));
  const std::string digit = std::to_string(t);
  // Typing into the list's edit moves the list to the word; F4 and the
  // keyboard button type into it from the screen.
  const RECT er = Place("list.edit", "lists.tab");
  wordEdit_[ti] = new KxTabEdit(&bank_, ("WordListEdit" + digit).c_str(), er.left, er.top, er.right, er.bottom, 2, 84,
                                30, 1, foundation::Language::Arabic, 0, nullptr, false, 0, 1, -1, -1, -1060,
                                foundation::Language::Persian);
  wordEdit_[ti]->SetColors(kCream, kInk, kRed, kDarkGrey, kWhite);
  wordEdit_[ti]->SetTakesMarks(false);
  // The pictures are told apart by position only: normal button, pressed button, track, thumb,
  // list. The group pages fill the same five places with a track and list of their own.
  KxImage* const dropDown[5] = {Piece("dropdown.normal"), Piece("dropdown.pressed"), Piece("dropdown.track"),
                                Piece("thumb"), Piece("dropdown.list")};
  util_.SetupEdit(wordEdit_[ti], dropDown, {13, 2, 162, 88}, {2, 2, 12, 88}, 0);
  page->AddItem(wordEdit_[ti]);
  MakeButton(page, "list.keyboard", "lists.tab", "list.keyboard", kCmdListKeyboard, -1047, 98);
  // The transfer button leaves the focus where it is when the mouse passes.
  const toolkit::PieceLookup piece = [this](const std::string& name) { return Piece(name); };
  toolkit::AddFacedButton(
      page, &bank_, piece,
      {Place("list.transfer", "lists.tab"), "list.transfer", kCmdTransferWord, 1057, Tip(94), UiLanguage(), false},
      &host_);
  KxTabScrollBar* bar = MakeBar(page, ("WordListScroll" + digit).c_str(), "list.bar", "lists.tab", "list.track");
  const RECT r = Place("list.words", "lists.tab");
  auto* list = new KxTabListBox(&bank_, r.left, r.top, r.right, r.bottom, ("WordList" + digit).c_str(),
                                words_[ti].get(), 2, bar, 0, foundation::Language::Persian, -1138, 0);
  list->SetColors(kCream, KxColor(0, 0, 0));
  list->AddListener(&host_);
  const KxColor colours[12] = {kCream,         kInk,   kInk,   {163, 181, 189}, kWhite, kWhite,
                               {88, 128, 152}, kWhite, kWhite, {15, 95, 15},    kWhite, kWhite};
  // The word's count centred at the left, the word at the right.
  list->AddColumn(0, kWordCountWidth, 2, foundation::Language::Persian, colours, -1);
  // Takes the width the count column leaves: in a list 200 wide it gets 149 beside the 51. The
  // place in the skin table must therefore be wider than 51.
  list->AddColumn(2, r.right - r.left - kWordCountWidth, 2, foundation::Language::Persian, colours, -1);
  list->SetOptions(0, 0, 1, 0, 0, 1, 0);
  page->AddItem(list);
  wordList_[ti] = list;
  const RECT cr = Place("list.count", "lists.tab");
  listCount_[ti] = new KxTabStatic(&bank_, cr.left, cr.top, cr.right, cr.bottom, "", 84, foundation::Language::Persian,
                                   kStaticBack, kInk, 1, nullptr, 0, 0, 1059, false);
  // Shows the count as it stands when the page is made, before any later mask changes the list.
  listCount_[ti]->SetText(KxTavelUtil::NumberText(words_[ti]->GetCount()).c_str());
  page->AddItem(listCount_[ti]);
  wordRow_[ti] = MakeNumberEdit(page, "WordListCountEdit" + digit, Place("list.row", "lists.tab"));
  // The edits move the list; the list rewrites them.
  wordEdit_[ti]->AddItemListener(list, 1);
  wordRow_[ti]->AddItemListener(list, 1);
  list->AddItemListener(wordEdit_[ti]);
  list->AddItemListener(wordRow_[ti]);
  return page;
}

// Makes the operator buttons, the exact key, and the query edit with its stop, keyboard and search
// buttons. It is called for the normal layout only.
void KxTavelSearch::CreateQueryArea(KxTabPage* page) {
  struct Operator {
    const char* name;
    int command, tip;
  };
  const Operator operators[] = {{"phrase", kCmdPhrase, 93}, {"and", kCmdAnd, 73},        {"or", kCmdOr, 87},
                                {"not", kCmdNot, 85},       {"open", kCmdOpenGroup, 77}, {"close", kCmdCloseGroup, 86}};
  for (const Operator& op : operators) {
    const std::string name = std::string("query.") + op.name;
    // The command's distance from kCmdPhrase is the index, so the phrase button is number 0. The
    // six commands must keep values from kCmdPhrase upwards that stay within the array;
    // renumbering them changes which slot a button takes.
    operatorButtons_[static_cast<std::size_t>(op.command - kCmdPhrase)] =
        MakeButton(page, name, "layouts", name, op.command, -1024, op.tip);
  }
  // One toggle key: down, the words match exactly (no folding); its state
  // is kept under its name.
  const RECT kr = Place("query.exact", "layouts");
  exactPad_ = new KxTabKeyPad(&bank_, kr.left, kr.top, kr.right, kr.bottom, "btSensChek", Piece("exact.up"),
                              Piece("exact.up"), Piece("exact.down"), 2, foundation::Language::Persian, nullptr,
                              KxColor(0, 0, 0), kWhite, true, -1133, 0);
  // The key covers the whole pad, in the pad's own coordinates: a pad from 10 to 30 across and 5
  // to 25 down gives a key of 0, 0, 20, 20.
  const RECT key{0, 0, kr.right - kr.left, kr.bottom - kr.top};
  exactPad_->AddKey(key, nullptr, key);
  // Key 0 is the one SetFoldMatching asks about with IsKeyDown(0). StartSearch calls that before
  // it sets a query, so the key's state is taken up when a search is started.
  exactPad_->AddToggleKey(0);
  exactPad_->AddInform(&host_, 0x7FFF);
  page->AddItem(exactPad_);
  stopButton_ = MakeButton(page, "query.stop", "layouts", "query.stop", kCmdStop, 1023, 0);
  const RECT er = Place("query.edit", "layouts");
  queryEdit_ = new KxTabEdit(&bank_, "SearchEdit", er.left, er.top, er.right, er.bottom, 2, 84, 150, 1,
                             foundation::Language::Arabic, 0, nullptr, false, 0, 1, -1, -1, -1060,
                             foundation::Language::Persian);
  queryEdit_->SetColors(kCream, kInk, kRed, kDarkGrey, kWhite);
  // Its words are looked up as the index keeps them, without marks.
  queryEdit_->SetTakesMarks(false);
  // Its earlier queries drop down below it.
  KxImage* const dropDown[5] = {Piece("dropdown.normal"), Piece("dropdown.pressed"), Piece("dropdown.track"),
                                Piece("thumb"), Piece("dropdown.list")};
  util_.SetupEdit(queryEdit_, dropDown, {13, 2, 162, 88}, {2, 2, 12, 88}, 0);
  queryEdit_->AddListener(&host_, 1);
  page->AddItem(queryEdit_);
  MakeButton(page, "query.keyboard", "layouts", "query.keyboard", kCmdKeyboard, -1047, 98);
  searchButton_ = MakeButton(page, "query.search", "layouts", "query.search", kCmdSearch, -1056, 0);
}

// Fills the views of group g of type t, at index t * 2 + g, the same index the wildcard lists and
// the expansion flags use. The name suffix is both digits, so the title type's first group has
// "WCList10".
KxTabPage* KxTavelSearch::CreateGroupPage(int t, int g) {
  GroupViews& v = groups_[static_cast<std::size_t>(t * 2 + g)];
  const std::string digits = std::to_string(t) + std::to_string(g), c = "lists.tab";
  const RECT hr = Place(g == 0 ? "list.header.group1" : "list.header.group2", c);
  auto* page = new KxTabPage(hr.left, hr.top, hr.right, hr.bottom, Piece(g == 0 ? "group1page" : "group2page"), nullptr,
                             -1144, Tip(g == 0 ? 79 : 80));
  // The four group pages use the same commands, with nothing in them to say which page was
  // clicked. GroupCommand goes by type_ and group_, so these must name the visible page whenever a
  // button is pressed.
  MakeButton(page, "group.star", c, "group.star", kCmdStar, -1124, 0);
  MakeButton(page, "group.any", c, "group.any", kCmdAnyOne, -1124, 0);
  const RECT pr = Place("group.progress", c);
  v.progress = new KxTabProgress(&bank_, pr.left, pr.top, pr.right, pr.bottom, 4, 7, 1, kInk, KxColor(242, 238, 206),
                                 KxColor(82, 78, 17), Piece("group1.progress"), 1061, false, true, true);
  page->AddItem(v.progress);
  // Down, the pattern matches the words' own letters (no folding).
  const RECT kr = Place("group.exact", c);
  v.exact = new KxTabKeyPad(&bank_, kr.left, kr.top, kr.right, kr.bottom, ("WCAccurBtn" + digits).c_str(),
                            Piece("exact.up"), Piece("exact.up"), Piece("exact.down"), 2, foundation::Language::Persian,
                            nullptr, KxColor(0, 0, 0), kWhite, true, -1136, 0);
  const RECT key{0, 0, kr.right - kr.left, kr.bottom - kr.top};
  v.exact->AddKey(key, nullptr, key);
  // Expand reads this key once, when it starts an expansion; turning it while a pattern is paused
  // does not alter the matching of that pattern.
  v.exact->AddToggleKey(0);
  v.exact->AddInform(&host_, 0x7FFF);
  page->AddItem(v.exact);
  // Wears the pictures of the query's stop button but sends its own command, which ends the
  // expansion and not the search.
  MakeButton(page, "group.stop", c, "query.stop", kCmdStopExpand, 1023, 0);
  KxImage* const dropDown[5] = {Piece("dropdown.normal"), Piece("dropdown.pressed"), Piece("dropdown.group.track"),
                                Piece("thumb"), Piece("dropdown.group.list")};
  // Makes the pattern edit and the list edit alike, with the same drop-down of earlier entries. It
  // borrows the locals of this method by reference, so it must not be kept beyond it.
  auto historyEdit = [&](const std::string& name, const std::string& place) {
    const RECT er = Place(place, c);
    auto* e = new KxTabEdit(&bank_, name.c_str(), er.left, er.top, er.right, er.bottom, 2, 84, 30, 1,
                            foundation::Language::Arabic, 0, nullptr, false, 0, 1, -1, -1, -1129,
                            foundation::Language::Persian);
    e->SetColors(kCream, kInk, kRed, kDarkGrey, kWhite);
    e->SetTakesMarks(false);
    util_.SetupEdit(e, dropDown, {13, 2, 150, 110}, {2, 2, 12, 110}, 0);
    page->AddItem(e);
    return e;
  };
  v.pattern = historyEdit("WCEditSrh" + digits, "group.pattern");
  // Only the pattern edit reports to the host; the list edit works through its link with the list.
  v.pattern->AddListener(&host_, 1);
  MakeButton(page, "group.patternkeyboard", c, "query.keyboard", kCmdPatternKeyboard, -1047, 98);
  // Kept because SetExpandFaces exchanges its pictures while an expansion runs or is paused. It
  // starts with the faces that stand for 0, idle.
  v.expand = MakeButton(page, "group.expand", c, "query.search", kCmdExpand, 1127, 0);
  v.listEdit = historyEdit("WCListEdit" + digits, "group.listedit");
  MakeButton(page, "group.listkeyboard", c, "query.keyboard", kCmdListEditKeyboard, -1047, 98);
  MakeButton(page, "group.transfer", c, "list.transfer", kCmdTransferMatch, 1057, 94);
  KxTabScrollBar* bar = MakeBar(page, ("WCLstScroll" + digits).c_str(), "group.bar", c, "group.track");
  const RECT lr = Place("group.list", c);
  // The wildcard object itself is the list's source, through its KxSuperList base. Expand hands
  // the view the same object again after clearing or restarting it.
  v.list = new KxTabView(&bank_, lr.left, lr.top, lr.right, lr.bottom, ("WCList" + digits).c_str(),
                         static_cast<KxSuperList*>(WildCard(t, g)), bar, 0, -1137);
  v.list->AddListener(&host_);
  // The rows in the hit lists' colours; the tick in the second palette's red.
  const int fonts = v.list->AddFontGroup(2, 32, foundation::Language::Persian);
  const int plain = v.plainPalette = v.list->AddPalette(HitPalette());
  // Differs from the plain palette in four places, the first, third, ninth and tenth, where the
  // ink is red. The number AddPalette returns is not kept here, so leave this call directly after
  // the plain palette, whose number is stored.
  v.list->AddPalette(KxVInfo::PaletteFromArgs({kRed, kCream, kRed, kWhite, KxColor(88, 128, 152), kWhite, kWhite,
                                               KxColor(161, 125, 85), kRed, kRed, kWhite, KxColor(0, 128, 0)}));
  v.list->AddFontColor(fonts, plain, foundation::Language::Persian);
  v.list->SelectFontGroup(fonts, foundation::Language::Persian);
  v.list->SelectPalette(plain);
  v.list->SetFlag1(true);
  v.list->SetCurParagMode(true);
  v.list->SetHorzMargins(2, 2);
  v.list->SetVertMargins(2, 2);
  v.list->SetAlignment(0);
  page->AddItem(v.list);
  // The list edit and the row edit move the list; the list rewrites them.
  v.listEdit->AddItemListener(v.list, 1);
  v.list->AddItemListener(v.listEdit);
  v.count = MakeStatic(page, "group.count", c, 1, 1059);
  // The matches belong to the wildcard object and not to these controls, so a page made anew shows
  // the count already there instead of starting from 0. The ticked count below is treated the same
  // way.
  v.count->SetText(KxTavelUtil::NumberText(wild_[static_cast<std::size_t>(t * 2 + g)]->GetCount()).c_str());
  // The row edit is the toolkit's link between a number and the list.
  const RECT rr = Place("group.row", c);
  // Held in no member: once the two links are made, the edit and the list keep each other in step
  // without the page's help.
  auto* row = new KxTabEdit(&bank_, ("WCListEditNo" + digits).c_str(), rr.left, rr.top, rr.right, rr.bottom, 84, 7, 3,
                            foundation::Language::Arabic, 0, 1059, foundation::Language::Persian);
  row->SetColors(kCream, kInk, kRed, kDarkGrey, kWhite);
  row->AddItemListener(v.list, 1);
  v.list->AddItemListener(row);
  page->AddItem(row);
  v.ticked = MakeStatic(page, "group.ticked", c, 0, 1141);
  v.ticked->SetText(KxTavelUtil::NumberText(wild_[static_cast<std::size_t>(t * 2 + g)]->GetSelCount()).c_str());
  // Although it inserts only the group's number, this button does nothing while the group has no
  // matches, because GroupCommand returns first. The tick buttons after it come under the same
  // check.
  MakeButton(page, "group.group", c, "group.group", kCmdTransferGroup, -1128, 88);
  MakeButton(page, "group.tick", c, "group.tick", kCmdTick, -1122, 92);
  MakeButton(page, "group.none", c, "group.none", kCmdTickNone, 1125, 84);
  MakeButton(page, "group.invert", c, "group.invert", kCmdTickInvert, 1126, 81);
  MakeButton(page, "group.all", c, "group.all", kCmdTickAll, 1123, 191);
  return page;
}
