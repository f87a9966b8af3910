// The per-book marks file: the marks and highlights of one book's view
// between runs (docs/marks-files.md). Little-endian, the records declared
// below with foundation/recordlayout.h:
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
#include <tuple>

#include "foundation/devreport.h"
#include "foundation/recordlayout.h"
#include "platform/atomicfile.h"
#include "platform/damagedfiles.h"
#include "platform/littleendian.h"
#include "platform/readwholefile.h"
#include "view/kxvdatamanager.h"

namespace {

// The records of the file, declared once: the saving and the loading both
// walk these layouts.
struct RecordHead {
  std::int16_t key = 0;   // the book the record belongs to
  std::int16_t type = 0;  // a view::MarkType; any other type has no payload
};
using RecordHeadLayout = foundation::RecordLayout<&RecordHead::key, &RecordHead::type>;

// A plain mark, a bookmark or an annotation anchor.
struct MarkRecord {
  std::int32_t id = 0;
  std::int32_t parag = 0;
  std::int32_t absChar = 0;
};
using MarkLayout = foundation::RecordLayout<&MarkRecord::id, &MarkRecord::parag, &MarkRecord::absChar>;

struct HilitRecord {
  std::int32_t id = 0;
  KxColor colour;
  std::int32_t startParag = 0;
  std::int32_t startAbsChar = 0;
  std::int32_t endParag = 0;
  std::int32_t endAbsChar = 0;
};
using HilitLayout =
    foundation::RecordLayout<&HilitRecord::id, &HilitRecord::colour, &HilitRecord::startParag,
                             &HilitRecord::startAbsChar, &HilitRecord::endParag, &HilitRecord::endAbsChar>;

// The header: the eight next-id counters.
constexpr std::size_t kCounterSize = 4;
constexpr std::size_t kHeaderSize = std::tuple_size_v<view::MarkCounters> * kCounterSize;
static_assert(kHeaderSize == 32);
static_assert(RecordHeadLayout::kFields == 4 && MarkLayout::kFields == 12 && HilitLayout::kFields == 24);

// Far more than the marks of any book; a larger file is not a marks file.
constexpr std::size_t kFileLimit = 16u << 20;

std::size_t PayloadOf(int type) {
  switch (type) {
    case view::kMarkPlain:
    case view::kMarkBookmark:
    case view::kMarkAnnot:
      return MarkLayout::kFields;
    case view::kMarkHilit:
      return HilitLayout::kFields;
    default:
      return 0;
  }
}

// The bytes at `at`; the caller has made sure the record is there.
const std::uint8_t* At(std::string_view bytes, std::size_t at) {
  return reinterpret_cast<const std::uint8_t*>(bytes.data()) + at;
}

RecordHead HeadAt(std::string_view bytes, std::size_t at) { return RecordHeadLayout::Read<RecordHead>(At(bytes, at)); }

// The end of the last whole record: what lies behind it is a cut-off piece.
std::size_t WholeRecordsEnd(std::string_view bytes) {
  if (bytes.size() < kHeaderSize) return 0;
  std::size_t at = kHeaderSize;
  while (at + RecordHeadLayout::kFields <= bytes.size()) {
    const std::size_t next = at + RecordHeadLayout::kFields + PayloadOf(HeadAt(bytes, at).type);
    if (next > bytes.size()) break;
    at = next;
  }
  return at;
}

// A header or a record cut off at the end: bytes a rewrite would drop.
bool HoldsCutPiece(std::string_view bytes) { return WholeRecordsEnd(bytes) != bytes.size(); }

}  // namespace

std::string KxVDataManager::SaveBytes(const view::MarkCounters& header, std::int16_t key, int typeMask,
                                      std::string_view existing, bool append) const {
  std::string out;
  for (std::int32_t counter : header) platform::AppendLE(out, static_cast<std::uint32_t>(counter), kCounterSize);
  // Appending keeps the old records (not a cut-off piece, so the new ones
  // stay aligned) and replaces the header.
  if (append && existing.size() > kHeaderSize)
    out.append(existing.substr(kHeaderSize, WholeRecordsEnd(existing) - kHeaderSize));
  auto putMarks = [&](const std::vector<KxVPosId>& list, int type) {
    if (!(typeMask & type)) return;
    for (const KxVPosId& m : list) {
      RecordHeadLayout::Append(RecordHead{key, static_cast<std::int16_t>(type)}, out);
      MarkLayout::Append(MarkRecord{m.id, m.parag, m.absChar}, out);
    }
  };
  putMarks(marks_, view::kMarkPlain);
  putMarks(bookmarks_, view::kMarkBookmark);
  putMarks(annots_, view::kMarkAnnot);
  if (typeMask & view::kMarkHilit)
    for (const KxHilit& h : hilits_) {
      RecordHeadLayout::Append(RecordHead{key, view::kMarkHilit}, out);
      HilitLayout::Append(HilitRecord{h.id, h.colour, h.start.parag, h.start.absChar, h.end.parag, h.end.absChar}, out);
    }
  return out;
}

