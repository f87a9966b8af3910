// The notes document: one growing block of 8-bit text with the caret, the
// selection, the current file's name and type, and the editor's flags. Only
// the state is kept across runs (in the profile); the text never is, but a
// file the profile names is read at the start (its name is dropped when it
// gives no text). While the notepad's page is shown the block is lent to its
// editor item.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <memory>
#include <string>
#include <string_view>

#include "edit/editor/notesconverter.h"
#include "edit/editor/notestypeloss.h"
#include "edit/editor/textblock.h"
#include "edit/notesdocument.h"
#include "pages/notepad/keptnotesstore.h"
#include "platform/profile.h"

class KxEditBuffer : public edit::NotesDocument {
 public:
  static constexpr int kInitialCapacity = 100;
  static constexpr int kGrowStep = 16384;
  static constexpr int kFirstFileType = edit::kPlainFileType;
  static constexpr int kLastFileType = edit::kLastFileType;
  static constexpr int kCopyCode = edit::kPlainCode;

  enum class Direction { RightToLeft = 0, LeftToRight = 1 };
  enum class Lines { AsIs = 0, Reversed = 1 };
  enum class Way { Export = 0, Import = 1 };

  KxEditBuffer(std::string section, Direction direction, platform::Profile& profile, edit::NotesConverter& converter);
  ~KxEditBuffer() override;
  KxEditBuffer(const KxEditBuffer&) = delete;
  KxEditBuffer& operator=(const KxEditBuffer&) = delete;

  void LoadState();
  void StoreState();
  bool InsertText(const char* text, Lines lines);
  bool Reserve(int n);
  std::string GetFileName(bool withFolder) const override;
  static int GetConvCode(int fileType, Way way);
  static bool ReverseLines(std::string& s);
  static bool ReorderLatinRuns(std::string& s);
  // A save keeps the form the file was read in (UTF-8 stays UTF-8); Save As
  // writes the chosen type's own. Once the file is on disk the profile
  // names it (RecordFile).
  bool SaveAs(const std::string& path, int fileType, Lines lines);
  // With edit::Unkept::Refused a save that would drop characters of the file
  // it cannot keep writes nothing (LastFileStatus WouldDrop).
  bool Save(edit::Unkept unkept = edit::Unkept::Dropped);
  // Why the last Save or SaveAs failed; Ok after one that worked.
  edit::NotesFileStatus LastFileStatus() const { return lastStatus_; }
  // The characters of the file the last Save could not keep (in text the
  // writer changed only in part, edit::EncodeNotes' `dropped`), each once:
  // dropped, or what a refused save would have dropped.
  const std::u32string& LastSaveUnkept() const { return saveUnkept_; }
  // Whether the file the notes are saved in is no longer the one they read
  // or wrote last (shell::NotesDoc::FileChangedSince).
  bool FileChangedSince() const;
  // That file as it is now (shell::NotesDoc::FileNow).
  std::string FileNow() const;
  // What a file of `fileType` would not hold of the text.
  edit::NotesLosses TypeLosses(int fileType, Lines lines);
  // The notes as a kept copy of them is to remember them (shell::NotesDoc::
  // KeepUnsaved): their name, type and line order, and the stamp of the
  // file they name as the notes last read or wrote it.
  pages::KeptFacts FactsToKeep() const;
  // What TakeBackUnsaved found.
  struct TakenBack {
    std::optional<std::size_t> digest;  // the text's; none when it was not taken back
    edit::NotesFileStatus status = edit::NotesFileStatus::Ok;
    // The file the notes were kept from, written since (a save after the
    // copy, another program): the notes came back untitled.
    std::string changedSince;
  };
  // Takes back a copy kept of unsaved notes (`path`, edit/editor/
  // keptcopy.h): the text, unsaved, with the name and type `store` kept
  // beside it when they were kept with this very text, else untitled and
  // plain, so that a save never writes over a file these notes did not come
  // from. Untitled too when the file they name was written after they were
  // kept: a save would put the older text over it. Where each stretch came
  // from comes back with them (the file read again, once), so that a save
  // writes what it would have written before the kill; a copy that lies
  // about its file is not taken back (Damaged).
  TakenBack TakeBackUnsaved(const std::string& path, const pages::KeptNotesStore& store);
  // Where the text's glyphs came from (edit::NotesOrigins), in step with it
  // while the block is not lent.
  std::shared_ptr<const edit::NotesOrigins> Origins() const { return origins_; }
  // The plain form of the text, as the notes keep it in memory and a kept
  // copy holds it: the program's own copy, read back as it was written.
  edit::NotesFormat PlainFormat() const;
  // What tells one kept text from another.
  static std::size_t Digest(std::string_view text);

