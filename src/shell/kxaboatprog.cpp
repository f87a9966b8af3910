/*
 * Runs a modal box with an authors' pane and a books' pane, each holding a main list, a related
 * list and a text view. The constructor opens the data sources and builds the controls over them;
 * once Run shows the box, WindowProc hands the toolkit's messages to OnListNotify, OnTabChange and
 * OnTabCommand. A main row sets the ranges of the related list and the text, while a related row
 * changes the text alone. The handlers share pane_, the current pane, lastMain_, the list last
 * chosen from, and busy_, set while a choice is being applied.
 */
#include "shell/kxaboatprog.h"

#include <algorithm>

#include "convert/kxconvrt.h"
#include "data/kxtavlinfo.h"
#include "foundation/convertercodes.h"
#include "foundation/kxfstream.h"
#include "foundation/kximage.h"
#include "foundation/kxplacement.h"
#include "platform/cursor.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "shell/kxabdpar.h"
#include "shell/kxabmlst.h"
#include "shell/kxabrlst.h"
#include "shell/kxaboutzendar.h"
#include "shell/kxcursettings.h"
#include "shell/kxtavelutil.h"
#include "shell/footbuttons.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "toolkit/contexthelp.h"
#include "toolkit/facedbutton.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtabstatic.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxpalette.h"
#include "view/kxtabview.h"
#include "view/kxvinfo.h"
#include "view/viewevent.h"

using namespace platform;

namespace {

// List events (WM_LIST_NOTIFY): a click, Enter, Esc, a new current row.
constexpr int kListClick = 1, kListEnter = 2, kListEscape = 4, kListRowChanged = 8;
// The books a byte of the mapping files may name.
constexpr int kLibraryBooks = 75;
constexpr KxColor kField(255, 252, 226), kText(0, 20, 183), kCountBack(227, 223, 191);

// GetKeyState sets the high bit while the key is held; the low bit is the toggle state and must
// not count.
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// The byte at `offset` of `path`; nothing when it cannot be read.
std::optional<int> ByteAt(const std::string& path, std::int64_t offset) {
  // DataFile gives an empty path when there is no provider, so that case ends here without an
  // attempt to open a file.
  if (offset < 0 || path.empty()) return std::nullopt;
  KxFStream file(path, foundation::kOpenRead | foundation::kOpenAbsolute);
  if (file.Failed() || offset >= file.GetLength()) return std::nullopt;
  unsigned char byte = 0;
  file.Seek(offset, 0);
  if (file.Read(&byte, 1) != 1) return std::nullopt;
  return byte;
}

// A face number starts a run of three, so "return" takes faces 1 to 3 and "help" 4 to 6. A number
// inside another button's run would show that button's pictures.
constexpr shell::FootButton kFoot[] = {
    {"about", 25, KxAboatProg::kAboutTavel, 1114, 197}, {"goto", 22, KxAboatProg::kGoTo, 1121, 192},
    {"notes", 10, KxAboatProg::kToNotes, 1052, 95},     {"print", 7, KxAboatProg::kPrint, -1113, 89},
    {"help", 4, KxAboatProg::kHelp, 1028, 29},          {"return", 1, KxAboatProg::kReturn, 1055, 90},
};

// The name serves twice in CreatePane: it finds the button's place within "pane" and is handed to
// AddFacedButton as the button's own name.
struct ToolButton {
  const char* name;
  int command, itemId, tip;
};
constexpr ToolButton kTools[] = {
    {"nextline", KxAboatProg::kNextLine, 1050, 78}, {"lastline", KxAboatProg::kLastLine, 1048, 96},
    {"mark", KxAboatProg::kMark, 1022, 74},         {"nextmark", KxAboatProg::kNextMark, 1051, 75},
    {"prevmark", KxAboatProg::kPrevMark, 1049, 76},
};

}  // namespace

// Without a firstFile, the byte at `row` of rowFile is the book itself, and the related arguments
// are ignored. With one, the byte at `row` of firstFile is the 1-based start of the entry's run in
// rowFile, and relatedRow counts on from there: a start of 5 and relatedRow 2 read byte 2 + 5 - 1
// = 6. A byte that cannot be read, or a book outside 1 to 75, gives nothing.
std::optional<int> KxAboatProg::BookOfRow(const std::string& rowFile, const std::string& firstFile, int row,
                                          int relatedRow, int relatedCount) {
  if (row < 0) return std::nullopt;
  std::int64_t offset = row;
  if (!firstFile.empty()) {
    // A related row of an earlier entry, or none at all, names no book of
    // this one.
    if (relatedRow < 0 || relatedRow >= relatedCount) return std::nullopt;
    const std::optional<int> first = ByteAt(firstFile, row);
    if (!first || *first < 1) return std::nullopt;
    offset = static_cast<std::int64_t>(relatedRow) + *first - 1;
  }
  const std::optional<int> book = ByteAt(rowFile, offset);
  if (!book || *book < 1 || *book > kLibraryBooks) return std::nullopt;
  return book;
}

