// A research folder's annotation files as years of use leave them, written
// byte by byte: the address file appended to (flag 0) and out of order, a
// text edited in place with the old bytes behind it, a purged text that no
// record names, a record without text and a piece of a record at the end.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "marks/annotsmallreader.h"

namespace annotread {

struct Fixture {
  Bytes texts;
  Bytes addresses;
  // Mark id and text of each record, in file order.
  std::vector<std::pair<int, std::string>> expected;
};

// The bytes of the piece of a record at the end of WornFolder's addresses.
inline constexpr int kCutPiece = 7;

inline Fixture WornFolder() {
  Fixture f;
  auto put = [&](const std::string& s) {
    f.texts.insert(f.texts.end(), s.begin(), s.end());
    f.texts.push_back(0);
  };
  put("alpha");  // 0..5, book 5
  put("bravo");  // 6..11, edited in place: "bravoxy" was 8 bytes
  f.texts.push_back('y');
  f.texts.push_back(0);
  put("purged text");  // 14..25, named by no record
  put("charlie");      // 26..33
  f.addresses.push_back(0);
  auto rec = [&](std::int32_t off, std::int32_t len, int id, int book, int page, int section, const char* text) {
    const Bytes r = Record(off, len, id, book, page, section);
    f.addresses.insert(f.addresses.end(), r.begin(), r.end());
    f.expected.emplace_back(id, text);
  };
  rec(0, 6, 7, 5, 3, 1, "alpha");
  rec(6, 6, 3, 2, 9, 0, "bravo");
  rec(26, 8, 9, 2, 1, 0, "charlie");
  rec(-1, 0, 11, 4, 0, 2, "<none>");
  for (int i = 0; i < kCutPiece; ++i) f.addresses.push_back(static_cast<std::uint8_t>(0xA0 + i));
  return f;
}

// Every record's mark id and text, in file order, by the test's reader.
inline std::vector<std::pair<int, std::string>> Contents(const Bytes& addresses, const Bytes& texts) {
  std::vector<std::pair<int, std::string>> out;
  for (const Row& r : Rows(addresses)) out.emplace_back(r.id, TextOf(texts, r));
  return out;
}

}  // namespace annotread
