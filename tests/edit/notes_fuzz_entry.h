#pragma once
// One fuzz input as outside input of the editor: a notes file of any type
// read back (a plain file, and a file kept in the form it was read in,
// UTF-8 and UTF-16 among them, must write back as they were read, and an
// edit of one line must leave the file's other lines as they were), its
// rows laid out and edited, the bytes as clipboard text pasted and copied
// again, and profile values of an editor item restored into a live editor
// window.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "edit/editor/desktoptext.h"
#include "edit/editor/legacyconverter.h"
#include "edit/editor/notesfile.h"
#include "edit/editor/notesfilelook.h"
#include "edit/editor/notestypeloss.h"
#include "edit/editor/rowindex.h"
#include "edit/editorwindows.h"
#include "edit/kxeditwin.h"
#include "edit/kxtabeditwin.h"
#include "foundation/glyphtext.h"
#include "platform/messageloop.h"
#include "platform/profile.h"
#include "toolkit/kxitembank.h"
#include "toolkit/kxtabscrollbar.h"
#include "toolkit/windowfactory.h"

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
  const std::string copied =
      edit::DesktopTextOfNotes(*notes, notes->size() / 3, notes->size(), rightToLeft, ui, nullptr);
  if (!glyph::Utf8ToGlyphsReplacing(copied)) std::abort();
}

// A file saved in its type in the form it was read in (a code page or an
// older word processor's file, any file read as UTF-8): without a change
// it is the same file (a NUL the blank it was read as, a UTF-8 file
// UTF-8); with a line added after its last, or a word typed at the start
// or at the end of one of its lines (the one `pick` chooses), every other
// line is the file's as it was, byte for byte.
inline void CheckSavedAsRead(const std::string& text, const std::string& read,
                             const std::shared_ptr<const edit::NotesFileForm>& form, const edit::NotesFormat& opened,
                             int type, std::size_t pick) {
  edit::NotesFormat save = opened;
  save.code = edit::NotesConvCode(type, edit::ConvWay::Export);
  save.asRead = form;
  const std::optional<std::string> back = edit::EncodeNotes(text, save, Converter());
  if (!back || *back != read) std::abort();
  // The lines of the notes are those of the file, one for one, unless the
  // import ended a lone CR as a line.
  const std::vector<std::string_view> lines = edit::NotesLines(text);
  const edit::LinesAsRead matched = edit::MatchLines(*form, lines);
  if (!matched.matched || !matched.kept.front()) return;
  // A word the glyph text's joined kaf begins ("کا"), which a code page
  // file may hold as either letter.
  const std::string word = "\xE6\x83 ";
  const std::optional<std::string> longer = edit::EncodeNotes(text + "\r\n" + word, save, Converter());
  if (!longer || !longer->starts_with(read)) std::abort();
  // The bytes before and after the file's line `n` (its line end with
  // what follows), in the file as written (a UTF-8 file's mark before).
  const std::size_t mark = read.size() - form->file.size();
  const std::size_t n = pick % lines.size();
  if (!matched.kept[n]) return;
  const edit::FileLine& line = matched.file[*matched.kept[n]];
  const std::string_view before = std::string_view(read).substr(0, mark + (line.text.data() - form->file.data())),
                         after = std::string_view(read).substr(before.size() + line.text.size());
  for (const bool atEnd : {false, true}) {
    std::string edited;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (i) edited += "\r\n";
      edited += i == n && !atEnd ? word + std::string(lines[i]) : std::string(lines[i]);
      if (i == n && atEnd) edited += " " + word;
    }
    const std::optional<std::string> changed = edit::EncodeNotes(edited, save, Converter());
    if (!changed || !changed->starts_with(before) || !changed->ends_with(after)) std::abort();
  }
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
  const std::uint8_t flags = data[0];
  const std::string_view file(reinterpret_cast<const char*>(data + 1), size - 1);
  const int type = kTypes[flags % std::size(kTypes)];
  const edit::NotesFormat format{edit::NotesConvCode(type, edit::ConvWay::Import), (flags & 16) != 0, (flags & 32) != 0,
                                 (flags & 64) == 0};
  edit::NotesFileFacts facts;
  const std::optional<std::string> text = edit::DecodeNotes(file, format, Converter(), &facts);
  // The file's bytes handed over (as a file read whole is) read the same.
  edit::NotesFileFacts takenFacts;
  if (edit::DecodeNotes(std::string(file), format, Converter(), &takenFacts) != text ||
      takenFacts.heldNul != facts.heldNul || !takenFacts.form != !facts.form)
    std::abort();
  // A NUL, which would end the text, is read as a blank, and said (a file
  // with a form of its own holds NULs in its frame, UTF-16 in its
  // characters).
  const edit::Utf8Form* utf8 = facts.form && facts.form->utf8 ? &*facts.form->utf8 : nullptr;
  const bool utf16 = utf8 && utf8->utf16 != edit::Utf16Order::None;
  std::string read(file);
  std::replace(read.begin(), read.end(), '\0', ' ');
  if (text && read != file && !facts.heldNul && !Converter().WholeFile(format.code) && !utf16) std::abort();
  if (text && type == edit::kPlainFileType && !facts.form && facts.look == edit::FileLook::Whole) {
    // A plain file is the text's own bytes: it writes back as it was read.
    const std::optional<std::string> back = edit::EncodeNotes(*text, format, Converter());
    if (!back || *back != read) std::abort();
  }
  // A file its type reads in part is a UTF-16 or UTF-8 file it could not
  // read whole, or bytes no text holds; damaged UTF-8 read so is read as
  // the UTF-8 it could be.
  if (text && facts.look == edit::FileLook::BadUtf8 && !utf8) std::abort();
  if (text && facts.form && facts.look == edit::FileLook::Whole) {
    if (!utf16) {
      CheckSavedAsRead(*text, read, facts.form, format, type, flags >> 1);
    } else if (!facts.heldNul) {
      // A UTF-16 file saved in its type without a change is the same file.
      edit::NotesFormat save = format;
      save.code = edit::NotesConvCode(type, edit::ConvWay::Export);
      save.asRead = facts.form;
      const std::optional<std::string> back = edit::EncodeNotes(*text, save, Converter());
      if (!back || *back != file) std::abort();
    }
  }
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
  if (text && facts.form && facts.form->utf8) {
    // A copy of any part of a note read from UTF-8 is UTF-8.
    const std::size_t from = text->size() / 4;
    const std::string copied = edit::DesktopTextOfNotes(*text, from, text->size() - from, format.rightToLeft,
                                                        foundation::Language::Arabic, facts.form.get());
    if (!glyph::Utf8ToGlyphsReplacing(copied)) std::abort();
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
