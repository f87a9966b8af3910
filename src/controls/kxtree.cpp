// The tree window's rows: walking them, opening and closing, the
// operations the item forwards, attaching and the layout.
#include "controls/kxtree.h"

#include <algorithm>

#include "controls/kxtabtree.h"
#include "controls/kxtreedata.h"
#include "foundation/kxbitset.h"
#include "foundation/kxfontmanager.h"
#include "platform/focus.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/textout.h"
#include "toolkit/kxtoolkitmessages.h"
#include "toolkit/toolkitservices.h"

using namespace platform;

KxTree::KxTree() : barNoFocus_(foundation::kDarkGrey) {}

KxTree::~KxTree() = default;

bool KxTree::Create(DWORD style, const RECT& rect, Window* parent, int id) {
  // The tree paints all of itself; double clicks reach it.
  static const bool registered = [] {
    // Runs once, at the first Create, because it sits in the initialiser of a static.
    RegisterClass({kClassName, CS_DBLCLKS, Brush::Null(), IDC_ARROW});
    return true;
  }();
  (void)registered;
  return Window::Create(kClassName, "KxTree", style | WS_CHILD | WS_VISIBLE | WS_TABSTOP, rect, parent, id);
}

// Null before the attach, after OnDetach and once the item is gone, so callers test it. The cast
// holds because OnAttach stores a KxTabTree.
KxTabTree* KxTree::Item() const { return static_cast<KxTabTree*>(item_.Get()); }

// The open set is addressed by visible row, not by node: row 4 is bit 3. Opening or closing a row
// therefore has to shift the bits of the rows below it, which InsertRows and RemoveRows do.
bool KxTree::IsRowOpen(std::int32_t row) const {
  return open_ && row >= 1 && open_->IsSet(static_cast<std::uint32_t>(row - 1));
}

// Addressed by the node number itself, unlike the open set. With no set attached, nodes above 0
// count as enabled.
bool KxTree::IsEnabledNode(std::int32_t node) const {
  return node > 0 && (!enabled_ || enabled_->IsSet(static_cast<std::uint32_t>(node)));
}

std::string KxTree::GetItemText(std::int32_t node, int maximum) {
  return data_ ? std::string(data_->GetItemText(node, maximum)) : std::string();
}

// ---- Walking -------------------------------------------------------------

KxTree::Walker KxTree::First() const {
  Walker w;
  if (data_ && startNode_ >= 1 && startNode_ <= data_->GetItemCount()) {
    w.row = 1;
    w.node = startNode_;
  }
  return w;
}

// Moves to the next row in depth-first order: into the child if the row is open, else to the next
// sibling, else to the next sibling of the nearest ancestor that has one. If node 1 has children 2
// and 3 and its sibling is 4, an open row 1 is followed by node 2 at row 2, a closed one by node 4
// at row 2. w.row must be right on entry, as the open bit is looked up by it.
bool KxTree::Step(Walker& w, bool forceOpen) const {
  if (!data_ || w.node <= 0) return false;
  // Every step goes to a later node: a walk never takes more steps than
  // there are nodes, whatever the model says.
  if (w.row >= data_->GetItemCount()) return false;
  const std::int32_t child = data_->GetChild(w.node);
  if (child > w.node && (forceOpen || IsRowOpen(w.row))) {
    w.ancestors.push_back(w.node);
    w.ancestorRows.push_back(w.row);
    w.node = child;
    ++w.row;
    return true;
  }
  std::int32_t at = w.node;
  for (;;) {
    const std::int32_t next = data_->GetNext(at);
    if (next > at) {
      w.node = next;
      ++w.row;
      return true;
    }
    // At the end of the tree node and row still name the last row, which CountRows relies on, but
    // the ancestor stacks have been emptied on the way up.
    if (w.ancestors.empty()) return false;
    at = w.ancestors.back();
    w.ancestors.pop_back();
    w.ancestorRows.pop_back();
  }
}

// Starts at the page cursor, so the cost is the distance from the page top and rows above the page
// cannot be found. Reach adds a second try from the first row for those.
bool KxTree::WalkTo(std::int32_t row, Walker& w) const {
  if (row < page_.row || page_.node <= 0) return false;
  w = page_;
  while (w.row < row)
    if (!Step(w, false)) return false;
  return w.row == row;
}

