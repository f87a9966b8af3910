#include "foundation/glyphtext.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "foundation/latinruns.h"
#include "platform/codepage.h"

namespace glyph {
namespace {

constexpr char32_t kInvalid = 0xFFFFFFFF;
constexpr char32_t kLam = 0x644, kAlef = 0x627, kYehHamza = 0x626, kShadda = 0x651;
constexpr char32_t kHamzaAbove = 0x654, kDecimalSeparator = 0x66B, kThousandsSeparator = 0x66C;
constexpr char32_t kHeh = 0x647, kHehWithYehAbove = 0x6C0, kZwj = 0x200D;

struct Char {
  char32_t cp;
  std::size_t offset;
};

char32_t DecodeOne(std::string_view s, std::size_t& i) {
  const auto b0 = static_cast<unsigned char>(s[i]);
  int extra = 0;
  char32_t cp = 0;
  if (b0 < 0x80) {
    ++i;
    return b0;
  }
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else
    return kInvalid;
  if (i + static_cast<std::size_t>(extra) >= s.size()) return kInvalid;
  for (int k = 1; k <= extra; ++k) {
    const auto b = static_cast<unsigned char>(s[i + static_cast<std::size_t>(k)]);
    if ((b & 0xC0) != 0x80) return kInvalid;
    cp = (cp << 6) | (b & 0x3F);
  }
  static constexpr char32_t kMin[] = {0, 0x80, 0x800, 0x10000};
  if (cp < kMin[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return kInvalid;
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

bool IsLatinLetter(char32_t c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool IsAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }
bool IsAlnum(char32_t c) { return IsLatinLetter(c) || IsAsciiDigit(c); }

// Joining class of a character, from the master table. The Arabic block is
// all that joins; a table keeps whole-library conversion fast. The joiner
// makes its neighbours join as a kashida does, and heh with yeh above joins
// only the letter before it, though it is stored as heh and a hamza.
Joining JoiningOf(char32_t cp) {
  if (cp == kZwj) return Joining::Causing;
  if (cp == kHehWithYehAbove) return Joining::Right;
  static const auto table = [] {
    std::array<Joining, 0x700> t{};
    t.fill(Joining::None);
    for (const GlyphRow& r : GlyphRows()) {
      const bool joins = r.kind == GlyphKind::Letter || r.kind == GlyphKind::Mark || r.kind == GlyphKind::Kashida;
      if (joins && r.cp2 == 0 && r.cp < t.size() && t[r.cp] == Joining::None) t[r.cp] = r.join;
    }
    return t;
  }();
  return cp < table.size() ? table[cp] : Joining::None;
}

bool IsTransparent(char32_t cp) { return JoiningOf(cp) == Joining::Transparent; }

// Left-to-right runs inside right-to-left text, by the same rule on both sides
// of the conversion, so that reversing a run gives a run of the same extent:
// a segment is a stretch of ASCII signs (and the Arabic number separators); a
// segment with a Latin letter is one run from its first to its last letter or
// digit with the brackets that belong to it (FindLatinRun); in any other
// segment each number (digits joined by single separators) is a run.
struct Run {
  std::size_t begin, end;  // [begin, end)
  bool latin;
};

// The Arabic decimal and thousands separators as one side's text holds them
// (their characters, or their storage bytes).
struct NumberSeparators {
  char32_t decimal, thousands;
};

// The partner of a bracket that pairs (the ASCII parentheses, square and
// curly brackets); 0 for every other character.
char32_t BracketPartner(char32_t c) {
  const bool paired = c == '(' || c == ')' || c == '[' || c == ']' || c == '{' || c == '}';
  return paired ? MirroredInRightToLeft(c) : 0;
}

// The pair a bracket belongs to (0, 1, 2) and whether it opens it in
// reading order; pair -1 for every other character.
struct BracketKind {
  int pair;
  bool opens;
};
BracketKind KindOf(char32_t c) {
  constexpr std::u32string_view kOpening = U"([{", kClosing = U")]}";
  if (const std::size_t k = kOpening.find(c); k != std::u32string_view::npos) return {static_cast<int>(k), true};
  if (const std::size_t k = kClosing.find(c); k != std::u32string_view::npos) return {static_cast<int>(k), false};
  return {-1, false};
}

// The Latin run of the segment [from, to) of a line in reading order, which
// holds a Latin letter. Its core is its first to its last letter or digit. A
// bracket the core opens and leaves open is closed right after it, one it
// closes unopened was opened right before it: those belong to the run. When
// the core keeps a bracket that no neighbour pairs, every bracket at its ends
// belongs to it; when it keeps none, so do brackets around it in pairs. The
// brackets taken depend on the run alone and on its neighbours as pairs, not
// on which side a neighbour stands: turned round, the run is found again with
// its text around it turned or not, so turning twice gives the line back.
std::pair<std::size_t, std::size_t> FindLatinRun(const std::vector<char32_t>& s, std::size_t from, std::size_t to) {
  std::size_t b = from, e = to;
  while (!IsAlnum(s[b])) ++b;
  while (!IsAlnum(s[e - 1])) --e;
  int open[3] = {};  // brackets the core leaves open (less those it closes unopened)
  for (std::size_t k = b; k < e; ++k)
    if (const BracketKind kind = KindOf(s[k]); kind.pair >= 0) open[kind.pair] += kind.opens ? 1 : -1;
  for (; e < to; ++e) {
    const BracketKind kind = KindOf(s[e]);
    if (kind.pair < 0 || kind.opens || open[kind.pair] <= 0) break;
    --open[kind.pair];
  }
  for (; b > from; --b) {
    const BracketKind kind = KindOf(s[b - 1]);
    if (kind.pair < 0 || !kind.opens || open[kind.pair] >= 0) break;
    ++open[kind.pair];
  }
  if (open[0] != 0 || open[1] != 0 || open[2] != 0) {
    while (b > from && BracketPartner(s[b - 1]) != 0) --b;
    while (e < to && BracketPartner(s[e]) != 0) ++e;
  } else {
    while (b > from && e < to && BracketPartner(s[b - 1]) != 0 && BracketPartner(s[b - 1]) == s[e]) --b, ++e;
  }
  return {b, e};
}

// The runs of a line in reading order.
std::vector<Run> FindRunsInReadingOrder(const std::vector<char32_t>& s, NumberSeparators arabic) {
  auto isSegment = [&](char32_t c) { return (c >= 0x20 && c < 0x7F) || c == arabic.decimal || c == arabic.thousands; };
  auto isSeparator = [&](char32_t c) {
    return c == '.' || c == ',' || c == '/' || c == ':' || c == arabic.decimal || c == arabic.thousands;
  };
  std::vector<Run> runs;
  std::size_t i = 0;
  while (i < s.size()) {
    if (!isSegment(s[i])) {
      ++i;
      continue;
    }
    std::size_t j = i;
    while (j < s.size() && isSegment(s[j])) ++j;
    if (std::any_of(s.begin() + static_cast<std::ptrdiff_t>(i), s.begin() + static_cast<std::ptrdiff_t>(j),
                    IsLatinLetter)) {
      const auto [b, e] = FindLatinRun(s, i, j);
      runs.push_back({b, e, true});
    } else {
      for (std::size_t k = i; k < j;) {
        if (!IsAsciiDigit(s[k])) {
          ++k;
          continue;
        }
        std::size_t e = k + 1;
        while (e < j) {
          if (IsAsciiDigit(s[e]))
            ++e;
          else if (isSeparator(s[e]) && e + 1 < j && IsAsciiDigit(s[e + 1]))
            e += 2;
          else
            break;
        }
        runs.push_back({k, e, false});
        k = e;
      }
    }
    i = j;
  }
  return runs;
}

// The runs of a line in either order: one in right-to-left order (its runs
// reversed) is read turned round, where its runs read as they are read.
std::vector<Run> FindRuns(const std::vector<char32_t>& s, NumberSeparators arabic, LineOrder order) {
  if (order == LineOrder::Reading) return FindRunsInReadingOrder(s, arabic);
  std::vector<Run> runs = FindRunsInReadingOrder(std::vector<char32_t>(s.rbegin(), s.rend()), arabic);
  std::reverse(runs.begin(), runs.end());
  for (Run& r : runs) r = {s.size() - r.end, s.size() - r.begin, r.latin};
  return runs;
}

}  // namespace

std::vector<std::pair<std::size_t, std::size_t>> LatinRuns(std::u32string_view line, LineOrder order) {
  std::vector<std::pair<std::size_t, std::size_t>> out;
  for (const TextRun& r : LatinRunsAndNumbers(line, order))
    if (r.latin) out.emplace_back(r.begin, r.end);
  return out;
}

std::vector<TextRun> LatinRunsAndNumbers(std::u32string_view line, LineOrder order) {
  std::vector<TextRun> out;
  for (const Run& r :
       FindRuns(std::vector<char32_t>(line.begin(), line.end()), {kDecimalSeparator, kThousandsSeparator}, order))
    out.push_back({r.begin, r.end, r.latin});
  return out;
}

namespace {

// Characters dropped on the way in: direction marks carry nothing the glyph
// text can keep. (The joiner is dropped later, once it has joined.)
bool IsDropped(char32_t cp) {
  return cp == 0x200E || cp == 0x200F || (cp >= 0x202A && cp <= 0x202E) || (cp >= 0x2066 && cp <= 0x2069) ||
         cp == 0xFEFF;
}

// Spellings folded before conversion: native digits to ASCII, compatibility
// ligatures to their letters, alef wasla to alef.
void Normalize(const Char& c, std::vector<Char>& out) {
  const char32_t cp = c.cp;
  auto put = [&](char32_t x) { out.push_back({x, c.offset}); };
  if (cp >= 0x6F0 && cp <= 0x6F9) return put('0' + (cp - 0x6F0));
  if (cp >= 0x660 && cp <= 0x669) return put('0' + (cp - 0x660));
  if (cp == 0xFDF2) {
    put(kAlef);
    put(kLam);
    put(kLam);
    put(0x647);
    return;
  }
  if (cp >= 0xFEF5 && cp <= 0xFEFC) {
    static constexpr char32_t alefs[] = {0x622, 0x623, 0x625, 0x627};
    put(kLam);
    put(alefs[(cp - 0xFEF5) / 2]);
    return;
  }
  if (cp == 0x671) return put(kAlef);
  put(cp);
}

bool IsVowelWithShadda(char32_t cp) { return cp == 0x64E || cp == 0x64F || cp == 0x650 || cp == 0x64B || cp == 0x64C; }

// The cells of a conversion from the glyphs each character became (`units`,
// in the characters' order, before the runs are turned): the characters of
// one input character (a ligature spelled out) and a character with those
// it swallowed give one cell; a character that gives no glyph (a direction
// mark left out, the joiner) a cell of no glyphs where it stood, which goes
// with the character after it when a run is turned round.
foundation::TextCells CellsOfUnits(std::string_view utf8, const std::vector<Char>& chars,
                                   const std::vector<std::string>& units, const std::vector<bool>& swallowed,
                                   const std::vector<Run>& runs) {
  // Where the input character of each character ends.
  auto endOf = [&](std::size_t at) {
    std::size_t i = at;
    const char32_t cp = DecodeOne(utf8, i);
    if (i == at) return at + 1;
    if (cp == '\r' && i < utf8.size() && utf8[i] == '\n') ++i;
    return i;
  };
  foundation::TextCells cells;
  std::vector<std::size_t> glyphAt(chars.size() + 1, 0);  // each character's first glyph, before the runs turn
  std::size_t done = 0;                                   // input taken so far
  auto gap = [&](std::size_t to) {
    if (to > done) cells.push_back({static_cast<std::uint32_t>(done), static_cast<std::uint32_t>(to - done), 0, true});
    done = std::max(done, to);
  };
  for (std::size_t k = 0; k < chars.size(); ++k) {
    glyphAt[k + 1] = glyphAt[k] + units[k].size();
    const bool joined = k > 0 && (chars[k].offset == chars[k - 1].offset || swallowed[k]);
    const std::size_t end = std::max(endOf(chars[k].offset), done);
    if (joined && !cells.empty()) {
      cells.back().inLength = static_cast<std::uint32_t>(end - cells.back().in);
      cells.back().outLength += static_cast<std::uint32_t>(units[k].size());
    } else {
      gap(chars[k].offset);
      cells.push_back({static_cast<std::uint32_t>(done), static_cast<std::uint32_t>(end - done),
                       static_cast<std::uint32_t>(units[k].size()), true});
    }
    done = end;
  }
  gap(utf8.size());
  std::vector<std::pair<std::size_t, std::size_t>> turned;
  for (const Run& r : runs)
    if (glyphAt[r.end] > glyphAt[r.begin]) turned.emplace_back(glyphAt[r.begin], glyphAt[r.end]);
  foundation::TurnOutput(cells, turned);
  return cells;
}

std::string Hex(char32_t cp) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(cp));
  return buf;
}

}  // namespace

char32_t MirroredInRightToLeft(char32_t cp) {
  switch (cp) {
    case '(':
      return ')';
    case ')':
      return '(';
    case '[':
      return ']';
    case ']':
      return '[';
    case '{':
      return '}';
    case '}':
      return '{';
    case '<':
      return '>';
    case '>':
      return '<';
    case 0xAB:
      return 0xBB;
    case 0xBB:
      return 0xAB;
    default:
      return cp;
  }
}

GlyphText Utf8ToGlyphs(std::string_view utf8, BaseDirection direction, foundation::TextCells* cells) {
  GlyphText result;
  if (cells) cells->clear();
  std::vector<Char> chars;
  chars.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t at = i;
    const char32_t cp = DecodeOne(utf8, i);
    if (cp == kInvalid) {
      result.error = "invalid UTF-8";
      result.errorOffset = at;
      return result;
    }
    if (cp == '\r') {
      if (i < utf8.size() && utf8[i] == '\n') ++i;
      chars.push_back({'\n', at});
    } else if (!IsDropped(cp)) {
      Normalize({cp, at}, chars);
    }
  }

