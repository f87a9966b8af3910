// Every kind of edit the editor makes, in files of every kind it saves in
// the form they were read in, through the real editor window with keys and
// the clipboard as a writer uses them. What the save must write comes from
// a model of the file here: the file's characters, each with the bytes it
// has in the file, and the same edits made to them; only what the writer
// put in is encoded (typed letters as the keyboard's, a new line with the
// file's first line end). So every stretch the edit did not touch, the
// lines around it and their line ends are judged byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "convert/glyphtext_test_helpers.h"
#include "edit/editor/editednotes.h"
#include "edit/editor/notesfile.h"
#include "editortestsupport.h"
#include "notes_fuzz_entry.h"
#include "typeddigits.h"
#include "foundation/glyphkeyboard.h"
#include "foundation/kxfarsi.h"
#include "platform/codepage.h"
#include "platform/iconvjudge.h"
#include "platform/keys.h"
#include "support/ground/interfacelanguage.h"
#include "support/ground/persiantyping.h"
#include "support/hexbytes.h"
#include "support/scratchfolder.h"

// The folder's tests share a scope: these helpers keep to their own.
namespace notesedits {
namespace {

using edit::test::EditorTest;
using foundation::Language;
using testing_support::ScratchFolder;

enum class Encoding { Utf8, Utf16LE, Utf16BE, Cp1256, Glyphs };

std::string Utf8Of(std::u32string_view chars) {
  std::string out;
  for (const char32_t c : chars) platform::AppendUtf8(out, c);
  return out;
}

// The bytes of one character in `encoding` as iconv writes it; nothing
// where the encoding has no such character. The Persian yeh, which code
// page 1256 lacks, is the code page's one yeh, as other programs read it.
std::optional<std::string> Encoded(char32_t c, Encoding encoding) {
  switch (encoding) {
    case Encoding::Utf8:
      return Utf8Of({&c, 1});
    case Encoding::Utf16LE:
    case Encoding::Utf16BE:
      return iconvjudge::Convert(encoding == Encoding::Utf16LE ? "UTF-16LE" : "UTF-16BE", "UTF-8", Utf8Of({&c, 1}), '?',
                                 iconvjudge::Utf8Skip);
    case Encoding::Cp1256: {
      const char32_t held = c == 0x06CC ? char32_t{0x064A} : c;
      const auto byte = iconvjudge::Convert("CP1256", "UTF-8", Utf8Of({&held, 1}), '\x01', iconvjudge::Utf8Skip);
      if (!byte || *byte == "\x01") return std::nullopt;
      return byte;
    }
    case Encoding::Glyphs:
      return std::string();
  }
  return std::nullopt;
}

// Characters the notes hold no glyph for at all (the others show as
// themselves or as '?'): the caret does not stop at them. The imports of
// Windows 1256 leave out the quotes, dashes and spaces the storage text
// has no glyph for too.
bool GivesGlyph(char32_t c, Encoding encoding) {
  if (c == 0x200D || c == 0x200E || c == 0x200F) return false;
  constexpr std::u32string_view kLeftOut = U"\u00A0\u2014\u201C\u201D\u2026";
  return encoding != Encoding::Cp1256 || kLeftOut.find(c) == std::u32string_view::npos;
}

bool IsMark(char32_t c) { return c >= 0x064B && c <= 0x0652; }
// The letters that join the letter after them, and those that join only
// the letter before them.
constexpr std::u32string_view kJoinBothSides = U"ئبتثجحخسشصضطظعغفقكلمنهيپچکگی";
constexpr std::u32string_view kJoinBefore = U"آأؤإاةدذرزوژ";
bool JoinsNext(char32_t c) { return kJoinBothSides.find(c) != std::u32string_view::npos; }
bool JoinedByPrevious(char32_t c) { return JoinsNext(c) || kJoinBefore.find(c) != std::u32string_view::npos; }

// A character as find compares it: a digit by its value (the notes have a
// glyph for each value); a letter as itself, the Arabic kaf and yeh apart
// from the keheh and the Persian yeh in every form.
char32_t Compared(char32_t c) {
  if (c >= 0x0660 && c <= 0x0669) return U'0' + (c - 0x0660);
  if (c >= 0x06F0 && c <= 0x06F9) return U'0' + (c - 0x06F0);
  return c;
}

// A digit of any kind as its ASCII one; 0 for any other character.
char32_t FoldedDigit(char32_t c) {
  for (const char32_t zero : {U'0', char32_t{0x0660}, char32_t{0x06F0}})
    if (c >= zero && c <= zero + 9) return U'0' + (c - zero);
  return 0;
}

// A file's kind: its encoding and line ends, and the key it is opened with.
struct Kind {
  const char* name;
  int type;
  Encoding encoding;
  bool mark;                          // UTF-8 or UTF-16 with its byte order mark
  std::vector<std::string> lineEnds;  // after each line; the last may be ""
  // Windows 1256 types whose conversion writes a kashida after each letter
  // that joins the next (4099, 4109): what the writer puts in is written so.
  bool joinKashidas = false;
  // A last line after the others (lineEnds then ends in its "").
  std::u32string lastLine = {};
};

// The model: the file's characters and line ends in order, each with its
// bytes, edited as the editor is.
class Model {
 public:
  struct Unit {
    char32_t c = 0;
    std::string bytes;
    int line = -1;  // the file's line it stands in; -1: put in
    // A kashida the conversion writes after a letter put in, which the
    // notes have no glyph for.
    bool written = false;
  };
  struct Line {
    std::size_t begin, textEnd, end;
  };

  Model(const std::vector<std::u32string>& lines, const Kind& kind) : kind_(kind) {
    for (std::size_t n = 0; n < lines.size(); ++n) {
      std::u32string chars = lines[n];
      for (const char c : kind.lineEnds[n]) chars += static_cast<char32_t>(c);
      for (const char32_t c : chars)
        units_.push_back({c, Encoded(c, kind.encoding).value_or("(none)"), static_cast<int>(n)});
      lineUnits_.push_back(chars.size());
    }
    for (const char c : kind.lineEnds.front()) firstEnd_ += static_cast<char32_t>(c);
  }

  const Kind& kind() const { return kind_; }
  bool GivesGlyph(char32_t c) const { return notesedits::GivesGlyph(c, kind_.encoding); }
  const std::vector<Unit>& Units() const { return units_; }
  // What the save's question names: each character put in that the file's
  // encoding does not hold as itself and that is still there, in the order
  // they were put in.
  std::u32string Drops() const {
    std::u32string still;
    for (const char32_t c : drops_)
      if (std::any_of(units_.begin(), units_.end(), [&](const Unit& u) { return u.line < 0 && u.c == c; })) still += c;
    return still;
  }

  std::vector<Line> Lines() const {
    std::vector<Line> lines;
    std::size_t begin = 0;
    for (std::size_t i = 0; i < units_.size(); ++i) {
      const char32_t c = units_[i].c;
      if (c != U'\r' && c != U'\n') continue;
      const std::size_t end = c == U'\r' && i + 1 < units_.size() && units_[i + 1].c == U'\n' ? i + 2 : i + 1;
      lines.push_back({begin, i, end});
      begin = end;
      i = end - 1;
    }
    lines.push_back({begin, units_.size(), units_.size()});
    return lines;
  }
  std::size_t Start(std::size_t line) const { return Lines().at(line).begin; }
  std::size_t TextEnd(std::size_t line) const { return Lines().at(line).textEnd; }
  // Where `word` first stands in the text of `line` (its first character,
  // or with `after` the one after its last); nothing where it does not.
  std::optional<std::size_t> Find(std::size_t line, std::u32string_view word, bool after = false) const {
    const Line l = Lines().at(line);
    std::u32string text;
    for (std::size_t i = l.begin; i < l.textEnd; ++i) text += units_[i].c;
    const std::size_t at = text.find(word);
    if (at == std::u32string::npos) return std::nullopt;
    return l.begin + at + (after ? word.size() : 0);
  }

  // How many steps of the caret lead from `from` to `to`: one for each
  // glyph and each line end.
  int Steps(std::size_t from, std::size_t to) const {
    int steps = 0;
    for (std::size_t i = from; i < to; ++i) {
      const char32_t c = units_[i].c;
      if (c == U'\r' && i + 1 < to && units_[i + 1].c == U'\n') continue;
      steps += GivesGlyph(c) && !units_[i].written ? 1 : 0;
    }
    return steps;
  }
  // The glyphs each line's text gives.
  std::vector<int> LineGlyphs() const {
    std::vector<int> glyphs;
    for (const Line& l : Lines()) glyphs.push_back(Steps(l.begin, l.textEnd));
    return glyphs;
  }

