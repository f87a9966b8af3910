#pragma once
// The key pad: up to 256 keys (any rectangles) painted from skin images,
// with captions from a list, keyboard and mouse operation and tooltips.
// Plain keys act while held; toggle keys stay down or up, exclusively
// (radio keys), with one always down (must-select), and in the paged mode
// the down toggle chooses which page of captions the plain keys show.
//
// The key images are pictures of the whole pad: a key is drawn by copying
// its rectangle from the up or down picture. A per-key table instead gives
// each key pictures of its own, drawn at the key's corner through a mask.
// A pooled pad (window type 7) works on its KxTabKeyPad's keys and sets;
// a direct pad (a dialog's) has its own.
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/kxbitset.h"
#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"
#include "foundation/kximage.h"
#include "platform/cursor.h"
#include "platform/lifetoken.h"
#include "platform/window.h"
#include "toolkit/hovercursor.h"
#include "toolkit/informlist.h"
#include "foundation/language.h"

class KxSuperList;
class KxToolTip;
class KxTabKeyPad;

namespace controls {

// The pictures of one key of a per-key table.
struct KeyImages {
  KxImage* up = nullptr;
  KxImage* down = nullptr;
  KxImage* upFocus = nullptr;
  KxImage* downFocus = nullptr;
  KxImage* mask = nullptr;
};

// Keys, toggle keys and the two sets: the pad's own, or its item's.
struct KeyPadKeys {
  static constexpr int kMaxKeys = 256;
  std::vector<platform::RECT> keys;    // where a key is hit and drawn
  std::vector<platform::RECT> frames;  // where its focus frame goes
  std::vector<std::int16_t> toggles;   // key indexes; the position is the toggle index
  KxBitSet enabled{kMaxKeys};          // by key index
  KxBitSet down{kMaxKeys};             // by toggle index

  KeyPadKeys() { enabled.SetAll(); }
  int KeyCount() const { return static_cast<int>(keys.size()); }
  int ToggleCount() const { return static_cast<int>(toggles.size()); }
  // The toggle index of a key, or -1 for a plain key.
  int ToggleOf(int key) const;
  // The first down toggle (whose key is enabled, when asked), or -1.
  int FirstDownToggle(bool onlyEnabled) const;
  // 1 when the key was added; 0 past 256 keys or past `captionLimit`
  // keys (-1: no limit).
  int Add(const platform::RECT& key, const platform::RECT& frame, int captionLimit);
};

// A word a key shows in a face of its own instead of a caption of the list
// (the keyboards' Delete key, in the interface's language): glyphs in
// reading order, drawn from the right in a Persian or Arabic face.
struct KeyWord {
  int key = -1;
  std::string glyphs;
  int fontNumber = 0;
  foundation::Language fontLanguage = foundation::Language::English;
};

}  // namespace controls

class KxKeyPad : public platform::Window {
 public:
  static constexpr const char* kClassName = "KxKeyPad";

  // WM_KEYPAD_NOTIFY events.
  enum Event : int {
    kPlainDown = 1,
    kPlainUp = 2,
    kActivated = 3,
    kDoubleClick = 4,  // told after the second press's own events
    kToggleDown = 5,
    kToggleUp = 6,
    kEscape = 7,
  };
  // Focus states.
  enum FocusState : int { kNoFocus = 0, kFocused = 1, kHeld = 2 };

