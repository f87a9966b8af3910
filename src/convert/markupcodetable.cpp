/*
 * Recognises two-letter codes after a backslash and copies them to the output with their
 * arguments. MarkupPassThrough gets the table row from FindMarkupCode and the argument pattern
 * from GetMarkupCode, then lets MarkupArgLength measure the '#' arguments. It returns how many
 * input bytes it took; 0 means nothing was written and the backslash is left to the caller.
 */
#include "convert/markupcodetable.h"

#include <cctype>

namespace conv {

// The empty code in the last row ends the search in FindMarkupCode, so new rows go before it. Each
// '#' in a pattern is one argument; '$' is one byte copied as it stands.
const std::array<MarkupCodeRow, 51> MarkupCodeTable = {{
    {"CF", "#"}, {"CB", "#"}, {"FA", "#"}, {"BE", ""},     {"BD", ""},      {"IE", ""},  {"ID", ""},  {"SE", ""},
    {"SD", ""},  {"UE", ""},  {"UD", ""},  {"FS", "#"},    {"OF", ""},      {"UF", ""},  {"SH", "#"}, {"X1", ""},
    {"X2", ""},  {"XX", "$"}, {"AC", ""},  {"AF", ""},     {"AL", ""},      {"AR", ""},  {"DW", "#"}, {"DR", "#"},
    {"PI", "#"}, {"GS", "#"}, {"GD", "#"}, {"PC", "####"}, {"PP", "#####"}, {"P1", ""},  {"P2", ""},  {"P3", ""},
    {"P4", ""},  {"PB", ""},  {"PE", ""},  {"TB", ""},     {"TE", ""},      {"DB", "#"}, {"DT", "#"}, {"HD", ""},
    {"HE", ""},  {"HO", ""},  {"HV", ""},  {"FD", ""},     {"FE", ""},      {"FO", ""},  {"FV", ""},  {"T@", ""},
    {"S@", ""},  {"FN", ""},  {"", ""},
}};

// FindMarkupCode does not search these rows, so MarkupPassThrough treats their codes as unknown.
const std::array<MarkupCodeRow, 11> PrinterOnlyMarkupCodes = {{
    {"OC", ""},
    {"UC", ""},
    {"LM", "#"},
    {"RM", "#"},
    {"S}", ""},
    {"P}", ""},
    {"PT", "#"},
    {"PV", "####"},
    {"RD", ""},
    {"LR", ""},
    {"RL", ""},
}};

int FindMarkupCode(std::string_view code) {
  for (std::size_t row = 0; MarkupCodeTable[row].code[0] != '\0'; ++row) {
    if (code == MarkupCodeTable[row].code) return static_cast<int>(row);
  }
  return -1;
}

std::string_view GetMarkupCode(int row) {
  if (row < 0 || static_cast<std::size_t>(row) >= MarkupCodeTable.size()) return {};
  return MarkupCodeTable[static_cast<std::size_t>(row)].pattern;
}

int MarkupArgLength(int count, std::string_view text) {
  std::size_t pos = 0;
  int length = 0;
  auto at = [&](std::size_t i) { return i < text.size() ? text[i] : '\0'; };
  // An argument is a run of digits plus the one byte that ends it, whatever it is: "12@x" gives 3
  // for one argument. Two bytes must remain to start one, so a lone last digit yields -1.
  while (count != 0 && at(pos) != '\0' && at(pos + 1) != '\0') {
    while (at(pos) >= '0' && at(pos) <= '9') {
      ++length;
      ++pos;
    }
    if (at(pos) != '\0') {
      ++length;
      ++pos;
    }
    --count;
  }
  return length == 0 ? -1 : length;
}

std::size_t MarkupPassThrough(std::string_view text, std::size_t pos, std::string& out, UnknownMarkup unknown) {
  const std::string_view rest = text.substr(pos);
  if (rest.size() < 3 || rest[1] == '\0' || rest[2] == '\0') {
    // A backslash too close to the end to hold a code: copy what there is.
    if (unknown == UnknownMarkup::NotMarkup) return 0;
    std::size_t n = 1;
    while (n < rest.size() && n < 3 && rest[n] != '\0') ++n;
    out.append(rest.substr(0, n));
    return n;
  }
  // Only the lookup is upper-cased; the output keeps the case of the input.
  const char code[3] = {static_cast<char>(std::toupper(static_cast<unsigned char>(rest[1]))),
                        static_cast<char>(std::toupper(static_cast<unsigned char>(rest[2]))), '\0'};
  const int row = FindMarkupCode(code);
  if (row < 0) {
    if (unknown == UnknownMarkup::NotMarkup) return 0;
    out.append(rest.substr(0, 3));
    return 3;
  }
  out.append(rest.substr(0, 3));
  std::size_t step = 3;
  const std::string_view pattern = GetMarkupCode(row);
  if (!pattern.empty() && pattern[0] == '#') {
    // Arguments are measured within 25 bytes at most. For "\FA10@" the length is 3 and the step
    // becomes 6.
    const std::string_view args = rest.substr(3, 25);
    const int n = MarkupArgLength(static_cast<int>(pattern.size()), args);
    if (n > 0) {
      out.append(args.substr(0, static_cast<std::size_t>(n)));
      step += static_cast<std::size_t>(n);
    }
  } else if (!pattern.empty() && pattern[0] == '$' && rest.size() > 3 && rest[3] != '\0') {
    out.push_back(rest[3]);
    ++step;
  }
  return step;
}

}  // namespace conv