bool KxTree::Reach(std::int32_t row, Walker& w) const {
  if (WalkTo(row, w)) return true;
  w = First();
  while (w.node > 0 && w.row < row)
    if (!Step(w, false)) return false;
  return w.node > 0 && w.row == row;
}

// Gives 0 when the node is not in the walk, for example under a closed ancestor. It walks from the
// top, so it stays right after rows have moved.
std::int32_t KxTree::RowOf(std::int32_t node) const {
  for (Walker w = First(); w.node > 0;) {
    if (w.node == node) return w.row;
    if (!Step(w, false)) break;
  }
  return 0;
}

std::int32_t KxTree::CountRows() const {
  Walker w = First();
  if (w.node <= 0) return 0;
  while (Step(w, false)) {}
  return w.row;
}

// Needed after rows open or close, because page_ holds row numbers that may no longer be true.
void KxTree::ResetPageCursor() { page_ = First(); }

// Brings the page cursor to the first row on the page: down from where it
// is, or from the nearest ancestor above the new top.
void KxTree::MovePageCursor() {
  const std::int32_t target = topRowCount_ + 1;
  if (page_.node <= 0 || page_.row > target) {
    Walker from = First();
    // The deepest ancestor is tried first. With the cursor on row 12 and ancestors on rows 3 and
    // 8, a new top row of 9 restarts from row 8 and steps down once; a new top row of 2 fits
    // neither and restarts from the first row.
    for (std::size_t i = page_.ancestors.size(); i-- > 0;) {
      if (page_.ancestorRows[i] <= target && page_.node > 0) {
        from.node = page_.ancestors[i];
        from.row = page_.ancestorRows[i];
        from.ancestors.assign(page_.ancestors.begin(), page_.ancestors.begin() + static_cast<std::ptrdiff_t>(i));
        from.ancestorRows.assign(page_.ancestorRows.begin(),
                                 page_.ancestorRows.begin() + static_cast<std::ptrdiff_t>(i));
        break;
      }
    }
    page_ = from;
  }
  while (page_.node > 0 && page_.row < target)
    if (!Step(page_, false)) break;
}

// Follows the previous links back past the siblings until a node's child link points at the one
// just left. With children 4, 6 and 9 under node 3, starting from 9 visits 6, 4 and then 3, whose
// child is 4. Links that do not lead to a smaller node end the search, and a parent before
// startNode_ counts as none, so the start level has depth 0.
std::int32_t KxTree::ParentOf(std::int32_t node) const {
  if (!data_ || node <= 0) return 0;
  std::int32_t last = node;
  for (std::int32_t at = data_->GetPrev(node), steps = 0; at > 0 && at < last && steps <= data_->GetItemCount();
       at = data_->GetPrev(at), ++steps) {
    if (data_->GetChild(at) == last) return at < startNode_ ? 0 : at;
    last = at;
  }
  return 0;
}

int KxTree::DepthOf(std::int32_t node) const {
  int depth = 0;
  for (std::int32_t p = ParentOf(node); p > 0; p = ParentOf(p)) ++depth;
  return depth;
}

// Counts direct children only. The loop ends at the first link that does not lead to a later node,
// so a missing child gives 0.
std::int32_t KxTree::ChildCount(std::int32_t node) const {
  std::int32_t count = 0;
  for (std::int32_t c = data_ ? data_->GetChild(node) : 0, last = node; c > last; last = c, c = data_->GetNext(c))
    ++count;
  return count;
}

// The last node of a node's subtree (the node itself for a leaf).
std::int32_t KxTree::LastDescendant(std::int32_t node) const {
  // Goes to the child, along to its last sibling, and down again until a leaf. Callers treat the
  // numbers from a node to this one as its whole subtree, which needs nodes numbered in
  // depth-first order. data_ must be set.
  std::int32_t at = node;
  for (;;) {
    std::int32_t child = data_->GetChild(at);
    if (child <= at) return at;
    for (std::int32_t next = data_->GetNext(child); next > child; next = data_->GetNext(child)) child = next;
    at = child;
  }
}

// ---- Opening and closing ---------------------------------------------------

