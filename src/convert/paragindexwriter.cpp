#include "convert/paragindexwriter.h"

#include <ostream>

namespace conv {

namespace {

void PutLittle(std::string& out, std::uint64_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xFF));
}

}  // namespace

std::string ParagIndexWriter::Build(const std::vector<std::string>& paragraphs, ConvFileStatus* status) {
  auto fail = [&](ConvFileStatus s) {
    if (status) *status = s;
    return std::string{};
  };
  if (paragraphs.size() > kMaxParagraphs) return fail(ConvFileStatus::TooManyParagraphs);
  std::size_t longest = 0;
  std::uint64_t offset = 4 + 6 * static_cast<std::uint64_t>(paragraphs.size());
  std::string out;
  PutLittle(out, paragraphs.size(), 2);
  out.append(2, '\0');  // longest, filled in below
  for (const std::string& p : paragraphs) {
    if (p.size() > kMaxLength) return fail(ConvFileStatus::ParagraphTooLong);
    if (offset > 0xFFFFFFFFu) return fail(ConvFileStatus::FileTooLarge);
    PutLittle(out, offset, 4);
    PutLittle(out, p.size(), 2);
    offset += p.size();
    if (p.size() > longest) longest = p.size();
  }
  out[2] = static_cast<char>(longest & 0xFF);
  out[3] = static_cast<char>(longest >> 8);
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
