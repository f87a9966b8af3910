#pragma once
// The edits file and folder names are typed and shown in: the open and
// save dialog's name edit and its rename edit, and the folder browser's.
// What such an edit shows is the name the file gets:
// - English: what the keyboard types, as it comes (left to right, upper
//   and lower case, digits and signs), in the English face.
// - Persian: the storage glyphs, typed as the program's Persian edits type
//   them and drawn with their editor face.
// - Arabic: the screen glyphs of the one-line edit face, the Latin letters
//   of a name put in marked (their bytes are Arabic letters' there).
// A name with Arabic-script letters is shown in the English interface as in
// the Persian one, in the Persian edit, whose keys then type Latin as the
// English edit's do: the name shows and edits as it is in every interface.
// A name read back never holds a tatweel: the stroke that joins a letter
// to what follows belongs to the edit's drawing, not to the name.
#include <memory>
#include <string>
#include <vector>

#include "foundation/language.h"

#include "platform/geometry.h"

class KxEdit;
struct KxFDListHost;
namespace platform {
class Window;
}

namespace edit {

// A name edit of the language, not yet created; `limit` 0: room for as
// long a path as Linux takes, so that no name is cut short unseen (the
// dialogs refuse a name longer than its folder takes, saying so).
std::unique_ptr<KxEdit> MakeNameEdit(foundation::Language language, int frameStyle, int limit = 0);
// The language of the name edit that shows `name` (UTF-8) in an interface
// of `language`: Persian for a name with Arabic-script letters in the
// English interface, the interface's own otherwise.
foundation::Language NameEditLanguage(foundation::Language language, const std::string& name);
// The name edit of the interface `language` for `name`, not yet created.
std::unique_ptr<KxEdit> MakeNameEditFor(foundation::Language language, const std::string& name, int frameStyle);
// A name or a filter (UTF-8) as the edits of `language` keep text in
// reading order: ASCII in English (anything else as the replacement mark),
// the storage glyphs in Persian, the screen glyphs in Arabic (and in the
// Persian pick lists, `screen`).
std::string NameEditText(const std::string& utf8, foundation::Language language, bool screen = false);
// Which bytes of NameEditText's text are Latin letters.
std::vector<bool> NameLatinLetters(const std::string& utf8);
// Puts a name (UTF-8 bytes) into a name edit, in the order of the screen,
// its Latin letters marked.
void PutNameInEdit(KxEdit& edit, const std::string& utf8, foundation::Language language);
// A name edit's text as a name (UTF-8).
std::string NameFromEdit(const KxEdit& edit, foundation::Language language);
// A name as it stands inside a message of the dialogs: isolated
// (controls::IsolatedName), so that the message draws it in its own letters
// and direction in every interface (edit::ShowPlainMessage).
std::string PrintableName(const std::string& bytes);
// `pattern` with its "%s" replaced by `value`.
std::string WithName(const std::string& pattern, const std::string& value);

// The edit a list item is renamed in, over the item: it holds the item's
// name as the name edits show one, selected whole so that typing replaces
// it, and gives back that name's exact bytes while it is unchanged, else the
// name typed. Attach lends it to a file list as the list's label editing.
class RenameEdit {
 public:
  explicit RenameEdit(foundation::Language language);
  ~RenameEdit();
  void Attach(KxFDListHost& host);
  void Begin(platform::Window* list, const platform::RECT& rect, const std::string& name);
  std::string Text() const;
  void End();

 private:
  foundation::Language language_;
  foundation::Language editLanguage_ = foundation::Language::English;
  std::unique_ptr<KxEdit> edit_;
  std::string shown_, bytes_;
};

}  // namespace edit
