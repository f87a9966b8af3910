/*
 * Runs one modal text box for two subjects. The mode and the interface language, both fixed at
 * construction, pick the skin, the shown text and the printing file. The constructor builds the
 * skins, then the text source, then the controls, because the controls are given pointers to what
 * was built before them; the tab's window is made only in WM_CREATE. Button clicks and text links
 * come back as WM_TAB_COMMAND and WM_VIEW_NOTIFY, while keys pass through PreTranslateMessage
 * first. The shown text and the printed text are separate files, so a change to one does not reach
 * the other.
 */
#include "shell/kxaboutzendar.h"

#include "data/kxtavlinfo.h"
#include "foundation/kxfstream.h"
#include "foundation/kxplacement.h"
#include "foundation/kxsystem.h"
#include "foundation/kxviewparag.h"
#include "platform/cursor.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "shell/kxcursettings.h"
#include "shell/kxtavelutil.h"
#include "shell/footbuttons.h"
#include "shell/kxtvllang.h"
#include "shell/makerlinks.h"
#include "shell/program.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "toolkit/contexthelp.h"
#include "toolkit/facedbutton.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxpalette.h"
#include "view/kxtabview.h"
#include "view/kxvinfo.h"
#include "view/viewevent.h"

using namespace platform;

namespace {

// In the three tables the row is the mode and the column the language index: the program's row
// with index 2 gives skin file 181, text file 223 and printing file 227. A new language needs a
// column in each of them.
constexpr int kSkinFiles[2][3] = {{52, 205, 171}, {130, 215, 181}};
constexpr int kTextFiles[2][3] = {{53, 220, 221}, {56, 222, 223}};
constexpr int kPrintFiles[2][3] = {{132, 224, 225}, {133, 226, 227}};

// The tooltip of the link buttons about the program.
constexpr int kTipMakerOnline = 224;

// The high bit of the key state means held down and the low bit means toggled, so a state of
// 0x0001 (toggled on but released) counts as up.
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

// A mode other than kProgram counts as the maker's, so the result can index the two-row tables
// whatever the caller passed.
int ModeIndex(int mode) { return mode == KxAboutZendar::kProgram ? 1 : 0; }

// The foot buttons: their place, the first of their three shared faces,
// command, help id and tooltip.
constexpr shell::FootButton kFoot[] = {
    {"notes", 10, KxAboutZendar::kToNotes, 1052, 95},
    {"print", 7, KxAboutZendar::kPrint, -1113, 89},
    {"help", 4, KxAboutZendar::kHelp, 1028, 29},
    {"return", 1, KxAboutZendar::kReturn, 1055, 90},
};

}  // namespace

int KxAboutZendar::SkinFile(int mode, foundation::Language language) {
  return kSkinFiles[ModeIndex(mode)][foundation::LanguageIndex(language)];
}
int KxAboutZendar::TextFile(int mode, foundation::Language language) {
  return kTextFiles[ModeIndex(mode)][foundation::LanguageIndex(language)];
}
int KxAboutZendar::PrintFile(int mode, foundation::Language language) {
  return kPrintFiles[ModeIndex(mode)][foundation::LanguageIndex(language)];
}

// Asks the provider afresh at each call. Without a provider the name is empty, and the skins and
// the text source are still built with it.
std::string KxAboutZendar::DataFile(int number) const {
  KxTavlInfo* provider = shell::Program::Get().provider;
  return provider ? provider->GetDataFileName(number) : std::string();
}

KxAboutZendar::KxAboutZendar(KxItemBank* bank, Window* parent, int mode)
    : bank_(bank), parent_(parent), mode_(ModeIndex(mode)), language_(KxTvlLang::Program().GetLanguage()) {
  // The empty table stands in when a skin table is not registered, so skin_ and faces_ are not
  // null and later code uses them without a check.
  static const skins::Table kEmpty;
  const skins::Skin::DataFileName files = [this](int number) { return DataFile(number); };
  const skins::Table* table = skins::FindTable(mode_ == kMaker ? "about_maker" : "about_tavel");
  skin_ = std::make_unique<skins::Skin>(table ? *table : kEmpty, language_, files);
  const skins::Table* shared = skins::FindTable("shared_buttons");
  faces_ = std::make_unique<skins::Skin>(shared ? *shared : kEmpty, language_, files);
  // The source must exist before CreateControls, which hands its raw pointer to the view.
  source_ = std::make_unique<KxViewParag>(DataFile(TextFile(mode_, language_)));
  CreateControls();
}

