// The reader of marked-up text: bytes with inline format codes. An item is
//   a plain byte (anything but a backslash),
//   a double backslash (a plain backslash),
//   a code: backslash, letter, then the code's fixed parameter bytes.
// Wherever a byte is read, "\ddd" (three decimal digits) may stand for it.
// The code table with every letter's number, class and parameters is in
// docs/format-codes.md.
//
// The text is a byte range: the reader never reads past its end, where it
// sees the terminating zero (a zero inside the range is a byte like others,
// so that a zero parameter does not end the text). A code cut off by the end
// is a format error; the reader then reports an empty item and stands at
// the end.
#pragma once

#include "foundation/kxformatcode.h"

#include <array>
#include <cstddef>
#include <string_view>

class KxFSM {
 public:
  KxFSM() = default;
  virtual ~KxFSM();

  void SetText(std::string_view text);

  // Reads the next item into `code`; returns its raw bytes: the byte of a
  // plain character (escapes decoded), else the text of the item. Valid
  // until the next read.
  std::string_view ReadCode(KxFormatCode& code);
  std::string_view ReadCodeLen(KxFormatCode& code, int& rawLength);

  // The next byte, an escape decoded; 0 at the end of the text.
  int ReadByte();

  const char* GetTextPtr() const { return text_.data() + pos_; }
  size_t GetTextPos() const { return pos_; }
  const char* GetCodeStart() const { return text_.data() + start_; }
  size_t GetCodeStartPos() const { return start_; }
  // The next read returns the last item again.
  void UnreadCode();

  // The length of a paragraph: items up to and including its terminating
  // zero (which the end of the range stands for when it holds none).
  static size_t MeasureText(std::string_view text);

 private:
  std::string_view text_;
  size_t pos_ = 0;
  size_t start_ = 0;
  bool hitEnd_ = false;
  std::array<char, 64> raw_{};
};
