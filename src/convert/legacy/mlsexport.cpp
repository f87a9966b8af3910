// Export 44: glyph text as MLS character slots (file type 4108). The
// characters are code page 1256 bytes, as the MLS import reads them; the
// 400-byte header is the file conversion's.

#include "convert/convbytes.h"
#include "convert/convjoiner.h"
#include "convert/findcharindex.h"
#include "convert/glyphtablesource.h"
#include "convert/legacy/exportlists.h"
#include "convert/legacy/extroutines.h"
#include "convert/runtimetables.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace {

using convtables::Storage;
using glyph::GlyphForm;

constexpr unsigned char kLatin = 0x40, kPersian = 0x41, kMarked = 0x81, kMarkLead = 0x01;
constexpr unsigned char kParagraph = 0x80, kParagraphMark = 0xB1;

bool IsAsciiLetter(unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); }
using convtables::Cp;

struct MlsTables {
  // The code page byte the MLS import reads back as the glyph itself, where
  // there is one (brackets and guillemets are stored as drawn, so code 38's
  // turned bytes would come back turned); otherwise code 38's bytes.
  ConvStringTable main;
  // The 17 marks and their MLS codes: the code page's mark (a shadda
  // combined with a vowel keeps the shadda: a slot carries one mark); a
  // space for the four marks the code page lacks, which the import skips.
  std::string marks = ExpMarks(), markCodes;
  // Fatha and shadda, in either order, are one mark: the shadda.
  unsigned char pairFirst = static_cast<unsigned char>(Storage(U'\u064E', GlyphForm::None));
  unsigned char pairSecond = static_cast<unsigned char>(Storage(U'\u0651', GlyphForm::None));
  unsigned char combined1 = Cp(U'\u0651'), combined2 = Cp(U'\u0651');
  // A final alef (K1) or an isolated alef (K2) with a maddah, a hamza above
  // or below is the letter that carries it; K2 also takes in the superscript
  // alef, which the code page lacks.
  unsigned char k1 = static_cast<unsigned char>(Storage(U'\u0627', GlyphForm::Fina));
  unsigned char k2 = static_cast<unsigned char>(Storage(U'\u0627', GlyphForm::Isol));
  std::string partners1, letters1;  // 3 each
  std::string partners2, letters2;  // 4 each
  unsigned char joiner = Cp(U'\u0640');
};

MlsTables MakeMlsTables() {
  MlsTables t;
  t.main = Tables38().main;
  const CodeMlsTables& mls = TablesMls();
  for (int b = 0xFF; b >= 0x80; --b) {
    const unsigned char g = mls.base[static_cast<std::size_t>(b)];
    if (g >= 0x80) t.main[g] = std::string(1, static_cast<char>(b));
  }
  for (int b = 0x20; b < 0x80; ++b) t.main[static_cast<std::size_t>(b)] = std::string(1, static_cast<char>(b));
  for (const char m : t.marks) {
    const std::string& bytes = t.main[static_cast<unsigned char>(m)];
    t.markCodes.push_back(bytes.empty() ? ' ' : bytes[0]);
  }
  const std::pair<char32_t, char32_t> carried[] = {
      {U'\u0653', U'\u0622'}, {U'\u0654', U'\u0623'}, {U'\u0655', U'\u0625'}, {U'\u0670', U'\u0627'}};
  for (const auto& [mark, letter] : carried) {
    convtables::Add(t.partners2, Storage(mark, GlyphForm::None));
    convtables::Add(t.letters2, Cp(letter));
  }
  t.partners1 = t.partners2.substr(0, 3);
  t.letters1 = t.letters2.substr(0, 3);
  return t;
}

const MlsTables& Tables() {
  static const MlsTables t = MakeMlsTables();
  return t;
}

void Slot(std::string& out, unsigned char character, unsigned char attribute) {
  out.push_back(static_cast<char>(character));
  out.push_back(static_cast<char>(attribute));
}

void MarkBytes(std::string& out, unsigned char code) {
  out.push_back(static_cast<char>(kMarked));
  out.push_back(static_cast<char>(kMarkLead));
  out.push_back(static_cast<char>(code));
}

// The characters of a glyph as Persian slots; with `open`, the last one
// without its attribute, which the mark after it completes. An open
// character that the code page lacks is a space.
void Characters(std::string& out, const std::string& bytes, bool open) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    out.push_back(bytes[i]);
    if (i + 1 < bytes.size() || !open) out.push_back(static_cast<char>(kPersian));
  }
  if (open && bytes.empty()) out.push_back(' ');
}

// Written as a Latin slot as it stands: '/', 0x3F..0x7F, and the bytes of
// 0xB0..0xE1 that are no glyph. (The glyphs there are letters and signs of
// our encoding; as Latin slots they would break the joins of the letters
// before them on import.)
bool LatinSlot(unsigned char c) {
  if (c == '/' || (c >= 0x3F && c <= 0x7F)) return true;
  return c >= 0xB0 && c <= 0xE1 && glyph::StorageKind(c) == glyph::GlyphKind::Control;
}

