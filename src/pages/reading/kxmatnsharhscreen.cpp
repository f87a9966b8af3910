// The text-and-commentary page's screen: the state tab with its three
// layouts, the base tab of the five base texts' split views, the
// commentary tab with one key pad per base text, the address bars and the
// tool rows, every rectangle from the text_commentary table.
#include <algorithm>
#include <cstring>
#include <string>

#include "controls/kxtabkeypad.h"
#include "convert/kxconvrt.h"
#include "data/kxbookparag.h"
#include "foundation/convertercodes.h"
#include "foundation/kxfontmanager.h"
#include "foundation/textcut.h"
#include "data/kxtavlinfo.h"
#include "foundation/kxstaticcollect.h"
#include "pages/reading/kxmatnsharh.h"
#include "pages/reading/readingskin.h"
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
#include "toolkit/textout.h"
#include "toolkit/toolkitservices.h"
#include "view/kxtabview.h"

using namespace platform;

namespace {

// Builds the page's controls: a state tab holding the three layouts, a second tab holding the
// commentary key pads, and the foot buttons. CreateStateTab drives the rest, and the Add helpers
// place each control by its name in the skin, make the host its listener and put it on its page.
// The skin, the paragraph sources and the chooser lists have to exist before it runs. Pages are
// added in the order of the layout and base-text numbers, because the other code selects and
// indexes by those numbers.
constexpr int kNoHeader[4] = {-100, -100, -50, -50};
const KxColor kField(255, 252, 226), kText(0, 20, 183);

KxTabPage* HiddenPage(KxImage* background) {
  // A tab page needs a header rectangle. This one lies off the screen, so no header shows and the
  // page is chosen by code instead.
  return new KxTabPage(kNoHeader[0], kNoHeader[1], kNoHeader[2], kNoHeader[3], background, nullptr, 0, nullptr);
}

// A tool row's buttons: place, slot of the normal face, base and
// commentary commands, help id and tooltip entry.
struct Tool {
  // Joined to a row prefix to make the skin's place name: "base." and "next" give "base.next".
  const char* place;
  // `slot` is the first of three consecutive skin pieces: AddButton also takes slot + 1 and slot +
  // 2, so 32 uses 32, 33 and 34.
  int slot, base, commentary, itemId, tip;
};
// The command numbers are plain ints that arrive in Command unchanged, so they have to equal the
// ReadingCommand values it switches on.
constexpr Tool kTools[] = {
    {"next", 32, 102, 202, 1050, 78},     {"last", 29, 101, 201, 1048, 96},     {"mark", 26, 103, 203, 1022, 74},
    {"nextmark", 23, 104, 204, 1051, 75}, {"prevmark", 20, 105, 205, 1049, 76}, {"index", 17, 108, 210, -1046, 123},
    {"hilit", 10, 107, 208, -1037, 124},  {"annot", 3, 106, 206, -1020, 125},
};

struct PadSpec {
  // Serves as the pad's item name, as its place in the skin and as the prefix of its keys' places,
  // such as "MS9Book.key0".
  const char* name;
  int background, up, down;
};
// The position in this table is the base text's index, and kPadPages runs parallel to it.
constexpr PadSpec kPads[KxMatnSharh::kBaseTexts] = {{"MS9Book", 55, 53, 54},
                                                    {"MS5Book", 58, 56, 57},
                                                    {"MS3Book", 61, 59, 60},
                                                    {"MS1ABook", 64, 62, 63},
                                                    {"MS1BBook", 8, 6, 7}};
constexpr int kPadPages[KxMatnSharh::kBaseTexts] = {53, 75, 76, 77, 9};

// Used both to measure a label and to draw the pad; with two different fonts the cut in KeyLabel
// would no longer fit the key.
constexpr int kKeyFont = 84;

// A key's label: its commentary's short title in the book's own letters,
// in drawing order, cut at its reading end where the key is too narrow. A
// book on two keys (its first volume, and the others) has each numbered by
// its `part`, 1 or 2; 0 for a book on one key.
std::string KeyLabel(KxTavlInfo* provider, int book, int part, int room) {
  // An empty label still takes its place in the list, so the labels after it stay with their keys.
  if (!provider) return {};
  const std::string_view title = provider->GetBookTitle(book, 0);
  // The title is read only up to its first zero byte, or to its full length when it has none.
  std::string label = KxConverter::Program().Convert(
      std::string(title.data(), strnlen(title.data(), title.size())), foundation::kCodeDisplay,
      provider->GetBookLanguage(book) == foundation::Language::Arabic ? 1 : 0);
  // Added while the label is still in reading order. The part is a single digit, so the reversal
  // below cannot scramble it.
  if (part > 0) label += ' ' + std::to_string(part);
  KxFontRecord font;
  KxFontManager* fonts = toolkit::Services::Get().fonts;
  // Without the font nothing can be measured, and the label stays at full length.
  if (fonts && fonts->GetFont(kKeyFont, font, foundation::FontLock::No, foundation::Language::Persian))
    label = foundation::CutToFit(label, room - 4, foundation::Language::Persian, [&font](std::string_view t) {
      return toolkit::TextWidth(t, font, foundation::Language::Persian);
    });
  // Turns reading order into drawing order. This has to follow the cut, which shortens the end of
  // the string: reversed first, the title would lose its beginning.
  std::reverse(label.begin(), label.end());
  return label;
}

}  // namespace

