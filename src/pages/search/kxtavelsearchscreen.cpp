// The search page's screen: the top page with its page buttons, the
// layout tab with the hit list, the address tab (hit texts, title tree),
// the word-list pane of both search types and the query area. Every place
// comes from the page's skin table, every control lies over its picture.
#include "controls/kxfiletreedata.h"
#include "controls/kxtabkeypad.h"
#include "controls/kxtabtree.h"
#include "data/kxbriefparag.h"
#include "data/kxwordslist.h"
#include "pages/search/hittextsource.h"
#include "pages/search/kxtavelsearch.h"
#include "shell/kxappsrhparag.h"
#include "shell/kxbasedlg.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "skins/pageheaders.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtab.h"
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

using namespace platform;

namespace {

const KxColor kCream(255, 252, 226), kInk(0, 20, 183), kWhite(255, 255, 255), kRed(255, 0, 0), kDarkGrey(128, 128, 128),
    kStaticBack(227, 223, 191);

// Pages switched in code have their header off screen.
KxTabPage* HiddenPage(KxImage* background) {
  return new KxTabPage(-100, -100, -200, -200, background, nullptr, 0, nullptr);
}

int TabFont() { return KxTvlLang::Program().GetLanguage() == 2 ? 23 : 32; }

KxTab* MakeTab(KxItemBank& bank, const char* name, const RECT& r, bool layout) {
  return layout
             ? new KxTab(&bank, name, r.left, r.top, r.right, r.bottom, 32, 24, KxColor(79, 56, 0), KxColor(79, 69, 45))
             : new KxTab(&bank, name, r.left, r.top, r.right, r.bottom, TabFont(), -1, KxColor(0, 0, 0), kDarkGrey);
}

// The hit lists' twelve colours, in the order the palette setter takes them.
KxPalette HitPalette() {
  return KxVInfo::PaletteFromArgs({kInk, kCream, kInk, kWhite, KxColor(88, 128, 152), kWhite, kWhite,
                                   KxColor(161, 125, 85), kInk, kInk, kWhite, KxColor(0, 128, 0)});
}

int UiLanguage() {
  const int language = KxTvlLang::Program().GetLanguage();
  return language >= 0 && language <= 2 ? language : 0;
}

const char* Tip(int entry) { return KxTvlLang::Program().Text(entry); }

}  // namespace

KxTabButton* KxTavelSearch::MakeButton(KxTabPage* page, const std::string& place, const std::string& container,
                                       const std::string& faces, int command, int itemId, int toolTip) {
  const RECT r = Place(place, container);
  auto* b = new KxTabButton(&bank_, r.left, r.top, r.right, r.bottom, Piece(faces + ".normal"), Piece(faces + ".hover"),
                            Piece(faces + ".pressed"), command, itemId, toolTip > 0 ? Tip(toolTip) : nullptr, true,
                            UiLanguage());
  b->AddListener(&host_, 3);
  page->AddItem(b);
  return b;
}

KxTabScrollBar* KxTavelSearch::MakeBar(KxTabPage* page, const char* name, const std::string& place,
                                       const std::string& container, const std::string& track, bool horizontal) {
  const RECT r = Place(place, container);
  auto* bar = new KxTabScrollBar(&bank_, name, r.left, r.top, r.right, r.bottom, 10, Piece(track), Piece("thumb"),
                                 horizontal, 0, 100, 10, -1063, nullptr);
  bar->AddListener(&host_);
  page->AddItem(bar);
  return bar;
}

void KxTavelSearch::CreateControls() {
  hitList_ = hitText_ = nullptr;
  titleTree_ = nullptr;
  const skins::Piece* header = skins::PageHeaders().FindPiece("header.1");
  const skins::Rect h = header ? header->rect : skins::Rect{524, 558, 649, 582};
  topPage_ =
      new KxTabPage(h.left, h.top, h.right, h.bottom, skin_ ? skin_->Bitmap() : nullptr, nullptr, -1012, Tip(33));
  layoutTab_ = MakeTab(bank_, "TabListShow", Place("layouts"), true);
  layoutTab_->AddListener(&host_);
  topPage_->AddItem(layoutTab_);
  layoutTab_->AddPage(CreateLayoutPage());
  CreatePageButtons();
  typeTab_->SelectPage(type_);
  addressTab_->SelectPage(type_);
  ShowHitCount();
  SetSearchFaces(running_ ? (paused_ ? 2 : 1) : 0);
}

