/*
 * Serves a forest of text nodes from two files: the link records are read and checked whole at
 * construction, the texts are read one by one on demand. Stored nodes are numbered from 1 in
 * pre-order, so each tree is one unbroken block of numbers, and 0 means no node. SetRootFilter
 * hides whole trees and numbers the remaining nodes without gaps. Callers use these visible
 * numbers; TreeOf finds the tree of one, and the reading methods shift it to the stored number
 * before they touch the nodes or the text file.
 */
#include "controls/kxfiletreedata.h"

#include <algorithm>

#include "convert/kxconvrt.h"
#include "foundation/contentsrecords.h"
#include "foundation/convertercodes.h"
#include "foundation/devreport.h"
#include "platform/littleendian.h"

namespace {

constexpr std::int64_t kLengthSize = static_cast<std::int64_t>(foundation::kContentsTextLengthSize);

// The text file is read whole only to check it; a larger one is checked
// entry by entry as it is read.
constexpr std::int64_t kLargestCheckedTextFile = 64 << 20;

}  // namespace

KxFileTreeData::KxFileTreeData(std::string_view textFile, std::string_view nodeFile, foundation::Language language)
    : nodeFile_(nodeFile, foundation::kOpenRead | foundation::kOpenAbsolute),
      textFile_(textFile, foundation::kOpenRead | foundation::kOpenAbsolute),
      language_(language),
      data_(8, 0) {
  if (textFile.empty() || nodeFile.empty()) Report("Tree Error : A file name of the tree is missing");
  textLength_ = textFile_.Failed() ? 0 : textFile_.GetLength();
  // The order counts: CheckTexts and CountTrees work on the nodes that ReadNodes kept, and the
  // filter needs the counted trees.
  ReadNodes();
  CheckTexts();
  CountTrees();
  KxBitSet all(static_cast<std::uint32_t>(trees_.size()));
  all.SetAll();
  SetRootFilter(all);
}

KxFileTreeData::~KxFileTreeData() = default;

// Problems add up in problem_, separated by line breaks, and none of them stops the construction:
// the tree goes on with the nodes it could keep.
void KxFileTreeData::Report(const std::string& text) {
  if (!problem_.empty()) problem_ += "\n";
  problem_ += text;
  foundation::DevReport(text);
}