  // Takes the units [from, to) out: their characters, each line end a line feed.
  std::u32string Erase(std::size_t from, std::size_t to) {
    std::u32string chars;
    for (std::size_t i = from; i < to; ++i)
      if (units_[i].c != U'\r' || i + 1 == to || units_[i + 1].c != U'\n')
        chars += units_[i].c == U'\r' ? U'\n' : units_[i].c;
    units_.erase(units_.begin() + static_cast<std::ptrdiff_t>(from), units_.begin() + static_cast<std::ptrdiff_t>(to));
    return chars;
  }
  // The line end after `line` taken out: the line joined to the next.
  void JoinLine(std::size_t line) {
    const Line l = Lines().at(line);
    Erase(l.textEnd, l.end);
  }
  // Characters typed (or a replacement) at `at`, converted: each line feed
  // the file's first line end, and in the types that write them a kashida
  // after each letter that joins the next.
  void Typed(std::size_t at, std::u32string_view chars) { Put(at, chars, kind_.joinKashidas); }
  // A paste's characters, written as they came.
  void Pasted(std::size_t at, std::u32string_view chars) { Put(at, chars, false); }
  // Whether `find` stands at unit `at`.
  bool Matches(std::u32string_view find, std::size_t at) const {
    if (at + find.size() > units_.size()) return false;
    for (std::size_t k = 0; k < find.size(); ++k)
      if (Compared(units_[at + k].c) != Compared(find[k])) return false;
    return true;
  }
  // How many times `find` stands in the text, apart.
  int Count(std::u32string_view find) const {
    int count = 0;
    for (std::size_t at = 0; at < units_.size(); at += Matches(find, at) ? find.size() : 1) count += Matches(find, at);
    return count;
  }
  // A digit typed at `at`: the key's digit where the file's encoding holds
  // it, else the digit the save writes, which its question names first.
  void TypedDigit(std::size_t at, char32_t digit) {
    const editfuzz::WrittenDigit written = editfuzz::DigitWritten(digit, kind_.encoding == Encoding::Cp1256);
    if (written.named && drops_.find(digit) == std::u32string::npos) drops_ += digit;
    units_.insert(units_.begin() + static_cast<std::ptrdiff_t>(at),
                  {digit, Encoded(written.written, kind_.encoding).value_or("(none)"), -1});
  }
  // The `which`-th number of `line` (from 0, in reading order): where its
  // first digit stands and how many it has.
  std::optional<std::pair<std::size_t, std::size_t>> Number(std::size_t line, int which) const {
    auto digit = [](char32_t c) { return FoldedDigit(c) != 0; };
    const Line l = Lines().at(line);
    for (std::size_t i = l.begin; i < l.textEnd;) {
      std::size_t j = i;
      while (j < l.textEnd && digit(units_[j].c)) ++j;
      if (j > i && which-- == 0) return std::pair{i, j - i};
      i = j > i ? j : i + 1;
    }
    return std::nullopt;
  }
  // The characters of `line`'s text.
  std::u32string Characters(std::size_t line) const {
    const Line l = Lines().at(line);
    std::u32string chars;
    for (std::size_t i = l.begin; i < l.textEnd; ++i) chars += units_[i].c;
    return chars;
  }
  // Every match of `find` replaced, or the first.
  void Replace(std::u32string_view find, std::u32string_view with, bool all) {
    for (std::size_t at = 0; at + find.size() <= units_.size();) {
      if (!Matches(find, at)) {
        ++at;
        continue;
      }
      Erase(at, at + find.size());
      Typed(at, with);
      if (!all) return;
      at += with.size();
    }
  }

  // The file's bytes as the model has them.
  std::string Bytes() const {
    std::string out = Mark();
    for (const Unit& u : units_) out += u.bytes;
    return out;
  }
  std::string Mark() const {
    if (!kind_.mark) return {};
    return kind_.encoding == Encoding::Utf16LE   ? "\xFF\xFE"
           : kind_.encoding == Encoding::Utf16BE ? "\xFE\xFF"
                                                 : "\xEF\xBB\xBF";
  }
  // Which lines of the model are a line of the file whole, its end with it:
  // that line's number, else -1.
  std::vector<int> UntouchedLines() const {
    std::vector<int> lines;
    for (const Line& l : Lines()) {
      const int from = l.begin < l.end ? units_[l.begin].line : -1;
      bool whole = from >= 0 && l.end - l.begin == lineUnits_[static_cast<std::size_t>(from)];
      for (std::size_t i = l.begin; i < l.end && whole; ++i) whole = units_[i].line == from;
      lines.push_back(whole ? from : -1);
    }
    return lines;
  }

 private:
  void Put(std::size_t at, std::u32string_view chars, bool kashidas) {
    std::vector<Unit> put;
    for (std::size_t k = 0; k < chars.size(); ++k) {
      if (chars[k] == U'\n') {
        for (const char32_t c : firstEnd_) put.push_back({c, *Encoded(c, kind_.encoding), -1});
        continue;
      }
      std::optional<std::string> bytes = Encoded(chars[k], kind_.encoding);
      if (!bytes) {
        if (drops_.find(chars[k]) == std::u32string::npos) drops_ += chars[k];
        bytes = "?";
      }
      put.push_back({chars[k], *bytes, -1});
      if (!kashidas || !JoinsNext(chars[k])) continue;
      // (The letter it joins is the next glyph: past the vowel marks, and
      // past what gives no glyph in the text after.)
      std::size_t n = k + 1;
      while (n < chars.size() && IsMark(chars[n])) ++n;
      std::size_t after = at;
      while (after < units_.size() && !GivesGlyph(units_[after].c)) ++after;
      const char32_t next = n < chars.size() ? chars[n] : after < units_.size() ? units_[after].c : 0;
      if (JoinedByPrevious(next)) put.push_back({0x0640, *Encoded(0x0640, kind_.encoding), -1, true});
    }
    units_.insert(units_.begin() + static_cast<std::ptrdiff_t>(at), put.begin(), put.end());
  }

  Kind kind_;
  std::vector<Unit> units_;
  std::vector<std::size_t> lineUnits_;  // each line of the file, its end with it
  std::u32string firstEnd_;
  std::u32string drops_;
};

// How many glyphs each line of notes text holds.
std::vector<int> GlyphsOfLines(std::string_view text) {
  std::vector<int> glyphs;
  for (const editfuzz::NotesLine& line : editfuzz::NotesLinesOf(text, false))
    glyphs.push_back(static_cast<int>(line.textEnd - line.begin));
  return glyphs;
}

// A file's lines, each with its line end; a visual-order file's cut at CR
// LF alone (it turns its lines whole between them).
std::vector<std::string> FileLines(std::string_view bytes, bool crLfOnly) {
  std::vector<std::string> lines;
  for (const editfuzz::ModelLine& line : editfuzz::ModelLines(bytes, crLfOnly)) lines.push_back(line.text + line.end);
  return lines;
}

// The bytes of a saved file as text, for a failure's report.
std::string Readable(const std::string& bytes, Encoding encoding) {
  const char* name = encoding == Encoding::Utf16LE   ? "UTF-16LE"
                     : encoding == Encoding::Utf16BE ? "UTF-16BE"
                     : encoding == Encoding::Cp1256  ? "CP1256"
                                                     : "UTF-8";
  return iconvjudge::Convert("UTF-8", name, bytes, '?', [](std::string_view) -> std::size_t { return 1; })
      .value_or("(iconv cannot read it)");
}

const char* const kLanguageNames[] = {"fa", "ar", "en"};

// The keyboard layout a replacement is typed on, while it lives.
class KeyboardLayout {
 public:
  explicit KeyboardLayout(int layout) : was_(foundation::TheFarsi().GetKeyboard()) {
    foundation::TheFarsi().SetKeyboard(layout);
  }
  ~KeyboardLayout() { foundation::TheFarsi().SetKeyboard(was_); }
  KeyboardLayout(const KeyboardLayout&) = delete;
  KeyboardLayout& operator=(const KeyboardLayout&) = delete;

