/*
 * Dresses the KxHelp window in a skin: it supplies the help file for the language, a tab strip
 * with one page of tool buttons, a scroll bar, the pictures and the text styles. A click on a tool
 * arrives as WM_TAB_COMMAND, OnTabCommand turns it into a KxHelp move, and UpdateButtons then
 * shows which moves remain possible. The images come from skin_ and pictures_, which the
 * constructor fills before any control is made. Controls are taken down on WM_DESTROY and once
 * more in the destructor, so DestroyControls has to bear being repeated.
 */
#include "shell/kxhelpdlg.h"

#include <filesystem>

#include "foundation/kxplacement.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "shell/kxdragframe.h"
#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "skins/skinregistry.h"
#include "toolkit/facedbutton.h"
#include "toolkit/kximgscrollbar.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxmessagebox.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxpalette.h"
#include "view/kxvinfo.h"

using namespace platform;

namespace {

// Data file numbers, one per language, in the order LanguageIndex counts.
constexpr int kHelpFiles[3] = {99, 234, 235};

// One tool button. Its index in kToolSpecs is also its index in tools_, and kHome, kNext and the
// others are used as indices into both, so the table and those constants must keep the same order.
struct ToolSpec {
  // Names the button's place in the skin and is the stem of its pieces: "home" gives
  // "home.normal", "home.hover" and so on.
  const char* faces;
  // Comes back as the lParam of WM_TAB_COMMAND when the button is clicked.
  int command;
  int itemId;
  // Number of the tip's text in KxTvlLang.
  int tip;
};
// In the order they are added, which is the keyboard order.
constexpr ToolSpec kToolSpecs[KxHelpDlg::kTools] = {
    {"home", KxHelpDlg::kCmdHome, 1070, 198},         {"forward", KxHelpDlg::kCmdForward, 1069, 199},
    {"back", KxHelpDlg::kCmdBack, 1068, 200},         {"next", KxHelpDlg::kCmdNext, 1071, 201},
    {"previous", KxHelpDlg::kCmdPrevious, 1072, 202}, {"context", KxHelpDlg::kCmdContext, 1028, shell::text::kTipHelp},
    {"exit", KxHelpDlg::kCmdExit, 1055, 203},
};

const KxColor kCream(255, 252, 226);
const KxColor kLink(0, 50, 220);

// Colours 1 to 6 of a palette of the help text; 7 to 12 are the same in
// every one of them.
KxPalette TextPalette(KxColor c1, KxColor c2, KxColor c3, KxColor c4, KxColor c5, KxColor c6) {
  return KxVInfo::PaletteFromArgs(
      {c1, c2, c3, c4, c5, c6, foundation::kWhite, KxColor(10, 90, 10), KxColor(255, 255, 0), kLink, kLink, kLink});
}

// The two font numbers that make one font group.
struct Group {
  int first, second;
};

// Palettes, then font groups per language group with their colours: group
// n takes palette n from `firstColoured` on.
void Style(KxView& view, const std::vector<KxPalette>& palettes, const std::vector<Group>& english,
           const std::vector<std::pair<int, int>>& englishColours, const std::vector<Group>& arabic,
           const std::vector<std::pair<int, int>>& arabicColours, foundation::Language language) {
  view.SetAlignment(3);
  view.ResetPalettes();
  // Keeps the view's number for each palette at the palette's own position, a negative one
  // included, so that the colour pairs can go on naming palettes by position.
  std::vector<int> p;
  for (const KxPalette& palette : palettes) p.push_back(view.AddPalette(palette));
  if (!p.empty() && p[0] >= 0) view.SelectPalette(p[0]);
  const auto groups = [&view](const std::vector<Group>& list, const std::vector<std::pair<int, int>>& colours,
                              const std::vector<int>& pals, foundation::Language set) {
    view.ResetFontGroups(set);
    std::vector<int> g;
    for (const Group& group : list) g.push_back(view.AddFontGroup(group.first, group.second, set));
    if (!g.empty() && g[0] >= 0) view.SelectFontGroup(g[0], set);
    // Each pair is a position in the group list, then a position in the palette list; {2, 1} gives
    // the third group the second palette. The positions are not range-checked, so a pair must stay
    // inside both lists. A group or palette the view refused, marked by a negative number, is
    // passed over.
    for (const auto& [group, palette] : colours)
      if (g[static_cast<std::size_t>(group)] >= 0 && pals[static_cast<std::size_t>(palette)] >= 0)
        view.AddFontColor(g[static_cast<std::size_t>(group)], pals[static_cast<std::size_t>(palette)], set);
  };
  groups(english, englishColours, p, foundation::Language::English);
  // Only two font sets are filled. The second list is registered under Persian whatever the
  // interface language is, while SetLanguage below receives the real one.
  groups(arabic, arabicColours, p, foundation::Language::Persian);
  view.SetLanguage(language);
  view.SetSenseCursor(IDC_HAND);
  view.SetFlag1(false);
  view.SetCurParagMode(false);
}

}  // namespace

