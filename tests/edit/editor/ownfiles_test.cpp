// A note the program saves in any of its notes types opens again with that
// type's key as exactly what was written, whatever else its bytes could be
// read as; a UTF-8 file of the library's lines still opens as UTF-8.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "edit/editor/desktoptext.h"
#include "edit/editor/editednotes.h"
#include "foundation/glyphtext.h"
#include "edit/editor/legacyconverter.h"
#include "edit/editor/notesfile.h"

namespace ownfiles {
namespace {

namespace fs = std::filesystem;
using foundation::Language;

// Every type the notepad's Save As offers.
constexpr int kSaveTypes[] = {4097, 4098, 4099, 4100, 4101, 4102, 4103, 4104, 4105, 4108, 4109};

fs::path SourceRoot() {
  const char* root = std::getenv("TAVELON_SOURCE_DIR");
  return root ? fs::path(root) : fs::path(".");
}

void EraseAll(std::string& s, std::string_view what, std::string_view with = "") {
  for (std::size_t at = 0; (at = s.find(what, at)) != std::string::npos; at += with.size())
    s.replace(at, what.size(), with);
}

// A line of a library source as a reader sees it: a directive's name and
// numbers, a heading's mark, links' and footnotes' markup gone.
std::string Cleaned(std::string line) {
  const auto dropWord = [&] {
    const std::size_t at = line.find(' ');
    line = at == std::string::npos ? "" : line.substr(at + 1);
  };
  if (line.starts_with("@")) {
    dropWord();
    while (!line.empty() && std::isdigit(static_cast<unsigned char>(line[0]))) dropWord();
  }
  if (line.starts_with("= ")) line.erase(0, 2);
  for (std::size_t at; (at = line.find("[[")) != std::string::npos;) {
    std::size_t end = at + 2;
    while (end < line.size() &&
           (line[end] == '?' || line[end] == '!' || std::isdigit(static_cast<unsigned char>(line[end]))))
      ++end;
    line.erase(at, end + (end < line.size() && line[end] == ' ' ? 1 : 0) - at);
  }
  for (std::size_t at; (at = line.find("[#")) != std::string::npos;) {
    const std::size_t end = line.find(']', at);
    line.erase(at, end == std::string::npos ? std::string::npos : end + 1 - at);
  }
  EraseAll(line, "]]");
  EraseAll(line, "[^", " ");
  for (const char* markup : {"]", "{q ", "{h ", "}"}) EraseAll(line, markup);
  return line;
}

// The words of a line without the signs around them.
std::vector<std::string> Words(const std::string& line) {
  static const std::vector<std::string> kSigns = {"«", "»", "(",  ")", "،", "؛", "؟", ".",
                                                  ":", "!", "\"", ",", ";", "?", "*"};
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) {
    for (bool cut = true; cut;) {
      cut = false;
      for (const std::string& sign : kSigns) {
        if (w.starts_with(sign)) w.erase(0, sign.size()), cut = true;
        if (w.ends_with(sign)) w.erase(w.size() - sign.size()), cut = true;
      }
    }
    if (!w.empty()) words.push_back(w);
  }
  return words;
}

enum Kind { kWord, kPair, kTriple, kLine, kMixed, kKinds };
constexpr const char* kKindNames[kKinds] = {"words", "pairs", "triples", "lines", "mixed"};

// The notes a reader could write, out of the library's books, dictionary
// and help in one language: its words, neighbouring pairs and triples of
// them, its lines, and a word among Latin words and digits. Every
// `stride`th of each kind.
struct Units {
  std::vector<std::string> of[kKinds];
};

Units Gathered(Language language, std::size_t stride) {
  const fs::path library = SourceRoot() / "library";
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(library / "books")) files.push_back(e.path());
  const bool arabic = language == Language::Arabic;
  files.push_back(library / "dictionary" / (arabic ? "arabic.dict" : "persian.dict"));
  files.push_back(library / "help" / (arabic ? "ar.txt" : "fa.txt"));
  std::sort(files.begin(), files.end());
  std::set<std::string> sets[kKinds];
  for (const fs::path& path : files) {
    std::ifstream in(path);
    bool ours = path.parent_path().filename() != "books";
    for (std::string line; std::getline(in, line);) {
      if (line.starts_with("@language")) ours = (line.find(" ar") != std::string::npos) == arabic;
      if (line.starts_with("#") || line.starts_with("@language")) continue;
      // A book's descriptions in the other language.
      const bool other = line.starts_with("@") && line.find(' ') != std::string::npos &&
                         line.substr(0, line.find(' ')).ends_with("-ar");
      if (ours == other && path.parent_path().filename() == "books") continue;
      line = Cleaned(line);
      if (line.empty()) continue;
      sets[kLine].insert(line);
      const std::vector<std::string> w = Words(line);
      for (std::size_t i = 0; i < w.size(); ++i) {
        sets[kWord].insert(w[i]);
        if (i + 1 < w.size()) sets[kPair].insert(w[i] + " " + w[i + 1]);
        if (i + 2 < w.size()) sets[kTriple].insert(w[i] + " " + w[i + 1] + " " + w[i + 2]);
      }
    }
  }
  for (const std::string& w : sets[kWord]) {
    sets[kMixed].insert("see " + w + " on page 12");
    sets[kMixed].insert("Tavelon 2.0 " + w);
  }
  Units units;
  for (int kind = 0; kind < kKinds; ++kind) {
    std::size_t n = 0;
    for (const std::string& unit : sets[kind])
      if (n++ % stride == 0) units.of[kind].push_back(unit);
  }
  return units;
}

