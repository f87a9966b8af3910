#pragma once
// One fuzz input as outside input of the editor: a notes file of any type
// read back (a plain file, and a file kept in the form it was read in,
// UTF-8 and UTF-16 among them, must write back as they were read, and an
// edit of one line must leave the file's other lines as they were), the
// letter each joined kaf and yeh of it stands for, its rows laid out and
// edited, the bytes as clipboard text pasted and copied again, and profile
// values of an editor item restored into a live editor window.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "edit/editor/desktoptext.h"
#include "edit/editor/keptcopy.h"
#include "edit/editor/legacyconverter.h"
#include "edit/editor/notesfile.h"
#include "edit/editor/notesfilelook.h"
#include "edit/editor/notesinform.h"
#include "edit/editor/notesorigins.h"
#include "edit/editor/notestypeloss.h"
#include "edit/editor/rowindex.h"
#include "edit/editor/sharedletters.h"
#include "edit/editorwindows.h"
#include "edit/kxeditwin.h"
#include "edit/kxtabeditwin.h"
#include "foundation/glyphtext.h"
#include "foundation/latinorder.h"
#include "platform/codepage.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/windowfactory.h"
#include "typeddigits.h"

namespace editfuzz {

inline edit::CoreNotesConverter& Converter() { return edit::test::LegacyNotesConverter(); }

inline void CheckRows(std::string_view text, std::uint8_t seed) {
  edit::CharWidths widths{};
  for (int b = 0; b < 256; ++b) widths[static_cast<std::size_t>(b)] = (b * 7 + seed) % 13;
  for (const bool wrap : {true, false}) {
    const edit::RowMetrics m{&widths, seed % 97, wrap};
    edit::RowIndex index;
    index.Build(text, m);
    std::string edited(text);
    const int at = static_cast<int>(edited.size() / 2),
              removed = std::min<int>(3, static_cast<int>(edited.size()) - at);
    edited.replace(static_cast<std::size_t>(at), static_cast<std::size_t>(removed), "\r\n \xE1");
    index.Update(edited, m, at, removed, 4);
    const std::vector<int> walk = edit::WalkRowStarts(edited, m);
    if (static_cast<int>(walk.size()) != index.Count()) std::abort();
    for (int r = 0; r < index.Count(); ++r)
      if (index.Start(r) != walk[static_cast<std::size_t>(r)]) std::abort();
  }
}

inline void CheckProfile(std::string_view bytes) {
  auto word = [&](std::size_t k) {
    std::uint32_t v = 0;
    for (std::size_t i = 0; i < 4 && k * 4 + i < bytes.size(); ++i)
      v |= static_cast<std::uint32_t>(static_cast<std::uint8_t>(bytes[k * 4 + i])) << (8 * i);
    return static_cast<std::int32_t>(v);
  };
  auto profile = std::make_unique<platform::Profile>();
  const char* keys[] = {"BufLen",   "Font",         "StartLine",    "CaretBufPtr", "nStartSelPtr",  "EndSelPtr",
                        "XSize",    "YSize",        "LeftMargin",   "TopMargin",   "Format",        "LastPrevLeter",
                        "Language", "KeyBord Type", "Buffer Scope", "CaretLineNo", "CaretLetterNo", "WordWrap"};
  std::size_t k = 0;
  for (const char* key : keys) profile->WriteInt("Fuzz", key, word(k++));
  const std::size_t third = bytes.size() / 3;
  profile->WriteString("Fuzz", "EditorBuffer", bytes.substr(0, third));
  profile->WriteString("Fuzz", "EditorPending", bytes.substr(third, third));
  if (bytes.size() % 2) profile->WriteString("Fuzz", "EditorFileName", bytes.substr(2 * third));
  platform::SetAppProfile(std::move(profile));
  platform::Window host;
  host.Create("", "host", platform::WS_POPUP | platform::WS_VISIBLE, {0, 0, 300, 200}, nullptr);
  {
    auto bank = std::make_unique<KxItemBank>();
    KxTabScrollBar vbar(bank.get(), nullptr, 200, 0, 216, 100, 0, nullptr, nullptr, false, 0, 0, 10, 1, nullptr);
    KxTabScrollBar hbar(bank.get(), nullptr, 0, 100, 200, 116, 0, nullptr, nullptr, true, 0, 0, 10, 2, nullptr);
    KxTabEditWin item(bank.get(), 0, 0, 200, 100, "Fuzz", &vbar, &hbar, 1, bytes.size() % 3 == 0, bytes.size() % 5 == 0,
                      3, foundation::kWhite, foundation::kBlack);
    item.Create(&host);
    if (auto* window = dynamic_cast<KxEditWin*>(item.GetWindow())) {
      window->SendKey('a');
      window->SendKey(8);
      window->SendKey(static_cast<int>(0x80000000u | 0x25u));
    }
    item.Destroy();
  }
  host.DestroyWindow();
}

// The bytes as the desktop's clipboard text pasted into a note and copied
// out of it again: UTF-8 or refused, never a NUL in the notes (it would end
// them), each character left out told once, and the copy UTF-8 again.
inline void CheckPaste(std::string_view clipboard, std::uint8_t flags) {
  std::u32string unheld;
  const bool rightToLeft = (flags & 1) == 0;
  const std::optional<std::string> notes = edit::NotesOfDesktopText(clipboard, rightToLeft, unheld);
  if (!notes) return;
  if (notes->find('\0') != std::string::npos) std::abort();
  for (std::size_t i = 0; i < unheld.size(); ++i)
    if (unheld.find(unheld[i], i + 1) != std::u32string::npos) std::abort();
  const foundation::Language ui = (flags & 2) ? foundation::Language::Arabic : foundation::Language::Persian;
  const std::string copied = edit::DesktopTextOf(*notes, notes->size() / 3, notes->size(),
                                                 edit::NotesOrigins(notes->size()), rightToLeft, ui, Converter());
  if (!glyph::Utf8ToGlyphsReplacing(copied)) std::abort();
}

// The input in hand, for the report of a failed check.
inline std::string_view& Input() {
  static std::string_view input;
  return input;
}

// Stops the run, saying which check failed and on what bytes.
[[noreturn]] inline void Broken(const char* check, std::string_view got = {}, std::string_view wanted = {}) {
  auto hex = [](std::string_view bytes) {
    std::string out;
    char two[4];
    for (const unsigned char b : bytes.substr(0, 400)) {
      std::snprintf(two, sizeof two, "%02X ", b);
      out += two;
    }
    return out;
  };
  std::fprintf(stderr, "notes fuzz: %s\n input  %s\n got    %s\n wanted %s\n", check, hex(Input()).c_str(),
               hex(got).c_str(), hex(wanted).c_str());
  std::abort();
}

// A line of a file as the notes read it: its text and its line end.
struct ModelLine {
  std::string text, end;
};

// The lines of a file's bytes as the notes read them: ending at CR LF, or
// (but in a visual-order file, whose lines are turned whole) at a lone LF
// or CR, which the notes end a line at too.
inline std::vector<ModelLine> ModelLines(std::string_view bytes, bool crLfOnly) {
  std::vector<ModelLine> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    std::size_t end = 0;
    if (bytes[i] == '\r' && i + 1 < bytes.size() && bytes[i + 1] == '\n')
      end = 2;
    else if (!crLfOnly && (bytes[i] == '\n' || bytes[i] == '\r'))
      end = 1;
    if (!end) continue;
    lines.push_back({std::string(bytes.substr(start, i - start)), std::string(bytes.substr(i, end))});
    i += end - 1;
    start = i + 1;
  }
  lines.push_back({std::string(bytes.substr(start)), {}});
  return lines;
}