 private:
  int was_;
};

class NotesEdits : public EditorTest {
 protected:
  // The caret put at the model's place `at` by keys: to the text's start,
  // down to its line, then on glyph by glyph.
  void CaretTo(const Model& m, std::size_t at) {
    const std::vector<Model::Line> lines = m.Lines();
    std::size_t line = 0;
    while (line + 1 < lines.size() && lines[line + 1].begin <= at) ++line;
    Press(platform::VK_HOME, false, true);
    Presses(platform::VK_DOWN, static_cast<int>(line));
    Press(platform::VK_HOME);
    // In a right-to-left note the Left arrow goes on in the text.
    Presses(platform::VK_LEFT, m.Steps(lines[line].begin, at));
  }
  // Delete pressed on the model's unit `at`.
  void DeleteAt(Model& m, std::size_t at) {
    CaretTo(m, at);
    Press(platform::VK_DELETE);
    m.Erase(at, at + 1);
  }
  // The model's units [from, to) selected with Shift and the arrow.
  void Select(const Model& m, std::size_t from, std::size_t to) {
    CaretTo(m, from);
    Presses(platform::VK_LEFT, m.Steps(from, to), true);
  }
  // Persian text typed with the keys of the Persian keyboard, a line feed
  // with Enter.
  void TypePersian(std::u32string_view chars) {
    for (const char32_t c : chars) {
      if (c == U'\n') {
        Press(platform::VK_RETURN);
        continue;
      }
      ASSERT_NO_FATAL_FAILURE(ground::TypePersian(Utf8Of({&c, 1})));
      platform::PumpUntilIdle();
    }
  }
  // `chars` typed at the model's place `at`.
  void TypeAt(Model& m, std::size_t at, std::u32string_view chars) {
    CaretTo(m, at);
    TypePersian(chars);
    m.Typed(at, chars);
  }
  // `chars` typed with the keys of keyboard layout `layout` into a box of
  // its own, as the notepad's find and replace dialogs make theirs (a
  // single-line editor item that keeps the letters typed into it), or with
  // `paste` pasted into it from the clipboard: its text with its letters.
  // The notes have the keys again after.
  edit::LetteredText TypedInBox(std::u32string_view chars, int layout = 0, bool paste = false) {
    const KeyboardLayout keyboard(layout);
    constexpr const char* kName = "TestFindBox";
    platform::AppProfile().DeleteSection(kName);
    KxTabScrollBar vbar(bank.get(), "BoxVBar", -100, -100, -200, -200, 13, nullptr, nullptr, false, 0, 100, 10, 0,
                        nullptr);
    KxTabScrollBar hbar(bank.get(), "BoxHBar", -100, -100, -200, -200, 13, nullptr, nullptr, false, 0, 100, 10, 0,
                        nullptr);
    KxTabEditWin box(bank.get(), 20, 300, 420, 330, kName, &vbar, &hbar, 0, true, false, 0, foundation::kWhite,
                     foundation::kBlack);
    box.KeepLetters();
    vbar.Create(&host);
    hbar.Create(&host);
    box.Create(&host);
    edit::LetteredText text;
    if (auto* window = dynamic_cast<KxEditWin*>(box.GetWindow())) {
      window->Editor()->SetFocus();
      platform::PumpUntilIdle();
      if (paste) {
        EXPECT_TRUE(ground::HeadlessClipboard().SetText(Utf8Of(chars)));
        EXPECT_EQ(window->Editor()->Paste(), 1);
        chars = {};
      }
      // Each character by the key the layout types it with (the Arabic
      // layout's kaf and yeh keys are named by their joined forms).
      for (const char32_t c : chars) {
        const char32_t joined = c == 0x0643 ? 0xFEDB : c == 0x064A ? 0xFEF3 : c;
        int key = 0;
        for (int k = 33; k < 127 && !key; ++k) {
          const char32_t typed = glyph::LayoutCharacter(layout, k);
          key = typed == c || typed == joined ? k : 0;
        }
        EXPECT_NE(key, 0) << "no key of layout " << layout << " types U+" << std::hex << static_cast<unsigned>(c);
        platform::InjectChar(key);
        platform::PumpUntilIdle();
      }
      text = box.GetLetteredText();
    }
    if (!paste) {
      EXPECT_EQ(text.glyphs.size(), chars.size()) << "the box holds a glyph for each key typed";
    }
    box.Destroy();
    hbar.Destroy();
    vbar.Destroy();
    Editor()->SetFocus();
    platform::PumpUntilIdle();
    return text;
  }
  // `chars` put on the clipboard and pasted at the model's place `at`.
  void PasteAt(Model& m, std::size_t at, std::u32string_view chars) {
    CaretTo(m, at);
    ASSERT_TRUE(ground::HeadlessClipboard().SetText(Utf8Of(chars)));
    ASSERT_EQ(Editor()->Paste(), 1);
    m.Pasted(at, chars);
  }
  // The units [from, to) selected and cut (the clipboard holding their
  // characters, where the file holds characters), then pasted where
  // `where` says in what is left.
  void CutAndPaste(Model& m, std::size_t from, std::size_t to, const std::function<std::size_t(const Model&)>& where) {
    Select(m, from, to);
    const std::u32string cut = m.Erase(from, to);
    ASSERT_EQ(Editor()->Cut(), 1);
    if (m.kind().encoding != Encoding::Glyphs) {
      EXPECT_EQ(ground::HeadlessClipboard().GetText().value_or("(empty)"), Utf8Of(cut)) << "the clipboard";
    }
    PasteAt(m, where(m), cut);
  }
  // The model's file (or `glyphFile`, a file of glyphs) opened, `edit`
  // made in the editor and in the model (nothing more where it answers
  // false), and Ctrl+S: the question names only what the file's encoding
  // cannot hold of what was put in, and the file is the model's bytes (a
  // file of glyphs: each line the edit did not touch, as it was).
  void EditAndSave(const ScratchFolder& dir, const std::vector<std::u32string>& lines, const Kind& kind,
                   const std::string& glyphFile, const std::function<bool(Model&)>& edit) {
    const bool glyphs = kind.encoding == Encoding::Glyphs;
    const bool reversed = kind.type == 4098;
    Model m(lines, kind);
    const std::string file = glyphs ? glyphFile : m.Bytes();
    const std::string path = dir.Write("notes.txt", file);
    Show({.wrap = false});
    Editor()->SetLanguageFarsi();
    ASSERT_EQ(Editor()->LoadFile(path.c_str(), edit::NotesConvCode(kind.type, edit::ConvWay::Import), reversed), 1);
    // The caret goes by the model's glyphs: the notes must have them.
    ASSERT_EQ(GlyphsOfLines(Text()), m.LineGlyphs())
        << "the glyphs of each line as read: " << testing_support::Hex(Text());
    if (!edit(m)) return;
    // Ctrl+S: asks first only for what the file's encoding cannot hold.
    const int exportCode = edit::NotesConvCode(kind.type, edit::ConvWay::Export);
    const int refused =
        Editor()->SaveFile(path.c_str(), exportCode, reversed, KxEditor::FileForm::AsRead, edit::Unkept::Refused);
    if (!glyphs) {
      EXPECT_EQ(Editor()->LastSaveUnkept(), m.Drops()) << "the characters the question names";
      EXPECT_EQ(refused, m.Drops().empty() ? 1 : 0);
    }
    if (!refused) {
      EXPECT_EQ(ScratchFolder::Read(path), file) << "a refused save wrote";
      ASSERT_EQ(
          Editor()->SaveFile(path.c_str(), exportCode, reversed, KxEditor::FileForm::AsRead, edit::Unkept::Dropped), 1);
    }
    const std::string saved = ScratchFolder::Read(path);
    if (!glyphs) {
      const std::string expected = m.Bytes();
      EXPECT_EQ(testing_support::Hex(saved), testing_support::Hex(expected))
          << "saved:  " << Readable(saved, kind.encoding) << "\nwanted: " << Readable(expected, kind.encoding);
      return;
    }
    // A file of glyphs: each line the edit did not touch, as it was.
    const std::vector<std::string> was = FileLines(glyphFile, reversed), now = FileLines(saved, reversed);
    const std::vector<int> untouched = m.UntouchedLines();
    ASSERT_EQ(now.size(), untouched.size()) << testing_support::Hex(saved);
    for (std::size_t n = 0; n < now.size(); ++n)
      if (untouched[n] >= 0) {
        EXPECT_EQ(testing_support::Hex(now[n]), testing_support::Hex(was[static_cast<std::size_t>(untouched[n])]))
            << "line " << n << ", the file's line " << untouched[n];
      }
  }
};

}  // namespace

// The table: each edit, in each kind of file, in each interface. A file of
// characters must come back as the model's bytes, the question before a
// save asked only for what its encoding cannot hold of what was put in; a
// file of an older word processor's glyphs keeps every line the edit did
// not touch.
TEST_F(NotesEdits, AnEditChangesOnlyWhatItTouchedInEveryKindOfFile) {
  ScratchFolder dir;
  // The lines of a Unicode file, of a Windows 1256 file (which has no
  // emoji, one yeh and ASCII digits only) and of an older word processor's
  // glyphs: characters without a glyph (quotes, dashes, ellipsis, emoji, a
  // no-break space, direction marks, the joiner) beside words with both
  // kafs and yehs, digits of both kinds and a Latin word. The first line
  // ends in a letter that joins, so that joining it joins two words.
  const std::vector<std::u32string> unicodeLines = {
      U"“کتاب” —“نقل” يكتب 😀🎉 ۱۲۳ سخن",     U"مکتب\u00A0مكتب نیک\u200E Tavelon کار …",
      U"بی\u200Dکار ٤٥ سخن بود\u200F",      U"کتاب آخر",
      U"این سطر پنجم متن است و حرفی ندارد",
  };
  const std::vector<std::u32string> codePageLines = {
      U"“کتاب” —“نقل” يكتب … 123 سخن",      U"مکتب\u00A0مكتب نيك\u200E Tavelon کار …",
      U"بي\u200Dکار 45 سخن بود\u200F",      U"کتاب آخر",
      U"اين سطر پنجم متن است و حرفي ندارد",
  };
  const std::vector<std::u32string> glyphLines = {
      U"کتاب نقل يكتب ۱۲۳ سخن", U"مکتب مكتب نیک کار", U"بیکار سخن بود", U"کتاب آخر", U"این سطر پنجم متن است",
  };
  const std::vector<std::string> crLf(5, "\r\n"), lf(5, "\n");
  auto lastAfter = [](const std::string& end) {
    std::vector<std::string> ends(5, end);
    ends.emplace_back();
    return ends;
  };
  const Kind kinds[] = {
      {"UTF-8, LF, the first key", 4097, Encoding::Utf8, false, lf},
      {"UTF-8, CR LF, no end at the end", 4100, Encoding::Utf8, false, {"\r\n", "\r\n", "\r\n", "\r\n", ""}},
      {"UTF-8 with its mark, mixed ends", 4099, Encoding::Utf8, true, {"\n", "\r\n", "\n", "\r\n", "\n"}},
      {"UTF-16LE with its mark", 4099, Encoding::Utf16LE, true, crLf},
      {"UTF-16LE", 4100, Encoding::Utf16LE, false, crLf},
      {"UTF-16BE with its mark", 4109, Encoding::Utf16BE, true, lf},
      {"UTF-16BE", 4097, Encoding::Utf16BE, false, crLf},
      {"Windows 1256, CR LF", 4100, Encoding::Cp1256, false, crLf},
      {"Windows 1256, LF", 4100, Encoding::Cp1256, false, lf},
      {"Windows 1256, mixed ends", 4100, Encoding::Cp1256, false, {"\n", "\r\n", "\n", "\r\n", ""}},
      // The plain code page reading ends a lone CR with LF, as 4099, 4109
      // and UTF-8 do: each line of the file has a row of its own, which the
      // arrow keys, End and Ctrl+End reach.
      {"Windows 1256, lone CR", 4100, Encoding::Cp1256, false, {"\r", "\r", "\r", "\r", "\r"}},
      {"Windows 1256 (4099), CR LF", 4099, Encoding::Cp1256, false, crLf, true},
      {"Windows 1256 + (4109), CR LF", 4109, Encoding::Cp1256, false, crLf, true},
      {"Windows 1256 + (4109), lone CR", 4109, Encoding::Cp1256, false, {"\r", "\r", "\r", "\r", ""}, true},
      {"visual (4098)", 4098, Encoding::Glyphs, false, crLf},
      {"older word processor 4101", 4101, Encoding::Glyphs, false, crLf},
      {"older word processor 4102", 4102, Encoding::Glyphs, false, crLf},
      {"older word processor 4103", 4103, Encoding::Glyphs, false, crLf},
      {"older word processor 4104", 4104, Encoding::Glyphs, false, {"\r\n", "\r\n", "\r\n", "\r\n", ""}},
      // The visual layouts end a lone CR as the code page imports do: each
      // line of the file is a row of its own, which the keys reach.
      {"visual (4102), lone CR", 4102, Encoding::Glyphs, false, {"\r", "\r", "\r", "\r", "\r"}},
      {"older word processor 4103, lone CR and LF", 4103, Encoding::Glyphs, false, {"\r", "\n", "\r", "\n", ""}},
      // A last line that gives no glyph goes with the line end before it,
      // and with that gone, with the glyph before that, as what gives no
      // glyph at the end of any line's text does.
      {"UTF-8, CR LF, a last line of a direction mark", 4100, Encoding::Utf8, false, lastAfter("\r\n"), false,
       U"\u200F"},
      {"UTF-8, LF, a last line of a direction mark", 4097, Encoding::Utf8, false, lastAfter("\n"), false, U"\u200F"},
      {"Windows 1256, lone CR, a last line of a quote", 4100, Encoding::Cp1256, false, lastAfter("\r"), false,
       U"\u201D"},
      {"Windows 1256 + (4109), lone CR, a last line of a direction mark", 4109, Encoding::Cp1256, false,
       lastAfter("\r"), true, U"\u200F"},
      // So does a line of no glyph before an empty last line.
      {"UTF-8, CR LF, a direction mark before the empty last line", 4100, Encoding::Utf8, false,
       std::vector<std::string>(6, "\r\n"), false, U"\u200F"},
      {"UTF-16LE, LF, two direction marks before the empty last line", 4099, Encoding::Utf16LE, false,
       std::vector<std::string>(6, "\n"), false, U"\u200F\u200E"},
      {"Windows 1256 + (4109), LF, a quote before the empty last line", 4109, Encoding::Cp1256, false,
       std::vector<std::string>(6, "\n"), true, U"\u201D"},
      // The quote that opens the last line, after lines left whole, stays
      // with the line end before it when the line's first letter goes, and
      // the one that closes it stays at the end when its last letter goes.
      {"Windows 1256, CR LF, a last line that opens with a quote", 4100, Encoding::Cp1256, false, lastAfter("\r\n"),
       false, U"\u201Cکتاب\u201D"},
  };
  using platform::VK_BACK, platform::VK_DELETE, platform::VK_DOWN;
  // The file's last line whose text gives no glyph at all (the last line,
  // or one before an empty last line), after another line: its number.
  auto bareLine = [&](const Model& m) -> std::optional<std::size_t> {
    const std::vector<Model::Line> lines = m.Lines();
    for (std::size_t n = lines.size(); n-- > 1;)
      if (lines[n].textEnd > lines[n].begin)
        return m.Steps(lines[n].begin, lines[n].textEnd) == 0 ? std::optional(n) : std::nullopt;
    return std::nullopt;
  };
  // Backspace at the start of that line: it is joined to the one before,
  // whose number it gives.
  auto joinBareLine = [&](Model& m) -> std::optional<std::size_t> {
    const auto line = bareLine(m);
    if (!line) return std::nullopt;
    CaretTo(m, m.Start(*line));
    Press(VK_BACK);
    m.JoinLine(*line - 1);
    return *line - 1;
  };
  // Each edit: made in the editor and in the model; false where the file's
  // lines have nothing for it.
  const struct Row {
    const char* what;
    std::function<bool(Model&)> edit;
  } rows[] = {
      {"Backspace at a line's start joins it to the line before",
       [&](Model& m) {
         CaretTo(m, m.Start(1));
         Press(VK_BACK);
         m.JoinLine(0);
         return true;
       }},
      {"Delete at a line's end, after a direction mark, joins the line after",
       [&](Model& m) {
         CaretTo(m, m.TextEnd(2));
         Press(VK_DELETE);
         m.JoinLine(2);
         return true;
       }},
      {"Enter right after a word splits its line",
       [&](Model& m) {
         const auto at = m.Find(0, U"يكتب", true);
         if (at) TypeAt(m, *at, U"\n");
         return at.has_value();
       }},
      {"Enter at a line's end and a word typed add a line",
       [&](Model& m) {
         TypeAt(m, m.TextEnd(1), U"\nکمک");
         return true;
       }},
      // The Windows 1256 imports give the quote no glyph: it goes with the
      // letter after it, and with that letter gone it stays at the line's
      // start (after the line end before it, or at the file's start) while
      // the line still ends. (Replace All below meets it too.)
      {"Delete of the first letter of a line that begins with a quote",
       [&](Model& m) {
         const auto at = m.Find(0, U"کتاب");
         if (at) DeleteAt(m, *at);
         return at.has_value();
       }},
      {"a line selected with Shift+Down and deleted",
       [&](Model& m) {
         CaretTo(m, m.Start(2));
         Press(VK_DOWN, true);
         Press(VK_DELETE);
         m.Erase(m.Start(2), m.Start(3));
         return true;
       }},
      {"a word cut and pasted at its line's start",
       [&](Model& m) {
         const auto at = m.Find(0, U"يكتب ");
         if (at) CutAndPaste(m, *at, *at + 5, [](const Model& left) { return left.Start(0); });
         return at.has_value();
       }},
      {"a word cut and pasted at another line's end",
       [&](Model& m) {
         const auto at = m.Find(2, U" سخن");
         if (at) CutAndPaste(m, *at, *at + 4, [](const Model& left) { return left.TextEnd(3); });
         return at.has_value();
       }},
      {"a stretch across a line end cut and pasted at the text's end",
       [&](Model& m) {
         const auto from = m.Find(0, U"سخن"), to = m.Find(1, U"مکتب", true);
         if (from && to) CutAndPaste(m, *from, *to, [](const Model& left) { return left.Units().size(); });
         return from && to;
       }},
      {"a word typed between 😀 and 🎉",
       [&](Model& m) {
         const auto at = m.Find(0, U"😀", true);
         if (at) TypeAt(m, *at, U"کتا");
         return at.has_value();
       }},
      // (Where neither gives a glyph, no caret stands between them.)
      {"a word typed between — and “",
       [&](Model& m) {
         const auto at = m.Find(0, U"—", true);
         if (at && m.GivesGlyph(U'—')) TypeAt(m, *at, U"کتاب");
         return at && m.GivesGlyph(U'—');
       }},
      {"Replace: the first match of a word",
       [&](Model& m) {
         const std::string find = conv::Storage("مکتب"), with = conv::Storage("دفتر");
         EXPECT_EQ(Editor()->Find(find.c_str(), false), 1);
         EXPECT_EQ(Editor()->Replace(find.c_str(), with.c_str()), 1);
         m.Replace(U"مکتب", U"دفتر", false);
         return true;
       }},
      {"Replace All of کتاب by كتاب typed on the Arabic keyboard",
       [&](Model& m) {
         const edit::LetteredText find = TypedInBox(U"کتاب"), with = TypedInBox(U"كتاب", 2);
         EXPECT_GT(Editor()->ReplaceAll(find, with), 0);
         m.Replace(U"کتاب", U"كتاب", true);
         return true;
       }},
      {"a paste of a word with keheh",
       [&](Model& m) {
         PasteAt(m, m.TextEnd(3), U" کمک");
         return true;
       }},
      {"a paste of an emoji",
       [&](Model& m) {
         PasteAt(m, m.TextEnd(3), U" 🎈");
         return true;
       }},
      {"Delete of the first letter of the last line, which a quote opens",
       [&](Model& m) {
         const std::size_t last = m.Lines().size() - 1;
         const auto at = m.Find(last, U"کتاب");
         if (!at || *at == m.Start(last)) return false;
         DeleteAt(m, *at);
         return true;
       }},
      {"Backspace joins a line of no glyph to the line before, and a word is typed at the end",
       [&](Model& m) {
         const auto line = joinBareLine(m);
         if (line) TypeAt(m, m.TextEnd(*line), U" کمک");
         return line.has_value();
       }},
      {"Backspace joins a line of no glyph to the line before, and Enter splits the line there again",
       [&](Model& m) {
         const auto line = joinBareLine(m);
         if (line) TypeAt(m, m.TextEnd(*line), U"\n");
         return line.has_value();
       }},
      // (Its bytes then begin the line it is joined to.)
      {"Delete joins a line of no glyph to the empty last line after it, and a word is typed at the end",
       [&](Model& m) {
         const auto line = bareLine(m);
         if (!line || *line + 2 != m.Lines().size() || m.Lines().back().begin != m.Lines().back().end) return false;
         CaretTo(m, m.TextEnd(*line));
         Press(VK_DELETE);
         m.JoinLine(*line);
         TypeAt(m, m.TextEnd(*line), U" کمک");
         return true;
       }},
      {"a paste of a shadda and a fatha onto a word's last letter",
       [&](Model& m) {
         const auto at = m.Find(2, U"سخن", true);
         if (at) PasteAt(m, *at, U"\u0651\u064E");
         return at.has_value();
       }},
  };
  for (const Kind& kind : kinds) {
    std::vector<std::u32string> lines = kind.encoding == Encoding::Cp1256   ? codePageLines
                                        : kind.encoding == Encoding::Glyphs ? glyphLines
                                                                            : unicodeLines;
    if (!kind.lastLine.empty()) lines.push_back(kind.lastLine);
    const bool glyphs = kind.encoding == Encoding::Glyphs;
    const bool reversed = kind.type == 4098;
    // A file of glyphs is what the notes write in the type's own form.
    std::string glyphFile;
    if (glyphs) {
      std::string note;
      for (std::size_t n = 0; n < lines.size(); ++n) note += conv::Storage(Utf8Of(lines[n])) + kind.lineEnds[n];
      Show({.wrap = false});
      Put(note);
      const std::string path = dir / "glyphs.txt";
      ASSERT_EQ(Editor()->SaveFile(path.c_str(), edit::NotesConvCode(kind.type, edit::ConvWay::Export), reversed), 1);
      glyphFile = ScratchFolder::Read(path);
    }
    // The caret goes by the model's lines: the notes must show each line of
    // the file on a row of its own, or no key reaches the lines after.
    {
      SCOPED_TRACE(kind.name);
      const Model m(lines, kind);
      const std::string path = dir.Write("notes.txt", glyphs ? glyphFile : m.Bytes());
      Show({.wrap = false});
      ASSERT_EQ(Editor()->LoadFile(path.c_str(), edit::NotesConvCode(kind.type, edit::ConvWay::Import), reversed), 1);
      const int fileLines = static_cast<int>(m.Lines().size());
      EXPECT_EQ(Editor()->CountLines(), fileLines) << "the rows the file's lines are shown on";
      if (Editor()->CountLines() != fileLines) continue;
    }
    for (const Language language : {Language::Persian, Language::Arabic, Language::English}) {
      const ground::InterfaceLanguage ui(language);
      for (const Row& row : rows) {
        SCOPED_TRACE(std::string(kind.name) + ", " + kLanguageNames[static_cast<int>(language)] + ": " + row.what);
        ASSERT_NO_FATAL_FAILURE(EditAndSave(dir, lines, kind, glyphFile, row.edit));
      }
    }
  }
}

// Find, Replace and Replace All go by the letter: the joined forms of the
// Arabic kaf and yeh have the glyphs of the keheh and the Persian yeh, and a
// letter typed into the find box (the Arabic ones with Shift+Z and Shift+D)
// finds itself in every form and nothing else, in files of each kind of
// characters and in each interface. What is found is what the save changes,
// and nothing else is.
TEST_F(NotesEdits, FindAndReplaceGoByTheLetterInEveryForm) {
  ScratchFolder dir;
  // Each letter at a word's start, inside, at its end and alone, and words
  // that hold both kinds.
  const std::vector<std::u32string> lines = {
      U"کتاب مکتب ملک پاک ک", U"كتاب مكتب ملك پاك ك",  U"یار بیت علی پای ی",
      U"يار بيت علي پاي ي",   U"يک كی ملكی یكي كتابي",
  };
  const std::vector<std::string> crLf(5, "\r\n"), lf(5, "\n");
  const Kind kinds[] = {
      {"UTF-8, LF", 4097, Encoding::Utf8, false, lf},
      {"UTF-8 with its mark, CR LF", 4100, Encoding::Utf8, true, crLf},
      {"UTF-16LE with its mark", 4099, Encoding::Utf16LE, true, crLf},
      {"UTF-16BE", 4097, Encoding::Utf16BE, false, lf},
      {"Windows 1256, CR LF", 4100, Encoding::Cp1256, false, crLf},
      {"Windows 1256 (4099), LF", 4099, Encoding::Cp1256, false, lf, true},
  };
  const struct Row {
    const char* what;
    std::u32string find, with;
    bool all;                 // Replace All, else Find and Replace one match after the other
    bool findPasted = false;  // the find text pasted into its box, not typed
    std::u32string pasted{};  // first pasted into the notes at the first line's end
  } rows[] = {
      {"Replace All of ك (Shift+Z) by ک", U"ك", U"ک", true},
      {"Replace All of ک by ك (Shift+Z)", U"ک", U"ك", true},
      {"Replace All of ي (Shift+D) by ی", U"ي", U"ی", true},
      {"Replace All of ی by ي (Shift+D)", U"ی", U"ي", true},
      {"Replace All of كتاب typed with Shift+Z by کتاب", U"كتاب", U"کتاب", true},
      {"Find and Replace of ك (Shift+Z) by ک, one by one", U"ك", U"ک", false},
      {"Find and Replace of ی by ي (Shift+D), one by one", U"ی", U"ي", false},
      {"Replace All of كتاب pasted into the find box by کتاب", U"كتاب", U"کتاب", true, true},
      {"Replace All of ك (Shift+Z) by ک after a paste of يكتب", U"ك", U"ک", true, false, U" يكتب"},
  };
  for (const Kind& kind : kinds)
    for (const Language language : {Language::Persian, Language::Arabic, Language::English}) {
      const ground::InterfaceLanguage ui(language);
      // A Windows 1256 file has one yeh, which the notes read as the
      // interface's letter (the Persian yeh but in the Arabic interface).
      std::vector<std::u32string> fileLines = lines;
      if (kind.encoding == Encoding::Cp1256)
        for (std::u32string& line : fileLines)
          for (char32_t& c : line)
            if (c == 0x064A || c == 0x06CC) c = language == Language::Arabic ? 0x064A : 0x06CC;
      for (const Row& row : rows) {
        SCOPED_TRACE(std::string(kind.name) + ", " + kLanguageNames[static_cast<int>(language)] + ": " + row.what);
        Model m(fileLines, kind);
        const std::string path = dir.Write("notes.txt", m.Bytes());
        Show({.wrap = false});
        Editor()->SetLanguageFarsi();
        ASSERT_EQ(Editor()->LoadFile(path.c_str(), edit::NotesConvCode(kind.type, edit::ConvWay::Import), false), 1);
        if (!row.pasted.empty()) PasteAt(m, m.TextEnd(0), row.pasted);
        const edit::LetteredText find = TypedInBox(row.find, 0, row.findPasted), with = TypedInBox(row.with);
        const int count = m.Count(row.find);
        if (row.all) {
          EXPECT_EQ(Editor()->ReplaceAll(find, with), count) << "what Replace All says it replaced";
        } else {
          Press(platform::VK_HOME, false, true);
          int replaced = 0;
          while (replaced <= count && Editor()->Find(find, false)) {
            ASSERT_EQ(Editor()->Replace(find, with), 1) << "the match found is replaced";
            ++replaced;
          }
          EXPECT_EQ(replaced, count) << "the matches found one by one";
        }
        m.Replace(row.find, row.with, true);
        const int exportCode = edit::NotesConvCode(kind.type, edit::ConvWay::Export);
        ASSERT_EQ(
            Editor()->SaveFile(path.c_str(), exportCode, false, KxEditor::FileForm::AsRead, edit::Unkept::Refused), 1)
            << "the save asked about " << Utf8Of(Editor()->LastSaveUnkept());
        const std::string saved = ScratchFolder::Read(path), expected = m.Bytes();
        EXPECT_EQ(testing_support::Hex(saved), testing_support::Hex(expected))
            << "saved:  " << Readable(saved, kind.encoding) << "\nwanted: " << Readable(expected, kind.encoding);
      }
    }
}

}  // namespace notesedits

