#include "pages/notepad/shellnotesdocument.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <optional>
#include <string_view>

#include "edit/editor/keptcopy.h"
#include "edit/editor/notesfile.h"
#include "edit/editor/notesstamp.h"
#include "edit/kxtabeditor.h"
#include "platform/filename.h"
#include "platform/fileops.h"

namespace pages {

ShellNotesDocument::ShellNotesDocument(platform::Profile& profile)
    : buffer_("EdData", KxEditBuffer::Direction::RightToLeft, profile, converter_), store_(profile) {
  // Notes read whole from the file the profile names.
  if (!buffer_.Text().empty()) ReadyToKeep();
}

namespace {

KxEditBuffer::Lines LinesOf(bool reverseLines) {
  return reverseLines ? KxEditBuffer::Lines::Reversed : KxEditBuffer::Lines::AsIs;
}

}  // namespace

bool ShellNotesDocument::Save(edit::Unkept unkept) {
  editorWroteLast_ = InEditor();
  return editorWroteLast_ ? editor_->Save(unkept) : buffer_.Save(unkept);
}

std::u32string ShellNotesDocument::LastSaveUnkept() const {
  return editorWroteLast_ && editor_ ? editor_->LastSaveUnkept() : buffer_.LastSaveUnkept();
}

bool ShellNotesDocument::ForgotWhatTheirFileHeld() const {
  // (Once the writer agreed to what a save changes, a later question is
  // about what is put in.)
  const std::shared_ptr<const edit::NotesOrigins> origins = KeptOrigins();
  if (!origins) return false;
  const std::u32string& agreed = origins->AgreedDrops();
  return std::any_of(origins->Forgotten().begin(), origins->Forgotten().end(),
                     [&](char32_t c) { return agreed.find(c) == std::u32string::npos; });
}

bool ShellNotesDocument::SaveAs(const std::string& path, int fileType, bool reverseLines) {
  editorWroteLast_ = InEditor();
  return editorWroteLast_ ? editor_->SaveFile(path.c_str(), fileType, reverseLines)
                          : buffer_.SaveAs(path, fileType, LinesOf(reverseLines));
}

edit::NotesFileStatus ShellNotesDocument::LastFileStatus() const {
  return editorWroteLast_ && editor_ ? editor_->LastFileStatus() : buffer_.LastFileStatus();
}

edit::NotesLosses ShellNotesDocument::TypeLosses(int fileType, bool reverseLines) {
  return InEditor() ? editor_->TypeLosses(fileType, reverseLines) : buffer_.TypeLosses(fileType, LinesOf(reverseLines));
}

bool ShellNotesDocument::PartlyRead() const {
  if (InEditor()) return editor_->PartlyRead();
  return buffer_.PartlyRead();
}

edit::FileLook ShellNotesDocument::LookOfFile() const {
  if (InEditor()) return editor_->LookOfFile();
  return buffer_.LookOfFile();
}

KeptFacts ShellNotesDocument::FactsToKeep() const {
  KeptFacts facts = buffer_.FactsToKeep();
  facts.look = LookOfFile();
  return facts;
}

bool ShellNotesDocument::IsSaved() const {
  if (InEditor() && editor_->ShownText()) return !editor_->GetModify();
  return buffer_.IsSaved();
}

std::optional<std::string_view> ShellNotesDocument::KeptText() const {
  if (!buffer_.IsLent()) return buffer_.Text();
  return editor_ ? editor_->ShownText() : std::nullopt;
}

std::shared_ptr<const edit::NotesOrigins> ShellNotesDocument::KeptOrigins() const {
  if (!buffer_.IsLent()) return buffer_.Origins();
  return editor_ ? editor_->ShownOrigins() : nullptr;
}

void ShellNotesDocument::ReadyToKeep() {
  if (const auto text = KeptText()) keeper_.Prepare(text->size());
}

bool ShellNotesDocument::Keep(const std::string& path, std::string_view text, const edit::NotesOrigins* origins,
                              const KeptFacts& facts) {
  // Neither the editor nor the buffer counts its changes: the copy's digest
  // tells whether it would be the same. The name and type change only with
  // a save, which ends the keeping. The file the notes know goes by its
  // name in the copy where it is the one they read.
  const edit::KeptCopyParts copy = edit::KeptCopyOf(text, origins, edit::DigestKnown(facts.stamp));
  if (path == keptPath_ && copy.digest == keptDigest_) return true;
  const std::optional<std::size_t> before =
      path == wholePath_ ? std::optional<std::size_t>(wholeDigest_) : std::nullopt;
  // The facts first: whether the write ends or a kill stops it, the file
  // then holds a text one of the two digests names.
  store_.Note(platform::LeafOf(path), facts, copy.textDigest, before);
  // A copy no store names would never be offered: not written.
  if (!store_.Written()) return false;
  keptPath_ = path;
  keptDigest_ = copy.digest;
  // The copy's name is the program's own: a link someone planted under it
  // since it was claimed is not written through. It holds what the user
  // typed, in a research folder others may read: for the user alone.
  keepStatus_ = edit::WriteKeptCopy(path, copy);
  if (keepStatus_ != edit::NotesFileStatus::Ok) {
    // Written again at the next keep, whatever the text.
    keptPath_.clear();
    return false;
  }
  wholePath_ = path;
  wholeDigest_ = copy.textDigest;
  return true;
}

bool ShellNotesDocument::KeepUnsaved(const std::string& path) {
  // After every keep asked for, and written here: the text as it is, with
  // no copy of it.
  keeper_.Wait();
  writing_ = false;
  const std::optional<std::string_view> text = KeptText();
  return text && Keep(path, *text, KeptOrigins().get(), FactsToKeep());
}

bool ShellNotesDocument::KeepUnsavedSoon(const std::string& path) {
  // A keep that ended unwritten is told once (the caller keeps again as a
  // first keep does, in another place); one still written is not waited
  // for: this one follows it.
  if (writing_ && !keeper_.Busy()) {
    writing_ = false;
    if (!keeper_.Wait()) return false;
  }
  const std::optional<std::string_view> text = KeptText();
  if (!text) return false;
  // Written from a copy, away from the interface's thread: a long note
  // takes longer than a frame to digest and write, and the user types on.
  // What the copy is to remember is taken now, with the text: the facts
  // and where the glyphs came from (the stretches, not the sources, which
  // no edit changes).
  const std::shared_ptr<const edit::NotesOrigins> origins = KeptOrigins();
  keeper_.Keep(*text, [this, path, facts = FactsToKeep(),
                       origins = origins ? std::make_shared<const edit::NotesOrigins>(*origins) : nullptr](
                          std::string_view copy) { return Keep(path, copy, origins.get(), facts); });
  writing_ = true;
  return true;
}

bool ShellNotesDocument::FinishKeeping() {
  if (!writing_) return true;
  writing_ = false;
  return keeper_.Wait();
}

namespace {

// What a take-back freed (the copy's bytes, the file's glyphs read again):
// the heap keeps freed memory for later and gives back only what lies at
// its top, so megabytes the notes no longer need would stay the program's
// for as long as it runs. Linear in the heap, once a take-back.
void GiveBackFreedMemory() {
#if defined(__GLIBC__)
  ::malloc_trim(0);
#endif
}

}  // namespace

shell::TakenBack ShellNotesDocument::TakeBackUnsaved(const std::string& path) {
  // A keep asked for may be writing this file.
  keeper_.Wait();
  writing_ = false;
  const KxEditBuffer::TakenBack taken = buffer_.TakeBackUnsaved(path, store_);
  if (!taken.digest) {
    GiveBackFreedMemory();
    return {taken.status, {}};
  }
  // The file holds this text already: it is the kept copy until the text
  // or where it came from changes.
  keptPath_ = wholePath_ = path;
  wholeDigest_ = *taken.digest;
  keptDigest_ =
      edit::KeptCopyOf(buffer_.Text(), buffer_.Origins().get(), edit::DigestKnown(buffer_.FactsToKeep().stamp)).digest;
  ReadyToKeep();
  // The copy's bytes, the file's glyphs and what the digest above built
  // are gone: long notes leave megabytes the heap would keep for good.
  GiveBackFreedMemory();
  return {edit::NotesFileStatus::Ok, taken.changedSince};
}

void ShellNotesDocument::ForgetKept(const std::string& path) {
  // A keep asked for would put the file back.
  keeper_.Wait();
  writing_ = false;
  // A copy's name the notes' own file took is the user's file, not a copy.
  if (!platform::SameFile(path, buffer_.GetFileName(true))) platform::DeleteFile(path);
  store_.Forget(platform::LeafOf(path));
  store_.Written();
  if (path == keptPath_) keptPath_.clear();
  if (path == wholePath_) wholePath_.clear();
}

bool ShellNotesDocument::NamesAsItsFile(const std::string& path) {
  if (platform::SameFile(path, buffer_.GetFileName(true))) return true;
  // The store is the keeper's while a keep is written (asked for at the
  // start, before any).
  WaitForKeeps();
  for (const std::string& name : store_.NamedFiles())
    if (platform::SameFile(path, name)) return true;
  return false;
}

bool ShellNotesDocument::IsOwnKeptCopy(const std::string& path) {
  // The store is the keeper's while a keep is written.
  WaitForKeeps();
  const std::string key = platform::LeafOf(path);
  if (!store_.Names(key)) return false;
  // Read as a take-back reads it: the digest kept beside the copy is of
  // that text.
  const edit::KeptCopy copy = edit::ReadKeptCopyFile(path, buffer_.PlainFormat(), converter_);
  switch (copy.status) {
    case edit::NotesFileStatus::Ok:
      return store_.FactsOf(key, KxEditBuffer::Digest(copy.text)).has_value();
    case edit::NotesFileStatus::Missing:
      return false;
    default:
      return true;
  }
}

bool ShellNotesDocument::InsertText(const char* text) { return buffer_.InsertText(text, KxEditBuffer::Lines::AsIs); }

}  // namespace pages