// The lines of notes text by the same rule: where each begins, where its
// text ends (a paragraph mark before its CR LF goes with the line end) and
// where it ends.
struct NotesLine {
  std::size_t begin, textEnd, end;
};
inline std::vector<NotesLine> NotesLinesOf(std::string_view text, bool crLfOnly) {
  std::vector<NotesLine> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    std::size_t end = 0;
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
      end = 2;
    else if (!crLfOnly && (text[i] == '\n' || text[i] == '\r'))
      end = 1;
    if (!end) continue;
    std::size_t textEnd = i;
    if (end == 2 && textEnd > start && static_cast<std::uint8_t>(text[textEnd - 1]) == 0xB1) --textEnd;
    lines.push_back({start, textEnd, i + end});
    i += end - 1;
    start = i + 1;
  }
  lines.push_back({start, text.size(), text.size()});
  return lines;
}

// Characters in the encoding of a file's text: UTF-8, or code page 1256.
inline std::string Encoded(std::u32string_view chars, bool utf8) {
  std::string out;
  for (const char32_t c : chars) {
    if (utf8)
      platform::AppendUtf8(out, c);
    else
      out += static_cast<char>(platform::UnicodeToCp1256(c).value_or('?'));
  }
  return out;
}

// Whether a glyph is one the run rule reads as part of a Latin run or a
// number, or a line end: an edit beside it may turn a run it joins.
inline bool NearRun(std::string_view text, std::size_t at) {
  if (at >= text.size()) return false;
  const auto b = static_cast<std::uint8_t>(text[at]);
  return glyph::InRunStretch(b, (b >= 'a' && b <= 'z') || (b >= 'A' && b <= 'Z'), true);
}

