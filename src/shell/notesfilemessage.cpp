/*
 * Turns the results of reading and saving notes into what the user is told or asked. The first
 * three functions only map an enum value to a text entry number, with 0 meaning there is nothing
 * to say. The others build finished text: characters become code names, which KxTavelUtil fits to
 * a line or lines, and the questions before a save put those names into entries of the interface's
 * language. Nothing is kept between calls.
 */
#include "shell/notesfilemessage.h"

#include <cstdio>
#include <utility>
#include <vector>

#include "shell/kxtavelutil.h"
#include "shell/kxtvllang.h"

namespace shell {

// A status that makes sense in one direction only gives the general kCannotAccess in the other:
// TooLarge is explained for an Open, but a Save with it gets the general entry.
int NotesFileMessage(edit::NotesFileStatus status, NotesFileWay way) {
  const bool opening = way == NotesFileWay::Open;
  switch (status) {
    case edit::NotesFileStatus::Ok:
      return 0;
    case edit::NotesFileStatus::Missing:
      return text::kFileNotFound;
    case edit::NotesFileStatus::Denied:
      return opening ? text::kNoPermissionToRead : text::kNoPermissionToWrite;
    case edit::NotesFileStatus::NotAFile:
      return text::kNotAFile;
    case edit::NotesFileStatus::TooLarge:
      return opening ? text::kFileTooLargeForNotes : text::kCannotAccess;
    case edit::NotesFileStatus::ConversionFailed:
      return opening ? text::kNotOfChosenType : text::kCannotAccess;
    case edit::NotesFileStatus::NoRoom:
      return text::kDiskFull;
    case edit::NotesFileStatus::WouldDrop:
      // The same entry that UnkeptQuestion fills with character names; here only its number goes
      // back, without the names.
      return opening ? text::kCannotAccess : text::kSaveDropsUnheld;
    case edit::NotesFileStatus::Damaged:
      return opening ? text::kKeptCopyDamaged : text::kCannotAccess;
    case edit::NotesFileStatus::Unreadable:
    case edit::NotesFileStatus::WriteFailed:
      break;
  }
  // Also reached by a status added to the enum without a case here, so a failure never comes back
  // as 0.
  return text::kCannotAccess;
}

int NotesFileLookMessage(edit::FileLook look) {
  switch (look) {
    case edit::FileLook::Whole:
      return 0;
    case edit::FileLook::BadUtf16:
      return text::kFileBadUtf16;
    case edit::FileLook::BadUtf8:
      return text::kFileBadUtf8;
    case edit::FileLook::MarkOverOtherBytes:
      return text::kFileMarkNotUtf8;
    case edit::FileLook::CodePageText:
      return text::kFileCodePageText;
    case edit::FileLook::Utf8Text:
      return text::kFileUtf8Text;
    case edit::FileLook::NotText:
      break;
  }
  return text::kFileNotText;
}

// Only the two looks whose bytes read as another kind of text have questions of their own; the
// rest share the one for a file read in part.
int NotesReplaceQuestion(edit::FileLook look) {
  switch (look) {
    case edit::FileLook::Whole:
      return 0;
    case edit::FileLook::CodePageText:
      return text::kReplaceReadAsCodePage;
    case edit::FileLook::Utf8Text:
      return text::kReplaceReadAsUtf8;
    case edit::FileLook::BadUtf16:
    case edit::FileLook::BadUtf8:
    case edit::FileLook::MarkOverOtherBytes:
    case edit::FileLook::NotText:
      break;
  }
  return text::kReplacePartlyRead;
}

namespace {

// The most lines of names a question gives: more than a few languages'
// letters and digits would change.
constexpr std::size_t kNameLines = 6;

std::vector<std::string> NamesOf(std::u32string_view characters) {
  std::vector<std::string> names;
  for (const char32_t c : characters) {
    char name[16];
    // Four digits at least, more when the code needs them: U+00E9, but U+1F600. Even eight digits
    // fit the 16 bytes with the prefix and the final zero.
    std::snprintf(name, sizeof name, "U+%04X", static_cast<unsigned>(c));
    names.emplace_back(name);
  }
  return names;
}

}  // namespace

std::string CharacterNames(std::u32string_view characters) { return KxTavelUtil::NamesThatFit(NamesOf(characters)); }

std::vector<std::string> CharacterNameLines(std::u32string_view characters) {
  return KxTavelUtil::NamesOnLines(NamesOf(characters), kNameLines);
}

// Digits alone give one question, other characters alone another, and a mix gives the digits'
// text, a line break, then the question about dropping. An empty `unkept` still gives the dropping
// question, so test for that before calling.
std::string UnkeptQuestion(std::u32string_view unkept) {
  std::u32string digits, dropped;
  for (const char32_t c : unkept) (edit::WrittenAsAsciiDigit(c) ? digits : dropped) += c;
  if (dropped.empty() && !digits.empty())
    return KxTavelUtil::TextWith(text::kSaveWritesAsciiDigits, CharacterNames(digits));
  const std::string drops = KxTavelUtil::TextWith(text::kSaveDropsUnheld, CharacterNames(dropped));
  if (digits.empty()) return drops;
  return KxTavelUtil::TextWith(text::kAsciiDigitsBeforeDrops, CharacterNames(digits)) +
         std::string(KxTavelUtil::kMessageLineBreak) + drops;
}

std::string NotesLossQuestion(const edit::NotesLosses& losses) {
  const KxTvlLang& language = KxTvlLang::Program();
  std::string question = language.Text(text::kLossHead);
  // The pairs' order is the order of the lines shown. Each pair must have the same types, or the
  // braced list does not compile.
  for (const auto& [lost, entry] :
       {std::pair{losses.marks, text::kLossMarks}, std::pair{losses.tatweel, text::kLossTatweel},
        std::pair{losses.letters, text::kLossLetters}})
    if (lost) question += std::string(KxTavelUtil::kMessageLineBreak) + language.Text(entry);
  if (!losses.characters.empty())
    question += std::string(KxTavelUtil::kMessageLineBreak) +
                KxTavelUtil::TextWith(text::kLossCharacters, CharacterNames(losses.characters));
  // With marks and one character lost, the text is the head, the marks line, the characters line
  // and this closing question; with no losses, just the head and the question.
  return question + std::string(KxTavelUtil::kMessageLineBreak) + language.Text(text::kLossQuestion);
}

}  // namespace shell
