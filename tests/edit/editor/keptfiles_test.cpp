// Files saved in the form they were read in after an edit, bytes in and
// bytes out: every byte the writer did not touch is as it was, whichever
// key opened the file, and the file stays in its own encoding, as the C
// library's iconv reads it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "convert/glyphtext_test_helpers.h"
#include "edit/editor/editednotes.h"
#include "edit/editor/glyphletters.h"
#include "edit/editor/legacyconverter.h"
#include "edit/editor/notestext.h"
#include "edit/editor/notesfile.h"
#include "edit/editor/notesinform.h"
#include "edit/editor/utf8notes.h"
#include "platform/codepage.h"
#include "platform/iconvjudge.h"
#include "support/scratchfolder.h"

// The folder's tests share a scope: these helpers keep to their own.
namespace keptfiles {
namespace {

using edit::Utf16Order;
using foundation::Language;

edit::CoreNotesConverter& Converter() { return edit::test::LegacyNotesConverter(); }

// A note's text as the editor holds it: storage glyphs in display order.
std::string Note(const std::string& utf8) { return conv::Storage(utf8.c_str()); }

// Every key of the file dialog, and the two types it has no key for.
constexpr int kEveryType[] = {4097, 4098, 4099, 4100, 4101, 4102, 4103, 4104, 4105, 4108, 4109};
constexpr int kCodePageTypes[] = {4099, 4100, 4109};
constexpr Language kLanguages[] = {Language::Persian, Language::Arabic, Language::English};
const char* const kLanguageNames[] = {"fa", "ar", "en"};

using Opened = edit::test::EditedNotes;

Opened Open(const std::string& file, int type, Language language, std::size_t partBytes = edit::kPartBytes) {
  edit::NotesFormat format{edit::NotesConvCode(type, edit::ConvWay::Import), type == 4098, false, true, language};
  format.partBytes = partBytes;
  std::optional<Opened> o = Opened::Open(file, format, Converter());
  return o ? std::move(*o) : Opened{"(not read)", std::make_shared<edit::NotesOrigins>(10), {}};
}

// Ctrl+S: the notes in the form the file was read in.
std::string Save(const Opened& o, int type, Language language, std::u32string* dropped = nullptr) {
  const edit::NotesFormat format{edit::NotesConvCode(type, edit::ConvWay::Export), type == 4098, false, true, language};
  return o.Save(format, Converter(), dropped).value_or("(not written)");
}

// Whether iconv reads `bytes` as `encoding` without a fault.
bool ValidIn(const char* encoding, const std::string& bytes) {
  const auto read = iconvjudge::Convert("UTF-8", encoding, bytes, '\x01', iconvjudge::Utf8Skip);
  return read && read->find('\x01') == std::string::npos;
}

// Where two long texts first differ, with a few bytes of each from there;
// empty when they are the same.
std::string FirstDifference(const std::string& got, const std::string& wanted) {
  if (got == wanted) return "";
  std::size_t at = 0;
  while (at < got.size() && at < wanted.size() && got[at] == wanted[at]) ++at;
  const std::size_t from = at < 8 ? 0 : at - 8;
  return "at byte " + std::to_string(at) + " of " + std::to_string(got.size()) + " and " +
         std::to_string(wanted.size()) + ": [" + got.substr(from, 24) + "] against [" + wanted.substr(from, 24) + "]";
}

// Where line `line` of the notes begins and ends.
std::pair<std::size_t, std::size_t> LineOf(const std::string& note, std::size_t line) {
  std::size_t start = 0;
  for (std::size_t n = 0; n < line; ++n) start = note.find("\r\n", start) + 2;
  const std::size_t end = note.find("\r\n", start);
  return {start, end == std::string::npos ? note.size() : end};
}

// An edit of the notes as the writer makes it, on whole words, each
// change put in as it is typed.
using Edit = std::function<void(Opened& notes, Language letters)>;

Edit TypedAtEndOf(std::size_t line, const std::string& utf8) {
  return [=](Opened& notes, Language letters) { notes.Put(LineOf(notes.text, line).second, 0, Note(utf8), letters); };
}
// A word typed at the end of every line that holds text.
Edit TypedAtEveryEnd(const std::string& utf8) {
  return [=](Opened& notes, Language letters) {
    const std::size_t lines = edit::FileLines(notes.text, false).size();
    for (std::size_t n = lines; n-- > 0;) {
      const auto [start, end] = LineOf(notes.text, n);
      if (end > start) notes.Put(end, 0, Note(utf8), letters);
    }
  };
}
Edit TypedAtStartOf(std::size_t line, const std::string& utf8) {
  return [=](Opened& notes, Language letters) { notes.Put(LineOf(notes.text, line).first, 0, Note(utf8), letters); };
}
// Find and replace: the first match, or every match.
Edit Replaced(const std::string& find, const std::string& with, bool all = false) {
  return [=](Opened& notes, Language letters) {
    const std::string from = Note(find), to = Note(with);
    for (std::size_t at = 0; (at = notes.text.find(from, at)) != std::string::npos; at += to.size()) {
      notes.Put(at, from.size(), to, letters);
      if (!all) break;
    }
  };
}

// The forms desktop editors write text in, and what iconv calls them.
struct TextForm {
  const char* name;
  Utf16Order utf16;
  bool marked;  // UTF-16 with its byte order mark
  const char* iconvName;
};
constexpr TextForm kTextForms[] = {
    {"UTF-8", Utf16Order::None, false, "UTF-8"},
    {"UTF-16LE with its mark", Utf16Order::LittleEndian, true, "UTF-16"},
    {"UTF-16LE", Utf16Order::LittleEndian, false, "UTF-16LE"},
    {"UTF-16BE with its mark", Utf16Order::BigEndian, true, "UTF-16"},
    {"UTF-16BE", Utf16Order::BigEndian, false, "UTF-16BE"},
};

// UTF-8 text in `form`.
std::string InForm(const std::string& utf8, const TextForm& form) {
  if (form.utf16 == Utf16Order::None) return utf8;
  return edit::Utf8AsUtf16((form.marked ? "\xEF\xBB\xBF" : "") + utf8, form.utf16);
}

}  // namespace

// A UTF-8 or UTF-16 file opened with any key reads as its text (the plain
// key and the older word processors' keys read glyph bytes into it before)
// and one word typed at the end of one of its lines is written in the
// file's own encoding beside the bytes that were there: iconv reads the
// whole file, and every other byte is as it was.
TEST(KeptFiles, AnyKeyOpensUtf8AndUtf16AsTheirTextAndSavesThemSo) {
  const std::string first = "«سلام» “quoted” — dash … end", second = "يكتب الكتاب في بيته";
  const struct {
    const char* what;
    std::string lines;  // UTF-8, the file's text
  } files[] = {
      {"LF", first + "\n" + second + "\n"},
      {"CR LF, no line end at the end", first + "\r\n" + second},
      {"marked", "\xEF\xBB\xBF" + first + "\n" + second},
  };
  const std::string typed = " و";
  for (const int type : kEveryType)
    for (const auto& f : files)
      for (const TextForm& form : kTextForms) {
        SCOPED_TRACE(std::to_string(type) + ", " + f.what + ", " + form.name);
        const std::string file = InForm(f.lines, form);
        Opened o = Open(file, type, Language::Persian);
        ASSERT_TRUE(o.facts.source && o.facts.source->Utf8()) << "read as the text it is";
        EXPECT_EQ(o.facts.look, edit::FileLook::Whole);
        EXPECT_EQ(Save(o, type, Language::Persian), file);
        // The word at the end of the first line; what follows it in the
        // file stands after it as it was.
        TypedAtEndOf(0, typed)(o, Language::Persian);
        const std::string saved = Save(o, type, Language::Persian);
        const std::size_t end = f.lines.find_first_of("\r\n");
        const std::string expected = f.lines.substr(0, end) + typed + f.lines.substr(end);
        EXPECT_EQ(saved, InForm(expected, form));
        EXPECT_TRUE(ValidIn(form.iconvName, saved)) << "iconv reads it as " << form.iconvName;
      }
}

// In a changed line of a UTF-8 or UTF-16 file, what the writer did not
// touch stays byte for byte: characters the notes have no glyph for (shown
// as '?'), the joiner, direction marks, the percent, decimal and thousands
// signs, alef wasla, the digits each number had, each word's own kaf and
// yeh, whatever was typed, pasted, deleted or replaced beside them, in
// every interface.
TEST(KeptFiles, AChangedLineOfAUtf8FileKeepsWhatTheWriterDidNotTouch) {
  const std::string signs = "“نقل” ‘تک’ – — … × ÷ ﷼ • 😀";
  const std::string marks = "فاصله\u00A0نشکن ه\u200D.ش \u200Fراست\u200E ۵۰٪ ۳٫۵ ۱٬۰۰۰ ٱلله";
  const std::string kafs = "يكتب الكتاب في بيته كل يوم";
  const std::string file = signs + "\n" + marks + "\n" + kafs + "\n";
  const struct {
    const char* what;
    Edit edit;
    std::string saved;
  } rows[] = {
      {"a word typed at the end of each line", TypedAtEveryEnd(" و"), signs + " و\n" + marks + " و\n" + kafs + " و\n"},
      {"a word typed at the start of a line", TypedAtStartOf(1, "و "),
       signs + "\n" + "و " + marks + "\n" + kafs + "\n"},
      {"a word replaced", Replaced("نقل", "سخن"), "“سخن” ‘تک’ – — … × ÷ ﷼ • 😀\n" + marks + "\n" + kafs + "\n"},
      {"a word deleted", Replaced("راست", ""),
       signs + "\nفاصله\u00A0نشکن ه\u200D.ش \u200F\u200E ۵۰٪ ۳٫۵ ۱٬۰۰۰ ٱلله\n" + kafs + "\n"},
      {"every match replaced", Replaced("بيته", "خانه", true), signs + "\n" + marks + "\nيكتب الكتاب في خانه كل يوم\n"},
  };
  for (const Language language : kLanguages)
    for (const auto& r : rows)
      for (const TextForm& form : kTextForms) {
        SCOPED_TRACE(std::string(kLanguageNames[static_cast<int>(language)]) + ": " + r.what + ", " + form.name);
        const std::string bytes = InForm(file, form);
        Opened o = Open(bytes, 4100, language);
        ASSERT_TRUE(o.facts.source && o.facts.source->Utf8());
        std::u32string dropped;
        r.edit(o, language);
        EXPECT_EQ(Save(o, 4100, language, &dropped), InForm(r.saved, form));
        EXPECT_EQ(dropped, U"");
      }
}

// The same in Windows 1256 files, in every interface and code page type:
// the quotes and dashes, the signs and spaces the notes leave out, each
// word's own kaf (a repeated word is not one word), marks in the file's
// order.
TEST(KeptFiles, AChangedLineOfAWindows1256FileKeepsWhatTheWriterDidNotTouch) {
  const std::string signs = "“نقل” ‘تک’ – — … × ÷ •\u00A0é", kafs = "كتاب و کتاب و كتاب", words = "مكتب مکتب سلام";
  const std::string vowels = "کِتاب كِتاب \u0628\u064E\u0651 سلام";
  const std::string file = signs + "\r\n" + kafs + "\r\n" + words + "\r\n" + vowels;
  const struct {
    const char* what;
    Edit edit;
    std::string saved;
  } rows[] = {
      {"a word typed at the end of each line", TypedAtEveryEnd(" و"),
       signs + " و\r\n" + kafs + " و\r\n" + words + " و\r\n" + vowels + " و"},
      {"a word replaced beside two spellings", Replaced("سلام", "درود"),
       signs + "\r\n" + kafs + "\r\n" + "مكتب مکتب درود\r\n" + vowels},
      {"every match replaced", Replaced("سلام", "درود", true),
       signs + "\r\n" + kafs + "\r\n" + "مكتب مکتب درود\r\n" + "کِتاب كِتاب \u0628\u064E\u0651 درود"},
      {"a word typed at the start", TypedAtStartOf(2, "و "),
       signs + "\r\n" + kafs + "\r\nو " + words + "\r\n" + vowels},
  };
  for (const int type : kCodePageTypes)
    for (const Language language : kLanguages)
      for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(type) + " " + kLanguageNames[static_cast<int>(language)] + ": " + r.what);
        const std::string bytes = platform::Utf8ToCp1256(file);
        Opened o = Open(bytes, type, language);
        ASSERT_TRUE(o.facts.source && !o.facts.source->Utf8());
        std::u32string dropped;
        r.edit(o, language);
        const std::string saved = Save(o, type, language, &dropped);
        EXPECT_EQ(platform::Cp1256ToUtf8(saved), r.saved);
        EXPECT_EQ(saved, platform::Utf8ToCp1256(r.saved));
        EXPECT_EQ(dropped, U"");
      }
}