void KxFileTreeData::ReadNodes() {
  // Slot 0 is no node, so that a link of 0 can mean none. The early returns below leave this slot
  // alone, which is an empty tree.
  nodes_.assign(1, Node{});
  if (nodeFile_.Failed()) {
    Report("Tree Error : The node file cannot be opened");
    return;
  }
  const std::int64_t length = nodeFile_.GetLength();
  // Only whole records count, up to the cap. A file of three records and a few stray bytes is
  // reported, yet its three records are read.
  const auto count = static_cast<std::int32_t>(std::min<std::int64_t>(length / kRecordSize, 0xFFFFFF));
  if (length % kRecordSize != 0 || length / kRecordSize > count)
    Report("Tree Error : The node file does not end with a whole record\nLength : " + std::to_string(length));
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count) * kRecordSize);
  nodeFile_.Seek(0, foundation::kSeekBegin);
  if (nodeFile_.Read(bytes.data(), bytes.size()) != bytes.size()) {
    Report("Tree Error : The node file cannot be read");
    return;
  }
  std::vector<Node> raw(static_cast<std::size_t>(count) + 1);
  for (std::int32_t k = 1; k <= count; ++k) {
    const auto r = foundation::ContentsNodeLayout::Read<foundation::ContentsNodeRecord>(
        bytes.data() + static_cast<std::size_t>(k - 1) * kRecordSize);
    raw[static_cast<std::size_t>(k)] = {r.text, static_cast<std::int32_t>(r.next.value),
                                        static_cast<std::int32_t>(r.child.value),
                                        static_cast<std::int32_t>(r.prev.value)};
  }
  auto at = [&](std::int32_t k) -> const Node& { return raw[static_cast<std::size_t>(k)]; };

  // Walk the forest in pre-order: node k must come k-th, every first child
  // right after its parent, every sibling right after the subtree before
  // it, and every previous link must name the sibling before or the
  // parent. The walk moves one node on each step, so it ends.
  std::vector<std::int32_t> parents(static_cast<std::size_t>(count) + 1, 0);
  // The ancestors of cur, root first; it is empty while cur is a root. The variable before holds
  // the sibling just finished, or 0 when cur is a first child or the first root.
  std::vector<std::int32_t> path;
  std::int32_t expected = 1, cur = 1, before = 0;
  int trees = 0;
  std::string broken;
  // Take root 1 with children 2 and 3, then root 4. Node 1 leads to child 2, whose previous link
  // must be 1. Node 2 has no child, so its next link must be 3, whose previous link must be 2.
  // Node 3 has neither, so the climb returns to 1, whose next link must be 4. Node 4 ends the walk
  // with cur at 0.
  while (count > 0) {
    const std::int32_t parent = path.empty() ? 0 : path.back();
    if (at(cur).prev != (before ? before : parent)) {
      broken = "a previous link disagrees";
      break;
    }
    if (parent == 0 && trees == kMaxTrees) {
      broken = "there are more than 1000 trees";
      break;
    }
    trees += parent == 0;
    parents[static_cast<std::size_t>(cur)] = parent;
    expected = cur + 1;
    if (const std::int32_t child = at(cur).child) {
      if (child != expected || child > count) {
        broken = "a first child is not the next node";
        break;
      }
      path.push_back(cur);
      before = 0;
      cur = child;
      continue;
    }
    // Up to the nearest ancestor with a next sibling.
    std::int32_t done = cur;
    for (;;) {
      if (const std::int32_t next = at(done).next) {
        if (next != expected || next > count) broken = "a next sibling does not follow its subtree";
        before = done;
        cur = next;
        break;
      }
      if (path.empty()) {
        cur = 0;
        break;
      }
      done = path.back();
      path.pop_back();
    }
    if (!broken.empty() || cur == 0) break;
  }
  // The node that broke the walk is the next one expected: it is left out.
  const std::int32_t kept = expected - 1;
  if (broken.empty() && kept < count) broken = "nodes follow the last tree";
  if (!broken.empty())
    Report("Tree Error : The node file is not a tree: " + broken + "\nNode : " + std::to_string(kept + 1) +
           "\nKept nodes : " + std::to_string(kept));

  // The links of the kept nodes, from the walk: nothing unchecked stays.
  nodes_.assign(static_cast<std::size_t>(kept) + 1, Node{});
  // The last node linked so far under each parent. Slot 0 does this for the roots, which are thus
  // chained by next and prev like siblings, the first root having 0 before it.
  std::vector<std::int32_t> lastChild(static_cast<std::size_t>(kept) + 1, 0);
  for (std::int32_t k = 1; k <= kept; ++k) {
    Node& n = nodes_[static_cast<std::size_t>(k)];
    n.text = at(k).text;
    const std::int32_t parent = parents[static_cast<std::size_t>(k)];
    std::int32_t& last = lastChild[static_cast<std::size_t>(parent)];
    if (last == 0) {
      if (parent) nodes_[static_cast<std::size_t>(parent)].child = k;
      n.prev = parent;
    } else {
      nodes_[static_cast<std::size_t>(last)].next = k;
      n.prev = last;
    }
    last = k;
  }
}

// This only reports. Nodes with a bad text stay in the tree, and TextEntry and GetItemData check
// the bounds again at each read.
void KxFileTreeData::CheckTexts() {
  const std::int32_t count = StoredCount();
  if (count == 0) return;
  if (textFile_.Failed()) {
    Report("Tree Error : The text file cannot be opened");
    return;
  }
  if (textLength_ > kLargestCheckedTextFile) return;
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(textLength_));
  textFile_.Seek(0, foundation::kSeekBegin);
  if (textFile_.Read(bytes.data(), bytes.size()) != bytes.size()) return;
  std::int32_t bad = 0, first = 0;
  for (std::int32_t k = 1; k <= count; ++k) {
    const std::uint64_t offset = nodes_[static_cast<std::size_t>(k)].text;
    bool ok = offset + std::uint64_t{kLengthSize} <= bytes.size();
    if (ok) {
      const std::uint64_t length = platform::GetU16(bytes.data() + offset);
      // An entry is its length field, the text and then the data. At offset 100, a text of 20
      // bytes with 8 data bytes needs a file of at least 128 bytes plus the length field. The sums
      // are made in 64 bits so that a large offset cannot wrap round.
      ok = offset + std::uint64_t{kLengthSize} + length + static_cast<std::uint64_t>(dataSize_) <= bytes.size();
    }
    if (!ok && bad++ == 0) first = k;
  }
  if (bad)
    Report("Tree Error : Texts lie past the end of the text file\nNodes : " + std::to_string(bad) +
           "\nFirst node : " + std::to_string(first));
}

