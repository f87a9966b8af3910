/*
 * Lets the user choose keyboard layout, fonts, research folder and language in a modal dialog of
 * four pages. The constructor reads the saved choices and builds all controls from the tables
 * below; OnInitDialog then presses the keys that match and clears the answers of an earlier run.
 * Button clicks and most Ctrl shortcuts meet in OnTabCommand, changes of the key pads in OnKeyPad.
 * A font choice goes into the shared KxCurFonts as soon as it is clicked, while layout and
 * language wait for Accept. Clearing marks, resetting and changing the folder are not carried out
 * here: the answers are only recorded in flags and in chosenFolder_.
 */
#include "shell/kxoptiondlg.h"

#include "controls/kxtabkeypad.h"
#include "foundation/kxplacement.h"
#include "foundation/kxstaticcollect.h"
#include "foundation/kxstrparag.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/profile.h"
#include "shell/kxcursettings.h"
#include "shell/kxdragframe.h"
#include "shell/kxfolderdlg.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/researchfolder.h"
#include "skins/skinregistry.h"
#include "toolkit/contexthelp.h"
#include "toolkit/facedbutton.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabedit.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxtabview.h"
#include "view/kxvinfo.h"

using namespace platform;

namespace {

// Holds the font and keyboard choices; the language is saved under its own section, "Language".
constexpr const char* kSection = "OptionDlg";

// Texts of the language table.
namespace tip {
constexpr int kHelp = 29, kReturn = 90, kOk = 179, kPath = 210, kAnnotations = 211, kHighlights = 212, kIndexes = 213,
              kBookmarks = 214, kStudies = 215, kLanguage = 216, kDiscard = 217, kFont = 218, kKeyboard = 219;
}  // namespace tip
// Questions for Ask, each answered with Yes or No. Yes to kFolderUnusable means going back to the
// folder edit, not accepting the folder.
constexpr int kAskAnnotations = 204, kAskHighlights = 205, kAskIndexes = 206, kAskBookmarks = 207,
              kFolderUnusable = 209;
// The seven preview fonts take these in turn: fonts 0 to 6 show texts 220, 221, 222, 223, 220,
// 221, 222.
constexpr int kSampleTexts = 220;  // 220..223

// One tab page. The header's rectangle is looked up as a piece lying on "page.keyboard", whichever
// page it belongs to.
struct PageSpec {
  const char* header;  // its piece on the first page's picture
  const char* background;
  int headerId;
  int tip;
};
// The row number is the page number given to SelectPage, so the order here also decides Alt+1 to
// Alt+4. The rows must stay in step with the k...Page constants, by which CreateControls picks the
// pages to fill.
constexpr PageSpec kPageSpecs[KxOptionDlg::kPages] = {
    {"page.keyboard.header.keyboard", "page.keyboard", 1110, tip::kKeyboard},
    {"page.keyboard.header.font", "page.font", 1109, tip::kFont},
    {"page.keyboard.header.studies", "page.studies", 1101, tip::kStudies},
    {"page.keyboard.header.language", "page.language", 1005, tip::kLanguage},
};

// One button. Its row number is also its index in buttons_, and CreateStudiesPage names rows 4 to
// 8 by number, so a row put in or moved means changing that method too.
struct ButtonSpec {
  const char* faces;  // and its place
  int command, itemId, tip;
  int page;  // -1: on the window
};
// In the order they are added, which is the Tab order.
constexpr ButtonSpec kButtonSpecs[] = {
    {"discard", KxOptionDlg::kCmdDiscard, 1102, tip::kDiscard, -1},
    {"ok", KxOptionDlg::kCmdOk, 1053, tip::kOk, -1},
    {"help", KxOptionDlg::kCmdHelp, 1028, tip::kHelp, -1},
    {"return", KxOptionDlg::kCmdReturn, 1021, tip::kReturn, -1},
    {"studies.browse", KxOptionDlg::kCmdBrowse, 1107, tip::kPath, KxOptionDlg::kStudiesPage},
    {"studies.indexes", KxOptionDlg::kCmdClearIndexes, 1106, tip::kIndexes, KxOptionDlg::kStudiesPage},
    {"studies.bookmarks", KxOptionDlg::kCmdClearBookmarks, 1104, tip::kBookmarks, KxOptionDlg::kStudiesPage},
    {"studies.annotations", KxOptionDlg::kCmdClearAnnotations, 1019, tip::kAnnotations, KxOptionDlg::kStudiesPage},
    {"studies.highlights", KxOptionDlg::kCmdClearHighlights, 1105, tip::kHighlights, KxOptionDlg::kStudiesPage},
};

// The font choice or keyboard layout a profile value stands for; the
// default for anything outside 0..6.
int Choice(int value, int fallback) { return value >= 0 && value <= 6 ? value : fallback; }

// Tests the high bit, which tells that the key is held; the low bit is only the toggle state.
bool Down(int vk) { return GetKeyState(vk) & 0x8000; }

}  // namespace