  static bool IsLatinPunct(std::uint8_t b);
  static bool IsLatinLetter(std::uint8_t b);
  static bool IsDigit(std::uint8_t b);
  static bool IsRtlChar(std::uint8_t b);

  // The text; empty while the block is lent.
  const char* GetText() const { return block_.Exists() ? block_.Data() : ""; }
  std::string_view Text() const { return block_.Text(); }
  int GetLength() const { return block_.BufLen(); }
  int GetCapacity() const { return block_.Capacity(); }
  int GetCaret() const { return caret_; }
  int GetSelStart() const { return selStart_; }
  int GetSelEnd() const { return selEnd_; }
  int GetStartLine() const { return startLine_; }
  int GetFileType() const { return fileType_; }
  bool GetReverseLines() const { return reverseLines_; }
  std::uint8_t GetLastLetter() const { return lastLetter_; }
  bool IsSaved() const { return saved_; }
  // What the notes' file seemed to be when they read it (edit::FileLook),
  // until a save writes them whole; the file was not read whole (edit::
  // ReadInPart): a save over it asks.
  edit::FileLook LookOfFile() const { return fileLook_; }
  bool PartlyRead() const { return edit::ReadInPart(fileLook_); }
  bool IsLeftToRight() const { return leftToRight_; }
  bool IsLent() const { return lent_; }

  // Positions outside the text are brought back into it.
  void SetCaret(int caret);
  void SetSelection(int start, int end);
  void SetSaved(bool saved) { saved_ = saved; }

  // The block and its state go to the editor item and come back.
  edit::TextBlock LendBlock(edit::NotesDocumentState& state) override;
  void ReturnBlock(edit::TextBlock block, const edit::NotesDocumentState& state) override;
  edit::NotesDocumentState PeekState() const override;
  // The notes' file, its type and line order: kept in the profile at once,
  // so that a run killed afterwards starts on the file the notes were last
  // saved in; `known` is the file as the notes read or wrote it
  // (edit::KnownAs).
  void RecordFile(const std::string& name, int fileType, bool reverseLines, const std::string& known) override;

 private:
  void ClampPositions();
  // The file fileName_ names, read into the empty block by the stored type.
  bool LoadNamedFile();
  // The format of a file of `fileType` for this document.
  edit::NotesFormat FormatOf(int fileType, edit::ConvWay way, bool reverseLines) const;
  edit::NotesFileStatus Write(const std::string& path, int fileType, Lines lines, std::string& known) const;

  bool leftToRight_;
  bool saved_ = true;
  bool reverseLines_ = false;
  bool lent_ = false;
  std::uint8_t lastLetter_ = 0;
  std::string fileName_ = "Untitled";
  // The file as the notes last read or wrote it (its stamp and the digest
  // of its bytes); empty for notes without a file.
  std::string stamp_;
  edit::NotesFileStatus lastStatus_ = edit::NotesFileStatus::Ok;
  std::u32string saveUnkept_;
  edit::TextBlock block_;
  // Where the text's glyphs came from, in step with it (edit::NotesOrigins).
  std::shared_ptr<edit::NotesOrigins> origins_;
  edit::FileLook fileLook_ = edit::FileLook::Whole;
  int caret_ = 0;
  int selEnd_ = -1;
  int fileType_ = kFirstFileType;
  int startLine_ = 0;
  int selStart_ = -1;
  std::string section_;
  platform::Profile& profile_;
  edit::NotesConverter& converter_;
};