// The window goes first, while tab_ is still there, because WM_DESTROY calls into it; waiting for
// the base destructor would be too late for this class's WindowProc to run. The tab then goes
// before the source and the skins whose pointers its items were given.
KxAboutZendar::~KxAboutZendar() {
  if (IsAlive()) DestroyWindow();
  tab_.reset();
}

void KxAboutZendar::CreateControls() {
  tab_ = std::make_unique<KxTab>(bank_, "TabText", 0, 0, kWidth, kHeight, 32, -1, foundation::kBlack,
                                 KxColor(128, 128, 128));
  auto* page = new KxTabPage(-200, -200, -180, -180, skin_->Piece("background"), nullptr, 0, nullptr);
  tab_->AddPage(page);
  const toolkit::PieceLookup piece = [this](const std::string& name) { return skin_->Piece(name); };
  // Left: the web site (command 3); right: a letter, or the site again.
  const char* names[2] = {mode_ == kMaker ? "home" : "left", mode_ == kMaker ? "mail" : "right"};
  // The maker's buttons get no tooltip, since this one text speaks of the program's links.
  const char* tip = mode_ == kProgram ? KxTvlLang::Program().Text(kTipMakerOnline) : nullptr;
  for (int i = 0; i < 2; ++i)
    links_[i] = toolkit::AddFacedButton(
        page, bank_, piece,
        {skin_->Place(names[i]), names[i], i == 0 ? kLeftLink : kRightLink, 0, tip, language_, true}, this);
  // The scroll bar is made before the view because the view's constructor takes it.
  const RECT br = skin_->Place("bar");
  auto* bar =
      new KxTabScrollBar(bank_, "ScrollTxtMain", br.left, br.top, br.right, br.bottom, 13, skin_->Piece("bar.track"),
                         skin_->Piece("bar.thumb"), false, 0, 100, 10, -1063, nullptr);
  page->AddItem(bar);
  const RECT vr = skin_->Place("view");
  view_ = new KxTabView(bank_, vr.left, vr.top, vr.right, vr.bottom, "ViewTxtMain", source_.get(), bar, 0, 0, 0);
  page->AddItem(view_);
  // It opens at the text's start every time.
  view_->SetRestoreState(false);
  view_->AddListener(this);
  view_->SetDynamicLineSpace(4);
  SetupView();
  shell::AddFootButtons(bank_, page, skin_.get(), faces_.get(), kFoot, language_, this);
}

