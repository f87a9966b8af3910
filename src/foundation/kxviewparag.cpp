/*
 * Reads the header once, then fetches paragraphs on demand through their index entries. The texts
 * share one buffer, sized from the header's longest length, so each call overwrites the text of
 * the call before.
 */
#include "foundation/kxviewparag.h"

#include "foundation/devreport.h"
#include "platform/littleendian.h"

namespace {

// The longest paragraph plus this much: room the texts' readers may rely on.
constexpr size_t kBufferSlack = 1000;

}  // namespace

KxViewParag::KxViewParag(std::string_view name) : file_(name, foundation::kOpenRead | foundation::kOpenAbsolute) {
  unsigned char head[4];
  if (!file_.Failed() && file_.Read(head, sizeof head) == sizeof head) {
    count_ = platform::GetU16(head);
    longest_ = platform::GetU16(head + 2);
    fileLength_ = file_.GetLength();
  } else {
    // count_ stays 0 here, so GetParagText returns before it touches the closed file.
    file_.Close();
  }
  // Made even after a failure, because GetParagText writes buffer_[0] before any check.
  buffer_.assign(longest_ + kBufferSlack, '\0');
}

KxViewParag::~KxViewParag() = default;

std::string_view KxViewParag::GetParagText(int32_t n) {
  buffer_[0] = '\0';
  if (n < 0 || n >= count_) return {buffer_.data(), 0};
  unsigned char entry[6];
  // Entries follow the four header bytes, six bytes each: entry 2 starts at 16.
  const int64_t at = 4 + 6 * static_cast<int64_t>(n);
  if (file_.Seek(at, foundation::kSeekBegin) != at || file_.Read(entry, sizeof entry) != sizeof entry) {
    foundation::DevReport("Paragraph Error : index entry " + std::to_string(n) + " lies past the end of the file");
    return {buffer_.data(), 0};
  }
  const int64_t offset = platform::GetU32(entry);
  const size_t length = platform::GetU16(entry + 4);
  // The first test keeps the text and its terminator inside buffer_; the second adds in 64 bits,
  // so a large offset cannot wrap round.
  if (length > longest_ || offset + static_cast<int64_t>(length) > fileLength_) {
    foundation::DevReport("Paragraph Error : paragraph " + std::to_string(n) + " (offset " + std::to_string(offset) +
                          ", length " + std::to_string(length) + ") does not fit the file");
    return {buffer_.data(), 0};
  }
  if (length > 0 &&
      (file_.Seek(offset, foundation::kSeekBegin) != offset || file_.Read(buffer_.data(), length) != length))
    return {buffer_.data(), 0};
  buffer_[length] = '\0';
  return {buffer_.data(), length};
}
