#include "foundation/kxstrings.h"

#include <algorithm>
#include <cstring>

char* KxStrDup(const char* s) {
  if (!s) return nullptr;
  size_t n = std::strlen(s);
  char* copy = new char[n + 1];
  std::memcpy(copy, s, n + 1);
  return copy;
}

int KxFindChar(const char* s, char c, int start) {
  if (!s || start < 0) return -1;
  int n = static_cast<int>(std::strlen(s));
  for (int i = start; i < n; ++i)
    if (s[i] == c) return i;
  return -1;
}

char* KxReplaceCharByStr(const char* src, char c, const char* repl) {
  if (!src) return nullptr;
  int at = KxFindChar(src, c, 0);
  if (at < 0) return KxStrDup(src);
  std::string out(src, static_cast<size_t>(at));
  out += repl ? repl : "";
  out += src + at + 1;
  return KxStrDup(out.c_str());
}

bool KxMatchWildCard(const char* text, const char* pattern, bool exact, const std::uint8_t* fold) {
  return foundation::MatchPattern(text, pattern, '*', char(29), [&](char c) {
    const auto b = static_cast<unsigned char>(c);
    return char((exact || !fold) ? b : fold[b]);
  });
}

namespace {
foundation::StringConverter& Converter() {
  static foundation::StringConverter converter;
  return converter;
}
char g_ops[8] = "&|^ #!.";
}  // namespace

void foundation::SetStringConverter(foundation::StringConverter converter) { Converter() = std::move(converter); }

std::string foundation::ConvertString(std::string_view text, int code, int arg) {
  return Converter() ? Converter()(text, code, arg) : std::string(text);
}

void foundation::SetQueryOperators(const char (&ops)[8]) { std::memcpy(g_ops, ops, sizeof g_ops); }

std::string KxConvertQueryText(std::string_view line) {
  static constexpr char kAscii[] = "&|^ #!.";
  std::string out;
  size_t start = 0;
  for (size_t i = 0; i <= line.size(); ++i) {
    const char* op = i < line.size() ? static_cast<const char*>(std::memchr(g_ops, line[i], 7)) : nullptr;
    if (i < line.size() && !op) continue;
    if (i > start) out += foundation::ConvertString(line.substr(start, i - start), foundation::kCodeQueryFold, 1);
    if (op) out += kAscii[op - g_ops];
    start = i + 1;
  }
  // A number comes turned, as right-to-left text and the word index keep
  // it, which is how the parser looks a number word up; a distance's
  // number is read as it is written, its first digit the most significant,
  // so that one is turned back. A distance is written as the parser reads
  // it: its sign, blanks, the digits, blanks, the same sign.
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
  const auto digit = [](char c) { return c >= '0' && c <= '9'; };
  for (size_t i = 0; i < out.size(); ++i) {
    const char sign = out[i];
    if (sign != '-' && sign != '=' && sign != '+') continue;
    size_t from = i + 1;
    while (from < out.size() && blank(out[from])) ++from;
    size_t to = from;
    while (to < out.size() && digit(out[to])) ++to;
    size_t close = to;
    while (close < out.size() && blank(out[close])) ++close;
    if (to == from || close >= out.size() || out[close] != sign) continue;
    std::reverse(out.begin() + static_cast<std::ptrdiff_t>(from), out.begin() + static_cast<std::ptrdiff_t>(to));
    i = close;
  }
  return out;
}