// Reads the profile and builds the controls, but opens no window; Run does that. The order
// matters: the skin comes first because Place and Piece draw on it, and the key labels come before
// CreateControls, which hands their address to the preview pad.
KxOptionDlg::KxOptionDlg(KxItemBank& bank, Window* parent, KxTavelUtil* util, bool plainMarks,
                         skins::Skin::DataFileName files, MarkCounts counts)
    : bank_(bank),
      parent_(parent),
      util_(util),
      counts_(std::move(counts)),
      plainMarks_(plainMarks),
      language_(KxTvlLang::Program().GetLanguage()) {
  // Without the table skin_ stays null, and Piece and Place then answer with null and an empty
  // rectangle.
  if (const skins::Table* table = skins::FindTable("options_dialog"))
    skin_ = std::make_unique<skins::Skin>(*table, language_, std::move(files));
  const RECT drag = Place("drag");
  drag_ = std::make_unique<KxDragFrame>(this, drag.left, drag.top, drag.right, drag.bottom);
  Profile& profile = AppProfile();
  // Sets the program's layout at once, not a copy. A stored value outside 0..6 falls back: 9 gives
  // layout 0 here, and font choice 2 in the next line.
  KxCurKeyboard = Choice(profile.GetInt(kSection, "KeyBoard", 0), 0);
  fontChoice_ = Choice(profile.GetInt(kSection, "CurentFont", 2), 2);
  fontAtOpening_ = fontChoice_;
  keyboardAtOpening_ = KxCurKeyboard;
  if (util_) keyLabels_ = util_->GetKeyLabels(KxCurKeyboard);
  CreateControls();
}

// The window goes first, while outer_ still exists, because the WM_DESTROY handler closes the
// controls through it.
KxOptionDlg::~KxOptionDlg() {
  if (IsAlive()) DestroyWindow();
  drag_.reset();
  // The items write their own state as they go.
  outer_.reset();
  // The preview pad and the preview view hold plain pointers to these two, so they are released
  // only after outer_ and its items are gone.
  keyLabels_.reset();
  previewSource_.reset();
}

KxImage* KxOptionDlg::Piece(const std::string& name) const { return skin_ ? skin_->Piece(name) : nullptr; }

RECT KxOptionDlg::Place(const std::string& name) const { return skin_ ? skin_->Place(name) : RECT{}; }

// Gives the place of one piece relative to the corner of another, for keys and headers that lie on
// a larger picture. The table's right and bottom edges are inclusive, hence the + 1: a piece from
// 110 to 149 in a container starting at 100 becomes 10 to 50, which is 40 wide. If either piece is
// missing the rectangle is empty.
RECT KxOptionDlg::PieceWithin(const std::string& name, const std::string& container) const {
  const skins::Table* table = skin_ ? &skin_->Table() : nullptr;
  const skins::Piece* piece = table ? table->FindPiece(name) : nullptr;
  const skins::Piece* outer = table ? table->FindPiece(container) : nullptr;
  if (!piece || !outer) return {};
  const skins::Rect& r = piece->rect;
  const skins::Rect& o = outer->rect;
  return {r.left - o.left, r.top - o.top, r.right + 1 - o.left, r.bottom + 1 - o.top};
}