// A file of an older word processor's type keeps its lines the notes did
// not change byte for byte, and in a changed line what the writer did not
// touch: here a file without the strokes these types write after keheh,
// kaf and gaf, which their imports pass over.
TEST(KeptFiles, AnOlderWordProcessorsFileKeepsWhatItsImportPassesOver) {
  const std::string text = Note("کتاب گلستان\r\nسطر دوم گل");
  for (const int type : {4098, 4101, 4102, 4104}) {
    SCOPED_TRACE(type);
    const bool reversed = type == 4098;
    const edit::NotesFormat own{edit::NotesConvCode(type, edit::ConvWay::Export), reversed, false, true};
    std::string file = edit::EncodeNotes(text, own, Converter()).value_or("");
    ASSERT_NE(file.find('\x7F'), std::string::npos) << "the type writes strokes";
    std::erase(file, '\x7F');
    Opened o = Open(file, type, Language::Persian);
    ASSERT_TRUE(o.facts.source);
    EXPECT_EQ(Save(o, type, Language::Persian), file);
    // A word typed at the end of the second line: in the file it stands at
    // the line's end, or at its start where the lines stand reversed.
    const std::string typed = edit::EncodeNotes(Note(" و"), own, Converter()).value_or("?");
    const std::size_t second = file.find("\r\n") + 2;
    const std::string expected = reversed ? file.substr(0, second) + typed + file.substr(second) : file + typed;
    TypedAtEndOf(1, " و")(o, Language::Persian);
    EXPECT_EQ(Save(o, type, Language::Persian), expected);
  }
}