std::string KxAboatProg::PrintText(KxParagraph& source) {
  std::string text;
  const std::int32_t count = source.GetParagCount();
  for (std::int32_t n = 0; n < count; ++n) {
    const std::string parag(source.GetParagText(n));
    // A paragraph that reads as empty still gets its closing mark, so the paragraphs after it keep
    // their place; a source without paragraphs gives an empty string.
    text += KxConverter::Program().Convert(parag, foundation::kCodeDisplayToPrint, 0, 0, 0) + "\\p}";
  }
  return text;
}

// Each data file goes by two numbers, one for Persian and one for the other languages. The
// language is asked at every call, so the lists opened by the constructor and the maps GoToBook
// reads later belong together only while it stays the same.
std::string KxAboatProg::DataFile(int persian, int other) const {
  KxTavlInfo* provider = shell::Program::Get().provider;
  if (!provider) return {};
  return provider->GetDataFileName(KxTvlLang::Program().GetLanguage() == foundation::Language::Persian ? persian
                                                                                                       : other);
}

KxAboatProg::KxAboatProg(KxItemBank* bank, Window* parent) : bank_(bank), parent_(parent) {
  // The sources and the skins have to exist before CreateControls: CreatePane hands raw pointers
  // to the lists and texts to its boxes and views, and takes its places and pictures from skin_.
  CreateDataSources();
  static const skins::Table kEmpty;
  KxTavlInfo* provider = shell::Program::Get().provider;
  const skins::Skin::DataFileName files = [provider](int number) {
    return provider ? provider->GetDataFileName(number) : std::string();
  };
  const foundation::Language language = KxTvlLang::Program().GetLanguage();
  const skins::Table* table = skins::FindTable("about_program");
  skin_ = std::make_unique<skins::Skin>(table ? *table : kEmpty, language, files);
  const skins::Table* shared = skins::FindTable("shared_buttons");
  faces_ = std::make_unique<skins::Skin>(shared ? *shared : kEmpty, language, files);
  CreateControls();
}

KxAboatProg::~KxAboatProg() {
  // The window goes first, while this is still a whole KxAboatProg: its WM_DESTROY has to reach
  // this class's WindowProc, which uses tab_. tab_ is then reset in the body, which runs before
  // the members are destroyed, so the sources and skins its controls were given are still there.
  if (IsAlive()) DestroyWindow();
  tab_.reset();
}

void KxAboatProg::CreateDataSources() {
  mainLists_[0] = std::make_unique<KxAboutMainList>(DataFile(45, 228));
  relLists_[0] = std::make_unique<KxAboutRelatList>(DataFile(46, 229));
  texts_[0] = std::make_unique<KxAboutDataPar>(DataFile(47, 230));
  bookText_ = std::make_unique<KxAboutDataPar>(DataFile(48, 231));
  mainLists_[1] = std::make_unique<KxAboutMainList>(DataFile(49, 232));
  relLists_[1] = std::make_unique<KxAboutRelatList>(DataFile(50, 233));
  // The same file as bookText_, opened a second time. A source holds a single range, so with two
  // of them the authors' pane can show a book's text without moving the range of the books' pane.
  texts_[1] = std::make_unique<KxAboutDataPar>(DataFile(48, 231));
  // Nothing is shown before a row is chosen.
  for (int p = 0; p < 2; ++p) {
    relLists_[static_cast<std::size_t>(p)]->SetRange(0, 0);
    texts_[static_cast<std::size_t>(p)]->SetParagRange(0, 0);
  }
}

