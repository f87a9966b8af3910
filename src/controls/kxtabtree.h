#pragma once
// The tree item (window type 15): a page's contents tree with its data
// model, two scroll-bar items, icon strip and font. While the page is
// shown it lends its state to a KxTree window; while hidden it keeps the
// state, and it keeps it across runs in the profile ("DeltaV", "DeltaH",
// "CurRec", "Item", "Start", "CloseLevel", "Rbn"), which is read back
// clamped to the model it now has.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "foundation/kxbitset.h"
#include "foundation/kxcolor.h"
#include "foundation/kximage.h"
#include "platform/cursor.h"
#include "toolkit/informlist.h"
#include "toolkit/kxtabitem.h"
#include "foundation/language.h"

class KxTabScrollBar;
class KxTree;
class KxTreeData;

class KxTabTree : public KxTabItem {
 public:
  static constexpr int kMaxLevelColors = 20;

  // The saved state the window starts from and gives back.
  struct State {
    std::int32_t currentNode = 1;  // "CurRec"
    std::int32_t topRowCount = 0;  // "DeltaV"
    std::int32_t rowCount = 0;     // "Item"
    std::int32_t currentRow = 1;   // "Rbn"
    std::int32_t startNode = 1;    // "Start"
    int horizontalOffset = 0;      // "DeltaH"
    int accordionLevels = 0;       // "CloseLevel"
  };
  struct AccordionEntry {
    std::int32_t node = 0;
    std::int32_t row = -1;
  };

  KxTabTree(KxSuperItemBank* bank, const char* name, int left, int top, int right, int bottom, KxTreeData* data,
            KxImage* icons, KxTabScrollBar* horizontal, KxTabScrollBar* vertical, int fontNumber,
            foundation::Language language, int itemId);
  ~KxTabTree() override;

  int CreateWindow(platform::Window* parent) override;
  int DestroyWindow() override;
  int GetType() const override { return toolkit::kTypeTree; }
  int MoveFocus(bool, bool) override { return 0; }
  // The current node, the rows and their scrolling, as the window has
  // them; nothing without a window.
  void KeepState() override;

  int AddInform(platform::Window* target, std::uint16_t mask);
  int AddItemInform(KxTabItem* target, std::uint16_t mask);
  void Inform(int event);
  // The current node's record; null when there is no current node.
  const std::uint8_t* GetCurItemData();
  // Empty without a window.
  std::string GetCurPath();
  void SetCurRec(std::int32_t node);
  // The node the tree makes current when its window comes: the profile's,
  // brought inside the tree (-1: none).
  std::int32_t KeptCurRec() const;
  void CollapseAll();
  void CollapseLevel();
  void ExpandLevel();
  void ToggleCurItem();
  void GoNextAtLevel(int level);
  void GoPrevAtLevel(int level);
  void SetColors(KxColor background, KxColor barFocus, KxColor barNoFocus, KxColor selectedText);
  void SetCursors(platform::HCURSOR row, platform::HCURSOR drag);
  void AddLevelColor(KxColor color);
  void SetStart(std::int32_t node) { defaultStart_ = node; }
  void SetTextWidth(int width) { fixedTextWidth_ = width; }
  void SetShowRows(bool on);
  void ToggleIndent();
  void SetAccordionLevels(int levels) { state_.accordionLevels = levels; }

  // What the window takes on attach and gives back.
  KxTreeData* Data() const { return data_; }
  KxImage* Icons() const { return icons_; }
  KxTabScrollBar* HorizontalBar() const { return horizontal_; }
  KxTabScrollBar* VerticalBar() const { return vertical_; }
  int FontNumber() const { return fontNumber_; }
  foundation::Language Language() const { return language_; }
  KxBitSet& OpenRows() { return openRows_; }
  KxBitSet& EnabledNodes() { return enabled_; }
  KxBitSet& RootFilter() { return filter_; }
  const std::vector<KxColor>& LevelColors() const { return levelColors_; }
  KxColor Background() const { return background_; }
  KxColor BarFocus() const { return barFocus_; }
  KxColor BarNoFocus() const { return barNoFocus_; }
  KxColor SelectedText() const { return selectedText_; }
  platform::HCURSOR RowCursor() const { return rowCursor_; }
  platform::HCURSOR DragCursor() const { return dragCursor_; }
  bool DrawsLines() const { return drawLines_; }
  bool ShowsRows() const { return showRows_; }
  int FixedTextWidth() const { return fixedTextWidth_; }
  int Indent() const { return indent_; }
  void StoreIndent(int indent) { indent_ = indent; }
  const State& Saved() const { return state_; }
  void Store(const State& state) { state_ = state; }
  const std::vector<AccordionEntry>& SavedAccordion() const { return accordion_; }
  void StoreAccordion(std::vector<AccordionEntry> accordion) { accordion_ = std::move(accordion); }

 private:
  KxTree* Tree() const;
  void ReadProfile();
  void WriteProfile(const State& state) const;

  bool pendingCollapse_ = false;
  bool drawLines_ = true;
  bool showRows_ = true;
  toolkit::InformList listeners_;
  KxBitSet openRows_;
  KxBitSet enabled_;
  KxBitSet filter_;
  std::vector<KxColor> levelColors_;
  int levelColorCount_ = 0;
  KxColor background_{255, 255, 255};
  KxColor barFocus_{0, 0, 128};
  KxColor barNoFocus_;
  KxColor selectedText_{255, 255, 255};
  foundation::Language language_;
  KxImage* icons_;
  KxTabScrollBar* horizontal_;
  KxTabScrollBar* vertical_;
  KxTreeData* data_;
  std::vector<AccordionEntry> accordion_;
  State state_;
  std::int32_t defaultStart_ = 1;
  int fontNumber_;
  int fixedTextWidth_ = -1;
  int indent_ = 20;
  platform::HCURSOR rowCursor_ = 0;
  platform::HCURSOR dragCursor_ = 0;
};
