/*
 * Collects texts and index side by side, with offsets counted from the first text because the
 * index size is unknown until the last paragraph. Finish then shifts the offsets and joins the
 * parts. A passed limit empties both buffers and stays in status_, which blocks later calls.
 */
#include "convert/paragindexwriter.h"

#include <ostream>

#include "platform/littleendian.h"

namespace conv {

namespace {

constexpr std::size_t kEntry = 6;
constexpr std::uint64_t kMaxOffset = 0xFFFFFFFFu;

}  // namespace

bool ParagIndexWriter::Add(std::string_view paragraph) {
  if (status_ != ConvFileStatus::Ok) return false;
  if (count_ == kMaxParagraphs) {
    status_ = ConvFileStatus::TooManyParagraphs;
  } else if (paragraph.size() > kMaxLength) {
    // Tests the start this paragraph would get, with its own entry counted in the index.
    status_ = ConvFileStatus::ParagraphTooLong;
  } else if (4 + kEntry * (count_ + 1) + static_cast<std::uint64_t>(texts_.size()) > kMaxOffset) {
    // This paragraph would start past what an offset holds.
    status_ = ConvFileStatus::FileTooLarge;
  }
  if (status_ != ConvFileStatus::Ok) {
    index_.clear();
    texts_.clear();
    return false;
  }
  // The offset is taken before the text is appended.
  platform::AppendLE(index_, static_cast<std::uint32_t>(texts_.size()), 4);
  platform::AppendLE(index_, static_cast<std::uint32_t>(paragraph.size()), 2);
  texts_.append(paragraph);
  if (paragraph.size() > longest_) longest_ = paragraph.size();
  ++count_;
  return true;
}

std::string ParagIndexWriter::Finish() {
  std::string out;
  if (status_ != ConvFileStatus::Ok) return out;
  // The texts begin after the index: every offset moves by its size.
  const std::uint64_t lastStart = count_ == 0 ? 0 : platform::GetLE(index_, (count_ - 1) * kEntry, 4);
  if (4 + kEntry * count_ + lastStart > kMaxOffset) {
    status_ = ConvFileStatus::FileTooLarge;
    index_.clear();
    texts_.clear();
    return out;
  }
  const std::uint32_t start = static_cast<std::uint32_t>(4 + kEntry * count_);
  out.reserve(start + texts_.size());
  platform::AppendLE(out, static_cast<std::uint32_t>(count_), 2);
  platform::AppendLE(out, static_cast<std::uint32_t>(longest_), 2);
  for (std::size_t i = 0; i < count_; ++i) {
    // For "ab" and "c" the stored offsets 0 and 2 become 16 and 18, as start is 4 + 6 * 2.
    const std::uint32_t offset = static_cast<std::uint32_t>(platform::GetLE(index_, i * kEntry, 4)) + start;
    platform::AppendLE(out, offset, 4);
    out.append(index_, i * kEntry + 4, 2);
  }
  index_.clear();
  out += texts_;
  texts_.clear();
  texts_.shrink_to_fit();
  count_ = longest_ = 0;
  return out;
}

std::string ParagIndexWriter::Build(const std::vector<std::string>& paragraphs, ConvFileStatus* status) {
  ParagIndexWriter writer;
  for (const std::string& p : paragraphs) {
    if (!writer.Add(p)) break;
  }
  // Reading the status before Finish is enough: the sum Finish tests is the one Add already tested
  // for the last paragraph.
  if (status) *status = writer.Status();
  return writer.Finish();
}

ConvFileStatus ParagIndexWriter::Write(std::ostream& output, const std::vector<std::string>& paragraphs) {
  ConvFileStatus status = ConvFileStatus::Ok;
  const std::string bytes = Build(paragraphs, &status);
  if (status != ConvFileStatus::Ok) return status;
  output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // Also reports a stream that had failed before the write. Nothing is flushed here.
  return output ? ConvFileStatus::Ok : ConvFileStatus::WriteError;
}

}  // namespace conv