  std::vector<char32_t> s(chars.size());
  std::transform(chars.begin(), chars.end(), s.begin(), [](const Char& c) { return c.cp; });
  const bool rtl = direction == BaseDirection::RightToLeft;
  std::vector<Run> runs;
  if (rtl) runs = FindRuns(s, {kDecimalSeparator, kThousandsSeparator}, LineOrder::Reading);
  std::vector<bool> inLatin(s.size(), false);
  for (const Run& r : runs)
    if (r.latin)
      std::fill(inLatin.begin() + static_cast<std::ptrdiff_t>(r.begin),
                inLatin.begin() + static_cast<std::ptrdiff_t>(r.end), true);

  // Index of the nearest non-mark character before/after i, or npos.
  auto neighbour = [&](std::size_t i, int step) -> std::size_t {
    for (std::size_t k = i;;) {
      if (step < 0 && k == 0) return std::string::npos;
      k = step < 0 ? k - 1 : k + 1;
      if (k >= s.size()) return std::string::npos;
      if (!IsTransparent(s[k])) return k;
    }
  };
  auto joinsNext = [&](std::size_t k) {
    if (k == std::string::npos) return false;
    const Joining j = JoiningOf(s[k]);
    return j == Joining::Dual || j == Joining::Causing;
  };
  auto acceptsJoin = [&](std::size_t k) {
    if (k == std::string::npos) return false;
    const Joining j = JoiningOf(s[k]);
    return j == Joining::Dual || j == Joining::Causing || j == Joining::Right;
  };

