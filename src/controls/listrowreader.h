#pragma once
// The reader of a list row's own in-line codes (not the text view's format
// codes): plain bytes; a backslash and three decimal digits for any byte;
// "\\" for a backslash; "\C" between columns; and codes of a letter with
// parameter bytes: \T font (1), \G language (1), \f text colour (3: red,
// green, blue), \e mark colour (3), \j pen position (2, high byte first),
// \k hot-spot id (4, most significant first), \E closing the last of \T,
// \f, \e, \k. Rows are outside input: a code whose parameters run past the
// row's end ends the row there.
#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace controls {

class ListRowReader {
 public:
  enum class Kind { Char, Code, CellEnd, End };
  struct Item {
    Kind kind = Kind::End;
    std::uint8_t ch = 0;  // Char: the byte
    char code = 0;        // Code: the letter
    std::array<std::uint8_t, 4> params{};

    // The parameters as one number, the first byte most significant.
    std::uint32_t Value(int count) const;
  };

  explicit ListRowReader(std::string_view row = {}) { Reset(row); }

  // A zero byte inside the row ends it as the end of the text does.
  void Reset(std::string_view row);
  void Restart() { at_ = 0; }
  Item Next();
  // The parameter bytes of a code letter.
  static int ParamCount(char code);

 private:
  // The next byte with the escapes read; false at the end of the row.
  bool NextByte(std::uint8_t& byte);

  std::string_view row_;
  std::size_t at_ = 0;
};

}  // namespace controls