// Takes everything as parameters because the constructor calls it for the base class, before this
// class's own members exist. Without a name function the path is empty.
std::string KxHelpDlg::HelpFile(const skins::Skin::DataFileName& dataFiles, foundation::Language language) {
  return dataFiles ? dataFiles(kHelpFiles[foundation::LanguageIndex(language)]) : std::string();
}

KxHelpDlg::KxHelpDlg(const skins::Skin::DataFileName& dataFiles, KxItemBank& bank, foundation::Language language)
    : KxHelp(HelpFile(dataFiles, language), RECT{0, 0, kWidth, kHeight}, nullptr, kNoToolbar, language, "Help",
             WS_POPUP | WS_VISIBLE),
      dataFiles_(dataFiles),
      bank_(bank),
      language_(language) {
  // One skin per sheet of the table, added in sheet order, so that an index into pictures_ is a
  // sheet number. Without the table there are no pictures and Picture answers null.
  if (const skins::Table* table = skins::FindTable("help_pictures"))
    for (int sheet = 0; sheet < static_cast<int>(table->sheets.size()); ++sheet)
      pictures_.push_back(std::make_unique<skins::Skin>(*table, language, dataFiles_, sheet));
  CreateSkin();
}

// Picture n is piece n of the table, taken from the skin of sheet n: picture 2 is the third piece,
// on the third sheet. The table must therefore list pieces and sheets in the same order. A number
// beyond either list gives null.
KxImage* KxHelpDlg::Picture(int n) const {
  if (n < 0 || n >= static_cast<int>(pictures_.size())) return nullptr;
  const skins::Skin& skin = *pictures_[static_cast<std::size_t>(n)];
  const skins::Table& table = skin.Table();
  return table.pieces.size() > static_cast<std::size_t>(n) ? skin.Piece(table.pieces[static_cast<std::size_t>(n)].name)
                                                           : nullptr;
}

KxHelpDlg::~KxHelpDlg() {
  // Destroyed here rather than left to the base class: while this destructor runs, virtual calls
  // still reach this class's WindowProc, and the members it uses are alive.
  if (IsAlive()) DestroyWindow();
  DestroyControls();
}

// Also remakes the drag frame, since the handle's place belongs to the skin. Without a skin table
// skin_ stays null, Piece answers null and the handle takes the fixed rectangle below.
void KxHelpDlg::CreateSkin() {
  skin_.reset();
  if (const skins::Table* table = skins::FindTable("help_window"))
    skin_ = std::make_unique<skins::Skin>(*table, language_, dataFiles_);
  const RECT drag = skin_ ? skin_->Place("drag") : RECT{183, 6, 246, 17};
  drag_ = std::make_unique<KxDragFrame>(this, drag.left, drag.top, drag.right, drag.bottom);
}

void KxHelpDlg::SetLanguage(foundation::Language language) {
  // Set first, because CreateSkin reads language_ to choose the pieces.
  language_ = language;
  SetHelpFile(HelpFile(dataFiles_, language));
  CreateSkin();
}

KxImage* KxHelpDlg::Piece(const std::string& name) const { return skin_ ? skin_->Piece(name) : nullptr; }