void KxTree::InsertRows(std::int32_t after, std::int32_t count, bool open) {
  if (!open_ || count <= 0) return;
  const auto size = static_cast<std::int32_t>(open_->GetSize());
  // Runs from the last row upwards so that a bit is copied before it is overwritten. With 5 rows,
  // after = 2 and count = 3, bits 4, 3 and 2 go to 7, 6 and 5, and bits 2 to 4 are then filled for
  // the new rows. Bits that would pass the end of the set are dropped.
  for (std::int32_t bit = std::min(rowCount_, size) - 1; bit >= after; --bit)
    if (bit + count < size)
      open_->Set(static_cast<std::uint32_t>(bit + count), open_->IsSet(static_cast<std::uint32_t>(bit)));
  for (std::int32_t bit = after; bit < after + count && bit < size; ++bit)
    open_->Set(static_cast<std::uint32_t>(bit), open);
  rowCount_ += count;
}

void KxTree::RemoveRows(std::int32_t after, std::int32_t count) {
  if (!open_ || count <= 0) return;
  const auto size = static_cast<std::int32_t>(open_->GetSize());
  // Goes downwards, the opposite of InsertRows, because here the bits move towards the top.
  // Sources past the end of the set read as closed.
  for (std::int32_t bit = after; bit < rowCount_ && bit < size; ++bit) {
    const std::int32_t from = bit + count;
    open_->Set(static_cast<std::uint32_t>(bit), from < size && open_->IsSet(static_cast<std::uint32_t>(from)));
  }
  rowCount_ -= count;
}

void KxTree::OpenRow(std::int32_t row, std::int32_t node) {
  if (IsRowOpen(row) || !open_) return;
  open_->Set(static_cast<std::uint32_t>(row - 1), true);
  InsertRows(row, ChildCount(node), false);
}

// A partly open branch is closed first, or its visible rows would be inserted a second time. If
// node 5 ends at node 11, six rows are then added, all marked open; on leaves the mark has no
// effect, since Step also asks for a child.
void KxTree::OpenSubtree(std::int32_t row, std::int32_t node) {
  if (!open_) return;
  if (IsRowOpen(row)) CloseRow(row, node);
  open_->Set(static_cast<std::uint32_t>(row - 1), true);
  InsertRows(row, LastDescendant(node) - node, true);
}

void KxTree::CloseRow(std::int32_t row, std::int32_t node) {
  if (!IsRowOpen(row)) return;
  // The rows below that belong to the node's subtree.
  Walker w;
  w.row = row;
  w.node = node;
  const std::int32_t last = LastDescendant(node);
  // Counted while the row's bit is still set: once it is cleared, Step would pass over the subtree
  // and find nothing to remove. Only visible rows are counted, so closed branches inside add one
  // row each.
  std::int32_t count = 0;
  while (Step(w, false) && w.node > node && w.node <= last) ++count;
  open_->Set(static_cast<std::uint32_t>(row - 1), false);
  RemoveRows(row, count);
}

void KxTree::ClearAccordion(int fromLevel) {
  for (std::size_t level = static_cast<std::size_t>(std::max(0, fromLevel)); level < accordion_.size(); ++level)
    accordion_[level] = {};
}

// Levels below accordionLevels_ allow one open node, remembered in accordion_ by depth; deeper
// levels open freely. The result is the row of the node after the opening, which callers must use
// in place of the one they passed.
std::int32_t KxTree::OpenWithAccordion(std::int32_t row, std::int32_t node, int depth, bool whole) {
  if (depth < accordionLevels_) {
    if (static_cast<int>(accordion_.size()) < accordionLevels_)
      accordion_.resize(static_cast<std::size_t>(accordionLevels_));
    const std::int32_t before = accordion_[static_cast<std::size_t>(depth)].node;
    // The node open at this level closes first; the rows of a node above
    // the one opening move it up.
    if (before > 0 && before != node) {
      const std::int32_t beforeRow = RowOf(before);
      if (beforeRow > 0 && IsRowOpen(beforeRow)) {
        // CloseRow lowers rowCount_ by the rows it removes. If row 9 is opening and the node on
        // row 3 gives up 4 rows, the opening row becomes 5; a node closed below it leaves it at 9.
        const std::int32_t rows = rowCount_;
        CloseRow(beforeRow, before);
        if (beforeRow < row) row -= rows - rowCount_;
      }
    }
    // Entries for deeper levels lie under the branch that was open before, so they are forgotten
    // with it.
    ClearAccordion(depth);
    accordion_[static_cast<std::size_t>(depth)] = {node, row};
  }
  if (whole)
    OpenSubtree(row, node);
  else
    OpenRow(row, node);
  return row;
}

