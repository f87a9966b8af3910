// The copy the notes keep of themselves against a kill, bytes in and bytes
// out: taken back, the notes save what they would have saved before the
// kill, whatever their file's encoding; where the file is no longer what
// the copy names, the save names every character it would change; and a
// copy that is damaged or lies about its file is not believed.
#include "edit/editor/keptcopy.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "convert/glyphtext_test_helpers.h"
#include "edit/editor/editednotes.h"
#include "edit/editor/legacyconverter.h"
#include "edit/editor/notesinform.h"
#include "edit/editor/notessource.h"
#include "edit/editor/utf8notes.h"
#include "platform/codepage.h"
#include "platform/iconvjudge.h"
#include "platform/littleendian.h"
#include "support/hexbytes.h"

// The folder's tests share a scope: these helpers keep to their own.
namespace keptcopy {
namespace {

using edit::test::EditedNotes;
using foundation::Language;

edit::CoreNotesConverter& Converter() { return edit::test::LegacyNotesConverter(); }

std::string Note(const std::string& utf8) { return conv::Storage(utf8.c_str()); }

constexpr Language kLanguages[] = {Language::Persian, Language::Arabic, Language::English};
const char* const kLanguageNames[] = {"fa", "ar", "en"};

// A kind of file: how its UTF-8 text is encoded, and the key it is opened
// with.
struct Kind {
  const char* name;
  int type;
  const char* iconv;  // the encoding iconv writes it in
  std::string mark;   // its byte order mark, in UTF-8 before iconv
};
const Kind kKinds[] = {
    {"UTF-8", 4097, "UTF-8", ""},
    {"UTF-8 with its mark", 4100, "UTF-8", "\xEF\xBB\xBF"},
    {"UTF-16LE with its mark", 4099, "UTF-16LE", "\xEF\xBB\xBF"},
    {"UTF-16BE", 4100, "UTF-16BE", ""},
    {"Windows 1256", 4100, "CP1256", ""},
    {"Windows 1256 +", 4109, "CP1256", ""},
};

std::u32string Utf32Of(const std::string& utf8) {
  std::u32string out;
  for (std::size_t at = 0; at < utf8.size();) {
    std::size_t length = 0;
    out += platform::DecodeUtf8(std::string_view(utf8).substr(at), length);
    at += std::max<std::size_t>(length, 1);
  }
  return out;
}

bool CodePage(const Kind& kind) { return std::string(kind.iconv) == "CP1256"; }

std::string Encoded(const std::string& utf8, const Kind& kind) {
  return iconvjudge::Convert(kind.iconv, "UTF-8", kind.mark + utf8, '?', iconvjudge::Utf8Skip).value_or("(none)");
}

// Lines with characters the notes show no glyph for (quotes, a direction
// mark, an emoji where the encoding has it), Arabic letters among Persian
// ones and digits of both kinds, which the glyphs cannot tell apart.
std::vector<std::string> LinesOf(const Kind& kind) {
  if (CodePage(kind)) return {"“کتاب” سطر يك", "سخن و\u200F راست", "یازده 123 و كتاب يك کي", "پایان متن"};
  return {"“کتاب” سطر یک", "سخن 😀 و\u200F راست", "یازده ۱۲۳ و ١٢٣ كتاب يك کی", "پایان متن"};
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

EditedNotes Open(const std::string& file, const Kind& kind, Language language) {
  const edit::NotesFormat format{edit::NotesConvCode(kind.type, edit::ConvWay::Import), false, false, true, language};
  std::optional<EditedNotes> notes = EditedNotes::Open(file, format, Converter());
  return notes ? std::move(*notes) : EditedNotes{"(not read)", std::make_shared<edit::NotesOrigins>(10), {}};
}

edit::NotesFormat Saving(const Kind& kind, Language language) {
  return {edit::NotesConvCode(kind.type, edit::ConvWay::Export), false, false, true, language};
}

// Where line `line` of the notes ends.
std::size_t EndOf(const std::string& note, std::size_t line) {
  std::size_t start = 0;
  for (std::size_t n = 0; n < line; ++n) start = note.find("\r\n", start) + 2;
  return note.find("\r\n", start);
}

// The plain copy of the notes, as an older run kept them.
edit::NotesFormat OwnCopy() {
  edit::NotesFormat own{edit::kPlainCode, false, false, true};
  own.ownCopy = true;
  return own;
}

// The notes kept (their file known as `fileOnDisk` holds), killed, and
// taken back with the file as it is then (`file`; none: gone).
struct TakenBack {
  edit::KeptOriginsFate fate = edit::KeptOriginsFate::Lies;
  EditedNotes notes;
};
// `olderFormat`: the format the file was read in, for a copy of glyphs
// alone (`glyphsAlone`: kept as an older run kept it).
TakenBack KeptAndTakenBack(const EditedNotes& notes, std::optional<std::uint64_t> fileOnDisk,
                           std::optional<std::string> file, bool glyphsAlone = false,
                           const edit::NotesFormat& olderFormat = {}) {
  const edit::KeptCopyParts parts =
      edit::KeptCopyOf(notes.text, glyphsAlone ? nullptr : notes.origins.get(), fileOnDisk);
  // An older run's copy is its glyphs in the plain form, no head before them.
  const std::string bytes = glyphsAlone ? edit::EncodeNotes(notes.text, OwnCopy(), Converter()).value_or("(none)")
                                        : edit::KeptCopyBytes(parts);
  const edit::KeptCopy copy = edit::ReadKeptCopy(bytes, OwnCopy(), Converter());
  TakenBack back;
  if (copy.status != edit::NotesFileStatus::Ok || copy.origins.has_value() == glyphsAlone) return back;
  edit::RebuiltOrigins rebuilt = edit::TakeBackOrigins(copy, std::move(file), olderFormat, Converter());
  back.fate = rebuilt.fate;
  back.notes.text = copy.text;
  back.notes.origins = std::make_shared<edit::NotesOrigins>(std::move(rebuilt.origins));
  return back;
}

// The characters of `bytes` in `kind`'s encoding, each with how many times
// it stands there.
std::map<char32_t, int> Counted(const std::string& bytes, const Kind& kind) {
  const std::string utf8 =
      iconvjudge::Convert("UTF-8", kind.iconv, bytes, '?', iconvjudge::Utf8Skip).value_or(std::string());
  std::map<char32_t, int> counts;
  for (const char32_t c : Utf32Of(utf8)) ++counts[c];
  return counts;
}

}  // namespace

// Words typed at the end of the first and the last line, a paste between,
// the copy kept, and the notes taken back with their file as it was: the
// save writes what the model of the file says (its bytes, with only what
// was put in encoded), which is what the save before the kill wrote, and
// asks nothing. Every letter and digit between the edits stays the file's:
// the Arabic kaf and yeh of «كتاب يك», the Arabic-Indic «١٢٣», the
// quotes, the direction mark, the emoji. The same where the notes were
// saved once before the keep: the file they read is then no longer on
// disk, and the copy holds its bytes.
TEST(KeptCopy, NotesTakenBackSaveWhatTheyWouldHaveSavedBeforeTheKill) {
  for (const Language language : kLanguages)
    for (const Kind& kind : kKinds)
      for (const bool savedBefore : {false, true}) {
        SCOPED_TRACE(std::string(kLanguageNames[static_cast<int>(language)]) + ", " + kind.name +
                     (savedBefore ? ", saved once before the keep" : ""));
        std::vector<std::string> lines = LinesOf(kind);
        const std::string file = Encoded(Joined(lines), kind);
        EditedNotes notes = Open(file, kind, language);
        ASSERT_TRUE(notes.origins->File()) << "read in the form of its file";
        notes.Put(EndOf(notes.text, 0), 0, Note(" و"), language);
        lines[0] += " و";
        std::string onDisk = file;
        if (savedBefore) {
          onDisk = notes.Save(Saving(kind, language), Converter()).value_or("(not written)");
          ASSERT_EQ(testing_support::Hex(onDisk), testing_support::Hex(Encoded(Joined(lines), kind)));
        }
        notes.Put(EndOf(notes.text, 3), 0, Note(" دارو"), language);
        lines[3] += " دارو";
        // A paste, whose characters are its own source.
        std::optional<edit::NotesSource::Read> pasted = edit::NotesSource::ReadUtf8(" «سخن»", {}, language);
        ASSERT_TRUE(pasted);
        notes.text.insert(EndOf(notes.text, 1), pasted->glyphs);
        notes.origins->Splice(EndOf(notes.text, 1) - pasted->glyphs.size(), 0, pasted->glyphs.size(),
                              edit::PutIn::Pasted(pasted->source));
        lines[1] += " «سخن»";

        TakenBack back = KeptAndTakenBack(notes, edit::NotesDigest(onDisk), onDisk);
        EXPECT_EQ(back.fate, edit::KeptOriginsFate::AsKept);
        // A word more after the take-back, at the end of the third line.
        for (EditedNotes* n : {&notes, &back.notes}) n->Put(EndOf(n->text, 2), 0, Note(" زرد"), language);
        lines[2] += " زرد";
        std::u32string asked, askedBefore;
        const std::string saved = back.notes.Save(Saving(kind, language), Converter(), &asked).value_or("(none)");
        const std::string before = notes.Save(Saving(kind, language), Converter(), &askedBefore).value_or("(none)");
        EXPECT_EQ(asked, U"") << "the save asked";
        EXPECT_EQ(testing_support::Hex(saved), testing_support::Hex(Encoded(Joined(lines), kind)));
        EXPECT_EQ(saved, before) << "not the save the notes would have made before the kill";
        EXPECT_EQ(askedBefore, U"");
      }
}

// Where the file the copy names is not the one it was kept from (another
// program wrote it, or it reads otherwise now), or the copy is an older
// run's and holds glyphs alone, the notes find their file's stretches in
// the file as it is from either end, and between the first and the last
// place the notes differ from it they go by their glyphs. A save names, by
// what it writes, every character of the file it would change there and no
// other: what shows no glyph, and the letters and digits the glyphs give
// as others (the Arabic kaf and yeh, the Arabic-Indic digits); not what
// another program put in the file since, which the notes never showed.
TEST(KeptCopy, WhereTheFileIsNotAsKeptTheSaveNamesEveryCharacterItWouldChange) {
  enum class Way { FileChanged, OlderCopy };
  for (const Way way : {Way::FileChanged, Way::OlderCopy})
    for (const Kind& kind : kKinds) {
      SCOPED_TRACE(std::string(way == Way::FileChanged ? "the file changed" : "an older run's copy") + ", " +
                   kind.name);
      const Language language = Language::Persian;
      const std::vector<std::string> lines = LinesOf(kind);
      const std::string file = Encoded(Joined(lines), kind);
      EditedNotes notes = Open(file, kind, language);
      notes.Put(EndOf(notes.text, 0), 0, Note(" و"), language);
      notes.Put(EndOf(notes.text, 3), 0, Note(" دارو"), language);
      const std::u32string typed = U" و دارو";
      // Another program's sign at the end of the last line.
      std::vector<std::string> theirs = lines;
      if (way == Way::FileChanged) theirs[3] += "!";
      const std::string now = Encoded(Joined(theirs), kind);
      const bool older = way == Way::OlderCopy;
      TakenBack taken =
          KeptAndTakenBack(notes, edit::NotesDigest(file), now, older,
                           {edit::NotesConvCode(kind.type, edit::ConvWay::Import), false, false, true, language});
      EXPECT_EQ(taken.fate, older ? edit::KeptOriginsFate::GlyphsAlone : edit::KeptOriginsFate::FileChanged);
      EditedNotes& back = taken.notes;
      std::u32string named;
      const std::string saved = back.Save(Saving(kind, language), Converter(), &named).value_or("(none)");
      // What the save writes fewer of than the file (as the notes knew it)
      // and the typing hold.
      std::map<char32_t, int> fewer = Counted(now, kind);
      for (const char32_t c : typed) ++fewer[c];
      for (const auto& [c, count] : Counted(saved, kind)) fewer[c] -= count;
      std::u32string changed;
      for (const char32_t c : Utf32Of(Joined(lines)))
        if (fewer[c] > 0 && changed.find(c) == std::u32string::npos) changed += c;
      EXPECT_EQ(named, changed);
      // Those of the third line, which the writer did not touch.
      for (const char32_t c : CodePage(kind) ? std::u32string(U"\u0643\u200F") : U"\u0643\u064A\u0661\u200F")
        EXPECT_NE(named.find(c), std::u32string::npos) << "U+" << std::hex << static_cast<unsigned>(c);
      EXPECT_EQ(named.find(U'\u201C'), std::u32string::npos) << "the quote before the first edit is kept";
    }
}

// A copy rewritten by another hand, its digests made right, that names the
// file's places (or a paste's) but shows other glyphs there: the stretch
// goes by the glyphs the notes show, and the take-back says the copy is
// not as kept, so that the file it names is not taken for the notes'
// (their caller brings them back as from a file changed since). A save
// writes what the notes show, never the file's bytes under another glyph.
// A letter of the file that only took another form (a letter typed after
// it joins it) is the file's all the same: that copy is as kept.
TEST(KeptCopy, ACopyShowingOtherGlyphsThanItsStretchesGiveIsNotAsKept) {
  const Language language = Language::Persian;
  enum class Change { None, FileDigit, PasteGlyph };
  for (const Kind& kind : {kKinds[0], kKinds[4]})
    for (const Change change : {Change::None, Change::FileDigit, Change::PasteGlyph}) {
      SCOPED_TRACE(std::string(kind.name) + (change == Change::None        ? ", as kept"
                                             : change == Change::FileDigit ? ", a digit of the file"
                                                                           : ", a glyph of the paste"));
      const std::string file = Encoded(Joined(LinesOf(kind)), kind);
      EditedNotes notes = Open(file, kind, language);
      ASSERT_TRUE(notes.origins->File());
      // A yeh typed after the first line's last word, whose kaf joins it.
      const std::string word = Note(CodePage(kind) ? "يك" : "یک"), yeh = Note("ی"),
                        joined = Note(CodePage(kind) ? "يكی" : "یکی");
      ASSERT_NE(joined.substr(0, word.size()), word) << "the kaf keeps its form";
      const std::size_t wordAt = EndOf(notes.text, 0) - word.size();
      ASSERT_EQ(notes.text.substr(wordAt, word.size()), word);
      notes.Put(wordAt + word.size(), 0, yeh, language);
      const std::string before = notes.text.substr(wordAt, word.size() + yeh.size());
      notes.text.replace(wordAt, before.size(), joined);
      notes.origins->Reshape(wordAt, before, joined);
      std::optional<edit::NotesSource::Read> pasted = edit::NotesSource::ReadUtf8(" «سخن»", {}, language);
      ASSERT_TRUE(pasted);
      const std::size_t pasteAt = EndOf(notes.text, 1);
      notes.text.insert(pasteAt, pasted->glyphs);
      notes.origins->Splice(pasteAt, 0, pasted->glyphs.size(), edit::PutIn::Pasted(pasted->source));
      const std::string wouldSave = notes.Save(Saving(kind, language), Converter()).value_or("(none)");
      // The other glyph: a digit of the third line's number, which the
      // file gives as a 2, or the paste's first.
      std::string shown = notes.text;
      std::string bytes =
          edit::KeptCopyBytes(edit::KeptCopyOf(notes.text, notes.origins.get(), edit::NotesDigest(file)));
      if (change != Change::None) {
        const std::size_t at = change == Change::PasteGlyph ? pasteAt : notes.text.find('2', EndOf(notes.text, 1));
        ASSERT_LT(at, notes.text.size());
        shown[at] = notes.text[at] == '7' ? '8' : '7';
        // The copy with the other glyph and its digest made right.
        constexpr std::size_t kHead = 32;
        bytes[kHead + at] = shown[at];
        platform::PutU64(reinterpret_cast<std::uint8_t*>(bytes.data() + 16), edit::NotesDigest(shown));
      }
      const edit::KeptCopy copy = edit::ReadKeptCopy(bytes, OwnCopy(), Converter());
      ASSERT_EQ(copy.status, edit::NotesFileStatus::Ok);
      ASSERT_EQ(copy.text, shown);
      edit::RebuiltOrigins rebuilt = edit::TakeBackOrigins(copy, file, {}, Converter());
      EXPECT_EQ(rebuilt.fate,
                change == Change::None ? edit::KeptOriginsFate::AsKept : edit::KeptOriginsFate::GlyphsDiffer);
      EditedNotes back{copy.text, std::make_shared<edit::NotesOrigins>(std::move(rebuilt.origins)), {}};
      const std::string saved = back.Save(Saving(kind, language), Converter()).value_or("(none)");
      if (change == Change::None)
        EXPECT_EQ(testing_support::Hex(saved), testing_support::Hex(wouldSave));
      else
        EXPECT_EQ(Open(saved, kind, language).text, shown) << "the save wrote other glyphs than the notes show";
    }
}

// A copy that does not hold together is damaged, whatever is wrong with
// it; one that holds together but names stretches its file does not have
// lies: neither is taken back, and the copy's bytes are left as they were.
TEST(KeptCopy, ADamagedOrLyingCopyIsNotBelieved) {
  const Kind& kind = kKinds[0];
  const std::string file = Encoded(Joined(LinesOf(kind)), kind);
  EditedNotes notes = Open(file, kind, Language::Persian);
  notes.Put(EndOf(notes.text, 0), 0, Note(" و"));
  const std::string copy =
      edit::KeptCopyBytes(edit::KeptCopyOf(notes.text, notes.origins.get(), edit::NotesDigest(file)));
  constexpr std::size_t kHead = 32;
  const std::size_t recordAt = kHead + notes.text.size();
  // The copy with its record changed by `change` and its digests made
  // right again: a copy that holds together but for what the change says.
  auto withRecord = [&](const std::function<void(std::string&)>& change) {
    std::string record = copy.substr(recordAt);
    change(record);
    std::string out = copy.substr(0, recordAt) + record;
    platform::PutU32(reinterpret_cast<std::uint8_t*>(out.data() + 12), static_cast<std::uint32_t>(record.size()));
    platform::PutU64(reinterpret_cast<std::uint8_t*>(out.data() + 24), edit::NotesDigest(record));
    return out;
  };
  // The record: its head (16 bytes), the file's source (56), then the
  // pieces (10 bytes, a put-in one with its counts and characters after).
  constexpr std::size_t kFirstPiece = 16 + 56;
  const struct {
    const char* what;
    std::string bytes;
    bool lies;  // holds together, and is read, but names what the file does not have
  } copies[] = {
      {"cut short", copy.substr(0, copy.size() - 3), false},
      {"cut inside its head", copy.substr(0, 20), false},
      {"a glyph changed", copy.substr(0, kHead) + "x" + copy.substr(kHead + 1), false},
      {"a newer version", copy.substr(0, 4) + "\x03" + copy.substr(5), false},
      {"a NUL among the glyphs",
       [&] {
         std::string text = notes.text;
         text[1] = '\0';
         std::string out = copy.substr(0, kHead) + text + copy.substr(recordAt);
         platform::PutU64(reinterpret_cast<std::uint8_t*>(out.data() + 16), edit::NotesDigest(text));
         return out;
       }(),
       false},
      {"a stretch longer than the notes", withRecord([&](std::string& r) {
         platform::PutU32(reinterpret_cast<std::uint8_t*>(r.data() + kFirstPiece + 2), 1u << 30);
       }),
       false},
      {"a stretch of a source it does not name", withRecord([&](std::string& r) { r[kFirstPiece + 1] = 5; }), false},
      {"a character that is none", withRecord([&](std::string& r) {
         // The second piece, what was typed: its counts, then its first
         // character, whose highest byte goes past the last character.
         const std::size_t typed = kFirstPiece + 10;
         const std::size_t glyphs = platform::GetU32(reinterpret_cast<const std::uint8_t*>(r.data() + typed + 2));
         r[typed + 10 + glyphs + 2] = '\x20';
       }),
       false},
      {"the first stretch beyond the file's glyphs", withRecord([&](std::string& r) {
         platform::PutU32(reinterpret_cast<std::uint8_t*>(r.data() + kFirstPiece + 6), 1u << 20);
       }),
       true},
  };
  for (const auto& c : copies) {
    SCOPED_TRACE(c.what);
    edit::KeptCopy read = edit::ReadKeptCopy(c.bytes, {}, Converter());
    if (!c.lies) {
      EXPECT_EQ(read.status, edit::NotesFileStatus::Damaged);
      EXPECT_EQ(read.text, "");
      continue;
    }
    ASSERT_EQ(read.status, edit::NotesFileStatus::Ok);
    ASSERT_TRUE(read.origins);
    EXPECT_EQ(edit::RebuildKeptOrigins(*read.origins, read.text, file, Converter()).fate, edit::KeptOriginsFate::Lies);
  }
  // The copy as written reads back whole.
  const edit::KeptCopy read = edit::ReadKeptCopy(copy, {}, Converter());
  EXPECT_EQ(read.status, edit::NotesFileStatus::Ok);
  EXPECT_EQ(read.text, notes.text);
}

// A copy an older run kept holds the glyphs alone, as the plain copy wrote
// them: read as written, whatever else its bytes could be, and with no
// record of where they came from.
TEST(KeptCopy, AnOlderRunsCopyIsItsGlyphsAlone) {
  const edit::NotesFormat plain{edit::kPlainCode, false, false, true};
  for (const std::string& text : {std::string(), Note("سلام"), std::string("\xEF\xBB\xBF\x8E\xFE")}) {
    edit::NotesFormat own = plain;
    own.ownCopy = true;
    const std::string older = edit::EncodeNotes(text, own, Converter()).value_or("(none)");
    const edit::KeptCopy read = edit::ReadKeptCopy(older, own, Converter());
    EXPECT_EQ(read.status, edit::NotesFileStatus::Ok);
    EXPECT_EQ(read.version, 1);
    EXPECT_EQ(read.text, text);
    EXPECT_FALSE(read.origins);
  }
}

}  // namespace keptcopy
