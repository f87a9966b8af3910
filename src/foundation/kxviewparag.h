// Paragraphs read from a paragraph-indexed file (little-endian):
//   u16 count | u16 longest length | count x {u32 offset, u16 length} | texts
// Texts are stored without terminators. The file is outside input: a
// paragraph whose entry or text does not lie in the file, or is longer than
// the header's longest length, reads as the empty text with a development
// report, never as bytes from elsewhere.
#pragma once

#include "foundation/kxfstream.h"
#include "foundation/kxparagraph.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class KxViewParag : public KxParagraph {
 public:
  // `name` is used as it is, without the base folder. A file that cannot be
  // opened, or whose header cannot be read, leaves a source with no
  // paragraphs that reports Failed().
  explicit KxViewParag(std::string_view name);
  ~KxViewParag() override;

  bool Failed() const { return file_.Failed(); }
  int32_t GetParagCount() override { return count_; }
  // The text of paragraph n; valid until the next call.
  std::string_view GetParagText(int32_t n) override;

 private:
  KxFStream file_;
  int64_t fileLength_ = 0;
  uint16_t count_ = 0;
  uint16_t longest_ = 0;
  std::vector<char> buffer_;
};