void KxTree::CloseWithAccordion(std::int32_t row, std::int32_t node, int depth) {
  CloseRow(row, node);
  ClearAccordion(depth);
}

void KxTree::CentreRow(std::int32_t row) {
  // topRowCount_ is the number of rows above the page. For row 30 and 10 rows per page it becomes
  // 24, so rows 25 to 34 show; the clamp keeps the page within the rows at both ends.
  const std::int32_t top = row - rowsPerPage_ / 2 - 1;
  topRowCount_ = std::clamp(top, 0, std::max(0, rowCount_ - rowsPerPage_));
}

void KxTree::ScrollChildrenIntoView(std::int32_t row, std::int32_t node) {
  const std::int32_t k = ChildCount(node);
  // The rows visible under this one. With 10 per page, 20 above and row 28, there are 2; for 5
  // children the page moves down by 3 and shows rows 24 to 33. With more than 9 children the row
  // itself goes to the top of the page.
  const std::int32_t below = rowsPerPage_ + topRowCount_ - row;
  if (below < k) topRowCount_ += rowsPerPage_ - 1 < k ? row - topRowCount_ - 1 : k - below;
  Layout(true);
}

void KxTree::Repaint(int mode) {
  repaintMode_ = mode;
  if (IsAlive()) Invalidate(false);
}

// ---- Operations ------------------------------------------------------------

std::int32_t KxTree::GetCurNode() {
  // WalkTo goes down from the page cursor, so a current row above it gives -1, as does one past
  // the last row.
  Walker w;
  return WalkTo(currentRow_, w) ? w.node : -1;
}

const std::uint8_t* KxTree::GetCurItemData() {
  const std::int32_t node = GetCurNode();
  return data_ && node > 0 ? data_->GetItemData(node - 1) : nullptr;
}

std::string KxTree::GetCurPath() {
  Walker w;
  if (!WalkTo(currentRow_, w)) return {};
  // The path runs from the current node up to its top ancestor, the reverse of the order FindPath
  // reads.
  std::string path = GetItemText(w.node, 0);
  for (std::size_t i = w.ancestors.size(); i-- > 0;) path += "\\" + GetItemText(w.ancestors[i], 0);
  return path;
}

std::int32_t KxTree::FindPath(std::string_view path) {
  if (!data_) return -1;
  std::int32_t found = -1, first = 1;
  std::size_t from = 0;
  for (;;) {
    const std::size_t cut = path.find('\\', from);
    std::string part(path.substr(from, cut == std::string_view::npos ? std::string_view::npos : cut - from));
    // The parts come top level first with their characters reversed, which is what reversing a
    // whole GetCurPath string gives: "Leaf\Root" becomes "tooR\faeL". The first part is matched
    // among node 1 and its siblings, each later one among the children of the last match.
    std::reverse(part.begin(), part.end());
    std::int32_t match = -1;
    for (std::int32_t n = first, last = 0; n > last; last = n, n = data_->GetNext(n))
      if (GetItemText(n, 512) == part) {
        match = n;
        break;
      }
    if (match < 0) return -1;
    found = match;
    if (cut == std::string_view::npos) return found;
    first = data_->GetChild(match);
    if (first <= 0) return -1;
    from = cut + 1;
  }
}

void KxTree::SetCurrentNode(std::int32_t node) {
  const std::int32_t row = RowOf(node);
  if (row > 0) currentRow_ = row;
}

// After a level's rows opened or closed: `node` current, centred, drawn.
void KxTree::ShowCurrent(std::int32_t node) {
  // The order matters: the cursor is reset because its row numbers are stale, the row is found
  // before it is centred, and Layout corrects topRowCount_ before MovePageCursor goes there.
  ResetPageCursor();
  SetCurrentNode(node);
  CentreRow(currentRow_);
  Layout(true);
  MovePageCursor();
  Repaint(2);
}

