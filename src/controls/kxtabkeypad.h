#pragma once
// The key-pad item (window type 7): keys, toggle keys, images, captions,
// options and listeners of a pad on a toolkit page. While the page is
// shown the pooled KxKeyPad works on the item's keys and sets; while it is
// hidden the item's operations change its own state. The down and enable
// sets are kept in the profile ("BitSetLock", "BitSetEnable"), one bit per
// toggle index and per key, lowest bit first.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "controls/kxkeypad.h"
#include "foundation/kxcolor.h"
#include "foundation/kximage.h"
#include "toolkit/informlist.h"
#include "toolkit/kxtabitem.h"
#include "foundation/language.h"

class KxSuperList;
class KxToolTip;

class KxTabKeyPad : public KxTabItem {
 public:
  KxTabKeyPad(KxSuperItemBank* bank, int left, int top, int right, int bottom, const char* name, KxImage* background,
              KxImage* up, KxImage* down, int fontNumber, foundation::Language fontLanguage, KxSuperList* captions,
              KxColor captionColor, KxColor focusCaptionColor, bool paged, int itemId, int toolTipPlacement);
  ~KxTabKeyPad() override;

  int AddKey(const platform::RECT& key, const char* toolTip, const platform::RECT& frame);
  int AddToggleKey(int key);
  int AddInform(platform::Window* window, std::uint16_t mask);
  int AddItemInform(KxTabItem* item, std::uint16_t mask);
  void EnableKey(int key, bool enable);
  void PressKey(int toggle);
  void ReleaseKey(int toggle);
  bool IsKeyDown(int toggle) const;
  int GetFirstDownKey(bool onlyEnabled) const;
  int GetLastKey() const;
  void SetMustSelect(bool on);
  void SetExclusive(bool on) { exclusive_ = on; }
  void SetLabelList(KxSuperList* list);
  void SetKeyWord(controls::KeyWord word) { word_ = std::move(word); }
  // Sends WM_KEYPAD_NOTIFY (event, the item) to the listeners of the event.
  void Inform(int event);

  // The rest of the pad's look, supplied by the page.
  void SetFocusImages(KxImage* upFocus, KxImage* downFocus);
  void SetKeyImages(const std::vector<controls::KeyImages>* table) { keyImages_ = table; }
  void SetDottedFrame(bool on) { dotted_ = on; }
  void SetLocked(bool on) { locked_ = on; }
  void SetKeyCursor(platform::HCURSOR cursor) { keyCursor_ = cursor; }

  int CreateWindow(platform::Window* parent) override { return AttachStandard(parent); }
  int DestroyWindow() override { return DetachStandard(true); }
  int GetType() const override { return toolkit::kTypeKeyPad; }
  // The keys held down and the keys enabled.
  void KeepState() override;

  // What the window takes on attach.
  controls::KeyPadKeys& PadKeys() { return keys_; }
  const controls::KeyPadKeys& PadKeys() const { return keys_; }
  KxImage* BackgroundImage() const { return background_; }
  KxImage* UpImage() const { return up_; }
  KxImage* UpFocusImage() const { return upFocus_; }
  KxImage* DownImage() const { return down_; }
  KxImage* DownFocusImage() const { return downFocus_; }
  const std::vector<controls::KeyImages>* KeyImages() const { return keyImages_; }
  KxSuperList* LabelList() const { return captions_; }
  const controls::KeyWord& Word() const { return word_; }
  int FontNumber() const { return fontNumber_; }
  foundation::Language FontLanguage() const { return fontLanguage_; }
  bool IsPaged() const { return paged_; }
  bool IsExclusive() const { return exclusive_; }
  bool IsMustSelect() const { return mustSelect_; }
  bool IsDottedFrame() const { return dotted_; }
  bool IsLocked() const { return locked_; }
  KxColor CaptionColor() const { return captionColor_; }
  KxColor FocusCaptionColor() const { return focusCaptionColor_; }
  KxColor FrameColor() const { return frameColor_; }
  platform::HCURSOR KeyCursor() const { return keyCursor_; }
  KxToolTip* ToolTip() const { return toolTip_.get(); }
  int SavedFocusKey() const { return focusKey_; }
  void StoreFocusKey(int key) { focusKey_ = key; }

 private:
  KxKeyPad* Pad() const;
  void LoadSet(const char* key, KxBitSet& set);
  void StoreSet(const char* key, const KxBitSet& set, int bits);
  void StoreSets();

  bool mustSelect_ = false;
  bool dotted_ = true;
  bool paged_;
  bool exclusive_ = true;
  bool locked_ = false;
  toolkit::InformList listeners_;
  controls::KeyPadKeys keys_;
  KxColor focusCaptionColor_;
  KxColor captionColor_;
  KxColor frameColor_ = foundation::kRed;
  const std::vector<controls::KeyImages>* keyImages_ = nullptr;
  KxImage* up_;
  KxImage* upFocus_ = nullptr;
  KxImage* down_;
  KxImage* downFocus_ = nullptr;
  KxImage* background_;
  foundation::Language fontLanguage_;
  int fontNumber_;
  KxSuperList* captions_;
  controls::KeyWord word_;
  std::unique_ptr<KxToolTip> toolTip_;
  int focusKey_ = 0;
  platform::HCURSOR keyCursor_ = 0;
};
