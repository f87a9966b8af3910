#pragma once
// The character converters of the run-time codes, each with the arguments
// its code takes. The dispatch reaches them through the code table.

#include <string>

#include "convert/convsite.h"
#include "convert/sharedstate.h"

namespace conv {

class CodeTable;

// Puts the routines below into a code table.
void RegisterRuntimeRoutines(CodeTable& table);

// Code 76: a display glyph into plain glyph text for the notes document.
int ConvPlainChar76(unsigned char c, unsigned char n1, std::string& out, int state);
// Code 77: the context-free many-to-one folding of display glyphs.
int ConvMapChar77(unsigned char c, unsigned char n1, std::string& out, int constantOne);
// Code 78: a display glyph into print glyphs; with the font-switch flag
// seven glyphs are wrapped in a face switch of the two-letter markup.
int ConvEditChar78(unsigned char p1, unsigned char c, unsigned char n1, std::string& out, int state, int fontSwitch);
// Code 1: code page 1256 text into glyph text (clipboard paste, import).
// `language` is the option word: 0 Persian, 1 Arabic (the yeh differs).
int ConvImpCp1256Char1(const ConvSite& s, std::string& out, int* state, SharedState& shared, int language = 0);
// Steps 2 to 4 of code 1, which code 0 takes too: the digit run, the state
// word, the bracket chosen by a digit beside it. The bytes consumed, or -1
// when none applied.
struct Code1Tables;
int ConvCp1256RunOrBracket(const ConvSite& s, std::string& out, int* state, SharedState& shared, const Code1Tables& t);
// Code 38: glyph text into code page 1256 (clipboard copy, export).
int ConvExpCp1256Char38(const ConvSite& s, std::string& out, int* state, SharedState& shared, int language = 0);

// The control-byte transcription of codes 76 and 78 with a nonzero state.
int ConvTranscribeControl(unsigned char c, std::string& out);

}  // namespace conv
