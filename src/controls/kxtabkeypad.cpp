/*
 * Holds the state of a keypad item and lets callers work its keys whether or not the pad's window
 * exists. While Pad() finds a window, presses, releases and enabling are passed to it; otherwise
 * the methods change keys_ themselves. A toggle number is a position in keys_.toggles, whose entry
 * is the key's number: the down bits go by toggle, the enabled bits by key. Both sets are read
 * from the profile at construction and stored again by KeepState and the destructor, under the
 * item's name; without a name neither happens.
 */
#include "controls/kxtabkeypad.h"

#include <algorithm>
#include <span>

#include "foundation/kxsuperlist.h"
#include "platform/profile.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/kxtooltip.h"

namespace {

constexpr const char* kDownKey = "BitSetLock";
constexpr const char* kEnableKey = "BitSetEnable";

}  // namespace

KxTabKeyPad::KxTabKeyPad(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name,
                         KxImage* background, KxImage* up, KxImage* down, int fontNumber,
                         foundation::Language fontLanguage, KxSuperList* captions, KxColor captionColor,
                         KxColor focusCaptionColor, bool paged, int itemId, int toolTipPlacement)
    : KxTabItem(bank, left, top, right, bottom, name, itemId, nullptr),
      paged_(paged),
      focusCaptionColor_(focusCaptionColor),
      captionColor_(captionColor),
      up_(up),
      down_(down),
      background_(background),
      fontLanguage_(fontLanguage),
      fontNumber_(fontNumber),
      captions_(captions),
      toolTip_(std::make_unique<KxToolTip>(94, 0, toolkit::Services::Get().Language(), toolTipPlacement)) {
  toolTip_->SetFonts(89, 0);
  toolTip_->SetDelayTime(1, 700);
  toolTip_->SetDelayTime(2, 2000);
  toolTip_->SetDelayTime(3, 1000);
  // The bits are read by number before AddKey has put in a key, so keys and toggles must be added
  // in the same order on each run for a stored bit to meet its key.
  LoadSet(kDownKey, keys_.down);
  LoadSet(kEnableKey, keys_.enabled);
}

// The window goes first because it works on keys_, which must be final when the sets are stored.
// The tooltip's window may already be gone, hence the test.
KxTabKeyPad::~KxTabKeyPad() {
  if (GetWindow()) DestroyWindow();
  StoreSets();
  if (toolTip_->IsAlive()) toolTip_->DestroyWindow();
}

// The window works on the item's keys: they are the pad's state as it is.
void KxTabKeyPad::KeepState() { StoreSets(); }

void KxTabKeyPad::StoreSets() {
  platform::Profile::Batch batch(platform::AppProfile());
  StoreSet(kDownKey, keys_.down, keys_.ToggleCount());
  StoreSet(kEnableKey, keys_.enabled, keys_.KeyCount());
}

// A stored set overrides the bits it holds, at most the pad's 256; bits
// past what was stored (keys added since) keep their defaults.
void KxTabKeyPad::LoadSet(const char* key, KxBitSet& set) {
  if (!GetName()) return;
  const std::optional<std::string> bytes = platform::AppProfile().GetBinary(GetName(), key);
  if (!bytes) return;
  const std::uint32_t bits = std::min<std::uint32_t>(static_cast<std::uint32_t>(bytes->size()) * 8, set.GetSize());
  // The lowest bit of a byte comes first: a stored byte of 0x05 sets bits 0 and 2 and clears the
  // other six.
  for (std::uint32_t i = 0; i < bits; ++i) set.Set(i, (static_cast<std::uint8_t>((*bytes)[i / 8]) >> (i % 8)) & 1);
}

void KxTabKeyPad::StoreSet(const char* key, const KxBitSet& set, int bits) {
  if (!GetName()) return;
  // Rounds up to whole bytes, so 10 keys take 2 bytes and none take 0. The length is also capped
  // at what the set holds, to keep the read inside it.
  const std::size_t count = (static_cast<std::size_t>(std::max(0, bits)) + 7) / 8;
  const std::string bytes(reinterpret_cast<const char*>(set.GetBits()),
                          std::min<std::size_t>(count, set.GetByteCount()));
  platform::AppProfile().WriteBinary(GetName(), key, bytes);
}

// Null while there is no window, which the other methods take as the sign to work on keys_
// directly.
KxKeyPad* KxTabKeyPad::Pad() const { return dynamic_cast<KxKeyPad*>(GetWindow()); }

