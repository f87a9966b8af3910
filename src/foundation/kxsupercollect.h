// A string collection on the sorted-list base: add, remove all, move to
// front, with texts optionally right-aligned to a width in a font. The
// collections hand out the aligned text as the item and the text without
// its leading blanks as the search key.
#pragma once

#include "foundation/kxsuperlist.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

struct KxFontRecord;

namespace foundation {

// What Add does with a new text when the collection is full.
enum class CollectFull : int { Refuse = 0, EvictLast = 1 };

}  // namespace foundation

class KxSuperCollect : public KxSuperList {
 public:
  KxSuperCollect(int32_t capacity, int16_t alignWidth, const KxFontRecord* font);
  ~KxSuperCollect() override;

  std::string_view GetText(int32_t n) override { return GetItemText(n); }
  std::string_view GetKey(int32_t n, size_t) override { return GetItemText(n); }

  // The index of the text (an equal text already held keeps its index);
  // -1 when the collection is full and `full` refuses.
  virtual int32_t Add(std::string_view text, foundation::CollectFull full) = 0;
  virtual void RemoveAll() = 0;
  // True when the item at `index` is now the first.
  virtual bool MoveToFront(int32_t index) = 0;
  // Texts end at `width` pixels in `font` (a width of 0 or less: as they are).
  virtual void SetAlignment(int16_t width, const KxFontRecord* font);

  // Add, then MoveToFront of its index; false when the add refused.
  bool AddRecent(std::string_view text, foundation::CollectFull full);

  int32_t GetCapacity() const { return capacity_; }

  // Which bytes of an entry are Latin letters, where its glyphs cannot tell
  // (in the screen glyphs of an Arabic edit their bytes are Arabic
  // letters'): kept beside the texts (a collection kept in the profile keeps
  // them there too). Flags for the text's leading blanks are dropped; no
  // flag set forgets the text's.
  virtual void KeepLatin(std::string_view text, std::vector<bool> letters);
  // The flags kept for an entry (with or without its leading blanks), one a
  // byte; empty when none are.
  std::vector<bool> LatinOf(std::string_view text) const;
  std::vector<bool> LatinLettersOf(int32_t n) override { return LatinOf(GetItemText(n)); }

 protected:
  // The text as shown: aligned when a width is set.
  std::string Aligned(std::string_view text) const;
  // The text without its leading blanks.
  static std::string_view WithoutLeadingBlanks(std::string_view text);

  int32_t capacity_;

 private:
  const KxFontRecord* font_;
  int16_t alignWidth_;
  std::map<std::string, std::vector<bool>, std::less<>> latin_;
};
