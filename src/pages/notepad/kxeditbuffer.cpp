#include "pages/notepad/kxeditbuffer.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

#include "edit/editor/byteclasses.h"
#include "edit/editor/notekeeper.h"
#include "edit/editor/notesfile.h"
#include "edit/editor/notestext.h"
#include "platform/filename.h"
#include "platform/fileops.h"
#include "toolkit/toolkitservices.h"

KxEditBuffer::KxEditBuffer(std::string section, Direction direction, platform::Profile& profile,
                           edit::NotesConverter& converter)
    : leftToRight_(direction == Direction::LeftToRight),
      section_(std::move(section)),
      profile_(profile),
      converter_(converter) {
  if (auto block = edit::TextBlock::Allocate(kInitialCapacity)) block_ = std::move(*block);
  LoadState();
}

KxEditBuffer::~KxEditBuffer() { StoreState(); }

void KxEditBuffer::LoadState() {
  reverseLines_ = profile_.GetInt(section_, "Revers", 0) != 0;
  lastLetter_ = static_cast<std::uint8_t>(profile_.GetInt(section_, "LastPrevLeter", 0));
  fileName_ = profile_.GetString(section_, "EditorFileName", "Untitled");
  caret_ = profile_.GetInt(section_, "CaretBufPtr", 0);
  selEnd_ = profile_.GetInt(section_, "EndSelPtr", -1);
  fileType_ = profile_.GetInt(section_, "Format", kFirstFileType);
  startLine_ = profile_.GetInt(section_, "StartLine", 0);
  selStart_ = profile_.GetInt(section_, "nStartSelPtr", -1);
  // The profile is outside input.
  if (fileType_ < kFirstFileType || fileType_ > kLastFileType) fileType_ = kFirstFileType;
  if (fileName_.empty()) fileName_ = "Untitled";
  // A file named here is where the notes come from: its text is read, so
  // that a save writes back what it held. A name that gives no text is
  // dropped, so no save ever replaces a file the notes did not come from.
  if (fileName_ != "Untitled" && !LoadNamedFile()) fileName_ = "Untitled";
  startLine_ = std::max(startLine_, 0);
  ClampPositions();
}

bool KxEditBuffer::LoadNamedFile() {
  if (lent_ || block_.BufLen() > 1 || !edit::NotesFileExists(fileName_)) return false;
  std::string text;
  edit::NotesFileFacts facts;
  if (edit::ReadNotesFile(fileName_, FormatOf(fileType_, edit::ConvWay::Import, reverseLines_), converter_, text,
                          &facts) != edit::NotesFileStatus::Ok)
    return false;
  if (text.size() > static_cast<std::size_t>(INT_MAX) || !Reserve(static_cast<int>(text.size()))) return false;
  block_.Splice(0, 0, text);
  fileForm_ = std::move(facts.utf8);
  partlyRead_ = facts.look != edit::FileLook::Whole;
  saved_ = true;
  return true;
}

void KxEditBuffer::StoreState() {
  profile_.WriteInt(section_, "FileSave", saved_ ? 1 : 0);
  profile_.WriteString(section_, "EditorFileName", "Untitled");
  profile_.WriteInt(section_, "EndSelPtr", selEnd_);
  profile_.WriteInt(section_, "Format", fileType_);
  profile_.WriteInt(section_, "Revers", reverseLines_ ? 1 : 0);
  profile_.WriteInt(section_, "LastPrevLeter", lastLetter_);
  profile_.WriteInt(section_, "nStartSelPtr", selStart_);
  profile_.WriteInt(section_, "StartLine", startLine_);
  if (!saved_) caret_ = 0;
  profile_.WriteInt(section_, "CaretBufPtr", caret_);
}

void KxEditBuffer::ClampPositions() {
  const int last = block_.BufLen() - 1;
  caret_ = std::clamp(caret_, 0, last);
  const bool selOk = selStart_ >= 0 && selEnd_ >= 0 && selStart_ <= last && selEnd_ <= last;
  if (!selOk) selStart_ = selEnd_ = -1;
}

void KxEditBuffer::SetCaret(int caret) {
  caret_ = caret;
  ClampPositions();
}

void KxEditBuffer::SetSelection(int start, int end) {
  selStart_ = start;
  selEnd_ = end;
  ClampPositions();
}

