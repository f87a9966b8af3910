#pragma once
// Recognises the control records of a Zarnegar document body from their
// first two or three bytes: a small state machine driven by a table of
// transitions. The file conversion resets one scanner at every position and
// feeds it the bytes there.

class KxZarRecScanner {
 public:
  static constexpr int kNoEntry = 0x7FFF;

  void Reset() { state_ = 0; }
  // The next state of the first table entry for (state, byte), kNoEntry
  // when the table has none.
  static int FindNext(int state, unsigned char byte);
  // Advances by one byte: 0 (no record), 1 (a record starts), a record kind,
  // or one of the sub-kinds 1, 10, 201, 202, 203, 205 (see the .cpp).
  int Feed(unsigned char byte);
  int State() const { return state_; }

 private:
  int state_ = 0;
};
