#pragma once
// The dictionary's meanings (data file 36, a paragraph-indexed text file),
// shown as a sub-range of its paragraphs: the meanings of one headword.

#include <cstdint>
#include <string>

#include "platform/mappedfile.h"
#include "foundation/kxparagraph.h"

class KxDicParag : public KxParagraph {
 public:
  explicit KxDicParag(const std::string& meaningsFile);

  bool IsOk() const { return file_.IsOpen(); }
  int32_t GetFileParagCount() const { return paragCount_; }
  // Accepted when first .. first + count - 1 are paragraphs of the file.
  bool SetParagRange(int32_t first, int32_t count);
  // The entry of a headword: its meanings when they lie in the file, else
  // none (never the range shown before, which belongs to another headword).
  bool ShowEntry(int32_t first, int32_t count);
  int32_t GetParagCount() override { return shown_; }
  // The text of shown paragraph i; none when i is outside the range or its
  // entry does not lie inside the file.
  const char* GetParag(int32_t i);
  std::string_view GetParagText(int32_t n) override;

 private:
  platform::MappedFile file_;
  int32_t shown_ = 0;
  int32_t first_ = 0;
  int32_t paragCount_ = 0;
  int32_t longest_ = 0;
  std::string text_;
};