bool KxVDataManager::LoadBytes(std::string_view bytes, view::MarkCounters& header, std::int16_t key, int typeMask,
                               bool append) {
  NoteChange();
  if (!append) {
    if (typeMask & view::kMarkPlain) marks_.clear();
    if (typeMask & view::kMarkBookmark) bookmarks_.clear();
    if (typeMask & view::kMarkAnnot) annots_.clear();
    if (typeMask & view::kMarkHilit) hilits_.clear();
  }
  // A header cut off holds nothing that could be read; the file is damaged
  // all the same, as one with a record cut off at the end: a rewrite drops
  // the piece, so it is kept first.
  if (bytes.size() < kHeaderSize) return bytes.empty();
  for (std::size_t i = 0; i < header.size(); ++i) header[i] = platform::GetI32(At(bytes, kCounterSize * i));
  std::vector<KxVPosId> marks, bookmarks, annots;
  std::vector<KxHilit> hilits;
  const std::size_t end = WholeRecordsEnd(bytes);
  // What this program writes is taken whole: anything else in the file is
  // left out, and the file counts as damaged.
  bool whole = end == bytes.size();
  for (std::size_t at = kHeaderSize; at < end;) {
    const RecordHead head = HeadAt(bytes, at);
    const int type = head.type;
    const std::size_t payload = at + RecordHeadLayout::kFields;
    at = payload + PayloadOf(type);
    if (head.key != key || PayloadOf(type) == 0) {
      whole = false;
      continue;
    }
    if (!(type & typeMask)) continue;
    if (type == view::kMarkHilit) {
      const auto h = HilitLayout::Read<HilitRecord>(At(bytes, payload));
      hilits.emplace_back(KxVPos(h.startParag, h.startAbsChar), KxVPos(h.endParag, h.endAbsChar), h.colour, h.id);
      if (!hilits.back().start.IsValid() || !hilits.back().end.IsValid()) whole = false;
      continue;
    }
    const auto m = MarkLayout::Read<MarkRecord>(At(bytes, payload));
    const KxVPos pos(m.parag, m.absChar);
    if (pos.parag < 0 || pos.absChar < 0) {
      whole = false;
      continue;
    }
    auto& list = type == view::kMarkPlain ? marks : type == view::kMarkBookmark ? bookmarks : annots;
    list.emplace_back(pos, m.id);
  }
  MergeMarks(marks_, std::move(marks));
  MergeMarks(bookmarks_, std::move(bookmarks));
  MergeMarks(annots_, std::move(annots));
  MergeHilits(std::move(hilits));
  return whole;
}

bool view::WriteMarksFile(std::string_view path, std::string_view bytes, bool unlessHeld) {
  // A save of every book's marks leaves a file that already holds these
  // bytes alone rather than replacing it and syncing it to disk again,
  // which for 75 unchanged books kept the user waiting.
  std::string current;
  if (unlessHeld && platform::ReadWholeFile(path, kFileLimit, current) == platform::ReadStatus::Ok && current == bytes)
    return true;
  std::string error;
  if (platform::WriteFileAtomically(path, bytes, &error)) return true;
  foundation::DevReport("Marks File Error : The marks file can not be written\nFilename : " + std::string(path) + "\n" +
                        error);
  return false;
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
    // The append keeps whole records only: a cut-off piece goes, once the
    // file as it was is kept.
    if (HoldsCutPiece(existing) && platform::KeepDamagedBytes(path, existing).empty()) {
      foundation::DevReport("Marks File Error : The damaged marks file can not be kept beside itself\nFilename : " +
                            std::string(path));
      return view::MarksFileResult::kNotWritten;
    }
  }
  return view::WriteMarksFile(path, SaveBytes(header, key, typeMask, existing, append), true)
             ? view::MarksFileResult::kOk
             : view::MarksFileResult::kNotWritten;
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
    case platform::ReadStatus::TooLarge:
      // No book has such marks: the file is kept aside, and the view starts
      // without marks.
      if (!platform::KeepDamagedFile(path).empty()) {
        LoadBytes({}, header, key, typeMask, append);
        return view::MarksFileResult::kMended;
      }
      [[fallthrough]];
    default:
      // A pipe, a device, a folder, a file the user may not read: left as
      // it is, and the user is told.
      foundation::DevReport("Marks File Error : The marks file can not be read\nFilename : " + std::string(path));
      platform::TellRefusedFile(path);
      return view::MarksFileResult::kUnreadable;
  }
  if (LoadBytes(bytes, header, key, typeMask, append)) return view::MarksFileResult::kOk;
  if (!platform::KeepDamagedBytes(path, bytes).empty()) return view::MarksFileResult::kMended;
  foundation::DevReport("Marks File Error : The damaged marks file can not be kept beside itself\nFilename : " +
                        std::string(path));
  platform::TellRefusedFile(path);
  return view::MarksFileResult::kDamaged;
}
