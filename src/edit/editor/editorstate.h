#pragma once
// What an editor item keeps of its editor while its page is hidden, and
// what the editor window copies into the editor when the item attaches and
// back when it detaches: options, caret, selection, colours, font, sizes,
// and the text block itself, which moves with it.
#include <cstdint>
#include <memory>

#include "edit/editor/notesfilelook.h"
#include "edit/editor/notesorigins.h"
#include "edit/editor/textblock.h"
#include "foundation/kxcolor.h"

class KxImage;

namespace edit {

// The caret as the editor keeps it: column (bytes from the row start), row,
// byte offset, offset of the row's start, and its place in pixels (x in the
// row's own coordinates, y from the top of the view).
struct CaretRecord {
  int letterNo = 0;
  int lineNo = 0;
  int bufPtr = 0;
  int linePtr = 0;
  int posX = 0;
  int posY = 0;
  friend bool operator==(const CaretRecord&, const CaretRecord&) = default;
};

// Typing: glyphs through the keyboard table and shaped, or bytes as typed.
enum class Keyboard : int { Persian = 0, Latin = 2 };

struct EditorState {
  bool changed = false;  // the text changed since it was loaded, saved or made new
  bool singleLine = false;
  bool leftToRight = false;
  bool focuse = false;
  bool hasScope = false;  // the text may not grow beyond bufferScope
  bool setEndLineChar = false;
  bool wordWrap = true;
  std::uint8_t lastPrevLeter = 0;
  int keyboardType = 0;
  CaretRecord caret;
  KxColor bgColor{255, 255, 255};
  KxColor fgColor{0, 0, 0};
  KxColor selBgColor{0, 0, 0};
  KxColor selFgColor{255, 255, 255};
  Keyboard language = Keyboard::Persian;
  KxImage* backImage = nullptr;  // not owned
  int imageOrgX = 0;
  int imageOrgY = 0;
  int xSize = 0;
  int ySize = 0;
  int bufferScope = 0;
  int font = 72;
  int startLine = 0;
  int selStart = -1;
  int selEnd = -1;
  int dragCursor = 0;
  TextBlock block;
  // Where the text's glyphs came from (the file it was read from, what was
  // typed, pasted and replaced in), kept in step with every edit: a save in
  // the file's type writes what the writer did not touch as the file had
  // it. Null in an editor whose text no file holds.
  std::shared_ptr<NotesOrigins> origins;
  // What the file the text came from seemed to be (edit::FileLook), until
  // a save writes the text whole: a file not read whole, or read one way
  // of two, asks before a save replaces it (edit::ReadInPart).
  FileLook fileLook = FileLook::Whole;
};

}  // namespace edit
