// The research folder as the user types it, the names in a folder that the
// folder move takes for the program's own files, the note a move leaves
// in the folder it emptied and the journal it keeps in the folder it fills.
#include "fuzzing.h"
#include "shell/movejournal.h"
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

  // The journal: a full folder, the program's names only, and no claim of
  // a finished copy or a switch without the line that makes it.
  const shell::MoveJournal journal = shell::ParseMoveJournal(text);
  if (!journal.from.empty()) FUZZ_CHECK(journal.from[0] == '/' && journal.from.find('\0') == std::string::npos);
  if (journal.from.empty()) FUZZ_CHECK(journal.copies.empty() && !journal.complete);
  for (const shell::MoveJournal::Copy& copy : journal.copies) FUZZ_CHECK(shell::IsResearchFileName(copy.name));
  for (const shell::MoveJournal::Arrived& file : journal.arrived) FUZZ_CHECK(shell::IsResearchFileName(file.name));
  FUZZ_CHECK(journal.complete || (journal.arrived.empty() && !journal.switched));
  FUZZ_CHECK(!journal.complete || text.find("\ncomplete\n") != std::string::npos);
  // A damaged journal says nothing at all.
  if (journal.damaged) FUZZ_CHECK(journal.from.empty() && journal.copies.empty() && !journal.complete);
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
  // Journals: whole, and cut before their last line.
  const std::string journal = shell::JournalHead("/home/reader/old") + shell::JournalCopy({"BokMrkDat.cdf", 2049, 11}) +
                              shell::JournalComplete({{"BokMrkDat.cdf", {2049, 7, 300, 1700000000, 5}}}) +
                              shell::JournalSwitched();
  seeds.Add(journal);
  seeds.Add(journal.substr(0, journal.size() - 20));
  seeds.Add(journal + "copy 1 2 ../notes.txt\n");
}