bool KxEditBuffer::Reserve(int n) {
  if (lent_ || n < 0 || n > INT_MAX - block_.BufLen() - 1) return false;
  // Grows in memory: the old block stays whole until the new one holds the
  // text, so a failed allocation loses nothing.
  return block_.Fit(static_cast<long long>(block_.BufLen()) + n, kGrowStep);
}

bool KxEditBuffer::InsertText(const char* text, Lines lines) {
  if (!text || !*text) return false;
  std::string piece(text);
  if (lines == Lines::Reversed) ReverseLines(piece);
  if (piece.size() > static_cast<std::size_t>(INT_MAX)) return false;
  if (!Reserve(static_cast<int>(piece.size()))) return false;
  ClampPositions();
  block_.Splice(caret_, 0, piece);
  caret_ += static_cast<int>(piece.size());
  selStart_ = selEnd_ = -1;
  saved_ = false;
  return true;
}

std::string KxEditBuffer::GetFileName(bool withFolder) const {
  return withFolder ? fileName_ : platform::LeafOf(fileName_);
}

int KxEditBuffer::GetConvCode(int fileType, Way way) {
  return edit::NotesConvCode(fileType, way == Way::Import ? edit::ConvWay::Import : edit::ConvWay::Export);
}

bool KxEditBuffer::ReverseLines(std::string& s) { return edit::ReverseLines(s); }

bool KxEditBuffer::ReorderLatinRuns(std::string& s) { return edit::ReorderLatinRuns(s, glyph::LineOrder::RightToLeft); }

edit::NotesFormat KxEditBuffer::FormatOf(int fileType, edit::ConvWay way, bool reverseLines) const {
  // The interface's language decides whose the letters of code page 1256
  // are that the Persian and the Arabic share.
  return {edit::NotesConvCode(fileType, way), reverseLines, false, !leftToRight_, toolkit::Services::Get().Language()};
}

bool KxEditBuffer::WriteFile(const std::string& path, int fileType, Lines lines) const {
  if (lent_) return false;
  const edit::NotesFormat format = FormatOf(fileType, edit::ConvWay::Export, lines == Lines::Reversed);
  return edit::WriteNotesFile(path, block_.Text(), format, converter_) == edit::NotesFileStatus::Ok;
}

bool KxEditBuffer::SaveAs(const std::string& path, int fileType, Lines lines) {
  if (!WriteFile(path, fileType, lines)) return false;
  RecordFile(path, fileType, lines == Lines::Reversed);
  fileForm_.reset();
  partlyRead_ = false;
  saved_ = true;
  return true;
}

bool KxEditBuffer::Save() {
  if (lent_) return false;
  edit::NotesFormat format = FormatOf(fileType_, edit::ConvWay::Export, reverseLines_);
  format.utf8 = fileForm_;
  if (edit::WriteNotesFile(fileName_, block_.Text(), format, converter_) != edit::NotesFileStatus::Ok) return false;
  partlyRead_ = false;
  saved_ = true;
  return true;
}

edit::NotesFormat KxEditBuffer::PlainFormat() const { return {edit::kPlainCode, false, false, !leftToRight_}; }

std::size_t KxEditBuffer::Digest(std::string_view text) { return std::hash<std::string_view>{}(text); }

namespace {

std::string DigestText(std::size_t digest) { return std::to_string(digest); }

}  // namespace

void KxEditBuffer::KeepUnsaved(const std::string& path, std::string_view text, std::size_t digest,
                               std::optional<std::size_t> before, edit::NoteKeeper& keeper) {
  // The profile first: whether the write ends or a kill stops it, the file
  // then holds a text one of the two digests names.
  const std::string key = platform::LeafOf(path);
  {
    platform::Profile::Batch batch(profile_);
    profile_.WriteString(RecoverySection(), key, fileName_);
    profile_.WriteInt(RecoverySection(), key + " Format", fileType_);
    profile_.WriteInt(RecoverySection(), key + " Revers", reverseLines_ ? 1 : 0);
    profile_.WriteString(RecoverySection(), key + " Digest", DigestText(digest));
    if (before && *before != digest)
      profile_.WriteString(RecoverySection(), key + " Digest Before", DigestText(*before));
    else
      profile_.DeleteValue(RecoverySection(), key + " Digest Before");
  }
  keeper.Start(path, text, PlainFormat());
}