int KxTabKeyPad::AddKey(const platform::RECT& key, const char* toolTip, const platform::RECT& frame) {
  int limit = -1;
  // A paged pad shares its captions among one page more than it has toggles: 90 captions with 2
  // toggles allow 30 keys. Toggles added later don't change the limit a key was checked against.
  // Without captions the limit is -1.
  if (captions_) limit = paged_ ? captions_->GetCount() / (keys_.ToggleCount() + 1) : captions_->GetCount();
  if (!keys_.Add(key, frame, limit)) return 0;
  if (toolTip) toolTip_->AddTool(nullptr, toolTip, &key, keys_.KeyCount());
  return 1;
}

int KxTabKeyPad::AddToggleKey(int key) {
  keys_.toggles.push_back(static_cast<std::int16_t>(key));
  return 1;
}

int KxTabKeyPad::AddInform(platform::Window* window, std::uint16_t mask) {
  listeners_.AddWindow(window, mask);
  return 1;
}

int KxTabKeyPad::AddItemInform(KxTabItem* item, std::uint16_t mask) {
  listeners_.AddItem(item, mask);
  return 1;
}

void KxTabKeyPad::EnableKey(int key, bool enable) {
  if (KxKeyPad* pad = Pad()) {
    pad->EnableKey(key, enable);
    return;
  }
  if (key >= 0 && key < keys_.KeyCount()) keys_.enabled.Set(static_cast<std::uint32_t>(key), enable);
}

void KxTabKeyPad::PressKey(int toggle) {
  if (KxKeyPad* pad = Pad()) {
    pad->PressKey(toggle);
    return;
  }
  if (toggle < 0 || toggle >= keys_.ToggleCount()) return;
  // Releasing the first toggle found is enough as long as no more than one is down. Pressing the
  // one already down clears it and sets it again.
  if (exclusive_) {
    const int first = keys_.FirstDownToggle(false);
    if (first >= 0) keys_.down.Set(static_cast<std::uint32_t>(first), false);
  }
  keys_.down.Set(static_cast<std::uint32_t>(toggle), true);
}

void KxTabKeyPad::ReleaseKey(int toggle) {
  if (KxKeyPad* pad = Pad()) {
    pad->ReleaseKey(toggle);
    return;
  }
  if (toggle < 0 || toggle >= keys_.ToggleCount()) return;
  // The last toggle that is down can't be released: the call returns unless another one is down.
  if (mustSelect_) {
    bool other = false;
    for (int t = 0; t < keys_.ToggleCount(); ++t)
      other = other || (t != toggle && keys_.down.IsSet(static_cast<std::uint32_t>(t)));
    if (!other) return;
  }
  keys_.down.Set(static_cast<std::uint32_t>(toggle), false);
}

bool KxTabKeyPad::IsKeyDown(int toggle) const {
  return toggle >= 0 && keys_.down.IsSet(static_cast<std::uint32_t>(toggle));
}

// Returns the key's number, not the toggle's: with toggles for keys 4 and 7 and just the second
// down, the result is 7. It is -1 when none is down.
int KxTabKeyPad::GetFirstDownKey(bool onlyEnabled) const {
  if (KxKeyPad* pad = Pad()) return pad->GetFirstDownKey(onlyEnabled);
  const int t = keys_.FirstDownToggle(onlyEnabled);
  return t < 0 ? -1 : keys_.toggles[static_cast<std::size_t>(t)];
}

int KxTabKeyPad::GetLastKey() const {
  const KxKeyPad* pad = Pad();
  return pad ? pad->GetLastKey() : 0;
}

void KxTabKeyPad::SetMustSelect(bool on) {
  mustSelect_ = on;
  if (KxKeyPad* pad = Pad()) {
    pad->SetMustSelect(on);
    return;
  }
  // With no window, toggle 0 goes down if none is, so that the rule holds from now on and not just
  // at the next release.
  if (on && keys_.ToggleCount() > 0 && keys_.FirstDownToggle(false) < 0) keys_.down.Set(0, true);
}

void KxTabKeyPad::SetLabelList(KxSuperList* list) {
  captions_ = list;
  if (KxKeyPad* pad = Pad()) pad->SetLabelList(list);
}

void KxTabKeyPad::SetFocusImages(KxImage* upFocus, KxImage* downFocus) {
  upFocus_ = upFocus;
  downFocus_ = downFocus;
}

void KxTabKeyPad::Inform(int event) {
  listeners_.Notify(WM_KEYPAD_NOTIFY, event, reinterpret_cast<platform::LPARAM>(this),
                    toolkit::InformList::Select::MaskMatches);
}
