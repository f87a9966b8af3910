#pragma once
// The code tables of the run-time converters, by role. Their byte values
// are not defined here: every table is taken from the glyph encoding's
// master table in foundation (see docs/glyph-encoding.md), so the screen,
// print, notes and clipboard forms of a glyph can never disagree.
//
// Lists are byte strings searched with FindListIndex; a parallel list is
// read at the index a byte has in its list.

#include "convert/convlist.h"
#include "foundation/language.h"
#include <array>
#include <string>
#include <vector>

namespace conv {

using ConvMainTable = std::array<unsigned char, 256>;
// A main table whose entries are short strings (an empty entry writes
// nothing): the storage form of one screen glyph or the code page 1256 form
// of one storage glyph may take more than one byte.
using ConvStringTable = std::array<std::string, 256>;

// Code 52: storage glyphs into screen glyphs.
struct Code52Tables {
  ConvMainTable base{};  // isolated form of every byte
  ConvList latinList, latinTargets;
  ConvList digitList, digitTargets;  // '2' '4' '5' '6' in Arabic text
  unsigned char arabicLetter = 0;
  std::array<unsigned char, 2> arabicLetterForms{};  // by the joining flag
  ConvList fourFormList;
  ConvList fourForms;  // 3 a letter: joined before only, both, after only
  ConvList twoFormList, twoForms;
  ConvList joinPartners;  // letters that join the glyph before them
  unsigned char ligatureBase = 0;
  ConvList ligaturePartners;             // 4
  std::array<std::string, 2> ligatures;  // 4 each, by the joining flag
  ConvList ligatureMarks, ligatureMarkTargets;
  unsigned char lamMarkSign = 0;  // after the mark of a lam-alef's lam
  std::array<unsigned char, 2> controlPair{};
  unsigned char controlPairGlyph = 0;
  std::array<unsigned char, 2> quoteGlyphs{};  // opening, closing
  unsigned char tildeControl = 0;
  ConvList tildeGlyphs;    // [0] alone, [0][1] after a joining glyph
  ConvList joiningMarks;   // the 17 mark bytes
  ConvList joiningGlyphs;  // 28 glyphs that join the next letter
};

// Code 46: storage glyphs into print glyphs.
struct Code46Tables {
  ConvMainTable main{};
  ConvList digitList, digitVariants;
  unsigned char twoFormGlyph = 0;
  std::array<unsigned char, 2> twoForms{};
  ConvList markList1, classA, replacements1;
  ConvList markList2, classB, replacements2;
  ConvList markSet;  // the 17 marks
  unsigned char leadGlyph = 0;
  ConvList followers;  // 4
  std::array<unsigned char, 2> ligatureBases{};
  ConvList followerGlyphs;    // 4
  ConvList fourByteSequence;  // 4
  std::array<unsigned char, 2> fourByteForms{};
  ConvList extendedPair, extendedPairJoined;
  unsigned char extendedPairExtra = 0;
  ConvList extendedList, extendedExtras;
  // Lam that joins the next glyph, then an alef: one print glyph, by the
  // joining flag (used instead of the base-and-follower pair when filled).
  std::array<std::string, 2> ligatures;
  // Followers whose glyph with the lead draws the mark between them itself,
  // so the mark is not written again. None in the print layout: its
  // lam-alef glyphs carry no vowel.
  ConvList markHoldingFollowers;
  // After a lam-alef glyph and the mark of its lam: the mark is the lam's.
  unsigned char lamMarkSign = 0;
  ConvList threeFormPair, connectors;
  ConvList threeForms;  // 3 a glyph: first, second, third
  ConvList joinedList, joinedForms;
  ConvList joiningList;  // 17 marks and 28 glyphs
};

// Codes 76 and 77: screen glyphs into storage glyphs, for the notes (76)
// and folded for a query word (77). They differ in the plain lam-alef,
// which 76 keeps whole when no mark of the lam parts it.
struct ScreenToStorageTables {
  ConvStringTable main{};
  ConvList drop;  // 24
  unsigned char ligatureLead = 0;
  // The storage alef of each lam-alef glyph 0x88..0x8F, written after the
  // lam and its mark.
  std::array<std::string, 8> ligatureAlefs;
  ConvList marks;                 // every screen mark
  unsigned char lamMarkSign = 0;  // the mark before it is the lam's
  ConvList expansionEA;           // 4
};
using Code76Tables = ScreenToStorageTables;
using Code77Tables = ScreenToStorageTables;

// Code 78: screen glyphs into print glyphs.
struct Code78Tables {
  ConvMainTable main{};
  ConvList drop;  // 25
  unsigned char suffixC0 = 0;
  ConvList fontList, faceCharacters;  // 7 + 7
  unsigned char fixedD7 = 0;
  // Glyphs that draw the vowel after them themselves, so it is not printed
  // again. None in the screen layout: its lam-alef glyphs carry no vowel.
  ConvList markHolders;
  ConvList pairList, pairOutputs, pairBefore;     // 13, 13, 25
  ConvList pair2List, pair2Outputs, pair2Before;  // 2, 2, 18
  ConvList splitList, splitSecond;                // 20, 20
};

// Code 1: code page 1256 into storage glyphs.
struct Code1Tables {
  ConvMainTable main{};
  ConvList drop;                  // RLM, and ZWNJ where storage has none
  ConvList transparent;           // 8 marks
  ConvList joinBefore;            // Jb 29
  ConvList joinAfter;             // Ja 41
  ConvList alefList, finalAlefs;  // 4 + 4, and teh marbuta (storage has its final glyph)
  // Every letter that joins both sides, with 3 forms a letter: final,
  // medial, initial (a form may take two glyphs: a letter and a mark
  // written above it).
  ConvList fourFormList;
  std::vector<std::string> fourForms;
  // 7: the letters code 1 gives four forms: the five of the code page
  // text's rules, heh and kaf (storage has more than two glyphs of them).
  ConvList bothNeighbours;
  ConvList twoFormList, connectingForms;  // 19 + 19 (21 without heh and kaf)
  ConvList brackets, mirrored, plain;     // 10 each
  unsigned char lam = 0, alef = 0, lamAlef = 0, shadda = 0;
  ConvList shaddaCombined;  // 8, parallel to transparent
};

// Code 38: storage glyphs into code page 1256.
struct Code38Tables {
  ConvStringTable main{};  // empty: dropped
  ConvList prefixed;       // 7
  ConvList joining;        // 31
  ConvList marks;          // 15
  ConvList separators;     // 21
  // A connecting glyph and the mark after it that the code page writes as
  // one letter: bases, their marks, the letters.
  ConvList composedBases;
  std::string composedMarks, composed;
  unsigned char ligature = 0;
  unsigned char prefix = 0, joiner = 0, ligaturePrefix = 0;
  // What code 38 writes for the joiner and each composed letter: the code
  // page's byte, or its UTF-8 in the clipboard's form.
  std::string joinerText;
  std::vector<std::string> composedText;
};

const Code52Tables& Tables52();
const Code46Tables& Tables46();
const Code76Tables& Tables76();
const Code77Tables& Tables77();
const Code78Tables& Tables78();
// Code page 1256 has one yeh for the Persian and the Arabic letter, so the
// clipboard codes take the language of the text.
// The language an option word of codes 1 and 38 names: 1 Arabic, else Persian.
inline foundation::Language LanguageOf(int option) {
  return option == foundation::StoredLanguage(foundation::Language::Arabic) ? foundation::Language::Arabic
                                                                            : foundation::Language::Persian;
}
const Code1Tables& Tables1(foundation::Language language = foundation::Language::Persian);
const Code38Tables& Tables38(foundation::Language language = foundation::Language::Persian);
// Code 38's tables in the desktop clipboard's form: every entry the UTF-8
// of what the code page form writes, but the letters the code page merges
// keep the text's own (the Persian yeh, which code page 1256 lacks, is ی
// whatever the language; the shared connecting glyphs read by `language`).
const Code38Tables& Tables38Utf8(foundation::Language language = foundation::Language::Persian);

// Code 28: MLS text (character and attribute slots) into storage glyphs.
// The Persian character bytes of MLS text are taken as code page 1256
// bytes, so these tables come from code 1's (docs/converters.md).
struct CodeMlsTables {
  ConvMainTable base{};
  ConvList drop;                            // 3
  std::array<unsigned char, 2> specials{};  // characters written as fixed strings
  std::array<std::string, 2> specialStrings;
  ConvList expansionList;
  unsigned char expansionFirst = 0;
  ConvList twoGlyphList, twoGlyphSeconds;
  ConvList markCodes, markGlyphs;
  ConvList joiningLetters;             // join the letter after them
  ConvList nextJoining;                // join the letter before them
  ConvList joinedList, joinedForms;    // one form: joined before
  ConvList joiningList, joiningForms;  // one form: joining after
  ConvList threeList;
  std::vector<std::string> threeForms;  // 3 a letter: before only, both, after only
};

// The code page bytes that both languages share read as `language`'s letters.
const CodeMlsTables& TablesMls(foundation::Language language = foundation::Language::Persian);

}  // namespace conv