// What the writer did not take away stays, beside what was taken: two
// characters without a glyph and a direction mark, one of the '?' they show
// as deleted, leave the other and the mark as they were, and the save has
// nothing to ask. What the file's encoding cannot hold of what was put in
// (an emoji pasted into a code page file) is told, and a save that refuses
// to drop it writes nothing.
TEST(KeptFiles, ASaveTellsWhatItCannotKeepAndMayRefuseToDropIt) {
  testing_support::ScratchFolder dir;
  const std::string file = "سلام 😀😀\u200F دنیا\nخط دوم\n";
  const std::string path = dir.Write("dropped.txt", file);
  Opened o = Open(file, 4097, Language::Persian);
  ASSERT_TRUE(o.facts.source && o.facts.source->Utf8());
  EXPECT_EQ(o.facts.unheld, U"\U0001F600\u200F") << "the open names them";
  o.Put(o.text.find("??"), 1, "");
  edit::NotesFormat format{edit::NotesConvCode(4097, edit::ConvWay::Export), false, false, true};
  format.origins = o.origins.get();
  std::u32string dropped;
  EXPECT_EQ(edit::WriteNotesFile(path, o.text, format, Converter(), {edit::Unkept::Refused, &dropped}),
            edit::NotesFileStatus::Ok);
  EXPECT_EQ(dropped, U"");
  EXPECT_EQ(testing_support::ScratchFolder::Read(path), "سلام 😀\u200F دنیا\nخط دوم\n");

  const std::string codePage = platform::Utf8ToCp1256("سلام دنیا\r\n");
  const std::string cpPath = dir.Write("cp.txt", codePage);
  Opened c = Open(codePage, 4100, Language::Persian);
  ASSERT_TRUE(c.facts.source);
  std::u32string unheld;
  std::optional<edit::NotesSource::Read> pasted =
      edit::NotesSource::ReadUtf8("\u201C😀\u201D", {}, Language::Persian, &unheld);
  ASSERT_TRUE(pasted);
  c.text.insert(0, pasted->glyphs);
  c.origins->Splice(0, 0, pasted->glyphs.size(), edit::PutIn::Pasted(pasted->source));
  edit::NotesFormat cp{edit::NotesConvCode(4100, edit::ConvWay::Export), false, false, true};
  cp.origins = c.origins.get();
  EXPECT_EQ(edit::WriteNotesFile(cpPath, c.text, cp, Converter(), {edit::Unkept::Refused, &dropped}),
            edit::NotesFileStatus::WouldDrop);
  EXPECT_EQ(dropped, U"\U0001F600");
  EXPECT_EQ(testing_support::ScratchFolder::Read(cpPath), codePage) << "nothing written";
  EXPECT_EQ(edit::WriteNotesFile(cpPath, c.text, cp, Converter(), {edit::Unkept::Dropped, &dropped}),
            edit::NotesFileStatus::Ok);
  EXPECT_EQ(testing_support::ScratchFolder::Read(cpPath), "\x93?\x94" + codePage) << "the quotes the code page has";
}