void KxMatnSharh::AddButton(KxTabPage* page, const std::string& place, const char* container, int slot, int command,
                            int itemId, int tip) {
  // The rectangle is asked for relative to `container`, the tab the button lies in. A wrong
  // container would shift the button.
  const RECT r = skins_[0]->Place(place, container);
  auto* b = new KxTabButton(bank_, r.left, r.top, r.right, r.bottom, Piece(slot), Piece(slot + 1), Piece(slot + 2),
                            command, itemId, pages::UiText(tip), false, pages::InterfaceLanguage());
  b->AddListener(&host_, 3);
  page->AddItem(b);
}

void KxMatnSharh::AddToolRow(KxTabPage* page, const std::string& prefix, bool base, const char* container,
                             bool maximised) {
  // One table serves both panes: the faces and tooltips are shared, and only the prefix and the
  // command column differ.
  for (const Tool& t : kTools) {
    // The base-maximised page's highlight button has a help text of its own.
    const int id = base && maximised && t.base == 107 ? -1172 : t.itemId;
    AddButton(page, prefix + t.place, container, t.slot, base ? t.base : t.commentary, id, t.tip);
  }
}

KxTabEdit* KxMatnSharh::AddEdit(KxTabPage* page, const char* name, const std::string& place, int mode,
                                KxStaticCollect* list, int maxLength, int input, int itemId, int kind) {
  // Edits lie directly on the state tab's pages in every layout, so the container is fixed here.
  const RECT r = skins_[0]->Place(place, "state.tab");
  auto* edit =
      new KxTabEdit(bank_, name, r.left, r.top, r.right, r.bottom, mode, 84, maxLength, input,
                    foundation::Language::Arabic, 0, list, false, 0, 0, -1, -1, itemId, foundation::Language::Persian);
  if (KxTavelUtil* util = shell::Program::Get().util) {
    // kind 0 the base chooser, 1 a section chooser, 2 a page edit.
    const int track[3] = {47, 45, 43}, field[3] = {48, 46, 44};
    const RECT lists[3] = {{14, 2, 131, 111}, {14, 2, 92, 111}, {14, 2, 46, 111}};
    KxImage* const images[5] = {Piece(41), Piece(42), Piece(track[kind]), Piece(49), Piece(field[kind])};
    util->SetupEdit(edit, images, lists[kind], {3, 2, 13, 111}, 0);
  }
  edit->AddListener(&host_, 1);
  edit->SetColors(kField, kText, KxColor(255, 0, 0), KxColor(128, 128, 128), KxColor(255, 255, 255));
  page->AddItem(edit);
  return edit;
}

