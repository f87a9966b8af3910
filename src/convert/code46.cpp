/*
 * Turns stored glyph bytes into print bytes through the tables of Tables46. The string and file
 * forms both run Walk46, which hands PrintWalk a step that calls ConvChar46 with the byte before
 * and up to three after. ConvChar46 appends its output and returns how many source bytes it used.
 * It reads the joining state from SharedState but cannot change it, so that state has to be kept
 * by the walk around it.
 */
#include "convert/code46.h"

#include "convert/convbytes.h"
#include "convert/convfiledriver.h"
#include "convert/findcharindex.h"
#include "convert/printwalk.h"
#include "convert/runtimetables.h"

namespace conv {

namespace {

void Walk46(std::string_view text, std::string& out, AsciiPassThrough ascii, DigitVariant digits, SharedState& shared) {
  const auto step = [&](std::string_view t, std::size_t i, std::string& o) {
    const unsigned char n1 = ConvByteAt(t, i + 1);
    // A zero byte ends the look-ahead, so nothing behind it can take part in a match.
    const unsigned char n2 = n1 ? ConvByteAt(t, i + 2) : 0;
    const unsigned char n3 = n2 ? ConvByteAt(t, i + 3) : 0;
    const unsigned char previous = i > 0 ? ConvByteAt(t, i - 1) : 0;
    return ConvChar46(previous, ConvByteAt(t, i), n1, n2, n3, o, ascii, digits, shared);
  };
  PrintWalk(text, out, step, Tables46().joiningList, PrintWalkRules{}, shared);
}

}  // namespace

// The tests run from special to general and the first match returns, so their order is part of the
// result; main is the last resort.
int ConvChar46(unsigned char previous, unsigned char current, unsigned char next1, unsigned char next2,
               unsigned char next3, std::string& out, AsciiPassThrough ascii, DigitVariant digits,
               const SharedState& shared) {
  const Code46Tables& t = Tables46();
  const std::size_t joined = shared.joining ? 1 : 0;
  if (current == 0xB1) {
    out += "\r\n";
    return 1;
  }
  // Comes before the digit test, so with pass-through on, codes 32 to 127 leave unchanged even
  // when digit variants are on.
  if (ascii == AsciiPassThrough::On && current >= 32 && current <= 127) {
    out.push_back(static_cast<char>(current));
    return 1;
  }
  if (digits == DigitVariant::On) {
    const int d = FindListIndex(t.digitList, current);
    if (d >= 0) {
      ConvPutPrint(out, ConvParallelEntry(t.digitVariants, d));
      return 1;
    }
    if (current == t.twoFormGlyph && current != 0) {
      ConvPutPrint(out, t.twoForms[joined]);
      return 1;
    }
  }
  int m = FindListIndex(t.markList1, current);
  // A mark changes its form only after a glyph of the matching class; otherwise it goes on to the
  // later tests.
  if (m >= 0 && ConvInList(t.classA, previous)) {
    ConvPutPrint(out, ConvParallelEntry(t.replacements1, m));
    return 1;
  }
  m = FindListIndex(t.markList2, current);
  if (m >= 0 && ConvInList(t.classB, previous)) {
    ConvPutPrint(out, ConvParallelEntry(t.replacements2, m));
    return 1;
  }
  if (current == t.leadGlyph && current != 0) {
    const int f = FindListIndex(t.followers, next1);
    const unsigned char single = ConvParallelEntry(t.ligatures[joined], f);
    // Zero in the ligature table means that there is no single glyph. The pair is then written as
    // a base and a follower glyph, and both ways use two source bytes.
    if (single != 0) {
      ConvPutPrint(out, single);
      return 2;
    }
    if (f >= 0) {
      ConvPutPrint(out, t.ligatureBases[joined]);
      ConvPutPrint(out, ConvParallelEntry(t.followerGlyphs, f));
      return 2;
    }
  }
  if (t.fourByteSequence.size() == 4 && current == ConvByteAt(t.fourByteSequence, 0) &&
      next1 == ConvByteAt(t.fourByteSequence, 1) && next2 == ConvByteAt(t.fourByteSequence, 2) &&
      next3 == ConvByteAt(t.fourByteSequence, 3) && next3 != 0) {
    ConvPutPrint(out, t.fourByteForms[joined]);
    return 4;
  }
  // Lead glyph, mark and follower are taken together, three bytes in all. With a single glyph the
  // output is glyph, mark, sign; without one it is base, mark, follower glyph.
  if (current == t.leadGlyph && current != 0 && ConvInList(t.markSet, next1)) {
    const int f = FindListIndex(t.followers, next2);
    if (f >= 0) {
      // The single lam-alef glyph, where there is one, stands for the base
      // and the follower: the mark goes after it, and the sign after the
      // mark says it is the lam's, as on the screen.
      const unsigned char single = ConvParallelEntry(t.ligatures[joined], f);
      ConvPutPrint(out, single != 0 ? single : t.ligatureBases[joined]);
      // The mark is left out when another from markList1 follows or when the follower is listed as
      // holding its own.
      if (!ConvInList(t.markList1, next3) && !ConvInList(t.markHoldingFollowers, next2)) {
        const int r = FindListIndex(t.markList1, next1);
        ConvPutPrint(out, r >= 0 ? ConvParallelEntry(t.replacements1, r) : t.main[next1]);
        if (single != 0 && t.lamMarkSign != 0) ConvPutPrint(out, t.lamMarkSign);
      }
      if (single == 0) ConvPutPrint(out, ConvParallelEntry(t.followerGlyphs, f));
      return 3;
    }
  }
  const int e = FindListIndex(t.extendedPair, current);
  if (e >= 0) {
    ConvPutPrint(out, joined ? ConvParallelEntry(t.extendedPairJoined, e) : t.main[current]);
    ConvPutPrint(out, t.extendedPairExtra);
    return 1;
  }
  const int x = FindListIndex(t.extendedList, current);
  if (x >= 0) {
    ConvPutPrint(out, t.main[current]);
    ConvPutPrint(out, ConvParallelEntry(t.extendedExtras, x));
    return 1;
  }
  const int three = FindListIndex(t.threeFormPair, current);
  if (three >= 0) {
    const bool mark1 = ConvInList(t.markSet, next1);
    const bool mark2 = ConvInList(t.markSet, next2);
    // Looks past at most two marks for a connecting glyph, since marks do not break the join.
    const bool connects = ConvInList(t.connectors, next1) || (mark1 && ConvInList(t.connectors, next2)) ||
                          (mark1 && mark2 && ConvInList(t.connectors, next3));
    if (connects) {
      // Each glyph owns three entries: joined with nothing following, joined and connecting,
      // connecting only. For three = 1 these are entries 3, 4 and 5. A glyph that does neither
      // falls through to main.
      ConvPutPrint(out, ConvParallelEntry(t.threeForms, 3 * three + (joined ? 1 : 2)));
      return 1;
    }
    if (joined) {
      ConvPutPrint(out, ConvParallelEntry(t.threeForms, 3 * three));
      return 1;
    }
  }
  const int j = FindListIndex(t.joinedList, current);
  if (j >= 0 && joined) {
    ConvPutPrint(out, ConvParallelEntry(t.joinedForms, j));
    return 1;
  }
  ConvPutPrint(out, t.main[current]);
  return 1;
}

// Replaces the destination, stops at the first zero byte and returns the number of bytes written.
int ConvString46(std::string_view source, std::string& destination, AsciiPassThrough ascii, DigitVariant digits,
                 SharedState& shared) {
  destination.clear();
  Walk46(source.substr(0, source.find('\0')), destination, ascii, digits, shared);
  return static_cast<int>(destination.size());
}

// Unlike ConvString46, it passes the whole input to the walk without cutting it at a zero byte.
ConvFileStatus ConvFile46(std::string_view input, std::string& output, AsciiPassThrough ascii, DigitVariant digits,
                          SharedState& shared) {
  output.clear();
  Walk46(input, output, ascii, digits, shared);
  return ConvFileStatus::Ok;
}

ConvFileStatus ConvFile46(std::istream& input, std::ostream& output, AsciiPassThrough ascii, DigitVariant digits) {
  // Lives outside the callback, so the joining state carries over if the driver calls it more than
  // once.
  SharedState shared;
  return ConvFileOnStreams(input, output, [&](std::string_view text, std::string& out) {
    return ConvFile46(text, out, ascii, digits, shared);
  });
}

}  // namespace conv
