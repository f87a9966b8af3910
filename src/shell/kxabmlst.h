#pragma once
// The about box's lists of authors and of books, and of the books that
// belong to an entry: list sources over files of fixed records (43 bytes
// for the main lists, 41 for the related ones, shell/aboutrecords.h) read
// one row per call. A row's fields stay readable until the next row is
// read. The files are outside input: one that cannot be opened lists
// nothing, and rows outside the list read as empty.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/kxfstream.h"
#include "foundation/kxsuperlist.h"
#include "shell/aboutrecords.h"

class KxAboutMainList : public KxSuperList {
 public:
  explicit KxAboutMainList(const std::string& path);
  ~KxAboutMainList() override;

  bool IsOpen() const { return opened_; }
  // The display name of row n (converted for the screen, no blanks at its
  // end).
  std::string_view GetText(int32_t n) override;
  std::string_view GetItemText(int32_t n) override { return GetText(n); }
  // The stored name of row n without its blanks at the end; null past the
  // end of the list.
  std::string_view GetKey(int32_t n, size_t length) override;

  // Of the last row read.
  std::uint8_t GetRelatFirst() const { return record_.relatFirst; }
  std::uint8_t GetRelatCount() const { return record_.relatCount; }
  std::int32_t GetTextFirst() const { return record_.textFirst; }
  std::uint16_t GetTextCount() const { return record_.textCount; }

 private:
  bool ReadRow(int32_t n);

  std::unique_ptr<KxFStream> file_;
  bool opened_ = false;
  shell::AboutMainRecord record_;
  std::string key_;
  std::string display_;
};