void KxAboatProg::CreateControls() {
  const foundation::Language language = KxTvlLang::Program().GetLanguage();
  tab_ = std::make_unique<KxTab>(bank_, "AboutProgTab", 0, 0, kWidth, kHeight, 32, -1, foundation::kBlack,
                                 KxColor(128, 128, 128));
  auto* page = new KxTabPage(-100, -100, -200, -200, skin_->Piece("background"), nullptr, 0, nullptr);
  tab_->AddPage(page);
  const RECT pr = skin_->Place("pane");
  const KxTvlLang& lang = KxTvlLang::Program();
  auto* paneTab = new KxTab(bank_, "AboutBaseTab", pr.left, pr.top, pr.right, pr.bottom, skin_->Piece("pane"),
                            lang.TabFont(3), lang.TabFont(4), kText, KxColor(72, 82, 183));
  paneTab_ = paneTab;
  paneTab->AddListener(this);
  page->AddItem(paneTab);
  // The order of these two calls numbers the pages: OnTabChange takes page 1 for the books, and
  // SelectPage is given kAuthors or kBooks as a page number. paneTab_ must be set by now, as
  // CreatePane adds its page to it.
  CreatePane(kAuthors);
  CreatePane(kBooks);
  shell::AddFootButtons(bank_, page, skin_.get(), faces_.get(), kFoot, language, this);
}

