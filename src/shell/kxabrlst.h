#pragma once
// The books of one author or the related books of one book: the related
// list file (41-byte records, shell/aboutrecords.h) showing one run of its
// records, those of the entry chosen in the main list.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/kxfstream.h"
#include "foundation/kxsuperlist.h"
#include "shell/aboutrecords.h"

class KxAboutRelatList : public KxSuperList {
 public:
  explicit KxAboutRelatList(const std::string& path);
  ~KxAboutRelatList() override;

  bool IsOpen() const { return opened_; }
  // The display name of row n, blanks kept.
  std::string_view GetText(int32_t n) override;
  std::string_view GetItemText(int32_t n) override { return GetText(n); }
  // The stored name of row n; null past the end of the run.
  std::string_view GetKey(int32_t n, size_t length) override;
  // Shows records first .. first + count - 1 as rows 0 .. count - 1;
  // false, keeping the run, when they do not all lie in the file.
  bool SetRange(int32_t first, int32_t count);
  int32_t RecordCount() const { return records_; }

  // Of the last row read.
  std::int32_t GetTextFirst() const { return record_.textFirst; }
  std::uint16_t GetTextCount() const { return record_.textCount; }

 private:
  bool ReadRow(int32_t n);

  std::unique_ptr<KxFStream> file_;
  bool opened_ = false;
  int32_t records_ = 0;
  int32_t first_ = 0;
  shell::AboutRelatRecord record_;
  std::string key_;
  std::string display_;
};