// Finds the way by node numbers, opening closed branches as it goes. With siblings 2, 8 and 15 and
// target 10, it passes 2 because 10 is not below 8, then enters 8 because 10 is below 15. A target
// outside the tree changes nothing.
void KxTree::SetCurRec(std::int32_t target) {
  if (!data_ || target < startNode_ || target > data_->GetItemCount()) return;
  Walker w = First();
  while (w.node > 0 && w.node != target) {
    const std::int32_t next = data_->GetNext(w.node);
    if (next > w.node && target >= next) {
      // Past this node's subtree: its rows are skipped.
      const std::int32_t last = LastDescendant(w.node);
      Walker skip = w;
      // Steps over the visible rows of the subtree instead of jumping to the sibling, so that the
      // row number stays right.
      while (Step(skip, false) && skip.node <= last) {}
      if (skip.node != next) break;
      w = skip;
      continue;
    }
    const std::int32_t child = data_->GetChild(w.node);
    if (child <= w.node || target < child) break;
    if (!IsRowOpen(w.row)) {
      // The accordion may close a branch higher up, so the row is taken from the result before the
      // walk goes on.
      w.row = OpenWithAccordion(w.row, w.node, w.Depth(), false);
      Layout(false);
    }
    if (!Step(w, false)) break;
  }
  if (w.node != target) return;
  currentRow_ = w.row;
  if (target < page_.node) ResetPageCursor();
  CentreRow(currentRow_);
  Layout(true);
  MovePageCursor();
  Inform(kMoved);
  Repaint(2);
}

// Every row closed, or every one open, from the top.
void KxTree::SetAllRows(bool open) {
  topRowCount_ = 0;
  horizontalOffset_ = 0;
  currentRow_ = 1;
  if (open_) open ? open_->SetAll() : open_->ClearAll();
  if (!open) {
    ClearAccordion(0);
    visibleWidth_ = contentWidth_ = 0;
  }
  // The bits were changed all at once, without InsertRows or RemoveRows keeping the count, so the
  // rows are counted anew before Layout uses the number.
  rowCount_ = CountRows();
  Layout(true);
  ResetPageCursor();
  MovePageCursor();
  Repaint(2);
}

void KxTree::CollapseAll() { SetAllRows(false); }
void KxTree::ExpandAll() { SetAllRows(true); }

void KxTree::CollapseLevel() {
  Walker w;
  if (!WalkTo(currentRow_, w) || !data_) return;
  const std::int32_t x = w.node;
  const std::int32_t parent = ParentOf(x);
  const bool openBranch = data_->GetChild(x) > x && IsRowOpen(w.row);
  // On an open branch its own level is closed; otherwise the level of its parent is, and the first
  // node of that level becomes current. At the top level the list starts at startNode_, and the
  // current node stays or gives way to its parent.
  std::int32_t first = startNode_, current = x;
  int depth = 0;
  if (openBranch) {
    if (parent > 0) {
      first = data_->GetChild(parent);
      current = first;
      depth = DepthOf(x);
    }
  } else if (parent > 0) {
    const std::int32_t grand = ParentOf(parent);
    if (grand > 0) {
      first = data_->GetChild(grand);
      current = first;
      depth = DepthOf(parent);
    } else {
      current = parent;
    }
  }
  for (std::int32_t n = first, last = 0; n > last; last = n, n = data_->GetNext(n)) {
    // Looked up for each node, because closing the one before has moved the later rows up.
    const std::int32_t row = RowOf(n);
    if (row > 0 && IsRowOpen(row)) CloseWithAccordion(row, n, depth);
  }
  ShowCurrent(current);
}

void KxTree::ExpandLevel() {
  Walker w;
  if (!WalkTo(currentRow_, w) || !data_) return;
  const std::int32_t x = w.node;
  if (data_->GetChild(x) <= x) return;
  std::int32_t first = 0, current = x;
  // An open row opens the branches among its children and moves to the first child; a closed one
  // opens its whole level, itself included, and stays current.
  if (IsRowOpen(w.row)) {
    first = data_->GetChild(x);
    current = first;
  } else {
    const std::int32_t parent = ParentOf(x);
    first = parent > 0 ? data_->GetChild(parent) : startNode_;
  }
  for (std::int32_t n = first, last = 0; n > last; last = n, n = data_->GetNext(n)) {
    const std::int32_t row = RowOf(n);
    // Uses OpenRow without the accordion, which would close each sibling as the next one opened.
    if (row > 0 && !IsRowOpen(row) && data_->GetChild(n) > n) OpenRow(row, n);
  }
  ShowCurrent(current);
}