// Notes taken back from the copy kept of them after a kill hold their
// glyphs alone; the file they name, unchanged since, gives back the rest.
// A save then writes what a save before the kill would have, wherever the
// edit left a stretch the file held whole; where the notes changed what the
// file held without a glyph, the save asks before it drops it.
TEST(KeptFiles, NotesTakenBackAfterAKillSaveWhatTheirFileHeld) {
  const std::string file =
      "“نقل” ‘تک’ — … 😀\n"
      "فاصله\u00A0نشکن \u200Fراست\u200E ۵۰٪\n"
      "يكتب الكتاب في بيته\n";
  const struct {
    const char* what;
    Edit edit;
    std::u32string forgotten;  // what the save asks about
  } rows[] = {
      {"a word typed at the end of a line", TypedAtEndOf(1, " و"), U""},
      {"a word typed at the start of a line", TypedAtStartOf(2, "و "), U""},
      {"a word replaced", Replaced("نقل", "سخن"), U""},
      {"every match replaced", Replaced("ك", "ک", true), U""},
      {"a word taken out beside what shows no glyph", Replaced("راست", ""), U""},
      // The mark at the stretch's end goes with the glyph after it, which
      // the notes still hold: only the one inside is asked about. The
      // keheh the writer took out with the words is no change a save makes
      // behind the writer's back.
      {"the words around what shows no glyph replaced", Replaced("نشکن \u200Fراست", "سطر"), U"\u200F"},
  };
  for (const Language language : kLanguages)
    for (const auto& r : rows)
      for (const TextForm& form : {kTextForms[0], kTextForms[1]}) {
        SCOPED_TRACE(std::string(kLanguageNames[static_cast<int>(language)]) + ": " + r.what + ", " + form.name);
        Opened o = Open(InForm(file, form), 4100, language);
        ASSERT_TRUE(o.facts.source);
        const std::string read = o.text;
        r.edit(o, language);
        std::u32string dropped;
        const std::string before = Save(o, 4100, language, &dropped);
        Opened back{
            o.text,
            std::make_shared<edit::NotesOrigins>(edit::OriginsOfTakenBack(o.facts.source, read, o.text, Converter())),
            {}};
        EXPECT_EQ(back.origins->Forgotten(), r.forgotten);
        std::u32string backDropped;
        const std::string after = Save(back, 4100, language, &backDropped);
        EXPECT_EQ(backDropped, r.forgotten);
        if (r.forgotten.empty()) {
          EXPECT_EQ(after, before) << "not what a save before the kill wrote";
        }
      }
}