namespace notesedits {

// What the notes show no glyph for (direction marks; in a Windows 1256
// file the quotes too) stays in its place when the glyphs at one side of
// it are replaced, typed over, or cut and pasted elsewhere, as long as the
// glyph at its other side is still the file's: at a line's start, at the
// end of a file of one line or more, and between letters alike. The last
// rows are the README's limits: a cut's copy takes the mark before it
// along, and edits on both sides of a mark take it without a word.
TEST_F(NotesEdits, ACharacterWithoutAGlyphBesideAnEditStaysWithTheGlyphOnItsOtherSide) {
  ScratchFolder dir;
  const std::vector<std::u32string> lines = {
      U"کتاب \u200Fسخن\u200E دفتر", U"نامه\u200Fمتن\u200Eورق", U"قلم\u200Fقلم دوات",
      U"\u201Cنقل\u201D خبر",       U"آخر کار\u200F",
  };
  const std::vector<std::string> lf = {"\n", "\n", "\n", "\n", ""}, crLf = {"\r\n", "\r\n", "\r\n", "\r\n", ""};
  const struct File {
    Kind kind;
    std::vector<std::u32string> lines;
  } files[] = {
      {{"UTF-8, LF", 4097, Encoding::Utf8, false, lf}, lines},
      {{"UTF-16LE with its mark, CR LF", 4099, Encoding::Utf16LE, true, crLf}, lines},
      {{"UTF-16BE, LF", 4100, Encoding::Utf16BE, false, lf}, lines},
      {{"Windows 1256, CR LF", 4100, Encoding::Cp1256, false, crLf}, lines},
      {{"Windows 1256 + (4109), CR LF", 4109, Encoding::Cp1256, false, crLf, true}, lines},
      // A file of one line, with no line end.
      {{"UTF-8, one line", 4097, Encoding::Utf8, false, {""}}, {lines.back()}},
      {{"Windows 1256, one line", 4100, Encoding::Cp1256, false, {""}}, {lines.back()}},
  };
  // The first `word` of the text replaced by `with` with Find and Replace.
  auto replace = [&](Model& m, std::u32string_view word, std::u32string_view with) {
    const std::string find = conv::Storage(Utf8Of(word)), by = conv::Storage(Utf8Of(with));
    if (Editor()->Find(find.c_str(), false) != 1) return false;
    EXPECT_EQ(Editor()->Replace(find.c_str(), by.c_str()), 1);
    m.Replace(word, with, false);
    return true;
  };
  // `word` on `line` selected and `with` typed over it.
  auto typeOver = [&](Model& m, std::size_t line, std::u32string_view word, std::u32string_view with) {
    if (line >= m.Lines().size()) return false;
    const auto from = m.Find(line, word), to = m.Find(line, word, true);
    if (!from) return false;
    Select(m, *from, *to);
    TypePersian(with);
    m.Erase(*from, *to);
    m.Typed(*from, with);
    return true;
  };
  const struct Row {
    const char* what;
    std::function<bool(Model&)> edit;
  } rows[] = {
      {"Replace of a word between two direction marks, blanks outside them",
       [&](Model& m) { return replace(m, U"سخن", U"حرف"); }},
      {"Replace of a word between two direction marks that touch its letters",
       [&](Model& m) { return replace(m, U"متن", U"حرف"); }},
      {"a word between two direction marks typed over", [&](Model& m) { return typeOver(m, 1, U"متن", U"حرف"); }},
      {"the first word of a line typed over, a direction mark after it",
       [&](Model& m) { return typeOver(m, 1, U"نامه", U"ورق"); }},
      {"Replace of the file's last word, a direction mark after it",
       [&](Model& m) { return replace(m, U"کار", U"حرف"); }},
      {"the file's last word typed over, a direction mark after it",
       [&](Model& m) { return typeOver(m, m.Lines().size() - 1, U"کار", U"حرف"); }},
      {"Replace of a word between two quotes", [&](Model& m) { return replace(m, U"نقل", U"حرف"); }},
      // The cut's copy takes the mark before the word with it (it goes with
      // the glyph after it), while the file keeps it beside the glyph
      // before: the paste writes it a second time.
      {"a word between two direction marks cut and pasted at another line's end",
       [&](Model& m) {
         if (m.Lines().size() < 2) return false;
         const auto from = m.Find(1, U"متن"), to = m.Find(1, U"متن", true);
         if (!from) return false;
         Select(m, *from, *to);
         EXPECT_EQ(Editor()->Cut(), 1);
         m.Erase(*from, *to);
         EXPECT_EQ(ground::HeadlessClipboard().GetText().value_or("(empty)"), Utf8Of(U"\u200Fمتن"));
         CaretTo(m, m.TextEnd(0));
         EXPECT_EQ(Editor()->Paste(), 1);
         m.Pasted(m.TextEnd(0), U"\u200Fمتن");
         return true;
       }},
      // Where the writer's edits took the glyphs on both its sides, it goes
      // with them, and the save does not name it.
      {"Replace All of a word on both sides of a direction mark",
       [&](Model& m) {
         const std::string find = conv::Storage("قلم"), with = conv::Storage("خامه");
         if (m.Lines().size() < 3) return false;
         EXPECT_EQ(Editor()->ReplaceAll(find.c_str(), with.c_str()), 2);
         m.Replace(U"قلم", U"خامه", true);
         const std::size_t mark = *m.Find(2, U"\u200F");
         m.Erase(mark, mark + 1);
         return true;
       }},
      {"a word typed over on each side of a direction mark",
       [&](Model& m) {
         if (m.Lines().size() < 3 || !typeOver(m, 2, U"قلم", U"خامه") || !typeOver(m, 2, U"قلم", U"دوات")) return false;
         const std::size_t mark = *m.Find(2, U"\u200F");
         m.Erase(mark, mark + 1);
         return true;
       }},
  };
  for (const File& f : files)
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(f.kind.name) + ": " + row.what);
      ASSERT_NO_FATAL_FAILURE(EditAndSave(dir, f.lines, f.kind, {}, row.edit));
    }
}