KxTabView* KxMatnSharh::AddView(KxTabPage* page, const std::string& name, const std::string& barName,
                                const std::string& place, const char* container, int track, bool base) {
  const RECT br = skins_[0]->Place(place + ".bar", container), vr = skins_[0]->Place(place + ".view", container);
  // The scroll bar comes first because the view's constructor takes a pointer to it.
  auto* scroll = new KxTabScrollBar(bank_, barName.c_str(), br.left, br.top, br.right, br.bottom, 10, Piece(track),
                                    Piece(49), false, 0, 100, 10, -1063, nullptr);
  scroll->AddListener(&host_);
  page->AddItem(scroll);
  // The six base views share one source and the two commentary views another, so setting a
  // source's book concerns each view built on it.
  KxParagraph* source = base ? baseSource_.get() : sharhSource_.get();
  auto* view = new KxTabView(bank_, vr.left, vr.top, vr.right, vr.bottom, name.c_str(), source, scroll, 0, 1176, 0);
  view->AddListener(&host_);
  if (KxTavelUtil* util = shell::Program::Get().util) util->SetScrollColors(view, false, false);
  view->SetMarkImage(Piece(50));
  view->SetAnnotMarkImage(Piece(51));
  view->SetBookmarkImage(Piece(52));
  page->AddItem(view);
  return view;
}

void KxMatnSharh::CreateStateTab() {
  const skins::Piece* header = skins::PageHeaders().FindPiece("header.2");
  // Where the shared headers have no "header.2", a fixed rectangle stands in, so the page still
  // gets its header.
  const skins::Rect h = header ? header->rect : skins::Rect{397, 557, 522, 582};
  tabPage_ = new KxTabPage(h.left, h.top, h.right, h.bottom, Piece(72), nullptr, -1074,
                           pages::UiText(shell::text::kTipCommentary));
  const RECT s = skins_[0]->Place("state.tab");
  stateTab_ =
      new KxTab(bank_, "MSStatTab", s.left, s.top, s.right, s.bottom, 32, -1, KxColor(0, 0, 0), KxColor(128, 128, 128));
  stateTab_->AddListener(&host_);
  tabPage_->AddItem(stateTab_);
  // The order has to follow the State enum, since Command passes its values to SelectPage:
  // kBaseMax is 1, the second page added.
  stateTab_->AddPage(CreateSplitPage());
  stateTab_->AddPage(CreateMatnMaxPage());
  stateTab_->AddPage(CreateSharhMaxPage());
  CreateBookTab();
  // Can be chosen only now: the split views and the maximised view are both created by the calls
  // above.
  baseView_ = state_ == kBaseMax ? maxBaseView_ : SplitBaseView();
  // Made only when absent, so a later run of this method uses the same faces again.
  if (!sharedFaces_) sharedFaces_ = pages::MakeSkin("shared_buttons");
  // The foot buttons carry ReadingCommand values like the tool rows.
  const shell::FootButton foot[] = {{"tonotes", 10, kToNotes, 1119, 95},
                                    {"print", 7, kPrint, -1168, 89},
                                    {"help", 4, kHelp, 1028, 29},
                                    {"return", 1, kReturn, 1055, 90}};
  shell::AddFootButtons(bank_, tabPage_, skins_[0].get(), sharedFaces_.get(), foot, pages::InterfaceLanguage(), &host_);
}

