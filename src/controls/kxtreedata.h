#pragma once
// What a tree window asks of its data: links between nodes numbered from 1
// in pre-order (a subtree's nodes are consecutive; 0 is no node), node
// texts ready for display, icons and data records. The top-level nodes and
// their descendants are the trees; a root filter keeps some of them and
// numbers the kept ones consecutively ("visible" numbers, which every
// operation takes and gives).
#include <cstdint>
#include <string_view>

#include "foundation/kxbitset.h"

class KxTreeData {
 public:
  // Icon kinds.
  enum IconKind : int { kOpenBranch = 0, kLeaf = 1, kClosedBranch = 2 };

  KxTreeData() = default;
  virtual ~KxTreeData();
  KxTreeData(const KxTreeData&) = delete;
  KxTreeData& operator=(const KxTreeData&) = delete;

  // Visible nodes.
  virtual std::int32_t GetItemCount() = 0;
  // Trees, kept or not.
  virtual std::int32_t GetRootCount() = 0;
  virtual std::int32_t GetNext(std::int32_t node) = 0;
  virtual std::int32_t GetChild(std::int32_t node) = 0;
  // The previous sibling; the parent of a first child; 0 for the first
  // top-level node.
  virtual std::int32_t GetPrev(std::int32_t node) = 0;
  // The cell of the icon strip to draw; the kind itself by default.
  virtual int GetIcon(int level, std::int32_t node, int kind);
  // The data record of node index + 1; null when there is none. Valid
  // until the next call.
  virtual const std::uint8_t* GetItemData(std::int32_t index) = 0;
  // The node's text in screen glyphs, drawing order (right-to-left texts
  // reversed), at most `maximum` stored bytes (0: all). Valid until the
  // next call.
  virtual std::string_view GetItemText(std::int32_t node, int maximum) = 0;
  // Keeps the trees whose bit is set; the new visible count.
  virtual std::int32_t SetRootFilter(const KxBitSet& trees) = 0;
};
