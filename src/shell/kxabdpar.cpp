/*
 * Reads an indexed text file one paragraph at a time. The constructor checks the header and keeps
 * its counts, SetParagRange picks a run of paragraphs, and GetParagText goes from an index in that
 * run to the index entry and from there to the text. The returned view points into text_, so the
 * next call overwrites it.
 */
#include "shell/kxabdpar.h"

#include "foundation/devreport.h"
#include "platform/littleendian.h"

namespace {
constexpr int kHeader = 4;
constexpr int kEntry = 6;
}  // namespace

KxAboutDataPar::KxAboutDataPar(const std::string& path)
    : file_(std::make_unique<KxFStream>(path, foundation::kOpenRead | foundation::kOpenAbsolute)) {
  std::uint8_t header[kHeader];
  if (file_->Failed() || file_->Read(header, kHeader) != kHeader) {
    foundation::DevReport("kxabdpar: cannot read " + path);
    return;
  }
  length_ = file_->GetLength();
  const auto count = static_cast<std::int16_t>(platform::GetU16(header));
  const auto longest = static_cast<std::int16_t>(platform::GetU16(header + 2));
  // A negative count or length, or an index longer than the file, is
  // damage: the source stays empty.
  if (count < 0 || longest < 0 || kHeader + std::int64_t{kEntry} * count > length_) {
    foundation::DevReport("kxabdpar: damaged " + path);
    return;
  }
  opened_ = true;
  fileCount_ = count;
  longest_ = longest;
  shown_ = count;
}

KxAboutDataPar::~KxAboutDataPar() = default;

std::string_view KxAboutDataPar::GetParagText(int32_t n) {
  text_.clear();
  if (!opened_ || n < 0 || n >= shown_) return text_;
  std::uint8_t entry[kEntry];
  // With first_ 10 and n 2 this is entry 12, at byte 4 + 6 * 12 = 76.
  if (file_->Seek(kHeader + std::int64_t{kEntry} * (std::int64_t{first_} + n), 0) < 0 ||
      file_->Read(entry, kEntry) != kEntry)
    return text_;
  const std::int64_t offset = platform::GetU32(entry);
  const auto length = static_cast<std::int16_t>(platform::GetU16(entry + 4));
  // The offset is an unsigned 32-bit value held in 64 bits, so the sum cannot wrap round and slip
  // past the length test.
  if (length < 0 || length > longest_ || offset + length > length_) return text_;
  text_.resize(static_cast<std::size_t>(length));
  if (file_->Seek(offset, 0) < 0 || file_->Read(text_.data(), text_.size()) != text_.size()) text_.clear();
  return text_;
}

bool KxAboutDataPar::SetParagRange(int32_t first, int32_t count) {
  if (first < 0 || count < 0 || std::int64_t{first} + count > fileCount_) return false;
  first_ = first;
  shown_ = count;
  return true;
}