// A long line is read in parts, cut at a blank between two letters: each
// part reads alone as it read in its file (a UTF-8 line read in parts as
// read whole), and an edit at a cut or beside it is saved with every other
// byte of the file as it was. The line holds every kind of text the cuts
// must not fall inside: Latin runs with numbers and brackets, digits,
// direction marks, joiners, signs, characters without a glyph.
TEST(KeptFiles, ALongLineIsReadInPartsThatReadAloneAsInTheirFile) {
  const std::vector<std::string> everywhere = {"کتاب‌ها را خواندم",
                                               "Hello, world (2024) end",
                                               "«نقل» — “سخن”",
                                               "فاصله\u00A0نشکن \u200Fراست\u200E",
                                               "كتاب الله",
                                               "سلام",
                                               "x",
                                               "لا"};
  std::vector<std::string> utf8Only = everywhere;
  for (const char* more : {"۱۲۳ و ٤٥٦", "٪۵۰ ۳٫۵", "😀 بود", "ه\u200D.ش"}) utf8Only.push_back(more);
  // Kinds of text in an order that shifts, so that the cuts fall among all
  // of them.
  auto longLine = [](const std::vector<std::string>& kinds, std::size_t bytes) {
    std::string line;
    for (std::size_t k = 0; line.size() < bytes; ++k)
      line += kinds[k % kinds.size()] + " " + kinds[(k * 5 + 3) % kinds.size()] + " و ";
    return line + "پایان";
  };
  struct Kind {
    const char* name;
    int type;
    const std::vector<std::string>& words;
    const char* lineEnd;
    std::function<std::string(const std::string&)> encoded;
  };
  const Kind kinds[] = {
      {"UTF-8", 4100, utf8Only, "\n", [](const std::string& t) { return t; }},
      {"UTF-16LE with its mark", 4100, utf8Only, "\n", [](const std::string& t) { return InForm(t, kTextForms[1]); }},
      {"Windows 1256 (4100)", 4100, everywhere, "\r\n", [](const std::string& t) { return platform::Utf8ToCp1256(t); }},
      {"Windows 1256 (4109)", 4109, everywhere, "\r\n", [](const std::string& t) { return platform::Utf8ToCp1256(t); }},
  };
  // The program's parts, and parts of a few words, which cut the line
  // wherever it can be cut.
  for (const std::size_t partBytes : {edit::kPartBytes, std::size_t{24}})
    for (const Kind& kind : kinds)
      for (const Language language : kLanguages) {
        SCOPED_TRACE(std::string(kind.name) + " " + kLanguageNames[static_cast<int>(language)] + ", parts of " +
                     std::to_string(partBytes));
        // A line of a dozen parts, or of some hundred short ones.
        const std::string text =
            longLine(kind.words, std::max<std::size_t>(11 * partBytes, 4000)) + kind.lineEnd + "سطر دوم" + kind.lineEnd;
        const std::string bytes = kind.encoded(text);
        const Opened read = Open(bytes, kind.type, language, partBytes);
        ASSERT_TRUE(read.facts.source);
        const edit::NotesSource& source = *read.facts.source;
        ASSERT_GT(source.PartCount(), source.LineCount() + 5);
        for (std::size_t p = 0; p < source.PartCount(); ++p) {
          const std::size_t from = source.PartGlyph(p), to = source.PartGlyph(p + 1);
          ASSERT_EQ(FirstDifference(source.ReadPart(p, Converter()).glyphs, read.text.substr(from, to - from)), "")
              << "part " << p;
        }
        if (source.Utf8()) {
          // The line read whole, its Latin runs turned as the notes hold them.
          std::string whole = edit::Utf8AsImported(text.substr(0, text.find('\n'))).value_or("");
          edit::ReorderLatinRuns(whole, glyph::LineOrder::Reading, true);
          EXPECT_EQ(FirstDifference(whole, read.text.substr(0, read.text.find("\r\n"))), "");
        }
        const std::string fileEnd = source.LineEnd();
        for (std::size_t p = 1; p < source.PartCount() && p < 60; p += 3) {
          if (!source.PartWithinLine(p)) continue;
          const std::size_t g = source.PartGlyph(p);
          // Where the cut stands in the file's text as UTF-8.
          const std::size_t b = source.Utf8()
                                    ? source.PartByte(p)
                                    : platform::Cp1256ToUtf8(source.Bytes().substr(0, source.PartByte(p))).size();
          ASSERT_EQ(text[b - 1], ' ');
          const std::size_t wordEnd = read.text.find(' ', g), wordBytes = text.find(' ', b) - b;
          const struct {
            const char* what;
            std::size_t at, removed;
            std::string put;  // UTF-8
            std::size_t byte, bytes;
            std::string saved;  // what the file gets there, UTF-8
          } edits[] = {
              {"a word typed at the cut", g, 0, "و ", b, 0, "و "},
              {"a word typed before the blank before the cut", g - 1, 0, " و", b - 1, 0, " و"},
              {"the blank before the cut deleted", g - 1, 1, "", b - 1, 1, ""},
              {"the line split at the cut", g, 0, "\r\n", b, 0, fileEnd == "\n" ? "\n" : "\r\n"},
              {"the word after the cut replaced", g, wordEnd - g, "درود", b, wordBytes, "درود"},
          };
          for (const auto& e : edits) {
            SCOPED_TRACE(std::string(e.what) + ", part " + std::to_string(p));
            Opened o = read;
            o.origins = std::make_shared<edit::NotesOrigins>(*read.origins);
            o.Put(e.at, e.removed, e.put == "\r\n" ? e.put : Note(e.put), language);
            std::u32string dropped;
            std::string expected = text;
            expected.replace(e.byte, e.bytes, e.saved);
            EXPECT_EQ(FirstDifference(Save(o, kind.type, language, &dropped), kind.encoded(expected)), "");
            EXPECT_EQ(dropped, U"");
          }
        }
      }
}