// The Latin run: up to CR, LF, the end or a byte from 0x7F; what follows the
// last letter of this call's part is given back. A run the text in hand
// ends waits in the run buffer for the next chunk.
int LatinRun(const ConvSite& s, std::string& out, SharedState& shared) {
  ConvRunBuffer& run = shared.runBuffer;
  const std::string_view rest = s.Rest();
  std::size_t taken = 0;
  while (taken < rest.size()) {
    const unsigned char b = static_cast<unsigned char>(rest[taken]);
    if (b == '\r' || b == '\n' || b >= 0x7F) break;
    run.Append(b);
    ++taken;
  }
  if (taken == rest.size() && !shared.ConvInputEnded) {
    run.MarkCarried();
    return static_cast<int>(taken);
  }
  const std::string_view bytes = run.Bytes();
  std::size_t keep = bytes.size();
  while (keep > run.Carried() && !IsAsciiLetter(static_cast<unsigned char>(bytes[keep - 1]))) --keep;
  for (std::size_t i = 0; i < keep; ++i) Slot(out, static_cast<unsigned char>(bytes[i]), kLatin);
  const std::size_t givenBack = bytes.size() - keep;
  run.Clear();
  return static_cast<int>(taken - givenBack);
}

// A mark completes the character that the byte before it left open: that
// byte went to the last rule with a character and the mark after it.
bool LeftOpen(const MlsTables& t, const ConvSite& s) {
  if (s.Pos() == 0) return false;
  const unsigned char p1 = s.P(1);
  if (IsAsciiLetter(p1) || p1 == kParagraphMark || LatinSlot(p1)) return false;
  if (p1 == '\n' && s.P(2) == '\r' && s.Pos() >= 2) return false;
  return !t.main[p1].empty();
}

}  // namespace

int ConvExpMlsChar44(ConvCall& call) {
  const MlsTables& t = Tables();
  const ConvSite& s = call.site;
  const unsigned char c = s.C(), n1 = s.N(1), n2 = s.N(2);
  std::string& out = call.out;
  if (IsAsciiLetter(c) || !call.shared.runBuffer.Empty()) return LatinRun(s, out, call.shared);
  const int mark = FindListIndex(t.marks, c);
  if (mark >= 0 && ConvInList(t.marks, s.P(1))) return 1;
  if ((c == '\r' && n1 == '\n') || c == kParagraphMark) {
    Slot(out, kParagraph, IsAsciiLetter(s.P(1)) ? kLatin : kPersian);
    return c == kParagraphMark ? 1 : 2;
  }
  if (LatinSlot(c)) {
    Slot(out, c, kLatin);
    return 1;
  }
  // Yeh with hamza inside a word (the connecting yeh and the hamza above):
  // the code page's letter, which the slot carries without a mark.
  const Code38Tables& cp = Tables38();
  const int composed = FindListIndex(cp.composedBases, c);
  if (composed >= 0 && static_cast<unsigned char>(cp.composedMarks[static_cast<std::size_t>(composed)]) == n1) {
    const auto letter = static_cast<unsigned char>(cp.composed[static_cast<std::size_t>(composed)]);
    // A vowel on it goes in the letter's slot, as on any letter.
    const int vowel = FindListIndex(t.marks, n2);
    const unsigned char next = vowel >= 0 ? s.N(3) : n2;
    if (vowel >= 0) {
      out.push_back(static_cast<char>(letter));
      MarkBytes(out, ConvParallelEntry(t.markCodes, vowel));
    } else {
      Slot(out, letter, kPersian);
    }
    if (next != 0 && !ConvInList(t.marks, next) && !ConvInList(ExpCpSeparators(), next)) Slot(out, t.joiner, kPersian);
    return vowel >= 0 ? 3 : 2;
  }
  const ConvJoin join = ConvJoinerAfter(s, ExpCpJoining(), t.marks, ExpCpSeparators());
  if (join != ConvJoin::None) {
    const bool over = join == ConvJoin::OverMark;
    Characters(out, t.main[c], over);
    if (over) MarkBytes(out, ConvParallelEntry(t.markCodes, FindListIndex(t.marks, n1)));
    Slot(out, t.joiner, kPersian);
    return join == ConvJoin::OverMark ? 2 : 1;
  }
  int j = c == t.k1 ? FindListIndex(t.partners1, n1) : -1;
  if (j >= 0) {
    const unsigned char letter = ConvParallelEntry(t.letters1, j);
    const int k = FindListIndex(t.marks, n2);
    if (k < 0) {
      Slot(out, letter, kPersian);
      return 2;
    }
    out.push_back(static_cast<char>(letter));
    MarkBytes(out, ConvParallelEntry(t.markCodes, k));
    return 3;
  }
  j = c == t.k2 ? FindListIndex(t.partners2, n1) : -1;
  if (j >= 0) {
    Slot(out, ConvParallelEntry(t.letters2, j), kPersian);
    return 2;
  }
  if (mark >= 0) {
    // A mark with nothing to sit on (at the start, after a Latin slot or a
    // line end) gets a space.
    if (!LeftOpen(t, s)) out.push_back(' ');
    unsigned char code = ConvParallelEntry(t.markCodes, mark);
    int taken = 1;
    if ((c == t.pairFirst && n1 == t.pairSecond) || (c == t.pairSecond && n1 == t.pairFirst)) {
      code = t.combined1;
      taken = 2;
    } else if (mark == 15 && ConvInList(t.marks, n1)) {
      code = t.combined2;
      taken = 2;
    } else if (ConvInList(t.marks, n1)) {
      taken = 2;
    }
    MarkBytes(out, code);
    return taken;
  }
  if (ConvInList(t.marks, n1)) {
    // The mark's own call completes the last character; without one it
    // gets a space.
    if (!t.main[c].empty()) Characters(out, t.main[c], true);
    return 1;
  }
  Characters(out, t.main[c], false);
  return 1;
}

}  // namespace conv
