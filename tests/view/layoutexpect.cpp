/*
 * Evaluates one written property against a finished layout and answers with an empty string when
 * it holds, or with a short account of what is there instead. CheckLayoutProperty takes the first
 * word from a string stream, finds the line, entry, paragraph or anchor it names, and hands the
 * same stream on to CheckLine, CheckEntry or Fields, so each helper reads on from where the one
 * before stopped. Fields knows nothing of layouts: its caller passes a function from field name to
 * value. Malformed properties also come back as text, so a misspelt field fails its case instead
 * of passing.
 */
#include "layoutexpect.h"

#include <cctype>
#include <functional>
#include <optional>
#include <sstream>

#include "view/kxvdatamanager.h"
#include "viewtestsupport.h"

namespace viewtest {
namespace {

// A line is named by its paragraph and its number there, not by its index i in the whole layout,
// hence the search. Null means no such line, and the caller must test for it.
const KxLineInfo* FindLine(const KxVDataManager& data, int parag, int line) {
  for (int i = 0; i < data.GetLineCount(); ++i) {
    const KxLineInfo& info = data.GetLineInfo(i);
    if (info.parag == parag && info.lineNo == line) return &info;
  }
  return nullptr;
}

const KxParagInfo* FindParag(const KxVDataManager& data, int parag) {
  for (const KxParagInfo& p : data.ParagInfos())
    if (p.parag == parag) return &p;
  return nullptr;
}

// The line's characters, without the blanks at its end.
std::string Characters(const KxLineInfo& line) {
  std::string text;
  // Stops before index count: the closing entry there only carries the x of the line's end and is
  // no character.
  for (int k = 0; k < line.count; ++k) text.push_back(static_cast<char>(line.Entry(k).character));
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text;
}

// Glyph bytes are not readable text, so messages show them in decimal: "a b" becomes "97 32 98".
// Reading them as unsigned char keeps a byte of 200 from showing as -56.
std::string Bytes(std::string_view text) {
  std::string out;
  for (unsigned char c : text) out += (out.empty() ? "" : " ") + std::to_string(c);
  return out;
}

std::string Rest(std::istringstream& in) {
  std::string rest;
  // Only the blanks before the text are skipped. Blanks after it stay, and since Characters strips
  // those of the line, a "reads" text ending in a blank cannot match.
  std::getline(in >> std::ws, rest);
  return rest;
}

// A field's value, or nothing for a field the thing lacks.
using Field = std::function<std::optional<int>(const std::string& field)>;

// FIELD N pairs up to the end of `in`, each compared with `value`.
std::string Fields(std::istringstream& in, const Field& value) {
  // Wrong values are gathered so that one message names them all, while a malformed pair ends the
  // check at once. "top 0 height 30" on a line with top 4 and height 28 gives "top is 4; height is
  // 28; ".
  std::string field, problems;
  while (in >> field) {
    int expected = 0;
    if (!(in >> expected)) return "no number after " + field;
    const std::optional<int> actual = value(field);
    if (!actual) return "no field " + field;
    if (*actual != expected) problems += field + " is " + std::to_string(*actual) + "; ";
  }
  return problems;
}

std::string CheckLine(std::istringstream& in, const KxLineInfo& line) {
  // Remembered before the first word is taken, because that word may turn out to be a field name
  // that Fields has to read again.
  const std::streampos start = in.tellg();
  std::string word;
  in >> word;
  if (word == "reads" || word == "ends" || word == "starts") {
    const std::string how = word;
    // The word is overwritten here by the expected "with", which is why how keeps the original
    // keyword.
    if (how != "reads" && !(in >> word && word == "with")) return "\"with\" missing after " + how;
    // Markup turns {...} into screen glyphs, the form in which the line's entries hold their
    // characters.
    const std::string expected = Markup(Rest(in));
    const std::string actual = Characters(line);
    const bool holds = how == "reads"  ? actual == expected
                       : how == "ends" ? actual.ends_with(expected)
                                       : actual.starts_with(expected);
    return holds ? "" : "the line holds " + Bytes(actual) + ", not " + Bytes(expected);
  }
  if (word == "kashida") {
    // Both sides are built as index lists with single blanks and compared as text, so the expected
    // indexes must be in ascending order. With entries 3 and 7 stretched, "3 7" holds and "7 3"
    // does not.
    std::string expected, actual;
    for (std::string k; in >> k;) expected += (expected.empty() ? "" : " ") + k;
    for (int k = 0; k < line.count; ++k)
      if (line.Entry(k).stretch > 0) actual += (actual.empty() ? "" : " ") + std::to_string(k);
    if (actual.empty()) actual = "none";
    return actual == expected ? "" : "the stretched entries are " + actual;
  }
  // No keyword matched, so the stream goes back for Fields to read the pairs from the first name
  // on. The clear comes first because seekg does nothing on a failed stream.
  in.clear();
  in.seekg(start);
  return Fields(in, [&](const std::string& field) -> std::optional<int> {
    if (field == "top") return line.top;
    if (field == "height") return line.height;
    if (field == "ascent") return line.ascent;
    if (field == "descent") return line.descent;
    if (field == "entries") return line.count;
    // The first entry exists only on a line that has entries, and the end only where the closing
    // entry is stored. Otherwise the answer is "no field" rather than a read outside the table.
    if (field == "start" && line.count > 0) return line.Entry(0).x;
    if (field == "end" && static_cast<std::size_t>(line.count) < line.glyphs.size()) return line.Entry(line.count).x;
    return std::nullopt;
  });
}

std::string CheckEntry(std::istringstream& in, const KxGlyphEntry& entry) {
  std::string field, problems;
  while (in >> field) {
    if (field == "marks") {
      int first = 0, second = 0;
      if (!(in >> first)) return "no number after marks";
      // The second mark is optional, so the next character is looked at without being taken: a
      // digit starts the second number, anything else is left as the next field name. "marks 214 x
      // 30" therefore expects 214 and 0, then checks x.
      if (in >> std::ws, std::isdigit(in.peek())) in >> second;
      if (entry.diacritic1 != first || entry.diacritic2 != second)
        problems += "marks are " + std::to_string(entry.diacritic1) + " " + std::to_string(entry.diacritic2) + "; ";
      continue;
    }
    int expected = 0;
    if (!(in >> expected)) return "no number after " + field;
    // Stays empty for a name none of the tests below knows, which tells an unknown field from one
    // whose value is 0.
    std::optional<int> actual;
    if (field == "x") actual = entry.x;
    if (field == "stretch") actual = entry.stretch;
    if (field == "char") actual = entry.character;
    if (field == "flags") actual = entry.flags;
    if (!actual) return "no field " + field;
    if (*actual != expected) problems += field + " is " + std::to_string(*actual) + "; ";
  }
  return problems;
}

}  // namespace

std::string CheckLayoutProperty(std::string_view property, const LaidOut& layout) {
  std::istringstream in{std::string(property)};
  const KxVDataManager& data = *layout.data;
  std::string what;
  in >> what;
  if (what == "lines") {
    // When the number is left out, n stays -1, which no count equals, so the property fails.
    int n = -1;
    in >> n;
    return data.GetLineCount() == n ? "" : "there are " + std::to_string(data.GetLineCount()) + " lines";
  }
  if (what == "line" || what == "entry") {
    int parag = -1, line = -1;
    if (!(in >> parag >> line)) return "no paragraph and line";
    const KxLineInfo* info = FindLine(data, parag, line);
    if (!info) return "no line " + std::to_string(line) + " in paragraph " + std::to_string(parag);
    if (what == "line") return CheckLine(in, *info);
    int k = -1;
    // The index must be below count, which also keeps the closing entry out of reach here; its x
    // is checked as the line's "end".
    if (!(in >> k) || k < 0 || k >= info->count) return "no such entry";
    return CheckEntry(in, info->Entry(k));
  }
  if (what == "parag") {
    int parag = -1;
    in >> parag;
    const KxParagInfo* p = FindParag(data, parag);
    if (!p) return "no paragraph " + std::to_string(parag);
    return Fields(in, [&](const std::string& field) -> std::optional<int> {
      if (field == "language") return foundation::StoredLanguage(p->language);
      if (field == "right") return p->rightMargin;
      if (field == "left") return p->leftMargin;
      return std::nullopt;
    });
  }
  if (what == "window") {
    // Without this, the zeros LaidOut starts with would satisfy "first 0 last 0 full 0" though
    // nothing was filled.
    if (!layout.filled) return "no window was filled";
    return Fields(in, [&](const std::string& field) -> std::optional<int> {
      if (field == "first") return layout.firstVisible;
      if (field == "last") return layout.lastVisible;
      if (field == "full") return layout.full ? 1 : 0;
      return std::nullopt;
    });
  }
  if (what == "reports") {
    int n = -1;
    in >> n;
    return static_cast<int>(layout.reports.size()) == n ? ""
                                                        : std::to_string(layout.reports.size()) + " reports were made";
  }
  if (what == "anchor") {
    long long id = 0;
    std::string at;
    int parag = -1, line = -1, character = -1;
    if (!(in >> id >> at >> parag >> line >> character) || at != "at") return "an anchor is written ID at P L C";
    // The first anchor with the id decides; a later one with the same id is not looked at.
    for (const KxVPosId& a : data.Anchors())
      if (a.id == id)
        return a.parag == parag && a.line == line && a.charInLine == character
                   ? ""
                   : "it stands at " + std::to_string(a.parag) + " " + std::to_string(a.line) + " " +
                         std::to_string(a.charInLine);
    return "no anchor " + std::to_string(id);
  }
  return "no property " + what;
}

}  // namespace viewtest
