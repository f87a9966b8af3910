// The research folder as the user types it, the names in a folder that the
// folder move takes for the program's own files, and the note a move leaves
// in the folder it emptied.
#include "fuzzing.h"
#include "shell/researchfolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  const std::string path = shell::ResearchFolderPath(text);
  if (!path.empty()) {
    FUZZ_CHECK(path.size() == text.size() && path[0] == '/');
    FUZZ_CHECK(path.find('\\') == std::string::npos && path.find('\0') == std::string::npos);
  }

  if (shell::IsResearchFileName(text)) {
    FUZZ_CHECK(text.size() >= 11 && text.size() <= 33);
    FUZZ_CHECK(text.find_first_of("/\\") == std::string::npos && text.find('\0') == std::string::npos);
  }

  // The note a move leaves: a full path of one line, or nothing.
  const std::string went = shell::MovedNoteFolder(text);
  if (!went.empty()) {
    FUZZ_CHECK(went[0] == '/' && went.size() <= text.size());
    FUZZ_CHECK(went.find_first_of(std::string("\n\\\0", 3)) == std::string::npos);
  }
  return 0;
}

// Full paths with either separator, relative ones, a drive letter, names of
// the program's files and near misses.
void WriteSeeds(fuzzing::Seeds& seeds) {
  for (const char* text :
       {"/home/reader/Research", "\\home\\reader\\Research\\", "C:\\Research\\New", "Research", "", "TvAntDat.cdf",
        "HlA00042.cdf", "HlA0042.cdf", "ViwFlg75.txt", "ViwFlg76.txt", "ViwFlg01.txt", "BokMrkDat.cdf",
        "Tavelon-20260102-030405-2.pdf", "TvNotes3.rcv", "ViwFlg3.txt.bad", "/home/reader/Research\nmore"})
    seeds.Add(text);
}
