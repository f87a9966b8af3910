// The per-book marks file: the marks and highlights of one book's view
// between runs (docs/marks-files.md). Little-endian:
//   header: eight int32 next-id counters (plain mark, annotation anchor,
//           highlight, bookmark, four kept as they are)
//   records: int16 book key, int16 type, then by type
//     1 plain mark, 16 bookmark, 2 annotation anchor: int32 id, parag, absChar
//     4 highlight: int32 id, colour, start parag, start absChar, end parag, end absChar
//     any other type: nothing more
// The file is outside input: a short tail is ignored, a record of another
// key or type is skipped by its length, and a mark at a negative place is
// dropped. Saving writes beside the file and renames, so a crash or a full
// disk leaves the old file whole.
#include <cstring>
#include <string>

#include "foundation/devreport.h"
#include "platform/atomicfile.h"
#include "platform/littleendian.h"
#include "platform/readwholefile.h"
#include "view/kxvdatamanager.h"

namespace {

constexpr std::size_t kHeaderSize = 32;
// Far more than the marks of any book; a larger file is not a marks file.
constexpr std::size_t kFileLimit = 16u << 20;

std::size_t PayloadOf(int type) {
  switch (type) {
    case view::kMarkPlain:
    case view::kMarkBookmark:
    case view::kMarkAnnot:
      return 12;
    case view::kMarkHilit:
      return 24;
    default:
      return 0;
  }
}

std::int32_t Int32At(std::string_view b, std::size_t at) {
  return static_cast<std::int32_t>(platform::GetLE(b, at, 4));
}

std::int16_t Int16At(std::string_view b, std::size_t at) {
  return static_cast<std::int16_t>(platform::GetLE(b, at, 2));
}

void PutInt32(std::string& out, std::int32_t value) { platform::AppendLE(out, static_cast<std::uint32_t>(value), 4); }

void PutInt16(std::string& out, std::int16_t value) { platform::AppendLE(out, static_cast<std::uint16_t>(value), 2); }

// The end of the last whole record: what lies behind it is a cut-off piece.
std::size_t WholeRecordsEnd(std::string_view bytes) {
  if (bytes.size() < kHeaderSize) return bytes.size();
  std::size_t at = kHeaderSize;
  while (at + 4 <= bytes.size()) {
    const std::size_t next = at + 4 + PayloadOf(Int16At(bytes, at + 2));
    if (next > bytes.size()) break;
    at = next;
  }
  return at;
}

}  // namespace

std::string KxVDataManager::SaveBytes(const view::MarkCounters& header, std::int16_t key, int typeMask,
                                      std::string_view existing, bool append) const {
  std::string out;
  for (std::int32_t counter : header) PutInt32(out, counter);
  // Appending keeps the old records (not a cut-off piece, so the new ones
  // stay aligned) and replaces the header.
  if (append && existing.size() > kHeaderSize)
    out.append(existing.substr(kHeaderSize, WholeRecordsEnd(existing) - kHeaderSize));
  auto putMarks = [&](const std::vector<KxVPosId>& list, int type) {
    if (!(typeMask & type)) return;
    for (const KxVPosId& m : list) {
      PutInt16(out, key);
      PutInt16(out, static_cast<std::int16_t>(type));
      PutInt32(out, m.id);
      PutInt32(out, m.parag);
      PutInt32(out, m.absChar);
    }
  };
  putMarks(marks_, view::kMarkPlain);
  putMarks(bookmarks_, view::kMarkBookmark);
  putMarks(annots_, view::kMarkAnnot);
  if (typeMask & view::kMarkHilit)
    for (const KxHilit& h : hilits_) {
      PutInt16(out, key);
      PutInt16(out, view::kMarkHilit);
      PutInt32(out, h.id);
      PutInt32(out, static_cast<std::int32_t>(h.colour.Value()));
      PutInt32(out, h.start.parag);
      PutInt32(out, h.start.absChar);
      PutInt32(out, h.end.parag);
      PutInt32(out, h.end.absChar);
    }
  return out;
}