// A plain part of a code page file (a glyph for each byte, or for a lam and
// its alef) tells from its bytes alone which bytes gave which glyph and,
// as far as their letters go, what they gave: a save after Replace All
// reads no line again. Each glyph of each plain part, and each stretch
// between two blanks, against the part read again. A line of words (a lam
// and alef among them) is plain; one whose reading turns a Latin run is
// not; of the others the reading decides.
TEST(KeptFiles, APlainPartTellsItsGlyphsFromItsBytes) {
  const struct {
    const char* line;  // UTF-8
    std::optional<bool> plain;
  } rows[] = {
      {"سلام دنیا، کتاب را بخوان.", true},
      {"لا إله إلا الله و آلاء لأنه", std::nullopt},
      {"«قوله» (مقدمه) ــ کِتابٌ", std::nullopt},
      {"کتاب ۱۲۳ صفحه دارد", std::nullopt},
      {"نام Tavelon است", false},
  };
  for (const int type : kCodePageTypes)
    for (const Language language : kLanguages) {
      std::string file;
      for (const auto& row : rows) file += std::string(row.line) + "\r\n";
      const std::string bytes = platform::Utf8ToCp1256(file);
      const Opened read = Open(bytes, type, language);
      ASSERT_TRUE(read.facts.source);
      const edit::NotesSource& source = *read.facts.source;
      ASSERT_EQ(source.PartCount(), std::size(rows));
      for (std::size_t p = 0; p < source.PartCount(); ++p) {
        SCOPED_TRACE(std::to_string(type) + " " + kLanguageNames[static_cast<int>(language)] + ": " + rows[p].line);
        if (rows[p].plain) {
          EXPECT_EQ(source.PartPlain(p), *rows[p].plain);
        }
        if (!source.PartPlain(p)) continue;
        const edit::NotesSource::Line again = source.ReadPart(p, Converter());
        ASSERT_EQ(again.glyphs.size(), source.PartGlyph(p + 1) - source.PartGlyph(p));
        // Glyph by glyph, walked on from the last and afresh.
        edit::NotesSource::PlainWalk walked, fresh;
        std::size_t g = 0;
        for (const foundation::TextCell& cell : again.cells) {
          ASSERT_EQ(cell.outLength, 1u);
          ASSERT_TRUE(cell.whole);
          std::string was(1, '\0');
          EXPECT_EQ(source.PlainBytes(p, g, g + 1, was, 0, walked),
                    std::make_pair(std::size_t{cell.in}, std::size_t{cell.in + cell.inLength}));
          EXPECT_TRUE(edit::SameLetters(static_cast<std::uint8_t>(was[0]), static_cast<std::uint8_t>(again.glyphs[g])))
              << "glyph " << g;
          fresh = {};
          EXPECT_EQ(source.PlainBytes(p, g, g + 1, was, 0, fresh).first, cell.in);
          ++g;
        }
        // From each blank to the end: the bytes that read as those glyphs.
        for (std::size_t from = 0; from < again.glyphs.size(); ++from) {
          if (from > 0 && again.glyphs[from - 1] != ' ') continue;
          std::string was(again.glyphs.size() - from, '\0');
          fresh = {};
          const auto [b0, b1] = source.PlainBytes(p, from, again.glyphs.size(), was, 0, fresh);
          EXPECT_EQ(b0, again.cells[from].in);
          EXPECT_EQ(b1, source.PartByte(p + 1) - source.PartByte(p));
          for (std::size_t k = 0; k < was.size(); ++k)
            EXPECT_TRUE(edit::SameLetters(static_cast<std::uint8_t>(was[k]),
                                          static_cast<std::uint8_t>(again.glyphs[from + k])));
        }
      }
    }
}

}  // namespace keptfiles