// Builds one pane; both have the same controls and differ in names, ids, pictures and sources. The
// scroll bars are made before the list boxes and the view because those take their bar in the
// constructor.
void KxAboatProg::CreatePane(int pane) {
  const std::size_t i = Index(pane);
  const bool authors = pane == kAuthors;
  const foundation::Language language = KxTvlLang::Program().GetLanguage();
  const KxTvlLang& lang = KxTvlLang::Program();
  const RECT header = skin_->Place(authors ? "header.authors" : "header.books", "pane");
  auto* page = new KxTabPage(header.left, header.top, header.right - 1, header.bottom - 1,
                             skin_->Piece(authors ? "pane" : "books"), nullptr, authors ? 1111 : 1112,
                             lang.Text(authors ? 196 : 195));
  paneTab_->AddPage(page);
  const auto place = [this](const char* name) { return skin_->Place(name, "pane"); };
  const auto name = [authors](const char* a, const char* b) { return authors ? a : b; };
  // The edits, lists and counts are given Persian whatever the interface's language is; only the
  // tool buttons take `language`.
  constexpr auto kScript = foundation::Language::Persian;
  const int listFont = KxCurFonts[5];

  RECT r = place("search");
  auto* search =
      new KxTabEdit(bank_, name("AbPAuLEdit", "AbPBkLEdit"), r.left, r.top, r.right, r.bottom, 2, 84, 36, 1,
                    foundation::Language::Arabic, 0, nullptr, false, 0, 0, 0, 0, authors ? -1060 : 0, kScript);
  search->SetColors(kField, kText, KxColor(255, 0, 0), KxColor(128, 128, 128), foundation::kWhite);
  // The util is optional here and at the end: without one the drop-down's pictures are not set and
  // the counts are not filled in, but the pane still gets all its controls.
  if (KxTavelUtil* util = shell::Program::Get().util) {
    KxImage* const images[5] = {skin_->Piece("drop.normal"), skin_->Piece("drop.pressed"), skin_->Piece("drop.track"),
                                skin_->Piece("thumb"), skin_->Piece("drop.list")};
    util->SetupEdit(search, images, {13, 2, 193, 111}, {2, 2, 12, 111}, 0);
  }
  page->AddItem(search);
  searchEdits_[i] = search;

  r = place("main.bar");
  auto* mainBar =
      new KxTabScrollBar(bank_, name("AbPAMLScroll", "AbPBMLScroll"), r.left, r.top, r.right, r.bottom, 10,
                         skin_->Piece("main.track"), skin_->Piece("thumb"), false, 0, 100, 10, -1063, nullptr);
  mainBar->AddListener(this);
  page->AddItem(mainBar);
  KxColor colours[12] = {kField,
                         kText,
                         kText,
                         KxColor(163, 181, 189),
                         foundation::kWhite,
                         foundation::kWhite,
                         {88, 128, 152},
                         foundation::kWhite,
                         foundation::kWhite,
                         {15, 95, 15},
                         foundation::kWhite,
                         foundation::kWhite};
  // Both lists of the pane are made here, so they share the font, the colours and a single column
  // as wide as the box: a place from 10 to 210 gives a column of 200. Listening to the box is what
  // brings its row changes to OnListNotify.
  const auto listBox = [&](const char* placeName, const char* boxName, KxSuperList* source, KxTabScrollBar* bar) {
    const RECT lr = place(placeName);
    auto* box = new KxTabListBox(bank_, lr.left, lr.top, lr.right, lr.bottom, boxName, source, listFont, bar, 0,
                                 kScript, 0, -1);
    box->SetColors(kField, kText);
    box->AddColumn(2, static_cast<std::int16_t>(lr.right - lr.left), listFont, kScript, colours, -1);
    box->AddListener(this);
    page->AddItem(box);
    return box;
  };
  KxTabListBox* mainBox = listBox("main", name("AbPAMList", "AbPBMList"), mainLists_[i].get(), mainBar);
  mainBoxes_[i] = mainBox;

  const auto count = [&](const char* placeName, const char* text, int itemId) {
    const RECT cr = place(placeName);
    auto* item = new KxTabStatic(bank_, cr.left, cr.top, cr.right, cr.bottom, text, 84, kScript, kCountBack, kText, 1,
                                 nullptr, 0, 0, itemId, false);
    page->AddItem(item);
    return item;
  };
  const auto rowEdit = [&](const char* placeName, const char* editName, int length, int itemId) {
    const RECT er = place(placeName);
    auto* edit = new KxTabEdit(bank_, editName, er.left, er.top, er.right, er.bottom, 84, length, 3,
                               foundation::Language::Arabic, 0, itemId, kScript);
    edit->SetColors(kField, kText, KxColor(255, 0, 0), KxColor(128, 128, 128), foundation::kWhite);
    page->AddItem(edit);
    return edit;
  };
  KxTabStatic* mainCount = count("main.count", name("AbPANumMList", "AbPBNumMList"), 1001);
  KxTabEdit* mainRow = rowEdit("main.row", name("AbPAuLEditNum", "AbPBkLEditNum"), authors ? 3 : 7, 1001);
  relCounts_[i] = count("related.count", name("AbPANumRList", "AbPBNumRList"), 1002);
  relRowEdits_[i] = rowEdit("related.row", name("AbPAuRLEditNum", "AbPBRLEditNum"), 7, 1002);
  r = place("related.bar");
  auto* relBar =
      new KxTabScrollBar(bank_, name("AbPARLScrol", "AbPBRLScrol"), r.left, r.top, r.right, r.bottom, 10,
                         skin_->Piece("related.track"), skin_->Piece("thumb"), false, 0, 100, 10, -1063, nullptr);
  relBar->AddListener(this);
  page->AddItem(relBar);
  relBoxes_[i] = listBox("related", name("AbPARList", "AbPBRList"), relLists_[i].get(), relBar);
  r = place("title");
  titles_[i] = new KxTabStatic(bank_, r.left, r.top, r.right, r.bottom, "", 84, kScript, kCountBack, kText, 0, nullptr,
                               0, 0, 0, false);
  page->AddItem(titles_[i]);
  const toolkit::PieceLookup piece = [this](const std::string& n) { return skin_->Piece(n); };
  for (const ToolButton& t : kTools)
    toolkit::AddFacedButton(page, bank_, piece,
                            {place(t.name), t.name, t.command, t.itemId, lang.Text(t.tip), language, false}, this);
  r = place("view.bar");
  auto* viewBar =
      new KxTabScrollBar(bank_, name("AbPAVScroll", "AbPBVScroll"), r.left, r.top, r.right, r.bottom, 13,
                         skin_->Piece("view.track"), skin_->Piece("thumb"), false, 0, 100, 10, -1063, nullptr);
  page->AddItem(viewBar);
  r = place("view");
  auto* view = new KxTabView(bank_, r.left, r.top, r.right, r.bottom, name("AbPAView", "AbPBView"), texts_[i].get(),
                             viewBar, 0, authors ? 1115 : 1116, 0);
  page->AddItem(view);
  view->AddListener(this);
  view->SetRestoreState(false);
  view->SetMarkImage(skin_->Piece("mark.image"));
  SetupView(view);
  views_[i] = view;

  // Each list is linked both ways with its edits: the main one with the search field and the row
  // number, the related one with its row number only. The links come after the controls because
  // each call needs both ends to exist.
  mainBox->AddItemListener(search);
  search->AddItemListener(mainBox, 1);
  mainBox->AddItemListener(mainRow);
  mainRow->AddItemListener(mainBox, 1);
  relBoxes_[i]->AddItemListener(relRowEdits_[i]);
  relRowEdits_[i]->AddItemListener(relBoxes_[i], 1);
  if (KxTavelUtil* util = shell::Program::Get().util) {
    util->ShowNumber(mainLists_[i].get(), mainCount, nullptr);
    util->ShowNumber(relLists_[i].get(), relCounts_[i], nullptr);
  }
}

