/*
 * Runs a small modal dialog whose look and control places come from a skin table. The constructor
 * builds skin, drag handle, tab and page in that order; the windows follow only when Run opens the
 * dialog and OnInitDialog creates the tab's. Input passes PreTranslateMessage first, for dragging
 * and keys, then WindowProc, which hands button commands to OnButton and what it does not handle
 * itself to OnMessage.
 */
#include "pages/notepad/notedialog.h"

#include "data/kxtavlinfo.h"
#include "foundation/kxplacement.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "shell/kxdragframe.h"
#include "shell/kxtvllang.h"
#include "shell/program.h"
#include "skins/skinregistry.h"
#include "toolkit/facedbutton.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabbutton.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtoolkitmessages.h"

using namespace platform;

namespace pages {

namespace {

// The high bit tells that the key is held; the low bit, a toggle state, is masked out.
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

}  // namespace

bool CtrlOnly() { return Down(VK_CONTROL) && !Down(VK_MENU) && !Down(VK_SHIFT); }

NoteDialog::NoteDialog(KxItemBank& bank, Window* parent, const char* table, const char* tabName)
    : bank_(bank), parent_(parent) {
  static const skins::Table kEmpty;
  const skins::Table* found = skins::FindTable(table);
  KxTavlInfo* provider = shell::Program::Get().provider;
  skin_ = std::make_unique<skins::Skin>(
      found ? *found : kEmpty, KxTvlLang::Program().GetLanguage(),
      [provider](int number) { return provider ? provider->GetDataFileName(number) : std::string(); });
  // An unknown table name still gives a usable rectangle, besides the empty skin.
  const skins::Rect w = found ? found->window : skins::Rect{0, 0, 99, 99};
  width_ = w.Width();
  height_ = w.Height();
  const RECT handle = Place("handle");
  drag_ = std::make_unique<KxDragFrame>(this, handle.left, handle.top, handle.right, handle.bottom);
  tab_ =
      std::make_unique<KxTab>(&bank_, tabName, 0, 0, width_, height_, 32, 32, KxColor(0, 0, 0), KxColor(128, 128, 128));
  // The one page's header lies outside the dialog.
  page_ = new KxTabPage(-100, -100, -200, -200, Piece("background"), nullptr, 0, nullptr);
  tab_->AddPage(page_);
}

NoteDialog::~NoteDialog() {
  // The window goes while tab_ still exists, because the WM_DESTROY case below takes the tab's
  // window down through it.
  if (IsAlive()) DestroyWindow();
  tab_.reset();
}

KxImage* NoteDialog::Piece(const std::string& name) const { return skin_->Piece(name); }
RECT NoteDialog::Place(const std::string& name) const { return skin_->Place(name); }

KxTabButton* NoteDialog::AddButton(const char* name, int command, int itemId, int tip) {
  const toolkit::PieceLookup piece = [this](const std::string& n) { return skin_->Piece(n); };
  const KxTvlLang& language = KxTvlLang::Program();
  return toolkit::AddFacedButton(
      page_, &bank_, piece, {Place(name), name, command, itemId, language.Text(tip), language.GetLanguage()}, this);
}

int NoteDialog::Run() { return DoModal(parent_, KxCenterRect(width_, height_), WS_POPUP); }

void NoteDialog::FocusFirst() { tab_->SetFocus(true); }

bool NoteDialog::OnInitDialog() {
  tab_->CreateWindow(this);
  // The window is still hidden here, and a hidden item takes no focus: the
  // first item takes it when the window is first shown.
  focusOnShow_ = true;
  // False tells the dialog code not to set a default focus of its own.
  return false;
}

LRESULT NoteDialog::OnMessage(UINT msg, WPARAM wParam, LPARAM lParam) {
  // An override must end here for messages it does not use, or Dialog never sees them.
  return Dialog::WindowProc(msg, wParam, lParam);
}

LRESULT NoteDialog::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_ERASEBKGND:
      return 1;
    case WM_ACTIVATE: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      // Only the low word holds the activation state; the high word tells of a minimised window.
      // So 0x10000 is nonzero as a whole, yet means inactive. An activation while still hidden
      // leaves the flag set for the next one.
      if (LOWORD(wParam) != WA_INACTIVE && focusOnShow_ && IsWindowVisible()) {
        // Cleared so that later activations leave the focus where the user put it.
        focusOnShow_ = false;
        FocusFirst();
      }
      return r;
    }
    case WM_TAB_COMMAND:
      OnButton(static_cast<int>(wParam), static_cast<int>(lParam));
      return 0;
    case WM_DESTROY: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      if (tab_) {
        tab_->EndHelpMode();
        tab_->DestroyWindow();
      }
      return r;
    }
    default:
      return OnMessage(msg, wParam, lParam);
  }
}

bool NoteDialog::PreTranslateMessage(MSG& msg) {
  // The drag frame only watches here: the mouse message still goes on to the control under it.
  if (msg.message == WM_LBUTTONDOWN || msg.message == WM_LBUTTONUP || msg.message == WM_MOUSEMOVE)
    drag_->RelayEvent(msg);
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    const auto key = static_cast<unsigned>(msg.wParam);
    // Tested before OnKey, so no derived dialog gets to see Alt+F4; true ends the message's
    // handling.
    if (key == VK_F4 && Down(VK_MENU)) return true;
    if (OnKey(key)) return true;
  }
  return Dialog::PreTranslateMessage(msg);
}

}  // namespace pages