void KxTree::ToggleCurItem() {
  HideHint();
  Walker w;
  if (!WalkTo(currentRow_, w) || !data_) return;
  if (!IsEnabledNode(w.node) || data_->GetChild(w.node) <= w.node) return;
  if (IsRowOpen(w.row)) {
    CloseWithAccordion(w.row, w.node, w.Depth());
  } else {
    // Opens the whole subtree, and takes the row from the result because the accordion may have
    // closed rows above.
    currentRow_ = OpenWithAccordion(w.row, w.node, w.Depth(), true);
    CentreRow(currentRow_);
  }
  ResetPageCursor();
  Layout(true);
  MovePageCursor();
  Repaint(2);
}

// The next or previous node of level 0 or 1, found from the first row on
// the page.
void KxTree::GoAtLevel(int level, bool next) {
  Walker w;
  if (level < 0 || level > 1 || !data_ || !WalkTo(currentRow_, w) || page_.node <= 0) return;
  std::int32_t x = w.node;
  std::int32_t start = 0;
  const int depth = page_.Depth();
  if (level == 0) {
    start = depth == 0 ? page_.node : page_.ancestors[0];
  } else {
    if (!next && w.Depth() == 0) return;
    if (depth == 0) {
      start = data_->GetChild(page_.node);
      if (next) x = std::max(x, start);
    } else if (depth == 1) {
      start = data_->GetChild(page_.ancestors[0]);
    } else {
      start = page_.ancestors[1];
    }
  }
  if (start <= 0) return;
  std::int32_t y = start;
  // Stops at the last node of the level not past x, or before x when going back. With 2, 8 and 15
  // on the level and x = 10, next goes on to 15 and previous gives 8, the branch that holds x;
  // from 8 itself previous gives 2. On the last node next stays where it is.
  for (std::int32_t after = data_->GetNext(y); after > y && (next ? after <= x : after < x); after = data_->GetNext(y))
    y = after;
  const std::int32_t target = next ? std::max(y, data_->GetNext(y)) : y;
  SetCurRec(target);
}

void KxTree::GoNextAtLevel(int level) { GoAtLevel(level, true); }
void KxTree::GoPrevAtLevel(int level) { GoAtLevel(level, false); }

void KxTree::SetShowRows(bool on) {
  showRows_ = on;
  Layout(true);
  Repaint(2);
  if (IsAlive()) UpdateWindow();
}

void KxTree::ToggleIndent() {
  indent_ = indent_ == 0 ? kDefaultIndent : 0;
  horizontalOffset_ = 0;
  if (KxTabTree* item = Item()) item->StoreIndent(indent_);
  // -1 marks a width as not yet measured, so NodeTextWidth measures it again when asked.
  std::fill(widths_.begin(), widths_.end(), static_cast<std::int16_t>(-1));
  Layout(true);
  Repaint(2);
}

void KxTree::Inform(int event) {
  KxTabTree* item = Item();
  if (!item) return;
  // Scrolled before the listeners hear of the move, so they find the tree in its final position.
  if (event == kMoved) ScrollCurrentIntoViewHorizontally();
  item->Inform(event);
}

// ---- Attaching and layout ----------------------------------------------------

