/*
 * Builds a keyboard dialog from a skin and routes its input to the derived class. The constructor
 * loads the skin and makes the tab, page and key pad; their windows come later, in WM_CREATE.
 * Presses on the pad come back as WM_KEYPAD_NOTIFY and go to OnKeyPad, while physical keys are
 * caught in PreTranslateMessage and go to OnPhysicalKey or Send. Without a skin the dialog still
 * runs, with a pad that has no keys.
 */
#include "shell/onscreenkeyboard.h"

#include <string>
#include <utility>

#include "controls/kxtabkeypad.h"
#include "foundation/kxsuperlist.h"
#include "data/kxtavlinfo.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/kxplacement.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "shell/kxdragframe.h"
#include "shell/kxtvllang.h"
#include "shell/texts.h"
#include "shell/program.h"
#include "skins/skin.h"
#include "skins/skinregistry.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtab.h"
#include "toolkit/kxtabpage.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

namespace shell {

namespace {

constexpr KxColor kDarkGray{128, 128, 128};
constexpr int kCharacterKeys = 48;  // 47 characters and the space bar
constexpr int kWordFont = 92;

// GetKeyState reports a key that is down in the high bit; the low bit is the toggle state and is
// masked out.
bool Down(int vk) { return (GetKeyState(vk) & 0x8000) != 0; }

}  // namespace

OnScreenKeyboard::OnScreenKeyboard(KxItemBank& bank, Window* parent, std::unique_ptr<KxSuperList> captions, int font,
                                   foundation::Language fontLanguage, bool draggable,
                                   const skins::Skin::DataFileName& files)
    : bank_(bank), parent_(parent), captions_(std::move(captions)) {
  // When the table is not found skin_ stays null, which the code below tests before each use.
  if (const skins::Table* table = skins::FindTable("keyboard")) {
    KxTavlInfo* provider = Program::Get().provider;
    const skins::Skin::DataFileName library = [provider](int n) {
      return provider ? provider->GetDataFileName(n) : std::string();
    };
    // One picture for every language.
    skin_ = std::make_unique<skins::Skin>(*table, foundation::Language::Persian, files ? files : library);
  }
  if (draggable && skin_) {
    const RECT handle = skin_->Place("handle");
    drag_ = std::make_unique<KxDragFrame>(this, handle.left, handle.top, handle.right, handle.bottom);
  }
  CreateControls(font, fontLanguage);
}

OnScreenKeyboard::~OnScreenKeyboard() {
  // Destroyed here, while tab_ still exists and WindowProc is still this class's: its WM_DESTROY
  // branch uses tab_.
  if (IsAlive()) DestroyWindow();
  // The tab goes before the captions and skin pieces that its controls were given pointers to.
  tab_.reset();
}

void OnScreenKeyboard::CreateControls(int font, foundation::Language fontLanguage) {
  auto piece = [&](const std::string& name) { return skin_ ? skin_->Piece(name) : nullptr; };
  auto place = [&](const char* name) { return skin_ ? skin_->Place(name) : RECT{}; };
  const RECT tab = place("tab"), pad = place("pad");
  tab_ = std::make_unique<KxTab>(&bank_, "TabKeyboard", tab.left, tab.top, tab.right, tab.bottom, 32, -1,
                                 foundation::kBlack, kDarkGray);
  auto* page = new KxTabPage(-10, -10, -20, -20, piece("window"), nullptr, 0, nullptr);
  pad_ = new KxTabKeyPad(&bank_, pad.left, pad.top, pad.right, pad.bottom, "Keyboard", piece("keys.up"),
                         piece("keys.up"), piece("keys.down"), font, fontLanguage, captions_.get(), foundation::kBlack,
                         foundation::kBlack, true, 0, 0);
  // Each key where the picture has it, relative to the pad.
  for (int k = 0; k < kKeyCount && skin_; ++k) {
    const skins::Piece* p = skin_->Table().FindPiece("key." + std::to_string(k));
    // AddKey takes no number, so the order of the calls sets it. Stopping at a gap keeps the
    // numbers in step with the Key enum; skipping one would shift all later keys down.
    if (!p) break;
    // The picture's right and bottom are the last pixels inside the key, so 1 is added to get the
    // edge past them. With the pad at 10, a key from 20 to 39 becomes 10 to 30, 20 pixels wide.
    const RECT r{p->rect.left - pad.left, p->rect.top - pad.top, p->rect.right + 1 - pad.left,
                 p->rect.bottom + 1 - pad.top};
    pad_->AddKey(r, nullptr, {-1, -1, 0, 0});
  }
  // Delete says its name in the interface's language, in the hints' bold
  // face, whose small size the key holds (Latin in the English face 0).
  const foundation::Language language = toolkit::Services::Get().Language();
  const char* word = texts::kTexts[foundation::LanguageIndex(language)][text::kDeleteKey];
  pad_->SetKeyWord({kDelete, word ? word : "", language == foundation::Language::English ? 0 : kWordFont, language});
  // Left before right: the order has to match kLeftToggle 0 and kRightToggle 1.
  pad_->AddToggleKey(kLeftShift);
  pad_->AddToggleKey(kRightShift);
  // Makes this dialog the receiver of the pad's notifications, which WindowProc handles.
  pad_->AddInform(this, 0x7FFF);
  page->AddItem(pad_);
  tab_->AddPage(page);
}

int OnScreenKeyboard::Run() {
  // The fixed size stands in for the picture's when there is no skin.
  const RECT r = skin_ ? skin_->Place("tab") : RECT{0, 0, 311, 111};
  return DoModal(parent_, KxCenterRect(r.Width(), r.Height()), WS_POPUP);
}

int OnScreenKeyboard::TypedChar(int key, bool shifted) {
  if (key < 0 || key >= kCharacterKeys) return 0;
  // The shifted characters start 53 places into the table: key 0 reads place 0 or 53, key 47 place
  // 47 or 100. The cast keeps characters above 127 from turning negative.
  return static_cast<unsigned char>(glyph::kOnScreenKeyChars[static_cast<std::size_t>(key + (shifted ? 53 : 0))]);
}

bool OnScreenKeyboard::ShiftDown() const {
  return pad_ && (pad_->IsKeyDown(kLeftToggle) || pad_->IsKeyDown(kRightToggle));
}

bool OnScreenKeyboard::OnInitDialog() {
  if (pad_) pad_->SetFocus(true);
  // False, as in Win32, says that the focus was set here and the dialog should leave it.
  return false;
}

LRESULT OnScreenKeyboard::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  switch (msg) {
    case WM_CREATE:
      // The base goes first because the tab is created as a child of this window; -1 means
      // creation failed, and no tab is made.
      if (Dialog::WindowProc(msg, wParam, lParam) == -1) return -1;
      tab_->CreateWindow(this);
      // A run starts unshifted, whatever the pad kept in the profile.
      pad_->ReleaseKey(kLeftToggle);
      pad_->ReleaseKey(kRightToggle);
      pad_->EnableKey(0, true);
      return 0;
    case WM_DESTROY: {
      const LRESULT r = Dialog::WindowProc(msg, wParam, lParam);
      tab_->DestroyWindow();
      return r;
    }
    case WM_KEYPAD_NOTIFY:
      // lParam carries the sending pad; a notification from another one is dropped.
      if (reinterpret_cast<KxTabKeyPad*>(lParam) == pad_) OnKeyPad(static_cast<int>(wParam));
      return 0;
    default:
      return Dialog::WindowProc(msg, wParam, lParam);
  }
}

