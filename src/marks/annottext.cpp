#include "marks/annottext.h"

#include <cstring>

namespace marks {

AnnotText AnnotTextFrom(const Bytes& file, const KxAnotData& rec) {
  AnnotText t;
  if (rec.textOffset == -1 || rec.textLength <= 0) return t;  // no text
  if (rec.textOffset < 0 || rec.textLength > KxAnotData::kMaxTextLength ||
      static_cast<std::uint64_t>(rec.textOffset) + static_cast<std::uint64_t>(rec.textLength) > file.size()) {
    t.status = AnnotTextStatus::OutOfFile;
    return t;
  }
  const auto* p = file.data() + rec.textOffset;
  const void* nul = std::memchr(p, 0, static_cast<std::size_t>(rec.textLength));
  const std::size_t n = nul ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(nul) - p)
                            : static_cast<std::size_t>(rec.textLength);
  t.text.assign(reinterpret_cast<const char*>(p), n);
  t.status = AnnotTextStatus::Ok;
  return t;
}

AnnotText ReadAnnotText(const std::string& textPath, const KxAnotData& rec) {
  if (rec.textOffset == -1 || rec.textLength <= 0) return {};
  ReadResult r = ReadWholeFile(textPath);
  if (r.status != ReadStatus::Ok) return {AnnotTextStatus::Missing, {}};
  return AnnotTextFrom(r.bytes, rec);
}

}  // namespace marks
