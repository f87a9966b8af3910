// The research folder as the user types it, the names in a folder that the
// folder move takes for the program's own files, the note a move leaves
// in the folder it emptied and the journal it keeps in the folder it fills;
// and the journal read where files lie: a journal of the fuzzer's beside
// files of the user's, which the start settles as it would a dead move's.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>

#include "fuzzing.h"
#include "shell/movejournal.h"
#include "shell/researchfolder.h"

namespace {

namespace fs = std::filesystem;

// The research files the journals speak of.
constexpr const char* kNames[] = {"BokMrkDat.cdf", "HilitDat.cdf", "HlA00001.cdf", "TvAntDat.cdf", "ViwFlg3.txt"};
constexpr int kNameCount = sizeof kNames / sizeof kNames[0];

void Write(const std::string& path, std::string_view bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The bytes of a file of the user's: its name's, or others of that length.
std::string BytesOf(int name, bool other) {
  std::string bytes = std::string(other ? "other " : "users ") + kNames[name];
  return bytes + std::string(static_cast<std::size_t>(40 * name), other ? 'o' : 'u');
}

// Files the user had before any journal of an input was made: made once,
// and linked into each input's folders, so that each keeps its birth.
struct Pool {
  std::string folder = fuzzing::Scratch() + "/pool";
  Pool() {
    fs::create_directories(folder);
    for (int i = 0; i < kNameCount; ++i)
      for (const char* kind : {"source", "same", "other"})
        Write(File(i, kind), BytesOf(i, std::string_view(kind) == "other"));
    Write(folder + "/notes", "the user's notes");
    Write(folder + "/temporary", "a file of the user's of a move temporary's shape");
    // Every file made from here on is younger than the pool's.
    const std::string probe = folder + "/probe";
    shell::Moment last, now;
    shell::BirthOfFile(folder + "/temporary", last);
    do {
      fs::remove(probe);
      Write(probe, "");
      shell::BirthOfFile(probe, now);
    } while (now <= last);
    fs::remove(probe);
  }
  std::string File(int name, const char* kind) const { return folder + "/" + kind + std::to_string(name); }
};

// What lies under each name of a folder: its inode, birth and bytes.
struct Entry {
  ino_t inode = 0;
  shell::Moment born;
  bool link = false;
  std::string bytes;
};
std::map<std::string, Entry> Look(const std::string& folder) {
  std::map<std::string, Entry> entries;
  for (const auto& item : fs::directory_iterator(folder)) {
    const std::string path = item.path().string();
    struct stat st;
    if (::lstat(path.c_str(), &st) != 0) continue;
    Entry& e = entries[item.path().filename().string()];
    e.inode = st.st_ino;
    shell::BirthOfFile(path, e.born);
    e.link = S_ISLNK(st.st_mode);
    if (S_ISREG(st.st_mode)) e.bytes = fuzzing::ReadFile(path);
  }
  return entries;
}

// A copy line of the older form, which holds device and inode alone.
std::string OlderCopy(const shell::MoveJournal::Copy& copy) {
  return "copy " + std::to_string(copy.made.device) + " " + std::to_string(copy.made.inode) + " " + copy.name + "\n";
}

// The journal `text`, with its folder, copies and sources pointed at the
// files that lie in `to` and `from` where `real` says so: a journal of the
// program's own form (the older one where it came so) that speaks of files
// that exist, all a copy line holds of them.
std::string PointedJournal(const shell::MoveJournal& parsed, const std::string& folder, const std::string& to,
                           const std::string& from, bool head) {
  const bool older = !parsed.copies.empty() && !parsed.copies.front().whole;
  if (head) {
    std::string lines = shell::JournalHead(folder);
    return older ? lines.replace(0, lines.find('\n'), "tavelon move journal 1") : lines;
  }
  std::string lines;
  for (const std::string& name : parsed.temporaries) lines += shell::JournalTemporary(name);
  for (shell::MoveJournal::Copy copy : parsed.copies) {
    shell::FileIdentity real;
    std::uint64_t digest = 0;
    if ((copy.made.inode & 1) == 0 && shell::DigestOfFile(to + "/" + copy.name, real, digest)) {
      copy.made = real;
      copy.digest = digest;
    }
    lines += older ? OlderCopy(copy) : shell::JournalCopy(copy);
  }
  if (!parsed.complete) return lines;
  std::vector<shell::MoveJournal::Arrived> arrived = parsed.arrived;
  for (shell::MoveJournal::Arrived& file : arrived) {
    shell::FileIdentity real;
    if ((file.source.inode & 1) == 0 && shell::IdentityOfFile(from + "/" + file.name, real)) file.source = real;
  }
  return lines + shell::JournalComplete(arrived) + (parsed.switched ? shell::JournalSwitched() : "");
}

// Whether the journal `written` has a copy line of its whole form for the
// file `name` that was `inode` and held `bytes`: the only proof that lets
// a file be taken for a move's copy.
bool NamesTheCopy(const shell::MoveJournal& written, const std::string& name, ino_t inode, const std::string& bytes) {
  shell::ContentDigest digest;
  digest.Add(bytes);
  for (const shell::MoveJournal::Copy& copy : written.copies)
    if (copy.whole && copy.name == name && copy.made.inode == inode && copy.digest == digest.Value() &&
        copy.made.size == static_cast<std::int64_t>(bytes.size()))
      return true;
  return false;
}

// A journal beside files of the user's, settled as a start settles it: the
// first byte chooses the folder it names, the settling and what else lies
// there, the second which names the folder it goes to holds already; the
// rest is the journal. Nothing but the move's own copies (files made since
// the journal began) ever leaves the folder it went to, and a source leaves
// the other only for a copy of its bytes made since the journal began.
void SettleBesideFiles(fuzzing::Input input) {
  static const Pool pool;
  const std::uint8_t how = input.TakeByte(), held = input.TakeByte();
  const std::string text(input.Rest());
  const std::string root = fuzzing::Scratch() + "/move", from = root + "/from", to = root + "/to";
  fs::remove_all(root);
  fs::create_directories(from);
  fs::create_directories(to);
  fs::create_directory_symlink(to, root + "/link-to-new");
  fs::create_directory_symlink(from, root + "/link-to-old");
  for (int i = 0; i < kNameCount; ++i) {
    fs::create_hard_link(pool.File(i, "source"), from + "/" + kNames[i]);
    if ((held >> i) & 1) fs::create_hard_link(pool.File(i, (how & 0x08) ? "other" : "same"), to + "/" + kNames[i]);
  }
  fs::create_hard_link(pool.folder + "/notes", from + "/notes.txt");
  fs::create_hard_link(pool.folder + "/notes", to + "/notes.txt");
  fs::create_hard_link(pool.folder + "/temporary", to + "/.tavelon-move-u5E7r1");
  if ((how & 0x80) && !((held >> 3) & 1)) fs::create_symlink(pool.folder + "/notes", to + "/" + kNames[3]);

  // The journal: as it came, or in the program's own form, naming the old
  // folder, the new one or a link to either, and the files that lie there.
  const std::string journal = to + "/" + shell::kMoveJournal;
  const shell::MoveJournal parsed = shell::ParseMoveJournal(text);
  const bool pointed = (how & 1) && !parsed.damaged && !parsed.from.empty();
  const char* const folders[] = {"/from", "/to", "/link-to-new", "/link-to-old"};
  const std::string named = root + folders[(how >> 1) & 3];
  Write(journal, pointed ? PointedJournal(parsed, named, to, from, true) : text);
  // Copies the move made since it began, of the sources' bytes or others,
  // and copies under way.
  if (how & 0x10)
    for (int i = 0; i < kNameCount; ++i)
      if (!fs::exists(fs::symlink_status(to + "/" + kNames[i])))
        Write(to + "/" + kNames[i], BytesOf(i, (how & 0x20) != 0 && (i & 1) != 0));
  if (how & 0x10) Write(to + "/.tavelon-move-k3L9q2", "half a copy");
  if (pointed)
    std::ofstream(journal, std::ios::binary | std::ios::app) << PointedJournal(parsed, named, to, from, false);

  shell::Moment journalBorn;
  FUZZ_CHECK(shell::BirthOfFile(journal, journalBorn));
  const shell::MoveJournal written = shell::ParseMoveJournal(fuzzing::ReadFile(journal));
  const std::map<std::string, Entry> oldBefore = Look(from), newBefore = Look(to);

  shell::SettleMoveInto(to, (how & 0x40) ? shell::MoveSettling::FolderInUse : shell::MoveSettling::MoveRemembered);

  const std::map<std::string, Entry> oldAfter = Look(from), newAfter = Look(to);
  for (const auto& [name, was] : newBefore) {
    const auto now = newAfter.find(name);
    if (now != newAfter.end()) {
      FUZZ_CHECK(now->second.inode == was.inode && now->second.bytes == was.bytes);
      continue;
    }
    // Gone: the journal itself, or a copy or temporary made since it began,
    // a copy only as its journal wrote it down whole, a temporary only as
    // its journal named it.
    FUZZ_CHECK(name == shell::kMoveJournal || (!was.link && was.born >= journalBorn));
    const bool namedTemporary =
        std::find(written.temporaries.begin(), written.temporaries.end(), name) != written.temporaries.end();
    FUZZ_CHECK(name == shell::kMoveJournal || namedTemporary || NamesTheCopy(written, name, was.inode, was.bytes));
  }
  for (const auto& [name, now] : newAfter) FUZZ_CHECK(newBefore.count(name) == 1);
  for (const auto& [name, was] : oldBefore) {
    const auto now = oldAfter.find(name);
    if (now != oldAfter.end()) {
      FUZZ_CHECK(now->second.inode == was.inode && now->second.bytes == was.bytes);
      continue;
    }
    // Gone from the old folder: its copy is in the new one, the move's own
    // and a file of its own, holding its bytes.
    const auto copy = newAfter.find(name);
    FUZZ_CHECK(shell::IsResearchFileName(name) && copy != newAfter.end());
    FUZZ_CHECK(!copy->second.link && copy->second.born >= journalBorn && copy->second.inode != was.inode);
    FUZZ_CHECK(copy->second.bytes == was.bytes && NamesTheCopy(written, name, copy->second.inode, was.bytes));
  }
  for (const auto& [name, now] : oldAfter) FUZZ_CHECK(oldBefore.count(name) == 1 || name == shell::kMovedNote);
  for (int i = 0; i < kNameCount; ++i) FUZZ_CHECK(fuzzing::ReadFile(pool.File(i, "source")) == BytesOf(i, false));
}

}  // namespace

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
  // One form throughout: the older head's copy lines alone are not whole.
  for (const shell::MoveJournal::Copy& copy : journal.copies)
    FUZZ_CHECK(copy.whole == text.starts_with("tavelon move journal 2\n"));
  for (const std::string& name : journal.temporaries) FUZZ_CHECK(shell::IsMoveTemporaryName(name));
  if (!journal.temporaries.empty()) FUZZ_CHECK(text.starts_with("tavelon move journal 2\n"));
  for (const shell::MoveJournal::Arrived& file : journal.arrived) FUZZ_CHECK(shell::IsResearchFileName(file.name));
  FUZZ_CHECK(journal.complete || (journal.arrived.empty() && !journal.switched));
  FUZZ_CHECK(!journal.complete || text.find("\ncomplete\n") != std::string::npos);
  // A damaged journal says nothing at all.
  if (journal.damaged)
    FUZZ_CHECK(journal.from.empty() && journal.copies.empty() && journal.temporaries.empty() && !journal.complete);