void KxFileTreeData::CountTrees() {
  trees_.clear();
  const std::int32_t count = StoredCount();
  for (std::int32_t root = count > 0 ? 1 : 0; root != 0;) {
    const std::int32_t next = nodes_[static_cast<std::size_t>(root)].next;
    // In pre-order a tree ends just before the next root, and the last one at the last node: roots
    // 1 and 4 among 7 nodes give sizes 3 and 4. Each tree starts out hidden until SetRootFilter
    // runs.
    trees_.push_back({root, (next ? next : count + 1) - root, -1, 0});
    root = next;
  }
}

// Bit i of the set keeps tree i. With trees of 3, 4 and 2 nodes and only the first and third kept,
// their visible starts are 1 and 4, the second gets -1, and the result is 5 nodes. Visible numbers
// from before the call may then mean other nodes.
std::int32_t KxFileTreeData::SetRootFilter(const KxBitSet& set) {
  std::int32_t a = 1;
  kept_.clear();
  for (std::size_t i = 0; i < trees_.size(); ++i) {
    Tree& t = trees_[i];
    t.visibleSize = t.size;
    if (set.IsSet(static_cast<std::uint32_t>(i))) {
      t.visibleStart = a;
      a += t.size;
      kept_.push_back(static_cast<int>(i));
    } else {
      t.visibleStart = -1;
    }
  }
  itemCount_ = a - 1;
  return itemCount_;
}

void KxFileTreeData::SetDataSize(int size) {
  dataSize_ = std::max(0, size);
  data_.assign(static_cast<std::size_t>(dataSize_), 0);
  // Counting marks the trees as hidden but leaves kept_ alone, so the same choice of trees can be
  // applied again from it. Pointers handed out by GetItemData must not be used after this call, as
  // the buffer may have moved.
  CountTrees();
  KxBitSet all(static_cast<std::uint32_t>(trees_.size()));
  for (int i : kept_) all.Set(static_cast<std::uint32_t>(i), true);
  SetRootFilter(all);
}

int KxFileTreeData::TreeOf(std::int32_t node) const {
  if (node < 1 || node > itemCount_) return -1;
  // The last kept tree that starts at or before the node.
  const auto it = std::upper_bound(kept_.begin(), kept_.end(), node, [&](std::int32_t n, int i) {
    return n < trees_[static_cast<std::size_t>(i)].visibleStart;
  });
  return it == kept_.begin() ? -1 : *(it - 1);
}

std::int32_t KxFileTreeData::ReadLink(std::int32_t node, Link link) const {
  const int i = TreeOf(node);
  if (i < 0) return 0;
  const Tree& t = trees_[static_cast<std::size_t>(i)];
  const Node& n = nodes_[static_cast<std::size_t>(node - t.visibleStart + t.start)];
  const std::int32_t stored = link == Link::Next ? n.next : link == Link::Child ? n.child : n.prev;
  // This holds for roots under any filter too: a root without a stored next or previous link is
  // the last or first tree, so no kept tree can follow or precede it.
  if (stored == 0) return 0;
  // Links inside a tree move with it: in a tree stored from 8 and shown from 4, visible node 5 is
  // stored node 9, and its stored link to 8 becomes 4. A root's neighbours may be hidden, so they
  // are taken from kept_ below.
  if (node != t.visibleStart) return stored + t.visibleStart - t.start;
  const auto k = std::find(kept_.begin(), kept_.end(), i) - kept_.begin();
  switch (link) {
    case Link::Next:
      return k + 1 < static_cast<std::ptrdiff_t>(kept_.size())
                 ? trees_[static_cast<std::size_t>(kept_[static_cast<std::size_t>(k + 1)])].visibleStart
                 : 0;
    case Link::Child:
      return t.visibleStart + 1;
    case Link::Prev:
      return k > 0 ? trees_[static_cast<std::size_t>(kept_[static_cast<std::size_t>(k - 1)])].visibleStart : 0;
  }
  return 0;
}

