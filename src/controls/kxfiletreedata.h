#pragma once
// A tree read from two files (the contents trees: data files 20 and 19,
// whose records foundation/contentsrecords.h declares). The node file holds
// 12-byte records without header, record k for node k: four unsigned
// 24-bit fields {text offset, next sibling, first child, previous sibling
// or parent}. The text file holds at each node's offset a 16-bit length,
// the text in the glyph encoding's storage layout and the node's data
// record (8 bytes by default).
//
// Both files are outside input. The links are checked when the model is
// built: they must describe a forest numbered in pre-order, of at most
// 1000 trees. At the first node that breaks that (a link out of range, a
// cycle, a child that is not the next node, a sibling or parent link that
// disagrees), the forest is cut before it and the cut is reported; texts
// and records that lie past the end of the text file read as empty or
// missing and are reported too. Nothing read afterwards walks further than
// the node count.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "controls/kxtreedata.h"
#include "foundation/contentsrecords.h"
#include "foundation/kxfstream.h"
#include "foundation/language.h"

class KxFileTreeData : public KxTreeData {
 public:
  static constexpr int kMaxTrees = 1000;
  static constexpr int kRecordSize = static_cast<int>(foundation::ContentsNodeRecord::Size);

  // English texts, or Persian or Arabic ones (Arabic where no tree language
  // is given).
  KxFileTreeData(std::string_view textFile, std::string_view nodeFile, foundation::Language language);
  ~KxFileTreeData() override;

  std::int32_t GetItemCount() override { return itemCount_; }
  std::int32_t GetRootCount() override { return static_cast<std::int32_t>(trees_.size()); }
  std::int32_t GetNext(std::int32_t node) override;
  std::int32_t GetChild(std::int32_t node) override;
  std::int32_t GetPrev(std::int32_t node) override;
  const std::uint8_t* GetItemData(std::int32_t index) override;
  std::string_view GetItemText(std::int32_t node, int maximum) override;
  std::int32_t SetRootFilter(const KxBitSet& trees) override;
  // The data record's size; the trees are counted again.
  void SetDataSize(int size);
  // The language of each stored tree's texts, so that a Persian book's
  // contents show Persian digits; a tree without an entry takes the
  // language given at construction.
  void SetTreeLanguages(std::vector<foundation::Language> languages) { treeLanguages_ = std::move(languages); }

  // Nodes kept from the node file (all of them when it was sound).
  std::int32_t StoredCount() const { return static_cast<std::int32_t>(nodes_.size()) - 1; }
  // What was wrong with the files, empty when nothing was.
  const std::string& Problem() const { return problem_; }

 private:
  struct Node {
    std::uint32_t text = 0;
    std::int32_t next = 0, child = 0, prev = 0;
  };
  struct Tree {
    std::int32_t start = 0, size = 0;  // stored
    std::int32_t visibleStart = -1;    // -1: hidden by the filter
    std::int32_t visibleSize = 0;
  };
  enum class Link { Next, Child, Prev };

  void ReadNodes();
  void CheckTexts();
  void CountTrees();
  void Report(const std::string& text);
  // The kept tree holding visible node n, or -1.
  int TreeOf(std::int32_t node) const;
  std::int32_t ReadLink(std::int32_t node, Link link) const;
  // The text entry of a stored node: its offset and length; false when it
  // does not lie in the text file.
  bool TextEntry(std::int32_t stored, std::uint32_t& offset, std::uint16_t& length);

  KxFStream nodeFile_;
  KxFStream textFile_;
  std::int64_t textLength_ = 0;
  foundation::Language language_;
  std::vector<foundation::Language> treeLanguages_;
  int dataSize_ = 8;
  std::int32_t itemCount_ = 0;
  std::vector<Node> nodes_;  // index = stored number; [0] unused
  std::vector<Tree> trees_;
  std::vector<int> kept_;  // indexes of the kept trees, in order
  std::string raw_;
  std::string display_;
  std::vector<std::uint8_t> data_;
  std::string problem_;
};