// Every note of the library with TAVELON_EVERY_NOTE set (the measure in
// docs/editor.md, some seconds in the release tree), a sample otherwise.
std::size_t Stride() { return std::getenv("TAVELON_EVERY_NOTE") ? 1 : 61; }

edit::NotesFormat Format(int type, edit::ConvWay way, Language language) {
  return {edit::NotesConvCode(type, way), type == 4098, false, true, language};
}

// Whether notes saved in `type` open again with its key as written: read
// as the type's own bytes (no UTF-8 or UTF-16 reading, nothing said of
// them), and in the plain type, whose bytes are the notes, glyph for glyph;
// and whether a Ctrl+S after a word and the note typed again keeps the
// file and writes them in the type's bytes beside it.
bool OpensAsWritten(std::string_view note, int type, Language language, std::string* why = nullptr) {
  edit::CoreNotesConverter& converter = edit::test::LegacyNotesConverter();
  const std::optional<std::string> file =
      edit::EncodeNotes(note, Format(type, edit::ConvWay::Export, language), converter);
  if (!file) return true;  // a note the type cannot hold is no file of it
  std::optional<edit::test::EditedNotes> back =
      edit::test::EditedNotes::Open(*file, Format(type, edit::ConvWay::Import, language), converter);
  const edit::NotesFileFacts facts = back ? back->facts : edit::NotesFileFacts{};
  const bool unicode = facts.source && facts.source->Utf8();
  bool same =
      back && !unicode && facts.look == edit::FileLook::Whole && (type != edit::kPlainFileType || back->text == note);
  if (same) {
    // The file as it was, the word after it in the type's bytes: opened
    // again it is the type's file still, not UTF-8. (A Persian word between
    // keeps a Latin word at the file's end and one typed apart.)
    back->Put(back->text.size(), 0, glyph::Utf8ToGlyphs(" \u0648 ").glyphs + std::string(note), language);
    const std::optional<std::string> saved = back->Save(Format(type, edit::ConvWay::Export, language), converter);
    edit::NotesFileFacts again;
    // (A file of a form of its own, MLS and Zarnegar, is written whole.)
    const bool whole = converter.WholeFile(edit::NotesConvCode(type, edit::ConvWay::Export));
    same = saved && (whole || saved->starts_with(*file)) &&
           edit::DecodeNotes(*saved, Format(type, edit::ConvWay::Import, language), converter, &again) &&
           !(again.source && again.source->Utf8()) && again.look == edit::FileLook::Whole;
  }
  if (!same && why) {
    *why = "file";
    for (const unsigned char c : *file) {
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02X", c);
      *why += hex;
    }
    *why += unicode ? " read as UTF-8" : "";
    *why += " look " + std::to_string(static_cast<int>(facts.look));
  }
  return same;
}

// Whether a UTF-8 file opens with `type`'s key as the UTF-8 text it is.
bool OpensAsUtf8(const std::string& utf8, int type, Language language) {
  edit::NotesFileFacts facts;
  edit::DecodeNotes(utf8, Format(type, edit::ConvWay::Import, language), edit::test::LegacyNotesConverter(), &facts);
  return facts.source && facts.source->Utf8() && facts.look == edit::FileLook::Whole;
}

}  // namespace

