// The read-only file mapping behind the word index, the skin sheets and
// the fonts.

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/fontresources.h"
#include "platform/freetypelibrary.h"
#include "platform/mappedfile.h"
#include "support/scratchfolder.h"
#include "support/specialfiles.h"

namespace {

// The resident kilobytes of the mapping that holds `at`, from
// /proc/self/smaps; -1 when it is not found.
long ResidentKb(const void* at) {
  std::ifstream smaps("/proc/self/smaps");
  const auto address = reinterpret_cast<std::uintptr_t>(at);
  bool inside = false;
  for (std::string line; std::getline(smaps, line);) {
    unsigned long from = 0, to = 0;
    // A mapping's first line: "from-to perms ..."; its fields follow.
    if (std::sscanf(line.c_str(), "%lx-%lx ", &from, &to) == 2 && line.find(':') > line.find(' ')) {
      inside = address >= from && address < to;
      continue;
    }
    if (inside && line.rfind("Rss:", 0) == 0) return std::stol(line.substr(4));
  }
  return -1;
}

}  // namespace

// Letting go of the pages takes them out of the program's memory and
// loses nothing: the bytes read the same afterwards.
TEST(MappedFile, LetsGoOfItsPagesAndReadsTheSameAfter) {
  testing_support::ScratchFolder folder;
  const std::string path = folder / "postings";
  std::string bytes(4 << 20, '\0');
  for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = char(i * 7 + i / 4096);
  std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));

  platform::MappedFile file(path);
  ASSERT_TRUE(file.IsOpen());
  ASSERT_EQ(file.Size(), bytes.size());
  unsigned sum = 0;
  for (size_t i = 0; i < file.Size(); i += 4096) sum += file.Data()[i];
  EXPECT_GE(ResidentKb(file.Data()), 4000) << sum;
  file.LetGoOfPages();
  EXPECT_EQ(ResidentKb(file.Data()), 0);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(file.Data()), file.Size()), bytes);
}

// A word index or a font is the program's own file, but a pipe may stand
// under its name: it is refused at once, as a folder is, never waited on
// for a writer (which would hold up the start for ever). So is a font file
// FreeType would otherwise open itself.
TEST(MappedFile, APipeOrAFolderUnderTheNameIsRefusedAtOnce) {
  testing_support::ScratchFolder folder;
  const std::string pipe = folder / "Tvl00023.cdf", sub = folder / "Tvl00068.cdf";
  ASSERT_TRUE(testing_support::MakePipe(pipe));
  std::filesystem::create_directory(sub);
  ::alarm(60);  // a hang ends the test
  for (const std::string& path : {pipe, sub}) {
    SCOPED_TRACE(path);
    platform::MappedFile file;
    EXPECT_FALSE(file.Open(path));
    EXPECT_FALSE(file.IsOpen());
    EXPECT_FALSE(file.Open(platform::LinuxPath{path}));
    FT_Face face = nullptr;
    EXPECT_NE(platform::OpenFace(path, 0, &face), 0);
    EXPECT_EQ(face, nullptr);
    EXPECT_EQ(platform::AddFontResource(path), 0);
  }
  ::alarm(0);
  EXPECT_TRUE(testing_support::IsPipe(pipe));
}
