/*
 * Shows one footnote group in a modal popup and turns its buttons and keys into scrolling, mark
 * moves or closing. The group is selected in a source object shared with other views, and the view
 * is bound to it while the window is being created. Button events arrive as WM_TAB_COMMAND: a
 * press on a line button starts a repeating timer, and a completed click goes to Command. Keys are
 * caught earlier, in PreTranslateMessage, and the F2 shortcuts end in the same Command.
 */
#include "pages/reading/kxpavdlg.h"

#include "foundation/kxplacement.h"
#include "pages/reading/booktexts.h"
#include "pages/reading/kxpavparag.h"
#include "pages/reading/readingskin.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "shell/kxdragframe.h"
#include "shell/kxtavelutil.h"
#include "shell/program.h"
#include "skins/skin.h"
#include "toolkit/contexthelp.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"
#include "view/kxtabview.h"

using namespace platform;

namespace {

// The high bit of GetKeyState means the key is held; the low bit is only its toggle state, so it
// is masked out.
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

}  // namespace

KxPavDlg::KxPavDlg(KxItemBank* bank, KxPavParag* footnotes, Window* parent)
    : bank_(bank), footnotes_(footnotes), parent_(parent), skin_(pages::MakeSkin("footnote_window")) {
  const RECT handle = skin_->Place("handle");
  drag_ = std::make_unique<KxDragFrame>(this, handle.left, handle.top, handle.right, handle.bottom);
  tab_ = std::make_unique<KxTab>(bank_, "PavDlgTab", 0, 0, kWidth, kHeight, 32, 32, foundation::kBlack,
                                 KxColor(128, 128, 128));
  tab_->AddListener(this);
  auto* page = new KxTabPage(-100, -100, -50, -50, skin_->Piece("background"), nullptr, 0, nullptr);
  tab_->AddPage(page);
  const RECT br = skin_->Place("bar");
  // Made before the view, whose constructor takes the bar it works with.
  auto* bar = new KxTabScrollBar(bank_, "PDScroll", br.left, br.top, br.right, br.bottom, 13, skin_->Piece("track"),
                                 skin_->Piece("thumb"), false, 0, 100, 10, -1063, nullptr);
  page->AddItem(bar);
  const RECT vr = skin_->Place("view");
  view_ = new KxTabView(bank_, vr.left, vr.top, vr.right, vr.bottom, "PDView", footnotes_, bar, 0, 1176, 0);
  view_->AddListener(this);
  view_->SetMarkImage(skin_->Piece("mark"));
  if (KxTavelUtil* util = shell::Program::Get().util) util->SetScrollColors(view_, false, true);
  page->AddItem(view_);
  const pages::SkinButton buttons[] = {{"return", kReturn, 1055, 90},     {"next", kNextLine, 1050, 78},
                                       {"last", kLastLine, 1048, 96},     {"mark", kToggleMark, 1022, 74},
                                       {"nextmark", kNextMark, 1051, 75}, {"prevmark", kPrevMark, 1049, 76}};
  pages::AddSkinButtons(bank_, page, *skin_, buttons, this);
}

KxPavDlg::~KxPavDlg() {
  // The window goes first, while this class's WM_DESTROY handling can still run and tab_ still
  // exists; the tab then goes before skin_, whose bitmaps its items were given.
  if (IsAlive()) DestroyWindow();
  tab_.reset();
}

int KxPavDlg::ShowGroup(std::int32_t group) {
  // Tested before SetGroup, so a refused number leaves the shared source on the group it had.
  if (!pages::IsFootnoteGroup(group) || !footnotes_) return 2;
  footnotes_->SetGroup(group);
  return DoModal(parent_, KxCenterRect(kWidth, kHeight), WS_POPUP);
}

void KxPavDlg::Command(int command) {
  switch (command) {
    case kLastLine:
      // The click ends the repeat its press began: 102 scrolls up for kLastLine, 101 down for
      // kNextLine.
      KillTimer(102);
      break;
    case kNextLine:
      KillTimer(101);
      break;
    case kToggleMark:
      // Adding is tried first; when it reports false, the mark at the caret is removed instead.
      if (!view_->AddMarkAtCaret()) view_->RemoveMarkAtCaret();
      break;
    case kNextMark:
      view_->GoToNextMark();
      break;
    case kPrevMark:
      view_->GoToPrevMark();
      break;
    case kReturn:
      EndDialog(0);
      // Skips the focus change below, since the dialog is ending.
      return;
    default:
      return;
  }
  view_->SetFocus(true);
}

LRESULT KxPavDlg::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      if (Dialog::WindowProc(msg, wParam, lParam) == -1) return -1;
      // Every opening starts at the group's first line.
      view_->SetSource(footnotes_, true, true);
      tab_->SetHelpTopic(toolkit::kFootnotesTopic);
      tab_->CreateWindow(this);
      return 0;
    case WM_DESTROY: {
      // The result is kept so that the timers and the tab can be cleaned up before it is returned.
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      KillTimer(101);
      KillTimer(102);
      tab_->EndHelpMode();
      tab_->DestroyWindow();
      return r;
    }
    case WM_TAB_COMMAND:
      // Scrolling happens only in WM_TIMER, so a held button repeats every 20 ms until a release
      // stops it.
      if (wParam == kButtonPress && lParam == kLastLine) SetTimer(102, 20);
      if (wParam == kButtonPress && lParam == kNextLine) SetTimer(101, 20);
      if (wParam == kButtonClick) Command(static_cast<int>(lParam));
      return 0;
    case WM_TIMER:
      if (wParam == 101) view_->ScrollLineDown();
      if (wParam == 102) view_->ScrollLineUp();
      return 0;
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

bool KxPavDlg::PreTranslateMessage(MSG& msg) {
  drag_->RelayEvent(msg);  // it takes only the mouse messages it needs
  // Any release stops the line timers, also one away from its button.
  if (msg.message == WM_LBUTTONUP) {
    KillTimer(101);
    KillTimer(102);
  }
  if (msg.message != WM_KEYDOWN && msg.message != WM_SYSKEYDOWN) return Dialog::PreTranslateMessage(msg);
  const auto key = static_cast<unsigned>(msg.wParam);
  const bool alt = Down(VK_MENU), ctrl = Down(VK_CONTROL), shift = Down(VK_SHIFT);
  // Reported as handled, so Alt+F4 goes no further and does not close the window.
  if (alt && key == VK_F4) return true;
  // Modifiers must match exactly: F2 goes to the next mark, Shift+F2 to the previous, Ctrl+F2
  // toggles one, while Ctrl+Shift+F2 falls through to the base class.
  if (!alt && !ctrl && !shift) {
    if (key == VK_TAB) return tab_->MoveFocus(true, true), true;
    if (key == VK_ESCAPE) return EndDialog(0), true;
    if (key == VK_F2) return Command(kNextMark), true;
  }
  if (shift && !alt && !ctrl) {
    if (key == VK_TAB) return tab_->MoveFocus(false, true), true;
    if (key == VK_F2) return Command(kPrevMark), true;
  }
  if (ctrl && !alt && !shift && key == VK_F2) return Command(kToggleMark), true;
  return Dialog::PreTranslateMessage(msg);
}
