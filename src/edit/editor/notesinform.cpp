#include "edit/editor/notesinform.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <iterator>
#include <unordered_map>
#include <utility>
#include <vector>

#include "edit/editor/byteclasses.h"
#include "edit/editor/desktoptext.h"
#include "edit/editor/glyphletters.h"
#include "edit/editor/notesfile.h"
#include "edit/editor/notestext.h"
#include "edit/editor/utf8notes.h"
#include "foundation/latinorder.h"
#include "platform/codepage.h"

namespace edit {

namespace {

// What the written text is made of.
enum class Writes {
  Utf8,      // characters as UTF-8: a UTF-8 (or UTF-16) file, the desktop's text
  CodePage,  // characters as code page 1256
  Glyphs,    // an older word processor's codes for the glyphs' forms
};

// A stretch of a line of the notes and where it came from.
struct Origin {
  enum class Kind : std::uint8_t { Source, PutIn, Glyphs };
  std::uint32_t at = 0, length = 0;  // in the line
  Kind kind = Kind::Glyphs;
  bool whole = true;   // Source: these glyphs are all its bytes gave
  bool intact = true;  // Source: the glyphs still stand for the characters read
  bool file = false;   // Source: the notes' file, not a paste
  const NotesSource* source = nullptr;
  std::uint32_t byte = 0, bytes = 0;  // Source: its bytes
  std::size_t piece = 0;              // the piece of the notes it stands in
  std::uint64_t putIn = 0;            // PutIn: its glyph of the characters put in (one glyph)
  // Source, not whole: a part of one step of its reading whose characters
  // are one a glyph, in their order or turned (a number, which the reading
  // of a code page gives in one step and the notes hold turned), so that a
  // digit typed into it leaves the others their characters. The step's
  // bytes from `byte`, its glyphs, and the first of them this part holds;
  // no glyphs: none such.
  std::uint32_t stepBytes = 0;
  std::uint16_t stepGlyphs = 0, stepFirst = 0;
  bool stepTurned = false;
};

// How the characters `chars` stand for the glyphs `glyphs` one a glyph:
// in order (1), turned (-1), or neither (0). Either way round, turned.
int OneAGlyph(std::string_view glyphs, std::u32string_view chars) {
  if (glyphs.size() != chars.size()) return 0;
  auto same = [](char g, char32_t c) {
    const std::u32string shown = GlyphCharacters(static_cast<std::uint8_t>(g), foundation::Language::Persian);
    return shown.size() == 1 && FoldedCharacter(shown[0]) == FoldedCharacter(c);
  };
  bool turned = true, ordered = true;
  for (std::size_t k = 0; k < glyphs.size(); ++k) {
    turned = turned && same(glyphs[k], chars[chars.size() - 1 - k]);
    ordered = ordered && same(glyphs[k], chars[k]);
  }
  return turned ? -1 : ordered ? 1 : 0;
}

// A piece of a written line, and whether its bytes stand in the file's
// order already (a stretch of the file) or in the conversion's, which a
// visual-order line turns round.
struct Chunk {
  std::size_t begin = 0, end = 0;  // its bytes, in the writer's buffer
  bool fileOrder = true;
};

// Appends to `chars` the characters of bytes in the encoding of `writes`'
// kind (a byte that is no part of a UTF-8 character as '?'); with `charAt`,
// the place in `chars` of the character each byte is part of. A save
// decodes every line it touches: nothing here allocates but `chars` and
// `charAt` as they grow.
void DecodeInto(std::string_view bytes, Writes writes, std::u32string& chars,
                std::vector<std::uint32_t>* charAt = nullptr) {
  if (writes == Writes::CodePage) {
    // (A character a byte: sized once, not grown a character at a time.)
    const std::size_t first = chars.size();
    chars.resize(first + bytes.size());
    for (std::size_t k = 0; k < bytes.size(); ++k)
      chars[first + k] = platform::Cp1256ToUnicode(static_cast<std::uint8_t>(bytes[k]));
    if (charAt) {
      const std::size_t from = charAt->size();
      charAt->resize(from + bytes.size());
      for (std::size_t k = 0; k < bytes.size(); ++k) (*charAt)[from + k] = static_cast<std::uint32_t>(first + k);
    }
    return;
  }
  for (std::size_t at = 0; at < bytes.size();) {
    std::size_t length = 0;
    const char32_t c = platform::DecodeUtf8(bytes.substr(at), length);
    const std::size_t taken = std::max<std::size_t>(length, 1);
    if (charAt) charAt->insert(charAt->end(), taken, static_cast<std::uint32_t>(chars.size()));
    chars += length > 0 ? c : U'?';
    at += taken;
  }
}

// The characters of bytes in the encoding of `writes`' kind.
std::u32string Decoded(std::string_view bytes, Writes writes) {
  std::u32string chars;
  chars.reserve(bytes.size());
  DecodeInto(bytes, writes, chars);
  return chars;
}

// What a source's bytes are.
Writes WritesOf(const NotesSource& source) {
  if (source.How().kind == NotesSource::Kind::Utf8) return Writes::Utf8;
  return source.HoldsCharacters() ? Writes::CodePage : Writes::Glyphs;
}

bool Encodable(char32_t c, Writes writes) {
  return writes != Writes::CodePage || platform::UnicodeToCp1256(c).has_value();
}

void Encode(std::string& out, char32_t c, Writes writes) {
  if (writes == Writes::CodePage)
    out += static_cast<char>(platform::UnicodeToCp1256(c).value_or('?'));
  else
    platform::AppendUtf8(out, c);
}

// Whether an encoding holds `c` only as another character: code page
// 1256 a Persian or Arabic-Indic digit as the ASCII one, and a letter it
// lacks as another; not the Persian yeh, which is its one yeh.
bool HeldAsAnother(char32_t c, Writes writes) {
  if (Encodable(c, writes)) return false;
  const char32_t folded = FoldedCharacter(c);
  return (folded >= U'0' && folded <= U'9') || !Encodable(folded, writes);
}

// A character the glyphs show as another: the same letter in another
// language, a digit of another kind, a character without a glyph as '?'.
bool ShownAs(char32_t put, char32_t shown) {
  if (FoldedCharacter(put) == FoldedCharacter(shown)) return true;
  return shown == U'?' && !HasGlyph(put);
}

// The conversion's characters for a stretch (`made`) with the characters
// the writer put in or the file held (`meant`) where the two agree but for
// what the glyphs cannot tell: which of two letters, which digits, a
// character the glyphs show as '?', a direction mark. A kashida the
// conversion writes between joined letters (the form of the types that
// stretch their words) is its own. Each character put in that the encoding
// lacks stays the conversion's, and is `dropped` unless it is the same
// letter (the Persian yeh as code page 1256's one yeh); a Persian or
// Arabic-Indic digit, which code page 1256 holds as the ASCII one, is
// another character there, and is dropped. Nothing when the two do not
// agree.
// Meant writes into `out` (false: the two do not agree); `lost` is its
// scratch. `at` gets, for each character of `meant` and its end, where in
// `out` what stands for it begins.
bool Meant(std::u32string_view made, std::u32string_view meant, Writes writes, std::u32string& dropped,
           std::u32string& out, std::u32string& lost, std::vector<std::size_t>& at) {
  constexpr char32_t kKashida = 0x0640;
  std::size_t i = 0, j = 0;
  out.clear();
  lost.clear();
  at.assign(meant.size() + 1, 0);
  while (i < made.size() || j < meant.size()) {
    if (i < made.size() && made[i] == kKashida && (j == meant.size() || meant[j] != kKashida)) {
      out += made[i++];
      continue;
    }
    if (i < made.size() && LeftOut(made[i])) {
      if (j < meant.size() && meant[j] == made[i]) at[j++] = out.size();
      out += made[i++];
      continue;
    }
    if (j < meant.size() && LeftOut(meant[j])) {
      at[j] = out.size();
      if (Encodable(meant[j], writes)) out += meant[j];
      ++j;
      continue;
    }
    if (i == made.size() || j == meant.size() || !ShownAs(meant[j], made[i])) return false;
    at[j] = out.size();
    if (Encodable(meant[j], writes)) {
      out += meant[j];
    } else {
      out += made[i];
      if (HeldAsAnother(meant[j], writes) || FoldedCharacter(meant[j]) != FoldedCharacter(made[i])) lost += meant[j];
    }
    ++i, ++j;
  }
  at[meant.size()] = out.size();
  AddOnce(dropped, lost);
  return true;
}

// The stretches [begin, end) of `ranges` turned round in `origins` (a
// stretch's edge that cuts one cuts it, and its parts keep nothing).
void TurnOrigins(std::vector<Origin>& origins, const std::vector<std::pair<std::size_t, std::size_t>>& ranges) {
  if (ranges.empty()) return;
  std::vector<Origin> cut;
  cut.reserve(origins.size() + 2 * ranges.size());
  std::size_t edge = 0;
  std::vector<std::size_t> edges;
  for (const auto& [b, e] : ranges) edges.push_back(b), edges.push_back(e);
  for (Origin o : origins) {
    while (edge < edges.size() && edges[edge] <= o.at) ++edge;
    while (edge < edges.size() && edges[edge] < o.at + o.length) {
      // Cut: neither part is all its bytes gave; the first keeps them, for
      // what they held.
      Origin head = o;
      head.length = static_cast<std::uint32_t>(edges[edge] - o.at);
      head.whole = false;
      head.stepGlyphs = 0;
      cut.push_back(head);
      o.at += head.length;
      o.length -= head.length;
      o.whole = false;
      o.bytes = 0;
      o.stepGlyphs = 0;
      ++edge;
    }
    cut.push_back(o);
  }
  std::size_t k = 0;
  for (const auto& [b, e] : ranges) {
    while (k < cut.size() && cut[k].at < b) ++k;
    std::size_t end = k;
    while (end < cut.size() && cut[end].at < e) ++end;
    for (std::size_t x = k; x < end; ++x) cut[x].at = static_cast<std::uint32_t>(b + e - cut[x].at - cut[x].length);
    std::reverse(cut.begin() + static_cast<std::ptrdiff_t>(k), cut.begin() + static_cast<std::ptrdiff_t>(end));
    k = end;
  }
  origins = std::move(cut);
}

struct MeantPiece {
  std::size_t at, length, begin, end;
  std::size_t apart = 0;  // what gave no glyph and is written apart: its origin, from 1
};

// Writes the notes' lines by their origins, for a file or the desktop.
class LineWriter {
 public:
  LineWriter(std::string_view text, const NotesOrigins& origins, NotesConverter& converter, Writes writes,
             std::u32string& dropped)
      : text_(text), origins_(origins), converter_(converter), writes_(writes), dropped_(dropped) {
    // Which glyphs of each source the notes still hold, for what stood
    // between two of them and gave none (a direction mark).
    for (const NotesOrigins::Piece& p : origins.Pieces())
      if (p.origin < NotesOrigins::kPutIn) held_[p.origin].emplace_back(p.at, p.at + p.length);
    // (Mostly in order already: after Replace All, the file's pieces.)
    for (auto& [origin, spans] : held_)
      if (!std::is_sorted(spans.begin(), spans.end())) std::sort(spans.begin(), spans.end());
  }