  SettleBesideFiles(fuzzing::Input(data, size));
  return 0;
}

// Full paths with either separator, relative ones, a drive letter, names of
// the program's files and near misses; journals as they come and, after
// two bytes of choices, beside files.
void WriteSeeds(fuzzing::Seeds& seeds) {
  for (const char* text :
       {"/home/reader/Research", "\\home\\reader\\Research\\", "C:\\Research\\New", "Research", "", "TvAntDat.cdf",
        "HlA00042.cdf", "HlA0042.cdf", "ViwFlg75.txt", "ViwFlg76.txt", "ViwFlg01.txt", "BokMrkDat.cdf",
        "Tavelon-20260102-030405-2.pdf", "TvNotes3.rcv", "ViwFlg3.txt.bad", "/home/reader/Research\nmore"})
    seeds.Add(text);
  // Journals: whole, and cut before their last line.
  const std::string journal =
      shell::JournalHead("/home/reader/old") +
      shell::JournalCopy({"BokMrkDat.cdf", {2049, 11, 300, 1700000002, 3}, 0x0123456789ABCDEFu}) +
      shell::JournalComplete({{"BokMrkDat.cdf", {2049, 7, 300, 1700000000, 5}}}) + shell::JournalSwitched();
  seeds.Add(journal);
  seeds.Add(journal.substr(0, journal.size() - 20));
  seeds.Add(journal + "copy 1 2 ../notes.txt\n");
  // Journals of every research name the folders hold (even inodes: pointed
  // at the files there), finished, switched or cut, under each choice of
  // folder and settling, the new folder holding some names already.
  // Both forms: the older copy lines hold device and inode alone.
  std::string copies, olderCopies;
  std::vector<shell::MoveJournal::Arrived> arrived;
  for (const char* name : kNames) {
    copies += shell::JournalCopy({name, {1, 2, 3, 4, 5}, 6});
    olderCopies += OlderCopy({name, {1, 2}, 0, false});
    arrived.push_back({name, {1, 2, 3, 4, 5}});
  }
  // The copies under way the journals name: the one made since, and the
  // user's file of that shape from before.
  const std::string head = shell::JournalHead("/old") + shell::JournalTemporary(".tavelon-move-k3L9q2") +
                           shell::JournalTemporary(".tavelon-move-u5E7r1");
  const std::string olderHead =
      std::string(shell::JournalHead("/old")).replace(0, head.find('\n'), "tavelon move journal 1");
  for (const auto& [top, lines] : {std::pair{head, copies}, std::pair{olderHead, olderCopies}})
    for (const std::string& body : {top + lines + shell::JournalComplete(arrived) + shell::JournalSwitched(),
                                    top + lines + shell::JournalComplete(arrived), top + lines})
      for (const std::uint8_t how : {0x01, 0x31, 0x51, 0x53, 0x71, 0xD9})
        for (const std::uint8_t held : {0x00, 0x05}) seeds.Add(std::string{char(how), char(held)} + body);
}
