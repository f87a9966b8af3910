// The round trips a note's text makes: through the clipboard (out as code
// page 1256 and Unicode, back by paste), onto the screen and back, and into
// every notes file type and out again, with and without reversed lines.
// Real Persian and Arabic sentences with numbers, dates, times,
// guillemets, the forms of hamza and Latin runs come back unchanged, except
// where a format cannot hold a character; each such loss is one of those
// listed in docs/legacy-encodings.md ("What the formats cannot hold") and is
// applied to the expectation here by name.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "convert/glyphtext_test_helpers.h"
#include "convert/kxconvrt.h"
#include "edit/editor/legacyconverter.h"
#include "edit/editor/notesfile.h"
#include "foundation/glyphtable.h"
#include "platform/clipboard.h"
#include "support/hexbytes.h"

namespace {

using testing_support::Hex;

struct Sentence {
  const char* utf8;
  int language;  // 0 Persian, 1 Arabic: the clipboard codes' option word
};

const Sentence kSentences[] = {
    {"در تاریخ 1402/05/12 ساعت 10:30 عدد 3.14 را نوشتم.", 0},
    {"نام برنامه Tavelon 2.0 است و نسخهٔ بعد 2.1 خواهد بود.", 0},
    {"کتاب «Tavelon» است.", 0},
    {"مسئله و سؤال و رأی و إسلام و آب و جزء و هیئت", 0},
    {"«گفتم» (صفحه 12) و [بخش 3] را بخوانید.", 0},
    {"قیمت ۲٫۵ و جمعیت ۱۲٬۰۰۰ نفر است.", 0},
    {"کتاب‌های Tavelon (beta) را در سال 1399 خواندیم.", 0},
    {"قرأتُ الكتابَ في 12/03/2024 الساعة 09:45 صباحاً.", 1},
    {"قال: «Tavelon» برنامجٌ جيّد، وسُئِل عن الإصدار 3.1 منه.", 1},
    {"لا إله إلا الله", 1},
    {"مسؤول وشؤون ورئيس وهيئة وبريء", 1},
};

unsigned char G(char32_t cp, glyph::GlyphForm form = glyph::GlyphForm::None, char32_t cp2 = 0) {
  return *glyph::StorageByteOf(cp, form, cp2);
}

// The losses, each as the docs name it.
using Loss = std::function<std::string(std::string)>;

// Code page 1256 has neither the Arabic decimal nor the thousands sign:
// '.' and ','.
std::string CodePageSigns(std::string s) {
  for (char& c : s) {
    if (static_cast<unsigned char>(c) == G(U'\u066B')) c = '.';
    if (static_cast<unsigned char>(c) == G(U'\u066C')) c = ',';
  }
  return s;
}

// The visual layouts and Zarnegar's were made before the thousands sign
// had a glyph: ','.
std::string ThousandsSignAsComma(std::string s) {
  for (char& c : s) {
    if (static_cast<unsigned char>(c) == G(U'\u066C')) c = ',';
  }
  return s;
}

// Code page 1256 has no superscript alef, maddah or hamza as marks: a
// heh with hamza (storage: heh and the hamza above) comes back as heh. The
// yeh with hamza inside a word is the code page's letter and comes back.
std::string CodePageMarks(std::string s) {
  const unsigned char lacking[] = {G(U'\u0670'), G(U'\u0653'), G(U'\u0654'), G(U'\u0655')};
  const unsigned char yeh = G(U'\u06CC', glyph::GlyphForm::Medi);
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const auto b = static_cast<unsigned char>(s[i]);
    const bool seated = b == G(U'\u0654') && i > 0 && static_cast<unsigned char>(s[i - 1]) == yeh;
    if (std::find(std::begin(lacking), std::end(lacking), b) != std::end(lacking) && !seated) continue;
    out += s[i];
  }
  return out;
}

