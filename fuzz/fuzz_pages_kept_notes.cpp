// Notes a run kept when it had to end, taken back at the next start: the
// kept file (a plain notes file) and what the store beside the profile
// keeps beside it (pages::KeptNotesStore: the name, type and line order of
// the notes, the stamp of their file then and what it seemed to be, and
// the digests of the text they were kept with and of the text the file
// held before that keep). Both are outside input: another profile over the
// same research folder may have kept the file, and anyone may have edited
// either. The input: two bytes giving the store's text's length, the
// store's text, then the kept file.
#include <algorithm>
#include <optional>
#include <string>
#include <string_view>

#include "edit/editor/legacyconverter.h"
#include "edit/editor/notesfile.h"
#include "fuzzing.h"
#include "pages/notepad/keptnotesstore.h"
#include "pages/notepad/kxeditbuffer.h"
#include "platform/fileops.h"
#include "platform/profile.h"

namespace {

constexpr const char* kSection = "EdData";
constexpr const char* kRecovered = "Recovered";

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzzing::Input input(data, size);
  std::size_t length = input.TakeByte();
  length |= static_cast<std::size_t>(input.TakeByte()) << 8;
  const std::string_view rest = input.Rest();
  length = std::min(length, rest.size());
  auto stored = std::make_unique<platform::Profile>();
  stored->Parse(std::string(rest.substr(0, length)));
  const platform::Profile& profile = *stored;
  const pages::KeptNotesStore store(std::move(stored));
  const std::string kept = fuzzing::WriteScratch("TvNotes.rcv", rest.substr(length));

  platform::Profile settings;
  KxEditBuffer buffer(kSection, KxEditBuffer::Direction::RightToLeft, settings, edit::test::LegacyNotesConverter());
  const KxEditBuffer::TakenBack taken = buffer.TakeBackUnsaved(kept, store);
  const std::optional<std::size_t> digest = taken.digest;
  FUZZ_CHECK(digest.has_value() == (taken.status == edit::NotesFileStatus::Ok));
  if (!digest) return 0;
  FUZZ_CHECK(*digest == KxEditBuffer::Digest(buffer.Text()));
  FUZZ_CHECK(!buffer.IsSaved());
  FUZZ_CHECK(!buffer.GetFileName(true).empty());
  FUZZ_CHECK(buffer.GetFileType() >= KxEditBuffer::kFirstFileType &&
             buffer.GetFileType() <= KxEditBuffer::kLastFileType);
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
  // A file written since the notes were kept is never theirs to save over.
  if (buffer.GetFileName(true) != "Untitled")
    FUZZ_CHECK(platform::FileStamp(buffer.GetFileName(true)) ==
                   profile.GetString(kRecovered, "TvNotes.rcv Stamp", "") ||
               platform::FileStamp(buffer.GetFileName(true)).empty());
  // Taken back, the file stays until the notes are on disk again.
  FUZZ_CHECK(fuzzing::ReadFile(kept) == rest.substr(length));
  // The notes are the copy as it was kept, whatever else its bytes could
  // be read as: kept again, they are the same bytes (a NUL, which would end
  // the text, came back as a blank).
  const std::string_view file = rest.substr(length);
  if (file.find('\0') == std::string_view::npos)
    FUZZ_CHECK(edit::EncodeNotes(buffer.Text(), buffer.PlainFormat(), edit::test::LegacyNotesConverter()) == file);
  return 0;
}

// The files a keep writes: notes with Latin runs and several lines, kept
// under a name and type of the user's; the same with the profile of
// another text; and the file a kill left while a newer text was written.
void WriteSeeds(fuzzing::Seeds& seeds) {
  const std::string text = std::string("\xA3\xF1\x83\xEE abc 12\r\n\x8E\xB1 Latin (x) \xC7\xE1\r\n", 29);
  enum class Digests { Same, Other, Before };
  for (const Digests digests : {Digests::Same, Digests::Other, Digests::Before}) {
    pages::KeptNotesStore store(std::make_unique<platform::Profile>());
    platform::Profile settings;
    KxEditBuffer buffer(kSection, KxEditBuffer::Direction::RightToLeft, settings, edit::test::LegacyNotesConverter());
    // A stamp as an older run kept it: the file's alone, without a digest.
    buffer.RecordFile("/home/reader/notes.txt", KxEditBuffer::kLastFileType, true,
                      digests == Digests::Other ? "2049:131:29:1765000000.0" : "");
    const std::string kept = fuzzing::Scratch() + "/seed.rcv";
    const std::size_t same = KxEditBuffer::Digest(text), other = KxEditBuffer::Digest(text + "x");
    store.Note("seed.rcv", buffer.FactsToKeep(), digests == Digests::Same ? same : other,
               digests == Digests::Before ? std::optional<std::size_t>(same) : std::nullopt);
    if (edit::WriteNotesFile(kept, text, buffer.PlainFormat(), edit::test::LegacyNotesConverter()) !=
        edit::NotesFileStatus::Ok)
      continue;
    std::string keys = store.Profile().Serialize();
    for (std::string::size_type at = 0; (at = keys.find("seed.rcv", at)) != std::string::npos;)
      keys.replace(at, 8, "TvNotes.rcv");
    const std::size_t length = std::min<std::size_t>(keys.size(), 0xFFFF);
    seeds.Add(std::string{static_cast<char>(length & 0xFF), static_cast<char>(length >> 8)} + keys.substr(0, length) +
              fuzzing::ReadFile(kept));
  }
}