void KxTree::OnAttach(KxTabTree* item) {
  item_ = WeakRef<KxTabItem>(item);
  horizontal_ = item->HorizontalBar();
  vertical_ = item->VerticalBar();
  icons_ = item->Icons();
  iconWidth_ = icons_ ? icons_->GetWidth() : 16;
  iconHeight_ = icons_ ? icons_->GetHeight() : 16;
  indent_ = item->Indent();
  language_ = item->Language();
  font_ = KxFontRecord{};
  if (KxFontManager* fonts = toolkit::Services::Get().fonts)
    fonts->GetFont(
        item->FontNumber(), font_, foundation::FontLock::Yes,
        language_ == foundation::Language::English ? foundation::Language::English : foundation::Language::Persian);
  data_ = item->Data();
  // These sets belong to the item and are changed in place, not copied; OnDetach drops the
  // pointers.
  open_ = &item->OpenRows();
  enabled_ = &item->EnabledNodes();
  filter_ = &item->RootFilter();
  open_->ClearAll();
  background_ = item->Background();
  barFocus_ = item->BarFocus();
  barNoFocus_ = item->BarNoFocus();
  bar_ = barNoFocus_;
  selectedText_ = foundation::kWhite;
  const KxTabTree::State& s = item->Saved();
  accordionLevels_ = std::max(0, s.accordionLevels);
  // The open rows start closed: what the accordion remembered goes too.
  accordion_.assign(static_cast<std::size_t>(accordionLevels_), Accordion{});
  levelColors_ = item->LevelColors();
  rowCursor_ = item->RowCursor();
  dragCursor_ = item->DragCursor();
  drawLines_ = item->DrawsLines();
  showRows_ = item->ShowsRows();
  fixedTextWidth_ = item->FixedTextWidth();
  if (data_) data_->SetRootFilter(*filter_);
  const std::int32_t nodes = data_ ? data_->GetItemCount() : 0;
  // One element more than there are nodes, because the lists are indexed by node number from 1.
  texts_.assign(static_cast<std::size_t>(nodes) + 1, std::string());
  textRead_.assign(static_cast<std::size_t>(nodes) + 1, 0);
  widths_.assign(static_cast<std::size_t>(nodes) + 1, -1);
  startNode_ = s.startNode;
  topRowCount_ = s.topRowCount;
  horizontalOffset_ = s.horizontalOffset;
  currentRow_ = s.currentRow;
  typed_.clear();
  // Needs startNode_ and the cleared open set. The saved row is then held to the rows that exist
  // while the branches are closed.
  rowCount_ = CountRows();
  currentRow_ = std::clamp(currentRow_, 1, std::max(1, rowCount_));
  // Moving the window can run its handlers before the call returns, so the fields they use are set
  // above, and the reference tells whether the window is still there.
  const WindowRef self(this);
  const RECT& r = item->Rect();
  MoveWindow(r.left, r.top, r.Width(), r.Height(), true);
  if (!self.Get()) return;
  Layout(true);
  ResetPageCursor();
  MovePageCursor();
  captured_ = hintShown_ = hintRequested_ = dragging_ = false;
  // Comes last because it opens branches and needs the layout and page cursor in place. It
  // replaces the saved row with the one the node really has; without a current node, node 1 is
  // tried.
  SetCurRec(s.currentNode > 0 ? s.currentNode : 1);
  Repaint(2);
}

KxTabTree::State KxTree::StateNow() {
  KxTabTree::State s;
  // Starts from the item's state so that accordionLevels, which is not set below, is carried over.
  if (KxTabTree* item = Item()) s = item->Saved();
  s.currentNode = GetCurNode();
  s.topRowCount = topRowCount_;
  s.horizontalOffset = horizontalOffset_;
  s.startNode = startNode_;
  s.rowCount = rowCount_;
  s.currentRow = currentRow_;
  return s;
}

void KxTree::OnDetach() {
  // Stored first, since finding the current node needs data_ and the page cursor, both cleared
  // below.
  if (KxTabTree* item = Item()) {
    item->Store(StateNow());
    std::vector<KxTabTree::AccordionEntry> memory;
    for (const Accordion& a : accordion_) memory.push_back({a.node, a.row});
    item->StoreAccordion(std::move(memory));
  }
  HideHint();
  KillTimer(kHintTimer);
  if (GetCapture() == this) ReleaseCapture();
  captured_ = dragging_ = false;
  item_ = {};
  horizontal_ = vertical_ = nullptr;
  data_ = nullptr;
  open_ = enabled_ = filter_ = nullptr;
  icons_ = nullptr;
  page_ = Walker{};
  texts_.clear();
  textRead_.clear();
  widths_.clear();
}

void KxTree::OnSize() {
  if (!Item()) return;
  repaintMode_ = 2;
  horizontalOffset_ = 0;
  rowCount_ = CountRows();
  Layout(true);
  MovePageCursor();
  Invalidate(false);
}

