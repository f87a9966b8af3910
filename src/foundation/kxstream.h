// A byte reader over a memory buffer (not owned) with a stack of up to 30
// saved positions, on which the print layout breaks lines.
#pragma once

#include <array>
#include <cstddef>

class KxStream {
 public:
  static constexpr int kMaxMarks = 30;

  KxStream() = default;
  KxStream(const char* buffer, size_t length) { SetBuffer(buffer, length); }

  // Binds the buffer and resets: position 0, end flag clear, no marks.
  void SetBuffer(const char* buffer, size_t length);

  // The byte at the position, then one further. At the end: 0, the
  // position stays and the end flag is set.
  char ReadByte();
  // The byte at position + offset without moving; 0 outside the buffer.
  char PeekAt(ptrdiff_t offset) const;
  bool AtEnd() const { return atEnd_; }

  size_t GetPos() const { return pos_; }
  // False (position unchanged) beyond the length.
  bool Seek(size_t pos);

  // Saves the position; ignored when 30 are saved already.
  void Mark();
  // Returns to the last saved position; nothing when none is saved.
  void Restore();
  int MarkCount() const { return top_ + 1; }

  size_t GetLineStart() const { return lineStart_; }
  void SetLineStart(size_t pos) { lineStart_ = pos; }
  size_t GetBreakPos() const { return breakPos_; }
  void SetBreakPos(size_t pos) { breakPos_ = pos; }

 private:
  const char* buffer_ = nullptr;
  size_t length_ = 0;
  size_t pos_ = 0;
  bool atEnd_ = false;
  std::array<size_t, kMaxMarks> marks_{};
  int top_ = -1;
  size_t lineStart_ = 0;
  size_t breakPos_ = 0;
};
