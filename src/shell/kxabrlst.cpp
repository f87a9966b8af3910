/*
 * Shows one run of a file of fixed-size records as the rows of a list. The constructor opens the
 * file and takes all its records as the run; SetRange narrows it later. GetText and GetKey both go
 * through ReadRow, which leaves the row in record_ for the text getters, so those speak of
 * whichever row was read last.
 */
#include "shell/kxabrlst.h"

#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"
#include "foundation/devreport.h"
#include "foundation/glyphcollation.h"

KxAboutRelatList::KxAboutRelatList(const std::string& path)
    : file_(std::make_unique<KxFStream>(path, foundation::kOpenRead | foundation::kOpenAbsolute)) {
  const auto& table = glyph::CollationTable();
  SetCharTable(std::string_view(reinterpret_cast<const char*>(table.data()), table.size()));
  if (file_->Failed()) {
    foundation::DevReport("kxabrlst: cannot open " + path);
    return;
  }
  opened_ = true;
  // Whole records only: with 41-byte records, a file of 100 bytes has 2 rows and the last 18 bytes
  // are ignored.
  const std::int64_t rows = file_->GetLength() / static_cast<std::int64_t>(shell::AboutRelatLayout::kFields);
  records_ = static_cast<int32_t>(std::min<std::int64_t>(rows, INT32_MAX));
  count_ = records_;
}

KxAboutRelatList::~KxAboutRelatList() = default;

bool KxAboutRelatList::ReadRow(int32_t n) {
  record_ = {};
  if (!opened_ || n < 0 || n >= count_) return false;
  std::uint8_t bytes[shell::AboutRelatLayout::kFields];
  // The sum is made in 64 bits so that a large row cannot overflow the offset.
  if (file_->Seek((std::int64_t{first_} + n) * static_cast<std::int64_t>(sizeof bytes), 0) < 0 ||
      file_->Read(bytes, sizeof bytes) != sizeof bytes)
    return false;
  shell::AboutRelatLayout::Unpack(record_, bytes);
  return true;
}

std::string_view KxAboutRelatList::GetText(int32_t n) {
  display_.clear();
  if (ReadRow(n)) display_ = KxConverter::Program().Convert(record_.name, foundation::kCodeDisplay, 0, 0, 0);
  return display_;
}

std::string_view KxAboutRelatList::GetKey(int32_t n, size_t) {
  if (!ReadRow(n)) return {};
  key_ = record_.name;
  return key_;
}

bool KxAboutRelatList::SetRange(int32_t first, int32_t count) {
  if (first < 0 || count < 0 || std::int64_t{first} + count > records_) return false;
  first_ = first;
  count_ = count;
  return true;
}
