#pragma once
// One laid-out line: its glyph entries (the sentinel included) and metrics.
#include <cstdint>
#include <vector>

#include "view/kxglyphentry.h"

class KxLineInfo {
 public:
  explicit KxLineInfo(std::int32_t paragNo = 0, std::int32_t line = 0) : lineNo(line), parag(paragNo) {}
  KxLineInfo(const KxLineInfo&) = default;
  KxLineInfo(KxLineInfo&&) = default;
  KxLineInfo& operator=(const KxLineInfo&) = default;
  KxLineInfo& operator=(KxLineInfo&&) = default;
  virtual ~KxLineInfo();

  // Empties the line but keeps its number, top and paragraph.
  void Clear();
  const KxGlyphEntry& Entry(int k) const { return glyphs[static_cast<std::size_t>(k)]; }

  std::vector<KxGlyphEntry> glyphs;  // count + 1 entries once laid out
  std::int32_t textEnd = 0;          // offset in the paragraph's text where the next line starts
  std::int32_t ascent = 0;
  std::int32_t descent = 0;
  std::int32_t height = 0;
  std::int32_t count = 0;  // entries, without the sentinel
  std::int32_t lineNo = 0;
  std::int32_t top = 0;  // pixels from the paragraph's top
  std::int32_t parag = 0;
};
