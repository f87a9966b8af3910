/*
 * Keeps a tree's settings, node sets and saved position for a page, with or without a window.
 * Creating the window reads the profile into state_ and then sends the attach message, on which
 * the window copies what it needs. Destroying it sends the detach message, on which the window
 * stores its position back, and then writes the profile. In between, commands go to the window
 * found by Tree(); without one, some change the item's own fields or the profile and others do
 * nothing.
 */
#include "controls/kxtabtree.h"

#include <algorithm>

#include "controls/kxtree.h"
#include "controls/kxtreedata.h"
#include "platform/profile.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/kxtoolkitmessages.h"

namespace {

constexpr const char* kDeltaV = "DeltaV";
constexpr const char* kDeltaH = "DeltaH";
constexpr const char* kCurRec = "CurRec";
constexpr const char* kItem = "Item";
constexpr const char* kStart = "Start";
constexpr const char* kCloseLevel = "CloseLevel";
constexpr const char* kRbn = "Rbn";

// Accordion levels beyond any tree's depth would only cost memory.
constexpr int kMaxAccordionLevels = 256;

}  // namespace

// openRows_ is addressed by row minus one, while enabled_ is addressed by the node number itself,
// which starts at 1, so it gets one bit more. Without a model the three sets hold 0, 1 and 0 bits.
KxTabTree::KxTabTree(KxSuperItemBank* bank, const char* name, int left, int top, int right, int bottom,
                     KxTreeData* data, KxImage* icons, KxTabScrollBar* horizontal, KxTabScrollBar* vertical,
                     int fontNumber, foundation::Language language, int itemId)
    : KxTabItem(bank, left, top, right, bottom, name, itemId, nullptr),
      openRows_(static_cast<std::uint32_t>(data ? data->GetItemCount() : 0)),
      enabled_(static_cast<std::uint32_t>(data ? data->GetItemCount() + 1 : 1)),
      filter_(static_cast<std::uint32_t>(data ? data->GetRootCount() : 0)),
      levelColors_(kMaxLevelColors, foundation::kBlack),
      barNoFocus_(foundation::kDarkGrey),
      language_(language),
      icons_(icons),
      horizontal_(horizontal),
      vertical_(vertical),
      data_(data),
      fontNumber_(fontNumber) {
  if (horizontal_) horizontal_->AddItemListener(this);
  if (vertical_) vertical_->AddItemListener(this);
  enabled_.SetAll();
  filter_.SetAll();
  if (data_) data_->SetRootFilter(filter_);
}

// Detaching here lets the window store its state and drop its pointers into this item before the
// members go.
KxTabTree::~KxTabTree() {
  if (GetWindow()) DestroyWindow();
}

KxTree* KxTabTree::Tree() const { return dynamic_cast<KxTree*>(GetWindow()); }

// The saved values are outside input: each is brought inside what the
// model it meets now allows.
std::int32_t KxTabTree::KeptCurRec() const {
  if (!GetName()) return state_.currentNode;
  const std::int32_t nodes = data_ ? data_->GetItemCount() : 0;
  const std::int32_t current = platform::AppProfile().GetInt(GetName(), kCurRec, 1);
  // With 40 nodes a saved 12 stays 12, a saved 55 or 0 becomes 1, and -1 is kept because it means
  // no current node.
  return current == -1 ? -1 : current >= 1 && current <= nodes ? current : 1;
}

void KxTabTree::ReadProfile() {
  if (!GetName()) return;
  const platform::Profile& p = platform::AppProfile();
  const std::int32_t nodes = data_ ? data_->GetItemCount() : 0;
  auto node = [&](std::int32_t n, std::int32_t fallback) { return n >= 1 && n <= nodes ? n : fallback; };
  // The inner max keeps the upper bound from falling below 0 for an empty model, which std::clamp
  // does not allow.
  state_.topRowCount = std::clamp<std::int32_t>(p.GetInt(GetName(), kDeltaV, 0), 0, std::max(0, nodes - 1));
  state_.horizontalOffset = std::max<std::int32_t>(0, p.GetInt(GetName(), kDeltaH, 0));
  state_.currentNode = KeptCurRec();
  state_.rowCount = std::clamp<std::int32_t>(p.GetInt(GetName(), kItem, 0), 0, nodes);
  // There are two fallbacks: with 40 nodes and a default of 5, a saved 60 gives 5; were the
  // default 50, it would give 1.
  state_.startNode = node(p.GetInt(GetName(), kStart, defaultStart_), node(defaultStart_, 1));
  state_.accordionLevels =
      std::clamp<std::int32_t>(p.GetInt(GetName(), kCloseLevel, state_.accordionLevels), 0, kMaxAccordionLevels);
  state_.currentRow = std::clamp<std::int32_t>(p.GetInt(GetName(), kRbn, 1), 1, std::max(1, nodes));
}