// The library's words, pairs, triples, lines and mixed lines in Persian and
// Arabic, saved in every type and opened again with its key. A few glyphs'
// bytes form well-formed UTF-8 (or UTF-16) now and then, which opened as
// other letters and saved as UTF-8. Prints the counts per type, and those
// of the same text as a UTF-8 file that does not open as UTF-8 (the price:
// a word or two whose bytes are as much a note's).
TEST(OwnFiles, TheLibrarysNotesSavedInEveryTypeOpenAgainAsWritten) {
  std::size_t total[kKinds] = {}, changed[std::size(kSaveTypes)][kKinds] = {};
  std::size_t notUtf8[std::size(kSaveTypes)][kKinds] = {};
  int shown = 0;
  for (const Language language : {Language::Persian, Language::Arabic}) {
    const Units units = Gathered(language, Stride());
    for (int kind = 0; kind < kKinds; ++kind)
      for (const std::string& unit : units.of[kind]) {
        std::u32string unheld;
        const std::optional<std::string> note = edit::NotesOfDesktopText(unit, true, unheld);
        if (!note) continue;
        ++total[kind];
        for (std::size_t t = 0; t < std::size(kSaveTypes); ++t) {
          notUtf8[t][kind] += OpensAsUtf8(unit, kSaveTypes[t], language) ? 0 : 1;
          std::string why;
          if (OpensAsWritten(*note, kSaveTypes[t], language, &why)) continue;
          ++changed[t][kind];
          if (shown++ < 40) ADD_FAILURE() << kSaveTypes[t] << " «" << unit << "»: " << why;
        }
      }
  }
  std::string table = "type: notes changed; UTF-8 files not read as UTF-8 (words, pairs, triples, lines, mixed)\n";
  for (std::size_t t = 0; t < std::size(kSaveTypes); ++t) {
    table += std::to_string(kSaveTypes[t]) + ":";
    for (int kind = 0; kind < kKinds; ++kind)
      table += " " + std::to_string(changed[t][kind]) + "/" + std::to_string(total[kind]);
    table += ";";
    for (int kind = 0; kind < kKinds; ++kind) table += " " + std::to_string(notUtf8[t][kind]);
    table += "\n";
  }
  std::printf("%s", table.c_str());
}

// Short notes whose bytes in a type are well-formed UTF-8 or UTF-16, each
// saved in every type and opened again: a word of two glyphs that is one
// Arabic letter in UTF-8, glyphs from 0xF1 to 0xF4 before continuation
// bytes (a character of a plane above the emoji), glyph pairs that are
// presentation forms in UTF-16, the words of an older word processor's type
// that are Arabic letters, and the notes of a fuzz input.
TEST(OwnFiles, ShortNotesWhoseBytesCouldBeUnicodeOpenAgainAsWritten) {
  edit::CoreNotesConverter& converter = edit::test::LegacyNotesConverter();
  struct Row {
    const char* what;
    std::string note;
  };
  std::vector<Row> rows = {
      {"two glyphs whose bytes are U+0644 in UTF-8", "\xD9\x84"},
      {"«لتاج»: F1 and continuation bytes", "\xF1\x92\x83\x97"},
      {"«بیتی»: presentation forms in UTF-16", "\x8E\xFE\x92\xFC"},
      {"«با» among Latin words", "see \xD8\xA7 on page 12"},
  };
  for (const char* word : {"آب", "او", "بسته", "بیشه", "ثم", "تاما"}) {
    std::u32string unheld;
    rows.push_back({word, edit::NotesOfDesktopText(word, true, unheld).value()});
  }
  // The fuzz input: its first byte picks the type the notes were read in.
  std::ifstream in(SourceRoot() / "fuzz/regressions/fuzz_edit_notes/glyph-bytes-that-read-as-utf8", std::ios::binary);
  const std::string fuzz{std::istreambuf_iterator<char>(in), {}};
  ASSERT_GT(fuzz.size(), 1u);
  const std::optional<std::string> fuzzed =
      edit::DecodeNotes(fuzz.substr(1), Format(kSaveTypes[4], edit::ConvWay::Import, Language::Persian), converter);
  ASSERT_TRUE(fuzzed);
  rows.push_back({"the notes of the fuzz input glyph-bytes-that-read-as-utf8", *fuzzed});
  for (const Row& row : rows)
    for (const int type : kSaveTypes)
      for (const Language language : {Language::Persian, Language::Arabic}) {
        std::string why;
        EXPECT_TRUE(OpensAsWritten(row.note, type, language, &why))
            << row.what << " in " << type << (language == Language::Arabic ? " (ar)" : " (fa)") << ": " << why;
      }
}

// The other side of the look: a line of the library written as UTF-8 by
// another program opens as UTF-8 with every key, as a short word may not
// (its bytes are as much the glyphs of a note).
TEST(OwnFiles, TheLibrarysLinesInUtf8OpenAsUtf8WithEveryKey) {
  for (const Language language : {Language::Persian, Language::Arabic}) {
    std::vector<std::string> lines = {"“Quoted” — and so on…", "a note 🙂 with a smile",
                                      "نامه‌ای برای تو", "see «کتاب» on page 12", "Tavelon 2.0 دانش"};
    for (const std::string& line : Gathered(language, Stride()).of[kLine])
      if (Words(line).size() >= 3) lines.push_back(line);
    for (const std::string& line : lines)
      for (const int type : kSaveTypes) EXPECT_TRUE(OpensAsUtf8(line, type, language)) << type << " «" << line << "»";
  }
}

}  // namespace ownfiles