// Teaches a view its palettes and font groups, then joins them in pairs. The numbers the view
// returns are kept in p and g, so the tables here can name a palette or group by its position,
// whatever number the view gave it.
void KxAboatProg::SetupView(KxTabView* view) {
  const KxColor a(148, 148, 148), light(255, 252, 226), c = foundation::kWhite, brown(161, 125, 85), blue(0, 50, 220),
                                                        rose(204, 35, 107);
  const KxColor bd[4][2] = {
      {foundation::kBlack, blue}, {{0, 20, 183}, {100, 150, 220}}, {{175, 66, 175}, blue}, {foundation::kBlack, blue}};
  int p[4];
  // The four palettes differ only in the two colours taken from bd: the first goes in twice, the
  // second once. Rows 0 and 3 of bd are equal, so p[0] and p[3] are made of the same colours.
  for (int i = 0; i < 4; ++i)
    p[i] = view->AddPalette(
        KxVInfo::PaletteFromArgs({a, light, a, bd[i][0], light, bd[i][0], c, brown, c, blue, bd[i][1], rose}));
  const auto font = [](int entry) { return static_cast<int>(KxCurFonts[static_cast<std::size_t>(entry)]); };
  constexpr auto kScript = foundation::Language::Persian;
  const int g[4] = {view->AddFontGroup(font(0), 24, kScript), view->AddFontGroup(font(1), font(1), kScript),
                    view->AddFontGroup(font(2), font(0), kScript), view->AddFontGroup(font(3), font(3), kScript)};
  // Each row joins a font group with a palette, by position in g and p. Row 3 repeats row 2 and
  // row 4 repeats row 1; dropping a repeat would move the rows after it up by one in the order the
  // view receives them.
  const int colours[6][2] = {{0, 0}, {1, 1}, {2, 2}, {2, 2}, {1, 1}, {3, 3}};
  for (const auto& fc : colours) view->AddFontColor(g[fc[0]], p[fc[1]], kScript);
  view->SelectPalette(p[0]);
  view->SelectFontGroup(g[0], kScript);
  view->SetCurParagMode(false);
  view->SetSenseCursor(IDC_HAND);
  view->SetIndent(0);
  view->SetAlignment(3);
  view->SetHorzMargins(5, 5);
  view->SetVertMargins(5, 5);
  view->SetFlag1(true);
}

// The box ends with 0 from Esc or the return button, and with kGoToView from GoToBook, which sets
// selBook_ first.
int KxAboatProg::Run() { return DoModal(parent_, KxCenterRect(kWidth, kHeight), WS_POPUP); }

// Steps 2 to 5 of a choice in the main list: the entry's related run, its
// text and its name.
void KxAboatProg::ApplyMainRow(int pane) {
  const std::size_t i = Index(pane);
  KxTabListBox* box = mainBoxes_[i];
  const int row = box ? box->GetCurRow() : -1;
  KxAboutMainList& list = *mainLists_[i];
  // A row past the list has no key; a name of blanks only is still a row.
  const bool found = row >= 0 && list.GetKey(row, 0).data() != nullptr;
  // The range getters read the record that GetKey has just loaded for this row, so no other row of
  // the list may be read between the two. When no row was found, 0 and 0 empty the related list.
  if (!relLists_[i]->SetRange(found ? list.GetRelatFirst() : 0, found ? list.GetRelatCount() : 0))
    relLists_[i]->SetRange(0, 0);
  relBoxes_[i]->SetSource(relLists_[i].get());
  // SetParagRange keeps the old range when it refuses a new one. Without the fallback to an empty
  // range, the view would go on showing the text of the row chosen before.
  if (!texts_[i]->SetParagRange(found ? list.GetTextFirst() : 0, found ? list.GetTextCount() : 0))
    texts_[i]->SetParagRange(0, 0);
  // In the authors' pane this also takes the view back from bookText_, which a choice in the
  // related list puts there.
  views_[i]->SetSource(texts_[i].get(), true, true);
  titles_[i]->SetText(found ? std::string(list.GetText(row)).c_str() : "");
}