  // Storage bytes per character; a character swallowed by a ligature gets none.
  std::vector<std::string> units(s.size());
  // A character a ligature or a combined mark swallowed is its owner's.
  std::vector<bool> swallowed(s.size(), false);
  auto swallowNext = [&](std::size_t i) {
    if (i + 1 < swallowed.size()) swallowed[i + 1] = true;
  };
  const std::uint8_t hamzaAbove = *StorageByteOf(kHamzaAbove);
  for (std::size_t i = 0; i < s.size(); ++i) {
    const char32_t cp = s[i];
    std::string& out = units[i];
    auto fail = [&](const std::string& why) {
      result.error = why;
      result.errorOffset = chars[i].offset;
    };
    if (cp == '\n') {
      out = "\r\n";
      continue;
    }
    if (cp == '\t') {
      out = "\t";
      continue;
    }
    if (cp == kZwj) continue;  // it has done its work in the joins around it
    const Joining join = JoiningOf(cp);
    if (join == Joining::Transparent) {
      // A shadda next to a vowel takes the combined mark.
      if (cp == kShadda && i + 1 < s.size() && IsVowelWithShadda(s[i + 1])) {
        out.push_back(static_cast<char>(*StorageByteOf(kShadda, GlyphForm::None, s[i + 1])));
        swallowNext(i++);
        continue;
      }
      if (IsVowelWithShadda(cp) && i + 1 < s.size() && s[i + 1] == kShadda) {
        out.push_back(static_cast<char>(*StorageByteOf(kShadda, GlyphForm::None, cp)));
        swallowNext(i++);
        continue;
      }
    }
    const bool isLetter = join == Joining::Dual || join == Joining::Right || join == Joining::Causing;
    GlyphForm form = GlyphForm::None;
    if (isLetter && cp != 0x640) {
      const bool before = join != Joining::Causing && joinsNext(neighbour(i, -1));
      const bool after = (join == Joining::Dual) && acceptsJoin(neighbour(i, +1));
      form = before ? (after ? GlyphForm::Medi : GlyphForm::Fina) : (after ? GlyphForm::Init : GlyphForm::Isol);
      if (cp == kLam && i + 1 < s.size() && s[i + 1] == kAlef) {
        // Lam directly followed by plain alef is one glyph; with a mark between them it is not.
        const GlyphForm ligature = before ? GlyphForm::Fina : GlyphForm::Isol;
        out.push_back(static_cast<char>(*StorageByteOf(kLam, ligature, kAlef)));
        swallowNext(i++);
        continue;
      }
      if (cp == kHehWithYehAbove) {
        // Heh with yeh above is written as heh with hamza above.
        out.push_back(static_cast<char>(*StorageByteOf(kHeh, form)));
        out.push_back(static_cast<char>(hamzaAbove));
        continue;
      }
      if (cp == kYehHamza && (form == GlyphForm::Medi || form == GlyphForm::Init)) {
        out.push_back(static_cast<char>(*StorageByteOf(0x6CC, form)));
        out.push_back(static_cast<char>(hamzaAbove));
        continue;
      }
    }
    const char32_t drawn = rtl && !inLatin[i] ? MirroredInRightToLeft(cp) : cp;
    const auto g = StorageByteOf(drawn, form);
    if (!g || (drawn < 0x20 && drawn != '\t')) {
      fail("no glyph for " + Hex(cp));
      return result;
    }
    out.push_back(static_cast<char>(*g));
  }

