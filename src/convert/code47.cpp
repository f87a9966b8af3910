/*
 * Turns storage text into print glyphs by handing PrintWalk a step that converts the byte at hand
 * with up to two bytes after it. The string and file forms run the same walk and differ in the
 * rules they pass. The step tries the paragraph mark, ligatures, three-form letters and single
 * glyphs in that order. It reads the joining flag but cannot change it, so the flag must be
 * current before each call.
 */
#include "convert/code47.h"

#include "convert/convbytes.h"
#include "convert/convfiledriver.h"
#include "convert/findcharindex.h"
#include "convert/printwalk.h"
#include "convert/runtimetables.h"

namespace conv {

namespace {

void Walk47(std::string_view text, std::string& out, PrintWalkRules rules, SharedState& shared) {
  const auto step = [&](std::string_view t, std::size_t i, std::string& o) {
    const unsigned char n1 = ConvByteAt(t, i + 1);
    const unsigned char n2 = n1 ? ConvByteAt(t, i + 2) : 0;
    const unsigned char previous = i > 0 ? ConvByteAt(t, i - 1) : 0;
    return ConvChar47(previous, ConvByteAt(t, i), n1, n2, o, shared);
  };
  PrintWalk(text, out, step, Tables46().joiningList, rules, shared);
}

}  // namespace

int ConvChar47(unsigned char, unsigned char current, unsigned char next1, unsigned char next2, std::string& out,
               const SharedState& shared) {
  // Code 47 prints with code 46's layout; its own rules are fewer.
  const Code46Tables& t = Tables46();
  const std::size_t joined = shared.joining ? 1 : 0;
  if (current == 0xB1) {
    out += "\r\n";
    return 1;
  }
  // A mark between the two letters of a ligature is written after the glyph: lead, mark, follower
  // gives ligature, then mark, with three bytes consumed.
  if (current == t.leadGlyph && current != 0) {
    const bool marked = ConvInList(t.markSet, next1);
    const int f = FindListIndex(t.followers, marked ? next2 : next1);
    if (f >= 0) {
      ConvPutPrint(out, ConvParallelEntry(t.ligatures[joined], f));
      if (!marked) return 2;
      ConvPutPrint(out, t.main[next1]);
      return 3;
    }
  }
  const int three = FindListIndex(t.threeFormPair, current);
  if (three >= 0) {
    const bool connects =
        ConvInList(t.connectors, next1) || (ConvInList(t.markSet, next1) && ConvInList(t.connectors, next2));
    if (connects || joined) {
      // Each letter has three entries in a row: 0 joined only to what precedes, 1 on both sides, 2
      // only to what follows. The second letter of the pair, joined on both sides, takes entry 3 *
      // 1 + 1 = 4.
      const int form = connects ? (joined ? 1 : 2) : 0;
      ConvPutPrint(out, ConvParallelEntry(t.threeForms, 3 * three + form));
      return 1;
    }
  }
  const int j = FindListIndex(t.joinedList, current);
  ConvPutPrint(out, j >= 0 && joined ? ConvParallelEntry(t.joinedForms, j) : t.main[current]);
  return 1;
}

int ConvString47(std::string_view source, std::string& destination, SharedState& shared) {
  destination.clear();
  // Without a NUL, find gives npos and substr keeps the whole text.
  Walk47(source.substr(0, source.find('\0')), destination, PrintWalkRules{}, shared);
  return static_cast<int>(destination.size());
}

ConvFileStatus ConvFile47(std::string_view input, std::string& output, SharedState& shared) {
  output.clear();
  Walk47(input, output, PrintWalkRules{UnknownMarkup::NotMarkup, true}, shared);
  return ConvFileStatus::Ok;
}

ConvFileStatus ConvFile47(std::istream& input, std::ostream& output) {
  SharedState shared;
  return ConvFileOnStreams(input, output,
                           [&](std::string_view text, std::string& out) { return ConvFile47(text, out, shared); });
}

}  // namespace conv