void KxAboatProg::OnListNotify(int event, KxTabListBox* box) {
  // Changing sources and controls below can raise list events of its own. They are dropped while
  // busy_ is set; otherwise an event from the related list could clear lastMain_ in the middle of
  // a choice made in the main list.
  if (busy_) return;
  const std::size_t i = Index(pane_);
  // Only the two lists of the current pane are heard; an event from the other pane would be
  // applied to the wrong sources.
  if (box != mainBoxes_[i] && box != relBoxes_[i]) return;
  if (event == kListEscape) {
    EndDialog(0);
    return;
  }
  if (event != kListClick && event != kListEnter && event != kListRowChanged) return;
  busy_ = true;
  if (box == mainBoxes_[i]) {
    lastMain_ = true;
    ApplyMainRow(pane_);
    KxAboutRelatList& rel = *relLists_[i];
    if (KxTavelUtil* util = shell::Program::Get().util) util->ShowNumber(&rel, relCounts_[i], nullptr);
    relRowEdits_[i]->Show(rel.GetCount() > 0);
  } else {
    lastMain_ = false;
    const int row = box->GetCurRow();
    KxAboutRelatList& rel = *relLists_[i];
    if (row >= 0 && row < rel.GetCount() && rel.GetKey(row, 0).data() != nullptr) {
      // The title takes the related name only while the list itself has the focus, but the text
      // follows the row either way. GetText reads the same row as GetKey did, so the range getters
      // below still speak of this row.
      if (box->HasFocus()) titles_[i]->SetText(std::string(rel.GetText(row)).c_str());
      // The authors' pane shows a related book through bookText_ and leaves texts_[0] on the
      // author's own text. The books' pane has one source for both of its lists, so here its range
      // moves away from the main row's text.
      KxAboutDataPar& text = pane_ == kAuthors ? *bookText_ : *texts_[1];
      if (!text.SetParagRange(rel.GetTextFirst(), rel.GetTextCount())) text.SetParagRange(0, 0);
      views_[i]->SetSource(&text, true, true);
    }
  }
  busy_ = false;
}

void KxAboatProg::OnTabChange(int event) {
  if (!paneTab_) return;
  // pane_ changes before the new page's windows are made, so that events raised while they are
  // being made are matched against the right pane's lists. The row is applied only after the
  // windows exist.
  if (event == kTabBeforeCreate) pane_ = static_cast<std::int16_t>(paneTab_->GetCurPage() == 1 ? 1 : 0);
  if (event == kTabAfterCreate && !busy_) {
    busy_ = true;
    ApplyMainRow(pane_);
    busy_ = false;
  }
}

void KxAboatProg::GoToBook() {
  const std::size_t i = Index(pane_);
  const int mainRow = mainBoxes_[i] ? mainBoxes_[i]->GetCurRow() : -1;
  const int relRow = relBoxes_[i] ? relBoxes_[i]->GetCurRow() : -1;
  const int relCount = relLists_[i]->GetCount();
  std::optional<int> book;
  // An author names no book by itself, so the authors' pane needs a related row whichever list was
  // used last. In the books' pane lastMain_ decides: a main row finds its book in one read, a
  // related row goes through the start of its entry's run.
  if (pane_ == kAuthors)
    book = BookOfRow(DataFile(59, 243), DataFile(60, 244), mainRow, relRow, relCount);
  else if (lastMain_)
    book = BookOfRow(DataFile(123, 246), {}, mainRow, 0, 0);
  else
    book = BookOfRow(DataFile(57, 241), DataFile(58, 242), mainRow, relRow, relCount);
  // When the rows lead to no book, the box stays open and selBook_ keeps its value.
  if (!book) return;
  selBook_ = static_cast<std::int16_t>(*book);
  EndDialog(kGoToView);
}

// The line and mark buttons end with this call, so that the focus goes to the text after a click
// on them. A pane whose view is not made yet is passed over.
void KxAboatProg::FocusView() {
  if (KxTabView* view = views_[Index(pane_)]) view->SetFocus(true);
}

