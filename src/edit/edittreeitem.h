#pragma once
// The item of the edit tree (window type 18): a path entry box linked to a
// tree item. It carries the box's configuration, keeps the typed text while
// hidden, owns the collection the box fills with completion candidates and
// tells its listeners what the box reports (WM_EDIT_NOTIFY).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>
#include <string_view>

#include "foundation/kxcolor.h"
#include "foundation/kximage.h"
#include "toolkit/editimages.h"
#include "toolkit/editlisteners.h"
#include "toolkit/kxtabitem.h"
#include "foundation/language.h"

class KxSuperCollect;
class KxTabTree;

namespace edit {

class EditTreeItem : public KxTabItem {
 public:
  static constexpr int kCandidates = 500;

  // The box types in `typingMode` (the engine's input mode; 1 right to left)
  // glyphs of `textLanguage` (Persian storage, Arabic screen glyphs,
  // as the tree's texts are) with font `fontNumber` of `fontLanguage`.
  // Frame kind 0 none, 1 a black line, 2 sunken. A text limit of 0 is 200.
  EditTreeItem(KxSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, KxTabTree* tree,
               int fontNumber, foundation::Language fontLanguage, foundation::Language textLanguage, int typingMode,
               int frameKind, int textLimit, int itemId);
  ~EditTreeItem() override;

  // Configuration, taken by the box at its next attach.
  void SetColors(KxColor background, KxColor text, KxColor highlight, KxColor frameFirst, KxColor frameSecond);
  void SetPopupRect(const platform::RECT& rect, bool absolute);
  void SetPopupListRect(const platform::RECT& rect) { popupListRect_ = rect; }
  void SetPopupScrollRect(const platform::RECT& rect) { popupScrollRect_ = rect; }
  void SetImages(KxImage* background, KxImage* popupBackground, KxImage* track, KxImage* thumb);
  void SetPopupFrameKind(int kind) { popupFrameKind_ = kind; }
  void SetPopupEnabled(bool on) { popupEnabled_ = on; }
  void SetCloseOnOutsidePress(bool on) { closeOnOutsidePress_ = on; }
  void SetSelectAllOnFocus(bool on) { selectAllOnFocus_ = on; }
  void SetInsetMode(int mode) { insetMode_ = mode; }
  void SetListHeight(int height) { listHeight_ = static_cast<std::int16_t>(height); }
  void SetValue(int value) { value_ = value; }

  int AddListener(platform::Window* window, std::uint16_t mask);
  int AddItemListener(KxTabItem* item, std::uint16_t mask);
  // WM_EDIT_NOTIFY to the listeners whose mask shares a bit with the
  // event, while the item is enabled and shown.
  void NotifyListeners(int event);

  // The typed text as the engine keeps it (the order on the screen).
  const std::string& StoredText() const { return text_; }
  void StoreText(std::string_view text) {
    text_.assign(text.substr(0, static_cast<std::size_t>(TextLimit() - 1)));
    latin_.clear();
  }
  // Which bytes of the stored text are Latin letters, kept while hidden.
  const std::vector<bool>& StoredLatin() const { return latin_; }
  void StoreLatin(std::vector<bool> letters) { latin_ = std::move(letters); }
  // Shown: the box's text in reading order.
  std::string GetText();

  int CreateWindow(platform::Window* parent) override { return AttachStandard(parent); }
  int DestroyWindow() override { return DetachStandard(true); }
  int GetType() const override { return toolkit::kTypeEditTree; }

  // What the box takes on attach.
  KxTabTree* Tree() const { return tree_; }
  bool PopupAbsolute() const { return popupAbsolute_; }
  bool SelectAllOnFocus() const { return selectAllOnFocus_; }
  bool PopupEnabled() const { return popupEnabled_; }
  bool HideSelection() const { return hideSelection_; }
  bool CloseOnOutsidePress() const { return closeOnOutsidePress_; }
  int FrameKind() const { return frameKind_; }
  int PopupFrameKind() const { return popupFrameKind_; }
  foundation::Language TextLanguage() const { return textLanguage_; }
  const toolkit::EditColors& Colors() const { return colors_; }
  int TypingMode() const { return typingMode_; }
  int InsetMode() const { return insetMode_; }
  KxImage* BackgroundImage() const { return backgroundImage_; }
  KxImage* PopupBackgroundImage() const { return popupBackgroundImage_; }
  KxImage* TrackImage() const { return trackImage_; }
  KxImage* ThumbImage() const { return thumbImage_; }
  foundation::Language FontLanguage() const { return fontLanguage_; }
  const platform::RECT& PopupRect() const { return popupRect_; }
  const platform::RECT& PopupListRect() const { return popupListRect_; }
  const platform::RECT& PopupScrollRect() const { return popupScrollRect_; }
  KxSuperCollect* Candidates() const { return candidates_.get(); }
  int FontNumber() const { return fontNumber_; }
  int ListHeight() const { return listHeight_; }
  int ScrollWidth() const { return scrollWidth_; }
  int TextLimit() const { return textLimit_ < 1 ? 200 : textLimit_; }
  int Value() const { return value_; }
  char MaskChar() const { return maskChar_; }
  void StoreValue(int value) { value_ = value; }

 private:
  KxTabTree* tree_;
  bool popupAbsolute_ = false;
  bool selectAllOnFocus_ = false;
  bool popupEnabled_ = true;
  bool hideSelection_ = true;
  bool closeOnOutsidePress_ = true;
  int frameKind_;
  int popupFrameKind_ = 1;
  foundation::Language textLanguage_;
  toolkit::EditColors colors_;
  int typingMode_;
  int insetMode_ = 0;
  KxImage* backgroundImage_ = nullptr;
  KxImage* popupBackgroundImage_ = nullptr;
  KxImage* trackImage_ = nullptr;
  KxImage* thumbImage_ = nullptr;
  foundation::Language fontLanguage_;
  platform::RECT popupRect_{-1, -1, -1, -1};
  platform::RECT popupListRect_{-1, -1, -1, -1};
  platform::RECT popupScrollRect_{-1, -1, -1, -1};
  std::unique_ptr<KxSuperCollect> candidates_;
  std::int16_t fontNumber_;
  std::int16_t listHeight_ = 140;
  std::int16_t scrollWidth_ = 18;
  std::int16_t textLimit_;
  int value_ = 0;
  char maskChar_ = 0;
  toolkit::EditListeners listeners_;
  std::string text_;
  std::vector<bool> latin_;
};

}  // namespace edit
