/*
 * Turns UTF-8 notes into storage glyphs line by line and learns on the way which digits, letters
 * and line end the file was written with. ReadUtf8Lines drives this: long lines are cut by
 * Utf8PartCuts, each part goes through Utf8AsImported, and the numbers of each line are recorded
 * in a Utf8Form. InFormDigits looks numbers up in that form, so it has to walk a line with the
 * same ForEachDigits and build the same AsciiDigits key as the reading did.
 */
#include "edit/editor/utf8notes.h"

#include <algorithm>
#include <map>
#include <vector>

#include "edit/editor/glyphletters.h"
#include "edit/editor/notestext.h"
#include "foundation/glyphtext.h"
#include "foundation/latinorder.h"
#include "platform/codepage.h"

namespace edit {

namespace {

// Decoded here, not through the C library's converter: a save of a UTF-8
// file asks for the characters of every line it changes, and opening a
// converter each time was a fifth of such a save.
std::u32string CodePoints(std::string_view utf8) { return platform::Utf8ToUtf32(utf8); }

// The zero of the digits a character is one of (ASCII, Arabic-Indic,
// Persian), or 0.
char32_t ZeroOf(char32_t c) {
  for (const char32_t zero : {U'0', char32_t{0x0660}, char32_t{0x06F0}})
    if (c >= zero && c <= zero + 9) return zero;
  return 0;
}

// Calls `digits` with each stretch of digits of the numbers and the Latin
// words of a line, as [begin, end) and whether a Latin word holds it.
template <typename Digits>
void ForEachDigits(const std::u32string& line, Digits digits) {
  // The runs are found on a copy with ASCII digits, so a number is treated alike whichever digits
  // it is written in. One character replaces one, so positions in the copy hold for `line` too.
  std::u32string ascii = line;
  for (char32_t& c : ascii)
    if (const char32_t zero = ZeroOf(c)) c = U'0' + (c - zero);
  for (const glyph::TextRun& run : glyph::LatinRunsAndNumbers(ascii, glyph::LineOrder::Reading)) {
    for (std::size_t i = run.begin; i < run.end;) {
      std::size_t j = i;
      while (j < run.end && ZeroOf(line[j])) ++j;
      if (j > i) digits(i, j, run.latin);
      i = j + (j == i ? 1 : 0);
    }
  }
}

// The key is the same for each kind of digit: U+06F1 U+06F2 gives "12". The range must hold digits
// only, since ZeroOf gives 0 for anything else.
std::string AsciiDigits(const std::u32string& line, std::size_t begin, std::size_t end) {
  std::string value;
  for (std::size_t k = begin; k < end; ++k) value += static_cast<char>('0' + (line[k] - ZeroOf(line[k])));
  return value;
}

}  // namespace

std::optional<std::string> Utf8AsImported(std::string_view utf8, std::u32string* unheld, foundation::TextCells* cells) {
  std::optional<std::string> glyphs =
      glyph::Utf8ToGlyphsReplacing(utf8, glyph::BaseDirection::RightToLeft, unheld, cells);
  if (!glyphs) return std::nullopt;
  std::vector<bool> letters = glyph::StorageLatinLetters(*glyphs);
  std::vector<std::pair<std::size_t, std::size_t>> turned;
  glyph::TurnLatinRuns(*glyphs, letters, true, glyph::LineOrder::RightToLeft, true, cells ? &turned : nullptr);
  // The cells were filled for the order before the turn, so the same turns are applied to them.
  if (cells) foundation::TurnOutput(*cells, turned);
  return glyphs;
}

bool PartCut(char32_t before, char32_t after) {
  auto letter = [](char32_t c) {
    const bool arabic = (c >= 0x0621 && c <= 0x063A) || (c >= 0x0641 && c <= 0x064A) || c == 0x067E || c == 0x0686 ||
                        c == 0x0698 || c == 0x06A9 || c == 0x06AF || c == 0x06CC;
    return arabic && HasGlyph(c);
  };
  return letter(before) && letter(after);
}

std::vector<std::size_t> Utf8PartCuts(std::string_view line, std::size_t every) {
  std::vector<std::size_t> cuts;
  auto continuation = [&](std::size_t at) { return (static_cast<std::uint8_t>(line[at]) & 0xC0) == 0x80; };
  std::size_t from = every;
  while (from < line.size()) {
    const std::size_t blank = line.find(' ', from);
    if (blank == std::string_view::npos || blank + 1 >= line.size()) break;
    from = blank + 1;
    // Steps back over continuation bytes to the lead byte of the character before the blank. With
    // a two-byte letter at 4098 and the blank at 4100, start goes to 4099 here and to 4098 below.
    std::size_t start = blank;
    while (start > 0 && blank - start < 4 && continuation(start - 1)) --start;
    if (start == 0) continue;
    --start;
    std::size_t beforeLength = 0, afterLength = 0;
    const char32_t before = platform::DecodeUtf8(line.substr(start, blank - start), beforeLength);
    const char32_t after = platform::DecodeUtf8(line.substr(blank + 1), afterLength);
    if (beforeLength != blank - start || !PartCut(before, after)) continue;
    cuts.push_back(blank + 1);
    // The next search starts a full `every` after the cut: with 4096, a cut at 4101 looks on from
    // 8197, so no part but the last can be shorter than `every`.
    from = blank + 1 + every;
  }
  return cuts;
}

std::optional<std::string> ReadUtf8Lines(std::string_view file, foundation::Language language, Utf8Form& form,
                                         std::u32string* unheld, LineStarts* starts, LineStarts* cuts,
                                         std::size_t partBytes) {
  std::string text;
  int persian = 0, arabic = 0;
  std::map<char32_t, int> zeros;
  const std::vector<FileLine> lines = FileLines(file, true);
  std::u32string met;
  if (starts) starts->reserve(lines.size() + 1);
  for (const FileLine& line : lines) {
    const std::size_t lineByte = static_cast<std::size_t>(line.text.data() - file.data());
    if (starts) starts->emplace_back(text.size(), lineByte);
    // A long line in parts, each read alone as the save reads it again.
    std::vector<std::size_t> parts;
    if (cuts && partBytes > 0 && line.text.size() > 2 * partBytes) parts = Utf8PartCuts(line.text, partBytes);
    // The line's end closes the last part, so the loop runs once even for an empty or uncut line.
    parts.push_back(line.text.size());
    for (std::size_t k = 0, from = 0; k < parts.size(); from = parts[k++]) {
      if (k > 0) cuts->emplace_back(text.size(), lineByte + from);
      const std::optional<std::string> glyphs =
          Utf8AsImported(line.text.substr(from, parts[k] - from), unheld ? &met : nullptr);
      // One bad line gives up the whole file, though `form`, `starts` and `cuts` may already hold
      // entries of earlier lines.
      if (!glyphs) return std::nullopt;
      text += *glyphs;
    }
    if (unheld) {
      AddOnce(*unheld, met);
      met.clear();
    }
    // Storage text takes CR LF whatever end the file had, and the offsets in `starts` count it. A
    // last line without an end gets none.
    if (!line.end.empty()) text += "\r\n";
    const std::u32string chars = CodePoints(line.text);
    for (const char32_t c : chars) {
      persian += c == 0x06CC || c == 0x06A9;
      arabic += c == 0x064A || c == 0x0643;
    }
    ForEachDigits(chars, [&](std::size_t begin, std::size_t end, bool latin) {
      if (latin) return;
      const char32_t zero = ZeroOf(chars[begin]);
      // emplace keeps the first entry: a number met again in other digits does not change it, but
      // is still counted below.
      form.numberZeros.emplace(AsciiDigits(chars, begin, end), zero);
      ++zeros[zero];
    });
  }
  const auto ended = std::find_if(lines.begin(), lines.end(), [](const FileLine& l) { return !l.end.empty(); });
  form.lineEnd = ended != lines.end() ? ended->end : "\n";
  form.letters = persian != arabic ? (persian > arabic ? foundation::Language::Persian : foundation::Language::Arabic)
                                   : foundation::TextLanguageOf(language);
  // Most of the numbers' digits; as many of two kinds, the letters' own.
  form.zero = form.letters == foundation::Language::Arabic ? char32_t{0x0660} : char32_t{0x06F0};
  // Only a strictly higher count takes over from the letters' own digits, so a file without
  // numbers keeps those.
  int most = zeros[form.zero];
  for (const auto& [zero, count] : zeros)
    if (count > most) most = count, form.zero = zero;
  return text;
}

void InFormDigits(std::u32string& chars, const Utf8Form& form) {
  ForEachDigits(chars, [&](std::size_t begin, std::size_t end, bool latin) {
    if (latin) return;
    char32_t zero = form.zero;
    if (const auto known = form.numberZeros.find(AsciiDigits(chars, begin, end)); known != form.numberZeros.end())
      zero = known->second;
    // This rewrites the string ForEachDigits is walking, which works because each digit is
    // replaced by one digit, behind the place the walk goes on from.
    for (std::size_t i = begin; i < end; ++i) chars[i] = zero + (chars[i] - ZeroOf(chars[i]));
  });
}

}  // namespace edit
