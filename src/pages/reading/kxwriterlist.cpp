/*
 * Looks up a writer's books in two files of fixed-size records. SelectWriter reads the writer's
 * index record and keeps the range it gives in the titles file; GetBookTitle then reads one title
 * within that range, so a writer must be selected first.
 */
#include "pages/reading/kxwriterlist.h"

#include <algorithm>

#include "convert/kxconvrt.h"
#include "data/tavlformat.h"
#include "foundation/convertercodes.h"

namespace {

bool ReadRecord(KxFStream& file, std::int64_t offset, void* buffer, std::size_t size) {
  // The whole record must fit: one that starts inside the file but runs past its end is refused.
  if (file.Failed() || offset < 0 || offset + std::int64_t(size) > file.GetLength()) return false;
  file.Seek(offset, 0);
  return file.Read(buffer, size) == size;
}

}  // namespace

KxWriterList::KxWriterList(const std::string& indexFile, const std::string& titlesFile)
    : index_(indexFile, foundation::kOpenRead | foundation::kOpenAbsolute),
      titles_(titlesFile, foundation::kOpenRead | foundation::kOpenAbsolute) {}

int KxWriterList::SelectWriter(int w) {
  // Cleared before reading, so a failed selection leaves an empty list rather than the previous
  // writer's.
  first_ = 0;
  count_ = 0;
  std::uint8_t record[data::kWriterIndexSize];
  if (w < 0 || !ReadRecord(index_, std::int64_t(sizeof record) * w, record, sizeof record)) return 0;
  const auto entry = data::WriterIndexLayout::Read<data::WriterIndexRecord>(record);
  first_ = entry.first;
  count_ = std::min<int>(entry.count, kMaxBooks);
  return count_;
}

std::string KxWriterList::GetBookTitle(int i, int* book) {
  *book = -1;
  std::uint8_t record[data::kWriterTitleSize];
  if (i < 0 || i >= count_ || first_ < 0 ||
      !ReadRecord(titles_, std::int64_t(sizeof record) * (std::int64_t(first_) + i), record, sizeof record))
    return {};
  using Layout = data::WriterTitleLayout;
  const auto entry = Layout::Read<data::WriterTitleRecord>(record);
  // A number of 75 or more leaves *book at -1, yet the title is still returned.
  if (entry.book < 75) *book = entry.book;
  // Read from the record itself: a caption that fills its field keeps its
  // last byte.
  std::string caption =
      foundation::BoundedName(record + Layout::OffsetOf<&data::WriterTitleRecord::caption>(), kCaptionSize);
  // The converter gets the bytes in reverse, "abc" as "cba", and its result is turned round again
  // below.
  std::reverse(caption.begin(), caption.end());
  const bool persian = *book >= 0 && static_cast<std::size_t>(*book) < languages_.size() &&
                       languages_[static_cast<std::size_t>(*book)] == foundation::Language::Persian;
  std::string shown = KxConverter::Program().Convert(caption, foundation::kCodeDisplay, persian ? 0 : 1, 0, 0);
  std::reverse(shown.begin(), shown.end());
  return shown;
}
