#pragma once
// Letter text, the input of codes 48 and 49, and face 9, the print face
// their plain glyphs are drawn with.
//
// Letter text is storage glyph text (letters at 0x80 and above, the 17
// mark bytes, ASCII digits and signs) in which some ASCII letters and signs
// stand for Quranic signs and letter variants of the Quran print faces, the
// digits '1' and '2' before a letter ask for a variant form, and ')' opens a
// numbered ayah sign. Face 9 is the print layout, with the few glyphs of our
// own below at bytes the print layout leaves free. Every byte here is taken
// from the glyph encoding's master table (docs/converters.md).

#include "convert/convlist.h"
#include <string>
#include <string_view>

#include "convert/runtimetables.h"
#include "foundation/glyphtable.h"

namespace conv {

namespace letters {

// Characters the tables are built from.
inline constexpr char32_t kAlef = 0x0627, kAlefMadda = 0x0622, kAlefHamza = 0x0623, kAlefHamzaBelow = 0x0625,
                          kBeh = 0x0628, kPeh = 0x067E, kTeh = 0x062A, kTheh = 0x062B, kJeem = 0x062C, kHah = 0x062D,
                          kKhah = 0x062E, kDal = 0x062F, kThal = 0x0630, kReh = 0x0631, kZain = 0x0632, kJeh = 0x0698,
                          kSeen = 0x0633, kFeh = 0x0641, kQaf = 0x0642, kKeheh = 0x06A9, kGaf = 0x06AF, kLam = 0x0644,
                          kMeem = 0x0645, kNoon = 0x0646, kHeh = 0x0647, kWaw = 0x0648, kYeh = 0x06CC,
                          kAlefMaksura = 0x0649, kYehHamza = 0x0626, kWawHamza = 0x0624, kTehMarbuta = 0x0629,
                          kHamza = 0x0621, kTah = 0x0637, kZah = 0x0638, kTatweel = 0x0640, kZwnj = 0x200C,
                          kAllah = 0xFDF2, kArabicComma = 0x060C;
inline constexpr char32_t kFatha = 0x064E, kDamma = 0x064F, kKasra = 0x0650, kFathatan = 0x064B, kDammatan = 0x064C,
                          kKasratan = 0x064D, kShadda = 0x0651, kSukun = 0x0652, kSuperscriptAlef = 0x0670,
                          kMaddah = 0x0653, kHamzaAbove = 0x0654, kHamzaBelow = 0x0655;

using glyph::GlyphForm;
inline constexpr GlyphForm kConn = GlyphForm::Medi;  // storage: joins the next letter
inline constexpr GlyphForm kFree = GlyphForm::Fina;  // storage: does not

// The letter-text byte of a character: its storage byte in `form` (a mark
// or sign takes GlyphForm::None); a combined mark passes its second
// character as cp2.
unsigned char In(char32_t cp, GlyphForm form = GlyphForm::None, char32_t cp2 = 0);

// The face-9 glyph of a character in a contextual form (Isol, Fina, Medi,
// Init; None for marks and signs).
unsigned char Out(char32_t cp, GlyphForm form = GlyphForm::None, char32_t cp2 = 0);

}  // namespace letters

// Face-9 glyphs of our own at bytes the print layout leaves free. The
// generated print faces do not draw them.
namespace face9 {
inline constexpr unsigned char kSmallHighMeem = 0xB0;  // iqlab
inline constexpr unsigned char kSmallHighNoon = 0xBE;
inline constexpr unsigned char kFathatanSetBack = 0xCD;  // over the letter before an alef
inline constexpr unsigned char kShaddaFathatanSetBack = 0xCE;
inline constexpr unsigned char kSmallHighQaf = 0xCF;   // pause sign "qali"
inline constexpr unsigned char kSmallHighDots = 0xD0;  // the three dots of the paired pause
inline constexpr unsigned char kSmallYeh = 0xD1;
inline constexpr unsigned char kShaddaRaised = 0xD2;  // a shadda above a tanween
inline constexpr unsigned char kAllahJoined = 0xE9;   // the word ligature joined before
inline constexpr std::string_view kAll = "\xB0\xBE\xCD\xCE\xCF\xD0\xD1\xD2\xE9";
}  // namespace face9

// The tables codes 48 and 49 share.
struct LetterTables {
  ConvMainTable face9{};             // plain glyph of every byte (code 46's main table)
  ConvList joinedList, joinedForms;  // glyphs with a form of their own after a joining one
  ConvList marks;                    // the 17 mark bytes
  ConvList joiningSet;               // what joins the letter after it
  ConvList joiners;                  // the letters of the joining set
  // The two letters whose one storage byte serves every form (tah, zah).
  ConvList threeForm;
  ConvList threeForms;   // 3 a letter: final, medial, initial
  ConvList followers;    // what a three-form letter joins to
  ConvList transparent;  // what it looks through: the marks and the mark letters
  ConvList thirdPlace;   // the mark letters, which stack second
  ConvList letters;      // every letter of the storage layout
};

const LetterTables& LetterText();

// The mark letters of letter text and the face-9 glyph each stands for.
inline constexpr std::string_view kMarkLetters = "mhnqxyi";
unsigned char MarkLetterGlyph(unsigned char letter);

// The bytes whose consumption updates the joining flag besides the letters
// at 0x80 and above, and the bytes after which the flag is cleared.
inline constexpr std::string_view kJoiningFlagSigns = "<>^ef#;.";
inline constexpr std::string_view kJoiningClearers = " a";

// The face-9 glyph of `c` by the joining flag: its joined form while the
// flag is set, else its main-table glyph.
unsigned char PlainFace9(unsigned char c, bool joined);

// A three-form letter (tah, zah) from what follows it and the joining flag:
// medial or initial when it joins forward, final when it does not but the
// flag is set; 0 when it stands alone (its main-table glyph then applies)
// or `c` is no three-form letter.
unsigned char ThreeFormGlyph(unsigned char c, unsigned char n1, unsigned char n2, unsigned char n3, bool joined);

}  // namespace conv