  if (cells) *cells = CellsOfUnits(utf8, chars, units, swallowed, runs);
  for (const Run& r : runs)
    std::reverse(units.begin() + static_cast<std::ptrdiff_t>(r.begin),
                 units.begin() + static_cast<std::ptrdiff_t>(r.end));
  for (const std::string& u : units) result.glyphs += u;
  return result;
}

bool IsUtf8ArabicText(std::string_view bytes) {
  if (bytes.starts_with("\xEF\xBB\xBF")) return true;
  bool arabic = false;
  for (std::size_t i = 0; i < bytes.size();) {
    const char32_t cp = DecodeOne(bytes, i);
    if (cp == kInvalid) return false;
    arabic =
        arabic || (cp >= 0x0620 && cp <= 0x06FF) || (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFC);
  }
  return arabic;
}

namespace {

// Cells of the text a replacing conversion read, given in the bytes of the
// text it was given: each character of that text became the same character
// or a '?' in its place.
void IntoOriginalBytes(foundation::TextCells& cells, std::string_view original, std::string_view replaced) {
  if (original.size() == replaced.size()) return;  // a character of one byte for one of one byte
  std::vector<std::uint32_t> at(replaced.size() + 1, static_cast<std::uint32_t>(original.size()));
  for (std::size_t o = 0, r = 0; o < original.size() && r < replaced.size();) {
    at[r] = static_cast<std::uint32_t>(o);
    const std::size_t o0 = o, r0 = r;
    DecodeOne(original, o);
    DecodeOne(replaced, r);
    if (o == o0) ++o;
    if (r == r0) ++r;
  }
  for (foundation::TextCell& c : cells) {
    const std::uint32_t begin = at[std::min<std::size_t>(c.in, replaced.size())];
    const std::uint32_t end = at[std::min<std::size_t>(c.in + c.inLength, replaced.size())];
    c.in = begin;
    c.inLength = end >= begin ? end - begin : 0;
  }
}

}  // namespace

std::optional<std::string> Utf8ToGlyphsReplacing(std::string_view utf8, BaseDirection direction, std::u32string* unheld,
                                                 foundation::TextCells* cells) {
  // Whether a character alone converts in each direction, asked once for each.
  static std::vector<std::int8_t> known(2 * 0x10000, -1);
  const std::size_t table = direction == BaseDirection::RightToLeft ? 0 : 0x10000;
  std::string text;
  text.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const std::size_t at = i;
    const char32_t cp = DecodeOne(utf8, i);
    if (cp == kInvalid) return std::nullopt;
    bool has = cp < 0x80 ? cp >= 0x20 || cp == '\r' || cp == '\n' || cp == '\t' : cp < 0x10000;
    if (has && cp >= 0x80) {
      std::int8_t& answer = known[table + cp];
      if (answer < 0) answer = Utf8ToGlyphs(utf8.substr(at, i - at), direction).ok() ? 1 : 0;
      has = answer == 1;
    }
    if (has)
      text.append(utf8.substr(at, i - at));
    else
      text += '?';
    if (unheld && (!has || (IsDropped(cp) && cp != 0xFEFF))) *unheld += cp;
  }
  // What the test alone lets through (a joiner that cannot be kept, a
  // control character) goes the same way, however many there are: each
  // pass turns one more character into '?', which converts, so the passes
  // end within the text's length.
  for (;;) {
    GlyphText g = Utf8ToGlyphs(text, direction, cells);
    if (g.ok()) {
      if (cells) IntoOriginalBytes(*cells, utf8, text);
      return std::move(g.glyphs);
    }
    std::size_t end = g.errorOffset;
    const char32_t cp = end < text.size() && text[end] != '?' ? DecodeOne(text, end) : kInvalid;
    if (cp == kInvalid) return std::nullopt;
    text.replace(g.errorOffset, end - g.errorOffset, "?");
    if (unheld) *unheld += cp;
  }
}

