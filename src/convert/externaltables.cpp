#include "convert/externaltables.h"

namespace conv {

namespace {

// Code page 1256 for every byte that code 38 does not drop.
ConvMainTable Cp1256Main() {
  ConvMainTable main{};
  const ConvStringTable& cp = Tables38().main;
  for (std::size_t i = 0; i < main.size(); ++i) {
    main[i] = cp[i].empty() ? 0 : static_cast<unsigned char>(cp[i].back());
  }
  return main;
}

// Fixed codes of these encodings; chosen among the bytes code page 1256
// leaves unused for letters, so that they cannot be mistaken for text.
constexpr unsigned char kSuffix = 0x9F;      // marks a joined letter form
constexpr unsigned char kSecondPart = 0x8D;  // second half of a split glyph
constexpr unsigned char kLigature = 0x8F;    // one code for a fixed pair

}  // namespace

const Code64Tables& Tables64() {
  static const Code64Tables t = [] {
    Code64Tables x;
    x.first = Cp1256Main();
    x.third = x.first;
    x.expansionEA = {0xC7, 0xE1, 0xE1, 0xE5};  // the word written out in full
    x.expansionExtra = 0xF1;
    x.comparison = x.first[0xF9];
    x.tripleBackspace = kLigature;
    x.pair88B5 = kLigature;
    return x;
  }();
  return t;
}

const Code73Tables& Tables73() {
  static const Code73Tables t = [] {
    Code73Tables x;
    x.main = Cp1256Main();
    x.split8E8F = {kSecondPart, kSecondPart};
    x.second8A = kSecondPart;
    x.suffix = kSuffix;
    return x;
  }();
  return t;
}

const Code61Tables& Tables61() {
  static const Code61Tables t = [] {
    Code61Tables x;
    x.main = Cp1256Main();
    x.pairF2CC = kLigature;
    x.suffix = kSuffix;
    return x;
  }();
  return t;
}

}  // namespace conv
