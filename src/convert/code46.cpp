#include "convert/code46.h"

#include <istream>
#include <ostream>

#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/markupcodetable.h"
#include "convert/runtimetables.h"

namespace {

// A print glyph 0x5C is doubled: the print reader takes a single
// backslash for the start of a markup code.
void Put(std::string& out, unsigned char b) {
  if (b == '\\') out.push_back('\\');
  ConvPut(out, b);
}

void Walk46(std::string_view text, std::string& out, AsciiPassThrough ascii, DigitVariant digits,
            KxConvState& shared) {
  const Code46Tables& t = Tables46();
  shared.joining = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\\') {
      i += MarkupPassThrough(text, i, out, UnknownMarkup::CopyThreeBytes);
      continue;
    }
    const unsigned char n1 = ConvByteAt(text, i + 1);
    const unsigned char n2 = n1 ? ConvByteAt(text, i + 2) : 0;
    const unsigned char n3 = n2 ? ConvByteAt(text, i + 3) : 0;
    const unsigned char previous = i > 0 ? ConvByteAt(text, i - 1) : 0;
    int step = ConvChar46(previous, ConvByteAt(text, i), n1, n2, n3, out, ascii, digits, shared);
    if (step < 1) step = 1;
    const std::size_t consumed = std::min<std::size_t>(static_cast<std::size_t>(step), text.size() - i);
    const unsigned char last = ConvByteAt(text, i + consumed - 1);
    if (last >= 0x80) {
      shared.joining = ConvInList(t.joiningList, last) ? 1 : 0;
    } else if (last == ' ' || last == '\r' || last == '\n') {
      shared.joining = 0;
    }
    i += consumed;
  }
}

}  // namespace

int ConvChar46(unsigned char previous, unsigned char current, unsigned char next1,
               unsigned char next2, unsigned char next3, std::string& out, AsciiPassThrough ascii,
               DigitVariant digits, const KxConvState& shared) {
  const Code46Tables& t = Tables46();
  const std::size_t joined = shared.joining ? 1 : 0;
  if (current == 0xB1) {
    out += "\r\n";
    return 1;
  }
  if (ascii == AsciiPassThrough::On && current >= 32 && current <= 127) {
    out.push_back(static_cast<char>(current));
    return 1;
  }
  if (digits == DigitVariant::On) {
    const int d = FindListIndex(t.digitList, current);
    if (d >= 0) {
      Put(out, ConvParallelEntry(t.digitVariants, d));
      return 1;
    }
    if (current == t.twoFormGlyph && current != 0) {
      Put(out, t.twoForms[joined]);
      return 1;
    }
  }
  int m = FindListIndex(t.markList1, current);
  if (m >= 0 && ConvInList(t.classA, previous)) {
    Put(out, ConvParallelEntry(t.replacements1, m));
    return 1;
  }
  m = FindListIndex(t.markList2, current);
  if (m >= 0 && ConvInList(t.classB, previous)) {
    Put(out, ConvParallelEntry(t.replacements2, m));
    return 1;
  }
  if (current == t.leadGlyph && current != 0) {
    const int f = FindListIndex(t.followers, next1);
    const unsigned char single = ConvParallelEntry(t.ligatures[joined], f);
    if (single != 0) {
      Put(out, single);
      return 2;
    }
    if (f >= 0) {
      Put(out, t.ligatureBases[joined]);
      Put(out, ConvParallelEntry(t.followerGlyphs, f));
      return 2;
    }
  }
  if (t.fourByteSequence.size() == 4 && current == ConvByteAt(t.fourByteSequence, 0) &&
      next1 == ConvByteAt(t.fourByteSequence, 1) && next2 == ConvByteAt(t.fourByteSequence, 2) &&
      next3 == ConvByteAt(t.fourByteSequence, 3) && next3 != 0) {
    Put(out, t.fourByteForms[joined]);
    return 4;
  }
  if (current == t.leadGlyph && current != 0 && ConvInList(t.markSet, next1)) {
    const int f = FindListIndex(t.followers, next2);
    if (f >= 0) {
      Put(out, t.ligatureBases[joined]);
      if (!ConvInList(t.markList1, next3) && f != 2) {
        const int r = FindListIndex(t.markList1, next1);
        Put(out, r >= 0 ? ConvParallelEntry(t.replacements1, r) : t.main[next1]);
      }
      Put(out, ConvParallelEntry(t.followerGlyphs, f));
      return 3;
    }
  }
  const int e = FindListIndex(t.extendedPair, current);
  if (e >= 0) {
    Put(out, joined ? ConvParallelEntry(t.extendedPairJoined, e) : t.main[current]);
    Put(out, t.extendedPairExtra);
    return 1;
  }
  const int x = FindListIndex(t.extendedList, current);
  if (x >= 0) {
    Put(out, t.main[current]);
    Put(out, ConvParallelEntry(t.extendedExtras, x));
    return 1;
  }
  const int three = FindListIndex(t.threeFormPair, current);
  if (three >= 0) {
    const bool mark1 = ConvInList(t.markSet, next1);
    const bool mark2 = ConvInList(t.markSet, next2);
    const bool connects = ConvInList(t.connectors, next1) ||
                          (mark1 && ConvInList(t.connectors, next2)) ||
                          (mark1 && mark2 && ConvInList(t.connectors, next3));
    if (connects) {
      Put(out, ConvParallelEntry(t.threeForms, 3 * three + (joined ? 1 : 2)));
      return 1;
    }
    if (joined) {
      Put(out, ConvParallelEntry(t.threeForms, 3 * three));
      return 1;
    }
  }
  const int j = FindListIndex(t.joinedList, current);
  if (j >= 0 && joined) {
    Put(out, ConvParallelEntry(t.joinedForms, j));
    return 1;
  }
  Put(out, t.main[current]);
  return 1;
}

int ConvString46(std::string_view source, std::string& destination, AsciiPassThrough ascii,
                 DigitVariant digits, KxConvState& shared) {
  destination.clear();
  Walk46(source.substr(0, source.find('\0')), destination, ascii, digits, shared);
  return static_cast<int>(destination.size());
}

ConvFileStatus ConvFile46(std::istream& input, std::ostream& output, AsciiPassThrough ascii,
                          DigitVariant digits) {
  std::string text;
  if (!ConvReadAll(input, text)) return ConvFileStatus::ReadError;
  KxConvState shared;
  std::string converted;
  Walk46(text, converted, ascii, digits, shared);
  output.write(converted.data(), static_cast<std::streamsize>(converted.size()));
  return output ? ConvFileStatus::Ok : ConvFileStatus::WriteError;
}