std::string GlyphsToUtf8(std::string_view glyphs, foundation::Language language, BaseDirection direction) {
  const NumberSeparators separators{*StorageByteOf(kDecimalSeparator), *StorageByteOf(kThousandsSeparator)};
  const std::uint8_t hamzaAbove = *StorageByteOf(kHamzaAbove);
  std::vector<char32_t> s(glyphs.size());
  std::transform(glyphs.begin(), glyphs.end(), s.begin(), [](char c) { return static_cast<unsigned char>(c); });
  const bool rtl = direction == BaseDirection::RightToLeft;
  std::vector<Run> runs;
  if (rtl) runs = FindRuns(s, separators, LineOrder::RightToLeft);

  std::vector<std::uint8_t> order(s.size());
  std::vector<bool> inLatin(s.size(), false), inNumber(s.size(), false);
  std::transform(s.begin(), s.end(), order.begin(), [](char32_t c) { return static_cast<std::uint8_t>(c); });
  for (const Run& r : runs) {
    std::reverse(order.begin() + static_cast<std::ptrdiff_t>(r.begin),
                 order.begin() + static_cast<std::ptrdiff_t>(r.end));
    auto& flags = r.latin ? inLatin : inNumber;
    std::fill(flags.begin() + static_cast<std::ptrdiff_t>(r.begin), flags.begin() + static_cast<std::ptrdiff_t>(r.end),
              true);
  }

  const char32_t zero = language == foundation::Language::Arabic ? 0x660 : 0x6F0;
  std::string out;
  out.reserve(glyphs.size() * 2);
  for (std::size_t i = 0; i < order.size(); ++i) {
    const std::uint8_t g = order[i];
    if (g == '\r' || g == '\n' || g == 0xB1) {
      if (g == '\r' && i + 1 < order.size() && order[i + 1] == '\n') ++i;
      out.push_back('\n');
      continue;
    }
    if (g == '\t') {
      out.push_back('\t');
      continue;
    }
    if (inNumber[i] && g >= '0' && g <= '9') {
      platform::AppendUtf8(out, zero + (g - '0'));
      continue;
    }
    const GlyphRow* r = StorageRow(g, language);
    if (!r || r->cp == 0 || r->cp < 0x20) continue;
    char32_t cp = r->cp;
    if (r->kind == GlyphKind::Letter && r->cp == (language == foundation::Language::Arabic ? 0x64A : 0x6CC) &&
        (r->form == GlyphForm::Medi || r->form == GlyphForm::Init) && i + 1 < order.size() &&
        order[i + 1] == hamzaAbove) {
      cp = kYehHamza;
      ++i;
    }
    if (r->kind == GlyphKind::Mark) {
      for (const char32_t c : TextCharacters(*r)) platform::AppendUtf8(out, c);
      continue;
    }
    platform::AppendUtf8(out, rtl && !inLatin[i] ? MirroredInRightToLeft(cp) : cp);
    if (r->cp2 != 0) platform::AppendUtf8(out, r->cp2);
  }
  return out;
}

}  // namespace glyph