void KxAboutZendar::SetupView() {
  const KxColor a(148, 148, 148), light(255, 252, 226), c = foundation::kWhite, brown(161, 125, 85), rose(204, 35, 107);
  const struct {
    KxColor b, e, d;
  } colours[4] = {{foundation::kBlack, {159, 18, 0}, {159, 18, 0}},
                  {{0, 20, 183}, {0, 50, 220}, {100, 150, 220}},
                  {{175, 66, 175}, {0, 50, 220}, {0, 50, 220}},
                  {{3, 122, 74}, {0, 50, 220}, {0, 50, 220}}};
  int p[4];
  // The four palettes differ only in the colours b, e and d; the other entries are shared. b fills
  // two places in the list, so a change to it shows in both.
  for (int i = 0; i < 4; ++i)
    p[i] = view_->AddPalette(KxVInfo::PaletteFromArgs(
        {a, light, a, colours[i].b, light, colours[i].b, c, brown, c, colours[i].e, colours[i].d, rose}));
  // Persian and Arabic text: the font choice's fonts.
  const auto font = [](int entry) { return static_cast<int>(KxCurFonts[static_cast<std::size_t>(entry)]); };
  constexpr auto kScript = foundation::Language::Persian;
  // The groups take entries of the current font choice, not fixed fonts: the third group combines
  // entries 2 and 0, the fourth entries 6 and 4.
  const int g[4] = {view_->AddFontGroup(font(0), font(0), kScript), view_->AddFontGroup(font(1), font(1), kScript),
                    view_->AddFontGroup(font(2), font(0), kScript), view_->AddFontGroup(font(6), font(4), kScript)};
  // Each pair is an index into g, then one into p: {0, 1} joins the first font group with the
  // second palette. Some pairs are repeated, so the list adds six font colours from four different
  // pairs.
  const int persianColours[6][2] = {{0, 1}, {1, 1}, {2, 2}, {2, 2}, {3, 3}, {3, 3}};
  for (const auto& fc : persianColours) view_->AddFontColor(g[fc[0]], p[fc[1]], kScript);
  view_->SelectPalette(p[0]);
  view_->SelectFontGroup(g[0], kScript);
  // English text: fonts of the English table.
  constexpr auto kLatin = foundation::Language::English;
  // These are fixed font numbers, so the font choice that drives the Persian groups does not
  // change the English text.
  const int e[3] = {view_->AddFontGroup(1, 1, kLatin), view_->AddFontGroup(2, 2, kLatin),
                    view_->AddFontGroup(8, 8, kLatin)};
  const int englishColours[4][2] = {{0, 1}, {1, 1}, {2, 2}, {2, 2}};
  for (const auto& fc : englishColours) view_->AddFontColor(e[fc[0]], p[fc[1]], kLatin);
  view_->SelectFontGroup(e[0], kLatin);
  view_->SetLanguage(language_);
  view_->SetCurParagMode(false);
  view_->SetSenseCursor(IDC_HAND);
  view_->SetIndent(0);
  view_->SetAlignment(3);
  view_->SetHorzMargins(5, 5);
  view_->SetVertMargins(5, 5);
  view_->SetFlag1(true);
}

int KxAboutZendar::Run() { return DoModal(parent_, KxCenterRect(kWidth, kHeight), WS_POPUP); }

// About the program the command is ignored and both buttons open the same page. About the maker
// only kRightLink starts a letter; another command opens the home page.
void KxAboutZendar::OpenLink(int command) {
  if (mode_ == kProgram) {
    KxOpenUrl(shell::ProductPage(language_).c_str());
  } else if (command == kRightLink) {
    KxSendMail(shell::MakerMail().c_str());
  } else {
    KxOpenUrl(shell::MakerHomePage().c_str());
  }
}

// The home id is tested before the range, so it is never taken for a paragraph number. Ids come
// from the text and are checked: with 40 paragraphs, 0 to 39 jump, while -1 and 40 do nothing.
void KxAboutZendar::FollowLink(int id) {
  if (id == kHomeLink) {
    KxOpenUrl(shell::MakerHomePage().c_str());
    return;
  }
  if (id >= 0 && id < source_->GetParagCount()) view_->GoTo(id, 0, false);
}

void KxAboutZendar::CopyToNotes() {
  if (KxTavelUtil* util = shell::Program::Get().util) util->CopyToNotes(view_);
}

int KxAboutZendar::GetExportKind(int& hasSelection) {
  hasSelection = view_ && view_->HasSelection() ? 1 : 0;
  return mode_ == kMaker ? kExportAboutMaker : kExportAboutMakerOther;
}

// Tells two cases apart: a file that cannot be opened gives no value, while one of length zero
// gives an empty string.
std::optional<std::string> KxAboutZendar::ReadPrintFile(const std::string& path) {
  KxFStream file(path, foundation::kOpenRead | foundation::kOpenAbsolute);
  if (file.Failed()) return std::nullopt;
  const std::int64_t length = file.GetLength();
  if (length <= 0) return std::string();
  std::string text(static_cast<std::size_t>(length), '\0');
  file.Seek(0, 0);
  // The buffer has the reported length and is cut to the bytes really read, so a short read leaves
  // no padding at the end.
  text.resize(file.Read(text.data(), text.size()));
  // The text ends at its first zero byte, as the print dispatch reads it.
  text.resize(std::string_view(text.c_str()).size());
  return text;
}