// Replaces the font row the whole program uses, not just the preview's. A preview already built
// keeps its old font groups until AddPreviewFonts runs again.
void KxOptionDlg::SetFontSet(int choice) { KxCurFonts = shell::FontChoiceRow(choice); }

// Writes the font from the member but the layout and the language from the program's own settings,
// so Accept must have put all three in place before calling this. The batch spans the three writes
// and ends with the method.
void KxOptionDlg::SaveChoices() const {
  Profile& profile = AppProfile();
  Profile::Batch batch(profile);
  profile.WriteInt(kSection, "CurentFont", fontChoice_);
  profile.WriteInt(kSection, "KeyBoard", KxCurKeyboard);
  profile.WriteInt("Language", "Name", foundation::StoredLanguage(KxTvlLang::Program().GetLanguage()));
}

void KxOptionDlg::ApplySavedFont() { SetFontSet(fontChoice_); }

// Compares with the layout noted when the dialog was last opened, or at construction if it has not
// been opened yet.
bool KxOptionDlg::IsKeyboardChanged() const { return KxCurKeyboard != keyboardAtOpening_; }

// Relies on buttons_ running parallel to kButtonSpecs. An unknown command gives null.
KxTabButton* KxOptionDlg::Button(int command) const {
  for (std::size_t i = 0; i < std::size(kButtonSpecs); ++i)
    if (kButtonSpecs[i].command == command) return buttons_[i];
  return nullptr;
}

// Building.

void KxOptionDlg::CreateControls() {
  const KxTvlLang& language = KxTvlLang::Program();
  const int font = language.TabFont(2);
  outer_ = std::make_unique<KxTab>(&bank_, "MainTabOption", 0, 0, kWidth, kHeight, font, font, foundation::kBlack,
                                   KxColor(128, 128, 128));
  // The dialog listens to both tabs, since buttons sit on the outer one (the four of the window)
  // as well as on the inner one (those of the studies page).
  outer_->AddListener(this);
  // The outer tab has this single page, which carries the window's picture. Its header rectangle
  // has negative coordinates and so lies outside the window.
  auto* face = new KxTabPage(-10, -10, -20, -20, Piece("window"), nullptr, 0, nullptr);
  outer_->AddPage(face);
  const RECT tab = Place("tab");
  pages_ = new KxTab(&bank_, "TabOption", tab.left, tab.top, tab.right, tab.bottom, font, font, foundation::kBlack,
                     KxColor(128, 128, 128));
  pages_->AddListener(this);
  face->AddItem(pages_);
  std::array<KxTabPage*, kPages> pages{};
  // All pages are added before any is filled, so that their numbers follow kPageSpecs whatever the
  // order of the Create...Page calls below.
  for (int p = 0; p < kPages; ++p) pages[static_cast<std::size_t>(p)] = NewPage(p);
  const toolkit::PieceLookup piece = [this](const std::string& name) { return Piece(name); };
  for (std::size_t i = 0; i < std::size(kButtonSpecs); ++i) {
    const ButtonSpec& b = kButtonSpecs[i];
    // Buttons of a page are left to CreateStudiesPage, which stores them under the same row
    // numbers.
    if (b.page >= 0) continue;
    buttons_[i] = toolkit::AddFacedButton(
        face, &bank_, piece, {Place(b.faces), b.faces, b.command, b.itemId, language.Text(b.tip), language_}, this);
  }
  CreateKeyboardPage(pages[kKeyboardPage]);
  CreateFontPage(pages[kFontPage]);
  CreateStudiesPage(pages[kStudiesPage]);
  CreateLanguagePage(pages[kLanguagePage]);
}

