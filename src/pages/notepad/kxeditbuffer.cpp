#include "pages/notepad/kxeditbuffer.h"

#include <algorithm>
#include <climits>
#include <functional>
#include <utility>

#include "edit/editor/byteclasses.h"
#include "edit/editor/keptcopy.h"
#include "edit/editor/notesfile.h"
#include "edit/editor/notesinform.h"
#include "edit/editor/notesstamp.h"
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
  origins_ = std::make_shared<edit::NotesOrigins>();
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
  if (edit::ReadKnownNotesFile(fileName_, FormatOf(fileType_, edit::ConvWay::Import, reverseLines_), converter_, text,
                               &facts, stamp_) != edit::NotesFileStatus::Ok)
    return false;
  if (text.size() > static_cast<std::size_t>(INT_MAX) || !Reserve(static_cast<int>(text.size()))) return false;
  block_.Splice(0, 0, text);
  origins_ = facts.source ? std::make_shared<edit::NotesOrigins>(std::move(facts.source))
                          : std::make_shared<edit::NotesOrigins>(text.size());
  fileLook_ = facts.look;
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
  origins_->Splice(static_cast<std::size_t>(caret_), 0, piece.size(), edit::PutIn::Glyphs());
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

edit::NotesFileStatus KxEditBuffer::Write(const std::string& path, int fileType, Lines lines,
                                          std::string& known) const {
  if (lent_) return edit::NotesFileStatus::WriteFailed;
  const edit::NotesFormat format = FormatOf(fileType, edit::ConvWay::Export, lines == Lines::Reversed);
  return edit::WriteKnownNotesFile(path, block_.Text(), format, converter_, {}, known);
}

bool KxEditBuffer::SaveAs(const std::string& path, int fileType, Lines lines) {
  std::string known;
  lastStatus_ = Write(path, fileType, lines, known);
  if (lastStatus_ != edit::NotesFileStatus::Ok) return false;
  RecordFile(path, fileType, lines == Lines::Reversed, known);
  // The file holds the type's own form of the notes now: nothing of an
  // earlier file is theirs to give back.
  origins_ = std::make_shared<edit::NotesOrigins>(block_.Text().size());
  fileLook_ = edit::FileLook::Whole;
  saved_ = true;
  return true;
}

bool KxEditBuffer::Save(edit::Unkept unkept) {
  saveUnkept_.clear();
  if (lent_) {
    lastStatus_ = edit::NotesFileStatus::WriteFailed;
    return false;
  }
  edit::NotesFormat format = FormatOf(fileType_, edit::ConvWay::Export, reverseLines_);
  format.origins = origins_.get();
  std::string known;
  lastStatus_ = edit::WriteKnownNotesFile(fileName_, block_.Text(), format, converter_, {unkept, &saveUnkept_}, known);
  if (lastStatus_ != edit::NotesFileStatus::Ok) return false;
  origins_->AgreeToDrop(saveUnkept_);
  RecordFile(fileName_, fileType_, reverseLines_, known);
  fileLook_ = edit::FileLook::Whole;
  saved_ = true;
  return true;
}

bool KxEditBuffer::FileChangedSince() const { return fileName_ != "Untitled" && FileNow() != stamp_; }

std::string KxEditBuffer::FileNow() const {
  return fileName_ == "Untitled" ? std::string() : edit::FileNowAs(fileName_, stamp_);
}

edit::NotesLosses KxEditBuffer::TypeLosses(int fileType, Lines lines) {
  return edit::NotesTypeLosses(fileType, FormatOf(fileType, edit::ConvWay::Export, lines == Lines::Reversed),
                               block_.Text(), converter_, origins_.get());
}

edit::NotesFormat KxEditBuffer::PlainFormat() const {
  edit::NotesFormat format{edit::kPlainCode, false, false, !leftToRight_};
  format.ownCopy = true;
  return format;
}

std::size_t KxEditBuffer::Digest(std::string_view text) { return edit::NotesDigest(text); }

pages::KeptFacts KxEditBuffer::FactsToKeep() const {
  // The file as the notes know it: one written since holds what they do
  // not, and they come back without its name.
  return {fileName_, fileType_, reverseLines_, stamp_, fileLook_};
}

