#pragma once
// Notes read from a file and changed as the editor changes them, for the
// tests of the save: each change of the text goes into its origins too
// (edit::NotesOrigins), what the change puts in as typed with the
// keyboard's letters.
#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "edit/editor/notesfile.h"
#include "edit/editor/notesorigins.h"

namespace edit::test {

struct EditedNotes {
  std::string text;
  std::shared_ptr<NotesOrigins> origins;
  NotesFileFacts facts;

  static std::optional<EditedNotes> Open(std::string_view file, const NotesFormat& opening, NotesConverter& converter) {
    EditedNotes notes;
    const std::optional<std::string> text = DecodeNotes(file, opening, converter, &notes.facts);
    if (!text) return std::nullopt;
    notes.text = *text;
    notes.origins = notes.facts.source ? std::make_shared<NotesOrigins>(notes.facts.source)
                                       : std::make_shared<NotesOrigins>(text->size());
    return notes;
  }

  // `glyphs` put in for the `removed` glyphs at `at`, as typed.
  void Put(std::size_t at, std::size_t removed, std::string_view glyphs,
           foundation::Language letters = foundation::Language::Persian) {
    text.replace(at, removed, glyphs);
    origins->Splice(at, removed, glyphs.size(), PutIn::Typed(glyphs, letters));
  }

  // The text becomes `changed` by one edit: the stretch between what the
  // two share at either end is put in, as typed.
  void ChangeTo(const std::string& changed, foundation::Language letters = foundation::Language::Persian) {
    std::size_t head = 0, tail = 0;
    while (head < text.size() && head < changed.size() && text[head] == changed[head]) ++head;
    while (tail < text.size() - head && tail < changed.size() - head &&
           text[text.size() - 1 - tail] == changed[changed.size() - 1 - tail])
      ++tail;
    Put(head, text.size() - head - tail, std::string_view(changed).substr(head, changed.size() - head - tail), letters);
  }

  // Ctrl+S: the notes in the form their file was read in.
  std::optional<std::string> Save(NotesFormat saving, NotesConverter& converter,
                                  std::u32string* dropped = nullptr) const {
    saving.origins = origins.get();
    return EncodeNotes(text, saving, converter, dropped);
  }
};

}  // namespace edit::test