const std::string& KxTree::NodeText(std::int32_t node) {
  static const std::string none;
  if (!data_ || node < 1 || node >= static_cast<std::int32_t>(texts_.size())) return none;
  const auto n = static_cast<std::size_t>(node);
  // A separate flag is kept because an empty text is a valid result and would otherwise be read
  // again each time.
  if (!textRead_[n]) {
    texts_[n] = std::string(data_->GetItemText(node, 0));
    textRead_[n] = 1;
  }
  return texts_[n];
}

int KxTree::NodeTextWidth(std::int32_t node) {
  if (node < 1 || node >= static_cast<std::int32_t>(widths_.size())) return 0;
  std::int16_t& w = widths_[static_cast<std::size_t>(node)];
  // Capped at 32767 so that a very wide text cannot overflow into a negative number, which would
  // mean unmeasured.
  if (w < 0) w = static_cast<std::int16_t>(std::min(32767, toolkit::TextWidth(NodeText(node), font_, language_)));
  return w;
}

void KxTree::Layout(bool measure) {
  const RECT client = GetClientRect();
  const bool english = language_ == foundation::Language::English;
  // Taken before the widths change, so that English trees keep their scroll-bar position. With
  // content 500, visible width 300 and offset 50 it is 150; if the content grows to 600, the
  // offset becomes 300 - 150 = 150 and the bar still stands at 150.
  const int fromRight = std::max(0, contentWidth_ - visibleWidth_ - horizontalOffset_);
  rowsPerPage_ = std::max(0, (client.Height() - kTopMargin) / kRowHeight);
  visibleWidth_ = client.Width();
  if (measure) {
    int widest = fixedTextWidth_;
    // -1 asks for measuring: the widest visible row counts, indent included. Depth 2 with an
    // indent of 20 and a text of 90 gives 130.
    if (widest == -1) {
      widest = 0;
      for (Walker w = First(); w.node > 0;) {
        widest = std::max(widest, w.Depth() * indent_ + NodeTextWidth(w.node));
        if (!Step(w, false)) break;
      }
    }
    contentWidth_ = widest + iconWidth_ + 10;
  }
  int vMin = 0, vMax = 0, hMin = 0, hMax = 0;
  if (horizontal_) {
    hMin = horizontal_->Min();
    hMax = horizontal_->Max();
  }
  if (vertical_) {
    vMin = vertical_->Min();
    vMax = vertical_->Max();
  }
  (void)hMin;
  const int oldVerticalMax = vMax;
  const bool rowsFit = rowsPerPage_ >= rowCount_;
  const bool contentFits = contentWidth_ <= visibleWidth_;
  // The range is the number of rows that do not fit: 40 rows with 12 per page give 0 to 28. With
  // the rows hidden it is 0, and the clamp below then returns the page to the top.
  vMax = showRows_ && !rowsFit ? rowCount_ - rowsPerPage_ : 0;
  hMax = showRows_ && !contentFits ? contentWidth_ - visibleWidth_ : 0;
  (void)vMin;
  if (rowsFit) {
    rowsPerPage_ = rowCount_;
    topRowCount_ = 0;
  }
  if (contentFits) horizontalOffset_ = 0;
  if (vMax < oldVerticalMax && topRowCount_ + rowsPerPage_ > rowCount_)
    topRowCount_ = std::max(0, rowCount_ - rowsPerPage_);
  topRowCount_ = std::clamp(topRowCount_, 0, std::max(0, vMax));
  // The item listens to both bars, so scrolling is refused while they are set here and taken again
  // at the end.
  acceptScroll_ = false;
  if (vertical_) {
    vertical_->SetRange(0, vMax, false);
    vertical_->SetPageSize(std::max(1, rowsPerPage_));
    vertical_->SetPos(topRowCount_, true);
  }
  if (!contentFits) {
    const int room = contentWidth_ - visibleWidth_;
    horizontalOffset_ = english ? std::max(0, room - fromRight) : std::clamp(horizontalOffset_, 0, room);
  }
  if (horizontal_) {
    horizontal_->SetRange(0, hMax, false);
    // The bar runs opposite to the offset: with content 500 and visible width 300, offset 0 puts
    // it at 200 and offset 200 at 0.
    horizontal_->SetPos(contentFits ? 0 : contentWidth_ - visibleWidth_ - horizontalOffset_, true);
  }
  acceptScroll_ = true;
}
