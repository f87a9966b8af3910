// The master table of the glyph encoding: one row per glyph, each naming its
// storage (G), screen (D) and print (P) byte. Everything else in the glyph*
// files is derived from these rows at start-up.
//
// Reading a row: G, D, P bytes ("NB" none, "SD" print byte = screen byte),
// the character(s) it stands for, the code point a font draws it with (the
// Unicode presentation form of a letter in its form), kind, contextual form, joining class, placement class
// of a mark, the US key that types it on the Persian keyboard, role, name.
// Dual-joining letters have two storage forms (connecting = initial/medial,
// free = isolated/final), except ain, ghain, heh and yeh, which have their own
// isolated, final, medial and initial storage bytes as the typing rules need.

#include "foundation/glyphtable.h"

#include <algorithm>
#include <array>

namespace glyph {
namespace {

using K = GlyphKind;
using R = GlyphRole;
// A missing byte is tested both as negative and as equal to kNoByte, so NB has to be below zero.
// Zero would not do, because the terminator row has 0 as its real storage and screen byte.
constexpr std::int16_t NB = kNoByte;
constexpr std::int16_t SD = kSameAsScreen;
constexpr GlyphForm None = GlyphForm::None, Isol = GlyphForm::Isol, Fina = GlyphForm::Fina, Medi = GlyphForm::Medi,
                    Init = GlyphForm::Init;
// The class describes the letter, not the single byte: beh is dual in all four of its rows, though
// its free forms do not connect onward. The joining flags further down are taken from the form
// instead, and the class counts there only for the kashida.
constexpr Joining JU = Joining::None, JR = Joining::Right, JD = Joining::Dual, JC = Joining::Causing,
                  JT = Joining::Transparent;

// Several rows may carry one storage byte: 0x8E is beh's medial 0x43 and its initial 0x44, and
// 0xFE has six rows, two forms for each of three letters. Among rows of one byte the order
// matters, because the indexes below mostly keep the first row that qualifies. A new row goes to
// its sorted place, or to the end if it has no storage byte, and its role decides which lookups
// see it.
constexpr GlyphRow kRows[] = {
    //     G     D     P      char    char2   drawn  kind        form  join erab key  role            name
    {0x00, 0x00, NB, 0, 0, 0, K::Control, None, JU, 0, 0, R::Primary, "terminator"},
    {0x01, 0xD3, SD, 0x064E, 0, 0x064E, K::Mark, None, JT, 1, 'U', R::Primary, "fatha"},
    {0x02, 0xD4, SD, 0x064F, 0, 0x064F, K::Mark, None, JT, 1, 'T', R::Primary, "damma"},
    {0x03, 0xD5, SD, 0x0650, 0, 0x0650, K::Mark, None, JT, 2, 'Y', R::Primary, "kasra"},
    {0x04, 0xD6, SD, 0x064B, 0, 0x064B, K::Mark, None, JT, 1, 'R', R::Primary, "fathatan"},
    {0x05, 0xD7, SD, 0x064C, 0, 0x064C, K::Mark, None, JT, 1, 'W', R::Primary, "dammatan"},
    {0x06, 0xD8, SD, 0x064D, 0, 0x064D, K::Mark, None, JT, 2, 'E', R::Primary, "kasratan"},
    {0x07, 0xD9, SD, 0x0651, 0, 0x0651, K::Mark, None, JT, 1, 'I', R::Primary, "shadda"},
    {0x08, 0x08, NB, 0x0008, 0, 0x0008, K::Control, None, JU, 0, 0, R::Primary, "backspace"},
    {0x09, 0x09, NB, 0x0009, 0, 0x0009, K::Control, None, JU, 0, 0, R::Primary, "tab"},
    {0x0A, 0x0A, 0x0A, 0x000A, 0, 0x000A, K::Control, None, JU, 0, 0, R::Primary, "line feed"},
    {0x0B, 0xDA, SD, 0x0652, 0, 0x0652, K::Mark, None, JT, 1, 'Q', R::Primary, "sukun"},
    {0x0C, 0xBF, SD, 0x0670, 0, 0x0670, K::Mark, None, JT, 1, 'X', R::Primary, "superscript alef"},
    {0x0D, 0x0D, 0x0D, 0x000D, 0, 0x000D, K::Control, None, JU, 0, 0, R::Primary, "carriage return"},
    {0x0E, 0xC0, SD, 0x0653, 0, 0x0653, K::Mark, None, JT, 1, 0, R::Primary, "maddah above"},
    {0x0F, 0xC1, SD, 0x0654, 0, 0x0654, K::Mark, None, JT, 1, 'O', R::Primary, "hamza above"},
    {0x10, NB, NB, 0, 0, 0, K::Control, None, JU, 0, 0, R::Primary, "control 16"},
    {0x11, NB, NB, 0, 0, 0, K::Control, None, JU, 0, 0, R::Primary, "control 17"},
    {0x12, 0xC2, SD, 0x0655, 0, 0x0655, K::Mark, None, JT, 2, 0, R::Primary, "hamza below"},
    {0x13, 0xC3, SD, 0x0651, 0x064E, 0x0651, K::Mark, None, JT, 3, 0, R::Primary, "shadda with fatha"},
    {0x14, 0xC4, SD, 0x0651, 0x064F, 0x0651, K::Mark, None, JT, 3, 0, R::Primary, "shadda with damma"},
    {0x15, 0xC5, SD, 0x0651, 0x0650, 0x0651, K::Mark, None, JT, 3, 0, R::Primary, "shadda with kasra"},
    {0x16, 0xC6, SD, 0x0651, 0x064B, 0x0651, K::Mark, None, JT, 3, 0, R::Primary, "shadda with fathatan"},
    {0x17, 0xC7, SD, 0x0651, 0x064C, 0x0651, K::Mark, None, JT, 3, 0, R::Primary, "shadda with dammatan"},
    {0x18, NB, NB, 0, 0, 0, K::Control, None, JU, 0, 0, R::Primary, "no-mark separator"},
    {0x19, 0x2D, SD, 0, 0, 0, K::Sign, None, JU, 0, 0, R::ImageOnly, "caption separator"},
    {0x1A, NB, NB, 0, 0, 0, K::Control, None, JU, 0, 0, R::Primary, "control 26"},
    {0x1B, NB, NB, 0x001B, 0, 0x001B, K::Control, None, JU, 0, 0, R::Primary, "escape"},
    {0x1C, NB, NB, 0, 0, 0, K::Control, None, JU, 0, 0, R::Primary, "control 28"},
    {0x1D, NB, NB, 0, 0, 0, K::Sign, None, JU, 0, 0, R::StorageOnly, "wildcard any one character"},
    {0x1E, 0xEA, SD, 0xFDF2, 0, 0xFDF2, K::Letter, None, JU, 0, 0, R::ShapeOnly, "allah ligature"},
    {0x1F, 0xF2, SD, 0xFDFA, 0, 0xFDFA, K::Letter, None, JU, 0, 0, R::ShapeOnly, "salla ligature"},
    {0x20, 0x20, 0x20, 0x0020, 0, 0x0020, K::Space, None, JU, 0, 0, R::Primary, "space"},
    {0x21, 0x59, SD, 0x0021, 0, 0x0021, K::Punct, None, JU, 0, 0, R::Primary, "exclamation mark"},
    {0x22, 0x7E, SD, 0x0022, 0, 0x0022, K::Punct, None, JU, 0, 0, R::ImageOnly, "quotation mark"},
    {0x23, 0xFE, SD, 0x0023, 0, 0x0023, K::Punct, None, JU, 0, 0, R::Primary, "number sign"},
    {0x24, NB, NB, 0x0024, 0, 0x0024, K::Punct, None, JU, 0, 0, R::Primary, "dollar sign"},
    {0x24, 0xFD, NB, 0x0024, 0, 0x0024, K::Punct, None, JU, 0, 0, R::ScreenOnly, "dollar sign key caption"},
    {0x25, 0x01, 0xFF, 0x0025, 0, 0x0025, K::Punct, None, JU, 0, 0, R::ImageOnly, "percent sign"},
    {0x26, 0x26, SD, 0x0026, 0, 0x0026, K::Punct, None, JU, 0, 0, R::Primary, "ampersand"},
    {0x27, 0x27, SD, 0x0027, 0, 0x0027, K::Punct, None, JU, 0, 0, R::Primary, "apostrophe"},
    {0x28, 0x03, NB, 0, 0, 0x203A, K::Sign, None, JU, 0, 0, R::ScreenOnly, "group sign close"},
    {0x28, 0x28, SD, 0x0028, 0, 0x0028, K::Punct, None, JU, 0, 0, R::Primary, "left parenthesis"},
    {0x29, 0x02, NB, 0, 0, 0x2039, K::Sign, None, JU, 0, 0, R::ScreenOnly, "group sign open"},
    {0x29, 0x29, SD, 0x0029, 0, 0x0029, K::Punct, None, JU, 0, 0, R::Primary, "right parenthesis"},
    {0x2A, 0x2A, SD, 0x002A, 0, 0x002A, K::Punct, None, JU, 0, 0, R::Primary, "asterisk"},
    {0x2B, 0x2B, SD, 0x002B, 0, 0x002B, K::Punct, None, JU, 0, 0, R::Primary, "plus sign"},
    {0x2C, 0x2C, SD, 0x002C, 0, 0x002C, K::Punct, None, JU, 0, 0, R::Primary, "comma"},
    {0x2D, 0x2D, SD, 0x002D, 0, 0x002D, K::Punct, None, JU, 0, 0, R::Primary, "hyphen-minus"},
    {0x2E, 0x2E, SD, 0x002E, 0, 0x002E, K::Punct, None, JU, 0, 0, R::Primary, "full stop"},
    {0x2F, 0x2F, SD, 0x002F, 0, 0x002F, K::Punct, None, JU, 0, 0, R::Primary, "solidus"},
    {0x30, 0x30, SD, 0x0030, 0, 0x0030, K::Digit, None, JU, 0, 0, R::Primary, "digit 0"},
    {0x31, 0x31, SD, 0x0031, 0, 0x0031, K::Digit, None, JU, 0, 0, R::Primary, "digit 1"},
    {0x32, 0x32, SD, 0x0032, 0, 0x0032, K::Digit, None, JU, 0, 0, R::Primary, "digit 2"},
    {0x32, 0xDB, SD, 0x0662, 0, 0x0662, K::Digit, None, JU, 0, 0, R::ScreenOnly, "arabic-indic digit 2"},
    {0x33, 0x33, SD, 0x0033, 0, 0x0033, K::Digit, None, JU, 0, 0, R::Primary, "digit 3"},
    {0x34, 0x34, SD, 0x0034, 0, 0x0034, K::Digit, None, JU, 0, 0, R::Primary, "digit 4"},
    {0x34, 0xDC, SD, 0x0664, 0, 0x0664, K::Digit, None, JU, 0, 0, R::ScreenOnly, "arabic-indic digit 4"},
    {0x35, 0x35, SD, 0x0035, 0, 0x0035, K::Digit, None, JU, 0, 0, R::Primary, "digit 5"},
    {0x35, 0xDD, SD, 0x0665, 0, 0x0665, K::Digit, None, JU, 0, 0, R::ScreenOnly, "arabic-indic digit 5"},
    {0x36, 0x36, SD, 0x0036, 0, 0x0036, K::Digit, None, JU, 0, 0, R::Primary, "digit 6"},
    {0x36, 0xDE, SD, 0x0666, 0, 0x0666, K::Digit, None, JU, 0, 0, R::ScreenOnly, "arabic-indic digit 6"},
    {0x37, 0x37, SD, 0x0037, 0, 0x0037, K::Digit, None, JU, 0, 0, R::Primary, "digit 7"},
    {0x38, 0x38, SD, 0x0038, 0, 0x0038, K::Digit, None, JU, 0, 0, R::Primary, "digit 8"},
    {0x39, 0x39, SD, 0x0039, 0, 0x0039, K::Digit, None, JU, 0, 0, R::Primary, "digit 9"},
    {0x3A, 0x3A, SD, 0x003A, 0, 0x003A, K::Punct, None, JU, 0, 0, R::Primary, "colon"},
    {0x3B, 0x3B, SD, 0x003B, 0, 0x003B, K::Punct, None, JU, 0, 0, R::Primary, "semicolon"},
    {0x3C, 0x3C, SD, 0x003C, 0, 0x003C, K::Punct, None, JU, 0, 0, R::Primary, "less-than sign"},
    {0x3D, 0x3D, SD, 0x003D, 0, 0x003D, K::Punct, None, JU, 0, 0, R::Primary, "equals sign"},
    {0x3E, 0x3E, SD, 0x003E, 0, 0x003E, K::Punct, None, JU, 0, 0, R::Primary, "greater-than sign"},
    {0x3F, 0x3F, SD, 0x003F, 0, 0x003F, K::Punct, None, JU, 0, 0, R::Primary, "question mark"},
    {0x40, 0x40, SD, 0x0040, 0, 0x0040, K::Punct, None, JU, 0, 0, R::Primary, "commercial at"},
    {0x41, NB, NB, 0x0041, 0, 0x0041, K::Latin, None, JU, 0, 0, R::Primary, "latin A"},
    {0x42, NB, NB, 0x0042, 0, 0x0042, K::Latin, None, JU, 0, 0, R::Primary, "latin B"},
    {0x43, NB, NB, 0x0043, 0, 0x0043, K::Latin, None, JU, 0, 0, R::Primary, "latin C"},
    {0x44, NB, NB, 0x0044, 0, 0x0044, K::Latin, None, JU, 0, 0, R::Primary, "latin D"},
    {0x45, NB, NB, 0x0045, 0, 0x0045, K::Latin, None, JU, 0, 0, R::Primary, "latin E"},
    {0x46, NB, NB, 0x0046, 0, 0x0046, K::Latin, None, JU, 0, 0, R::Primary, "latin F"},
    {0x47, NB, NB, 0x0047, 0, 0x0047, K::Latin, None, JU, 0, 0, R::Primary, "latin G"},
    {0x48, NB, NB, 0x0048, 0, 0x0048, K::Latin, None, JU, 0, 0, R::Primary, "latin H"},
    {0x49, NB, NB, 0x0049, 0, 0x0049, K::Latin, None, JU, 0, 0, R::Primary, "latin I"},
    {0x4A, NB, NB, 0x004A, 0, 0x004A, K::Latin, None, JU, 0, 0, R::Primary, "latin J"},
    {0x4B, NB, NB, 0x004B, 0, 0x004B, K::Latin, None, JU, 0, 0, R::Primary, "latin K"},
    {0x4C, NB, NB, 0x004C, 0, 0x004C, K::Latin, None, JU, 0, 0, R::Primary, "latin L"},
    {0x4D, NB, NB, 0x004D, 0, 0x004D, K::Latin, None, JU, 0, 0, R::Primary, "latin M"},
    {0x4E, NB, NB, 0x004E, 0, 0x004E, K::Latin, None, JU, 0, 0, R::Primary, "latin N"},
    {0x4F, NB, NB, 0x004F, 0, 0x004F, K::Latin, None, JU, 0, 0, R::Primary, "latin O"},
    {0x50, NB, NB, 0x0050, 0, 0x0050, K::Latin, None, JU, 0, 0, R::Primary, "latin P"},
    {0x51, NB, NB, 0x0051, 0, 0x0051, K::Latin, None, JU, 0, 0, R::Primary, "latin Q"},
    {0x52, NB, NB, 0x0052, 0, 0x0052, K::Latin, None, JU, 0, 0, R::Primary, "latin R"},
    {0x53, NB, NB, 0x0053, 0, 0x0053, K::Latin, None, JU, 0, 0, R::Primary, "latin S"},
    {0x54, NB, NB, 0x0054, 0, 0x0054, K::Latin, None, JU, 0, 0, R::Primary, "latin T"},
    {0x55, NB, NB, 0x0055, 0, 0x0055, K::Latin, None, JU, 0, 0, R::Primary, "latin U"},
    {0x56, NB, NB, 0x0056, 0, 0x0056, K::Latin, None, JU, 0, 0, R::Primary, "latin V"},
    {0x57, NB, NB, 0x0057, 0, 0x0057, K::Latin, None, JU, 0, 0, R::Primary, "latin W"},
    {0x58, NB, NB, 0x0058, 0, 0x0058, K::Latin, None, JU, 0, 0, R::Primary, "latin X"},
    {0x59, NB, NB, 0x0059, 0, 0x0059, K::Latin, None, JU, 0, 0, R::Primary, "latin Y"},
    {0x5A, NB, NB, 0x005A, 0, 0x005A, K::Latin, None, JU, 0, 0, R::Primary, "latin Z"},
    {0x5B, 0x10, 0xCB, 0x005B, 0, 0x005B, K::Punct, None, JU, 0, 0, R::Primary, "left square bracket"},
    {0x5C, 0x5C, SD, 0x005C, 0, 0x005C, K::Punct, None, JU, 0, 0, R::Primary, "reverse solidus"},
    {0x5D, 0x11, 0xCC, 0x005D, 0, 0x005D, K::Punct, None, JU, 0, 0, R::Primary, "right square bracket"},
    {0x5E, NB, NB, 0x005E, 0, 0x005E, K::Punct, None, JU, 0, 0, R::Primary, "circumflex accent"},
    {0x5E, 0x17, NB, 0x005E, 0, 0x005E, K::Punct, None, JU, 0, 0, R::ScreenOnly, "circumflex accent key caption"},
    {0x5F, NB, NB, 0x005F, 0, 0x005F, K::Punct, None, JU, 0, 0, R::Primary, "low line"},
    {0x5F, 0x18, NB, 0x005F, 0, 0x005F, K::Punct, None, JU, 0, 0, R::ScreenOnly, "low line key caption"},
    {0x60, NB, NB, 0x0060, 0, 0x0060, K::Punct, None, JU, 0, 0, R::Primary, "grave accent"},
    {0x60, 0xFB, NB, 0x0060, 0, 0x0060, K::Punct, None, JU, 0, 0, R::ScreenOnly, "grave accent key caption"},
    {0x61, NB, NB, 0x0061, 0, 0x0061, K::Latin, None, JU, 0, 0, R::Primary, "latin a"},
    {0x62, NB, NB, 0x0062, 0, 0x0062, K::Latin, None, JU, 0, 0, R::Primary, "latin b"},
    {0x63, NB, NB, 0x0063, 0, 0x0063, K::Latin, None, JU, 0, 0, R::Primary, "latin c"},
    {0x64, NB, NB, 0x0064, 0, 0x0064, K::Latin, None, JU, 0, 0, R::Primary, "latin d"},
    {0x65, NB, NB, 0x0065, 0, 0x0065, K::Latin, None, JU, 0, 0, R::Primary, "latin e"},
    {0x66, NB, NB, 0x0066, 0, 0x0066, K::Latin, None, JU, 0, 0, R::Primary, "latin f"},
    {0x67, NB, NB, 0x0067, 0, 0x0067, K::Latin, None, JU, 0, 0, R::Primary, "latin g"},
    {0x68, NB, NB, 0x0068, 0, 0x0068, K::Latin, None, JU, 0, 0, R::Primary, "latin h"},
    {0x69, NB, NB, 0x0069, 0, 0x0069, K::Latin, None, JU, 0, 0, R::Primary, "latin i"},
    {0x6A, NB, NB, 0x006A, 0, 0x006A, K::Latin, None, JU, 0, 0, R::Primary, "latin j"},
    {0x6B, NB, NB, 0x006B, 0, 0x006B, K::Latin, None, JU, 0, 0, R::Primary, "latin k"},
    {0x6C, NB, NB, 0x006C, 0, 0x006C, K::Latin, None, JU, 0, 0, R::Primary, "latin l"},
    {0x6D, NB, NB, 0x006D, 0, 0x006D, K::Latin, None, JU, 0, 0, R::Primary, "latin m"},
    {0x6E, NB, NB, 0x006E, 0, 0x006E, K::Latin, None, JU, 0, 0, R::Primary, "latin n"},
    {0x6F, NB, NB, 0x006F, 0, 0x006F, K::Latin, None, JU, 0, 0, R::Primary, "latin o"},
    {0x70, NB, NB, 0x0070, 0, 0x0070, K::Latin, None, JU, 0, 0, R::Primary, "latin p"},
    {0x71, NB, NB, 0x0071, 0, 0x0071, K::Latin, None, JU, 0, 0, R::Primary, "latin q"},
    {0x72, NB, NB, 0x0072, 0, 0x0072, K::Latin, None, JU, 0, 0, R::Primary, "latin r"},
    {0x73, NB, NB, 0x0073, 0, 0x0073, K::Latin, None, JU, 0, 0, R::Primary, "latin s"},
    {0x74, NB, NB, 0x0074, 0, 0x0074, K::Latin, None, JU, 0, 0, R::Primary, "latin t"},
    {0x75, NB, NB, 0x0075, 0, 0x0075, K::Latin, None, JU, 0, 0, R::Primary, "latin u"},
    {0x76, NB, NB, 0x0076, 0, 0x0076, K::Latin, None, JU, 0, 0, R::Primary, "latin v"},
    {0x77, NB, NB, 0x0077, 0, 0x0077, K::Latin, None, JU, 0, 0, R::Primary, "latin w"},
    {0x78, NB, NB, 0x0078, 0, 0x0078, K::Latin, None, JU, 0, 0, R::Primary, "latin x"},
    {0x79, NB, NB, 0x0079, 0, 0x0079, K::Latin, None, JU, 0, 0, R::Primary, "latin y"},
    {0x7A, NB, NB, 0x007A, 0, 0x007A, K::Latin, None, JU, 0, 0, R::Primary, "latin z"},
    {0x7B, NB, NB, 0x007B, 0, 0x007B, K::Punct, None, JU, 0, 0, R::Primary, "left curly bracket"},
    {0x7B, 0x1A, NB, 0x007B, 0, 0x007B, K::Punct, None, JU, 0, 0, R::ScreenOnly, "left curly bracket key caption"},
    {0x7C, NB, NB, 0x007C, 0, 0x007C, K::Punct, None, JU, 0, 0, R::Primary, "vertical line"},
    {0x7C, 0x1B, NB, 0x007C, 0, 0x007C, K::Punct, None, JU, 0, 0, R::ScreenOnly, "vertical line key caption"},
    {0x7D, NB, NB, 0x007D, 0, 0x007D, K::Punct, None, JU, 0, 0, R::Primary, "right curly bracket"},
    {0x7D, 0x1C, NB, 0x007D, 0, 0x007D, K::Punct, None, JU, 0, 0, R::ScreenOnly, "right curly bracket key caption"},
    {0x7E, NB, NB, 0x007E, 0, 0x007E, K::Punct, None, JU, 0, 0, R::Primary, "tilde"},
    {0x7E, 0xFC, NB, 0x007E, 0, 0x007E, K::Punct, None, JU, 0, 0, R::ScreenOnly, "tilde key caption"},
    {0x80, 0x5D, SD, 0x0647, 0, 0xFEEB, K::Letter, Init, JD, 0, 'i', R::Primary, "heh"},
    {0x81, 0x1D, 0xC8, 0x0622, 0, 0xFE81, K::Letter, Isol, JR, 0, 'H', R::Primary, "alef with madda"},
    {0x82, 0x1E, 0xC9, 0x0627, 0, 0xFE8D, K::Letter, Isol, JR, 0, 'h', R::Primary, "alef"},
    {0x83, 0x1F, 0xCA, 0x0627, 0, 0xFE8E, K::Letter, Fina, JR, 0, 0, R::Primary, "alef"},
    {0x84, 0xF9, SD, 0x0621, 0, 0xFE80, K::Letter, None, JU, 0, 'm', R::Primary, "hamza"},
    {0x85, 0x21, SD, 0x0622, 0, 0xFE82, K::Letter, Fina, JR, 0, 0, R::Primary, "alef with madda"},
    {0x86, 0x22, SD, 0x0623, 0, 0xFE83, K::Letter, Isol, JR, 0, 'G', R::Primary, "alef with hamza above"},
    {0x87, 0x23, SD, 0x0623, 0, 0xFE84, K::Letter, Fina, JR, 0, 0, R::Primary, "alef with hamza above"},
    {0x88, 0x24, SD, 0x0625, 0, 0xFE87, K::Letter, Isol, JR, 0, 'F', R::Primary, "alef with hamza below"},
    {0x89, 0x25, SD, 0x0625, 0, 0xFE88, K::Letter, Fina, JR, 0, 0, R::Primary, "alef with hamza below"},
    {0x8A, 0x83, SD, 0x0639, 0, 0xFECB, K::Letter, Init, JD, 0, 'u', R::Primary, "ain"},
    {0x8B, 0x93, SD, 0x063A, 0, 0xFECF, K::Letter, Init, JD, 0, 'y', R::Primary, "ghain"},
    {0x8C, 0xF0, SD, 0x064A, 0, 0xFEF1, K::Letter, Isol, JD, 0, 'D', R::Primary, "arabic yeh"},
    {0x8D, 0xF4, SD, 0x0649, 0, 0xFEEF, K::Letter, Isol, JD, 0, 'V', R::Primary, "alef maksura"},
    {0x8E, 0x43, SD, 0x0628, 0, 0xFE92, K::Letter, Medi, JD, 0, 0, R::Primary, "beh"},
    {0x8E, 0x44, SD, 0x0628, 0, 0xFE91, K::Letter, Init, JD, 0, 'f', R::Primary, "beh"},
    {0x8F, 0x41, SD, 0x0628, 0, 0xFE8F, K::Letter, Isol, JD, 0, 0, R::Primary, "beh"},
    {0x8F, 0x42, SD, 0x0628, 0, 0xFE90, K::Letter, Fina, JD, 0, 0, R::Primary, "beh"},
    {0x90, 0x47, SD, 0x067E, 0, 0xFB59, K::Letter, Medi, JD, 0, 0, R::Primary, "peh"},
    {0x90, 0x48, SD, 0x067E, 0, 0xFB58, K::Letter, Init, JD, 0, '\\', R::Primary, "peh"},
    {0x91, 0x45, SD, 0x067E, 0, 0xFB56, K::Letter, Isol, JD, 0, 0, R::Primary, "peh"},
    {0x91, 0x46, SD, 0x067E, 0, 0xFB57, K::Letter, Fina, JD, 0, 0, R::Primary, "peh"},
    {0x92, 0x4B, SD, 0x062A, 0, 0xFE98, K::Letter, Medi, JD, 0, 0, R::Primary, "teh"},
    {0x92, 0x4C, SD, 0x062A, 0, 0xFE97, K::Letter, Init, JD, 0, 'j', R::Primary, "teh"},
    {0x93, 0x49, SD, 0x062A, 0, 0xFE95, K::Letter, Isol, JD, 0, 0, R::Primary, "teh"},
    {0x93, 0x4A, SD, 0x062A, 0, 0xFE96, K::Letter, Fina, JD, 0, 0, R::Primary, "teh"},
    {0x94, 0x4F, SD, 0x062B, 0, 0xFE9C, K::Letter, Medi, JD, 0, 0, R::Primary, "theh"},
    {0x94, 0x50, SD, 0x062B, 0, 0xFE9B, K::Letter, Init, JD, 0, 'e', R::Primary, "theh"},
    {0x95, 0x4D, SD, 0x062B, 0, 0xFE99, K::Letter, Isol, JD, 0, 0, R::Primary, "theh"},
    {0x95, 0x4E, SD, 0x062B, 0, 0xFE9A, K::Letter, Fina, JD, 0, 0, R::Primary, "theh"},
    {0x96, 0x53, SD, 0x062C, 0, 0xFEA0, K::Letter, Medi, JD, 0, 0, R::Primary, "jeem"},
    {0x96, 0x54, SD, 0x062C, 0, 0xFE9F, K::Letter, Init, JD, 0, '[', R::Primary, "jeem"},
    {0x97, 0x51, SD, 0x062C, 0, 0xFE9D, K::Letter, Isol, JD, 0, 0, R::Primary, "jeem"},
    {0x97, 0x52, SD, 0x062C, 0, 0xFE9E, K::Letter, Fina, JD, 0, 0, R::Primary, "jeem"},
    {0x98, 0x57, SD, 0x0686, 0, 0xFB7D, K::Letter, Medi, JD, 0, 0, R::Primary, "tcheh"},
    {0x98, 0x58, SD, 0x0686, 0, 0xFB7C, K::Letter, Init, JD, 0, ']', R::Primary, "tcheh"},
    {0x99, 0x55, SD, 0x0686, 0, 0xFB7A, K::Letter, Isol, JD, 0, 0, R::Primary, "tcheh"},
    {0x99, 0x56, SD, 0x0686, 0, 0xFB7B, K::Letter, Fina, JD, 0, 0, R::Primary, "tcheh"},
    {0x9A, 0x60, SD, 0x062D, 0, 0xFEA4, K::Letter, Medi, JD, 0, 0, R::Primary, "hah"},
    {0x9A, 0x61, SD, 0x062D, 0, 0xFEA3, K::Letter, Init, JD, 0, 'p', R::Primary, "hah"},
    {0x9B, 0x5E, SD, 0x062D, 0, 0xFEA1, K::Letter, Isol, JD, 0, 0, R::Primary, "hah"},
    {0x9B, 0x5F, SD, 0x062D, 0, 0xFEA2, K::Letter, Fina, JD, 0, 0, R::Primary, "hah"},
    {0x9C, 0x64, SD, 0x062E, 0, 0xFEA8, K::Letter, Medi, JD, 0, 0, R::Primary, "khah"},
    {0x9C, 0x65, SD, 0x062E, 0, 0xFEA7, K::Letter, Init, JD, 0, 'o', R::Primary, "khah"},
    {0x9D, 0x62, SD, 0x062E, 0, 0xFEA5, K::Letter, Isol, JD, 0, 0, R::Primary, "khah"},
    {0x9D, 0x63, SD, 0x062E, 0, 0xFEA6, K::Letter, Fina, JD, 0, 0, R::Primary, "khah"},
    {0x9E, 0xAC, SD, 0x062F, 0, 0xFEA9, K::Letter, Isol, JR, 0, 'n', R::Primary, "dal"},
    {0x9E, 0xAD, SD, 0x062F, 0, 0xFEAA, K::Letter, Fina, JR, 0, 0, R::Primary, "dal"},
    {0x9F, 0xB5, SD, 0x0630, 0, 0xFEAB, K::Letter, Isol, JR, 0, 'b', R::Primary, "thal"},
    {0x9F, 0xB6, SD, 0x0630, 0, 0xFEAC, K::Letter, Fina, JR, 0, 0, R::Primary, "thal"},
    {0xA0, 0xDF, SD, 0x0631, 0, 0xFEAD, K::Letter, Isol, JR, 0, 'v', R::Primary, "reh"},
    {0xA0, 0xE0, SD, 0x0631, 0, 0xFEAE, K::Letter, Fina, JR, 0, 0, R::Primary, "reh"},
    {0xA1, 0xE1, SD, 0x0632, 0, 0xFEAF, K::Letter, Isol, JR, 0, 'c', R::Primary, "zain"},
    {0xA1, 0xE2, SD, 0x0632, 0, 0xFEB0, K::Letter, Fina, JR, 0, 0, R::Primary, "zain"},
    {0xA2, 0xE3, SD, 0x0698, 0, 0xFB8A, K::Letter, Isol, JR, 0, 'C', R::Primary, "jeh"},
    {0xA2, 0xE4, SD, 0x0698, 0, 0xFB8B, K::Letter, Fina, JR, 0, 0, R::Primary, "jeh"},
    {0xA3, 0x68, SD, 0x0633, 0, 0xFEB4, K::Letter, Medi, JD, 0, 0, R::Primary, "seen"},
    {0xA3, 0x69, SD, 0x0633, 0, 0xFEB3, K::Letter, Init, JD, 0, 's', R::Primary, "seen"},
    {0xA4, 0x66, SD, 0x0633, 0, 0xFEB1, K::Letter, Isol, JD, 0, 0, R::Primary, "seen"},
    {0xA4, 0x67, SD, 0x0633, 0, 0xFEB2, K::Letter, Fina, JD, 0, 0, R::Primary, "seen"},
    {0xA5, 0x6C, SD, 0x0634, 0, 0xFEB8, K::Letter, Medi, JD, 0, 0, R::Primary, "sheen"},
    {0xA5, 0x6D, SD, 0x0634, 0, 0xFEB7, K::Letter, Init, JD, 0, 'a', R::Primary, "sheen"},
    {0xA6, 0x6A, SD, 0x0634, 0, 0xFEB5, K::Letter, Isol, JD, 0, 0, R::Primary, "sheen"},
    {0xA6, 0x6B, SD, 0x0634, 0, 0xFEB6, K::Letter, Fina, JD, 0, 0, R::Primary, "sheen"},
    {0xA7, 0x70, SD, 0x0635, 0, 0xFEBC, K::Letter, Medi, JD, 0, 0, R::Primary, "sad"},
    {0xA7, 0x71, SD, 0x0635, 0, 0xFEBB, K::Letter, Init, JD, 0, 'w', R::Primary, "sad"},
    {0xA8, 0x6E, SD, 0x0635, 0, 0xFEB9, K::Letter, Isol, JD, 0, 0, R::Primary, "sad"},
    {0xA8, 0x6F, SD, 0x0635, 0, 0xFEBA, K::Letter, Fina, JD, 0, 0, R::Primary, "sad"},
    {0xA9, 0x74, SD, 0x0636, 0, 0xFEC0, K::Letter, Medi, JD, 0, 0, R::Primary, "dad"},
    {0xA9, 0x75, SD, 0x0636, 0, 0xFEBF, K::Letter, Init, JD, 0, 'q', R::Primary, "dad"},
    {0xAA, 0x72, SD, 0x0636, 0, 0xFEBD, K::Letter, Isol, JD, 0, 0, R::Primary, "dad"},
    {0xAA, 0x73, SD, 0x0636, 0, 0xFEBE, K::Letter, Fina, JD, 0, 0, R::Primary, "dad"},
    {0xAB, 0x76, SD, 0x0637, 0, 0xFEC1, K::Letter, Isol, JD, 0, 0, R::Primary, "tah"},
    {0xAB, 0x77, SD, 0x0637, 0, 0xFEC2, K::Letter, Fina, JD, 0, 0, R::Primary, "tah"},
    {0xAB, 0x78, SD, 0x0637, 0, 0xFEC4, K::Letter, Medi, JD, 0, 0, R::Primary, "tah"},
    {0xAB, 0x79, SD, 0x0637, 0, 0xFEC3, K::Letter, Init, JD, 0, 'x', R::Primary, "tah"},
    {0xAC, 0x7A, SD, 0x0638, 0, 0xFEC5, K::Letter, Isol, JD, 0, 0, R::Primary, "zah"},
    {0xAC, 0x7B, SD, 0x0638, 0, 0xFEC6, K::Letter, Fina, JD, 0, 0, R::Primary, "zah"},
    {0xAC, 0x7C, SD, 0x0638, 0, 0xFEC8, K::Letter, Medi, JD, 0, 0, R::Primary, "zah"},
    {0xAC, 0x7D, SD, 0x0638, 0, 0xFEC7, K::Letter, Init, JD, 0, 'z', R::Primary, "zah"},
    {0xAD, 0xEC, SD, 0x0629, 0, 0xFE94, K::Letter, Fina, JR, 0, 0, R::Primary, "teh marbuta"},
    {0xAE, 0xEB, SD, 0x0629, 0, 0xFE93, K::Letter, Isol, JR, 0, 'S', R::Primary, "teh marbuta"},
    {0xAF, 0xE7, SD, 0x0624, 0, 0xFE85, K::Letter, Isol, JR, 0, 'A', R::Primary, "waw with hamza"},
    {0xAF, 0xE8, SD, 0x0624, 0, 0xFE86, K::Letter, Fina, JR, 0, 0, R::Primary, "waw with hamza"},
    {0xB0, 0xFA, SD, 0x200C, 0, 0x200C, K::Zwnj, None, JU, 0, 'M', R::Primary, "zero width non-joiner"},
    {0xB1, NB, NB, 0, 0, 0, K::Control, None, JU, 0, 0, R::StorageOnly, "paragraph mark"},
    {0xB2, 0x80, SD, 0x0639, 0, 0xFEC9, K::Letter, Isol, JD, 0, 0, R::Primary, "ain"},
    {0xB3, 0x90, SD, 0x063A, 0, 0xFECD, K::Letter, Isol, JD, 0, 0, R::Primary, "ghain"},
    {0xB4, 0x81, SD, 0x0639, 0, 0xFECA, K::Letter, Fina, JD, 0, 0, R::Primary, "ain"},
    {0xB5, 0x8A, SD, 0x0644, 0x0622, 0xFEF5, K::Letter, Isol, JR, 0, 0, R::ShapeOnly, "lam with alef with madda"},
    {0xB6, 0x8B, SD, 0x0644, 0x0622, 0xFEF6, K::Letter, Fina, JR, 0, 0, R::ShapeOnly, "lam with alef with madda"},
    {0xB7, 0x8C, SD, 0x0644, 0x0623, 0xFEF7, K::Letter, Isol, JR, 0, 0, R::ShapeOnly, "lam with alef with hamza above"},
    {0xB8, 0x8D, SD, 0x0644, 0x0623, 0xFEF8, K::Letter, Fina, JR, 0, 0, R::ShapeOnly, "lam with alef with hamza above"},
    {0xB9, 0x8F, SD, 0x0644, 0x0625, 0xFEFA, K::Letter, Fina, JR, 0, 0, R::ShapeOnly, "lam with alef with hamza below"},
    {0xBA, 0x8E, SD, 0x0644, 0x0625, 0xFEF9, K::Letter, Isol, JR, 0, 0, R::ShapeOnly, "lam with alef with hamza below"},
    {0xBB, 0xF6, SD, 0x0671, 0, 0xFB50, K::Letter, Isol, JR, 0, 0, R::ShapeOnly, "alef wasla"},
    {0xBC, 0xED, SD, 0x060C, 0, 0x060C, K::Punct, None, JU, 0, 'N', R::Primary, "arabic comma"},
    {0xBD, 0xF7, SD, 0x0671, 0, 0xFB51, K::Letter, Fina, JR, 0, 0, R::ShapeOnly, "alef wasla"},
    {0xC4, NB, NB, 0, 0, 0, K::Control, None, JU, 0, 0, R::StorageOnly, "format-only glyph"},
    {0xD5, 0x5A, SD, 0x0647, 0, 0xFEE9, K::Letter, Isol, JD, 0, 0, R::Primary, "heh"},
    {0xD6, 0xAE, SD, 0x061B, 0, 0x061B, K::Punct, None, JU, 0, 'B', R::Primary, "arabic semicolon"},
    {0xD7, 0xB7, SD, 0x061F, 0, 0x061F, K::Punct, None, JU, 0, '?', R::Primary, "arabic question mark"},
    {0xD8, 0x7E, SD, 0x00AB, 0, 0x00AB, K::Punct, None, JU, 0, 'K', R::Primary, "left guillemet"},
    {0xD9, 0x7F, SD, 0x00BB, 0, 0x00BB, K::Punct, None, JU, 0, 'L', R::Primary, "right guillemet"},
    {0xDA, 0x01, 0xFF, 0x066A, 0, 0x066A, K::Punct, None, JU, 0, '%', R::Primary, "arabic percent sign"},
    {0xDB, 0xBD, SD, 0x066B, 0, 0x066B, K::Punct, None, JU, 0, 0, R::Primary, "arabic decimal separator"},
    {0xDC, 0xE9, 0x2C, 0x066C, 0, 0x066C, K::Punct, None, JU, 0, 0, R::Primary, "arabic thousands separator"},
    {0xDD, 0x2E, SD, 0x002E, 0, 0x002E, K::Punct, None, JU, 0, '.', R::Typed, "typed full stop"},
    {0xE0, 0x91, SD, 0x063A, 0, 0xFECE, K::Letter, Fina, JD, 0, 0, R::Primary, "ghain"},
    {0xE1, 0x5B, SD, 0x0647, 0, 0xFEEA, K::Letter, Fina, JD, 0, 0, R::Primary, "heh"},
    {0xE2, 0x96, SD, 0x0641, 0, 0xFED4, K::Letter, Medi, JD, 0, 0, R::Primary, "feh"},
    {0xE2, 0x97, SD, 0x0641, 0, 0xFED3, K::Letter, Init, JD, 0, 't', R::Primary, "feh"},
    {0xE3, 0x94, SD, 0x0641, 0, 0xFED1, K::Letter, Isol, JD, 0, 0, R::Primary, "feh"},
    {0xE3, 0x95, SD, 0x0641, 0, 0xFED2, K::Letter, Fina, JD, 0, 0, R::Primary, "feh"},
    {0xE4, 0x9A, SD, 0x0642, 0, 0xFED8, K::Letter, Medi, JD, 0, 0, R::Primary, "qaf"},
    {0xE4, 0x9B, SD, 0x0642, 0, 0xFED7, K::Letter, Init, JD, 0, 'r', R::Primary, "qaf"},
    {0xE5, 0x98, SD, 0x0642, 0, 0xFED5, K::Letter, Isol, JD, 0, 0, R::Primary, "qaf"},
    {0xE5, 0x99, SD, 0x0642, 0, 0xFED6, K::Letter, Fina, JD, 0, 0, R::Primary, "qaf"},
    {0xE6, 0x9E, SD, 0x06A9, 0, 0xFB91, K::Letter, Medi, JD, 0, 0, R::Primary, "keheh"},
    {0xE6, 0x9E, SD, 0x0643, 0, 0xFEDC, K::Letter, Medi, JD, 0, 0, R::ArabicReading, "arabic kaf"},
    {0xE6, 0x9F, SD, 0x06A9, 0, 0xFB90, K::Letter, Init, JD, 0, ';', R::Primary, "keheh"},
    {0xE6, 0x9F, SD, 0x0643, 0, 0xFEDB, K::Letter, Init, JD, 0, 0, R::ArabicReading, "arabic kaf"},
    {0xE7, 0x9C, SD, 0x06A9, 0, 0xFB8E, K::Letter, Isol, JD, 0, 0, R::Primary, "keheh"},
    {0xE7, 0x9D, SD, 0x06A9, 0, 0xFB8F, K::Letter, Fina, JD, 0, 0, R::Primary, "keheh"},
    {0xE8, 0xEF, SD, 0x0643, 0, 0xFEDA, K::Letter, Fina, JD, 0, 0, R::Primary, "arabic kaf"},
    {0xE9, 0xEE, SD, 0x0643, 0, 0xFED9, K::Letter, Isol, JD, 0, 'Z', R::Primary, "arabic kaf"},
    {0xEA, 0xA2, SD, 0x06AF, 0, 0xFB95, K::Letter, Medi, JD, 0, 0, R::Primary, "gaf"},
    {0xEA, 0xA3, SD, 0x06AF, 0, 0xFB94, K::Letter, Init, JD, 0, '\'', R::Primary, "gaf"},
    {0xEB, 0xA0, SD, 0x06AF, 0, 0xFB92, K::Letter, Isol, JD, 0, 0, R::Primary, "gaf"},
    {0xEB, 0xA1, SD, 0x06AF, 0, 0xFB93, K::Letter, Fina, JD, 0, 0, R::Primary, "gaf"},
    {0xEC, 0x84, SD, 0x0644, 0, 0xFEDD, K::Letter, Isol, JD, 0, 0, R::Primary, "lam"},
    {0xEC, 0x85, SD, 0x0644, 0, 0xFEDE, K::Letter, Fina, JD, 0, 0, R::Primary, "lam"},
    {0xED, 0xA6, SD, 0x0645, 0, 0xFEE4, K::Letter, Medi, JD, 0, 0, R::Primary, "meem"},
    {0xED, 0xA7, SD, 0x0645, 0, 0xFEE3, K::Letter, Init, JD, 0, 'l', R::Primary, "meem"},
    {0xEE, 0xA4, SD, 0x0645, 0, 0xFEE1, K::Letter, Isol, JD, 0, 0, R::Primary, "meem"},
    {0xEE, 0xA5, SD, 0x0645, 0, 0xFEE2, K::Letter, Fina, JD, 0, 0, R::Primary, "meem"},
    {0xEF, 0xAA, SD, 0x0646, 0, 0xFEE8, K::Letter, Medi, JD, 0, 0, R::Primary, "noon"},
    {0xEF, 0xAB, SD, 0x0646, 0, 0xFEE7, K::Letter, Init, JD, 0, 'k', R::Primary, "noon"},
    {0xF0, 0x88, SD, 0x0644, 0x0627, 0xFEFB, K::Letter, Isol, JR, 0, 0, R::Primary, "lam with alef"},
    {0xF0, 0x89, SD, 0x0644, 0x0627, 0xFEFC, K::Letter, Fina, JR, 0, 0, R::Primary, "lam with alef"},
    {0xF1, 0x86, SD, 0x0644, 0, 0xFEE0, K::Letter, Medi, JD, 0, 0, R::Primary, "lam"},
    {0xF1, 0x87, SD, 0x0644, 0, 0xFEDF, K::Letter, Init, JD, 0, 'g', R::Primary, "lam"},
    {0xF2, 0xA8, SD, 0x0646, 0, 0xFEE5, K::Letter, Isol, JD, 0, 0, R::Primary, "noon"},
    {0xF2, 0xA9, SD, 0x0646, 0, 0xFEE6, K::Letter, Fina, JD, 0, 0, R::Primary, "noon"},
    {0xF3, 0xE5, SD, 0x0648, 0, 0xFEED, K::Letter, Isol, JR, 0, ',', R::Primary, "waw"},
    {0xF3, 0xE6, SD, 0x0648, 0, 0xFEEE, K::Letter, Fina, JR, 0, 0, R::Primary, "waw"},
    {0xF4, 0x82, SD, 0x0639, 0, 0xFECC, K::Letter, Medi, JD, 0, 0, R::Primary, "ain"},
    {0xF5, 0x92, SD, 0x063A, 0, 0xFED0, K::Letter, Medi, JD, 0, 0, R::Primary, "ghain"},
    {0xF6, 0xF8, SD, 0x0647, 0, 0xFEEC, K::Letter, Medi, JD, 0, 0, R::Primary, "heh"},
    {0xF7, 0xBA, SD, 0x0626, 0, 0xFE8A, K::Letter, Fina, JD, 0, 0, R::Primary, "yeh with hamza above"},
    {0xF8, 0xB9, SD, 0x0626, 0, 0xFE89, K::Letter, Isol, JD, 0, 0, R::Primary, "yeh with hamza above"},
    {0xF9, 0xF1, SD, 0x064A, 0, 0xFEF2, K::Letter, Fina, JD, 0, 0, R::Primary, "arabic yeh"},
    {0xFA, 0xB1, SD, 0x06CC, 0, 0xFBFC, K::Letter, Isol, JD, 0, 0, R::Primary, "yeh"},
    {0xFB, 0xF5, SD, 0x0649, 0, 0xFEF0, K::Letter, Fina, JD, 0, 0, R::Primary, "alef maksura"},
    {0xFC, 0xB2, SD, 0x06CC, 0, 0xFBFD, K::Letter, Fina, JD, 0, 0, R::Primary, "yeh"},
    {0xFD, 0xB0, 0xFD, 0x0640, 0, 0x0640, K::Kashida, None, JC, 0, 'J', R::Primary, "tatweel"},
    {0xFE, 0xB3, SD, 0x06CC, 0, 0xFBFF, K::Letter, Medi, JD, 0, 0, R::PersianReading, "yeh"},
    {0xFE, 0xB3, SD, 0x064A, 0, 0xFEF4, K::Letter, Medi, JD, 0, 0, R::ArabicReading, "arabic yeh"},
    {0xFE, 0xB3, SD, 0x0649, 0, 0xFBE9, K::Letter, Medi, JD, 0, 0, R::Alias, "alef maksura"},
    {0xFE, 0xB4, SD, 0x06CC, 0, 0xFBFE, K::Letter, Init, JD, 0, 'd', R::PersianReading, "yeh"},
    {0xFE, 0xB4, SD, 0x064A, 0, 0xFEF3, K::Letter, Init, JD, 0, 0, R::ArabicReading, "arabic yeh"},
    {0xFE, 0xB4, SD, 0x0649, 0, 0xFBE8, K::Letter, Init, JD, 0, 0, R::Alias, "alef maksura"},
    {NB, 0x0E, NB, 0, 0, 0x2022, K::Sign, None, JU, 0, 0, R::ScreenOnly, "link sign"},
    {NB, 0xAF, SD, 0, 0, 0x2500, K::Sign, None, JU, 0, 0, R::ScreenOnly, "fill"},
    {NB, 0xB8, SD, 0, 0, 0x002E, K::Sign, None, JU, 0, 0, R::ScreenOnly, "ellipsis dot"},
    {NB, 0xBB, SD, 0x0626, 0, 0xFE8C, K::Letter, Medi, JD, 0, 0, R::Primary, "yeh with hamza above"},
    {NB, 0xBC, SD, 0x0626, 0, 0xFE8B, K::Letter, Init, JD, 0, 'P', R::Primary, "yeh with hamza above"},
    {NB, 0xF3, SD, 0, 0, 0x2713, K::Sign, None, JU, 0, 0, R::ScreenOnly, "tick"},
    {NB, 0xBE, 0x04, 0, 0, 0, K::Sign, None, JU, 0, 0, R::ScreenOnly, "lam's mark sign"},
    {NB, NB, 0xFB, 0, 0, 0x002E, K::Sign, None, JU, 0, 0, R::PrintOnly, "footnote close"},
    {NB, NB, 0xFC, 0, 0, 0x002E, K::Sign, None, JU, 0, 0, R::PrintOnly, "footnote open"},
};

// Compares each row with the one before it, at compile time. Equal bytes pass, since a letter has
// a row for each form and a shared byte a row for each reading. How such rows are ordered among
// themselves is not checked and has to be kept by hand.
constexpr bool RowsSortedByStorage() {
  for (std::size_t i = 1; i < std::size(kRows); ++i) {
    // 999 is above any byte value, so rows without a storage byte belong after 0xFE, and a row
    // with a byte placed behind them fails the check.
    const auto a = kRows[i - 1].g < 0 ? 999 : kRows[i - 1].g;
    const auto b = kRows[i].g < 0 ? 999 : kRows[i].g;
    if (a > b) return false;
  }
  return true;
}
static_assert(RowsSortedByStorage(), "keep the master table sorted by storage byte");

// Decides by role whether a row may explain a byte found in stored text. A screen-only row lists a
// storage byte without being its reading: the closing group sign stands before the parenthesis
// under 0x28 and, being first, would take that byte over. An alias works in the other direction
// only, from character to byte.
bool ReadsBackFromStorage(const GlyphRow& r) {
  switch (r.role) {
    case R::Alias:
    case R::ScreenOnly:
    case R::PrintOnly:
      return false;
    default:
      // A role not listed above reads back by default, so a new one-way role needs a case of its
      // own. Rows with no storage byte are refused here, which lets the caller cast g to an index.
      return r.g >= 0;
  }
}

// Pointers into the fixed rows and a set of joining bits per byte, so that a lookup is a single
// array access. A storage byte that no row explains, such as 0x7F or 0xFF, keeps null pointers in
// both language tables and has no bits set.
struct StorageIndex {
  // The two language tables differ only at the shared bytes: 0xE6 is keheh in one and Arabic kaf
  // in the other, and 0xFE is yeh or Arabic yeh.
  std::array<const GlyphRow*, 256> persian{};
  std::array<const GlyphRow*, 256> arabic{};
  std::array<const GlyphRow*, 256> screen{};
  // bit 0 joins next, bit 1 accepts a join, bit 2 a form that does not
  // join the next glyph (isolated, final, none), bit 3 a form that no
  // glyph before joins (isolated, initial, none)
  std::array<std::uint8_t, 256> flags{};
};

// Built on the first call and constant afterwards; the language guarantees a single initialization
// even when several threads arrive together. The rows are compile-time constants, so the index
// does not depend on the order in which other files set up their globals.
const StorageIndex& Index() {
  static const StorageIndex index = [] {
    StorageIndex x;
    for (const GlyphRow& r : kRows) {
      if (ReadsBackFromStorage(r)) {
        const auto g = static_cast<std::uint8_t>(r.g);
        // A language's own reading of a shared byte wins over the common one.
        auto take = [&](const GlyphRow*& slot, R own, R other) {
          // The slot is a reference, so assigning to it changes the index entry itself. Rows of
          // the other language are dropped, the first remaining row fills the slot, and a row of
          // the language's own replaces it unless the slot already holds such a row. For 0xE6 in
          // Arabic, keheh's medial row comes first, Arabic kaf's medial row replaces it, and the
          // initial rows of both change nothing.
          if (r.role == other) return;
          if (!slot || (r.role == own && slot->role != own)) slot = &r;
        };
        // A byte that serves several forms keeps the row of one form: 0x8E is indexed as medial
        // beh and 0x8F as isolated beh. The form in that row does not tell how the glyph stands in
        // a word; the flags, gathered from all readable rows of the byte, do.
        take(x.persian[g], R::PersianReading, R::ArabicReading);
        take(x.arabic[g], R::ArabicReading, R::PersianReading);
        // The bits of all forms are combined. Beh's 0x8E collects 3 as medial and 9 as initial,
        // which makes 11; 0x8F collects 12 as isolated and 6 as final, which makes 14. Ain has a
        // storage byte for each form, so its final 0xB4 is just 6 and its medial 0xF4 just 3.
        if (r.form == Medi || r.form == Init || r.join == JC) x.flags[g] |= 1;
        // The kashida has no form, so its joining class sets the first two bits, and the two tests
        // below set the others as for any glyph without a form. 0xFD ends up with all four, 15.
        if (r.form == Medi || r.form == Fina || r.join == JC) x.flags[g] |= 2;
        if (r.form != Medi && r.form != Init) x.flags[g] |= 4;
        if (r.form != Medi && r.form != Fina) x.flags[g] |= 8;
      }
      // Image-only rows are left out because they borrow a glyph that reads as something else:
      // screen 0x7E also draws the quotation mark of storage 0x22, whose row comes first and would
      // take the slot from the left guillemet. Arabic readings and aliases are out as well, which
      // leaves screen 0xB3 to the Persian yeh whatever the language of the text.
      const bool screenReading =
          r.role == R::Primary || r.role == R::PersianReading || r.role == R::ShapeOnly || r.role == R::ScreenOnly;
      // The sign is tested before the cast, since a negative byte would wrap to a valid index and
      // claim a high slot.
      if (r.d >= 0 && screenReading && !x.screen[static_cast<std::uint8_t>(r.d)])
        x.screen[static_cast<std::uint8_t>(r.d)] = &r;
    }
    return x;
  }();
  return index;
}

}  // namespace

// A view of the constant array itself, valid for the whole run. It includes the rows that the
// indexes filter out, so a caller has to test the role for itself. The shaping lists take their
// order from it.
std::span<const GlyphRow> GlyphRows() { return kRows; }

// Gives the one or two plain characters behind a glyph, and an empty string for a row without a
// character, such as the wildcard or the caption separator. The form is lost on the way: all four
// beh rows give U+0628.
std::u32string TextCharacters(const GlyphRow& row) {
  std::u32string text;
  if (row.cp == 0) return text;
  // The row of a stacked mark names the shadda first, but the vowel is written out first: shadda
  // with fatha gives 064E, then 0651. This agrees with Unicode's canonical order, where the shadda
  // has the higher combining class. StorageByteOf expects the pair the other way round, with the
  // shadda as cp and the vowel as cp2.
  if (row.kind == GlyphKind::Mark && row.cp2 != 0) return {row.cp2, row.cp};
  text += row.cp;
  if (row.cp2 != 0) text += row.cp2;
  return text;
}

// Any language but Arabic gets the Persian table, and for a byte that is not shared both tables
// hold the same row. The pointer leads into the constant table, so the caller does not own it. It
// is null for a byte without a reading, which has to be tested before use.
const GlyphRow* StorageRow(std::uint8_t g, foundation::Language language) {
  return language == foundation::Language::Arabic ? Index().arabic[g] : Index().persian[g];
}

const GlyphRow* ScreenRow(std::uint8_t d) { return Index().screen[d]; }

// An unknown byte counts as a control code, which keeps it out of the letter and mark tests below.
// The choice of language makes no difference here: the letters that share 0xE6 or 0xFE have the
// same kind, and the same joining class too.
GlyphKind StorageKind(std::uint8_t g) {
  const GlyphRow* r = StorageRow(g);
  return r ? r->kind : K::Control;
}

// An unknown byte joins nothing. The answer is the class of the letter, so beh's free 0x8F is dual
// here although JoinsNext is false for it; the form tests below tell what a given byte does.
Joining StorageJoining(std::uint8_t g) {
  const GlyphRow* r = StorageRow(g);
  return r ? r->join : JU;
}

// The non-joiner 0xB0 and the kashida 0xFD count as letters, so they do not break a run of letter
// bytes. The word ligatures 0x1E and 0x1F are of kind Letter as well, and a plain test for bytes
// from 0x80 up would miss them.
bool IsStorageLetter(std::uint8_t g) {
  const GlyphKind k = StorageKind(g);
  return k == K::Letter || k == K::Zwnj || k == K::Kashida;
}

// The marks do not form one range: backspace, tab and line feed at 0x08 to 0x0A and the carriage
// return at 0x0D lie between them, so the kind is asked instead of two bounds.
bool IsStorageMark(std::uint8_t g) { return StorageKind(g) == K::Mark; }
// True if at least one form of the byte joins onward. Tah's single byte 0xAB serves all four forms
// and passes, as does the kashida.
bool JoinsNext(std::uint8_t g) { return (Index().flags[g] & 1) != 0; }
bool AcceptsJoin(std::uint8_t g) { return (Index().flags[g] & 2) != 0; }
// The mask 5 takes the bits for joining and for not joining the next glyph, and the result 1 asks
// that only the first is set. Beh's 0x8E has 11, which gives 1 and passes. Tah has 15, which gives
// 5 and fails, since its byte also stands for the free forms.
bool IsConnectingForm(std::uint8_t g) { return (Index().flags[g] & 5) == 1; }
// The same test for the side before, with bits 2 and 8. Ain's final 0xB4 has 6, which gives 2 and
// passes; beh's 0x8F has 14, which gives 10 and fails, because it can be isolated as well. A byte
// without a row has no bits and fails both tests.
bool IsJoinedForm(std::uint8_t g) { return (Index().flags[g] & 10) == 2; }

// With the offset of 3 the token ranges become 128 to 180, 213 and 224 to 254. Byte 213 is the
// isolated heh, which stands apart from the other letters. Marks and ASCII lie below the first
// range, and the lam-alef ligatures 0xB5 to 0xBA fall between the ranges, while plain lam-alef,
// 0xF0, is inside.
bool IsTokenStorable(std::uint8_t g) {
  // Letter tokens 125..177, 210 and 221..251 give g = token + 3; 0xB1 and
  // 0xFF are reachable too but are not letters of this layout.
  return (g >= 128 && g <= 180 && g != 0xB1) || g == 213 || (g >= 224 && g <= 254);
}

namespace {

// Finds the byte for an exact combination of character, second character and form, with no
// fallback to another form: medial alef gives nothing, as alef has isolated and final rows only.
// The search is a binary one over a sorted copy of the convertible rows, made on the first call.
std::optional<std::uint8_t> SearchStorageByte(char32_t cp, GlyphForm form, char32_t cp2) {
  struct Key {
    char32_t cp, cp2;
    GlyphForm form;
    std::uint8_t g;
  };
  // Small enough for a sorted array; looked up once per character of a text.
  static const auto table = [] {
    // Sized for all rows because the number that qualify is known only after the loop; n counts
    // them. The unused tail keeps zeros and stays out of both the sort and the search, where its
    // character 0 would otherwise move to the front.
    std::array<Key, std::size(kRows)> keys{};
    std::size_t n = 0;
    for (const GlyphRow& r : kRows) {
      // The roles a character may be converted to. Typed is missing, so a full stop becomes 0x2E
      // and not 0xDD; shape-only glyphs are missing, so alef wasla finds nothing. Screen-only rows
      // are out too, so the Arabic-Indic digit 2 is not turned into 0x32 here. Aliases are in,
      // which lets medial alef maksura become 0xFE.
      const bool converts = r.role == R::Primary || r.role == R::PersianReading || r.role == R::ArabicReading ||
                            r.role == R::Alias || r.role == R::ImageOnly;
      if (converts && r.g >= 0 && r.cp != 0) keys[n++] = {r.cp, r.cp2, r.form, static_cast<std::uint8_t>(r.g)};
    }
    // Stable, so if two rows had the same key, the one earlier in the table would stay in front
    // and be the one the search returns.
    std::stable_sort(keys.begin(), keys.begin() + static_cast<std::ptrdiff_t>(n), [](const Key& a, const Key& b) {
      if (a.cp != b.cp) return a.cp < b.cp;
      if (a.cp2 != b.cp2) return a.cp2 < b.cp2;
      return a.form < b.form;
    });
    return std::pair{keys, n};
  }();
  const auto* first = table.first.data();
  const auto* last = first + table.second;
  const Key probe{cp, cp2, form, 0};
  // The order has to be the one used for the sort, field by field, or the binary search would look
  // in the wrong half. The byte in the probe is a filler and takes no part in it.
  const auto* it = std::lower_bound(first, last, probe, [](const Key& a, const Key& b) {
    if (a.cp != b.cp) return a.cp < b.cp;
    if (a.cp2 != b.cp2) return a.cp2 < b.cp2;
    return a.form < b.form;
  });
  // The search stops at the first key that is not smaller, which for a missing character is a
  // neighbour or the end, so only full equality counts as found.
  if (it != last && it->cp == cp && it->cp2 == cp2 && it->form == form) return it->g;
  return std::nullopt;
}

}  // namespace

// A letter has to be asked for in one of its forms and a glyph without forms with None: heh U+0647
// gives 0x80 as initial and 0xD5 as isolated, while the lone hamza is found under None. An empty
// result means there is no convertible row for the character in that form.
std::optional<std::uint8_t> StorageByteOf(char32_t cp, GlyphForm form, char32_t cp2) {
  // Nearly every character of a text is a single code point of ASCII or
  // the Arabic block: those are answered from a direct table (the library
  // builder converts every character of every book twice).
  constexpr std::size_t kForms = 5;
  constexpr char32_t kArabicBlock = 0x600;
  // Covers 0x200 characters: the first half is code points 0 to 0xFF, the second half 0x600 to
  // 0x6FF. Each cell is filled by the search itself, so the two ways cannot disagree. That takes
  // 2560 searches on the first call, after which each of these characters costs one array read.
  static const auto direct = [] {
    std::array<std::int16_t, 0x200 * kForms> t{};
    for (char32_t c = 0; c < 0x200; ++c) {
      const char32_t point = c < 0x100 ? c : kArabicBlock + (c - 0x100);
      for (std::size_t f = 0; f < kForms; ++f) {
        const auto g = SearchStorageByte(point, static_cast<GlyphForm>(f), 0);
        // -1 records that a character has no byte, so a miss is answered from the table as well,
        // without a search.
        t[c * kForms + f] = g ? static_cast<std::int16_t>(*g) : static_cast<std::int16_t>(-1);
      }
    }
    return t;
  }();
  const auto f = static_cast<std::size_t>(form);
  if (cp2 == 0 && f < kForms) {
    // 0x200 is one past the last slot and means not covered. The non-joiner U+200C keeps it and
    // goes on to the search, which gives 0xB0. Heh U+0647 gets slot 0x147, whose five cells, one
    // per form, start at 327 * 5 = 1635.
    std::size_t c = 0x200;
    if (cp < 0x100)
      c = cp;
    else if (cp >= kArabicBlock && cp < kArabicBlock + 0x100)
      c = 0x100 + (cp - kArabicBlock);
    if (c < 0x200) {
      const std::int16_t g = direct[c * kForms + f];
      if (g < 0) return std::nullopt;
      return static_cast<std::uint8_t>(g);
    }
  }
  // Pairs come through here: 0644 with 0627 gives 0xF0 as isolated and as final, and 0651 with
  // 064E gives 0x13 under None. Swapped characters find nothing.
  return SearchStorageByte(cp, form, cp2);
}

// Gives the screen byte that draws a storage byte, chosen by whether the glyph before joins it:
// 0x8E is 0x43 when joined and 0x44 when not. The side after is not asked, since for such a letter
// the storage byte already tells the connecting form from the free one. Latin letters have no
// screen image and give kNoByte, while the terminator gives 0, so a caller has to tell negative
// from zero.
int ScreenByteOf(std::uint8_t g, Adjacency before) {
  static const auto images = [] {
    std::array<std::array<std::int16_t, 2>, 256> t{};
    // The braces above leave zeros, and 0 is a real screen byte, so each slot is first marked as
    // open.
    for (auto& e : t) e = {kNoByte, kNoByte};
    for (const GlyphRow& r : kRows) {
      // Screen-only rows are left out, so 0x28 draws as the parenthesis and not as the group sign,
      // and 0x32 as the digit 0x32. Image-only and typed rows count here, though they do not when
      // a screen byte is read back: 0x25 draws with 0x01 and 0xDD with 0x2E. Arabic readings would
      // add nothing, as they repeat the screen bytes of the Persian letter they share with.
      const bool draws = r.g >= 0 && r.d >= 0 &&
                         (r.role == R::Primary || r.role == R::PersianReading || r.role == R::ShapeOnly ||
                          r.role == R::ImageOnly || r.role == R::Typed);
      if (!draws) continue;
      auto& e = t[static_cast<std::uint8_t>(r.g)];
      const bool joined = r.form == Fina || r.form == Medi;
      const bool unjoined = r.form == Isol || r.form == Init || r.form == None;
      // Slot 0 is for a glyph with nothing joined before it, slot 1 for a joined one; a glyph
      // without forms fills both. The first row for a slot wins, which matters for tah: isolated
      // 0x76 and final 0x77 come before medial 0x78 and initial 0x79 and so become its two images.
      if (unjoined && e[0] == kNoByte) e[0] = r.d;
      if ((joined || r.form == None) && e[1] == kNoByte) e[1] = r.d;
    }
    // A form that needs the other side's context but has only one screen
    // glyph (lam-alef isolated/final share a storage byte) is handled by
    // the rows; a letter with a single row draws it either way.
    for (auto& e : t) {
      // Alef's 0x82 has an isolated row only and its 0x83 a final row only, so the open slot takes
      // the byte of the other: 0x82 draws as 0x1E even when a join is asked for. If both slots are
      // open, both stay kNoByte.
      if (e[0] == kNoByte) e[0] = e[1];
      if (e[1] == kNoByte) e[1] = e[0];
    }
    return t;
  }();
  return images[g][before == Adjacency::Joined ? 1 : 0];
}

}  // namespace glyph