void KxTabTree::WriteProfile(const State& state) const {
  if (!GetName()) return;
  platform::Profile& p = platform::AppProfile();
  platform::Profile::Batch batch(p);
  p.WriteInt(GetName(), kDeltaV, state.topRowCount);
  p.WriteInt(GetName(), kDeltaH, state.horizontalOffset);
  p.WriteInt(GetName(), kCurRec, state.currentNode);
  p.WriteInt(GetName(), kItem, state.rowCount);
  p.WriteInt(GetName(), kStart, state.startNode);
  p.WriteInt(GetName(), kCloseLevel, state.accordionLevels);
  p.WriteInt(GetName(), kRbn, state.currentRow);
}

void KxTabTree::KeepState() {
  // A tree writes its state when its window goes, so only the shown one
  // does: trees of one name (the layouts' contents) share it.
  if (KxTree* tree = Tree()) WriteProfile(tree->StateNow());
}

int KxTabTree::CreateWindow(platform::Window* parent) {
  if (!AcquireWindow(parent)) return 1;
  // Must come before the attach message, because the window takes its start position from state_
  // while handling it.
  ReadProfile();
  GetWindow()->SendMessage(WM_ITEM_ATTACH, 0, reinterpret_cast<platform::LPARAM>(this));
  // Done after the attach, since attaching opens the branches that lead to the current node and
  // would undo an earlier collapse.
  if (pendingCollapse_) {
    pendingCollapse_ = false;
    if (KxTree* tree = Tree()) tree->CollapseAll();
  }
  return 1;
}

int KxTabTree::DestroyWindow() {
  if (!GetWindow()) return 1;
  // The window puts its position into state_ while handling this, so the profile is written
  // afterwards and the window released last.
  GetWindow()->SendMessage(WM_ITEM_DETACH, 0, reinterpret_cast<platform::LPARAM>(this));
  WriteProfile(state_);
  ReleaseWindow();
  return 1;
}

int KxTabTree::AddInform(platform::Window* target, std::uint16_t mask) {
  listeners_.AddWindow(target, mask);
  return 1;
}

int KxTabTree::AddItemInform(KxTabItem* target, std::uint16_t mask) {
  listeners_.AddItem(target, mask);
  return 1;
}

void KxTabTree::Inform(int event) {
  listeners_.Notify(WM_TREE_NOTIFY, event, reinterpret_cast<platform::LPARAM>(this),
                    toolkit::InformList::Select::MaskMatches);
}

const std::uint8_t* KxTabTree::GetCurItemData() {
  if (KxTree* tree = Tree()) return tree->GetCurItemData();
  const std::int32_t node = state_.currentNode;
  return data_ && node > 0 ? data_->GetItemData(node - 1) : nullptr;
}

std::string KxTabTree::GetCurPath() {
  KxTree* tree = Tree();
  return tree ? tree->GetCurPath() : std::string();
}

void KxTabTree::SetCurRec(std::int32_t node) {
  state_.currentNode = node;
  if (KxTree* tree = Tree()) {
    tree->SetCurRec(node);
  } else if (GetName()) {
    // CreateWindow reads the profile over state_, so a node chosen while hidden would be lost if
    // it were not written there too.
    platform::AppProfile().WriteInt(GetName(), kCurRec, node);
  }
}

void KxTabTree::CollapseAll() {
  if (KxTree* tree = Tree())
    tree->CollapseAll();
  else
    pendingCollapse_ = true;
}

void KxTabTree::CollapseLevel() {
  if (KxTree* tree = Tree()) tree->CollapseLevel();
}

void KxTabTree::ExpandLevel() {
  if (KxTree* tree = Tree()) tree->ExpandLevel();
}

void KxTabTree::ToggleCurItem() {
  if (KxTree* tree = Tree()) tree->ToggleCurItem();
}

void KxTabTree::GoNextAtLevel(int level) {
  if (KxTree* tree = Tree()) tree->GoNextAtLevel(level);
}

void KxTabTree::GoPrevAtLevel(int level) {
  if (KxTree* tree = Tree()) tree->GoPrevAtLevel(level);
}

void KxTabTree::SetColors(KxColor background, KxColor barFocus, KxColor barNoFocus, KxColor selectedText) {
  background_ = background;
  barFocus_ = barFocus;
  barNoFocus_ = barNoFocus;
  selectedText_ = selectedText;
}

void KxTabTree::SetCursors(platform::HCURSOR row, platform::HCURSOR drag) {
  rowCursor_ = row;
  dragCursor_ = drag;
}

// Colours past the twentieth are dropped. Levels that get none stay black, as the constructor
// fills the list.
void KxTabTree::AddLevelColor(KxColor color) {
  if (levelColorCount_ >= kMaxLevelColors) return;
  levelColors_[static_cast<std::size_t>(levelColorCount_++)] = color;
}

void KxTabTree::SetShowRows(bool on) {
  showRows_ = on;
  if (KxTree* tree = Tree()) tree->SetShowRows(on);
}

// A shown tree flips its own indent and hands the value back through StoreIndent; a hidden one
// flips the stored value, which the next attach takes.
void KxTabTree::ToggleIndent() {
  if (KxTree* tree = Tree())
    tree->ToggleIndent();
  else
    indent_ = indent_ == 0 ? 20 : 0;
}