void KxEditBuffer::ForgetKept(const std::string& path) {
  platform::DeleteFile(path);
  ForgetRecoveryKeys(platform::LeafOf(path));
}

void KxEditBuffer::ForgetRecoveryKeys(const std::string& key) {
  platform::Profile::Batch batch(profile_);
  profile_.DeleteValue(RecoverySection(), key);
  profile_.DeleteValue(RecoverySection(), key + " Format");
  profile_.DeleteValue(RecoverySection(), key + " Revers");
  profile_.DeleteValue(RecoverySection(), key + " Digest");
  profile_.DeleteValue(RecoverySection(), key + " Digest Before");
}

std::optional<std::size_t> KxEditBuffer::TakeBackUnsaved(const std::string& path) {
  std::string text;
  if (lent_ || edit::ReadNotesFile(path, PlainFormat(), converter_, text) != edit::NotesFileStatus::Ok)
    return std::nullopt;
  if (text.size() > static_cast<std::size_t>(INT_MAX - 2 - kGrowStep)) return std::nullopt;
  // Room to type on, as a document that grew to this size would have.
  auto block = edit::TextBlock::FromText(text, static_cast<int>(text.size()) + 2 + kGrowStep);
  if (!block) return std::nullopt;
  block_ = std::move(*block);
  const std::size_t digest = Digest(text);
  const std::string key = platform::LeafOf(path);
  // The profile is outside input: a name or type it does not hold whole
  // leaves the notes untitled and plain, and so do settings kept with
  // another text (under this name in another folder, or by another
  // profile): a save under their name would write over a file these notes
  // never came from.
  const std::string digestText = DigestText(digest);
  const bool theirs = profile_.GetString(RecoverySection(), key + " Digest", "") == digestText ||
                      profile_.GetString(RecoverySection(), key + " Digest Before", "") == digestText;
  std::string name = theirs ? profile_.GetString(RecoverySection(), key, "Untitled") : "Untitled";
  int type = theirs ? profile_.GetInt(RecoverySection(), key + " Format", kFirstFileType) : kFirstFileType;
  if (name.empty()) name = "Untitled";
  if (type < kFirstFileType || type > kLastFileType) type = kFirstFileType;
  RecordFile(name, type, theirs && profile_.GetInt(RecoverySection(), key + " Revers", 0) != 0);
  caret_ = 0;
  selStart_ = selEnd_ = -1;
  startLine_ = 0;
  saved_ = false;
  return digest;
}

edit::TextBlock KxEditBuffer::LendBlock(edit::NotesDocumentState& state) {
  state = PeekState();
  lent_ = true;
  return std::move(block_);
}

void KxEditBuffer::ReturnBlock(edit::TextBlock block, const edit::NotesDocumentState& state) {
  block_ = std::move(block);
  lent_ = false;
  leftToRight_ = state.leftToRight;
  saved_ = state.saved;
  reverseLines_ = state.reverseLines;
  lastLetter_ = state.lastLetter;
  caret_ = state.caret;
  selStart_ = state.selStart;
  selEnd_ = state.selEnd;
  fileType_ = state.fileType;
  fileForm_ = state.fileForm;
  partlyRead_ = state.partlyRead;
  startLine_ = std::max(0, state.startLine);
  ClampPositions();
}

edit::NotesDocumentState KxEditBuffer::PeekState() const {
  return {leftToRight_, saved_,    reverseLines_, lastLetter_, caret_,     selStart_,
          selEnd_,      fileType_, startLine_,    fileForm_,   partlyRead_};
}

void KxEditBuffer::RecordFile(const std::string& name, int fileType, bool reverseLines) {
  fileName_ = name;
  fileType_ = fileType;
  reverseLines_ = reverseLines;
}

bool KxEditBuffer::IsLatinPunct(std::uint8_t b) { return edit::IsLatinPunct(b); }

bool KxEditBuffer::IsLatinLetter(std::uint8_t b) { return edit::IsLatinLetter(b); }

bool KxEditBuffer::IsDigit(std::uint8_t b) { return edit::IsDigit(b); }

bool KxEditBuffer::IsRtlChar(std::uint8_t b) { return edit::IsRtlChar(b); }
