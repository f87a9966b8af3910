/*
 * Draws a pad of keys and turns mouse and keyboard input into key events. AddKey and AddToggleKey
 * fill a KeyPadKeys, which is the pad's own or, after OnAttach, one borrowed from the item; keys_
 * points at the one in use and is null while a pooled pad waits. Clicks go through OnButtonDown
 * and Enter or Space through Activate: a toggle ends in PressKey or ReleaseKey, while a plain key
 * enters the kHeld state until OnKeyUp. Events leave through Inform, whose receivers may destroy
 * the pad, so code that touches members afterwards first checks a WindowRef to itself. Key indexes
 * and toggle indexes are different numbers, and KeyPadKeys::toggles maps the second to the first.
 */
#include "controls/kxkeypad.h"
#include "controls/nextcontrol.h"

#include <algorithm>

#include "controls/kxtabkeypad.h"
#include "foundation/kxdraw.h"
#include "foundation/kxfontmanager.h"
#include "foundation/kxsuperlist.h"
#include "platform/focus.h"
#include "platform/keys.h"
#include "platform/paint.h"
#include "toolkit/textout.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"
#include "toolkit/kxtooltip.h"

using namespace platform;

namespace {

// Marker rectangle that Add replaces with the key's own rectangle.
constexpr RECT kSameAsKey{-1, -1, 0, 0};

enum Direction { kLeft, kUp, kRight, kDown };

}  // namespace

int controls::KeyPadKeys::ToggleOf(int key) const {
  for (int t = 0; t < ToggleCount(); ++t)
    if (toggles[static_cast<std::size_t>(t)] == key) return t;
  return -1;
}

// The result is a toggle index, not a key index. The two sets are indexed differently: down by
// toggle, enabled by the key that toggles[t] names.
int controls::KeyPadKeys::FirstDownToggle(bool onlyEnabled) const {
  for (int t = 0; t < ToggleCount(); ++t)
    if (down.IsSet(static_cast<std::uint32_t>(t)) &&
        (!onlyEnabled || enabled.IsSet(static_cast<std::uint32_t>(toggles[static_cast<std::size_t>(t)]))))
      return t;
  return -1;
}

// keys and frames grow together, so one index serves both. With a captionLimit of 10 the tenth key
// is accepted (9 + 1 is not past 10) and the eleventh is refused.
int controls::KeyPadKeys::Add(const RECT& key, const RECT& frame, int captionLimit) {
  if (KeyCount() >= kMaxKeys) return 0;
  if (captionLimit >= 0 && KeyCount() + 1 > captionLimit) return 0;
  keys.push_back(key);
  frames.push_back(frame == kSameAsKey ? key : frame);
  return 1;
}

// A direct pad works on own_ from the start. The images and the caption list are kept as plain
// pointers and are not deleted here, so they must outlive the pad.
KxKeyPad::KxKeyPad(KxImage* background, KxImage* up, KxImage* down, int fontNumber, foundation::Language fontLanguage,
                   KxSuperList* captions, KxColor captionColor, KxColor focusCaptionColor, bool paged, int,
                   int toolTipPlacement)
    : paged_(paged),
      keys_(&own_),
      captionColor_(captionColor),
      focusCaptionColor_(focusCaptionColor),
      fontLanguage_(fontLanguage),
      background_(background),
      up_(up),
      down_(down),
      captions_(captions) {
  // Only the object is made here; its window needs the pad as parent and is created in WM_CREATE.
  toolTip_ = new KxToolTip(94, 0, toolkit::Services::Get().Language(), toolTipPlacement);
  ownsToolTip_ = true;
  toolTip_->SetFonts(89, 0);
  toolTip_->SetDelayTime(1, 700);
  toolTip_->SetDelayTime(2, 2000);
  toolTip_->SetDelayTime(3, 1000);
  // Any language other than English loads the Persian face.
  if (KxFontManager* fonts = toolkit::Services::Get().fonts)
    fonts->GetFont(
        fontNumber, font_, foundation::FontLock::Yes,
        fontLanguage == foundation::Language::English ? foundation::Language::English : foundation::Language::Persian);
}

KxKeyPad::KxKeyPad() : pooled_(true) {}

