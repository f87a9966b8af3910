#pragma once
// What the notes document keeps beside each copy of unsaved notes it kept
// (shell::NotesDoc::KeepUnsaved), by the copy's name: the name, type and
// line order the notes had, the stamp of the file they name as the notes
// last read or wrote it (platform::FileStamp and the digest of its bytes)
// and what it seemed to be when they read it (edit::FileLook), and the
// digests of the text kept and of the text the copy held whole before that
// keep, which a kill during the write leaves there. They live in a profile file of their own beside the
// program's ("<profile>.kept", a name of the program's own: a link planted
// there is refused, and the store goes into the run's second place for
// notes), written where the copy is written: the
// keeper's thread writes them while the interface's thread uses the
// program's profile, which is that thread's alone. A profile in memory has
// its store in memory.
//
// They are outside input: another profile over the same research folder
// may have kept a copy under the same name, and anyone may edit either
// file. They are believed only for the text they were kept with.
#include <cstddef>
#include <memory>
#include <optional>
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
  // Beside `profile`'s file, or in memory with it.
  explicit KeptNotesStore(const platform::Profile& profile);
  // Over a profile of its own.
  explicit KeptNotesStore(std::unique_ptr<platform::Profile> profile);

  // Before the copy named `key` is written with the text whose digest is
  // `digest`; `before`: the digest of the text the copy holds whole now.
  void Note(const std::string& key, const KeptFacts& facts, std::size_t digest, std::optional<std::size_t> before);
  // What was kept beside the copy named `key` goes.
  void Forget(const std::string& key);
  // The facts kept beside the copy named `key` for the text whose digest
  // is `digest` (as it was written, or as the copy held it before); none
  // when they were kept with another text, or not at all. A type outside
  // the notes' is the plain one.
  std::optional<KeptFacts> FactsOf(const std::string& key, std::size_t digest) const;
  // Where the store goes when the name beside the profile is not the
  // program's own: the run's second place for notes (KxTavelDlg::
  // SetSecondNotesFolder), made when missing; in memory when there is none
  // (a run that leaves the user's files alone).
  // Before any keep is asked for.
  void BesideNotesIn(const std::string& folder);
  // Whether facts are kept beside the copy named `key`, for whatever text.
  bool Names(const std::string& key) const;
  // Every file the facts name.
  std::vector<std::string> NamedFiles() const;

  const platform::Profile& Profile() const { return *profile_; }

 private:
  std::unique_ptr<platform::Profile> profile_;
  // The store's leaf in the second place, when the name beside the profile
  // was refused.
  std::string leaf_;
};

}  // namespace pages