KxTabPage* KxOptionDlg::NewPage(int index) {
  const PageSpec& spec = kPageSpecs[index];
  // Every page's picture shows the headers alike; the page is drawn at the
  // tab's corner.
  const RECT h = PieceWithin(spec.header, "page.keyboard");
  auto* page = new KxTabPage(h.left, h.top, h.right, h.bottom, Piece(spec.background), nullptr, spec.headerId,
                             KxTvlLang::Program().Text(spec.tip));
  pages_->AddPage(page);
  return page;
}

// Builds a row of keys that works like radio buttons. Every key is a toggle, the pad is exclusive
// and one key must stay selected, so GetFirstDownKey gives the choice. Key k is placed by the
// piece "<pieces>.key.k", for example "font.choices.key.0", and k itself is the value of the
// choice.
KxTabKeyPad* KxOptionDlg::AddChoicePad(KxTabPage* page, const char* item, const std::string& pieces, int itemId,
                                       int keys) {
  const RECT r = Place(pieces);
  auto* pad = new KxTabKeyPad(&bank_, r.left, r.top, r.right, r.bottom, item, Piece(pieces + ".up"),
                              Piece(pieces + ".up"), Piece(pieces + ".down"), 83, foundation::Language::Persian,
                              nullptr, foundation::kBlack, foundation::kBlack, false, itemId, 0);
  for (int k = 0; k < keys; ++k)
    pad->AddKey(PieceWithin(pieces + ".key." + std::to_string(k), pieces + ".up"), nullptr, {-1, -1, 0, 0});
  for (int k = 0; k < keys; ++k) pad->AddToggleKey(k);
  pad->SetExclusive(true);
  pad->SetMustSelect(true);
  pad->AddInform(this, 0x7FFF);
  page->AddItem(pad);
  return pad;
}

void KxOptionDlg::CreateKeyboardPage(KxTabPage* page) {
  const RECT r = Place("keyboard.preview");
  preview_ = new KxTabKeyPad(&bank_, r.left, r.top, r.right, r.bottom, "Keyboard", Piece("keyboard.preview.up"),
                             Piece("keyboard.preview.up"), Piece("keyboard.preview.down"), KxTavelUtil::kKeyLabelFont,
                             foundation::Language::Persian, keyLabels_.get(), foundation::kBlack, foundation::kBlack,
                             true, 0, 0);
  // Keys are numbered as they are added, 0 to 54, so the two shift keys named below exist only
  // once this loop is done.
  for (int k = 0; k < 55; ++k)
    preview_->AddKey(PieceWithin("keyboard.preview.key." + std::to_string(k), "keyboard.preview.up"), nullptr,
                     {-1, -1, 0, 0});
  // The two shift keys show the shifted captions while down.
  preview_->AddToggleKey(53);
  preview_->AddToggleKey(54);
  // Unlike the choice pads, both shift keys may be up, or both down, at the same time.
  preview_->SetExclusive(false);
  preview_->SetMustSelect(false);
  preview_->AddInform(this, 0x7FFF);
  page->AddItem(preview_);
  layoutPad_ = AddChoicePad(page, "OptKeb", "keyboard.layouts", 1110, 7);
}