void KxTavelSearch::CreatePageButtons() {
  // The range button has its face in the page's picture; the others share
  // the program's faces.
  const RECT range = Place("button.range");
  rangeButton_ = new KxTabButton(&bank_, range.left, range.top, range.right, range.bottom, Piece("button.range.normal"),
                                 Piece("button.range.hover"), Piece("button.range.pressed"), kCmdDomain, -1131, Tip(91),
                                 false, UiLanguage());
  rangeButton_->AddListener(&host_, 3);
  topPage_->AddItem(rangeButton_);
  struct Bottom {
    const char* place;
    int face, command, itemId, tip;
  };
  const Bottom bottoms[] = {{"button.text", 22, kCmdOpenHit, 1120, 97},
                            {"button.notes", 10, kCmdToNotes, 1119, 95},
                            {"button.print", 7, kCmdPrint, -1118, 89},
                            {"button.help", 4, kCmdHelp, 1028, 29},
                            {"button.return", 1, kCmdReturn, 1055, 90}};
  for (const Bottom& b : bottoms) {
    const RECT r = Place(b.place);
    auto face = [&](int n) { return shared_ ? shared_->Piece("face." + std::to_string(n)) : nullptr; };
    auto* button = new KxTabButton(&bank_, r.left, r.top, r.right, r.bottom, face(b.face), face(b.face + 1),
                                   face(b.face + 2), b.command, b.itemId, Tip(b.tip), false, UiLanguage());
    button->AddListener(&host_, 3);
    topPage_->AddItem(button);
  }
}

KxTabPage* KxTavelSearch::CreateLayoutPage() {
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
  for (int t = 0; t < 2; ++t) {
    const RECT hr = t == 0 ? textHeader : titleHeader;
    auto* typePage = new KxTabPage(hr.left, hr.top, hr.right, hr.bottom, Piece(t == 0 ? "textstrip" : "titlestrip"),
                                   nullptr, t == 0 ? 1143 : 1142, Tip(t == 0 ? 102 : 103));
    KxTab* lists = MakeTab(bank_, t == 0 ? "TxtListTab" : "TitlListTab", Place("lists.tab", "lists"), false);
    lists->AddListener(&host_);
    lists->AddPage(CreateWordPage(t));
    typePage->AddItem(lists);
    typeTab_->AddPage(typePage);
  }
  page->AddItem(typeTab_);
  CreateQueryArea(page);
  // The hit list and the address tab.
  KxTabScrollBar* bar = MakeBar(page, "MiShrViwScrl", "hits.bar", "layouts", "hits.track");
  const RECT lr = Place("hits", "layouts");
  hitList_ = new KxTabView(&bank_, lr.left, lr.top, lr.right, lr.bottom, "ViwMiShrt",
                           brief_[static_cast<std::size_t>(type_)].get(), bar, 0, -1145, 0);
  hitList_->AddListener(&host_);
  // The list's one palette replaces the view's first, which an empty list
  // paints with; the rows' text takes its colours from the pair of its
  // font group.
  const int fonts = hitList_->AddFontGroup(1, 1, 0), palette = 0;
  hitList_->SetPalette(palette, HitPalette());
  hitList_->AddFontColor(fonts, palette, 0);
  hitList_->SelectFontGroup(fonts, 0);
  hitList_->SelectPalette(palette);
  hitList_->SetFlag1(true);
  hitList_->SetCurParagMode(true);
  hitList_->SetAlignment(3);
  hitList_->SetHorzMargins(2, 2);
  hitList_->SetVertMargins(1, 1);
  page->AddItem(hitList_);
  addressTab_ = MakeTab(bank_, "MiLargAdrTab", Place("address", "layouts"), true);
  addressTab_->AddListener(&host_);
  addressTab_->AddPage(CreateHitPage());
  addressTab_->AddPage(CreateTitlePage());
  page->AddItem(addressTab_);
  return page;
}

