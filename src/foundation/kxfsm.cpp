/*
 * Splits a byte range into plain characters and backslash codes, driven by a table that gives each
 * letter its number, class and parameter layout. Bytes are taken through ReadByte, which decodes
 * three-digit escapes and notes in hitEnd_ when the range has run out; ReadCode uses that note to
 * tell a cut-off code from an unknown one. start_ and pos_ bracket the last item, which UnreadCode
 * and the error path rely on. Returned text lies in the reader's buffer or, after an error, in the
 * caller's bytes.
 */
#include "foundation/kxfsm.h"

#include "foundation/devreport.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {

// What a parameter byte does to the record: sets a value, or ors in its
// high or low byte (a low row then a high row make a little-endian value).
enum class Op : unsigned char { Set, High, Low };
struct Param {
  Op op = Op::Set;
  unsigned char value = 0;  // 1..6 for P1..P6; 0 ends the list
};
// Unfilled params entries have value 0 and so end the list; 'a' fills all ten, and there the end
// of the array stops the loop.
struct CodeDef {
  int number;
  char letter;
  int codeClass;
  std::array<Param, 10> params;
};

constexpr Param S(unsigned char v) { return {Op::Set, v}; }
constexpr Param Lo(unsigned char v) { return {Op::Low, v}; }
constexpr Param Hi(unsigned char v) { return {Op::High, v}; }

// Case matters: 'M' is 50 and 'm' is 190. Each letter may appear once, since the index would keep
// only the last entry. Changing a code's parameter count shifts where the following item starts in
// texts already written.
const CodeDef kCodes[] = {
    {10, 'L', 1, {}},
    {20, 'R', 1, {}},
    {30, 'C', 1, {}},
    {40, 'F', 1, {}},
    {50, 'M', 1, {Lo(1), Hi(1), Lo(2), Hi(2)}},
    {60, 'I', 1, {Lo(1), Hi(1)}},
    {70, 'D', 1, {S(1)}},
    {80, 'S', 1, {S(1)}},
    {90, 'K', 1, {S(1)}},
    {100, 'A', 1, {S(1)}},
    {110, 'G', 0, {S(1)}},
    {120, 'O', 0, {S(1)}},
    {150, 'J', 2, {}},
    {160, 'E', 2, {}},
    {170, 'n', 2, {S(1)}},
    {180, 't', 0, {S(1)}},
    {190, 'm', 2, {S(1), Lo(2), Hi(2)}},
    {200, 'p', 2, {S(1), Lo(2), Hi(2)}},
    {210, 'j', 2, {Lo(1), Hi(1)}},
    {220, 'k', 2, {Lo(1), Hi(1), Lo(2), Hi(2)}},
    {230, 'i', 2, {S(1)}},
    {240, 'Y', 2, {}},
    {250, 'f', 2, {S(1), S(2), S(3)}},
    {260, 'e', 2, {S(1), S(2), S(3)}},
    {270, 'h', 2, {S(1), S(2), S(3)}},
    {280, 'g', 2, {S(1), S(2), S(3)}},
    {290, 'd', 2, {S(1), S(2), S(3)}},
    {300, 'P', 2, {S(1)}},
    {310, 'Q', 2, {S(1)}},
    {320, 'T', 0, {S(1)}},
    {330, 'H', 0, {S(1)}},
    {350, 'b', 2, {Lo(1), Hi(1), Lo(2), Hi(2), Lo(3), Hi(3), Lo(4), Hi(4)}},
    {360, 'c', 2, {Lo(1), Hi(1), Lo(2), Hi(2), Lo(3), Hi(3), Lo(4), Hi(4)}},
    {370, 'l', 2, {Lo(1), Hi(1), Lo(2), Hi(2), Lo(3), Hi(3), Lo(4), Hi(4)}},
    {380, 'a', 2, {Lo(1), Hi(1), Lo(2), Hi(2), Lo(3), Hi(3), Lo(4), Hi(4), Lo(5), Hi(5)}},
    {400, 'X', 2, {Lo(1), Hi(1), Lo(2), Hi(2), S(3), S(4), S(5), S(6)}},
    {410, 'N', 0, {S(1), S(2)}},
    {450, 'B', 2, {Lo(1), Hi(1), Lo(2), Hi(2), S(3)}},
    {460, 'W', 2, {Lo(1), Hi(1), Lo(2), Hi(2), Lo(3), Hi(3), S(4)}},
    {540, 'y', 0, {S(1)}},
    {550, 's', 2, {}},
    {560, 'z', 2, {}},
    {570, 'q', 2, {}},
    {580, 'r', 2, {}},
    {590, 'w', 2, {}},
    {600, 'x', 2, {Lo(1), Hi(1), Lo(2), Hi(2)}},
    {610, 'Z', 2, {}},
};

// Letter -> code, built once.
const CodeDef* FindCode(int letter) {
  static const auto table = [] {
    std::array<const CodeDef*, 256> index{};
    for (const auto& def : kCodes) index[static_cast<unsigned char>(def.letter)] = &def;
    return index;
  }();
  // An escape can yield up to 999, so the range is tested before indexing. Letters without a code
  // find the null left by the value initialisation.
  return letter >= 0 && letter < 256 ? table[static_cast<size_t>(letter)] : nullptr;
}

