#include "searchsteps.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "data/dictionarywriter.h"
#include "data/kxtavlinfo.h"
#include "data/wordindexwriter.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphtext.h"
#include "filewriters.h"

namespace builder {
using namespace data;  // the builder writes the layouts of data's files

namespace {

// The four files of a word index, numbered from its masks file.
data::WordIndexFiles IndexFiles(const std::string& data_folder, int first) {
  return {DataFilePath(data_folder, first), DataFilePath(data_folder, first + 1), DataFilePath(data_folder, first + 2),
          DataFilePath(data_folder, first + 3)};
}

std::vector<std::int32_t> BookStarts(const Layout& layout) {
  std::vector<std::int32_t> starts;
  for (const LaidBook& b : layout.books) starts.push_back(b.first);
  return starts;
}

bool WriteTextIndex(const Layout& layout, const std::string& data_folder, std::string* error) {
  KxTavlInfo info(data_folder.substr(0, data_folder.size() - 4));  // the folder holding DATA
  if (!info.IsUsable()) {
    *error = info.LoadError();
    return false;
  }
  data::WordIndexWriter writer(BookStarts(layout), glyph::CollationTable().data());
  for (std::int32_t parag = 0; parag < info.GetParagCount(); ++parag)
    info.ForEachWord(parag, [&](std::string_view word, int position) {
      if (position <= 0xFFFF) writer.Add(IndexWord(word), parag, std::uint16_t(position));
    });
  return writer.Write(IndexFiles(data_folder, kFileTextIndex), error);
}

// The titles are the contents headings; each counts its words from 0 at the
// paragraph it leads to, after any heading already placed there.
bool WriteTitleIndex(const Layout& layout, const std::string& data_folder, std::string* error) {
  data::WordIndexWriter writer(BookStarts(layout), glyph::CollationTable().data());
  std::map<std::int32_t, int> next_position;
  for (const ContentsNode& node : layout.nodes) {
    int& position = next_position[node.parag];
    std::size_t p = 0;
    while (p < node.text.size()) {
      const std::size_t end = std::min(node.text.find(' ', p), node.text.size());
      const std::string word = IndexWord(std::string_view(node.text).substr(p, end - p));
      if (!word.empty() && position <= 0xFFFF) writer.Add(word, node.parag, std::uint16_t(position++));
      p = end + 1;
    }
  }
  return writer.Write(IndexFiles(data_folder, kFileTitleIndex), error);
}

bool WriteDictionary(const std::string& folder, const std::string& data_folder, std::string* error) {
  std::vector<data::DicEntry> entries;
  std::error_code ec;
  std::vector<std::filesystem::path> sources;
  for (const auto& e : std::filesystem::directory_iterator(folder, ec))
    if (e.path().extension() == ".dict") sources.push_back(e.path());
  std::sort(sources.begin(), sources.end());
  for (const auto& path : sources) {
    std::vector<data::DicEntry> read;
    if (!data::ReadDictionarySource(path.string(), read, error)) return false;
    for (data::DicEntry& d : read) {
      data::DicEntry converted;
      const glyph::GlyphText head = glyph::Utf8ToGlyphs(d.headword);
      if (!head.error.empty()) {
        *error = path.string() + ": " + head.error;
        return false;
      }
      converted.headword = head.glyphs;
      for (const std::string& m : d.meanings) converted.meanings.push_back(glyph::Utf8ToGlyphs(m).glyphs);
      entries.push_back(std::move(converted));
    }
  }
  return data::WriteDictionary(std::move(entries), glyph::CollationTable().data(),
                               DataFilePath(data_folder, kFileDictionaryHeadwords),
                               DataFilePath(data_folder, kFileDictionaryMeanings), error);
}

}  // namespace

std::string IndexWord(std::string_view word) {
  std::string out;
  for (char c : word)
    if (!glyph::IsFoldIgnorable(std::uint8_t(c))) out += c;
  return out;
}

std::vector<WriterStep> SearchWriterSteps(const std::string& dictionary_folder) {
  return {
      {"text word index", WriteTextIndex},
      {"title word index", WriteTitleIndex},
      {"dictionary",
       [dictionary_folder](const Layout&, const std::string& data_folder, std::string* error) {
         return WriteDictionary(dictionary_folder, data_folder, error);
       }},
  };
}

}  // namespace builder