  // A direct pad; `unused` has no effect.
  KxKeyPad(KxImage* background, KxImage* up, KxImage* down, int fontNumber, foundation::Language fontLanguage,
           KxSuperList* captions, KxColor captionColor, KxColor focusCaptionColor, bool paged, int unused,
           int toolTipPlacement);
  // A pooled pad, configured by its item.
  KxKeyPad();
  ~KxKeyPad() override;

  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);

  // 1, or 0 when the caption list is too short or the pad is full. A frame
  // of (-1, -1, 0, 0) means the key rectangle.
  int AddKey(const platform::RECT& key, const char* toolTip, const platform::RECT& frame);
  int AddToggleKey(int key);
  int AddInform(platform::Window* window, std::uint16_t mask);
  void EnableKey(int key, bool enable);
  void PressKey(int toggle);
  void ReleaseKey(int toggle);
  bool IsKeyDown(int toggle) const;
  // The key index of the first down toggle key, or -1.
  int GetFirstDownKey(bool onlyEnabled) const;
  int GetLastKey() const { return lastKey_; }
  void SetMustSelect(bool on);
  void SetExclusive(bool on);
  void SetLabelList(KxSuperList* list);
  int KeyFromPoint(platform::POINT p) const;

  // The rest of a direct pad's look.
  void SetFocusImages(KxImage* upFocus, KxImage* downFocus);
  void SetKeyImages(const std::vector<controls::KeyImages>* table) { keyImages_ = table; }
  void SetDottedFrame(bool on) { dotted_ = on; }
  void SetLocked(bool on) { locked_ = on; }
  void SetKeyCursor(platform::HCURSOR cursor) { keyCursor_ = cursor; }

  int FocusKey() const { return focusKey_; }
  int FocusState() const { return focusState_; }
  int Page() const { return page_; }
  const controls::KeyPadKeys* Keys() const { return keys_; }
  // The caption a key shows now (its list item), or empty.
  std::string_view CaptionOf(int key) const;

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  // The pad's tooltip, its own or its item's.
  KxToolTip* ToolTip() const { return toolTip_; }
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  KxTabKeyPad* Item() const;
  void Inform(int event);
  bool IsEnabledKey(int key) const;
  bool IsDownKey(int key) const;
  void DrawKeyImage(platform::DC* dc, int key, bool down);
  void DrawCaption(platform::DC* dc, int key, KxColor color);
  void DrawKeyDown(platform::DC* dc, int key, bool image);
  void DrawKeyUp(platform::DC* dc, int key, bool image);
  void RedrawKeys(int a, int b);
  void Paint(platform::DC* dc);
  void RepaintAll();
  int NextKey(int key, int direction) const;
  void Activate(int key);
  void OnKeyDown(int key);
  void OnKeyUp();
  void OnButtonDown(platform::POINT p);
  void OnButtonUp();
  void OnMouseMove(platform::POINT p);
  void OnAttach(KxTabKeyPad* item);
  void OnDetach();

  bool mustSelect_ = false;
  bool dotted_ = true;
  bool paged_ = false;
  bool exclusive_ = true;
  bool informing_ = false;
  bool pooled_ = false;
  bool locked_ = false;
  toolkit::InformList listeners_;
  controls::KeyPadKeys own_;
  controls::KeyPadKeys* keys_ = nullptr;  // the pad's own, or the item's; none while a pooled pad waits
  KxColor captionColor_ = foundation::kBlack;
  KxColor focusCaptionColor_ = foundation::kWhite;
  KxColor frameColor_ = foundation::kRed;
  KxFontRecord font_;
  foundation::Language fontLanguage_ = foundation::Language::Persian;
  controls::KeyWord word_;
  KxFontRecord wordFont_;
  KxImage* background_ = nullptr;
  KxImage* up_ = nullptr;
  KxImage* upFocus_ = nullptr;
  KxImage* down_ = nullptr;
  KxImage* downFocus_ = nullptr;
  const std::vector<controls::KeyImages>* keyImages_ = nullptr;
  KxSuperList* captions_ = nullptr;
  platform::WeakRef<KxTabItem> item_;
  KxToolTip* toolTip_ = nullptr;
  bool ownsToolTip_ = false;
  int focusState_ = kNoFocus;
  int focusKey_ = 0;
  int lastKey_ = -1;
  int page_ = 0;
  platform::HCURSOR keyCursor_ = 0;
  toolkit::HoverCursor cursor_;
};