bool OnScreenKeyboard::PreTranslateMessage(MSG& msg) {
  // The handle runs over the top row of keys; the key still takes the
  // press (it captures the mouse), and a press that does not move leaves
  // the keyboard where it is.
  if (drag_) drag_->RelayEvent(msg);
  // With Alt down a key arrives as WM_SYSKEYDOWN, so Alt+F4 is only seen if both messages are
  // tested.
  const bool keyDown = msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN;
  if (keyDown) {
    const auto vk = static_cast<unsigned>(msg.wParam);
    // Enter is taken before the dialog sees it and typed into the target instead of closing the
    // keyboard.
    if (msg.message == WM_KEYDOWN && vk == VK_RETURN) {
      Send('\r');
      return true;
    }
    // Swallowed, so Alt+F4 does not close the keyboard.
    if (vk == VK_F4 && Down(VK_MENU)) return true;
    if (vk == VK_ESCAPE) {
      EndDialog(IDCANCEL);
      return true;
    }
    if (OnPhysicalKey(vk)) return true;
  }
  // A key-down that nobody took goes on to the dialog; its character, if it has one, comes back as
  // WM_CHAR and is sent below.
  if (msg.message != WM_CHAR) return Dialog::PreTranslateMessage(msg);
  // The space bar works the focused key instead (its key-down reached the pad).
  if (msg.wParam == ' ') return true;
  Send(static_cast<int>(msg.wParam));
  return true;
}

}  // namespace shell
