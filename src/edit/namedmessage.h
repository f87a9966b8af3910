#pragma once
// A message of the file dialogs laid out in lines: its words in the
// interface's face, and each name inside it (between the isolate marks
// that controls::IsolatedName puts around it) drawn as the file list draws
// names: whole, in its own direction, its Latin runs in the English face
// and its Arabic-script parts in the Persian one, in every interface. A
// name's letters never pass through the interface's conversion, which
// would draw a Latin name's bytes as Arabic letters in a Persian message.
// Lines break at the blanks of the words, never inside a name, and stand
// centred, the words read from the interface's side.
#include <string>
#include <string_view>
#include <vector>

#include "controls/filedlg/namedrawing.h"
#include "foundation/kxfontrecord.h"
#include "foundation/language.h"
#include "platform/dc.h"
#include "platform/geometry.h"

namespace edit {

class NamedMessage {
 public:
  // What is drawn: glyphs from the left, in one face, on one line.
  struct Piece {
    std::string glyphs;
    int x = 0;  // from the left of the place the lines are centred in
    int width = 0;
    int line = 0;
    bool name = false;   // a run of a name
    bool latin = false;  // drawn in the English face
  };

  // `utf8`: the message, line feeds breaking its lines; `width`: the room
  // a line has.
  NamedMessage(std::string_view utf8, foundation::Language language, int width);

  const std::vector<Piece>& Pieces() const { return pieces_; }
  int LineCount() const { return lines_; }
  int LineHeight() const { return lineHeight_; }
  // The width of the widest line (a name wider than the room makes one).
  int Widest() const { return widest_; }
  // Draws the lines centred in `place`, in the DC's text colour.
  void Draw(platform::DC* dc, const platform::RECT& place) const;

 private:
  const KxFontRecord& FontOf(const Piece& piece) const;
  foundation::Language LanguageOf(const Piece& piece) const;

  foundation::Language language_;
  KxFontRecord words_;
  controls::NameFonts names_;
  std::vector<Piece> pieces_;
  int lines_ = 0;
  int lineHeight_ = 0;
  int widest_ = 0;
};

}  // namespace edit