void KxHelpDlg::CreateControls() {
  // The base class's controls come first; the strip and the scroll bar are added to them.
  KxHelp::CreateControls();
  const auto place = [this](const char* name) { return skin_ ? skin_->Place(name) : RECT{}; };
  const RECT bar = place("toolbar");
  tab_ = std::make_unique<KxTab>(&bank_, "HelpTab", bar.left, bar.top, bar.right, bar.bottom, 32, 32,
                                 foundation::kBlack, KxColor(128, 128, 128));
  tab_->AddListener(this);
  auto* page = new KxTabPage(-100, -100, -200, -200, Piece("toolbar"), nullptr, 0, nullptr);
  tab_->AddPage(page);
  viewRect_ = place("view");
  scrollBar_ = std::make_unique<KxImgScrollBar>(7, Piece("bar.track"), Piece("bar.thumb"), false, 0, 100, 10);
  // A plain second pointer to the bar that scrollBar_ owns; DestroyControls clears it before the
  // bar is deleted.
  viewScrollBar_ = scrollBar_.get();
  const toolkit::PieceLookup piece = [this](const std::string& name) { return Piece(name); };
  // Buttons stand on the page relative to the tab's corner.
  for (int i = 0; i < kTools; ++i) {
    const ToolSpec& spec = kToolSpecs[i];
    RECT r = place(spec.faces);
    // With the toolbar's corner at (10, 20), a button placed at (50, 30) in the window lands at
    // (40, 10) on the page.
    r = {r.left - bar.left, r.top - bar.top, r.right - bar.left, r.bottom - bar.top};
    tools_[static_cast<std::size_t>(i)] = toolkit::AddFacedButton(
        page, &bank_, piece, {r, spec.faces, spec.command, spec.itemId, KxTvlLang::Program().Text(spec.tip), language_},
        this);
  }
  // The strip's window is made once its page and all the buttons are in place.
  tab_->CreateWindow(this);
  scrollBar_->Create(WS_VISIBLE, place("bar"), this, kScrollBarId);
}

// Can run twice, on WM_DESTROY and again from the destructor: each step tests its pointer or sets
// it to empty. The entries of tools_ are plain pointers to buttons on the strip, so they are
// cleared along with it.
void KxHelpDlg::DestroyControls() {
  if (tab_) tab_->DestroyWindow();
  tab_.reset();
  tools_ = {};
  if (scrollBar_ && scrollBar_->IsAlive()) scrollBar_->DestroyWindow();
  viewScrollBar_ = nullptr;
  scrollBar_.reset();
}

// The four moves show their disabled face while they are not available.
void KxHelpDlg::UpdateButtons() {
  // Next goes with HasPrevTopic and Previous with HasNextTopic, matching OnTabCommand, where
  // kCmdNext calls GoPrevTopic. Change both places together, or a button will be enabled for the
  // wrong direction.
  const std::pair<int, bool> states[] = {
      {kNext, HasPrevTopic()}, {kPrevious, HasNextTopic()}, {kBack, CanGoBack()}, {kForward, CanGoForward()}};
  for (const auto& [tool, on] : states) {
    KxTabButton* button = tools_[static_cast<std::size_t>(tool)];
    if (!button) continue;
    const std::string faces = kToolSpecs[tool].faces;
    if (on) {
      button->SetImages(Piece(faces + ".normal"), Piece(faces + ".hover"), Piece(faces + ".pressed"));
    } else {
      KxImage* off = Piece(faces + ".disabled");
      // One face for all three states, so a disabled button does not change under the mouse.
      button->SetImages(off, off, off);
    }
    button->Enable(on);
  }
}

