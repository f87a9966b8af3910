#include "convert/convdigitrun.h"

#include <algorithm>

namespace conv {

namespace {

bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }
bool IsLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
bool EndsRun(unsigned char b) { return b == '\r' || b == '\n' || b == 0 || b > '~'; }

}  // namespace

int ConvDigitRun(const ConvSite& s, std::string& out, int* state, SharedState& shared, DigitRunKind kind) {
  ConvRunBuffer& run = shared.runBuffer;
  const std::string_view rest = s.Rest();
  std::size_t taken = 0;
  while (taken < rest.size()) {
    const unsigned char b = static_cast<unsigned char>(rest[taken]);
    if (kind == DigitRunKind::DigitsOnly ? !IsDigit(b) : EndsRun(b)) break;
    if (kind == DigitRunKind::WithPunctuation && IsLetter(b)) {
      // A Latin word such as "2nd". Digits carried over from an earlier
      // chunk were consumed there, so they go out now, in reading order.
      out.append(run.Bytes().substr(0, run.Carried()));
      run.Clear();
      *state = 1;
      return 0;
    }
    run.Append(b);
    ++taken;
  }
  if (taken == rest.size() && !shared.ConvInputEnded) {
    run.MarkCarried();  // the run goes on in the next chunk
    return static_cast<int>(taken);
  }
  // What follows the last digit is given back; the part of it an earlier
  // chunk consumed cannot be, so it follows the reversed digits.
  const std::string_view bytes = run.Bytes();
  std::size_t keep = bytes.size();
  while (keep > 0 && !IsDigit(static_cast<unsigned char>(bytes[keep - 1]))) --keep;
  const std::size_t consumed = std::max(keep, run.Carried());
  out.append(bytes.rbegin() + static_cast<std::ptrdiff_t>(bytes.size() - keep), bytes.rend());
  out.append(bytes.substr(keep, consumed - keep));
  const std::size_t givenBack = bytes.size() - consumed;
  run.Clear();
  return static_cast<int>(taken - givenBack);
}

void ConvFinishCarriedRun(const ConvSite& s, std::string& out, int* state, SharedState& shared, DigitRunKind kind) {
  ConvRunBuffer& run = shared.runBuffer;
  if (run.Empty()) return;
  const unsigned char c = s.C();
  if (IsDigit(c) || (kind == DigitRunKind::WithPunctuation && !EndsRun(c) && !IsLetter(c))) {
    return;  // the run goes on here
  }
  const std::string_view bytes = run.Bytes();
  if (kind == DigitRunKind::WithPunctuation && IsLetter(c)) {
    out.append(bytes);  // a Latin word after all: reading order
    *state = 1;
  } else {
    std::size_t keep = bytes.size();
    while (keep > 0 && !IsDigit(static_cast<unsigned char>(bytes[keep - 1]))) --keep;
    out.append(bytes.rbegin() + static_cast<std::ptrdiff_t>(bytes.size() - keep), bytes.rend());
    out.append(bytes.substr(keep));
  }
  run.Clear();
}

int ConvDigitRunStep(const ConvSite& s, std::string& out, int* state, SharedState& shared) {
  ConvFinishCarriedRun(s, out, state, shared, DigitRunKind::WithPunctuation);
  if (shared.runBuffer.Empty() && !(IsDigit(s.C()) && *state == 0)) return -1;
  return ConvDigitRun(s, out, state, shared, DigitRunKind::WithPunctuation);
}

bool ConvBracketSeesDigit(const ConvSite& s, bool opening) {
  const std::size_t pos = s.Pos();
  if (opening) {
    for (std::size_t i = pos + 1;; ++i) {
      const unsigned char b = s.At(i);
      if (EndsRun(b) || IsLetter(b)) return false;
      if (IsDigit(b)) return true;
    }
  }
  for (std::size_t i = pos; i > 0; --i) {
    const unsigned char b = s.At(i - 1);
    if (EndsRun(b) || IsLetter(b)) return false;
    if (IsDigit(b)) return true;
  }
  return false;
}

bool ConvBracketScan(const ConvSite& s, bool forwards, BracketHit hit) {
  if (hit == BracketHit::DigitBeforeLetter) return ConvBracketSeesDigit(s, forwards);
  const std::size_t pos = s.Pos();
  for (std::size_t k = 1; forwards || k <= pos; ++k) {
    const unsigned char b = s.At(forwards ? pos + k : pos - k);
    if (EndsRun(b)) return false;
    if (IsLetter(b) || (hit == BracketHit::LetterOrDigit && IsDigit(b))) return true;
  }
  return false;
}

}  // namespace conv
