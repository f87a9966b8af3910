/*
 * Shows a word list beside the text of its current word, and lets that text be scrolled, marked,
 * printed and copied. The constructor builds skin, sources and controls in that order, since each
 * step uses the one before. The search and row fields drive the list directly as item listeners,
 * while the list's notices come back to OnListNotify, which loads the entry into the view. Buttons
 * arrive in OnTabCommand and keys in OnPageKey, and both go on to OnCommand. The sources outlive
 * the controls: Rebuild makes new controls over the same headwords and entry.
 */
#include "pages/notepad/kxtaveldic.h"

#include <algorithm>

#include "convert/kxconvrt.h"
#include "data/kxdiclist.h"
#include "data/kxdicparag.h"
#include "foundation/convertercodes.h"
#include "foundation/kxfontrecord.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "shell/kxbasedlg.h"
#include "shell/kxcursettings.h"
#include "shell/parts.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "shell/standinpage.h"
#include "skins/pageheaders.h"
#include "skins/skinregistry.h"
#include "toolkit/facedbutton.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtablistbox.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtabstatic.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"
#include "view/kxtabview.h"
#include "shell/footbuttons.h"

using namespace platform;

namespace {

// The headword list's font and the width its lines are padded to.
constexpr int kListFont = 2, kListLineWidth = 250;
// The search field's font and the longest text it takes.
constexpr int kFieldFont = 84, kSearchLength = 36;
// Converter code of the texts handed to printing.
constexpr int kCodePrint = foundation::kCodeDisplayToPrint;

const KxColor kCream(255, 252, 226), kInk(0, 20, 183), kWhite(255, 255, 255), kRed(255, 0, 0), kDarkGrey(128, 128, 128),
    kStaticBack(227, 223, 191);

foundation::Language UiLanguage() { return KxTvlLang::Program().GetLanguage(); }
const char* Tip(int entry) { return KxTvlLang::Program().Text(entry); }
// The high bit of GetKeyState tells that the key is held; the low bit is its toggle state and is
// masked out.
bool Down(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

// The program's util is dereferenced here, so it must exist before the page does. CreateControls
// comes last because it takes images and places from the skin and hands the headwords and the
// entry to the list and the view.
KxTavelDic::KxTavelDic(KxBaseDlg& host, KxTab& tabStrip, KxItemBank& bank, skins::Skin::DataFileName files)
    : host_(host), tabStrip_(&tabStrip), bank_(bank), util_(*shell::Program::Get().util), files_(std::move(files)) {
  CreateSkin();
  CreateSources();
  CreateControls();
}

KxTavelDic::~KxTavelDic() = default;

// Both skins are dropped first, so a table that is not found leaves a null pointer rather than the
// old skin. Piece then answers null and Place an empty rectangle.
void KxTavelDic::CreateSkin() {
  const foundation::Language language = UiLanguage();
  skin_.reset();
  shared_.reset();
  if (const skins::Table* table = skins::FindTable("dictionary_page"))
    skin_ = std::make_unique<skins::Skin>(*table, language, files_);
  if (const skins::Table* table = skins::FindTable("shared_buttons"))
    shared_ = std::make_unique<skins::Skin>(*table, language, files_);
}

void KxTavelDic::CreateSources() {
  const std::uint8_t* collation = util_.GetCollateTable();
  entries_ = std::make_unique<KxDicParag>(files_ ? files_(kEntriesFile) : std::string());
  headwords_ = std::make_unique<KxDicList>(files_ ? files_(kHeadwordsFile) : std::string(), collation);
  // Without both files, or with either empty, there is no dictionary to
  // show: the list stays empty rather than offering entries it cannot
  // show. The user hears of it once, when the page is first shown.
  usable_ = headwords_->IsOk() && entries_->IsOk() && headwords_->GetCount() > 0 && entries_->GetFileParagCount() > 0;
  // Both sources are replaced even when just one failed, so the list and the view are empty
  // together.
  if (!usable_) {
    headwords_ = std::make_unique<KxDicList>(std::string(), collation);
    entries_ = std::make_unique<KxDicParag>(std::string());
  }
  // Must follow the replacement above: the entry is built on the KxDicParag object that stays, and
  // one made earlier would be tied to a destroyed object.
  entry_ = std::make_unique<pages::DictionaryEntry>(*entries_);
  listFont_ = std::make_unique<KxFontRecord>();
  toolkit::Services::Get().LoadFont(kListFont, foundation::Language::Persian, *listFont_);
  // The headword list gets a bare pointer, and listFont_ keeps the font alive for it; Rebuild has
  // to respect this when it changes the font.
  headwords_->SetFont(listFont_.get(), kListLineWidth);
  // Equality under the collation table is a match.
  headwords_->SetFoldMatch(foundation::FoldMatch::Folded);
}

KxImage* KxTavelDic::Piece(const std::string& name) const { return skin_ ? skin_->Piece(name) : nullptr; }

RECT KxTavelDic::Place(const std::string& name) const { return skin_ ? skin_->Place(name) : RECT{0, 0, 0, 0}; }

// Adds the button to tabPage_, so the page must have been created before the first call. The host
// is given as the listener, and the button's events come back through OnTabCommand with `command`
// as lParam.
KxTabButton* KxTavelDic::MakeButton(const std::string& name, int command, int itemId, int tip) {
  const toolkit::PieceLookup piece = [this](const std::string& n) { return Piece(n); };
  return toolkit::AddFacedButton(tabPage_, &bank_, piece, {Place(name), name, command, itemId, Tip(tip), UiLanguage()},
                                 &host_);
}

void KxTavelDic::CreateControls() {
  // Without a header piece the page's header gets a rectangle at negative coordinates, out of
  // sight.
  const skins::Piece* header = skins::PageHeaders().FindPiece("header.3");
  const skins::Rect h = header ? header->rect : skins::Rect{-100, -100, -50, -50};
  // The page is made first because everything below is added to it. On a rebuild this and the
  // other control pointers are simply overwritten; the old controls are not deleted here, as they
  // belong to the tab strip.
  tabPage_ = new KxTabPage(h.left, h.top, h.right, h.bottom, skin_ ? skin_->Bitmap() : nullptr, nullptr,
                           shell::StandInPage::HeaderId(3), Tip(shell::StandInPage::ToolTipEntry(3)));

  // The search field, with the texts typed before in its drop-down.
  const RECT sr = Place("search");
  searchEdit_ = new KxTabEdit(&bank_, "DicSrhEdit", sr.left, sr.top, sr.right, sr.bottom, 2, kFieldFont, kSearchLength,
                              1, foundation::Language::Arabic, 0, nullptr, false, 0, 1, -1, -1, -1060,
                              foundation::Language::Persian);
  searchEdit_->SetColors(kCream, kInk, kRed, kDarkGrey, kWhite);
  KxImage* const dropDown[5] = {Piece("dropdown.normal"), Piece("dropdown.pressed"), Piece("dropdown.track"),
                                Piece("thumb"), Piece("dropdown.list")};
  util_.SetupEdit(searchEdit_, dropDown, {13, 2, 207, 110}, {2, 2, 12, 111}, 0);
  tabPage_->AddItem(searchEdit_);
  MakeButton("keyboard", kKeyboard, -1047, 98);

  // The headword list and its scroll bar.
  const RECT br = Place("list.bar");
  // Created before the list, which takes its scroll bar in the constructor; the same holds for the
  // view and its bar further down.
  auto* listBar = new KxTabScrollBar(&bank_, "DicListScrol", br.left, br.top, br.right, br.bottom, 10,
                                     Piece("list.track"), Piece("thumb"), false, 0, 100, 10, -1063, nullptr);
  tabPage_->AddItem(listBar);
  const RECT lr = Place("list");
  // The list reads the headwords straight from headwords_, so that object must not be replaced
  // while the list exists.
  list_ = new KxTabListBox(&bank_, lr.left, lr.top, lr.right, lr.bottom, "DicList", headwords_.get(), kListFont,
                           listBar, 0, foundation::Language::Persian, 1015, 0);
  list_->SetColors(kCream, kInk);
  const KxColor colours[12] = {kCream,         kInk,   kInk,   {163, 181, 189}, kWhite, kWhite,
                               {88, 128, 152}, kWhite, kWhite, {15, 95, 15},    kWhite, kWhite};
  // A single column as wide as the list itself.
  list_->AddColumn(2, lr.right - lr.left, kListFont, foundation::Language::Persian, colours,
                   KxTabListBox::kDefaultFont);
  // Row changes go to the host, which passes them to OnListNotify; without this the entry would
  // not follow the list.
  list_->AddListener(&host_);
  tabPage_->AddItem(list_);

  // The number of headwords and the row of the current one.
  const RECT cr = Place("count");
  countStatic_ = new KxTabStatic(&bank_, cr.left, cr.top, cr.right, cr.bottom, "", kFieldFont,
                                 foundation::Language::Persian, kStaticBack, kInk, 1, nullptr, 0, 0, 1059, false);
  util_.ShowNumber(headwords_.get(), countStatic_, nullptr);
  tabPage_->AddItem(countStatic_);
  const RECT rr = Place("row");
  rowEdit_ = new KxTabEdit(&bank_, "DicNEdit", rr.left, rr.top, rr.right, rr.bottom, kFieldFont, 5, 3,
                           foundation::Language::Arabic, 0, 1059, foundation::Language::Persian);
  rowEdit_->SetColors(kCream, kInk, kRed, kDarkGrey, kWhite);
  tabPage_->AddItem(rowEdit_);

  // The entry view's tools, the view and its scroll bar.
  MakeButton("nextline", kNextLine, 1050, 78);
  MakeButton("lastline", kLastLine, 1048, 96);
  MakeButton("mark", kMark, 1022, 74);
  MakeButton("nextmark", kNextMark, 1051, 75);
  MakeButton("prevmark", kPrevMark, 1049, 76);
  const RECT vb = Place("view.bar");
  auto* viewBar = new KxTabScrollBar(&bank_, "DicViewScroll", vb.left, vb.top, vb.right, vb.bottom, 10,
                                     Piece("view.track"), Piece("thumb"), false, 0, 100, 10, -1063, nullptr);
  tabPage_->AddItem(viewBar);
  const RECT vr = Place("view");
  // The view shows entry_, whose content changes with each ShowEntry. After a rebuild the new view
  // therefore starts with the entry the old one showed.
  entryView_ =
      new KxTabView(&bank_, vr.left, vr.top, vr.right, vr.bottom, "DicView", entry_.get(), viewBar, 0, 1017, 0);
  util_.SetScrollColors(entryView_, false, false);
  entryView_->SetMarkImage(Piece("markimage"));
  entryView_->AddListener(&host_);
  tabPage_->AddItem(entryView_);

  // The bottom row wears the program's shared faces.
  const shell::FootButton bottoms[] = {{"tonotes", 10, kToNotes, 1052, 95},
                                       {"print", 7, kPrint, -1168, 89},
                                       {"help", 4, kHelp, 1028, 29},
                                       {"return", 1, kReturn, 1055, 90}};
  shell::AddFootButtons(&bank_, tabPage_, skin_.get(), shared_.get(), bottoms, UiLanguage(), &host_);

  // Typing in either field moves the list; a move of the list rewrites
  // both, and the page shows the entry.
  searchEdit_->AddItemListener(list_, 1);
  rowEdit_->AddItemListener(list_, 1);
  list_->AddItemListener(searchEdit_);
  list_->AddItemListener(rowEdit_);
}

// Makes the controls anew for another tab strip or look, keeping the dictionary, the shown row and
// the entry. With `skin` false the present skins stay in use.
void KxTavelDic::Rebuild(KxTab* tabStrip, bool skin) {
  tabStrip_ = tabStrip;
  // The list's lines are padded in the font set now applied.
  auto font = std::make_unique<KxFontRecord>();
  toolkit::Services::Get().LoadFont(kListFont, foundation::Language::Persian, *font);
  // The new font is set before the old one is freed by the move below; the other way round
  // headwords_ would hold a pointer to a deleted font for a moment.
  headwords_->SetFont(font.get(), kListLineWidth);
  listFont_ = std::move(font);
  // Comes before CreateControls, which must take its images from the new skin and not from the one
  // destroyed here.
  if (skin) CreateSkin();
  CreateControls();
}

void KxTavelDic::ShowEntry(int row) {
  // A headword whose meanings run past the entries file, or whose count
  // is negative, shows no entry rather than the one shown before it.
  entries_->ShowEntry(headwords_->GetFirstMeaning(row), headwords_->GetMeaningCount(row));
  if (entryView_) entryView_->SetSource(entry_.get(), true, true);
}

// The item is the address of the sending list, so notices from other lists of the host are
// ignored. All the events handled lead to the same step, reading the current row afresh.
void KxTavelDic::OnListNotify(WPARAM event, LPARAM item) {
  if (!list_ || reinterpret_cast<KxTabListBox*>(item) != list_) return;
  switch (static_cast<int>(event)) {
    case 1:
    case 2:
    case 8:
    case 16:
    case 256: {
      const int row = list_->GetCurRow();
      // One move may bring several of these events, and the entry is loaded just for the first.
      // Loading it again would also lose the place the user has scrolled to. shownRow_ starts at
      // -1, so row 0 still counts as new the first time.
      if (row == shownRow_) return;
      ShowEntry(row);
      shownRow_ = row;
      break;
    }
    default:
      break;
  }
}

void KxTavelDic::OnTabChange(WPARAM event, LPARAM) {
  // Once the page shows, a dictionary that could not be read says so, once.
  if (static_cast<int>(event) != kTabAfterCreate || usable_ || told_) return;
  // Set before the message box opens, so that another tab change arriving while it is up cannot
  // open a second one.
  told_ = true;
  util_.Message(shell::text::kDictionaryUnusable, KxMessageBox::kOk);
}

// An item that is null or has no window is passed over, so commands can call this without
// checking.
void KxTavelDic::Focus(KxTabItem* item) {
  if (item && item->GetWindow()) item->SetFocus(true);
}

bool KxTavelDic::HasFocus(KxTabItem* item) const { return item && item->GetWindow() && item->HasFocus(); }

void KxTavelDic::OpenKeyboard() {
  // The program's one-line keyboard, typing into the search field.
  if (const auto& run = shell::Parts::Get().runKeyboard; run && searchEdit_) {
    // If the program has no such keyboard nothing happens, though OnPageKey still reports F4 as
    // handled. The whole host is redrawn once the keyboard returns.
    run(&host_, bank_, KxCurKeyboard, searchEdit_);
    host_.Invalidate(true);
  }
}

// Event 1 is the press and 2 the release. Just the two line buttons act on the press, and they
// merely start a timer: the first line moves with its first tick. Everything else waits for the
// release.
void KxTavelDic::OnTabCommand(WPARAM event, LPARAM lParam) {
  const int command = static_cast<int>(lParam);
  if (event == 1) {
    if (command == kLastLine) host_.SetTimer(kLineUpTimer, kRepeatPeriod);
    if (command == kNextLine) host_.SetTimer(kLineDownTimer, kRepeatPeriod);
    return;
  }
  if (event == 2) OnCommand(command);
}

// Reached from released buttons and from OnPageKey. Commands that work on the view give it the
// focus afterwards, so the arrow keys do not stay with the button.
void KxTavelDic::OnCommand(int command) {
  switch (command) {
    case kKeyboard:
      OpenKeyboard();
      break;
    case kLastLine:
      // Must name the timer OnTabCommand started for this button, otherwise the text would go on
      // scrolling after the release. kLastLine belongs to kLineUpTimer and kNextLine to
      // kLineDownTimer.
      host_.KillTimer(kLineUpTimer);
      Focus(entryView_);
      break;
    case kNextLine:
      host_.KillTimer(kLineDownTimer);
      Focus(entryView_);
      break;
    case kMark:
      // A toggle: 0 from AddMarkAtCaret means no mark was added, and the one at the caret is
      // removed instead.
      if (entryView_->AddMarkAtCaret() == 0) entryView_->RemoveMarkAtCaret();
      Focus(entryView_);
      break;
    case kNextMark:
      entryView_->GoToNextMark();
      Focus(entryView_);
      break;
    case kPrevMark:
      entryView_->GoToPrevMark();
      Focus(entryView_);
      break;
    case kReturn:
      // Closes the whole host dialog, not just this page.
      host_.EndDialog(0);
      break;
    case kPrint:
      util_.Print(*this, &host_);
      break;
    case kHelp:
      if (tabStrip_) tabStrip_->BeginHelpMode();
      break;
    case kToNotes:
      util_.CopyToNotes(entryView_);
      break;
    default:
      break;
  }
}

// Called for each tick while a line button is held; ids other than the two timers do nothing.
void KxTavelDic::OnTimer(std::uintptr_t id) {
  if (!entryView_) return;
  if (id == kLineDownTimer) entryView_->ScrollLineDown();
  if (id == kLineUpTimer) entryView_->ScrollLineUp();
}

// Returns true when the key is used up. The modifiers must match exactly: Ctrl+P prints, while
// Ctrl+Shift+P returns false and is left to others.
bool KxTavelDic::OnPageKey(unsigned key) {
  const bool alt = Down(VK_MENU), ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
  const bool plain = !alt && !ctrl && !shift, ctrlOnly = ctrl && !alt && !shift, shiftOnly = shift && !alt && !ctrl;
  switch (key) {
    case 'N':
      if (!ctrlOnly) return false;
      OnCommand(kToNotes);
      return true;
    case 'P':
      if (!ctrlOnly) return false;
      OnCommand(kPrint);
      return true;
    case VK_F2:
      // Ctrl+F2 sets or removes a mark, Shift+F2 goes to the previous one and F2 alone to the
      // next; other combinations are not handled.
      if (ctrlOnly)
        OnCommand(kMark);
      else if (shiftOnly)
        OnCommand(kPrevMark);
      else if (plain)
        OnCommand(kNextMark);
      else
        return false;
      return true;
    case VK_TAB:
      if (!plain && !shiftOnly) return false;
      // The first argument is the direction: forward for Tab, backward for Shift+Tab.
      if (tabStrip_) tabStrip_->MoveFocus(!shift, true);
      return true;
    case VK_RETURN:
      if (!plain) return false;
      // Enter in the list shows its row's entry again (after the view was
      // scrolled or marked); elsewhere it is swallowed.
      if (HasFocus(list_)) ShowEntry(list_->GetCurRow());
      return true;
    case VK_F1:
      if (!plain) return false;
      if (tabStrip_) tabStrip_->ShowItemHelp();
      return true;
    case VK_F4:
      if (!plain) return false;
      OnCommand(kKeyboard);
      return true;
    default:
      return false;
  }
}

// The kind is the same whatever is selected; hasSelection is set to 1 or 0 on each call, so the
// caller need not initialize it.
int KxTavelDic::GetExportKind(int& hasSelection) {
  hasSelection = entryView_ && entryView_->HasSelection() ? 1 : 0;
  return kExportDictionary;
}

// The whole current entry, not the whole dictionary. No entry gives nullopt rather than an empty
// text. Each paragraph is converted by itself and ends in a line break, the last one too: two
// meanings A and B give "A\r\nB\r\n".
std::optional<std::string> KxTavelDic::GetAllText(int /*footnotes*/) {
  const std::int32_t n = entry_->GetParagCount();
  if (n <= 0) return std::nullopt;
  // Each meaning a line, whatever its length once converted.
  std::string text;
  for (std::int32_t i = 0; i < n; ++i)
    text += KxConverter::Program().Convert(entry_->GetParagText(i), kCodePrint, 0, 0, 0) + "\r\n";
  return text;
}

// Uses entryView_ unchecked; GetSelText has made sure of the view and of a selection before it
// calls this.
std::string KxTavelDic::SelectionText() {
  // Room for the longest selected paragraph with its line end: a long
  // meaning is never cut at a fixed size.
  std::int32_t first = 0, last = -1;
  std::size_t longest = 0;
  if (entryView_->GetSelParagRange(first, last))
    for (std::int32_t p = first; p <= last; ++p) longest = std::max(longest, entry_->GetParagText(p).size());
  // Twice the longest paragraph plus 64 bytes: a longest paragraph of 300 bytes gives 664. The
  // buffer is allocated once and reused for each piece.
  std::string buffer(2 * longest + 64, '\0'), text;
  // Each call delivers the next piece of the selection until there is none left. Reading through
  // c_str() stops at the terminator, so the tail of a longer earlier piece does not get into the
  // text.
  while (entryView_->GetSelText(buffer.data(), static_cast<int>(buffer.size()), false, false, true))
    text += KxConverter::Program().Convert(buffer.c_str(), kCodePrint, 0, 0, 0);
  return text;
}

std::optional<std::string> KxTavelDic::GetSelText(int /*footnotes*/) {
  if (!entryView_ || !entryView_->HasSelection()) return std::nullopt;
  return SelectionText();
}
