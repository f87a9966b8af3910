#pragma once
// The character converters of the run-time codes; the code table names them
// in its rows.

#include <string>

#include "convert/convcall.h"
#include "convert/convdigitrun.h"
#include "convert/convsite.h"
#include "convert/sharedstate.h"

namespace conv {

// Code 76: a display glyph into plain glyph text for the notes document;
// with a nonzero state word control bytes are transcribed.
int ConvPlainChar76(ConvCall& k);
// Code 77: the context-free many-to-one folding of display glyphs.
int ConvMapChar77(ConvCall& k);
// Code 78: a display glyph into print glyphs; with the font switch (the
// string conversion's third argument) seven glyphs are wrapped in a face
// switch of the two-letter markup.
int ConvEditChar78(ConvCall& k);
// Code 1: code page 1256 text into glyph text (clipboard paste, import).
// The option word is the language: 0 Persian, 1 Arabic (the yeh differs).
int ConvImpCp1256Char1(ConvCall& k);
// Steps 2 to 4 of code 1, which code 0 takes too: the digit run of `kind`,
// the state word, the bracket chosen by a digit beside it. The bytes
// consumed, or -1 when none applied.
struct Code1Tables;
int ConvCp1256RunOrBracket(const ConvSite& s, std::string& out, int* state, SharedState& shared, const Code1Tables& t,
                           DigitRunKind kind);
// Code 38: glyph text into code page 1256 (clipboard copy, export); the
// option word is the language as for code 1.
int ConvExpCp1256Char38(ConvCall& k);
// Code 38 in the desktop clipboard's form (StorageToClipboardUtf8): its
// rules, writing UTF-8 with the text's own letters.
int ConvClipboardUtf8Char38(ConvCall& k);

// The control-byte transcription of codes 76 and 78 with a nonzero state.
int ConvTranscribeControl(unsigned char c, std::string& out);

}  // namespace conv
