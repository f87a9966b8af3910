#include "convert/convdigitrun.h"

#include <algorithm>

#include "foundation/glyphtable.h"

namespace conv {

namespace {

bool IsDigit(unsigned char b) { return b >= '0' && b <= '9'; }
bool IsLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
// Storage text holds the full stop the '.' key types as a glyph of its own;
// a number or a Latin word reads it as the '.' it stands for.
bool EndsRun(unsigned char b, bool storage = false) {
  return b == '\r' || b == '\n' || b == 0 || (b > '~' && !(storage && ConvIsTypedFullStop(b)));
}

// The signs that join the digits of one number; in storage text the typed
// full stop and the Arabic decimal and thousands signs too (in code page
// text their bytes are letters).
bool IsNumberSeparator(unsigned char b, bool storage) {
  static const unsigned char decimal = glyph::StorageByteOf(U'\u066B').value_or(0);
  static const unsigned char thousands = glyph::StorageByteOf(U'\u066C').value_or(0);
  if (b == '.' || b == ',' || b == '/' || b == ':') return true;
  return storage && (ConvIsTypedFullStop(b) || (b != 0 && (b == decimal || b == thousands)));
}

// Whether the byte at `taken` of `rest` (after the bytes of the run so far)
// goes on the number: a digit, or a separator between two digits. A
// separator that ends the text in hand is taken when more input follows:
// the next chunk tells.
bool GoesOnNumber(std::string_view rest, std::size_t taken, const ConvRunBuffer& run, bool inputEnded, bool storage) {
  const auto b = static_cast<unsigned char>(rest[taken]);
  if (IsDigit(b)) return true;
  const char before = taken > 0 ? rest[taken - 1] : (run.Empty() ? '\0' : run.Bytes().back());
  if (!IsNumberSeparator(b, storage) || !IsDigit(static_cast<unsigned char>(before))) return false;
  if (taken + 1 < rest.size()) return IsDigit(static_cast<unsigned char>(rest[taken + 1]));
  return !inputEnded;
}

bool WithPunctuation(DigitRunKind kind) { return kind == DigitRunKind::WithPunctuation; }

bool ReadsStorage(DigitRunKind kind) { return kind == DigitRunKind::Number; }

}  // namespace

bool ConvIsTypedFullStop(unsigned char b) {
  static const unsigned char stop = [] {
    for (int g = 0x80; g < 0x100; ++g) {
      const glyph::GlyphRow* row = glyph::StorageRow(static_cast<std::uint8_t>(g));
      if (row && row->role == glyph::GlyphRole::Typed && row->cp == U'.') return static_cast<unsigned char>(g);
    }
    return static_cast<unsigned char>(0);
  }();
  return b != 0 && b == stop;
}

int ConvDigitRun(const ConvSite& s, std::string& out, int* state, SharedState& shared, DigitRunKind kind) {
  ConvRunBuffer& run = shared.runBuffer;
  const std::string_view rest = s.Rest();
  if (!WithPunctuation(kind) && ConvBracketScan(s, true, BracketHit::Letter, shared, ReadsStorage(kind))) {
    // Part of a Latin word ("Tavelon 2.0" in reading order, "0.2 nolevaT"
    // as storage holds it): it keeps its order. Digits an earlier chunk
    // consumed go out now, in reading order too.
    out.append(run.Bytes());
    run.Clear();
    *state = 1;
    return 0;
  }
  std::size_t taken = 0;
  while (taken < rest.size()) {
    const unsigned char b = static_cast<unsigned char>(rest[taken]);
    if (WithPunctuation(kind) ? EndsRun(b) : !GoesOnNumber(rest, taken, run, shared.ConvInputEnded, ReadsStorage(kind)))
      break;
    if (WithPunctuation(kind) && IsLetter(b)) {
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
  if (IsDigit(c) || (WithPunctuation(kind) && !EndsRun(c) && !IsLetter(c))) {
    return;  // the run goes on here
  }
  if (!WithPunctuation(kind) && IsNumberSeparator(c, ReadsStorage(kind)) && IsDigit(s.N(1)) &&
      IsDigit(static_cast<unsigned char>(run.Bytes().back()))) {
    return;  // a separator between the carried digits and more
  }
  const std::string_view bytes = run.Bytes();
  if (WithPunctuation(kind) && IsLetter(c)) {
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

int ConvDigitRunStep(const ConvSite& s, std::string& out, int* state, SharedState& shared, DigitRunKind kind) {
  ConvFinishCarriedRun(s, out, state, shared, kind);
  if (shared.runBuffer.Empty() && !(IsDigit(s.C()) && *state == 0)) {
    // Numbers after a Latin letter on its stretch belong to the Latin word:
    // "Tavelon 2.0" keeps its order, as "2nd" does.
    if (IsLetter(s.C())) *state = 1;
    return -1;
  }
  return ConvDigitRun(s, out, state, shared, kind);
}

namespace {

// The byte that decides a bracket's scan from the site: the first byte on
// the scan's side that ends it (CR, LF, a byte above '~' but, in storage
// text, the typed full stop), is a letter, or, when digits decide, a digit;
// 0 when the scan reaches the edge of the text.
unsigned char DecisiveByte(const ConvSite& s, bool forwards, bool digitsDecide, SharedState& shared, bool storage) {
  auto decides = [&](unsigned char b) { return EndsRun(b, storage) || IsLetter(b) || (digitsDecide && IsDigit(b)); };
  ConvScanMemo& memo = shared.bracketScans[(forwards ? 0 : 2) + (digitsDecide ? 1 : 0)];
  const std::string_view text = s.Text();
  const bool sameText = memo.text == text.data() && memo.size == text.size() && memo.storage == storage;
  const std::size_t pos = s.Pos();
  if (forwards) {
    const std::size_t start = pos + 1;
    if (sameText && start >= memo.from && start <= memo.to) return memo.decisive;
    std::size_t i = start;
    while (i < text.size() && !decides(s.At(i))) ++i;
    memo = {text.data(), text.size(), start, i, false, s.At(i), storage};
    return memo.decisive;
  }
  if (pos == 0) return 0;
  const std::size_t start = pos - 1;
  if (sameText && start <= memo.from && (memo.edge || start > memo.to)) return memo.decisive;
  // Only the bytes after an earlier scan's start are new; below them that
  // scan's finding holds.
  const bool above = sameText && start > memo.from;
  const std::size_t floor = above ? memo.from + 1 : 0;
  std::size_t i = start + 1;
  while (i > floor && !decides(s.At(i - 1))) --i;
  if (i > floor) {
    memo = {text.data(), text.size(), start, i - 1, false, s.At(i - 1), storage};
  } else if (above) {
    memo.from = start;
  } else {
    memo = {text.data(), text.size(), start, 0, true, 0, storage};
  }
  return memo.decisive;
}

}  // namespace

bool ConvBracketSeesDigit(const ConvSite& s, bool opening, SharedState& shared) {
  return IsDigit(DecisiveByte(s, opening, true, shared, false));
}

bool ConvBracketScan(const ConvSite& s, bool forwards, BracketHit hit, SharedState& shared, bool storage) {
  if (hit == BracketHit::DigitBeforeLetter) return ConvBracketSeesDigit(s, forwards, shared);
  const unsigned char b = DecisiveByte(s, forwards, hit == BracketHit::LetterOrDigit, shared, storage);
  return IsLetter(b) || (hit == BracketHit::LetterOrDigit && IsDigit(b));
}

}  // namespace conv
