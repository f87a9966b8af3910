#include "stringtable.h"

#include <algorithm>
#include <cstdio>

#include "convert/kxconvrt.h"
#include "foundation/glyphtext.h"
#include "foundation/fontsample.h"

namespace stringgen {

namespace {

struct Range {
  int first, last;
};

// The entries of the tables: the parser's errors (11 is error 6's), the
// interface texts and this program's own (225-252 and 254-268, 270, 280
// for a paste into the notes, 301-307 and 309-314 for what a notes file
// seems to be and holds and what a save over it writes, 308 and 360-361
// for what a cut-short move of the research folder left, 362-364 for what
// the start made of a save cut short, 320-328 for the questions before a
// save loses what the notes or the file hold, and 340 for a new highlight
// title's colour that another title has).
constexpr Range kEntries[] = {{5, 11},    {23, 49},   {51, 152},  {154, 176}, {178, 192}, {195, 252}, {254, 268},
                              {270, 270}, {280, 280}, {301, 314}, {320, 328}, {340, 340}, {360, 364}};

// An entry past the table's count would be read and never written.
constexpr bool EntriesFitTheCount() {
  for (const Range& r : kEntries)
    if (r.last >= kEntryCount) return false;
  return true;
}
static_assert(EntriesFitTheCount(), "kEntryCount must exceed every entry number");

constexpr Range kPrint[] = {{46, 49}, {51, 66}};
constexpr Range kTips[] = {{25, 34},   {73, 98},   {102, 104}, {107, 133}, {137, 143}, {149, 152}, {155, 155},
                           {159, 159}, {162, 176}, {178, 179}, {186, 188}, {191, 192}, {195, 203}, {210, 219}};

bool In(const Range* ranges, std::size_t n, int entry) {
  for (std::size_t i = 0; i < n; ++i)
    if (entry >= ranges[i].first && entry <= ranges[i].last) return true;
  return false;
}

bool IsLatinLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

bool IsPlainAscii(std::string_view s, bool lineEnds) {
  return std::all_of(s.begin(), s.end(), [&](char c) {
    const auto b = static_cast<unsigned char>(c);
    return (b >= 32 && b < 127) || (lineEnds && (b == '\r' || b == '\n'));
  });
}

// {CR} and {LF} in a table's text.
std::string Unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size();) {
    if (text.substr(i, 4) == "{CR}") {
      out.push_back('\r');
      i += 4;
    } else if (text.substr(i, 4) == "{LF}") {
      out.push_back('\n');
      i += 4;
    } else {
      out.push_back(text[i++]);
    }
  }
  return out;
}

// Persian or Arabic text into screen glyphs in line order; "%s" and "%d"
// stay as they are for the program to fill in. Arabic digits take their
// Arabic shapes.
std::optional<std::string> ScreenLine(std::string_view text, foundation::Language language, std::string& error) {
  std::string out;
  std::size_t start = 0;
  auto piece = [&](std::string_view utf8) {
    if (std::any_of(utf8.begin(), utf8.end(), IsLatinLetter)) {
      error = "Latin letters, which the Persian and Arabic fonts do not draw";
      return false;
    }
    std::string glyphs;
    if (!foundation::ScreenGlyphsFromUtf8(utf8, glyphs, error)) return false;
    foundation::UseLanguageDigits(glyphs, language);
    out += glyphs;
    return true;
  };
  for (std::size_t at = text.find('%'); at != std::string_view::npos; at = text.find('%', at + 1)) {
    if (at + 1 < text.size() && (text[at + 1] == 's' || text[at + 1] == 'd')) {
      if (!piece(text.substr(start, at - start))) return std::nullopt;
      out += text.substr(at, 2);
      start = at + 2;
      ++at;
    }
  }
  if (!piece(text.substr(start))) return std::nullopt;
  return out;
}

std::optional<std::string> ScreenTip(std::string_view text, foundation::Language language, std::string& error) {
  std::vector<std::string> segments(1);
  for (char c : text) {
    if (c == '\\')
      segments.emplace_back();
    else
      segments.back().push_back(c);
  }
  std::string out;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    std::string segment = segments[i];
    if (i % 2 == 1) {
      if (!IsPlainAscii(segment, false)) {
        error = "segment " + std::to_string(i) + " is drawn in the English font and must be ASCII";
        return std::nullopt;
      }
    } else {
      const auto line = ScreenLine(segment, language, error);
      if (!line) return std::nullopt;
      segment.assign(line->rbegin(), line->rend());
    }
    // Segments are set edge to edge: a blank keeps the key apart from the words.
    const bool followed = i + 1 < segments.size() && !segments[i + 1].empty();
    if (!segment.empty() && followed && segment.back() != ' ') segment.push_back(' ');
    if (i > 0) out.push_back('\\');
    out += segment;
  }
  return out;
}

