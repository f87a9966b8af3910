/*
 * Converts one position while the state word is 0; otherwise the byte goes to control
 * transcription. The rules look at the bytes before and after the current one, so a byte can come
 * out differently beside certain neighbours. Their order matters: dropped bytes and font switches
 * leave before the mark and pair rules are tried.
 */
#include <cstdio>

#include "convert/convbytes.h"
#include "convert/findcharindex.h"
#include "convert/runtimeroutines.h"
#include "convert/runtimetables.h"

namespace conv {

namespace {

bool InMarkRange(unsigned char b) { return b >= 0xD3 && b <= 0xDA; }

}  // namespace

int ConvEditChar78(ConvCall& call) {
  const unsigned char p1 = call.site.P(1), c = call.site.C(), n1 = call.site.N(1);
  std::string& out = call.out;
  const int fontSwitch = call.extra;
  if (*call.state != 0) return ConvTranscribeControl(c, out);
  const Code78Tables& t = Tables78();
  if (c == 0xC0) {
    ConvPut(out, t.main[c]);
    ConvPut(out, t.suffixC0);
    return 1;
  }
  if (ConvInList(t.drop, c)) return 1;
  if (fontSwitch != 0) {
    const int i = FindListIndex(t.fontList, c);
    if (i >= 0) {
      const int face = c == 0xD4 ? 5 : 14;
      // The longest form, a two-digit face with two characters, takes 13 bytes and the terminator,
      // so 32 is enough.
      char buffer[32];
      const char character = static_cast<char>(ConvParallelEntry(t.faceCharacters, i));
      if (c == 0xD7) {
        std::snprintf(buffer, sizeof buffer, "\\fa%d@%c%c\\fa0@", face, character, static_cast<char>(t.fixedD7));
      } else {
        std::snprintf(buffer, sizeof buffer, "\\fa%d@%c\\fa0@", face, character);
      }
      out += buffer;
      return 1;
    }
  }
  // Looked up for the following byte, because a mark may stand between the two halves of a pair.
  const int pair = FindListIndex(t.pairList, n1);
  if (InMarkRange(c)) {
    const bool inEither = pair >= 0 || ConvInList(t.pair2List, n1);
    if (!inEither && !ConvInList(t.markHolders, p1)) {
      ConvPut(out, t.main[c]);
      return 1;
    }
    if (pair >= 0 && ConvInList(t.pairBefore, p1)) {
      // The pair's entry replaces the mark and the byte after it, hence 2; the mark itself is not
      // written.
      ConvPut(out, ConvParallelEntry(t.pairOutputs, pair));
      return 2;
    }
    return 1;  // a mark that cannot stand alone here is dropped
  }
  int i = FindListIndex(t.pairList, c);
  // The preceding byte is only tested here, as an earlier step has passed it, so just the current
  // byte is consumed.
  if (i >= 0 && ConvInList(t.pairBefore, p1)) {
    ConvPut(out, ConvParallelEntry(t.pairOutputs, i));
    return 1;
  }
  i = FindListIndex(t.pair2List, c);
  if (i >= 0 && ConvInList(t.pair2Before, p1)) {
    ConvPut(out, ConvParallelEntry(t.pair2Outputs, i));
    return 1;
  }
  i = FindListIndex(t.splitList, c);
  ConvPut(out, t.main[c]);
  if (i >= 0) ConvPut(out, ConvParallelEntry(t.splitSecond, i));
  return 1;
}

}  // namespace conv