void KxAboatProg::OnTabCommand(int event, int command) {
  // A press matters only for the two line buttons: it starts a timer whose ticks scroll the view
  // in WindowProc for as long as the button is held. Everything else happens on the click, which
  // the shortcuts in PreTranslateMessage also pass in.
  if (event == kButtonPress) {
    if (command == kLastLine) SetTimer(kScrollUp, 20);
    if (command == kNextLine) SetTimer(kScrollDown, 20);
    return;
  }
  if (event != kButtonClick) return;
  KxTabView* view = views_[Index(pane_)];
  KxTavelUtil* util = shell::Program::Get().util;
  switch (command) {
    case kAboutTavel: {
      KxAboutZendar box(bank_, this, KxAboutZendar::kProgram);
      box.Run();
      break;
    }
    case kLastLine:
      KillTimer(kScrollUp);
      FocusView();
      break;
    case kNextLine:
      KillTimer(kScrollDown);
      FocusView();
      break;
    case kMark:
      // A false return from AddMarkAtCaret is taken to mean that the caret already has a mark, so
      // one command both sets and clears it.
      if (view && !view->AddMarkAtCaret()) view->RemoveMarkAtCaret();
      FocusView();
      break;
    case kNextMark:
      if (view) view->GoToNextMark();
      FocusView();
      break;
    case kPrevMark:
      if (view) view->GoToPrevMark();
      FocusView();
      break;
    case kReturn:
      EndDialog(0);
      break;
    case kPrint:
      if (util) util->Print(*this, this);
      break;
    case kHelp:
      tab_->BeginHelpMode();
      break;
    case kToNotes:
      if (util) util->CopyToNotes(view);
      break;
    case kGoTo:
      GoToBook();
      break;
    default:
      break;
  }
}

int KxAboatProg::GetExportKind(int& hasSelection) {
  KxTabView* view = views_[Index(pane_)];
  hasSelection = view && view->HasSelection() ? 1 : 0;
  return kExportAboutProgram;
}

// Makes the same choice of source as OnListNotify: bookText_ serves only the authors' pane after a
// related row, since both lists of the books' pane use texts_[1]. The two methods have to be
// changed together.
KxParagraph* KxAboatProg::PrintSource() const {
  if (lastMain_ || pane_ == kBooks) return texts_[Index(pane_)].get();
  return bookText_.get();
}

std::optional<std::string> KxAboatProg::GetAllText(int /*footnotes*/) {
  KxParagraph* source = PrintSource();
  if (!source) return std::nullopt;
  // The whole text means the paragraphs of the range now set, as GetParagCount counts the range
  // and not the file.
  return PrintText(*source);
}

std::optional<std::string> KxAboatProg::GetSelText(int /*footnotes*/) {
  KxTabView* view = views_[Index(pane_)];
  if (!view || !view->HasSelection()) return std::nullopt;
  // The buffer holds the longest paragraph shown, however long.
  std::size_t longest = KxTavelUtil::kSelectionRead;
  // Two bytes are allowed for each stored byte, and 16 more: a longest paragraph of 5000 bytes
  // asks for 10016. kSelectionRead is the least size, also when the view has no source.
  if (KxParagraph* source = view->GetSource())
    for (std::int32_t n = 0; n < source->GetParagCount(); ++n)
      longest = std::max(longest, source->GetParagText(n).size() * 2 + 16);
  std::string buffer(longest, '\0');
  std::string text;
  // The selection comes in pieces until GetSelText returns false. c_str ends at the first zero, so
  // bytes that a longer piece left further on in the buffer are not converted again.
  while (view->GetSelText(buffer.data(), static_cast<int>(buffer.size()), true, false, true))
    text += KxConverter::Program().Convert(buffer.c_str(), foundation::kCodeDisplayToPrint, 0, 0, 0);
  return text;
}

bool KxAboatProg::OnInitDialog() {
  // focusOnShow_ lets WM_ACTIVATE set the focus again once the window can be seen. The false
  // returned below follows the Windows rule for a dialog that places the focus itself.
  focusOnShow_ = true;
  FocusView();
  return false;
}

