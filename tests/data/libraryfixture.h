#pragma once
// Builds a small library from fixture sources into a temporary folder.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "data/tavlformat.h"
#include "librarybuilder.h"
#include "sourcereader.h"
#include "foundation/datafilename.h"

namespace data::test {

// Book 0 (two volumes, the second starting at page 5), base book 29 and its
// commentary book 7; the other books are placeholders.
inline const char* kFixtureSource = R"(@author 0 نویسنده نخست
زندگی نویسنده.
@author 1 نویسنده دوم
زندگی دوم.
@author-ar 1 يحيى الثاني
سيرة الكاتب الثاني.

@book 0
@writer 0
@title کتاب آزمون
@short آزمون
@brief کتاب کوتاه برای آزمون.
@brief-ar كتاب قصير للاختبار.
@volume جلد نخستین بلند
@heading 1 دیباچه
این کتاب برای آزمون است.

@page
دانش چراغ است[^پانوشت نخست. | سطر دوم پانوشت.] و خرد راه است.

@poem
دل را به دانش / که جان از خرد

@volume جلد دوم
@first-page 5
@heading 1 بخش دوم
این بند نخست جلد دوم است.

@page
@centre
پایان

@book 29
@writer 1
@title متن پایه
@short پایه
@volume جلد 1
متن پایه بند یک.

متن پایه بند دو.

@book 7
@writer 1
@title شرح پایه
@short شرح
@commentary-of 29
@volume جلد 1
@on 2
شرح بند دو.

@topic 1000 Home
Start [[1001 next]], [[?1001 term]].
@topic 1001 Next
[[!111]] Line.
@about maker Maker
One [[100000 home]].
@about program Program
Two.
Three.
)";

inline std::filesystem::path TempFolder(const std::string& name) {
  auto p = std::filesystem::temp_directory_path() / ("tavelon-test-" + name + "-" + std::to_string(::getpid()));
  std::filesystem::remove_all(p);
  std::filesystem::create_directories(p);
  return p;
}

// Builds the fixture (help under each language name) into folder; returns the builder.
// The builder's layout points into the sources: a caller that reads its
// paragraphs' sources hands in the library that keeps them.
inline bool BuildFixture(const std::filesystem::path& folder, builder::LibraryBuilder* builder,
                         const std::string& source = kFixtureSource, builder::Library* keep = nullptr) {
  builder::Library local;
  builder::Library& library = keep ? *keep : local;
  builder::SourceReader reader;
  const auto at = source.find("@topic");
  const std::string books = source.substr(0, at), help = at == std::string::npos ? "" : source.substr(at);
  bool ok = reader.ReadText("fixture.txt", books, &library);
  for (const char* lang : {"fa", "ar", "en"}) ok = ok && reader.ReadText(std::string(lang) + ".txt", help, &library);
  ok = ok && reader.Finish(&library);
  EXPECT_TRUE(ok) << reader.Error();
  if (!ok) return false;
  builder::LibraryBuilder::Options options;
  options.fillMissingBooks = true;
  const bool built = builder->Build(library, folder.string(), options);
  EXPECT_TRUE(built) << builder->Error();
  return built;
}

inline std::string ReadAll(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

inline void WriteAll(const std::filesystem::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), std::streamsize(bytes.size()));
}

inline std::filesystem::path DataFile(const std::filesystem::path& folder, int n) {
  return folder / "DATA" / foundation::DataFileLeaf(n);
}

inline const std::uint8_t* U8(const std::string& s, std::size_t at) {
  return reinterpret_cast<const std::uint8_t*>(s.data() + at);
}

}  // namespace data::test