// Two-letter markup passes as it is; the text between codes becomes print
// glyphs. A code is a backslash, two characters and, when digits follow,
// the digits and the byte that ends them.
std::optional<std::string> PrintMarkup(std::string_view text, foundation::Language language, std::string& error) {
  std::string stored;
  std::string run;
  auto flush = [&]() {
    if (run.empty()) return true;
    const glyph::GlyphText g = glyph::Utf8ToGlyphs(run);
    if (!g.ok()) {
      error = g.error;
      return false;
    }
    stored += g.glyphs;
    run.clear();
    return true;
  };
  for (std::size_t i = 0; i < text.size();) {
    if (text[i] != '\\') {
      run.push_back(text[i++]);
      continue;
    }
    if (!flush()) return std::nullopt;
    std::size_t end = std::min(text.size(), i + 3);
    if (text.substr(i, 2) == "\\\\") end = i + 2;
    if (end < text.size() && text[end] >= '0' && text[end] <= '9') {
      while (end < text.size() && text[end] >= '0' && text[end] <= '9') ++end;
      if (end < text.size()) ++end;
    }
    stored += text.substr(i, end - i);
    i = end;
  }
  if (!flush()) return std::nullopt;
  std::string print;
  if (KxConverter::Program().Convert(stored, print, 46, language == foundation::Language::Arabic ? 1 : 0, 1) < 0) {
    error = "the print conversion refused it";
    return std::nullopt;
  }
  return print;
}

}  // namespace

const std::vector<int>& Entries() {
  static const std::vector<int> entries = [] {
    std::vector<int> all;
    for (const Range& r : kEntries)
      for (int e = r.first; e <= r.last; ++e) all.push_back(e);
    return all;
  }();
  return entries;
}

bool IsEntry(int entry) { return In(kEntries, std::size(kEntries), entry); }

Kind KindOf(int entry) {
  if (entry == 24) return Kind::Stored;
  if (In(kPrint, std::size(kPrint), entry)) return Kind::Print;
  if (In(kTips, std::size(kTips), entry)) return Kind::Tip;
  return Kind::Line;
}

bool IsGlyphInEveryTable(int entry) { return entry == 24 || entry == 181 || (entry >= 220 && entry <= 223); }

SourceTable ParseTable(std::string_view fileText) {
  SourceTable table;
  int lineNumber = 0;
  for (std::size_t at = 0; at < fileText.size();) {
    std::size_t end = fileText.find('\n', at);
    if (end == std::string_view::npos) end = fileText.size();
    std::string_view line = fileText.substr(at, end - at);
    at = end + 1;
    ++lineNumber;
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    if (line.empty() || line[0] == '#') continue;
    const std::string where = "line " + std::to_string(lineNumber) + ": ";
    const std::size_t tab = line.find('\t');
    int entry = 0;
    bool number = tab != std::string_view::npos && tab > 0 && tab <= 3;
    for (std::size_t i = 0; number && i < tab; ++i) {
      if (line[i] < '0' || line[i] > '9') number = false;
      entry = entry * 10 + (line[i] - '0');
    }
    if (!number) {
      table.problems.push_back(where + "not an entry number, a tab and a text");
      continue;
    }
    if (!IsEntry(entry)) {
      table.problems.push_back(where + "entry " + std::to_string(entry) + " is not one of the table's");
      continue;
    }
    if (!table.texts.emplace(entry, Unescape(line.substr(tab + 1))).second)
      table.problems.push_back(where + "entry " + std::to_string(entry) + " is given twice");
  }
  for (int entry : Entries())
    if (!table.texts.count(entry)) table.problems.push_back("entry " + std::to_string(entry) + " is missing");
  return table;
}

std::optional<std::string> ConvertEntry(int entry, std::string_view utf8, foundation::Language language,
                                        std::string& error) {
  error.clear();
  const Kind kind = KindOf(entry);
  if (language == foundation::Language::English && !IsGlyphInEveryTable(entry)) {
    if (!IsPlainAscii(utf8, true)) {
      error = "English texts are plain ASCII";
      return std::nullopt;
    }
    return std::string(utf8);
  }
  const foundation::Language as = foundation::TextLanguageOf(language);
  switch (kind) {
    case Kind::Stored: {
      const glyph::GlyphText g = glyph::Utf8ToGlyphs(utf8);
      if (!g.ok()) {
        error = g.error;
        return std::nullopt;
      }
      return g.glyphs;
    }
    case Kind::Tip:
      return ScreenTip(utf8, as, error);
    case Kind::Print:
      return PrintMarkup(utf8, as, error);
    case Kind::Line:
      break;
  }
  return ScreenLine(utf8, as, error);
}

std::string GenerateSource(const std::map<int, std::string> (&tables)[kLanguages]) {
  std::string out =
      "// Made by tools/stringgen from src/shell/strings/{fa,ar,en}.txt at build time.\n"
      "#include \"shell/texts.h\"\n\n"
      "static_assert(shell::texts::kEntryCount == " +
      std::to_string(kEntryCount) +
      ");\n\n"
      "namespace shell::texts {\n\n"
      "const char* const kTexts[3][kEntryCount] = {\n";
  const char* names[] = {"Persian", "Arabic", "English"};
  for (int language = 0; language < kLanguages; ++language) {
    out += "    // " + std::string(names[language]) + "\n    {\n";
    for (int entry = 0; entry < kEntryCount; ++entry) {
      const auto it = tables[language].find(entry);
      if (it == tables[language].end()) {
        out += "        nullptr,\n";
        continue;
      }
      out += "        \"";
      for (char c : it->second) {
        const auto b = static_cast<unsigned char>(c);
        if (b >= 32 && b < 127 && c != '"' && c != '\\' && c != '?') {
          out.push_back(c);
        } else {
          char octal[8];
          std::snprintf(octal, sizeof octal, "\\%03o", b);
          out += octal;
        }
      }
      out += "\",  // " + std::to_string(entry) + "\n";
    }
    out += "    },\n";
  }
  out += "};\n\n}  // namespace shell::texts\n";
  return out;
}

}  // namespace stringgen