// Digits typed with the keys of each keyboard into numbers of each kind and
// of mixed kinds, in files of characters, in each interface: the file gets
// the key's digit (Persian on the Persian layouts and on the shifted row of
// the keyboard of type 1, Arabic-Indic on the Arabic one, ASCII on the
// Latin keyboard and the number pad), and the digits around it as they
// were; code page 1256, which holds ASCII digits only, the ASCII one, after
// the question names the digit typed. A copy of the line gives the digit
// typed, the others as the file has them. The notes' side the fuzz target
// types digits with (editfuzz::TypeDigit) makes the same notes and the same
// file as the editor.
TEST_F(NotesEdits, ATypedDigitIsTheDigitOfItsKeyAndTheNumberAroundItKeepsItsOwn) {
  ScratchFolder dir;
  // Arabic-Indic ٤٥ in a Persian text, Persian ۱۲۳, ASCII 1385 and the
  // mixed 12۱۲; code page 1256 holds ASCII digits only.
  const std::vector<std::u32string> unicodeLines = {U"بیکار ٤٥ سخن ۱۲۳", U"سال 1385 و 12۱۲ بود", U"کتاب آخر"};
  const std::vector<std::u32string> codePageLines = {U"بيکار 45 سخن 123", U"سال 1385 و 1212 بود", U"کتاب آخر"};
  const Kind kinds[] = {
      {"UTF-8, LF", 4097, Encoding::Utf8, false, {"\n", "\n", "\n"}},
      {"UTF-16LE with its mark, CR LF", 4099, Encoding::Utf16LE, true, {"\r\n", "\r\n", ""}},
      {"Windows 1256, CR LF", 4100, Encoding::Cp1256, false, {"\r\n", "\r\n", "\r\n"}},
      {"Windows 1256 + (4109), LF", 4109, Encoding::Cp1256, false, {"\n", "\n", ""}, true},
  };
  // How a digit is typed: the digit row of layouts 0, 1 and 2, the shifted
  // row of the keyboard of type 1 on layouts 0 and 2, the Latin keyboard,
  // the number pad.
  enum class Keys { Persian0, Persian1, Arabic2, ShiftedRow, ArabicShiftedRow, Latin, NumberPad };
  const struct Row {
    const char* what;
    std::size_t line;
    int number;  // which number of the line, from 0
    int before;  // how many of its digits stand before the one typed; -1: all
    Keys keys;
    int value;
    // The caret at the number's left end, where the digit goes after its
    // last too, the number turned round it.
    bool leftEnd = false;
    // What follows: Backspace right after (the digit typed goes), or the
    // digit `other` of the number then (from 0, in reading order) taken
    // with Delete, or with Backspace after the caret is put after it.
    enum class Then { Nothing, Backspace, Delete, PutBackspace } then = Then::Nothing;
    int other = 0;
    // The digit typed over the number's digit `before`, selected.
    bool over = false;
  } rows[] = {
      {"a Persian 7 after Arabic-Indic 45", 0, 0, -1, Keys::Persian0, 7},
      {"a Persian 7 inside the mixed 12۱۲", 1, 1, 2, Keys::Persian0, 7},
      {"a Persian 9 after Persian 123 at the line's end", 0, 1, -1, Keys::Persian0, 9},
      {"a Persian 0 on the national layout inside ASCII 1385", 1, 0, 2, Keys::Persian1, 0},
      {"an Arabic-Indic 6 inside Persian 123", 0, 1, 1, Keys::Arabic2, 6},
      {"an Arabic-Indic 2 after ASCII 1385", 1, 0, -1, Keys::Arabic2, 2},
      {"a Persian 5 on the shifted row after ASCII 1385", 1, 0, -1, Keys::ShiftedRow, 5},
      {"a Latin 8 inside Arabic-Indic 45", 0, 0, 1, Keys::Latin, 8},
      {"a Latin 3 after the mixed 12۱۲", 1, 1, -1, Keys::Latin, 3},
      {"a number pad 4 inside Persian 123", 0, 1, 2, Keys::NumberPad, 4},
      {"an Arabic-Indic 9 on the shifted row of the Arabic keyboard after Persian 123", 0, 1, -1,
       Keys::ArabicShiftedRow, 9},
      // The digits of the number and the digit typed share values: each
      // keeps its own character through the turn.
      {"a Persian 4 at the left end of Arabic-Indic 45", 0, 0, -1, Keys::Persian0, 4, true},
      {"an Arabic-Indic 1 at the left end of the mixed 12۱۲", 1, 1, -1, Keys::Arabic2, 1, true},
      {"a Persian 5 after Arabic-Indic 45, then Backspace", 0, 0, -1, Keys::Persian0, 5, false, Row::Then::Backspace},
      {"a Latin 2 inside the mixed 12۱۲, then Backspace", 1, 1, 1, Keys::Latin, 2, false, Row::Then::Backspace},
      // Delete and Backspace beside the digit typed take the file's digit
      // they stand at, though the two share a value.
      {"a Persian 5 after Arabic-Indic 45, then Delete on the file's 5", 0, 0, -1, Keys::Persian0, 5, false,
       Row::Then::Delete, 1},
      {"an Arabic-Indic 1 inside the mixed 12۱۲ before its Persian 1, then Delete on that", 1, 1, 2, Keys::Arabic2, 1,
       false, Row::Then::Delete, 3},
      {"a Latin 2 inside Persian 123 after its 2, then Backspace after that", 0, 1, 2, Keys::Latin, 2, false,
       Row::Then::PutBackspace, 1},
      {"a Persian 8 inside ASCII 1385, then Backspace after the 8 typed", 1, 0, 3, Keys::Persian0, 8, false,
       Row::Then::PutBackspace, 3},
      // A digit typed over one selected: the others stay.
      {"a Persian 7 over the Arabic-Indic 5 of 45", 0, 0, 1, Keys::Persian0, 7, false, Row::Then::Nothing, 0, true},
      {"a Latin 1 over the Persian 1 of the mixed 12۱۲", 1, 1, 2, Keys::Latin, 1, false, Row::Then::Nothing, 0, true},
      {"an Arabic-Indic 3 over the 2 of Persian 123", 0, 1, 1, Keys::Arabic2, 3, false, Row::Then::Nothing, 0, true},
  };
  auto digitOf = [](Keys keys, int value) {
    using editfuzz::DigitKeys, editfuzz::DigitOf;
    switch (keys) {
      case Keys::Arabic2:
      case Keys::ArabicShiftedRow:
        return DigitOf(DigitKeys::Arabic, value);
      case Keys::Latin:
      case Keys::NumberPad:
        return DigitOf(DigitKeys::Latin, value);
      default:
        return DigitOf(DigitKeys::Persian, value);
    }
  };
  for (const Kind& kind : kinds) {
    const std::vector<std::u32string>& lines = kind.encoding == Encoding::Cp1256 ? codePageLines : unicodeLines;
    for (const Language language : {Language::Persian, Language::Arabic, Language::English}) {
      const ground::InterfaceLanguage ui(language);
      for (const Row& row : rows) {
        SCOPED_TRACE(std::string(kind.name) + ", " + kLanguageNames[static_cast<int>(language)] + ": " + row.what);
        Model m(lines, kind);
        const std::string file = m.Bytes();
        const std::string path = dir.Write("notes.txt", file);
        Show({.wrap = false});
        Editor()->SetLanguageFarsi();
        const bool shifted = row.keys == Keys::ShiftedRow || row.keys == Keys::ArabicShiftedRow;
        Editor()->SetKeyboardType(shifted ? 1 : 0);
        const int importCode = edit::NotesConvCode(kind.type, edit::ConvWay::Import);
        ASSERT_EQ(Editor()->LoadFile(path.c_str(), importCode, false), 1);
        ASSERT_EQ(GlyphsOfLines(Text()), m.LineGlyphs()) << testing_support::Hex(Text());
        // The notes' side the fuzz target types with, beside the editor.
        edit::NotesFormat opening{importCode, false, false, true};
        std::optional<edit::test::EditedNotes> twin =
            edit::test::EditedNotes::Open(file, opening, edit::test::LegacyNotesConverter());
        ASSERT_TRUE(twin);
        const auto number = m.Number(row.line, row.number);
        ASSERT_TRUE(number) << "the line's numbers";
        const auto [begin, length] = *number;
        // A right-to-left note holds a number turned: the caret at its right
        // end (where it begins in the text) types after its last digit, and
        // the place after k digits stands `length - k` glyphs into it.
        const std::size_t before = row.before < 0 ? length : static_cast<std::size_t>(row.before);
        // The notes' side of a glyph taken out where the editor's caret is.
        auto takeOut = [&](std::size_t at) {
          twin->text.erase(at, 1);
          twin->origins->Splice(at, 1, 0, edit::PutIn::Glyphs());
        };
        std::size_t caret = 0;
        if (row.over) {
          // The digit `before` selected: the one typed stands for it.
          CaretTo(m, begin + length - 1 - before);
          caret = static_cast<std::size_t>(Editor()->Caret().bufPtr);
          Select(m, begin + length - 1 - before, begin + length - before);
          m.Erase(begin + before, begin + before + 1);
          takeOut(caret);
        } else {
          CaretTo(m, row.leftEnd ? begin + length : row.before < 0 ? begin : begin + length - before);
          caret = static_cast<std::size_t>(Editor()->Caret().bufPtr);
        }
        const char32_t digit = digitOf(row.keys, row.value);
        {
          const bool arabic = row.keys == Keys::Arabic2 || row.keys == Keys::ArabicShiftedRow;
          const KeyboardLayout layout(row.keys == Keys::Persian1 ? 1 : arabic ? 2 : 0);
          if (row.keys == Keys::Latin) Editor()->SetLanguageLatin();
          if (row.keys == Keys::NumberPad)
            platform::InjectKeyPress(platform::VK_NUMPAD0 + row.value);
          else if (shifted)
            ASSERT_TRUE(platform::InjectChar(")!@#$%^&*("[row.value]));
          else
            ASSERT_TRUE(platform::InjectChar('0' + row.value));
          platform::PumpUntilIdle();
        }
        if (row.then == Row::Then::Backspace) {
          Press(platform::VK_BACK);
        } else {
          m.TypedDigit(begin + before, digit);
          editfuzz::TypeDigit(twin->text, *twin->origins, caret, digit, true);
          EXPECT_EQ(testing_support::Hex(Text()), testing_support::Hex(twin->text)) << "the fuzz target's notes";
        }
        if (row.then == Row::Then::Delete || row.then == Row::Then::PutBackspace) {
          // The number holds a digit more now; its digit `other` stands at
          // `at` in the notes, which hold it turned.
          const std::size_t digits = row.over ? length : length + 1;
          const std::size_t at = begin + digits - 1 - static_cast<std::size_t>(row.other);
          CaretTo(m, at);
          const auto taken = static_cast<std::size_t>(Editor()->Caret().bufPtr);
          if (row.then == Row::Then::Delete) {
            Press(platform::VK_DELETE);
          } else {
            CaretTo(m, at + 1);
            Press(platform::VK_BACK);
          }
          m.Erase(begin + static_cast<std::size_t>(row.other), begin + static_cast<std::size_t>(row.other) + 1);
          takeOut(taken);
          EXPECT_EQ(testing_support::Hex(Text()), testing_support::Hex(twin->text)) << "the fuzz target's notes";
        }
        // A copy of the line: the digit typed, the others as they were.
        Select(m, m.Start(row.line), m.TextEnd(row.line));
        ASSERT_EQ(Editor()->Copy(), 1);
        EXPECT_EQ(ground::HeadlessClipboard().GetText().value_or("(empty)"), Utf8Of(m.Characters(row.line)))
            << "the copy";
        // Ctrl+S: the question names what code page 1256 writes otherwise.
        const int exportCode = edit::NotesConvCode(kind.type, edit::ConvWay::Export);
        const int refused =
            Editor()->SaveFile(path.c_str(), exportCode, false, KxEditor::FileForm::AsRead, edit::Unkept::Refused);
        EXPECT_EQ(Editor()->LastSaveUnkept(), m.Drops()) << "the characters the question names";
        EXPECT_EQ(refused, m.Drops().empty() ? 1 : 0);
        if (!refused) {
          ASSERT_EQ(
              Editor()->SaveFile(path.c_str(), exportCode, false, KxEditor::FileForm::AsRead, edit::Unkept::Dropped),
              1);
        }
        const std::string saved = ScratchFolder::Read(path), expected = m.Bytes();
        EXPECT_EQ(testing_support::Hex(saved), testing_support::Hex(expected))
            << "saved:  " << Readable(saved, kind.encoding) << "\nwanted: " << Readable(expected, kind.encoding);
        if (row.then == Row::Then::Backspace) continue;
        std::u32string twinDrops;
        edit::NotesFormat saving = opening;
        saving.code = exportCode;
        const std::optional<std::string> twinSaved = twin->Save(saving, edit::test::LegacyNotesConverter(), &twinDrops);
        ASSERT_TRUE(twinSaved);
        EXPECT_EQ(testing_support::Hex(*twinSaved), testing_support::Hex(expected)) << "the fuzz target's save";
        EXPECT_EQ(twinDrops, m.Drops()) << "the fuzz target's question";
      }
    }
  }
}

