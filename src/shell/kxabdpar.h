#pragma once
// The about box's texts: a paragraph source over a paragraph-indexed text
// file (a 16-bit paragraph count and longest length, 6-byte index entries
// of offset and length, then the texts) that shows one run of its
// paragraphs, the text of the author or book chosen. One paragraph is read
// per call. The file is outside input: one that cannot be opened or whose
// header is damaged shows nothing, and a paragraph whose entry points
// outside the file or past the longest length reads as empty.
#include <cstdint>
#include <memory>
#include <string>

#include "foundation/kxfstream.h"
#include "foundation/kxparagraph.h"

class KxAboutDataPar : public KxParagraph {
 public:
  explicit KxAboutDataPar(const std::string& path);
  ~KxAboutDataPar() override;

  bool IsOpen() const { return opened_; }
  int32_t GetParagCount() override { return shown_; }
  std::string_view GetParagText(int32_t n) override;
  // Shows file paragraphs first .. first + count - 1 as 0 .. count - 1;
  // false, keeping the range, when they do not all lie in the file.
  bool SetParagRange(int32_t first, int32_t count);
  int32_t FileParagCount() const { return fileCount_; }

 private:
  std::unique_ptr<KxFStream> file_;
  bool opened_ = false;
  int32_t shown_ = 0;
  int32_t first_ = 0;
  int32_t fileCount_ = 0;
  int32_t longest_ = 0;
  std::int64_t length_ = 0;
  std::string text_;
};
