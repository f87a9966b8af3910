#include "searchsteps.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "data/dictionarywriter.h"
#include "data/kxtavlinfo.h"
#include "data/wordindexwriter.h"
#include "foundation/glyphclasses.h"
#include "foundation/glyphcollation.h"
#include "foundation/glyphtext.h"
#include "foundation/viewmarkup.h"
#include "filewriters.h"
#include "languageruns.h"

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

// Whether a word of the texts is one a query can name: the dash, which
// counts as a word position, is not.
bool IsSearchable(std::string_view word) {
  return std::any_of(word.begin(), word.end(), [](char c) { return glyph::IsParserWordByte(std::uint8_t(c)); });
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
      if (position <= 0xFFFF && IsSearchable(word)) writer.Add(word, parag, std::uint16_t(position));
    });
  return writer.Write(IndexFiles(data_folder, kFileTextIndex), error);
}

// The titles are the contents headings, each at the paragraph it leads to.
// A title splits into words as a text does (blanks and punctuation end a
// word, a dash counts as one) and counts its words from 0, as the heading
// paragraph that shows it does.
bool WriteTitleIndex(const Layout& layout, const std::string& data_folder, std::string* error) {
  data::WordIndexWriter writer(BookStarts(layout), glyph::CollationTable().data());
  for (const ContentsNode& node : layout.nodes) {
    ForEachTitleWord(node.text, [&](std::string_view word, int position) {
      if (IsSearchable(word)) writer.Add(word, node.parag, std::uint16_t(position));
    });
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
      // Each meaning says its language (its source's), so that a copy out
      // of the entry reads the glyphs Persian and Arabic share as the
      // letters the source has.
      for (const std::string& m : d.meanings) {
        std::string glyphs;
        if (!EncodeInLanguageRuns(m, d.language, &glyphs, error)) {
          *error = path.string() + ": " + *error;
          return false;
        }
        converted.meanings.push_back(foundation::ViewLanguageCode(d.language) + glyphs);
      }
      entries.push_back(std::move(converted));
    }
  }
  return data::WriteDictionary(std::move(entries), glyph::CollationTable().data(),
                               DataFilePath(data_folder, kFileDictionaryHeadwords),
                               DataFilePath(data_folder, kFileDictionaryMeanings), error);
}

}  // namespace

void ForEachTitleWord(std::string_view title, const std::function<void(std::string_view word, int position)>& visit) {
  auto inWord = [](std::uint8_t b) { return glyph::IsParserWordByte(b) || glyph::IsFoldIgnorable(b); };
  int position = 0;
  for (std::size_t p = 0; p < title.size() && position <= 0xFFFF;) {
    const std::uint8_t b = std::uint8_t(title[p]);
    if (b == '-') {
      visit(title.substr(p++, 1), position++);
    } else if (inWord(b)) {
      std::size_t end = p;
      while (end < title.size() && inWord(std::uint8_t(title[end]))) ++end;
      visit(title.substr(p, end - p), position++);
      p = end;
    } else {
      ++p;
    }
  }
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