// Signs the glyphs show alike as '?' are of either direction in the file:
// the Latin runs the glyphs show may end elsewhere than those the reading
// found. A word typed at a line's start or end keeps every byte of such a
// line's runs as the file had them.
TEST_F(NotesEdits, AnEditBesideALatinRunOfSignsWithoutAGlyphKeepsTheRunsBytes) {
  ScratchFolder dir;
  const std::vector<std::u32string> lines = {U"متن Hello \u270A\u0600 22 پایان",
                                             U"سخن 22\u200D\u2020\u2020E\u270A\u0600\u0606.", U"نام abc\u0600def کار",
                                             U"آخر"};
  const Kind kinds[] = {
      {"UTF-8, LF", 4097, Encoding::Utf8, false, {"\n", "\n", "\n", ""}},
      {"UTF-16LE with its mark, CR LF", 4099, Encoding::Utf16LE, true, {"\r\n", "\r\n", "\r\n", ""}},
  };
  for (const Kind& kind : kinds)
    for (std::size_t line = 0; line + 1 < lines.size(); ++line)
      for (const bool atEnd : {false, true}) {
        SCOPED_TRACE(std::string(kind.name) + ", line " + std::to_string(line) +
                     (atEnd ? ", a word at its end" : ", a word at its start"));
        ASSERT_NO_FATAL_FAILURE(EditAndSave(dir, lines, kind, {}, [&](Model& m) {
          if (atEnd)
            TypeAt(m, m.TextEnd(line), U" نو");
          else
            TypeAt(m, m.Start(line), U"نو ");
          return true;
        }));
      }
}