std::int32_t KxFileTreeData::GetNext(std::int32_t node) { return ReadLink(node, Link::Next); }
std::int32_t KxFileTreeData::GetChild(std::int32_t node) { return ReadLink(node, Link::Child); }
std::int32_t KxFileTreeData::GetPrev(std::int32_t node) { return ReadLink(node, Link::Prev); }

// On success the file stands at the first byte of the text, and GetItemText reads on from there
// without a seek. The offset and length may be used only if the result is true.
bool KxFileTreeData::TextEntry(std::int32_t stored, std::uint32_t& offset, std::uint16_t& length) {
  if (stored < 1 || stored > StoredCount() || textFile_.Failed()) return false;
  offset = nodes_[static_cast<std::size_t>(stored)].text;
  std::uint8_t bytes[foundation::kContentsTextLengthSize];
  if (static_cast<std::int64_t>(offset) + kLengthSize > textLength_ ||
      textFile_.Seek(offset, foundation::kSeekBegin) < 0 || textFile_.Read(bytes, sizeof bytes) != sizeof bytes)
    return false;
  length = platform::GetU16(bytes);
  return static_cast<std::int64_t>(offset) + kLengthSize + length <= textLength_;
}

// The result points into display_, which the next call overwrites, and is empty if the node or its
// text cannot be read. The maximum counts stored bytes before conversion, and 0 or less sets no
// limit.
std::string_view KxFileTreeData::GetItemText(std::int32_t node, int maximum) {
  display_.clear();
  const int i = TreeOf(node);
  if (i < 0) return display_;
  const Tree& t = trees_[static_cast<std::size_t>(i)];
  std::uint32_t offset = 0;
  std::uint16_t length = 0;
  if (!TextEntry(node - t.visibleStart + t.start, offset, length)) return display_;
  raw_.assign(length, '\0');
  if (textFile_.Read(raw_.data(), length) != length) return display_;
  if (maximum > 0 && maximum < length) raw_.resize(static_cast<std::size_t>(maximum));
  // The language goes by the tree's stored position, so the filter does not shift it. A tree
  // without an entry of its own is read as English under English and as Arabic under any other
  // language.
  const std::size_t stored = static_cast<std::size_t>(i);
  const foundation::Language language =
      stored < treeLanguages_.size()
          ? treeLanguages_[stored]
          : (language_ == foundation::Language::English ? foundation::Language::English : foundation::Language::Arabic);
  const bool english = language == foundation::Language::English;
  display_ = KxConverter::Program().Convert(raw_, foundation::kCodeDisplay,
                                            language == foundation::Language::Arabic ? 1 : 0, english ? 1 : 0, 0);
  std::reverse(display_.begin(), display_.end());
  return display_;
}

// The index counts from 0, so index 0 is visible node 1. The data lies right behind the text, and
// the one buffer is shared: the next call overwrites what an earlier pointer shows.
const std::uint8_t* KxFileTreeData::GetItemData(std::int32_t index) {
  const int i = TreeOf(index + 1);
  if (i < 0) return nullptr;
  const Tree& t = trees_[static_cast<std::size_t>(i)];
  std::uint32_t offset = 0;
  std::uint16_t length = 0;
  if (!TextEntry(index + 1 - t.visibleStart + t.start, offset, length)) return nullptr;
  if (static_cast<std::int64_t>(offset) + kLengthSize + length + dataSize_ > textLength_) return nullptr;
  if (textFile_.Seek(static_cast<std::int64_t>(offset) + kLengthSize + length, foundation::kSeekBegin) < 0 ||
      textFile_.Read(data_.data(), data_.size()) != data_.size())
    return nullptr;
  return data_.data();
}