void KxOptionDlg::CreateFontPage(KxTabPage* page) {
  const RECT b = Place("font.bar");
  // Made before the view, whose constructor takes the bar.
  auto* bar = new KxTabScrollBar(&bank_, "ScrollOpt", b.left, b.top, b.right, b.bottom, 13, Piece("font.bar.track"),
                                 Piece("font.bar.thumb"), false, 0, 100, 10, -1063, nullptr);
  page->AddItem(bar);
  // Each of the seven fonts of the choice shows one of the sample texts,
  // in font-group entries 1 to 7.
  previewSource_ = std::make_unique<KxStrParag>();
  const KxTvlLang& language = KxTvlLang::Program();
  for (int i = 0; i < 7; ++i) {
    // Builds one paragraph for each font: the byte after \Q is the font-group entry, \E closes the
    // run. For i = 4 that is entry 5 with text 220.
    std::string parag = "\\Q";
    parag += static_cast<char>(i + 1);
    parag += language.Text(kSampleTexts + i % 4);
    parag += "\\E";
    previewSource_->AddParag(parag);
  }
  const RECT v = Place("font.view");
  previewView_ =
      new KxTabView(&bank_, v.left, v.top, v.right, v.bottom, "OptFontView", previewSource_.get(), bar, 0, 0, 0);
  previewView_->SelectPalette(previewView_->AddPalette(
      KxVInfo::PaletteFromArgs({foundation::kBlack, KxColor(255, 252, 226), foundation::kRed, KxColor(0, 70, 0),
                                KxColor(255, 252, 226), foundation::kRed, foundation::kWhite, foundation::kBlack,
                                foundation::kWhite, foundation::kGreen, foundation::kDarkGrey, KxColor(0, 128, 0)})));
  AddPreviewFonts();
  previewView_->SetAlignment(2);
  previewView_->EnableCaret(false);
  previewView_->SetHorzMargins(0, 0);
  previewView_->SetVertMargins(0, 0);
  page->AddItem(previewView_);
  fontPad_ = AddChoicePad(page, "OptFont", "font.choices", 1109, 7);
}

void KxOptionDlg::AddPreviewFonts() {
  // Entry 0 draws what no entry names; 1 to 7 are the choice's fonts.
  previewView_->ResetFontGroups(foundation::Language::Persian);
  // KxCurFonts[0] is thus added twice, as entry 0 and as entry 1, which shifts the rest by one: a
  // paragraph marked with byte 3 is drawn in KxCurFonts[2]. The groups are reset first, so a
  // repeated call replaces the entries instead of adding more behind them.
  previewView_->AddFontGroup(KxCurFonts[0], 9, foundation::Language::Persian);
  for (const std::int16_t font : KxCurFonts) previewView_->AddFontGroup(font, 9, foundation::Language::Persian);
  previewView_->SelectFontGroup(0, foundation::Language::Persian);
}

void KxOptionDlg::CreateStudiesPage(KxTabPage* page) {
  const KxTvlLang& language = KxTvlLang::Program();
  const toolkit::PieceLookup piece = [this](const std::string& name) { return Piece(name); };
  const auto add = [&](std::size_t i) {
    const ButtonSpec& b = kButtonSpecs[i];
    buttons_[i] = toolkit::AddFacedButton(
        page, &bank_, piece, {Place(b.faces), b.faces, b.command, b.itemId, language.Text(b.tip), language_}, this);
  };
  // Row 4 is the browse button. It is added before the folder edit and the clearing buttons after
  // it, so the Tab key goes from browse to the path and then to rows 5 to 8.
  add(4);
  // A Linux path, written left to right in the Latin font; as long as the
  // system allows.
  const RECT e = Place("studies.path");
  folderEdit_ = new KxTabEdit(&bank_, " OptPathEdit", e.left, e.top, e.right, e.bottom, 2, 4096, 0,
                              foundation::Language::English, 0, 1108, foundation::Language::English);
  page->AddItem(folderEdit_);
  for (std::size_t i = 5; i < std::size(kButtonSpecs); ++i) add(i);
}

void KxOptionDlg::CreateLanguagePage(KxTabPage* page) {
  // The key numbers must agree with LanguageIndex, which OnInitDialog uses to press one, and with
  // LanguageFromStored, which TakeLanguage uses to read it back.
  languagePad_ = AddChoicePad(page, "OptLang", "language.choices", 1005, 3);
}

// Running.

int KxOptionDlg::Run() { return DoModal(parent_, KxCenterRect(kWidth, kHeight), WS_POPUP); }