// A Latin letter typed at the end of a Latin run that a direction mark
// stands inside, in a right-to-left note: the letter goes after the run's
// last letter and the mark stays between the letters it stood between.
TEST_F(NotesEdits, ALatinLetterTypedAfterARunWithAMarkInsideKeepsTheMarkInItsPlace) {
  ScratchFolder dir;
  const std::vector<std::u32string> lines = {U"متن ab\u200Fcd پایان", U"کد x\u200Ey تمام"};
  const Kind kinds[] = {
      {"UTF-8, LF", 4097, Encoding::Utf8, false, {"\n", ""}},
      {"UTF-16LE with its mark, CR LF", 4099, Encoding::Utf16LE, true, {"\r\n", ""}},
      {"Windows 1256, CR LF", 4100, Encoding::Cp1256, false, {"\r\n", "\r\n"}},
  };
  const struct Row {
    std::size_t line;
    std::u32string_view last;  // the run's last letters
  } rows[] = {{0, U"cd"}, {1, U"y"}};
  for (const Kind& kind : kinds)
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(kind.name) + ", line " + std::to_string(row.line));
      ASSERT_NO_FATAL_FAILURE(EditAndSave(dir, lines, kind, {}, [&](Model& m) {
        const auto end = m.Find(row.line, row.last, true);
        EXPECT_TRUE(end);
        if (!end) return false;
        CaretTo(m, *end);
        Editor()->SetLanguageLatin();
        EXPECT_TRUE(platform::InjectChar('e'));
        platform::PumpUntilIdle();
        m.Typed(*end, U"e");
        return true;
      }));
    }
}