// The visual layouts of 4098, 4102, 4103 write no marks; 4101 only the
// hamza above.
Loss DropMarks(bool keepHamzaAbove) {
  return [keepHamzaAbove](std::string s) {
    std::string out;
    for (const char c : s) {
      const auto b = static_cast<unsigned char>(c);
      if (b < 0x20 && glyph::IsStorageMark(b) && !(keepHamzaAbove && b == G(U'\u0654'))) continue;
      out += c;
    }
    return out;
  };
}

// MLS has no lam-alef: lam (joined) and alef.
std::string LamAlefAsLetters(std::string s) {
  const char ligature = static_cast<char>(G(U'\u0644', glyph::GlyphForm::Isol, U'\u0627'));
  const std::string pair = {static_cast<char>(G(U'\u0644', glyph::GlyphForm::Medi)),
                            static_cast<char>(G(U'\u0627', glyph::GlyphForm::Fina))};
  std::string out;
  for (const char c : s) out += c == ligature ? pair : std::string(1, c);
  return out;
}

// Code page 1256 has one yeh; a file of a code page type is read as
// Persian text, so the Arabic yeh's own glyphs come back as the Persian's.
std::string OneYeh(std::string s) {
  for (char& c : s) {
    const auto b = static_cast<unsigned char>(c);
    if (b == G(U'\u064A', glyph::GlyphForm::Fina)) c = static_cast<char>(G(U'\u06CC', glyph::GlyphForm::Fina));
    if (b == G(U'\u064A', glyph::GlyphForm::Isol)) c = static_cast<char>(G(U'\u06CC', glyph::GlyphForm::Isol));
  }
  return s;
}

std::string Apply(std::string s, const std::vector<Loss>& losses) {
  for (const Loss& loss : losses) s = loss(std::move(s));
  return s;
}

struct FileType {
  int type;
  std::vector<Loss> losses;
};

const std::vector<FileType>& FileTypes() {
  static const std::vector<FileType> types = {
      {4097, {}},
      {4098, {ThousandsSignAsComma, DropMarks(false)}},
      {4099, {CodePageSigns, CodePageMarks, OneYeh}},
      {4100, {CodePageSigns, CodePageMarks, OneYeh}},
      {4101, {ThousandsSignAsComma, DropMarks(true)}},
      {4102, {ThousandsSignAsComma, DropMarks(false)}},
      {4103, {ThousandsSignAsComma, DropMarks(false)}},
      {4104, {ThousandsSignAsComma}},
      {4105, {ThousandsSignAsComma}},
      {4106, {}},
      {4107, {}},
      {4108, {CodePageSigns, CodePageMarks, OneYeh, LamAlefAsLetters}},
      {4109, {CodePageSigns, CodePageMarks, OneYeh}},
  };
  return types;
}

// A note as the editor holds it: the sentences as lines.
std::string Note() {
  std::string note;
  for (const Sentence& s : kSentences) note += conv::Storage(s.utf8) + "\r\n";
  return note;
}

}  // namespace

TEST(RoundTrip, EveryNotesFileTypeGivesTheNoteBack) {
  edit::CoreNotesConverter& converter = edit::test::LegacyNotesConverter();
  for (const FileType& t : FileTypes()) {
    for (const bool reverse : {false, true}) {
      const edit::NotesFormat save{edit::NotesConvCode(t.type, edit::ConvWay::Export), reverse, false, true};
      const edit::NotesFormat open{edit::NotesConvCode(t.type, edit::ConvWay::Import), reverse, false, true};
      for (const Sentence& s : kSentences) {
        const std::string note = conv::Storage(s.utf8) + "\r\n";
        const auto file = edit::EncodeNotes(note, save, converter);
        ASSERT_TRUE(file) << t.type;
        const auto back = edit::DecodeNotes(*file, open, converter);
        ASSERT_TRUE(back) << t.type;
        EXPECT_EQ(Hex(*back), Hex(Apply(note, t.losses)))
            << "file type " << t.type << (reverse ? ", lines reversed: " : ": ") << s.utf8;
      }
    }
  }
}

