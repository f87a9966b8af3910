#pragma once
// The program's interface language: the language base with the table of
// interface texts that every screen reads by entry number (in the glyph
// form each reader draws, made at build time), the fonts that differ by
// language, and today's date and time as the interface writes them.
#include <cstdint>
#include <ctime>

#include "foundation/kxsuperlang.h"
#include "foundation/language.h"

// Entry numbers the shell reads by name.
namespace shell::text {
inline constexpr int kParserErrors = 5;  // 5..11: errors 0..6 of the query parser
inline constexpr int kScreenTooSmall = 23;
inline constexpr int kPageWord = 24;
inline constexpr int kTipExit = 25;
inline constexpr int kTipOptions = 26;
inline constexpr int kTipAboutProgram = 27;
inline constexpr int kTipAboutMaker = 28;
inline constexpr int kTipHelp = 29;
inline constexpr int kTipLibrary = 30;
inline constexpr int kTipMinimise = 31;
inline constexpr int kTipView = 32;
inline constexpr int kTipSearch = 33;
inline constexpr int kTipDictionary = 34;
inline constexpr int kReportHeading = 46;
inline constexpr int kSearchHeading = 51;
inline constexpr int kReportNames = 52;  // 52..66 by export kind 0..14
inline constexpr int kPrintCancelled = 67;
inline constexpr int kNoPrinter = 68;
inline constexpr int kPrintError = 69;
inline constexpr int kTipReturn = 90;
inline constexpr int kTipNotes = 159;
inline constexpr int kSelectFirst = 160;
inline constexpr int kNotesFull = 161;
inline constexpr int kCannotAccess = 183;
inline constexpr int kTipCommentary = 186;
inline constexpr int kNotesNotSaved = 208;
inline constexpr int kStudyPathUnusable = 225;
inline constexpr int kNothingToPrint = 226;
inline constexpr int kMarksNotSaved = 227;
inline constexpr int kStudyPathReplaced = 228;
inline constexpr int kSettingsNotSaved = 229;
inline constexpr int kWildcardInQuery = 230;
inline constexpr int kPrintBusy = 231;
inline constexpr int kSaveChanges = 232;
inline constexpr int kFileNotFound = 233;
inline constexpr int kFilesLeftInOldStudyPath = 234;
inline constexpr int kStudyFilesNotCopied = 235;
inline constexpr int kAskReset = 236;
inline constexpr int kDictionaryUnusable = 237;
inline constexpr int kNoRoomToReplace = 238;
inline constexpr int kNotesKept = 239;
inline constexpr int kStudyFilesMovedTo = 240;
inline constexpr int kMarksFileDamaged = 241;
inline constexpr int kPrintedToFile = 242;
inline constexpr int kPrintedToStudy = 243;
inline constexpr int kNotesKeptElsewhere = 244;
inline constexpr int kStudyFilesUnread = 245;
inline constexpr int kNoPermissionToRead = 246;
inline constexpr int kNotAFile = 247;
inline constexpr int kNotOfChosenType = 248;
inline constexpr int kFileTooLargeForNotes = 249;
inline constexpr int kDiskFull = 250;
inline constexpr int kNoPermissionToWrite = 251;
inline constexpr int kFileHeldNul = 252;
inline constexpr int kUntitled = 254;     // notes not yet saved under a name
inline constexpr int kColourNames = 255;  // 255..257: red, green, blue
inline constexpr int kOk = 258;
inline constexpr int kCancel = 259;
inline constexpr int kDeleteKey = 260;  // the on-screen keyboards' Delete key
// The characters a paste into the notes could not take (their codes for %s).
inline constexpr int kPasteUnheld = 280;
inline constexpr int kNotesOlderThanFile = 261;     // "%s": the file written after the notes were kept
inline constexpr int kKeptNotesNotTakenBack = 262;  // "%s": the kept copy
inline constexpr int kNotesNotKept = 263;
inline constexpr int kNotesNotKeptDiskFull = 268;  // as 263, when a place had no room for them
inline constexpr int kNameOfKeptNotes = 264;
inline constexpr int kNameTooLong = 265;
// Notes not kept because no lock tells whether another run uses the profile.
inline constexpr int kNotesNotKeptUnlocked = 266;
// A kept copy of the notes not taken back as damaged (edit::NotesFileStatus::
// Damaged).
inline constexpr int kKeptCopyDamaged = 267;
inline constexpr int kSameStudyPath = 270;  // the study path chosen anew under another name
// What a notes file seemed to be when its type could not read it whole
// (edit::FileLook), and the question before a save replaces it.
inline constexpr int kFileBadUtf16 = 301;
inline constexpr int kFileBadUtf8 = 302;
inline constexpr int kFileMarkNotUtf8 = 303;
inline constexpr int kFileNotText = 304;
inline constexpr int kReplacePartlyRead = 305;
// The same question for a file whose bytes read as text of another kind
// too and were read as the chosen type's (edit::FileLook::CodePageText,
// Utf8Text): nothing of it is lost, but what was put in goes in as the
// type's bytes beside bytes other programs read as Windows 1256 or UTF-8.
inline constexpr int kReplaceReadAsCodePage = 311;
inline constexpr int kReplaceReadAsUtf8 = 312;
inline constexpr int kFileCodePageText = 309;
inline constexpr int kFileUtf8Text = 310;
// The characters of an opened file the notes cannot give back, and the
// question before a save drops some of them (edit::Unkept).
inline constexpr int kFileUnheld = 306;
inline constexpr int kSaveDropsUnheld = 307;
// Persian and Arabic-Indic digits a code page file holds as the ASCII
// digits of their values, which the save writes (edit::WrittenAsAsciiDigit):
// the question when they are all it cannot keep, and its line before 307
// when other characters go too.
inline constexpr int kSaveWritesAsciiDigits = 313;
inline constexpr int kAsciiDigitsBeforeDrops = 314;
// The same question for notes taken back that no longer know what their
// file held between their edits (edit::NotesOrigins::Forgotten).
inline constexpr int kSaveChangesForgotten = 327;
// The question before a save in a type that cannot hold all the notes hold
// (edit::NotesLosses): its head, a line for each loss, and the question.
inline constexpr int kLossHead = 320;
inline constexpr int kLossMarks = 321;
inline constexpr int kLossTatweel = 322;
inline constexpr int kLossLetters = 323;
inline constexpr int kLossQuestion = 324;
// The characters the notes hold that the type writes as '?' or leaves out
// ("%s": their names).
inline constexpr int kLossCharacters = 326;
// The question before a save over a file changed since the notes read or
// wrote it.
inline constexpr int kFileChangedSince = 325;
// The question before a save replaces a file without the extended
// attributes (its access list among them) that the new file cannot be
// given ("%s": their names).
inline constexpr int kAttributesNotKept = 328;
// Files a move cut short may have made, left as they are: in the research
// folder ("%s": their names), or in the folder of a move taken back ("%s":
// the folder).
inline constexpr int kMoveLeftFilesHere = 360;
inline constexpr int kMoveLeftFilesIn = 361;
inline constexpr int kFinishedMoveLeftFilesIn = 308;
// A save the program's end cut short while it wrote into a file, settled at
// the next start: finished from the kept copy of the new text, or given its
// old text back ("%s": the files' names); or neither ("%s": the folder
// that keeps the copies).
inline constexpr int kCutSaveFinished = 362;
inline constexpr int kCutSavePutBack = 363;
inline constexpr int kCutSaveLeft = 364;
}  // namespace shell::text