void KxVDataManager::LoadBytes(std::string_view bytes, view::MarkCounters& header, std::int16_t key, int typeMask,
                               bool append) {
  if (!append) {
    if (typeMask & view::kMarkPlain) marks_.clear();
    if (typeMask & view::kMarkBookmark) bookmarks_.clear();
    if (typeMask & view::kMarkAnnot) annots_.clear();
    if (typeMask & view::kMarkHilit) hilits_.clear();
  }
  if (bytes.size() < kHeaderSize) return;
  for (std::size_t i = 0; i < header.size(); ++i) header[i] = Int32At(bytes, 4 * i);
  std::vector<KxVPosId> marks, bookmarks, annots;
  std::vector<KxHilit> hilits;
  const std::size_t end = WholeRecordsEnd(bytes);
  for (std::size_t at = kHeaderSize; at < end;) {
    const std::int16_t recordKey = Int16At(bytes, at);
    const int type = Int16At(bytes, at + 2);
    const std::size_t payload = at + 4;
    at = payload + PayloadOf(type);
    if (recordKey != key || !(type & typeMask) || PayloadOf(type) == 0) continue;
    const std::int32_t id = Int32At(bytes, payload);
    if (type == view::kMarkHilit) {
      hilits.emplace_back(KxVPos(Int32At(bytes, payload + 8), Int32At(bytes, payload + 12)),
                          KxVPos(Int32At(bytes, payload + 16), Int32At(bytes, payload + 20)),
                          KxColor(static_cast<std::uint32_t>(Int32At(bytes, payload + 4))), id);
      continue;
    }
    const KxVPos pos(Int32At(bytes, payload + 4), Int32At(bytes, payload + 8));
    if (pos.parag < 0 || pos.absChar < 0) continue;
    auto& list = type == view::kMarkPlain ? marks : type == view::kMarkBookmark ? bookmarks : annots;
    list.emplace_back(pos, id);
  }
  MergeMarks(marks_, std::move(marks));
  MergeMarks(bookmarks_, std::move(bookmarks));
  MergeMarks(annots_, std::move(annots));
  MergeHilits(std::move(hilits));
}

view::MarksFileResult KxVDataManager::Save(const view::MarkCounters& header, std::int16_t key, std::string_view path,
                                           int typeMask, bool append) const {
  std::string existing;
  if (append) {
    const platform::ReadStatus status = platform::ReadWholeFile(path, kFileLimit, existing);
    // A file that cannot be read whole is not written over.
    if (status != platform::ReadStatus::Ok && status != platform::ReadStatus::Missing) {
      foundation::DevReport("Marks File Error : The marks file can not be read for appending\nFilename : " +
                            std::string(path));
      return view::MarksFileResult::kNotWritten;
    }
  }
  const std::string bytes = SaveBytes(header, key, typeMask, existing, append);
  // The program saves every book's marks as it closes: a file that already
  // holds these bytes is left alone rather than replaced and synced to
  // disk again, which for 75 unchanged books kept the user waiting.
  std::string current;
  if (!append && platform::ReadWholeFile(path, kFileLimit, current) == platform::ReadStatus::Ok && current == bytes)
    return view::MarksFileResult::kOk;
  std::string error;
  if (!platform::WriteFileAtomically(path, bytes, &error)) {
    foundation::DevReport("Marks File Error : The marks file can not be written\nFilename : " + std::string(path) +
                          "\n" + error);
    return view::MarksFileResult::kNotWritten;
  }
  return view::MarksFileResult::kOk;
}

view::MarksFileResult KxVDataManager::Load(view::MarkCounters& header, std::int16_t key, std::string_view path,
                                           int typeMask, bool append) {
  // What a save killed half-way left beside the file goes when it opens.
  platform::SweepStaleTemporaries(path);
  std::string bytes;
  switch (platform::ReadWholeFile(path, kFileLimit, bytes)) {
    case platform::ReadStatus::Ok:
      break;
    case platform::ReadStatus::Missing:
      return view::MarksFileResult::kMissing;
    default:
      foundation::DevReport("Marks File Error : The marks file can not be read\nFilename : " + std::string(path));
      return view::MarksFileResult::kUnreadable;
  }
  LoadBytes(bytes, header, key, typeMask, append);
  return view::MarksFileResult::kOk;
}