// Brings the controls in line with the current settings at each opening. The pads are pressed only
// after the controls' window has been created.
bool KxOptionDlg::OnInitDialog() {
  outer_->SetHelpTopic(toolkit::kOptionsTopic);
  outer_->CreateWindow(this);
  layoutPad_->PressKey(KxCurKeyboard);
  fontPad_->PressKey(fontChoice_);
  languagePad_->PressKey(static_cast<int>(foundation::LanguageIndex(KxTvlLang::Program().GetLanguage())));
  // The values to compare with are taken afresh, so a second Run on the same object measures
  // changes from its own opening.
  fontAtOpening_ = fontChoice_;
  keyboardAtOpening_ = KxCurKeyboard;
  if (util_) folderEdit_->SetText(util_->GetResearchPath().c_str());
  // Answers given in an earlier run must not carry over: a flag left true would clear something
  // the user was not asked about this time.
  clearAnnotations_ = clearPlainMarks_ = clearHighlights_ = clearIndexes_ = false;
  reset_ = languageChanged_ = false;
  chosenFolder_.clear();
  platform::SetFocus(this);
  // The focus has been set by hand; false keeps the dialog code from moving it to a default
  // control.
  return false;
}

// Only a key going down counts. In an exclusive pad one click can also release the former key, and
// that needs no second update. The language pad is not handled here because its choice is read at
// OK.
void KxOptionDlg::OnKeyPad(int event, KxTabKeyPad* pad) {
  if (event != KxKeyPad::kToggleDown) return;
  if (pad == layoutPad_) {
    // The preview shows the layout; the layout itself waits for OK.
    const int layout = layoutPad_->GetFirstDownKey(false);
    auto labels = util_ ? util_->GetKeyLabels(layout) : nullptr;
    // The pad gets the new list before the old one is freed by the move in the next line; the
    // other way round it would point at a destroyed list in between.
    preview_->SetLabelList(labels.get());
    keyLabels_ = std::move(labels);
  } else if (pad == fontPad_) {
    // fontChoice_ is left as it was, which lets Cancel put the fonts back.
    SetFontSet(fontPad_->GetFirstDownKey(false));
    AddPreviewFonts();
    previewView_->CopyInfoToView();
    previewView_->GoTo(0, 0, true);
    previewView_->Reload();
  }
}

// Runs a message box through `show`, restores the focus and passes on the box's answer.
int KxOptionDlg::ShowBox(const std::function<int()>& show) {
  // The box gives the focus to its owner when it goes: the keys belong to
  // this dialog again, where they were.
  const HWND focused = platform::GetFocus();
  const int answer = show();
  // The dialog may be gone by the time the box closes, hence IsAlive. The old focus window is used
  // only if it still exists inside this dialog; otherwise the dialog itself takes the focus.
  if (IsAlive()) platform::SetFocus(focused && IsWindow(focused) && IsChild(focused) ? focused : this);
  return answer;
}

// Without util_ no question can be shown, and the answer counts as No.
bool KxOptionDlg::Ask(int question) {
  return util_ && ShowBox([&] { return util_->Message(question, KxMessageBox::kYesNo); }) == IDYES;
}

// Asks only when there is something to clear: no counter, or a count of 0, means no question. Once
// agreed the flag stays set until the dialog is opened again, so further clicks neither ask again
// nor take the answer back.
void KxOptionDlg::AskToClear(bool& flag, int question, const std::function<int()>& count) {
  if (flag || !count || count() <= 0) return;
  flag = Ask(question);
}

// Only notes the wish to reset, and asks no more once it has been given.
void KxOptionDlg::Discard() {
  if (reset_) return;
  reset_ = Ask(shell::text::kAskReset);
}