void KxHelpDlg::SetViewStyle(KxView& view) {
  const KxColor black = foundation::kBlack;
  // Used at positions 3 and 4 of the list below. Both entries are needed, as the colour pairs
  // count positions.
  const KxPalette p3 = TextPalette(KxColor(0, 128, 192), kCream, KxColor(0, 128, 192), KxColor(18, 116, 248), kCream,
                                   KxColor(0, 128, 192));
  const std::vector<KxPalette> palettes = {
      TextPalette(black, kCream, black, black, kCream, black),
      TextPalette(KxColor(110, 0, 110), kCream, KxColor(83, 68, 171), KxColor(83, 68, 171), kCream, KxColor(110, 0, 0)),
      TextPalette(KxColor(0, 128, 192), kCream, KxColor(0, 128, 192), KxColor(0, 99, 198), kCream,
                  KxColor(0, 128, 192)),
      p3,
      p3,
      TextPalette(KxColor(110, 0, 110), KxColor(110, 0, 110), KxColor(15, 176, 84), KxColor(187, 0, 187),
                  KxColor(110, 0, 110), KxColor(15, 176, 84)),
      TextPalette(KxColor(0, 220, 125), kCream, KxColor(0, 220, 125), KxColor(0, 86, 0), KxColor(0, 220, 125),
                  KxColor(128, 128, 192)),
      TextPalette(KxColor(0, 20, 125), KxColor(233, 244, 245), KxColor(50, 200, 175), KxColor(0, 0, 128),
                  KxColor(50, 200, 175), KxColor(128, 128, 192)),
      TextPalette(KxColor(0, 128, 0), kCream, KxColor(128, 128, 192), KxColor(0, 128, 0), kCream,
                  KxColor(128, 128, 192)),
  };
  // The pictures in their order, a missing one too: a help line names its
  // picture by its place.
  for (int n = 0; n < kPictures; ++n) view.AddBitmap(Picture(n));
  // The lists are read by position. Group 0, which Style selects, has no colour pair here; each
  // later group takes the palette of its own number, so in the second set group 5, {26, 9}, takes
  // palette 5. Inserting a palette or a group shifts all that follow, and the pairs must be
  // renumbered.
  Style(view, palettes, {{1, 1}, {8, 8}, {8, 8}, {8, 8}}, {{1, 1}, {2, 2}, {3, 3}},
        {{90, 90}, {27, 9}, {27, 9}, {24, 27}, {28, 9}, {26, 9}, {27, 9}, {27, 9}, {49, 9}},
        {{1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}, {6, 6}, {7, 7}, {8, 8}}, language_);
  view.SetBorderStyle(0);
}

void KxHelpDlg::SetPopupStyle(KxView& view) {
  const KxColor black = foundation::kBlack, white = foundation::kWhite;
  const KxColor red(255, 16, 72);
  // Built directly and not by TextPalette, because the last colour is red here and the first
  // palette has white in places 8 and 9. Groups 1 and 2 share the second palette.
  const std::vector<KxPalette> palettes = {
      KxVInfo::PaletteFromArgs({black, kCream, black, black, kCream, black, white, white, white, kLink, kLink, red}),
      KxVInfo::PaletteFromArgs({KxColor(110, 0, 110), kCream, KxColor(83, 68, 171), KxColor(83, 68, 171), kCream,
                                KxColor(110, 0, 0), white, KxColor(10, 90, 10), KxColor(255, 255, 0), kLink, kLink,
                                red}),
  };
  Style(view, palettes, {{1, 1}, {8, 8}}, {{0, 0}, {1, 1}, {1, 1}}, {{90, 90}, {27, 9}, {27, 9}},
        {{0, 0}, {1, 1}, {2, 1}}, language_);
}

// The message box of the program says it in the interface language; the
// window then opens empty.
void KxHelpDlg::ReportFileError(const std::string& message) {
  ++fileErrors_;
  KxTavelUtil* util = shell::Program::Get().util;
  const std::string path = HelpFile(dataFiles_, language_);
  std::error_code ec;
  // Entry 183 is for a file that is there but failed to open, 182 for one that is missing. The
  // error_code form of exists does not throw; a failed check returns false and so gives 182.
  const int entry = std::filesystem::exists(path, ec) ? 183 : 182;
  // With no program utility, or when its message box answers below zero, the base class reports
  // the error instead.
  if (!util || util->Message(entry, KxMessageBox::kOk) < 0) KxHelp::ReportFileError(message);
}