  // How the glyphs are converted: by the file's export, or as the desktop's text.
  void ExportBy(int code, bool reversed) {
    exportCode_ = code;
    reversed_ = reversed;
  }
  void AsDesktopText(foundation::Language interface) {
    desktop_ = true;
    interface_ = interface;
  }
  void TurnRuns(bool rightToLeft, bool codePageLike) {
    rightToLeft_ = rightToLeft;
    codePageLike_ = codePageLike;
  }

  // The line's glyphs [s, e) (no line end among them), written.
  bool WriteContent(std::size_t s, std::size_t e, std::string& out);
  // The line end [s, e): the file's own where it is still the file's.
  void WriteLineEnd(std::size_t s, std::size_t e, std::string& out);
  // Where the notes from `s` (a line's first glyph) are whole lines of
  // their file, untouched: the end of those lines in the notes and their
  // bytes written; else `s`.
  std::size_t WriteUntouchedLines(std::size_t s, std::string& out);
  // The places in the line [s, e) of the notes where it may be written in
  // stretches apart, in order: where the file's reading cut a long line into
  // parts and the notes still hold, as the file gave them, the letter, the
  // blank and the letter around the cut.
  std::vector<std::size_t> PartCutsWithin(std::size_t s, std::size_t e);
  // Where [s, e) is whole parts of the file, untouched: their bytes written.
  bool WriteUntouchedParts(std::size_t s, std::size_t e, std::string& out);
  // Adds to `found` the characters without a glyph that the line from `s`
  // (its line end with it, to `n`) holds; the end of the lines looked at.
  std::size_t CollectWithoutGlyphs(std::size_t s, std::size_t n, std::u32string& found);
  // Where line `line` of the file, when its text gave no glyph (nothing but
  // direction marks, say), is written: right after the file's glyph before
  // this position. The line end before it is gone, and the line stays with
  // the glyph before that, as what gave no glyph at the end of a line's
  // text does; after a line like it that went there, it goes there too.
  // Nothing where the notes hold that line end or not the glyph before it,
  // or where the line's text gave a glyph.
  std::optional<std::size_t> GlyphlessLineAfter(std::size_t line);
  // Whether the notes hold glyph `glyph` of source `origin`.
  bool Holds(std::uint32_t origin, std::uint64_t glyph) const {
    const auto found = held_.find(origin);
    if (found == held_.end()) return false;
    const auto& spans = found->second;
    const auto after =
        std::upper_bound(spans.begin(), spans.end(), std::pair<std::uint64_t, std::uint64_t>{glyph, ~0ull});
    return after != spans.begin() && std::prev(after)->second > glyph;
  }

