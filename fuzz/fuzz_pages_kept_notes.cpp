// Notes a run kept when it had to end, taken back at the next start: the
// kept copy (edit/editor/keptcopy.h: the glyphs, and where each stretch of
// them came from; or an older run's glyphs alone), what the store beside
// the profile keeps beside it (pages::KeptNotesStore: the name, type and
// line order of the notes, the stamp of their file then and what it seemed
// to be, and the digests of
// the text they were kept with and of the text the copy held before that
// keep), and the file they name, which the take-back reads again. All are
// outside input: another profile over the same research folder may have
// kept the copy, anyone may have edited any of them, and the file may have
// changed since. The input: two bytes giving the store's text's length,
// the store's text ("@FILE@" in it names the file below, "@STAMP@" stands
// for that file's stamp as it is written), three bytes giving the file's
// length, the file, then the kept copy.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "edit/editor/glyphletters.h"
#include "edit/editor/keptcopy.h"
#include "edit/editor/legacyconverter.h"
#include "edit/editor/notesfile.h"
#include "edit/editor/notesstamp.h"
#include "fuzzing.h"
#include "pages/notepad/keptnotesstore.h"
#include "pages/notepad/kxeditbuffer.h"
#include "platform/fileops.h"
#include "platform/littleendian.h"
#include "platform/profile.h"

