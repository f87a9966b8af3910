#include "edit/editor/keptcopy.h"

#include <algorithm>
#include <utility>

#include "edit/editor/glyphletters.h"
#include "edit/editor/notesinform.h"
#include "edit/editor/notessource.h"
#include "foundation/recordlayout.h"
#include "platform/atomicfile.h"
#include "platform/littleendian.h"
#include "platform/readwholefile.h"

namespace edit {
namespace {

// The copy's first bytes: a NUL, which no copy of glyphs alone begins with
// (the notes hold none), then "KTV".
constexpr std::uint32_t kMagic = 0x56544B00;

struct CopyHead {
  std::uint32_t magic = kMagic;
  std::uint16_t version = kKeptCopyVersion;
  std::uint16_t flags = 0;  // none yet
  std::uint32_t textBytes = 0;
  std::uint32_t recordBytes = 0;
  std::uint64_t textDigest = 0;  // NotesDigest of the glyphs
  std::uint64_t recordDigest = 0;
};
using CopyHeadLayout =
    foundation::RecordLayout<&CopyHead::magic, &CopyHead::version, &CopyHead::flags, &CopyHead::textBytes,
                             &CopyHead::recordBytes, &CopyHead::textDigest, &CopyHead::recordDigest>;
static_assert(CopyHeadLayout::kFields == 32);

struct RecordHead {
  std::uint32_t sources = 0, pieces = 0, agreed = 0, forgotten = 0;
};
using RecordHeadLayout =
    foundation::RecordLayout<&RecordHead::sources, &RecordHead::pieces, &RecordHead::agreed, &RecordHead::forgotten>;
static_assert(RecordHeadLayout::kFields == 16);

// A source; one kept by its bytes has them after it.
struct SourceRecord {
  std::uint8_t named = 0;  // 1: the file, read again; 0: its bytes follow
  std::uint8_t isFile = 0;
  std::uint8_t kind = 0;  // NotesSource::Kind
  std::uint8_t flags = 0;
  std::uint8_t language = 0;
  std::uint8_t interface = 0;
  std::uint8_t utf16 = 0;  // Utf16Order
  std::uint8_t unused = 0;
  std::int32_t code = 0;
  std::uint32_t partBytes = 0;
  std::uint64_t glyphs = 0;
  std::uint64_t fileSize = 0;  // the file's bytes as read
  std::uint64_t fileDigest = 0;
  std::uint64_t bytes = 0;  // the source's bytes after the record (not named)
  std::uint64_t bytesDigest = 0;
};
using SourceLayout =
    foundation::RecordLayout<&SourceRecord::named, &SourceRecord::isFile, &SourceRecord::kind, &SourceRecord::flags,
                             &SourceRecord::language, &SourceRecord::interface, &SourceRecord::utf16,
                             &SourceRecord::unused, &SourceRecord::code, &SourceRecord::partBytes,
                             &SourceRecord::glyphs, &SourceRecord::fileSize, &SourceRecord::fileDigest,
                             &SourceRecord::bytes, &SourceRecord::bytesDigest>;
static_assert(SourceLayout::kFields == 56);

// SourceRecord::flags.
enum SourceFlag : std::uint8_t {
  kReversed = 1,
  kRightToLeft = 2,
  kCodePageLike = 4,
  kParagraphMarks = 8,
  kByteOrderMark = 16,
  kReverseLines = 32,
  kEveryFlag = 63,
};

// A stretch; one put in has after it a count of characters for each of its
// glyphs (a byte each), then the characters (three bytes each).
struct PieceRecord {
  std::uint8_t kind = 0;    // KeptOrigins::Kind
  std::uint8_t source = 0;  // Source
  std::uint32_t length = 0;
  std::uint32_t at = 0;  // Source: its first glyph there; PutIn: how many characters
};
using PieceLayout =
    foundation::RecordLayout<&PieceRecord::kind, &PieceRecord::source, &PieceRecord::length, &PieceRecord::at>;
static_assert(PieceLayout::kFields == 10);

// The most sources a record names: the notes let go of the sources no
// stretch takes from beyond a few (NotesOrigins).
constexpr std::size_t kMostSources = 64;

bool IsCharacter(std::uint32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

bool IsLanguage(std::uint8_t l) { return l < foundation::kLanguageCount; }

void AppendCharacters(std::string& out, std::u32string_view characters) {
  for (const char32_t c : characters) {
    std::uint8_t bytes[3];
    platform::PutU24(bytes, static_cast<std::uint32_t>(c));
    out.append(reinterpret_cast<const char*>(bytes), 3);
  }
}

// A reader of a record that never reads past its end.
class Cursor {
 public:
  explicit Cursor(std::string_view bytes) : bytes_(bytes) {}
  template <typename Layout, typename Rec>
  bool Take(Rec& rec) {
    if (Left() < Layout::kFields) return false;
    Layout::Unpack(rec, reinterpret_cast<const std::uint8_t*>(bytes_.data() + at_));
    at_ += Layout::kFields;
    return true;
  }
  bool TakeBytes(std::uint64_t count, std::string_view& out) {
    if (Left() < count) return false;
    out = bytes_.substr(at_, count);
    at_ += count;
    return true;
  }
  // `count` characters of three bytes each.
  bool TakeCharacters(std::uint64_t count, std::u32string& out) {
    if (Left() / 3 < count) return false;
    for (std::uint64_t k = 0; k < count; ++k, at_ += 3) {
      const std::uint32_t c = platform::GetU24(reinterpret_cast<const std::uint8_t*>(bytes_.data() + at_));
      if (!IsCharacter(c)) return false;
      out += static_cast<char32_t>(c);
    }
    return true;
  }
  std::size_t Left() const { return bytes_.size() - at_; }

 private:
  std::string_view bytes_;
  std::size_t at_ = 0;
};

std::uint64_t Combined(std::uint64_t text, std::uint64_t record) {
  std::uint8_t both[16];
  platform::PutU64(both, text);
  platform::PutU64(both + 8, record);
  return NotesDigest(std::string_view(reinterpret_cast<const char*>(both), sizeof both));
}

// Whether `source`, read again, reads as `kept` says it did.
bool ReadAsKept(const NotesSource& source, const KeptOrigins::Source& kept) {
  const NotesSource::Reading &a = source.How(), &b = kept.reading;
  if (a.kind != b.kind || a.importCode != b.importCode || a.reversed != b.reversed || a.rightToLeft != b.rightToLeft ||
      a.codePageLike != b.codePageLike || a.paragraphMarks != b.paragraphMarks || a.language != b.language ||
      a.partBytes != b.partBytes || source.GlyphCount() != kept.glyphs)
    return false;
  const std::optional<Utf8Form>& form = source.Utf8();
  if (form.has_value() != (a.kind == NotesSource::Kind::Utf8)) return false;
  return !form || (form->byteOrderMark == kept.byteOrderMark && form->utf16 == kept.utf16);
}

// Whether `shown`, a stretch of the notes, is `gives`, the glyphs its
// source gives there: the same letters, whatever forms their neighbours
// give them now (a letter typed after a word of the file joins its last),
// and every other glyph itself.
bool ShowsWhatItGives(std::string_view shown, std::string_view gives) {
  if (shown == gives) return true;
  if (shown.size() != gives.size()) return false;
  for (std::size_t k = 0; k < shown.size(); ++k)
    if (!SameLetters(static_cast<std::uint8_t>(shown[k]), static_cast<std::uint8_t>(gives[k]))) return false;
  return true;
}

// A source whose bytes the record holds, read again, with the glyphs it
// gives; nothing where they do not read as they did.
std::optional<NotesSource::Read> ReadKeptBytes(const KeptOrigins::Source& kept, NotesConverter& converter) {
  std::optional<NotesSource::Read> read = kept.reading.kind == NotesSource::Kind::Utf8
                                              ? NotesSource::ReadUtf8(kept.bytes, kept.reading, kept.interface)
                                              : NotesSource::ReadConverted(kept.bytes, kept.reading, converter);
  if (!read) return std::nullopt;
  if (read->source->Utf8()) {
    read->source->Utf8()->byteOrderMark = kept.byteOrderMark;
    read->source->Utf8()->utf16 = kept.utf16;
  }
  if (!ReadAsKept(*read->source, kept)) return std::nullopt;
  if (kept.isFile) read->source->SetReadFrom({kept.fileDigest, kept.fileSize, kept.code, kept.reverseLines});
  return read;
}

}  // namespace

std::string KeptOriginsRecord(const NotesOrigins& origins, std::optional<std::uint64_t> fileOnDisk, bool withBytes) {
  // Which sources go by their name, which by their bytes, and which are
  // left out (none of the notes' glyphs from them, or no room).
  enum class Way : std::uint8_t { Out, Named, Bytes };
  std::vector<bool> used(origins.SourceCount(), false);
  if (origins.File()) used[0] = true;
  for (const NotesOrigins::Piece& p : origins.Pieces())
    if (p.origin < used.size()) used[p.origin] = true;
  std::vector<std::uint8_t> index(origins.SourceCount(), 0xFF);
  std::vector<std::pair<std::uint32_t, Way>> kept;
  for (std::uint32_t s = 0; s < origins.SourceCount() && kept.size() < kMostSources; ++s) {
    if (!used[s]) continue;
    const NotesSource& source = origins.Source(s);
    const std::optional<NotesSource::FileRead>& from = source.ReadFrom();
    const bool isFile = s == 0 && origins.File() == &source;
    const Way way = isFile && from && fileOnDisk && from->digest == *fileOnDisk ? Way::Named
                    : withBytes                                                 ? Way::Bytes
                                                                                : Way::Out;
    if (way == Way::Out) continue;
    index[s] = static_cast<std::uint8_t>(kept.size());
    kept.emplace_back(s, way);
  }
  std::string out;
  RecordHead head;
  head.sources = static_cast<std::uint32_t>(kept.size());
  head.pieces = static_cast<std::uint32_t>(
      std::count_if(origins.Pieces().begin(), origins.Pieces().end(), [](const auto& p) { return p.length > 0; }));
  head.agreed = static_cast<std::uint32_t>(origins.AgreedDrops().size());
  head.forgotten = static_cast<std::uint32_t>(origins.Forgotten().size());
  RecordHeadLayout::Append(head, out);
  for (const auto& [s, way] : kept) {
    const NotesSource& source = origins.Source(s);
    const NotesSource::Reading& how = source.How();
    const std::optional<NotesSource::FileRead>& from = source.ReadFrom();
    const bool isFile = s == 0 && origins.File() == &source;
    const std::optional<Utf8Form>& form = source.Utf8();
    SourceRecord rec;
    rec.named = way == Way::Named;
    rec.isFile = isFile;
    rec.kind = static_cast<std::uint8_t>(how.kind);
    rec.flags = static_cast<std::uint8_t>(
        (how.reversed ? kReversed : 0) | (how.rightToLeft ? kRightToLeft : 0) | (how.codePageLike ? kCodePageLike : 0) |
        (how.paragraphMarks ? kParagraphMarks : 0) | (form && form->byteOrderMark ? kByteOrderMark : 0) |
        (from && from->reverseLines ? kReverseLines : 0));
    rec.language = static_cast<std::uint8_t>(how.language);
    // A file's UTF-8 reading went by its format's language; a paste's by
    // the interface's, which its letters give where the text does not.
    rec.interface = static_cast<std::uint8_t>(isFile || !form ? how.language : form->letters);
    rec.utf16 = static_cast<std::uint8_t>(form ? form->utf16 : Utf16Order::None);
    rec.code = from ? from->code : how.importCode;
    rec.partBytes = static_cast<std::uint32_t>(how.partBytes);
    rec.glyphs = source.GlyphCount();
    if (from) {
      rec.fileSize = from->size;
      rec.fileDigest = from->digest;
    }
    if (way == Way::Bytes) {
      rec.bytes = source.Bytes().size();
      rec.bytesDigest = NotesDigest(source.Bytes());
    }
    SourceLayout::Append(rec, out);
    if (way == Way::Bytes) out += source.Bytes();
  }
  std::string counts;
  std::u32string characters;
  for (const NotesOrigins::Piece& p : origins.Pieces()) {
    if (p.length == 0) continue;
    PieceRecord rec;
    rec.length = p.length;
    if (p.origin == NotesOrigins::kPutIn) {
      rec.kind = static_cast<std::uint8_t>(KeptOrigins::Kind::PutIn);
      counts.clear();
      characters.clear();
      for (std::uint32_t g = 0; g < p.length; ++g) {
        const std::u32string_view put = origins.PutInAt(p.at + g);
        const std::size_t count = std::min<std::size_t>(put.size(), 255);
        counts += static_cast<char>(count);
        characters += put.substr(0, count);
      }
      rec.at = static_cast<std::uint32_t>(characters.size());
      PieceLayout::Append(rec, out);
      out += counts;
      AppendCharacters(out, characters);
      continue;
    }
    if (p.origin < index.size() && index[p.origin] != 0xFF) {
      rec.kind = static_cast<std::uint8_t>(KeptOrigins::Kind::Source);
      rec.source = index[p.origin];
      rec.at = static_cast<std::uint32_t>(p.at);
    } else {
      rec.kind = static_cast<std::uint8_t>(KeptOrigins::Kind::Glyphs);
    }
    PieceLayout::Append(rec, out);
  }
  AppendCharacters(out, origins.AgreedDrops());
  AppendCharacters(out, origins.Forgotten());
  return out;
}

std::optional<KeptOrigins> ReadKeptOriginsRecord(std::string_view record, std::size_t glyphs) {
  Cursor in(record);
  RecordHead head;
  if (!in.Take<RecordHeadLayout>(head) || head.sources > kMostSources || head.pieces > glyphs) return std::nullopt;
  KeptOrigins kept;
  for (std::uint32_t s = 0; s < head.sources; ++s) {
    SourceRecord rec;
    if (!in.Take<SourceLayout>(rec)) return std::nullopt;
    KeptOrigins::Source source;
    source.named = rec.named == 1;
    source.isFile = rec.isFile == 1;
    // Only the file goes by its name, and the file is the first source.
    if (rec.named > 1 || rec.isFile > 1 || rec.kind > 1 || rec.utf16 > 2 || rec.unused != 0 ||
        (rec.flags & ~kEveryFlag) != 0 || !IsLanguage(rec.language) || !IsLanguage(rec.interface) ||
        (source.isFile && s != 0) || (source.named && !source.isFile) || (source.named && rec.bytes != 0) ||
        rec.partBytes == 0 || rec.partBytes > (1u << 24) || rec.fileSize > kMaxNotesFile || rec.glyphs > kMaxNotesFile)
      return std::nullopt;
    source.reading.kind = static_cast<NotesSource::Kind>(rec.kind);
    source.reading.importCode = source.reading.kind == NotesSource::Kind::Converted ? rec.code : 0;
    source.reading.reversed = (rec.flags & kReversed) != 0;
    source.reading.rightToLeft = (rec.flags & kRightToLeft) != 0;
    source.reading.codePageLike = (rec.flags & kCodePageLike) != 0;
    source.reading.paragraphMarks = (rec.flags & kParagraphMarks) != 0;
    source.reading.language = static_cast<foundation::Language>(rec.language);
    source.reading.partBytes = rec.partBytes;
    source.interface = static_cast<foundation::Language>(rec.interface);
    source.byteOrderMark = (rec.flags & kByteOrderMark) != 0;
    source.utf16 = static_cast<Utf16Order>(rec.utf16);
    source.code = rec.code;
    source.reverseLines = (rec.flags & kReverseLines) != 0;
    source.glyphs = rec.glyphs;
    source.fileSize = rec.fileSize;
    source.fileDigest = rec.fileDigest;
    if (!source.named) {
      std::string_view bytes;
      if (!in.TakeBytes(rec.bytes, bytes) || NotesDigest(bytes) != rec.bytesDigest) return std::nullopt;
      source.bytes.assign(bytes);
    }
    kept.sources.push_back(std::move(source));
  }
  std::uint64_t total = 0;
  for (std::uint32_t k = 0; k < head.pieces; ++k) {
    PieceRecord rec;
    if (!in.Take<PieceLayout>(rec) || rec.kind > 2 || rec.length == 0) return std::nullopt;
    KeptOrigins::Piece piece;
    piece.kind = static_cast<KeptOrigins::Kind>(rec.kind);
    piece.length = rec.length;
    total += rec.length;
    if (total > glyphs) return std::nullopt;
    switch (piece.kind) {
      case KeptOrigins::Kind::Source:
        if (rec.source >= kept.sources.size()) return std::nullopt;
        piece.source = rec.source;
        // (Whether it lies within the source's glyphs is asked of the
        // source as read again, not of the count the record gives.)
        piece.at = rec.at;
        break;
      case KeptOrigins::Kind::PutIn: {
        std::string_view counts;
        if (rec.source != 0 || !in.TakeBytes(rec.length, counts)) return std::nullopt;
        std::uint64_t sum = 0;
        for (const char c : counts) sum += static_cast<std::uint8_t>(c);
        if (sum != rec.at) return std::nullopt;
        piece.countsFrom = kept.counts.size();
        piece.charactersFrom = kept.characters.size();
        piece.characterCount = rec.at;
        kept.counts.insert(kept.counts.end(), counts.begin(), counts.end());
        if (!in.TakeCharacters(rec.at, kept.characters)) return std::nullopt;
        break;
      }
      case KeptOrigins::Kind::Glyphs:
        if (rec.source != 0 || rec.at != 0) return std::nullopt;
        break;
    }
    kept.pieces.push_back(piece);
  }
  if (total != glyphs || !in.TakeCharacters(head.agreed, kept.agreed) ||
      !in.TakeCharacters(head.forgotten, kept.forgotten) || in.Left() != 0)
    return std::nullopt;
  return kept;
}

RebuiltOrigins RebuildKeptOrigins(const KeptOrigins& kept, std::string_view text, std::optional<std::string> file,
                                  NotesConverter& converter, std::optional<std::uint64_t> fileDigest) {
  RebuiltOrigins out;
  std::vector<std::shared_ptr<const NotesSource>> sources(kept.sources.size());
  // The glyphs each source gives as read now, which each of its stretches
  // must show in the notes: a copy's digests say only that its bytes are
  // the ones written, not who wrote them.
  std::vector<std::string> glyphsOf(kept.sources.size());
  // The file as it is now, where it is not the one the record names.
  std::shared_ptr<NotesSource> fileNow;
  std::string readNow;
  std::optional<std::size_t> fileIndex;
  for (std::size_t s = 0; s < kept.sources.size(); ++s) {
    const KeptOrigins::Source& source = kept.sources[s];
    if (source.isFile) fileIndex = s;
    if (!source.named) {
      if (std::optional<NotesSource::Read> read = ReadKeptBytes(source, converter)) {
        sources[s] = std::move(read->source);
        glyphsOf[s] = std::move(read->glyphs);
      }
      if (sources[s] || !source.isFile) continue;
    }
    // The file, read again in the format the notes read it in.
    if (!file) {
      out.fate = KeptOriginsFate::FileGone;
      continue;
    }
    NotesFormat format{source.code, source.reverseLines, source.reading.paragraphMarks, source.reading.rightToLeft,
                       source.reading.language};
    format.partBytes = source.reading.partBytes;
    NotesFileFacts facts;
    std::optional<std::string> read = DecodeNotes(std::move(*file), format, converter, &facts, fileDigest);
    file.reset();
    out.look = facts.look;
    const std::optional<NotesSource::FileRead> from =
        facts.source ? facts.source->ReadFrom() : std::optional<NotesSource::FileRead>();
    if (source.named && read && from && from->size == source.fileSize && from->digest == source.fileDigest &&
        ReadAsKept(*facts.source, source)) {
      sources[s] = std::move(facts.source);
      glyphsOf[s] = std::move(*read);
      continue;
    }
    out.fate = KeptOriginsFate::FileChanged;
    if (read && facts.source && facts.source->GlyphCount() == read->size()) {
      fileNow = std::move(facts.source);
      readNow = std::move(*read);
    }
  }
  // Where the file is not the one the record names, its stretches are
  // found in the file as it is, from either end.
  std::optional<NotesOrigins> found;
  if (fileNow) found.emplace(OriginsOfTakenBack(fileNow, readNow, text, converter));
  std::shared_ptr<const NotesSource> fileSource =
      fileIndex && sources[*fileIndex] ? sources[*fileIndex] : std::shared_ptr<const NotesSource>(fileNow);
  NotesOrigins origins = NotesOrigins::Building(fileSource);
  std::vector<std::uint32_t> into(kept.sources.size(), NotesOrigins::kGlyphs);
  for (std::size_t s = 0; s < kept.sources.size(); ++s)
    if (sources[s]) into[s] = fileIndex == s ? 0 : origins.AddSource(sources[s]);
  // The pieces `found` has, walked along with the notes.
  std::size_t foundPiece = 0, foundStart = 0;
  std::size_t at = 0;
  for (const KeptOrigins::Piece& p : kept.pieces) {
    const std::size_t length = p.length;
    switch (p.kind) {
      case KeptOrigins::Kind::Source:
        if (into[p.source] != NotesOrigins::kGlyphs) {
          // Within the glyphs the source gives as read now.
          const std::uint64_t has = sources[p.source]->GlyphCount();
          if (p.at > has || length > has - p.at) {
            out.fate = KeptOriginsFate::Lies;
            out.origins = NotesOrigins(text.size());
            return out;
          }
          // One comparison a stretch: a stretch that shows other letters
          // than its source gives there goes by the glyphs it shows, and
          // the copy is not as it was kept.
          const std::string_view gives = glyphsOf[p.source];
          if (p.at <= gives.size() && length <= gives.size() - p.at &&
              ShowsWhatItGives(text.substr(at, length), gives.substr(p.at, length))) {
            origins.AppendFrom(into[p.source], p.at, length);
          } else {
            origins.AppendGlyphs(length);
            if (out.fate == KeptOriginsFate::AsKept) out.fate = KeptOriginsFate::GlyphsDiffer;
          }
        } else if (found && fileIndex == p.source) {
          const std::vector<NotesOrigins::Piece>& pieces = found->Pieces();
          while (foundPiece < pieces.size() && foundStart + pieces[foundPiece].length <= at)
            foundStart += pieces[foundPiece++].length;
          for (std::size_t from = at; from < at + length;) {
            if (foundPiece == pieces.size()) {
              origins.AppendGlyphs(at + length - from);
              break;
            }
            const NotesOrigins::Piece& f = pieces[foundPiece];
            const std::size_t end = std::min<std::size_t>(foundStart + f.length, at + length);
            if (f.origin == NotesOrigins::kGlyphs)
              origins.AppendGlyphs(end - from);
            else
              origins.AppendFrom(0, f.at + (from - foundStart), end - from);
            from = end;
            if (end == foundStart + f.length) foundStart += pieces[foundPiece++].length;
          }
        } else {
          origins.AppendGlyphs(length);
        }
        break;
      case KeptOrigins::Kind::PutIn: {
        PutIn what;
        what.counts.assign(kept.counts.begin() + static_cast<std::ptrdiff_t>(p.countsFrom),
                           kept.counts.begin() + static_cast<std::ptrdiff_t>(p.countsFrom + length));
        what.characters = kept.characters.substr(p.charactersFrom, p.characterCount);
        origins.AppendPutIn(what, length);
        break;
      }
      case KeptOrigins::Kind::Glyphs:
        origins.AppendGlyphs(length);
        break;
    }
    at += length;
  }
  origins.AgreeToDrop(kept.agreed);
  origins.Forget(kept.forgotten);
  if (found) origins.Forget(found->Forgotten());
  out.origins = std::move(origins);
  return out;
}

KeptCopyParts KeptCopyOf(std::string_view text, const NotesOrigins* origins, std::optional<std::uint64_t> fileOnDisk) {
  KeptCopyParts copy;
  copy.text = text;
  if (origins && origins->Length() == text.size()) {
    // Within what a take-back reads: the sources kept by their bytes go
    // first, then the record.
    const std::size_t room = kMaxNotesFile - std::min(kMaxNotesFile, CopyHeadLayout::kFields + text.size());
    copy.record = KeptOriginsRecord(*origins, fileOnDisk);
    if (copy.record.size() > room) copy.record = KeptOriginsRecord(*origins, fileOnDisk, false);
    if (copy.record.size() > room) copy.record.clear();
  }
  CopyHead head;
  head.textBytes = static_cast<std::uint32_t>(text.size());
  head.recordBytes = static_cast<std::uint32_t>(copy.record.size());
  head.textDigest = NotesDigest(text);
  head.recordDigest = NotesDigest(copy.record);
  CopyHeadLayout::Append(head, copy.head);
  copy.textDigest = head.textDigest;
  copy.digest = Combined(head.textDigest, head.recordDigest);
  return copy;
}

std::string KeptCopyBytes(const KeptCopyParts& copy) {
  std::string bytes;
  bytes.reserve(copy.head.size() + copy.text.size() + copy.record.size());
  bytes.append(copy.head).append(copy.text).append(copy.record);
  return bytes;
}

NotesFileStatus WriteKeptCopy(const std::string& path, const KeptCopyParts& copy) {
  platform::AtomicFile out(path, platform::WriteTarget::OwnPrivate);
  if (out.Write(copy.head) && out.Write(copy.text) && out.Write(copy.record) && out.Commit())
    return NotesFileStatus::Ok;
  return NotesStatusOf(out.Failure());
}

KeptCopy ReadKeptCopy(std::string bytes, const NotesFormat& glyphsAlone, NotesConverter& converter) {
  KeptCopy copy;
  if (bytes.empty() || bytes[0] != '\0') {
    // An older run's: glyphs alone.
    copy.version = 1;
    std::optional<std::string> text = DecodeNotes(std::move(bytes), glyphsAlone, converter);
    if (!text)
      copy.status = NotesFileStatus::ConversionFailed;
    else if (text->size() > kMaxNotesFile)
      copy.status = NotesFileStatus::TooLarge;
    else
      copy.text = std::move(*text);
    return copy;
  }
  copy.status = NotesFileStatus::Damaged;
  if (bytes.size() < CopyHeadLayout::kFields) return copy;
  const CopyHead head = CopyHeadLayout::Read<CopyHead>(reinterpret_cast<const std::uint8_t*>(bytes.data()));
  copy.version = head.version;
  if (head.magic != kMagic || head.version != kKeptCopyVersion || head.flags != 0 ||
      bytes.size() - CopyHeadLayout::kFields != std::uint64_t{head.textBytes} + head.recordBytes)
    return copy;
  const std::string_view text = std::string_view(bytes).substr(CopyHeadLayout::kFields, head.textBytes);
  const std::string_view record = std::string_view(bytes).substr(CopyHeadLayout::kFields + head.textBytes);
  // (A NUL would end the notes' text.)
  if (NotesDigest(text) != head.textDigest || NotesDigest(record) != head.recordDigest ||
      text.find('\0') != std::string_view::npos)
    return copy;
  if (!record.empty()) {
    copy.origins = ReadKeptOriginsRecord(record, text.size());
    if (!copy.origins) return copy;
  }
  // The glyphs where they are: a long note's copy would be megabytes of
  // fresh memory.
  bytes.resize(CopyHeadLayout::kFields + head.textBytes);
  bytes.erase(0, CopyHeadLayout::kFields);
  copy.text = std::move(bytes);
  copy.status = NotesFileStatus::Ok;
  return copy;
}

RebuiltOrigins TakeBackOrigins(const KeptCopy& copy, std::optional<std::string> file, const NotesFormat& olderFormat,
                               NotesConverter& converter, std::optional<std::uint64_t> fileDigest) {
  if (copy.origins) return RebuildKeptOrigins(*copy.origins, copy.text, std::move(file), converter, fileDigest);
  // Glyphs alone: the file as it was read gives back its own bytes wherever
  // the notes still hold what it read as, and the characters it held where
  // they do not, for a save to name.
  RebuiltOrigins out;
  out.fate = file ? KeptOriginsFate::GlyphsAlone : KeptOriginsFate::FileGone;
  out.origins = NotesOrigins(copy.text.size());
  if (!file) return out;
  NotesFileFacts facts;
  const std::optional<std::string> read = DecodeNotes(std::move(*file), olderFormat, converter, &facts, fileDigest);
  if (!read) return out;
  out.look = facts.look;
  out.origins = OriginsOfTakenBack(std::move(facts.source), *read, copy.text, converter);
  return out;
}

KeptCopy ReadKeptCopyFile(const std::string& path, const NotesFormat& glyphsAlone, NotesConverter& converter) {
  std::string bytes;
  const platform::ReadStatus read = platform::ReadWholeFile(path, kMaxNotesFile, bytes);
  if (read != platform::ReadStatus::Ok) {
    KeptCopy copy;
    copy.status = NotesStatusOf(read);
    return copy;
  }
  return ReadKeptCopy(std::move(bytes), glyphsAlone, converter);
}

}  // namespace edit