// Whatever is not 1 to 5 gives p6; ReadCode stops at 0 before it asks for a field.
int32_t& Field(KxFormatCode& code, unsigned char which) {
  switch (which) {
    case 1:
      return code.p1;
    case 2:
      return code.p2;
    case 3:
      return code.p3;
    case 4:
      return code.p4;
    case 5:
      return code.p5;
    default:
      return code.p6;
  }
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

KxFSM::~KxFSM() = default;

// Keeps a view and no copy, so the caller's bytes must stay in place for as long as the reader is
// used.
void KxFSM::SetText(std::string_view text) {
  text_ = text;
  pos_ = 0;
  start_ = 0;
  hitEnd_ = false;
}

int KxFSM::ReadByte() {
  // pos_ stays at the end, so further reads keep giving 0; hitEnd_ is what tells this 0 from a
  // zero byte in the text.
  if (pos_ >= text_.size()) {
    hitEnd_ = true;
    return 0;
  }
  const unsigned char c = static_cast<unsigned char>(text_[pos_++]);
  if (c != '\\') return c;
  // The length test keeps the look-ahead inside the range. \065 gives 65 and moves four bytes on;
  // \12 at the end of the text gives a bare backslash and leaves the two digits for the next
  // reads.
  if (pos_ + 3 <= text_.size() && IsDigit(text_[pos_]) && IsDigit(text_[pos_ + 1]) && IsDigit(text_[pos_ + 2])) {
    const int value = (text_[pos_] - '0') * 100 + (text_[pos_ + 1] - '0') * 10 + (text_[pos_ + 2] - '0');
    pos_ += 3;
    return value;  // above 255 it is no byte; the value is reported as it stands
  }
  return '\\';
}

std::string_view KxFSM::ReadCode(KxFormatCode& code) {
  code = KxFormatCode{};
  start_ = pos_;
  hitEnd_ = false;

  const int first = ReadByte();
  int letter = first == '\\' ? ReadByte() : 0;
  // The end of the text also takes this path, as a plain character of value 0.
  if (first != '\\' || letter == '\\') {
    const int value = first == '\\' ? '\\' : first;
    code.p1 = value;
    code.codeClass = foundation::kClassCharacter;
    raw_[0] = static_cast<char>(value);
    raw_[1] = 0;
    // The length is given explicitly, so a zero character comes back as one byte and not as an
    // empty view.
    return {raw_.data(), 1};
  }

  const CodeDef* def = hitEnd_ ? nullptr : FindCode(letter);
  if (def) {
    code.code = def->number;
    code.letter = letter;
    code.codeClass = def->codeClass;
    for (const Param& param : def->params) {
      if (param.value == 0) break;
      const int32_t b = ReadByte();
      int32_t& field = Field(code, param.value);
      // The record was cleared above, so or-ing can build the value: low byte 44, then high byte
      // 1, gives 44 | 256 = 300. Two bytes of 255 give 65535, not a negative number.
      field = param.op == Op::Set ? b : param.op == Op::High ? (field | (b << 8)) : (field | b);
    }
  }
  if (!def || hitEnd_) {
    if (hitEnd_)
      foundation::DevReport(std::string("Format Error : Text ends inside a format code\nFormat Symbol: \\") +
                            (letter ? static_cast<char>(letter) : '?'));
    else
      foundation::DevReport(std::string("Format Error : Format is not correct\nFormat Symbol: \\") +
                            static_cast<char>(letter));
    // Parameters read so far are dropped. Code 0 with the general class marks the error, since a
    // plain character has the character class. pos_ stays after the bytes consumed, so the next
    // read goes on from there.
    code = KxFormatCode{};
    return text_.substr(start_, pos_ - start_);
  }
  // A backslash, a letter and ten parameters written as four-byte escapes take 42 bytes, well
  // within the 63 kept.
  const size_t length = std::min(pos_ - start_, raw_.size() - 1);
  std::memcpy(raw_.data(), text_.data() + start_, length);
  raw_[length] = 0;
  return {raw_.data(), length};
}

// The length is that of the returned view: for a plain character written as \065 it is 1, although
// the position moved by 4.
std::string_view KxFSM::ReadCodeLen(KxFormatCode& code, int& rawLength) {
  const std::string_view raw = ReadCode(code);
  rawLength = static_cast<int>(raw.size());
  return raw;
}

// Goes back one item only; a second call in a row changes nothing.
void KxFSM::UnreadCode() { pos_ = start_; }

size_t KxFSM::MeasureText(std::string_view text) {
  KxFSM reader;
  reader.SetText(text);
  KxFormatCode code;
  for (;;) {
    const std::string_view raw = reader.ReadCode(code);
    // Only a plain zero stops the loop. A zero parameter is consumed with its code, so the bytes
    // backslash, n, 0, x, 0 measure 5.
    if (!raw.empty() && raw[0] == 0 && code.codeClass == foundation::kClassCharacter) break;
  }
  // Counts the zero that the end of the range stands for: "abc" gives 4 with or without a zero
  // byte after it.
  return reader.pos_ + (reader.hitEnd_ ? 1 : 0);
}