KxTabPage* KxMatnSharh::CreateSplitPage() {
  KxTabPage* page = HiddenPage(Piece(65));
  AddButton(page, "split.basemax", "state.tab", 38, kBaseMaximise, 1075, 82);
  // In the edit arrays 0 is the split layout's edit and 1 the maximised layout's; baseSet_ and
  // sharhSet_ choose between them.
  baseChooser_[0] = AddEdit(page, "MSBMBokEdit", "base.chooser", 3, baseNames_.get(), 40, 1, 1078, 0);
  baseSection_[0] = AddEdit(page, "MSBMVolEdit", "base.section", 3, baseSections_.get(), 36, 1, -1173, 1);
  basePage_[0] = AddEdit(page, "MSBMPagEdit", "base.page", 2, nullptr, 5, 3, -1173, 2);
  AddToolRow(page, "base.", true, "state.tab");
  const RECT b = skins_[0]->Place("base.tab", "state.tab");
  baseTab_ = new KxTab(bank_, "MSMtnBokTab", b.left, b.top, b.right, b.bottom, 32, 24, KxColor(79, 69, 45),
                       KxColor(79, 56, 0));
  baseTab_->AddListener(&host_);
  // The split layout has a view for each base text, so each keeps a place of its own. The item
  // names count from 1 (index 0 is "MSMtnBokViw1") while baseViews_ counts from 0.
  for (int i = 0; i < kBaseTexts; ++i) {
    KxTabPage* textPage = HiddenPage(Piece(73));
    const std::string n = std::to_string(i + 1);
    // The base tab lies inside the state tab: its views are placed
    // relative to it. Each base text's saved place is checked against that
    // text's paragraphs, not those of the one shown.
    baseSource_->SetBook(static_cast<std::int16_t>(MatnToBook(i)));
    baseViews_[static_cast<std::size_t>(i)] =
        AddView(textPage, "MSMtnBokViw" + n, "MSMtnBokScrol" + n, "split.base", "base.tab", 66, true);
    baseTab_->AddPage(textPage);
  }
  // The loop leaves the source on the last base text. It has to return to the chosen one before
  // the maximised view is built on it.
  baseSource_->SetBook(static_cast<std::int16_t>(MatnToBook(base_)));
  page->AddItem(baseTab_);
  AddButton(page, "split.commentarymax", "state.tab", 35, kCommentaryMaximise, 1076, 187);
  // The section list object is shared with the maximised layout's chooser, so a change to its
  // entries concerns both.
  sharhSection_[0] = AddEdit(page, "MSBSVolEdit", "split.commentary.section", 3, sharhSections_.get(), 36, 1, -1173, 1);
  sharhPage_[0] = AddEdit(page, "MSBSPagEdit", "split.commentary.page", 2, nullptr, 5, 3, -1173, 2);
  AddToolRow(page, "split.commentary.", false, "state.tab");
  sharhViews_[0] = AddView(page, "MSBSViw", "MSBSScrol", "split.commentary", "state.tab", 67, false);
  return page;
}

KxTabPage* KxMatnSharh::CreateMatnMaxPage() {
  KxTabPage* page = HiddenPage(Piece(68));
  AddButton(page, "basemax.min", "state.tab", 35, kBaseMinimise, 1075, 83);
  baseChooser_[1] = AddEdit(page, "MSMMBokEdit", "base.chooser", 3, baseNames_.get(), 40, 1, -1173, 0);
  baseSection_[1] = AddEdit(page, "MSMMVolEdit", "base.section", 3, baseSections_.get(), 36, 1, -1173, 1);
  basePage_[1] = AddEdit(page, "MSMMPagEdit", "base.page", 2, nullptr, 5, 3, -1173, 2);
  // Uses the same "base." places as the split layout; the last argument only changes the highlight
  // button's help id.
  AddToolRow(page, "base.", true, "state.tab", true);
  // Unlike the split layout, one view serves all five base texts here, through whatever book
  // baseSource_ is set to. CreateSplitPage therefore has to run first, as it leaves the source on
  // base_.
  maxBaseView_ = AddView(page, "MSMViw", "MSMMScrl", "basemax", "state.tab", 69, true);
  return page;
}

KxTabPage* KxMatnSharh::CreateSharhMaxPage() {
  KxTabPage* page = HiddenPage(Piece(70));
  AddButton(page, "commentarymax.min", "state.tab", 38, kCommentaryMinimise, 1076, 188);
  sharhSection_[1] = AddEdit(page, "MSBSVolEdit", "max.commentary.section", 3, sharhSections_.get(), 36, 1, -1173, 1);
  sharhPage_[1] = AddEdit(page, "MSBSPagEdit", "max.commentary.page", 2, nullptr, 5, 3, -1173, 2);
  AddToolRow(page, "max.commentary.", false, "state.tab");
  // A second view on the same commentary source as the split layout's, not a copy of the text.
  sharhViews_[1] = AddView(page, "MSMSViw", "MSMSScrl", "commentarymax", "state.tab", 71, false);
  return page;
}