class KxTvlLang : public KxSuperLang {
 public:
  KxTvlLang();

  // The program's one language object. It lives to the end of the process
  // and is never destroyed: the main window writes the language back.
  static KxTvlLang& Program();
  // The saved language (Persian when none or another value is saved). A
  // second main window in one process (the tests make many) reads it again.
  void LoadSaved();

  // Entry n of the current language; "" for a number that names no text
  // and before a language is chosen, never null.
  const char* Text(int entry) const;
  // The parser's error texts of codes 0..6 (entries 5..11).
  const char* const* ParserErrorTexts() const { return parserErrors_; }

  int CaptionFont() const { return captionFont_; }
  // Tab fonts 1..4: the page host's tab strip, the options' and search
  // page's tabs; the about and book chooser tab strips.
  int TabFont(int n) const { return n >= 1 && n <= 4 ? tabFonts_[n - 1] : 0; }

  // year/month/day (the solar calendar in Persian) without leading zeros,
  // and hour:minute with the minutes in two digits, reversed byte by byte
  // for Persian and Arabic. Both answer the same buffer.
  const char* GetDateText();
  const char* GetTimeText();
  const char* GetDateText(const std::tm& now);
  const char* GetTimeText(const std::tm& now);

  void SetArabicTexts() override { Fill(foundation::Language::Arabic); }
  void SetEnglishTexts() override { Fill(foundation::Language::English); }
  void SetFarsiTexts() override { Fill(foundation::Language::Persian); }

 private:
  void Fill(foundation::Language language);
  const char* Reversed(const char* text);

  const char* const* texts_ = nullptr;
  const char* parserErrors_[7] = {};
  char dateTime_[30] = {};
  std::int16_t captionFont_ = 0;
  std::int16_t tabFonts_[4] = {};
};
