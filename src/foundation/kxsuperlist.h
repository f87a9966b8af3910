// The data source of every list a list box, a history drop-down or a key
// pad shows: a count, the text of item n, and binary search for a text
// under an optional 256-byte folding table (entry b is the folded form of
// byte b). Filtered lists also run their filtering in time slices that the
// list box drives: SetMask, then FilterStep until it returns 0, showing
// GetProgress meanwhile; ClearMask returns to the whole list.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace foundation {

// Tells a time slice whether its time is up; the caller owns the clock
// (the list box asks the window system's, so slices follow virtual time).
using TimeUp = std::function<bool()>;

enum class FoldMatch : int {
  Raw = 0,     // a search succeeds only on an entry whose raw bytes match
  Folded = 1,  // equality under the folding table is enough
};

}  // namespace foundation

class KxSuperList {
 public:
  static constexpr size_t kCharTableSize = 256;

  KxSuperList() = default;
  virtual ~KxSuperList();
  KxSuperList(const KxSuperList&) = delete;
  KxSuperList& operator=(const KxSuperList&) = delete;

  virtual std::string_view GetText(int32_t n) = 0;
  // Order of the folded texts, bytes as unsigned values: <0, 0 or >0.
  virtual int Compare(std::string_view a, std::string_view b);
  // A value of the item read last that the list keeps for its owner.
  virtual int32_t GetRecordValue();
  virtual int32_t GetTotal();
  // No filtering work pending.
  virtual bool IsReady();
  // One slice of filtering, until `timeUp` answers true (an empty test
  // sets no limit); 1 while work remains.
  virtual int FilterStep(const foundation::TimeUp& timeUp);
  // The text shown for item n.
  virtual std::string_view GetItemText(int32_t n) = 0;
  // Which bytes of GetItemText(n) are Latin letters where its glyphs
  // cannot tell (screen glyphs give Latin letters the bytes of Arabic
  // ones), one flag a byte; empty when the list knows of none.
  virtual std::vector<bool> LatinLettersOf(int32_t n);
  // Prefix comparison of the folded texts over `count` characters, single
  // blanks skipped on either side; a text that ends first compares equal.
  virtual int CompareN(std::string_view a, std::string_view b, size_t count);
  // Percent of the filtering done.
  virtual int GetProgress();
  // The text a search compares for item n, given the searched text's
  // length so that a list may hand out a key of just that length.
  virtual std::string_view GetKey(int32_t n, size_t length) = 0;
  // The first entry that begins with `text`: its index in `position` and
  // true; else false, with `position` on the first entry not below the
  // text (count - 1 when every entry is below it). An empty text gives 0.
  virtual bool Find(std::string_view text, int32_t& position);
  virtual bool Contains(std::string_view text);
  // Starts filtering the list by `mask`; the base has no filter.
  virtual void SetMask(std::string_view mask);
  virtual void ClearMask();

  int32_t GetCount() const { return count_; }

  // Accepted only when `table` is 256 bytes, none of them zero; returns
  // the number of bytes before the first zero (256 for a table taken).
  // The table is not copied: it must outlive the list.
  size_t SetCharTable(std::string_view table);
  void SetFoldMatch(foundation::FoldMatch match) { foldMatch_ = match; }
  foundation::FoldMatch GetFoldMatch() const { return foldMatch_; }
  // The text with each byte replaced by its table entry.
  std::string MapText(std::string_view text) const;

 protected:
  int32_t count_ = 0;

 private:
  // True when the key of entry n begins with the raw bytes of `text`.
  bool HasRawPrefix(int32_t n, std::string_view text);

  foundation::FoldMatch foldMatch_ = foundation::FoldMatch::Folded;
  const char* charTable_ = nullptr;
};