TEST(RoundTrip, AWholeNoteInEveryFileType) {
  // The sentences as one note, so that runs and joins meet line ends.
  edit::CoreNotesConverter& converter = edit::test::LegacyNotesConverter();
  const std::string note = Note();
  for (const FileType& t : FileTypes()) {
    const edit::NotesFormat save{edit::NotesConvCode(t.type, edit::ConvWay::Export), false, false, true};
    const edit::NotesFormat open{edit::NotesConvCode(t.type, edit::ConvWay::Import), false, false, true};
    const auto file = edit::EncodeNotes(note, save, converter);
    ASSERT_TRUE(file) << t.type;
    EXPECT_EQ(Hex(edit::DecodeNotes(*file, open, converter).value_or("")), Hex(Apply(note, t.losses)))
        << "file type " << t.type;
  }
}

TEST(RoundTrip, TheClipboardGivesTheTextBack) {
  KxConverter& converter = KxConverter::Program();
  for (const Sentence& s : kSentences) {
    const std::string stored = conv::Storage(s.utf8);
    ASSERT_TRUE(platform::SetClipboardCp1256(converter.Convert(stored, foundation::kCodeCopy, s.language)));
    const auto unicode = platform::GetClipboardUnicode();
    ASSERT_TRUE(unicode.has_value());
    ASSERT_TRUE(platform::SetClipboardUnicode(*unicode));
    const auto cp1256 = platform::GetClipboardCp1256();
    ASSERT_TRUE(cp1256.has_value());
    EXPECT_EQ(Hex(converter.Convert(*cp1256, foundation::kCodePaste, s.language)),
              Hex(CodePageMarks(CodePageSigns(stored))))
        << s.utf8;
  }
}

TEST(RoundTrip, TheClipboardHoldsNumbersDatesAndHamzaAsWritten) {
  // Without Latin words, which storage keeps in display order (see
  // docs/converters.md), the clipboard holds the sentence itself.
  KxConverter& converter = KxConverter::Program();
  const char* const sentences[] = {
      "در تاریخ 1402/05/12 ساعت 10:30 عدد 3.14 را نوشتم.",
      "مسئله و سؤال و رأی و إسلام و آب و جزء و هیئت",
      "«گفتم» (صفحه 12) و [بخش 3] را بخوانید.",
  };
  for (const char* s : sentences) {
    ASSERT_TRUE(platform::SetClipboardCp1256(converter.Convert(conv::Storage(s), foundation::kCodeCopy, 0)));
    EXPECT_EQ(platform::Utf16ToUtf8(platform::GetClipboardUnicode().value_or(u"")), conv::AsCp1256Holds(s)) << s;
  }
}

// A note saved in a code page file type (4099, 4100, 4109), without the
// kashida with which 4099 and 4109 draw each joining letter's join.
std::string CodePageFile(const std::string& note, int type) {
  const edit::NotesFormat save{edit::NotesConvCode(type, edit::ConvWay::Export), false, false, true};
  std::string file = edit::EncodeNotes(note, save, edit::test::LegacyNotesConverter()).value_or("(not saved)");
  if (type != 4100) std::erase(file, '\xDC');
  return file;
}

TEST(RoundTrip, CodePageFilesHoldTheSentenceAsItReads) {
  // The code page types are read by other programs: the file itself, not
  // only the round trip, holds numbers, Latin words with their numbers,
  // guillemets and the yeh with hamza as the sentence is written.
  const char* const sentences[] = {
      "در تاریخ 1402/05/12 ساعت 10:30 عدد 3.14 را نوشتم.",
      "نام برنامه Tavelon 2.0 است.",
      "کتاب «Tavelon» است.",
      "این مسئله را حل کردم.",
      // Brackets of a Latin phrase stay its own; signs at a phrase's end
      // stay after it, as a paste holds them.
      "Hello (world)",
      "(test)",
      "کتاب (Hello) است",
      "notes. کتاب",
      "f(x) = 2 است",
  };
  for (const int type : {4099, 4100, 4109}) {
    for (const char* s : sentences) {
      EXPECT_EQ(Hex(CodePageFile(conv::Storage(s) + "\r\n", type)), Hex(conv::Utf8ToCp1256(s) + "\r\n"))
          << "file type " << type << ": " << s;
    }
  }
}