KxTabPage* KxTavelSearch::CreateHitPage() {
  KxTabPage* page = HiddenPage(Piece("hitpage"));
  const RECT cr = Place("address.count", "address");
  hitCount_ = new KxTabStatic(&bank_, cr.left, cr.top, cr.right, cr.bottom, "", 84, 0, kStaticBack, kInk, 1, nullptr, 0,
                              0, 1059, false);
  page->AddItem(hitCount_);
  struct Line {
    const char* name;
    int command, itemId, tip;
  };
  const Line lines[] = {{"nextline", kCmdNextLine, 1050, 78},
                        {"lastline", kCmdLastLine, 1048, 96},
                        {"mark", kCmdMark, 1022, 74},
                        {"nextmark", kCmdNextMark, 1051, 75},
                        {"prevmark", kCmdPrevMark, 1049, 76}};
  for (const Line& l : lines) {
    const std::string name = std::string("address.") + l.name;
    MakeButton(page, name, "address", name, l.command, l.itemId, l.tip);
  }
  KxTabScrollBar* bar = MakeBar(page, "SMiLrgViwScrl", "address.textbar", "address", "text.track");
  const RECT vr = Place("address.text", "address");
  hitText_ =
      new KxTabView(&bank_, vr.left, vr.top, vr.right, vr.bottom, "MiLargViw", hitSource_.get(), bar, 0, -1146, 0);
  hitText_->AddListener(&host_);
  // Every hit in the text's own colours: the caret's paragraph is not
  // singled out (other paragraphs would take the pale colours of a lit page).
  util_.SetScrollColors(hitText_, false, false);
  hitText_->SetMarkImage(Piece("mark"));
  page->AddItem(hitText_);
  return page;
}

KxTabPage* KxTavelSearch::CreateTitlePage() {
  KxTabPage* page = HiddenPage(Piece("titlepage"));
  struct Key {
    const char* name;
    int command, itemId, tip;
  };
  // The tree's own commands are the reading pages'; their buttons stand
  // here for the same keys.
  const Key keys[] = {{"nexttitle", 116, 1165, 119},   {"prevtitle", 117, 1161, 118}, {"openlevel", 119, -1166, 110},
                      {"closelevel", 118, -1149, 109}, {"toggle", 121, 1167, 115},    {"indent", 120, 1150, 111}};
  for (const Key& k : keys) {
    const std::string name = std::string("title.") + k.name;
    MakeButton(page, name, "address", name, k.command, k.itemId, k.tip);
  }
  KxTabScrollBar* v = MakeBar(page, "SMiTitlVScrl", "address.treevbar", "address", "tree.vtrack");
  KxTabScrollBar* hbar = MakeBar(page, "SMiTitlHScrl", "address.treehbar", "address", "tree.htrack", true);
  const RECT r = Place("address.tree", "address");
  titleTree_ = new KxTabTree(&bank_, "SMiTitle", r.left, r.top, r.right, r.bottom, titles_.get(),
                             icons_ ? icons_->Piece("s100") : nullptr, hbar, v, 1, 0, -1146);
  titleTree_->AddInform(&host_, 0x7FFF);
  titleTree_->SetColors(kCream, KxColor(0, 63, 28), kDarkGrey, kWhite);
  for (KxColor c : {KxColor(0, 0, 0), KxColor(0, 0, 255), kRed, KxColor(255, 0, 255)}) titleTree_->AddLevelColor(c);
  titleTree_->SetCursors(IDC_HAND, IDC_SIZENS);
  titleTree_->SetTextWidth(550);
  page->AddItem(titleTree_);
  return page;
}

