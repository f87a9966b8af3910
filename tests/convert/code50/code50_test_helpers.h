#pragma once
// Code 50 output described glyph by glyph, so that expectations read as
// text: main-font glyphs by their screen names ("lam/i"), second-font runs
// in brackets ("[lam-lam-heh/f, shadda]").

#include <string>
#include <string_view>
#include <vector>

#include "convert/code50/code50font.h"
#include "convert/code50/code50tables.h"
#include "convert/kxconvrt.h"
#include "convert/glyphtext_test_helpers.h"

namespace conv {

inline std::string Join50(const std::vector<std::string>& parts) {
  std::string s;
  for (const std::string& p : parts) s += (s.empty() ? "" : ", ") + p;
  return s;
}

inline std::string Describe50(std::string_view out) {
  std::vector<std::string> tokens, run;
  bool inRun = false;
  for (std::size_t i = 0; i < out.size();) {
    if (out.substr(i, 3) == "\\i\x01") {
      inRun = true;
      run.clear();
      i += 3;
      continue;
    }
    if (inRun && out.substr(i, 2) == "\\E") {
      tokens.push_back("[" + Join50(run) + "]");
      inRun = false;
      i += 2;
      continue;
    }
    const auto b = static_cast<unsigned char>(out[i++]);
    std::string name = inRun ? Tables50().font.Name(b) : ScreenGlyphName(b);
    if (name.empty()) name = "<" + std::to_string(b) + ">";
    (inRun ? run : tokens).push_back(name);
  }
  if (inRun) tokens.push_back("[" + Join50(run) + " (open)");
  return Join50(tokens);
}

inline std::string Conv50(const std::string& text) { return KxConverter::Program().Convert(text, 50); }

// The storage text of `utf8` with `insert` put before its letter `at`
// (every letter of these words is one byte).
inline std::string With(const char* utf8, std::size_t at, const std::string& insert) {
  std::string s = Storage(utf8);
  s.insert(at, insert);
  return s;
}

}  // namespace conv