// An attached item's tooltip is left alone, because ownsToolTip_ is set only in the direct pad's
// constructor.
KxKeyPad::~KxKeyPad() {
  if (ownsToolTip_) {
    toolTip_->DestroyWindow();
    delete toolTip_;
  }
}

// The static's initializer runs once, so the window class is registered on the first call however
// many pads are created.
bool KxKeyPad::Create(DWORD style, const RECT& rect, Window* parent, int id) {
  // The pad paints all of itself; double clicks reach it.
  static const bool registered = [] {
    RegisterClass({kClassName, CS_DBLCLKS, Brush::Null(), IDC_ARROW});
    return true;
  }();
  (void)registered;
  return Window::Create(kClassName, "KxKeyPad", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

KxTabKeyPad* KxKeyPad::Item() const { return static_cast<KxTabKeyPad*>(item_.Get()); }

// Tips are registered only while the tooltip window exists, so a direct pad must be created before
// its keys are added if they are to have tips. The tool id is the key count after adding, so the
// first key has id 1.
int KxKeyPad::AddKey(const RECT& key, const char* toolTip, const RECT& frame) {
  if (!keys_) return 0;
  int limit = -1;
  // A paged pad needs a full set of captions for page 0 and for each toggle: 40 captions and 3
  // toggles allow 40 / 4 = 10 keys. The toggles counted are those added so far, so add them before
  // the keys.
  if (captions_) limit = paged_ ? captions_->GetCount() / (keys_->ToggleCount() + 1) : captions_->GetCount();
  if (!keys_->Add(key, frame, limit)) return 0;
  if (toolTip_ && toolTip_->IsAlive()) toolTip_->AddTool(nullptr, toolTip, &key, keys_->KeyCount());
  return 1;
}

int KxKeyPad::AddToggleKey(int key) {
  if (keys_) keys_->toggles.push_back(static_cast<std::int16_t>(key));
  return 1;
}

int KxKeyPad::AddInform(Window* window, std::uint16_t mask) {
  listeners_.AddWindow(window, mask);
  return 1;
}

// Delivers one event to the item when there is one, otherwise to the pad's own listeners. An event
// raised while another is being delivered is dropped, which stops listeners that operate the pad
// from recursing.
void KxKeyPad::Inform(int event) {
  if (informing_) return;
  informing_ = true;
  const WindowRef self(this);
  if (KxTabKeyPad* item = Item())
    item->Inform(event);
  else
    listeners_.Notify(WM_KEYPAD_NOTIFY, event, reinterpret_cast<LPARAM>(this),
                      toolkit::InformList::Select::MaskMatches);
  // A receiver may have destroyed the pad, in which case the flag must not be written.
  if (self.Get()) informing_ = false;
}

// The range check matters: the enabled set starts with all its bits on, so an index past the last
// key would otherwise count as enabled. It also returns false when keys_ is null, and callers rely
// on that.
bool KxKeyPad::IsEnabledKey(int key) const {
  return keys_ && key >= 0 && key < keys_->KeyCount() && keys_->enabled.IsSet(static_cast<std::uint32_t>(key));
}

// Takes a key index, unlike IsKeyDown, which takes a toggle index. A plain key is never down in
// this sense; its pressed look comes from the kHeld state.
bool KxKeyPad::IsDownKey(int key) const {
  const int t = keys_ ? keys_->ToggleOf(key) : -1;
  return t >= 0 && keys_->down.IsSet(static_cast<std::uint32_t>(t));
}

bool KxKeyPad::IsKeyDown(int toggle) const {
  return keys_ && toggle >= 0 && keys_->down.IsSet(static_cast<std::uint32_t>(toggle));
}

int KxKeyPad::GetFirstDownKey(bool onlyEnabled) const {
  const int t = keys_ ? keys_->FirstDownToggle(onlyEnabled) : -1;
  return t < 0 ? -1 : keys_->toggles[static_cast<std::size_t>(t)];
}

// Where rectangles overlap, the key added first wins.
int KxKeyPad::KeyFromPoint(POINT p) const {
  if (!keys_) return -1;
  for (int k = 0; k < keys_->KeyCount(); ++k)
    if (keys_->keys[static_cast<std::size_t>(k)].Contains(p)) return k;
  return -1;
}

// Captions lie page after page, each page as long as the key count. With 10 keys, key 3 on page 2
// shows item 2 * 10 + 3 = 23. An index past the end of the list gives an empty caption.
std::string_view KxKeyPad::CaptionOf(int key) const {
  if (!captions_ || !keys_) return {};
  const int index = paged_ ? page_ * keys_->KeyCount() + key : key;
  if (index < 0 || index >= captions_->GetCount()) return {};
  return captions_->GetItemText(index);
}

void KxKeyPad::SetFocusImages(KxImage* upFocus, KxImage* downFocus) {
  upFocus_ = upFocus;
  downFocus_ = downFocus;
}

// One key's picture: from the per-key table through its mask, or its
// rectangle of the whole-pad picture, with the focus frame when the pad
// has no picture of the focused key.
void KxKeyPad::DrawKeyImage(DC* dc, int key, bool down) {
  const RECT r = keys_->keys[static_cast<std::size_t>(key)];
  // Keys past the end of the table fall through to the whole-pad pictures below.
  if (keyImages_ && key < static_cast<int>(keyImages_->size())) {
    const controls::KeyImages& k = (*keyImages_)[static_cast<std::size_t>(key)];
    KxImage* image = down ? (focusState_ != kNoFocus && k.downFocus ? k.downFocus : k.down)
                          : (focusState_ != kNoFocus && k.upFocus ? k.upFocus : k.up);
    if (!image) return;
    if (k.mask) {
      // The AND with the mask blacks out the key's shape where the mask is black and keeps the
      // background where it is white; the OR then adds the picture. The order matters, and the
      // picture must be black outside the shape.
      k.mask->Draw(dc, r.left, r.top, 0, 0, 0, 0, SRCAND);
      image->Draw(dc, r.left, r.top, 0, 0, 0, 0, SRCPAINT);
    } else {
      image->Draw(dc, r.left, r.top, 0, 0, 0, 0, SRCCOPY);
    }
    return;
  }
  // A held key does not get the focus look: it shows the ordinary down picture and no frame until
  // it is released.
  const bool focusLook = key == focusKey_ && focusState_ == kFocused;
  KxImage* focusImage = down ? downFocus_ : upFocus_;
  KxImage* image = focusLook && focusImage ? focusImage : down ? down_ : up_;
  if (image) image->Draw(dc, r.left, r.top, r.Width(), r.Height(), r.left, r.top, SRCCOPY);
  if (focusLook && !focusImage) {
    const RECT f = keys_->frames[static_cast<std::size_t>(key)];
    if (dotted_) {
      // The right and bottom edges are exclusive, hence the - 1. Every second pixel is set: a
      // frame from 10 to 15 gets dots at x = 10, 12 and 14.
      for (int y = f.top; y <= f.bottom - 1; y += 2) dc->SetPixel(f.left, y, frameColor_);
      for (int x = f.left; x <= f.right - 1; x += 2) dc->SetPixel(x, f.top, frameColor_);
      for (int y = f.top; y <= f.bottom - 1; y += 2) dc->SetPixel(f.right - 1, y, frameColor_);
      for (int x = f.left; x <= f.right - 1; x += 2) dc->SetPixel(x, f.bottom - 1, frameColor_);
    } else {
      KxDrawFrame(dc, {f.left, f.top, f.right - 1, f.bottom - 1}, frameColor_, frameColor_);
    }
  }
}

// The item's special word takes precedence over the list caption for its key and brings its own
// font and language. word_.key is -1 when there is no word, which matches no key.
void KxKeyPad::DrawCaption(DC* dc, int key, KxColor color) {
  const bool word = key == word_.key;
  std::string text(word ? std::string_view(word_.glyphs) : CaptionOf(key));
  const KxFontRecord& font = word ? wordFont_ : font_;
  const foundation::Language language = word ? word_.fontLanguage : fontLanguage_;
  if (text.empty() || !font.font) return;
  // The glyphs are stored in reading order but are output from left to right, so a right-to-left
  // word is turned round first.
  if (word && language != foundation::Language::English) std::reverse(text.begin(), text.end());
  const RECT r = keys_->keys[static_cast<std::size_t>(key)];
  const int width = toolkit::TextWidth(text, font, language);
  // A caption narrower than the key is centred: width 20 in a key from 10 to 60 starts at 10 + (50
  // - 20) / 2 = 25. A wider one starts at the left edge, so that its beginning stays within the
  // key.
  const int x = width < r.Width() ? r.left + (r.Width() - width) / 2 : r.left;
  const int y = font.height < r.Height() ? r.top + (r.Height() - font.height) / 2 : r.top;
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(color);
  toolkit::TextOut(dc, x, y, text, font, language);
}

// Does nothing for a disabled key, while DrawKeyUp has no such check and leaves it to its callers.
void KxKeyPad::DrawKeyDown(DC* dc, int key, bool image) {
  if (!IsEnabledKey(key)) return;
  if (image) DrawKeyImage(dc, key, true);
  DrawCaption(dc, key, focusCaptionColor_);
}

void KxKeyPad::DrawKeyUp(DC* dc, int key, bool image) {
  if (image) DrawKeyImage(dc, key, false);
  DrawCaption(dc, key, captionColor_);
}

// Draws at once, without waiting for WM_PAINT. The callers pass the old focus key first and the
// new one second, so the new one's frame is drawn over its neighbour. An index out of range is
// skipped.
void KxKeyPad::RedrawKeys(int a, int b) {
  if (!keys_ || !IsAlive()) return;
  auto dc = GetDC();
  for (int key : {a, b}) {
    if (key < 0 || key >= keys_->KeyCount()) continue;
    if (IsDownKey(key))
      DrawKeyDown(dc.get(), key, true);
    else
      DrawKeyUp(dc.get(), key, true);
  }
}

// Works in layers: background, key pictures, the focus key, then captions. Disabled keys get no
// picture, so the background shows through, but their captions are still drawn.
void KxKeyPad::Paint(DC* dc) {
  if (background_) background_->Draw(dc, 0, 0);
  if (!keys_) return;
  bool drawn = false;
  for (int k = 0; k < keys_->KeyCount(); ++k) {
    if (!IsEnabledKey(k)) continue;
    const bool held = focusState_ == kHeld && k == focusKey_;
    if (!keyImages_ && keys_->ToggleOf(k) < 0) continue;  // plain keys show as the background has them
    if (held || IsDownKey(k))
      DrawKeyImage(dc, k, true);
    else
      DrawKeyImage(dc, k, false);
    drawn = true;
  }
  // The focus key is drawn again after the others so that no neighbour covers its frame. This also
  // gives a plain key its focus look when the loop above has skipped it.
  if (focusState_ != kNoFocus && drawn && IsEnabledKey(focusKey_))
    DrawKeyImage(dc, focusKey_, IsDownKey(focusKey_) || focusState_ == kHeld);
  for (int k = 0; k < keys_->KeyCount(); ++k) {
    const bool focusColour = k == focusKey_ && (keyImages_ || focusState_ != kNoFocus);
    DrawCaption(dc, k, focusColour ? focusCaptionColor_ : captionColor_);
  }
}

// Paints directly instead of invalidating, so the new page is on screen before PressKey or
// ReleaseKey tells the listeners.
void KxKeyPad::RepaintAll() {
  if (!IsAlive()) return;
  auto dc = GetDC();
  Paint(dc.get());
}

// Puts a toggle down, and does nothing when it is down already. In exclusive mode the previous
// toggle goes up by its bit alone: no kToggleUp is sent for it and the must-select rule is not
// consulted.
void KxKeyPad::PressKey(int toggle) {
  if (!keys_ || toggle < 0 || toggle >= keys_->ToggleCount() || IsKeyDown(toggle)) return;
  const WindowRef self(this);
  const int key = keys_->toggles[static_cast<std::size_t>(toggle)];
  if (exclusive_) {
    // The search must come before the new bit is set, or it could find the new toggle itself.
    // Toggles whose keys are disabled are passed over and stay down.
    const int released = keys_->FirstDownToggle(true);
    if (released >= 0) keys_->down.Set(static_cast<std::uint32_t>(released), false);
    keys_->down.Set(static_cast<std::uint32_t>(toggle), true);
    if (paged_) {
      // Page 0 is for no toggle down, so toggle 0 shows page 1. All captions may change with the
      // page, hence the full repaint.
      page_ = toggle + 1;
      RepaintAll();
    } else {
      page_ = 0;
      if (IsAlive()) {
        auto dc = GetDC();
        DrawKeyDown(dc.get(), key, true);
        if (released >= 0) DrawKeyUp(dc.get(), keys_->toggles[static_cast<std::size_t>(released)], true);
      }
    }
  } else {
    keys_->down.Set(static_cast<std::uint32_t>(toggle), true);
    page_ = 0;
    if (IsAlive()) DrawKeyDown(GetDC().get(), key, true);
  }
  Inform(kActivated);
  if (self.Get()) Inform(kToggleDown);
}

// Lets a toggle up. With must-select on, the call is refused without an event unless another
// toggle with an enabled key is down.
void KxKeyPad::ReleaseKey(int toggle) {
  if (!keys_ || toggle < 0 || toggle >= keys_->ToggleCount() || !IsKeyDown(toggle)) return;
  if (mustSelect_) {
    bool other = false;
    for (int t = 0; t < keys_->ToggleCount() && !other; ++t)
      other = t != toggle && keys_->down.IsSet(static_cast<std::uint32_t>(t)) &&
              keys_->enabled.IsSet(static_cast<std::uint32_t>(keys_->toggles[static_cast<std::size_t>(t)]));
    if (!other) return;
  }
  const WindowRef self(this);
  keys_->down.Set(static_cast<std::uint32_t>(toggle), false);
  page_ = 0;
  if (paged_) {
    RepaintAll();
  } else if (IsAlive()) {
    auto dc = GetDC();
    DrawKeyUp(dc.get(), keys_->toggles[static_cast<std::size_t>(toggle)], true);
    // DrawKeyUp used the normal caption colour, and the released key is often the focus key, so
    // the focus key's caption is drawn again in its own colour.
    if (focusKey_ >= 0 && focusKey_ < keys_->KeyCount()) DrawCaption(dc.get(), focusKey_, focusCaptionColor_);
  }
  Inform(kActivated);
  if (self.Get()) Inform(kToggleUp);
}

// Sets the bit of toggle 0 directly, without an event or a redraw. It has this effect only when
// toggles have already been added, so call it after AddToggleKey.
void KxKeyPad::SetMustSelect(bool on) {
  mustSelect_ = on;
  if (on && keys_ && keys_->ToggleCount() > 0 && keys_->FirstDownToggle(false) < 0) keys_->down.Set(0, true);
}

// A paged pad ignores the call because it depends on exclusive toggles: only the exclusive branch
// of PressKey selects a page.
void KxKeyPad::SetExclusive(bool on) {
  if (!paged_) exclusive_ = on;
}

// The pad keeps only the pointer. The number of keys is not checked against the new list; keys
// beyond its end simply show no caption.
void KxKeyPad::SetLabelList(KxSuperList* list) {
  captions_ = list;
  if (IsAlive()) Invalidate(true);
}

void KxKeyPad::EnableKey(int key, bool enable) {
  if (!keys_ || key < 0 || key >= keys_->KeyCount() || IsEnabledKey(key) == enable) return;
  keys_->enabled.Set(static_cast<std::uint32_t>(key), enable);
  // When the focus key is no longer enabled, the focus moves to the first enabled key, since Enter
  // and Space act only on an enabled key. With none enabled it stays where it was.
  if (!IsEnabledKey(focusKey_))
    for (int k = 0; k < keys_->KeyCount(); ++k)
      if (IsEnabledKey(k)) {
        focusKey_ = k;
        break;
      }
  if (!IsAlive()) return;
  const RECT r = keys_->keys[static_cast<std::size_t>(key)];
  if (!enable) {
    auto dc = GetDC();
    // The disabled look is the background's own picture of the key. Copying it covers the caption,
    // which is therefore drawn again.
    if (background_) background_->Draw(dc.get(), r.left, r.top, r.Width(), r.Height(), r.left, r.top, SRCCOPY);
    DrawCaption(dc.get(), key, captionColor_);
    return;
  }
  const int toggle = keys_->ToggleOf(key);
  if (toggle < 0) {
    DrawKeyUp(GetDC().get(), key, true);
    return;
  }
  // The toggle shows its state again, and its listeners hear it.
  const bool wasDown = IsKeyDown(toggle);
  // The bit is flipped first because PressKey and ReleaseKey return early when the toggle is
  // already in the wanted state. Going through PressKey also restores exclusiveness: if toggle 0
  // was down when disabled and toggle 2 was pressed meanwhile, enabling the key of toggle 0
  // releases toggle 2.
  keys_->down.Set(static_cast<std::uint32_t>(toggle), !wasDown);
  if (wasDown)
    PressKey(toggle);
  else
    ReleaseKey(toggle);
}

// The next enabled key from `key` in a direction, scanning the client a
// pixel at a time and wrapping; `key` itself when there is none.
int KxKeyPad::NextKey(int key, int direction) const {
  if (!keys_ || key < 0 || key >= keys_->KeyCount()) return key;
  const RECT r = keys_->keys[static_cast<std::size_t>(key)];
  const RECT client = GetClientRect();
  const int w = std::max(1, client.Width()), h = std::max(1, client.Height());
  const bool vertical = direction == kUp || direction == kDown;
  const int step = direction == kDown || direction == kRight ? 1 : -1;
  // The scan runs along one line just inside an edge of the key. For a key from (10, 10) to (30,
  // 30), Right keeps y = 29 and tries x = 31, 32 and so on.
  const int fixed = direction == kDown    ? r.right - 1
                    : direction == kUp    ? r.left + 1
                    : direction == kRight ? r.bottom - 1
                                          : r.top + 1;
  const int start = direction == kDown    ? r.bottom + 1
                    : direction == kUp    ? r.top - 1
                    : direction == kRight ? r.right + 1
                                          : r.left - 1;
  const int span = vertical ? h : w;
  int at = start;
  // The line wraps to the opposite side of the client without changing row or column. The count
  // covers the whole span, so the scan can come back to the starting key and return it when
  // nothing else lies on the line.
  for (int n = 0; n <= span + 1; ++n, at += step) {
    if (at >= span) at = 0;
    if (at < 0) at = span - 1;
    const POINT p = vertical ? POINT{fixed, at} : POINT{at, fixed};
    for (int k = 0; k < keys_->KeyCount(); ++k)
      if (IsEnabledKey(k) && keys_->keys[static_cast<std::size_t>(k)].Contains(p)) return k;
  }
  return key;
}

// The key must be enabled, which the caller checks; that also guarantees that keys_ is set. A
// toggle acts at once and never enters kHeld, so releasing the keyboard key has no further effect
// on it.
void KxKeyPad::Activate(int key) {
  lastKey_ = key;
  const int toggle = keys_->ToggleOf(key);
  if (toggle >= 0) {
    if (IsKeyDown(toggle))
      ReleaseKey(toggle);
    else
      PressKey(toggle);
    return;
  }
  const WindowRef self(this);
  Inform(kActivated);
  if (!self.Get()) return;
  Inform(kPlainDown);
  if (!self.Get()) return;
  focusState_ = kHeld;
  if (IsAlive()) DrawKeyDown(GetDC().get(), key, true);
}

// While a plain key is held all key presses are ignored, so the keyboard's auto-repeat does not
// act again and the arrows cannot move the focus off the held key.
void KxKeyPad::OnKeyDown(int key) {
  if (focusState_ == kHeld) return;
  switch (key) {
    case VK_TAB:
      controls::TabToNextControl(this);
      return;
    case VK_ESCAPE:
      Inform(kEscape);
      return;
    case VK_RETURN:
    case VK_SPACE:
      if (!locked_ && IsEnabledKey(focusKey_)) Activate(focusKey_);
      return;
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      if (locked_ || !keys_) return;
      const int direction = key == VK_LEFT ? kLeft : key == VK_UP ? kUp : key == VK_RIGHT ? kRight : kDown;
      const int old = focusKey_;
      focusKey_ = NextKey(focusKey_, direction);
      RedrawKeys(old, focusKey_);
      return;
    }
    default:
      return;
  }
}

void KxKeyPad::OnKeyUp() {
  if (locked_ || focusState_ != kHeld) return;
  // The state is changed before the listeners are told, so they already see the key as released.
  focusState_ = kFocused;
  const WindowRef self(this);
  Inform(kPlainUp);
  if (!self.Get() || !IsAlive()) return;
  auto dc = GetDC();
  DrawKeyUp(dc.get(), focusKey_, true);
  // DrawKeyUp left the caption in the normal colour; the key still has the focus, so its caption
  // gets the focus colour.
  DrawCaption(dc.get(), focusKey_, focusCaptionColor_);
}

// The focus key is set before SetFocus, so a repaint caused by the focus change already shows the
// clicked key. Taking the focus can run other code, so the pad checks that it still exists before
// going on.
void KxKeyPad::OnButtonDown(POINT p) {
  const int key = KeyFromPoint(p);
  if (key < 0 || !IsEnabledKey(key) || locked_) return;
  const WindowRef self(this);
  const int old = focusKey_;
  focusKey_ = key;
  if (focusState_ == kNoFocus) {
    SetFocus();
    if (!self.Get()) return;
  }
  lastKey_ = key;
  const int toggle = keys_->ToggleOf(key);
  if (toggle >= 0) {
    RedrawKeys(old, key);
    if (IsKeyDown(toggle))
      ReleaseKey(toggle);
    else
      PressKey(toggle);
    return;
  }
  Inform(kActivated);
  if (!self.Get()) return;
  Inform(kPlainDown);
  if (!self.Get()) return;
  RedrawKeys(old, key);
  if (IsAlive()) DrawKeyDown(GetDC().get(), key, true);
  focusState_ = kHeld;
  // With the mouse captured, a button release outside the pad still arrives here and ends the
  // hold.
  SetCapture();
}

// The capture goes first, because the kPlainUp event sent by OnKeyUp may destroy the pad.
void KxKeyPad::OnButtonUp() {
  if (locked_ || focusState_ != kHeld) return;
  if (GetCapture() == this) ReleaseCapture();
  OnKeyUp();
}

void KxKeyPad::OnMouseMove(POINT p) {
  if (locked_) return;
  const int key = KeyFromPoint(p);
  cursor_.Over(key >= 0 && IsEnabledKey(key), keyCursor_);
}

// Takes over the item's look, keys and settings. keys_ points into the item, so presses and
// enabling change the item's own sets and outlast this attachment. The pointers stay borrowed
// until OnDetach clears them.
void KxKeyPad::OnAttach(KxTabKeyPad* item) {
  item_ = WeakRef<KxTabItem>(item);
  background_ = item->BackgroundImage();
  up_ = item->UpImage();
  upFocus_ = item->UpFocusImage();
  down_ = item->DownImage();
  downFocus_ = item->DownFocusImage();
  keyImages_ = item->KeyImages();
  captions_ = item->LabelList();
  fontLanguage_ = item->FontLanguage();
  font_ = KxFontRecord{};
  if (KxFontManager* fonts = toolkit::Services::Get().fonts)
    fonts->GetFont(
        item->FontNumber(), font_, foundation::FontLock::Yes,
        fontLanguage_ == foundation::Language::English ? foundation::Language::English : foundation::Language::Persian);
  word_ = item->Word();
  wordFont_ = KxFontRecord{};
  if (KxFontManager* fonts = toolkit::Services::Get().fonts; fonts && word_.key >= 0)
    fonts->GetFont(word_.fontNumber, wordFont_, foundation::FontLock::Yes,
                   word_.fontLanguage == foundation::Language::English ? foundation::Language::English
                                                                       : foundation::Language::Persian);
  keys_ = &item->PadKeys();
  paged_ = item->IsPaged();
  exclusive_ = item->IsExclusive();
  mustSelect_ = item->IsMustSelect();
  dotted_ = item->IsDottedFrame();
  locked_ = item->IsLocked();
  captionColor_ = item->CaptionColor();
  focusCaptionColor_ = item->FocusCaptionColor();
  frameColor_ = item->FrameColor();
  keyCursor_ = item->KeyCursor();
  // The saved key may lie past the current keys: 12 with 10 keys becomes 9. A pad without keys
  // gets 0.
  focusKey_ = std::clamp(item->SavedFocusKey(), 0, std::max(0, keys_->KeyCount() - 1));
  focusState_ = kNoFocus;
  toolTip_ = item->ToolTip();
  if (toolTip_ && !toolTip_->IsAlive()) toolTip_->Create(this);
  const int first = keys_->FirstDownToggle(false);
  // Gives the page PressKey would have set: toggle 2 down gives page 3, and no toggle down (-1)
  // gives page 0.
  page_ = first + 1;
  const RECT& r = item->Rect();
  MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
  Invalidate(true);
}

// The focus key is stored while item_ still refers to the item. The tooltip loses its window,
// which was created for this pad, but the object is left to the item. With keys_ null, hit tests
// find no key and painting draws no keys.
void KxKeyPad::OnDetach() {
  if (KxTabKeyPad* item = Item()) item->StoreFocusKey(focusKey_);
  if (toolTip_ && toolTip_->IsAlive()) toolTip_->DestroyWindow();
  toolTip_ = nullptr;
  item_ = {};
  keys_ = nullptr;
  background_ = up_ = upFocus_ = down_ = downFocus_ = nullptr;
  keyImages_ = nullptr;
  captions_ = nullptr;
  word_ = {};
  if (GetCapture() == this) ReleaseCapture();
  focusState_ = kNoFocus;
}

// The tooltip picks the keys and the mouse's moves and presses itself.
bool KxKeyPad::PreTranslateMessage(MSG& msg) {
  if (toolTip_ && toolTip_->IsAlive()) toolTip_->RelayEvent(msg);
  return Window::PreTranslateMessage(msg);
}

LRESULT KxKeyPad::WindowProc(UINT msg, WPARAM wParam, LPARAM lParam) {
  const POINT p{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
  switch (msg) {
    case WM_CREATE:
      if (!pooled_ && toolTip_) toolTip_->Create(this);
      return 0;
    case WM_GETDLGCODE:
      // Asks the dialog manager to leave all keys to the pad, which is why OnKeyDown handles Tab,
      // Escape, Enter and the arrows itself.
      return DefWindowProc(msg, wParam, lParam) | DLGC_WANTALLKEYS;
    case WM_ERASEBKGND:
      // Reports the background as erased; Paint draws it, and a separate erase would flicker.
      return 1;
    case WM_PAINT:
      PaintWith(*this, [this](DC* dc) { Paint(dc); });
      return 0;
    case WM_SETFOCUS:
      if (up_) up_->Rewind();
      focusState_ = kFocused;
      Invalidate(false);
      return 0;
    case WM_KILLFOCUS:
      if (background_) background_->Rewind();
      focusState_ = kNoFocus;
      if (keys_) Invalidate(false);
      return 0;
    case WM_KEYDOWN:
      OnKeyDown(static_cast<int>(wParam));
      return 0;
    case WM_KEYUP:
      OnKeyUp();
      return 0;
    case WM_LBUTTONDOWN:
      OnButtonDown(p);
      return 0;
    case WM_LBUTTONUP:
      OnButtonUp();
      return 0;
    case WM_LBUTTONDBLCLK: {
      // The second press of a double click is a click as well: a key
      // clicked twice however quickly acts twice (types twice; a toggle
      // goes down and up again). The double click is told after it.
      const WindowRef self(this);
      OnButtonDown(p);
      if (self.Get() && !locked_) Inform(kDoubleClick);
      return 0;
    }
    case WM_MOUSEMOVE:
      OnMouseMove(p);
      return 0;
    case WM_SETCURSOR:
      return cursor_.Show() ? 1 : DefWindowProc(msg, wParam, lParam);
    case WM_ITEM_ATTACH:
      OnAttach(reinterpret_cast<KxTabKeyPad*>(lParam));
      return 0;
    case WM_ITEM_DETACH:
      OnDetach();
      return 0;
    default:
      return DefWindowProc(msg, wParam, lParam);
  }
}
