#pragma once
// Contents-tree files written from a list of nodes in pre-order, each with
// its depth: the node file's 12-byte records and the text file's entries,
// as the library builder writes them.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "foundation/glyphtext.h"

namespace treefiles {

struct Node {
  int depth;
  std::string text;  // UTF-8, stored in the glyph encoding
  std::array<std::uint8_t, 8> data{};
};

struct Files {
  std::string nodes, texts;
};

inline void U24(std::string& out, std::uint32_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>((v >> 8) & 0xFF);
  out += static_cast<char>((v >> 16) & 0xFF);
}

inline Files Write(const std::vector<Node>& tree) {
  const std::size_t n = tree.size();
  std::vector<std::uint32_t> next(n + 1, 0), child(n + 1, 0), prev(n + 1, 0), offset(n + 1, 0);
  std::vector<std::size_t> open;  // the last node at each depth
  Files f;
  for (std::size_t k = 1; k <= n; ++k) {
    const int depth = tree[k - 1].depth;
    open.resize(static_cast<std::size_t>(depth) + 1, 0);
    const std::size_t parent = depth > 0 ? open[static_cast<std::size_t>(depth) - 1] : 0;
    const std::size_t before = open[static_cast<std::size_t>(depth)];
    if (before && (depth == 0 || before > parent)) {
      next[before] = static_cast<std::uint32_t>(k);
      prev[k] = static_cast<std::uint32_t>(before);
    } else {
      if (parent) child[parent] = static_cast<std::uint32_t>(k);
      prev[k] = static_cast<std::uint32_t>(parent);
    }
    open[static_cast<std::size_t>(depth)] = k;
    offset[k] = static_cast<std::uint32_t>(f.texts.size());
    const std::string glyphs = glyph::Utf8ToGlyphs(tree[k - 1].text).glyphs;
    f.texts += static_cast<char>(glyphs.size() & 0xFF);
    f.texts += static_cast<char>(glyphs.size() >> 8);
    f.texts += glyphs;
    for (std::uint8_t b : tree[k - 1].data) f.texts += static_cast<char>(b);
  }
  for (std::size_t k = 1; k <= n; ++k) {
    U24(f.nodes, offset[k]);
    U24(f.nodes, next[k]);
    U24(f.nodes, child[k]);
    U24(f.nodes, prev[k]);
  }
  return f;
}

// Sets field `field` (0 text offset, 1 next, 2 child, 3 previous) of node k.
inline void SetLink(std::string& nodes, int k, int field, std::uint32_t value) {
  const std::size_t at = static_cast<std::size_t>(k - 1) * 12 + static_cast<std::size_t>(field) * 3;
  nodes[at] = static_cast<char>(value & 0xFF);
  nodes[at + 1] = static_cast<char>((value >> 8) & 0xFF);
  nodes[at + 2] = static_cast<char>((value >> 16) & 0xFF);
}

}  // namespace treefiles
