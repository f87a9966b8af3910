/*
 * Holds the settings and listeners of an edit box tied to a tree, and answers for its text whether
 * or not a window is there. The item signs up with the tree when it is made, to hear of moves; the
 * setters then only fill in its fields. GetText asks a live KxEditTree first and falls back to the
 * text the item keeps.
 */
#include "edit/edittreeitem.h"

#include <algorithm>

#include "controls/kxtabtree.h"
#include "controls/kxtree.h"
#include "edit/kxedittree.h"
#include "foundation/kxmemcollect.h"
#include "toolkit/kxtoolkitmessages.h"

namespace edit {

// The font number and the text limit are kept in 16 bits, so both must lie within -32768 to 32767.
// A null tree is allowed, and the item then signs up nowhere.
EditTreeItem::EditTreeItem(KxSuperItemBank* bank, const char* name, int left, int top, int right, int bottom,
                           KxTabTree* tree, int fontNumber, foundation::Language fontLanguage,
                           foundation::Language textLanguage, int typingMode, int frameKind, int textLimit, int itemId)
    : KxTabItem(bank, left, top, right, bottom, name, itemId, nullptr),
      tree_(tree),
      frameKind_(frameKind),
      textLanguage_(textLanguage),
      typingMode_(typingMode),
      fontLanguage_(fontLanguage),
      candidates_(std::make_unique<KxMemCollect>(kCandidates, 0, nullptr)),
      fontNumber_(static_cast<std::int16_t>(fontNumber)),
      textLimit_(static_cast<std::int16_t>(textLimit)) {
  // The box shows the path of the tree's current node.
  if (tree_) tree_->AddItemInform(this, static_cast<std::uint16_t>(KxTree::kMoved));
}

EditTreeItem::~EditTreeItem() = default;

void EditTreeItem::SetColors(KxColor background, KxColor text, KxColor highlight, KxColor frameFirst,
                             KxColor frameSecond) {
  colors_.Set(background, text, highlight, frameFirst, frameSecond);
}

void EditTreeItem::SetPopupRect(const platform::RECT& rect, bool absolute) {
  popupRect_ = rect;
  popupAbsolute_ = absolute;
}

void EditTreeItem::SetImages(KxImage* background, KxImage* popupBackground, KxImage* track, KxImage* thumb) {
  backgroundImage_ = background;
  popupBackgroundImage_ = popupBackground;
  trackImage_ = track;
  thumbImage_ = thumb;
}

int EditTreeItem::AddListener(platform::Window* window, std::uint16_t mask) {
  return listeners_.AddWindow(window, mask);
}

int EditTreeItem::AddItemListener(KxTabItem* item, std::uint16_t mask) { return listeners_.AddItem(item, mask); }

void EditTreeItem::NotifyListeners(int event) { listeners_.Notify(*this, event); }

std::string EditTreeItem::GetText() {
  if (auto* box = dynamic_cast<KxEditTree*>(GetWindow())) return box->GetEditText(textLanguage_);
  std::string text = text_;
  // In modes 1 and 2 the kept text is turned end to end, byte by byte: "abc" comes back as "cba".
  // Only the copy is turned, so repeated calls give the same.
  if (typingMode_ == 1 || typingMode_ == 2) std::reverse(text.begin(), text.end());
  return text;
}

}  // namespace edit