namespace {

constexpr const char* kSection = "EdData";
constexpr const char* kRecovered = "Recovered";
constexpr std::string_view kFileName = "@FILE@", kFileStamp = "@STAMP@";

void ReplaceAll(std::string& text, std::string_view what, const std::string& with) {
  for (std::string::size_type at = 0; (at = text.find(what, at)) != std::string::npos; at += with.size())
    text.replace(at, what.size(), with);
}

std::size_t TakeLength(fuzzing::Input& input, int bytes) {
  std::size_t length = 0;
  for (int b = 0; b < bytes; ++b) length |= static_cast<std::size_t>(input.TakeByte()) << (8 * b);
  return length;
}

std::string_view TakeBytes(std::string_view& rest, std::size_t length) {
  const std::string_view taken = rest.substr(0, std::min(length, rest.size()));
  rest.remove_prefix(taken.size());
  return taken;
}

// The glyphs `source` gives, read again from its bytes as it was read (a
// file's UTF-8 reading by its format's language, a paste's by its
// letters'); nothing where they do not read.
std::optional<std::string> GlyphsOf(const edit::NotesSource& source, bool isFile, edit::NotesConverter& converter) {
  const edit::NotesSource::Reading& how = source.How();
  std::optional<edit::NotesSource::Read> read;
  if (how.kind == edit::NotesSource::Kind::Utf8)
    read = edit::NotesSource::ReadUtf8(source.Bytes(), how,
                                       isFile || !source.Utf8() ? how.language : source.Utf8()->letters);
  else
    read = edit::NotesSource::ReadConverted(source.Bytes(), how, converter);
  if (!read) return std::nullopt;
  return std::move(read->glyphs);
}

// Whether every stretch the notes take from a source shows, in `text`, the
// glyphs that source gives there: else a save would write the source's
// bytes under glyphs the writer never saw.
bool StretchesShowTheirGlyphs(const edit::NotesOrigins& origins, std::string_view text,
                              edit::NotesConverter& converter) {
  std::vector<std::optional<std::string>> glyphs(origins.SourceCount());
  std::vector<bool> read(origins.SourceCount(), false);
  std::size_t at = 0;
  for (const edit::NotesOrigins::Piece& p : origins.Pieces()) {
    if (p.origin < origins.SourceCount()) {
      if (!read[p.origin]) {
        glyphs[p.origin] = GlyphsOf(origins.Source(p.origin), origins.File() == &origins.Source(p.origin), converter);
        read[p.origin] = true;
      }
      const std::optional<std::string>& gives = glyphs[p.origin];
      if (!gives || p.at > gives->size() || p.length > gives->size() - p.at) return false;
      // The same letters, whatever forms their neighbours give them.
      for (std::size_t k = 0; k < p.length; ++k)
        if (!edit::SameLetters(static_cast<std::uint8_t>(text[at + k]), static_cast<std::uint8_t>((*gives)[p.at + k])))
          return false;
    }
    at += p.length;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input input(data, size);
  const std::size_t storeLength = TakeLength(input, 2);
  std::string_view rest = input.Rest();
  std::string storeText(TakeBytes(rest, storeLength));
  fuzzing::Input fileInput(reinterpret_cast<const std::uint8_t*>(rest.data()), rest.size());
  const std::size_t fileLength = TakeLength(fileInput, 3);
  rest = fileInput.Rest();
  const std::string_view fileBytes = TakeBytes(rest, fileLength);
  const std::string_view keptBytes = rest;
  const std::string file = fuzzing::WriteScratch("notes.txt", fileBytes);
  ReplaceAll(storeText, kFileName, file);
  ReplaceAll(storeText, kFileStamp, edit::KnownAs(file, fileBytes));
  auto stored = std::make_unique<platform::Profile>();
  stored->Parse(storeText);
  const platform::Profile& profile = *stored;
  const pages::KeptNotesStore store(std::move(stored));
  const std::string kept = fuzzing::WriteScratch("TvNotes.rcv", keptBytes);

  platform::Profile settings;
  KxEditBuffer buffer(kSection, KxEditBuffer::Direction::RightToLeft, settings, edit::test::LegacyNotesConverter());
  const KxEditBuffer::TakenBack taken = buffer.TakeBackUnsaved(kept, store);
  const std::optional<std::size_t> digest = taken.digest;
  FUZZ_CHECK(digest.has_value() == (taken.status == edit::NotesFileStatus::Ok));
  // Taken back or not, the kept file stays until the notes are on disk
  // again, and the file they name as it was.
  FUZZ_CHECK(fuzzing::ReadFile(kept) == keptBytes);
  FUZZ_CHECK(fuzzing::ReadFile(file) == fileBytes);
  if (!digest) {
    // A copy not taken back leaves the notes as they were.
    FUZZ_CHECK(buffer.Text().empty());
    FUZZ_CHECK(buffer.GetFileName(true) == "Untitled");
    return 0;
  }
  FUZZ_CHECK(*digest == KxEditBuffer::Digest(buffer.Text()));
  FUZZ_CHECK(!buffer.IsSaved());
  FUZZ_CHECK(!buffer.GetFileName(true).empty());
  FUZZ_CHECK(buffer.GetFileType() >= KxEditBuffer::kFirstFileType &&
             buffer.GetFileType() <= KxEditBuffer::kLastFileType);
  FUZZ_CHECK(buffer.Origins() && buffer.Origins()->Length() == buffer.Text().size());
  // Whatever the copy names, a stretch taken from a source is the glyphs
  // it gives: a copy that shows others comes back without them.
  FUZZ_CHECK(StretchesShowTheirGlyphs(*buffer.Origins(), buffer.Text(), edit::test::LegacyNotesConverter()));
  // Settings kept with another text name no file of the user's, which a
  // save would write over.
  if (profile.GetString(kRecovered, "TvNotes.rcv Digest", "") != std::to_string(*digest) &&
      profile.GetString(kRecovered, "TvNotes.rcv Digest Before", "") != std::to_string(*digest)) {
    FUZZ_CHECK(buffer.GetFileName(true) == "Untitled");
    FUZZ_CHECK(buffer.GetFileType() == KxEditBuffer::kFirstFileType);
    FUZZ_CHECK(!buffer.GetReverseLines());
  }
  // Untitled notes have no file to have seemed anything; a save asks
  // nothing of one they have not read.
  if (buffer.GetFileName(true) == "Untitled") FUZZ_CHECK(buffer.LookOfFile() == edit::FileLook::Whole);
  // A file written since the notes were kept is never theirs to save over;
  // nor is one whose glyphs the copy does not show where it says they came
  // from.
  if (buffer.GetFileName(true) != "Untitled")
    FUZZ_CHECK(edit::KnownAsBefore(edit::FileNowAs(buffer.GetFileName(true)),
                                   profile.GetString(kRecovered, "TvNotes.rcv Stamp", "")) ||
               platform::FileStamp(buffer.GetFileName(true)).empty());
  // The notes are the copy's glyphs as they were kept, whatever else its
  // bytes could be read as (an older run's copy: a NUL, which would end
  // the text, came back as a blank).
  const edit::KeptCopy copy =
      edit::ReadKeptCopy(std::string(keptBytes), buffer.PlainFormat(), edit::test::LegacyNotesConverter());
  FUZZ_CHECK(copy.status == edit::NotesFileStatus::Ok && copy.text == buffer.Text());
  if (copy.version == 1 && keptBytes.find('\0') == std::string_view::npos)
    FUZZ_CHECK(edit::EncodeNotes(buffer.Text(), buffer.PlainFormat(), edit::test::LegacyNotesConverter()) == keptBytes);
  // Whatever the copy said of them, the notes save, or say why not (into
  // the file the input gave, never one the fuzzer named).
  if (buffer.GetFileName(true) == file) {
    const bool saved = buffer.Save(edit::Unkept::Refused);
    FUZZ_CHECK(saved || buffer.LastFileStatus() != edit::NotesFileStatus::Ok);
    FUZZ_CHECK(buffer.LastFileStatus() != edit::NotesFileStatus::WouldDrop || !buffer.LastSaveUnkept().empty());
  }
  return 0;
}

namespace {

// The input of a copy `copy` with the store `keys` (the copy named
// "seed.rcv" in them) and the file `file`.
std::string InputOf(std::string keys, std::string_view file, std::string_view copy) {
  ReplaceAll(keys, "seed.rcv", "TvNotes.rcv");
  const std::size_t length = std::min<std::size_t>(keys.size(), 0xFFFF);
  const std::size_t fileLength = std::min<std::size_t>(file.size(), 0xFFFFFF);
  return std::string{static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)} + keys.substr(0, length) +
         std::string{static_cast<char>(fileLength & 0xFF), static_cast<char>(fileLength >> 8 & 0xFF),
                     static_cast<char>(fileLength >> 16)} +
         std::string(file.substr(0, fileLength)) + std::string(copy);
}

// The store's keys for notes named `name` with `stamp`, kept with the text
// `digest` names.
std::string StoreOf(const std::string& name, int type, const std::string& stamp, std::size_t digest,
                    std::optional<std::size_t> before = std::nullopt) {
  pages::KeptNotesStore store(std::make_unique<platform::Profile>());
  store.Note("seed.rcv", {name, type, false, stamp, std::nullopt}, digest, before);
  return store.Profile().Serialize();
}

}  // namespace

// The copies a keep writes. An older run's: notes with Latin runs and
// several lines, kept under a name and type of the user's; the same with
// the profile of another text; and the copy a kill left while a newer text
// was written. This version's: notes read from a UTF-8 and a Windows 1256
// file, a word typed, a paste; the file as they read it, changed since,
// and saved over by the notes (the copy holds the bytes they read).
void WriteSeeds(fuzzing::Seeds& seeds) {
  edit::CoreNotesConverter& converter = edit::test::LegacyNotesConverter();
  const std::string text = std::string("\xA3\xF1\x83\xEE abc 12\r\n\x8E\xB1 Latin (x) \xC7\xE1\r\n", 29);
  edit::NotesFormat plain{edit::kPlainCode, false, false, true};
  plain.ownCopy = true;
  const std::string older = edit::EncodeNotes(text, plain, converter).value_or("");
  const std::size_t same = KxEditBuffer::Digest(text), other = KxEditBuffer::Digest(text + "x");
  // A stamp as an older run kept it: the file's alone, without a digest.
  seeds.Add(InputOf(StoreOf("/home/reader/notes.txt", KxEditBuffer::kLastFileType, "", same), "", older));
  seeds.Add(InputOf(StoreOf("/home/reader/notes.txt", KxEditBuffer::kLastFileType, "2049:131:29:1765000000.0", other),
                    "", older));
  seeds.Add(InputOf(StoreOf("/home/reader/notes.txt", KxEditBuffer::kLastFileType, "", other, same), "", older));

  const struct {
    int type;
    std::string file;
  } files[] = {
      {4097, "“کتاب” سطر یک\r\nسخن 😀 و\u200F راست\r\nیازده ۱۲۳ و ١٢٣ كتاب يك کی\r\nپایان متن\r\n"},
      {4100, "\x93\x98\xca\xc7\xc8\x94 \xd3\xd8\xd1 \xed\xdf\r\n\xed\xd2\xcf\xe5 123 \xe6 \xdf\xca\xc7\xc8\r\n"},
  };
  for (const auto& f : files) {
    const edit::NotesFormat reading{edit::NotesConvCode(f.type, edit::ConvWay::Import), false, false, true};
    edit::NotesFileFacts facts;
    std::optional<std::string> notes = edit::DecodeNotes(f.file, reading, converter, &facts);
    if (!notes || !facts.source) continue;
    edit::NotesOrigins origins(facts.source);
    const std::string typed = "\x20\xE6";
    const std::size_t end = notes->find("\r\n");
    notes->insert(end, typed);
    origins.Splice(end, 0, typed.size(), edit::PutIn::Typed(typed, foundation::Language::Persian));
    std::optional<edit::NotesSource::Read> pasted = edit::NotesSource::ReadUtf8(" «😀»", {}, {});
    if (pasted) {
      notes->insert(0, pasted->glyphs);
      origins.Splice(0, 0, pasted->glyphs.size(), edit::PutIn::Pasted(pasted->source));
    }
    const std::uint64_t read = edit::NotesDigest(f.file);
    for (const bool savedOver : {false, true}) {
      const edit::KeptCopyParts copy = edit::KeptCopyOf(*notes, &origins, savedOver ? read + 1 : read);
      const std::string keys = StoreOf(std::string(kFileName), f.type, std::string(kFileStamp), copy.textDigest);
      seeds.Add(InputOf(keys, f.file, edit::KeptCopyBytes(copy)));
      if (!savedOver) seeds.Add(InputOf(keys, f.file + "x", edit::KeptCopyBytes(copy)));
      // The copy rewritten by another hand, its digests (and the store's)
      // made right: a digit of the file, then the paste's first glyph,
      // another.
      for (const std::size_t at : {notes->find('2'), std::size_t{0}}) {
        if (at >= notes->size()) continue;
        std::string shown = *notes;
        shown[at] = shown[at] == '7' ? '8' : '7';
        std::string bytes = edit::KeptCopyBytes(copy);
        bytes[32 + at] = shown[at];
        platform::PutU64(reinterpret_cast<std::uint8_t*>(bytes.data() + 16), edit::NotesDigest(shown));
        seeds.Add(InputOf(StoreOf(std::string(kFileName), f.type, std::string(kFileStamp), edit::NotesDigest(shown)),
                          f.file, bytes));
      }
    }
  }
}
