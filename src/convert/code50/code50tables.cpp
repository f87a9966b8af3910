/*
 * Builds the one set of tables that the code 50 rules read. Input and main-font bytes are looked
 * up by character and form in the glyph master table, while Builder asks the second-font layout
 * for a byte by glyph name. Tables50 runs the fill functions on its first call and hands out the
 * same object from then on. Moving a request for a second-font glyph can change the output bytes
 * of unrelated rules. Many lists are read in pairs by index and must keep their order together.
 */
#include "convert/code50/code50tables.h"

#include "convert/glyphtablesource.h"

namespace conv {

// Every main-font byte below comes from the master table's screen layout
// and every input letter from its storage layout; the second-font bytes
// are handed out by the layout in the order they are asked for here. The
// choice of letters and signs for each role is ours (docs/converters.md).

namespace {

using convtables::List;
using glyph::Adjacency;
using glyph::GlyphForm;
using glyph::GlyphRole;
constexpr GlyphForm None = GlyphForm::None, Isol = GlyphForm::Isol, Fina = GlyphForm::Fina, Medi = GlyphForm::Medi,
                    Init = GlyphForm::Init;

// Letters.
constexpr char32_t kHamza = 0x0621, kAlefMadda = 0x0622, kAlefHamzaBelow = 0x0625, kAlef = 0x0627, kBeh = 0x0628,
                   kTehMarbuta = 0x0629, kTeh = 0x062A, kJeem = 0x062C, kHah = 0x062D, kKhah = 0x062E, kDal = 0x062F,
                   kReh = 0x0631, kZain = 0x0632, kSad = 0x0635, kAin = 0x0639, kKashida = 0x0640, kQaf = 0x0642,
                   kArabicKaf = 0x0643, kLam = 0x0644, kMeem = 0x0645, kNoon = 0x0646, kHeh = 0x0647, kWaw = 0x0648,
                   kAlefMaksura = 0x0649, kAlefWasla = 0x0671, kKeheh = 0x06A9, kYeh = 0x06CC, kZwnj = 0x200C,
                   kAllah = 0xFDF2, kSalla = 0xFDFA;
// Marks.
constexpr char32_t kFathatan = 0x064B, kDammatan = 0x064C, kDamma = 0x064F, kKasra = 0x0650, kShadda = 0x0651,
                   kSukun = 0x0652, kMaddah = 0x0653, kHamzaAbove = 0x0654, kHamzaBelow = 0x0655,
                   kSuperscriptAlef = 0x0670;

bool Draws(const glyph::GlyphRow& r) {
  return r.role != GlyphRole::Alias && r.role != GlyphRole::PrintOnly && r.role != GlyphRole::Typed &&
         r.role != GlyphRole::ArabicReading;
}

// The storage byte of a character in a form (ligatures and word ligatures
// included), 0 when there is none.
unsigned char G(char32_t cp, GlyphForm form = None, char32_t cp2 = 0) {
  // The first matching row wins, so row order in the master table decides between doubles. A
  // negative r.g has to be passed over before the cast could turn it into a wrong byte.
  for (const glyph::GlyphRow& r : glyph::GlyphRows()) {
    if (r.cp == cp && r.cp2 == cp2 && r.form == form && r.g >= 0 && Draws(r) && r.role != GlyphRole::ScreenOnly) {
      return static_cast<unsigned char>(r.g);
    }
  }
  return 0;
}

// The screen byte of a character in a form, 0 when there is none.
unsigned char D(char32_t cp, GlyphForm form = None, char32_t cp2 = 0) {
  for (const glyph::GlyphRow& r : glyph::GlyphRows()) {
    // Unlike G this accepts ScreenOnly rows, so a character may have a screen byte here while G
    // returns 0 for it.
    if (r.cp == cp && r.cp2 == cp2 && r.form == form && r.d >= 0 && Draws(r)) {
      return static_cast<unsigned char>(r.d);
    }
  }
  return 0;
}

// The screen byte of a sign the master table names.
unsigned char DNamed(std::string_view name) {
  for (const glyph::GlyphRow& r : glyph::GlyphRows()) {
    if (r.d >= 0 && name == r.name) return static_cast<unsigned char>(r.d);
  }
  return 0;
}

// A ligature of lam (joined to the glyph before it, or not) with the
// letter after it: "lam/i-meem/m".
std::string LamLigatureName(bool lamJoined, unsigned char letter) {
  // The letter is named in its joined form whatever lamJoined says, since the lam stands before
  // it; lamJoined picks only the lam's own form.
  return std::string(lamJoined ? "lam/m-" : "lam/i-") + LetterFormName(letter, Adjacency::Joined);
}

// Gives second-font bytes by name from the layout inside the tables being filled. It holds a
// reference to them, so they must outlive it.
class Builder {
 public:
  explicit Builder(Code50Tables& t) : t_(t) {}
  // A glyph of the second font.
  unsigned char S(const std::string& name) { return t_.font.Add(name); }
  // A letter in the form it takes after a joining (or no joining) glyph,
  // combined with a sign: one glyph of the second font.
  unsigned char S(unsigned char g, Adjacency before, const std::string& sign) {
    return S(LetterFormName(g, before) + (sign.empty() ? "" : "+" + sign));
  }
  // Glyphs of a list: joined ones, then unjoined ones.
  std::string Halves(std::string_view list, const std::string& sign) {
    // For n letters, letter k has its joined glyph at k and its unjoined glyph at n + k: the first
    // of the five letters in listC is at 0 and 5. The requests to the layout still alternate,
    // joined then unjoined, letter by letter.
    std::string joined, unjoined;
    for (const char g : list) {
      convtables::Add(joined, S(static_cast<unsigned char>(g), Adjacency::Joined, sign));
      convtables::Add(unjoined, S(static_cast<unsigned char>(g), Adjacency::Unjoined, sign));
    }
    return joined + unjoined;
  }
  std::string Each(std::string_view list, Adjacency before, const std::string& sign) {
    std::string glyphs;
    for (const char g : list) convtables::Add(glyphs, S(static_cast<unsigned char>(g), before, sign));
    return glyphs;
  }