// A file saved in its type in the form it was read in (a code page or an
// older word processor's file, any file read as UTF-8): without a change it
// is the same file (a NUL the blank it was read as, a UTF-8 file UTF-8);
// after a script of edits at the edges of its lines (a word typed at a
// line's start or end, two lines joined, a line deleted, a line added, a
// paste of characters with and without glyphs, a number typed at a line's
// end with the digit keys of each keyboard), a file of characters is
// the same file with the same edits made in its own characters, every byte
// the edits did not touch as it was, nothing dropped; a file of an older
// word processor's glyphs keeps every line the script did not touch.
inline void CheckSavedAsRead(std::string_view file, const std::string& text, const edit::NotesFileFacts& facts,
                             const edit::NotesFormat& opened, int type, std::uint32_t seed) {
  const edit::NotesSource& source = *facts.source;
  edit::NotesFormat save = opened;
  save.code = edit::NotesConvCode(type, edit::ConvWay::Export);
  auto origins = std::make_shared<edit::NotesOrigins>(facts.source);
  save.origins = origins.get();
  const edit::Utf8Form* utf8 = source.Utf8() ? &*source.Utf8() : nullptr;
  const std::string mark = utf8 && utf8->byteOrderMark ? "\xEF\xBB\xBF" : "";
  auto written = [&](const std::string& bytes) {
    return utf8 && utf8->utf16 != edit::Utf16Order::None ? edit::Utf8AsUtf16(bytes, utf8->utf16) : bytes;
  };
  std::u32string dropped;
  const std::optional<std::string> back = edit::EncodeNotes(text, save, Converter(), &dropped);
  if (!back || *back != written(mark + source.Bytes()) || !dropped.empty())
    Broken("saved unchanged", back.value_or(""), written(mark + source.Bytes()));
  const bool crLfOnly = source.How().reversed;
  std::vector<ModelLine> model = ModelLines(source.Bytes(), crLfOnly);
  std::string notes = text;
  if (NotesLinesOf(notes, crLfOnly).size() != model.size()) return;
  // A file that gave no glyph has no place to put an edit beside its bytes.
  if (notes.empty()) return;
  const bool characters = source.HoldsCharacters();
  const bool inUtf8 = utf8 != nullptr;
  // A visual-order file holds each line turned round: what the notes put
  // at a line's start stands at its end there, its bytes turned.
  const bool turned = source.How().reversed;
  auto atStart = [&](ModelLine& line, std::string bytes) {
    if (turned)
      line.text += std::string(bytes.rbegin(), bytes.rend());
    else
      line.text = bytes + line.text;
  };
  auto atEnd = [&](ModelLine& line, std::string bytes) {
    if (turned)
      line.text = std::string(bytes.rbegin(), bytes.rend()) + line.text;
    else
      line.text += bytes;
  };
  // Which lines of the model an edit touched (a file of glyphs is judged by
  // the others).
  std::vector<bool> touched(model.size(), false);
  // Which lines the writer put something into, and which line of the file
  // each line's line end was (-1: a line end put in). A line of the file
  // whose text gives no glyph goes with the line end before it, and with
  // that erased, with the file's glyph before that: a join of it stands
  // where the model puts it only onto a line that still ends in that line
  // end and holds nothing put in (what was put at its end before the join
  // stands after the file's glyphs, where the glyph-less line then goes).
  std::vector<bool> putInto(model.size(), false);
  std::vector<int> endOf(model.size());
  for (std::size_t n = 0; n < endOf.size(); ++n) endOf[n] = static_cast<int>(n);
  const std::string lineEnd = opened.paragraphMarks ? "\xB1\r\n" : "\r\n";
  const std::u32string wordAtStart = U"\u0648 ", wordAtEnd = U" \u0648";
  const std::string startGlyphs = glyph::Utf8ToGlyphs("\u0648 ").glyphs,
                    endGlyphs = glyph::Utf8ToGlyphs(" \u0648").glyphs;
  auto put = [&](std::size_t at, std::size_t removed, const std::string& glyphs, const edit::PutIn& what) {
    notes.replace(at, removed, glyphs);
    origins->Splice(at, removed, glyphs.size(), what);
  };
  // Whether erasing line k's line end (the line joined to the next, or
  // deleted with it) leaves a line after it whose text gives no glyph where
  // the model cannot put it: that line goes after the file's glyph before
  // the line end erased, which is the end of line k's text only where line
  // k ends in the file's line end before it and holds nothing put in (or,
  // deleted, holds that glyph no more), and where line k's text is empty,
  // the end of the line before only where that ends in the file's line end
  // before.
  auto strandsBareLine = [&](const std::vector<NotesLine>& lines, std::size_t k, bool joined) {
    if (k + 1 >= lines.size() || lines[k + 1].textEnd != lines[k + 1].begin || model[k + 1].text.empty()) return false;
    if (endOf[k] < 0 || endOf[k] != endOf[k + 1] - 1) return true;
    if (lines[k].textEnd == lines[k].begin) return k == 0 || endOf[k - 1] != endOf[k] - 1;
    return joined && putInto[k];
  };
  std::uint32_t state = seed * 2654435761u + 1;
  auto next = [&] {
    state = state * 1664525u + 1013904223u;
    return state >> 8;
  };
  // The digits of each line typed with the Persian, Arabic-Indic or ASCII
  // keys that the file's encoding does not hold (code page 1256's question
  // names them).
  std::vector<std::u32string> named(model.size());
  // Digits are typed into a file that holds a number, from a generator of
  // their own: the other edits of a script go as they went before.
  const std::string_view fileBytes = source.Bytes();
  bool digits = false;
  for (std::size_t i = 0; i < fileBytes.size() && !digits; ++i) {
    const auto b = static_cast<std::uint8_t>(fileBytes[i]);
    const auto t = static_cast<std::uint8_t>(i + 1 < fileBytes.size() ? fileBytes[i + 1] : '\0');
    digits = (b >= '0' && b <= '9') || (b == 0xDB && t >= 0xB0 && t <= 0xB9) || (b == 0xD9 && t >= 0xA0 && t <= 0xA9);
  }
  std::uint32_t digitState = seed ^ 0x9E3779B9u;
  auto nextDigit = [&] {
    digitState = digitState * 22695477u + 1u;
    return digitState >> 8;
  };
  // A number typed at the end of a line of a right-to-left note with the
  // digit keys of each keyboard, its digits mixed, after the line's own
  // number or a letter or sign outside a Latin run: in the file, each digit
  // of the key (code page 1256 the ASCII one, named) after the line's
  // bytes, which stay as they were. A digit the turn of the line's last run
  // puts elsewhere leaves the model behind: the script is not judged then.
  // (Not in a left-to-right note, which holds what is typed in reading
  // order while a code page type's conversion turns its numbers, nor into
  // a Latin run: the model follows neither.)
  auto typeDigits = [&]() {
    const std::vector<NotesLine> lines = NotesLinesOf(notes, crLfOnly);
    const std::size_t k = nextDigit() % lines.size();
    const NotesLine& line = lines[k];
    if (turned || !opened.rightToLeft || (line.textEnd == line.begin && !model[k].text.empty()) ||
        NearRun(notes, line.textEnd))
      return true;
    // The line's characters, each with where its bytes begin.
    const std::string& had = model[k].text;
    std::vector<std::pair<char32_t, std::size_t>> chars;
    for (std::size_t at = 0; at < had.size();) {
      std::size_t length = 1;
      const char32_t c = inUtf8 ? platform::DecodeUtf8(std::string_view(had).substr(at), length)
                                : platform::Cp1256ToUnicode(static_cast<std::uint8_t>(had[at]));
      chars.emplace_back(c, at);
      at += std::max<std::size_t>(length, 1);
    }
    // Whether character i gives no glyph as the file's type reads it.
    auto glyphless = [&](std::size_t i) {
      if (inUtf8) {
        std::string one;
        platform::AppendUtf8(one, chars[i].first);
        return glyph::Utf8ToGlyphs(one).glyphs.empty();
      }
      const std::optional<std::string> read = edit::DecodeNotes(had.substr(chars[i].second, 1), opened, Converter());
      return read && read->empty();
    };
    auto isDigit = [](char32_t c) {
      return (c >= U'0' && c <= U'9') || (c >= 0x0660 && c <= 0x0669) || (c >= 0x06F0 && c <= 0x06F9);
    };
    // Not after a character that gave no glyph: the digits go in before it
    // or after it, and its bytes do not say which.
    if (!chars.empty() && glyphless(chars.size() - 1)) return true;
    // Where characters without a glyph cut the digits that end the line
    // into numbers of the file's own ("1”2": code page 1256 reads them so;
    // UTF-8 reads a direction mark inside a number as part of it), the
    // glyphs show them as one number, whose reading end is the end of the
    // first: the digits go in there, and what stood after it stays after
    // them.
    std::size_t into = had.size();
    if (!inUtf8) {
      std::size_t r = chars.size();
      while (r > 0 && (isDigit(chars[r - 1].first) || glyphless(r - 1))) --r;
      std::size_t g = r;
      while (g < chars.size() && !isDigit(chars[g].first)) ++g;
      while (g < chars.size() && isDigit(chars[g].first)) ++g;
      if (std::any_of(chars.begin() + static_cast<std::ptrdiff_t>(g), chars.end(),
                      [&](const auto& c) { return isDigit(c.first); }))
        into = chars[g].second;
    }
    // After a number or what no run holds; not into a Latin run.
    for (std::size_t at = line.textEnd; at > line.begin && NearRun(notes, at - 1); --at)
      if (notes[at - 1] < '0' || notes[at - 1] > '9') return true;
    std::size_t caret = line.textEnd;
    for (int n = 1 + static_cast<int>(nextDigit() % 3); n > 0; --n) {
      const char32_t digit = DigitOf(static_cast<DigitKeys>(nextDigit() % 3), static_cast<int>(nextDigit() % 10));
      bool last = false;
      caret = TypeDigit(notes, *origins, caret, digit, true, &last);
      if (!last) return false;
      const WrittenDigit saved = DigitWritten(digit, !inUtf8);
      const std::string bytes = Encoded(std::u32string(1, saved.written), inUtf8);
      model[k].text.insert(into, bytes);
      into += bytes.size();
      if (saved.named) named[k] += digit;
      touched[k] = putInto[k] = true;
    }
    return true;
  };
  for (int edits = 1 + static_cast<int>(next() % 4); edits > 0; --edits) {
    if (digits && nextDigit() % 2 && !typeDigits()) return;
    const std::vector<NotesLine> lines = NotesLinesOf(notes, crLfOnly);
    if (lines.size() != model.size()) Broken("lines after an edit", notes);
    const std::size_t k = next() % lines.size();
    const NotesLine& line = lines[k];
    // A line whose text gave no glyph has one place for an edit before and
    // after its bytes: which it is, the bytes do not say.
    if (line.textEnd == line.begin && !model[k].text.empty()) continue;
    switch (next() % 6) {
      case 0:  // a word typed at the line's start
        if (NearRun(notes, line.begin)) break;
        put(line.begin, 0, startGlyphs, edit::PutIn::Typed(startGlyphs, foundation::Language::Persian));
        atStart(model[k], Encoded(wordAtStart, inUtf8));
        touched[k] = putInto[k] = true;
        break;
      case 1:  // a word typed at the line's end
        if (line.textEnd > line.begin && NearRun(notes, line.textEnd - 1)) break;
        put(line.textEnd, 0, endGlyphs, edit::PutIn::Typed(endGlyphs, foundation::Language::Persian));
        atEnd(model[k], Encoded(wordAtEnd, inUtf8));
        touched[k] = putInto[k] = true;
        break;
      case 2:  // the line joined to the next
        if (k + 1 == lines.size() || (line.textEnd > line.begin && NearRun(notes, line.textEnd - 1)) ||
            NearRun(notes, line.end))
          break;
        if (strandsBareLine(lines, k, true)) break;
        // (In a visual-order file a lone CR that ends the line's text and a
        // lone LF that begins the next make a CR LF once they meet: a line
        // end, which the notes show and a save writes as one.)
        if (crLfOnly && line.textEnd > line.begin && notes[line.textEnd - 1] == '\r' && line.end < notes.size() &&
            notes[line.end] == '\n')
          break;
        put(line.textEnd, line.end - line.textEnd, "", edit::PutIn::Glyphs());
        if (turned)
          model[k].text = model[k + 1].text + model[k].text;
        else
          model[k].text += model[k + 1].text;
        model[k].end = model[k + 1].end;
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        touched[k] = true;
        touched.erase(touched.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        endOf[k] = endOf[k + 1];
        endOf.erase(endOf.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        putInto[k] = putInto[k] || putInto[k + 1];
        putInto.erase(putInto.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        named[k] += named[k + 1];
        named.erase(named.begin() + static_cast<std::ptrdiff_t>(k) + 1);
        break;
      case 3:  // the line deleted with its line end
        if (line.end == line.textEnd || lines.size() < 2 || strandsBareLine(lines, k, false)) break;
        put(line.begin, line.end - line.begin, "", edit::PutIn::Glyphs());
        model.erase(model.begin() + static_cast<std::ptrdiff_t>(k));
        touched.erase(touched.begin() + static_cast<std::ptrdiff_t>(k));
        endOf.erase(endOf.begin() + static_cast<std::ptrdiff_t>(k));
        putInto.erase(putInto.begin() + static_cast<std::ptrdiff_t>(k));
        named.erase(named.begin() + static_cast<std::ptrdiff_t>(k));
        break;
      case 4: {  // a line of a word added before the line
        const std::string added = startGlyphs + lineEnd;
        put(line.begin, 0, added, edit::PutIn::Typed(added, foundation::Language::Persian));
        ModelLine fresh;
        atStart(fresh, Encoded(wordAtStart, inUtf8));
        fresh.end = source.LineEnd();
        model.insert(model.begin() + static_cast<std::ptrdiff_t>(k), fresh);
        touched.insert(touched.begin() + static_cast<std::ptrdiff_t>(k), true);
        endOf.insert(endOf.begin() + static_cast<std::ptrdiff_t>(k), -1);
        putInto.insert(putInto.begin() + static_cast<std::ptrdiff_t>(k), true);
        named.insert(named.begin() + static_cast<std::ptrdiff_t>(k), std::u32string());
        break;
      }
      default: {  // a paste at the line's end: letters, signs without a glyph, a direction mark
        if (line.textEnd > line.begin && NearRun(notes, line.textEnd - 1)) break;
        static constexpr char32_t kPasted[] = {0x0628, 0x201C, 0x0643, 0x06A9, 0x2014, 0x200F, 0x06CC, 0x1F600,
                                               0x0020, 0x064E, 0x0651, 0x00A0, 0x06F5, 0x0660, 0x2026, 0x0644};
        std::u32string pasted = U"\u060C";
        for (int n = 1 + static_cast<int>(next() % 6); n > 0; --n) {
          const char32_t c = kPasted[next() % std::size(kPasted)];
          if (inUtf8 || platform::UnicodeToCp1256(c)) pasted += c;
        }
        pasted += U"\u060C";
        std::string bytes;
        for (const char32_t c : pasted) platform::AppendUtf8(bytes, c);
        edit::NotesSource::Reading how;
        how.rightToLeft = opened.rightToLeft;
        const auto read = edit::NotesSource::ReadUtf8(bytes, how, foundation::Language::Persian);
        if (!read) Broken("paste");
        put(line.textEnd, 0, read->glyphs, edit::PutIn::Pasted(read->source));
        atEnd(model[k], Encoded(pasted, inUtf8));
        touched[k] = putInto[k] = true;
        break;
      }
    }
  }
  dropped.clear();
  const std::optional<std::string> saved = edit::EncodeNotes(notes, save, Converter(), &dropped);
  if (!saved) Broken("not saved");
  // A kill after a keep of the notes, and the notes taken back at the next
  // start from their copy and the file as it was: the save writes what it
  // would have written before the kill, and drops nothing more.
  {
    edit::NotesFormat plain{edit::kPlainCode, false, false, true};
    plain.ownCopy = true;
    const edit::KeptCopy copy = edit::ReadKeptCopy(
        edit::KeptCopyBytes(edit::KeptCopyOf(notes, origins.get(), edit::NotesDigest(file))), plain, Converter());
    if (copy.status != edit::NotesFileStatus::Ok || copy.text != notes) Broken("kept copy read back", copy.text, notes);
    edit::RebuiltOrigins taken = edit::TakeBackOrigins(copy, std::string(file), opened, Converter());
    if (taken.fate != edit::KeptOriginsFate::AsKept) Broken("notes taken back forgot their file");
    edit::NotesFormat again = save;
    again.origins = &taken.origins;
    std::u32string droppedAgain;
    const std::optional<std::string> savedAgain = edit::EncodeNotes(copy.text, again, Converter(), &droppedAgain);
    if (savedAgain != saved || droppedAgain != dropped)
      Broken("saved after a take-back", savedAgain.value_or(""), *saved);
  }
  if (characters) {
    std::string expected = mark;
    for (const ModelLine& line : model) expected += line.text + line.end;
    // The question names each digit typed that the encoding does not hold.
    std::u32string toName;
    for (const std::u32string& line : named) toName += line;
    auto set = [](std::u32string chars) {
      std::sort(chars.begin(), chars.end());
      chars.erase(std::unique(chars.begin(), chars.end()), chars.end());
      return chars;
    };
    if (*saved != written(expected) || set(dropped) != set(toName))
      Broken(set(dropped) == set(toName) ? "saved after edits" : "dropped", *saved, written(expected));
    return;
  }
  // A file of glyphs: every line no edit touched is the file's, in its
  // place. (A lone CR that comes to stand before an LF, a line added with
  // the file's first line end or the lines between taken out, reads as one
  // line end with it: the lines are then those its bytes give.)
  const std::vector<ModelLine> out = ModelLines(*saved, crLfOnly);
  std::string expected;
  for (const ModelLine& line : model) expected += line.text + line.end;
  if (out.size() != ModelLines(expected, crLfOnly).size()) Broken("lines saved", *saved, expected);
  if (out.size() != model.size()) return;
  for (std::size_t n = 0; n < model.size(); ++n)
    if (!touched[n] && out[n].text != model[n].text) Broken("a line no edit touched", out[n].text, model[n].text);
}

// Whether the plain file of `text` reads as UTF-8 or UTF-16 text rather
// than as the glyph bytes it holds: a file of glyphs out of the shape the
// notes give them (what an import makes of bytes no file of its type
// holds), or that begins with bytes of a byte order mark or holds an
// emoji's, as plain text does. A note the program shapes reads back.
inline bool ReadAsUnicode(std::string_view text, edit::NotesFormat saving) {
  saving.code = edit::NotesConvCode(edit::kPlainFileType, edit::ConvWay::Export);
  const std::optional<std::string> file = edit::EncodeNotes(text, saving, Converter());
  if (!file) return false;
  const edit::FileReading reading = edit::LookAtNotesFile(*file, edit::NotesFileKind::Glyphs);
  return reading.asUtf8 || reading.utf8Text;
}

// The file types the first input byte picks from.
inline constexpr int kTypes[] = {4097, 4098, 4099, 4100, 4101, 4102, 4103, 4104, 4105, 4108, 4109};

inline void FuzzNotes(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return;
  Input() = std::string_view(reinterpret_cast<const char*>(data), size);
  const std::uint8_t flags = data[0];
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
  const int type = kTypes[flags % std::size(kTypes)];
  edit::NotesFormat format{edit::NotesConvCode(type, edit::ConvWay::Import), (flags & 16) != 0, (flags & 32) != 0,
                           (flags & 64) == 0};
  // Lines of characters read in parts of a few words, each edit and save
  // among them judged as in a line read whole.
  if (flags & 128) format.partBytes = 12;
  edit::NotesFileFacts facts;
  const std::optional<std::string> text = edit::DecodeNotes(file, format, Converter(), &facts);
  // The file's bytes handed over (as a file read whole is) read the same.
  edit::NotesFileFacts takenFacts;
  if (edit::DecodeNotes(std::string(file), format, Converter(), &takenFacts) != text ||
      takenFacts.heldNul != facts.heldNul || !takenFacts.source != !facts.source)
    std::abort();
  // A NUL, which would end the text, is read as a blank, and said (a file
  // with a form of its own holds NULs in its frame, UTF-16 in its
  // characters).
  const edit::Utf8Form* utf8 = facts.source && facts.source->Utf8() ? &*facts.source->Utf8() : nullptr;
  const bool utf16 = utf8 && utf8->utf16 != edit::Utf16Order::None;
  std::string read(file);
  std::replace(read.begin(), read.end(), '\0', ' ');
  if (text && read != file && !facts.heldNul && !Converter().WholeFile(format.code) && !utf16) std::abort();
  if (text && type == edit::kPlainFileType && !facts.source && facts.look == edit::FileLook::Whole) {
    // A plain file is the text's own bytes: it writes back as it was read.
    const std::optional<std::string> back = edit::EncodeNotes(*text, format, Converter());
    if (!back || *back != read) std::abort();
  }
  // A file its type reads in part is a UTF-16 or UTF-8 file it could not
  // read whole, or bytes no text holds; damaged UTF-8 read so is read as
  // the UTF-8 it could be.
  if (text && facts.look == edit::FileLook::BadUtf8 && !utf8) std::abort();
  if (text && facts.source && facts.look == edit::FileLook::Whole && !facts.heldNul)
    CheckSavedAsRead(file, *text, facts, format, type, static_cast<std::uint32_t>(file.size()) * 131u + flags);
  if (text) CheckRows(*text, flags);
  // What a Save As in each type would lose of the notes read: the plain
  // type holds every note (with paragraph marks, a mark the import left
  // without its line end comes back with one) but one whose glyph bytes
  // read as UTF-8 or UTF-16 text, which every key opens as that text; and
  // the save of that one says that its letters come back otherwise.
  if (text) {
    const edit::NotesFormat saving{0, format.reverseLines, format.paragraphMarks, format.rightToLeft};
    const int other = kTypes[(flags >> 4) % std::size(kTypes)];
    const edit::NotesLosses plain = edit::NotesTypeLosses(edit::kPlainFileType, saving, *text, Converter());
    const bool unicode = ReadAsUnicode(*text, saving);
    if (plain && (!format.paragraphMarks || plain.marks || plain.tatweel) && !unicode) std::abort();
    if (unicode && !plain) std::abort();
    edit::NotesTypeLosses(other, saving, *text, Converter());
  }
  if (text && facts.source) {
    // A copy of any part of a note read from a file is UTF-8.
    const edit::NotesOrigins origins(facts.source);
    const std::size_t from = text->size() / 4;
    const std::string copied = edit::DesktopTextOf(*text, from, text->size() - from, origins, format.rightToLeft,
                                                   foundation::Language::Arabic, Converter());
    if (!glyph::Utf8ToGlyphsReplacing(copied)) std::abort();
    // Each glyph two letters share reads as one of them, or as neither where
    // nothing tells; the same asked from the end back as from the start.
    edit::SharedLetterReader forward(*text, &origins, Converter()), backward(*text, &origins, Converter());
    const edit::LetteredText lettered = forward.Lettered();
    for (std::size_t at = text->size(); at-- > 0;) {
      const char32_t letter = lettered.letters[at];
      if ((letter != 0 && !edit::SharedLetters(static_cast<std::uint8_t>((*text)[at])).Holds(letter)) ||
          backward.LetterAt(at) != letter)
        std::abort();
    }
  }
  CheckPaste(file, flags);
  CheckProfile(file);
}

// The window system and factories the profile check needs, made once.
inline void Prepare() {
  static const bool ready = [] {
    platform::ResetWindowSystem();
    toolkit::ClearWindowFactories();
    toolkit::RegisterToolkitWindows();
    edit::RegisterEditorWindows();
    return true;
  }();
  (void)ready;
}

}  // namespace editfuzz
