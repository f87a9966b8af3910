#pragma once
// A path entry box bound to a tree window: the user types node names
// separated by backslashes ('/' types one too); after each typed character
// the box resolves the path against the tree, collects the children of the
// deepest node it reached whose names begin with the last, partial name,
// and lists them in its auto-complete popup. Choosing a candidate
// completes the text; Enter while the popup is open makes the node the
// text names the tree's current one and gives the tree the focus; when the
// tree's current node changes, the box shows its path.
//
// A pooled window (type 18) configured by a edit::EditTreeItem on attach; the
// text is edited by an embedded engine (KxSuperEdit, child 300).
#include <cstdint>
#include <memory>
#include <string>

#include "controls/kxautocomplete.h"
#include "edit/editnotice.h"
#include "edit/kxsuperedit.h"
#include "foundation/kxcolor.h"
#include "foundation/kxfontrecord.h"
#include "foundation/kximage.h"
#include "platform/lifetoken.h"
#include "platform/window.h"
#include "toolkit/editimages.h"
#include "toolkit/informlist.h"
#include "foundation/language.h"

class KxListBox;
class KxSuperCollect;
class KxTabItem;
class KxTree;
namespace edit {
class EditTreeItem;
}

class KxEditTree : public platform::Window, public controls::AutoCompleteOwner {
 public:
  static constexpr int kInnerId = 300;
  static constexpr std::uint8_t kSeparator = '\\';

  // WM_EDIT_NOTIFY events: the shared ones and the tree's own (bits, so a
  // listener's mask may join them).
  using enum edit::EditEvent;
  static constexpr int kApplied = 64;  // Enter made the named node current
  static constexpr int kEscape = 128;

  KxEditTree();
  ~KxEditTree() override;

  // The box, then its engine inside it.
  bool Create(platform::DWORD style, const platform::RECT& rect, platform::Window* parent, int id);

  // The text in reading order, converted when another language is asked.
  std::string GetEditText(foundation::Language language);
  virtual platform::RECT GetListRect();
  virtual platform::RECT GetScrollRect();
  platform::RECT GetPopupRect();
  void ShowPopup();
  void HidePopup() override;
  platform::Window* OwnerWindow() override { return this; }
  void Inform(int event);

  // State, for tests.
  KxSuperEdit* Engine() const { return engine_.get(); }
  KxAutoComplete* Popup() const { return popup_.get(); }
  KxListBox* PopupList() const { return popupList_; }
  bool IsPopupShown() const { return popupShown_; }
  int ResolvedDepth() const { return depth_; }
  const std::string& Prefix() const { return prefix_; }
  const std::string& PartialName() const { return partial_; }
  edit::EditTreeItem* Item() const;

  platform::LRESULT WindowProc(platform::UINT msg, platform::WPARAM wParam, platform::LPARAM lParam) override;
  bool PreTranslateMessage(platform::MSG& msg) override;

 private:
  int Border(int kind) const { return kind == 2 ? 2 : kind == 1 ? 1 : 0; }
  KxTree* Tree() const;
  // The first node to search for the partial name, or 0 when the path
  // before it names no node.
  std::int32_t ResolvePath(const std::string& text, bool& resolved);
  void Complete();
  std::string GetSelectedText();
  void OnChosen();
  void OnEngineNotify(int event);
  void OnAttach(edit::EditTreeItem* item);
  void OnDetach();
  void OnEnter();
  void Layout();
  void Paint(platform::DC* dc);

  bool typed_ = false;
  int depth_ = 0;
  std::int32_t lastNode_ = 0;
  bool popupAbsolute_ = false;
  bool created_ = false;
  bool selectAllOnFocus_ = false;
  bool skipNextChoice_ = false;
  bool popupEnabled_ = true;
  bool hideSelection_ = true;
  bool popupShown_ = false;
  bool fillingPopup_ = false;
  bool closeOnOutsidePress_ = true;
  bool buttonPressed_ = false;
  bool layoutOnlyWhileAttached_ = true;
  bool informing_ = false;
  toolkit::InformList listeners_;
  int frameKind_ = 0;
  int popupFrameKind_ = 0;
  foundation::Language textLanguage_ = foundation::Language::Arabic;
  toolkit::EditColors colors_;
  int typingMode_ = KxSuperEdit::kRightToLeft;
  KxFontRecord font_;
  int insetMode_ = 0;
  KxImage* backgroundImage_ = nullptr;
  KxImage* popupBackgroundImage_ = nullptr;
  KxImage* trackImage_ = nullptr;
  KxImage* thumbImage_ = nullptr;
  foundation::Language interfaceLanguage_ = foundation::Language::Persian;
  platform::RECT popupRect_{-1, -1, -1, -1};
  platform::RECT listRect_{-1, -1, -1, -1};
  platform::RECT scrollRect_{-1, -1, -1, -1};
  int listHeight_ = 140;
  int scrollWidth_ = 18;
  KxSuperCollect* candidates_ = nullptr;
  std::unique_ptr<KxSuperEdit> engine_;
  platform::WeakRef<KxTabItem> item_;
  platform::WeakRef<KxTabItem> treeItem_;
  std::unique_ptr<KxAutoComplete> popup_;
  KxListBox* popupList_ = nullptr;
  std::string prefix_;
  std::string partial_;
  int fontNumber_ = 0;
  int textLimit_ = 0;
  int value_ = 0;
};