// Puts the folder picked into the edit and nothing else; Accept checks it later. A cancelled
// browser leaves the text unchanged.
void KxOptionDlg::BrowseFolder() {
  // From the folder typed, when it is one.
  const std::string typed = shell::ResearchFolderPath(folderEdit_->GetText());
  // An empty path starts the browser at the research folder in use, provided util_ is there to
  // name it.
  KxFolderDlg browser(skin_.get(), typed.empty() && util_ ? util_->GetResearchPath() : typed, language_);
  if (const auto chosen = browser.Run(this)) folderEdit_->SetText(chosen->c_str());
  // Typing can go on in the path when the edit has a window of its own; if not, the dialog takes
  // the keys.
  platform::SetFocus(folderEdit_->GetWindow() ? folderEdit_->GetWindow() : static_cast<Window*>(this));
}

void KxOptionDlg::OnTabCommand(int event, int command) {
  if (event != kButtonClick) return;
  switch (command) {
    case kCmdDiscard:
      Discard();
      break;
    case kCmdClearIndexes:
      AskToClear(clearIndexes_, kAskIndexes, counts_.indexes);
      break;
    case kCmdClearAnnotations:
      AskToClear(clearAnnotations_, kAskAnnotations, counts_.annotations);
      break;
    case kCmdClearHighlights:
      AskToClear(clearHighlights_, kAskHighlights, counts_.highlights);
      break;
    case kCmdClearBookmarks:
      // Plain marks are known only as present or absent, so the flag is passed off as a count of 1
      // or 0 to fit AskToClear.
      AskToClear(clearPlainMarks_, kAskBookmarks, [this] { return plainMarks_ ? 1 : 0; });
      break;
    case kCmdBrowse:
      BrowseFolder();
      break;
    case kCmdReturn:
      Cancel();
      break;
    case kCmdHelp:
      outer_->BeginHelpMode();
      break;
    case kCmdOk:
      Accept();
      break;
    default:
      break;
  }
}

// Changes the program's language only if the key stands for a known language other than the
// present one, so languageChanged_ is set for a real change alone.
void KxOptionDlg::TakeLanguage() {
  const int chosen = languagePad_->GetFirstDownKey(false);
  const auto language = foundation::LanguageFromStored(chosen);
  KxTvlLang& object = KxTvlLang::Program();
  if (!language || *language == object.GetLanguage()) return;
  object.SetLanguage(*language);
  languageChanged_ = true;
}

// Takes over the choices and closes with IDOK, unless the folder needs another look; then it
// returns early, with the studies page in front and the dialog still open.
void KxOptionDlg::Accept() {
  fontChoice_ = Choice(fontPad_->GetFirstDownKey(false), fontChoice_);
  SetFontSet(fontChoice_);
  KxCurKeyboard = Choice(layoutPad_->GetFirstDownKey(false), KxCurKeyboard);
  const std::string text = folderEdit_->GetText();
  // An untouched path skips all checks of the folder, so OK works even if the folder in use could
  // not be prepared now.
  if (util_ && text != util_->GetResearchPath()) {
    const std::string current = util_->GetResearchPath();
    const std::string typed = shell::ResearchFolderPath(text);
    if (typed != current && shell::SameFolder(typed, current)) {
      // The folder in use under another name (a link to it, a trailing
      // separator): a move onto itself would move nothing and leave the
      // settings naming the folder by a path that may later lead elsewhere.
      ShowBox([&] { return util_->Message(shell::text::kSameStudyPath, KxMessageBox::kOk); });
      folderEdit_->SetText(current.c_str());
      pages_->SelectPage(kStudiesPage);
      folderEdit_->SetFocus(true);
      return;
    }
    // Three outcomes: a usable folder is noted in chosenFolder_; an unusable one with Yes returns
    // to the edit; with No the rest is accepted and chosenFolder_ stays empty.
    if (shell::PrepareResearchFolder(text)) {
      chosenFolder_ = shell::ResearchFolderPath(text);
    } else if (Ask(kFolderUnusable)) {
      // Another folder, then: the dialog stays, the folder ready to edit.
      pages_->SelectPage(kStudiesPage);
      folderEdit_->SetFocus(true);
      return;
    }
  }
  // A new folder and a new language are taken together.
  TakeLanguage();
  // Must follow TakeLanguage, since SaveChoices reads the language from the program object.
  SaveChoices();
  EndDialog(IDOK);
}

