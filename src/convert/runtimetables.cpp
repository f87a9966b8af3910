#include "convert/runtimetables.h"

// Stand-in until the glyph encoding's master table is available: main
// tables copy every byte and every list is empty.
namespace {

template <typename T>
T Identity() {
  T t;
  for (int i = 0; i < 256; ++i) t.main[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
  return t;
}

}  // namespace

const Code52Tables& Tables52() {
  static const Code52Tables t = [] {
    Code52Tables x;
    for (int i = 0; i < 256; ++i) x.base[static_cast<std::size_t>(i)] = static_cast<unsigned char>(i);
    return x;
  }();
  return t;
}
const Code46Tables& Tables46() { static const auto t = Identity<Code46Tables>(); return t; }
template <typename T>
T IdentityStrings() {
  T t;
  for (int i = 1; i < 256; ++i) t.main[static_cast<std::size_t>(i)] = std::string(1, static_cast<char>(i));
  return t;
}

const Code76Tables& Tables76() { static const auto t = IdentityStrings<Code76Tables>(); return t; }
const Code77Tables& Tables77() { static const auto t = IdentityStrings<Code77Tables>(); return t; }
const Code78Tables& Tables78() { static const auto t = Identity<Code78Tables>(); return t; }
const Code1Tables& Tables1(ConvLanguage) { static const auto t = Identity<Code1Tables>(); return t; }
const Code38Tables& Tables38(ConvLanguage) { static const auto t = IdentityStrings<Code38Tables>(); return t; }