 private:
  // The origins of [s, e), and the glyphs the stretches from a source gave
  // (`was`: the text's elsewhere).
  void OriginsOf(std::size_t s, std::size_t e, std::vector<Origin>& out, std::string& was);
  // The piece of the notes that holds glyph `at`, and where it begins.
  const NotesOrigins::Piece* PieceAt(std::size_t at, std::size_t& start);
  // Whether the origin's stretch is written from what it came from.
  bool Keeps(const Origin& o) const;
  // Whether it is what gave no glyph, kept: written apart from the glyphs.
  bool Apart(const Origin& o) const { return o.length == 0 && Keeps(o); }
  // The characters a kept origin stands for (what a conversion made of its
  // glyphs would read as), where they can be told: nothing else.
  std::optional<std::u32string> CharactersOf(const Origin& o) const;
  // The same appended to `chars`; false (and nothing appended) where they
  // cannot be told.
  bool AppendCharactersOf(const Origin& o, std::u32string& chars) const;
  // The characters the origins [first, last) of a line stand for, in the
  // order its conversion writes them: a number the line holds turned (outside
  // its Latin runs, which stand in reading order by then: `numbers`, in the
  // line) from its last glyph back, each origin's characters in their own
  // order (a stretch of a source's bytes reads as they do). What gave no
  // glyph and is kept is written apart: `apart` gets where in `meant` each
  // such origin stands, in order (inside a number, turned with it where the
  // reading turned it so, else at the number's start). False
  // where they cannot be told, or an origin stands across a number's edge.
  bool AppendMeant(const std::vector<Origin>& origins, std::size_t first, std::size_t last,
                   const std::vector<std::pair<std::size_t, std::size_t>>& numbers, std::u32string& meant,
                   std::vector<std::pair<std::size_t, std::size_t>>& apart);
  void AppendKept(const Origin& o, std::string& bytes) const;
  // How what gave no glyph at origin x stands to the glyphs beside it,
  // where those are its source's and the notes hold them as its source gave
  // them (of the piece of the notes it stands in; else the writer typed
  // beside it, and it went with the glyph after it): `cut` where it stood
  // between them in its source, in their order (two numbers stood there,
  // which the reading turned each on its own); `turnedBefore`,
  // `turnedAfter` where the reading turned it and the glyph before or after
  // it round (it stood inside or at the edge of a number turned whole).
  struct Standing {
    bool cut = false, turnedBefore = false, turnedAfter = false;
  };
  Standing StandingOf(const std::vector<Origin>& origins, std::size_t x) const;
  // For each origin of the line, the glyphs nearest before and after it
  // (origins of a glyph or more; kNoGlyph: none), for StandingOf.
  static constexpr std::size_t kNoGlyph = static_cast<std::size_t>(-1);
  void FindGlyphsBeside(const std::vector<Origin>& origins);
  // A number of the line (`numbers`) that a character without a glyph of
  // its source cuts, kept where it stood between two of its glyphs (the file
  // held two numbers there, or more, which its reading turned each on its
  // own), becomes its pieces, and its digits
  // in the conversion (`chars`, which turned it whole) stand as they turn:
  // what is written stays where it was and looks as the notes showed it.
  // (A number whose digits the conversion does not give one a glyph stays
  // whole.)
  void CutNumbers(const std::vector<Origin>& origins, const foundation::TextCells& cells,
                  const std::vector<std::size_t>& madeStart, const std::vector<std::uint32_t>& charAt,
                  std::u32string& chars, std::vector<std::pair<std::size_t, std::size_t>>& numbers);
  // The digits of a note no UTF-8 file tells them for: the interface's.
  const Utf8Form& InterfaceDigits() {
    if (!interfaceDigits_) {
      interfaceDigits_.emplace();
      interfaceDigits_->zero = interface_ == foundation::Language::Arabic ? char32_t{0x0660} : char32_t{0x06F0};
    }
    return *interfaceDigits_;
  }
  std::string_view text_;
  const NotesOrigins& origins_;
  NotesConverter& converter_;
  Writes writes_;
  std::u32string& dropped_;
  int exportCode_ = 0;
  bool reversed_ = false;
  bool desktop_ = false;
  foundation::Language interface_ = foundation::Language::Persian;
  bool rightToLeft_ = true, codePageLike_ = true;
  std::optional<Utf8Form> interfaceDigits_;
  // The pieces, walked forwards.
  std::size_t piece_ = 0, pieceStart_ = 0;
  // Where the line being written turns its runs (in the line, in order):
  // OriginsOf makes no origin across them of glyphs its source gave apart.
  std::vector<std::size_t> runEdges_;
  bool RunEdgeAt(std::size_t at) const { return std::binary_search(runEdges_.begin(), runEdges_.end(), at); }
  // The parts read again last.
  PartsReadAgain cache_;
  // Where OriginsOf last found the end of a line of the notes in a part
  // read again: from glyph `from` of it, the line ends at `end` (kNoGlyph:
  // past the part).
  struct LineEndSeen {
    const NotesSource* source = nullptr;
    std::size_t part = 0, from = 0, end = kNoGlyph;
  } lineEndSeen_;
  // What writing a line needs, kept from line to line.
  struct Scratch {
    std::vector<Origin> origins;
    std::string was, line, chunkBytes;
    std::vector<std::pair<std::size_t, std::size_t>> turned, numbers;
    std::vector<Chunk> chunks;
    foundation::CellRecorder recorder;
    foundation::TextCells cells;
    std::u32string chars, meant, written, lost, held, meantChars, cutDigits;
    // AppendMeant's: stretches of a line (glyphs [at, at + length)) and the
    // characters [begin, end) of meantChars they stand for.
    std::vector<MeantPiece> meantPieces;
    // AppendMeant's places of what is written apart (in `meant`, origin),
    // and Meant's places of `meant` in what is written.
    std::vector<std::pair<std::size_t, std::size_t>> apart;
    std::vector<std::size_t> writtenAt;
    // CutNumbers's.
    std::vector<std::pair<std::size_t, std::size_t>> cutNumbers;
    std::vector<std::size_t> cuts;
    // FindGlyphsBeside's.
    std::vector<std::size_t> glyphBefore, glyphAfter;
    std::vector<std::uint32_t> charAt;
    std::vector<std::size_t> madeStart, kept;
  } scratch_;
  // Where the walk of a plain part of this source ended last.
  const NotesSource* plainWalkOf_ = nullptr;
  NotesSource::PlainWalk plainWalk_;
  // The glyphs of each source the notes hold, in the source's order.
  std::unordered_map<std::uint32_t, std::vector<std::pair<std::uint64_t, std::uint64_t>>> held_;
  // GlyphlessLineAfter's answers, by line.
  std::unordered_map<std::size_t, std::optional<std::size_t>> glyphlessAfter_;
  // The line end glyphs (CR LF, a lone CR or LF, the paragraph mark before
  // a CR LF) that end line `line` of the file, and whether its text gave no
  // glyph.
  std::size_t LineEndGlyphs(std::size_t line, bool& glyphless) const;
  // How many of the last glyphs of a line of `source`, `glyphs`, are its
  // line end: CR LF (and the paragraph mark before it), or a lone CR or LF,
  // but in a visual-order file, whose lines end at CR LF alone and hold a
  // lone CR or LF as a glyph of their text.
  static std::size_t EndGlyphs(std::string_view glyphs, const NotesSource& source) {
    std::size_t ends = glyphs.ends_with("\r\n")                                                       ? 2
                       : !source.How().reversed && (glyphs.ends_with('\n') || glyphs.ends_with('\r')) ? 1
                                                                                                      : 0;
    if (ends == 2 && glyphs.size() > 2 && static_cast<std::uint8_t>(glyphs[glyphs.size() - 3]) == kParagraphMark)
      ++ends;
    return ends;
  }
};

std::size_t LineWriter::LineEndGlyphs(std::size_t line, bool& glyphless) const {
  const NotesSource& file = *origins_.File();
  const std::size_t begin = file.LineGlyph(line), end = file.LineGlyph(line + 1);
  glyphless = begin == end;
  if (begin == end) return 0;
  // (Only the lines around a short line whose line end before it is gone
  // are asked about: a part read each is little.)
  const std::size_t part = file.PartAt(end - 1);
  const std::size_t ends = EndGlyphs(file.ReadPart(part, converter_).glyphs, file);
  glyphless = ends == end - begin;
  return ends;
}

std::optional<std::size_t> LineWriter::GlyphlessLineAfter(std::size_t line) {
  const NotesSource* file = origins_.File();
  // The lines from `line` back that wait on the line before (each gave no
  // glyph, the line end before it gone, the glyph before that too), then
  // what the first of them goes after: all go there, in turn.
  std::vector<std::size_t> waiting;
  std::optional<std::size_t> after;
  for (; file && line > 0 && line < file->LineCount(); --line) {
    const std::size_t begin = file->LineGlyph(line);
    // (A line end is three glyphs at most; the last glyph of the one before
    // must be gone.)
    if (file->LineGlyph(line + 1) - begin > 3 || Holds(0, begin - 1)) break;
    if (const auto known = glyphlessAfter_.find(line); known != glyphlessAfter_.end()) {
      after = known->second;
      break;
    }
    waiting.push_back(line);
    bool glyphless = false;
    LineEndGlyphs(line, glyphless);
    if (!glyphless) break;
    const std::size_t ends = LineEndGlyphs(line - 1, glyphless);
    if (ends == 0 || ends >= begin) break;
    bool held = false;
    for (std::size_t g = begin - ends; g < begin && !held; ++g) held = Holds(0, g);
    if (held) break;
    if (Holds(0, begin - ends - 1)) {
      after = begin - ends;
      break;
    }
  }
  for (const std::size_t w : waiting) glyphlessAfter_[w] = after;
  return after;
}

const NotesOrigins::Piece* LineWriter::PieceAt(std::size_t at, std::size_t& start) {
  const auto& pieces = origins_.Pieces();
  if (piece_ > pieces.size()) piece_ = 0, pieceStart_ = 0;
  while (piece_ > 0 && pieceStart_ > at) pieceStart_ -= pieces[--piece_].length;
  while (piece_ < pieces.size() && pieceStart_ + pieces[piece_].length <= at) pieceStart_ += pieces[piece_++].length;
  start = pieceStart_;
  return piece_ < pieces.size() ? &pieces[piece_] : nullptr;
}

void LineWriter::OriginsOf(std::size_t s, std::size_t e, std::vector<Origin>& out, std::string& was) {
  out.clear();
  was.assign(text_.substr(s, e - s));
  // Whether the last origin `add` put out holds a digit (each looked at
  // once: the origins of a line of the file may join thousands of steps).
  bool lastDigit = false;
  auto add = [&](const Origin& o) {
    const bool digit = std::any_of(was.begin() + o.at, was.begin() + o.at + o.length,
                                   [](char g) { return IsDigit(static_cast<std::uint8_t>(g)); });
    if (!out.empty()) {
      Origin& last = out.back();
      const bool follows = last.kind == o.kind && last.at + last.length == o.at && last.piece == o.piece;
      if (follows && o.kind == Origin::Kind::Glyphs) {
        last.length += o.length;
        return;
      }
      // (What gave no glyph stays a stretch of its own: it is kept, or
      // written beside what is converted, whatever becomes of its neighbour.
      // So does a number, which the conversion turns whole: a digit typed
      // beside it makes a stretch of the two, not of the text after them.)
      if (follows && o.kind == Origin::Kind::Source && last.source == o.source && last.whole && o.whole &&
          last.length > 0 && last.byte + last.bytes == o.byte && !lastDigit && !digit && !RunEdgeAt(o.at)) {
        last.length += o.length;
        last.bytes += o.bytes;
        return;
      }
    }
    out.push_back(o);
    lastDigit = digit;
  };
  for (std::size_t at = s; at < e;) {
    std::size_t start = 0;
    const NotesOrigins::Piece* piece = PieceAt(at, start);
    if (!piece) break;
    const std::size_t end = std::min(start + piece->length, e);
    const std::size_t offset = at - start;
    const std::size_t pieceIndex = piece_;
    if (piece->origin == NotesOrigins::kGlyphs) {
      Origin o{static_cast<std::uint32_t>(at - s), static_cast<std::uint32_t>(end - at)};
      o.piece = pieceIndex;
      add(o);
    } else if (piece->origin == NotesOrigins::kPutIn) {
      for (std::size_t g = at; g < end; ++g) {
        Origin o{static_cast<std::uint32_t>(g - s), 1, Origin::Kind::PutIn};
        o.putIn = piece->at + offset + (g - at);
        o.piece = pieceIndex;
        out.push_back(o);
      }
    } else {
      const NotesSource& source = origins_.Source(piece->origin);
      const bool file = piece->origin == 0 && origins_.File() == &source;
      const std::size_t from = piece->at + offset, to = from + (end - at);
      // (The part after, for what gave no glyph at its start.)
      for (std::size_t part = source.PartAt(from);
           part < source.PartCount() && (source.PartGlyph(part) < to || (source.PartGlyph(part) == to && to > from));
           ++part) {
        if (source.PartPlain(part)) {
          // Its glyphs from its bytes, one for each (or for a lam and its
          // alef), with none that gave no glyph: no second reading.
          const std::size_t partGlyph = source.PartGlyph(part);
          const std::size_t first = from > partGlyph ? from - partGlyph : 0,
                            last = std::min(to, source.PartGlyph(part + 1)) - std::min(partGlyph, to);
          if (partGlyph >= to || last <= first) continue;
          // (Its glyphs in the line from `lineAt`; cut where a run turns.)
          const std::size_t lineAt = partGlyph + first - from + (at - s);
          auto edge = std::upper_bound(runEdges_.begin(), runEdges_.end(), lineAt);
          for (std::size_t g = first; g < last;) {
            const std::size_t stop =
                edge != runEdges_.end() && *edge < lineAt + (last - first) ? first + (*edge++ - lineAt) : last;
            Origin o{static_cast<std::uint32_t>(lineAt + (g - first)), static_cast<std::uint32_t>(stop - g),
                     Origin::Kind::Source};
            o.piece = pieceIndex;
            o.file = file;
            o.source = &source;
            if (plainWalkOf_ != &source) plainWalk_ = {}, plainWalkOf_ = &source;
            const auto [b0, b1] = source.PlainBytes(part, g, stop, was, o.at, plainWalk_);
            o.byte = static_cast<std::uint32_t>(source.PartByte(part) + b0);
            o.bytes = static_cast<std::uint32_t>(b1 - b0);
            add(o);
            g = stop;
          }
          continue;
        }
        const PartsReadAgain::Part& again = cache_.Read(source, part, converter_);
        const NotesSource::Line& read = again.line;
        const std::vector<std::size_t>* starts = &again.starts;
        const std::size_t partGlyph = source.PartGlyph(part), partByte = source.PartByte(part);
        const std::size_t first = from > partGlyph ? from - partGlyph : 0,
                          last = std::min(to - partGlyph, read.glyphs.size());
        std::size_t k =
            static_cast<std::size_t>(std::upper_bound(starts->begin(), starts->end() - 1, first) - starts->begin());
        k = k == 0 ? 0 : k - 1;
        // Back to cells of no glyphs just before the first.
        while (k > 0 && read.cells[k - 1].outLength == 0 && (*starts)[k - 1] >= first) --k;
        // The end of the notes' line the glyphs from `lineFrom` stand in:
        // the last glyph of its line end in the part, or none (kNoGlyph) where
        // the line goes on past the part. (A part may hold lines that a lone
        // CR ends, which the file's line table does not tell.) Each glyph is
        // looked at once a part.
        const bool reversed = source.How().reversed;
        auto endsLine = [&](std::size_t c) {
          const char glyph = read.glyphs[c];
          const bool crLf = glyph == '\n' && c > 0 && read.glyphs[c - 1] == '\r';
          if (reversed) return crLf;
          return glyph == '\n' || (glyph == '\r' && (c + 1 == read.glyphs.size() || read.glyphs[c + 1] != '\n'));
        };
        auto lineEndOf = [&](std::size_t c) {
          LineEndSeen& seen = lineEndSeen_;
          if (seen.source != &source || seen.part != part || c < seen.from || (seen.end != kNoGlyph && c > seen.end)) {
            seen = {&source, part, c, kNoGlyph};
            for (std::size_t next = c; next < read.glyphs.size(); ++next)
              if (endsLine(next)) {
                seen.end = next;
                break;
              }
          }
          return seen.end;
        };
        for (; k < read.cells.size() && (*starts)[k] <= last; ++k) {
          const foundation::TextCell& cell = read.cells[k];
          const std::size_t c0 = (*starts)[k], c1 = c0 + cell.outLength;
          if (cell.outLength == 0) {
            // What gave no glyph goes with the glyph after it (with the one
            // before it at the end of its line's text), or where that is
            // gone, with the other: at a line's start the line end before
            // it, while its own line still ends (the last line, with no line
            // end of its own, ends with the text; the file's very start has
            // no line end before it: WriteInForm). On the last line, of no
            // glyph at all, it goes with the line end before it. A line whose
            // text gave no glyph goes after the glyph before the line end
            // before it where that line end is gone (GlyphlessLineAfter).
            const std::uint64_t g = partGlyph + c0;
            const bool lineEnds = c0 >= read.glyphs.size() || read.glyphs[c0] == '\r' || read.glyphs[c0] == '\n' ||
                                  static_cast<std::uint8_t>(read.glyphs[c0]) == kParagraphMark;
            const bool before = c0 > 0, after = c0 < read.glyphs.size();
            const bool backward = (lineEnds && before) || read.glyphs.empty();
            const std::size_t line = source.LineAt(partGlyph);
            // Whether it opens a line of the notes, and where the line it
            // stands in ends: in the part, else in the file's line table.
            const bool atLineStart = before && endsLine(c0 - 1);
            const std::size_t endInPart = after ? lineEndOf(c0) : kNoGlyph;
            const std::size_t ownLine = endInPart == kNoGlyph ? source.LineAt(g) : line;
            const std::string& bytes = source.Bytes();
            const bool endsWithText = endInPart == kNoGlyph && ownLine + 1 == source.LineCount() && !bytes.empty() &&
                                      bytes.back() != '\n' && bytes.back() != '\r';
            // (A line whose text gave no glyph, its own line end gone, begins
            // the line it is joined to: it stays after the line end before it.)
            const bool bare =
                read.glyphs.size() == EndGlyphs(read.glyphs, source) && source.LineGlyph(line) == partGlyph;
            const std::size_t ownEnd =
                endInPart != kNoGlyph ? partGlyph + endInPart : source.LineGlyph(ownLine + 1) - 1;
            const bool lineGoesOn = g > 0 && after && (endsWithText || bare || Holds(piece->origin, ownEnd));
            const bool here = backward ? (g > from && g <= to) || (g == from && g < to && !Holds(piece->origin, g - 1))
                                       : (g >= from && g < to && after) ||
                                             (g == to && g > from && ((before && !atLineStart) || lineGoesOn) &&
                                              (!after || !Holds(piece->origin, to)));
            if (!here || c0 < first) continue;
            // (A line that gave no glyph whose line end before it is gone
            // goes after the glyph before that.)
            if (bare && file && GlyphlessLineAfter(line)) continue;
            Origin o{static_cast<std::uint32_t>(g - from + (at - s)), 0, Origin::Kind::Source};
            o.piece = pieceIndex;
            o.file = file;
            o.source = &source;
            o.byte = static_cast<std::uint32_t>(partByte + cell.in);
            o.bytes = cell.inLength;
            out.push_back(o);
            continue;
          }
          if (c0 >= last) break;
          std::size_t b = std::max(c0, first), f = std::min(c1, last);
          if (f <= b) continue;
          Origin o{static_cast<std::uint32_t>(partGlyph + b - from + (at - s)), static_cast<std::uint32_t>(f - b),
                   Origin::Kind::Source};
          o.whole = cell.whole && b == c0 && f == c1;
          o.piece = pieceIndex;
          o.file = file;
          o.source = &source;
          o.byte = static_cast<std::uint32_t>(partByte + cell.in);
          o.bytes = b == c0 ? cell.inLength : 0;
          if (!o.whole && cell.whole && source.HoldsCharacters() && cell.outLength <= 0xFFFF) {
            const std::u32string chars =
                Decoded(std::string_view(source.Bytes()).substr(o.byte, cell.inLength), WritesOf(source));
            if (const int order = OneAGlyph(std::string_view(read.glyphs).substr(c0, cell.outLength), chars)) {
              o.stepBytes = cell.inLength;
              o.stepGlyphs = static_cast<std::uint16_t>(cell.outLength);
              o.stepFirst = static_cast<std::uint16_t>(b - c0);
              o.stepTurned = order < 0;
            }
          }
          // The whole cells after it whose bytes follow its own join it
          // here, as `add` would join them one by one.
          auto number = [&](std::size_t step) {
            const auto glyphs = read.glyphs.begin() + static_cast<std::ptrdiff_t>((*starts)[step]);
            return std::any_of(glyphs, glyphs + read.cells[step].outLength,
                               [](char g) { return IsDigit(static_cast<std::uint8_t>(g)); });
          };
          while (o.whole && k + 1 < read.cells.size() && !number(k)) {
            const foundation::TextCell& next = read.cells[k + 1];
            if (next.outLength == 0 || !next.whole || (*starts)[k + 1] + next.outLength > last ||
                next.in != read.cells[k].in + read.cells[k].inLength || number(k + 1) ||
                RunEdgeAt(partGlyph + (*starts)[k + 1] - from + (at - s)))
              break;
            ++k;
            o.length += next.outLength;
            o.bytes += next.inLength;
            f += next.outLength;
          }
          std::copy(read.glyphs.begin() + static_cast<std::ptrdiff_t>(b),
                    read.glyphs.begin() + static_cast<std::ptrdiff_t>(f),
                    was.begin() + static_cast<std::ptrdiff_t>(o.at));
          add(o);
        }
      }
      // The lines after the glyph before `to` that gave no glyph and now
      // go after it (GlyphlessLineAfter): their bytes, each a stretch of
      // its own, not of the line before's bytes (a visual-order line turned
      // puts them before those in the file). The first of them begins at
      // most a line end (three glyphs) after `to`.
      const std::size_t next = to < source.GlyphCount() ? source.LineAt(to) + 1 : source.LineCount();
      if (file && to > from && next < source.LineCount() && source.LineGlyph(next) - to <= 3 && !Holds(0, to))
        for (std::size_t line = next; line < source.LineCount() && GlyphlessLineAfter(line) == to; ++line)
          for (std::size_t part = source.PartAt(source.LineGlyph(line));
               part < source.PartCount() && source.PartByte(part) < source.LineByte(line + 1); ++part) {
            const NotesSource::Line read = source.ReadPart(part, converter_);
            for (const foundation::TextCell& cell : read.cells) {
              if (cell.outLength > 0) continue;
              Origin o{static_cast<std::uint32_t>(to - from + (at - s)), 0, Origin::Kind::Source};
              o.piece = origins_.Pieces().size();
              o.file = true;
              o.source = &source;
              o.byte = static_cast<std::uint32_t>(source.PartByte(part) + cell.in);
              o.bytes = cell.inLength;
              out.push_back(o);
            }
          }
    }
    at = end;
  }
  // Whether each stretch from a source still stands for what it read as.
  const bool byLetters = writes_ != Writes::Glyphs;
  for (Origin& o : out) {
    if (o.kind != Origin::Kind::Source) continue;
    for (std::size_t p = o.at; p < o.at + o.length && o.intact; ++p) {
      const auto a = static_cast<std::uint8_t>(was[p]), b = static_cast<std::uint8_t>(text_[s + p]);
      o.intact = a == b || (byLetters && SameLetters(a, b));
    }
  }
}

bool LineWriter::Keeps(const Origin& o) const {
  if (o.kind != Origin::Kind::Source || !o.whole || !o.intact) return false;
  if (desktop_) return o.source->HoldsCharacters();
  if (o.file) return true;
  // A paste's characters, where the file's encoding has every one.
  if (writes_ == Writes::Glyphs) return false;
  if (writes_ == Writes::Utf8) return true;
  const std::u32string chars = Decoded(std::string_view(o.source->Bytes()).substr(o.byte, o.bytes), Writes::Utf8);
  return std::all_of(chars.begin(), chars.end(), [](char32_t c) { return Encodable(c, Writes::CodePage); });
}

std::optional<std::u32string> LineWriter::CharactersOf(const Origin& o) const {
  std::u32string chars;
  if (!AppendCharactersOf(o, chars)) return std::nullopt;
  return chars;
}

bool LineWriter::AppendCharactersOf(const Origin& o, std::u32string& chars) const {
  if (o.kind == Origin::Kind::PutIn) {
    const std::u32string_view put = origins_.PutInAt(o.putIn);
    if (put.empty()) return false;
    chars += put;
    return true;
  }
  if (o.kind != Origin::Kind::Source || !o.intact || !o.source->HoldsCharacters()) return false;
  if (o.whole) {
    DecodeInto(std::string_view(o.source->Bytes()).substr(o.byte, o.bytes), WritesOf(*o.source), chars);
    return true;
  }
  if (o.stepGlyphs == 0) return false;
  // The part's characters of its step's, in their reading order.
  const std::size_t before = chars.size();
  DecodeInto(std::string_view(o.source->Bytes()).substr(o.byte, o.stepBytes), WritesOf(*o.source), chars);
  const std::size_t from = o.stepTurned ? o.stepGlyphs - o.stepFirst - o.length : o.stepFirst;
  chars.erase(before + from + o.length);
  chars.erase(before, from);
  return true;
}

bool LineWriter::AppendMeant(const std::vector<Origin>& origins, std::size_t first, std::size_t last,
                             const std::vector<std::pair<std::size_t, std::size_t>>& numbers, std::u32string& meant,
                             std::vector<std::pair<std::size_t, std::size_t>>& apart) {
  apart.clear();
  if (first >= last) return true;
  const std::size_t from = origins[first].at, to = origins[last - 1].at + origins[last - 1].length;
  auto number = std::partition_point(numbers.begin(), numbers.end(), [&](const auto& n) { return n.second <= from; });
  if (number == numbers.end() || number->first >= to) {
    for (std::size_t x = first; x < last; ++x)
      if (Apart(origins[x]))
        apart.emplace_back(meant.size(), x);
      else if (!AppendCharactersOf(origins[x], meant))
        return false;
    return true;
  }
  // Each origin's characters, where it stands on one side of every edge of
  // a number; else each glyph's, one character a glyph, its glyphs taking
  // its characters in their reading order.
  std::u32string& chars = scratch_.meantChars;
  std::vector<MeantPiece>& pieces = scratch_.meantPieces;
  chars.clear();
  pieces.clear();
  auto n = number;
  for (std::size_t x = first; x < last; ++x) {
    if (Apart(origins[x])) {
      pieces.push_back({origins[x].at, 0, chars.size(), chars.size(), x + 1});
      continue;
    }
    const Origin& o = origins[x];
    const std::size_t begin = chars.size(), end = o.at + o.length;
    if (!AppendCharactersOf(o, chars)) return false;
    while (n != numbers.end() && n->second <= o.at) ++n;
    bool across = false;
    for (auto m = n; m != numbers.end() && m->first < end && !across; ++m)
      across = (m->first > o.at && m->first < end) || (m->second > o.at && m->second < end);
    if (!across) {
      pieces.push_back({o.at, o.length, begin, chars.size()});
      continue;
    }
    if (chars.size() - begin != o.length) return false;
    const std::size_t added = pieces.size();
    for (std::size_t at = o.at; at < end;) {
      auto m = n;
      while (m != numbers.end() && m->second <= at) ++m;
      const bool in = m != numbers.end() && m->first <= at;
      const std::size_t stop = std::min(end, in ? m->second : m != numbers.end() ? m->first : end);
      for (std::size_t g = at; g < stop; ++g) {
        const std::size_t place = in ? at + stop - 1 - g : g;
        const std::size_t c = begin + (pieces.size() - added);
        pieces.push_back({place, 1, c, c + 1});
      }
      at = stop;
    }
    std::sort(pieces.begin() + static_cast<std::ptrdiff_t>(added), pieces.end(),
              [](const MeantPiece& a, const MeantPiece& b) { return a.at < b.at; });
  }
  // A number's pieces from its last back; what gave no glyph inside it, or
  // at an edge the reading turned it with, turned with them.
  auto turned = [&](const MeantPiece& p) {
    if (!p.apart) return false;
    const Standing standing = StandingOf(origins, p.apart - 1);
    return standing.turnedBefore || standing.turnedAfter;
  };
  auto inNumber = [&](const MeantPiece& p, const std::pair<std::size_t, std::size_t>& m) {
    if (p.length > 0) return m.first <= p.at && p.at + p.length <= m.second;
    if (m.first < p.at && p.at < m.second) return true;
    if (!p.apart || (p.at != m.first && p.at != m.second)) return false;
    const Standing standing = StandingOf(origins, p.apart - 1);
    return p.at == m.first ? standing.turnedAfter : standing.turnedBefore;
  };
  n = number;
  for (std::size_t k = 0; k < pieces.size();) {
    while (n != numbers.end() && n->second <= pieces[k].at) ++n;
    std::size_t j = k;
    while (n != numbers.end() && j < pieces.size() && inNumber(pieces[j], *n)) ++j;
    if (j == k) {
      if (pieces[k].apart) apart.emplace_back(meant.size(), pieces[k].apart - 1);
      meant.append(chars, pieces[k].begin, pieces[k].end - pieces[k].begin);
      ++k;
      continue;
    }
    for (std::size_t p = k; p < j; ++p)
      if (pieces[p].apart && !turned(pieces[p])) apart.emplace_back(meant.size(), pieces[p].apart - 1);
    for (std::size_t p = j; p-- > k;) {
      if (turned(pieces[p])) apart.emplace_back(meant.size(), pieces[p].apart - 1);
      meant.append(chars, pieces[p].begin, pieces[p].end - pieces[p].begin);
    }
    k = j;
  }
  return true;
}

void LineWriter::AppendKept(const Origin& o, std::string& bytes) const {
  const std::string_view raw = std::string_view(o.source->Bytes()).substr(o.byte, o.bytes);
  const Writes from = WritesOf(*o.source);
  if (from == writes_) {
    bytes += raw;
    return;
  }
  for (const char32_t c : Decoded(raw, from)) Encode(bytes, c, writes_);
}

void LineWriter::FindGlyphsBeside(const std::vector<Origin>& origins) {
  std::vector<std::size_t>&before = scratch_.glyphBefore, &after = scratch_.glyphAfter;
  before.assign(origins.size(), kNoGlyph);
  after.assign(origins.size(), kNoGlyph);
  for (std::size_t x = 1; x < origins.size(); ++x) before[x] = origins[x - 1].length > 0 ? x - 1 : before[x - 1];
  for (std::size_t x = origins.size(); x-- > 1;) after[x - 1] = origins[x].length > 0 ? x : after[x];
}

LineWriter::Standing LineWriter::StandingOf(const std::vector<Origin>& origins, std::size_t x) const {
  const std::size_t p = scratch_.glyphBefore[x], q = scratch_.glyphAfter[x];
  const Origin& o = origins[x];
  auto held = [&](std::size_t g) {
    return g != kNoGlyph && origins[g].kind == Origin::Kind::Source && origins[g].piece == o.piece;
  };
  const Origin* before = held(p) ? &origins[p] : nullptr;
  const Origin* after = held(q) ? &origins[q] : nullptr;
  Standing standing;
  standing.cut = before && after && before->byte < o.byte && o.byte < after->byte;
  standing.turnedBefore = before && before->byte > o.byte;
  standing.turnedAfter = after && o.byte > after->byte;
  return standing;
}

void LineWriter::CutNumbers(const std::vector<Origin>& origins, const foundation::TextCells& cells,
                            const std::vector<std::size_t>& madeStart, const std::vector<std::uint32_t>& charAt,
                            std::u32string& chars, std::vector<std::pair<std::size_t, std::size_t>>& numbers) {
  std::vector<std::pair<std::size_t, std::size_t>>& pieces = scratch_.cutNumbers;
  std::vector<std::size_t>& cuts = scratch_.cuts;
  std::u32string& digits = scratch_.cutDigits;
  pieces.clear();
  std::size_t o = 0;
  for (const auto& [a, b] : numbers) {
    cuts.clear();
    for (; o < origins.size() && origins[o].at < b; ++o)
      if (origins[o].at > a && Apart(origins[o]) && (cuts.empty() || cuts.back() != origins[o].at) &&
          StandingOf(origins, o).cut)
        cuts.push_back(origins[o].at);
    // The number's digits in the conversion, where its cells begin and end
    // with it.
    const auto cellAt = [&](std::size_t in) {
      const auto c = std::partition_point(cells.begin(), cells.end(), [&](const auto& cell) { return cell.in < in; });
      const bool edge =
          c != cells.end() ? c->in == in : !cells.empty() && cells.back().in + cells.back().inLength == in;
      return edge ? std::optional<std::size_t>(static_cast<std::size_t>(c - cells.begin())) : std::nullopt;
    };
    std::optional<std::size_t> from, to;
    if (!cuts.empty()) from = cellAt(a), to = cellAt(b);
    const std::size_t c0 = from && to ? charAt[madeStart[*from]] : 0, c1 = from && to ? charAt[madeStart[*to]] : 0;
    if (!from || !to || c1 - c0 != b - a ||
        !std::all_of(chars.begin() + static_cast<std::ptrdiff_t>(c0), chars.begin() + static_cast<std::ptrdiff_t>(c1),
                     [](char32_t c) { return FoldedCharacter(c) >= U'0' && FoldedCharacter(c) <= U'9'; })) {
      pieces.emplace_back(a, b);
      continue;
    }
    // The conversion turned the number whole: the digit of glyph q stands at
    // c0 + (b - 1 - q). Each piece turns on its own, the pieces in order.
    cuts.push_back(b);
    digits.clear();
    std::size_t u = a;
    for (const std::size_t v : cuts) {
      for (std::size_t q = v; q-- > u;) digits += chars[c0 + (b - 1 - q)];
      pieces.emplace_back(u, v);
      u = v;
    }
    chars.replace(c0, c1 - c0, digits);
  }
  numbers.swap(pieces);
}

bool LineWriter::WriteContent(std::size_t s, std::size_t e, std::string& out) {
  if (e <= s) return true;
  // (Every buffer is the writer's, kept from line to line: a save after
  // Replace All writes every line of the file here.)
  Scratch& w = scratch_;
  std::vector<Origin>& origins = w.origins;
  // The line in the file's order.
  std::string& line = w.line;
  line.assign(text_.substr(s, e - s));
  std::vector<std::pair<std::size_t, std::size_t>>& turned = w.turned;
  turned.clear();
  if (rightToLeft_) {
    ReorderLatinRuns(line, glyph::LineOrder::RightToLeft, codePageLike_, &turned);
    std::erase_if(turned, [](const auto& r) { return r.second - r.first < 2; });
    EndWordsBeforeLeftToRightRuns(line);
  }
  // (The runs turned here are the glyphs', which may end elsewhere than the
  // reading's, whose characters the glyphs do not all tell apart: a '?'
  // stands for signs of either direction. A stretch of the file no edit
  // touched keeps its bytes across such an edge.)
  runEdges_.clear();
  for (const auto& [b, f] : turned) runEdges_.push_back(b), runEdges_.push_back(f);
  OriginsOf(s, e, origins, w.was);
  runEdges_.clear();
  TurnOrigins(origins, turned);
  FindGlyphsBeside(origins);
  // The numbers outside the Latin runs, which the conversion turns.
  std::vector<std::pair<std::size_t, std::size_t>>& numbers = w.numbers;
  numbers.clear();
  const std::string_view stored = text_.substr(s, e - s);
  if (rightToLeft_ && writes_ != Writes::Glyphs &&
      std::any_of(stored.begin(), stored.end(), [](char g) { return IsDigit(static_cast<std::uint8_t>(g)); }))
    for (const glyph::TextRun& run :
         glyph::RunsOf(stored, glyph::StorageLatinLetters(stored), true, glyph::LineOrder::RightToLeft))
      if (!run.latin) numbers.emplace_back(run.begin, run.end);
  // The line's bytes go straight out; a visual-order line's are collected
  // in chunks, to be turned round.
  std::string& bytes = reversed_ ? w.chunkBytes : out;
  const std::size_t bytesStart = bytes.size();
  std::vector<Chunk>& chunks = w.chunks;
  chunks.clear();
  auto open = [&](bool fileOrder) { chunks.push_back({bytes.size(), bytes.size(), fileOrder}); };
  auto close = [&] { chunks.back().end = bytes.size(); };
  {
    // The line converted, each step of the conversion a cell.
    foundation::CellRecorder& recorder = w.recorder;
    std::optional<std::string> made;
    foundation::Language letters = interface_;
    const std::optional<Utf8Form>& form = origins_.File() ? origins_.File()->Utf8() : std::nullopt;
    if (writes_ == Writes::Utf8) {
      letters = form ? form->letters : SharedLettersOf(text_.substr(s, e - s), interface_);
      made = converter_.StorageToUtf8(line, letters, &recorder);
    } else if (reversed_) {
      made = converter_.ConvertText(exportCode_, line, interface_, &recorder);
    } else {
      made = converter_.ConvertDocument(exportCode_, line, interface_, &recorder);
    }
    if (!made) {
      recorder.TakeInto(line.size(), 0, w.cells);
      return false;
    }
    const foundation::TextCells& cells = w.cells;
    recorder.TakeInto(line.size(), made->size(), w.cells);
    // The conversion's characters, numbers in the file's digits (the
    // interface's for the desktop, where no UTF-8 file tells them).
    std::u32string& chars = w.chars;
    std::vector<std::uint32_t>& charAt = w.charAt;  // the character each byte of `made` is part of, and the end
    chars.clear();
    charAt.clear();
    if (writes_ != Writes::Glyphs) {
      DecodeInto(*made, writes_ == Writes::Utf8 ? Writes::Utf8 : Writes::CodePage, chars, &charAt);
      charAt.push_back(static_cast<std::uint32_t>(chars.size()));
      if (writes_ == Writes::Utf8) InFormDigits(chars, form ? *form : InterfaceDigits());
    }
    // The cells of the conversion and the origins, side by side over the
    // line: a stretch both end at is written from its origins where each
    // keeps its bytes, else as converted.
    std::vector<std::size_t>& madeStart = w.madeStart;
    foundation::OutputStarts(cells, madeStart);
    if (!numbers.empty()) CutNumbers(origins, cells, madeStart, charAt, chars, numbers);
    // Origins written from where they came from, waiting: consecutive
    // ones of one piece stand in the order of its bytes (the reading turned
    // its runs and numbers, which the line's rule does not always turn back
    // so), the pieces as the line orders them.
    std::vector<std::size_t>& kept = w.kept;
    kept.clear();
    auto flush = [&] {
      for (std::size_t a = 0; a < kept.size();) {
        std::size_t b = a + 1;
        while (b < kept.size() && origins[kept[b]].piece == origins[kept[a]].piece &&
               origins[kept[b]].source == origins[kept[a]].source)
          ++b;
        std::stable_sort(kept.begin() + static_cast<std::ptrdiff_t>(a), kept.begin() + static_cast<std::ptrdiff_t>(b),
                         [&](std::size_t x, std::size_t y) { return origins[x].byte < origins[y].byte; });
        // (A visual-order line turns each stretch of the file's bytes as a
        // whole: where bytes between two are gone, a line end erased
        // between lines joined, the two are stretches apart, the later
        // written first.)
        for (std::size_t x = a; x < b;) {
          std::size_t y = x + 1;
          while (y < b &&
                 !(reversed_ && origins[kept[y]].byte > origins[kept[y - 1]].byte + origins[kept[y - 1]].bytes))
            ++y;
          open(origins[kept[x]].file);
          for (; x < y; ++x) AppendKept(origins[kept[x]], bytes);
          close();
        }
        a = b;
      }
      kept.clear();
    };
    std::size_t i = 0, k = 0;
    for (std::size_t pos = 0; pos < line.size();) {
      const std::size_t i0 = i, k0 = k;
      std::size_t oEnd = pos, cEnd = pos;
      while (oEnd != cEnd || oEnd == pos) {
        if (oEnd <= cEnd && i < origins.size()) {
          oEnd = origins[i].at + origins[i].length;
          ++i;
        } else if (k < cells.size()) {
          cEnd = cells[k].in + cells[k].inLength;
          ++k;
        } else {
          break;
        }
      }
      pos = std::max({oEnd, cEnd, pos + 1});
      // (A paste's characters are written in reading order, as the
      // conversion writes; the file's bytes stand in the file's order.)
      if (std::all_of(origins.begin() + static_cast<std::ptrdiff_t>(i0),
                      origins.begin() + static_cast<std::ptrdiff_t>(i), [&](const Origin& o) { return Keeps(o); })) {
        for (std::size_t x = i0; x < i; ++x) kept.push_back(x);
        continue;
      }
      flush();
      auto writeApart = [&](std::size_t x) {
        open(origins[x].file);
        AppendKept(origins[x], bytes);
        close();
      };
      // What gave no glyph at the stretch's edge that the reading turned
      // with the glyph beside it inside (a mark before or after a number,
      // read with it) goes with the stretch; else what stands before the
      // stretch stands before it.
      const bool characters = writes_ != Writes::Glyphs;
      while (characters && i < origins.size() && Apart(origins[i]) && origins[i].at == pos &&
             StandingOf(origins, i).turnedBefore)
        ++i;
      std::size_t first = i0;
      for (; first < i && Apart(origins[first]) && !(characters && StandingOf(origins, first).turnedAfter); ++first)
        writeApart(first);
      // What gave no glyph within the stretch stays where it stood: between
      // the characters the origins tell, else before the stretch, whatever
      // the conversion makes of the glyphs after it.
      auto writeApartBefore = [&] {
        for (std::size_t x = first; x < i; ++x)
          if (Apart(origins[x])) writeApart(x);
      };
      const std::size_t b0 = madeStart[k0], b1 = madeStart[k];
      if (writes_ == Writes::Glyphs) {
        writeApartBefore();
        open(false);
        bytes.append(*made, b0, b1 - b0);
      } else {
        const std::u32string_view conversion = std::u32string_view(chars).substr(charAt[b0], charAt[b1] - charAt[b0]);
        // What the writer put in, or the file held, where every origin tells it.
        std::u32string& meant = w.meant;
        meant.clear();
        const bool told = AppendMeant(origins, first, i, numbers, meant, w.apart);
        std::u32string_view written = conversion;
        if (told && i > first && Meant(conversion, meant, writes_, dropped_, w.written, w.lost, w.writtenAt)) {
          written = w.written;
          std::size_t done = 0;
          open(false);
          for (const auto& [at, x] : w.apart) {
            for (; done < w.writtenAt[at]; ++done) Encode(bytes, written[done], writes_);
            close();
            writeApart(x);
            open(false);
          }
          written = written.substr(done);
        } else {
          writeApartBefore();
          open(false);
          // What the origins held that the conversion does not give: what
          // no glyph shows, and what the encoding holds as another character.
          for (std::size_t x = first; x < i; ++x) {
            if (Apart(origins[x])) continue;
            std::u32string& held = w.held;
            held.clear();
            if (!AppendCharactersOf(origins[x], held)) continue;
            for (const char32_t c : held)
              if ((!HasGlyph(c) && written.find(c) == std::u32string_view::npos) || HeldAsAnother(c, writes_))
                AddOnce(dropped_, {&c, 1});
          }
        }
        for (const char32_t c : written) Encode(bytes, c, writes_);
      }
      close();
    }
    // What gave no glyph at the line's very end.
    for (; i < origins.size(); ++i)
      if (Keeps(origins[i])) kept.push_back(i);
    flush();
  }
  if (reversed_) {
    for (auto c = chunks.rbegin(); c != chunks.rend(); ++c) {
      const std::size_t from = out.size();
      out.append(bytes, c->begin, c->end - c->begin);
      if (!c->fileOrder) std::reverse(out.begin() + static_cast<std::ptrdiff_t>(from), out.end());
    }
    bytes.resize(bytesStart);
  }
  return true;
}

void LineWriter::WriteLineEnd(std::size_t s, std::size_t e, std::string& out) {
  if (e <= s) return;
  // The file's own line end where it still is one; else the file's usual
  // line end (the desktop's: LF). What gave no glyph beside it stays, on
  // the desktop too.
  std::vector<Origin>& origins = scratch_.origins;
  OriginsOf(s, e, origins, scratch_.was);
  static const std::string kDesktopLineEnd = "\n";
  const std::string& lineEnd = desktop_ ? kDesktopLineEnd : origins_.File()->LineEnd();
  const bool own = !desktop_ && std::all_of(origins.begin(), origins.end(),
                                            [&](const Origin& o) { return o.length == 0 || (o.file && Keeps(o)); });
  // (In a visual-order file what gave no glyph stands in the order its
  // line read turned gave it: its bytes go in their own order.)
  if (reversed_)
    for (auto run = origins.begin(); run != origins.end();) {
      const auto next = std::find_if(run, origins.end(), [](const Origin& o) { return o.length > 0; });
      std::stable_sort(run, next, [](const Origin& a, const Origin& b) { return a.byte < b.byte; });
      run = next == origins.end() ? next : next + 1;
    }
  bool ended = false;
  for (const Origin& o : origins) {
    if (Apart(o)) {
      AppendKept(o, out);
    } else if (own) {
      AppendKept(o, out);
    } else if (!ended) {
      out += lineEnd;
      ended = true;
    }
  }
  if (!own && !ended) out += lineEnd;
}

std::size_t LineWriter::WriteUntouchedLines(std::size_t s, std::string& out) {
  std::size_t start = 0;
  const NotesOrigins::Piece* piece = PieceAt(s, start);
  const NotesSource* file = origins_.File();
  if (!piece || !file || piece->origin != 0) return s;
  const std::size_t glyph = piece->at + (s - start), end = piece->at + piece->length;
  const std::size_t first = file->LineAt(glyph);
  // (A line that gave no glyph may go after the glyph before it.)
  if (file->LineGlyph(first) != glyph || GlyphlessLineAfter(first)) return s;
  // The lines of the file the piece holds whole; the last only where a
  // line of the notes ends with it.
  std::size_t last = first;
  while (last < file->LineCount() && file->LineGlyph(last + 1) <= end) ++last;
  while (last > first) {
    const std::size_t after = s + (file->LineGlyph(last) - glyph);
    // (What gave no glyph where the piece ends, the glyph after it gone,
    // goes with the line end before it: that line is written by its origins.)
    const bool leftBehind = last < file->LineCount() && file->LineGlyph(last) == end && !Holds(0, end);
    // (A visual-order file's lines, and the notes', end at CR LF alone.)
    const bool lineEnds = after == text_.size() ||
                          (file->How().reversed ? after >= 2 && text_.substr(after - 2, 2) == "\r\n"
                                                : after > 0 && (text_[after - 1] == '\n' || text_[after - 1] == '\r'));
    if (!leftBehind && lineEnds) break;
    --last;
  }
  if (last == first) return s;
  out.append(file->Bytes(), file->LineByte(first), file->LineByte(last) - file->LineByte(first));
  return s + (file->LineGlyph(last) - glyph);
}

std::vector<std::size_t> LineWriter::PartCutsWithin(std::size_t s, std::size_t e) {
  std::vector<std::size_t> cuts;
  const NotesSource* file = origins_.File();
  if (!file || file->PartCount() == file->LineCount()) return cuts;
  for (std::size_t at = s; at < e;) {
    std::size_t start = 0;
    const NotesOrigins::Piece* piece = PieceAt(at, start);
    if (!piece) break;
    const std::size_t end = std::min(start + piece->length, e);
    if (piece->origin == 0) {
      // The file's glyphs [first, last) stand at `at`.
      const std::size_t first = piece->at + (at - start), last = first + (end - at);
      for (std::size_t part = file->PartAt(first + 2); part < file->PartCount() && file->PartGlyph(part) < last; ++part)
        if (file->PartWithinLine(part) && file->PartGlyph(part) >= first + 2)
          cuts.push_back(at + (file->PartGlyph(part) - first));
    }
    at = end;
  }
  return cuts;
}

bool LineWriter::WriteUntouchedParts(std::size_t s, std::size_t e, std::string& out) {
  std::size_t start = 0;
  const NotesOrigins::Piece* piece = PieceAt(s, start);
  const NotesSource* file = origins_.File();
  if (!piece || !file || piece->origin != 0 || start + piece->length < e || e <= s) return false;
  const std::size_t first = piece->at + (s - start), last = first + (e - s);
  const std::size_t from = file->PartAt(first), to = file->PartAt(last);
  if (file->PartGlyph(from) != first || file->PartGlyph(to) != last || to <= from) return false;
  out.append(file->Bytes(), file->PartByte(from), file->PartByte(to) - file->PartByte(from));
  return true;
}

std::size_t LineWriter::CollectWithoutGlyphs(std::size_t s, std::size_t n, std::u32string& found) {
  auto add = [&](std::u32string_view chars) {
    for (const char32_t c : chars)
      if (!HasGlyph(c) && c != 0xFEFF) AddOnce(found, {&c, 1});
  };
  // Whole lines of the file: their bytes.
  std::string bytes;
  const NotesSource* file = origins_.File();
  if (const std::size_t end = WriteUntouchedLines(s, bytes); end > s) {
    if (file->HoldsCharacters()) add(Decoded(bytes, WritesOf(*file)));
    return end;
  }
  std::vector<Origin> origins;
  std::string was;
  OriginsOf(s, n, origins, was);
  for (const Origin& o : origins)
    if (const std::optional<std::u32string> chars = CharactersOf(o)) add(*chars);
  return n;
}

// Calls `line` with each line of `text` from `from`: its first glyph, the
// end of its text and its end (after its line end: CR LF, a lone CR or LF
// but in a visual-order file, which turns its lines whole between CR LF;
// the paragraph mark before a CR LF with them).
template <typename Line>
void ForEachLine(std::string_view text, std::size_t from, std::size_t to, bool crLfOnly, Line line) {
  for (std::size_t s = from; s < to;) {
    std::size_t e = crLfOnly ? text.find("\r\n", s) : text.find_first_of("\r\n", s);
    if (e == std::string_view::npos) e = text.size();
    std::size_t n = e;
    if (e < text.size()) n = e + (text[e] == '\r' && e + 1 < text.size() && text[e + 1] == '\n' ? 2 : 1);
    if (e < text.size() && e > s && static_cast<std::uint8_t>(text[e - 1]) == kParagraphMark) --e;
    s = line(s, e, n);
  }
}

}  // namespace

std::optional<std::string> WriteInForm(std::string_view text, const NotesOrigins& origins, const InFormWriting& how,
                                       NotesConverter& converter, std::u32string* dropped) {
  const NotesSource* file = origins.File();
  if (!file) return std::nullopt;
  std::u32string lost;
  std::string out;
  const std::optional<Utf8Form>& form = file->Utf8();
  if (form && form->byteOrderMark) out = "\xEF\xBB\xBF";
  if (origins.AsRead() && origins.Length() == text.size()) {
    out += file->Bytes();
  } else {
    const Writes writes = form ? Writes::Utf8 : file->HoldsCharacters() ? Writes::CodePage : Writes::Glyphs;
    LineWriter writer(text, origins, converter, writes, lost);
    writer.ExportBy(how.exportCode, how.reversed && !form);
    writer.TurnRuns(how.rightToLeft, file->How().codePageLike);
    bool failed = false;
    out.reserve(out.size() + file->Bytes().size() + text.size() / 8);
    // What gave no glyph at the file's very start goes with the glyph
    // after it; where the notes hold that no more, it stays at the start
    // while the first line still ends. (A visual-order file's first bytes
    // are its first line's last.)
    if (!file->How().reversed && file->GlyphCount() > 0 && !writer.Holds(0, 0) &&
        writer.Holds(0, file->LineGlyph(1) - 1)) {
      const NotesSource::Line first = file->ReadPart(0, converter);
      const auto leading = std::find_if(first.cells.begin(), first.cells.end(),
                                        [](const foundation::TextCell& c) { return c.outLength > 0; });
      for (auto c = first.cells.begin(); c != leading; ++c) out.append(file->Bytes(), c->in, c->inLength);
    }
    ForEachLine(text, 0, text.size(), file->How().reversed, [&](std::size_t s, std::size_t e, std::size_t n) {
      if (const std::size_t untouched = writer.WriteUntouchedLines(s, out); untouched > s) return untouched;
      // A long line the file's reading cut into parts: each stretch between
      // two cuts as the file's bytes where untouched, else converted alone.
      std::size_t from = s;
      if (e - s > 2 * file->How().partBytes)
        for (const std::size_t cut : writer.PartCutsWithin(s, e)) {
          if (!writer.WriteUntouchedParts(from, cut, out)) failed = failed || !writer.WriteContent(from, cut, out);
          from = cut;
        }
      failed = failed || !writer.WriteContent(from, e, out);
      writer.WriteLineEnd(e, n, out);
      return n;
    });
    if (failed) return std::nullopt;
    // The file's last line, where it gave no glyph (nothing but direction
    // marks, say), goes with the line end before it, and where that is gone
    // with the glyph before that (LineWriter::GlyphlessLineAfter); where the
    // notes hold neither (or the file gave no glyph at all), it stays at the
    // end. So does what gave no glyph after the last glyph of a last line
    // with no line end, where the notes hold that glyph no more, while the
    // line still begins: the line end before it is still the file's, or, in
    // a file of one line, its first glyph (as at the file's very start,
    // while the first line still ends).
    const std::size_t last = file->LineCount() - 1;
    if ((file->GlyphCount() == 0 || !writer.Holds(0, file->GlyphCount() - 1)) && !writer.GlyphlessLineAfter(last)) {
      const std::size_t begins = last > 0 ? file->LineGlyph(last) - 1 : 0;
      if (file->LineGlyph(last) == file->GlyphCount()) {
        out.append(file->Bytes(), file->LineByte(last));
      } else if (!file->How().reversed && writer.Holds(0, begins)) {
        const std::size_t part = file->PartCount() - 1;
        const NotesSource::Line line = file->ReadPart(part, converter);
        if (!line.glyphs.empty() && line.glyphs.back() != '\n' && line.glyphs.back() != '\r') {
          auto cell = line.cells.end();
          while (cell != line.cells.begin() && std::prev(cell)->outLength == 0) --cell;
          for (; cell != line.cells.end(); ++cell)
            out.append(file->Bytes(), file->PartByte(part) + cell->in, cell->inLength);
        }
      }
    }
  }
  for (const char32_t c : origins.Forgotten())
    if (lost.find(c) == std::u32string::npos) lost += c;
  // What the writer agreed to drop at an earlier save goes without a word.
  std::erase_if(lost, [&](char32_t c) { return origins.AgreedDrops().find(c) != std::u32string::npos; });
  if (dropped) *dropped = std::move(lost);
  return out;
}

std::u32string CharactersWithoutGlyphs(std::string_view text, const NotesOrigins& origins, NotesConverter& converter) {
  std::u32string found, unused;
  if (origins.Length() != text.size()) return found;
  LineWriter writer(text, origins, converter, Writes::Utf8, unused);
  const bool crLfOnly = origins.File() && origins.File()->How().reversed;
  ForEachLine(text, 0, text.size(), crLfOnly,
              [&](std::size_t s, std::size_t, std::size_t n) { return writer.CollectWithoutGlyphs(s, n, found); });
  for (const char32_t c : origins.Forgotten())
    if (found.find(c) == std::u32string::npos) found += c;
  return found;
}

namespace {

// The characters of the file `source` (which reads as `read`) that a save
// would change were its glyphs [from, from + count) written from their
// glyphs alone, as notes that no longer know where those came from write
// them: what shows no glyph, and the letters and digits the glyphs give as
// others (which of two kafs or yehs, which digits), of those the notes
// still show between (`shown`, their glyphs there): what the writer took
// out is no change a save makes behind their back. Each once, in the order
// met in the file: those the save writes fewer of than the file holds.
std::u32string ChangedByGlyphs(const std::shared_ptr<NotesSource>& source, std::string_view read, std::size_t from,
                               std::size_t count, std::string_view shown, NotesConverter& converter) {
  if (count == 0 || !source->HoldsCharacters()) return {};
  NotesOrigins glyphs(source);
  glyphs.Splice(from, count, count, PutIn::Glyphs());
  const NotesSource::Reading& how = source->How();
  const InFormWriting writing{NotesExportOfImport(how.importCode), how.reversed, how.rightToLeft};
  // (A conversion that fails fails the save too, which then says so.)
  const std::optional<std::string> written = WriteInForm(read, glyphs, writing, converter);
  if (!written) return {};
  const Writes writes = WritesOf(*source);
  const std::u32string was = Decoded(source->Bytes(), writes);
  std::unordered_map<char32_t, std::ptrdiff_t> fewer;
  for (const char32_t c : was) ++fewer[c];
  for (const char32_t c : Decoded(*written, writes))
    if (const auto known = fewer.find(c); known != fewer.end()) --known->second;
  // The letters and digits the notes still show, whatever their kind.
  std::array<bool, 256> seen{};
  for (const char g : shown) seen[static_cast<std::uint8_t>(g)] = true;
  std::u32string still;
  for (int g = 0; g < 256; ++g)
    if (seen[static_cast<std::size_t>(g)])
      for (const char32_t c : GlyphCharacters(static_cast<std::uint8_t>(g), foundation::Language::Persian)) {
        const char32_t folded = FoldedCharacter(c);
        AddOnce(still, {&folded, 1});
      }
  std::u32string changed;
  for (const char32_t c : was)
    if (fewer[c] > 0 && (!HasGlyph(c) || still.find(FoldedCharacter(c)) != std::u32string::npos))
      AddOnce(changed, {&c, 1});
  return changed;
}

}  // namespace

NotesOrigins OriginsOfTakenBack(std::shared_ptr<NotesSource> source, std::string_view read, std::string_view kept,
                                NotesConverter& converter) {
  if (!source || source->GlyphCount() != read.size()) return NotesOrigins(kept.size());
  const std::size_t most = std::min(read.size(), kept.size());
  std::size_t head = 0;
  while (head < most && read[head] == kept[head]) ++head;
  std::size_t tail = 0;
  while (tail < most - head && read[read.size() - 1 - tail] == kept[kept.size() - 1 - tail]) ++tail;
  const std::size_t gone = read.size() - head - tail, come = kept.size() - head - tail;
  // What the file held between that a save from the glyphs would change;
  // nothing where the notes hold nothing between, as the writer took it
  // all out.
  const std::u32string changed =
      come > 0 ? ChangedByGlyphs(source, read, head, gone, kept.substr(head, come), converter) : std::u32string();
  NotesOrigins origins(std::move(source));
  origins.Splice(head, gone, come, PutIn::Glyphs());
  origins.Forget(changed);
  return origins;
}

std::string DesktopTextOf(std::string_view text, std::size_t from, std::size_t to, const NotesOrigins& origins,
                          bool rightToLeft, foundation::Language interface, NotesConverter& converter) {
  to = std::min(to, text.size());
  std::string out;
  if (from >= to) return out;
  std::u32string lost;
  LineWriter writer(text, origins, converter, Writes::Utf8, lost);
  writer.AsDesktopText(interface);
  writer.TurnRuns(rightToLeft, true);
  // The lines from the one the selection begins in.
  std::size_t first = text.find_last_of("\r\n", from == 0 ? std::string_view::npos : from - 1);
  first = first == std::string_view::npos || from == 0 ? 0 : first + 1;
  ForEachLine(text, first, to, false, [&](std::size_t s, std::size_t e, std::size_t n) {
    writer.WriteContent(std::max(s, from), std::min(e, to), out);
    if (e >= from && n <= to && n > e) writer.WriteLineEnd(e, n, out);
    return n;
  });
  return out;
}

}  // namespace edit