KxEditBuffer::TakenBack KxEditBuffer::TakeBackUnsaved(const std::string& path, const pages::KeptNotesStore& store) {
  TakenBack taken;
  if (lent_) {
    taken.status = edit::NotesFileStatus::Unreadable;
    return taken;
  }
  edit::KeptCopy copy = edit::ReadKeptCopyFile(path, PlainFormat(), converter_);
  taken.status = copy.status;
  if (taken.status != edit::NotesFileStatus::Ok) return taken;
  std::string& text = copy.text;
  const std::size_t digest = Digest(text);
  pages::KeptFacts facts = store.FactsOf(platform::LeafOf(path), digest).value_or(pages::KeptFacts{});
  // The file they name, read once: whether it is as the notes last knew
  // it, and what their stretches of it were.
  // A file written after the copy was kept holds what these notes do not
  // (a save of newer text, another program's): the notes come back without
  // its name. A file gone since takes nothing from anyone.
  // The file is known as it is now (as the copy knew it, or gone), so the
  // next save asks about whatever happens to it from here on.
  std::string now;
  std::optional<std::string> file;
  if (facts.name != "Untitled") {
    std::string bytes;
    if (edit::ReadFileAsKnown(facts.name, bytes, now) == platform::ReadStatus::Ok) file = std::move(bytes);
    if (!now.empty() && !edit::KnownAsBefore(now, facts.stamp)) {
      taken.changedSince = facts.name;
      facts = {};
      file.reset();
    }
  }
  bool named = facts.name != "Untitled";
  // The notes as the writer had them: their file's stretches by where they
  // stand in it, what was put in as its characters (a copy of glyphs alone,
  // an older run's: the file's bytes wherever the notes still hold what it
  // read as).
  edit::RebuiltOrigins rebuilt =
      edit::TakeBackOrigins(copy, std::move(file), FormatOf(facts.fileType, edit::ConvWay::Import, facts.reverseLines),
                            converter_, named ? edit::DigestKnown(now) : std::nullopt);
  if (named && rebuilt.fate == edit::KeptOriginsFate::GlyphsDiffer) {
    // A copy that shows other glyphs than the file gives where it says
    // they came from is not what these notes made of the file (another
    // program wrote it, its digests made right): the notes come back as
    // from a file written since, without its name, and never go over it.
    taken.changedSince = facts.name;
    facts = {};
    named = false;
    rebuilt = edit::TakeBackOrigins(copy, std::nullopt,
                                    FormatOf(facts.fileType, edit::ConvWay::Import, facts.reverseLines), converter_);
  }
  if (rebuilt.fate == edit::KeptOriginsFate::Lies) {
    taken.status = edit::NotesFileStatus::Damaged;
    return taken;
  }
  // Room to type on, as a document that grew to this size would have.
  std::optional<edit::TextBlock> block;
  if (text.size() <= static_cast<std::size_t>(INT_MAX - 2 - kGrowStep))
    block = edit::TextBlock::FromText(text, static_cast<int>(text.size()) + 2 + kGrowStep);
  if (!block) {
    taken.status = edit::NotesFileStatus::TooLarge;
    return taken;
  }
  block_ = std::move(*block);
  origins_ = std::make_shared<edit::NotesOrigins>(std::move(rebuilt.origins));
  // What the file seemed to be as the notes knew it when they were kept:
  // one read in part, or one way of two, still asks before a save puts
  // them over it, and one they wrote whole since asks no more, whatever its
  // bytes read as now. Kept by a run that did not say: what it seems now.
  fileLook_ = named ? facts.look.value_or(rebuilt.look) : edit::FileLook::Whole;
  RecordFile(facts.name, facts.fileType, facts.reverseLines, now);
  caret_ = 0;
  selStart_ = selEnd_ = -1;
  startLine_ = 0;
  saved_ = false;
  taken.digest = digest;
  return taken;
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
  origins_ = state.origins ? state.origins : std::make_shared<edit::NotesOrigins>(block_.Text().size());
  fileLook_ = state.fileLook;
  startLine_ = std::max(0, state.startLine);
  ClampPositions();
}

edit::NotesDocumentState KxEditBuffer::PeekState() const {
  return {leftToRight_, saved_,    reverseLines_, lastLetter_, caret_,   selStart_,
          selEnd_,      fileType_, startLine_,    origins_,    fileLook_};
}

void KxEditBuffer::RecordFile(const std::string& name, int fileType, bool reverseLines, const std::string& known) {
  fileName_ = name;
  fileType_ = fileType;
  reverseLines_ = reverseLines;
  stamp_ = name == "Untitled" ? std::string() : known;
  platform::Profile::Batch batch(profile_);
  profile_.WriteString(section_, "EditorFileName", name);
  profile_.WriteInt(section_, "Format", fileType);
  profile_.WriteInt(section_, "Revers", reverseLines ? 1 : 0);
}

bool KxEditBuffer::IsLatinPunct(std::uint8_t b) { return edit::IsLatinPunct(b); }

bool KxEditBuffer::IsLatinLetter(std::uint8_t b) { return edit::IsLatinLetter(b); }

bool KxEditBuffer::IsDigit(std::uint8_t b) { return edit::IsDigit(b); }

bool KxEditBuffer::IsRtlChar(std::uint8_t b) { return edit::IsRtlChar(b); }