 private:
  Code50Tables& t_;
};

void GeneralPath(Code50Tables& x) {
  const Code52Tables& screen = Tables52();
  // The copy comes before the overrides below, which it would otherwise wipe out, and before
  // altMarks, which reads the result.
  x.form = screen.base;
  // The prefixes draw what they ask for when no rule takes them back: '1'
  // a kashida (the letter after it joins), '2' a zero-width non-joiner.
  x.form['1'] = D(kKashida);
  x.form['2'] = D(kZwnj);
  x.form['a'] = D(kMaddah);
  x.form['u'] = D(kAlef, Fina);
  x.joining = screen.joiningGlyphs;
  x.breaking = List({' ', '\t', '\r', '\n', G(kZwnj), 0xB1});
  x.neutral = G(kKashida);
  x.joinedList = screen.twoFormList;
  x.joinedForms = screen.twoForms;
  x.predecessors = List({'1', G(kKashida)});
  for (int g = 1; g < 0x20; ++g) {
    const auto b = static_cast<std::uint8_t>(g);
    // StorageRow is dereferenced below, so bytes that are no storage mark have to leave here
    // first.
    if (!glyph::IsStorageMark(b)) continue;
    const char32_t cp = glyph::StorageRow(b)->cp;
    const char32_t cp2 = glyph::StorageRow(b)->cp2;
    // The superscript alef, maddah and the hamzas are keys of rule 14.
    if (cp2 == 0 && (cp == kSuperscriptAlef || cp == kMaddah || cp == kHamzaAbove || cp == kHamzaBelow)) continue;
    // Both lists grow in the same pass because Step50::Alt finds a mark's index in one and reads
    // the other at that index.
    convtables::Add(x.marks, g);
    // The screen fonts place a mark by the anchors of the glyph before it,
    // so a mark after a ligature needs no second form.
    convtables::Add(x.altMarks, x.form[b]);
  }
  convtables::ThreeFormLetters(convtables::RowLayout::Screen, x.threeForm, x.threeForms);
  for (int g = 0x80; g < 256; ++g) {
    if (glyph::AcceptsJoin(static_cast<std::uint8_t>(g))) convtables::Add(x.followers, g);
  }
  // Takes the storage marks again without the exception made above for the keys of rule 14, so
  // this list can hold marks that x.marks lacks.
  for (int g = 1; g < 0x20; ++g) {
    if (glyph::IsStorageMark(static_cast<std::uint8_t>(g))) convtables::Add(x.between, g);
  }
  x.between += "12awjsMSzu";
  x.betweenSign = '"';
}

void RulesOneToNine(Code50Tables& x, Builder& b) {
  // The digit's value is its index. BracketedNumber reads entry 10 for the '(' that closes a
  // number and entry 11 for a ')' met inside one, so the two glyphs after the digits must keep
  // their order.
  for (const char* digit : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"}) {
    convtables::Add(x.bracketGlyphs, b.S(std::string("ayah digit ") + digit));
  }
  convtables::Add(x.bracketGlyphs, b.S("end of ayah"));
  convtables::Add(x.bracketGlyphs, b.S("ornate parenthesis"));

  x.lig = G(kLam, Medi);
  x.ligBetween = G(kKasra);
  x.ligMark = G(kShadda);
  x.ligFinal = G(kHeh, Fina);
  x.ligJoined = b.S("lam-lam-heh/f");
  x.ligUnjoined = D(kAllah);

  x.r3Letter = G(kHamza);
  x.r3Mark = G(kFathatan);
  x.r3Glyph = b.S("hamza before tanween");

  const std::pair<char, const char*> fontMarks[] = {{'w', "small waw"},       {'j', "small yeh"},
                                                    {'s', "small high seen"}, {'M', "small high meem"},
                                                    {'S', "small low seen"},  {'u', "rect zero"}};
  for (const auto& [byte, name] : fontMarks) {
    x.fontMarks.push_back(byte);
    convtables::Add(x.fontMarkGlyphs, b.S(name));
  }
  x.fontMarkWithForm = 'u';

  x.r5Letter1 = G(kKeheh, Fina);
  // In the two-entry arrays of these rules, entry 0 is for no joining before and entry 1 for
  // joining, since the rules index with 0 or 1.
  x.r5Glyphs1 = {b.S("swash kaf/n"), b.S("swash kaf/f")};
  x.r5Letter2 = G(kYeh, Fina);
  x.r5Glyphs2 = {b.S("yeh barree/n"), b.S("yeh barree/f")};
  x.r5Mark = G(kShadda);
  // Added only when the mark is r5Mark: '1', the letter and a shadda give the swash kaf, the
  // shadda's form and this kashida.
  x.r5Fixed = D(kKashida);

  x.stretch = '"';
  x.r6Next = G(kHeh, Fina);
  x.r6Lam = {D(kLam, Init), D(kLam, Medi)};
  x.r6Fixed = D(kKashida);
  x.r6Glyph = b.S("heh/f stretched");

  x.madd = 'a';
  x.r7Letter = G(kWaw, Fina);
  x.r7Main = {D(kWaw, Isol), D(kWaw, Fina)};
  x.r7Run = {b.S(x.r7Letter, Adjacency::Unjoined, "maddah"), b.S(x.r7Letter, Adjacency::Joined, "maddah")};

  x.r8Pair = List({G(kMeem, Medi), G(kMeem, Fina)});
  x.r8PairGlyph = b.S("lam-meem/n");
  x.r8List = List({G(kMeem, Medi), G(kJeem, Medi), G(kHah, Medi), G(kKhah, Medi), G(kYeh, Fina)});
  // The unjoined ligatures are asked for first and go to index 0. With the medial meem the two
  // names are lam/i-meem/m and lam/m-meem/m.
  for (const bool joined : {false, true}) {
    for (const char letter : x.r8List) {
      convtables::Add(x.r8Glyphs[joined], b.S(LamLigatureName(joined, static_cast<unsigned char>(letter))));
    }
  }
  x.r8Madd = b.S("lam-meem+maddah");

  x.r9List = List({G(kAlef, Isol), G(kAlef, Fina)});
  x.r9Glyphs = List({D(kAlefMadda, Isol), D(kAlefMadda, Fina)});
}

void RulesTenToThirteen(Code50Tables& x, Builder& b) {
  const unsigned char space = ' ';
  x.r10List = List({'z', 'A', G(kAlefWasla, Isol), G(kAlefWasla, Fina)});
  // One output for each entry of r10List. The second, for 'A', closes its second-font run before
  // the alef, because that alef is a main-font byte.
  x.r10Outputs = {SecondFontRun({b.S("rounded zero")}), SecondFontRun({b.S("open fathatan")}) + List({D(kAlef, Fina)}),
                  SecondFontRun({b.S("alef wasla/n")}), SecondFontRun({b.S("alef wasla/f")})};
  // FixedSigns sets the joining flag for 'K' and clears it for '|', so these two stay out of
  // r10List, whose entries leave the flag alone.
  x.r10SetsFlag = 'K';
  x.r10SetsOutput = List({D(kKashida), D(kKashida)});
  x.r10ClearsFlag = '|';
  x.r10ClearsOutput = List({D(kZwnj)});
  x.r10Flagged = 'Y';
  x.r10FlaggedOutputs = {SecondFontRun({b.S("alef maksura/f+superscript alef")}),
                         SecondFontRun({b.S("yeh/m+superscript alef")}),
                         SecondFontRun({b.S("alef maksura/n+superscript alef")})};
  x.r10Pause = 'T';
  // FixedSigns looks for two semicolons before one: "T;;" takes entry 1 and three bytes, "T;"
  // entry 0 and two.
  x.r10PauseOutputs = {SecondFontRun({b.S("small high tah")}), SecondFontRun({b.S("small high zain")}),
                       SecondFontRun({b.S("small high alef-lam-yeh")})};

  // Each byte here must be in r11RunBytes or r11Fixed, as AsciiSigns uses the index in r11Fixed
  // without testing for a miss. The 21 bytes split into 10 and 11.
  x.r11List = "bdehinoqtxy$&*!@?\\^<>";
  x.r11RunBytes = "bdt$&*!@?<";
  for (const char* sign :
       {"sad-lam-alef maksura", "qaf-lam-alef maksura", "high meem initial", "lam-alef sign", "small high jeem",
        "three dots", "small high seen sign", "empty centre low stop", "empty centre high stop", "rounded high stop"}) {
    convtables::Add(x.r11RunGlyphs, b.S(sign));
  }
  x.r11Fixed = "ehinoqxy\\^>";
  const unsigned char dot = DNamed("ellipsis dot");
  x.r11FixedOutputs = {
      List({space}) + SecondFontRun({b.S("rub el hizb")}),
      List({D(kHamza)}),
      List({D(0x060C)}),
      List({D(0x061B)}),
      List({D(0x00AB)}),
      List({D(0x00BB)}),
      List({dot, dot}),
      SecondFontRun({b.S("small low meem")}),
      "\\\\",  // a backslash that starts no control sequence: the view's plain backslash
      List({space}) + SecondFontRun({b.S("end of ayah sign")}) + List({space, space}),
      List({space}) + SecondFontRun({b.S("sajdah")}) + List({space}),
  };

  // The heh must stay second: LamMarkFinal adds r12Run only at index 1. At index 0 r12Main already
  // holds a whole lam-alef ligature.
  x.r12Finals = List({G(kAlefHamzaBelow, Fina), G(kHeh, Fina)});
  x.r12Main = {List({D(kLam, Isol, kAlefHamzaBelow), D(kLam, Fina, kAlefHamzaBelow)}),
               List({D(kLam, Init), D(kLam, Medi)})};
  x.r12Run = b.S("heh/f after lam");
  x.r12Mark = G(kDamma);
  x.r12Fixed = D(kDamma);

  const Code52Tables& screen = Tables52();
  x.fourFinals = screen.ligaturePartners;
  x.fourGlyphs = screen.ligatures;
  x.r13Run = {b.S("lam-alef/n+maddah"), b.S("lam-alef/f+maddah")};
}

void KeyMarks(Code50Tables& x, Builder& b) {
  using Flag = Code50KeyRow::Flag;
  const unsigned char alefFina = G(kAlef, Fina), yehFina = G(kYeh, Fina), hehFina = G(kHeh, Fina),
                      hehIsol = G(kHeh, Isol), sad = G(kSad, Init), noon = G(kNoon, Fina);
  x.keyMark = G(kShadda);
  x.keyMarkGlyph = b.S("mark lift");
  x.keyBLetter = alefFina;

  const std::string listB = List({alefFina, yehFina});
  const std::string listC = List({G(kWaw, Fina), noon, G(kMeem, Fina), G(kSad, Fina), G(kQaf, Fina)});
  x.keyC = G(kMaddah);
  x.keyD = G(kHamzaBelow);
  // The glyphs of each list match its flag: Set rows hold joined glyphs, while the Either row
  // needs both halves and says so with true.
  x.keysAtoD = {
      {'w', Flag::Set, List({hehFina}), b.Each(List({hehFina}), Adjacency::Joined, "small waw"), false, List({hehIsol}),
       b.Each(List({hehIsol}), Adjacency::Unjoined, "small waw")},
      {G(kHamzaAbove), Flag::Set, listB, b.Each(listB, Adjacency::Joined, "hamza above"), false, "", ""},
      {x.keyC, Flag::Either, listC, b.Halves(listC, "maddah"), true, "", ""},
      {x.keyD, Flag::Set, listB, b.Each(listB, Adjacency::Joined, "hamza below"), false, "", ""},
  };

  x.list5 = List({G(kLam, Fina), G(kArabicKaf, Isol), G(kAin, Isol)});
  x.glyphs5 = b.Halves(x.list5, "");
  x.keyOwn = {b.S("maddah sign"), b.S("hamza below sign")};
  x.row5Shared = G(kLam, Fina);
  x.row7Letter = G(kAin, Init);
  x.row7Glyph = b.S("ain/i+maddah sign");

  const std::string listI = List({G(kHeh, Init), G(kAlefMaksura, Isol)});
  x.keysEtoI = {
      {'j', Flag::Set, List({hehFina}), b.Each(List({hehFina}), Adjacency::Joined, "small yeh"), false, List({hehIsol}),
       b.Each(List({hehIsol}), Adjacency::Unjoined, "small yeh")},
      {'s', Flag::Clear, List({sad}), b.Each(List({sad}), Adjacency::Unjoined, "small high seen"), false, "", ""},
      {'M', Flag::Clear, List({noon}), b.Each(List({noon}), Adjacency::Unjoined, "small high meem"), false, "", ""},
      {'S', Flag::Clear, List({sad}), b.Each(List({sad}), Adjacency::Unjoined, "small low seen"), false, "", ""},
      {G(kSuperscriptAlef), Flag::Clear, listI, b.Each(listI, Adjacency::Unjoined, "superscript alef"), false, "", ""},
  };

  x.keyJ = 'z';
  x.listJ = List({alefFina, G(kWaw, Fina), yehFina, G(kDal, Fina), G(kReh, Fina), G(kZain, Fina), G(kLam, Fina),
                  G(kMeem, Fina), noon, hehFina, G(kBeh, Fina), G(kTeh, Fina)});
  // Twelve letters put the boundary at 12: the final alef is at 0 joined and at 12 unjoined, so a
  // letter added to listJ moves the whole second half.
  x.glyphsJ = b.Halves(x.listJ, "rounded zero");
  x.jJoinedLimit = 11;

  x.keyK = 'u';
  x.listK = List({alefFina, G(kAlef, Isol)});
  x.glyphsK = b.Halves(x.listK, "rect zero");
  x.k16Mark = G(kSukun);
  for (const Adjacency before : {Adjacency::Unjoined, Adjacency::Joined}) {
    // Index 0 is the unjoined state here, the reverse of glyphsK, where Halves puts the joined
    // glyphs first. Each string has one glyph for each letter of listK.
    auto& byMark = x.glyphsK16[before == Adjacency::Joined];
    byMark[0] = b.Each(x.listK, before, "vowel+rect zero");
    byMark[1] = b.Each(x.listK, before, "vowel+rect zero+sukun");
  }
  x.k16Fixed = b.S("small sukun");
}

void RulesFifteenToTwentyOne(Code50Tables& x, Builder& b) {
  x.r15Letter = G(kTehMarbuta, Fina);
  x.r15Mark = G(kDammatan);
  x.r15Main = List({D(kTehMarbuta, Fina), D(kDamma)});
  x.r15Glyph = b.S("small high meem");

  x.r17Letter = G(kNoon, Fina);
  x.r17Mark = G(kSukun);
  x.r17Glyphs = {b.S(x.r17Letter, Adjacency::Unjoined, ""), b.S(x.r17Letter, Adjacency::Joined, "")};
  x.r17Fixed = b.S("small high meem");

  x.r18Mark = G(kSuperscriptAlef);
  x.r18List = List({G(kLam, Medi), G(kMeem, Medi), G(kHeh, Medi), G(kNoon, Medi)});
  x.r18Glyph = b.S("superscript alef raised");

  x.r19List = List({G(kAllah), G(kSalla)});
  // By index with r19List: the first word is followed by a superscript alef, the second preceded
  // by a blank.
  x.r19Outputs = {List({D(kAllah), D(kSuperscriptAlef)}), List({' ', D(kSalla)})};

  x.r20List = List({G(kBeh, Medi), G(kTeh, Medi), G(kNoon, Medi)});
  x.r20Mark = G(kKasra);
  x.r20Glyph = b.S("kasra low");

  x.r21Finals =
      List({G(kMeem, Fina), G(kJeem, Fina), G(kHah, Fina), G(kKhah, Fina), G(kYeh, Fina), G(kAlefMaksura, Fina)});
  // Passing true gives these ligatures the medial lam; there is no unjoined set as in r8Glyphs.
  for (const char letter : x.r21Finals) {
    convtables::Add(x.r21Glyphs, b.S(LamLigatureName(true, static_cast<unsigned char>(letter))));
  }
}

}  // namespace

std::string SecondFontRun(std::initializer_list<unsigned char> glyphs) {
  // A caller can pass 0 for an optional glyph, as LamLigature does when no mark stands before the
  // letter: a run of 'A' and 0 is the six bytes \i, 1, A, \E.
  std::string run = "\\i\x01";
  for (const unsigned char g : glyphs) convtables::Add(run, g);
  return run + "\\E";
}

const Code50Tables& Tables50() {
  static const Code50Tables t = [] {
    Code50Tables x;
    Builder b(x);
    GeneralPath(x);
    // These four calls share the layout through b, so their order is part of the result.
    // GeneralPath asks for no second-font glyph.
    RulesOneToNine(x, b);
    RulesTenToThirteen(x, b);
    KeyMarks(x, b);
    RulesFifteenToTwentyOne(x, b);
    return x;
  }();
  return t;
}

}  // namespace conv