void KxMatnSharh::CreateBookTab() {
  const RECT r = skins_[0]->Place("keys.tab");
  KxImage* header = Piece(74);
  // With no header picture in the skin the tab is built by the constructor that takes none; the
  // other arguments are the same.
  bookTab_ = header ? new KxTab(bank_, "MSBookTab", r.left, r.top, r.right, r.bottom, header, 32, -1, KxColor(0, 0, 0),
                                KxColor(128, 128, 128))
                    : new KxTab(bank_, "MSBookTab", r.left, r.top, r.right, r.bottom, 32, -1, KxColor(0, 0, 0),
                                KxColor(128, 128, 128));
  bookTab_->AddListener(&host_);
  KxTavlInfo* provider = shell::Program::Get().provider;
  for (int i = 0; i < kBaseTexts; ++i) {
    const PadSpec& spec = kPads[i];
    KxTabPage* page = HiddenPage(Piece(kPadPages[i]));
    // The keys' labels: the commentary books' short titles, in their own
    // letters; the two keys of one book numbered, so that they read apart.
    const int count = SlotCount(i);
    auto labels = std::make_unique<KxStaticCollect>(count, 0, nullptr);
    for (int k = 0; k < count; ++k) {
      const int book = SharhToBook(i, k, 1);
      // Only neighbouring slots are compared. If slots 0 and 1 hold the same book, slot 0 gets 1
      // from the second test and slot 1 gets 2 from the first. Three neighbours would read 1, 2,
      // 2, so a book may take at most two keys.
      const int part = k > 0 && SharhToBook(i, k - 1, 1) == book           ? 2
                       : k + 1 < count && SharhToBook(i, k + 1, 1) == book ? 1
                                                                           : 0;
      labels->Add(KeyLabel(provider, book, part,
                           skins_[0]->Place(std::string(spec.name) + ".key" + std::to_string(k)).Width()));
    }
    // Comes after the last Add and before the pad is given the list.
    labels->Freeze();
    const RECT pr = skins_[0]->Place(spec.name);
    auto* pad = new KxTabKeyPad(bank_, pr.left, pr.top, pr.right, pr.bottom, spec.name, Piece(spec.background),
                                Piece(spec.up), Piece(spec.down), kKeyFont, foundation::Language::Persian, labels.get(),
                                KxColor(0, 0, 0), KxColor(0, 0, 0), false, 0, 0);
    for (int k = 0; k < count; ++k)
      pad->AddKey(skins_[0]->Place(std::string(spec.name) + ".key" + std::to_string(k)), nullptr, {-1, -1, 0, 0});
    // Toggles and enabling act on keys that exist: set after the keys.
    for (int k = 0; k < count; ++k) pad->AddToggleKey(k);
    // With no commentary chosen there is no linked paragraph to explain, so the pad starts with
    // its keys disabled.
    if (slot_ < 0)
      for (int k = 0; k < count; ++k) pad->EnableKey(k, false);
    // Exclusive; the page itself keeps a key down (a click on the key that
    // is down brings its commentary back to the linked word).
    pad->SetExclusive(true);
    pad->AddInform(&host_, 0x7FFF);
    page->AddItem(pad);
    bookTab_->AddPage(page);
    // Stored under the base text's index, which is also the number of the pad's page in bookTab_.
    keyPads_[static_cast<std::size_t>(i)] = pad;
    // The pad was given the raw pointer, so the list is kept in a member. Moving the owner does
    // not move the list itself, but the assignment frees the list of an earlier build, whose pad
    // must not be used after this.
    keyLabels_[i] = std::move(labels);
  }
  tabPage_->AddItem(bookTab_);
}
