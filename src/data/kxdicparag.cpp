/*
 * Serves a movable range of paragraphs from a mapped file: a 4-byte head with the count and the
 * longest length, then 6-byte entries of offset and length. Paragraph numbers count from first_,
 * which SetParagRange and ShowEntry move. If the file is missing or too short, the counts stay 0
 * and no entry is read.
 */
#include "data/kxdicparag.h"

#include "data/tavlformat.h"

KxDicParag::KxDicParag(const std::string& meaningsFile) {
  if (!file_.Open(meaningsFile) || file_.Size() < 4) return;
  paragCount_ = int32_t(platform::GetU16(file_.Data()));
  longest_ = int32_t(platform::GetU16(file_.Data() + 2));
  // An index that claims more entries than the file holds is cut to them.
  const int32_t fit = int32_t((file_.Size() - 4) / 6);
  if (paragCount_ > fit) paragCount_ = fit;
  shown_ = paragCount_;
}

bool KxDicParag::SetParagRange(int32_t first, int32_t count) {
  if (first < 0 || count < 0 || int64_t(first) + count > paragCount_) return false;
  first_ = first;
  shown_ = count;
  return true;
}

// SetParagRange keeps the old range on a refusal, so it is hidden here.
bool KxDicParag::ShowEntry(int32_t first, int32_t count) {
  if (SetParagRange(first, count)) return true;
  shown_ = 0;
  return false;
}

const char* KxDicParag::GetParag(int32_t i) {
  if (i < 0 || i >= shown_) return nullptr;
  const uint8_t* entry = file_.Data() + 4 + 6 * size_t(first_ + i);
  const uint64_t offset = platform::GetU32(entry);
  const int32_t length = int32_t(int16_t(platform::GetU16(entry + 4)));
  // Offsets count from the start of the file. The length is read as signed, so a negative one is
  // refused before it becomes a size.
  if (length < 0 || length > longest_ || offset + uint64_t(length) > file_.Size()) return nullptr;
  // The copy adds the terminating zero; the pointer holds until the next call that reads a
  // paragraph.
  text_.assign(reinterpret_cast<const char*>(file_.Data() + offset), size_t(length));
  return text_.c_str();
}

std::string_view KxDicParag::GetParagText(int32_t n) {
  const char* text = GetParag(n);
  return text ? std::string_view(text) : std::string_view();
}
