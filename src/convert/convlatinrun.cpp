/*
 * Collects a stretch of ASCII bytes in the shared run buffer and writes it either between language
 * marks or byte by byte through the main table. ConvLatinRunStep asks whether a run starts here or
 * is pending, ConvTakeLatinRun fills the buffer, and the buffer is cleared only once the run is
 * written, so an unfinished run survives into the next call.
 */
#include "convert/convlatinrun.h"

#include "convert/convbytes.h"

namespace conv {

namespace {

bool IsLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool IsBracket(unsigned char b) { return b == '[' || b == ']' || b == '{' || b == '}'; }
bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }
// Control bytes other than CR, LF and NUL, such as a tab, stay inside the run.
bool EndsRun(unsigned char b) { return b == '\r' || b == '\n' || b == 0 || b > '~'; }

void Write(std::string_view run, bool marked, std::string& out, const ConvMainTable& main) {
  if (marked) {
    out += "/Lat/";
    out += run;
    out += "/Far/";
  } else {
    for (const char b : run) ConvPut(out, main[static_cast<unsigned char>(b)]);
  }
}

}  // namespace

bool ConvStartsLatinRun(const ConvSite& s, const SharedState& shared) {
  const unsigned char c = s.C();
  if (!shared.runBuffer.Empty()) return true;
  return IsLetter(c) || IsDigit(c) || IsBracket(c);
}

ConvLatinTake ConvTakeLatinRun(const ConvSite& s, SharedState& shared, std::string_view giveBack) {
  ConvRunBuffer& run = shared.runBuffer;
  ConvLatinTake take;
  // A carried run may already hold its only letter, so the mark is worked out again from the
  // buffer before new bytes join it.
  for (const char b : run.Bytes()) {
    take.marked = take.marked || IsLetter(static_cast<unsigned char>(b)) || IsBracket(static_cast<unsigned char>(b));
  }
  const std::string_view rest = s.Rest();
  while (take.taken < rest.size() && !EndsRun(static_cast<unsigned char>(rest[take.taken]))) {
    const unsigned char b = static_cast<unsigned char>(rest[take.taken]);
    take.marked = take.marked || IsLetter(b) || IsBracket(b);
    run.Append(b);
    ++take.taken;
  }
  if (take.taken == rest.size() && !shared.ConvInputEnded) {
    // These bytes are reported as consumed now, so a later CutTo must not hand them back.
    run.MarkCarried();
    take.waiting = true;
    return take;
  }
  if (take.marked) {
    std::size_t givenBack = 0;
    const std::string_view bytes = run.Bytes();
    // For "abc (" before a line end, 5 bytes are taken and 2 given back, which leaves "abc" in the
    // buffer and a count of 3.
    while (givenBack < take.taken && giveBack.find(bytes[bytes.size() - 1 - givenBack]) != std::string_view::npos) {
      ++givenBack;
    }
    run.CutTo(bytes.size() - givenBack);
    take.taken -= givenBack;
  }
  return take;
}

int ConvLatinRun(const ConvSite& s, std::string& out, SharedState& shared, const ConvMainTable& main) {
  const ConvLatinTake take = ConvTakeLatinRun(s, shared, " (");
  if (take.waiting) return static_cast<int>(take.taken);
  Write(shared.runBuffer.Bytes(), take.marked, out, main);
  shared.runBuffer.Clear();
  return static_cast<int>(take.taken);
}

int ConvLatinRunStep(const ConvSite& s, std::string& out, SharedState& shared, const ConvMainTable& main) {
  if (!ConvStartsLatinRun(s, shared)) return -1;
  const std::size_t before = out.size();
  const int taken = ConvLatinRun(s, out, shared, main);
  if (taken != 0 || out.size() != before) return taken;
  return -1;
}

}  // namespace conv