std::optional<std::string> KxAboutZendar::GetAllText(int /*footnotes*/) {
  return ReadPrintFile(DataFile(PrintFile(mode_, language_)));
}

// The flag is set before the first try at the focus, so that WM_ACTIVATE can try again once the
// window is visible.
bool KxAboutZendar::OnInitDialog() {
  focusOnShow_ = true;
  if (view_) view_->SetFocus(true);
  return false;
}

// Events other than a click are dropped here, so a command runs once for each click.
void KxAboutZendar::OnTabCommand(int event, int command) {
  if (event != kButtonClick) return;
  switch (command) {
    case kLeftLink:
    case kRightLink:
      OpenLink(command);
      break;
    case kReturn:
      EndDialog(0);
      break;
    case kPrint:
      if (KxTavelUtil* util = shell::Program::Get().util) util->Print(*this, this);
      break;
    case kHelp:
      tab_->BeginHelpMode();
      break;
    case kToNotes:
      CopyToNotes();
      break;
    default:
      break;
  }
}

LRESULT KxAboutZendar::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      // The base creates first, and its failure (-1) is passed on before the tab is touched. The
      // rectangle is then noted for WM_MOVE to hold the box to.
      if (Dialog::WindowProc(msg, wParam, lParam) == -1) return -1;
      placed_ = GetWindowRect();
      tab_->SetHelpTopic(toolkit::kAboutTopic);
      tab_->CreateWindow(this);
      return 0;
    case WM_MOVE: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      KxHoldTopEdge(*this, placed_);
      return r;
    }
    case WM_DESTROY: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      // Help mode, which the help button may have left on, ends before the tab's windows go.
      tab_->EndHelpMode();
      tab_->DestroyWindow();
      return r;
    }
    case WM_ACTIVATE: {
      // The window is still hidden when it is initialised, and a hidden
      // view takes no focus: the view takes it when the window shows.
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      // Clearing the flag makes this happen once: when the user comes back to the box later, the
      // focus is not pulled to the view again.
      if (LOWORD(wParam) != WA_INACTIVE && focusOnShow_ && IsWindowVisible()) {
        focusOnShow_ = false;
        if (view_) view_->SetFocus(true);
      }
      return r;
    }
    case WM_TAB_COMMAND:
      OnTabCommand(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case WM_VIEW_NOTIFY:
      // The sender is compared with view_, so a link notice from another view is not followed.
      if (wParam == view::kViewLinkDown && reinterpret_cast<KxTabView*>(lParam) == view_)
        FollowLink(view_->GetSenseId());
      return 0;
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

// True means the key is used up here. Alt+F4 and plain Enter are swallowed without any action, so
// neither closes the box; Escape does. The modifier tests are exact: Ctrl+Shift+N, for one, goes
// on to the base dialog.
bool KxAboutZendar::PreTranslateMessage(MSG& msg) {
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return Dialog::PreTranslateMessage(msg);
  const auto key = static_cast<unsigned>(msg.wParam);
  const bool alt = Down(VK_MENU), ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
  if (alt && key == VK_F4) return true;
  if (shift && !alt && !ctrl && key == VK_TAB) return tab_->MoveFocus(false, true), true;
  if (ctrl && !alt && !shift && (key == 'N' || key == 'P')) {
    if (key == 'N')
      CopyToNotes();
    else if (KxTavelUtil* util = shell::Program::Get().util)
      util->Print(*this, this);
    // Ctrl+P is used up even when there is no utility object to print with.
    return true;
  }
  if (!alt && !ctrl && !shift) {
    if (key == VK_TAB) return tab_->MoveFocus(true, true), true;
    if (key == VK_RETURN) return true;
    if (key == VK_F1) return tab_->ShowItemHelp(), true;
    if (key == VK_ESCAPE) return EndDialog(0), true;
  }
  return Dialog::PreTranslateMessage(msg);
}
