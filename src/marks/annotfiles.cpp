#include "marks/annotfiles.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "marks/markfile.h"
#include "platform/damagedfiles.h"
#include "platform/filename.h"

namespace marks {

namespace {

constexpr std::size_t kNoteLimit = 256;
constexpr char kNoteHead[] = "TvAnt commit";

bool RangeInFile(const KxAnotData& r, std::size_t fileSize) {
  return r.textOffset >= 0 && r.textLength > 0 && r.textLength <= KxAnotData::kMaxTextLength &&
         static_cast<std::uint64_t>(r.textOffset) + static_cast<std::uint64_t>(r.textLength) <= fileSize;
}

std::string NoteText(std::size_t textSize, std::size_t addressSize) {
  return std::string(kNoteHead) + " " + std::to_string(textSize) + " " + std::to_string(addressSize) + "\n";
}

// The two sizes the note promises; false for a note that is not ours.
bool ParseNote(const Bytes& note, long long& textSize, long long& addressSize) {
  const std::string s(note.begin(), note.end());
  const std::size_t head = std::strlen(kNoteHead);
  if (s.size() < head + 4 || s.compare(0, head, kNoteHead) != 0 || s.back() != '\n') return false;
  char tail = 0;
  return std::sscanf(s.c_str() + head, " %lld %lld%c", &textSize, &addressSize, &tail) == 3 && tail == '\n' &&
         textSize >= 0 && addressSize >= 1;
}

bool SizeIs(const std::string& path, long long size) {
  ReadResult r = ReadWholeFile(path);
  return r.status == ReadStatus::Ok && static_cast<long long>(r.bytes.size()) == size;
}

}  // namespace

std::string AnnotTextPathBeside(const std::string& addressPath) {
  const std::size_t cut = addressPath.find_last_of("/\\");
  return (cut == std::string::npos ? std::string() : addressPath.substr(0, cut + 1)) + kAnnotTextName;
}

std::string PendingPathOf(const std::string& path) { return path + ".new"; }
std::string CommitNotePath(const std::string& addressPath) { return addressPath + ".commit"; }

bool WriteAnnotText(const std::string& textPath, std::string_view text, KxAnotData& record) {
  const std::size_t cap = static_cast<std::size_t>(KxAnotData::kMaxTextLength) - 1;
  if (text.size() > cap) text = text.substr(0, cap);
  const std::size_t n = text.size() + 1;
  ReadResult r = ReadWholeFile(textPath);
  if (r.status != ReadStatus::Ok && r.status != ReadStatus::Missing) return false;
  Bytes& file = r.bytes;
  KxAnotData next = record;
  // A shorter text takes the old one's place; the bytes behind it wait for
  // the compaction. A range that does not lie in the file is not trusted.
  if (record.textOffset != -1 && static_cast<std::size_t>(record.textLength) >= n && RangeInFile(record, file.size())) {
    next.textLength = static_cast<std::int32_t>(n);
  } else {
    if (file.size() + n > kMaxStoreFile) return false;
    next.textOffset = static_cast<std::int32_t>(file.size());
    next.textLength = static_cast<std::int32_t>(n);
    file.resize(file.size() + n);
  }
  std::memcpy(file.data() + next.textOffset, text.data(), text.size());
  file[static_cast<std::size_t>(next.textOffset) + text.size()] = 0;
  if (!ReplaceFile(textPath, file)) return false;
  record = next;
  return true;
}

void FinishAnnotCompaction(const std::string& textName, const std::string& addressName) {
  // The new files and the note lie beside the files the links lead to.
  const std::string textPath = FileBehind(textName), addressPath = FileBehind(addressName);
  const std::string note = CommitNotePath(addressPath);
  const std::string newText = PendingPathOf(textPath);
  const std::string newAddress = PendingPathOf(addressPath);
  ReadResult n = ReadWholeFile(note, kNoteLimit);
  long long textSize = 0, addressSize = 0;
  if (n.status == ReadStatus::Ok && ParseNote(n.bytes, textSize, addressSize)) {
    // The note is written only after both new files were whole: each one
    // still waiting goes into place (the text first, as on the way there).
    // One that is gone was renamed already.
    if (FileExists(newText) && SizeIs(newText, textSize) && !RenameOver(newText, textPath)) return;
    if (FileExists(newAddress) && SizeIs(newAddress, addressSize) && !RenameOver(newAddress, addressPath)) return;
  }
  if (n.status == ReadStatus::Missing && !FileExists(newText) && !FileExists(newAddress)) return;
  // Without a note the old pair stands; the new files are dropped before
  // the note, so no later start mistakes them for a commit.
  RemoveFile(newText);
  RemoveFile(newAddress);
  if (n.status != ReadStatus::Missing) RemoveFile(note);
}

CompactResult CompactAnnotFiles(const std::string& textName, const std::string& addressName,
                                const std::function<void(int step)>& afterStep) {
  const std::string textPath = FileBehind(textName), addressPath = FileBehind(addressName);
  auto step = [&](int k) {
    if (afterStep) afterStep(k);
  };
  FinishAnnotCompaction(textName, addressName);
  ReadResult addresses = ReadWholeFile(addressPath);
  ReadResult texts = ReadWholeFile(textPath);
  if (addresses.status == ReadStatus::Missing || texts.status == ReadStatus::Missing) return CompactResult::Nothing;
  if (addresses.status != ReadStatus::Ok || texts.status != ReadStatus::Ok || addresses.bytes.empty())
    return CompactResult::Failed;

  const Bytes& oldAddr = addresses.bytes;
  const Bytes& oldText = texts.bytes;
  const std::size_t count = (oldAddr.size() - 1) / KxAnotData::Size;
  // A piece of a record after the last whole one is dropped by the rewrite:
  // the file as it was is kept first, or left as it is.
  if ((oldAddr.size() - 1) % KxAnotData::Size != 0 && platform::KeepDamagedBytes(addressName, AsText(oldAddr)).empty())
    return CompactResult::Failed;
  Bytes newAddr(1 + count * KxAnotData::Size);
  newAddr[0] = oldAddr[0];
  Bytes newText;
  for (std::size_t i = 0; i < count; ++i) {
    KxAnotData r = KxAnotData::Unpack(oldAddr.data() + 1 + i * KxAnotData::Size);
    if (r.textOffset != -1) {
      if (RangeInFile(r, oldText.size())) {
        const auto from = oldText.begin() + r.textOffset;
        r.textOffset = static_cast<std::int32_t>(newText.size());
        newText.insert(newText.end(), from, from + r.textLength);
      } else {
        // A range outside the file names no text that could be kept, and
        // kept as it is it would name some other annotation's bytes.
        r.textOffset = -1;
        r.textLength = 0;
      }
    }
    r.Pack(newAddr.data() + 1 + i * KxAnotData::Size);
  }

  if (count == 0) {
    // No record names a text: the address file goes first, so a crash in
    // between leaves only text that nothing names.
    if (!RemoveFile(addressPath)) return CompactResult::Failed;
    step(1);
    RemoveFile(textPath);
    step(2);
    return CompactResult::Done;
  }
  if (newText.empty()) {
    if (newAddr != oldAddr && !ReplaceFile(addressPath, newAddr)) return CompactResult::Failed;
    step(1);
    RemoveFile(textPath);
    step(2);
    return CompactResult::Done;
  }
  if (newAddr == oldAddr && newText == oldText) return CompactResult::Nothing;

  const std::string pendingText = PendingPathOf(textPath);
  const std::string pendingAddress = PendingPathOf(addressPath);
  const std::string note = CommitNotePath(addressPath);
  if (!ReplaceFile(pendingText, newText)) return CompactResult::Failed;
  step(1);
  if (!ReplaceFile(pendingAddress, newAddr)) {
    RemoveFile(pendingText);
    return CompactResult::Failed;
  }
  step(2);
  if (!ReplaceFile(note, NoteText(newText.size(), newAddr.size()))) {
    RemoveFile(pendingText);
    RemoveFile(pendingAddress);
    return CompactResult::Failed;
  }
  step(3);
  // From here on the commit stands: what a failure leaves, the next start
  // finishes from the note.
  if (!RenameOver(pendingText, textPath)) return CompactResult::Failed;
  step(4);
  if (!RenameOver(pendingAddress, addressPath)) return CompactResult::Failed;
  step(5);
  RemoveFile(note);
  step(6);
  return CompactResult::Done;
}

}  // namespace marks
