#include "convert/convlatinrun.h"

#include "convert/convbytes.h"

namespace {

bool IsLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool IsBracket(unsigned char b) { return b == '[' || b == ']' || b == '{' || b == '}'; }
bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }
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

bool ConvStartsLatinRun(const ConvSite& s, const KxConvState& shared) {
  const unsigned char c = s.C();
  if (!shared.runBuffer.Empty()) return true;
  return IsLetter(c) || IsDigit(c) || IsBracket(c);
}

int ConvLatinRun(const ConvSite& s, std::string& out, KxConvState& shared,
                 const ConvMainTable& main) {
  ConvRunBuffer& run = shared.runBuffer;
  bool marked = false;
  for (const char b : run.Bytes()) {
    marked = marked || IsLetter(static_cast<unsigned char>(b)) || IsBracket(static_cast<unsigned char>(b));
  }
  const std::string_view rest = s.Rest();
  std::size_t taken = 0;
  while (taken < rest.size() && !EndsRun(static_cast<unsigned char>(rest[taken]))) {
    const unsigned char b = static_cast<unsigned char>(rest[taken]);
    marked = marked || IsLetter(b) || IsBracket(b);
    run.Append(b);
    ++taken;
  }
  if (taken == rest.size() && !shared.ConvInputEnded) {
    run.MarkCarried();
    return static_cast<int>(taken);
  }
  std::size_t givenBack = 0;
  if (marked) {
    std::string_view bytes = run.Bytes();
    while (givenBack < taken) {
      const char b = bytes[bytes.size() - 1 - givenBack];
      if (b != ' ' && b != '(') break;
      ++givenBack;
    }
    run.CutTo(bytes.size() - givenBack);
  }
  Write(run.Bytes(), marked, out, main);
  run.Clear();
  return static_cast<int>(taken - givenBack);
}

int ConvLatinRunStep(const ConvSite& s, std::string& out, KxConvState& shared, const ConvMainTable& main) {
  if (!ConvStartsLatinRun(s, shared)) return -1;
  const std::size_t before = out.size();
  const int taken = ConvLatinRun(s, out, shared, main);
  if (taken != 0 || out.size() != before) return taken;
  return -1;
}