void KxOptionDlg::Cancel() {
  // The preview may have shown another font choice.
  SetFontSet(fontChoice_);
  EndDialog(IDCANCEL);
}

LRESULT KxOptionDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      // Reports the background as erased, so nothing is painted there before the controls draw the
      // window's picture.
      return 1;
    case WM_TAB_COMMAND:
      OnTabCommand(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case WM_KEYPAD_NOTIFY:
      OnKeyPad(static_cast<int>(wParam), reinterpret_cast<KxTabKeyPad*>(lParam));
      return 0;
    case WM_DESTROY: {
      // The base class handles the message first; its result is kept and returned after help mode
      // has ended and the controls' window is closed.
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      if (outer_) {
        outer_->EndHelpMode();
        outer_->DestroyWindow();
      }
      return r;
    }
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

// Sees keys before the focused control does, so the shortcuts work even while the path is being
// edited. Returning true consumes a message; everything else goes on to the base dialog.
bool KxOptionDlg::PreTranslateMessage(MSG& msg) {
  if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP || msg.message == WM_MOUSEMOVE)
    drag_->RelayEvent(msg);
  // Alt combinations arrive as WM_SYSKEYDOWN, so both messages are needed. Mouse messages shown to
  // the drag frame also continue to the base from here.
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return Dialog::PreTranslateMessage(msg);
  const bool ctrl = Down(VK_CONTROL), alt = Down(VK_MENU), shift = Down(VK_SHIFT);
  const int key = static_cast<int>(msg.wParam);
  if (alt && !ctrl && !shift) {
    // Swallowed, so that Alt+F4 does not close the dialog.
    if (key == VK_F4) return true;
    if (key >= '1' && key <= '4') {
      // Pages count from 0: Alt+1 selects page 0, the keyboard page, and Alt+4 page 3, the
      // language page.
      pages_->SelectPage(key - '1');
      return true;
    }
    // The other digits name no page.
    if (key >= '0' && key <= '9') return true;
    return Dialog::PreTranslateMessage(msg);
  }
  // Most of these act as if the matching button had been clicked, so the same questions and the
  // same guards against asking twice apply. A key not listed falls through to the tests below.
  if (ctrl && !alt && !shift) {
    switch (key) {
      case VK_DELETE:
        Discard();
        return true;
      case 'A':
        OnTabCommand(kButtonClick, kCmdClearAnnotations);
        return true;
      case 'B':
        OnTabCommand(kButtonClick, kCmdClearBookmarks);
        return true;
      case 'F':
        OnTabCommand(kButtonClick, kCmdBrowse);
        return true;
      case 'H':
        OnTabCommand(kButtonClick, kCmdClearHighlights);
        return true;
      case 'N':
        OnTabCommand(kButtonClick, kCmdClearIndexes);
        return true;
      default:
        break;
    }
  }
  // Enter and Esc with other modifiers end nothing.
  if (key == VK_RETURN || key == VK_ESCAPE) {
    // Consumed here, so Shift+Esc or Ctrl+Enter does not reach the base dialog either.
    if (ctrl || alt || shift) return true;
  } else if (ctrl || alt) {
    return Dialog::PreTranslateMessage(msg);
  }
  switch (key) {
    case VK_TAB:
      // Shift+Tab goes backwards; Ctrl+Tab never gets here because it was handed to the base
      // above.
      outer_->MoveFocus(!shift, true);
      return true;
    case VK_RETURN:
      Accept();
      return true;
    case VK_ESCAPE:
      Cancel();
      return true;
    case VK_F1:
      // Shift+F1 is left to the base dialog; plain F1 shows the help of the current item.
      if (shift) break;
      outer_->ShowItemHelp();
      return true;
    default:
      break;
  }
  return Dialog::PreTranslateMessage(msg);
}
