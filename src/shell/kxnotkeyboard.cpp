#include "shell/kxnotkeyboard.h"

#include <utility>

#include "controls/kxtabkeypad.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/kxstaticcollect.h"
#include "foundation/kxsuperlist.h"
#include "platform/focus.h"
#include "platform/keys.h"

namespace {

// The glyph captions are storage glyphs, the bytes the editor stores for
// each key: they are drawn in the smallest face that draws storage glyphs
// (an editor face, 12/20), where a screen face would draw other letters.
constexpr int kGlyphFont = 77;

// The captions of the editor's mode: Latin characters (font 0), or the
// storage glyphs the layout types.
std::unique_ptr<KxSuperList> CaptionsOf(const shell::EditorKeys& target) {
  const glyph::KeyLabelTable& table =
      target.latin ? glyph::NotepadLatinCaptions() : glyph::NotepadGlyphCaptions(target.layout);
  auto captions = std::make_unique<KxStaticCollect>(static_cast<int32_t>(table.size()),
                                                    reinterpret_cast<const char*>(table.data()), 2, 0, nullptr);
  captions->Freeze();
  return captions;
}

bool CapsLock() {
  const std::int16_t state = platform::GetKeyState(platform::VK_CAPITAL);
  return (state & 1) != 0 || (state & 0x8000) != 0;
}

}  // namespace

KxNotKeyBoard::KxNotKeyBoard(KxItemBank& bank, shell::EditorKeys target, platform::Window* parent,
                             const skins::Skin::DataFileName& files)
    : OnScreenKeyboard(bank, parent, CaptionsOf(target), target.latin ? 0 : kGlyphFont,
                       target.latin ? foundation::Language::English : foundation::Language::Persian, true, files),
      target_(std::move(target)) {}

KxNotKeyBoard::~KxNotKeyBoard() = default;

void KxNotKeyBoard::Send(int code) {
  if (target_.sendKey) target_.sendKey(code);
}

bool KxNotKeyBoard::OnPhysicalKey(unsigned vk) {
  // Delete gives no character: it goes to the editor as a key press, and
  // on to the dialog as usual.
  if (vk == platform::VK_DELETE) Send(kNoChar | platform::VK_DELETE);
  return false;
}

void KxNotKeyBoard::OnKeyPad(int event) {
  // The shift logic's own presses and releases come back here: ignored.
  if (busy_) return;
  busy_ = true;
  switch (event) {
    case kKeyClicked: {
      const int key = Pad()->GetLastKey();
      if (key == kEnter) {
        Send('\r');
      } else if (key == kClose || key == kCloseRight) {
        EndDialog(platform::IDCANCEL);
      } else if (key == kDelete) {
        Send(kNoChar | platform::VK_DELETE);
      } else if (key == kBackspace) {
        Send('\b');
      } else if (const int c = TypedChar(key, CapsLock() || ShiftDown())) {
        Send(c);
      }
      break;
    }
    case kShiftDown:
      OnShiftDown();
      break;
    case kShiftUp:
      OnShiftUp();
      break;
    default:
      break;
  }
  busy_ = false;
}

void KxNotKeyBoard::OnShiftDown() {
  KxTabKeyPad* pad = Pad();
  const bool left = pad->IsKeyDown(kLeftToggle), right = pad->IsKeyDown(kRightToggle);
  // The pad lets one shift key down at a time and releases the other
  // itself: the latch says which one was down first, and that one stays.
  if (left && rightLatch_) {
    pad->ReleaseKey(kLeftToggle);
    pad->PressKey(kRightToggle);
  } else if (right && leftLatch_) {
    pad->ReleaseKey(kRightToggle);
    pad->PressKey(kLeftToggle);
  } else {
    leftLatch_ = left;
    rightLatch_ = right;
  }
}

void KxNotKeyBoard::OnShiftUp() {
  KxTabKeyPad* pad = Pad();
  if (!pad->IsKeyDown(kLeftToggle)) leftLatch_ = false;
  if (!pad->IsKeyDown(kRightToggle)) rightLatch_ = false;
}