void KxHelpDlg::OnTabCommand(WPARAM event, LPARAM command) {
  if (event != kButtonClick) return;
  switch (command) {
    case kCmdNext:
      GoPrevTopic();
      break;
    case kCmdPrevious:
      GoNextTopic();
      break;
    case kCmdBack:
      GoBack();
      break;
    case kCmdForward:
      GoForward();
      break;
    case kCmdHome:
      GoHome();
      break;
    case kCmdContext:
      // Help mode and exit return at once: neither changes the topic, so the buttons need no
      // update.
      if (tab_) tab_->BeginHelpMode();
      return;
    case kCmdExit:
      EndDialog(0);
      return;
    default:
      return;
  }
  // After a move the topic and the history may have changed, and with them which of the four moves
  // are possible.
  UpdateButtons();
}

LRESULT KxHelpDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_TAB_COMMAND:
      OnTabCommand(wParam, lParam);
      return 0;
    case WM_NEXTDLGCTL:
      // The text view asks for the next control on Tab; the window keeps
      // its own order (PreTranslateMessage) and has moved the focus.
      if (!LOWORD(static_cast<std::uintptr_t>(lParam))) return 0;
      return KxHelp::WindowProc(msg, wParam, lParam);
    case WM_ERASEBKGND:
      // For this message wParam carries the device context to draw on. The answer is 1 even when
      // there is no background piece.
      if (auto* dc = reinterpret_cast<DC*>(wParam))
        if (KxImage* background = Piece("background")) background->Draw(dc, 0, 0);
      return 1;
    case WM_DESTROY: {
      // The base class handles the destruction first, while the strip and the scroll bar still
      // exist; its result is kept and returned after they are gone.
      const LRESULT r = KxHelp::WindowProc(msg, wParam, lParam);
      DestroyControls();
      return r;
    }
    default:
      return KxHelp::WindowProc(msg, wParam, lParam);
  }
}

// Makes Tab go in a ring: text view, Home, the tools between, Exit, and back to the view;
// backwards it runs the other way. If none of the tools asked has the focus, it counts as being in
// the view, so forward enters at Home and backward at Exit. Steps between the two ends are left to
// the strip.
void KxHelpDlg::MoveFocus(bool forward) {
  const auto has = [this](int tool) {
    KxTabButton* b = tools_[static_cast<std::size_t>(tool)];
    return b && b->HasFocus();
  };
  bool anyFocused = false;
  for (int tool : {kHome, kForward, kBack, kNext, kPrevious, kExit}) anyFocused = anyFocused || has(tool);
  KxHyperText* view = View();
  if (!anyFocused) {
    if (KxTabButton* b = tools_[forward ? kHome : kExit]) b->SetFocus(true);
  } else if ((forward && has(kExit)) || (!forward && has(kHome))) {
    if (view && view->IsAlive()) view->SetFocus();
  } else if (tab_) {
    tab_->MoveFocus(forward, true);
  }
}

bool KxHelpDlg::PreTranslateMessage(MSG& msg) {
  if (msg.message == WM_MOUSEMOVE || msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP)
    if (drag_) drag_->RelayEvent(msg);
  // Everything but key presses goes to the base class, mouse messages too, since the drag frame
  // consumes nothing.
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return KxHelp::PreTranslateMessage(msg);
  // The high bit of GetKeyState tells that the key is down.
  const bool alt = GetKeyState(VK_MENU) & 0x8000;
  const bool ctrl = GetKeyState(VK_CONTROL) & 0x8000;
  const bool shift = GetKeyState(VK_SHIFT) & 0x8000;
  switch (msg.wParam) {
    case VK_F4:
      // Alt+F4 is swallowed; F4 without Alt goes on to the base class.
      if (alt) return true;
      break;
    case VK_TAB:
      // Tab is consumed even with Ctrl or Alt held, when the focus stays where it is; Shift turns
      // the direction round.
      if (!ctrl && !alt) MoveFocus(!shift);
      return true;
    case VK_ESCAPE:
      EndDialog(IDCANCEL);
      return true;
    case VK_F1:
      if (tab_) tab_->ShowItemHelp();
      return true;
    default:
      break;
  }
  return KxHelp::PreTranslateMessage(msg);
}
