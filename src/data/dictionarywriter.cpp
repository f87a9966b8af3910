/*
 * Turns dictionary sources into the two dictionary files. ReadDictionarySource parses lines into
 * entries, and WriteDictionary sorts, merges and checks them before it builds both outputs in
 * memory. Each headword record holds the index and count of its meanings, so the two files are
 * valid only as a pair written from the same entry order.
 */
#include "data/dictionarywriter.h"

#include <algorithm>
#include <fstream>

#include "convert/paragindexwriter.h"
#include "data/kxdiclist.h"
#include "data/sortedsearch.h"
#include "data/tavlformat.h"

namespace data {

// Entries are appended to out, which is not cleared, so several sources can gather in one list. On
// failure the entries read before the bad line stay in it.
bool ReadDictionarySource(const std::string& path, std::vector<DicEntry>& out, std::string* error) {
  std::ifstream in(path);
  if (!in) {
    if (error) *error = "cannot read " + path;
    return false;
  }
  std::string line;
  int number = 0;
  foundation::Language language = foundation::Language::Persian;
  const auto fail = [&](const std::string& why) {
    if (error) *error = path + ":" + std::to_string(number) + ": " + why;
    return false;
  };
  while (std::getline(in, line)) {
    ++number;
    // getline leaves the carriage return of CRLF files, which would break the exact directive
    // match and end up in the texts.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '@') {
      if (line == "@language fa")
        language = foundation::Language::Persian;
      else if (line == "@language ar")
        language = foundation::Language::Arabic;
      else
        return fail("\"" + line + "\" is no directive of a dictionary source (@language fa, @language ar)");
    } else if (line[0] == '=') {
      // Only the spaces after the sign are skipped. A bare "=" gives an empty headword, which is
      // accepted here but refused by WriteDictionary.
      const size_t at = line.find_first_not_of(' ', 1);
      out.push_back({at == std::string::npos ? std::string() : line.substr(at), {}, language});
    } else if (out.empty()) {
      return fail("a meaning before the first headword");
    } else {
      out.back().meanings.push_back(line);
    }
  }
  return true;
}

bool WriteDictionary(std::vector<DicEntry> entries, const uint8_t* collation, const std::string& headwordFile,
                     const std::string& meaningsFile, std::string* error) {
  auto fail = [&](const std::string& why) {
    if (error) *error = why;
    return false;
  };
  // The sort is stable so that equal headwords keep their source order, and their meanings are
  // then merged in that order.
  std::stable_sort(entries.begin(), entries.end(), [&](const DicEntry& a, const DicEntry& b) {
    return CompareMapped(collation, a.headword, b.headword) < 0;
  });
  // One row per headword: the meanings of a headword given twice (as in
  // the Persian and the Arabic sources) are kept together.
  std::vector<DicEntry> merged;
  for (DicEntry& e : entries) {
    if (!merged.empty() && merged.back().headword == e.headword)
      merged.back().meanings.insert(merged.back().meanings.end(), e.meanings.begin(), e.meanings.end());
    else
      merged.push_back(std::move(e));
  }
  entries.swap(merged);
  size_t paragraphs = 0, longest = 0;  // the meanings' lengths are read as signed 16-bit
  for (const DicEntry& e : entries) {
    // The size must stay below the field's, so the zero-filled record always leaves a zero byte
    // after the headword.
    if (e.headword.empty() || e.headword.size() >= size_t(KxDicList::kHeadwordBytes))
      return fail("headword empty or longer than 39 bytes: " + e.headword);
    if (e.meanings.empty() || e.meanings.size() > 0x7FFF) return fail("headword without meanings: " + e.headword);
    paragraphs += e.meanings.size();
    for (const auto& m : e.meanings) longest = std::max(longest, m.size());
  }
  if (paragraphs > 0xFFFF || longest > 0x7FFF) return fail("the meanings exceed the file's 16-bit counts");

  std::string heads;
  std::vector<std::string> texts;
  for (const DicEntry& e : entries) {
    uint8_t record[KxDicList::kRecordSize] = {};
    std::copy(e.headword.begin(), e.headword.end(), record);
    // texts has not yet received this entry's meanings, so its size is the index of the first one.
    // Entries with 2 and 3 meanings store (0, 2) and (2, 3).
    PutU32(record + KxDicList::kHeadwordBytes, uint32_t(texts.size()));
    PutU16(record + KxDicList::kHeadwordBytes + 4, uint32_t(e.meanings.size()));
    heads.append(reinterpret_cast<const char*>(record), sizeof record);
    texts.insert(texts.end(), e.meanings.begin(), e.meanings.end());
  }
  conv::ConvFileStatus status{};
  const std::string meanings = conv::ParagIndexWriter::Build(texts, &status);
  if (meanings.empty()) return fail("the meanings do not fit a paragraph-indexed file");
  // Opening truncates both files, so this comes after every check: a refused entry leaves existing
  // files as they were.
  std::ofstream h(headwordFile, std::ios::binary), m(meaningsFile, std::ios::binary);
  h << heads;
  m << meanings;
  // This also catches a file that could not be opened, since its stream is already in a failed
  // state.
  if (!h.flush() || !m.flush()) return fail("cannot write the dictionary files");
  return true;
}

}  // namespace data