// A direction mark that opens a line goes with that line deleted whole
// (Shift+Down, Delete), whatever ends the line before: a lone CR too,
// which UTF-8 and UTF-16 files keep in the line the file's table holds
// the two in, and whether a line follows or the file ends after it.
TEST_F(NotesEdits, AMarkThatOpensALineGoesWithTheLineDeletedWhole) {
  ScratchFolder dir;
  const struct File {
    const char* name;
    int type;
    Encoding encoding;
    std::vector<std::string> ends;
    std::vector<std::u32string> lines;
  } files[] = {
      {"UTF-8, a lone CR before, a line after",
       4097,
       Encoding::Utf8,
       {"\r", "\n", ""},
       {U"سطر اول", U"\u200Fراست 50", U"آخر"}},
      {"UTF-8, a lone CR before, the end after", 4105, Encoding::Utf8, {"\r", "\n"}, {U"سطر اول", U"\u200Fراست 50"}},
      {"UTF-8, LF before, the end after", 4097, Encoding::Utf8, {"\n", "\n"}, {U"سطر اول", U"\u200Fراست 50"}},
      {"UTF-16LE, a lone CR before", 4099, Encoding::Utf16LE, {"\r", "\n"}, {U"سطر اول", U"\u200Fراست 50"}},
      {"Windows 1256, a lone CR before", 4100, Encoding::Cp1256, {"\r", "\r\n"}, {U"سطر اول", U"\u200Fراست 50"}},
  };
  for (const File& f : files) {
    SCOPED_TRACE(f.name);
    const Kind kind{f.name, f.type, f.encoding, f.encoding == Encoding::Utf16LE, f.ends};
    ASSERT_NO_FATAL_FAILURE(EditAndSave(dir, f.lines, kind, {}, [&](Model& m) {
      CaretTo(m, m.Start(1));
      Press(platform::VK_DOWN, true);
      Press(platform::VK_DELETE);
      m.Erase(m.Start(1), m.Start(2));
      return true;
    }));
  }
}

// Digits typed at the end of a number beside a character without a glyph
// (a direction mark; in Windows 1256 a quote too). Windows 1256 reads such
// a character as the end of a number: numbers it cuts show as one, whose
// reading end is the end of the first of them in the file, and the digits
// go into the file right after that one's digits, the character staying
// between the glyphs it stood between. UTF-8 and UTF-16 read a mark inside
// or beside a number as part of it: the digits go after its last digit.
// Either way the file reads as the notes showed it, and a mark before or
// after a number stays there.
TEST_F(NotesEdits, DigitsTypedAtANumberBesideAMarkGoWhereTheNotesShowThem) {
  ScratchFolder dir;
  const std::vector<std::u32string> unicodeLines = {U"عدد 3\u200F45 و ۱\u200E۲\u200F۳ پایان",
                                                    U"کد \u200F12 تمام 67\u200F سال"};
  const std::vector<std::u32string> codePageLines = {U"عدد 3\u200F45 و 1\u201D2\u200E3 پایان",
                                                     U"کد \u200F12 تمام 67\u200F سال"};
  const Kind kinds[] = {
      {"UTF-8, LF", 4097, Encoding::Utf8, false, {"\n", ""}},
      {"UTF-16LE with its mark, CR LF", 4099, Encoding::Utf16LE, true, {"\r\n", ""}},
      {"Windows 1256, CR LF", 4100, Encoding::Cp1256, false, {"\r\n", "\r\n"}},
      {"Windows 1256 + (4109), LF", 4109, Encoding::Cp1256, false, {"\n", ""}, true},
  };
  const struct Row {
    const char* what;
    std::size_t line;
    int number;               // the number of the file the caret goes to, from 0 in the line
    std::vector<int> values;  // the Persian digits typed
    // How many characters after its first digit they go in the file: in
    // Windows 1256, and in UTF-8 and UTF-16.
    std::size_t codePage, unicode;
  } rows[] = {
      {"a digit after 3 and 45, a mark between them", 0, 0, {7}, 1, 4},
      {"two digits after three numbers two marks stand between", 0, 2, {8, 9}, 1, 5},
      {"a digit after a number a mark stands before", 1, 0, {5}, 2, 2},
      {"a digit after a number a mark stands after", 1, 1, {5}, 2, 2},
  };
  for (const Kind& kind : kinds)
    for (const Row& row : rows) {
      SCOPED_TRACE(std::string(kind.name) + ": " + row.what);
      const bool codePage = kind.encoding == Encoding::Cp1256;
      ASSERT_NO_FATAL_FAILURE(EditAndSave(dir, codePage ? codePageLines : unicodeLines, kind, {}, [&](Model& m) {
        const auto number = m.Number(row.line, row.number);
        EXPECT_TRUE(number) << "the line's numbers";
        if (!number) return false;
        // The caret at the right end of what shows as one number: before
        // the glyph of the file's first digit.
        CaretTo(m, number->first);
        Editor()->SetKeyboardType(0);
        const KeyboardLayout layout(0);
        std::size_t at = number->first + (codePage ? row.codePage : row.unicode);
        for (const int value : row.values) {
          EXPECT_TRUE(platform::InjectChar('0' + value));
          platform::PumpUntilIdle();
          m.TypedDigit(at++, editfuzz::DigitOf(editfuzz::DigitKeys::Persian, value));
        }
        return true;
      }));
    }
}

// The digit row of each of the seven layouts, and the shifted row of the
// keyboard of type 1 on each (and of layouts 3, 4 and 5, which type the
// digits there): a number typed after a word of a UTF-8 note is saved in
// the layout's digits, Persian on the Persian layouts (0, 1, 3, 4),
// Arabic-Indic on the Arabic ones (2, 5, 6).
TEST_F(NotesEdits, EachLayoutsDigitKeysTypeItsDigits) {
  ScratchFolder dir;
  const Kind kind{"UTF-8, LF", 4097, Encoding::Utf8, false, {"\n"}};
  for (int layout = 0; layout < glyph::kKeyboardLayouts; ++layout)
    for (const int type : {0, 1}) {
      SCOPED_TRACE("layout " + std::to_string(layout) + ", keyboard type " + std::to_string(type));
      Model m({U"سال"}, kind);
      const std::string path = dir.Write("notes.txt", m.Bytes());
      Show({.wrap = false});
      Editor()->SetLanguageFarsi();
      Editor()->SetKeyboardType(type);
      ASSERT_EQ(Editor()->LoadFile(path.c_str(), edit::NotesConvCode(kind.type, edit::ConvWay::Import), false), 1);
      const KeyboardLayout typing(layout);
      CaretTo(m, m.TextEnd(0));
      ASSERT_NO_FATAL_FAILURE(TypePersian(U" "));
      m.Typed(m.TextEnd(0), U" ");
      const auto digits = layout == 2 || layout >= 5 ? editfuzz::DigitKeys::Arabic : editfuzz::DigitKeys::Persian;
      for (int value : {1, 2, 3, 4, 5, 6, 7, 8, 9, 0}) {
        const bool shifted = type == 1 || (layout >= 3 && layout <= 5);
        ASSERT_TRUE(platform::InjectChar(shifted ? ")!@#$%^&*("[value] : '0' + value));
        platform::PumpUntilIdle();
        m.TypedDigit(m.TextEnd(0), editfuzz::DigitOf(digits, value));
      }
      ASSERT_EQ(Editor()->SaveFile(path.c_str(), edit::NotesConvCode(kind.type, edit::ConvWay::Export), false,
                                   KxEditor::FileForm::AsRead, edit::Unkept::Refused),
                1);
      const std::string saved = ScratchFolder::Read(path);
      EXPECT_EQ(saved, m.Bytes());
    }
}

}  // namespace notesedits
