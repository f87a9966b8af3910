/*
 * Escapes and, for right-to-left languages, reverses a run for storing in a message.
 */
#include "foundation/messagerun.h"

#include <algorithm>

#include "foundation/viewmarkup.h"

namespace foundation {

std::string MessageLatinRun(std::string_view run, Language language, std::string_view codes) {
  std::string out;
  for (char c : run) out += c == '\\' ? std::string_view("\\\\") : std::string_view(&c, 1);
  if (!IsRightToLeft(language)) return out;
  // Doubling comes first: a\b becomes a\\b, then b\\a, with the pair intact. The codes, added
  // afterwards, stay unreversed.
  std::reverse(out.begin(), out.end());
  return ViewLanguageCode(Language::English) + std::string(codes) + out;
}

std::string MessageFaceAfterLatin(Language language) {
  return IsRightToLeft(language) ? ViewLanguageCode(language) : std::string();
}

}  // namespace foundation