TEST(RoundTrip, AFullStopTypedOnThePersianKeyboardIsTheNumbersPointInEveryFile) {
  // The '.' key of the Persian keyboard types a full stop of its own (the
  // typing rules take the byte '.' for the key that deletes); inside a
  // number or beside a Latin word it is the '.' of the number or the word,
  // written as such and read back as '.'.
  edit::CoreNotesConverter& converter = edit::test::LegacyNotesConverter();
  const char* const sentences[] = {
      "عدد 3.14 را نوشتم",
      "فایل 12.DOC و DOC.12 است",
      "نسخه Tavelon 2.0 است",
  };
  for (const char* s : sentences) {
    const std::string read = conv::Storage(s) + "\r\n";
    std::string typed = read;
    std::replace(typed.begin(), typed.end(), '.', '\xDD');
    for (const int type : {4099, 4100, 4109}) {
      EXPECT_EQ(Hex(CodePageFile(typed, type)), Hex(conv::Utf8ToCp1256(s) + "\r\n"))
          << "file type " << type << ": " << s;
    }
    for (const FileType& t : FileTypes()) {
      const edit::NotesFormat save{edit::NotesConvCode(t.type, edit::ConvWay::Export), false, false, true};
      const edit::NotesFormat open{edit::NotesConvCode(t.type, edit::ConvWay::Import), false, false, true};
      const auto file = edit::EncodeNotes(typed, save, converter);
      ASSERT_TRUE(file) << t.type;
      const std::string back = edit::DecodeNotes(*file, open, converter).value_or("");
      // A plain file keeps the glyph.
      EXPECT_EQ(Hex(back), Hex(Apply(save.code == edit::kPlainCode ? typed : read, t.losses)))
          << "file type " << t.type << ": " << s;
    }
  }
}

// Library text as the screen gets it: each Latin run in a language switch,
// Persian or Arabic around it.
std::string LibraryText(const std::string& storage, int language) {
  auto ascii = [](unsigned char b) { return b >= 0x20 && b <= 0x7E; };
  auto letter = [](unsigned char b) { return (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z'); };
  // The switch back, its parameter written as a byte escape (a 0 byte would
  // end the text).
  const std::string back = language == 0 ? "\\G\\000" : "\\G\x01";
  std::string out;
  for (std::size_t i = 0; i < storage.size();) {
    std::size_t end = i;
    bool hasLetter = false;
    while (end < storage.size() && ascii(static_cast<unsigned char>(storage[end])))
      hasLetter |= letter(static_cast<unsigned char>(storage[end++]));
    if (end == i) {
      out += storage[i++];
      continue;
    }
    std::size_t first = i, last = end;
    while (first < last && storage[first] == ' ') ++first;
    while (last > first && storage[last - 1] == ' ') --last;
    if (!hasLetter) {
      out += storage.substr(i, end - i);
    } else {
      out += storage.substr(i, first - i) + "\\G\x02" + storage.substr(first, last - first) + back +
             storage.substr(last, end - last);
    }
    i = end;
  }
  return out;
}

TEST(RoundTrip, TheScreenGivesTheTextBack) {
  KxConverter& converter = KxConverter::Program();
  for (const Sentence& s : kSentences) {
    const std::string stored = conv::Storage(s.utf8);
    const std::string screen =
        converter.Convert(LibraryText(stored, s.language), foundation::kCodeDisplay, s.language, 0);
    EXPECT_EQ(Hex(converter.Convert(screen, foundation::kCodeNotesText)), Hex(stored)) << s.utf8;
  }
}
