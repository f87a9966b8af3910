#include "marks/annottext.h"

#include <cstring>

#include "marks/markfile.h"
#include "platform/readwholefile.h"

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
  // Only the record's own bytes are read: listing every annotation reads
  // the text file once over, not once per annotation. Nothing of the record
  // is trusted: a range the limits refuse is not even asked for, and the
  // range asked for must come back whole.
  const bool sane = rec.textOffset >= 0 && rec.textLength <= KxAnotData::kMaxTextLength;
  Bytes part;
  const ReadStatus status = platform::ReadFileRange(textPath, sane ? static_cast<std::uint64_t>(rec.textOffset) : 0,
                                                    sane ? static_cast<std::size_t>(rec.textLength) : 0, part);
  if (status != ReadStatus::Ok) return {AnnotTextStatus::Missing, {}};
  if (!sane || part.size() != static_cast<std::size_t>(rec.textLength)) return {AnnotTextStatus::OutOfFile, {}};
  KxAnotData here = rec;
  here.textOffset = 0;
  return AnnotTextFrom(part, here);
}

}  // namespace marks