LRESULT KxAboatProg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE: {
      // An answer of -1 to WM_CREATE stops the window's creation, so it is passed on before any
      // control gets a window. placed_ is taken straight afterwards because WM_MOVE needs the
      // starting rectangle.
      if (Dialog::WindowProc(msg, wParam, lParam) == -1) return -1;
      placed_ = GetWindowRect();
      tab_->SetHelpTopic(toolkit::kAboutTopic);
      tab_->CreateWindow(this);
      // A preset book: the books' pane on its row.
      if (selBook_ >= 1 && selBook_ <= mainLists_[1]->GetCount()) {
        paneTab_->SelectPage(kBooks);
        // The row is chosen as a click on it would choose it, whether or
        // not the list's window is there yet to tell of it.
        mainBoxes_[1]->SetCurRow(selBook_ - 1);
        OnListNotify(kListRowChanged, mainBoxes_[1]);
      }
      return 0;
    }
    case WM_MOVE: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      KxHoldTopEdge(*this, placed_);
      return r;
    }
    case WM_DESTROY: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      // Help mode was begun on tab_ by the help button, so it is ended while the tab's window
      // still exists.
      tab_->EndHelpMode();
      tab_->DestroyWindow();
      return r;
    }
    case WM_ACTIVATE: {
      // The window is still hidden when it is initialised, and a hidden
      // view takes no focus: the view takes it when the window shows.
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      // Clearing the flag makes this happen once; later activations leave the focus where the
      // reader had it.
      if (LOWORD(wParam) != WA_INACTIVE && focusOnShow_ && IsWindowVisible()) {
        focusOnShow_ = false;
        FocusView();
      }
      return r;
    }
    case WM_TAB_COMMAND:
      OnTabCommand(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case WM_LIST_NOTIFY:
      OnListNotify(static_cast<int>(wParam), reinterpret_cast<KxTabListBox*>(lParam));
      return 0;
    case WM_TAB_CHANGE:
      // The outer tab_ is a KxTab too, so the sender is compared with paneTab_ before the change
      // is taken for a change of pane.
      if (reinterpret_cast<KxTab*>(lParam) == paneTab_) OnTabChange(static_cast<int>(wParam));
      return 1;
    case WM_VIEW_NOTIFY:
      if (wParam == view::kViewLinkUp) {
        KxTabView* view = views_[Index(pane_)];
        const std::int32_t id = view ? view->GetSenseId() : -1;
        // Ids up to 1000 are the paragraph to go to. Above that they come in pairs that share a
        // target: 1001 and 1002 give paragraph 1, 1003 and 1004 give 2. Without a view the id is
        // -1 and nothing moves.
        if (view && id >= 0) view->GoTo(id <= 1000 ? id : (id - 1001) / 2 + 1, 0, false);
      }
      return 0;
    case WM_TIMER:
      if (wParam == kScrollDown || wParam == kScrollUp) {
        if (KxTabView* view = views_[Index(pane_)]) {
          if (wParam == kScrollDown)
            view->ScrollLineDown();
          else
            view->ScrollLineUp();
        }
        return 0;
      }
      return Dialog::WindowProc(msg, wParam, lParam);
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

bool KxAboatProg::PreTranslateMessage(MSG& msg) {
  // Any release of the left button ends the scrolling, wherever the pointer is, since a press
  // dragged off its button may bring no click to stop the timer. The message is not used up and
  // goes on to the base class.
  if (msg.message == WM_LBUTTONUP) {
    KillTimer(kScrollDown);
    KillTimer(kScrollUp);
  }
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return Dialog::PreTranslateMessage(msg);
  const auto key = static_cast<unsigned>(msg.wParam);
  const bool alt = Down(VK_MENU), ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
  // Returning true uses the key up, so Alt+F4 does not reach the window and cannot close the box.
  // Keys pressed with Alt arrive as WM_SYSKEYDOWN, which is why that message is let through above.
  if (alt && key == VK_F4) return true;
  // Ctrl is tested before Shift, and both before the plain keys, because F2 has a meaning with
  // each: Ctrl+F2 sets a mark, Shift+F2 goes to the previous one and F2 alone to the next. A Ctrl
  // key not listed here falls through, so Ctrl+Tab moves the focus as Tab does.
  if (ctrl) {
    switch (key) {
      case '1':
      case '2':
        paneTab_->SelectPage(key == '1' ? kAuthors : kBooks);
        return true;
      case 'N':
        OnTabCommand(kButtonClick, kToNotes);
        return true;
      case 'P':
        OnTabCommand(kButtonClick, kPrint);
        return true;
      case VK_F2:
        OnTabCommand(kButtonClick, kMark);
        return true;
      default:
        break;
    }
  }
  if (shift && key == VK_F2) return OnTabCommand(kButtonClick, kPrevMark), true;
  switch (key) {
    case VK_TAB:
      tab_->MoveFocus(!shift, true);
      return true;
    case VK_RETURN:
      // False without asking the base class lets Enter go on to the control that has the focus,
      // where a list reports it as kListEnter.
      return false;
    case VK_ESCAPE:
      EndDialog(0);
      return true;
    case VK_F1:
      tab_->ShowItemHelp();
      return true;
    case VK_F2:
      OnTabCommand(kButtonClick, kNextMark);
      return true;
    default:
      return Dialog::PreTranslateMessage(msg);
  }
}
