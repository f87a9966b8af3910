#include "pages/reading/kxwriterlist.h"

#include <algorithm>

#include "convert/kxconvrt.h"
#include "foundation/convertercodes.h"

namespace {

bool ReadRecord(KxFStream& file, std::int64_t offset, void* buffer, std::size_t size) {
  if (file.Failed() || offset < 0 || offset + std::int64_t(size) > file.GetLength()) return false;
  file.Seek(offset, 0);
  return file.Read(buffer, size) == size;
}

}  // namespace

KxWriterList::KxWriterList(const std::string& indexFile, const std::string& titlesFile)
    : index_(indexFile, foundation::kOpenRead | foundation::kOpenAbsolute),
      titles_(titlesFile, foundation::kOpenRead | foundation::kOpenAbsolute) {}

int KxWriterList::SelectWriter(int w) {
  first_ = 0;
  count_ = 0;
  std::uint8_t record[3];
  if (w < 0 || !ReadRecord(index_, 3 * std::int64_t(w), record, sizeof record)) return 0;
  first_ = static_cast<std::int16_t>(record[0] | record[1] << 8);
  count_ = std::min<int>(record[2], kMaxBooks);
  return count_;
}

std::string KxWriterList::GetBookTitle(int i, int* book) {
  *book = -1;
  std::uint8_t record[kCaptionSize + 1];
  if (i < 0 || i >= count_ || first_ < 0 ||
      !ReadRecord(titles_, 34 * (std::int64_t(first_) + i), record, sizeof record))
    return {};
  if (record[kCaptionSize] < 75) *book = record[kCaptionSize];
  std::string caption(reinterpret_cast<const char*>(record), std::find(record, record + kCaptionSize, 0) - record);
  std::reverse(caption.begin(), caption.end());
  const bool persian = *book >= 0 && static_cast<std::size_t>(*book) < languages_.size() &&
                       languages_[static_cast<std::size_t>(*book)] == foundation::Language::Persian;
  std::string shown = KxConverter::Program().Convert(caption, foundation::kCodeDisplay, persian ? 0 : 1, 0, 0);
  std::reverse(shown.begin(), shown.end());
  return shown;
}
