#include "convert/paragindexwriter.h"

#include <ostream>

#include "platform/littleendian.h"

namespace conv {

std::string ParagIndexWriter::Build(const std::vector<std::string>& paragraphs, ConvFileStatus* status) {
  auto fail = [&](ConvFileStatus s) {
    if (status) *status = s;
    return std::string{};
  };
  if (paragraphs.size() > kMaxParagraphs) return fail(ConvFileStatus::TooManyParagraphs);
  std::size_t longest = 0;
  std::uint64_t offset = 4 + 6 * static_cast<std::uint64_t>(paragraphs.size());
  std::string out;
  platform::AppendLE(out, static_cast<std::uint32_t>(paragraphs.size()), 2);
  out.append(2, '\0');  // longest, filled in below
  for (const std::string& p : paragraphs) {
    if (p.size() > kMaxLength) return fail(ConvFileStatus::ParagraphTooLong);
    if (offset > 0xFFFFFFFFu) return fail(ConvFileStatus::FileTooLarge);
    platform::AppendLE(out, static_cast<std::uint32_t>(offset), 4);
    platform::AppendLE(out, static_cast<std::uint32_t>(p.size()), 2);
    offset += p.size();
    if (p.size() > longest) longest = p.size();
  }
  platform::PutLE(out.data() + 2, static_cast<std::uint32_t>(longest), 2);
  for (const std::string& p : paragraphs) out += p;
  if (status) *status = ConvFileStatus::Ok;
  return out;
}

ConvFileStatus ParagIndexWriter::Write(std::ostream& output, const std::vector<std::string>& paragraphs) {
  ConvFileStatus status = ConvFileStatus::Ok;
  const std::string bytes = Build(paragraphs, &status);
  if (status != ConvFileStatus::Ok) return status;
  output.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return output ? ConvFileStatus::Ok : ConvFileStatus::WriteError;
}

}  // namespace conv