KxTabPage* KxTavelSearch::CreateWordPage(int t) {
  const auto ti = static_cast<std::size_t>(t);
  KxTabPage* page = HiddenPage(Piece("listpage"));
  const std::string digit = std::to_string(t);
  KxTabScrollBar* bar = MakeBar(page, ("WordListScroll" + digit).c_str(), "list.bar", "lists.tab", "list.track");
  const RECT r = Place("list.words", "lists.tab");
  auto* list = new KxTabListBox(&bank_, r.left, r.top, r.right, r.bottom, ("WordList" + digit).c_str(),
                                words_[ti].get(), 2, bar, 0, 0, -1138, 0);
  list->SetColors(kCream, KxColor(0, 0, 0));
  list->AddListener(&host_);
  const KxColor colours[12] = {kCream,         kInk,   kInk,   {163, 181, 189}, kWhite, kWhite,
                               {88, 128, 152}, kWhite, kWhite, {15, 95, 15},    kWhite, kWhite};
  list->AddColumn(2, r.right - r.left, 2, 0, colours, -1);
  list->SetOptions(0, 0, 1, 0, 0, 1, 0);
  page->AddItem(list);
  wordList_[ti] = list;
  const RECT cr = Place("list.count", "lists.tab");
  listCount_[ti] = new KxTabStatic(&bank_, cr.left, cr.top, cr.right, cr.bottom, "", 84, 0, kStaticBack, kInk, 1,
                                   nullptr, 0, 0, 1059, false);
  listCount_[ti]->SetText(KxTavelUtil::NumberText(words_[ti]->GetCount()).c_str());
  page->AddItem(listCount_[ti]);
  return page;
}

void KxTavelSearch::CreateQueryArea(KxTabPage* page) {
  struct Operator {
    const char* name;
    int command, tip;
  };
  const Operator operators[] = {{"phrase", kCmdPhrase, 93}, {"and", kCmdAnd, 73},        {"or", kCmdOr, 87},
                                {"not", kCmdNot, 85},       {"open", kCmdOpenGroup, 77}, {"close", kCmdCloseGroup, 86}};
  for (const Operator& op : operators) {
    const std::string name = std::string("query.") + op.name;
    operatorButtons_[static_cast<std::size_t>(op.command - kCmdPhrase)] =
        MakeButton(page, name, "layouts", name, op.command, -1024, op.tip);
  }
  // One toggle key: down, the words match exactly (no folding); its state
  // is kept under its name.
  const RECT kr = Place("query.exact", "layouts");
  exactPad_ =
      new KxTabKeyPad(&bank_, kr.left, kr.top, kr.right, kr.bottom, "btSensChek", Piece("exact.up"), Piece("exact.up"),
                      Piece("exact.down"), 2, 0, nullptr, KxColor(0, 0, 0), kWhite, true, -1133, 0);
  const RECT key{0, 0, kr.right - kr.left, kr.bottom - kr.top};
  exactPad_->AddKey(key, nullptr, key);
  exactPad_->AddToggleKey(0);
  exactPad_->AddInform(&host_, 0x7FFF);
  page->AddItem(exactPad_);
  stopButton_ = MakeButton(page, "query.stop", "layouts", "query.stop", kCmdStop, 1023, 0);
  const RECT er = Place("query.edit", "layouts");
  queryEdit_ = new KxTabEdit(&bank_, "SearchEdit", er.left, er.top, er.right, er.bottom, 2, 84, 150, 1, 1, 0, nullptr,
                             false, 0, 1, -1, -1, -1060, 0);
  queryEdit_->SetColors(kCream, kInk, kRed, kDarkGrey, kWhite);
  // Its earlier queries drop down below it.
  KxImage* const dropDown[5] = {Piece("dropdown.normal"), Piece("dropdown.pressed"), Piece("dropdown.track"),
                                Piece("thumb"), Piece("dropdown.list")};
  util_.SetupEdit(queryEdit_, dropDown, {13, 2, 162, 88}, {2, 2, 12, 88}, 0);
  queryEdit_->AddListener(&host_, 1);
  page->AddItem(queryEdit_);
  // The on-screen keyboard is the shell's; its button waits for it.
  MakeButton(page, "query.keyboard", "layouts", "query.keyboard", kCmdKeyboard, -1047, 98);
  searchButton_ = MakeButton(page, "query.search", "layouts", "query.search", kCmdSearch, -1056, 0);
}
