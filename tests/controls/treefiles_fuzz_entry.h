#pragma once
// One fuzz input as a pair of contents-tree files: the first byte tells
// how many 12-byte node records come first (the node file), the rest is
// the text file. Whatever the files hold, the model's links stay inside
// it and point forward (next sibling, first child) or back (previous),
// every walk ends within the node count, and every text and record reads.
#include <algorithm>
#include <utility>
#include <vector>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "controls/kxfiletreedata.h"
#include "foundation/devreport.h"
#include "support/processscratch.h"

namespace treefuzz {

inline std::string Scratch(const char* name) { return testing_support::ProcessScratchFile(name); }

inline void Check(KxFileTreeData& tree) {
  const std::int32_t count = tree.GetItemCount();
  for (std::int32_t n = 1; n <= count; ++n) {
    const std::int32_t next = tree.GetNext(n), child = tree.GetChild(n), prev = tree.GetPrev(n);
    if ((next && (next <= n || next > count)) || (child && child != n + 1) || prev < 0 || prev >= n) std::abort();
    tree.GetItemText(n, n % 3 == 0 ? 0 : 5);
    tree.GetItemData(n - 1);
  }
  // A walk in pre-order meets every node once.
  std::int32_t seen = 0;
  std::vector<std::int32_t> path;
  for (std::int32_t n = count ? 1 : 0; n;) {
    if (++seen > count) std::abort();
    if (const std::int32_t child = tree.GetChild(n)) {
      path.push_back(n);
      n = child;
      continue;
    }
    std::int32_t next = tree.GetNext(n);
    while (!next && !path.empty()) {
      next = tree.GetNext(path.back());
      path.pop_back();
    }
    n = next;
  }
  if (seen != count) std::abort();
}

// The model over a node file and a text file as the program opens them:
// walked, filtered to every other tree, walked with another record size.
// `languages`: each tree's language, as the book view gives them.
inline void FuzzTreeModel(const std::string& texts, const std::string& nodes, int languageMode, int dataSize,
                          std::vector<int> languages = {}) {
  const foundation::DevReportHandler previous = foundation::SetDevReportHandler([](std::string_view) {});
  KxFileTreeData tree(texts, nodes, languageMode == 2 ? foundation::Language::English : foundation::Language::Persian);
  std::vector<foundation::Language> treeLanguages;
  for (const int language : languages)
    treeLanguages.push_back(foundation::LanguageFromStored(language).value_or(foundation::Language::Persian));
  tree.SetTreeLanguages(std::move(treeLanguages));
  Check(tree);
  KxBitSet half(static_cast<std::uint32_t>(tree.GetRootCount()));
  for (std::int32_t i = 0; i < tree.GetRootCount(); i += 2) half.Set(static_cast<std::uint32_t>(i), true);
  tree.SetRootFilter(half);
  Check(tree);
  tree.SetDataSize(dataSize);
  Check(tree);
  foundation::SetDevReportHandler(previous);
}

inline void FuzzTreeFiles(const std::uint8_t* data, std::size_t size) {
  const std::size_t split = size ? std::min(size, 1 + static_cast<std::size_t>(data[0]) * 12) : 0;
  const std::string nodes = Scratch("nodes"), texts = Scratch("texts");
  std::ofstream(nodes, std::ios::binary)
      .write(reinterpret_cast<const char*>(data + (size ? 1 : 0)), static_cast<std::streamsize>(split ? split - 1 : 0));
  std::ofstream(texts, std::ios::binary)
      .write(reinterpret_cast<const char*>(data + split), static_cast<std::streamsize>(size - split));
  FuzzTreeModel(texts, nodes, size && (data[0] & 1) ? 2 : 0, size ? data[size - 1] % 16 : 8);
}

}  // namespace treefuzz
