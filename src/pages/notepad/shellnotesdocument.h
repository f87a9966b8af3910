#pragma once
// The notes document as the shell sees it (shell::NotesDoc): the notepad's
// edit buffer over the conversion core, which writes every file type the
// notes are saved in, whole-file forms included.
#include "edit/editor/corenotesconverter.h"
#include <atomic>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "pages/notepad/keptnotesstore.h"
#include "pages/notepad/kxeditbuffer.h"
#include "platform/keeper.h"
#include "shell/notesdoc.h"

class KxTabEditor;

namespace pages {

class ShellNotesDocument : public shell::NotesDoc {
 public:
  // The document's state is kept in the profile section "EdData", what it
  // keeps beside its kept copies in a store beside the profile
  // (KeptNotesStore).
  explicit ShellNotesDocument(platform::Profile& profile);

  bool IsSaved() const override;
  std::string GetFileName(bool withFolder) const override { return buffer_.GetFileName(withFolder); }
  // While the notepad shows the notes its editor holds them, and writes
  // them; else the buffer does.
  bool Save(edit::Unkept unkept) override;
  std::u32string LastSaveUnkept() const override;
  bool ForgotWhatTheirFileHeld() const override;
  bool PartlyRead() const override;
  edit::FileLook LookOfFile() const override;
  bool FileChangedSince() const override { return buffer_.FileChangedSince(); }
  std::string FileNow() const override { return buffer_.FileNow(); }
  bool SaveAs(const std::string& path, int fileType, bool reverseLines) override;
  edit::NotesFileStatus LastFileStatus() const override;
  edit::NotesLosses TypeLosses(int fileType, bool reverseLines) override;
  bool InsertText(const char* text) override;
  bool KeepUnsaved(const std::string& path) override;
  bool KeepUnsavedSoon(const std::string& path) override;
  edit::NotesFileStatus LastKeepStatus() const override { return keepStatus_; }
  // Every keep asked for is written; whether they were (true when none
  // ran). A failure told here is not told again by the next keep.
  bool FinishKeeping();
  // Every keep asked for ends; what it came to is told as before, by the
  // next keep or FinishKeeping.
  void WaitForKeeps() { keeper_.Wait(); }
  // Room for the copy a keep of these notes takes is made away from the
  // interface's thread (platform::Keeper::Prepare): called when long notes
  // come in whole (opened, taken back), before the first keep needs it.
  void ReadyToKeep();
  void ForgetKept(const std::string& path) override;
  shell::TakenBack TakeBackUnsaved(const std::string& path) override;
  bool NamesAsItsFile(const std::string& path) override;
  bool IsOwnKeptCopy(const std::string& path) override;
  void SecondNotesPlace(const std::string& folder) override {
    WaitForKeeps();
    store_.BesideNotesIn(folder);
  }

  KxEditBuffer& Buffer() { return buffer_; }
  // The notepad's editor item, which holds the text while the notepad
  // shows it; null when there is none.
  void SetEditor(KxTabEditor* editor) { editor_ = editor; }
  const KxTabEditor* Editor() const { return editor_; }

 private:
  edit::CoreNotesConverter converter_;
  KxEditBuffer buffer_;
  KxTabEditor* editor_ = nullptr;
  // The editor holds the notes (the buffer lent them to it).
  bool InEditor() const { return editor_ && buffer_.IsLent(); }
  bool editorWroteLast_ = false;  // the last save was the editor's
  // The notes' text wherever it is (the buffer's, or the editor's while
  // the buffer is lent); nothing when it cannot be had.
  std::optional<std::string_view> KeptText() const;
  // What a kept copy remembers of the notes (KxEditBuffer::FactsToKeep),
  // with what their file seemed to be as the editor knows it while it
  // holds them.
  KeptFacts FactsToKeep() const;
  // Where that text's glyphs came from, wherever it is; null when it cannot
  // be had.
  std::shared_ptr<const edit::NotesOrigins> KeptOrigins() const;
  // What a keep writes, on the keeper's thread or, once every keep asked
  // for ended, on the caller's: the facts beside the copy, then the copy of
  // the text with its `origins` into `path` (edit/editor/keptcopy.h),
  // unless the last keep wrote the same there.
  bool Keep(const std::string& path, std::string_view text, const edit::NotesOrigins* origins, const KeptFacts& facts);

  // What Keep reads and writes: the keeper's thread's while a keep is
  // asked for, the caller's once every keep ended (after keeper_.Wait()).
  KeptNotesStore store_;
  // What tells the copy last kept from another (edit::KeptCopyParts::
  // digest), and where (or taken back from it): a copy that would be the
  // same is not written again.
  std::string keptPath_;
  std::uint64_t keptDigest_ = 0;
  // The text the file at `wholePath_` holds whole: its digest goes beside
  // the next keep's, which a kill may stop.
  std::string wholePath_;
  std::size_t wholeDigest_ = 0;

  bool writing_ = false;  // a keep was asked for whose end was not looked at
  // What the last keep written came to: set on the thread that wrote it,
  // read on the interface's once that keep is known to have failed.
  std::atomic<edit::NotesFileStatus> keepStatus_ = edit::NotesFileStatus::Ok;
  // Last, so that it goes first: its last keep ends while the text, the
  // store and the profile are still there.
  platform::Keeper keeper_;
};

}  // namespace pages
