#pragma once
// What the notes document keeps beside each copy of unsaved notes it kept
// (shell::NotesDoc::KeepUnsaved), by the copy's name: the name, type and
// line order the notes had, the stamp of the file they name as the notes
// last read or wrote it (platform::FileStamp and the digest of its bytes)
// and what it seemed to be when they read it (edit::FileLook), and the
// digests of the text kept and of the text the copy held whole before that
// keep, which a kill during the write leaves there. They live in a profile file of their own beside the
// program's ("<profile>.kept", a name of the program's own: a link planted
// there is refused), or, where that name is refused or the profile's
// folder takes no file (read-only, full), in the run's second place for
// notes, under a name of the profile's ("<profile's name>-<tag>.kept", the
// tag naming the profile's folder: profiles share the second place). A
// start looks in both places and takes what the other holds into its own.
// They are written where the copy is written: the
// keeper's thread writes them while the interface's thread uses the
// program's profile, which is that thread's alone. A profile in memory has
// its store in memory.
//
// Two runs of one profile may write the store at once where no lock could
// tell them apart: each write reads the store's file as it stands, under a
// lock of its folder, and changes only the copies its run kept or forgot,
// so that no run's write drops a copy another run named.
//
// They are outside input: another profile over the same research folder
// may have kept a copy under the same name, and anyone may edit either
// file. They are believed only for the text they were kept with.
#include <cstddef>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "edit/editor/notesfile.h"
#include "platform/profile.h"

namespace pages {

// The notes as a copy was kept of them.
struct KeptFacts {
  std::string name = "Untitled";
  int fileType = edit::kPlainFileType;
  bool reverseLines = false;
  // The file `name` as the notes last read or wrote it; empty when there
  // was none.
  std::string stamp;
  // What that file seemed to be when the notes read it (edit::FileLook),
  // until they wrote it whole; none from a store that did not say.
  std::optional<edit::FileLook> look;
};

class KeptNotesStore {
 public:
  // Beside `profile`'s file, or in the usual second place when that cannot
  // be written (KxTavelDlg::DefaultSecondNotesPath); in memory with a
  // profile in memory.
  explicit KeptNotesStore(const platform::Profile& profile);
  // Over a profile of its own.
  explicit KeptNotesStore(std::unique_ptr<platform::Profile> profile);

  // Before the copy named `key` is written with the text whose digest is
  // `digest`; `before`: the digest of the text the copy holds whole now.
  // Owed to the file until Written.
  void Note(const std::string& key, const KeptFacts& facts, std::size_t digest, std::optional<std::size_t> before);
  // What was kept beside the copy named `key` goes (owed to the file until
  // Written).
  void Forget(const std::string& key);
  // After a Note or a Forget: writes it, and tells whether the store's file
  // holds it. The file is read first and only the copies this run noted or
  // forgot since its last write change: every other copy has the facts the
  // file holds now, which another run may have written. A place that
  // refused it (the profile's folder turned read-only or full) gives way to
  // the second place, which then holds the store whole; false when no place
  // took it: a copy no store names is never offered. True in memory.
  bool Written();
  // The facts kept beside the copy named `key` for the text whose digest
  // is `digest` (as it was written, or as the copy held it before); none
  // when they were kept with another text, or not at all. A type outside
  // the notes' is the plain one.
  std::optional<KeptFacts> FactsOf(const std::string& key, std::size_t digest) const;
  // The run's second place for notes (KxTavelDlg::SetSecondNotesFolder),
  // made when missing: where the store goes when the name beside the
  // profile is refused or its folder takes no file; none (a run that
  // leaves the user's files alone): in memory then. Before any keep is
  // asked for.
  void BesideNotesIn(const std::string& folder);
  // Whether facts are kept beside the copy named `key`, for whatever text.
  bool Names(const std::string& key) const;
  // Every file the facts name.
  std::vector<std::string> NamedFiles() const;
  // The store's name in a second place, for the profile at `profilePath`.
  static std::string SecondPlaceName(const std::string& profilePath);

  const platform::Profile& Profile() const { return *profile_; }

  // Copies' names compare as the store's keys do, whatever the case of
  // their ASCII letters.
  struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };

 private:
  // Opens the store where it can be written, and takes in what the other
  // place holds (owed to the file until the next save).
  void Open();
  // Moves the store whole to the second place and writes it there.
  bool MoveToSecondPlace();
  // Writes `store`, a store's file, over what it holds now: the copies
  // noted or forgotten since the last write as `mine` keeps them, every
  // other as the file does.
  bool WriteMerged(platform::Profile& store, const platform::Profile& mine);

  std::unique_ptr<platform::Profile> profile_;
  std::string beside_;  // "<profile>.kept"; empty with a profile in memory
  std::string leaf_;    // SecondPlaceName
  std::string second_;  // the store's file in the second place; empty: none
  // The store of the other place, and the copies taken in from it, which
  // it forgets once this store's file holds them.
  std::string other_;
  std::vector<std::string> taken_;
  // The copies noted or forgotten, or taken in, since the store's file was
  // last written: the run's facts of them are owed to it.
  std::set<std::string, NoCaseLess> owed_;
};

}  // namespace pages
